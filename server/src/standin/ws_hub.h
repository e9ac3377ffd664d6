#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace standin {

class RecordStore;
struct HttpRequest;

//! One message a client sent, as the test-mode record keeps it: the op, never the rest (the
//! "connect" message carries the session token).
struct WsReceived
{
    QString accountNo; //!< empty before the connection was accepted
    QString op;
};

//! The client WebSocket "/ws-client-server": the "connect" handshake with its session check,
//! ping and pong, and "incoming" events pushed to every accepted connection of a tenant.
//! Lives on the server's thread. push(), pushToUser(), sendPing() and sendRaw() may also be
//! called from the worker threads that answer requests: they count the connections then and
//! hand the sending to the hub's thread, ahead of the request's own answer.
class WsHub : public QObject
{
    Q_OBJECT
public:
    static inline const QString kPath = QStringLiteral("/ws-client-server");

    explicit WsHub(RecordStore &store, QObject *parent = nullptr);
    ~WsHub() override;

    //! Takes an upgrade request for kPath off the HTTP listener; false for any other path.
    bool takeUpgrade(QTcpSocket *socket, const HttpRequest &request);
    //! How long a connection may stay open without a "connect" that passes; then it is closed.
    //! Applies to connections opened from then on.
    void setConnectTimeout(int milliseconds) { m_connectTimeoutMs = milliseconds; }
    //! Closes every connection (server shutdown).
    void closeAll();

    //! Sends {"op": "incoming", "data": data} to every accepted connection of the tenant;
    //! returns how many received it.
    int push(const QString &accountNo, const QJsonObject &data);
    //! Convenience for push(): data {"module": module, "value": value}.
    int push(const QString &accountNo, const QString &module, const QJsonValue &value);
    //! push() to the accepted connections of one user of the tenant only (the user of the
    //! session each connection was accepted with).
    int pushToUser(const QString &accountNo, const QString &userId, const QString &module,
                   const QJsonValue &value);

    // Test mode
    //! Connections that have passed the "connect" check, per tenant (all tenants when empty).
    int acceptedCount(const QString &accountNo = QString()) const;
    //! Every open connection, accepted or not.
    int connectionCount() const;
    //! Messages received since the last reset, oldest first; ops only.
    QList<WsReceived> received() const { return m_received; }
    //! Cuts every connection without a close handshake, as a lost network would.
    void dropAll();
    //! When false, "ping" is no longer answered with "pong".
    void setAnswerPings(bool answer) { m_answerPings = answer; }
    //! Sends the server's own "ping" to every accepted connection of the tenant.
    int sendPing(const QString &accountNo);
    //! Sends a text as it is to every accepted connection of the tenant (malformed messages).
    int sendRaw(const QString &accountNo, const QString &text);
    //! Clears the record of received messages and answers pings again.
    void resetTestState();

private:
    struct Client
    {
        QWebSocket *socket = nullptr;
        QString accountNo;  //!< set once "connect" has passed
        QString userId;     //!< the user of the accepted session
        quint64 serial = 0; //!< names the connection across threads (an address may be reused)
    };
    //! Sends `text` to the accepted connections of the tenant (and of the user, when given);
    //! returns how many.
    int sendTo(const QString &accountNo, const QString &userId, const QString &text);

    void onNewConnection();
    void onMessage(QWebSocket *socket, const QString &text);
    void onConnect(Client &client, const QJsonObject &message);
    void forget(QWebSocket *socket);
    Client *find(QWebSocket *socket);
    QList<QWebSocket *> acceptedOf(const QString &accountNo) const;

    RecordStore &m_store;
    QWebSocketServer *m_server;
    //! Changed on the hub's thread only, always under m_clientsMutex; other threads read it
    //! under the mutex.
    QList<Client> m_clients;
    mutable QMutex m_clientsMutex;
    quint64 m_nextSerial = 1;
    QList<WsReceived> m_received;
    bool m_answerPings = true;
    int m_connectTimeoutMs = 10'000;
};

} // namespace standin
