/*
 * Checks a byte stream as UTF-8 and cuts it into lines in a single pass. Callers pass chunks to
 * feed() in stream order and call finish() once at the end; the unfinished line, the state of a
 * half-read letter and a preceding "\r" are carried from one chunk to the next. The first error is
 * final, and both methods then refuse further work.
 */
#include "core/text/utf8_lines.h"

namespace core {

Utf8LineSplitter::Utf8LineSplitter(qsizetype maxLineBytes)
    : m_maxLineBytes(maxLineBytes)
{}

void Utf8LineSplitter::fail(Error error, qint64 offset)
{
    m_error = error;
    m_errorOffset = offset;
    m_line.clear();
}

bool Utf8LineSplitter::feed(QByteArrayView chunk, QList<QByteArray> &lines)
{
    if (failed())
        return false;
    const auto *bytes = reinterpret_cast<const unsigned char *>(chunk.data());
    const qsizetype size = chunk.size();
    // The part of this chunk that belongs to the unfinished line, appended in one go.
    qsizetype runStart = 0;
    const auto takeRun = [&](qsizetype end) {
        if (end > runStart)
            m_line.append(chunk.sliced(runStart, end - runStart));
    };
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char byte = bytes[i];
        // A letter in progress is dealt with before line ends, so a "\n" inside one falls outside
        // the range and is malformed. After one good byte the range widens again, since only the
        // second byte of a letter is ever restricted.
        if (m_need > 0) {
            if (byte < m_low || byte > m_high) {
                fail(Error::malformed, m_offset + i);
                return false;
            }
            --m_need;
            m_low = 0x80;
            m_high = 0xBF;
            continue;
        }
        if (byte == '\n' || byte == '\r') {
            // In "a\r\nb" the "\r" hands over "a" and the "\n" only moves the start of the run.
            // The flag outlives the chunk, so a pair cut in two yields no extra empty line; "\n\n"
            // does yield one.
            const bool secondHalf = byte == '\n' && m_afterCr;
            m_afterCr = byte == '\r';
            if (!secondHalf) {
                takeRun(i);
                if (m_line.size() > m_maxLineBytes) {
                    fail(Error::lineTooLong, m_offset + i);
                    return false;
                }
                lines.append(std::exchange(m_line, QByteArray()));
            }
            runStart = i + 1;
            continue;
        }
        m_afterCr = false;
        if (byte < 0x80)
            continue;
        if (byte >= 0xC2 && byte <= 0xDF) {
            m_need = 1;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            m_need = 2;
            if (byte == 0xE0)
                m_low = 0xA0; // no overlong three-byte forms
            else if (byte == 0xED)
                m_high = 0x9F; // no surrogates
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            m_need = 3;
            if (byte == 0xF0)
                m_low = 0x90; // no overlong four-byte forms
            else if (byte == 0xF4)
                m_high = 0x8F; // nothing above U+10FFFF
        } else {
            fail(Error::malformed, m_offset + i);
            return false;
        }
    }
    takeRun(size);
    // Advanced only after the whole chunk has passed, which is what makes m_offset + i the stream
    // position inside the loop.
    m_offset += size;
    // Checked here as well, so that a stream without line ends cannot grow the held line chunk
    // after chunk.
    if (m_line.size() > m_maxLineBytes) {
        fail(Error::lineTooLong, m_offset);
        return false;
    }
    return true;
}

bool Utf8LineSplitter::finish(QList<QByteArray> &lines)
{
    if (failed())
        return false;
    if (m_need > 0) {
        fail(Error::truncated, m_offset);
        return false;
    }
    if (!m_line.isEmpty())
        lines.append(std::exchange(m_line, QByteArray()));
    return true;
}

} // namespace core
