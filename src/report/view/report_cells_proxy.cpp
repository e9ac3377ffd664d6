/*
 * Answers the cell roles of a report model from cells a builder makes out of the row's JSON, and
 * passes other roles through to the source. One row's cells are kept between calls, since a view
 * asks for the same row many times over; a generation counter tells when they are stale.
 */
#include "report/view/report_cells_proxy.h"

#include "report/model/report_row_model.h"

namespace report {

ReportCellsProxy::ReportCellsProxy(CellBuilder builder, QObject *parent)
    : QIdentityProxyModel(parent)
    , m_builder(std::move(builder))
{
    // Connected before a view can connect, so the cells are dropped before the view reacts to the
    // same signal and asks again.
    const auto changed = [this] { invalidateCells(); };
    connect(this, &QAbstractItemModel::modelReset, this, changed);
    connect(this, &QAbstractItemModel::rowsInserted, this, changed);
    connect(this, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(this, &QAbstractItemModel::rowsMoved, this, changed);
    connect(this, &QAbstractItemModel::dataChanged, this, changed);
    connect(this, &QAbstractItemModel::layoutChanged, this, changed);
}

void ReportCellsProxy::invalidateCells()
{
    // Raising the counter is enough: the next cellsOf sees the difference and builds anew.
    ++m_generation;
}

// The reference holds the row's cells only until a later call rebuilds them, so data copies the
// cell it needs.
const QList<CellView> &ReportCellsProxy::cellsOf(const QModelIndex &index) const
{
    if (index.row() != m_cachedRow || m_cachedGeneration != m_generation) {
        const QJsonObject row =
            QIdentityProxyModel::data(index, ReportRowModel::RowRole).value<QJsonObject>();
        m_cachedCells = m_builder(row);
        m_cachedRow = index.row();
        m_cachedGeneration = m_generation;
    }
    return m_cachedCells;
}

QVariant ReportCellsProxy::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_builder)
        return QIdentityProxyModel::data(index, role);
    if (role != Qt::DisplayRole && role != ReportRowModel::CellViewRole &&
        role != ReportRowModel::CellKindRole && role != ReportRowModel::CellTextRole &&
        role != Qt::TextAlignmentRole && role != Qt::ToolTipRole)
        return QIdentityProxyModel::data(index, role);
    const QList<CellView> &cells = cellsOf(index);
    const CellView cell = index.column() < cells.size() ? cells.at(index.column()) : CellView{};
    switch (role) {
    case ReportRowModel::CellViewRole:
        return QVariant::fromValue(cell);
    case ReportRowModel::CellKindRole:
        return int(cell.kind);
    case Qt::ToolTipRole:
        return cell.toolTip.isEmpty() ? QVariant() : QVariant(cell.toolTip);
    case Qt::TextAlignmentRole:
        if (cell.kind == CellKind::Number)
            return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignTrailing);
        return {};
    default:
        return cell.text;
    }
}

} // namespace report
