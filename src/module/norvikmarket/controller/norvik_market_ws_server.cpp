/*
 * Serves customer displays over WebSocket. A plain TCP listener takes each connection, and the
 * request head is peeked at and checked for an upgrade, the pairing token and the display limit
 * before the socket, still unread, goes to the WebSocket server. An accepted display becomes a
 * record with its own id; its text frames are parsed and dispatched to replies, broadcasts or
 * direct messages. A heartbeat pings the displays and drops silent ones, and removals go through
 * one method that takes the record off the list before closing its socket. The cart side strips a
 * cart down to its customer-facing form, caches the text of its lines and broadcasts the result.
 */
#include "module/norvikmarket/controller/norvik_market_ws_server.h"

#include "core/secure/secret_vault.h"
#include "module/norvikmarket/model/sale_records.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRandomGenerator>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <QUuid>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>
#include <array>
#include <exception>
#include <utility>

namespace norvikmarket {

// The two thresholds differ on purpose: info lines of the first category show by default, while
// debug lines of the payload category stay silent until a logging rule enables them.
Q_LOGGING_CATEGORY(lcMarketDisplay, "stravon.norvikmarket.display", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMarketDisplayPayload, "stravon.norvikmarket.display.payload", QtWarningMsg)

namespace {

constexpr auto wsServerVersion = QLatin1StringView("1.0.0");
//! Nothing in the server reconnects; "stats" reports this constant.
constexpr int wsServerReconnectAttempts = 0;
//! Displays closed by the server get this long to answer the close before the socket goes.
constexpr int wsServerCloseGraceMs = 5000;

// Body of the 400 answer, shared by requests that are too large, malformed or simply not an
// upgrade.
QString wsServerNotUpgradeText()
{
    return QStringLiteral("❌ WebSocket bağlantısı bekleniyordu.");
}

// QJsonDocument takes just an object or an array at the top level, so any other value needs the
// detour through an array: 5 is written as "[5]" and comes back as "5", a string keeps its quotes.
QString wsServerCompactJson(const QJsonValue &value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    // A scalar: written inside an array, then the brackets cut off.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

// The op as it appears in log lines and in the answer to an unknown op. A missing op and a null
// one both read "null", a string goes without quotes, and the number 12 reads "12".
QString wsServerOpText(const QJsonValue &op)
{
    QString text;
    if (op.isUndefined() || op.isNull())
        text = QStringLiteral("null");
    else if (op.isString())
        text = op.toString();
    else
        text = wsServerCompactJson(op);
    // The text comes from the display, so its length is bounded here; a cut text is one character
    // longer than the limit because of the ellipsis.
    if (text.size() > DisplayFrame::kMaxOpTextLength)
        text = text.left(DisplayFrame::kMaxOpTextLength) + QStringLiteral("…");
    return text;
}

bool wsServerSameToken(const QByteArray &presented, const QByteArray &expected)
{
    // An empty expected token matches nothing, not even an empty presented one, so a server
    // without a pairing token refuses all displays instead of admitting them.
    if (expected.isEmpty() || presented.size() != expected.size())
        return false;
    // Every byte is compared, so the time taken says nothing about where a guess went wrong.
    unsigned char difference = 0;
    // XOR gives 0 for equal bytes, and OR keeps any bit once set: 'a' (0x61) against 'c' (0x63)
    // leaves 0x02, which no later equal byte can clear.
    for (qsizetype i = 0; i < expected.size(); ++i)
        difference |= static_cast<unsigned char>(presented.at(i) ^ expected.at(i));
    return difference == 0;
}

// Looks for a whole element in a comma-separated header value, ignoring case and surrounding
// blanks: "h2c, WebSocket" holds "websocket", but "websocket2" does not.
bool wsServerHasToken(QByteArrayView list, QByteArrayView token)
{
    for (const QByteArray &part : list.toByteArray().split(',')) {
        if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

// --- DisplayFrame -------------------------------------------------------------------------------

DisplayFrame DisplayFrame::read(const QString &text)
{
    // The early returns below fill in just the error text and leave op at its initial value; op is
    // assigned once the text has proved to be a JSON object.
    DisplayFrame frame;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        frame.error = parseError.errorString();
        return frame;
    }
    // Valid JSON is not enough: "[1,2]" parses without an error but has no keys to read, so it is
    // refused here with its own message.
    if (!document.isObject()) {
        frame.error = QStringLiteral("JSON nesnesi bekleniyordu");
        return frame;
    }
    frame.message = document.object();
    // A missing key gives an undefined value rather than a failure, so an object without "op" is a
    // readable frame that ends as Unknown with the text "null".
    const QJsonValue op = frame.message.value(QLatin1StringView("op"));
    frame.opText = wsServerOpText(op);
    frame.data = frame.message.value(QLatin1StringView("data"));

    // Built once, on the first frame. The lookup is exact and case-sensitive, so "Ping" is not
    // "ping". A new operation needs an entry here and a case in dispatch.
    static const QHash<QString, Op> known = {
        {QStringLiteral("ping"), Op::Ping},
        {QStringLiteral("identify"), Op::Identify},
        {QStringLiteral("get_clients"), Op::GetClients},
        {QStringLiteral("broadcast"), Op::Broadcast},
        {QStringLiteral("send_to"), Op::SendTo},
        {QStringLiteral("get_stats"), Op::GetStats},
    };
    // An op that is not a string, such as 5, is Unknown without a lookup; its text is still kept
    // for the answer.
    frame.op = op.isString() ? known.value(op.toString(), Op::Unknown) : Op::Unknown;
    if (frame.op == Op::SendTo) {
        // A target that is missing or not a string leaves targetId empty, and dispatch answers
        // that the field is required.
        const QJsonValue target = frame.message.value(QLatin1StringView("targetId"));
        if (target.isString())
            frame.targetId = target.toString();
    }
    return frame;
}

// --- DisplayRequestHead -------------------------------------------------------------------------

DisplayRequestHead DisplayRequestHead::read(QByteArrayView received)
{
    // Judges the bytes received so far and keeps no state between calls, so the caller can pass
    // the request from its start again each time more arrives.
    DisplayRequestHead head;
    const qsizetype end = received.indexOf(QByteArrayView("\r\n\r\n"));
    // Without the blank line the head may still be growing. Past the size limit it counts as too
    // large, so a sender cannot make the buffer grow by withholding the end.
    if (end < 0) {
        head.state = received.size() > kMaxHeadBytes ? State::TooLarge : State::Incomplete;
        return head;
    }
    // The end can arrive in the same read as an oversized head, so the limit is checked again. The
    // four bytes of the blank line itself are not counted.
    if (end > kMaxHeadBytes) {
        head.state = State::TooLarge;
        return head;
    }

    // Splitting at '\n' leaves a '\r' at the end of the lines; the trimming of the request line
    // and of the header values removes it.
    const QList<QByteArray> lines = received.first(end).toByteArray().split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    // The line must have exactly three parts, as in "GET /?token=abc HTTP/1.1". A doubled space
    // yields an empty fourth part and makes the head malformed. The method is not judged here.
    if (requestLine.size() != 3 || requestLine.at(0).isEmpty() || requestLine.at(1).isEmpty() ||
        !requestLine.at(2).startsWith("HTTP/")) {
        head.state = State::Malformed;
        return head;
    }

    bool upgrade = false;
    QByteArray bearer;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        // Skips lines with no colon and lines that start with one, since neither has a header
        // name.
        if (colon <= 0)
            continue;
        const QByteArray name = line.first(colon).trimmed().toLower();
        const QByteArray value = line.sliced(colon + 1).trimmed();
        // Names were lowered above, so any spelling matches. With several Upgrade headers it is
        // enough that one of them names websocket.
        if (name == "upgrade") {
            upgrade = upgrade || wsServerHasToken(value, "websocket");
        } else if (name == "authorization" && bearer.isEmpty()) {
            // "bearer " is seven characters, and the value is already trimmed, so a bare "Bearer"
            // has six and yields no token. Another scheme also leaves the token empty, which lets
            // the query parameter count instead. The first token found wins.
            if (value.size() > 7 && value.first(7).compare("bearer ", Qt::CaseInsensitive) == 0)
                bearer = value.sliced(7).trimmed();
        }
    }
    // A plain request is returned without looking for a token, since the caller answers it with
    // 400 whatever it carries.
    head.state = upgrade ? State::Upgrade : State::Plain;
    if (!upgrade)
        return head;

    // The header takes precedence: the token in the address is read only when no bearer token
    // came.
    if (!bearer.isEmpty()) {
        head.token = bearer;
    } else {
        const QByteArray &target = requestLine.at(1);
        const qsizetype question = target.indexOf('?');
        if (question >= 0) {
            // For "/screen?token=abc#top" the query becomes "token=abc#top" and is then cut at '#'
            // to "token=abc", so that a fragment does not end up in the token.
            QByteArray query = target.sliced(question + 1);
            const qsizetype hash = query.indexOf('#');
            if (hash >= 0)
                query.truncate(hash);
            // Percent-encoding is undone here, so "a%2Db" is compared as "a-b". An absent
            // parameter gives an empty token, which the comparison refuses.
            const QUrlQuery items(QString::fromUtf8(query));
            head.token = items.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded).toUtf8();
        }
    }
    return head;
}

// --- MarketClient -------------------------------------------------------------------------------

bool MarketClient::isConnected() const
{
    // Requires the connected state exactly, so a socket that is still connecting or already
    // closing counts as not connected.
    return socket && socket->state() == QAbstractSocket::ConnectedState;
}

bool MarketClient::send(const QJsonObject &message)
{
    // A display that is not connected is no send error: the call fails quietly and the count stays
    // as it is.
    if (!isConnected())
        return false;
    const QString text = QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
    const qint64 written = socket->sendTextMessage(text);
    // A JSON object is at least "{}", so zero bytes written means failure. The count raised here
    // is the same one that unreadable frames raise, so failed sends bring a display closer to the
    // limit checked in receiveText.
    if (written <= 0 && !text.isEmpty()) {
        ++errorCount;
        qCWarning(lcMarketDisplay).noquote() << QStringLiteral("⚠️ [") + id +
                                                    QStringLiteral("] Mesaj gönderme hatası: ") +
                                                    socket->errorString();
        return false;
    }
    return true;
}

// --- NorvikMarketWsServer -----------------------------------------------------------------------

NorvikMarketWsServer::Options
NorvikMarketWsServer::Options::fromPreferences(QSettings &preferences,
                                               const core::secure::SecretVault *vault)
{
    // Starts from the defaults; a setting that is absent or unusable leaves its default in place,
    // so the result can be passed to run in any case.
    Options options;
    const QString address = preferences.value(kAddressKey).toString().trimmed();
    if (!address.isEmpty()) {
        QHostAddress configured;
        // Only a literal IP address parses; a host name fails and ends in the warning, with the
        // default address kept.
        if (configured.setAddress(address)) {
            options.address = configured;
        } else {
            qCWarning(lcMarketDisplay).noquote()
                << QStringLiteral(
                       "⚠️ Müşteri ekranı adresi okunamadı, yerel adres kullanılıyor: ") +
                       address;
        }
    }
    // Text, 0 and 70000 all leave the default port. 0 must not pass, because listening on it lets
    // the system choose a port the displays would not know.
    bool portRead = false;
    const int port = preferences.value(kPortKey).toInt(&portRead);
    if (portRead && port > 0 && port <= 65535)
        options.port = static_cast<quint16>(port);

    // Without a vault that can protect, the token is neither read nor stored: each call makes a
    // new one, and displays paired with the previous token are refused.
    const bool canProtect = vault && vault->canProtect();
    QString token;
    if (canProtect) {
        // The setting holds the sealed form. A value that cannot be unsealed, or unseals to
        // blanks, is treated like a missing one.
        const QString stored = preferences.value(kPairingTokenKey).toString();
        if (!stored.isEmpty())
            token = vault->unprotect(stored).value_or(QString()).trimmed();
    }
    // Making a new token ends existing pairings, so it happens only when no stored token could be
    // read.
    if (token.isEmpty()) {
        token = newPairingToken();
        if (canProtect) {
            // Nothing is written when sealing fails: the new token then works for these options
            // alone, and its plain text does not reach the settings.
            if (const std::optional<QString> sealed = vault->protect(token))
                preferences.setValue(kPairingTokenKey, *sealed);
        }
    }
    options.pairingToken = token;
    return options;
}

QString NorvikMarketWsServer::newPairingToken()
{
    // Six 32-bit words are 24 bytes, and Base64 turns each 3 bytes into 4 characters, so the token
    // has 32 characters and needs no padding. The URL alphabet lets it stand in the "token" query
    // parameter without escaping.
    std::array<quint32, 6> words{};
    // system() draws from the operating system's random source; a seeded generator would make the
    // token predictable.
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char *>(words.data()),
                           qsizetype(words.size() * sizeof(quint32)));
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The scheduler and the clock can be passed in, so that timers and times can be controlled from
// outside; a null scheduler or an empty clock falls back to the real one.
NorvikMarketWsServer::NorvikMarketWsServer(std::shared_ptr<core::Scheduler> scheduler, Clock clock,
                                           QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler ? std::move(scheduler) : std::make_shared<core::QtScheduler>())
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{}

NorvikMarketWsServer::~NorvikMarketWsServer()
{
    // Does nothing when the server is not running, so destroying an instance that was never
    // started or was already stopped is fine.
    stop();
}

QDateTime NorvikMarketWsServer::now() const
{
    return m_clock();
}

QString NorvikMarketWsServer::isoTime(const QDateTime &time)
{
    // The T is quoted to be written literally, and milliseconds have three digits. No zone or
    // offset is added, so a reader must take the time to be in the clock's own zone.
    return time.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

quint16 NorvikMarketWsServer::port() const
{
    // Asks the listener rather than the options, so it is the port really bound; 0 when there is
    // no listener.
    return m_tcpServer ? m_tcpServer->serverPort() : 0;
}

QHostAddress NorvikMarketWsServer::address() const
{
    return m_tcpServer ? m_tcpServer->serverAddress() : QHostAddress();
}

// Returns false when the server already runs or the port cannot be bound. In both cases the
// existing options and running state are left as they were.
bool NorvikMarketWsServer::run(const Options &options)
{
    if (m_running) {
        qCWarning(lcMarketDisplay).noquote()
            << QStringLiteral("⚠️ WebSocket sunucusu zaten çalışıyor! (Port: ") +
                   QString::number(port()) + QStringLiteral(")");
        return false;
    }

    // Held by a unique_ptr until listening succeeds, so that a failed attempt deletes the listener
    // at once instead of leaving it to the parent.
    auto tcpServer = std::make_unique<QTcpServer>(this);
    if (!tcpServer->listen(options.address, options.port)) {
        handleError(QStringLiteral("Port bağlama hatası"), tcpServer->errorString());
        // The failure was recorded above in any case; this adds a plainer hint for the frequent
        // case of a port in use.
        if (tcpServer->serverError() == QAbstractSocket::AddressInUseError) {
            qCWarning(lcMarketDisplay).noquote()
                << QStringLiteral("❌ Port ") + QString::number(options.port) +
                       QStringLiteral(" zaten kullanımda! Başka bir port deneyin.");
        }
        return false;
    }

    // From here on nothing fails, so the options and both servers are stored together.
    m_options = options;
    m_tcpServer = tcpServer.release();
    m_wsServer =
        new QWebSocketServer(QStringLiteral("NorvikMarket"), QWebSocketServer::NonSecureMode, this);
    // This server does not listen itself: it receives sockets from readRequestHead and performs
    // the handshake. The timeout covers that second phase, after the limit on the request head has
    // ended.
    m_wsServer->setHandshakeTimeout(kRequestHeadTimeout);
    connect(m_wsServer, &QWebSocketServer::newConnection, this,
            &NorvikMarketWsServer::acceptWebSockets);
    connect(m_tcpServer, &QTcpServer::newConnection, this,
            &NorvikMarketWsServer::acceptTcpConnections);
    connect(m_tcpServer, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError) {
        if (m_tcpServer)
            handleError(QStringLiteral("Sunucu dinleme hatası"), m_tcpServer->errorString());
    });
    // Set before the heartbeat starts and before any connection is handled, because those handlers
    // return early or refuse while it is false.
    m_running = true;

    qCInfo(lcMarketDisplay).noquote()
        << QStringLiteral("✅ Market WebSocket sunucusu başlatıldı: ws://") +
               m_tcpServer->serverAddress().toString() + QStringLiteral(":") +
               QString::number(m_tcpServer->serverPort());
    // The server keeps listening without a token, but the token comparison then refuses each
    // upgrade with 401.
    if (m_options.pairingToken.isEmpty()) {
        qCWarning(lcMarketDisplay).noquote() << QStringLiteral(
            "⚠️ Eşleştirme anahtarı tanımlı değil: müşteri ekranları bağlanamaz.");
    }
    m_heartbeat = m_scheduler->periodic(kHeartbeatInterval, [this] { heartbeat(); });
    return true;
}

void NorvikMarketWsServer::stop()
{
    if (!m_running)
        return;
    // Cleared first because the steps below depend on it: removeClient then closes with "going
    // away", and broadcasts, request heads and new WebSockets are no longer served.
    m_running = false;
    m_heartbeat.reset();

    // The ids are copied because removeClient erases from m_clients and emits clientsChanged;
    // looping over the list itself would use invalid iterators.
    std::vector<QString> ids;
    for (const auto &client : m_clients)
        ids.push_back(client->id);
    for (const QString &id : ids)
        removeClient(id);

    // The keys are taken before the map is cleared, and clearing drops the timers held in it. Each
    // socket is disconnected from this object before abort, as abort can emit disconnected at once
    // and run the handler in the middle of this loop.
    const auto pending = m_pendingRequests.keys();
    m_pendingRequests.clear();
    for (QTcpSocket *socket : pending) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }

