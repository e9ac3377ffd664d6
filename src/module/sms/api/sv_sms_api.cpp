/*
 * Turns typed arguments into requests under one module path and hands the request layer's task
 * back to the caller. The bodies come from static functions that touch no object state, so they
 * can be checked without sending; an optional filter value becomes JSON null in a body, an absent
 * date a bare key in a query. The one piece of object state changed here is the idempotency key,
 * which the two sends swap in and put back before they return. Two calls also run their task
 * through core::checkedCall with the shared kSmsChecks. The credit readers at the end work on a
 * reply's result and differ in the shapes they accept.
 */
#include "module/sms/api/sv_sms_api.h"

#include "core/api/checked_call.h"
#include "core/api/wire_query.h"
#include "core/i18n/lang.h"
#include "module/sms/sms_constants.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <cmath>

Q_LOGGING_CATEGORY(lcSmsApi, "stravon.sms.api")

namespace sms {

namespace {

// An invalid moment counts as none, so it never goes out as an empty date text. The text names a
// zone only when the moment does: a UTC one ends in "Z", a local-time one has no offset.
std::optional<QString> apiIsoOrBare(const std::optional<QDateTime> &moment)
{
    if (!moment || !moment->isValid())
        return std::nullopt;
    return moment->toString(Qt::ISODateWithMs);
}

// Keeps "nothing chosen" apart from an empty text: none becomes null, while an empty string stays
// a string.
QJsonValue apiTextOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

core::OrderedJsonObject apiOne(const QString &key, const QJsonValue &value)
{
    core::OrderedJsonObject body;
    body.insert(key, value);
    return body;
}

//! Whole numbers only: a JSON number without a fraction, or a text of digits (a sign allowed).
std::optional<qint64> apiWholeNumber(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // The finite test comes first, as infinity would pass the floor comparison. The bound is
        // 2^53 - 1, beyond which a double can no longer hold each whole number, so the cast below
        // is exact: 250.0 gives 250, 12.5 gives none.
        if (!std::isfinite(number) || number != std::floor(number) ||
            std::fabs(number) > 9007199254740991.0)
            return std::nullopt;
        return qint64(number);
    }
    if (value.isString()) {
        bool ok = false;
        // Digits are parsed without a detour through double, so a text may exceed the bound above,
        // up to the limits of qint64. " 42 " gives 42; "250.0", an empty text and an overflowing
        // one give none.
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

// A refusal is thrown with the server's message, empty when it gave none.
const core::CallChecks kSmsChecks{.category = lcSmsApi, .fallback = QString()};

// The co_return is never reached, but it makes this function a coroutine: the exception is kept in
// the task and surfaces when the caller awaits it, as with a refusal from the server. Without it
// the throw would escape from the call itself.
QCoro::Task<core::RestResult> apiRefusedWithoutId()
{
    throw core::ApiException(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
    co_return core::RestResult();
}

} // namespace

QString SvSmsApi::modulePath()
{
    return QString(kModuleName);
}

QCoro::Task<core::RestResult> SvSmsApi::getHome()
{
    return get(modulePath(), QStringLiteral("home"));
}

QCoro::Task<core::RestResult> SvSmsApi::getLog(int limit, int skip,
                                               std::optional<QDateTime> startDate,
                                               std::optional<QDateTime> expiryDate)
{
    return get(modulePath(),
               core::withQuery(QStringLiteral("log"),
                               {{QStringLiteral("limit"), QString::number(limit)},
                                {QStringLiteral("skip"), QString::number(skip)},
                                {QStringLiteral("startDate"), apiIsoOrBare(startDate)},
                                {QStringLiteral("expiryDate"), apiIsoOrBare(expiryDate)}}));
}

QCoro::Task<core::RestResult> SvSmsApi::smsAyarlariSorgula()
{
    return get(modulePath(), QStringLiteral("sms-ayar-sorgula"));
}

core::OrderedJsonObject SvSmsApi::ayarlarBody(const SmsAyarlari &ayarlar)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("status"), ayarlar.status);
    body.insert(QStringLiteral("baslik"), ayarlar.baslik);
    body.insert(QStringLiteral("kullaniciAdi"), ayarlar.kullaniciAdi);
    // The key is left out rather than sent as null or empty, so the body has seven keys with a
    // typed password and six without.
    if (ayarlar.sifre && !ayarlar.sifre->isEmpty())
        body.insert(QStringLiteral("sifre"), *ayarlar.sifre);
    body.insert(QStringLiteral("redSmsKod"), ayarlar.redSmsKod);
    body.insert(QStringLiteral("redSmsNumara"), ayarlar.redSmsNumara);
    body.insert(QStringLiteral("updateCode"), ayarlar.updateCode);
    return body;
}

QCoro::Task<core::RestResult> SvSmsApi::smsAyarlariGuncelle(SmsAyarlari ayarlar)
{
    return patchOrdered(modulePath(), QStringLiteral("sms-ayar-guncelle"), ayarlarBody(ayarlar));
}

QCoro::Task<core::RestResult> SvSmsApi::topluSmsHazirla()
{
    return get(modulePath(), QStringLiteral("toplu-sms-hazirla"));
}

// All fourteen keys are present whatever the filter holds; unset choices go as null and empty
// lists as empty arrays. The two day counts stay texts and are sent even when their flags are
// false.
core::OrderedJsonObject SvSmsApi::gonderimHazirlaBody(const TopluSmsFiltre &filtre)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("gender"), apiTextOrNull(filtre.gender));
    body.insert(QStringLiteral("sadecePotansiyel"), filtre.sadecePotansiyel);
    body.insert(QStringLiteral("subeFiltre"), filtre.subeFiltre);
    body.insert(QStringLiteral("paketFiltre"), filtre.paketFiltre);
    body.insert(QStringLiteral("message"), filtre.message);
    body.insert(QStringLiteral("meslek"), apiTextOrNull(filtre.meslek));
    body.insert(QStringLiteral("musteriGrubu"), apiTextOrNull(filtre.musteriGrubu));
    body.insert(QStringLiteral("paketDurum"), apiTextOrNull(filtre.paketDurum));
    body.insert(QStringLiteral("branchList"), QJsonArray::fromStringList(filtre.branchList));
    body.insert(QStringLiteral("paketIdList"), QJsonArray::fromStringList(filtre.paketIdList));
    body.insert(QStringLiteral("azalanFiltre"), filtre.azalanFiltre);
    body.insert(QStringLiteral("bitenGunFiltre"), filtre.bitenGunFiltre);
    body.insert(QStringLiteral("azalanGunSure"), filtre.azalanGunSure);
    body.insert(QStringLiteral("bitenGunSure"), filtre.bitenGunSure);
    return body;
}

