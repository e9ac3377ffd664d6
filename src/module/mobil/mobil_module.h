#pragma once

#include "core/module/app_module.h"

namespace mobil {

//! The member mobile-app module: the features the members' app offers, its announcements and
//! its start-screen slides. It keeps no state; every contribution is built afresh.
class MobilModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::AppModuleTumGroupModel> tumIslemButtonGrubu() const override;
    QList<core::AppModuleTumIslemButonModel> tumIslemButtonlari() const override;
    QList<core::CoreNamedRouter> namedRouterList() const override;
    QList<core::WebViewRouter> webViewRouters() const override;
};

} // namespace mobil
