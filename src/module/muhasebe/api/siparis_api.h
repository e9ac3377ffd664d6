#pragma once

// The order module's calls ("muhasebe/siparis"): the order list, an order's detail, its
// cancellation, its wallet credit use and a line's invoicing state; the sales and purchase
// preparations, the two saves, and the edit's preparation and update. The bodies keep their
// keys in the order the server reads them; every call returns the request layer's result
// unchanged and throws nothing, but the detail and the cancellation, which throw the failure's
// message (core::ApiException) after writing it to the log.
// An update leaves out each of the rate, its side, the stock status, the stopaj rate and the
// record name that the edit never loaded, so the stored value stays.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"
#include "module/muhasebe/api/fatura_api.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonArray>
#include <QString>
#include <optional>

namespace muhasebe {

//! What an order save or update sends; the order state fills it.
struct SiparisKaydi
{
    QString branch;
    std::optional<QString> cariId;
    std::optional<QString> departman;
    //! The document type's name; none sends the empty text.
    std::optional<QString> documentType;
    QString doviz;
    QString faturaNo;
    QList<SatisOdeme> payments;
    QList<InstalmentEntry> installments;
    QJsonArray kalemler;
    // None leaves the key out of an update (a new order always sends them).
    std::optional<QString> kayitAdi = QString();
    std::optional<Fixed4> kur = Fixed4::fromInt(1);
    std::optional<QString> kurAlisSatis = QStringLiteral("alis");
    std::optional<QString> stokDurumu = QStringLiteral("aktif");
    std::optional<double> stopajOrani = 0.0;
    std::optional<QString> projeId;
    std::optional<QString> siparisDurumu;
    std::optional<QString> temsilciId;
    QString tarih;
    core::Money usedCredit;
};

class SiparisApi : public core::ApiRequest
{
public:
    static inline const QString kModulePath = QStringLiteral("muhasebe/siparis");

    //! GET "liste": "limit", "skip", "branch" (one id, or the JSON array text of several),
    //! "departman", "startDate" and "expiryDate" (ISO-8601); none sends null.
    QCoro::Task<core::RestResult> getSiparisListe(std::optional<QString> branch,
                                                  std::optional<QString> departman,
                                                  std::optional<QDateTime> endDate, int limit,
                                                  int skip, std::optional<QDateTime> startDate);
    //! The list query getSiparisListe sends.
    static QJsonObject listeQuery(const std::optional<QString> &branch,
                                  const std::optional<QString> &departman,
                                  const std::optional<QDateTime> &endDate, int limit, int skip,
                                  const std::optional<QDateTime> &startDate);
    //! GET "detay/<id>": "order", "orderItems", "payments", "taksitler", "faturalar". A failed
    //! reply is logged ("Sipariş detayı getirme hatası: ", then "Sipariş detayı API hatası: ")
    //! and thrown as its message.
    QCoro::Task<core::RestResult> getSiparisDetay(QString siparisId);
    //! DELETE "iptal/<id>". A failed reply is logged ("Sipariş iptal hatası: ", then "Sipariş
    //! iptal API hatası: ") and thrown as its message; a success logs "Sipariş başarıyla iptal
    //! edildi: " and the id.
    QCoro::Task<core::RestResult> siparisIptal(QString siparisId);
    //! PATCH "sanal-kredi-kullanim-guncelle" {"orderId", "creditCount"}.
    QCoro::Task<core::RestResult> sanalKrediKullanimGuncelle(QString creditCount,
                                                             QString siparisId);
    //! PATCH "kalem-faturalandirma-durum-guncelle/<line id>" {"status"}: true leaves the line
    //! out of invoicing, false takes it back in.
    QCoro::Task<core::RestResult> faturalandirmaDurumGuncelle(QString kalemId, bool status);

    //! GET "satis-hazirla" with "branch".
    QCoro::Task<core::RestResult> satisHazirla(std::optional<QString> branchId);
    //! GET "alis-hazirla" with "branch".
    QCoro::Task<core::RestResult> alimHazirla(std::optional<QString> branchId);
    //! GET "siparis-guncelle-hazirla/<id>": the preparation lists, "order" and "orderItems".
    QCoro::Task<core::RestResult> siparisDuzenlemeHazirla(QString siparisId);
    //! POST "satis-kaydet".
    QCoro::Task<core::RestResult> satisKaydet(SiparisKaydi kayit);
    //! POST "alis-kaydet".
    QCoro::Task<core::RestResult> alisKaydet(SiparisKaydi kayit);
    //! PATCH "siparis-guncelle/<id>".
    QCoro::Task<core::RestResult> siparisDuzenle(QString siparisId, SiparisKaydi kayit);

    static core::OrderedJsonObject satisKaydetBody(const SiparisKaydi &kayit);
    static core::OrderedJsonObject alisKaydetBody(const SiparisKaydi &kayit);
    static core::OrderedJsonObject duzenleBody(const SiparisKaydi &kayit);
};

} // namespace muhasebe
