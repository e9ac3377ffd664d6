#pragma once

// Pieces the training module's pages draw alike.

#include "widget/display/busy_bar.h"

#include <QProgressBar>
#include <QString>

namespace antreman {

//! The shared busy bar as the exercise list draws it (taking no room while hidden); left for
//! that page until it moves onto the record-list kit.
inline QProgressBar *busyBar(const QString &objectName, QWidget *parent)
{
    return widget::busyBar(objectName, parent, widget::BusyBarLook().withoutSpace());
}

} // namespace antreman
