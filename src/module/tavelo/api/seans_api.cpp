/*
 * Turns each operation on one session occurrence into a single request on the module path. Reads
 * carry the occurrence in the query string, writes carry it in an ordered JSON body, and both take
 * its three keys from the same SeansKimlik. The methods contain no co_await: they build the
 * request when called and return the request layer's task unchanged.
 */
#include "module/tavelo/api/seans_api.h"

#include "core/api/wire_query.h"

namespace tavelo {

namespace {

const QString kSeansModule = QStringLiteral("tavelo/seans");

// A missing value becomes JSON null, so its key stays in the body; an empty string stays an empty
// string and is not turned into null.
QJsonValue textOrNull(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// Shared by both body builders, so the names and order of the three keys are set in one place.
// `customerBody` calls it after writing customerId, which puts the customer first.
void insertOccurrence(core::OrderedJsonObject &body, const SeansKimlik &seans)
{
    body.insert(QStringLiteral("id"), textOrNull(seans.id));
    body.insert(QStringLiteral("weeklyId"), textOrNull(seans.weeklyId));
    body.insert(QStringLiteral("day"), textOrNull(seans.dayText()));
}

core::OrderedJsonObject occurrenceBody(const SeansKimlik &seans)
{
    core::OrderedJsonObject body;
    insertOccurrence(body, seans);
    return body;
}

core::OrderedJsonObject customerBody(const QString &customerId, const SeansKimlik &seans)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("customerId"), customerId);
    insertOccurrence(body, seans);
    return body;
}

// A null value goes out as the bare key, which the server reads as no value.
core::WireQuery occurrenceQuery(const SeansKimlik &seans)
{
    // The three pairs are listed even when a value is missing, matching the bodies, where the
    // missing value is a null.
    return {{QStringLiteral("id"), seans.id},
            {QStringLiteral("weeklyId"), seans.weeklyId},
            {QStringLiteral("day"), seans.dayText()}};
}

} // namespace

QCoro::Task<core::RestResult> SeansApi::getSeansDetay(SeansKimlik seans)
{
    return get(kSeansModule, core::withQuery(QStringLiteral("detay"), occurrenceQuery(seans)));
}

QCoro::Task<core::RestResult> SeansApi::getYeniSeansHazirla(QString branchId, QString coachId,
                                                            bool isPt)
{
    // Query values are text, so the flag is spelled out as "true" or "false", and false is sent
    // too rather than left out.
    const core::WireQuery query{
        {QStringLiteral("isPt"), isPt ? QStringLiteral("true") : QStringLiteral("false")},
        {QStringLiteral("coachId"), coachId},
        {QStringLiteral("branchId"), branchId}};
    return get(kSeansModule, core::withQuery(QStringLiteral("yeni-hazirla"), query));
}

QCoro::Task<core::RestResult> SeansApi::seansOlustur(core::OrderedJsonObject body)
{
    // The caller builds the whole body, including its key order; nothing is added or checked here.
    return postOrdered(kSeansModule, QStringLiteral("ders-olustur"), std::move(body));
}

QCoro::Task<core::RestResult> SeansApi::seansGuncellemeHazirla(SeansKimlik seans)
{
    return get(kSeansModule,
               core::withQuery(QStringLiteral("duzenle-hazirla"), occurrenceQuery(seans)));
}

QCoro::Task<core::RestResult> SeansApi::seansGuncelle(SeansKimlik seans, SeansUpdate v)
{
    // Every field of `v` is written, so this can't save a partial edit: a SeansUpdate left at its
    // defaults sends empty texts, isFree false and userLimit 0. Fill it with the current values
    // before changing one.
    core::OrderedJsonObject body = occurrenceBody(seans);
    body.insert(QStringLiteral("title"), v.title);
    body.insert(QStringLiteral("description"), v.description);
    body.insert(QStringLiteral("coachId"), v.coachId);
    body.insert(QStringLiteral("studioId"), v.studioId);
    body.insert(QStringLiteral("isFree"), v.isFree);
    body.insert(QStringLiteral("hizmetId"), v.hizmetId);
    body.insert(QStringLiteral("userLimit"), v.userLimit);
    body.insert(QStringLiteral("kategoriId"), v.kategoriId);
    return patchOrdered(kSeansModule, QStringLiteral("guncelle"), body);
}

QCoro::Task<core::RestResult> SeansApi::katilimciEkle(QString customerId, SeansKimlik seans)
{
    return postOrdered(kSeansModule, QStringLiteral("katilimci-ekle"),
                       customerBody(customerId, seans));
}

QCoro::Task<core::RestResult> SeansApi::demoKatilimciEkle(QString customerId, SeansKimlik seans)
{
    return postOrdered(kSeansModule, QStringLiteral("demo-katilimci-ekle"),
                       customerBody(customerId, seans));
}

QCoro::Task<core::RestResult> SeansApi::katildiYap(QString customerId, SeansKimlik seans)
{
    return postOrdered(kSeansModule, QStringLiteral("katildi-yap"),
                       customerBody(customerId, seans));
}

QCoro::Task<core::RestResult> SeansApi::bugunYokSay(QString customerId, SeansKimlik seans)
{
    return postOrdered(kSeansModule, QStringLiteral("katilimci-bugun-yok-say"),
                       customerBody(customerId, seans));
}

QCoro::Task<core::RestResult> SeansApi::hakYak(QString customerId, SeansKimlik seans)
{
    return postOrdered(kSeansModule, QStringLiteral("hak-yak"), customerBody(customerId, seans));
}

QCoro::Task<core::RestResult> SeansApi::mazeretEkle(QString customerId, SeansKimlik seans,
                                                    QString mesaj)
{
    core::OrderedJsonObject body = customerBody(customerId, seans);
    body.insert(QStringLiteral("mesaj"), mesaj);
    // Fixed by this client; a caller can choose the message but not this flag.
    body.insert(QStringLiteral("isFreeExec"), true);
    return postOrdered(kSeansModule, QStringLiteral("katilimci-mazeret-ekle"), body);
}

QCoro::Task<core::RestResult> SeansApi::derstenCikart(QString customerId, SeansKimlik seans)
{
    core::OrderedJsonObject body = customerBody(customerId, seans);
    // Removal through this method asks for the refund every time; there is no parameter to turn it
    // off.
    body.insert(QStringLiteral("refund"), true);
    return postOrdered(kSeansModule, QStringLiteral("dersten-cikar"), body);
}

QCoro::Task<core::RestResult> SeansApi::dersOnayla(SeansKimlik seans)
{
    // The body names no customer, only the occurrence, unlike the participant operations above.
    return postOrdered(kSeansModule, QStringLiteral("ders-onayla"), occurrenceBody(seans));
}

QCoro::Task<core::RestResult> SeansApi::dersCezaliOnayla(SeansKimlik seans)
{
    return postOrdered(kSeansModule, QStringLiteral("ders-cezali-onayla"), occurrenceBody(seans));
}

QCoro::Task<core::RestResult> SeansApi::dersIptal(SeansKimlik seans, QString message)
{
    core::OrderedJsonObject body = occurrenceBody(seans);
    // Added after the three occurrence keys, and sent even when the text is empty.
    body.insert(QStringLiteral("message"), message);
    return postOrdered(kSeansModule, QStringLiteral("ders-iptal"), body);
}

} // namespace tavelo
