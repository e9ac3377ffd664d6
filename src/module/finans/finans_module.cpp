#include "module/finans/finans_module.h"

#include "core/module/workflow_manager.h"
#include "module/finans/finans_constants.h"

namespace finans {

using core::TriggerValue;
using core::tv;
using core::WorkflowManager;
using core::WorkflowPayload;
using T = core::TriggerValueType;

FinansModule::FinansModule()
{
    WorkflowManager::addEvent(kModuleName, kEventAddPayment,
                              {
                                  tv(QStringLiteral("objectId"), T::string, true),
                                  tv(QStringLiteral("branchId"), T::string, true),
                                  tv(kFieldUserId, T::string, true),
                                  TriggerValue{.required = true,
                                               .key = QStringLiteral("direction"),
                                               .type = T::string,
                                               .hint = QStringLiteral(" in / out")},
                                  tv(QStringLiteral("createdUserId"), T::string),
                                  tv(QStringLiteral("description"), T::string),
                                  tv(kFieldAmount, T::number, true),
                                  tv(QStringLiteral("createdAt"), T::date),
                                  tv(QStringLiteral("date"), T::date),
                                  tv(QStringLiteral("customerNameSurname"), T::string),
                                  tv(kFieldBranchName, T::string),
                                  tv(QStringLiteral("createdUserName"), T::string),
                                  tv(QStringLiteral("customerGsmNo"), T::string),
                                  tv(QStringLiteral("customerEmail"), T::string),
                              });
    WorkflowManager::addCrone(kModuleName, kCronBorcHatirlatma,
                              {
                                  WorkflowPayload{QStringLiteral("balance_limit"), true},
                              },
                              {
                                  tv(kFieldUserId, T::string, true),
                                  tv(kFieldBranchName, T::string),
                                  tv(kFieldAmount, T::number, true),
                                  tv(kFieldNameSurname, T::string),
                                  tv(kFieldGsmNo, T::string),
                                  tv(kFieldEmail, T::string),
                              });
    WorkflowManager::addCrone(kModuleName, kCronTahakkukSorgula, {},
                              {
                                  tv(kFieldUserId, T::string, true),
                                  tv(kFieldBranchName, T::string),
                                  tv(kFieldAmount, T::number, true),
                                  tv(kFieldNameSurname, T::string),
                                  tv(kFieldGsmNo, T::string),
                                  tv(kFieldEmail, T::string),
                                  tv(QStringLiteral("sicilNo"), T::string, true),
                              });
    WorkflowManager::addEvent(kModuleName, kEventTahakkukGonder,
                              {
                                  tv(kFieldUserId, T::string, true),
                                  tv(kFieldNameSurname, T::string),
                                  tv(kFieldGsmNo, T::string),
                                  tv(kFieldEmail, T::string),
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
    return kModuleName;
}

QList<core::AppModuleNavButonModel> FinansModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("pie_chart"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); }},
    };
}

} // namespace finans
