/*
 * Wraps a server call in a coroutine that ends with a CallOutcome even when the call throws.
 * awaitLatestCall builds on awaitCall and adds the check for a newer request.
 */
#include "core/async/awaited_call.h"

#include "core/i18n/lang.h"

#include <QPointer>
#include <exception>

namespace core {

QString CallOutcome::failureNotice() const
{
    // Only the test is trimmed; text that isn't blank is returned unchanged.
    const QString text = failureText();
    return text.trimmed().isEmpty() ? Lang::txt(QStringLiteral("islem_basarisiz_oldu")) : text;
}

QCoro::Task<CallOutcome> awaitCall(QObject *owner, std::function<QCoro::Task<RestResult>()> call)
{
    const QPointer<QObject> guard(owner);
    CallOutcome outcome;
    try {
        // `call` is this frame's own copy: replacing the owner's calls meanwhile cannot end it.
        QCoro::Task<RestResult> running = call();
        outcome.result = co_await std::move(running);
    } catch (const std::exception &error) {
        outcome.thrown = QString::fromUtf8(error.what());
    } catch (...) {
        outcome.thrown = Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
    }
    // Read after the wait, on the failure paths too, since the owner may be destroyed while the
    // call is suspended.
    outcome.ownerAlive = !guard.isNull();
    outcome.latest = outcome.ownerAlive;
    co_return outcome;
}

QCoro::Task<CallOutcome> awaitLatestCall(QObject *owner, const LatestRequest &requests,
                                         quint64 request,
                                         std::function<QCoro::Task<RestResult>()> call)
{
    QCoro::Task<CallOutcome> running = awaitCall(owner, std::move(call));
    CallOutcome outcome = co_await std::move(running);
    // The order matters: `requests` is a reference into the owner, so it may be read only once the
    // owner is known to be alive. If request 2 starts while 1 is waiting, the outcome of 1 gets
    // `latest` false.
    outcome.latest = outcome.ownerAlive && requests.isCurrent(request);
    co_return outcome;
}

QList<QJsonObject> resultObjects(const QJsonArray &results)
{
    QList<QJsonObject> records;
    records.reserve(results.size());
    for (const QJsonValue &value : results) {
        if (value.isObject())
            records.append(value.toObject());
    }
    return records;
}

} // namespace core
