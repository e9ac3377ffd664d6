#pragma once

#include "core/module/app_module.h"

namespace speedtest {

//! The connection-test module: checks the reach and speed of the servers.
class SpeedTestModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
};

} // namespace speedtest
