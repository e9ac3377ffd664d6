#pragma once

#include "core/module/app_module.h"

namespace notification {

//! The notifications module: staff notifications and their workflow actions.
class NotificationModule final : public core::AppModule
{
public:
    NotificationModule();

    QString moduleName() const override;
};

} // namespace notification
