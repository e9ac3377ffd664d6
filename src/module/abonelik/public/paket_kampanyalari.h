#pragma once

// The package campaigns (`PaketKampanyalari`) as a record-list page opened inside the frame's
// app bar: the count in a summary panel and one card per campaign (offer tag, name, description,
// period and discount), two side by side on wide windows; users who hold
// "sistemPaketKampanyalariDuzenleme" of "abonelik" create, edit and delete them in the campaign
// form, which asks before it sends and keeps what was typed when the server refuses.

#include "page/record_list/record_list_descriptor.h"

class QWidget;

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace abonelik {

//! The campaigns' page: its cards, its form, calls, permission and texts; the campaigns keep
//! the server's order.
recordlist::Descriptor paketKampanyalariDescriptor();
//! What the page's factory adds to the kit's page: the summary with the title centred over the
//! add button and the count, the framed empty panel under it,
//! and the form's close button and the glyph on its save.
void composePaketKampanyalariPage(recordlist::RecordListPage &page);
//! The page of the all-operations entry "paket_kampanyalari", loading.
recordlist::RecordListPage *createPaketKampanyalariPage(recordlist::Calls calls = {});

} // namespace abonelik
