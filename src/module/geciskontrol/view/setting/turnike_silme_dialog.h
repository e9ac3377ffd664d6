#pragma once

// `TurnikeSilmeDialog`: asks before a turnstile is deleted and runs the deletion through the list
// page's own record list, so a deletion the server accepted reloads the list behind the dialog.

#include "page/overlay_dialog.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>

class QLabel;
class QPushButton;
class QToolButton;

namespace widget {
class SButton;
} // namespace widget

namespace recordlist {
class RecordListNotifier;
} // namespace recordlist

namespace geciskontrol {

//! The delete dialog: modal, not closed by a tap outside or Escape. Closes itself once the
//! server accepted the deletion; a refusal leaves it open with its buttons active and the
//! reason under the warning (the list has told it as a toast as well).
class TurnikeSilmeDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    using core::OverlayDialog::show;

    //! Opens the dialog for `record` (of the branch named `branchName`) over `context`'s window
    //! and returns at once. The dialog deletes itself when it closes.
    static TurnikeSilmeDialog *show(QWidget *context, recordlist::RecordListNotifier *list,
                                    const QJsonObject &record, const QString &branchName);

    TurnikeSilmeDialog(QWidget *window, recordlist::RecordListNotifier *list,
                       const QJsonObject &record, const QString &branchName);

    const QJsonObject &record() const { return m_record; }
    //! True exactly while the deletion runs.
    bool isDeleting() const { return m_deleting; }
    QToolButton *closeButton() const { return m_close; }
    QPushButton *cancelButton() const { return m_cancel; }
    widget::SButton *deleteButton() const { return m_delete; }
    //! The reason of the last refusal; hidden until there is one.
    QLabel *errorLabel() const { return m_error; }

    //! The deletion: nothing without an "objectId" or while one runs; otherwise the list's
    //! `remove`, and the dialog closes when it succeeded and is still shown.
    QCoro::Task<> turnikeyiSil();

private:
    void setDeleting(bool deleting);

    QPointer<recordlist::RecordListNotifier> m_list;
    QJsonObject m_record;
    bool m_deleting = false;
    QString m_lastError;
    QToolButton *m_close = nullptr;
    QPushButton *m_cancel = nullptr;
    widget::SButton *m_delete = nullptr;
    QLabel *m_error = nullptr;
};

} // namespace geciskontrol
