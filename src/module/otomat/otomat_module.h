#pragma once

#include "core/module/app_module.h"

namespace otomat {

//! The vending-machine module: machines, shelves and vending sales.
class OtomatModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
};

} // namespace otomat
