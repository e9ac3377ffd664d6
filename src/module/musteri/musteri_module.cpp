#include "module/musteri/musteri_module.h"

#include "core/module/workflow_manager.h"
#include "module/musteri/musteri_constants.h"

namespace musteri {

using core::tv;
using core::WorkflowManager;
using T = core::TriggerValueType;

MusteriModule::MusteriModule()
{
    WorkflowManager::addEvent(kModuleName, kEventCreateCustomer,
                              {
                                  tv(kFieldUserId, T::string),
                                  tv(kFieldNameSurname, T::string),
                                  tv(kFieldGsmNo, T::string),
                                  tv(kFieldEmail, T::string),
                                  tv(QStringLiteral("createdUserId"), T::string),
                                  tv(QStringLiteral("createdUserName"), T::string),
                                  tv(QStringLiteral("tarih"), T::date),
                              });
    WorkflowManager::addCrone(kModuleName, kCronCustomerBirthday, {},
                              {
                                  tv(kFieldUserId, T::string),
                                  tv(QStringLiteral("age"), T::number),
                                  tv(kFieldNameSurname, T::string),
                                  tv(kFieldGsmNo, T::string),
                                  tv(kFieldEmail, T::string),
                              });
}

QString MusteriModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> MusteriModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("account_circle"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); }},
    };
}

} // namespace musteri
