#pragma once

// A network thermal printer on loopback: a TCP listener on 127.0.0.1 at a free port that keeps
// each job (the bytes of one connection, complete once the sender closed) and reads it back:
// the image of its GS v 0 raster or ESC * column bands as pixels, the lines fed, the cut and the
// drawer pulse. Nothing it hears leaves the machine.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

namespace testsupport {

//! One job as the printer reads it.
struct ThermalJob
{
    QByteArray bytes;
    //! Black dots black, the rest white; null when the job held no image.
    QImage image;
    bool raster = false;
    int feedLines = 0;
    bool cut = false;
    bool drawer = false;
    //! What the printer could not read (an unknown command, data cut short); empty when all
    //! was read.
    QString fault;

    static ThermalJob decode(const QByteArray &bytes);
};

class FakeThermalPrinter : public QObject
{
    Q_OBJECT
public:
    explicit FakeThermalPrinter(QObject *parent = nullptr);
    //! Listening on 127.0.0.1 at `port` (0: a free one).
    bool listen(quint16 port = 0);
    quint16 port() const { return m_server.serverPort(); }

    //! The jobs whose connection has closed, in the order they closed.
    const QList<ThermalJob> &jobs() const { return m_jobs; }
    //! Connections still open.
    int openConnections() const { return m_open; }

signals:
    void jobReceived(const testsupport::ThermalJob &job);

private:
    QTcpServer m_server;
    QList<ThermalJob> m_jobs;
    int m_open = 0;
};

} // namespace testsupport
