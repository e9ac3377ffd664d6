#include "module/notification/notification_module.h"

#include "core/module/workflow_manager.h"
#include "module/notification/notification_constants.h"

namespace notification {

using core::TriggerValue;
using core::tv;
using core::WorkflowManager;
using T = core::TriggerValueType;

NotificationModule::NotificationModule()
{
    WorkflowManager::addAction(kModuleName, kActionSendNotification,
                               {
                                   TriggerValue{.required = true,
                                                .userValue = true,
                                                .key = QStringLiteral("userId"),
                                                .type = T::string,
                                                .eventOnly = true},
                                   tv(kFieldTitle, T::string, true),
                                   tv(kFieldMessage, T::string, true),
                               });
    WorkflowManager::addAction(kModuleName, kActionSendAdminNotification,
                               {
                                   tv(kFieldTitle, T::string, true),
                                   tv(kFieldMessage, T::string, true),
                                   TriggerValue{.userValue = true,
                                                .key = QStringLiteral("ignoreAdminIsList"),
                                                .type = T::stringList},
                               });
}

QString NotificationModule::moduleName() const
{
    return kModuleName;
}

} // namespace notification
