#pragma once

#include "core/module/app_module.h"

namespace musteri {

//! The customers module: member records and the customer home page.
class MusteriModule final : public core::AppModule
{
public:
    MusteriModule();

    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
};

} // namespace musteri
