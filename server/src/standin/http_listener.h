#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrlQuery>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace standin {

class HttpConnection;

//! One parsed HTTP/1.1 request. Header names are lower case.
struct HttpRequest
{
    QByteArray method;
    QString path; //!< percent-decoded path without the query
    QUrlQuery query;
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;
    QHostAddress peer;

    QByteArray header(const QByteArray &lowerCaseName) const
    {
        return headers.value(lowerCaseName);
    }
};

//! What goes back on the wire: a status and a body (JSON unless said otherwise).
struct HttpResponse
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = QByteArrayLiteral("application/json; charset=utf-8");
};

//! Answers one request, now or later. Outlives the connection safely: once the peer has gone,
//! sending or dropping does nothing.
class HttpResponder
{
public:
    explicit HttpResponder(HttpConnection *connection);

    void send(const HttpResponse &response);
    //! Closes the connection without an answer, as a crashed or unreachable server would.
    void drop();
    bool isConnected() const;

private:
    QPointer<HttpConnection> m_connection;
};

using RequestHandler = std::function<void(const HttpRequest &, HttpResponder)>;
//! Takes over a socket whose pending request asks for a WebSocket upgrade; the handshake
//! bytes are still unread. Returns false to let the request be answered as plain HTTP.
using UpgradeHandler = std::function<bool(QTcpSocket *, const HttpRequest &)>;

//! A small HTTP/1.1 server: keep-alive, Content-Length bodies, one request at a time per
//! connection so that a delayed answer cannot overtake the next one.
//! QHttpServer 6.4 cannot answer after the handler has returned or drop a connection on
//! purpose, and test mode needs both.
class HttpListener : public QObject
{
    Q_OBJECT
public:
    explicit HttpListener(QObject *parent = nullptr);
    ~HttpListener() override;

    void setRequestHandler(RequestHandler handler) { m_handler = std::move(handler); }
    void setUpgradeHandler(UpgradeHandler handler) { m_upgradeHandler = std::move(handler); }

    //! Returns the bound port, or 0 when the address/port could not be bound.
    quint16 listen(const QHostAddress &address, quint16 port);
    void close();
    QString errorString() const;

private:
    friend class HttpConnection;
    void acceptPending();

    QTcpServer *m_server = nullptr;
    RequestHandler m_handler;
    UpgradeHandler m_upgradeHandler;
};

//! Internal: the state of one client connection.
class HttpConnection : public QObject
{
    Q_OBJECT
public:
    HttpConnection(QTcpSocket *socket, HttpListener *listener);

    void send(const HttpResponse &response);
    void drop();

private:
    enum class State { Headers, Body, Waiting };

    void readAvailable();
    bool parseHead(const QByteArray &head);
    void refuse(int status, const char *message);

    QTcpSocket *m_socket;
    HttpListener *m_listener;
    State m_state = State::Headers;
    HttpRequest m_request;
    qint64 m_bodyRemaining = 0;
    bool m_closeAfterReply = false;
};

QByteArray httpReasonPhrase(int status);

} // namespace standin
