#pragma once

// The food catalogue (`BeslenmeBesinler`) as a record-list page over the food categories: the
// categories are buttons in the app bar, the chosen one's foods simple or detailed cards (the
// toggle beside "yeni_besin" switches them without a request) with edit and delete on each.
// Adding and editing happen in the food form, opened full-screen; the list loads again whenever
// it closes. A failed load shows its reason with "tekrar_dene"; only the latest category's reply
// is shown.

#include "page/record_list/record_list_page.h"

class QWidget;

namespace diyetisyen {

//! The food list's calls, cards, form and looks (anyone who opens it may change it).
recordlist::Descriptor besinlerDescriptor();
//! The food list's app bar (its back block, the categories' buttons after it, the text add
//! button in its frame) with the toggle between simple and detailed cards before the add.
void composeFoodListLook(recordlist::RecordListPage &page);
//! What the page's factory composes on the kit's page: `composeFoodListLook` and
//! `editsFoodsOnPages`.
void composeFoodList(recordlist::RecordListPage &page);
//! Adding and editing a food open the food form full-screen (a new food in the chosen category).
void editsFoodsOnPages(recordlist::RecordListPage &page);
//! The page (`composeFoodList`) over the server's calls, those `calls` has in their place, its
//! first load started.
recordlist::RecordListPage *createBesinlerPage(recordlist::Calls calls = {});

} // namespace diyetisyen
