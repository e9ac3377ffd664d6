#include "shell/update/update_download.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

namespace shell::update {

namespace {

using core::TransportErrorKind;

} // namespace

QNetworkAccessManager &updateNetwork()
{
    thread_local QPointer<QNetworkAccessManager> network;
    if (!network) {
        network = new QNetworkAccessManager;
        // Ends with the application object, which every thread that downloads outlives here.
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            network->setParent(QCoreApplication::instance());
    }
    return *network;
}

Download::Download(QUrl url, DownloadLimits limits, QIODevice *sink)
    : m_url(std::move(url))
    , m_limits(limits)
    , m_sink(sink)
    , m_connectTimer(new QTimer(this))
    , m_receiveTimer(new QTimer(this))
{
    m_connectTimer->setSingleShot(true);
    m_receiveTimer->setSingleShot(true);
    connect(m_connectTimer, &QTimer::timeout, this,
            [this] { abortFor(AbortReason::connectTimeout); });
    connect(m_receiveTimer, &QTimer::timeout, this,
            [this] { abortFor(AbortReason::receiveTimeout); });
}

Download::~Download()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void Download::start(QNetworkAccessManager &network)
{
    QNetworkRequest request(m_url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = network.get(request);
    m_connectTimer->start(m_limits.connect);
    connect(m_reply, &QNetworkReply::requestSent, this, &Download::markSent);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &Download::markSent);
    connect(m_reply, &QNetworkReply::readyRead, this, &Download::receive);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        markSent();
        m_receiveTimer->start(m_limits.receive);
        if (successStatus())
            emit progress(received, announcedSize());
    });
    connect(m_reply, &QNetworkReply::finished, this, &Download::finish);
}

void Download::abort()
{
    abortFor(AbortReason::asked);
}

void Download::markSent()
{
    if (m_sent)
        return;
    m_sent = true;
    m_connectTimer->stop();
    m_receiveTimer->start(m_limits.receive);
}

qint64 Download::announcedSize() const
{
    // Qt reports the bytes received as the total at the end of an answer without a length;
    // only the server's Content-Length is a total.
    const QVariant length =
        m_reply ? m_reply->header(QNetworkRequest::ContentLengthHeader) : QVariant();
    return length.isValid() ? length.toLongLong() : -1;
}

bool Download::successStatus() const
{
    if (!m_reply)
        return false;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status <= 299;
}

void Download::receive()
{
    if (!m_reply || m_reason != AbortReason::none)
        return;
    markSent();
    m_receiveTimer->start(m_limits.receive);
    if (!successStatus()) {
        // An error page is not the file: read it away unseen.
        m_reply->readAll();
        return;
    }
    const QByteArray chunk = m_reply->readAll();
    if (m_sink) {
        if (m_sink->write(chunk) != chunk.size())
            abortFor(AbortReason::writeFailed);
        return;
    }
    m_outcome.body.append(chunk);
    if (m_limits.maxBytes >= 0 && m_outcome.body.size() > m_limits.maxBytes)
        abortFor(AbortReason::tooLarge);
}

void Download::abortFor(AbortReason reason)
{
    if (m_finished || !m_reply || m_reason != AbortReason::none)
        return;
    m_reason = reason;
    m_reply->abort();
}

void Download::finish()
{
    if (m_finished || !m_reply)
        return;
    m_connectTimer->stop();
    m_receiveTimer->stop();
    if (m_reason == AbortReason::none && m_reply->error() == QNetworkReply::NoError)
        receive();

    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    DownloadFailure failure;
    switch (m_reason) {
    case AbortReason::connectTimeout:
        failure.kind = TransportErrorKind::connectionTimeout;
        failure.message = QStringLiteral("The request connection took longer than %1 and it was "
                                         "aborted.")
                              .arg(core::durationText(m_limits.connect));
        break;
    case AbortReason::receiveTimeout:
        failure.kind = TransportErrorKind::receiveTimeout;
        failure.message = QStringLiteral("The request took longer than %1 to receive data and it "
                                         "was aborted.")
                              .arg(core::durationText(m_limits.receive));
        break;
    case AbortReason::writeFailed:
        failure.local = true;
        failure.message = QStringLiteral("The downloaded data could not be written: %1")
                              .arg(m_sink ? m_sink->errorString() : QString());
        break;
    case AbortReason::tooLarge:
        failure.local = true;
        failure.message =
            QStringLiteral("The answer is larger than %1 bytes").arg(m_limits.maxBytes);
        break;
    case AbortReason::asked:
        failure.kind = TransportErrorKind::cancel;
        failure.message = QStringLiteral("The download was cancelled.");
        break;
    case AbortReason::none:
        if (m_reply->error() != QNetworkReply::NoError) {
            failure.kind = core::transportErrorKindOf(m_reply->error(), m_sent);
            failure.message = core::withoutQuery(m_reply->errorString(), m_url);
            if (failure.kind == TransportErrorKind::unknown && status != 0 &&
                (status < 200 || status > 299)) {
                failure.kind = TransportErrorKind::badResponse;
                failure.status = status;
            }
        } else if (status < 200 || status > 299) {
            failure.kind = TransportErrorKind::badResponse;
            failure.status = status;
            failure.message =
                QStringLiteral("The request returned an invalid status code of %1.").arg(status);
        } else {
            m_outcome.status = status;
        }
        break;
    }
    if (m_reason != AbortReason::none || m_outcome.status == 0) {
        m_outcome.failure = failure;
        m_outcome.body.clear();
    }
    m_finished = true;
    m_reply->disconnect(this);
    m_reply->deleteLater();
    m_reply = nullptr;
    emit finished();
}

QCoro::Task<DownloadOutcome> runDownload(Download *download,
                                         std::function<void(qint64, qint64)> onProgress)
{
    if (onProgress)
        QObject::connect(download, &Download::progress, download, onProgress);
    download->start(updateNetwork());
    if (!download->isFinished())
        co_await qCoro(download, &Download::finished);
    co_return download->outcome();
}

} // namespace shell::update
