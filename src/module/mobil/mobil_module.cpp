#include "module/mobil/mobil_module.h"

#include "module/mobil/mobil_constants.h"

namespace mobil {

QString MobilModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> MobilModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("smartphone"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); }},
    };
}

} // namespace mobil
