#include "standin/http_listener.h"

#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace standin {

Q_LOGGING_CATEGORY(lcHttp, "stravon.standin.http", QtInfoMsg)

namespace {
constexpr qint64 kMaxHeadBytes = 64 * 1024;
constexpr qint64 kMaxBodyBytes = 32 * 1024 * 1024;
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

std::optional<HttpRequest> parseRequestHead(const QByteArray &head, bool *closeAfterReply)
{
    HttpRequest request;
    const QList<QByteArray> lines = head.split('\n');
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
        const QByteArray line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return std::nullopt;
        request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }

    if (closeAfterReply) {
        const QByteArray connectionHeader = request.header("connection").toLower();
        *closeAfterReply = connectionHeader == "close" ||
                           (requestLine.at(2) == "HTTP/1.0" && connectionHeader != "keep-alive");
    }
    return request;
}

BodyLength requestBodyLength(const HttpRequest &request)
{
    if (!request.header("transfer-encoding").isEmpty())
        return {0, 501, "chunked bodies are not supported"};
    bool ok = true;
    const QByteArray lengthHeader = request.header("content-length");
    const qint64 length = lengthHeader.isEmpty() ? 0 : lengthHeader.trimmed().toLongLong(&ok);
    if (!ok || length < 0)
        return {0, 400, "bad content length"};
    if (length > kMaxBodyBytes)
        return {0, 413, "body too large"};
    return {length, 0, nullptr};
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

HttpListener::~HttpListener() = default;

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

void HttpListener::acceptPending()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection())
        new HttpConnection(socket, this);
}

HttpConnection::HttpConnection(QTcpSocket *socket, HttpListener *listener)
    : QObject(listener)
    , m_socket(socket)
    , m_listener(listener)
{
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::readAvailable);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    if (socket->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &HttpConnection::readAvailable);
}

void HttpConnection::readAvailable()
{
    while (m_socket && m_socket->state() == QAbstractSocket::ConnectedState) {
        if (m_state == State::Waiting)
            return;

        if (m_state == State::Headers) {
            // Peek rather than read: a WebSocket upgrade must reach its handler unread.
            const QByteArray pending = m_socket->peek(kMaxHeadBytes);
            const qsizetype end = pending.indexOf("\r\n\r\n");
            if (end < 0) {
                if (pending.size() >= kMaxHeadBytes)
                    refuse(431, "request head too large");
                return;
            }
            std::optional<HttpRequest> head = parseRequestHead(pending.left(end), &m_closeAfterReply);
            if (!head) {
                refuse(400, "malformed request");
                return;
            }
            m_request = std::move(*head);
            m_request.peer = m_socket->peerAddress();
            const QByteArray upgrade = m_request.header("upgrade").toLower();
            if (upgrade == "websocket" && m_listener->m_upgradeHandler) {
                QTcpSocket *socket = m_socket;
                disconnect(socket, nullptr, this, nullptr);
                m_socket = nullptr;
                socket->setParent(nullptr);
                if (m_listener->m_upgradeHandler(socket, m_request)) {
                    deleteLater();
                    return;
                }
                // Not taken: answer it as an ordinary request.
                m_socket = socket;
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::readAvailable);
                connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
            }
            m_socket->read(end + 4);
            const BodyLength length = requestBodyLength(m_request);
            if (length.refusalStatus != 0) {
                refuse(length.refusalStatus, length.refusalText);
                return;
            }
            m_bodyRemaining = length.length;
            m_state = State::Body;
        }

        if (m_state == State::Body) {
            if (m_bodyRemaining > 0) {
                const QByteArray chunk = m_socket->read(m_bodyRemaining);
                m_request.body += chunk;
                m_bodyRemaining -= chunk.size();
                if (m_bodyRemaining > 0)
                    return;
            }
            m_state = State::Waiting;
            if (m_listener->m_handler)
                m_listener->m_handler(m_request, HttpResponder(this));
            else
                send(HttpResponse{503, QByteArrayLiteral("{}")});
        }
    }
}

void HttpConnection::refuse(int status, const char *message)
{
    qCInfo(lcHttp) << "[standin] refusing request:" << message;
    m_closeAfterReply = true;
    m_state = State::Waiting;
    send(HttpResponse{status, QByteArrayLiteral("{\"success\":false,\"error\":\"") + message +
                                  QByteArrayLiteral("\"}")});
}

void HttpConnection::send(const HttpResponse &response)
{
    if (!m_socket || m_state != State::Waiting)
        return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                     httpReasonPhrase(response.status) + "\r\n";
    out += "Content-Type: " + response.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += m_closeAfterReply ? QByteArrayLiteral("Connection: close\r\n")
                             : QByteArrayLiteral("Connection: keep-alive\r\n");
    out += "\r\n";
    out += response.body;
    m_socket->write(out);

    if (m_closeAfterReply) {
        m_socket->disconnectFromHost();
        return;
    }
    m_state = State::Headers;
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
