#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>
#include <vector>

namespace testsupport {

//! A loopback port that never completes a connection: its accept queue is full and paused, so
//! further attempts hang like an unreachable host until the caller's time-out.
class HangingListener
{
public:
    HangingListener()
    {
        m_server.setListenBacklogSize(0);
        m_ok = m_server.listen(QHostAddress::LocalHost, 0);
        m_server.pauseAccepting();
        for (int i = 0; i < 4; ++i) {
            m_fillers.push_back(std::make_unique<QTcpSocket>());
            m_fillers.back()->connectToHost(QHostAddress::LocalHost, m_server.serverPort());
        }
        // Full once a filler's connection has completed into the queue nobody accepts from.
        m_ok = m_ok && QTest::qWaitFor([this] { return connectedFillers() > 0; }, 5000);
    }
    //! Listening, with its accept queue full.
    bool isListening() const { return m_ok; }
    quint16 port() const { return m_server.serverPort(); }

private:
    int connectedFillers() const
    {
        int connected = 0;
        for (const auto &filler : m_fillers)
            connected += filler->state() == QAbstractSocket::ConnectedState ? 1 : 0;
        return connected;
    }

    QTcpServer m_server;
    std::vector<std::unique_ptr<QTcpSocket>> m_fillers;
    bool m_ok = false;
};

} // namespace testsupport
