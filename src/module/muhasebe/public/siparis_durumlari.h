#pragma once

// The club's order statuses (`SiparisDurumlariPage`) as a record-list page: a name and a whole
// position "sira", listed by "sira". Changes are for managers, administrators and
// "muhasebe-full" (the key "siparisDurumDuzenle" is granted to no one else).

#include "page/record_list/record_list_page.h"

namespace muhasebe {

//! The page's description: the required "name", the whole number "sira" (0 when left empty),
//! cards in "sira" order with "#<sira>" as their badge, and the statuses' notice texts.
recordlist::Descriptor siparisDurumlariDescriptor();
//! The statuses' page over the server's calls, those `calls` has in their place, its first load
//! started.
recordlist::RecordListPage *createSiparisDurumlariPage(recordlist::Calls calls = {});

} // namespace muhasebe
