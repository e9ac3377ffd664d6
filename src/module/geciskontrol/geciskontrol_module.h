#pragma once

#include "core/module/app_module.h"

namespace geciskontrol {

//! The entry-control module: turnstiles, their commands and member passes. It declares what the
//! entry-control subsystem contributes to the shell and holds no state: its eleven permission
//! keys; the "gecis_kontrol" navigation entry; the "ayar_gecis_kontrol" group of the
//! all-operations page with nine buttons; seven named routes (the pass reports and the day
//! statistics); the right-bar tab "last_pass"; two hooks on the member profile's button row
//! (facility status, visit history); the web-view page "tumGecisler"; three member-profile
//! buttons. Every gate is `isNotAuthorized` under the module name "geciskontrol", except the
//! technical turnstile page, which only administrators see. Its constructor registers the
//! workflow event "turnstile_pass" and the scheduled trigger "gecilmeyen_gun_sorgusu":
//! construct it once.
class GecisKontrolModule final : public core::AppModule
{
public:
    GecisKontrolModule();

    QString moduleName() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::AppModuleTumGroupModel> tumIslemButtonGrubu() const override;
    QList<core::AppModuleTumIslemButonModel> tumIslemButtonlari() const override;
    QList<core::CoreNamedRouter> namedRouterList() const override;
    //! The latest passes; hidden without "turnikeGecisleri".
    QList<core::RightBarItem> rightBarItems() const override;
    //! The facility-status and visit-history buttons of "musteriprofilebuttons"; never hidden.
    QList<core::HookWidgetModel> hookWidgets() const override;
    //! "tumGecisler", refused without "turnikeGecisleri".
    QList<core::WebViewRouter> webViewRouters() const override;
    //! The member's passes, pass blocks and guest passes.
    QList<core::AppModuleAboneProfileButonModel> aboneProfilButtonlari() const override;
};

} // namespace geciskontrol
