#include "module/muhasebe/muhasebe_module.h"

namespace muhasebe {

QString MuhasebeModule::moduleName() const
{
    return QStringLiteral("muhasebe");
}

QList<core::AppModuleNavButonModel> MuhasebeModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("muhasebe"),
         .icon = QStringLiteral("find_in_page"),
         .key = QStringLiteral("muhasebe"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("home")); }},
    };
}

} // namespace muhasebe
