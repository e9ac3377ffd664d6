#pragma once

#include "core/notifier/change_notifier.h"
#include "core/websocket/scheduler.h"

#include <QAbstractSocket>
#include <QJsonObject>
#include <QJsonValue>
#include <QLoggingCategory>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QWebSocket;

namespace core {

class ApiFailoverManager;

//! Connection states, by name: "[WebSocket] ..." lines.
Q_DECLARE_LOGGING_CATEGORY(lcWebSocket)
//! One line per message in either direction ("Mesaj: pong", "_broadMessage: <module>"): the
//! keep-alive alone writes one every few seconds. Debug only and off by default;
//! QT_LOGGING_RULES="stravon.websocket.messages.debug=true" shows them.
Q_DECLARE_LOGGING_CATEGORY(lcWebSocketMessages)
//! What the server pushed (chat texts, member data). Debug only and off by default.
Q_DECLARE_LOGGING_CATEGORY(lcWebSocketPayload)

//! Which server the confirmed connection goes to.
enum class ConnectionMode { offline, primary, slave };

//! "offline", "primary" or "slave", as the log shows it.
QString connectionModeName(ConnectionMode mode);

//! The WebSocket address of a REST base address: "wss" for https and "ws" otherwise, the same
//! host, the port only when the base names one, the path "/ws-client-server" and no query.
QString wsServerUrlOf(const QString &apiBaseUrl);

//! The one server WebSocket of the window: opens it with the signed-in session, keeps it alive,
//! reconnects with a growing delay, follows the REST failover and hands pushed events to the
//! callbacks registered per module key.
class WebSocketNotifier : public ChangeNotifier
{
    Q_OBJECT
public:
    //! Receives the "value" of a pushed event.
    using Callback = std::function<void(const QJsonValue &)>;

    static constexpr std::chrono::seconds kPingInterval{25};
    static constexpr std::chrono::seconds kPongTimeout{5};
    static constexpr std::chrono::seconds kMaxReconnectDelay{30};

    //! Registers with the failover manager of the current AppContext, which must outlive it.
    //! Without a scheduler the event loop's timers are used.
    explicit WebSocketNotifier(std::shared_ptr<Scheduler> scheduler = {},
                               QObject *parent = nullptr);
    ~WebSocketNotifier() override;

    //! The notifier of the current AppContext, created on first use.
    static WebSocketNotifier &instance();

    //! The delay before the reconnect that follows `attempts` earlier ones: 2, 4, 8, 16, 30 s.
    static std::chrono::seconds reconnectDelay(int attempts);

    //! Opens the connection; does nothing while one is open.
    void connect();
    //! Closes the current connection and opens a new one to the server now in use.
    void reConnect();
    //! Closes the connection and stops reconnecting; the mode is kept.
    void disconnectExec();
    //! Closes the connection, stops reconnecting and goes offline.
    void disconnect();

    //! Makes `callback` the only listener of `module`.
    void subscribe(const QString &module, Callback callback);
    //! Adds or replaces the listener `id` of `module`.
    void subscribeWithId(const QString &id, const QString &module, Callback callback);
    //! Removes every listener of `module`.
    void unsubscribe(const QString &module);
    //! Removes `id` from the first module, in registration order, that has it.
    void unsubscribeWithId(const QString &id);
    //! True when the chat box has a listener.
    bool issetListener() const;

    //! Leaves the failover manager and closes for good; connect() does nothing afterwards.
    void dispose();

    bool isConnected() const { return m_isConnected; }
    bool isOpen() const { return m_isOpen; }
    bool shouldReconnect() const { return m_shouldReconnect; }
    int reconnectAttempts() const { return m_reconnectAttempts; }
    ConnectionMode connectionMode() const { return m_connectionMode; }

private:
    struct Listener
    {
        QString id;
        Callback callback;
    };
    struct ModuleListeners
    {
        QString module;
        std::vector<Listener> listeners;
    };

    void onChannelConnected(QWebSocket *channel);
    void onMessage(QWebSocket *channel, const QString &text);
    void onError(QWebSocket *channel, QAbstractSocket::SocketError error);
    void onClosed(QWebSocket *channel);
    void handleLoss();
    //! Detaches the current channel so that nothing it reports reaches us any more.
    void abandonChannel(bool graceful);

    void broadcast(const QJsonObject &data);
    void startKeepAlive();
    void onPingTick();
    void onPongTimeout();
    void stopTimers();
    void scheduleReconnect();
    //! Sets the connected flag and, when given, the mode; notifies once when either changed.
    void setState(bool connected, std::optional<ConnectionMode> mode = std::nullopt);
    //! Stops the timers and drops the channel; the state is left to the caller.
    void closeChannel();
    void send(const QJsonObject &message);
    bool isFailoverActive() const;

    ModuleListeners *findModule(const QString &module);
    std::vector<Listener> listenersOf(const QString &module) const;

    std::shared_ptr<Scheduler> m_scheduler;
    ApiFailoverManager *m_failover = nullptr;
    int m_failoverListenerId = 0;
    bool m_disposed = false;

    QPointer<QWebSocket> m_channel;
    //! Sent once the handshake is done: a message written before that would corrupt it.
    QByteArray m_pendingConnectMessage;
    bool m_isConnected = false;
    bool m_isOpen = false;
    bool m_shouldReconnect = true;
    int m_reconnectAttempts = 0;
    ConnectionMode m_connectionMode = ConnectionMode::offline;

    std::vector<ModuleListeners> m_listeners;

    std::unique_ptr<Scheduler::Timer> m_pingTimer;
    std::unique_ptr<Scheduler::Timer> m_pongTimer;
    std::unique_ptr<Scheduler::Timer> m_reconnectTimer;
};

} // namespace core
