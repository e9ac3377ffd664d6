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
        QTest::qWait(300);
    }
    bool isListening() const { return m_ok; }
    quint16 port() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
    std::vector<std::unique_ptr<QTcpSocket>> m_fillers;
    bool m_ok = false;
};

} // namespace testsupport
