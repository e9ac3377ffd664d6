#pragma once

#include "core/module/app_module.h"

namespace diyetisyen {

//! The dietitian module: body measurements, nutrition plans and the food catalogue.
class DiyetisyenModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
};

} // namespace diyetisyen
