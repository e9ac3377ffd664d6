#pragma once

// The navigation badge of "chat": raised by pushes while no chat screen listens, reset by the
// inbox. Only "0" and decimal counts are ever stored.

#include <QJsonValue>

namespace core {
class MenuNotifier;
class WebSocketNotifier;
} // namespace core

namespace stravonChat {

//! The window's menu notifier; null without a window.
core::MenuNotifier *chatMenu();
//! Sets the badge to "0".
void resetChatBadge();
//! What a value pushed under "chatparentlistener" does: a "chat" event while no chat state
//! listens under "chatbox" raises the badge by one (1 when there is none or it is not a whole
//! number); anything else changes nothing.
void handleBadgePush(const QJsonValue &value, const core::WebSocketNotifier &socket,
                     core::MenuNotifier &menu);

} // namespace stravonChat
