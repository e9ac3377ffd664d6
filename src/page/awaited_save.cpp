#include "page/awaited_save.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "page/message_dialog.h"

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
    return awaitedSave(form, std::move(busy), std::move(call),
                       SaveFailure{.showReply = std::move(showFailure)});
}

QCoro::Task<std::optional<RestResult>> awaitedSave(QObject *form, SaveBusy busy,
                                                   std::function<QCoro::Task<RestResult>()> call,
                                                   SaveFailure failure)
{
    const QPointer<QObject> guard(form);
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
        QString text = !failure.text.isEmpty() ? failure.text
                       : outcome.thrown        ? *outcome.thrown
                                               : outcome.result.messageOr(QString());
        if (text.isEmpty())
            text = !failure.fallback.isEmpty() ? failure.fallback
                                               : Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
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
    const bool saved = co_await std::move(running);
    if (!guard)
        co_return std::nullopt;
    if (busy.set && !(saved && busy.keepOnSuccess))
        busy.set(false);
    co_return saved;
}

} // namespace core
