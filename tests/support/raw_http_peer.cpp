/*
 * Accepts loopback connections, gathers the bytes each client sends until one whole request is
 * there, records it, and then answers, hangs up or stays silent. `accept` hands a socket to
 * `readFrom`, which joins the new bytes to those left from earlier reads and lets `takeRawRequest`
 * cut a request off the front. NeverRead is decided when the connection is accepted, the other
 * behaviours when a request is complete, so a test sets the behaviour before its client connects.
 */
#include "support/raw_http_peer.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace testsupport {

namespace {
// The unfinished bytes live on the socket itself as a dynamic property, so parallel connections
// never mix and the bytes go away with their socket.
const char *kBufferProperty = "rawHttpPeerBuffer";
}

QByteArray RawRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QByteArray();
}

std::optional<RawRequest> takeRawRequest(QByteArray &buffer)
{
    // Without the blank line the head is still arriving, so the buffer is left untouched for the
    // next read.
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;

    RawRequest request;
    // Splitting at the line feed leaves a carriage return at the end of a line; `trimmed` takes it
    // off.
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("content-length", Qt::CaseInsensitive) == 0)
            contentLength = value.toLongLong();
    }
    // With the blank line found at byte 50 and a Content-Length of 10, the request is whole at 50
    // + 4 + 10 = 64 bytes. Without the header the length stays 0 and the body is empty.
    if (buffer.size() < headEnd + 4 + contentLength)
        return std::nullopt;
    request.body = buffer.mid(headEnd + 4, contentLength);
    buffer.remove(0, headEnd + 4 + contentLength);
    return request;
}

RawHttpPeer::RawHttpPeer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &RawHttpPeer::accept);
}

RawHttpPeer::~RawHttpPeer() = default;

bool RawHttpPeer::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

void RawHttpPeer::close()
{
    m_server.close();
}

QUrl RawHttpPeer::baseUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port());
    return url;
}

void RawHttpPeer::setAnswer(int status, QByteArray body)
{
    m_status = status;
    m_body = std::move(body);
}

void RawHttpPeer::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++m_connections;
        socket->setParent(this);
        // This socket gets no `readyRead` or `disconnected` handler, so it stays until the peer
        // itself is destroyed.
        if (m_behaviour == Behaviour::NeverRead) {
            // Keep the socket open and unread: the client's send buffer fills up.
            socket->setReadBufferSize(1);
            continue;
        }
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes that came before the connect above may have no `readyRead` left to announce them.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void RawHttpPeer::readFrom(QTcpSocket *socket)
{
    QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    std::optional<RawRequest> taken = takeRawRequest(buffer);
    socket->setProperty(kBufferProperty, buffer);
    if (!taken)
        return;
    m_requests.append(std::move(*taken));

    switch (m_behaviour) {
    case Behaviour::Answer: {
        QByteArray out = "HTTP/1.1 " + QByteArray::number(m_status) + " X\r\n";
        out += "Content-Type: application/json\r\n";
        out += "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n";
        out += m_body;
        socket->write(out);
        // Closes after the written answer has gone out, whereas the `abort` below drops the
        // connection at once.
        socket->disconnectFromHost();
        break;
    }
    case Behaviour::CloseAfterRequest:
        socket->abort();
        break;
    case Behaviour::Silent:
    case Behaviour::NeverRead:
        break;
    }
}

} // namespace testsupport
