#pragma once

#include "core/module/app_module.h"

namespace otomat {

//! The vending-machine module: the remote vend, machines, shelves and vending sales. It holds no
//! state; every getter builds its records afresh.
class OtomatModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::AppModuleTumGroupModel> tumIslemButtonGrubu() const override;
    QList<core::AppModuleTumIslemButonModel> tumIslemButtonlari() const override;
    QList<core::WebViewRouter> webViewRouters() const override;
    QList<core::ValueKeys> valueKeyTables() const override;
};

} // namespace otomat
