#pragma once

// The order editor's calls ("muhasebe/siparis"): the sales and purchase preparations, the two
// saves, and the edit's preparation and update. The bodies keep their keys in the order the
// server reads them; every call returns the request layer's result unchanged and throws nothing.
// An update leaves out each of the rate, its side, the stock status, the stopaj rate and the
// record name that the edit never loaded, so the stored value stays.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"
#include "module/muhasebe/api/fatura_api.h"

#include <QCoroTask>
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
