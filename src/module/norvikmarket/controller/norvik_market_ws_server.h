#pragma once

// The customer display's endpoint. The till serves a small WebSocket endpoint; a second screen,
// a tablet or a browser page facing the customer connects to it and is sent the cart after every
// change, a success notice after a sale and a welcome (idle) state. Displays may also talk to
// each other through it ("broadcast", "send_to").
//
// Safety: the server listens on loopback unless an address is configured, and a connection is
// upgraded only when it presents the till's pairing token, so only paired displays ever reach
// the relay, the client list or the statistics. The token travels in the upgrade request as
// "Authorization: Bearer <token>"; a browser page, whose WebSocket API cannot set headers, may
// send it as the query parameter "token" instead (ws://host:4040/?token=<token>). The token and
// the request target are never logged. Clients and incoming frames are capped, and the server
// stops when the session ends.
//
// A plain `QTcpServer` reads each request head: a request that is no WebSocket upgrade gets
// status 400, an upgrade is handed to `QWebSocketServer::handleConnection`.

#include "core/websocket/scheduler.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QJsonValue>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSettings;
class QTcpServer;

namespace core::secure {
class SecretVault;
}
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace norvikmarket {

struct CartModel;

//! Console lines of the display server ("✅", "🔌", "💔", ... prefixes).
Q_DECLARE_LOGGING_CATEGORY(lcMarketDisplay)
//! Whole frames the displays sent. Debug only and off by default.
Q_DECLARE_LOGGING_CATEGORY(lcMarketDisplayPayload)

//! One text frame a display sent, read defensively: never throws, whatever the text.
struct DisplayFrame
{
    enum class Op { Unreadable, Ping, Identify, GetClients, Broadcast, SendTo, GetStats, Unknown };

    Op op = Op::Unreadable;
    //! Unreadable: why the text is no JSON object.
    QString error;
    //! The "op" as the unknown-operation answer writes it: "null" when absent or null, the
    //! text of a string, the compact JSON of anything else (cut to kMaxOpTextLength).
    QString opText;
    //! The whole decoded object (empty when unreadable).
    QJsonObject message;
    //! "data" as sent (undefined when absent).
    QJsonValue data;
    //! SendTo: the "targetId" when it is a non-empty text; empty otherwise.
    QString targetId;

    static constexpr qsizetype kMaxOpTextLength = 64;

    static DisplayFrame read(const QString &text);
};

//! The head of one HTTP request on the display port, as far as it has arrived.
struct DisplayRequestHead
{
    enum class State {
        Incomplete, //!< no blank line yet, and still within the size limit
        TooLarge,   //!< no blank line within kMaxHeadBytes
        Malformed,  //!< no readable request line
        Plain,      //!< a complete request that asks for no WebSocket upgrade
        Upgrade,    //!< a complete WebSocket upgrade request
    };

    State state = State::Incomplete;
    //! The pairing token the request presented ("Authorization: Bearer", else the query's
    //! "token"); empty when none.
    QByteArray token;

    static constexpr qsizetype kMaxHeadBytes = 8 * 1024;

    //! Reads what has arrived so far on a fresh connection.
    static DisplayRequestHead read(QByteArrayView received);
};

//! One connected display.
struct MarketClient
{
    //! "client_" and the server's connection counter.
    QString id;
    QWebSocket *socket = nullptr;
    QDateTime connectedAt;
    std::optional<QString> ip;
    //! What the display sent with "identify"; stored as sent.
    QJsonObject metadata;
    //! The last time anything arrived from the display.
    QDateTime lastPing;
    //! Unreadable frames it sent plus writes to it that failed.
    int errorCount = 0;

    bool isConnected() const;
    //! Writes `message` as one text frame when connected; a failed write counts as an error.
    //! True when the frame was handed to the socket.
    bool send(const QJsonObject &message);
};

//! The customer-display WebSocket server of the till (one per program, owned by the
//! point-of-sale module). Everything runs on the interface thread.
class NorvikMarketWsServer : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    static constexpr quint16 kDefaultPort = 4040;
    static constexpr std::chrono::seconds kHeartbeatInterval{30};
    //! A display silent for more than this many whole seconds is dropped at the next heartbeat.
    static constexpr int kSilenceLimitSeconds = 90;
    //! A display with more errors than this is disconnected.
    static constexpr int kMaxClientErrors = 10;
    //! How long a connection may take to send its request head.
    static constexpr std::chrono::seconds kRequestHeadTimeout{10};
    //! Connections still sending their request head, at most.
    static constexpr int kMaxPendingRequests = 16;

    //! Preference keys of the till (the same store as the other point-of-sale switches).
    static constexpr QLatin1StringView kAddressKey{"market_musteriEkraniAdres"};
    static constexpr QLatin1StringView kPortKey{"market_musteriEkraniPort"};
    static constexpr QLatin1StringView kPairingTokenKey{"market_musteriEkraniEslestirmeAnahtari"};

    struct Options
    {
        //! Loopback unless the till's preferences name an address ("0.0.0.0" for every IPv4
        //! interface, when displays on other machines must reach the till).
        QHostAddress address = QHostAddress(QHostAddress::LocalHost);
        //! 0 binds a free port (tests).
        quint16 port = kDefaultPort;
        //! The token a display must present; while empty every upgrade is refused.
        QString pairingToken;
        int maxClients = 8;
        //! Largest incoming frame and message; a larger one closes the connection (1009).
        quint64 maxFrameBytes = 64 * 1024;

        //! The till's settings from `preferences`. The pairing token is kept there protected
        //! by `vault` (never in the clear): a random one is made and stored when none opens;
        //! without a vault that can protect, the token is made for this run only. An address
        //! that does not parse stays loopback.
        static Options fromPreferences(QSettings &preferences,
                                       const core::secure::SecretVault *vault);
    };

    //! A fresh random pairing token (URL-safe text, 192 bits).
    static QString newPairingToken();

    //! Without a scheduler the event loop's timers run the heartbeat; without a clock the
    //! system's local time is used.
    explicit NorvikMarketWsServer(std::shared_ptr<core::Scheduler> scheduler = {}, Clock clock = {},
                                  QObject *parent = nullptr);
    ~NorvikMarketWsServer() override;

    //! Binds and starts serving with `options`; false when already running or the bind failed.
    bool run(const Options &options);
    //! Closes every display and the port and stops the heartbeat (the session ended). Does
    //! nothing while stopped; `run` may start it again.
    void stop();

    bool isRunning() const { return m_running; }
    //! The bound port (the one chosen when the options asked for 0); 0 while stopped.
    quint16 port() const;
    QHostAddress address() const;

    //! Sends `message` to every open display but `exclude`; nothing while stopped.
    void broadcast(const QJsonObject &message, const QString &exclude = {});
    //! The same for a message already written as compact JSON.
    void broadcastText(const QByteArray &compactJson, const QString &exclude = {});
    //! Sends `message` to one display; false when it is not connected or the write failed.
    bool sendToClient(const QString &clientId, const QJsonObject &message);
    //! The "stats" data: state, counters, last error and one entry per display.
    QJsonObject getStats() const;
    //! Broadcasts the welcome with the current time (the sale page is being left).
    void setWelcome();

    //! Ids of the connected displays, in connection order.
    QStringList clientIds() const;
    const MarketClient *client(const QString &clientId) const;

    //! A local time as the protocol writes it ("2026-03-17T12:00:00.000").
    static QString isoTime(const QDateTime &time);

signals:
    //! A display connected or was removed.
    void clientsChanged();

private:
    void acceptTcpConnections();
    void readRequestHead(QTcpSocket *socket);
    void forgetPendingRequest(QTcpSocket *socket);
    void answerHttp(QTcpSocket *socket, int status, const QByteArray &reason, const QString &body);
    void acceptWebSockets();
    void receiveText(const QString &clientId, const QString &text);
    void dispatch(MarketClient &client, const DisplayFrame &frame);
    void heartbeat();
    void removeClient(const QString &clientId);
    void handleError(const QString &context, const QString &error);
    MarketClient *findClient(const QString &clientId);
    QDateTime now() const;

    std::shared_ptr<core::Scheduler> m_scheduler;
    Clock m_clock;
    Options m_options;
    QTcpServer *m_tcpServer = nullptr;
    QWebSocketServer *m_wsServer = nullptr;
    std::unique_ptr<core::Scheduler::Timer> m_heartbeat;
    QHash<QTcpSocket *, std::shared_ptr<core::Scheduler::Timer>> m_pendingRequests;
    //! In connection order; a handful at most, so lookups walk the list.
    std::vector<std::unique_ptr<MarketClient>> m_clients;
    bool m_running = false;
    quint64 m_connectionCounter = 0;
    int m_totalErrors = 0;
    std::optional<QDateTime> m_lastErrorTime;
    std::optional<QString> m_lastErrorMessage;
};

