#pragma once

// Answering the confirmation and the export questions the locker pages ask.

#include "report/export/export_choice_dialog.h"
#include "support/visible_widgets.h"
#include "widget/dialog/template_dialogs.h"

#include <QApplication>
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

//! Presses the export question's button of `value` ("excel", "gosterilen", "tum_kayitlar");
//! false when no question came.
inline bool chooseOutput(const QString &value)
{
    // The question before may still be sliding away: the one that offers `value`.
    report::ExportChoiceButton *found = nullptr;
    const bool came = QTest::qWaitFor(
        [&] {
            for (QWidget *widget : QApplication::allWidgets()) {
                auto *button = qobject_cast<report::ExportChoiceButton *>(widget);
                if (button && button->isVisible() && button->value() == value)
                    found = button;
            }
            return found != nullptr;
        },
        kWait);
    if (!came)
        return false;
    QTest::mouseClick(found, Qt::LeftButton);
    return true;
}

} // namespace cabinettest
