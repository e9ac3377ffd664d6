/*
 * Wraps a form's save in a coroutine that marks the form busy, awaits the call, reports a failure
 * and clears the mark. The reply-based entry points funnel into the `SaveFailure` overload, while
 * a save answering with `bool` has its own shorter path. Both `saveThenClose` variants sit on top
 * and pop the page when the save went through. The form may be destroyed during an await, so
 * guarded pointers are read again after it, and an empty optional means "no successful save to act
 * on".
 */
#include "page/awaited_save.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "page/message_dialog.h"

#include <QStackedWidget>

namespace core {

QCoro::Task<std::optional<RestResult>> awaitedSave(QObject *form, SaveBusy busy,
                                                   std::function<QCoro::Task<RestResult>()> call)
{
    return awaitedSave(form, std::move(busy), std::move(call), SaveFailure{});
}

QCoro::Task<std::optional<RestResult>>
awaitedSave(QObject *form, SaveBusy busy, std::function<QCoro::Task<RestResult>()> call,
            std::function<void(const RestResult &failure)> showFailure)
{
    // An empty `showFailure` leaves `showReply` unset, so the failure falls through to the message
    // dialog.
    return awaitedSave(form, std::move(busy), std::move(call),
                       SaveFailure{.showReply = std::move(showFailure)});
}

QCoro::Task<std::optional<RestResult>> awaitedSave(QObject *form, SaveBusy busy,
                                                   std::function<QCoro::Task<RestResult>()> call,
                                                   SaveFailure failure)
{
    const QPointer<QObject> guard(form);
    // A null form ends here, before the busy mark is set and before `call` is run.
    if (!guard)
        co_return std::nullopt;
    if (busy.set)
        busy.set(true);
    QCoro::Task<CallOutcome> running = awaitCall(form, std::move(call));
    CallOutcome outcome = co_await std::move(running);
    if (!outcome.ownerAlive)
        co_return std::nullopt;
    std::optional<RestResult> saved;
    if (outcome.ok()) {
        saved = std::move(outcome.result);
    } else {
        // The form's own text wins, then the exception's, then the server's message. With `text`
        // empty and an exception saying "timeout", "timeout" is shown.
        QString text = !failure.text.isEmpty() ? failure.text
                       : outcome.thrown        ? *outcome.thrown
                                               : outcome.result.messageOr(QString());
        if (text.isEmpty())
            text = !failure.fallback.isEmpty() ? failure.fallback
                                               : Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
        // `seen` is foreign code that may destroy the form, hence the second look at `guard`
        // before showing.
        if (failure.seen)
            failure.seen(text, outcome.thrown.has_value());
        if (!guard)
            co_return std::nullopt;
        if (failure.showReply)
            failure.showReply(outcome.reply());
        else if (failure.show)
            failure.show(text);
        else
            MessageDialog::show(text);
    }
    // `keepOnSuccess` holds the mark for a successful save alone; after a failure the form becomes
    // usable again.
    if (busy.set && !(saved && busy.keepOnSuccess))
        busy.set(false);
    co_return saved;
}

QCoro::Task<std::optional<bool>> awaitedSave(QObject *form, SaveBusy busy,
                                             std::function<QCoro::Task<bool>()> save)
{
    const QPointer<QObject> guard(form);
    if (!guard)
        co_return std::nullopt;
    if (busy.set)
        busy.set(true);
    QCoro::Task<bool> running = save();
    // False means the save was refused, whereas nothing means the form went away while waiting.
    const bool saved = co_await std::move(running);
    if (!guard)
        co_return std::nullopt;
    if (busy.set && !(saved && busy.keepOnSuccess))
        busy.set(false);
    co_return saved;
}

QCoro::Task<bool> saveThenClose(QWidget *page, QStackedWidget *stack, QWidget *busy, QWidget *form,
                                std::function<QCoro::Task<RestResult>()> call)
{
    const QPointer<QWidget> self(page);
    const QPointer<QStackedWidget> pages(stack);
    const QPointer<QWidget> shown(form);
    const QPointer<QWidget> waiting(busy);
    QCoro::Task<std::optional<RestResult>> saving =
        awaitedSave(page,
                    {.set =
                         [pages, shown, waiting](bool on) {
                             QWidget *current = on ? waiting.data() : shown.data();
                             if (pages && current)
                                 pages->setCurrentWidget(current);
                         }},
                    std::move(call));
    const std::optional<RestResult> saved = co_await std::move(saving);
    if (!self || !saved)
        co_return false;
    Navigator::popFrom(self, true);
    co_return true;
}

QCoro::Task<bool> saveThenClose(QWidget *page, SaveBusy busy,
                                std::function<QCoro::Task<bool>()> save)
{
    const QPointer<QWidget> self(page);
    QCoro::Task<std::optional<bool>> saving = awaitedSave(page, std::move(busy), std::move(save));
    const std::optional<bool> saved = co_await std::move(saving);
    // `saved` is tested before it is dereferenced: it is empty once the page is gone.
    if (!self || !saved || !*saved)
        co_return false;
    Navigator::popFrom(self, true);
    co_return true;
}

} // namespace core
