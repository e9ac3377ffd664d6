/*
 * Arranges items in rows of twelve columns, each item spanning a number of columns that depends on
 * the window's width class. The arrange method does both the measuring and the placing: it
 * collects cells until the next one would overflow the row, then gives the finished row one common
 * height. Measured heights and widths are cached, and invalidate drops them; the methods here that
 * change items, gutters or cell mode call it. The layout owns its items and deletes those left at
 * the end.
 */
#include "widget/layout/responsive_grid_layout.h"

#include <QStyle>
#include <QWidget>

namespace widget {

namespace {
// Spans, column widths and row breaks all count in this number, and wholeSpan looks for its
// divisors.
constexpr int kColumns = 12;
}

// Each bound belongs to the wider class: 575 is xs and 576 is sm.
WidthClass widthClassOf(int width)
{
    if (width < 576)
        return WidthClass::xs;
    if (width < 768)
        return WidthClass::sm;
    if (width < 992)
        return WidthClass::md;
    if (width < 1200)
        return WidthClass::lg;
    return WidthClass::xl;
}

int GridSpan::at(WidthClass widthClass) const
{
    // The array is indexed by the enum's value, so its order must follow the enumerators. The last
    // span set at or below the class wins: with sm 6 and lg 3, xs gives 12, sm and md give 6, lg
    // and xl give 3.
    const std::optional<int> byClass[] = {xs, sm, md, lg, xl};
    int span = kColumns;
    for (int i = 0; i <= int(widthClass); ++i) {
        if (byClass[i])
            span = *byClass[i];
    }
    return std::clamp(span, 1, kColumns);
}

ResponsiveGridLayout::ResponsiveGridLayout(QWidget *parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

ResponsiveGridLayout::~ResponsiveGridLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void ResponsiveGridLayout::addWidget(QWidget *widget, GridSpan span)
{
    // Makes the widget a child of the layout's parent widget, which a bare QWidgetItem would not
    // do.
    addChildWidget(widget);
    m_items.append({new QWidgetItem(widget), span});
    invalidate();
}

void ResponsiveGridLayout::setGutters(int horizontal, int vertical)
{
    m_hGap = horizontal;
    m_vGap = vertical;
    invalidate();
}

void ResponsiveGridLayout::setCellsWhole(bool whole)
{
    m_cellsWhole = whole;
    invalidate();
}

WidthClass ResponsiveGridLayout::currentClass() const
{
    const QWidget *owner = parentWidget();
    // The whole window decides the class, so a grid in a narrow panel of a wide window still uses
    // the wide spans. The grid's own width counts only while it has no parent widget.
    return widthClassOf(owner ? owner->window()->width() : geometry().width());
}

void ResponsiveGridLayout::addItem(QLayoutItem *item)
{
    m_items.append({item, GridSpan{}});
    invalidate();
}

QLayoutItem *ResponsiveGridLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index).item : nullptr;
}

QLayoutItem *ResponsiveGridLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index).item;
    invalidate();
    return item;
}

int ResponsiveGridLayout::heightForWidth(int width) const
{
    // The spans follow the window's width class, which may change while the grid's own width
    // stays: the class is part of what an answer holds for.
    const WidthClass widthClass = currentClass();
    for (const HeightAt &known : m_heights) {
        if (known.width == width && known.widthClass == widthClass)
            return known.height;
    }
    const int height = arrange(QRect(0, 0, width, 0), false);
    // Slots are filled in turn, so a new answer replaces the oldest one stored.
    m_heights[m_nextHeight] = {width, widthClass, height};
    m_nextHeight = (m_nextHeight + 1) % int(std::size(m_heights));
    return height;
}

// Takes the measure as a member pointer so that sizeHint and minimumSize can share the loop. The
// widest single cell counts, not a whole row.
int ResponsiveGridLayout::widestCell(QSize (QLayoutItem::*size)() const) const
{
    const QMargins m = contentsMargins();
    int width = 0;
    for (const Entry &e : m_items)
        width = std::max(width, (e.item->*size)().width());
    return width + m.left() + m.right();
}

QSize ResponsiveGridLayout::sizeHint() const
{
    if (!m_hintWidth)
        m_hintWidth = widestCell(&QLayoutItem::sizeHint);
    // The height at the width the grid has now, or at its hinted width before it has one.
    const int current = geometry().width() > 0 ? geometry().width() : *m_hintWidth;
    return {*m_hintWidth, heightForWidth(current)};
}

QSize ResponsiveGridLayout::minimumSize() const
{
    if (!m_minimumWidth)
        m_minimumWidth = widestCell(&QLayoutItem::minimumSize);
    // The height is left at 0 because it depends on the width, a question heightForWidth answers.
    return {*m_minimumWidth, 0};
}

