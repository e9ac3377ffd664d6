#pragma once

#include "core/module/app_module.h"

namespace antreman {

//! The training module: training programmes and the exercise library.
class AntremanModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
};

} // namespace antreman
