#pragma once

#include "core/module/app_module.h"

namespace cabinet {

//! The locker module: lockers and their assignment to members.
class CabinetModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
};

} // namespace cabinet
