#include "module/antreman/antreman_module.h"

namespace antreman {

QString AntremanModule::moduleName() const
{
    return QStringLiteral("antreman");
}

QList<core::AppModuleNavButonModel> AntremanModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("antreman"),
         .icon = QStringLiteral("fitness_center"),
         .key = QStringLiteral("antreman"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("home")); }},
    };
}

} // namespace antreman