    // Both servers go through deleteLater because a slot of clientsChanged may call stop while the
    // accept loop is still running. The null pointers set here are what ends those loops.
    m_tcpServer->disconnect(this);
    m_tcpServer->close();
    m_tcpServer->deleteLater();
    m_tcpServer = nullptr;
    // Upgrades still in their handshake go with the WebSocket server.
    m_wsServer->disconnect(this);
    m_wsServer->deleteLater();
    m_wsServer = nullptr;

    qCInfo(lcMarketDisplay).noquote() << QStringLiteral("⚠️ Sunucu dinleme tamamlandı.");
}

void NorvikMarketWsServer::acceptTcpConnections()
{
    // One signal can stand for several connections, so the queue is emptied. The pointer is tested
    // on each pass because stop may have cleared it.
    while (m_tcpServer && m_tcpServer->hasPendingConnections()) {
        QTcpSocket *socket = m_tcpServer->nextPendingConnection();
        if (!socket)
            break;
        // Owned by the server object, not the listener: a display still closing when the
        // listener goes (stop) keeps its connection underneath.
        socket->setParent(this);
        // Bounds the sockets that have not yet sent a full head. One too many is dropped without
        // an answer and is not entered in the map.
        if (m_pendingRequests.size() >= kMaxPendingRequests) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // The timer callback may run after the socket is gone, so it holds a guarded pointer and
        // returns when that is null.
        const QPointer<QTcpSocket> guarded(socket);
        // The map entry owns the time limit, so taking a socket out of the map also lets go of its
        // timer. The limit runs from acceptance and is not extended by arriving bytes.
        m_pendingRequests.insert(socket,
                                 std::shared_ptr<core::Scheduler::Timer>(
                                     m_scheduler->singleShot(kRequestHeadTimeout, [this, guarded] {
                                         if (!guarded)
                                             return;
                                         forgetPendingRequest(guarded);
                                         guarded->disconnect(this);
                                         guarded->abort();
                                         guarded->deleteLater();
                                     })));
        // Both handlers have this object as receiver, so a single socket->disconnect(this) removes
        // them when the socket is answered or handed over.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequestHead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            forgetPendingRequest(socket);
            socket->disconnect(this);
            socket->deleteLater();
        });
        // Bytes that came in before the handler was connected may not be signalled again, so a
        // head that is already there is read right away.
        if (socket->bytesAvailable() > 0)
            readRequestHead(socket);
    }
}

