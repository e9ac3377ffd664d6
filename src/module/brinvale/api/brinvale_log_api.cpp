/*
 * Turns log filters into JSON parameters and sends them as GET requests. Each log query first goes
 * through its class's static parameters(), so the key set can be checked without a request, and
 * the resulting object is handed to the inherited get(). The session and permission logs share one
 * builder that leaves out empty values, while the notices write a fixed set of keys with nulls.
 * Only the notices' reply passes through a logging coroutine; the other calls return the task of
 * get() as it is.
 */
#include "module/brinvale/api/brinvale_log_api.h"

#include "core/api/api_log.h"
#include "report/model/core_report_model.h"

#include <QJsonDocument>
#include <QLoggingCategory>

namespace brinvale {

// The threshold QtWarningMsg keeps debug output off by default, so the dates and replies below
// appear only once a logging rule enables this category.
Q_LOGGING_CATEGORY(lcLogApi, "stravon.brinvale.logs", QtWarningMsg)

namespace {

// "limit", "skip", the named filter and "branch" when not empty, and the dates when given.
QJsonObject logApiParameters(const LogQuery &query, const char *filterKey,
                             const std::optional<QString> &filter)
{
    QJsonObject parameters{{QStringLiteral("limit"), query.limit},
                           {QStringLiteral("skip"), query.skip}};
    // An absent filter and an empty one count the same: a username of "" leaves the key out, so
    // the query is not narrowed to users with an empty name.
    if (filter && !filter->isEmpty())
        parameters.insert(QLatin1String(filterKey), *filter);
    if (query.branch && !query.branch->isEmpty())
        parameters.insert(QStringLiteral("branch"), *query.branch);
    if (query.startDate) {
        const QString text = report::CoreReportModel::isoText(*query.startDate);
        qCDebug(lcLogApi).noquote() << text;
        parameters.insert(QStringLiteral("startDate"), text);
    }
    // The end date travels as "expiryDate", not under its field name.
    if (query.endDate) {
        const QString text = report::CoreReportModel::isoText(*query.endDate);
        qCDebug(lcLogApi).noquote() << text;
        parameters.insert(QStringLiteral("expiryDate"), text);
    }
    return parameters;
}

QJsonValue logApiDate(const std::optional<QDateTime> &date)
{
    // A default-constructed QJsonValue is null, so the caller's key stays in the object even
    // without a date.
    return date ? QJsonValue(report::CoreReportModel::isoText(*date)) : QJsonValue();
}

// Outside the coroutine: a logging category's guard must not live in a coroutine frame.
// Records of the club's staff: only under the debug category.
void logApiResult(const core::RestResult &result)
{
    qCDebug(lcLogApi).noquote() << core::redactedJson(result.result.toObject());
}

// Takes the task by value so that it lives in this coroutine's frame until the reply arrives. If
// the call throws, nothing is logged and the exception reaches the caller.
QCoro::Task<core::RestResult> logApiLogged(QCoro::Task<core::RestResult> call)
{
    core::RestResult result = co_await std::move(call);
    logApiResult(result);
    co_return result;
}

} // namespace

QJsonObject BrinvaleOturumLogApi::parameters(const LogQuery &query,
                                             const std::optional<QString> &username)
{
    return logApiParameters(query, "username", username);
}

QCoro::Task<core::RestResult>
BrinvaleOturumLogApi::getOturumLoglari(LogQuery query, std::optional<QString> username)
{
    return get(QStringLiteral("session"), QStringLiteral("oturum-loglari"),
               parameters(query, username));
}

QCoro::Task<core::RestResult>
BrinvaleOturumLogApi::getOturumLoglarim(LogQuery query, std::optional<QString> username)
{
    return get(QStringLiteral("session"), QStringLiteral("oturum-loglarim"),
               parameters(query, username));
}

QCoro::Task<core::RestResult> BrinvaleOturumLogApi::getUserList()
{
    return get(QStringLiteral("stravon-panel/staff"), QStringLiteral("user-list"));
}

QJsonObject BrinvaleYetkiLogApi::parameters(const LogQuery &query,
                                            const std::optional<QString> &roleName)
{
    return logApiParameters(query, "roleName", roleName);
}

QCoro::Task<core::RestResult> BrinvaleYetkiLogApi::getYetkiLoglari(LogQuery query,
                                                                   std::optional<QString> roleName)
{
    return get(QStringLiteral("sistem"), QStringLiteral("yetki-log"), parameters(query, roleName));
}

QJsonObject BrinvaleYetkiliBildirimleriLogApi::parameters(const LogQuery &query)
{
    // Unlike the shared builder, this keeps an empty branch as "". With limit 20, skip 0 and
    // nothing else set, the object still has five keys, three of them null.
    return {{QStringLiteral("limit"), query.limit},
            {QStringLiteral("skip"), query.skip},
            {QStringLiteral("branch"), query.branch ? QJsonValue(*query.branch) : QJsonValue()},
            {QStringLiteral("expiryDate"), logApiDate(query.endDate)},
            {QStringLiteral("startDate"), logApiDate(query.startDate)}};
}

QCoro::Task<core::RestResult>
BrinvaleYetkiliBildirimleriLogApi::getYetkiliBildirimleri(LogQuery query)
{
    QCoro::Task<core::RestResult> call =
        get(QStringLiteral("sistem"), QStringLiteral("bilgilendirmeler"), parameters(query));
    return logApiLogged(std::move(call));
}

} // namespace brinvale
