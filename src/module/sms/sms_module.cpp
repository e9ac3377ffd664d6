#include "module/sms/sms_module.h"

#include "module/sms/sms_constants.h"

namespace sms {

QString SmsModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> SmsModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("sms"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); }},
    };
}

} // namespace sms
