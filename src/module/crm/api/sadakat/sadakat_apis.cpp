/*
 * Builds the VIP, loyalty, blacklist and customer tag requests, with two ways of handling failure.
 * The first three clients pass their pending request to `sadakatQuiet`, which logs an exception
 * and answers with a default result, so their callers must look at the result itself. The tag
 * client passes its request to core::checkedCall, so its callers must be ready for an exception.
 * Choose the wrapper by what the callers of a new method expect.
 */
#include "module/crm/api/sadakat/sadakat_apis.h"

#include "core/api/wire_query.h"
#include "core/async/coroutine_log.h"
#include "core/model/ordered_json.h"
#include "module/crm/api/segment/crm_strict_call.h"
#include "module/crm/crm_constants.h"

namespace crm {

namespace {

// The key stays in the query with null when there is no value; an empty text is kept as an empty
// text.
QJsonValue sadakatOptional(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// Awaits `pending`; anything thrown is written as `line` and the error, and becomes a fresh
// failed result.
QCoro::Task<core::RestResult> sadakatQuiet(QCoro::Task<core::RestResult> pending, QString line)
{
    // Both parameters are taken by value because the calling method returns while the request is
    // still pending: the coroutine must own the task and the text that the catch branch reads
    // later. A result that does arrive is passed on without a look at its status, so nothing is
    // logged for it here.
    try {
        core::RestResult result = co_await std::move(pending);
        co_return result;
    } catch (const std::exception &error) {
        core::logWarning(lcCrm).noquote() << line + QString::fromUtf8(error.what());
    }
    // Default-constructed, so it carries nothing of the exception.
    co_return core::RestResult();
}

// Shared by `makeVip` and `updateVip`, so both send the same two keys, message first. The level is
// not range-checked here, and the member is named in the path, not in the body.
core::OrderedJsonObject vipBody(const QString &message, int vipLevel)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("message"), message);
    body.insert(QStringLiteral("vipLevel"), vipLevel);
    return body;
}

} // namespace

// Both filters have the same type, so swapping them compiles and would send a branch as a
// representative. The parameters run branch, then satisTemsilciId, the reverse of the lines below.
QJsonObject VipMusterilerProvider::listQuery(int limit, int skip,
                                             const std::optional<QString> &branch,
                                             const std::optional<QString> &satisTemsilciId)
{
    return {{QStringLiteral("limit"), limit},
            {QStringLiteral("skip"), skip},
            {QStringLiteral("satisTemsilciId"), sadakatOptional(satisTemsilciId)},
            {QStringLiteral("branch"), sadakatOptional(branch)}};
}

QCoro::Task<core::RestResult>
VipMusterilerProvider::loadData(int limit, int skip, std::optional<QString> branch,
                                std::optional<QString> satisTemsilciId)
{
    return sadakatQuiet(
        get(m_module, QStringLiteral("vip/liste"), listQuery(limit, skip, branch, satisTemsilciId)),
        QStringLiteral("Vip Müşterileri Çekerken Hata: "));
}

// For userId "42", message "Hi" and level 2 this is a POST to "vip/tanimla/42" with {"message":
// "Hi", "vipLevel": 2}.
QCoro::Task<core::RestResult> VipMusterilerProvider::makeVip(QString message, QString userId,
                                                             int vipLevel)
{
    return sadakatQuiet(postOrdered(m_module, core::withId(QStringLiteral("vip/tanimla/"), userId),
                                    vipBody(message, vipLevel)),
                        QStringLiteral("Vip Müşterileri Tanımlarken Hata: "));
}

// Differs from `makeVip` in the verb, PATCH, and in the path. Both fields are sent each time, so a
// caller changing just the level has to pass the message along as well.
QCoro::Task<core::RestResult> VipMusterilerProvider::updateVip(QString message, QString userId,
                                                               int vipLevel)
{
    return sadakatQuiet(patchOrdered(m_module,
                                     core::withId(QStringLiteral("vip/guncelle/"), userId),
                                     vipBody(message, vipLevel)),
                        QStringLiteral("Vip Müşterileri Güncellenirken Hata: "));
}

// The id in the path is the whole request; unlike the other two changes it carries no message.
QCoro::Task<core::RestResult> VipMusterilerProvider::unmakeVip(QString userId)
{
    return sadakatQuiet(del(m_module, core::withId(QStringLiteral("vip/iptal/"), userId)),
                        QStringLiteral("Vip Müşterileri Silinirken Hata: "));
}

// The argument's type selects between the two overloads. This one sends yenileme, which may be
// null, where the risky query sends abonelikKosul.
QJsonObject CrmSadakatApi::parameters(const LoyalQuery &query)
{
    return {{QStringLiteral("limit"), query.limit},
            {QStringLiteral("skip"), query.skip},
            {QStringLiteral("whereType"), query.whereType},
            {QStringLiteral("haftalik"), sadakatOptional(query.haftalik)},
            {QStringLiteral("yenileme"), sadakatOptional(query.yenileme)},
            {QStringLiteral("branch"), sadakatOptional(query.branch)}};
}

