#pragma once

#include "core/module/app_module.h"

namespace diyetisyen {

//! The dietitian module: body measurements, nutrition plans and the food catalogue. It owns no
//! data; it declares the permission keys, the dietitian staff role with its branch page, the
//! navigation entry to its home, the all-operations group, the named routes and the two
//! member-profile buttons. Every contribution is hidden by the module's permission test for its
//! own code, asked each time it is shown.
class DiyetisyenModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::CoreAuthModel> staffAuthorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::AppModuleTumGroupModel> tumIslemButtonGrubu() const override;
    QList<core::AppModuleTumIslemButonModel> tumIslemButtonlari() const override;
    QList<core::CoreNamedRouter> namedRouterList() const override;
    QList<core::AppModuleAboneProfileButonModel> aboneProfilButtonlari() const override;
};

} // namespace diyetisyen
