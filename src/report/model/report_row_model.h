#pragma once

#include "report/column/auto_report_column.h"
#include "report/model/compact_rows.h"
#include "report/model/prepared_rows.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <optional>

namespace report {

//! The rows a report table shows. Cells of column reports are described by the column
//! definitions; rows drawn by a host's row builder only need the row itself (`RowRole`).
class ReportRowModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role {
        CellKindRole = Qt::UserRole + 1, //!< int of `CellKind` for the default view
        CellValueRole,                   //!< the raw JSON value under the column's name
        CellTextRole,                    //!< the export text (`itemValue`)
        CellViewRole,                    //!< `CellView` of the default view
        RowRole,                         //!< the whole row as QJsonObject
        RowIdRole,                       //!< the row's "objectId", empty without one
    };

    explicit ReportRowModel(QObject *parent = nullptr);

    //! Replaces every row (one model reset). The id index is rebuilt from the rows' "objectId".
    void setRows(QList<QJsonObject> rows);
    //! Replaces every row with rows whose id index was built elsewhere (a worker thread).
    void setRows(PreparedRows prepared);
    //! Replaces every row with compact rows (one model reset): the cells, roles and the id
    //! index are the same as for the rows as objects, each row read back when it is asked for.
    void setRows(CompactRowsPtr rows);
    //! Appends rows with one rowsInserted signal (compact rows are taken back as objects first).
    void appendRows(const QList<QJsonObject> &rows);
    void clear();
    //! Column definitions of a column report; without them the model has `setColumnCount`
    //! columns and answers only the row roles.
    void setColumns(QList<AutoReportColumn> columns);
    void setPlainColumns(QStringList headers);
    //! Wide and narrow widths; a list shorter than the columns leaves the rest flexible.
    void setWidths(QList<TableSize> wide, QList<TableSize> narrow);
    //! The width of `column`; flexible (0) where the list does not reach.
    TableSize columnWidth(int column, bool narrow) const;

    //! Every row as an object. Compact rows are read back into a list at the first call after
    //! they were set: a host of many rows asks `rowAt` instead.
    const QList<QJsonObject> &rows() const;
    //! One row as an object.
    QJsonObject rowAt(int row) const;
    //! The compact rows shown, or null when the rows are held as objects.
    const CompactRowsPtr &compactRows() const { return m_compact; }
    const QList<AutoReportColumn> &columns() const { return m_columns; }
    //! Row index of a record identifier, or -1. Rows appended since the last look-up are
    //! indexed now: a stream appending thousands of rows a second does not rehash on the way.
    int rowOfId(const QString &objectId) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<QJsonObject> m_rows;
    CompactRowsPtr m_compact;
    //! `m_compact` read back for `rows`, built on demand.
    mutable std::optional<QList<QJsonObject>> m_compactList;
    QList<AutoReportColumn> m_columns;
    QStringList m_plainHeaders;
    QList<TableSize> m_wideWidths;
    QList<TableSize> m_narrowWidths;
    mutable QHash<QString, int> m_rowById;
    //! The rows `m_rowById` covers: the first ones, up to this count.
    mutable qsizetype m_indexedRows = 0;
};

} // namespace report

Q_DECLARE_METATYPE(report::CellView)
