#include "module/diyetisyen/diyetisyen_module.h"

namespace diyetisyen {

QString DiyetisyenModule::moduleName() const
{
    return QStringLiteral("diyetisyen");
}

QList<core::AppModuleNavButonModel> DiyetisyenModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("diyetisyen"),
         .icon = QStringLiteral("apple"),
         .key = QStringLiteral("diyetisyen"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("home")); }},
    };
}

} // namespace diyetisyen
