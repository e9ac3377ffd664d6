/*
 * Awaits a request and turns a reply without success into a thrown core::ApiException, logging on
 * the way. notSent feeds a ready-made refusal through the same path, so callers handle both alike.
 */
#include "module/evraktakip/api/checked_call.h"

#include "core/api/api_request.h"
#include "core/i18n/lang.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcEvrakTakipApi, "stravon.evraktakip.api")

namespace evraktakip {

namespace {

// Kept apart from the public function: the coroutine's frame holds the log category.
QCoro::Task<core::RestResult> checkedReply(QCoro::Task<core::RestResult> task, CallLines lines)
{
    try {
        core::RestResult result = co_await std::move(task);
        if (!result.success) {
            const QString message =
                result.messageOr(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
            qCWarning(lcEvrakTakipApi).noquote() << lines.failure + message;
            // Thrown inside the try, so the handler below logs this message a second time, after
            // `lines.error`.
            throw core::ApiException(message);
        }
        if (!lines.success.isEmpty())
            qCInfo(lcEvrakTakipApi).noquote() << lines.success;
        co_return result;
    } catch (const std::exception &error) {
        qCWarning(lcEvrakTakipApi).noquote() << lines.error + QString::fromUtf8(error.what());
        // A bare throw keeps the exception's original type for the caller.
        throw;
    }
}

} // namespace

QCoro::Task<core::RestResult> checkedCall(QCoro::Task<core::RestResult> task, CallLines lines)
{
    return checkedReply(std::move(task), std::move(lines));
}

QCoro::Task<core::RestResult> notSent(CallLines lines)
{
    // The lambda captures nothing, so its coroutine does not depend on the lambda object, which is
    // gone once notSent returns.
    const auto refused = []() -> QCoro::Task<core::RestResult> {
        co_return core::RestResult::failure(
            core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
    };
    return checkedCall(refused(), std::move(lines));
}

} // namespace evraktakip
