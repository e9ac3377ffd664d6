/*
 * Accepts WebSocket connections handed over by the HTTP listener, checks each one's session and
 * sends JSON texts to those accepted. A connection enters the client list with an empty tenant,
 * which marks it as not accepted; onConnect() fills in the tenant and user, and forget() removes
 * the entry when the socket disconnects. The push methods, sendPing() and sendRaw() all end in
 * sendTo(), which picks the receivers and sends directly on the hub's thread or queues the sending
 * there from another thread. Sockets are touched on the hub's thread only.
 */
#include "standin/ws_hub.h"

#include "standin/http_listener.h"
#include "standin/sessions.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <QWebSocket>
#include <QWebSocketServer>

namespace standin {

// At the default info level refusals and time-outs are logged, while the debug line for an
// accepted connect stays hidden.
Q_LOGGING_CATEGORY(lcWsHub, "stravon.standin.ws", QtInfoMsg)

namespace {

const QString kOp = QStringLiteral("op");

QString encode(const QJsonObject &message)
{
    return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

} // namespace

WsHub::WsHub(RecordStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_server(new QWebSocketServer(QStringLiteral("stravon-standin"),
                                    QWebSocketServer::NonSecureMode, this))
{
    connect(m_server, &QWebSocketServer::newConnection, this, &WsHub::onNewConnection);
}

WsHub::~WsHub()
{
    closeAll();
}

// On false the socket is left untouched, so the caller still owns it and can answer the request.
bool WsHub::takeUpgrade(QTcpSocket *socket, const HttpRequest &request)
{
    if (request.path != kPath)
        return false;
    // The WebSocket server reads the handshake itself and owns the socket from here on.
    socket->setParent(this);
    m_server->handleConnection(socket);
    return true;
}

void WsHub::closeAll()
{
    QList<Client> clients;
    {
        QMutexLocker lock(&m_clientsMutex);
        // Emptying the list first means nobody can pick these sockets as receivers while they are
        // being cut.
        clients.swap(m_clients);
    }
    for (const Client &client : clients) {
        // Must come before abort(), whose disconnected signal would otherwise run forget() for a
        // socket already handled here.
        client.socket->disconnect(this);
        client.socket->abort();
        client.socket->deleteLater();
    }
}

void WsHub::onNewConnection()
{
    while (QWebSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        {
            QMutexLocker lock(&m_clientsMutex);
            // The serial is never reused, so a queued send cannot reach a later connection that
            // happens to get the same socket address.
            m_clients.append(Client{socket, QString(), QString(), m_nextSerial++});
        }
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket](const QString &text) { onMessage(socket, text); });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { forget(socket); });
        // A connection that never signs in holds a place as much as one that does.
        QTimer::singleShot(m_connectTimeoutMs, socket, [this, socket] {
            // The timer is bound to the socket and dies with it. The entry is looked up again
            // because it may have been removed while the socket still waits for its deletion.
            const Client *client = find(socket);
            if (client && client->accountNo.isEmpty()) {
                qCInfo(lcWsHub).noquote() << "[standin] ws connection closed: no connect in time";
                socket->close(QWebSocketProtocol::CloseCodePolicyViolated,
                              QStringLiteral("connect timed out"));
            }
        });
    }
}

// Reads without the mutex, so call it on the hub's thread only. The pointer leads into m_clients
// and is good only until the list changes.
WsHub::Client *WsHub::find(QWebSocket *socket)
{
    for (Client &client : m_clients) {
        if (client.socket == socket)
            return &client;
    }
    return nullptr;
}

void WsHub::forget(QWebSocket *socket)
{
    QMutexLocker lock(&m_clientsMutex);
    for (qsizetype i = 0; i < m_clients.size(); ++i) {
        if (m_clients.at(i).socket == socket) {
            m_clients.removeAt(i);
            break;
        }
    }
    socket->disconnect(this);
    // Deleted later because this runs inside the socket's own disconnected signal.
    socket->deleteLater();
}

void WsHub::onMessage(QWebSocket *socket, const QString &text)
{
    Client *client = find(socket);
    if (!client)
        return;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return;
    const QJsonObject message = document.object();
    const QString op = message.value(kOp).toString();
    // Recorded before the op is handled, so a first "connect" appears with an empty account
    // number. Text that is not a JSON object never gets here; an object without an op is recorded
    // with an empty one.
    m_received.append(WsReceived{client->accountNo, op});

    if (op == u"connect") {
        onConnect(*client, message);
        return;
    }
    // Nothing but the handshake is served before it has passed.
    if (client->accountNo.isEmpty())
        return;
    if (op == u"ping" && m_answerPings)
        socket->sendTextMessage(encode(QJsonObject{{kOp, QStringLiteral("pong")}}));
}

