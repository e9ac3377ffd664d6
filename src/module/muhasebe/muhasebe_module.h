#pragma once

#include "core/module/app_module.h"

namespace muhasebe {

//! The accounting module: invoices and the accounting home page.
class MuhasebeModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
};

} // namespace muhasebe
