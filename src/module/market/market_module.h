#pragma once

#include "core/module/app_module.h"

namespace market {

//! The shop back-office module: the shop home, product groups, cashiers and shop reports.
class MarketModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    //! The staff role "Cashier", whose page lists and edits the user's cashier definitions.
    QList<core::CoreAuthModel> staffAuthorizations() const override;
};

} // namespace market
