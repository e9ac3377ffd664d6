#include "module/plaka/plaka_module.h"

#include "module/plaka/plaka_constants.h"

namespace plaka {

QString PlakaModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> PlakaModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("directions_car"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); }},
    };
}

} // namespace plaka
