#pragma once

// What the chat states of one window tell each other: which conversation each has open, and
// the messages each marks read. A message read in one state (a member chat dialog) is read for
// the staff user everywhere, so another state (the inbox) neither counts it as unread when its
// push arrives nor keeps counting it after the dialog marked it read on opening.

#include <QHash>
#include <QObject>
#include <QString>

namespace core {
class WebSocketNotifier;
}

namespace stravonChat {

class ChatPresence final : public QObject
{
    Q_OBJECT
public:
    //! The presence of the chat states that listen on `socket`; made on first use as a child
    //! of the socket, so it lives and goes with the window's socket.
    static ChatPresence &of(core::WebSocketNotifier &socket);

    explicit ChatPresence(QObject *parent = nullptr);

    //! The conversation the state `listenerId` has open; an empty partner for none.
    void setOpen(const QString &listenerId, const QString &partnerId);
    //! True when a state other than `listenerId` has `partnerId`'s conversation open: that
    //! state reads the partner's pushed messages as they arrive.
    bool isOpenElsewhere(const QString &partnerId, const QString &listenerId) const;
    //! The state `listenerId` marked `count` messages of `partnerId` read on the server.
    void announceRead(const QString &listenerId, const QString &partnerId, int count);

signals:
    void messagesRead(const QString &byListenerId, const QString &partnerId, int count);

private:
    QHash<QString, QString> m_openByListener;
};

} // namespace stravonChat
