/*
 * Awaits a server call's task and turns a result without success into a thrown ApiException,
 * writing the log lines on the way. A call that is not sent takes the same path: its message is
 * wrapped in a task that yields a failed result, so logging and throwing stay in one place. No
 * state is kept between calls.
 */
#include "core/api/checked_call.h"

#include "core/api/api_request.h"
#include "core/async/coroutine_log.h"
#include "core/i18n/lang.h"

namespace core {

namespace {

QString generalFailure()
{
    return Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
}

// Writes a refusal's failure line; the message it is thrown with.
QString refusal(const CallChecks &checks, const RestResult &result, const QString &failureLine)
{
    const QString message = result.messageOr(checks.fallback.value_or(generalFailure()));
    logWarning(checks.category).noquote() << failureLine + message;
    return message;
}

QCoro::Task<RestResult> refusedWith(QString message)
{
    co_return RestResult::failure(std::move(message));
}

} // namespace

QCoro::Task<RestResult> checkedCall(CallChecks checks, QCoro::Task<RestResult> task,
                                    CallLines lines)
{
    RestResult result;
    try {
        result = co_await std::move(task);
        // Thrown inside the try so that the handler below writes the message a second time, after
        // the error line.
        if (!result.success && checks.refusalAsError)
            throw ApiException(refusal(checks, result, lines.failure));
    } catch (const ApiException &error) {
        if (!lines.error.isEmpty())
            logWarning(checks.category).noquote() << lines.error + error.message();
        throw;
    } catch (const std::exception &error) {
        if (!lines.error.isEmpty())
            logWarning(checks.category).noquote() << lines.error + QString::fromUtf8(error.what());
        throw;
    }
    // Sees a refusal only when refusalAsError is false; being outside the try, this throw passes
    // no handler and is written once.
    if (!result.success)
        throw ApiException(refusal(checks, result, lines.failure));
    if (!lines.success.isEmpty())
        logInfo(checks.category).noquote() << lines.success;
    co_return result;
}

QCoro::Task<RestResult> notSent(CallChecks checks, CallLines lines, std::optional<QString> message)
{
    return checkedCall(std::move(checks), refusedWith(message.value_or(generalFailure())),
                       std::move(lines));
}

} // namespace core
