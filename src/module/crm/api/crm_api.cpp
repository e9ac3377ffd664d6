#include "module/crm/api/crm_api.h"

#include "core/async/coroutine_log.h"
#include "module/crm/api/lead/lead_api.h"
#include "module/crm/crm_constants.h"

#include <QJsonObject>

namespace crm {

namespace {

QJsonValue caOptional(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

QCoro::Task<core::RestResult> CrmApi::dashboard(std::optional<QString> branch,
                                                std::optional<QString> ownerId)
{
    return get(m_module, QStringLiteral("dashboard"),
               QJsonObject{{QStringLiteral("ownerId"), caOptional(ownerId)},
                           {QStringLiteral("branch"), caOptional(branch)}});
}

QCoro::Task<core::RestResult> HistoryApi::allHistory(std::optional<QString> branch, int limit,
                                                     int skip)
{
    return get(m_module, QStringLiteral("list"),
               QJsonObject{{QStringLiteral("limit"), limit},
                           {QStringLiteral("skip"), skip},
                           {QStringLiteral("branch"), caOptional(branch)}});
}

QCoro::Task<core::RestResult> HistoryApi::getHistoryWall(QString userId)
{
    return get(m_module, QStringLiteral("wall/") + leadPathId(userId));
}

QCoro::Task<core::RestResult> CrmAnalizApi::performansAnalizi(Query query)
{
    return get(m_module, QStringLiteral("performans-analiz"),
               QJsonObject{{QStringLiteral("staffId"), caOptional(query.staffId)},
                           {QStringLiteral("limit"), query.limit},
                           {QStringLiteral("skip"), query.skip},
                           {QStringLiteral("startDate"), caOptional(query.startDate)},
                           {QStringLiteral("expiryDate"), caOptional(query.endDate)},
                           {QStringLiteral("branch"), caOptional(query.branch)}});
}

QCoro::Task<core::RestResult> CrmTemsilciApi::getSatisTemsilcileri()
{
    auto call = get(m_module, QStringLiteral("satis-temsilcileri"));
    core::RestResult result = co_await std::move(call);
    if (!result.success) {
        const QString message = result.messageOr(QString());
        core::logWarning(lcCrm).noquote() << "Satış temsilcileri getirme hatası: " << message;
        core::logWarning(lcCrm).noquote() << "Satış temsilcileri API hatası: " << message;
        throw core::ApiException(message);
    }
    co_return result;
}

} // namespace crm
