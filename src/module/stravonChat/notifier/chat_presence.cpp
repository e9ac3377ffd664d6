/*
 * Keeps one shared record per socket of which listener has which conversation open, and relays
 * read counts between the listeners by signal.
 */
#include "module/stravonChat/notifier/chat_presence.h"

#include "core/websocket/websocket_notifier.h"

namespace stravonChat {

ChatPresence &ChatPresence::of(core::WebSocketNotifier &socket)
{
    // Only direct children are searched, which is where the line below puts a new one, so later
    // callers get the same object.
    if (auto *existing = socket.findChild<ChatPresence *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new ChatPresence(&socket);
}

ChatPresence::ChatPresence(QObject *parent)
    : QObject(parent)
{}

void ChatPresence::setOpen(const QString &listenerId, const QString &partnerId)
{
    if (partnerId.isEmpty())
        m_openByListener.remove(listenerId);
    else
        m_openByListener.insert(listenerId, partnerId);
}

bool ChatPresence::isOpenElsewhere(const QString &partnerId, const QString &listenerId) const
{
    // A listener's own entry is skipped; it knows its own open conversation.
    for (auto it = m_openByListener.cbegin(); it != m_openByListener.cend(); ++it) {
        if (it.key() != listenerId && it.value() == partnerId)
            return true;
    }
    return false;
}

void ChatPresence::announceRead(const QString &listenerId, const QString &partnerId, int count)
{
    if (count > 0)
        emit messagesRead(listenerId, partnerId, count);
}

} // namespace stravonChat
