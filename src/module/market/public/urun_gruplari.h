#pragma once

// The product groups the till offers (`MarketUrunGruplari`) as a record-list page: groups are
// listed, added and renamed in a popup of the page's own; one group at a time is expanded on
// its card with its products, which a product search adds and a delete button removes. The
// page's own app bar with the add button stands over it.

#include "page/record_list/record_list_descriptor.h"

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace market {

//! The groups' page over the server's calls: the list, the add and the rename (which sends
//! the group's branch), the texts and the cards, which the page's parts make.
recordlist::Descriptor urunGruplariDescriptor();
//! What the page adds to the kit's page: the names of its busy bar, list and retry, the add and
//! rename popups, and the parts that expand a group with its products and make the cards.
void composeUrunGruplariPage(recordlist::RecordListPage &page);
//! The groups' list (`urunGruplariDescriptor`, `composeUrunGruplariPage`) over the server's
//! calls, those `calls` has in their place, its first load started; `MarketUrunGruplari` shows
//! it under its app bar.
recordlist::RecordListPage *createUrunGruplariPage(recordlist::Calls calls = {});

} // namespace market
