#include "module/musteri/musteri_module.h"

#include "core/module/workflow_manager.h"

namespace musteri {

using core::tv;
using core::WorkflowManager;
using T = core::TriggerValueType;

MusteriModule::MusteriModule()
{
    WorkflowManager::addEvent(QStringLiteral("musteri"), QStringLiteral("create_customer"),
                              {
                                  tv(QStringLiteral("userId"), T::string),
                                  tv(QStringLiteral("nameSurname"), T::string),
                                  tv(QStringLiteral("gsmNo"), T::string),
                                  tv(QStringLiteral("email"), T::string),
                                  tv(QStringLiteral("createdUserId"), T::string),
                                  tv(QStringLiteral("createdUserName"), T::string),
                                  tv(QStringLiteral("tarih"), T::date),
                              });
    WorkflowManager::addCrone(QStringLiteral("musteri"), QStringLiteral("customer_birthday"), {},
                              {
                                  tv(QStringLiteral("userId"), T::string),
                                  tv(QStringLiteral("age"), T::number),
                                  tv(QStringLiteral("nameSurname"), T::string),
                                  tv(QStringLiteral("gsmNo"), T::string),
                                  tv(QStringLiteral("email"), T::string),
                              });
}

QString MusteriModule::moduleName() const
{
    return QStringLiteral("musteri");
}

QList<core::AppModuleNavButonModel> MusteriModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("musteriler"),
         .icon = QStringLiteral("account_circle"),
         .key = QStringLiteral("musteriler"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("home")); }},
    };
}

} // namespace musteri
