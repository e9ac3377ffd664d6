// The add of a page whose new records are picked from another list (`addFromPicked`).

#include "core/async/fire_and_forget.h"
#include "page/record_list/record_delete_question.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page_p.h"
#include "page/record_list/record_picker.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"

#include <QPointer>
#include <QPushButton>
#include <memory>

namespace recordlist {

namespace {

// Adds `values`, then closes the picker (the question closed itself).
QCoro::Task<> addThenClose(QPointer<RecordListNotifier> notifier, QPointer<RecordPicker> picker,
                           QJsonObject values)
{
    // The picker closes once the request has ended, whatever its result. No form start was set on
    // this path, so `pickAndAdd` then ends without opening a form.
    if (!notifier)
        co_return;
    QCoro::Task<core::RestResult> adding = notifier->create(std::move(values));
    co_await std::move(adding);
    if (picker)
        picker->reject();
}

// Asks `question` over the picker; a yes adds `values`.
QCoro::Task<> askThenAdd(QPointer<RecordListNotifier> notifier, QPointer<RecordPicker> picker,
                         SaveQuestion question, QJsonObject values)
{
    QCoro::Task<bool> asking = askQuestion(picker, std::move(question));
    // A no leaves the picker open, so another record can be picked.
    if (!co_await std::move(asking))
        co_return;
    QCoro::Task<> adding = addThenClose(notifier, picker, std::move(values));
    co_await std::move(adding);
}

// `page` must be alive at the call; during the wait for the picker it may go, hence the weak
// pointers and the check before the form.
QCoro::Task<> pickAndAdd(QPointer<RecordListPage> page, std::shared_ptr<const PickedAdd> add)
{
    QPointer<RecordListNotifier> notifier = &page->notifier();
    QPointer<RecordPicker> picker = add->picker(page->window());
    // The form starts from the pick once the picker has closed.
    auto formStart = std::make_shared<std::optional<QJsonObject>>();
    QObject::connect(picker, &RecordPicker::recordChosen, notifier,
                     [notifier, picker, add, formStart](const QJsonObject &record) {
                         if (!notifier || !picker)
                             return;
                         const QJsonObject values = add->values(record);
                         if (add->question) {
                             core::fireAndForget(
                                 askThenAdd(notifier, picker, add->question(record), values),
                                 "picked record add");
                             return;
                         }
                         *formStart = values;
                         // The values are stored first: closing lets the coroutine below go on,
                         // and it opens the form only if it finds them. Cancelling leaves them
                         // unset, and nothing follows.
                         picker->accept();
                     });
    picker->open();
    co_await widget::dialogFinished(picker.data());
    if (picker)
        picker->deleteLater();
    // `std::nullopt` stands for no existing record, so this is the add form, given the picked
    // values to start from.
    if (page && *formStart)
        co_await page->showForm(std::nullopt, **formStart);
}

} // namespace

void addFromPicked(RecordListPage &page, PickedAdd add)
{
    // The handler can run for many add requests, and each run holds its own share of `add`, so
    // replacing the handler while a picker is open doesn't take it away.
    auto shared = std::make_shared<const PickedAdd>(std::move(add));
    QPointer<RecordListPage> self = &page;
    page.setAddHandler([self, shared] {
        if (self)
            core::fireAndForget(pickAndAdd(self, shared), "picked record");
    });
}

} // namespace recordlist
