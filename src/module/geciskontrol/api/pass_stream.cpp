/*
 * Carries the reply from bytes to pass records: takeChunk splits bytes into pending lines,
 * parseNext sends one batch at a time to a worker thread, and batchParsed hands the records on and
 * starts the next batch. Opening is settled once, by success, failure or cancel, and wakes whoever
 * awaits `opened`. The end is announced when the reply has ended, no batch is being parsed and no
 * line is pending, whichever of these comes last.
 */
#include "module/geciskontrol/api/pass_stream.h"

#include "module/geciskontrol/model/pass_row.h"

#include <QJsonDocument>
#include <QtConcurrent/QtConcurrentRun>
#include <coroutine>
#include <memory>

namespace geciskontrol {

namespace detail {

//! Waits for `openSettled`, or for the stream object to go: a waiter nobody resumes would
//! never release its frame.
class OpenSettled
{
public:
    explicit OpenSettled(PassStream *stream)
        : m_stream(stream)
    {}
    bool await_ready() const { return !m_stream; }
    void await_suspend(std::coroutine_handle<> waiter)
    {
        // Both connections below may fire, for instance the settling first and the destruction
        // later. Resuming a coroutine a second time is undefined behaviour, so the two share one
        // flag.
        auto resumed = std::make_shared<bool>(false);
        const auto resume = [waiter, resumed] {
            if (std::exchange(*resumed, true))
                return;
            waiter.resume();
        };
        QObject::connect(m_stream, &PassStream::openSettled, m_stream, resume,
                         Qt::SingleShotConnection);
        // QObject emits this after its QPointers are cleared, so the resumed `opened` finds `self`
        // null and touches no member.
        QObject::connect(m_stream, &QObject::destroyed, resume);
    }
    void await_resume() const {}

private:
    QPointer<PassStream> m_stream;
};

} // namespace detail

QString passStreamFailureText(const core::TransportError &error)
{
    if (error.kind == core::TransportErrorKind::badResponse) {
        const QJsonObject envelope = QJsonDocument::fromJson(error.body).object();
        // "error" wins over "message", and a blank or non-text value is passed over: {"error": "
        // ", "message": "x"} gives "x". A body that is not a JSON object has neither key and falls
        // through to the transport's text.
        for (const char *key : {"error", "message"}) {
            const QJsonValue text = envelope.value(QLatin1String(key));
            if (text.isString() && !text.toString().trimmed().isEmpty())
                return text.toString();
        }
    }
    return error.message;
}

PassStream::PassStream(core::HttpStream *stream, QObject *parent)
    : QObject(parent)
    , m_stream(stream)
{
    stream->setParent(this);
    m_watcher = new QFutureWatcher<PassLineBatch>(this);
    connect(m_watcher, &QFutureWatcherBase::finished, this, &PassStream::batchParsed);
    connect(stream, &core::HttpStream::opened, this, [this] {
        m_open = true;
        m_openSettled = true;
        emit openSettled();
    });
    connect(stream, &core::HttpStream::chunk, this, &PassStream::takeChunk);
    connect(stream, &core::HttpStream::finished, this, &PassStream::streamFinished);
    connect(stream, &core::HttpStream::failed, this, &PassStream::streamFailed);
}

PassStream::~PassStream()
{
    m_cancelled = true;
    // A batch being parsed runs on; its result goes nowhere.
    m_watcher->disconnect(this);
}

QCoro::Task<std::optional<core::RestResult>> PassStream::opened()
{
    // The coroutine frame can outlive this object, so members may be read after the wait only if
    // `self` still holds.
    const QPointer<PassStream> self(this);
    if (!m_openSettled)
        co_await detail::OpenSettled(this);
    if (!self)
        co_return core::RestResult::failure(QStringLiteral("İstek İptal Edildi"));
    co_return m_openFailure;
}

void PassStream::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    m_pending.clear();
    m_heldLineBytes = 0;
    if (m_stream)
        m_stream->cancel();
    if (!m_openSettled) {
        m_openSettled = true;
        m_openFailure = core::RestResult::failure(QStringLiteral("İstek İptal Edildi"));
        // Emitted last, because a waiter resumes inside this call and may destroy the object.
        emit openSettled();
    }
}

