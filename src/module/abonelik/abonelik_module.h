#pragma once

#include "core/module/app_module.h"

namespace abonelik {

//! The membership module: membership packages and their sales.
class AbonelikModule final : public core::AppModule
{
public:
    AbonelikModule();

    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
};

} // namespace abonelik
