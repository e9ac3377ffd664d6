#pragma once

// A loopback pipe in front of the stand-in that can lose answers, for the tests of a retried
// change: the server books, the answer never arrives, the client sends again with its key.
//
//     testsupport::AnswerDroppingProxy proxy(standin.port());
//     QVERIFY(proxy.listen());
//     AppContext::setPrimaryApiUrl(proxy.apiUrl());
//     proxy.dropAnswers = 1;

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

namespace testsupport {

//! A loopback pipe in front of the stand-in that can lose answers: while `dropAnswers` is above
//! zero, the first bytes of an answer (sent by the stand-in after it has booked) close both
//! connections instead of reaching the client, as a connection lost on the way back would.
class AnswerDroppingProxy : public QObject
{
public:
    explicit AnswerDroppingProxy(quint16 upstreamPort)
        : m_upstreamPort(upstreamPort)
    {
        connect(&m_server, &QTcpServer::newConnection, this, &AnswerDroppingProxy::accept);
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QString apiUrl() const
    {
        return QStringLiteral("http://127.0.0.1:%1/api").arg(m_server.serverPort());
    }

    int dropAnswers = 0;
    int dropped = 0;

private:
    void accept()
    {
        while (QTcpSocket *client = m_server.nextPendingConnection()) {
            auto *upstream = new QTcpSocket(client);
            auto pending = std::make_shared<QByteArray>();
            connect(client, &QTcpSocket::readyRead, client, [client, upstream, pending] {
                const QByteArray bytes = client->readAll();
                if (upstream->state() == QAbstractSocket::ConnectedState)
                    upstream->write(bytes);
                else
                    pending->append(bytes);
            });
            connect(upstream, &QTcpSocket::connected, upstream, [upstream, pending] {
                upstream->write(*pending);
                pending->clear();
            });
            QPointer<QTcpSocket> guardedClient(client);
            connect(upstream, &QTcpSocket::readyRead, upstream, [this, guardedClient, upstream] {
                const QByteArray answer = upstream->readAll();
                if (!guardedClient)
                    return;
                if (dropAnswers > 0) {
                    --dropAnswers;
                    ++dropped;
                    upstream->abort();
                    guardedClient->abort();
                    guardedClient->deleteLater();
                    return;
                }
                guardedClient->write(answer);
            });
            connect(upstream, &QTcpSocket::disconnected, client, [guardedClient] {
                if (guardedClient)
                    guardedClient->disconnectFromHost();
            });
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            upstream->connectToHost(QHostAddress::LocalHost, m_upstreamPort);
        }
    }

    QTcpServer m_server;
    quint16 m_upstreamPort;
};

} // namespace testsupport