//! The sale screen's side of the customer display: what it broadcasts. A screen holds one and
//! points it at the module's server; without a server (or while it is stopped) every call does
//! nothing.
class SecondScreenMixin
{
public:
    explicit SecondScreenMixin(NorvikMarketWsServer *server = nullptr);

    void setDisplayServer(NorvikMarketWsServer *server);
    NorvikMarketWsServer *displayServer() const { return m_server; }

    //! Broadcasts the cart (without its customer, warehouses or branch); `cart` is not changed.
    void updateSecondScreen(const CartModel &cart) const;
    //! Broadcasts the success notice of a closed sale.
    void successSecondScreen() const;
    //! Broadcasts the empty welcome (a sale tab opened, a sale was cancelled).
    void resetSecondScreen() const;

    //! The "cart" message for `cart`: its JSON read back, the customer dropped, "cari",
    //! every line's "depo" and "branch" null, no totals.
    static QJsonObject cartMessage(const CartModel &cart);
    //! The same message as compact JSON text, each line's text kept from the previous call while
    //! the line has not changed: a scan into a long cart writes one line, not all of them.
    QByteArray cachedCartText(const CartModel &cart) const;

private:
    struct LinePart
    {
        QString stamp;
        QByteArray text;
    };

    QPointer<NorvikMarketWsServer> m_server;
    mutable QHash<QString, LinePart> m_lineParts;
};

} // namespace norvikmarket
