#pragma once

#include "core/module/app_module.h"

namespace sms {

//! The SMS module: bulk, spreadsheet and single messages, credit, log, blacklist and provider
//! settings. It holds no state; every getter builds its records afresh, so a title taken from
//! the catalogue follows the language in force when the list is read.
class SmsModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::AppModuleTumGroupModel> tumIslemButtonGrubu() const override;
    QList<core::AppModuleTumIslemButonModel> tumIslemButtonlari() const override;
    QList<core::CoreNamedRouter> namedRouterList() const override;
    QList<core::WebViewRouter> webViewRouters() const override;
    QList<core::AppModuleAboneProfileButonModel> aboneProfilButtonlari() const override;
    QList<core::ValueKeys> valueKeyTables() const override;
};

} // namespace sms
