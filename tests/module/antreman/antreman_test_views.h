#pragma once

// What the training module's page tests share: the screens written for looking at, a text typed
// into a form field, and the last toast of a window.

#include "widget/dialog/toast.h"
#include "widget/input/s_text_input.h"

#include <QDir>
#include <QLineEdit>
#include <QSize>
#include <QTest>
#include <QWidget>

namespace antremantest {

//! Writes `widget` as "<name>-<w>x<h>-<language>.png" when STRAVON_RENDER_DIR is set.
inline void saveShot(QWidget &widget, const QString &name, const QSize &size,
                     const QString &language)
{
    const QString renders = qEnvironmentVariable("STRAVON_RENDER_DIR");
    if (renders.isEmpty())
        return;
    QDir().mkpath(renders);
    widget.grab().save(QStringLiteral("%1/%2-%3x%4-%5.png")
                           .arg(renders, name)
                           .arg(size.width())
                           .arg(size.height())
                           .arg(language));
}

//! As typed: the field passes edits, not programmatic changes, to its text.
inline void typeInto(QWidget *root, const QString &objectName, const QString &text)
{
    auto *input = root->findChild<widget::STextInput *>(objectName);
    QVERIFY2(input, qPrintable(objectName));
    input->lineEdit()->setText(text);
    emit input->lineEdit()->textEdited(text);
}

inline QString lastToast(QWidget *window)
{
    const widget::ToastLayer *layer = widget::ToastLayer::of(window);
    return layer && !layer->toasts().isEmpty() ? layer->toasts().last()->text() : QString();
}

} // namespace antremantest
