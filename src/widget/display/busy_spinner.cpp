/*
 * Draws an arc that a looping animation turns from 0 to 360 degrees each second. The animation
 * holds the current angle; each change of it asks for a repaint, and paintEvent reads the angle
 * back. Show and hide events start and stop it, so a hidden spinner causes no repaints.
 */
#include "widget/display/busy_spinner.h"

#include "widget/style/style.h"

#include <QPainter>
#include <QVariantAnimation>

namespace widget {

BusySpinner::BusySpinner(int size, QWidget *parent)
    : BusySpinner(size, Look{}, parent)
{}

BusySpinner::BusySpinner(int size, Look look, QWidget *parent)
    : QWidget(parent)
    , m_look(std::move(look))
    , m_turn(new QVariantAnimation(this))
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
    m_turn->setStartValue(0);
    m_turn->setEndValue(360);
    m_turn->setDuration(1000);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void BusySpinner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_turn->start();
}

void BusySpinner::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_turn->stop();
}

void BusySpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // With no width given, a 40 pixel spinner gets a pen of 4 and a 12 pixel one gets 2.
    const int pen = m_look.penWidth > 0 ? m_look.penWidth : std::max(2, width() / 10);
    QColor colour = m_look.colour.isValid() ? m_look.colour : style::scheme().primary;
    if (!colour.isValid())
        colour = palette().color(QPalette::Highlight);
    const QRectF box = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    if (m_look.track) {
        QColor faint = colour;
        faint.setAlpha(50);
        painter.setPen(QPen(faint, pen));
        painter.drawEllipse(box);
    }
    painter.setPen(QPen(colour, pen, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the minus sign makes
    // it turn clockwise: 90 degrees becomes -1440.
    painter.drawArc(box, -m_turn->currentValue().toInt() * 16, m_look.sweepDegrees * 16);
}

} // namespace widget
