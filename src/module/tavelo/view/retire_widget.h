#pragma once

#include <QWidget>

namespace tavelo {

//! Removes a widget that may be the sender of the signal being handled (a drop-down whose
//! choice rebuilds the form holding it): it leaves its parent at once, so nothing finds, lays
//! out or paints it, and is freed once control is back in the event loop.
inline void retireWidget(QWidget *widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

} // namespace tavelo
