#include "module/mobil/mobil_module.h"

namespace mobil {

QString MobilModule::moduleName() const
{
    return QStringLiteral("mobil");
}

QList<core::AppModuleNavButonModel> MobilModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("mobile"),
         .icon = QStringLiteral("smartphone"),
         .key = QStringLiteral("mobile"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("home")); }},
    };
}

} // namespace mobil
