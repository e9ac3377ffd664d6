#pragma once

// The member's documents as a record-list page: the documents of one member, the counts with
// the create button, the search, the create dialog and the card actions that show the file and
// the record's keys. Exposed for the kit's shared page tests.

#include "page/record_list/record_list_descriptor.h"

#include <QString>

namespace recordlist {
class RecordListPage;
}

namespace evraktakip {

//! The page over the server's calls for the member `memberId`.
recordlist::Descriptor profilEvrakDescriptor(const QString &memberId);
//! What the page puts around the kit's cards and answers itself (the add, the two actions).
void composeProfilEvrakPage(recordlist::RecordListPage &page, const QString &memberId);

} // namespace evraktakip
