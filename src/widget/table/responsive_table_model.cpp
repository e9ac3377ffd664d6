/*
 * Presents a list of items as table rows to Qt's views, building each row's cells when they are
 * first asked for. A request enters through data(), which answers background and header roles from
 * the row number alone and goes through cell() and rowCells() for the rest. rowCells() calls the
 * row builder and keeps the result in a cache keyed by item index, not by row. Setters that change
 * the rows or columns wrap the change in a model reset, while colour and hover changes only emit
 * dataChanged.
 */
#include "widget/table/responsive_table_model.h"

#include "template/theme/module_template_manager.h"
#include "template/theme/theme_access.h"

#include <QLoggingCategory>
#include <QPalette>

Q_LOGGING_CATEGORY(lcTable, "stravon.widget.table")

namespace widget {

TableColors TableColors::current()
{
    TableColors colors;
    if (tmpl::ModuleTemplateManager::isSet()) {
        const tmpl::CustomColors &custom = tmpl::getCustomColors();
        colors.background = custom.tableBackground;
        colors.stripe = custom.tableStripeBackground;
        colors.hover = custom.tableHoverBackground;
        colors.border = custom.tableBorder;
    }
    // Tests and tools may build a table before any template was applied.
    const QPalette palette;
    // Each colour falls back on its own, so a template that sets some of them keeps those and
    // takes the others from the palette.
    if (!colors.background.isValid())
        colors.background = palette.color(QPalette::Base);
    if (!colors.stripe.isValid())
        colors.stripe = palette.color(QPalette::AlternateBase);
    if (!colors.hover.isValid())
        colors.hover = palette.color(QPalette::Midlight);
    if (!colors.border.isValid())
        colors.border = palette.color(QPalette::Mid);
    colors.text = style::scheme().textColor();
    return colors;
}

QColor TableColors::legible(const QColor &ink) const
{
    // The stripe check works on the outcome of the background check, not on the original ink.
    return tmpl::legibleOn(tmpl::legibleOn(ink, background), stripe);
}

// The column count is read from the member m_headers, since the parameter has been moved from by
// then. This relies on m_headers being declared before m_columns.
ResponsiveTableModel::ResponsiveTableModel(QList<TableCell> headers, TableRowBuilder rowBuilder,
                                           QWidget *context, QObject *parent)
    : QAbstractTableModel(parent)
    , m_headers(std::move(headers))
    , m_rowBuilder(std::move(rowBuilder))
    , m_context(context)
    , m_columns(int(m_headers.size()))
    , m_colors(TableColors::current())
{}

void ResponsiveTableModel::setItems(QList<QVariant> items)
{
    beginResetModel();
    m_items = std::move(items);
    // Keys are item indexes, so old entries would answer for the new items. Clearing also frees
    // the lists that pointers from cell() refer to.
    m_rowCache.clear();
    m_hoveredRow.reset();
    endResetModel();
}

void ResponsiveTableModel::setHeaderInRows(bool headerInRows)
{
    if (headerInRows == m_headerInRows)
        return;
    beginResetModel();
    m_headerInRows = headerInRows;
    m_rowCache.clear();
    // The hover is a row position; once the header comes or goes, the same number would mean the
    // neighbouring item.
    m_hoveredRow.reset();
    endResetModel();
}

void ResponsiveTableModel::setColumnCount(int columns)
{
    if (columns == m_columns)
        return;
    // Cached rows can stay, because cell() checks the column against the current count on each
    // call.
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void ResponsiveTableModel::setColors(const TableColors &colors)
{
    m_colors = colors;
    // An empty table has no valid corner indexes to report.
    if (rowCount() > 0 && m_columns > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, m_columns - 1));
}

void ResponsiveTableModel::setHoveredRow(std::optional<int> row)
{
    // A header or out-of-range row counts as no hover. With the header in the rows and 3 items,
    // rows 1 to 3 are accepted.
    if (row && (isHeaderRow(*row) || *row < 0 || *row >= rowCount()))
        row.reset();
    if (row == m_hoveredRow)
        return;
    const std::optional<int> previous = m_hoveredRow;
    m_hoveredRow = row;
    // The row that loses the hover and the one that gains it both need repainting, and only their
    // background changes.
    for (const std::optional<int> &changed : {previous, row}) {
        if (changed && *changed < rowCount() && m_columns > 0)
            emit dataChanged(index(*changed, 0), index(*changed, m_columns - 1),
                             {Qt::BackgroundRole});
    }
}

const QList<TableCell> *ResponsiveTableModel::rowCells(int row) const
{
    if (isHeaderRow(row))
        return &m_headers;
    const int item = itemIndex(row);
    if (item < 0 || item >= m_items.size())
        return nullptr;
    if (const QList<TableCell> *cached = m_rowCache.object(item))
        return cached;
    // Without a builder the row gets an empty list, which cell() answers with null. The context is
    // passed as null once its widget is destroyed.
    auto *cells = new QList<TableCell>(
        m_rowBuilder ? m_rowBuilder(m_context, m_items.at(item), item) : QList<TableCell>());
    if (cells->size() > m_columns && !m_reportedExtraCells) {
        m_reportedExtraCells = true;
        qCWarning(lcTable) << "row" << item << "has" << cells->size() << "cells for" << m_columns
                           << "columns; the extra cells are not shown";
    }
    // The cache owns the list from here on. A later insert may evict it, so callers should use the
    // pointer at once and not store it.
    m_rowCache.insert(item, cells);
    return cells;
}

const TableCell *ResponsiveTableModel::cell(int row, int column) const
{
    const QList<TableCell> *cells = rowCells(row);
    if (!cells || column < 0 || column >= cells->size() || column >= m_columns)
        return nullptr;
    return &cells->at(column);
}

int ResponsiveTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_items.size()) + (m_headerInRows ? 1 : 0);
}

int ResponsiveTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant ResponsiveTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::BackgroundRole:
        // The header must be handled before the stripe test, as its item index is -1. Stripes
        // follow the item index: item 0 is striped in both layouts, whether it sits in row 0 or
        // row 1.
        if (isHeaderRow(row))
            return m_colors.background;
        if (m_hoveredRow == row)
            return m_colors.hover;
        return itemIndex(row) % 2 == 0 ? m_colors.stripe : m_colors.background;
    case IsHeaderRole:
        return isHeaderRow(row);
    default:
        break;
    }
    // Reached only by roles that need the cell. A row with fewer cells than columns still got its
    // background above, and has no other data there.
    const TableCell *c = cell(row, index.column());
    if (!c)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return c->text;
    case Qt::TextAlignmentRole:
        return int(c->alignment);
    case Qt::ForegroundRole:
        return c->style && c->style->color.isValid() ? c->style->color : m_colors.text;
    case Qt::FontRole:
        return c->style ? style::font(*c->style) : style::font(12, 400);
    case HasWidgetRole:
        return bool(c->widget);
    default:
        return {};
    }
}

QVariant ResponsiveTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A column beyond the header list is still valid: it gets an empty title with the usual
    // colours and font.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns)
        return {};
    const TableCell *header = section < m_headers.size() ? &m_headers.at(section) : nullptr;
    switch (role) {
    case Qt::DisplayRole:
        return header ? header->text : QString();
    case Qt::BackgroundRole:
        return m_colors.background;
    case Qt::ForegroundRole:
        return m_colors.text;
    case Qt::FontRole:
        return header && header->style ? style::font(*header->style) : style::font(12, 500);
    default:
        return {};
    }
}

} // namespace widget
