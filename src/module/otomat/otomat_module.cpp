#include "module/otomat/otomat_module.h"

namespace otomat {

QString OtomatModule::moduleName() const
{
    return QStringLiteral("otomat");
}

QList<core::AppModuleNavButonModel> OtomatModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("otomat"),
         .icon = QStringLiteral("phone_android"),
         .key = QStringLiteral("otomat"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("home")); }},
    };
}

} // namespace otomat
