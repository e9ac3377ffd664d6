#include "core/api/http_transport.h"

#include <QCoroTimer>
#include <QElapsedTimer>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <coroutine>
#include <cstring>
#include <memory>
#include <utility>

namespace core {

namespace {

using namespace std::chrono_literals;

//! A request body that can be read once. Qt resends a request whose connection closed without
//! an answer only after rewinding its body; this device refuses, so a POST is never resent.
class OneShotBody final : public QIODevice
{
public:
    explicit OneShotBody(QByteArray data)
        : m_data(std::move(data))
    {
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    bool seek(qint64) override { return false; }
    bool atEnd() const override { return m_position >= m_data.size(); }
    qint64 bytesAvailable() const override
    {
        return m_data.size() - m_position + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min<qint64>(maxSize, m_data.size() - m_position);
        if (count <= 0)
            return -1;
        std::memcpy(data, m_data.constData() + m_position, size_t(count));
        m_position += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_position = 0;
};

enum class AbortReason { none, connectTimeout, sendTimeout };

struct ExchangeState
{
    AbortReason abortReason = AbortReason::none;
    bool sent = false; // the request (or its first body byte) is on its way
    bool bodyStarted = false;
    // Time since the start or the last upload or download progress: what Qt's transfer
    // time-out measures too, so its abort can be told from a cancellation.
    QElapsedTimer sinceActivity;
    // The answer so far, taken from the reply a slice per turn of the event loop as it arrives:
    // read at the end in one piece, a reply of tens of megabytes held the interface for one long
    // copy (and so did the signals of its parts, handled in one turn after a busy one).
    QByteArray body;
    bool sliceQueued = false;
};

constexpr qint64 kReadSlice = 1 << 20;
// Room made at once for an answer of a stated length up to this size: growing a large body
// step by step copies all of it at each step. A larger stated length is not trusted that far.
constexpr qint64 kMostReserved = qint64(256) << 20;

void takeSlice(ExchangeState &state, QNetworkReply *reply)
{
    const qint64 count = std::min(reply->bytesAvailable(), kReadSlice);
    if (count <= 0)
        return;
    if (state.body.isEmpty()) {
        const qint64 stated = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (stated > count)
            state.body.reserve(std::min(stated, kMostReserved));
    }
    const qsizetype before = state.body.size();
    state.body.resize(before + count);
    const qint64 read = reply->read(state.body.data() + before, count);
    state.body.resize(before + std::max<qint64>(read, 0));
}

//! Takes a slice now and the rest on the following turns, until nothing is buffered.
void takeSlices(const std::shared_ptr<ExchangeState> &state, QNetworkReply *reply)
{
    takeSlice(*state, reply);
    state->sliceQueued = reply->bytesAvailable() > 0;
    if (state->sliceQueued)
        QTimer::singleShot(0, reply, [state, reply] { takeSlices(state, reply); });
}

//! Waits for a reply to finish, or to be destroyed unfinished: its manager goes away with the
//! application, and a waiter that nobody resumes would never release what it holds. The result
//! tells whether the reply is still there.
class ReplyEnd
{
public:
    explicit ReplyEnd(QNetworkReply *reply)
        : m_reply(reply)
    {}

    bool await_ready() const { return m_reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> waiter)
    {
        // Whichever comes first resumes; the other finds the flag set (the reply is destroyed
        // later in any case, after the waiter has long moved on).
        auto resumed = std::make_shared<bool>(false);
        const auto resume = [waiter, resumed] {
            if (std::exchange(*resumed, true))
                return;
            waiter.resume();
        };
        QObject::connect(m_reply, &QNetworkReply::finished, resume);
        QObject::connect(m_reply, &QObject::destroyed, resume);
    }
    bool await_resume() const { return !m_reply.isNull(); }

private:
    QPointer<QNetworkReply> m_reply;
};

//! The outcome of a reply destroyed with its manager before it was read.
HttpOutcome endedWithApplication(bool mayHaveReachedServer)
{
    HttpOutcome outcome;
    TransportError error;
    error.kind = TransportErrorKind::cancel;
    error.code = QNetworkReply::OperationCanceledError;
    error.message = QStringLiteral("The request ended with the application.");
    error.mayHaveReachedServer = mayHaveReachedServer;
    outcome.error = std::move(error);
    return outcome;
}

bool isNonIdempotent(const QByteArray &verb)
{
    return verb == "POST" || verb == "PATCH";
}

TransportError classify(QNetworkReply *reply, const ExchangeState &state,
                        const HttpExchange &exchange)
{
    TransportError error;
    error.code = reply->error();
    error.message = withoutQuery(reply->errorString(), exchange.url);
    error.mayHaveReachedServer = state.sent;

    switch (state.abortReason) {
    case AbortReason::connectTimeout:
        error.kind = TransportErrorKind::connectionTimeout;
        error.message = QStringLiteral("The request connection took longer than %1 and it was "
                                       "aborted.")
                            .arg(durationText(exchange.connectTimeout));
        return error;
    case AbortReason::sendTimeout:
        error.kind = TransportErrorKind::sendTimeout;
        error.mayHaveReachedServer = true;
        error.message = QStringLiteral("The request took longer than %1 to send data and it was "
                                       "aborted.")
                            .arg(durationText(exchange.sendTimeout));
        return error;
    case AbortReason::none:
        break;
    }

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    switch (reply->error()) {
    case QNetworkReply::OperationCanceledError:
        // Qt ends a transfer that was idle for the transfer time-out by aborting it; any other
        // abort is a cancellation.
        if (state.sinceActivity.elapsed() + 100 >= exchange.receiveTimeout.count()) {
            error.kind = state.sent ? TransportErrorKind::receiveTimeout
                                    : TransportErrorKind::connectionTimeout;
            error.message =
                QStringLiteral("The request took longer than %1 to receive data and it was "
                               "aborted.")
                    .arg(durationText(exchange.receiveTimeout));
        } else {
            error.kind = TransportErrorKind::cancel;
        }
        return error;
    case QNetworkReply::ContentReSendError:
        // Qt wanted to send the request again after its connection closed without an answer.
        error.kind = TransportErrorKind::connectionError;
        error.mayHaveReachedServer = true;
        error.message = QStringLiteral("Connection closed");
        return error;
    default:
        error.kind = transportErrorKindOf(reply->error(), state.sent);
        if (error.kind != TransportErrorKind::unknown)
            return error;
        break;
    }
    if (status != 0) {
        error.kind = TransportErrorKind::badResponse;
        error.status = status;
        error.message =
            QStringLiteral("The request returned an invalid status code of %1.").arg(status);
        return error;
    }
    error.kind = TransportErrorKind::unknown;
    return error;
}

} // namespace

QString withoutQuery(QString text, const QUrl &url)
{
    if (!url.hasQuery())
        return text;
    const QUrl bare = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    text.replace(url.toString(), bare.toString());
    text.replace(QString::fromUtf8(url.toEncoded()), QString::fromUtf8(bare.toEncoded()));
    return text;
}

TransportErrorKind transportErrorKindOf(QNetworkReply::NetworkError error, bool sent)
{
    switch (error) {
    case QNetworkReply::OperationCanceledError:
        return TransportErrorKind::cancel;
    case QNetworkReply::TimeoutError:
        return sent ? TransportErrorKind::receiveTimeout : TransportErrorKind::connectionTimeout;
    case QNetworkReply::SslHandshakeFailedError:
        return TransportErrorKind::badCertificate;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::UnknownNetworkError:
        return TransportErrorKind::connectionError;
    default:
        return TransportErrorKind::unknown;
    }
}

QString durationText(std::chrono::microseconds duration)
{
    const qint64 total = duration.count();
    const qint64 hours = total / 3'600'000'000LL;
    const qint64 minutes = (total / 60'000'000LL) % 60;
    const qint64 seconds = (total / 1'000'000LL) % 60;
    const qint64 micros = total % 1'000'000LL;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(micros, 6, 10, QLatin1Char('0'));
}

QNetworkReply *startHttpRequest(QNetworkAccessManager *network, const HttpExchange &exchange)
{
    QNetworkRequest request(exchange.url);
    for (const auto &[name, value] : std::as_const(exchange.headers))
        request.setRawHeader(name, value);
    request.setTransferTimeout(int(exchange.receiveTimeout.count()));
    // HTTP/1.1 only: its connection handling is what the rules below rely on.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

    const bool nonIdempotent = isNonIdempotent(exchange.verb);
    if (nonIdempotent) {
        // A POST must not go out on an idle keep-alive connection that the server may already
        // have closed: with resending ruled out below, that would fail a request that never
        // arrived. The peer-verify name (the host itself, which changes nothing in certificate
        // checks) gives these requests a connection pool of their own, and "Connection: close"
        // keeps it free of idle connections.
        request.setPeerVerifyName(exchange.url.host());
        request.setRawHeader("Connection", "close");
    }

    std::unique_ptr<QIODevice> body;
    if (exchange.body || nonIdempotent) {
        const QByteArray data = exchange.body.value_or(QByteArray());
        if (exchange.body)
            request.setHeader(QNetworkRequest::ContentTypeHeader, exchange.contentType);
        request.setHeader(QNetworkRequest::ContentLengthHeader, data.size());
        // Stream from the device instead of copying it into a buffer Qt could rewind.
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        body = std::make_unique<OneShotBody>(data);
    }
    QNetworkReply *reply = network->sendCustomRequest(request, exchange.verb, body.get());
    if (body)
        body.release()->setParent(reply);
    return reply;
}

QCoro::Task<HttpOutcome> sendHttp(QNetworkAccessManager *network, HttpExchange exchange)
{
    auto state = std::make_shared<ExchangeState>();
    state->sinceActivity.start();

    QNetworkReply *rawReply = startHttpRequest(network, exchange);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
        rawReply, [](QNetworkReply *r) { r->deleteLater(); });