void NorvikMarketWsServer::forgetPendingRequest(QTcpSocket *socket)
{
    // Ends the time limit along with the entry. A socket that is not in the map is ignored, so
    // calling it twice does no harm.
    m_pendingRequests.remove(socket);
}

void NorvikMarketWsServer::readRequestHead(QTcpSocket *socket)
{
    // Membership in the map marks a request as still undecided; once it was answered or handed
    // over, later bytes are ignored.
    if (!m_running || !m_pendingRequests.contains(socket))
        return;
    // Peeked, not read: an upgrade leaves the whole request for the WebSocket server.
    const QByteArray received = socket->peek(DisplayRequestHead::kMaxHeadBytes + 4);
    // The peek covers four bytes more than the limit, so that a head of exactly the limit still
    // shows its closing blank line. As nothing is consumed, each call sees the request from its
    // first byte.
    const DisplayRequestHead head = DisplayRequestHead::read(received);
    switch (head.state) {
    case DisplayRequestHead::State::Incomplete:
        // Waits for the next readyRead; the time limit set on acceptance keeps running.
        return;
    case DisplayRequestHead::State::TooLarge:
    case DisplayRequestHead::State::Malformed:
    case DisplayRequestHead::State::Plain:
        forgetPendingRequest(socket);
        answerHttp(socket, 400, "Bad Request", wsServerNotUpgradeText());
        return;
    case DisplayRequestHead::State::Upgrade:
        break;
    }

    forgetPendingRequest(socket);
    // The token is checked before the display limit, so an unpaired device gets 401 even when the
    // server is full and does not learn how many displays are connected.
    if (!wsServerSameToken(head.token, m_options.pairingToken.toUtf8())) {
        qCWarning(lcMarketDisplay).noquote()
            << QStringLiteral("⚠️ Eşleştirilmemiş bağlantı reddedildi (") +
                   socket->peerAddress().toString() + QStringLiteral(")");
        answerHttp(socket, 401, "Unauthorized",
                   QStringLiteral("❌ Müşteri ekranı eşleştirilmemiş."));
        return;
    }
    // This check can still answer in HTTP. After the handover a refusal is possible only as a
    // WebSocket close, as acceptWebSockets does it.
    if (qsizetype(m_clients.size()) >= m_options.maxClients) {
        qCWarning(lcMarketDisplay).noquote()
            << QStringLiteral("⚠️ Müşteri ekranı sınırı dolu, bağlantı reddedildi (") +
                   socket->peerAddress().toString() + QStringLiteral(")");
        answerHttp(socket, 503, "Service Unavailable",
                   QStringLiteral("❌ Müşteri ekranı sınırına ulaşıldı."));
        return;
    }
    // The handlers must go before the handover. Otherwise the disconnected handler would delete a
    // socket the WebSocket layer is using.
    socket->disconnect(this);
    m_wsServer->handleConnection(socket);
}

