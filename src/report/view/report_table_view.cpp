#include "report/view/report_table_view.h"

#include "report/view/report_cell_delegate.h"
#include "widget/display/cached_scroll_bar.h"

#include <QHeaderView>
#include <QResizeEvent>

namespace report {

namespace {
constexpr double kDefaultMinimum = 100;
}

ReportTableView::ReportTableView(QWidget *parent)
    : QTableView(parent)
{
    setItemDelegate(new ReportCellDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(36);
    horizontalHeader()->setHighlightSections(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    // The page lays itself out anew around every query (the busy bar comes and goes) and the
    // table's bars are repainted each time; they keep their drawing while it stays the same.
    widget::useCachedScrollBars(this);
}

void ReportTableView::setWidths(QList<TableSize> wide, QList<TableSize> narrow)
{
    m_wide = std::move(wide);
    m_narrow = std::move(narrow);
    applyWidths();
}

TableSize ReportTableView::widthOf(int column) const
{
    const QList<TableSize> &list = width() < kNarrowBelow ? m_narrow : m_wide;
    return column >= 0 && column < list.size() ? list.at(column) : TableSize(0);
}

void ReportTableView::applyWidths()
{
    if (!model())
        return;
    const int columns = model()->columnCount();
    QHeaderView *header = horizontalHeader();
    // Flexible columns share what the fixed ones leave, never below their least width.
    double fixed = 0;
    double flexibleMinimum = 0;
    int flexible = 0;
    for (int column = 0; column < columns; ++column) {
        const TableSize size = widthOf(column);
        if (size.width > 0) {
            fixed += size.width;
        } else {
            ++flexible;
            flexibleMinimum += size.minSize.value_or(kDefaultMinimum);
        }
    }
    const double spare = qMax(0.0, viewport()->width() - fixed - flexibleMinimum);
    const double extra = flexible > 0 ? spare / flexible : 0;
    header->setSectionResizeMode(QHeaderView::Fixed);
    for (int column = 0; column < columns; ++column) {
        const TableSize size = widthOf(column);
        const double pixels =
            size.width > 0 ? size.width : size.minSize.value_or(kDefaultMinimum) + extra;
        header->resizeSection(column, int(pixels));
    }
}

void ReportTableView::reset()
{
    QTableView::reset();
    executeDelayedItemsLayout();
}

void ReportTableView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    applyWidths();
}

} // namespace report
