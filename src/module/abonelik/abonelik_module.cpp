#include "module/abonelik/abonelik_module.h"

#include "core/module/workflow_manager.h"

namespace abonelik {

using core::tv;
using core::WorkflowManager;
using core::WorkflowPayload;
using T = core::TriggerValueType;

AbonelikModule::AbonelikModule()
{
    WorkflowManager::addCrone(QStringLiteral("abonelik"), QStringLiteral("paket_azalma"),
                              {
                                  WorkflowPayload{QStringLiteral("paketBitisGunLimit"), true},
                                  WorkflowPayload{QStringLiteral("paketKrediLimit"), true},
                              },
                              {
                                  tv(QStringLiteral("userId"), T::string, true),
                                  tv(QStringLiteral("packName"), T::string),
                                  tv(QStringLiteral("creditCount"), T::number),
                                  tv(QStringLiteral("kalanGun"), T::number),
                                  tv(QStringLiteral("nameSurname"), T::string),
                                  tv(QStringLiteral("gsmNo"), T::string),
                                  tv(QStringLiteral("email"), T::string),
                                  tv(QStringLiteral("cinsiyet"), T::string),
                              });
    WorkflowManager::addEvent(QStringLiteral("abonelik"), QStringLiteral("abonelik_eklendi"),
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
                                  tv(QStringLiteral("packName"), T::string),
                                  tv(QStringLiteral("startDate"), T::date),
                                  tv(QStringLiteral("expiryDate"), T::date),
                                  tv(QStringLiteral("dayCount"), T::number),
                                  tv(QStringLiteral("creditCount"), T::number),
                                  tv(QStringLiteral("price"), T::number),
                              });
}

QString AbonelikModule::moduleName() const
{
    return QStringLiteral("abonelik");
}

QList<core::AppModuleNavButonModel> AbonelikModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("abonelik"),
         .icon = QStringLiteral("timer"),
         .key = QStringLiteral("abonelik"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("home")); }},
    };
}

} // namespace abonelik
