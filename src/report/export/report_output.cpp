#include "report/export/report_output.h"

namespace report {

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
        m_cellStarts.append(m_bytes.size());
        m_bytes.append(text.toUtf8());
        m_bytes.append('\0');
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
    return m_bytes.constData() + m_cellStarts.at(m_rowStarts.at(row) + column);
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
