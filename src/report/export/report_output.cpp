#include "report/export/report_output.h"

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
    for (const QString &text : texts) {
        const QByteArray utf8 = text.toUtf8();
        const qsizetype needed = utf8.size() + 1;
        if (m_buffers.isEmpty()) {
            m_buffers.append(QByteArray());
        } else if (m_buffers.constLast().size() + needed > kBufferBytes &&
                   !m_buffers.constLast().isEmpty()) {
            // Past the first, a buffer is made at its full room: it is never grown.
            QByteArray next;
            next.reserve(std::max(kBufferBytes, needed));
            m_buffers.append(std::move(next));
        }
        QByteArray &buffer = m_buffers.last();
        m_cellStarts.append(quint64(m_buffers.size() - 1) << 32 | quint64(buffer.size()));
        buffer.append(utf8);
        buffer.append('\0');
    }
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
