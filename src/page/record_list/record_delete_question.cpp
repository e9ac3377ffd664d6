#include "page/record_list/record_delete_question.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"

#include <QPointer>
#include <QPushButton>

namespace recordlist {

using core::Lang;

SaveQuestion deleteQuestionFor(const Descriptor &descriptor, const QJsonObject &record)
{
    const DeleteLook &look = descriptor.deletion;
    const DeleteQuestion question =
        look.question ? look.question(record)
                      : DeleteQuestion{Lang::txt(look.titleKey),
                                       u'"' + nameOf(descriptor, record) + QStringLiteral("\" ") +
                                           Lang::txt(QStringLiteral("silinecek_onay"))};
    return {.title = question.title,
            .text = question.text,
            .confirmText = Lang::txt(look.confirmKey),
            .cancelText = Lang::txt(QStringLiteral("iptal")),
            .objectName = look.dialogName};
}

QCoro::Task<bool> askQuestion(QWidget *over, SaveQuestion question, bool destructive)
{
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

QCoro::Task<> askThenRemove(RecordListPage &page, QJsonObject record, SaveQuestion question)
{
    if (!page.canEdit() || !page.descriptor().calls.remove)
        co_return;
    QPointer<RecordListNotifier> notifier = &page.notifier();
    QCoro::Task<bool> asking = askQuestion(page.window(), std::move(question), true);
    const bool yes = co_await std::move(asking);
    if (!notifier || !yes)
        co_return;
    core::fireAndForget(
        [](QPointer<RecordListNotifier> notifier, QString id) -> QCoro::Task<> {
            if (!notifier)
                co_return;
            QCoro::Task<core::RestResult> removing = notifier->remove(std::move(id));
            co_await std::move(removing);
        }(notifier, idOf(record)),
        "record delete");
}

QCoro::Task<> askThenAct(RecordListPage &page, QJsonObject record,
                         std::optional<SaveQuestion> question, ActionCall call)
{
    QPointer<RecordListNotifier> notifier = &page.notifier();
    if (question) {
        QCoro::Task<bool> asking = askQuestion(page.window(), std::move(*question));
        const bool yes = co_await std::move(asking);
        if (!notifier || !yes)
            co_return;
    }
    core::fireAndForget(
        [](QPointer<RecordListNotifier> notifier, QString id, ActionCall call) -> QCoro::Task<> {
            if (!notifier)
                co_return;
            QCoro::Task<core::RestResult> acting = notifier->act(std::move(id), std::move(call));
            co_await std::move(acting);
        }(notifier, idOf(record), std::move(call)),
        "record action");
}

} // namespace recordlist
