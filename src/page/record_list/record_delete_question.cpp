/*
 * Words a delete confirmation and runs confirmations as coroutines. The wording step gives a plain
 * `SaveQuestion`, which the asking step shows in a dialog, suspending its caller until the dialog
 * finishes.
 */
#include "page/record_list/record_delete_question.h"

#include "core/i18n/lang.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"

#include <QPointer>
#include <QPushButton>

namespace recordlist {

using core::Lang;

SaveQuestion deleteQuestionFor(const DeleteLook &look, const QString &name,
                               const QJsonObject &record)
{
    // The look's own question replaces only the title and text; the labels below still apply.
    // Without one, a record named Kasa gives "Kasa" in quotes, then the translated
    // `silinecek_onay`.
    const DeleteQuestion question =
        look.question ? look.question(record)
                      : DeleteQuestion{Lang::txt(look.titleKey),
                                       u'"' + name + QStringLiteral("\" ") +
                                           Lang::txt(QStringLiteral("silinecek_onay"))};
    return {.title = question.title,
            .text = question.text,
            .confirmText = Lang::txt(look.confirmKey),
            .cancelText = Lang::txt(QStringLiteral("iptal")),
            .objectName = look.dialogName};
}

QCoro::Task<bool> askQuestion(QWidget *over, SaveQuestion question, bool destructive)
{
    // The dialog can be destroyed with its window during the wait; the guarded pointer then turns
    // null and `deleteLater` is skipped.
    QPointer<widget::ConfirmDialog> dialog =
        new widget::ConfirmDialog(over, question.title, question.text, destructive);
    dialog->setObjectName(question.objectName);
    dialog->confirmButton()->setText(question.confirmText);
    dialog->cancelButton()->setText(question.cancelText);
    dialog->open();
    const int code = co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
    co_return code == QDialog::Accepted;
}

} // namespace recordlist
