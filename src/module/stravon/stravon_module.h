#pragma once

#include "core/module/app_module.h"

namespace stravon {

//! The main module: the program's home page, the heading over the shop, vending and stock
//! entries, the new-record and QR-scanner items of the app bar, the coach's customers on the
//! customers home, and the member QR login codes and online sessions of the member profile.
class StravonModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::AppModuleAppBarButonModel> appBarItems() const override;
    QList<core::AppModuleAboneProfileButonModel> aboneProfilButtonlari() const override;
    QList<core::WebViewRouter> webViewRouters() const override;
    QList<core::PageHookButton> menuKancalari() const override;
    bool hasHomePage() const override { return true; }
    QWidget *getHomePage(core::Context context) const override;
};

} // namespace stravon
