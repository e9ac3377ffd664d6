/*
 * Supplies small shared pieces for the plan and measurement pages: a tappable box, a circled
 * notice and a guarded way to close a page.
 */
#include "module/diyetisyen/view/page/diyetisyen_view_parts.h"

#include "core/page/navigator.h"
#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace diyetisyen {

// The callback is invoked without a test, so it must not be empty.
TapArea::TapArea(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
}

void TapArea::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the box does not count, which lets the user cancel a tap by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_onTap();
}

QLabel *addCircleNotice(QVBoxLayout *column, const QString &icon, const QColor &iconColor,
                        const QColor &circle, const QString &text, QWidget *parent)
{
    QLabel *mark = widget::iconLabel(icon, iconColor, 48, parent);
    mark->setFixedSize(96, 96);
    // The radius is half of the fixed 96 pixel side, which makes the square a circle; change the
    // two together.
    mark->setStyleSheet(
        QStringLiteral("background:%1;border-radius:48px;").arg(widget::cssColor(circle)));
    column->addWidget(mark, 0, Qt::AlignHCenter);
    QLabel *label = widget::textLabel(text, 20, true, tmpl::getColors().onSurface, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    return label;
}

void closeIfOnTop(QWidget *page, const QVariant &result)
{
    core::Navigator *navigator = core::Navigator::of(page);
    QWidget *top = navigator ? navigator->topPage() : nullptr;
    // The navigator's top page may be a wrapper around this widget, so an ancestor counts as well.
    // Without a navigator nothing happens.
    if (top && (top == page || top->isAncestorOf(page)))
        navigator->pop(result);
}

} // namespace diyetisyen
