#include "module/crm/crm_module.h"

#include "core/module/workflow_manager.h"

namespace crm {

CrmModule::CrmModule()
{
    core::WorkflowManager::addWorkflow(QStringLiteral("staff_reminding"));
}

QString CrmModule::moduleName() const
{
    return QStringLiteral("crm");
}

QList<core::AppModuleNavButonModel> CrmModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("crm"),
         .icon = QStringLiteral("keyboard_option_key"),
         .key = QStringLiteral("crm"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("home")); }},
        {.title = QStringLiteral("panolar"),
         .icon = QStringLiteral("view_kanban"),
         .key = QStringLiteral("panolar"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("panolar")); }},
        {.title = QStringLiteral("kisisel_takvim"),
         .icon = QStringLiteral("calendar_today"),
         .key = QStringLiteral("kisisel_takvim"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("kisiselTakvim")); }},
    };
}

} // namespace crm
