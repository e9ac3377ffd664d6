#pragma once

#include "core/module/app_module.h"

namespace brinvale {

//! The base module: system administration, staff permissions and the system home page.
class BrinvaleModule final : public core::AppModule
{
public:
    BrinvaleModule();

    QString moduleName() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::AppModuleTumGroupModel> tumIslemButtonGrubu() const override;
    QList<core::AppModuleTumIslemButonModel> tumIslemButtonlari() const override;
    QList<core::AppModuleAboneProfileButonModel> aboneProfilButtonlari() const override;
    //! The signed-in user's own account page, "hesabim".
    QList<core::CoreNamedRouter> namedRouterList() const override;
    QList<core::WebViewRouter> webViewRouters() const override;
    //! The language switcher (only with two languages or more) and the template switcher.
    QList<core::AppModuleAppBarButonModel> appBarItems() const override;
    //! The printer settings' stored type and paper codes.
    QList<core::ValueKeys> valueKeyTables() const override;
};

} // namespace brinvale