void NorvikMarketWsServer::answerHttp(QTcpSocket *socket, int status, const QByteArray &reason,
                                      const QString &body)
{
    // Removes the handlers of the waiting phase; the answer sets up its own clean-up below.
    socket->disconnect(this);
    const QByteArray content = body.toUtf8();
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    response += "Content-Type: text/plain; charset=utf-8\r\n";
    // The length counts UTF-8 bytes, not characters: the cross at the start of the text takes
    // three bytes alone. Counting characters would cut the body short.
    response += "Content-Length: " + QByteArray::number(content.size()) + "\r\n";
    response += "Connection: close\r\n\r\n";
    response += content;
    socket->write(response);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Closes after the written bytes have been sent; abort would discard the answer.
    socket->disconnectFromHost();
    // When the socket is already unconnected, its disconnected signal may not come any more, so
    // deletion is scheduled here. Scheduling it twice has no further effect.
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
}

void NorvikMarketWsServer::acceptWebSockets()
{
    // As in the TCP loop, the pointer is tested on each pass because the clientsChanged signal at
    // the end may lead to stop.
    while (m_wsServer && m_wsServer->hasPendingConnections()) {
        QWebSocket *socket = m_wsServer->nextPendingConnection();
        if (!socket)
            break;
        // Moves the socket out of the WebSocket server's ownership, so that a close still in
        // progress outlives that server.
        socket->setParent(this);
        // Two upgrades may pass the head check together; the cap holds here as well.
        if (!m_running || qsizetype(m_clients.size()) >= m_options.maxClients) {
            // A refused display gets no record and no id, so removeClient will not see it; its
            // socket has to arrange its own deletion.
            connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated,
                          QStringLiteral("Müşteri ekranı sınırına ulaşıldı"));
            // Covers a display that does not answer the close. With the socket as context, the
            // timer is void if the socket is deleted earlier.
            QTimer::singleShot(wsServerCloseGraceMs, socket, &QObject::deleteLater);
            continue;
        }
        // Both limits are needed, since a message may be put together from many frames that are
        // each small enough.
        socket->setMaxAllowedIncomingFrameSize(m_options.maxFrameBytes);
        socket->setMaxAllowedIncomingMessageSize(m_options.maxFrameBytes);

        auto client = std::make_unique<MarketClient>();
        // The counter is not reset by stop, so an id from an earlier run does not come back and
        // point to a different display.
        client->id = QStringLiteral("client_") + QString::number(++m_connectionCounter);
        client->socket = socket;
        client->connectedAt = now();
        // Starts the silence count at the moment of connecting, so a display that has not spoken
        // yet gets the full time before the heartbeat drops it.
        client->lastPing = client->connectedAt;
        const QHostAddress peer = socket->peerAddress();
        if (!peer.isNull())
            client->ip = peer.toString();
        // Copied before the record moves into the list. The handlers capture the id and look the
        // record up, so they hold no pointer that could outlive it.
        const QString id = client->id;
        const QString shownAddress = client->ip.value_or(QStringLiteral("null"));
        m_clients.push_back(std::move(client));

        qCInfo(lcMarketDisplay).noquote()
            << QStringLiteral("🔌 Yeni bağlantı: ") + id + QStringLiteral(" (") + shownAddress +
                   QStringLiteral(") - Toplam: ") + QString::number(m_clients.size());

        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, id](const QString &text) { receiveText(id, text); });
        // A binary frame shows that the display is alive, so it refreshes lastPing, but it is
        // neither processed nor counted as an error.
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this, id](const QByteArray &) {
            if (MarketClient *sender = findClient(id)) {
                sender->lastPing = now();
                qCWarning(lcMarketDisplay).noquote()
                    << QStringLiteral("⚠️ [") + id +
                           QStringLiteral("] String olmayan mesaj alındı");
            }
        });
        connect(socket, &QWebSocket::disconnected, this, [this, id] {
            // The record may already be gone, for instance after an error on the same socket; then
            // there is nothing to remove or log.
            if (!findClient(id))
                return;
            removeClient(id);
            qCInfo(lcMarketDisplay).noquote() << QStringLiteral("👋 Bağlantı kapandı: ") + id +
                                                     QStringLiteral(" - Kalan: ") +
                                                     QString::number(m_clients.size());
        });
        connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                [this, id, socket](QAbstractSocket::SocketError) {
                    if (!findClient(id))
                        return;
                    // The error is recorded before the removal, while the record still exists; an
                    // error drops the display without waiting for its disconnect.
                    handleError(QStringLiteral("[") + id + QStringLiteral("] Socket hatası"),
                                socket->errorString());
                    removeClient(id);
                });

        const QDateTime connected = now();
        // Sent after the record is in the list and the handlers are connected, so the count
        // includes the new display (the first one reads 1) and an immediate reply is not missed.
        findClient(id)->send(QJsonObject{
            {QStringLiteral("op"), QStringLiteral("welcome")},
            {QStringLiteral("data"),
             QJsonObject{
                 {QStringLiteral("clientId"), id},
                 {QStringLiteral("serverTime"), isoTime(connected)},
                 {QStringLiteral("connectedClients"), qint64(m_clients.size())},
                 {QStringLiteral("serverVersion"), wsServerVersion},
             }},
        });
        emit clientsChanged();
    }
}