// abonelikKosul is a plain text and so is never null. An untouched RiskyQuery gives limit 0, skip
// 0, whereType "AND", haftalik null, abonelikKosul "hepsi" and branch null, so a caller has to set
// at least the limit.
QJsonObject CrmSadakatApi::parameters(const RiskyQuery &query)
{
    return {{QStringLiteral("limit"), query.limit},
            {QStringLiteral("skip"), query.skip},
            {QStringLiteral("whereType"), query.whereType},
            {QStringLiteral("haftalik"), sadakatOptional(query.haftalik)},
            {QStringLiteral("abonelikKosul"), query.abonelikKosul},
            {QStringLiteral("branch"), sadakatOptional(query.branch)}};
}

QCoro::Task<core::RestResult> CrmSadakatApi::sadikMusteriler(LoyalQuery query)
{
    return sadakatQuiet(get(m_module, QStringLiteral("sadik-musteriler"), parameters(query)),
                        QStringLiteral("Sadık Müşteriler Çekerken Hata: "));
}

QCoro::Task<core::RestResult> CrmSadakatApi::riskliMusteriler(RiskyQuery query)
{
    return sadakatQuiet(get(m_module, QStringLiteral("riskli-musteriler"), parameters(query)),
                        QStringLiteral("Riskli Müşteriler Çekerken Hata: "));
}

// The branch comes first here but last in `loadData`, and limit and skip are both int, so check
// the order when copying a call.
QCoro::Task<core::RestResult> KaraListeApi::getAll(std::optional<QString> branch, int limit,
                                                   int skip)
{
    return sadakatQuiet(get(m_module, QStringLiteral("liste"),
                            {{QStringLiteral("limit"), limit},
                             {QStringLiteral("skip"), skip},
                             {QStringLiteral("branch"), sadakatOptional(branch)}}),
                        QStringLiteral("Kara Liste Çekerken Hata: "));
}

QCoro::Task<core::RestResult> KaraListeApi::getProfile(QString userId)
{
    return sadakatQuiet(get(m_module, core::withId(QStringLiteral("profile/"), userId)),
                        QStringLiteral("Kara Liste Profil Çekerken Hata: "));
}

// The parameters run reason, then userId, while the body has userId first. Both are QString, so
// the compiler does not notice a swap.
QCoro::Task<core::RestResult> KaraListeApi::listeyeEkle(QString reason, QString userId)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("userId"), userId);
    body.insert(QStringLiteral("reason"), reason);
    return sadakatQuiet(postOrdered(m_module, QStringLiteral("add"), body),
                        QStringLiteral("Kara Listeye Eklerken Hata: "));
}

// Takes the id of a blacklist entry, where `getProfile` takes a member's id; both are plain
// QString.
QCoro::Task<core::RestResult> KaraListeApi::listedenSil(QString entryId)
{
    return sadakatQuiet(del(m_module, core::withId(QStringLiteral("remove/"), entryId)),
                        QStringLiteral("Kara Listeden Silerken Hata: "));
}

// The texts name the operation in the log, and as a read it sets no success text.
QCoro::Task<core::RestResult> CrmMusteriEtiketApi::getCustomerEtiketler(QString userId)
{
    return core::checkedCall(
        kSegmentChecks,
        get(m_module, core::withId(QStringLiteral("musteri-etiketler/liste/"), userId)),
        {.failure = QStringLiteral("Müşteri etiketleri getirme hatası: "),
         .error = QStringLiteral("Müşteri etiketleri API hatası: ")});
}

// To add tag C to a member who has A and B, send A, B and C; sending C alone would drop the other
// two. The success text is put together with the request, before its outcome is known.
QCoro::Task<core::RestResult> CrmMusteriEtiketApi::updateCustomerEtiketler(QJsonArray etiketler,
                                                                           QString userId)
{
    return core::checkedCall(
        kSegmentChecks,
        put(m_module, core::withId(QStringLiteral("musteri-etiketler/guncelle/"), userId),
            QJsonObject{{QStringLiteral("etiketler"), etiketler}}),
        {.failure = QStringLiteral("Müşteri etiketleri güncelleme hatası: "),
         .error = QStringLiteral("Müşteri etiketleri güncelleme API hatası: "),
         .success = QStringLiteral("Müşteri etiketleri başarıyla güncellendi: ") + userId});
}

QCoro::Task<core::RestResult> CrmMusteriEtiketApi::getEtiketHavuzu()
{
    // The path is a Latin-1 view, so it is converted to the QString that the request takes. It is
    // a public constant, which lets other code name this endpoint without repeating the text.
    return core::checkedCall(kSegmentChecks, get(m_module, QString(kPoolPath)),
                             {.failure = QStringLiteral("Etiket havuzu getirme hatası: "),
                              .error = QStringLiteral("Etiket havuzu API hatası: ")});
}

QCoro::Task<core::RestResult>
CrmMusteriEtiketApi::getEtiketMusteriler(std::optional<QString> branch, QString etiket, int limit,
                                         int skip)
{
    // A limit of 50 goes as the text "50", where the blacklist's `getAll` sends the number 50. The
    // tag is sent as given, and only the branch can be null.
    return core::checkedCall(kSegmentChecks,
                             get(m_module,
                                 QStringLiteral("musteri-etiketler/etiketlerden-musteriler"),
                                 {{QStringLiteral("etiket"), etiket},
                                  {QStringLiteral("limit"), QString::number(limit)},
                                  {QStringLiteral("skip"), QString::number(skip)},
                                  {QStringLiteral("branch"), sadakatOptional(branch)}}),
                             {.failure = QStringLiteral("Etiket müşterileri getirme hatası: "),
                              .error = QStringLiteral("Etiket müşterileri API hatası: ")});
}

} // namespace crm
