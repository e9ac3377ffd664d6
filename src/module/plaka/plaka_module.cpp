#include "module/plaka/plaka_module.h"

namespace plaka {

QString PlakaModule::moduleName() const
{
    return QStringLiteral("plaka");
}

QList<core::AppModuleNavButonModel> PlakaModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("plaka"),
         .icon = QStringLiteral("directions_car"),
         .key = QStringLiteral("plaka"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("home")); }},
    };
}

} // namespace plaka
