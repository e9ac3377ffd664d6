#pragma once

// The invoice calls of the accounting pages: invoices, their lines and billing parties and the
// taxpayer query ("muhasebe/fatura"), outgoing e-invoices and e-archive invoices with their PDF
// ("muhasebe/efatura/giden"), and quotations ("muhasebe/teklif"). Every operation returns the
// request layer's result unchanged, failed results included, and throws nothing (but the
// member's invoice list, which the report framework reads through an exception); an empty
// identifier that would go into a path sends nothing and fails. A call in flight does not need
// the object to stay alive.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"
#include "core/money/money.h"
#include "media/pdf/pdf_download.h"
#include "module/muhasebe/model/document_totals.h"
#include "module/muhasebe/model/exact_decimal.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <optional>

namespace muhasebe {

//! An added order line: the order line's identifier and the amount to invoice, in kuruş.
struct EksikKalemEntry
{
    QString orderItemId;
    qint64 tutarKurus = 0;
};

//! A payment taken with a saved sales invoice, in its wire form.
struct SatisOdeme
{
    QString source; //!< "cash", "kk" or "eft"
    core::Money price;
    //! The cash register for "cash", the bank account for "kk" and "eft".
    QString accountId;
};

//! What a sales invoice save sends; the editor fills it from its state.
struct SatisKaydi
{
    std::optional<QString> projeId;
    //! The chosen document type key ("retail", "eInvoice", ...); none sends the empty text.
    std::optional<QString> documentType;
    QList<SatisOdeme> payments;
    QList<InstalmentEntry> installments;
    QString doviz;
    QString kurAlisSatis = QStringLiteral("satis"); //!< "alis" or "satis"
    Fixed4 kur = Fixed4::fromInt(1);
    double stopajOrani = 0;
    bool stokAktif = true;
    QString tarih; //!< as shown in the date input
    QString faturaNo;
    QString branch;
    QString kayitAdi;
    std::optional<QString> cariId;
    QJsonArray kalemler; //!< the lines' wire form
    core::Money usedCredit;
    std::optional<QString> faturaBilgiId;
    //! The chosen department ("muhasebe", "market", ...) and sales representative.
    QString departman;
    std::optional<QString> temsilciId;
};

//! A failed result that tells an identifier was missing; nothing is sent for it.
QCoro::Task<core::RestResult> refusedWithoutId();

//! The wire forms every document save shares: payments with their register or account,
//! instalments with their ISO-8601 due dates, and a rate as a number with at least one decimal
//! ("20.0", "12.5").
QJsonArray paymentsToWire(const QList<SatisOdeme> &payments);
QJsonArray installmentsToWire(const QList<InstalmentEntry> &installments);
QString wireFloatText(double value);

class FaturaApi : public core::ApiRequest
{
public:
    static inline const QString kModulePath = QStringLiteral("muhasebe/fatura");

