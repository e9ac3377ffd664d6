/*
 * Plugs the chat into the application: a navigation entry that builds a ChatInboxPage, a button
 * for the member profile and a push listener that feeds the unread badge. The entry and the button
 * share one permission check, run through callbacks that capture the module, so the module must
 * outlive the models it returns.
 */
#include "module/stravonChat/stravonChat_module.h"

#include "core/notifier/app_notifiers.h"
#include "core/websocket/websocket_notifier.h"
#include "module/stravonChat/stravonChat_constants.h"
#include "module/stravonChat/view/page/chat_inbox_page.h"
#include "module/stravonChat/view/page/chat_view_page.h"
#include "module/stravonChat/view/widget/chat_badge.h"

namespace stravonChat {

Q_LOGGING_CATEGORY(lcChat, "stravon.stravonChat.chat")

QString StravonChatModule::moduleName() const
{
    return kModuleName;
}

bool StravonChatModule::noChatAccess() const
{
    return isNotAuthorized(kLiveChatPermission);
}

QList<core::CoreAuthModel> StravonChatModule::authorizations() const
{
    return {core::CoreAuthModel(kLiveChatPermission), core::CoreAuthModel(kSendFilePermission)};
}

QList<core::AppModuleNavButonModel> StravonChatModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = kNavIcon,
         .key = kNavKey,
         .isHide = [this] { return noChatAccess(); },
         .isTitle = false,
         .getNavPage = [](core::Context) -> QWidget * { return new ChatInboxPage; }},
    };
}

QList<core::HookWidgetModel> StravonChatModule::hookWidgets() const
{
    return {
        {.key = kProfileButtonsHook,
         .isHide = [this] { return noChatAccess(); },
         .builder =
             [](core::Context context, const QVariantMap &data, const core::HookCallback &) {
                 return createSendMessageButton(context, data);
             }},
    };
}

QString StravonChatModule::badgeListenerId()
{
    return kParentListenerKey;
}

QCoro::Task<> StravonChatModule::startUpFunctionAsync(core::Context)
{
    core::WebSocketNotifier &socket = core::WebSocketNotifier::instance();
    // Clearing the key first keeps a repeated start-up from leaving two listeners, which would
    // handle one push twice.
    socket.unsubscribe(kParentListenerKey);
    socket.subscribeWithId(badgeListenerId(), kParentListenerKey, [](const QJsonValue &value) {
        // The menu is looked up on each push instead of being captured, because it can be absent;
        // the push is then dropped.
        core::MenuNotifier *menu = chatMenu();
        if (menu)
            handleBadgePush(value, core::WebSocketNotifier::instance(), *menu);
    });
    co_return;
}

} // namespace stravonChat
