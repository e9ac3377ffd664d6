#pragma once

// Waiting for the dialogs the locker pages open, and answering a confirmation.

#include "widget/dialog/template_dialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace cabinettest {

inline constexpr int kWait = 10000;

//! The visible dialog of type `Dialog`, top level or inside a window, once there is one.
template <typename Dialog> Dialog *shown(int waitMs = kWait)
{
    Dialog *found = nullptr;
    (void)QTest::qWaitFor(
        [&found] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (auto *dialog = qobject_cast<Dialog *>(window); dialog && dialog->isVisible())
                    found = dialog;
                else if (auto *child = window->findChild<Dialog *>(); child && child->isVisible())
                    found = child;
            }
            return found != nullptr;
        },
        waitMs);
    return found;
}

//! Presses the confirmation's yes or no; false when none came.
inline bool answer(bool confirm)
{
    widget::ConfirmDialog *dialog = shown<widget::ConfirmDialog>();
    if (!dialog)
        return false;
    QTest::mouseClick(confirm ? dialog->confirmButton() : dialog->cancelButton(), Qt::LeftButton);
    return true;
}

} // namespace cabinettest
