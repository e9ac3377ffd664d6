#pragma once

#include "support/raw_http_peer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace testsupport {

//! What a LoopbackFileServer answers for one path.
struct FileRoute
{
    enum class Delivery {
        Whole,    //!< status, Content-Length and the body at once
        NoLength, //!< no Content-Length: the body ends when the connection closes
        Slow,     //!< with its length, but `slowChunk` bytes every `slowIntervalMs`
        Hang,     //!< reads the request and never answers
    };

    int status = 200;
    QByteArray contentType = QByteArrayLiteral("application/octet-stream");
    QByteArray body;
    Delivery delivery = Delivery::Whole;
    int slowChunk = 1024;
    int slowIntervalMs = 20;
    //! Extra header lines, e.g. {"Location", "/other"}.
    QList<QPair<QByteArray, QByteArray>> headers{};
};

//! A loopback web server of fixed files for the viewers' and the updater's tests: PDFs, clips,
//! manifests, archives, feeds and test pages, each with a status and a way of delivery. It
//! records every request (headers included), answers one request per connection and 404 for
//! paths it does not know. Paths are matched without their query.
class LoopbackFileServer : public QObject
{
    Q_OBJECT
public:
    explicit LoopbackFileServer(QObject *parent = nullptr);
    ~LoopbackFileServer() override;

    //! Listens on 127.0.0.1 on a free port.
    bool listen();
    void close();
    quint16 port() const { return m_server.serverPort(); }
    //! http://127.0.0.1:<port><path>; `path` may carry a query.
    QUrl url(const QString &path) const;

    void setRoute(const QString &path, FileRoute route);
    void removeRoute(const QString &path);

    const QList<RawRequest> &requests() const { return m_requests; }
    //! Requests whose path (without the query) is `path`.
    int requestCount(const QString &path) const;

signals:
    void requestReceived(const testsupport::RawRequest &request);

private:
    void accept();
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const RawRequest &request);

    QTcpServer m_server;
    QHash<QString, FileRoute> m_routes;
    QList<RawRequest> m_requests;
};

//! The path of a request target, without its query.
QString requestPath(const RawRequest &request);

} // namespace testsupport
