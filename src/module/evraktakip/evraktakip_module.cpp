#include "module/evraktakip/evraktakip_module.h"

#include "module/evraktakip/evraktakip_constants.h"

namespace evraktakip {

QString EvrakTakipModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> EvrakTakipModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("book"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); }},
    };
}

} // namespace evraktakip
