#include "module/stravonChat/stravonChat_module.h"

#include "module/stravonChat/stravonChat_constants.h"

namespace stravonChat {

QString StravonChatModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> StravonChatModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("forum"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kLiveChatPermission); }},
    };
}

} // namespace stravonChat
