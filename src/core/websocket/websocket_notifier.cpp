/*
 * Keeps one WebSocket to the server alive and passes what it pushes to registered callbacks.
 * connect() prepares the sign-in message and opens a channel, the socket's connected signal sends
 * that message, and the server's "connected" reply marks the link as up and starts the pings.
 * Errors, closings and missed pongs drop the channel and lead to scheduleReconnect(), which calls
 * connect() again while m_shouldReconnect holds. m_isOpen is true from the opening attempt on,
 * m_isConnected once the server has answered. Each channel signal is checked against m_channel, so
 * an old socket cannot disturb a newer one.
 */
#include "core/websocket/websocket_notifier.h"

#include "core/api/api_failover_manager.h"
#include "core/api/api_request.h"
#include "core/app_context.h"

#include <QJsonDocument>
#include <QUrl>
#include <QWebSocket>

namespace core {

// The last argument is the lowest level written by default, so the qCInfo lines of this category
// show while the qCDebug lines of the next two need a logging rule.
Q_LOGGING_CATEGORY(lcWebSocket, "stravon.websocket", QtInfoMsg)
Q_LOGGING_CATEGORY(lcWebSocketMessages, "stravon.websocket.messages", QtInfoMsg)
Q_LOGGING_CATEGORY(lcWebSocketPayload, "stravon.websocket.payload", QtWarningMsg)

namespace {

const QString kTag = QStringLiteral("[WebSocket] ");
const QString kOp = QStringLiteral("op");
// Listeners under this key hear each event, after those of the event's own module.
const QString kAllModules = QStringLiteral("all");
const QString kChatBox = QStringLiteral("chatbox");

void log(const QString &text)
{
    qCInfo(lcWebSocket).noquote() << kTag + text;
}

void logMessage(const QString &text)
{
    qCDebug(lcWebSocketMessages).noquote() << kTag + text;
}

QByteArray encode(const QJsonObject &message)
{
    return QJsonDocument(message).toJson(QJsonDocument::Compact);
}

} // namespace

QString connectionModeName(ConnectionMode mode)
{
    switch (mode) {
    case ConnectionMode::offline:
        return QStringLiteral("offline");
    case ConnectionMode::primary:
        return QStringLiteral("primary");
    case ConnectionMode::slave:
        return QStringLiteral("slave");
    }
    // Reached only by a value outside the enumerators. Without a default label the compiler can
    // warn when a new mode lacks its case.
    return QString();
}

// Builds the address from an empty QUrl, so nothing but scheme, host and port carries over. An
// https base with port 8443 and path /v1 gives wss, the same host, port 8443 and the fixed path.
QString wsServerUrlOf(const QString &apiBaseUrl)
{
    const QUrl base(apiBaseUrl);
    QUrl ws;
    ws.setScheme(base.scheme() == u"https" ? QStringLiteral("wss") : QStringLiteral("ws"));
    ws.setHost(base.host());
    // QUrl reports -1 for a port that is not written; leaving it unset keeps the scheme's default.
    if (base.port() != -1)
        ws.setPort(base.port());
    ws.setPath(QStringLiteral("/ws-client-server"));
    return ws.toString();
}

WebSocketNotifier::WebSocketNotifier(std::shared_ptr<Scheduler> scheduler, QObject *parent)
    : ChangeNotifier(parent)
    , m_scheduler(scheduler ? std::move(scheduler) : std::make_shared<QtScheduler>())
    , m_failover(&ApiFailoverManager::instance())
{
    // The callback captures this, so dispose() has to remove it before the notifier goes.
    // Constructing the notifier opens no connection.
    m_failoverListenerId = m_failover->addListener([this](FailoverEvent event) {
        if (event == FailoverEvent::switchedToSlave)
            log(QStringLiteral("API slave geçişi algılandı → WS reconnect (slave)"));
        else
            log(QStringLiteral("API primary'ye döndü → WS reconnect (primary)"));
        reConnect();
    });
}

WebSocketNotifier::~WebSocketNotifier()
{
    dispose();
}

WebSocketNotifier &WebSocketNotifier::instance()
{
    auto &slot = AppContext::instance().webSocketNotifier;
    if (!slot)
        slot = std::make_unique<WebSocketNotifier>();
    return *slot;
}

std::chrono::seconds WebSocketNotifier::reconnectDelay(int attempts)
{
    // Shifting by a negative count is undefined, so such a count is treated as the first attempt.
    if (attempts < 0)
        attempts = 0;
    // 2 s doubled per attempt reaches the cap at the fifth; stop shifting before it overflows.
    if (attempts >= 4)
        return kMaxReconnectDelay;
    // For 0 to 3 attempts the shift gives 2, 4, 8 and 16 s, all below the 30 s cap; min() matters
    // only if the cap is lowered under 16.
    return std::min(std::chrono::seconds(2LL << attempts), kMaxReconnectDelay);
}

bool WebSocketNotifier::isFailoverActive() const
{
    return m_failover->isSlave();
}

void WebSocketNotifier::connect()
{
    // m_isOpen is already set during the handshake, so a second call made while the first is still
    // connecting is refused too.
    if (m_disposed || m_isOpen)
        return;

    QString url;
    if (isFailoverActive()) {
        url = wsServerUrlOf(ApiRequest::backupApiUrl());
        log(QStringLiteral("Slave URL: ") + url);
    } else {
        url = ProviderController().getWsServerUrl();
        log(QStringLiteral("Primary URL: ") + url);
    }
    // No mode is passed: the last one stands until the server confirms the new connection or the
    // attempt fails.
    setState(false);
    // Turns reconnecting back on after closeChannel() switched it off.
    m_shouldReconnect = true;
    // A reconnect still waiting would only open a second channel after this one ends.
    m_reconnectTimer.reset();

    const AppContext &context = AppContext::instance();
    // Built anew for each attempt, so a reconnect signs in with the tenant and session token
    // current at that moment.
    m_pendingConnectMessage = encode(QJsonObject{
        {kOp, QStringLiteral("connect")},
        {QStringLiteral("ws-tenant-id"), context.wsTenantId},
        {QStringLiteral("ws-aut-token"),
         context.currentAccount ? context.currentAccount->sessionToken : QString()},
    });

    auto *channel = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_channel = channel;
    m_isOpen = true;
    // The lambdas carry their own channel pointer for the handlers to compare with m_channel. All
    // signals are wired before open() so that an early failure is not missed.
    QObject::connect(channel, &QWebSocket::connected, this,
                     [this, channel] { onChannelConnected(channel); });
    QObject::connect(channel, &QWebSocket::textMessageReceived, this,
                     [this, channel](const QString &text) { onMessage(channel, text); });
    // Qt 6.4 names the signal error(); errorOccurred() came in 6.5.
    QObject::connect(
        channel, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
        [this, channel](QAbstractSocket::SocketError error) { onError(channel, error); });
    QObject::connect(channel, &QWebSocket::disconnected, this,
                     [this, channel] { onClosed(channel); });
    channel->open(QUrl(url));
}

// Closing first clears m_isOpen, without which connect() would return at once. The attempt count
// is kept, so the delay goes on growing until a "connected" arrives.
void WebSocketNotifier::reConnect()
{
    disconnectExec();
    connect();
}

void WebSocketNotifier::disconnectExec()
{
    closeChannel();
    setState(false);
}

// Clears the pending reconnect as well as the flag, so neither a waiting timer nor a later loss
// reopens what was closed on purpose.
void WebSocketNotifier::closeChannel()
{
    stopTimers();
    m_reconnectTimer.reset();
    m_shouldReconnect = false;
    if (m_channel)
        abandonChannel(true);
    m_isOpen = false;
}

void WebSocketNotifier::disconnect()
{
    closeChannel();
    setState(false, ConnectionMode::offline);
}

void WebSocketNotifier::dispose()
{
    // The destructor calls this again after an explicit dispose(); the second call must not remove
    // the listener twice.
    if (m_disposed)
        return;
    m_failover->removeListener(m_failoverListenerId);
    m_shouldReconnect = false;
    // Marked first: closing for good tells nobody (the context may be going away).
    m_disposed = true;
    disconnectExec();
}

void WebSocketNotifier::onChannelConnected(QWebSocket *channel)
{
    // Guards against a handshake that finishes after the channel was replaced or closed.
    if (channel != m_channel || !m_isOpen)
        return;
    // The connect message carries the session token: it is sent, never logged.
    channel->sendTextMessage(QString::fromUtf8(m_pendingConnectMessage));
    // The token is not kept in memory here once it is sent; abandonChannel() clears it for
    // attempts that never got this far.
    m_pendingConnectMessage.clear();
}

void WebSocketNotifier::onMessage(QWebSocket *channel, const QString &text)
{
    if (channel != m_channel)
        return;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    // Malformed JSON gives a null document, so it is dropped here together with arrays. An object
    // without "op" passes but matches no branch below.
    if (!document.isObject())
        return;
    const QJsonObject message = document.object();
    const QString op = message.value(kOp).toString();

    // Op and module only: the rest is chat texts and member data.
    const QJsonValue data = message.value(QStringLiteral("data"));
    const QString module = data.toObject().value(QStringLiteral("module")).toString();
    logMessage(QStringLiteral("Mesaj: ") + op +
               (module.isEmpty() ? QString() : QStringLiteral(" (") + module + u')'));
    qCDebug(lcWebSocketPayload).noquote() << kTag + QString::fromUtf8(encode(message));

    if (op == u"connected") {
        // Only the server's own confirmation resets the delay. A server that accepts sockets and
        // drops them before this reply still sees growing pauses.
        m_reconnectAttempts = 0;
        setState(true, isFailoverActive() ? ConnectionMode::slave : ConnectionMode::primary);
        startKeepAlive();
    } else if (op == u"pong") {
        // Set directly rather than through setState(), so listeners are notified at each pong even
        // when nothing changed.
        m_isConnected = true;
        // A pong is the one message that cancels the timeout; other traffic does not count as an
        // answer.
        m_pongTimer.reset();
        notifyListeners();
    } else if (op == u"ping") {
        m_isConnected = true;
        send(QJsonObject{{kOp, QStringLiteral("pong")}});
        notifyListeners();
    } else if (op == u"incoming") {
        if (data.isObject())
            broadcast(data.toObject());
    }
}

void WebSocketNotifier::onError(QWebSocket *channel, QAbstractSocket::SocketError)
{
    if (channel != m_channel)
        return;
    // The error text is read before handleLoss(), which aborts the channel and hands it over for
    // deletion.
    log(QStringLiteral("Hata: ") + channel->errorString());
    handleLoss();
}

void WebSocketNotifier::onClosed(QWebSocket *channel)
{
    if (channel != m_channel)
        return;
    log(QStringLiteral("Bağlantı kapandı"));
    handleLoss();
}

void WebSocketNotifier::handleLoss()
{
    // A failed channel usually reports both an error and its end; the channel is dropped at
    // the first of them so that one loss schedules one reconnect.
    abandonChannel(false);
    // Cleared before setState() notifies, so a listener that calls connect() at that point is not
    // refused.
    m_isOpen = false;
    stopTimers();
    setState(false, ConnectionMode::offline);
    scheduleReconnect();
}

void WebSocketNotifier::abandonChannel(bool graceful)
{
    QWebSocket *channel = m_channel;
    // Emptied before the socket is closed or aborted, so anything that runs meanwhile already sees
    // no current channel.
    m_channel = nullptr;
    m_pendingConnectMessage.clear();
    if (!channel)
        return;
    // Removes the connections whose context is this notifier, including the lambdas made in
    // connect().
    QObject::disconnect(channel, nullptr, this, nullptr);
    if (graceful && channel->state() == QAbstractSocket::ConnectedState) {
        // Let the close handshake finish before the socket goes.
        QObject::connect(channel, &QWebSocket::disconnected, channel, &QObject::deleteLater);
        channel->close();
    } else {
        channel->abort();
        // This may run inside one of the channel's own signals, so deletion waits for the event
        // loop.
        channel->deleteLater();
    }
}

void WebSocketNotifier::broadcast(const QJsonObject &data)
{
    // An event without "value" hands its listeners an empty object, while an explicit null is
    // passed on as null.
    const QJsonValue value = data.contains(QStringLiteral("value"))
                                 ? data.value(QStringLiteral("value"))
                                 : QJsonValue(QJsonObject());
    const QString module = data.value(QStringLiteral("module")).toString();
    logMessage(QStringLiteral("_broadMessage: ") + module);
    qCDebug(lcWebSocketPayload).noquote()
        << kTag + QStringLiteral("_broadMessage: ") + QString::fromUtf8(encode(data));

    // Callbacks may subscribe or unsubscribe, and may end the notifier itself.
    const QPointer<WebSocketNotifier> self(this);
    for (const QString &key : {module, kAllModules}) {
        // Iterates over a copy, so a callback may change the registrations without breaking the
        // loop. A listener removed during this pass is still called once more if it is in the
        // copy.
        const std::vector<Listener> listeners = listenersOf(key);
        for (const Listener &listener : listeners) {
            // Calling an empty std::function would throw.
            if (listener.callback)
                listener.callback(value);
            if (!self)
                return;
        }
    }
    notifyListeners();
}

void WebSocketNotifier::startKeepAlive()
{
    // A repeated "connected" must not leave a timeout from the earlier round running. The first
    // ping goes out one full interval later.
    stopTimers();
    m_pingTimer = m_scheduler->periodic(kPingInterval, [this] { onPingTick(); });
}

void WebSocketNotifier::onPingTick()
{
    if (!m_isOpen || !m_channel)
        return;
    send(QJsonObject{{kOp, QStringLiteral("ping")}});
    // The 5 s timeout is shorter than the 25 s interval, so it is settled before the next ping: a
    // ping sent at 25 s without a pong counts as lost at 30 s.
    m_pongTimer = m_scheduler->singleShot(kPongTimeout, [this] { onPongTimeout(); });
}

// Finds the loss that the socket itself does not report, such as a link gone silent. The channel
// is aborted because a dead peer would not finish a close handshake.
void WebSocketNotifier::onPongTimeout()
{
    qCWarning(lcWebSocket).noquote()
        << kTag + QStringLiteral("⚠️ Pong timeout! Bağlantı ölü.");
    m_isOpen = false;
    abandonChannel(false);
    stopTimers();
    setState(false, ConnectionMode::offline);
    scheduleReconnect();
}

void WebSocketNotifier::stopTimers()
{
    m_pingTimer.reset();
    m_pongTimer.reset();
}

void WebSocketNotifier::scheduleReconnect()
{
    // False after a deliberate close. A listener that calls disconnect() while being told of the
    // loss also stops the reconnect here.
    if (!m_shouldReconnect)
        return;
    setState(false);
    // The old count picks the delay and the new one is logged: the first loss waits 2 s and is
    // shown as #1.
    const int attempts = m_reconnectAttempts++;
    const std::chrono::seconds delay = reconnectDelay(attempts);
    log(QStringLiteral("Reconnect #%1 (%2s sonra) — ").arg(attempts + 1).arg(delay.count()) +
        (isFailoverActive() ? QStringLiteral("SLAVE") : QStringLiteral("PRIMARY")));
    m_reconnectTimer = m_scheduler->singleShot(delay, [this] {
        // Checked again when the timer fires, since a connection may have been opened or given up
        // during the wait.
        if (!m_isOpen && m_shouldReconnect)
            connect();
    });
}

void WebSocketNotifier::setState(bool connected, std::optional<ConnectionMode> mode)
{
    // Both values are stored before anyone is told. A loss that turns connected/primary into not
    // connected/offline changes two fields but notifies once.
    bool changed = false;
    if (mode && *mode != m_connectionMode) {
        m_connectionMode = *mode;
        log(QStringLiteral("Mod değişti: ") + connectionModeName(*mode));
        changed = true;
    }
    if (connected != m_isConnected) {
        m_isConnected = connected;
        changed = true;
    }
    // One notification per change of either: watchers (the shell's account colour) follow the
    // connection at once, also when a reconnect to the same server changes no mode.
    if (changed && !m_disposed)
        notifyListeners();
}

void WebSocketNotifier::send(const QJsonObject &message)
{
    // Messages are dropped, not queued, when there is no channel. m_isOpen also covers the
    // handshake, so call this only after the server has spoken, as the ping and pong paths do.
    if (!m_isOpen || !m_channel)
        return;
    m_channel->sendTextMessage(QString::fromUtf8(encode(message)));
}

// The pointer goes into m_listeners and is valid only until that vector grows or shrinks.
WebSocketNotifier::ModuleListeners *WebSocketNotifier::findModule(const QString &module)
{
    for (ModuleListeners &entry : m_listeners) {
        if (entry.module == module)
            return &entry;
    }
    return nullptr;
}

std::vector<WebSocketNotifier::Listener> WebSocketNotifier::listenersOf(const QString &module) const
{
    for (const ModuleListeners &entry : m_listeners) {
        if (entry.module == module)
            return entry.listeners;
    }
    return {};
}

// Also discards listeners added through subscribeWithId(). The new one gets the id "default", so
// subscribeWithId() with that id replaces it.
void WebSocketNotifier::subscribe(const QString &module, Callback callback)
{
    std::vector<Listener> only{Listener{QStringLiteral("default"), std::move(callback)}};
    if (ModuleListeners *entry = findModule(module))
        entry->listeners = std::move(only);
    else
        m_listeners.push_back(ModuleListeners{module, std::move(only)});
}

void WebSocketNotifier::subscribeWithId(const QString &id, const QString &module, Callback callback)
{
    ModuleListeners *entry = findModule(module);
    if (!entry) {
        m_listeners.push_back(ModuleListeners{module, {}});
        entry = &m_listeners.back();
    }
    for (Listener &listener : entry->listeners) {
        if (listener.id == id) {
            // Replaced in place, so the listener keeps its turn in the call order.
            listener.callback = std::move(callback);
            return;
        }
    }
    entry->listeners.push_back(Listener{id, std::move(callback)});
}

void WebSocketNotifier::unsubscribe(const QString &module)
{
    std::erase_if(m_listeners,
                  [&module](const ModuleListeners &entry) { return entry.module == module; });
}

void WebSocketNotifier::unsubscribeWithId(const QString &id)
{
    for (ModuleListeners &entry : m_listeners) {
        const auto found =
            std::find_if(entry.listeners.begin(), entry.listeners.end(),
                         [&id](const Listener &listener) { return listener.id == id; });
        if (found != entry.listeners.end()) {
            // The module's entry stays even when its list becomes empty, and so keeps its place in
            // the search order.
            entry.listeners.erase(found);
            return;
        }
    }
}

bool WebSocketNotifier::issetListener() const
{
    // A module left with an empty list counts as having no listener, like one never registered.
    return !listenersOf(kChatBox).empty();
}

} // namespace core
