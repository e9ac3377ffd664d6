#pragma once

#include "core/module/app_module.h"

namespace geciskontrol {

//! The entry-control module: turnstiles, kiosks and member passes.
class GecisKontrolModule final : public core::AppModule
{
public:
    GecisKontrolModule();

    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
};

} // namespace geciskontrol
