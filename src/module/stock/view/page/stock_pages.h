#pragma once

// The pages the stock menus, buttons, routes and functions open: the product create and detail
// pages, the warehouses, the product lists and the reports.

#include <QString>

class QWidget;

namespace widget {
class BranchNotifier;
}

namespace stock {

//! The window's branch state, as the branch module holds it; null while no window (or no branch
//! module) has one.
widget::BranchNotifier *branchState();

//! The page behind an all-operations button or a named route, by its key ("depolar",
//! "stok_hareket_gecmisi", "stok_fiyat_degisimi", "urun_hizmet_olustur", "hizmet_ve_urunler",
//! "depo_durumlari"). `ownAppBar`: the page is opened without the frame's app bar and brings its
//! own.
QWidget *createStockPage(const QString &key, bool ownAppBar);

//! The module's home page (the navigation entry "stock").
QWidget *createStockHomePage();

//! The new-product page, under the frame's app bar, its name field starting with `initialName`.
QWidget *createAddStockPage(const QString &initialName = QString());

//! The detail page of product `stockId`, under the frame's app bar.
QWidget *createStokDetayPage(const QString &stockId);

} // namespace stock
