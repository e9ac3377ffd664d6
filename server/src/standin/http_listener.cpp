#include "standin/http_listener.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

namespace standin {

Q_LOGGING_CATEGORY(lcHttp, "stravon.standin.http", QtInfoMsg)

namespace {
constexpr qint64 kMaxHeadBytes = 64 * 1024;
// What a refused connection still reads of a body it will not use before it closes: closing
// with unread bytes would reset the connection and could take the answer with it.
constexpr qint64 kMaxDrainBytes = 64 * 1024 * 1024;
// An answer goes out in slices of this size, the next once the socket holds less than one.
constexpr qint64 kWriteSlice = 256 * 1024;
} // namespace

QByteArray httpReasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 409:
        return "Conflict";
    case 413:
        return "Payload Too Large";
    case 422:
        return "Unprocessable Entity";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return status < 400 ? "OK" : "Error";
    }
}

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A header name is a token: letters, digits and a few marks; no blanks, controls or colons.
bool isToken(const QByteArray &name)
{
    if (name.isEmpty())
        return false;
    for (const char c : name) {
        const bool alphanumeric =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alphanumeric && !QByteArrayView("!#$%&'*+-.^_`|~").contains(c))
            return false;
    }
    return true;
}

// Listener refusals: the envelope of every other refusal, with a Turkish text.
QByteArray refusalBody(const QString &text)
{
    return QJsonDocument(
               QJsonObject{{QStringLiteral("success"), false}, {QStringLiteral("error"), text}})
        .toJson(QJsonDocument::Compact);
}

QString malformedRequest()
{
    return QStringLiteral("İstek okunamadı.");
}

QString headTooLarge()
{
    return QStringLiteral("İstek başlığı çok büyük.");
}

QString requestTimedOut()
{
    return QStringLiteral("İstek zamanında tamamlanmadı.");
}

QString sizeText(qint64 bytes)
{
    if (bytes >= 1024 * 1024)
        return QString::number(bytes / (1024 * 1024)) + QStringLiteral(" MB");
    return QString::number(std::max<qint64>(1, bytes / 1024)) + QStringLiteral(" KB");
}

} // namespace

std::optional<HttpRequest> parseRequestHead(const QByteArray &head, bool *closeAfterReply)
{
    HttpRequest request;
    const QList<QByteArray> lines = head.split('\n');
    // A line ends in CR LF. A CR anywhere else (or a NUL) is how a request passes a second
    // header, or a second request, past a peer that reads lines differently.
    // The head comes without the CR LF that ends its last line, so that line keeps no CR.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &raw = lines.at(i);
        const bool last = i + 1 == lines.size();
        const QByteArrayView body =
            !last && raw.endsWith('\r') ? QByteArrayView(raw).chopped(1) : QByteArrayView(raw);
        if (body.contains('\r') || body.contains('\0'))
            return std::nullopt;
    }
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1."))
        return std::nullopt;
    request.method = requestLine.at(0).toUpper();

    // The target is an absolute path. Read on its own, "//api/x" would name the host "api" and
    // leave the path "/x"; under a fixed authority it stays the path it is.
    const QUrl target(
        QString(QStringLiteral("http://standin") + QString::fromLatin1(requestLine.at(1))),
        QUrl::StrictMode);
    if (!target.isValid() || !requestLine.at(1).startsWith('/'))
        return std::nullopt;
    request.path = target.path(QUrl::FullyDecoded);
    request.query = QUrlQuery(target.query(QUrl::FullyEncoded));

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &raw = lines.at(i);
        // A continuation line (obsolete folding) would be read as a header of its own.
        if (!raw.isEmpty() && isBlank(raw.front()))
            return std::nullopt;
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || !isToken(line.left(colon)))
            return std::nullopt;
        const QByteArray name = line.left(colon).toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // A header sent twice keeps both values, as a list: a second Content-Length must not
        // silently replace the first.
        const auto existing = request.headers.find(name);
        if (existing == request.headers.end() || existing->isEmpty())
            request.headers.insert(name, value);
        else if (!value.isEmpty())
            *existing += ", " + value;
    }

    if (closeAfterReply) {
        const QByteArray connectionHeader = request.header("connection").toLower();
        *closeAfterReply = connectionHeader == "close" ||
                           (requestLine.at(2) == "HTTP/1.0" && connectionHeader != "keep-alive");
    }
    return request;
}

