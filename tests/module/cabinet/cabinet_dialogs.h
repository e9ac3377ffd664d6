#pragma once

// Answering the confirmation the locker pages ask.

#include "support/visible_widgets.h"
#include "widget/dialog/template_dialogs.h"

#include <QPushButton>
#include <QTest>

namespace cabinettest {

inline constexpr int kWait = 10000;

//! Presses the confirmation's yes or no; false when none came.
inline bool answer(bool confirm)
{
    widget::ConfirmDialog *dialog = testsupport::waitVisible<widget::ConfirmDialog>({}, kWait);
    if (!dialog)
        return false;
    QTest::mouseClick(confirm ? dialog->confirmButton() : dialog->cancelButton(), Qt::LeftButton);
    return true;
}

} // namespace cabinettest
