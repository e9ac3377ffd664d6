/*
 * Presents the rows read from a sheet as a flat table and marks those that cannot be sent. setRows
 * replaces the whole content and recounts the refused rows; the views then pull texts, colours and
 * alignment through data(). A refused row shows its problem in the amount column, with the cell's
 * raw text in the tooltip.
 */
#include "module/finans/public/excel_import_model.h"

#include "core/i18n/lang.h"
#include "template/theme/theme_access.h"

#include <QColor>

namespace finans {

// A valid parent is a cell, and cells have no children here, so a view finds no nested rows.
int ExcelImportPreviewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ExcelImportPreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ExcelImportPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const ExcelRowData &row = m_rows.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (column == RowColumn)
            return QString::number(row.sheetRow);
        if (column == UserIdColumn)
            return row.userId;
        // This test must stay ahead of the return below, which dereferences the optional amount.
        if (!row.sendable())
            return excelRowProblem(row);
        return amountDisplay(*row.amount);
    case Qt::ToolTipRole:
        if (column == AmountColumn && !row.sendable())
            return QStringLiteral("%1 (%2)").arg(excelRowProblem(row), row.amountText);
        return {};
    case Qt::ForegroundRole:
        if (column == RowColumn)
            return QColor(0x9e, 0x9e, 0x9e);
        // The amount column is coloured for any refused row because it carries the reason; the
        // user id only when it is itself unreadable.
        if (!row.sendable() &&
            (column == AmountColumn || (column == UserIdColumn && row.badUserId)))
            return tmpl::getColors().error;
        if (column == AmountColumn)
            return QColor(0x2e, 0x7d, 0x32);
        return {};
    case Qt::TextAlignmentRole:
        if (column == AmountColumn)
            return QVariant::fromValue(Qt::AlignTrailing | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeading | Qt::AlignVCenter);
    case SendableRole:
        return row.sendable();
    default:
        return {};
    }
}

QVariant ExcelImportPreviewModel::headerData(int section, Qt::Orientation orientation,
                                             int role) const
{
    // No vertical header texts: the sheet's row number has its own column.
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            (section == AmountColumn ? Qt::AlignTrailing : Qt::AlignLeading) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case RowColumn:
        return QStringLiteral("#");
    case UserIdColumn:
        return QStringLiteral("User ID");
    case AmountColumn:
        return core::Lang::txt(QStringLiteral("tutar"));
    default:
        return {};
    }
}

void ExcelImportPreviewModel::setRows(QList<ExcelRowData> rows)
{
    // Rows and refused count change together between begin and end of the reset, so a view that
    // reads the model afterwards finds them in agreement.
    beginResetModel();
    m_rows = std::move(rows);
    m_refused = 0;
    // as_const keeps the loop from detaching the implicitly shared list.
    for (const ExcelRowData &row : std::as_const(m_rows))
        m_refused += row.sendable() ? 0 : 1;
    endResetModel();
}

QString ExcelImportPreviewModel::amountDisplay(core::Money amount)
{
    return amount.toString() + QStringLiteral(" ₺");
}

} // namespace finans