void NorvikMarketWsServer::receiveText(const QString &clientId, const QString &text)
{
    MarketClient *sender = findClient(clientId);
    if (!sender)
        return;
    // Set before parsing, so even an unreadable text proves that the display is alive.
    sender->lastPing = now();
    const DisplayFrame frame = DisplayFrame::read(text);
    if (frame.op == DisplayFrame::Op::Unreadable) {
        // Counted twice: here for this display, which may cost it its connection, and in
        // handleError for the server's totals.
        ++sender->errorCount;
        handleError(QStringLiteral("[") + clientId + QStringLiteral("] Mesaj işleme hatası"),
                    frame.error);
        sender->send(QJsonObject{
            {QStringLiteral("op"), QStringLiteral("error")},
            {QStringLiteral("message"),
             QString(QStringLiteral("Mesaj işlenemedi: ") + frame.error)},
        });
        // Looked up again because the send may have failed and led to the removal of the record,
        // which would leave the old pointer dangling.
        sender = findClient(clientId);
        // The limit itself is still tolerated: with a limit of 3, the fourth error would cut the
        // connection.
        if (sender && sender->errorCount > kMaxClientErrors) {
            qCWarning(lcMarketDisplay).noquote()
                << QStringLiteral("❌ [") + clientId +
                       QStringLiteral("] Çok fazla hata, bağlantı kesiliyor...");
            removeClient(clientId);
        }
        return;
    }
    // The op only: what a display sends (its metadata, relayed data) stays out of the log
    // unless the payload category is switched on.
    qCInfo(lcMarketDisplay).noquote()
        << QStringLiteral("📩 [") + clientId + QStringLiteral("] Mesaj: ") + frame.opText;
    // The arguments of a disabled category are not evaluated, so the message is not serialized
    // again for nothing.
    qCDebug(lcMarketDisplayPayload).noquote() << QStringLiteral("📩 [") + clientId +
                                                     QStringLiteral("] ") +
                                                     wsServerCompactJson(frame.message);
    dispatch(*sender, frame);
}

