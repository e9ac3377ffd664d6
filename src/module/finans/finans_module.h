#pragma once

#include "core/module/app_module.h"

namespace finans {

//! The finance module: payments, balances, accruals and cash desks.
class FinansModule final : public core::AppModule
{
public:
    FinansModule();

    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
};

} // namespace finans
