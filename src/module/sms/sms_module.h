#pragma once

#include "core/module/app_module.h"

namespace sms {

//! The SMS module: bulk messages, templates and SMS credit.
class SmsModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
};

} // namespace sms