    //! GET "satis-hazirla" ?branch ?documentType ?cariId (null when not given).
    QCoro::Task<core::RestResult> satisHazirla(QString branchId, std::optional<QString> cariId,
                                               std::optional<QString> documentType);
    //! GET "detay/<id>".
    QCoro::Task<core::RestResult> faturaDetay(QString faturaId);
    //! DELETE "fatura-sil/<id>".
    QCoro::Task<core::RestResult> faturaSil(QString faturaId);
    //! DELETE "kalem-sil/<line id>".
    QCoro::Task<core::RestResult> faturaKalemSil(QString kalemId);
    //! PATCH "kalem-guncelle/<line id>" {"tutar", "miktar"} as numbers (two and four decimals).
    QCoro::Task<core::RestResult> faturaKalemGuncelle(QString kalemId, double miktar,
                                                      qint64 tutarKurus);
    //! POST "kalem-ekle/<id>" {"kalemler": [{"orderItemId", "tutar"}]}.
    QCoro::Task<core::RestResult> faturaKalemEkleToplu(QString faturaId,
                                                       QList<EksikKalemEntry> kalemler);
    //! PATCH "fatura-bilgisi-sec/<invoice id>" {"faturaBilgisiId"}.
    QCoro::Task<core::RestResult> faturaBilgisiSec(QString partyId, QString faturaId);
    //! DELETE "fatura-bilgi-sil/<party id>".
    QCoro::Task<core::RestResult> faturaBilgisiSil(QString partyId);
    //! POST "fatura-bilgisi-ekle/<customer id>" {"bilgi": the party map}.
    QCoro::Task<core::RestResult> faturaBilgisiEkle(QString customerId,
                                                    core::OrderedJsonObject bilgi);
    //! PATCH "fatura-bilgisi-guncelle/<party id>" {"bilgi": the party map}.
    QCoro::Task<core::RestResult> faturaBilgisiGuncelle(core::OrderedJsonObject bilgi,
                                                        QString partyId);
    //! GET "mukellef-sorgula" ?vkn (trimmed).
    QCoro::Task<core::RestResult> mukellefSorgula(QString vkn);
    //! POST "satis-kaydet" with the save body, keys in the order the server's peers expect.
    QCoro::Task<core::RestResult> satisKaydet(SatisKaydi kayit);
    //! POST "siparisten-fatura/<order id>" {"documentType"}: "retail", "paper" or "eInvoice".
    QCoro::Task<core::RestResult> siparistenFatura(QString documentType, QString orderId);
    //! GET "faturalar/<member id>" ?limit&skip for the report framework: the result when it
    //! succeeded; a failure is logged and its message thrown as `core::ApiException`.
    QCoro::Task<core::RestResult> getFaturalar(QString memberId, int limit, int skip);
    //! GET "gelen-e-faturalar" ?limit&skip&startDate&expiryDate; a date not given goes as the
    //! bare key (no value).
    QCoro::Task<core::RestResult> gelenEFaturalar(std::optional<QDateTime> expiryDate, int limit,
                                                  int skip, std::optional<QDateTime> startDate);

    //! The body `satisKaydet` posts.
    static core::OrderedJsonObject satisKaydetBody(const SatisKaydi &kayit);
};

//! The choices of one e-invoice or e-archive sending.
struct GonderimSecimi
{
    QString invoiceProfileType = QStringLiteral("1");
    QString invoiceType = QStringLiteral("1");
    //! The exemption reason, required by the server for an invoice with a 0 % VAT line.
    std::optional<QString> vatExemptionReasonCode;
};

using media::PdfBytes;

class EfaturaGidenApi : public core::ApiRequest
{
public:
    static inline const QString kModulePath = QStringLiteral("muhasebe/efatura/giden");

    //! GET "giden-fatura-hazirla/<id>": "istisnalar".
    QCoro::Task<core::RestResult> gidenEFaturaHazirla(QString faturaId);
    //! POST "e-fatura-gonder/<id>" {"invoiceProfileType", "invoiceType",
    //! "vatExemptionReasonCode"}.
    QCoro::Task<core::RestResult> gibEFaturaGonderimBaslat(QString faturaId, GonderimSecimi secim);
    //! POST "e-arsiv-fatura-gonder/<id>" with the same keys and "sendEmail" false.
    QCoro::Task<core::RestResult> gibEArsivFaturaGonderimBaslat(QString faturaId,
                                                                GonderimSecimi secim);
    //! The PDF of "pdf/<id>/<eInvoiceId>", fetched with the session's headers on the active
    //! server (the token never goes into the address).
    QCoro::Task<PdfBytes> pdfIndir(QString faturaId, QString eInvoiceId);

    //! The bodies the two sending calls post, in their key order.
    static core::OrderedJsonObject gonderimBody(const GonderimSecimi &secim, bool eArsiv);
};

class TekliApi : public core::ApiRequest
{
public:
    static inline const QString kModulePath = QStringLiteral("muhasebe/teklif");

    //! GET "hazirla".
    QCoro::Task<core::RestResult> teklifHazirla();
    //! POST "kaydet" with the quotation body.
    QCoro::Task<core::RestResult> teklifKaydet(core::OrderedJsonObject body);
};

} // namespace muhasebe
