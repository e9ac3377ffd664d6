/*
 * Serves fixed routes over plain HTTP on a QTcpServer, driven by the event loop. An accepted
 * socket gathers bytes in a property of its own until takeRawRequest yields a request, which is
 * recorded, announced and then answered from the route table. Once the answer is written the
 * server closes the connection, except for a hanging route, which stays open without a byte.
 */
#include "support/loopback_file_server.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace testsupport {

namespace {
const char *kBufferProperty = "loopbackFileServerBuffer";

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}
} // namespace

QString requestPath(const RawRequest &request)
{
    const QByteArray target = request.target;
    const qsizetype query = target.indexOf('?');
    // "/a.pdf?page=2" gives "/a.pdf". Percent escapes stay as sent, so a route must be spelled as
    // the client requests it.
    return QString::fromUtf8(query < 0 ? target : target.left(query));
}

LoopbackFileServer::LoopbackFileServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackFileServer::accept);
}

LoopbackFileServer::~LoopbackFileServer() = default;

bool LoopbackFileServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

void LoopbackFileServer::close()
{
    // Stops listening only: accepted connections are still served, and routes and recorded
    // requests remain.
    m_server.close();
}

QUrl LoopbackFileServer::url(const QString &path) const
{
    // The path goes in last, so an escape in it such as "%20" is not taken for a placeholder.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

void LoopbackFileServer::setRoute(const QString &path, FileRoute route)
{
    m_routes.insert(path, std::move(route));
}

void LoopbackFileServer::removeRoute(const QString &path)
{
    m_routes.remove(path);
}

int LoopbackFileServer::requestCount(const QString &path) const
{
    int count = 0;
    for (const RawRequest &request : m_requests) {
        if (requestPath(request) == path)
            ++count;
    }
    return count;
}

void LoopbackFileServer::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes that came before readyRead was connected would otherwise wait for a signal already
        // missed.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void LoopbackFileServer::readFrom(QTcpSocket *socket)
{
    if (socket->property("answered").toBool()) {
        socket->readAll(); // one request per connection; what follows is dropped
        return;
    }
    // A request may arrive in pieces, so the bytes kept from earlier reads go in front of the new
    // ones.
    QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    std::optional<RawRequest> taken = takeRawRequest(buffer);
    socket->setProperty(kBufferProperty, buffer);
    if (!taken)
        return;
    // Marked before the signal, so that a slot running an event loop cannot get a second request
    // answered on this socket.
    socket->setProperty("answered", true);
    m_requests.append(*taken);
    // The route is looked up after this, so a directly connected slot can still set or change it
    // for this very request.
    emit requestReceived(*taken);
    answer(socket, *taken);
}

void LoopbackFileServer::answer(QTcpSocket *socket, const RawRequest &request)
{
    const auto it = m_routes.constFind(requestPath(request));
    FileRoute route;
    if (it != m_routes.constEnd()) {
        // A copy, so changing the route later does not touch an answer under way.
        route = *it;
    } else {
        route.status = 404;
        route.contentType = QByteArrayLiteral("text/plain");
        route.body = QByteArrayLiteral("not found");
    }
    if (route.delivery == FileRoute::Delivery::Hang)
        return;

    const bool head = request.method == "HEAD";
    const bool bodyless = head || route.status == 204 || route.status == 304;
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reasonPhrase(route.status) + "\r\n";
    if (!route.contentType.isEmpty() && route.status != 204)
        out += "Content-Type: " + route.contentType + "\r\n";
    // A HEAD answer still gives the length of the body it leaves out.
    if (route.delivery != FileRoute::Delivery::NoLength && route.status != 204)
        out += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    for (const auto &[name, value] : route.headers)
        out += name + ": " + value + "\r\n";
    out += "Connection: close\r\n\r\n";
    socket->write(out);
    if (bodyless) {
        socket->disconnectFromHost();
        return;
    }
    if (route.delivery != FileRoute::Delivery::Slow) {
        socket->write(route.body);
        // Closes once the pending bytes are written, so the body is not cut short; without a
        // Content-Length this close marks its end.
        socket->disconnectFromHost();
        return;
    }
    // The body trickles out; the timer dies with the socket.
    auto *timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    const QByteArray body = route.body;
    // At least one byte per tick, or a chunk of 0 would never reach the end.
    const int chunk = std::max(1, route.slowChunk);
    connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body, chunk] {
        if (socket->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            return;
        }
        socket->write(body.mid(*sent, chunk));
        *sent += chunk;
        // With 2500 bytes and chunks of 1024, the ticks send 1024, 1024 and 452; the count is then
        // 3072 and the connection closes. An empty body closes on the first tick.
        if (*sent >= body.size()) {
            timer->stop();
            socket->disconnectFromHost();
        }
    });
    timer->start(route.slowIntervalMs);
}

} // namespace testsupport
