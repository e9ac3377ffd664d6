#include "report/view/report_table_view.h"

#include "report/view/report_cell_delegate.h"
#include "widget/display/cached_scroll_bar.h"

#include <QEvent>
#include <QHeaderView>
#include <QResizeEvent>
#include <QTimer>

namespace report {

namespace {
constexpr double kDefaultMinimum = 100;
}

ReportTableView::ReportTableView(QWidget *parent)
    : QTableView(parent)
{
    setItemDelegate(new ReportCellDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(ReportCellDelegate::kMinimumRowHeight);
    horizontalHeader()->setHighlightSections(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    // The page lays itself out anew around every query (the busy bar comes and goes) and the
    // table's bars are repainted each time; they keep their drawing while it stays the same.
    widget::useCachedScrollBars(this);
}

void ReportTableView::setModel(QAbstractItemModel *model)
{
    if (QAbstractItemModel *old = this->model())
        disconnect(old, nullptr, this, nullptr);
    QTableView::setModel(model);
    if (!model)
        return;
    // A reset is measured at once (`reset`); rows that arrive in batches, cells that change and
    // new headers once the batch is through.
    const auto refit = [this] { scheduleFit(); };
    connect(model, &QAbstractItemModel::rowsInserted, this, refit);
    connect(model, &QAbstractItemModel::rowsRemoved, this, refit);
    connect(model, &QAbstractItemModel::columnsInserted, this, refit);
    connect(model, &QAbstractItemModel::columnsRemoved, this, refit);
    connect(model, &QAbstractItemModel::dataChanged, this, refit);
    connect(model, &QAbstractItemModel::layoutChanged, this, refit);
    connect(model, &QAbstractItemModel::headerDataChanged, this, refit);
    fitToContent();
}

void ReportTableView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Rows beyond the first ones are measured as they come into view.
    if (dy != 0)
        measureRowsInView();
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
    // A column of a given width is at least as wide as its content; flexible columns share what
    // those leave, never below their least width or their header.
    QList<double> given(columns, 0);
    QList<bool> flexible(columns, false);
    double fixed = 0;
    double flexibleMinimum = 0;
    int flexibleCount = 0;
    int shown = 0;
    for (int column = 0; column < columns; ++column) {
        if (isColumnHidden(column))
            continue;
        ++shown;
        const TableSize size = widthOf(column);
        if (size.width > 0) {
            const int content = qMin(m_contentWidths.value(column, 0), kMaxFittedWidth);
            given[column] = qMax(size.width, double(content));
            fixed += given[column];
        } else {
            flexible[column] = true;
            ++flexibleCount;
            given[column] =
                qMax(size.minSize.value_or(kDefaultMinimum), double(m_headerWidths.value(column)));
            flexibleMinimum += given[column];
        }
    }
    const double spare = qMax(0.0, viewport()->width() - fixed - flexibleMinimum);
    // Without a flexible column the room left over goes to every column alike, so the table
    // never stands beside an empty half.
    const double extra = flexibleCount > 0 ? spare / flexibleCount : shown > 0 ? spare / shown : 0;
    header->setSectionResizeMode(QHeaderView::Fixed);
    for (int column = 0; column < columns; ++column) {
        if (isColumnHidden(column))
            continue;
        const bool grows = flexibleCount > 0 ? flexible[column] : true;
        header->resizeSection(column, int(given[column] + (grows ? extra : 0)));
    }
}

void ReportTableView::fitToContent()
{
    m_fitPending = false;
    QAbstractItemModel *rows = model();
    if (!rows)
        return;
    const int columns = rows->columnCount();
    QHeaderView *header = horizontalHeader();
    m_headerWidths = QList<int>(columns, 0);
    m_contentWidths = QList<int>(columns, 0);
    for (int column = 0; column < columns; ++column) {
        m_headerWidths[column] = header->sectionSizeHint(column);
        m_contentWidths[column] = m_headerWidths[column];
    }
    m_measured.clear();
    measureRowsInView();
    applyWidths();
}

bool ReportTableView::measureRows(int first, int last)
{
    QAbstractItemModel *rows = model();
    if (!rows || first < 0 || last < first)
        return false;
    const int columns = rows->columnCount();
    if (m_contentWidths.size() != columns)
        return false;
    if (m_measured.size() < rows->rowCount())
        m_measured.resize(rows->rowCount());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // A cell is painted inside the grid's line; a pixel more for the fraction a text's width
    // may have beyond its whole pixels.
    const QSize grid = showGrid() ? QSize(2, 1) : QSize(1, 0);
    QHeaderView *heights = verticalHeader();
    const int floor = heights->defaultSectionSize();
    bool wider = false;
    for (int row = first; row <= last && row < rows->rowCount(); ++row) {
        if (m_measured.testBit(row))
            continue;
        m_measured.setBit(row);
        int height = floor;
        for (int column = 0; column < columns; ++column) {
            if (isColumnHidden(column))
                continue;
            const QModelIndex index = rows->index(row, column);
            const QSize size = itemDelegateForIndex(index)->sizeHint(option, index) + grid;
            if (size.width() > m_contentWidths[column]) {
                m_contentWidths[column] = size.width();
                wider = true;
            }
            height = qMax(height, size.height());
        }
        if (heights->sectionSize(row) != height)
            heights->resizeSection(row, height);
    }
    return wider;
}

void ReportTableView::measureRowsInView()
{
    QAbstractItemModel *rows = model();
    if (!rows || rows->rowCount() == 0)
        return;
    const int first = qMax(0, rowAt(0));
    int last = rowAt(viewport()->height() - 1);
    // Rows end above the bottom, or the view has no height yet: a screenful at most.
    if (last < 0)
        last = first + kMeasuredRows - 1;
    // A few rows past the bottom, so a scroll of a line or two finds them laid out.
    if (measureRows(first, qMin(rows->rowCount() - 1, last + 8)))
        applyWidths();
}

void ReportTableView::scheduleFit()
{
    if (m_fitPending)
        return;
    m_fitPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_fitPending)
            fitToContent();
    });
}

void ReportTableView::reset()
{
    QTableView::reset();
    executeDelayedItemsLayout();
    fitToContent();
}

void ReportTableView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    applyWidths();
}

void ReportTableView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // Another font or style measures every text anew.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        scheduleFit();
}

} // namespace report
