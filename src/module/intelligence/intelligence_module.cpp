#include "module/intelligence/intelligence_module.h"

namespace intelligence {

QString IntelligenceModule::moduleName() const
{
    return QStringLiteral("intelligence");
}

QList<core::AppModuleNavButonModel> IntelligenceModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("intelligence"),
         .icon = QStringLiteral("auto_awesome"),
         .key = QStringLiteral("intelligence"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("home")); }},
    };
}

} // namespace intelligence
