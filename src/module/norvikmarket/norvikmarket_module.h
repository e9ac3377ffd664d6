#pragma once

#include "core/module/app_module.h"

namespace norvikmarket {

//! The point-of-sale module: the till that the shop home opens.
class NorvikMarketModule final : public core::AppModule
{
public:
    QString moduleName() const override;
};

} // namespace norvikmarket
