#include "module/otomat/otomat_module.h"

#include "module/otomat/otomat_constants.h"

namespace otomat {

QString OtomatModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> OtomatModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("phone_android"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); }},
    };
}

} // namespace otomat
