#include "module/crm/api/crm_api.h"

#include "core/api/wire_query.h"
#include "core/async/coroutine_log.h"
#include "module/crm/api/lead/lead_api.h"
#include "module/crm/crm_constants.h"

#include <QJsonArray>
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

namespace {

// A strict call: a refusal writes `refusal` and `failure` with the message and throws it; any
// other failure writes `failure` and goes on to the caller.
QCoro::Task<core::RestResult> ctStrict(QCoro::Task<core::RestResult> call, const char *refusal,
                                       const char *failure)
{
    try {
        core::RestResult result = co_await std::move(call);
        if (!result.success) {
            const QString message = result.messageOr(QStringLiteral("null"));
            core::logWarning(lcCrm).noquote() << QString::fromUtf8(refusal) + message;
            throw core::ApiException(message);
        }
        co_return result;
    } catch (const core::ApiException &error) {
        core::logWarning(lcCrm).noquote() << QString::fromUtf8(failure) + error.message();
        throw;
    } catch (const std::exception &error) {
        core::logWarning(lcCrm).noquote()
            << QString::fromUtf8(failure) + QString::fromUtf8(error.what());
        throw;
    }
}

QCoro::Task<core::RestResult> ctNoId()
{
    co_return core::RestResult::failure(QStringLiteral("Temsilci veya üye seçilmedi."));
}

} // namespace

QCoro::Task<core::RestResult> CrmTemsilciApi::getSatisTemsilcileri()
{
    return ctStrict(get(m_module, QStringLiteral("satis-temsilcileri")),
                    "Satış temsilcileri getirme hatası: ", "Satış temsilcileri API hatası: ");
}

QCoro::Task<core::RestResult> CrmTemsilciApi::getSubeTemsilcileri(std::optional<QString> branchId)
{
    return get(m_module, QStringLiteral("subenin-satis-temsilcileri"),
               QJsonObject{{QStringLiteral("branch"), caOptional(branchId)}});
}

QCoro::Task<core::RestResult> CrmTemsilciApi::getTemsilciMusterileri(QString temsilciId, int limit,
                                                                     int skip)
{
    return ctStrict(get(m_module, QStringLiteral("temsilcilerin-musterileri"),
                        QJsonObject{{QStringLiteral("temsilciId"), temsilciId},
                                    {QStringLiteral("limit"), QString::number(limit)},
                                    {QStringLiteral("skip"), QString::number(skip)}}),
                    "Temsilci müşterileri getirme hatası: ", "Temsilci müşterileri API hatası: ");
}

QCoro::Task<core::RestResult> CrmTemsilciApi::temsilciTanimla(QStringList branchIds, QString userId)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("userId"), userId);
    body.insert(QStringLiteral("branch"), QJsonArray::fromStringList(branchIds));
    core::RestResult result =
        co_await ctStrict(postOrdered(m_module, QStringLiteral("temsilci-olarak-tanimla"), body),
                          "Temsilci tanımlama hatası: ", "Temsilci tanımlama API hatası: ");
    core::logInfo(lcCrm).noquote() << QStringLiteral("Temsilci başarıyla tanımlandı: ") + userId;
    co_return result;
}

QCoro::Task<core::RestResult> CrmTemsilciApi::temsilciKaldir(QString temsilciId)
{
    if (core::idMissing(temsilciId))
        throw core::ApiException(QStringLiteral("Temsilci seçilmedi."));
    core::RestResult result = co_await ctStrict(
        del(m_module, core::withId(QStringLiteral("temsilci-tanimla-kaldir/"), temsilciId)),
        "Temsilci kaldırma hatası: ", "Temsilci kaldırma API hatası: ");
    core::logInfo(lcCrm).noquote()
        << QStringLiteral("Temsilci başarıyla kaldırıldı: ") + temsilciId;
    co_return result;
}

QCoro::Task<core::RestResult> CrmTemsilciApi::temsilciSubeTanimla(QString branchId,
                                                                  QString temsilciId)
{
    if (core::idMissing(temsilciId))
        return ctNoId();
    return patch(m_module, core::withId(QStringLiteral("temsilci-sube-tanimla/"), temsilciId),
                 QJsonObject{{QStringLiteral("branchIdList"), QJsonArray{branchId}}});
}

QCoro::Task<core::RestResult> CrmTemsilciApi::temsilciSubeIptal(QString branchId,
                                                                QString temsilciId)
{
    if (core::idMissing(temsilciId))
        return ctNoId();
    return del(m_module, core::withId(QStringLiteral("temsilci-sube-sil/"), temsilciId),
               QJsonObject{{QStringLiteral("branchId"), branchId}});
}

QCoro::Task<core::RestResult> CrmTemsilciApi::profilTemsilciDegisimHazirla(QString memberId)
{
    if (core::idMissing(memberId))
        return ctNoId();
    return get(m_module,
               core::withId(QStringLiteral("profil-temsilci-degisim-sorgula/"), memberId));
}

QCoro::Task<core::RestResult>
CrmTemsilciApi::profilTemsilciDegitir(QString memberId, QString temsilciId, bool aktifLeadAktar)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("userId"), memberId);
    body.insert(QStringLiteral("temsilciId"), temsilciId);
    body.insert(QStringLiteral("aktifLeadAktar"), aktifLeadAktar);
    return patchOrdered(m_module, QStringLiteral("profil-temsilci-guncelle"), body);
}

} // namespace crm
