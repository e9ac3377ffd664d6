#include "page/awaited_save.h"

#include "page/message_dialog.h"

#include <exception>

namespace core {

QCoro::Task<std::optional<RestResult>> awaitedSave(QObject *form, SaveBusy busy,
                                                   std::function<QCoro::Task<RestResult>()> call)
{
    return awaitedSave(form, std::move(busy), std::move(call), {});
}

QCoro::Task<std::optional<RestResult>>
awaitedSave(QObject *form, SaveBusy busy, std::function<QCoro::Task<RestResult>()> call,
            std::function<void(const RestResult &failure)> showFailure)
{
    const QPointer<QObject> guard(form);
    if (!guard)
        co_return std::nullopt;
    if (busy.set)
        busy.set(true);
    std::optional<RestResult> saved;
    try {
        RestResult result = co_await call();
        if (!guard)
            co_return std::nullopt;
        if (result.success)
            saved = std::move(result);
        else if (showFailure)
            showFailure(result);
        else
            MessageDialog::show(result);
    } catch (const std::exception &error) {
        if (!guard)
            co_return std::nullopt;
        if (showFailure)
            showFailure(RestResult::failure(QString::fromUtf8(error.what())));
        else
            MessageDialog::show(error);
    }
    if (busy.set && !(saved && busy.keepOnSuccess))
        busy.set(false);
    co_return saved;
}

} // namespace core
