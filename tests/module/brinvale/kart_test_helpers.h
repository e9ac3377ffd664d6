#pragma once

// Shared by the tests of the staff lists, the password tab and the RFID card pages: the open
// confirmation dialog and typing as a card reader does.

#include "support/render.h"
#include "support/visible_widgets.h"
#include "widget/dialog/template_dialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace karttest {

constexpr int kWait = 15000;

//! The confirmation dialog on screen, waiting up to `kWait` for one; null when none came.
inline widget::ConfirmDialog *openConfirmDialog(int waitMs = kWait)
{
    return testsupport::waitVisible<widget::ConfirmDialog>({}, waitMs);
}

//! Answers the confirmation dialog; false when none appeared.
inline bool answerConfirmation(bool confirm)
{
    widget::ConfirmDialog *dialog = openConfirmDialog();
    if (!dialog)
        return false;
    QTest::mouseClick(confirm ? dialog->confirmButton() : dialog->cancelButton(), Qt::LeftButton);
    return true;
}

//! Types `text` into `edit` and presses Enter, as a keyboard-wedge reader does.
inline void readCard(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    if (!text.isEmpty())
        QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace karttest
