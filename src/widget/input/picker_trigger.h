#pragma once

#include <QEvent>
#include <QKeyEvent>

namespace widget {

//! True when `event` on a read-only picker field asks for its picker: a click, or Space or
//! Enter while it has the focus.
inline bool opensPicker(const QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace widget
