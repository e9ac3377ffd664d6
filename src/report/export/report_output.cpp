#include "report/export/report_output.h"

#include <QStringEncoder>
#include <algorithm>

namespace report {

namespace {

// The most texts a buffer takes before the next starts (a longer text has a buffer of its own):
// growing one buffer copies what it holds.
constexpr qsizetype kBufferBytes = qsizetype(4) << 20;

} // namespace

ReportRows::ReportRows(const QList<QStringList> &rows)
{
    for (const QStringList &row : rows)
        append(row);
}

ReportRows::ReportRows(std::initializer_list<QStringList> rows)
{
    for (const QStringList &row : rows)
        append(row);
}

void ReportRows::reserve(qsizetype rows, qsizetype cellsPerRow)
{
    m_rowStarts.reserve(rows);
    m_cellStarts.reserve(rows * cellsPerRow);
}

void ReportRows::append(const QStringList &texts)
{
    m_rowStarts.append(m_cellStarts.size());
    const qsizetype cells = texts.size();
    if (cells == 0)
        return;
    // The row's room at the most (three bytes a UTF-16 unit, and each NUL), taken at once and
    // given back once the row is written: the cells go straight into the buffer.
    qsizetype room = 0;
    for (const QString &text : texts)
        room += text.size() * 3 + 1;
    if (m_buffers.isEmpty()) {
        m_buffers.append(QByteArray());
    } else if (m_buffers.constLast().size() + room > kBufferBytes &&
               !m_buffers.constLast().isEmpty()) {
        // Past the first, a buffer is made at its full room: it is never grown.
        QByteArray next;
        next.reserve(std::max(kBufferBytes, room));
        m_buffers.append(std::move(next));
    }
    QByteArray &buffer = m_buffers.last();
    const quint64 bufferIndex = quint64(m_buffers.size() - 1) << 32;
    const qsizetype firstCell = m_cellStarts.size();
    m_cellStarts.resize(firstCell + cells);
    quint64 *starts = m_cellStarts.data() + firstCell;
    const qsizetype written = buffer.size();
    buffer.resize(written + room);
    char *const base = buffer.data();
    char *out = base + written;
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    for (const QString &text : texts) {
        *starts++ = bufferIndex | quint64(out - base);
        out = encoder.appendToBuffer(out, text);
        *out++ = '\0';
    }
    buffer.resize(out - base);
}

qsizetype ReportRows::cellCount(qsizetype row) const
{
    const qsizetype end =
        row + 1 < m_rowStarts.size() ? m_rowStarts.at(row + 1) : m_cellStarts.size();
    return end - m_rowStarts.at(row);
}

const char *ReportRows::cellUtf8(qsizetype row, qsizetype column) const
{
    const quint64 start = m_cellStarts.at(m_rowStarts.at(row) + column);
    return m_buffers.at(qsizetype(start >> 32)).constData() + (start & 0xffffffffU);
}

QStringList ReportRows::at(qsizetype row) const
{
    QStringList texts;
    const qsizetype count = cellCount(row);
    texts.reserve(count);
    for (qsizetype column = 0; column < count; ++column)
        texts.append(QString::fromUtf8(cellUtf8(row, column)));
    return texts;
}

} // namespace report
