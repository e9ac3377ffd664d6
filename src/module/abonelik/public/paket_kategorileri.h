#pragma once

// The package categories (`PaketKategorileri`) as a record-list page opened inside the frame's
// app bar: the cards under a summary panel with their count; users who hold
// "sistemPaketKategoriDuzenleme" add, rename and delete them. A name is sent as typed: the
// server decides what a valid one is, and its refusal stays in the form with what was typed.

#include "page/record_list/record_list_descriptor.h"

class QWidget;

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace abonelik {

//! The categories' page: calls, permission, texts and looks; the categories keep the server's
//! order.
recordlist::Descriptor paketKategorileriDescriptor();
//! What the page's factory adds to the kit's page: the summary with the count and the add
//! button, the framed empty panel under it and the loading panel in the cards' place.
void composePaketKategorileriPage(recordlist::RecordListPage &page);
//! The page of the all-operations entry "paket_kategorileri", loading.
recordlist::RecordListPage *createPaketKategorileriPage(recordlist::Calls calls = {});

} // namespace abonelik
