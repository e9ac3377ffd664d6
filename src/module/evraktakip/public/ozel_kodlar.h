#pragma once

// The special-code list as a record-list page: the codes (every page of them), the three
// figures with the add button, the search over the names, the add and rename form, the delete
// question. Exposed for the kit's shared page tests.

#include "module/evraktakip/model/paged_records.h"
#include "page/record_list/record_list_descriptor.h"

#include <memory>

class QWidget;

namespace recordlist {
class RecordListPage;
}

namespace evraktakip {

//! The page over the server's calls; `codes` keeps every code of the latest load, removed ones
//! included, for the figures.
recordlist::Descriptor ozelKodlarDescriptor(std::shared_ptr<LoadedRecords> codes);
//! The figures (every code, the active ones, the removed ones) with the add button "ozel_kod_ekle"
//! for those who hold "ozelKodDuzenleme", the search and the empty panels.
void composeOzelKodlarPage(recordlist::RecordListPage &page, std::shared_ptr<LoadedRecords> codes);

//! The special-code list ("ozelKodListePage"), its first load started.
QWidget *createOzelKodListePage();

} // namespace evraktakip