void NorvikMarketWsServer::dispatch(MarketClient &sender, const DisplayFrame &frame)
{
    // A copy, so that relaying and the later lookup do not depend on the sender's record.
    const QString senderId = sender.id;
    const auto answerError = [&sender](const QString &message) {
        sender.send(QJsonObject{
            {QStringLiteral("op"), QStringLiteral("error")},
            {QStringLiteral("message"), message},
        });
    };
    // For a known op with unusable content: it enters the server's error totals, but unlike an
    // unreadable frame it does not raise the sender's own count.
    const auto failRequest = [&](const QString &error) {
        handleError(QStringLiteral("Mesaj işleme hatası"), error);
        answerError(QStringLiteral("İstek işlenirken hata oluştu: ") + error);
    };
    const qint64 nowMs = now().toMSecsSinceEpoch();

    switch (frame.op) {
    // receiveText has already answered such frames; the case keeps the switch complete.
    case DisplayFrame::Op::Unreadable:
        return;
    case DisplayFrame::Op::Ping:
        sender.send(QJsonObject{
            {QStringLiteral("op"), QStringLiteral("pong")},
            {QStringLiteral("timestamp"), nowMs},
        });
        return;
    case DisplayFrame::Op::Identify: {
        // Missing and null data are accepted and become empty metadata below; a list, a number or
        // a text is refused and leaves the earlier metadata in place.
        if (!frame.data.isUndefined() && !frame.data.isNull() && !frame.data.isObject()) {
            failRequest(QStringLiteral("\"data\" bir nesne olmalı"));
            return;
        }
        // Replaces the metadata as a whole: a key from an earlier identify that is not repeated is
        // gone.
        sender.metadata = frame.data.toObject();
        // Logs the key names and not their values, in line with keeping payloads out of the normal
        // log.
        qCInfo(lcMarketDisplay).noquote() << QStringLiteral("🆔 [") + senderId +
                                                 QStringLiteral("] Client tanımlandı: ") +
                                                 sender.metadata.keys().join(QStringLiteral(", "));
        sender.send(QJsonObject{
            {QStringLiteral("op"), QStringLiteral("identified")},
            {QStringLiteral("clientId"), senderId},
        });
        return;
    }
    case DisplayFrame::Op::GetClients: {
        QJsonArray list;
        // The list includes the display that asked. An unknown address is written as null, so the
        // key is there in either case.
        for (const auto &client : m_clients) {
            list.append(QJsonObject{
                {QStringLiteral("id"), client->id},
                {QStringLiteral("connectedAt"), isoTime(client->connectedAt)},
                {QStringLiteral("ip"), client->ip ? QJsonValue(*client->ip) : QJsonValue()},
                {QStringLiteral("metadata"), client->metadata},
                {QStringLiteral("errorCount"), client->errorCount},
            });
        }
        sender.send(QJsonObject{
            {QStringLiteral("op"), QStringLiteral("clients_list")},
            {QStringLiteral("data"), list},
        });
        return;
    }
    case DisplayFrame::Op::Broadcast: {
        QJsonObject relayed{
            {QStringLiteral("op"), QStringLiteral("message")},
            {QStringLiteral("from"), senderId},
        };
        // Inserting an undefined value leaves the key out, so a broadcast without "data" is
        // relayed without it, while an explicit null is relayed as null.
        relayed.insert(QStringLiteral("data"), frame.data);
        // The sender is excluded and gets no confirmation either.
        broadcast(relayed, senderId);
        return;
    }
    case DisplayFrame::Op::SendTo: {
        if (frame.targetId.isEmpty()) {
            answerError(QStringLiteral("targetId zorunlu"));
            return;
        }
        QJsonObject relayed{
            {QStringLiteral("op"), QStringLiteral("direct_message")},
            {QStringLiteral("from"), senderId},
        };
        relayed.insert(QStringLiteral("data"), frame.data);
        // False covers an unknown id, a display that is not connected and a failed send; the
        // sender gets the same answer for all three. A display may name itself as the target.
        if (!sendToClient(frame.targetId, relayed)) {
            // The sender is found by id again, because sending can remove records, and the target
            // may be the sender itself.
            if (MarketClient *stillThere = findClient(senderId)) {
                stillThere->send(QJsonObject{
                    {QStringLiteral("op"), QStringLiteral("error")},
                    {QStringLiteral("message"),
                     QString(QStringLiteral("Hedef client bulunamadı: ") + frame.targetId)},
                });
            }
        }
        return;
    }
    case DisplayFrame::Op::GetStats:
        sender.send(QJsonObject{
            {QStringLiteral("op"), QStringLiteral("stats")},
            {QStringLiteral("data"), getStats()},
        });
        return;
    case DisplayFrame::Op::Unknown:
        qCWarning(lcMarketDisplay).noquote()
            << QStringLiteral("⚠️ Bilinmeyen operasyon: ") + frame.opText;
        // Uses the shortened op text, so an overlong op is not echoed back in full.
        answerError(QStringLiteral("Bilinmeyen operasyon: ") + frame.opText);
        return;
    }
}

void NorvikMarketWsServer::broadcast(const QJsonObject &message, const QString &exclude)
{
    if (!m_running)
        return;
    broadcastText(QJsonDocument(message).toJson(QJsonDocument::Compact), exclude);
}

// Takes finished JSON so that it is converted once and the same text goes to all targets. An empty
// exclude matches no client id, so nobody is left out.
void NorvikMarketWsServer::broadcastText(const QByteArray &compactJson, const QString &exclude)
{
    if (!m_running)
        return;
    const QString text = QString::fromUtf8(compactJson);
    // The targets are collected first because a failing send can trigger the error handler, which
    // erases from m_clients. The guarded pointers turn null if a socket is deleted meanwhile;
    // targetIds runs in parallel so the log can still name it.
    std::vector<QPointer<QWebSocket>> targets;
    std::vector<QString> targetIds;
    for (const auto &client : m_clients) {
        if (client->id == exclude || !client->isConnected())
            continue;
        targets.emplace_back(client->socket);
        targetIds.push_back(client->id);
    }
    int sent = 0;
    int failed = 0;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        QWebSocket *socket = targets[i];
        if (socket && socket->state() == QAbstractSocket::ConnectedState &&
            socket->sendTextMessage(text) > 0) {
            ++sent;
            continue;
        }
        // A failure here is logged but does not raise the display's error count, unlike one in
        // MarketClient::send.
        ++failed;
        qCWarning(lcMarketDisplay).noquote()
            << QStringLiteral("⚠️ Broadcast hatası [") + targetIds[i] + QStringLiteral("]: ") +
                   (socket ? socket->errorString() : QStringLiteral("bağlantı kapandı"));
    }
    // The summary is written only when something failed, so ordinary cart updates do not fill the
    // log.
    if (failed > 0) {
        qCWarning(lcMarketDisplay).noquote()
            << QStringLiteral("📡 Broadcast: ") + QString::number(sent) +
                   QStringLiteral(" başarılı, ") + QString::number(failed) +
                   QStringLiteral(" başarısız");
    }
}

bool NorvikMarketWsServer::sendToClient(const QString &clientId, const QJsonObject &message)
{
    MarketClient *target = findClient(clientId);
    // True means the text was handed to the socket, not that the display has shown it.
    if (!target || !target->isConnected())
        return false;
    return target->send(message);
}

