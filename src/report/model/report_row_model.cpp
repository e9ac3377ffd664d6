/*
 * Holds a report's rows in one of two forms, objects or compact rows, and answers a table view
 * from whichever is set. A non-null `m_compact` marks the compact form, and `m_rows` is then
 * empty. Setting rows swaps the lists inside one model reset, hands a large old list to a worker
 * and leaves the id index either complete or for `rowOfId` to build. Columns are set independently
 * of rows; without column definitions a cell answers just the row roles.
 */
#include "report/model/report_row_model.h"

namespace report {

ReportRowModel::ReportRowModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void ReportRowModel::setRows(QList<QJsonObject> rows)
{
    PreparedRows prepared;
    // Indexed while `rows` is still whole; the move has to come after this.
    prepared.rowById = PreparedRows::indexOf(rows);
    prepared.rows = std::move(rows);
    setRows(std::move(prepared));
}

void ReportRowModel::setRows(PreparedRows prepared)
{
    beginResetModel();
    PreparedRows old{std::exchange(m_rows, std::move(prepared.rows)),
                     std::exchange(m_rowById, std::move(prepared.rowById))};
    // The index that came with the rows counts as complete, so `rowOfId` will not scan them again:
    // a row missing from `rowById` would stay unfound.
    m_indexedRows = m_rows.size();
    m_compact.reset();
    m_compactList.reset();
    endResetModel();
    if (old.rows.size() >= kWorkerRowThreshold)
        releaseOnWorker(std::move(old));
}

void ReportRowModel::setRows(CompactRowsPtr rows)
{
    beginResetModel();
    PreparedRows old{std::exchange(m_rows, {}), std::exchange(m_rowById, {})};
    // The id index of compact rows is built at the first look-up: most hosts never ask.
    m_indexedRows = 0;
    // A null pointer becomes an empty set, so the model is in compact form after this call either
    // way.
    m_compact = rows ? std::move(rows) : std::make_shared<const CompactRows>();
    m_compactList.reset();
    endResetModel();
    if (old.rows.size() >= kWorkerRowThreshold)
        releaseOnWorker(std::move(old));
}

// For compact rows the reference points into `m_compactList`, which the next `setRows`, or an
// `appendRows` that adds rows, destroys. A caller that needs the list for longer takes a copy.
const QList<QJsonObject> &ReportRowModel::rows() const
{
    if (!m_compact)
        return m_rows;
    if (!m_compactList) {
        QList<QJsonObject> list;
        list.reserve(m_compact->size());
        for (qsizetype row = 0; row < m_compact->size(); ++row)
            list.append(m_compact->object(row));
        m_compactList = std::move(list);
    }
    return *m_compactList;
}

QJsonObject ReportRowModel::rowAt(int row) const
{
    return m_compact ? m_compact->object(row) : m_rows.at(row);
}

void ReportRowModel::appendRows(const QList<QJsonObject> &rows)
{
    if (rows.isEmpty())
        return;
    if (m_compact) {
        // Streamed rows join rows held as objects.
        m_rows = this->rows();
        // The rows keep their numbers, but the index starts afresh: the next `rowOfId` builds it
        // from `m_rows`.
        m_indexedRows = 0;
        m_rowById.clear();
        m_compact.reset();
        m_compactList.reset();
    }
    const int first = int(m_rows.size());
    // The last row is inclusive: two rows added to five are announced as 5 to 6. An empty list
    // would put the last row before the first, hence the early return.
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_rows.append(rows);
    endInsertRows();
}

// The index grows from `m_indexedRows`: with 500 rows indexed and 520 held, rows 500 to 519 are
// read. A repeated id leads to its last row. Empty ids are not entered, so asking for one gives
// -1.
int ReportRowModel::rowOfId(const QString &objectId) const
{
    if (m_compact) {
        if (m_indexedRows < m_compact->size()) {
            m_rowById.reserve(m_compact->size());
            for (qsizetype row = m_indexedRows; row < m_compact->size(); ++row) {
                const QString id = m_compact->value(row, QStringLiteral("objectId")).toString();
                if (!id.isEmpty())
                    m_rowById.insert(id, int(row));
            }
            m_indexedRows = m_compact->size();
        }
        return m_rowById.value(objectId, -1);
    }
    if (m_indexedRows < m_rows.size()) {
        m_rowById.insert(PreparedRows::indexOf(m_rows, int(m_indexedRows)));
        m_indexedRows = m_rows.size();
    }
    return m_rowById.value(objectId, -1);
}

void ReportRowModel::clear()
{
    // The type is spelled out because a bare `{}` would fit more than one `setRows`.
    setRows(QList<QJsonObject>());
}

void ReportRowModel::setColumns(QList<AutoReportColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    // `columnCount` and `headerData` use the plain headers when there are no column definitions,
    // so each setter empties the other's list.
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
    // Without columns the last section would be -1, and there is no range to announce.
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
    // The table is flat: a cell has no rows or columns below it.
    if (parent.isValid())
        return 0;
    return int(m_compact ? m_compact->size() : m_rows.size());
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
    // The roles a cell answers; the others (a view asks for fonts, colours, check boxes and
    // decorations of every cell it paints) without reading the row.
    switch (role) {
    case RowRole:
    case RowIdRole:
    case Qt::DisplayRole:
    case CellTextRole:
    case CellValueRole:
    case CellKindRole:
    case CellViewRole:
    case Qt::TextAlignmentRole:
        break;
    default:
        return {};
    }
    // The id is asked for as a single field, which spares building the whole row object.
    if (m_compact && role == RowIdRole)
        return m_compact->value(index.row(), QStringLiteral("objectId")).toString();
    // A cell beyond the defined columns has nothing but the row roles to answer, so its row is not
    // read back for other roles.
    if (m_compact && index.column() >= m_columns.size() && role != RowRole)
        return {};
    // Keeps the object alive that `row` refers to in the compact form.
    QJsonObject compactRow;
    if (m_compact)
        compactRow = m_compact->object(index.row());
    const QJsonObject &row = m_compact ? compactRow : m_rows.at(index.row());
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
        // The kind is looked up for each row, so cells of one column can be aligned differently.
        // Cells that are not numbers leave the alignment to the view.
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
    // Vertical headers and sections out of range go to the base class. From here on `section` is
    // valid for the list that `columnCount` counted.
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
