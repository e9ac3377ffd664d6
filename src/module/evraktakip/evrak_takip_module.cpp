/*
 * Supplies the module's name and one navigation entry, whose hidden test asks about the "home"
 * permission when it is run, not when the list is built.
 */
#include "module/evraktakip/evrak_takip_module.h"

namespace evraktakip {

QString EvrakTakipModule::moduleName() const
{
    return QStringLiteral("evraktakip");
}

QList<core::AppModuleNavButonModel> EvrakTakipModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("evraktakip"),
         .icon = QStringLiteral("book"),
         .key = QStringLiteral("evraktakip"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("home")); }},
    };
}

} // namespace evraktakip
