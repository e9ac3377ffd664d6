#include "module/crm/crm_module.h"

#include "core/module/workflow_manager.h"
#include "module/crm/crm_constants.h"

namespace crm {

CrmModule::CrmModule()
{
    core::WorkflowManager::addWorkflow(kWorkflowStaffReminding);
}

QString CrmModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> CrmModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("keyboard_option_key"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); }},
        {.title = kBoardsNavKey,
         .icon = QStringLiteral("view_kanban"),
         .key = kBoardsNavKey,
         .isHide = [this] { return isNotAuthorized(kBoardsPermission); }},
        {.title = kCalendarNavKey,
         .icon = QStringLiteral("calendar_today"),
         .key = kCalendarNavKey,
         .isHide = [this] { return isNotAuthorized(kCalendarPermission); }},
    };
}

} // namespace crm
