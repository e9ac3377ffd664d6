#pragma once

// The lookup editors of the food catalogue, food categories (`BeslenmeKategorileriPage`), meal
// kinds (`BeslenmeOgunleriPage`) and portion units (`BeslenmePorsiyonlariPage`), as record-list
// pages.

#include "page/record_list/record_list_descriptor.h"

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
//! The page of `descriptor`, its first load started.
QWidget *createBeslenmeLookupPage(recordlist::Descriptor descriptor);

} // namespace diyetisyen
