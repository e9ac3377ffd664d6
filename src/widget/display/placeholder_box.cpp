/*
 * Paints a frame with both diagonals from the widget's current size, so a resize needs no stored
 * geometry.
 */
#include "widget/display/placeholder_box.h"

#include <QPainter>
#include <QPen>

namespace widget {

PlaceholderBox::PlaceholderBox(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("placeholderBox"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Only the lines are drawn, so Qt must still paint what lies behind them.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QColor PlaceholderBox::lineColour()
{
    return QColor(69, 90, 100);
}

QSize PlaceholderBox::sizeHint() const
{
    return {kFallbackSide, kFallbackSide};
}

void PlaceholderBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(lineColour(), kLineWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    // The stroke is centred on the path: inset by half its width so the frame is whole.
    const QRectF box = QRectF(rect()).adjusted(kLineWidth / 2.0, kLineWidth / 2.0,
                                               -kLineWidth / 2.0, -kLineWidth / 2.0);
    painter.drawRect(box);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
}

} // namespace widget
