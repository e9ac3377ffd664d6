#include "module/intelligence/intelligence_module.h"

#include "module/intelligence/intelligence_constants.h"

namespace intelligence {

QString IntelligenceModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> IntelligenceModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("auto_awesome"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); }},
    };
}

} // namespace intelligence
