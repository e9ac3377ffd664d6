#include "module/antreman/antreman_module.h"

#include "module/antreman/antreman_constants.h"

namespace antreman {

QString AntremanModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> AntremanModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("fitness_center"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); }},
    };
}

} // namespace antreman
