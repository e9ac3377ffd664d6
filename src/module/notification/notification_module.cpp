#include "module/notification/notification_module.h"

#include "core/module/workflow_manager.h"

namespace notification {

using core::TriggerValue;
using core::tv;
using core::WorkflowManager;
using T = core::TriggerValueType;

NotificationModule::NotificationModule()
{
    WorkflowManager::addAction(QStringLiteral("notification"), QStringLiteral("send_notification"),
                               {
                                   TriggerValue{.required = true,
                                                .userValue = true,
                                                .key = QStringLiteral("userId"),
                                                .type = T::string,
                                                .eventOnly = true},
                                   tv(QStringLiteral("title"), T::string, true),
                                   tv(QStringLiteral("message"), T::string, true),
                               });
    WorkflowManager::addAction(QStringLiteral("notification"),
                               QStringLiteral("send_admin_notification"),
                               {
                                   tv(QStringLiteral("title"), T::string, true),
                                   tv(QStringLiteral("message"), T::string, true),
                                   TriggerValue{.userValue = true,
                                                .key = QStringLiteral("ignoreAdminIsList"),
                                                .type = T::stringList},
                               });
}

QString NotificationModule::moduleName() const
{
    return QStringLiteral("notification");
}

} // namespace notification
