#include "module/muhasebe/muhasebe_module.h"

#include "module/muhasebe/muhasebe_constants.h"

namespace muhasebe {

QString MuhasebeModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> MuhasebeModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("find_in_page"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); }},
    };
}

} // namespace muhasebe
