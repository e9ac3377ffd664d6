#include "module/cabinet/cabinet_module.h"

namespace cabinet {

QString CabinetModule::moduleName() const
{
    return QStringLiteral("cabinet");
}

QList<core::AppModuleNavButonModel> CabinetModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("diger"),
         .icon = QStringLiteral("apps"),
         .key = QStringLiteral("diger"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("home")); },
         .isTitle = true},
        {.title = QStringLiteral("dolap"),
         .icon = QStringLiteral("door_front"),
         .key = QStringLiteral("cabinet"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("home")); }},
    };
}

} // namespace cabinet
