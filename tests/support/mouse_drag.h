#pragma once

// Mouse presses, moves with the button held and releases sent straight to a widget, for painted
// views that read drags themselves (QTest's moves carry no held button on every platform).

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace testsupport {

inline void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &point,
                      Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(point), widget->mapToGlobal(QPointF(point)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void mousePress(QWidget *widget, const QPoint &point)
{
    sendMouse(widget, QEvent::MouseButtonPress, point, Qt::LeftButton);
}

inline void mouseMoveHeld(QWidget *widget, const QPoint &point)
{
    sendMouse(widget, QEvent::MouseMove, point, Qt::LeftButton);
}

inline void mouseRelease(QWidget *widget, const QPoint &point)
{
    sendMouse(widget, QEvent::MouseButtonRelease, point, Qt::NoButton);
}

inline void mouseTap(QWidget *widget, const QPoint &point)
{
    mousePress(widget, point);
    mouseRelease(widget, point);
}

//! Presses at `from`, moves to `to` in four steps and, unless `letGo` is false, releases there.
inline void mouseDrag(QWidget *widget, const QPoint &from, const QPoint &to, bool letGo = true)
{
    mousePress(widget, from);
    for (int step = 1; step <= 4; ++step)
        mouseMoveHeld(widget, from + (to - from) * step / 4);
    if (letGo)
        mouseRelease(widget, to);
}

} // namespace testsupport
