/*
 * Dims a parent widget and shows a spinner over it for as long as setBusy(true) holds. The
 * constructor hooks the layer into its parent's events, and eventFilter then keeps its size and
 * stacking in step with the parent. The spinner is a child widget, so paintEvent only has to lay
 * down the tint.
 */
#include "widget/display/busy_layer.h"

#include "widget/display/busy_spinner.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace widget {

BusyLayer::BusyLayer(QWidget *parent)
    : QWidget(parent)
{
    Q_ASSERT(parent);
    setObjectName(QStringLiteral("busyLayer"));
    setAttribute(Qt::WA_NoSystemBackground);
    // Takes the focus so that typing does not reach the fields under it.
    setFocusPolicy(Qt::StrongFocus);
    auto *column = new QVBoxLayout(this);
    column->addWidget(new BusySpinner(40, this), 0, Qt::AlignCenter);
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    hide();
}

void BusyLayer::setBusy(bool busy)
{
    // isBusy() ignores whether the parent itself is showing, so repeating a call on a hidden page
    // does nothing either.
    if (busy == isBusy())
        return;
    if (busy) {
        setGeometry(parentWidget()->rect());
        raise();
        show();
        setFocus(Qt::OtherFocusReason);
    } else {
        hide();
    }
}

bool BusyLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::ChildAdded && isVisibleTo(parentWidget()))
            raise();
    }
    return QWidget::eventFilter(watched, event);
}

void BusyLayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 72));
}

} // namespace widget
