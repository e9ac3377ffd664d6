#pragma once

#include "core/module/app_module.h"

namespace stravon {

//! The main module: the home page and the heading over the shop, vending and stock entries.
class StravonModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
};

} // namespace stravon
