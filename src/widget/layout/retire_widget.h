#pragma once

#include <QWidget>

namespace widget {

//! Removes a widget that may be the sender of the signal being handled, or hold it (a drop-down
//! whose choice rebuilds the form around it): it leaves its parent at once, so nothing finds,
//! lays out or paints it, and is freed once control is back in the event loop, after the
//! sender's own code has finished with it.
inline void retireWidget(QWidget *widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

} // namespace widget
