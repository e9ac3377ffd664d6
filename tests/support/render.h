#pragma once

// Screenshots of widget tests, and the texts of the toasts a test reads. A test writes its
// screens as PNG files only when STRAVON_RENDER_DIR names a folder; without it every call here
// does nothing, so a render costs an ordinary run nothing.
//
//     testsupport::saveRender(dialog, u"kasa-form-"_s + language);       // <dir>/kasa-form-tr.png
//     testsupport::renderAt(page, u"uye-raporu"_s, QSize(700, 900));     //
//     <dir>/uye-raporu-700x900.png

#include "support/widget_waits.h"
#include "widget/dialog/toast.h"
#include "widget/display/network_image.h"

#include <QAbstractAnimation>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace testsupport {

//! The folder the screenshots go to, made when missing; empty when STRAVON_RENDER_DIR is not set.
inline QString renderDir()
{
    const QString folder = qEnvironmentVariable("STRAVON_RENDER_DIR");
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

//! Whether this run writes screenshots (STRAVON_RENDER_DIR is set).
inline bool rendering()
{
    return !qEnvironmentVariableIsEmpty("STRAVON_RENDER_DIR");
}

//! Writes `image` as `<STRAVON_RENDER_DIR>/<name>.png`; nothing when the variable is not set.
inline void saveRender(const QImage &image, const QString &name)
{
    if (const QString folder = renderDir(); !folder.isEmpty())
        image.save(folder + u'/' + name + QStringLiteral(".png"));
}

//! Writes what `widget` shows now as `<STRAVON_RENDER_DIR>/<name>.png`; nothing when the variable
//! is not set (the widget is then not even grabbed).
inline void saveRender(QWidget *widget, const QString &name)
{
    if (widget && rendering())
        saveRender(widget->grab().toImage(), name);
}

//! Lets `widget`, just shown or rebuilt, finish its layout (laidOut) and writes it as
//! `<STRAVON_RENDER_DIR>/<name>.png`. False when its window never became exposed; true, and
//! nothing done, when the variable is not set.
//!
//!     QVERIFY(testsupport::saveLaidOut(m_window.get(), u"stok-detay-"_s + language));
[[nodiscard]] inline bool saveLaidOut(QWidget *widget, const QString &name)
{
    if (!rendering())
        return true;
    if (!laidOut(widget))
        return false;
    saveRender(widget, name);
    return true;
}

//! Whether every picture under `widget` (a `widget::NetworkImage`) has loaded or failed and
//! finished fading in: a render waits for it with QTRY_VERIFY before its grab.
//!
//!     QTRY_VERIFY_WITH_TIMEOUT(testsupport::picturesShown(m_window.get()), kLimit);
inline bool picturesShown(const QWidget *widget)
{
    if (!widget)
        return false;
    for (const auto *picture : widget->findChildren<widget::NetworkImage *>()) {
        if (picture->state() == widget::NetworkImage::State::Loading)
            return false;
        for (const auto *fade : picture->findChildren<QAbstractAnimation *>()) {
            if (fade->state() == QAbstractAnimation::Running)
                return false;
        }
    }
    return true;
}

//! Shows `widget` at `size`, lets rebuilt parts go and the layouts settle over a few turns of the
//! event loop, and writes it as `<STRAVON_RENDER_DIR>/<name>-<width>x<height>.png`. Without the
//! variable it leaves the widget as it is.
inline void renderAt(QWidget &widget, const QString &name, const QSize &size)
{
    if (!rendering())
        return;
    widget.resize(size);
    widget.show();
    for (int turn = 0; turn < 6; ++turn) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    saveRender(&widget,
               name + u'-' + QString::number(size.width()) + u'x' + QString::number(size.height()));
}

//! Selects `row` of the first table shown in `widget` that has that many rows, with the keyboard
//! focus on its first cell (as a Tab into the table leaves it), and writes `widget` as
//! `<STRAVON_RENDER_DIR>/<name>.png`: how selected and focused cells paint, beside the plain shot
//! of the same page. Nothing, not even the selection, without the variable.
inline void saveSelectedRow(QWidget &widget, const QString &name, int row = 1)
{
    if (!rendering())
        return;
    for (QAbstractItemView *view : widget.findChildren<QAbstractItemView *>()) {
        if (!view->isVisible() || !view->model() || view->model()->rowCount() <= row)
            continue;
        widget.window()->activateWindow();
        view->setFocus(Qt::TabFocusReason);
        view->setCurrentIndex(view->model()->index(row, 0));
        break;
    }
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    saveRender(&widget, name);
}

//! The texts of the toasts on the window of `context` now, oldest first.
inline QStringList toastTexts(QWidget *context)
{
    QStringList texts;
    for (const widget::Toast *toast : widget::ToastLayer::of(context)->toasts())
        texts.append(toast->text());
    return texts;
}

} // namespace testsupport
