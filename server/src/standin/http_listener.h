#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrlQuery>
#include <functional>
#include <optional>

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

//! Reads the head of one request: the request line and the header lines, without the blank
//! line that ends them. None when it is malformed. `closeAfterReply`, when given, tells whether
//! the connection ends after the answer (Connection: close, or HTTP/1.0 without keep-alive).
//! Pure, so that the fuzz harness reads heads exactly as a connection does.
std::optional<HttpRequest> parseRequestHead(const QByteArray &head,
                                            bool *closeAfterReply = nullptr);

//! How many body bytes follow a request head, or the refusal that ends the connection.
struct BodyLength
{
    qint64 length = 0;
    int refusalStatus = 0;            //!< 0: read `length` bytes; else answer this and close
    const char *refusalText = nullptr; //!< the refusal's error text
};

//! The body length a parsed head announces (Content-Length; no Transfer-Encoding).
BodyLength requestBodyLength(const HttpRequest &request);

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
