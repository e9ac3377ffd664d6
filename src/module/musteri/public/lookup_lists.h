#pragma once

// The two lookup lists of the customer records, customer groups (`MusteriGruplariPage`) and
// professions (`MusteriMesleklerPage`), as record-list pages.

#include "page/record_list/record_list_descriptor.h"

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace musteri {

//! The customer groups' page: calls, permission "grupEkleGuncelleSil", texts.
recordlist::Descriptor gruplarDescriptor();
//! The professions' page: calls, permission "meslekEkleGuncelleSil", texts.
recordlist::Descriptor mesleklerDescriptor();

//! What each page's factory adds to the kit's page: the app bar with the back block (labelled
//! "gruplar" on the groups' page), the count after "toplam_<topic>" and the add button.
void composeGruplarPage(recordlist::RecordListPage &page);
void composeMesleklerPage(recordlist::RecordListPage &page);

//! `MusteriGruplariPage` and `MusteriMesleklerPage`, the lookup lists, over the server's calls,
//! those `calls` has in their place, their first load started.
recordlist::RecordListPage *createMusteriGruplariPage(recordlist::Calls calls = {});
recordlist::RecordListPage *createMusteriMesleklerPage(recordlist::Calls calls = {});

} // namespace musteri
