#pragma once

// What the document pages share in their widgets: the catalogue text of a key, the closing of
// the dialog a button sits in, and the material colours of statuses and marks.

#include "core/i18n/lang.h"
#include "page/overlay_dialog.h"

#include <QColor>
#include <QVariant>
#include <QWidget>

namespace evraktakip::ui {

inline QString txt(const char *key)
{
    return core::Lang::txt(QString::fromLatin1(key));
}

//! Closes the dialog `inside` sits in with `value`.
inline void closeDialogOf(QWidget *inside, const QVariant &value = {})
{
    for (QWidget *w = inside; w; w = w->parentWidget()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(w)) {
            dialog->closeWith(value);
            return;
        }
    }
}

inline const QColor kGrey(0x9E, 0x9E, 0x9E);
inline const QColor kRed(0xF4, 0x43, 0x36);
inline const QColor kGreen(0x4C, 0xAF, 0x50);
inline const QColor kDarkGreen(0x2E, 0x7D, 0x32);
inline const QColor kDarkOrange(0xEF, 0x6C, 0x00);
inline const QColor kAmber(0xFF, 0xC1, 0x07);
inline const QColor kBlue(0x21, 0x96, 0xF3);

} // namespace evraktakip::ui
