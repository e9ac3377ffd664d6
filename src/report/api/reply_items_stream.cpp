/*
 * Hands the body of an HTTP stream to a reader on a pool thread, one batch at a time, and reports
 * the end once. Chunks that arrive during a batch wait and go over together in the next. The
 * reader needs no lock here, since m_reading keeps a second batch and finish() away while one
 * runs.
 */
#include "report/api/reply_items_stream.h"

#include <QtConcurrent/QtConcurrentRun>

namespace report {

namespace {

// The worker's own share keeps the reader alive even when the stream object is destroyed
// meanwhile.
bool readPieces(std::shared_ptr<ReplyItemsReader> reader, QList<QByteArray> pieces)
{
    for (const QByteArray &piece : std::as_const(pieces)) {
        if (!reader->feed(piece))
            return false;
    }
    return true;
}

} // namespace

ReplyItemsStream::ReplyItemsStream(core::HttpStream *stream, RowForm form, QObject *parent)
    : QObject(parent)
    , m_stream(stream)
    , m_reader(std::make_shared<ReplyItemsReader>(form))
{
    stream->setParent(this);
    m_watcher = new QFutureWatcher<bool>(this);
    connect(m_watcher, &QFutureWatcherBase::finished, this, &ReplyItemsStream::pieceRead);
    connect(stream, &core::HttpStream::chunk, this, &ReplyItemsStream::takeChunk);
    // The body may end with chunks still unread, so the end is noted and pieceRead() checks it
    // again.
    connect(stream, &core::HttpStream::finished, this, [this] {
        m_bodyEnded = true;
        finishIfDone();
    });
    connect(stream, &core::HttpStream::failed, this, [this] {
        endWith(m_stream->status() >= 200 && m_stream->status() <= 299 ? End::broken
                                                                       : End::notOpened);
    });
}

ReplyItemsStream::~ReplyItemsStream()
{
    // A piece still being read finishes on its own; its reader is shared with it.
    m_watcher->disconnect(this);
}

void ReplyItemsStream::takeChunk(const QByteArray &bytes)
{
    if (m_closing)
        return;
    m_pending.append(bytes);
    m_pendingBytes += bytes.size();
    // Keeps the waiting bytes from piling up behind a slow batch; readNext() lifts the pause when
    // it takes them.
    if (m_pendingBytes > kPauseAboveBytes)
        m_stream->setPaused(true);
    readNext();
}

void ReplyItemsStream::readNext()
{
    if (m_reading || m_closing || m_pending.isEmpty())
        return;
    m_reading = true;
    m_pendingBytes = 0;
    m_stream->setPaused(false);
    m_watcher->setFuture(QtConcurrent::run(&readPieces, m_reader, std::exchange(m_pending, {})));
}

void ReplyItemsStream::pieceRead()
{
    m_reading = false;
    if (m_closing)
        return;
    if (!m_watcher->result()) {
        // Nothing more of this body can make a reply.
        m_stream->cancel();
        endWith(End::broken);
        return;
    }
    // Comes first: if chunks are waiting, it sets m_reading again and the check after it does
    // nothing.
    readNext();
    finishIfDone();
}

void ReplyItemsStream::finishIfDone()
{
    if (!m_bodyEnded || m_reading || !m_pending.isEmpty() || m_closing)
        return;
    endWith(m_reader->finish() ? End::complete : End::broken);
}

void ReplyItemsStream::endWith(End end)
{
    if (m_closing)
        return;
    // The reader is handed over only when no piece is being read.
    m_closing = true;
    m_pending.clear();
    // The outcome is fixed now, but ended() waits for the running batch. pieceRead() was connected
    // earlier, so it runs first and returns at m_closing.
    if (m_reading) {
        m_end = end;
        connect(
            m_watcher, &QFutureWatcherBase::finished, this,
            [this] {
                m_ended = true;
                emit ended();
            },
            Qt::SingleShotConnection);
        return;
    }
    m_ended = true;
    m_end = end;
    emit ended();
}

} // namespace report
