#pragma once

// The membership client: the one way to the server for membership packages. The package form
// uses its catalogue operations; the sale, member-package and report screens use the rest.
//
//   - One operation sends exactly one request. Queries and bodies carry every key the operation
//     lists, in that order (abonelik_wire.h builds them, so tests compare them without a server).
//   - Guarded operations never throw: an exception inside becomes a failed RestResult whose
//     message is the error's text, after one log line "AbonelikApi.<operation> error: <text>".
//     `satislar`, `sistemPaketFiyatGuncelle`, `paketiGeriGetir`,
//     `getSystemSilinmisAbonelikPaketleri` and `paketIptal` hand back the request layer's
//     result directly (the request layer does not throw on a transport failure either).
//   - A server refusal is not an exception: it reaches the caller as the failed RestResult.
//   - An empty identifier that would go into a path sends nothing: the operation completes at
//     once with a failed result (an empty id would address another endpoint).
//   - Amounts are core::Money and reach the wire through abonelik::wire::moneyText or
//     moneyNumber only.
//
// Each caller creates and owns its own object; the object holds nothing that changes, and a call
// in flight does not need the object to stay alive.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"
#include "core/money/money.h"
#include "module/abonelik/api/abonelik_wire.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace abonelik {

//! The module paths of the membership server interface.
namespace path {
//! Members' packages, sales, the dashboard and the reports.
inline const QString abone = QStringLiteral("stravon-panel/abone");
//! Administration of the package catalogue.
inline const QString sistem = QStringLiteral("stravon-panel/abonelik/sistem");
//! Package groups.
inline const QString paketGruplari = QStringLiteral("stravon-panel");
//! Package campaigns.
inline const QString kampanya = QStringLiteral("stravon-panel/abonelik-kampanya");
//! Package categories.
inline const QString kategori = QStringLiteral("stravon-panel/abonelik-kategori");
} // namespace path

//! The membership client. Every operation completes with the server's RestResult; the caller
//! reads its success flag, message and records.
class AbonelikApi : public core::ApiRequest
{
public:
    AbonelikApi() = default;

    //! "stravon-panel/abone".
    const QString &aboneModulePath() const { return path::abone; }
    //! "stravon-panel/abonelik/sistem".
    const QString &sistemModulePath() const { return path::sistem; }

    // ----- Package catalogue ("stravon-panel/abonelik/sistem") -----------------------------

    //! GET "paket-hazirla": the choice lists of a new package (categories, contracts, services,
    //! turnstiles, groups...).
    QCoro::Task<core::RestResult> sistemPaketHazirla();
    //! GET "paket-guncelle-hazirla/<packageId>": the choice lists and the stored package.
    QCoro::Task<core::RestResult> sistemPaketGuncelleHazirla(QString packageId);
    //! POST "paket-olustur" with the package record's create body, unchanged.
    QCoro::Task<core::RestResult> sistemPaketOlustur(core::OrderedJsonObject body);
    //! PATCH "paket-guncelle/<packageId>" with the package record's update body, unchanged.
    QCoro::Task<core::RestResult> sistemPaketGuncelle(QString packageId,
                                                      core::OrderedJsonObject body);
    //! GET "abonelik-paketleri-listesi": "branch", "type", "limit", "skip". A missing branch or
    //! type goes out as the key alone.
    QCoro::Task<core::RestResult> getSystemAbonelikPaketleri(CatalogueQuery query);
    //! GET "silinmis-abonelik-paketleri-listesi": the deleted packages, same query. Unguarded.
    QCoro::Task<core::RestResult> getSystemSilinmisAbonelikPaketleri(CatalogueQuery query);
    //! POST "silinen-paketi-geri-getir" {"id"}: restores a deleted package. Unguarded.
    QCoro::Task<core::RestResult> paketiGeriGetir(QString packageId);
    //! PATCH "satisa-ac-kapat/<packageId>" {"status"}: true opens the package for sale.
    QCoro::Task<core::RestResult> sistemPaketSatisaDurumGuncelle(QString packageId, bool status);
    //! PATCH "paket-fiyat-guncelle/<packageId>" {"price" as a JSON number, "tax" unchanged}.
    //! Unguarded.
    QCoro::Task<core::RestResult> sistemPaketFiyatGuncelle(QString packageId, core::Money price,
                                                           QString tax);
    //! The same for the text of the price field, "." as the decimal mark ("250.5", "1.250" is
    //! 1,25, "0"; katalog::readPrice): a blank or unreadable text sends nothing and completes
    //! with a failed result carrying the reason.
    QCoro::Task<core::RestResult> sistemPaketFiyatGuncelle(QString packageId, QString typedPrice,
                                                           QString tax);

    // ----- Packages on offer and the sale ("stravon-panel/abone") --------------------------

    //! GET "abonelik-paketleri-listesi" with "branch" always null: the packages on offer.
    QCoro::Task<core::RestResult> getAbonelikPaketleri();
    //! GET "yeni-abonelik-hazirla": "packetId", "branch", "targetUserId" ("" without a member).
    QCoro::Task<core::RestResult> yeniPaketSatisHazirla(QString packetId,
                                                        std::optional<QString> branch,
                                                        std::optional<QString> targetUserId);
    //! POST "abone-paket-ekle/<userId>" with the sale body (wire::saleBody).
    QCoro::Task<core::RestResult> profilPaketEkle(PackageSale sale, QString userId);
    //! POST "paket-yukselt" with the upgrade body (wire::upgradeBody).
    QCoro::Task<core::RestResult> profilPaketYukselt(PackageUpgrade upgrade);

