#include "module/crm/api/crm_api.h"

#include "core/api/checked_call.h"
#include "core/api/wire_query.h"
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

// A strict call: a refusal writes its failure line and its error line with the message ("null"
// where the request layer left none) and throws it; any other failure writes the error line and
// goes on to the caller.
const core::CallChecks kTemsilciChecks{.category = lcCrm, .fallback = QStringLiteral("null")};

QCoro::Task<core::RestResult> ctNoId()
{
    co_return core::RestResult::failure(QStringLiteral("Temsilci veya üye seçilmedi."));
}

} // namespace

QCoro::Task<core::RestResult> CrmTemsilciApi::getSatisTemsilcileri()
{
    return core::checkedCall(kTemsilciChecks, get(m_module, QStringLiteral("satis-temsilcileri")),
                             {QStringLiteral("Satış temsilcileri getirme hatası: "),
                              QStringLiteral("Satış temsilcileri API hatası: ")});
}

QCoro::Task<core::RestResult> CrmTemsilciApi::getSubeTemsilcileri(std::optional<QString> branchId)
{
    return get(m_module, QStringLiteral("subenin-satis-temsilcileri"),
               QJsonObject{{QStringLiteral("branch"), caOptional(branchId)}});
}

QCoro::Task<core::RestResult> CrmTemsilciApi::getTemsilciMusterileri(QString temsilciId, int limit,
                                                                     int skip)
{
    return core::checkedCall(kTemsilciChecks,
                             get(m_module, QStringLiteral("temsilcilerin-musterileri"),
                                 QJsonObject{{QStringLiteral("temsilciId"), temsilciId},
                                             {QStringLiteral("limit"), QString::number(limit)},
                                             {QStringLiteral("skip"), QString::number(skip)}}),
                             {QStringLiteral("Temsilci müşterileri getirme hatası: "),
                              QStringLiteral("Temsilci müşterileri API hatası: ")});
}

QCoro::Task<core::RestResult> CrmTemsilciApi::temsilciTanimla(QStringList branchIds, QString userId)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("userId"), userId);
    body.insert(QStringLiteral("branch"), QJsonArray::fromStringList(branchIds));
    return core::checkedCall(kTemsilciChecks,
                             postOrdered(m_module, QStringLiteral("temsilci-olarak-tanimla"), body),
                             {QStringLiteral("Temsilci tanımlama hatası: "),
                              QStringLiteral("Temsilci tanımlama API hatası: "),
                              QStringLiteral("Temsilci başarıyla tanımlandı: ") + userId});
}

QCoro::Task<core::RestResult> CrmTemsilciApi::temsilciKaldir(QString temsilciId)
{
    if (core::idMissing(temsilciId))
        throw core::ApiException(QStringLiteral("Temsilci seçilmedi."));
    QCoro::Task<core::RestResult> removal = core::checkedCall(
        kTemsilciChecks,
        del(m_module, core::withId(QStringLiteral("temsilci-tanimla-kaldir/"), temsilciId)),
        {QStringLiteral("Temsilci kaldırma hatası: "),
         QStringLiteral("Temsilci kaldırma API hatası: "),
         QStringLiteral("Temsilci başarıyla kaldırıldı: ") + temsilciId});
    co_return co_await std::move(removal);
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
