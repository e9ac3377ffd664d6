#pragma once

#include "core/module/app_module.h"

namespace sanalPos {

//! The virtual POS module: online payments, payment links and recurring payments.
class SanalPosModule final : public core::AppModule
{
public:
    SanalPosModule();

    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
};

} // namespace sanalPos