    auto *connectTimer = new QTimer(rawReply);
    connectTimer->setSingleShot(true);
    auto *sendTimer = new QTimer(rawReply);
    sendTimer->setSingleShot(true);

    QObject::connect(connectTimer, &QTimer::timeout, rawReply, [state, rawReply] {
        if (!state->sent && !rawReply->isFinished()) {
            state->abortReason = AbortReason::connectTimeout;
            rawReply->abort();
        }
    });
    QObject::connect(sendTimer, &QTimer::timeout, rawReply, [state, rawReply] {
        if (!rawReply->isFinished()) {
            state->abortReason = AbortReason::sendTimeout;
            rawReply->abort();
        }
    });
    // Qt 6.4 emits requestSent once the head and the first part of the body are written, so
    // from then on the request counts as possibly received.
    QObject::connect(rawReply, &QNetworkReply::requestSent, rawReply, [state, connectTimer] {
        state->sent = true;
        connectTimer->stop();
    });
    // Qt reports a streamed body's total as the bytes sent so far; the size is known here.
    const qint64 bodySize = exchange.body ? exchange.body->size() : 0;
    QObject::connect(rawReply, &QNetworkReply::uploadProgress, rawReply,
                     [state, connectTimer, sendTimer, timeout = exchange.sendTimeout,
                      bodySize](qint64 bytesSent, qint64) {
                         if (bytesSent <= 0)
                             return;
                         state->sent = true;
                         state->sinceActivity.restart();
                         connectTimer->stop();
                         if (!state->bodyStarted) {
                             state->bodyStarted = true;
                             sendTimer->start(timeout);
                         }
                         if (bytesSent >= bodySize)
                             sendTimer->stop();
                     });
    QObject::connect(rawReply, &QNetworkReply::downloadProgress, rawReply,
                     [state](qint64 bytesReceived, qint64) {
                         // Qt reports (0, 0) when it aborts a transfer; that is no activity.
                         if (bytesReceived > 0)
                             state->sinceActivity.restart();
                     });
    QObject::connect(rawReply, &QNetworkReply::metaDataChanged, rawReply,
                     [state, connectTimer, sendTimer] {
                         // An answer can arrive before the request is fully sent.
                         state->sent = true;
                         connectTimer->stop();
                         sendTimer->stop();
                     });
    QObject::connect(rawReply, &QNetworkReply::readyRead, rawReply, [state, rawReply] {
        if (!state->sliceQueued)
            takeSlices(state, rawReply);
    });
    connectTimer->start(exchange.connectTimeout);

    ReplyEnd replyEnd(rawReply);
    const bool replyAlive = co_await replyEnd;
    if (!replyAlive) {
        // Destroyed with its manager, timers and body included: nothing is left to release.
        (void)reply.release();
        co_return endedWithApplication(state->sent);
    }
    connectTimer->stop();
    sendTimer->stop();
    // What is still buffered at the end is taken in slices too.
    const QPointer<QNetworkReply> alive(rawReply);
    while (alive && rawReply->bytesAvailable() > kReadSlice) {
        takeSlice(*state, rawReply);
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
    if (!alive) {
        (void)reply.release();
        co_return endedWithApplication(true);
    }

    HttpOutcome outcome;
    const int status = rawReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (state->abortReason == AbortReason::none && rawReply->error() == QNetworkReply::NoError) {
        outcome.status = status;
        outcome.body = std::exchange(state->body, {}).append(rawReply->readAll());
        co_return outcome;
    }
    TransportError error = classify(rawReply, *state, exchange);
    if (error.kind == TransportErrorKind::badResponse)
        error.body = std::exchange(state->body, {}).append(rawReply->readAll());
    outcome.error = std::move(error);
    co_return outcome;
}

} // namespace core
