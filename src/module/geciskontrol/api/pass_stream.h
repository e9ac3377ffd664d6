#pragma once

// The streamed pass log as pass records: the reply's bytes read as strict UTF-8 lines while
// they arrive, each batch of lines parsed into pass records on a worker thread, the batches
// handed over in order. Unreadable lines are counted, not dropped in silence, and a broken
// stream (a cut connection, malformed UTF-8, a line without its end) ends as incomplete with
// the records before it kept.

#include "core/api/http_stream.h"
#include "core/model/rest_result.h"
#include "core/text/utf8_lines.h"

#include <QCoroTask>
#include <QFutureWatcher>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <optional>

namespace geciskontrol {

struct PassLineBatch;

//! How a pass stream ended.
struct PassStreamEnd
{
    //! The whole reply arrived and read as UTF-8 lines to its end.
    bool complete = false;
    //! Lines that were no pass record (not JSON, not an object, a companion record missing).
    int unreadable = 0;
    //! Pass records handed over.
    qint64 passes = 0;
    //! The reply carried no byte at all.
    bool emptyBody = false;
    //! Why an incomplete stream broke off (for the console); empty when complete.
    QString failure;
};

//! Reads one pass stream (taking the `HttpStream`, which becomes its child). `opened` completes
//! once the stream is open or could not be opened; then `passes` comes for each batch in order
//! and `ended` once, after the last batch. `cancel` or destroying it stops the stream: no
//! batch and no end come after that.
class PassStream : public QObject
{
    Q_OBJECT
public:
    //! Lines parsed in one batch at most.
    static constexpr int kBatchLines = 2000;
    //! Lines waiting for the parser above which the reply is held back.
    static constexpr int kPauseAboveLines = 4000;

    explicit PassStream(core::HttpStream *stream, QObject *parent = nullptr);
    ~PassStream() override;

    //! None once open; the failed request (with the server's message when it sent one) when
    //! the stream could not be opened. Completes at once when that is already known.
    QCoro::Task<std::optional<core::RestResult>> opened();
    void cancel();

    bool isOpen() const { return m_open; }
    bool hasEnded() const { return m_ended; }
    //! The lines read but not yet parsed.
    qsizetype pendingLines() const { return m_pending.size(); }
    //! The reply's bytes held now: the unfinished line, the lines waiting for the parser and the
    //! batch being parsed.
    qint64 heldBytes() const { return m_splitter.pendingBytes() + m_heldLineBytes; }
    //! The most `heldBytes` has been.
    qint64 peakHeldBytes() const { return m_peakHeldBytes; }

signals:
    void openSettled();
    void passes(const QList<QJsonObject> &records);
    void ended(const geciskontrol::PassStreamEnd &end);

private:
    void takeChunk(const QByteArray &bytes);
    void streamFinished();
    void streamFailed(const core::TransportError &error);
    void breakOff(const QString &failure);
    void parseNext();
    void batchParsed();
    void endIfDone();
    //! Counts the lines appended to `m_pending` from `from` on.
    void noteHeld(qsizetype from);

    QPointer<core::HttpStream> m_stream;
    core::Utf8LineSplitter m_splitter;
    QList<QByteArray> m_pending;
    //! Bytes of the lines read and not yet parsed, the batch in the parser included.
    qint64 m_heldLineBytes = 0;
    qint64 m_batchBytes = 0;
    qint64 m_peakHeldBytes = 0;
    QFutureWatcher<PassLineBatch> *m_watcher = nullptr;
    bool m_parsing = false;
    bool m_open = false;
    bool m_openSettled = false;
    std::optional<core::RestResult> m_openFailure;
    //! The reply has ended (whole or broken): what is parsed then is the last.
    bool m_replyEnded = false;
    bool m_ended = false;
    bool m_cancelled = false;
    PassStreamEnd m_end;
};

//! The message of a failed stream request: the server's "error" (or "message") of a refusal,
//! else the transport's own text.
QString passStreamFailureText(const core::TransportError &error);

} // namespace geciskontrol

Q_DECLARE_METATYPE(geciskontrol::PassStreamEnd)
