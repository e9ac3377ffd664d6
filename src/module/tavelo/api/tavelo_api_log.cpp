/*
 * Awaits a pending call and turns an unsuccessful result into a logged, thrown core::ApiException.
 * Reads and writes share one coroutine; the read path differs only in blanking the success text
 * beforehand.
 */
#include "module/tavelo/api/tavelo_api_log.h"

#include "core/api/api_request.h"
#include "core/i18n/lang.h"

Q_LOGGING_CATEGORY(tavelo::lcTavelo, "stravon.tavelo.api")

namespace tavelo {

namespace {

// Outside the coroutines: the logging macros' local types must stay out of coroutine frames.
void logInfo(const QString &line)
{
    qCInfo(lcTavelo).noquote() << line;
}

void logWarning(const QString &line)
{
    qCWarning(lcTavelo).noquote() << line;
}

// Both parameters are taken by value, so the coroutine frame owns them after the calling wrapper
// has returned.
QCoro::Task<core::RestResult> checked(QCoro::Task<core::RestResult> pending, ApiLog log)
{
    try {
        core::RestResult result = co_await std::move(pending);
        if (result.success) {
            if (!log.success.isEmpty())
                logInfo(log.success);
            co_return result;
        }
        const QString message =
            result.messageOr(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
        logWarning(log.failure + message);
        // Being inside the try, this throw lands in the handler below, which adds the error line;
        // an exception from the awaited call itself gets the error line alone.
        throw core::ApiException(message);
    } catch (const core::ApiException &error) {
        logWarning(log.error + error.message());
        throw;
    } catch (const std::exception &error) {
        logWarning(log.error + QString::fromUtf8(error.what()));
        throw;
    }
}

} // namespace

QCoro::Task<core::RestResult> checkedRead(QCoro::Task<core::RestResult> pending, ApiLog log)
{
    log.success.clear();
    return checked(std::move(pending), std::move(log));
}

QCoro::Task<core::RestResult> checkedWrite(QCoro::Task<core::RestResult> pending, ApiLog log)
{
    return checked(std::move(pending), std::move(log));
}

} // namespace tavelo
