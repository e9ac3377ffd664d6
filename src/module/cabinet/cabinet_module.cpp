#include "module/cabinet/cabinet_module.h"

#include "module/cabinet/cabinet_constants.h"

namespace cabinet {

QString CabinetModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> CabinetModule::mainNavButonlari() const
{
    return {
        {.title = kOtherHeadingKey,
         .icon = QStringLiteral("apps"),
         .key = kOtherHeadingKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); },
         .isTitle = true},
        {.title = kNavTitle,
         .icon = QStringLiteral("door_front"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); }},
    };
}

} // namespace cabinet
