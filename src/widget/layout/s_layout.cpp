/*
 * Small layout widgets that work in start and end edges instead of left and right. SAlign leaves
 * the mirroring to Qt's layout item, while SPadding and SPositioned mirror by hand and so redo
 * their geometry when the layout direction changes. SPositioned also follows its parent's size
 * through an event filter. SRow and SColumn keep a stretch behind their children, and SDivider
 * paints a line in a theme colour.
 */
#include "widget/layout/s_layout.h"

#include "widget/style/style.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QStyle>

namespace widget {

SAlign::SAlign(Qt::Alignment alignment, QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_alignment(convertToDirectional(alignment))
{
    // A grid cell hands the alignment to the item, which mirrors it for right-to-left.
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child, 0, 0, m_alignment);
}

Qt::Alignment SAlign::convertToDirectional(Qt::Alignment alignment)
{
    // Qt's plain left and right already follow the text direction; only an explicitly absolute
    // edge needs converting.
    if (!alignment.testFlag(Qt::AlignAbsolute))
        return alignment;
    // The horizontal mask contains the absolute flag itself, so the flag is taken out before the
    // edge is compared.
    const Qt::Alignment horizontal =
        alignment & Qt::AlignHorizontal_Mask & ~Qt::Alignment(Qt::AlignAbsolute);
    if (horizontal != Qt::AlignLeft && horizontal != Qt::AlignRight)
        return alignment;
    // Absolute right with vertical centring becomes plain right with vertical centring, which Qt
    // shows at the left under right-to-left.
    return alignment & ~Qt::Alignment(Qt::AlignAbsolute);
}

SPadding::SPadding(QWidget *child, QMargins padding, QWidget *parent)
    : QWidget(parent)
    , m_padding(convertToDirectional(padding))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(child);
    applyPadding();
}

void SPadding::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        applyPadding();
    QWidget::changeEvent(event);
}

void SPadding::applyPadding()
{
    // Layout margins are absolute in Qt, so the start and end sides are swapped here.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Padding of 10 left and 4 right gives margins 10 and 4 left-to-right, but 4 and 10
    // right-to-left.
    layout()->setContentsMargins(rtl ? m_padding.right() : m_padding.left(), m_padding.top(),
                                 rtl ? m_padding.left() : m_padding.right(), m_padding.bottom());
}

SPositioned::SPositioned(QWidget *child, Offsets offsets, QWidget *stack)
    : QWidget(stack)
    , m_child(child)
    , m_offsets(offsets)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    if (stack)
        stack->installEventFilter(this);
    place();
}

bool SPositioned::eventFilter(QObject *watched, QEvent *event)
{
    // At a resize the stack already has its new size, so place() reads the current rectangle. The
    // event is only observed: the base class's answer lets the stack handle it too.
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange ||
         event->type() == QEvent::LayoutRequest))
        place();
    return QWidget::eventFilter(watched, event);
}

void SPositioned::place()
{
    QWidget *stack = parentWidget();
    if (!stack)
        return;
    const QRect area = stack->rect();
    const QSize hint = sizeHint().expandedTo(minimumSizeHint());
    // Placed in start/end terms as if left-to-right, then mirrored by the style.
    int x = m_offsets.left.value_or(0);
    // Two opposite offsets stretch the child, a single one keeps its hinted size: in a stack 300
    // wide, left 20 and right 30 give width 250, while right 30 alone with a hint of 100 gives x
    // 170.
    int w = hint.width();
    if (m_offsets.left && m_offsets.right)
        w = area.width() - *m_offsets.left - *m_offsets.right;
    else if (m_offsets.right)
        x = area.width() - *m_offsets.right - w;
    int y = m_offsets.top.value_or(0);
    int h = hint.height();
    if (m_offsets.top && m_offsets.bottom)
        h = area.height() - *m_offsets.top - *m_offsets.bottom;
    else if (m_offsets.bottom)
        y = area.height() - *m_offsets.bottom - h;
    // Offsets that add up to more than the stack has would give a negative size, so the size stops
    // at zero.
    const QRect logical(x, y, std::max(0, w), std::max(0, h));
    setGeometry(QStyle::visualRect(stack->layoutDirection(), area, logical));
}

SRow::SRow(std::initializer_list<QWidget *> children, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
    for (QWidget *child : children)
        addChild(child);
}

void SRow::addChild(QWidget *child)
{
    // The stretch must stay the last item to hold the children at the start edge; the first child
    // goes to index 0 of one item, the second to index 1 of two.
    m_layout->insertWidget(m_layout->count() - 1, child, 0, Qt::AlignVCenter);
}

SColumn::SColumn(std::initializer_list<QWidget *> children, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
    for (QWidget *child : children)
        addChild(child);
}

void SColumn::addChild(QWidget *child)
{
    m_layout->insertWidget(m_layout->count() - 1, child, 0, Qt::AlignLeading);
}

SDivider::SDivider(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    style::followTheme(this);
}

QColor SDivider::lineColor() const
{
    // The first valid colour wins: the custom page background, then the scheme's outline, then
    // onSurface.
    const KitCustomColors custom = style::customColors();
    if (custom.present && custom.pageBackground.isValid())
        return custom.pageBackground;
    const SchemeColors s = style::scheme();
    return s.outline.isValid() ? s.outline : s.onSurface;
}

void SDivider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(QRect(0, height() / 2, width(), 1), lineColor());
}

} // namespace widget
