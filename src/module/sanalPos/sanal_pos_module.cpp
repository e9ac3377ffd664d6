#include "module/sanalPos/sanal_pos_module.h"

#include "core/module/workflow_manager.h"

namespace sanalPos {

using core::tv;
using core::WorkflowManager;
using T = core::TriggerValueType;

SanalPosModule::SanalPosModule()
{
    WorkflowManager::addEvent(QStringLiteral("sanalpos"), QStringLiteral("online_sale"),
                              {
                                  tv(QStringLiteral("userId"), T::string),
                                  tv(QStringLiteral("type"), T::string),
                                  tv(QStringLiteral("nameSurname"), T::string),
                                  tv(QStringLiteral("gsmNo"), T::string),
                                  tv(QStringLiteral("email"), T::string),
                                  tv(QStringLiteral("packName"), T::string),
                                  tv(QStringLiteral("message"), T::string),
                                  tv(QStringLiteral("opId"), T::string),
                                  tv(QStringLiteral("price"), T::number),
                              });
}

QString SanalPosModule::moduleName() const
{
    return QStringLiteral("sanalpos");
}

QList<core::AppModuleNavButonModel> SanalPosModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("sanal_pos"),
         .icon = QStringLiteral("credit_card"),
         .key = QStringLiteral("sanal_pos"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("home")); }},
    };
}

} // namespace sanalPos
