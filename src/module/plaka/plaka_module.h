#pragma once

#include "core/module/app_module.h"

namespace plaka {

//! The licence-plate module: members' vehicle plates.
class PlakaModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
};

} // namespace plaka
