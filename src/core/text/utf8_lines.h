#pragma once

// A byte stream read as UTF-8 text, line by line, while its chunks arrive: a line and a
// multi-byte letter may both be cut between two chunks. Strict: a malformed byte is an error of
// the stream, never replaced, so that a damaged reply is told apart from a whole one. Pure.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace core {

//! Splits UTF-8 bytes into lines at "\n", "\r\n" or "\r". Each line is handed over as its
//! UTF-8 bytes without its end, once the end has arrived; the bytes held in between are those
//! of the one unfinished line, never the stream.
class Utf8LineSplitter
{
public:
    enum class Error {
        none,
        //! A byte that cannot stand where it stands: a stray continuation byte, a lead byte
        //! 0xC0, 0xC1 or 0xF5 and above, an overlong form, a surrogate, a code point above
        //! U+10FFFF, or a sequence cut short by another byte.
        malformed,
        //! The stream ended inside a multi-byte letter.
        truncated,
        //! A line longer than the limit: the stream is not line-delimited text.
        lineTooLong,
    };

    //! The longest line taken by default: far above any pass record, far below a whole reply.
    static constexpr qsizetype kDefaultMaxLineBytes = 4 * 1024 * 1024;

    explicit Utf8LineSplitter(qsizetype maxLineBytes = kDefaultMaxLineBytes);

    //! Reads one chunk and appends the lines it completes to `lines`, in order. Returns false
    //! once the stream is in error (this chunk or an earlier one): the lines before the
    //! malformed byte have been appended, and nothing is appended from then on.
    bool feed(QByteArrayView chunk, QList<QByteArray> &lines);
    //! The stream has ended: appends its last line when it has no line end and is not empty.
    //! False when the stream is in error or ends inside a letter.
    bool finish(QList<QByteArray> &lines);

    Error error() const { return m_error; }
    bool failed() const { return m_error != Error::none; }
    //! The position in the stream of the byte that made the error (for `truncated`, the
    //! stream's length); -1 without an error.
    qint64 errorOffset() const { return m_errorOffset; }
    //! The bytes held of the unfinished line.
    qsizetype pendingBytes() const { return m_line.size(); }
    //! Every byte read so far.
    qint64 bytesRead() const { return m_offset; }

private:
    void fail(Error error, qint64 offset);

    qsizetype m_maxLineBytes;
    QByteArray m_line;
    qint64 m_offset = 0;
    //! Continuation bytes still owed by the letter being read.
    int m_need = 0;
    //! The range the next continuation byte must fall in (narrower after E0, ED, F0 and F4).
    unsigned char m_low = 0x80;
    unsigned char m_high = 0xBF;
    //! The last line ended with "\r": a "\n" next belongs to that end.
    bool m_afterCr = false;
    Error m_error = Error::none;
    qint64 m_errorOffset = -1;
};

} // namespace core