// Also runs for a repeated "connect" on an accepted connection: success replaces its tenant and
// user, refusal takes them away and closes it.
void WsHub::onConnect(Client &client, const QJsonObject &message)
{
    const QString accountNo = message.value(QStringLiteral("ws-tenant-id")).toString();
    const QString token = message.value(QStringLiteral("ws-aut-token")).toString();
    std::optional<Session> session;
    try {
        if (!token.isEmpty())
            session = sessions::find(m_store, token);
    } catch (const std::exception &) {
        // A store failure refuses like an unknown session; the store has logged it.
    }
    // The session has to belong to the tenant named in the message: a valid token of tenant A sent
    // with the id of tenant B is refused.
    if (accountNo.isEmpty() || !session || session->accountNo != accountNo) {
        qCInfo(lcWsHub).noquote() << "[standin] ws connect refused";
        {
            QMutexLocker lock(&m_clientsMutex);
            // Cleared before closing, so no push selects this connection any more. Closing can
            // lead to forget(), which removes the entry behind `client`; do not use the reference
            // after close().
            client.accountNo.clear();
            client.userId.clear();
        }
        client.socket->close(QWebSocketProtocol::CloseCodePolicyViolated,
                             QStringLiteral("invalid session"));
        return;
    }
    {
        QMutexLocker lock(&m_clientsMutex);
        client.accountNo = accountNo;
        client.userId = session->userId;
    }
    qCDebug(lcWsHub).noquote() << "[standin] ws connect accepted for tenant" << accountNo;
    client.socket->sendTextMessage(encode(QJsonObject{
        {kOp, QStringLiteral("connected")},
        {QStringLiteral("clientId"), QUuid::createUuid().toString(QUuid::WithoutBraces)}}));
}

// An empty account number selects all tenants here, whereas the sending methods treat it as nobody
// and return 0.
QList<QWebSocket *> WsHub::acceptedOf(const QString &accountNo) const
{
    QList<QWebSocket *> sockets;
    for (const Client &client : m_clients) {
        if (!client.accountNo.isEmpty() && (accountNo.isEmpty() || client.accountNo == accountNo))
            sockets.append(client.socket);
    }
    return sockets;
}

int WsHub::push(const QString &accountNo, const QJsonObject &data)
{
    return sendRaw(accountNo, encode(QJsonObject{{kOp, QStringLiteral("incoming")},
                                                 {QStringLiteral("data"), data}}));
}

int WsHub::push(const QString &accountNo, const QString &module, const QJsonValue &value)
{
    return push(accountNo,
                QJsonObject{{QStringLiteral("module"), module}, {QStringLiteral("value"), value}});
}

int WsHub::pushToUser(const QString &accountNo, const QString &userId, const QString &module,
                      const QJsonValue &value)
{
    // sendTo() reads an empty user as the whole tenant, so without this check an event for one
    // user would reach everyone there.
    if (accountNo.isEmpty() || userId.isEmpty())
        return 0;
    return sendTo(accountNo, userId,
                  encode(QJsonObject{
                      {kOp, QStringLiteral("incoming")},
                      {QStringLiteral("data"), QJsonObject{{QStringLiteral("module"), module},
                                                           {QStringLiteral("value"), value}}}}));
}

int WsHub::sendTo(const QString &accountNo, const QString &userId, const QString &text)
{
    const auto matches = [&](const Client &client) {
        return !client.accountNo.isEmpty() && client.accountNo == accountNo &&
               (userId.isEmpty() || client.userId == userId);
    };
    // No lock is needed on this branch, since only this same thread changes the list.
    if (QThread::currentThread() == thread()) {
        int delivered = 0;
        for (const Client &client : std::as_const(m_clients)) {
            if (matches(client)) {
                client.socket->sendTextMessage(text);
                ++delivered;
            }
        }
        return delivered;
    }
    // From a worker: the connections of this moment, sent to on the hub's thread unless they
    // have closed by then.
    QList<quint64> serials;
    {
        QMutexLocker lock(&m_clientsMutex);
        for (const Client &client : std::as_const(m_clients)) {
            if (matches(client))
                serials.append(client.serial);
        }
    }
    if (!serials.isEmpty()) {
        QMetaObject::invokeMethod(
            this,
            [this, serials, text] {
                for (const Client &client : std::as_const(m_clients)) {
                    if (serials.contains(client.serial))
                        client.socket->sendTextMessage(text);
                }
            },
            Qt::QueuedConnection);
    }
    // Counts the matches at the time of the call. If three matched and one closes before the
    // queued call runs, this still returns 3 though two receive the text.
    return int(serials.size());
}

int WsHub::acceptedCount(const QString &accountNo) const
{
    return int(acceptedOf(accountNo).size());
}

int WsHub::connectionCount() const
{
    return int(m_clients.size());
}

// The hub stays usable afterwards: new connections are accepted as before.
void WsHub::dropAll()
{
    closeAll();
}

// A client's "pong" gets no reply and shows up only in the record of received messages.
int WsHub::sendPing(const QString &accountNo)
{
    return sendRaw(accountNo, encode(QJsonObject{{kOp, QStringLiteral("ping")}}));
}

int WsHub::sendRaw(const QString &accountNo, const QString &text)
{
    if (accountNo.isEmpty())
        return 0;
    return sendTo(accountNo, QString(), text);
}

// Open connections, their accepted state and the connect time-out stay as they are.
void WsHub::resetTestState()
{
    m_received.clear();
    m_answerPings = true;
}

} // namespace standin
