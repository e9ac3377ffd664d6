#include "module/brinvale/brinvale_module.h"

#include "core/module/workflow_manager.h"

namespace brinvale {

using core::tv;
using core::WorkflowManager;
using T = core::TriggerValueType;

BrinvaleModule::BrinvaleModule()
{
    // The SMS action is filed under the SMS module's name, although this module registers it.
    WorkflowManager::addAction(QStringLiteral("sms"), QStringLiteral("send_sms"),
                               {
                                   tv(QStringLiteral("gsmNo"), T::string, true),
                                   tv(QStringLiteral("message"), T::string, true),
                                   tv(QStringLiteral("userId"), T::string),
                               });
    WorkflowManager::addAction(QStringLiteral("brinvale"), QStringLiteral("send_api"),
                               {
                                   tv(QStringLiteral("command"), T::string, true),
                               });
    WorkflowManager::addEvent(QStringLiteral("brinvale"), QStringLiteral("yetkili_onayi"),
                              {
                                  tv(QStringLiteral("objectId"), T::string, true),
                                  tv(QStringLiteral("type"), T::string, true),
                                  tv(QStringLiteral("message"), T::string, true),
                                  tv(QStringLiteral("customerId"), T::string),
                                  tv(QStringLiteral("customerName"), T::string),
                                  tv(QStringLiteral("staffId"), T::string),
                                  tv(QStringLiteral("staffName"), T::string),
                                  tv(QStringLiteral("createdAt"), T::date),
                              });
}

QString BrinvaleModule::moduleName() const
{
    return QStringLiteral("brinvale");
}

QList<core::AppModuleNavButonModel> BrinvaleModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("sistem"),
         .icon = QStringLiteral("build"),
         .key = QStringLiteral("sistem"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("home")); }},
    };
}

} // namespace brinvale
