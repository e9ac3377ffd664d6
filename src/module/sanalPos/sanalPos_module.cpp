#include "module/sanalPos/sanalPos_module.h"

#include "core/module/workflow_manager.h"
#include "module/sanalPos/sanalPos_constants.h"

namespace sanalPos {

using core::tv;
using core::WorkflowManager;
using T = core::TriggerValueType;

SanalPosModule::SanalPosModule()
{
    WorkflowManager::addEvent(kModuleName, kEventOnlineSale,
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
    return kModuleName;
}

QList<core::AppModuleNavButonModel> SanalPosModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("credit_card"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); }},
    };
}

} // namespace sanalPos
