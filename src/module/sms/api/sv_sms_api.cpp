#include "module/sms/api/sv_sms_api.h"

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

std::optional<QString> apiIsoOrBare(const std::optional<QDateTime> &moment)
{
    if (!moment || !moment->isValid())
        return std::nullopt;
    return moment->toString(Qt::ISODateWithMs);
}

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
        if (!std::isfinite(number) || number != std::floor(number) ||
            std::fabs(number) > 9007199254740991.0)
            return std::nullopt;
        return qint64(number);
    }
    if (value.isString()) {
        bool ok = false;
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

// Outside the coroutines: a logging macro's locals would become members of their frames.
void apiLogInfo(const QString &line)
{
    qCInfo(lcSmsApi).noquote() << line;
}

void apiLogWarning(const QString &line)
{
    qCWarning(lcSmsApi).noquote() << line;
}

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
    setIdempotencyKey(std::move(idempotencyKey));
    QCoro::Task<core::RestResult> sent =
        postOrdered(modulePath(), QStringLiteral("toplu-sms-gonder"), std::move(body));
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
    try {
        core::RestResult result = co_await get(modulePath(), QStringLiteral("kredi-sorgula"));
        if (result.success) {
            apiLogInfo(QStringLiteral("SMS kredisi başarıyla sorgulandı"));
            co_return result;
        }
        const QString message = result.message.value_or(QString());
        apiLogWarning(QStringLiteral("SMS kredi sorgulama hatası: ") + message);
        throw core::ApiException(message);
    } catch (const core::ApiException &failure) {
        apiLogWarning(QStringLiteral("SMS kredi sorgulama API hatası: ") + failure.message());
        throw;
    } catch (const std::exception &failure) {
        apiLogWarning(QStringLiteral("SMS kredi sorgulama API hatası: ") +
                      QString::fromUtf8(failure.what()));
        throw;
    }
}

QCoro::Task<core::RestResult> SvSmsApi::bireyselSmsGonder(QString message, QString memberId,
                                                          QString idempotencyKey)
{
    if (core::idMissing(memberId))
        return apiRefusedWithoutId();
    const std::optional<QString> own = this->idempotencyKey();
    setIdempotencyKey(std::move(idempotencyKey));
    QCoro::Task<core::RestResult> sent =
        postOrdered(modulePath(), core::withId(QStringLiteral("gonder/"), memberId),
                    apiOne(QStringLiteral("message"), message));
    setIdempotencyKey(own);
    return [](QCoro::Task<core::RestResult> sent) -> QCoro::Task<core::RestResult> {
        core::RestResult result = co_await std::move(sent);
        if (result.success)
            co_return result;
        const QString text = result.message.value_or(QString());
        apiLogWarning(QStringLiteral("Bireysel SMS Gönderim Hatası: ") + text);
        throw core::ApiException(text);
    }(std::move(sent));
}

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
    if (!result.isObject())
        return apiWholeNumber(result);
    const QJsonObject map = result.toObject();
    for (const QString &key : krediKeys()) {
        const QJsonValue value = map.value(key);
        if (!value.isUndefined() && !value.isNull())
            return apiWholeNumber(value);
    }
    return std::nullopt;
}

qint64 SvSmsApi::krediKeyOf(const QJsonValue &result)
{
    return apiWholeNumber(result.toObject().value(QStringLiteral("kredi"))).value_or(0);
}

} // namespace sms