void PassStream::takeChunk(const QByteArray &bytes)
{
    if (m_cancelled || m_replyEnded)
        return;
    const qsizetype before = m_pending.size();
    const bool fed = m_splitter.feed(bytes, m_pending);
    // Counted before the result is checked, since lines completed ahead of a fault stay in the
    // list and will still be parsed.
    noteHeld(before);
    if (!fed) {
        breakOff(QStringLiteral("malformed UTF-8 at byte %1").arg(m_splitter.errorOffset()));
        return;
    }
    if (m_stream && m_pending.size() > kPauseAboveLines)
        m_stream->setPaused(true);
    parseNext();
}

void PassStream::streamFinished()
{
    if (m_cancelled || m_replyEnded)
        return;
    m_end.emptyBody = m_stream && m_stream->bytesReceived() == 0;
    // Set before parsing goes on, so that endIfDone can announce the end here or after the last
    // batch.
    m_replyEnded = true;
    const qsizetype before = m_pending.size();
    const bool whole = m_splitter.finish(m_pending);
    noteHeld(before);
    if (!whole) {
        m_end.failure = QStringLiteral("the reply ends inside a letter");
    } else {
        m_end.complete = true;
    }
    parseNext();
    endIfDone();
}

void PassStream::streamFailed(const core::TransportError &error)
{
    if (m_cancelled)
        return;
    if (!m_openSettled) {
        m_openSettled = true;
        core::RestResult failure = core::RestResult::failure(passStreamFailureText(error));
        failure.isConnectionError = error.isConnectionFailure();
        m_openFailure = std::move(failure);
        m_replyEnded = true;
        // A stream that never opened reports through `opened` alone; this mark keeps `ended` from
        // following.
        m_ended = true;
        emit openSettled();
        return;
    }
    if (m_replyEnded)
        return;
    breakOff(passStreamFailureText(error));
}

void PassStream::breakOff(const QString &failure)
{
    // The lines before the fault are kept; nothing more is read.
    m_replyEnded = true;
    m_end.complete = false;
    m_end.failure = failure;
    // `m_replyEnded` is already set, so signals the cancelled stream may still send are turned
    // away.
    if (m_stream)
        m_stream->cancel();
    parseNext();
    endIfDone();
}

void PassStream::parseNext()
{
    // One batch at a time is what keeps the records in the reply's order.
    if (m_parsing || m_cancelled || m_pending.isEmpty())
        return;
    QList<QByteArray> lines;
    if (m_pending.size() <= kBatchLines) {
        lines = std::exchange(m_pending, {});
    } else {
        lines = m_pending.first(kBatchLines);
        m_pending.remove(0, kBatchLines);
    }
    // Resuming well below the pause limit avoids constant switching. With 4500 lines the reply is
    // paused; one batch leaves 2500, still paused; the next leaves 500, under 1000, and reading
    // goes on.
    if (m_stream && m_pending.size() < kPauseAboveLines / 4)
        m_stream->setPaused(false);
    m_batchBytes = 0;
    for (const QByteArray &line : std::as_const(lines))
        m_batchBytes += line.size();
    m_parsing = true;
    // The lines are moved into the worker's call, so it needs nothing from this object.
    m_watcher->setFuture(QtConcurrent::run(&parsePassLines, std::move(lines)));
}

void PassStream::batchParsed()
{
    m_parsing = false;
    m_heldLineBytes -= std::exchange(m_batchBytes, 0);
    if (m_cancelled)
        return;
    PassLineBatch batch = m_watcher->result();
    m_end.unreadable += batch.unreadable;
    m_end.passes += batch.records.size();
    // A receiver of `passes` may cancel or destroy this object, so both are checked before members
    // are used again.
    const QPointer<PassStream> self(this);
    if (!batch.records.isEmpty())
        emit passes(batch.records);
    if (!self || m_cancelled)
        return;
    parseNext();
    endIfDone();
}

void PassStream::noteHeld(qsizetype from)
{
    for (qsizetype line = from; line < m_pending.size(); ++line)
        m_heldLineBytes += m_pending.at(line).size();
    // Parsing only lowers the held bytes, so the peak is taken where lines are added.
    m_peakHeldBytes = std::max(m_peakHeldBytes, heldBytes());
}

void PassStream::endIfDone()
{
    if (m_ended || !m_replyEnded || m_parsing || !m_pending.isEmpty())
        return;
    m_ended = true;
    emit ended(m_end);
}

} // namespace geciskontrol