void ResponsiveGridLayout::invalidate()
{
    for (HeightAt &known : m_heights)
        known = {};
    m_hintWidth.reset();
    m_minimumWidth.reset();
    QLayout::invalidate();
}

void ResponsiveGridLayout::setGeometry(const QRect &rect)
{
    // The base class stores the rectangle that geometry() returns. currentClass and sizeHint read
    // it, so this comes before arranging.
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int ResponsiveGridLayout::wholeSpan(int span, qreal columnWidth, int leastWidth) const
{
    // A cell also covers the gaps between its columns, one fewer than the columns themselves.
    const auto widthOf = [&](int columns) {
        return columns * columnWidth + (columns - 1) * m_hGap;
    };
    // Multiples of the span that divide the row, so that a row of like tiles breaks evenly.
    while (span < kColumns && widthOf(span) < leastWidth) {
        // With 100 px columns, no gap and a least width of 450, a span of 2 grows to 4 (400 px,
        // still short). Doubling to 8 does not divide 12, so it moves on to 12, the full row. The
        // loop ends because a span is at least 1 and therefore grows at each step.
        int wider = span * 2;
        while (wider < kColumns && kColumns % wider != 0)
            wider += span;
        span = std::min(wider, kColumns);
    }
    return span;
}

int ResponsiveGridLayout::arrange(const QRect &outer, bool apply) const
{
    const QMargins m = contentsMargins();
    const QRect area = outer.marginsRemoved(m);
    const WidthClass widthClass = currentClass();
    // Kept fractional and rounded only for final positions, so rounding errors do not add up along
    // a row. A width of 1088 with gaps of 16 gives 76 px columns: a span of 3 is 260 px wide and
    // column 3 starts at 276.
    const qreal columnWidth = qreal(area.width() - (kColumns - 1) * m_hGap) / kColumns;
    const Qt::LayoutDirection direction =
        parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight;

    struct Placed
    {
        QLayoutItem *item;
        int column;
        int span;
    };
    QList<Placed> row;
    int y = area.top();
    int column = 0;
    // The vertical gap goes in front of a row once another has been laid out, so none is left over
    // at the bottom.
    bool anyRow = false;

    // Lays out one finished row: every cell as tall as the tallest, columns counted from the
    // start edge and mirrored by the style for right-to-left.
    const auto flush = [&] {
        if (row.isEmpty())
            return;
        int rowHeight = 0;
        for (const Placed &p : row) {
            const int w = qRound(p.span * columnWidth + (p.span - 1) * m_hGap);
            // An item whose height follows its width is asked at the cell's real width, since its
            // hint may assume another.
            const int h = p.item->hasHeightForWidth() ? p.item->heightForWidth(w)
                                                      : p.item->sizeHint().height();
            rowHeight = std::max(rowHeight, h);
        }
        if (anyRow)
            y += m_vGap;
        if (apply) {
            // Placing needs a second pass because the row's height is known only after its last
            // cell is measured.
            for (const Placed &p : row) {
                const int x = area.left() + qRound(p.column * (columnWidth + m_hGap));
                const int w = qRound(p.span * columnWidth + (p.span - 1) * m_hGap);
                const QRect logical(x, y, w, rowHeight);
                p.item->setGeometry(QStyle::visualRect(direction, area, logical));
            }
        }
        y += rowHeight;
        anyRow = true;
        row.clear();
        column = 0;
    };

    // One least width, that of the widest visible item, holds for the whole grid, so cells with
    // equal class spans stay equal after widening.
    int leastWidth = 0;
    if (m_cellsWhole) {
        for (const Entry &e : m_items) {
            if (!e.item->isEmpty())
                leastWidth = std::max(leastWidth, e.item->sizeHint().width());
        }
    }
    for (const Entry &e : m_items) {
        if (e.item->isEmpty())
            continue;
        const int classSpan = e.span.at(widthClass);
        const int span = m_cellsWhole ? wholeSpan(classSpan, columnWidth, leastWidth) : classSpan;
        // Spans of 6, 4 and 4 break before the third, as 10 + 4 exceeds 12. A span is at most 12,
        // so a cell always fits an empty row.
        if (column + span > kColumns)
            flush();
        row.append({e.item, column, span});
        column += span;
    }
    // The last row is still pending when the loop ends and would otherwise be neither measured nor
    // placed.
    flush();
    // y counts from inside the top margin, so both vertical margins are added back.
    return y - area.top() + m.top() + m.bottom();
}

} // namespace widget
