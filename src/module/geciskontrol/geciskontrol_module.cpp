#include "module/geciskontrol/geciskontrol_module.h"

#include "core/module/workflow_manager.h"
#include "module/geciskontrol/geciskontrol_constants.h"

namespace geciskontrol {

using core::tv;
using core::WorkflowManager;
using core::WorkflowPayload;
using T = core::TriggerValueType;

GecisKontrolModule::GecisKontrolModule()
{
    WorkflowManager::addEvent(kModuleName, kEventTurnstilePass,
                              {
                                  tv(QStringLiteral("objectId"), T::string, true),
                                  tv(QStringLiteral("createdAt"), T::date),
                                  tv(QStringLiteral("direction"), T::string, true),
                                  tv(QStringLiteral("customerId"), T::string),
                                  tv(QStringLiteral("customerName"), T::string),
                                  tv(QStringLiteral("temsilciId"), T::string),
                                  tv(QStringLiteral("coachId"), T::string),
                                  tv(QStringLiteral("branchId"), T::string),
                              });
    WorkflowManager::addCrone(kModuleName, kCronGecilmeyenGunSorgusu,
                              {
                                  WorkflowPayload{QStringLiteral("gunLimiti"), true},
                                  WorkflowPayload{QStringLiteral("maxGunLimiti"), true},
                              },
                              {
                                  tv(QStringLiteral("cinsiyet"), T::string),
                                  tv(QStringLiteral("userId"), T::string, true),
                                  tv(QStringLiteral("gunSayisi"), T::number),
                                  tv(QStringLiteral("nameSurname"), T::string),
                                  tv(QStringLiteral("gsmNo"), T::string),
                                  tv(QStringLiteral("email"), T::string),
                              });
}

QString GecisKontrolModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> GecisKontrolModule::mainNavButonlari() const
{
    return {
        {.title = kNavTitle,
         .icon = QStringLiteral("swap_horiz"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); }},
    };
}

} // namespace geciskontrol
