#pragma once

#include "core/api/http_transport.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace shell::update {

//! Time-outs and size limit of one download.
struct DownloadLimits
{
    //! From the start until the request is on its way.
    std::chrono::milliseconds connect{std::chrono::seconds(15)};
    //! The longest pause without a received byte once the request is on its way.
    std::chrono::milliseconds receive{std::chrono::seconds(300)};
    //! Bodies kept in memory end with a failure beyond this size; negative is no limit.
    qint64 maxBytes = -1;
};

//! Why a download ended without a body.
struct DownloadFailure
{
    //! The HTTP client's kind of failure; `unknown` for a failure of our own side.
    core::TransportErrorKind kind = core::TransportErrorKind::unknown;
    QString message;
    //! The status of a bad response; 0 when there was none.
    int status = 0;
    //! The body could not be written, or outgrew its limit: not the HTTP client's fault.
    bool local = false;
};

struct DownloadOutcome
{
    //! The status of an answer in 200..299 (only when `failure` is empty).
    int status = 0;
    //! The body when no sink was given.
    QByteArray body;
    std::optional<DownloadFailure> failure;
};

//! One GET straight through the HTTP client (no request-layer headers, no failover), the body
//! going into a sink or into memory. It always ends with `finished`, also when aborted.
class Download final : public QObject
{
    Q_OBJECT
public:
    //! `sink` (may be null: the body is kept) must stay open until `finished`.
    Download(QUrl url, DownloadLimits limits, QIODevice *sink);
    ~Download() override;

    void start(QNetworkAccessManager &network);
    //! Ends the download as cancelled; harmless once finished.
    void abort();

    bool isFinished() const { return m_finished; }
    const DownloadOutcome &outcome() const { return m_outcome; }

signals:
    //! Bytes received of a successful answer and the size its server announced (-1 when it
    //! announced none).
    void progress(qint64 received, qint64 total);
    void finished();

private:
    enum class AbortReason { none, connectTimeout, receiveTimeout, writeFailed, tooLarge, asked };

    void markSent();
    void receive();
    void finish();
    void abortFor(AbortReason reason);
    bool successStatus() const;
    qint64 announcedSize() const;

    QUrl m_url;
    DownloadLimits m_limits;
    QPointer<QIODevice> m_sink;
    QPointer<QNetworkReply> m_reply;
    QTimer *m_connectTimer;
    QTimer *m_receiveTimer;
    AbortReason m_reason = AbortReason::none;
    bool m_sent = false;
    bool m_finished = false;
    DownloadOutcome m_outcome;
};

//! The HTTP client the update check and the self-update share (one per thread).
QNetworkAccessManager &updateNetwork();

//! Runs `download` to its end; `onProgress` hears its progress on the way.
QCoro::Task<DownloadOutcome> runDownload(Download *download,
                                         std::function<void(qint64, qint64)> onProgress);

} // namespace shell::update
