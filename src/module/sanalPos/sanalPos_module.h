#pragma once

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
};

} // namespace sanalPos
