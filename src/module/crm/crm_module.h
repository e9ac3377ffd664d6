#pragma once

#include "core/module/app_module.h"

namespace crm {

//! The CRM module: leads, follow-ups, work-tracking boards and the personal calendar.
class CrmModule final : public core::AppModule
{
public:
    CrmModule();

    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
};

} // namespace crm