QCoro::Task<core::RestResult> SvSmsApi::topluSmsGonderimHazirla(TopluSmsFiltre filtre)
{
    return postOrdered(modulePath(), QStringLiteral("toplu-sms-gonderim-hazirla"),
                       gonderimHazirlaBody(filtre));
}

// The body holds the text alone, with neither recipients nor filters, unlike the filtered
// preparation.
QCoro::Task<core::RestResult> SvSmsApi::excelTopluSmsGonderimHazirla(QString message)
{
    return postOrdered(modulePath(), QStringLiteral("excel-toplu-sms-gonderim-hazirla"),
                       apiOne(QStringLiteral("message"), message));
}

QCoro::Task<core::RestResult> SvSmsApi::topluSmsGonder(QString message, QStringList phoneNumbers,
                                                       QString idempotencyKey)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("message"), message);
    body.insert(QStringLiteral("phoneNumbers"), QJsonArray::fromStringList(phoneNumbers));
    // The request takes the key when it is made, so this object's own key is back at once.
    const std::optional<QString> own = this->idempotencyKey();
    // Nothing between here and the restoring call may suspend: until the object's own key is back,
    // another request made through it would take this send's key.
    setIdempotencyKey(std::move(idempotencyKey));
    QCoro::Task<core::RestResult> sent =
        postOrdered(modulePath(), QStringLiteral("toplu-sms-gonder"), std::move(body));
    // When the object had no key before, this puts none back.
    setIdempotencyKey(own);
    return sent;
}

