#pragma once

#include "core/module/app_module.h"

namespace intelligence {

//! The intelligence module: the dataset query builder and workflow automation.
class IntelligenceModule final : public core::AppModule
{
public:
    //! Installs the dataset builders' pages (the datasets page's and the CRM home's) and the
    //! workflow list as the home's "workflow" page.
    IntelligenceModule();
    QString moduleName() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::AppModuleTumGroupModel> tumIslemButtonGrubu() const override;
    QList<core::AppModuleTumIslemButonModel> tumIslemButtonlari() const override;
    QList<core::WebViewRouter> webViewRouters() const override;
};

} // namespace intelligence
