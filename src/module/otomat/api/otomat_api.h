#pragma once

// The vending clients, all on the module path "otomat-panel". Every page or notifier makes its
// own instance and keeps it as long as it lives.
//
// - `OtomatApi`: the REST calls of the pages. Each hands the request layer's result back as it
//   came and never throws for a refusal; the page reads the success flag.
// - `OtomatProvider`: the server functions (machine and shelf definitions, the two reports) and
//   three plain reads. A refusal that carries the server's message fails with it
//   (core::ApiException); one without a message completes with nothing.
// - `OtomatProductGroupApi`: the product groups. A failed call is written to the log and fails
//   with its message.
//
// An identifier that goes into a path is percent-encoded as one segment; an empty one sends
// nothing and fails. Security codes and session keys travel only in bodies and are never
// logged. Texts the operator typed (counts, limits, capacities, prices, the multiplier) go as
// typed; the server reads them.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"
#include "core/session/micro_cloud_function.h"
#include "report/api/report_api.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonValue>
#include <QMap>
#include <QStringList>
#include <optional>

namespace otomat {

//! One vend command: the machine, the shelf's motor, the sugar level ("" or "0" to "3"), the
//! member and the machine's generation.
struct KomutGonder
{
    QString deviceId;
    QString motorId;
    QString extra;
    QString userId;
    bool isV1 = false;
};

class OtomatApi : public core::ApiRequest
{
public:
    //! PATCH "raf-stok-kontrol-guncelle/<rafId>" {"status"}.
    QCoro::Task<core::RestResult> rafStokKontrolDurumGuncelle(QString rafId, bool status);
    //! PATCH "raf-durum-guncelle/<rafId>" {"status"}: true switches the shelf off.
    QCoro::Task<core::RestResult> rafDurumGuncelle(QString rafId, bool status);
    //! POST "raf-urun-yukle-cikar/<rafId>" {"rafId", "yon" ("in"/"out"), "productId", "adet",
    //! "tarih" (always ""), "description"}.
    QCoro::Task<core::RestResult> rafUrunYukleCikar(QString rafId, QString yon, QString productId,
                                                    QString adet, QString description);
    //! PATCH "raf-kritik-stok-guncelle/<rafId>" {"limit"}.
    QCoro::Task<core::RestResult> rafKritikStokGuncelle(QString rafId, QString limit);
    //! PATCH "raf-kapasite-guncelle/<rafId>" {"kapasite"}.
    QCoro::Task<core::RestResult> rafKapasiteGuncelle(QString rafId, QString kapasite);
    //! PATCH "raf-fiyat-degistir/<rafId>" {"fiyat"}.
    QCoro::Task<core::RestResult> rafFiyatDegistir(QString rafId, QString fiyat);
    //! PATCH "raf-fiyat-durum-degistir/<rafId>" {"useRafPrice"}.
    QCoro::Task<core::RestResult> fiyatDurumGuncelle(QString rafId, bool useRafPrice);
    //! PATCH "raf-urun-degistir/<rafId>" {"productId"}.
    QCoro::Task<core::RestResult> rafUrunGuncelle(QString rafId, QString productId);
    //! DELETE "raf-urun-temizle/<rafId>".
    QCoro::Task<core::RestResult> rafUrunTemizle(QString rafId);
    //! GET "urun-arama" ?str (always sent).
    QCoro::Task<core::RestResult> searchProduct(QString str);
    //! GET "kategori-urunleri/<groupId>": the records of the reply, whatever its success.
    QCoro::Task<QList<core::ServerRecord>> getProductFromGroupId(QString groupId);
    //! GET "urun-kategori-listesi": the records of the reply, whatever its success.
    QCoro::Task<QList<core::ServerRecord>> getProductGroups();
    //! GET "otomat-raflari-report" ?otomatId (none: the bare key), limit, skip.
    QCoro::Task<core::RestResult> otomatRaflariReport(std::optional<QString> otomatId, int limit,
                                                      int skip);
    //! GET "otomat-raflari/<otomatId>".
    QCoro::Task<core::RestResult> otomatRaflari(QString otomatId);
    //! GET "otomatlar".
    QCoro::Task<core::RestResult> getAllDevice();
    //! GET "log" ?limit, skip, deviceId (always the bare key), startDate, expiryDate (ISO-8601,
    //! the bare key when none).
    QCoro::Task<core::RestResult> otomatLog(int limit, int skip, std::optional<QDateTime> startDate,
                                            std::optional<QDateTime> expiryDate);
    //! GET "depo-guncelleme-hazirla/<otomatId>".
    QCoro::Task<core::RestResult> otomatDepoGuncellemeHazirla(QString otomatId);
    //! PATCH "depo-guncelle/<otomatId>" {"depoId"}.
    QCoro::Task<core::RestResult> otomatDepoGuncelle(QString otomatId, QString depoId);
    //! GET "otomat-home-page".
    QCoro::Task<core::RestResult> homePage();
    //! POST "mdb-oturum-baslat" {"userId", "deviceId"}.
    QCoro::Task<core::RestResult> mdbOturumBaslat(QString userId, QString deviceId);
    //! POST "komut-gonder" {"deviceId", "motorId", "extra", "userId", "isTest" "0", "isV1"},
    //! carrying `idempotencyKey` as "x-idempotency-key": the page keeps one key per tapped
    //! product across its retries, so that a lost answer never books twice. This object's own
    //! key (setIdempotencyKey) is as it was afterwards.
    QCoro::Task<core::RestResult> komutGonder(KomutGonder command, QString idempotencyKey);
    //! GET "v1-to-v3-hazirla".
    QCoro::Task<core::RestResult> v1ToV3Hazirla();
    //! POST "v1-to-v3" {"oldDeviceId"}.
    QCoro::Task<core::RestResult> v1ToV3(QString oldDeviceId);

