#include "module/abonelik/abonelik_module.h"

#include "core/module/workflow_manager.h"
#include "module/abonelik/abonelik_constants.h"

namespace abonelik {

using core::tv;
using core::WorkflowManager;
using core::WorkflowPayload;
using T = core::TriggerValueType;

AbonelikModule::AbonelikModule()
{
    WorkflowManager::addCrone(kModuleName, kCronPaketAzalma,
                              {
                                  WorkflowPayload{QStringLiteral("paketBitisGunLimit"), true},
                                  WorkflowPayload{QStringLiteral("paketKrediLimit"), true},
                              },
                              {
                                  tv(QStringLiteral("userId"), T::string, true),
                                  tv(kFieldPackName, T::string),
                                  tv(kFieldCreditCount, T::number),
                                  tv(QStringLiteral("kalanGun"), T::number),
                                  tv(QStringLiteral("nameSurname"), T::string),
                                  tv(QStringLiteral("gsmNo"), T::string),
                                  tv(QStringLiteral("email"), T::string),
                                  tv(QStringLiteral("cinsiyet"), T::string),
                              });
    WorkflowManager::addEvent(kModuleName, kEventAbonelikEklendi,
                              {
                                  tv(QStringLiteral("objectId"), T::string, true),
                                  tv(QStringLiteral("createdAt"), T::date),
                                  tv(QStringLiteral("customerId"), T::string),
                                  tv(QStringLiteral("customerName"), T::string),
                                  tv(QStringLiteral("customerGsmNo"), T::string),
                                  tv(QStringLiteral("customerMail"), T::string),
                                  tv(QStringLiteral("staffId"), T::string),
                                  tv(QStringLiteral("staffName"), T::string),
                                  tv(QStringLiteral("isCreditable"), T::boolean),
                                  tv(kFieldPackName, T::string),
                                  tv(QStringLiteral("startDate"), T::date),
                                  tv(QStringLiteral("expiryDate"), T::date),
                                  tv(QStringLiteral("dayCount"), T::number),
                                  tv(kFieldCreditCount, T::number),
                                  tv(QStringLiteral("price"), T::number),
                              });
}

QString AbonelikModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> AbonelikModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("timer"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); }},
    };
}

} // namespace abonelik
