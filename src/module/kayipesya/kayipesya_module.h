#pragma once

#include "core/module/app_module.h"

namespace kayipesya {

//! The lost-property module: lost and found notices.
class KayipEsyaModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
};

} // namespace kayipesya
