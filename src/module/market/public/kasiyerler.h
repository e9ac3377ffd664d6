#pragma once

// The shop's cashier definitions (`MarketKasiyerler`) as a record-list page: one card per staff
// user with a block per branch, each block editing or deleting its definition; the kit adds no
// button of its own to the cards. The page's own app bar with the user search that defines a
// cashier stands over it.

#include "page/record_list/record_list_descriptor.h"

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace market {

//! The cashiers' page over the server's calls: the definitions grouped under their staff user
//! (one record per user), their cards, texts and the delete's notice.
recordlist::Descriptor kasiyerlerDescriptor();
//! What the page adds to the kit's page: the names of its busy bar, list, retry and empty
//! text, and the edit and delete of a definition (its editor, its question).
void composeKasiyerlerPage(recordlist::RecordListPage &page);
//! The cashiers' list (`kasiyerlerDescriptor`, `composeKasiyerlerPage`) over the server's calls,
//! those `calls` has in their place, its first load started; `MarketKasiyerler` shows it under
//! its app bar.
recordlist::RecordListPage *createKasiyerlerPage(recordlist::Calls calls = {});

} // namespace market
