#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <QUrl>
#include <optional>

class QTcpSocket;

namespace testsupport {

//! One request as a RawHttpPeer received it.
struct RawRequest
{
    QByteArray method;
    QByteArray target; //!< path and query as sent
    //! Header lines in the order they arrived; names as sent.
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray &name) const; //!< case-insensitive; empty when absent
};

//! Takes one whole request (head and a body of its Content-Length) off the front of `buffer`;
//! nothing while it is still incomplete.
std::optional<RawRequest> takeRawRequest(QByteArray &buffer);

//! A loopback TCP peer that speaks just enough HTTP to see exactly what a client sends, and to
//! misbehave in ways the stand-in cannot: stay silent, never read, close after a request.
class RawHttpPeer : public QObject
{
    Q_OBJECT
public:
    enum class Behaviour {
        Answer,            //!< answers every request with answer() and closes
        Silent,            //!< reads the request and never answers
        CloseAfterRequest, //!< reads the request and closes the connection without an answer
        NeverRead,         //!< accepts the connection and never reads from it
    };

    explicit RawHttpPeer(QObject *parent = nullptr);
    ~RawHttpPeer() override;

    //! Listens on 127.0.0.1 on a free port, or on `port` (to come back on a port that refused).
    bool listen(quint16 port = 0);
    void close();
    quint16 port() const { return m_server.serverPort(); }
    QUrl baseUrl() const; //!< http://127.0.0.1:<port>

    void setBehaviour(Behaviour behaviour) { m_behaviour = behaviour; }
    //! The status and JSON body that Behaviour::Answer sends.
    void setAnswer(int status, QByteArray body);

    int connectionCount() const { return m_connections; }
    const QList<RawRequest> &requests() const { return m_requests; }

private:
    void accept();
    void readFrom(QTcpSocket *socket);

    QTcpServer m_server;
    Behaviour m_behaviour = Behaviour::Answer;
    int m_status = 200;
    QByteArray m_body = QByteArrayLiteral("{\"success\":true}");
    int m_connections = 0;
    QList<RawRequest> m_requests;
};

} // namespace testsupport
