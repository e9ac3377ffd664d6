#pragma once

// The lookup editors of the food catalogue, food categories (`BeslenmeKategorileriPage`), meal
// kinds (`BeslenmeOgunleriPage`) and portion units (`BeslenmePorsiyonlariPage`), as record-list
// pages.

#include "page/record_list/record_list_page.h"

class QWidget;

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace diyetisyen {

//! The food categories: permission "besinKategorileriDuzenle".
recordlist::Descriptor kategoriDescriptor();
//! The meal kinds, which carry an order ("row", sent as "sira"): permission "besinOgunDuzenle".
recordlist::Descriptor ogunDescriptor();
//! The portion units: permission "besinPorsiyonDuzenle".
recordlist::Descriptor porsiyonDescriptor();

//! What the page's factory adds to the kit's page of any of the three: the app bar with the
//! back block labelled with the list's plural and the add button in its frame.
void composeBeslenmeLookupPage(recordlist::RecordListPage &page);
//! The food categories' page (`kategoriDescriptor`, `composeBeslenmeLookupPage`) over the
//! server's calls, those `calls` has in their place, its first load started.
recordlist::RecordListPage *createKategorilerPage(recordlist::Calls calls = {});
//! The meal kinds' page, as `createKategorilerPage` (`ogunDescriptor`).
recordlist::RecordListPage *createOgunlerPage(recordlist::Calls calls = {});
//! The portion units' page, as `createKategorilerPage` (`porsiyonDescriptor`).
recordlist::RecordListPage *createPorsiyonlarPage(recordlist::Calls calls = {});

} // namespace diyetisyen
