/*
 * Places items line after line at their hinted widths and reports the height that takes. doLayout
 * does both the measuring and the placing, so the height heightForWidth promises agrees with the
 * lines setGeometry makes. The measured height is kept until invalidate, which adding or taking an
 * item calls. The layout owns its items and deletes those still in it when it goes.
 */
#include "widget/layout/flow_layout.h"

#include <QWidget>
#include <algorithm>

namespace widget {

FlowLayout::FlowLayout(QWidget *parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent)
    , m_hSpacing(horizontalSpacing)
    , m_vSpacing(verticalSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    // Null past the end is what stops loops that call takeAt(0) until nothing is left, such as the
    // destructor's. A taken item belongs to the caller.
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    // A cached width of -1 stands for no answer yet. The measuring rectangle has no height because
    // only its width decides the line breaks.
    if (width != m_cachedWidth) {
        m_cachedWidth = width;
        m_cachedHeight = doLayout(QRect(0, 0, width, 0), false);
    }
    return m_cachedHeight;
}

void FlowLayout::invalidate()
{
    m_cachedWidth = -1;
    QLayout::invalidate();
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    // The widest single item sets the minimum width, so the flow can shrink until each line holds
    // one item.
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const
{
    return minimumSize();
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

int FlowLayout::doLayout(const QRect &rect, bool apply) const
{
    const QMargins margins = contentsMargins();
    const QRect area = rect.marginsRemoved(margins);
    const bool mirrored = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem *item : m_items) {
        // Empty items, such as those of hidden widgets, take neither width nor spacing.
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        const int width = std::min(hint.width(), std::max(area.width(), 0));
        // An item narrowed below its hint (a row of fields that wraps itself) takes the height
        // it needs at the width it gets.
        const int height = width < hint.width() && item->hasHeightForWidth()
                               ? std::max(hint.height(), item->heightForWidth(width))
                               : hint.height();
        // The first test keeps an item at the start of a line from wrapping and leaving an empty
        // line behind. In an area 100 wide with spacing 8, a 50 px item puts the next at x 58: one
        // of 42 px still fits, one of 43 px wraps.
        if (x > area.x() && x + width > area.x() + area.width()) {
            x = area.x();
            y += lineHeight + m_vSpacing;
            lineHeight = 0;
        }
        if (apply) {
            QRect placed(QPoint(x, y), QSize(width, height));
            // Reflects the item within the area. With an area from 0 to 99, an item covering 0 to
            // 29 moves to 70 to 99.
            if (mirrored)
                placed.moveLeft(area.x() + area.right() - placed.right());
            item->setGeometry(placed);
        }
        x += width + m_hSpacing;
        lineHeight = std::max(lineHeight, height);
    }
    // y began below the top margin, so that margin is already counted and only the bottom one is
    // added.
    return y + lineHeight - rect.y() + margins.bottom();
}

} // namespace widget
