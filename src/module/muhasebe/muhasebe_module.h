#pragma once

#include "core/module/app_module.h"

namespace muhasebe {

//! The accounting module: its eight permission codes, the navigation button to the accounting
//! home page, the member's invoices button, the web-view order page "siparisgoruntule" and the
//! function "order" through which other modules open an order. It holds no state; every getter
//! builds its records afresh.
class MuhasebeModule final : public core::AppModule
{
public:
    MuhasebeModule();
    QString moduleName() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::AppModuleAboneProfileButonModel> aboneProfilButtonlari() const override;
    QList<core::WebViewRouter> webViewRouters() const override;
    QList<core::DynamicFunctionModel> dynamicFunctions() const override;
    QList<core::ValueKeys> valueKeyTables() const override;
};

//! The function "order": opens the order page for "id" (empty when absent) under "title" (else
//! the translation of "siparis_goruntule"), always without the frame's app bar.
QCoro::Task<QVariant> openOrderFunction(core::Context context, QVariantMap arguments);

} // namespace muhasebe
