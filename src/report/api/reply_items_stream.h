#pragma once

// Internal to the report layer: a report reply read into compact rows while it arrives. The
// bytes are fed to a `ReplyItemsReader` on worker threads, one piece after the other, and the
// connection is held back while the reader is behind, so no more than a few pieces of the body
// are ever held.

#include "core/api/http_stream.h"
#include "report/api/reply_items_reader.h"

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <memory>
#include <optional>

namespace report {

class ReplyItemsStream : public QObject
{
    Q_OBJECT
public:
    //! Bytes waiting for the reader above which the connection is held back.
    static constexpr qsizetype kPauseAboveBytes = 4 * 1024 * 1024;

    enum class End {
        //! The whole body arrived and was read (the envelope is still to be judged).
        complete,
        //! The request failed before its answer opened (`error` tells why).
        notOpened,
        //! The answer broke off, or its body is no reply the reader takes.
        broken,
    };

    //! Takes `stream`, which becomes its child; the rows are kept in `form`.
    explicit ReplyItemsStream(core::HttpStream *stream, RowForm form = RowForm::parsed,
                              QObject *parent = nullptr);
    ~ReplyItemsStream() override;

    bool hasEnded() const { return m_ended; }
    End end() const { return m_end; }
    int status() const { return m_stream ? m_stream->status() : 0; }
    qint64 bytesReceived() const { return m_stream ? m_stream->bytesReceived() : 0; }
    //! Why the request failed, once it ended `notOpened` or `broken` in transport.
    const std::optional<core::TransportError> &error() const { return m_stream->error(); }
    //! The reader, once `ended` has come.
    ReplyItemsReader &reader() { return *m_reader; }

signals:
    void ended();

private:
    void takeChunk(const QByteArray &bytes);
    void readNext();
    void pieceRead();
    void finishIfDone();
    void endWith(End end);

    core::HttpStream *m_stream = nullptr;
    std::shared_ptr<ReplyItemsReader> m_reader;
    QFutureWatcher<bool> *m_watcher = nullptr;
    QList<QByteArray> m_pending;
    qsizetype m_pendingBytes = 0;
    bool m_reading = false;
    bool m_bodyEnded = false;
    //! No more is read: the end is known, perhaps waiting for a piece still being read.
    bool m_closing = false;
    bool m_ended = false;
    End m_end = End::complete;
};

} // namespace report
