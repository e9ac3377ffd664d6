#pragma once

// The member's documents as a record-list page: the documents of one member, the counts with
// the create button, the search, the create dialog and the card actions that show the file and
// the record's keys.

#include "page/record_list/record_list_descriptor.h"

#include <QString>

namespace recordlist {
class RecordListPage;
}

namespace evraktakip {

//! The documents page of the member `memberId` ("evrakListPage") over the server's calls, those
//! `calls` has in their place, its first load started: what the page puts around the kit's
//! cards and answers itself (the add, the two actions).
recordlist::RecordListPage *createProfilEvrakPage(const QString &memberId,
                                                  recordlist::Calls calls = {});

} // namespace evraktakip
