#pragma once

#include "core/module/app_module.h"

namespace mobil {

//! The member mobile-app module: the content the members' app shows.
class MobilModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
};

} // namespace mobil