QJsonObject NorvikMarketWsServer::getStats() const
{
    QJsonArray clients;
    for (const auto &client : m_clients) {
        clients.append(QJsonObject{
            {QStringLiteral("id"), client->id},
            {QStringLiteral("connectedAt"), isoTime(client->connectedAt)},
            {QStringLiteral("ip"), client->ip ? QJsonValue(*client->ip) : QJsonValue()},
            {QStringLiteral("lastPing"), isoTime(client->lastPing)},
            {QStringLiteral("errorCount"), client->errorCount},
            {QStringLiteral("metadata"), client->metadata},
        });
    }
    // While running, "port" is the one really bound; afterwards it is the one from the last
    // options. "lastError" holds the time and "lastErrorMessage" the text, both null until a first
    // error.
    return QJsonObject{
        {QStringLiteral("isRunning"), m_running},
        {QStringLiteral("port"), m_running ? int(port()) : int(m_options.port)},
        {QStringLiteral("totalClients"), qint64(m_clients.size())},
        {QStringLiteral("totalErrors"), m_totalErrors},
        {QStringLiteral("reconnectAttempts"), wsServerReconnectAttempts},
        {QStringLiteral("lastError"),
         m_lastErrorTime ? QJsonValue(isoTime(*m_lastErrorTime)) : QJsonValue()},
        {QStringLiteral("lastErrorMessage"),
         m_lastErrorMessage ? QJsonValue(*m_lastErrorMessage) : QJsonValue()},
        {QStringLiteral("clients"), clients},
    };
}

void NorvikMarketWsServer::setWelcome()
{
    // Goes to the displays already connected, so unlike the greeting in acceptWebSockets it
    // carries just the time and no client id.
    broadcast(QJsonObject{
        {QStringLiteral("op"), QStringLiteral("welcome")},
        {QStringLiteral("data"), QJsonObject{{QStringLiteral("serverTime"), isoTime(now())}}},
    });
}

QStringList NorvikMarketWsServer::clientIds() const
{
    // A copy, so callers can loop over it while displays come and go.
    QStringList ids;
    for (const auto &client : m_clients)
        ids.append(client->id);
    return ids;
}

const MarketClient *NorvikMarketWsServer::client(const QString &clientId) const
{
    // The pointer stays valid while other records are added or removed, as the list holds owning
    // pointers, but it dies with its own record. Look it up again after anything that can remove a
    // display.
    const auto it = std::find_if(m_clients.begin(), m_clients.end(),
                                 [&clientId](const auto &c) { return c->id == clientId; });
    return it == m_clients.end() ? nullptr : it->get();
}

MarketClient *NorvikMarketWsServer::findClient(const QString &clientId)
{
    // Shares the const lookup; casting const away is allowed because this method is called on a
    // non-const object.
    return const_cast<MarketClient *>(std::as_const(*this).client(clientId));
}

void NorvikMarketWsServer::heartbeat()
{
    if (!m_running)
        return;
    // One time for the whole round, so all displays are measured against the same moment.
    const QDateTime tick = now();
    const QJsonObject ping{
        {QStringLiteral("op"), QStringLiteral("ping")},
        {QStringLiteral("timestamp"), tick.toMSecsSinceEpoch()},
    };
    QStringList timedOut;
    // Loops over copied ids and looks each one up, because a failed ping can remove a display
    // during the loop.
    for (const QString &id : clientIds()) {
        MarketClient *client = findClient(id);
        if (!client)
            continue;
        // Silence of exactly the limit is still accepted. Any text or binary frame resets the
        // count, not just an answer to the ping, and a timed-out display gets no further ping.
        if (client->lastPing.secsTo(tick) > kSilenceLimitSeconds) {
            qCWarning(lcMarketDisplay).noquote() << QStringLiteral("💔 Timeout: ") + id;
            timedOut.append(id);
        } else if (client->isConnected()) {
            client->send(ping);
        }
    }
    for (const QString &id : timedOut)
        removeClient(id);
}

void NorvikMarketWsServer::removeClient(const QString &clientId)
{
    const auto it = std::find_if(m_clients.begin(), m_clients.end(),
                                 [&clientId](const auto &c) { return c->id == clientId; });
    if (it == m_clients.end())
        return;
    // The record leaves the list before its socket is touched, so a handler that runs meanwhile
    // finds no such id and a second call returns early. The local pointer keeps the record alive
    // until the end.
    const std::unique_ptr<MarketClient> client = std::move(*it);
    m_clients.erase(it);

    QWebSocket *socket = client->socket;
    // Cuts the handlers that lead back here, so the close below is not reported as a lost
    // connection.
    socket->disconnect(this);
    if (socket->state() == QAbstractSocket::ConnectedState) {
        // Closed politely: the socket goes once the display answers the close, or after a grace.
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        socket->close(m_running ? QWebSocketProtocol::CloseCodeNormal
                                : QWebSocketProtocol::CloseCodeGoingAway);
        QTimer::singleShot(wsServerCloseGraceMs, socket, &QObject::deleteLater);
    } else {
        socket->deleteLater();
    }
    // Comes last, so a slot that reads the client list sees it without this display.
    emit clientsChanged();
}

void NorvikMarketWsServer::handleError(const QString &context, const QString &error)
{
    // The count grows with each call, while the time and text describe just the latest error;
    // getStats reports all three.
    ++m_totalErrors;
    m_lastErrorTime = now();
    m_lastErrorMessage = context + QStringLiteral(": ") + error;
    qCWarning(lcMarketDisplay).noquote()
        << QStringLiteral("❌ ") + context + QStringLiteral("\n   Hata: ") + error;
}

// --- SecondScreenMixin --------------------------------------------------------------------------

SecondScreenMixin::SecondScreenMixin(NorvikMarketWsServer *server)
    : m_server(server)
{}

void SecondScreenMixin::setDisplayServer(NorvikMarketWsServer *server)
{
    // Null is allowed: the update, success and reset calls then do nothing.
    m_server = server;
}

QJsonObject SecondScreenMixin::cartMessage(const CartModel &cart)
{
    // The cart is written, read back and written again so that fields can be cleared on a copy
    // while the caller's cart stays untouched.
    const QJsonObject written = cart.toJson();
    QJsonObject data;
    try {
        CartModel copy = CartModel::fromJson(written);
        copy.cari.reset();
        data = copy.toJson();
    } catch (const std::exception &) {
        // The cart's own JSON did not read back; the written form still shows the lines.
        data = written;
    }
    // The display faces the customer: no member, warehouse or branch reaches it.
    data.insert(QStringLiteral("cari"), QJsonValue());
    // A default QJsonValue is null, so the keys stay in the message with null instead of
    // disappearing. This also covers the fallback, where the copy's fields were not cleared.
    data.insert(QStringLiteral("branch"), QJsonValue());
    // toArray and toObject return copies, so each changed item has to be put back into the array
    // and the array back into data.
    QJsonArray items = data.value(QStringLiteral("items")).toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
        QJsonObject item = items.at(i).toObject();
        item.insert(QStringLiteral("depo"), QJsonValue());
        item.insert(QStringLiteral("branch"), QJsonValue());
        items.replace(i, item);
    }
    data.insert(QStringLiteral("items"), items);
    return QJsonObject{
        {QStringLiteral("op"), QStringLiteral("cart")},
        {QStringLiteral("data"), data},
    };
}

