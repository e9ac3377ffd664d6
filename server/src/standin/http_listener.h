#pragma once

#include "standin/body_stream.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrlQuery>
#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;
class QTimer;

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
    //! Sent as "Retry-After" when above 0.
    qint64 retryAfterSeconds = 0;
    //! When set, the body comes from here piece by piece (chunked) and `body` is not sent.
    std::shared_ptr<BodyStream> stream = {};
    //! Further header lines, sent as they are (a stored file's "Content-Disposition").
    QList<QPair<QByteArray, QByteArray>> headers = {};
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

//! The limits of the listener. Defaults suit a server; tests set short times.
struct HttpLimits
{
    //! How long a request head may take: from the connection's start, or from the first byte of
    //! a request that follows on a kept-alive connection. A late head is answered 408 and closed.
    int headerTimeoutMs = 10'000;
    //! How long a kept-alive connection may wait for its next request, and a body may stall
    //! between two reads, before the connection closes.
    int idleTimeoutMs = 60'000;
    //! Open connections from one address; further ones are closed at once.
    int maxConnectionsPerAddress = 64;
    //! The largest body read; a larger one is answered 413.
    qint64 maxBodyBytes = 32 * 1024 * 1024;
};

//! Reads the head of one request: the request line and the header lines, without the blank
//! line that ends them. None when it is malformed (also a CR inside a line or a NUL anywhere,
//! a header line that starts with a blank,
//! the obsolete line folding, or a header name that is not a token). A header sent twice
//! keeps both values, joined by ", ". `closeAfterReply`, when given, tells whether the
//! connection ends after the answer (Connection: close, or HTTP/1.0 without keep-alive).
//! Pure, so that the fuzz harness reads heads exactly as a connection does.
std::optional<HttpRequest> parseRequestHead(const QByteArray &head,
                                            bool *closeAfterReply = nullptr);

//! How many body bytes follow a request head, or the refusal that ends the connection.
struct BodyLength
{
    qint64 length = 0;
    int refusalStatus = 0; //!< 0: read `length` bytes; else answer this and close
    QString refusalText;   //!< the refusal's error text
};

//! The body length a parsed head announces. Content-Length only: digits, and when it was sent
//! more than once every value the same (400 otherwise). A Transfer-Encoding (chunked) body is
//! refused with 411, one that also names a Content-Length with 400, a body over
//! `maxBodyBytes` with 413.
BodyLength requestBodyLength(const HttpRequest &request,
                             qint64 maxBodyBytes = HttpLimits().maxBodyBytes);

using RequestHandler = std::function<void(const HttpRequest &, HttpResponder)>;
//! Runs a job off the listener's thread (the server's worker threads).
using BackgroundRunner = std::function<void(std::function<void()>)>;
//! Takes over a socket whose pending request asks for a WebSocket upgrade; the handshake
//! bytes are still unread. Returns false to let the request be answered as plain HTTP.
using UpgradeHandler = std::function<bool(QTcpSocket *, const HttpRequest &)>;

//! A small HTTP/1.1 server: keep-alive, Content-Length bodies, one request at a time per
//! connection so that a delayed answer cannot overtake the next one. HEAD is answered with the
//! head of the GET answer and no body. Slow or idle connections close after the times of
//! HttpLimits, and one address holds at most a set number of connections.
//! A large answer goes out in slices as the peer takes it, and a streamed one (BodyStream) is
//! made piece by piece on the background runner, so that no answer holds the listener's
//! thread for long.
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
    //! Where the pieces of streamed answers are made; without one, on the listener's thread.
    void setBackgroundRunner(BackgroundRunner runner) { m_runner = std::move(runner); }
    //! Applies to connections accepted from then on.
    void setLimits(const HttpLimits &limits) { m_limits = limits; }
    const HttpLimits &limits() const { return m_limits; }

    //! Returns the bound port, or 0 when the address/port could not be bound.
    quint16 listen(const QHostAddress &address, quint16 port);
    void close();
    QString errorString() const;
    //! Open connections, upgraded WebSocket connections included (they count towards the cap
    //! of their address until they close).
    int connectionCount() const;

private:
    friend class HttpConnection;
    void acceptPending();
    void release(const QHostAddress &peer);

    QTcpServer *m_server = nullptr;
    RequestHandler m_handler;
    UpgradeHandler m_upgradeHandler;
    BackgroundRunner m_runner;
    HttpLimits m_limits;
    QHash<QHostAddress, int> m_perAddress;
};

//! Internal: the state of one client connection.
class HttpConnection : public QObject
{
    Q_OBJECT
public:
    HttpConnection(QTcpSocket *socket, HttpListener *listener);
    ~HttpConnection() override;

    void send(const HttpResponse &response);
    void drop();

private:
    enum class State {
        Headers, //!< reading a request head
        Body,    //!< reading its body
        Waiting, //!< the handler has the request
        Sending, //!< a large or streamed answer is going out
        Draining //!< closing: the answer is out, what the peer still sends is read and dropped
    };

    void watchSocket();
    void readAvailable();
    void refuse(int status, const QString &message, qint64 drainBytes = 0);
    void drain();
    void endWriting();
    void timedOut();
    void leaveListener();
    //! Writes what the socket can take of the answer going out.
    void pump();
    void askPiece();
    void takePiece(const QByteArray &piece, bool failed);
    //! The answer is out: the connection closes or waits for the next request.
    void finishAnswer();

    QTcpSocket *m_socket;
    HttpListener *m_listener;
    HttpLimits m_limits;
    QHostAddress m_peer;
    bool m_counted = false;
    State m_state = State::Headers;
    HttpRequest m_request;
    qint64 m_bodyRemaining = 0;
    qint64 m_drainRemaining = 0;
    bool m_closeAfterReply = false;
    bool m_headOnly = false;    //!< a HEAD request: the answer goes without its body
    bool m_headStarted = false; //!< the current head's first byte has arrived
    bool m_writeEnded = false;  //!< the answer is out and our side has said its end
    QByteArray m_outgoing;      //!< what is still to be written of the answer (Sending)
    qint64 m_outgoingAt = 0;
    std::shared_ptr<BodyStream> m_stream;
    bool m_pieceAsked = false;
    bool m_streamEnded = false;
    QTimer *m_timer;
};

QByteArray httpReasonPhrase(int status);

} // namespace standin
