#pragma once

#include "core/i18n/value_keys.h"
#include "core/module/app_module.h"

namespace sanalPos {

//! The virtual POS module: POS accounts, payment links, the statement and the log, and the
//! recurring payments. It holds no state; every getter builds its records afresh. Its
//! constructor declares the workflow event "online_sale", which the server raises.
class SanalPosModule final : public core::AppModule
{
public:
    SanalPosModule();

    QString moduleName() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::WebViewRouter> webViewRouters() const override;
    QList<core::AppModuleAboneProfileButonModel> aboneProfilButtonlari() const override;
    //! The status vocabularies of the recurring payments.
    QList<core::ValueKeys> valueKeyTables() const override;
};

} // namespace sanalPos
