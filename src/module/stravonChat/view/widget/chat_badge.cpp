/*
 * Uses the menu's badge text itself as the counter: a push reads it back, adds one and stores it,
 * and a reset writes zero. No second count is kept here.
 */
#include "module/stravonChat/view/widget/chat_badge.h"

#include "core/notifier/app_notifiers.h"
#include "core/websocket/websocket_notifier.h"
#include "module/stravonChat/model/chat_records.h"
#include "module/stravonChat/stravonChat_constants.h"
#include "shell/app_root.h"

namespace stravonChat {

core::MenuNotifier *chatMenu()
{
    shell::AppNotifiers *notifiers = shell::AppNotifiers::current();
    return notifiers ? &notifiers->menu() : nullptr;
}

void resetChatBadge()
{
    if (core::MenuNotifier *menu = chatMenu())
        menu->setMenuBadge(QStringLiteral("0"));
}

void handleBadgePush(const QJsonValue &value, const core::WebSocketNotifier &socket,
                     core::MenuNotifier &menu)
{
    if (chatPushOf(value).kind != ChatPush::Kind::chat || socket.issetListener())
        return;
    bool ok = false;
    const int stored = menu.getBadge(kNavKey).value_or(QString()).toInt(&ok);
    // "4" becomes "5". A missing, non-numeric or negative text restarts at 1, as does a billion or
    // more, which keeps the sum well inside an int.
    const int next = ok && stored >= 0 && stored < 1'000'000'000 ? stored + 1 : 1;
    menu.setMenuBadge(QString::number(next));
}

} // namespace stravonChat