BodyLength requestBodyLength(const HttpRequest &request, qint64 maxBodyBytes)
{
    const bool hasLength = request.headers.contains("content-length");
    if (request.headers.contains("transfer-encoding")) {
        // Both at once is how a request hides a second one inside its body.
        if (hasLength)
            return {0, 400, QStringLiteral("İstek gövdesinin uzunluğu belirsiz.")};
        return {0, 411,
                QStringLiteral("Parçalı (chunked) gövde kabul edilmiyor; gövde "
                               "Content-Length ile gönderilmelidir.")};
    }
    if (!hasLength)
        return {0, 0, {}};

    // One value, or the same value repeated ("5, 5"); digits only.
    qint64 length = -1;
    const QList<QByteArray> values = request.header("content-length").split(',');
    for (const QByteArray &item : values) {
        const QByteArray digits = item.trimmed();
        bool ok = !digits.isEmpty() && digits.size() <= 18;
        for (const char c : digits)
            ok = ok && c >= '0' && c <= '9';
        const qint64 value = ok ? digits.toLongLong(&ok) : -1;
        if (!ok || (length >= 0 && value != length))
            return {0, 400, QStringLiteral("İstekteki Content-Length değeri geçersiz.")};
        length = value;
    }
    if (length > maxBodyBytes) {
        return {0, 413,
                QStringLiteral("Gönderilen veri çok büyük; en fazla %1 gönderilebilir.")
                    .arg(sizeText(maxBodyBytes))};
    }
    return {length, 0, {}};
}

HttpResponder::HttpResponder(HttpConnection *connection)
    : m_connection(connection)
{}

void HttpResponder::send(const HttpResponse &response)
{
    if (m_connection)
        m_connection->send(response);
}

void HttpResponder::drop()
{
    if (m_connection)
        m_connection->drop();
}

bool HttpResponder::isConnected() const
{
    return !m_connection.isNull();
}

HttpListener::HttpListener(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &HttpListener::acceptPending);
}

HttpListener::~HttpListener()
{
    // The connections leave the per-address count as they go, which must still exist then.
    const auto connections = findChildren<HttpConnection *>(Qt::FindDirectChildrenOnly);
    qDeleteAll(connections);
}

quint16 HttpListener::listen(const QHostAddress &address, quint16 port)
{
    if (!m_server->listen(address, port))
        return 0;
    return m_server->serverPort();
}

void HttpListener::close()
{
    m_server->close();
    // Open connections belong to this listener; closing them makes a stopped server look
    // stopped to clients that keep connections alive.
    const auto connections = findChildren<HttpConnection *>(Qt::FindDirectChildrenOnly);
    for (HttpConnection *connection : connections)
        connection->drop();
}

QString HttpListener::errorString() const
{
    return m_server->errorString();
}

int HttpListener::connectionCount() const
{
    int count = 0;
    for (const int perAddress : m_perAddress)
        count += perAddress;
    return count;
}

void HttpListener::acceptPending()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        const QHostAddress peer = socket->peerAddress();
        if (m_perAddress.value(peer) >= m_limits.maxConnectionsPerAddress) {
            // Debug only: a flood would otherwise flood the log too.
            qCDebug(lcHttp) << "[standin] connection refused: too many from one address";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_perAddress[peer];
        new HttpConnection(socket, this);
    }
}

void HttpListener::release(const QHostAddress &peer)
{
    const auto it = m_perAddress.find(peer);
    if (it == m_perAddress.end())
        return;
    if (--*it <= 0)
        m_perAddress.erase(it);
}

HttpConnection::HttpConnection(QTcpSocket *socket, HttpListener *listener)
    : QObject(listener)
    , m_socket(socket)
    , m_listener(listener)
    , m_limits(listener->m_limits)
    , m_peer(socket->peerAddress())
    , m_counted(true)
    , m_timer(new QTimer(this))
{
    socket->setParent(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &HttpConnection::timedOut);
    watchSocket();
    // The head of the first request is due from the start: a connection that sends nothing
    // holds a place as much as one that sends slowly.
    m_timer->start(m_limits.headerTimeoutMs);
    if (socket->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &HttpConnection::readAvailable);
}

void HttpConnection::watchSocket()
{
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::readAvailable);
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] {
        if (m_state == State::Sending) {
            m_timer->start(m_limits.idleTimeoutMs);
            pump();
        } else if (m_state == State::Draining && m_drainRemaining <= 0) {
            endWriting();
        }
    });
}

HttpConnection::~HttpConnection()
{
    leaveListener();
}

void HttpConnection::leaveListener()
{
    if (!m_counted)
        return;
    m_counted = false;
    m_listener->release(m_peer);
}

void HttpConnection::timedOut()
{
    if (!m_socket)
        return;
    switch (m_state) {
    case State::Headers:
        if (m_headStarted || m_socket->bytesAvailable() > 0) {
            qCInfo(lcHttp) << "[standin] request head timed out";
            refuse(408, requestTimedOut());
            return;
        }
        // Nothing begun: an idle kept-alive connection, or one that never sent a byte.
        m_socket->disconnectFromHost();
        return;
    case State::Body:
        qCInfo(lcHttp) << "[standin] request body stalled";
        refuse(408, requestTimedOut());
        return;
    case State::Waiting:
        return;
    case State::Sending:
        // The peer has taken nothing of the answer for the idle time.
        qCInfo(lcHttp) << "[standin] answer not taken; connection closed";
        drop();
        return;
    case State::Draining:
        drop();
        return;
    }
}