namespace {

//! Everything of a line its display part is made from; a line with a coupon has none (its
//! coupon carries free-form maps) and is made afresh each time.
std::optional<QString> displayLineStamp(const CartItemModel &line)
{
    // A line without a uuid has no key to be cached under, so it gets no stamp either.
    if (line.kupon || line.uuid.isEmpty())
        return std::nullopt;
    const ProductModel &p = line.product;
    // The separator keeps neighbouring fields apart: without it "1" and "23" would give the same
    // stamp as "12" and "3".
    const QChar sep(0x1f);
    // Any field that changes the line's display text must be in this list, or a change to it would
    // leave the old cached text on the screen. Seventeen digits tell any two different doubles
    // apart. The two flags share one number: remove without inSale gives 2, both give 3.
    return QStringList{line.uuid,
                       p.accountNo,
                       p.objectId,
                       p.productName,
                       p.categoryId,
                       p.imageUrl,
                       p.productBarcode,
                       QString::number(p.price.kurus()),
                       QString::number(p.tax, 'g', 17),
                       QString::number(p.stockAmount, 'g', 17),
                       QString::number(int(p.remove) * 2 + int(p.inSale)),
                       QString::number(line.amount, 'g', 17),
                       QString::number(line.price.kurus()),
                       QString::number(line.tax, 'g', 17),
                       QString::number(line.discount.kurus()),
                       QString::number(line.originalPrice.kurus()),
                       QString::number(line.discountRate, 'g', 17),
                       line.giftProductId,
                       QString::number(int(line.isGift)),
                       line.depo ? line.depo->objectId() : QString()}
        .join(sep);
}

//! The display part of one line as compact text, by the rules of the whole message.
QByteArray displayLineText(const CartItemModel &line)
{
    // A cart holding just this line goes through cartMessage, so the rules about what is hidden
    // from the customer live in one place.
    CartModel single;
    single.items.append(line);
    const QJsonObject message = SecondScreenMixin::cartMessage(single);
    const QJsonObject part = message.value(QStringLiteral("data"))
                                 .toObject()
                                 .value(QStringLiteral("items"))
                                 .toArray()
                                 .at(0)
                                 .toObject();
    return QJsonDocument(part).toJson(QJsonDocument::Compact);
}

//! A text no cart holds: the header is written with it as its items, then the lines' texts take
//! its place.
const QString &displayItemsMark()
{
    // Made once per process and used for writing and for searching. It consists of ASCII letters,
    // digits and hyphens, so JSON writes it without escapes and it can be found byte for byte.
    static const QString mark =
        QStringLiteral("cart-lines-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    return mark;
}

} // namespace

// Gives the same content as cartMessage of the whole cart, but serializes anew just the lines that
// changed since the last call. The cache is updated although the method is const.
QByteArray SecondScreenMixin::cachedCartText(const CartModel &cart) const
{
    // Holds the parts of the cart outside its lines. A new cart field that the display needs must
    // be copied here too, or it shows up only in the fallback.
    CartModel header;
    header.payments = cart.payments;
    header.urunKuponlari = cart.urunKuponlari;
    header.indirimKuponu = cart.indirimKuponu;
    QJsonObject message = cartMessage(header);
    QJsonObject data = message.value(QStringLiteral("data")).toObject();
    data.insert(QStringLiteral("items"), displayItemsMark());
    message.insert(QStringLiteral("data"), data);
    QByteArray text = QJsonDocument(message).toJson(QJsonDocument::Compact);

    QByteArray lines("[");
    QHash<QString, LinePart> kept;
    kept.reserve(cart.items.size());
    for (const CartItemModel &line : cart.items) {
        // More than the opening bracket means a line was already written, so a comma is due; an
        // empty cart ends as "[]".
        if (lines.size() > 1)
            lines.append(',');
        const std::optional<QString> stamp = displayLineStamp(line);
        if (!stamp) {
            lines.append(displayLineText(line));
            continue;
        }
        auto found = m_lineParts.constFind(line.uuid);
        // The uuid alone is not enough: a line keeps it when its amount or price changes, and the
        // differing stamp then forces new text.
        if (found != m_lineParts.cend() && found->stamp == *stamp) {
            lines.append(found->text);
            kept.insert(line.uuid, *found);
            continue;
        }
        // The stamp is stored with the text it was made for, so both are replaced together.
        LinePart part{*stamp, displayLineText(line)};
        lines.append(part.text);
        kept.insert(line.uuid, std::move(part));
    }
    lines.append(']');
    // Lines that left the cart leave the cache with it.
    m_lineParts = std::move(kept);
    const QByteArray quotedMark = '"' + displayItemsMark().toLatin1() + '"';
    // Searching for the key together with the mark makes sure that the value of "items" is
    // replaced and nothing else.
    const QByteArray itemsAt = QByteArrayLiteral("\"items\":") + quotedMark;
    const qsizetype at = text.indexOf(itemsAt);
    if (at < 0)
        return QJsonDocument(cartMessage(cart)).toJson(QJsonDocument::Compact);
    // The 8 skips "items": with its two quotes and the colon, so the key stays and the quoted mark
    // gives way to the array.
    text.replace(at + 8, quotedMark.size(), lines);
    return text;
}

void SecondScreenMixin::updateSecondScreen(const CartModel &cart) const
{
    // Checked here although broadcastText checks it too, so that no cart text is built while the
    // server is stopped.
    if (m_server && m_server->isRunning())
        m_server->broadcastText(cachedCartText(cart));
}

void SecondScreenMixin::successSecondScreen() const
{
    // Needs no running check, as broadcast returns by itself when the server is stopped.
    if (m_server) {
        m_server->broadcast(QJsonObject{
            {QStringLiteral("op"), QStringLiteral("success")},
            {QStringLiteral("data"), QJsonObject()},
        });
    }
}

void SecondScreenMixin::resetSecondScreen() const
{
    if (m_server) {
        // Sends the same op as the greeting but with empty data: no client id and no server time.
        m_server->broadcast(QJsonObject{
            {QStringLiteral("op"), QStringLiteral("welcome")},
            {QStringLiteral("data"), QJsonObject()},
        });
    }
}

} // namespace norvikmarket
