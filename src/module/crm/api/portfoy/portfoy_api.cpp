/*
 * Builds the portfolio requests, and also holds the methods of SatisTemsilcileriProvider, which
 * has its own header. PortfoyApi returns the request's task as it is, while the provider awaits it
 * inside a try block and answers a caught exception with a default RestResult. Both turn missing
 * filters into JSON null through `paOptional`.
 */
#include "module/crm/api/portfoy/portfoy_api.h"

#include "core/async/coroutine_log.h"
#include "core/model/ordered_json.h"
#include "module/crm/api/portfoy/satis_temsilcileri_provider.h"
#include "module/crm/crm_constants.h"

#include <QJsonObject>

namespace crm {

namespace {

// No value becomes null, but an empty text stays an empty text. The segment filter relies on the
// difference: its empty entry is a choice, not a missing one.
QJsonValue paOptional(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

// The six keys are present whatever is set. A query with limit 50, segment "" and nothing else
// gives limit 50, skip 0, segment "" and null for branch, ownerId and gun.
QJsonObject PortfoyApi::parameters(const Query &query)
{
    return QJsonObject{{QStringLiteral("limit"), query.limit},
                       {QStringLiteral("skip"), query.skip},
                       {QStringLiteral("branch"), paOptional(query.branch)},
                       {QStringLiteral("ownerId"), paOptional(query.ownerId)},
                       {QStringLiteral("segment"), paOptional(query.segment)},
                       {QStringLiteral("gun"), paOptional(query.gun)}};
}

QCoro::Task<core::RestResult> PortfoyApi::portfoy(Query query)
{
    return get(m_module, QStringLiteral("list"), parameters(query));
}

QCoro::Task<core::RestResult> PortfoyApi::temsilcisizUyeler(int limit, int skip,
                                                            std::optional<QString> branch)
{
    return get(m_module, QStringLiteral("temsilcisiz-uyeler"),
               QJsonObject{{QStringLiteral("limit"), limit},
                           {QStringLiteral("skip"), skip},
                           {QStringLiteral("branch"), paOptional(branch)}});
}

// The branch is required here and goes under "branchId", not under the "branch" key of the list
// filters.
QCoro::Task<core::RestResult> PortfoyApi::portfoyAktarimHazirlik(QString branchId)
{
    return get(m_module, QStringLiteral("portfoy-aktarim-hazirlik"),
               QJsonObject{{QStringLiteral("branchId"), branchId}});
}

QCoro::Task<core::RestResult> PortfoyApi::portfoyAktar(Transfer transfer)
{
    // The insert order is the key order of the body, which a QJsonObject would sort by name. The
    // three flags go out even when untouched: a Transfer with just its ids filled in sends false,
    // false and true.
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("branchId"), transfer.branchId);
    body.insert(QStringLiteral("eskiTemsilciId"), transfer.eskiTemsilciId);
    body.insert(QStringLiteral("yeniTemsilciId"), transfer.yeniTemsilciId);
    body.insert(QStringLiteral("tumLeadAktar"), transfer.tumLeadAktar);
    body.insert(QStringLiteral("aktifLeadAktar"), transfer.aktifLeadAktar);
    body.insert(QStringLiteral("temsilcilikleriAktar"), transfer.temsilcilikleriAktar);
    return postOrdered(m_module, QStringLiteral("portfoy-aktar"), body);
}

QCoro::Task<core::RestResult> SatisTemsilcileriProvider::loadData()
{
    const QString path = QStringLiteral("temsilci/satis-temsilcileri");
    try {
        // The await has to stay inside the try block, because an exception held by the task is
        // rethrown at co_await. Returning the task unawaited would pass the exception on to the
        // caller.
        auto call = get(m_module, path);
        co_return co_await std::move(call);
    } catch (const std::exception &error) {
        core::logWarning(lcCrm).noquote()
            << QStringLiteral("Satış Temsilcileri Api Hatası: ") + QString::fromUtf8(error.what());
    }
    // Reached only after the catch above, so a caller can't tell the cause from the result; it is
    // in the log line alone.
    co_return core::RestResult();
}

QCoro::Task<core::RestResult>
SatisTemsilcileriProvider::loadSatiscilardanMusteriler(QString temsilciId, int limit, int skip,
                                                       std::optional<QString> branch)
{
    // Built before the request starts, with temsilciId sent as given and only the branch able to
    // be null.
    const QJsonObject query{{QStringLiteral("temsilciId"), temsilciId},
                            {QStringLiteral("limit"), limit},
                            {QStringLiteral("skip"), skip},
                            {QStringLiteral("branch"), paOptional(branch)}};
    const QString path = QStringLiteral("temsilci/temsilcilerin-musterileri");
    try {
        auto call = get(m_module, path, query);
        co_return co_await std::move(call);
    } catch (const std::exception &error) {
        // what() is read as UTF-8, and noquote() keeps the quotes and escapes of QDebug out of the
        // line.
        core::logWarning(lcCrm).noquote()
            << QStringLiteral("Satış Temsilcilerinden Müşteriler Çekerken Hata: ") +
                   QString::fromUtf8(error.what());
    }
    co_return core::RestResult();
}

} // namespace crm
