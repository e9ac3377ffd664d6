#include "module/kayipesya/kayipesya_module.h"

#include "module/kayipesya/kayipesya_constants.h"

namespace kayipesya {

QString KayipEsyaModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> KayipEsyaModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("devices_other"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); }},
    };
}

} // namespace kayipesya
