/*
 * Describes a chat module by its name and a single navigation entry, whose isHide callback hides
 * it when "liveChat" is not authorized.
 */
#include "module/stravonChat/stravon_chat_module.h"

namespace stravonChat {

QString StravonChatModule::moduleName() const
{
    return QStringLiteral("stravonChat");
}

QList<core::AppModuleNavButonModel> StravonChatModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("chat"),
         .icon = QStringLiteral("forum"),
         .key = QStringLiteral("chat"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("liveChat")); }},
    };
}

} // namespace stravonChat