QCoro::Task<core::RestResult> SvSmsApi::karaListeSorgula()
{
    return get(modulePath(), QStringLiteral("kara-liste-sorgulama"));
}

QCoro::Task<core::RestResult> SvSmsApi::karaListeEkle(QString gsmNo)
{
    return postOrdered(modulePath(), QStringLiteral("kara-liste-ekle"),
                       apiOne(QStringLiteral("gsmNo"), gsmNo));
}

QCoro::Task<core::RestResult> SvSmsApi::karaListeCikart(QString gsmNo)
{
    // The server reads the number of a removal from the query, as for every other DELETE.
    return del(modulePath(), core::withQuery(QStringLiteral("kara-liste-cikart"),
                                             {{QStringLiteral("gsmNo"), gsmNo}}));
}

QCoro::Task<core::RestResult> SvSmsApi::smsKrediSorgula()
{
    return core::checkedCall(kSmsChecks, get(modulePath(), QStringLiteral("kredi-sorgula")),
                             {QStringLiteral("SMS kredi sorgulama hatası: "),
                              QStringLiteral("SMS kredi sorgulama API hatası: "),
                              QStringLiteral("SMS kredisi başarıyla sorgulandı")});
}

QCoro::Task<core::RestResult> SvSmsApi::bireyselSmsGonder(QString message, QString memberId,
                                                          QString idempotencyKey)
{
    // Checked before the key is swapped, so a call without an id builds no request and leaves the
    // object's key untouched.
    if (core::idMissing(memberId))
        return apiRefusedWithoutId();
    const std::optional<QString> own = this->idempotencyKey();
    setIdempotencyKey(std::move(idempotencyKey));
    QCoro::Task<core::RestResult> sent =
        postOrdered(modulePath(), core::withId(QStringLiteral("gonder/"), memberId),
                    apiOne(QStringLiteral("message"), message));
    setIdempotencyKey(own);
    // Only the refusal is written; what the sending throws goes on to the caller unwritten.
    return core::checkedCall(kSmsChecks, std::move(sent),
                             {QStringLiteral("Bireysel SMS Gönderim Hatası: "), QString()});
}

// The order is the priority in krediOf, and names are matched exactly, so each spelling needs its
// own entry.
QStringList SvSmsApi::krediKeys()
{
    return {QStringLiteral("kredi"),          QStringLiteral("kalanKredi"),
            QStringLiteral("kalan_kredi"),    QStringLiteral("smsKredi"),
            QStringLiteral("sms_kredi"),      QStringLiteral("kullanımHakkı"),
            QStringLiteral("kullanim_hakki"), QStringLiteral("balance"),
            QStringLiteral("credit")};
}

std::optional<qint64> SvSmsApi::krediOf(const QJsonValue &result)
{
    // A bare value is read as the credit itself: a result of "120" gives 120.
    if (!result.isObject())
        return apiWholeNumber(result);
    const QJsonObject map = result.toObject();
    for (const QString &key : krediKeys()) {
        const QJsonValue value = map.value(key);
        // A null counts as absent and the search goes on, but the first key with a value decides
        // even if that value is unreadable: {"kredi": null, "balance": 5} gives 5, {"kredi":
        // "abc", "balance": 5} gives none.
        if (!value.isUndefined() && !value.isNull())
            return apiWholeNumber(value);
    }
    return std::nullopt;
}

qint64 SvSmsApi::krediKeyOf(const QJsonValue &result)
{
    // toObject() yields an empty map for anything but an object, so a bare 120 gives 0 here while
    // krediOf gives 120. A caller can't tell a credit of 0 from a missing or unreadable one.
    return apiWholeNumber(result.toObject().value(QStringLiteral("kredi"))).value_or(0);
}

} // namespace sms
