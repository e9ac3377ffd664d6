#pragma once

// The SMS module's client of the application server, on the module path "sms". Every page and
// notifier makes its own instance and keeps it as long as it lives.
//
// Every call hands the request layer's result back as it came and never throws for a refusal,
// but two: `smsKrediSorgula` and `bireyselSmsGonder` fail with the server's message
// (core::ApiException). The sends (`topluSmsGonder`, `bireyselSmsGonder`) carry the key of the
// prepared send as "x-idempotency-key": a page keeps one key per prepared send across its
// retries, so that a lost answer never sends twice; this object's own key is as it was
// afterwards. Message texts go as the caller gives them (pages trim them); phone numbers and the
// provider password travel in bodies (but the blacklist removal's number, which the server reads
// from the query) and are never logged.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonValue>
#include <QStringList>
#include <optional>

namespace sms {

//! The fourteen filter values of the bulk page's preparation, as the body carries them.
struct TopluSmsFiltre
{
    //! None: everybody; "kadin" or "erkek".
    std::optional<QString> gender;
    bool sadecePotansiyel = false;
    bool subeFiltre = false;
    bool paketFiltre = false;
    //! The message, trimmed by the page.
    QString message;
    //! objectId of the chosen profession and member group; none when nothing is chosen.
    std::optional<QString> meslek;
    std::optional<QString> musteriGrubu;
    //! None: all; "aktif" or "pasif".
    std::optional<QString> paketDurum;
    //! objectIds in the order chosen.
    QStringList branchList;
    QStringList paketIdList;
    bool azalanFiltre = false;
    bool bitenGunFiltre = false;
    //! The day fields as typed, trimmed; may be empty.
    QString azalanGunSure;
    QString bitenGunSure;
};

//! The provider settings as the settings page saves them (texts trimmed by the page).
struct SmsAyarlari
{
    bool status = false;
    QString baslik;
    QString kullaniciAdi;
    //! Sent only when the operator typed one: none (or empty) keeps the stored password.
    std::optional<QString> sifre;
    QString redSmsKod;
    QString redSmsNumara;
    QString updateCode;
};

class SvSmsApi : public core::ApiRequest
{
public:
    //! The module path of every call.
    static QString modulePath();

    //! GET "home": "kredi", "toplam", "altiaylik" [{"month_name", "total_sms"}].
    QCoro::Task<core::RestResult> getHome();
    //! GET "log" ?limit, skip, startDate, expiryDate (ISO-8601; the bare key for none).
    QCoro::Task<core::RestResult> getLog(int limit, int skip, std::optional<QDateTime> startDate,
                                         std::optional<QDateTime> expiryDate);
    //! GET "sms-ayar-sorgula": "config" {"status", "baslik", "kullaniciAdi", "redSmsKod",
    //! "redSmsNumara", "sifreKayitli"}; the stored password is never answered.
    QCoro::Task<core::RestResult> smsAyarlariSorgula();
    //! PATCH "sms-ayar-guncelle" {"status", "baslik", "kullaniciAdi", ["sifre",] "redSmsKod",
    //! "redSmsNumara", "updateCode"}.
    QCoro::Task<core::RestResult> smsAyarlariGuncelle(SmsAyarlari ayarlar);
    //! GET "toplu-sms-hazirla": "meslekler", "gruplar", "paketler", "redSmsKod",
    //! "redSmsNumara".
    QCoro::Task<core::RestResult> topluSmsHazirla();
    //! POST "toplu-sms-gonderim-hazirla" with the fourteen keys (gonderimHazirlaBody):
    //! "smsCount", "creditCount", "users" [{"objectId", "name", "gsmNo"}].
    QCoro::Task<core::RestResult> topluSmsGonderimHazirla(TopluSmsFiltre filtre);
    //! POST "excel-toplu-sms-gonderim-hazirla" {"message"}: "smsCount", "creditCount".
    QCoro::Task<core::RestResult> excelTopluSmsGonderimHazirla(QString message);
    //! POST "toplu-sms-gonder" {"message", "phoneNumbers"} under `idempotencyKey`.
    QCoro::Task<core::RestResult> topluSmsGonder(QString message, QStringList phoneNumbers,
                                                 QString idempotencyKey);
    //! GET "kara-liste-sorgulama": "items" (the numbers), "status".
    QCoro::Task<core::RestResult> karaListeSorgula();
    //! POST "kara-liste-ekle" {"gsmNo"}.
    QCoro::Task<core::RestResult> karaListeEkle(QString gsmNo);
    //! DELETE "kara-liste-cikart" ?gsmNo: the number in the query, where the server reads it.
    QCoro::Task<core::RestResult> karaListeCikart(QString gsmNo);
    //! GET "kredi-sorgula": the result on success (the credit, "redSmsKod", "redSmsNumara");
    //! a refusal fails with its message, both logged ("SMS kredi sorgulama hatası: ",
    //! "SMS kredi sorgulama API hatası: ").
    QCoro::Task<core::RestResult> smsKrediSorgula();
    //! POST "gonder/<memberId>" {"message"} under `idempotencyKey`: the result on success; a
    //! refusal is logged ("Bireysel SMS Gönderim Hatası: ") and fails with its message. An
    //! empty id sends nothing and fails.
    QCoro::Task<core::RestResult> bireyselSmsGonder(QString message, QString memberId,
                                                    QString idempotencyKey);

    //! The preparation's body, for the tests of what goes out.
    static core::OrderedJsonObject gonderimHazirlaBody(const TopluSmsFiltre &filtre);
    //! The settings' body.
    static core::OrderedJsonObject ayarlarBody(const SmsAyarlari &ayarlar);

    //! The keys the credit page reads the credit from, in the order they are tried.
    static QStringList krediKeys();
    //! The credit of a credit reply's result: the first of krediKeys() present, as a whole
    //! number (a whole-valued JSON number such as 250.0, or a text of digits); none when no key
    //! is present or its value is not a whole number, so a page can tell "0" from "unreadable".
    static std::optional<qint64> krediOf(const QJsonValue &result);
    //! The credit as the single SMS reads it: "kredi" of the result map alone, a whole number
    //! (a text of digits or a whole-valued JSON number); 0 when it is missing or is none.
    static qint64 krediKeyOf(const QJsonValue &result);
};

} // namespace sms
