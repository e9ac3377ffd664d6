#include "module/tavelo/tavelo_module.h"

#include "module/tavelo/tavelo_constants.h"

namespace tavelo {

QString TaveloModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> TaveloModule::mainNavButonlari() const
{
    return {
        {.title = kAppointmentsHeadingKey,
         .icon = QStringLiteral("people"),
         .key = kAppointmentsHeadingKey,
         .isHide = [this] {
             return isNotAuthorized(kRoutineClassesPermission)
                    && isNotAuthorized(kHomePermission)
                    && isNotAuthorized(kClassesPermission);
         },
         .isTitle = true,
         .isSubParent = true},
        {.title = kRoutineClassesNavKey,
         .icon = QStringLiteral("autorenew"),
         .key = kRoutineClassesNavKey,
         .isHide = [this] { return isNotAuthorized(kRoutineClassesPermission); }},
        {.title = kClassesNavKey,
         .icon = QStringLiteral("format_list_bulleted"),
         .key = kClassesNavKey,
         .isHide = [this] { return isNotAuthorized(kClassesPermission); }},
        {.title = kStudioNavKey,
         .icon = QStringLiteral("build"),
         .key = kStudioNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); }},
    };
}

} // namespace tavelo
