#include "widget/container/decorated_box.h"

#include "widget/style/style.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

namespace widget {

void applyElevation(BoxDecoration &decoration, int elevation, const QColor &color)
{
    if (elevation <= 0)
        return;
    // A material surface's shadow is short and soft; a fully opaque shadow colour would read as
    // a dark halo, so it is thinned the way the toolkit's own elevation does.
    QColor c = color;
    if (c.alphaF() > 0.3)
        c.setAlphaF(0.3);
    decoration.shadowColor = c;
    decoration.shadowDy = std::min(elevation, 8) * 0.5;
    decoration.shadowBlur = std::min(elevation, 8) * 1.5;
}

void paintDecoration(QPainter &painter, const QRectF &box, const BoxDecoration &d)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (d.hasShadow())
        style::paintShadow(painter, box, d.radius, d.shadowColor, d.shadowDy, d.shadowBlur);
    const bool border = d.borderColor.isValid() && (d.borderWidth > 0 || d.leftBorderWidth > 0);
    if (border && d.leftBorderWidth >= 0 && d.leftBorderWidth != d.borderWidth) {
        // Sides of unequal width: fill the border colour, then the inside over it.
        QPainterPath outer;
        outer.addRoundedRect(box, d.radius, d.radius);
        painter.fillPath(outer, d.borderColor);
        const QRectF inner =
            box.adjusted(d.leftBorderWidth, d.borderWidth, -d.borderWidth, -d.borderWidth);
        QPainterPath in;
        in.addRoundedRect(inner, std::max<qreal>(0, d.radius - d.borderWidth),
                          std::max<qreal>(0, d.radius - d.borderWidth));
        if (d.color.isValid())
            painter.fillPath(in, d.color);
    } else {
        QPainterPath path;
        const qreal half = border ? d.borderWidth / 2 : 0;
        path.addRoundedRect(box.adjusted(half, half, -half, -half), d.radius, d.radius);
        if (d.color.isValid())
            painter.fillPath(path, d.color);
        if (border) {
            painter.setPen(QPen(d.borderColor, d.borderWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        }
    }
    painter.restore();
}

DecoratedBox::DecoratedBox(QMargins margin, QMargins padding, QWidget *parent)
    : QWidget(parent)
    , m_margin(margin)
    , m_padding(padding)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(margin + padding);
    m_column->setSpacing(0);
    style::followTheme(this);
}

namespace {

// The box's outer size: the content size and the two margins, in 64 bits and held to what a
// widget can take, so that an unbounded width (INT_MAX) stays unbounded instead of overflowing.
int outerSize(int content, int before, int after)
{
    const qint64 outer = qint64(content) + before + after;
    return int(std::clamp<qint64>(outer, 0, QWIDGETSIZE_MAX));
}

} // namespace

void DecoratedBox::setFixedBoxSize(std::optional<int> width, std::optional<int> height)
{
    if (width)
        setFixedWidth(outerSize(*width, m_margin.left(), m_margin.right()));
    if (height)
        setFixedHeight(outerSize(*height, m_margin.top(), m_margin.bottom()));
}

QRect DecoratedBox::frameRect() const
{
    return rect().marginsRemoved(m_margin);
}

void DecoratedBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintDecoration(p, frameRect(), decoration());
}

} // namespace widget
