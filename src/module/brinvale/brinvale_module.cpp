#include "module/brinvale/brinvale_module.h"

#include "core/module/workflow_manager.h"
#include "module/brinvale/brinvale_constants.h"

namespace brinvale {

using core::tv;
using core::WorkflowManager;
using T = core::TriggerValueType;

BrinvaleModule::BrinvaleModule()
{
    // The SMS action is filed under the SMS module's name, although this module registers it.
    WorkflowManager::addAction(kSmsModuleName, kActionSendSms,
                               {
                                   tv(QStringLiteral("gsmNo"), T::string, true),
                                   tv(kFieldMessage, T::string, true),
                                   tv(QStringLiteral("userId"), T::string),
                               });
    WorkflowManager::addAction(kModuleName, kActionSendApi,
                               {
                                   tv(QStringLiteral("command"), T::string, true),
                               });
    WorkflowManager::addEvent(kModuleName, kEventYetkiliOnayi,
                              {
                                  tv(QStringLiteral("objectId"), T::string, true),
                                  tv(QStringLiteral("type"), T::string, true),
                                  tv(kFieldMessage, T::string, true),
                                  tv(QStringLiteral("customerId"), T::string),
                                  tv(QStringLiteral("customerName"), T::string),
                                  tv(QStringLiteral("staffId"), T::string),
                                  tv(QStringLiteral("staffName"), T::string),
                                  tv(QStringLiteral("createdAt"), T::date),
                              });
}

QString BrinvaleModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> BrinvaleModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("build"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); }},
    };
}

} // namespace brinvale
