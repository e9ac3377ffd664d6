#include "module/sms/sms_module.h"

namespace sms {

QString SmsModule::moduleName() const
{
    return QStringLiteral("sms");
}

QList<core::AppModuleNavButonModel> SmsModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("sms"),
         .icon = QStringLiteral("sms"),
         .key = QStringLiteral("sms"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("home")); }},
    };
}

} // namespace sms