    //! The vend's body, for the tests of what goes out.
    static core::OrderedJsonObject komutBody(const KomutGonder &command);
};

//! A shelf definition ("rafEkleDuzenle"); texts as typed, trimmed by the page.
struct RafTanim
{
    QString motorAdi;
    QString motor;
    QString motorKod;
    QString raf;
    bool needExtra = false;
    QString otomatId;
    QString updateKod;
};

//! A machine definition ("otomat-ekle", "otomat-guncelle").
struct OtomatTanim
{
    QString name;
    QString token;
    QString modelCode;
    QString protokol;
    QString branch;
    QString carpan;
    QString bakiyeTuru;
    QString updateKod;
};

//! The sales report's request ("otomatSatislari"; "otomatStokOzet" reads the first four).
struct SatisSorgu
{
    QDateTime startDate;
    QDateTime expiryDate;
    QStringList urunIdList;
    //! None: every branch (the empty text).
    std::optional<QString> branch;
    QString staffId;
    bool ascending = false;
    int skip = 0;
    int limit = 0;
};

class OtomatProvider : public core::ProviderController
{
public:
    //! "rafEkleDuzenle": a new shelf, or the shelf `rafId` names (sent as "id").
    QCoro::Task<QJsonValue> rafKaydetGuncelle(RafTanim shelf, std::optional<QString> rafId = {});
    //! "rafSil" {"id", "updateKod"}.
    QCoro::Task<QJsonValue> rafSil(QString rafId, QString updateKod);
    //! "rafDurumGuncelle" {"id", "disable"}: "1" switches the shelf off, "0" on.
    QCoro::Task<QJsonValue> rafDurumGuncelle(QString rafId, bool disable);
    //! "otomat-sil" {"id", "updateKod"}.
    QCoro::Task<QJsonValue> otomatSil(QString otomatId, QString updateKod);
    //! "otomat-guncelle": the definition with "id"; without a message an empty list.
    QCoro::Task<QJsonValue> otomatGuncelle(QString otomatId, OtomatTanim machine);
    //! "otomat-ekle": the definition; without a message an empty list.
    QCoro::Task<QJsonValue> otomatEkle(OtomatTanim machine);
    //! "otomatSatislari": the sales of the period.
    QCoro::Task<QJsonValue> otomatSatislari(SatisSorgu query);
    //! "otomatSatislari" read while its reply arrives, its rows straight into compact rows
    //! (every sale of a year at page size "all"); a message raises core::ApiException as
    //! `otomatSatislari` does.
    QCoro::Task<report::CompactReply> otomatSatislariAkisi(SatisSorgu query);
    //! "otomatStokOzet": the stock summary of the period.
    QCoro::Task<QJsonValue> otomatStokOzet(SatisSorgu query);

    //! GET "otomat-raflari/<otomatId>": the reply's "results"; an empty list for a refusal
    //! without a message.
    QCoro::Task<QJsonArray> getOtomatRaflari(QString otomatId);
    //! GET "otomatlar", by the same rule.
    QCoro::Task<QJsonArray> getAllDevice();
    //! GET "urun-kategori-listesi": the records of the reply, whatever its success.
    QCoro::Task<QList<core::ServerRecord>> getProductGroups();

    //! The texts each function is sent, for the tests of what goes out.
    static QMap<QString, QString> rafParams(const RafTanim &shelf,
                                            const std::optional<QString> &id);
    static QMap<QString, QString> otomatParams(const OtomatTanim &machine);
    static QMap<QString, QString> satisParams(const SatisSorgu &query);
    static QMap<QString, QString> stokParams(const SatisSorgu &query);

    //! What a function's outcome becomes: its result; a message as core::ApiException (the
    //! error envelope's "error" when the message is one); otherwise `nothing`.
    static QJsonValue outcome(const core::CloudFunctionResponse &response,
                              const QJsonValue &nothing = QJsonValue());

private:
    QCoro::Task<QJsonValue> call(QString name, QMap<QString, QString> params,
                                 QJsonValue nothing = QJsonValue());
};

class OtomatProductGroupApi : public core::ApiRequest
{
public:
    //! GET "urun-kategori-listesi".
    QCoro::Task<core::RestResult> getProductGroups();
    //! GET on the module path "branch" with nothing after it.
    QCoro::Task<core::RestResult> getSubeler();
    //! GET "kategori-urunleri/<groupId>".
    QCoro::Task<core::RestResult> getProductsFromGroup(QString groupId);
    //! GET "urun-arama", with ?str only for a text that is not empty.
    QCoro::Task<core::RestResult> getAllProducts(std::optional<QString> str = {});
    //! POST "urun-kategori-ekle" {"name", "branch"}; an empty branch goes as null.
    QCoro::Task<core::RestResult> productGroupEkle(QString name, QString branch);
    //! PATCH "urun-kategori-guncelle/<groupId>" {"name", "branch"}; an empty branch as null.
    QCoro::Task<core::RestResult> productGroupGuncelle(QString groupId, QString name,
                                                       QString branch);
    //! POST "kategori-urun-ekle/<groupId>" {"productId"}.
    QCoro::Task<core::RestResult> productGroupUrunEkle(QString groupId, QString productId);
    //! DELETE "kategori-urun-cikart/<groupId>/<productId>".
    QCoro::Task<core::RestResult> productGroupUrunCikar(QString groupId, QString productId);
};

} // namespace otomat
