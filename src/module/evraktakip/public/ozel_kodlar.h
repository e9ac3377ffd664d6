#pragma once

// The special-code list as a record-list page: the codes (every page of them), the three
// figures with the add button, the search over the names, the add and rename form, the delete
// question.

#include "module/evraktakip/model/paged_records.h"
#include "page/record_list/record_list_descriptor.h"

#include <memory>

class QWidget;

namespace recordlist {
class RecordListPage;
}

namespace evraktakip {

//! The special-code list ("ozelKodListePage") over the server's calls, those `calls` has in their
//! place, its first load started: the figures (every code of the latest load, the active ones,
//! the removed ones) with the add button "ozel_kod_ekle" for those who hold "ozelKodDuzenleme",
//! the search and the empty panels.
recordlist::RecordListPage *createOzelKodListePage(recordlist::Calls calls = {});

} // namespace evraktakip
