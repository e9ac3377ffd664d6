#pragma once

// Small shared pieces of the sale screen's areas: the row frame, icons by name, money texts,
// the dialog a widget sits in, and the danger question the screen asks before it throws work
// away.

#include "core/money/money.h"
#include "widget/style/icons.h"

#include <QColor>
#include <QCoroTask>
#include <QString>

class QToolButton;
class QWidget;

namespace core {
class OverlayDialog;
}

namespace norvikmarket::salestyle {

//! A Material icon by name ("add_circle").
widget::IconData icon(const char *name);
//! The frame of the screen's boxes and editable cells: the template's primary-container colour
//! (primary when it has none), a black border of 0.3 pixels, corners of radius 5.
QColor frameFill();
//! A style sheet for `selector` with that frame.
QString frameStyle(const QString &selector);
//! The money text of the page framework ("1.234,50").
QString money(core::Money amount);
//! A flat icon button of `size` pixels that takes no focus (the key listener keeps it).
QToolButton *iconButton(const char *icon, const QColor &colour, int size, const QString &name,
                        QWidget *parent = nullptr);

//! A red toast over `dialog` while it is shown (a dialog that covers the window would hide the
//! window's own toasts); the till's toast otherwise.
void errorToast(QWidget *dialog, const QString &message);

//! The overlay dialog `widget` sits in; null outside one.
core::OverlayDialog *dialogOf(QWidget *widget);
//! A danger dialog titled "dikkat" over `context` with `messageKey` in a danger alert and one red
//! button `buttonKey`: true when the button closed it.
QCoro::Task<bool> askDanger(QWidget *context, QString messageKey, QString buttonKey);

} // namespace norvikmarket::salestyle
