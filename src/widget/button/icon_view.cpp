/*
 * Paints one icon in a single colour on a square widget of fixed side.
 */
#include "widget/button/icon_view.h"

#include <QPainter>

namespace widget {

IconView::IconView(IconData icon, int pixelSize, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_size(pixelSize)
    , m_color(color)
{
    setFixedSize(pixelSize, pixelSize);
}

void IconView::setColor(const QColor &color)
{
    m_color = color;
    // paintEvent reads the colour afresh, so a repaint is enough and the layout stays as it is.
    update();
}

void IconView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    style::paintIcon(p, rect(), m_icon, m_color, m_size);
}

} // namespace widget
