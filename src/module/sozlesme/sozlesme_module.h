#pragma once

#include "core/module/app_module.h"

namespace sozlesme {

//! The contracts module: contract templates and member approvals.
class SozlesmeModule final : public core::AppModule
{
public:
    SozlesmeModule();

    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
};

} // namespace sozlesme
