#include "module/diyetisyen/diyetisyen_module.h"

#include "module/diyetisyen/diyetisyen_constants.h"

namespace diyetisyen {

QString DiyetisyenModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> DiyetisyenModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("apple"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); }},
    };
}

} // namespace diyetisyen
