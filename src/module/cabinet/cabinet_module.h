#pragma once

#include "core/module/app_module.h"

namespace cabinet {

//! The locker module: the door board with its commands and rentals, the panels and locks, the
//! command logs. It holds no state; every getter builds its records afresh.
class CabinetModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::AppModuleTumGroupModel> tumIslemButtonGrubu() const override;
    QList<core::AppModuleTumIslemButonModel> tumIslemButtonlari() const override;
    QList<core::WebViewRouter> webViewRouters() const override;
    QList<core::CoreNamedRouter> namedRouterList() const override;
    QList<core::AppModuleAboneProfileButonModel> aboneProfilButtonlari() const override;
};

} // namespace cabinet