    // ----- A member's packages ("stravon-panel/abone") -------------------------------------

    QCoro::Task<core::RestResult> getUserPackets(QString userId);
    QCoro::Task<core::RestResult> getUserPacketInfo(QString userPackId);
    QCoro::Task<core::RestResult> getUserPacketFreezeInfo(QString userPackId);
    //! GET "paket-hareketleri/<userPackId>": the package's movements.
    QCoro::Task<core::RestResult> profilPaketHareketleri(QString userPackId);
    //! DELETE "paket-iptal/<userPackId>": cancels the member's package. Unguarded.
    QCoro::Task<core::RestResult> paketIptal(QString userPackId);
    //! POST "paket-dondur/<userPackId>": "unlimited", "startDate", "expiryDate", "message",
    //! "useCounter".
    QCoro::Task<core::RestResult> paketDondur(QString userPackId, PackageFreeze freeze);
    //! POST "paket-dondurma-boz/<userPackId>": ends the current freeze.
    QCoro::Task<core::RestResult> paketDondurmaBoz(QString userPackId);
    //! PATCH "dondurma-hakki-guncelle/<userPackId>": "dondurmaSayisiDefa", "dondurmaSayisiGun",
    //! both as typed.
    QCoro::Task<core::RestResult> dondurmaHaklariGuncelle(QString userPackId, QString defa,
                                                          QString gun);
    //! PATCH "update-user-packet-date/<userPackId>": "startDate", "expiryDate" (ISO texts).
    QCoro::Task<core::RestResult> updateUserPackDate(QString userPackId, QString startDate,
                                                     QString expiryDate);
    //! PATCH "seans-hakki-guncelle/<userPackId>": "seansHakki" as text.
    QCoro::Task<core::RestResult> setSeansHakki(QString userPackId, QString seansHakki);
    //! PATCH "ilk-satis-fiyat-guncelle/<userPackId>": "fiyat" as amount text ("250.50").
    QCoro::Task<core::RestResult> setAcilisFiyati(QString userPackId, core::Money fiyat);
    //! PATCH "paket-aciklama-guncelle/<userPackId>": "description".
    QCoro::Task<core::RestResult> setDescription(QString userPackId, QString description);
    //! PATCH "paket-grubu-guncelle/<userPackId>": "grupId".
    QCoro::Task<core::RestResult> updatePaketGrubu(QString userPackId, QString grupId);
    //! POST "aile-ekle": "sourceUserPackId", "targetUserId"; adds a member to a family package.
    QCoro::Task<core::RestResult> paketAileyeEkle(QString sourceUserPackId, QString targetUserId);
    //! GET "paket-devir-sorgula/<userPackId>/<targetUserId>".
    QCoro::Task<core::RestResult> paketDevirSorgula(QString userPackId, QString targetUserId);
    //! POST "paket-devret": "userPackId", "targetUserId", "startDate", "expiryDate",
    //! "creditCount".
    QCoro::Task<core::RestResult> paketAktariminiYap(PackageTransfer transfer);

    // ----- Dashboard and reports ("stravon-panel/abone") -----------------------------------

    //! GET "home-page": "branch".
    QCoro::Task<core::RestResult> getHomePage(std::optional<QString> branch);
    //! GET "aktif-aboneler".
    QCoro::Task<core::RestResult> aktifAboneler(ActiveMembersQuery query);
    //! GET "paketi-azalanlar".
    QCoro::Task<core::RestResult> paketiAzalanlar(RunningLowQuery query);
    //! GET "pasife-dusmus-aboneler".
    QCoro::Task<core::RestResult> pasifeDusmusler(PassiveMembersQuery query);
    //! GET "aktif-dondurmalar": "limit", "skip", "branch".
    QCoro::Task<core::RestResult> aktifDondurmalar(std::optional<QString> branch,
                                                   ReportWindow window);
    //! GET "paket-satislari". Unguarded.
    QCoro::Task<core::RestResult> satislar(PackageSalesQuery query);

    // The date-range reports: "limit", "skip", "branch", ["paketIdList" "[]"], "startDate",
    // "expiryDate" (see wire::dateRangeQuery).
    QCoro::Task<core::RestResult> paketDondurmaBozmalari(DateRangeReport report);
    QCoro::Task<core::RestResult> paketDondurmalari(DateRangeReport report);
    QCoro::Task<core::RestResult> sureGuncellemeleri(DateRangeReport report);
    QCoro::Task<core::RestResult> paketIptalleri(DateRangeReport report);
    QCoro::Task<core::RestResult> paketTanimlamalari(DateRangeReport report);
    QCoro::Task<core::RestResult> seansHakkiGuncellemeleri(DateRangeReport report);
    QCoro::Task<core::RestResult> paketYenilemeleri(DateRangeReport report);
    QCoro::Task<core::RestResult> yeniKayitlar(DateRangeReport report);
    QCoro::Task<core::RestResult> sonPaketHareketleri(DateRangeReport report);

private:
    // GET with the ordered query carried in the endpoint.
    QCoro::Task<core::RestResult> getWith(const QString &module, QString endpoint,
                                          const WireQuery &query);
    QCoro::Task<core::RestResult> dateRange(const char *operation, const char *endpoint,
                                            bool emptyPaketIdList, const DateRangeReport &report);
};

//! The guard of the membership client: awaits `pending`; an exception inside is logged as
//! "AbonelikApi.<operation> error: <text>" and becomes a failed result carrying the text.
QCoro::Task<core::RestResult> guardedCall(QString operation, QCoro::Task<core::RestResult> pending);

} // namespace abonelik