void HttpConnection::readAvailable()
{
    while (m_socket && m_socket->state() == QAbstractSocket::ConnectedState) {
        if (m_state == State::Waiting || m_state == State::Sending)
            return;
        if (m_state == State::Draining) {
            drain();
            return;
        }

        if (m_state == State::Headers) {
            // Peek rather than read: a WebSocket upgrade must reach its handler unread.
            const QByteArray pending = m_socket->peek(kMaxHeadBytes);
            if (pending.isEmpty())
                return;
            if (!m_headStarted) {
                // The head's time runs from its first byte, however slowly the rest follows.
                m_headStarted = true;
                m_timer->start(m_limits.headerTimeoutMs);
            }
            const qsizetype end = pending.indexOf("\r\n\r\n");
            if (end < 0) {
                if (pending.size() >= kMaxHeadBytes)
                    refuse(431, headTooLarge());
                return;
            }
            std::optional<HttpRequest> head =
                parseRequestHead(pending.left(end), &m_closeAfterReply);
            if (!head) {
                m_socket->read(end + 4);
                refuse(400, malformedRequest());
                return;
            }
            m_request = std::move(*head);
            m_request.peer = m_peer;
            m_headOnly = m_request.method == "HEAD";
            const QByteArray upgrade = m_request.header("upgrade").toLower();
            if (upgrade == "websocket" && m_listener->m_upgradeHandler) {
                QTcpSocket *socket = m_socket;
                disconnect(socket, nullptr, this, nullptr);
                m_socket = nullptr;
                socket->setParent(nullptr);
                if (m_listener->m_upgradeHandler(socket, m_request)) {
                    // The WebSocket lives on without this connection, but keeps its place in
                    // the count of its address until the socket goes: upgrading must not be a
                    // way round the cap.
                    m_timer->stop();
                    m_counted = false;
                    const auto released = std::make_shared<bool>(false);
                    const auto release = [listener = m_listener, peer = m_peer, released] {
                        if (!*released) {
                            *released = true;
                            listener->release(peer);
                        }
                    };
                    connect(socket, &QAbstractSocket::disconnected, m_listener, release);
                    connect(socket, &QObject::destroyed, m_listener, release);
                    deleteLater();
                    return;
                }
                // Not taken: answer it as an ordinary request.
                m_socket = socket;
                socket->setParent(this);
                watchSocket();
            }
            m_socket->read(end + 4);
            const BodyLength length = requestBodyLength(m_request, m_limits.maxBodyBytes);
            if (length.refusalStatus != 0) {
                // A body of a known length (too large) is read and dropped after the answer.
                bool lengthKnown = false;
                const qint64 declared = m_request.header("content-length").toLongLong(&lengthKnown);
                refuse(length.refusalStatus, length.refusalText,
                       lengthKnown && declared > 0 ? declared : 0);
                return;
            }
            m_bodyRemaining = length.length;
            m_state = State::Body;
            m_timer->start(m_limits.idleTimeoutMs);
        }

        if (m_state == State::Body) {
            if (m_bodyRemaining > 0) {
                const QByteArray chunk = m_socket->read(m_bodyRemaining);
                m_request.body += chunk;
                m_bodyRemaining -= chunk.size();
                if (!chunk.isEmpty())
                    m_timer->start(m_limits.idleTimeoutMs);
                if (m_bodyRemaining > 0)
                    return;
            }
            m_state = State::Waiting;
            m_timer->stop();
            if (m_listener->m_handler)
                m_listener->m_handler(m_request, HttpResponder(this));
            else
                send(HttpResponse{503, QByteArrayLiteral("{}")});
        }
    }
}

void HttpConnection::refuse(int status, const QString &message, qint64 drainBytes)
{
    qCInfo(lcHttp) << "[standin] refusing request with" << status;
    m_closeAfterReply = true;
    m_state = State::Waiting;
    m_drainRemaining = std::min(drainBytes, kMaxDrainBytes);
    send(HttpResponse{status, refusalBody(message)});
}

void HttpConnection::drain()
{
    // Whatever has arrived goes, counted against the body still expected (if any).
    while (m_socket && m_socket->bytesAvailable() > 0) {
        const qint64 dropped = m_socket->skip(std::min(m_socket->bytesAvailable(), qint64(65536)));
        if (dropped <= 0)
            break;
        m_drainRemaining -= dropped;
    }
    if (m_socket && m_drainRemaining <= 0)
        endWriting();
}

