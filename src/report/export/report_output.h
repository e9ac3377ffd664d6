#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace report {

//! Row texts packed as NUL-terminated UTF-8 in a few large buffers.
//!
//! An export of 100,000 rows × 20 columns held as QStrings is two million small allocations of
//! the interface thread; the writer thread freeing them stalls the interface on the allocator's
//! lock (over 100 ms). Packed, the rows are a handful of buffers, and UTF-8 is what the
//! spreadsheet writer takes anyway.
class ReportRows
{
public:
    ReportRows() = default;
    ReportRows(const QList<QStringList> &rows); // NOLINT: lists of texts convert freely
    ReportRows(std::initializer_list<QStringList> rows);

    void reserve(qsizetype rows, qsizetype cellsPerRow);
    void append(const QStringList &texts);
    ReportRows &operator<<(const QStringList &texts)
    {
        append(texts);
        return *this;
    }

    qsizetype size() const { return m_rowStarts.size(); }
    bool isEmpty() const { return m_rowStarts.isEmpty(); }
    qsizetype cellCount(qsizetype row) const;
    //! The UTF-8 text of a cell, NUL-terminated.
    const char *cellUtf8(qsizetype row, qsizetype column) const;
    //! The texts of a row, decoded.
    QStringList at(qsizetype row) const;

private:
    //! Texts go into the last buffer up to a few megabytes, then into a new one: one buffer for
    //! all of them copied tens of megabytes on the interface thread each time it grew.
    QList<QByteArray> m_buffers;
    //! Where every cell starts, row after row: its buffer's index in the high 32 bits, its
    //! offset in that buffer in the low 32.
    QList<quint64> m_cellStarts;
    QList<qsizetype> m_rowStarts; //!< index in m_cellStarts of each row's first cell
};

//! The texts of one export or printout, as the report's print callbacks gave them.
struct ReportOutput
{
    QString title;
    QStringList header;
    ReportRows rows;
    //! Column widths in points for printing; 0 (or a missing entry) is a flexible column.
    QList<qreal> columnSizes;
};

} // namespace report
