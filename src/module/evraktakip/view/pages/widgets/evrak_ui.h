#pragma once

// What the document pages share in their widgets: the catalogue text of a key, the closing of
// the dialog a button sits in, a dialog's footer, the outlined card, and the material colours of
// statuses and marks.

#include "core/i18n/lang.h"
#include "page/overlay_dialog.h"
#include "widget/display/page_parts.h"
#include "widget/style/style.h"

#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QList>
#include <QPushButton>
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

//! A dialog's footer: a row (margins 12 by 6) with its buttons at the end, first the flat one of
//! `closeKey`, named `closeName`, that closes the dialog without a value, then `after`.
inline QWidget *dialogFooter(const char *closeKey, const QString &closeName,
                             const QList<QPushButton *> &after = {})
{
    auto *bar = new QWidget;
    auto *line = new QHBoxLayout(bar);
    line->setContentsMargins(12, 6, 12, 6);
    line->addStretch(1);
    auto *close = new QPushButton(txt(closeKey), bar);
    close->setObjectName(closeName);
    close->setFlat(true);
    QObject::connect(close, &QPushButton::clicked, close, [close] { closeDialogOf(close); });
    line->addWidget(close);
    for (QPushButton *button : after)
        line->addWidget(button);
    return bar;
}

//! The outlined card look of `frame`, by its object name: the surface colour, a 1 px border in
//! the muted text colour at `borderAlpha`, corners of 12.
inline void outlineCard(QFrame *frame, qreal borderAlpha = 0.3)
{
    const widget::SchemeColors colors = widget::style::scheme();
    QColor border = colors.onSurfaceVariant;
    border.setAlphaF(borderAlpha);
    frame->setStyleSheet(
        QStringLiteral("QFrame#%1{background:%2;border:1px solid %3;border-radius:12px;}")
            .arg(frame->objectName(), widget::cssColor(colors.surface), widget::cssColor(border)));
}

inline const QColor kGrey(0x9E, 0x9E, 0x9E);
inline const QColor kRed(0xF4, 0x43, 0x36);
inline const QColor kGreen(0x4C, 0xAF, 0x50);
inline const QColor kDarkGreen(0x2E, 0x7D, 0x32);
inline const QColor kDarkOrange(0xEF, 0x6C, 0x00);
inline const QColor kAmber(0xFF, 0xC1, 0x07);
inline const QColor kBlue(0x21, 0x96, 0xF3);

} // namespace evraktakip::ui
