/*
 * Gives the module name and one navigation entry, whose isHide asks for the "home" permission
 * through the captured module, which must therefore outlive the entry.
 */
#include "module/kayipesya/kayip_esya_module.h"

namespace kayipesya {

QString KayipEsyaModule::moduleName() const
{
    return QStringLiteral("kayipesya");
}

QList<core::AppModuleNavButonModel> KayipEsyaModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("kayip_esya"),
         .icon = QStringLiteral("devices_other"),
         .key = QStringLiteral("kayip_esya"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("home")); }},
    };
}

} // namespace kayipesya
