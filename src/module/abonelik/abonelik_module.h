#pragma once

#include "core/module/app_module.h"

namespace abonelik {

//! The membership module: it declares what the membership subsystem contributes to the shell and
//! makes no server call. Its 43 permission keys; the "abonelik" navigation entry; 14 named routes
//! (the membership reports and the package catalogue); the "ayar_abonelik" group of the
//! all-operations page with 17 buttons; the member-profile button "abonelik_paketi"; the package
//! sales entry of the finance sales menu; three web-view pages. Every gate is `isNotAuthorized`
//! under the module name "abonelik". Its constructor registers the workflow trigger
//! "paket_azalma" and the event "abonelik_eklendi": construct it once.
class AbonelikModule final : public core::AppModule
{
public:
    AbonelikModule();

    QString moduleName() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::CoreNamedRouter> namedRouterList() const override;
    QList<core::AppModuleTumGroupModel> tumIslemButtonGrubu() const override;
    QList<core::AppModuleTumIslemButonModel> tumIslemButtonlari() const override;
    //! The member's packages.
    QList<core::AppModuleAboneProfileButonModel> aboneProfilButtonlari() const override;
    //! The package sales entry under the finance sales menu's hook; the entry itself is hidden
    //! without `paketSatislari`.
    QList<core::HookItemModel> hookItems() const override;
    QList<core::PageHookButton> menuKancalari() const override;
    //! "userpacket", "userpacketinfo" and "useraddpacket"; none asks for a permission. An
    //! argument that is missing or not a JSON object shows the not-found message.
    QList<core::WebViewRouter> webViewRouters() const override;
};

} // namespace abonelik
