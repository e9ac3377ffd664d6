#include "module/finans/finans_module.h"

#include "core/module/workflow_manager.h"

namespace finans {

using core::TriggerValue;
using core::tv;
using core::WorkflowManager;
using core::WorkflowPayload;
using T = core::TriggerValueType;

FinansModule::FinansModule()
{
    WorkflowManager::addEvent(QStringLiteral("finans"), QStringLiteral("add_payment"),
                              {
                                  tv(QStringLiteral("objectId"), T::string, true),
                                  tv(QStringLiteral("branchId"), T::string, true),
                                  tv(QStringLiteral("userId"), T::string, true),
                                  TriggerValue{.required = true,
                                               .key = QStringLiteral("direction"),
                                               .type = T::string,
                                               .hint = QStringLiteral(" in / out")},
                                  tv(QStringLiteral("createdUserId"), T::string),
                                  tv(QStringLiteral("description"), T::string),
                                  tv(QStringLiteral("amount"), T::number, true),
                                  tv(QStringLiteral("createdAt"), T::date),
                                  tv(QStringLiteral("date"), T::date),
                                  tv(QStringLiteral("customerNameSurname"), T::string),
                                  tv(QStringLiteral("branchName"), T::string),
                                  tv(QStringLiteral("createdUserName"), T::string),
                                  tv(QStringLiteral("customerGsmNo"), T::string),
                                  tv(QStringLiteral("customerEmail"), T::string),
                              });
    WorkflowManager::addCrone(QStringLiteral("finans"), QStringLiteral("borc_hatirlatma"),
                              {
                                  WorkflowPayload{QStringLiteral("balance_limit"), true},
                              },
                              {
                                  tv(QStringLiteral("userId"), T::string, true),
                                  tv(QStringLiteral("branchName"), T::string),
                                  tv(QStringLiteral("amount"), T::number, true),
                                  tv(QStringLiteral("nameSurname"), T::string),
                                  tv(QStringLiteral("gsmNo"), T::string),
                                  tv(QStringLiteral("email"), T::string),
                              });
    WorkflowManager::addCrone(QStringLiteral("finans"), QStringLiteral("tahakkuk_sorgula"), {},
                              {
                                  tv(QStringLiteral("userId"), T::string, true),
                                  tv(QStringLiteral("branchName"), T::string),
                                  tv(QStringLiteral("amount"), T::number, true),
                                  tv(QStringLiteral("nameSurname"), T::string),
                                  tv(QStringLiteral("gsmNo"), T::string),
                                  tv(QStringLiteral("email"), T::string),
                                  tv(QStringLiteral("sicilNo"), T::string, true),
                              });
    WorkflowManager::addEvent(QStringLiteral("finans"), QStringLiteral("tahakkuk_gonder"),
                              {
                                  tv(QStringLiteral("userId"), T::string, true),
                                  tv(QStringLiteral("nameSurname"), T::string),
                                  tv(QStringLiteral("gsmNo"), T::string),
                                  tv(QStringLiteral("email"), T::string),
                                  tv(QStringLiteral("tcKimlikNo"), T::string),
                                  tv(QStringLiteral("birthday"), T::string),
                                  tv(QStringLiteral("aciklama"), T::string),
                                  tv(QStringLiteral("price"), T::number),
                                  tv(QStringLiteral("paymentKey"), T::string),
                                  tv(QStringLiteral("tahakkukTurID"), T::string),
                                  tv(QStringLiteral("tamamlandi"), T::boolean),
                                  tv(QStringLiteral("tahakkukId"), T::string),
                                  tv(QStringLiteral("hataMesaji"), T::string),
                              });
}

QString FinansModule::moduleName() const
{
    return QStringLiteral("finans");
}

QList<core::AppModuleNavButonModel> FinansModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("finansal"),
         .icon = QStringLiteral("pie_chart"),
         .key = QStringLiteral("finansal"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("home")); }},
    };
}

} // namespace finans
