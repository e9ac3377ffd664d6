#pragma once

#include "core/module/app_module.h"

namespace sozlesme {

//! The contracts module: contract templates and member approvals. It holds no state beyond its
//! permission list; every getter builds its records afresh.
class SozlesmeModule final : public core::AppModule
{
public:
    SozlesmeModule();

    QString moduleName() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::AppModuleTumGroupModel> tumIslemButtonGrubu() const override;
    QList<core::AppModuleTumIslemButonModel> tumIslemButtonlari() const override;
    QList<core::CoreNamedRouter> namedRouterList() const override;
    QList<core::WebViewRouter> webViewRouters() const override;
    QList<core::AppModuleAboneProfileButonModel> aboneProfilButtonlari() const override;
    QList<core::ValueKeys> valueKeyTables() const override;

private:
    QList<core::CoreAuthModel> m_authorizations;
};

} // namespace sozlesme