void HttpConnection::endWriting()
{
    // Closing outright while the peer may still be sending (a slow head, a body it has not
    // finished) resets the connection, and a reset can take the answer with it. So our side
    // says its end once the answer has left, and keeps dropping what arrives until the peer
    // closes too or the head's time runs out.
    if (!m_socket || m_writeEnded)
        return;
#ifdef Q_OS_UNIX
    if (m_socket->bytesToWrite() > 0)
        return; // again from bytesWritten
    m_writeEnded = true;
    ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
#else
    m_writeEnded = true;
    m_socket->disconnectFromHost();
#endif
}

void HttpConnection::send(const HttpResponse &response)
{
    if (!m_socket || m_state != State::Waiting)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      httpReasonPhrase(response.status) + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    // A HEAD answer announces the length of the body it leaves out.
    if (response.stream)
        head += "Transfer-Encoding: chunked\r\n";
    else
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    if (response.retryAfterSeconds > 0)
        head += "Retry-After: " + QByteArray::number(response.retryAfterSeconds) + "\r\n";
    for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    head += m_closeAfterReply ? QByteArrayLiteral("Connection: close\r\n")
                              : QByteArrayLiteral("Connection: keep-alive\r\n");
    head += "\r\n";
    if (m_headOnly || (!response.stream && response.body.size() <= kWriteSlice)) {
        m_socket->write(m_headOnly ? head : head + response.body);
        finishAnswer();
        return;
    }
    // A large answer leaves in slices as the peer takes them: one write would copy it whole
    // into the socket's buffer at once.
    m_socket->write(head);
    m_state = State::Sending;
    m_outgoing = response.stream ? QByteArray() : response.body;
    m_outgoingAt = 0;
    m_stream = response.stream;
    m_pieceAsked = false;
    m_streamEnded = false;
    m_timer->start(m_limits.idleTimeoutMs);
    pump();
}

void HttpConnection::pump()
{
    while (m_socket && m_state == State::Sending && m_socket->bytesToWrite() < kWriteSlice) {
        if (m_outgoingAt < m_outgoing.size()) {
            const qint64 slice = std::min(kWriteSlice, m_outgoing.size() - m_outgoingAt);
            m_socket->write(m_outgoing.constData() + m_outgoingAt, slice);
            m_outgoingAt += slice;
            continue;
        }
        m_outgoing.clear();
        m_outgoingAt = 0;
        if (m_stream && !m_streamEnded) {
            askPiece();
            return;
        }
        if (m_stream)
            m_socket->write("0\r\n\r\n");
        m_stream.reset();
        finishAnswer();
        return;
    }
}

void HttpConnection::askPiece()
{
    if (m_pieceAsked)
        return;
    m_pieceAsked = true;
    const QPointer<HttpConnection> self(this);
    HttpListener *listener = m_listener;
    auto job = [self, listener, stream = m_stream] {
        QByteArray piece;
        bool failed = false;
        try {
            piece = stream->next();
        } catch (const std::exception &failure) {
            qCWarning(lcHttp) << "[standin] streamed answer failed:" << failure.what();
            failed = true;
        } catch (...) {
            // Whatever else it throws ends this answer only, never the worker and the server.
            qCWarning(lcHttp)
                << "[standin] streamed answer failed: an exception of an unknown type";
            failed = true;
        }
        QMetaObject::invokeMethod(
            listener,
            [self, piece, failed] {
                if (self)
                    self->takePiece(piece, failed);
            },
            Qt::QueuedConnection);
    };
    if (m_listener->m_runner)
        m_listener->m_runner(std::move(job));
    else
        job();
}

void HttpConnection::takePiece(const QByteArray &piece, bool failed)
{
    m_pieceAsked = false;
    if (!m_socket || m_state != State::Sending)
        return;
    if (failed) {
        // The head has gone out with its status: the peer must not take a cut body as whole.
        drop();
        return;
    }
    if (piece.isEmpty())
        m_streamEnded = true;
    else
        m_outgoing = QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    pump();
}

void HttpConnection::finishAnswer()
{
    if (m_closeAfterReply) {
        // Closing with unread bytes would reset the connection, and a reset can take the
        // answer with it: what has arrived is dropped, and a body that the peer is still
        // sending is read to its end first (within the head's time).
        m_state = State::Draining;
        m_timer->start(m_limits.headerTimeoutMs);
        drain();
        return;
    }
    m_state = State::Headers;
    m_request = HttpRequest();
    m_headOnly = false;
    m_headStarted = false;
    m_timer->start(m_limits.idleTimeoutMs);
    // A pipelined request may already be buffered; it gets no readyRead of its own.
    if (m_socket->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &HttpConnection::readAvailable);
}

void HttpConnection::drop()
{
    if (!m_socket)
        return;
    m_socket->abort();
    deleteLater();
}

} // namespace standin
