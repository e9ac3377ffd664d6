#pragma once

#include "core/module/app_module.h"

namespace brinvale {

//! The base module: system administration, staff permissions and the system home page.
class BrinvaleModule final : public core::AppModule
{
public:
    BrinvaleModule();

    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
};

} // namespace brinvale
