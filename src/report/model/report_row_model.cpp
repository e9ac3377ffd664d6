#include "report/model/report_row_model.h"

namespace report {

ReportRowModel::ReportRowModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void ReportRowModel::setRows(QList<QJsonObject> rows)
{
    PreparedRows prepared;
    prepared.rowById = PreparedRows::indexOf(rows);
    prepared.rows = std::move(rows);
    setRows(std::move(prepared));
}

void ReportRowModel::setRows(PreparedRows prepared)
{
    beginResetModel();
    PreparedRows old{std::exchange(m_rows, std::move(prepared.rows)),
                     std::exchange(m_rowById, std::move(prepared.rowById))};
    m_indexedRows = m_rows.size();
    endResetModel();
    if (old.rows.size() >= kWorkerRowThreshold)
        releaseOnWorker(std::move(old));
}

void ReportRowModel::appendRows(const QList<QJsonObject> &rows)
{
    if (rows.isEmpty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_rows.append(rows);
    endInsertRows();
}

int ReportRowModel::rowOfId(const QString &objectId) const
{
    if (m_indexedRows < m_rows.size()) {
        m_rowById.insert(PreparedRows::indexOf(m_rows, int(m_indexedRows)));
        m_indexedRows = m_rows.size();
    }
    return m_rowById.value(objectId, -1);
}

void ReportRowModel::clear()
{
    setRows(QList<QJsonObject>());
}

void ReportRowModel::setColumns(QList<AutoReportColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    m_plainHeaders.clear();
    endResetModel();
}

void ReportRowModel::setPlainColumns(QStringList headers)
{
    beginResetModel();
    m_columns.clear();
    m_plainHeaders = std::move(headers);
    endResetModel();
}

void ReportRowModel::setWidths(QList<TableSize> wide, QList<TableSize> narrow)
{
    m_wideWidths = std::move(wide);
    m_narrowWidths = std::move(narrow);
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

TableSize ReportRowModel::columnWidth(int column, bool narrow) const
{
    const QList<TableSize> &widths = narrow ? m_narrowWidths : m_wideWidths;
    if (column < 0 || column >= widths.size())
        return TableSize(0);
    return widths.at(column);
}

int ReportRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ReportRowModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_columns.isEmpty() ? m_plainHeaders.size() : m_columns.size());
}

QVariant ReportRowModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QJsonObject &row = m_rows.at(index.row());
    switch (role) {
    case RowRole:
        return QVariant::fromValue(row);
    case RowIdRole:
        return row.value(QLatin1String("objectId")).toString();
    default:
        break;
    }
    if (index.column() >= m_columns.size())
        return {};
    const AutoReportColumn &column = m_columns.at(index.column());
    const QJsonValue value = row.value(column.name);
    switch (role) {
    case Qt::DisplayRole:
    case CellTextRole:
        return column.itemValue(column.name, row, value);
    case CellValueRole:
        return QVariant::fromValue(value);
    case CellKindRole:
        return int(column.defaultView(row, value).kind);
    case CellViewRole:
        return QVariant::fromValue(column.defaultView(row, value));
    case Qt::TextAlignmentRole:
        if (AutoReportColumn::kindOf(AutoReportColumn::schemaEntry(row, column.name)) ==
            QLatin1String("number"))
            return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignTrailing);
        return {};
    default:
        return {};
    }
}

QVariant ReportRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        return m_columns.isEmpty() ? m_plainHeaders.at(section)
                                   : m_columns.at(section).headerText();
    }
    if (role == Qt::TextAlignmentRole && !m_columns.isEmpty() && m_columns.at(section).align)
        return QVariant::fromValue(*m_columns.at(section).align);
    return {};
}

QHash<int, QByteArray> ReportRowModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractTableModel::roleNames();
    names.insert(CellKindRole, "cellKind");
    names.insert(CellValueRole, "cellValue");
    names.insert(CellTextRole, "cellText");
    names.insert(CellViewRole, "cellView");
    names.insert(RowRole, "row");
    names.insert(RowIdRole, "rowId");
    return names;
}

} // namespace report
