/*
 * Turns invoice, sale and quote operations into HTTP requests and returns their results as tasks.
 * Methods that put an identifier into the path first test it with blank() and hand back a ready
 * failure instead of sending. The rest is wire format: the helpers at the top decide how missing
 * texts, rates, dates and counts are written, and static body builders keep the larger payloads
 * apart from the sending. getFaturalar differs from the others, as it goes through the
 * checked-call helpers that log and throw.
 */
#include "module/muhasebe/api/fatura_api.h"

#include "core/api/checked_call.h"
#include "core/api/http_transport.h"
#include "core/api/wire_query.h"
#include "core/i18n/lang.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QUrl>

// Defined outside the namespaces, and kFaturaChecks below logs through it.
Q_LOGGING_CATEGORY(lcFaturaApi, "stravon.muhasebe.api")

namespace muhasebe {

namespace {

const QString kIdMissing = QStringLiteral("Kayıt numarası boş olduğu için istek gönderilmedi.");

// A coroutine, so plain methods that merely pass on a request's task can return this failure in
// its place.
QCoro::Task<core::RestResult> refused()
{
    co_return core::RestResult::failure(kIdMissing);
}

// Spaces alone count as empty. The identifier itself isn't trimmed, so a padded one goes into the
// path as it is.
bool blank(const QString &id)
{
    return id.trimmed().isEmpty();
}

// Keeps "not given" apart from "given but empty": no value becomes JSON null, an empty text stays
// "".
QJsonValue orNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// A rate as the server's peers write a floating-point number: 20 becomes "20.0", 12.5 "12.5".
QString floatText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Text that already has a point or an exponent stays as it is, and the test for 'n' does the
    // same for "nan" and "inf". A plain "0" becomes "0.0".
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'n'))
        text += QStringLiteral(".0");
    return text;
}

// An invalid moment is treated like a missing one. With this format Qt ends a UTC time in "Z" and
// writes a local time without any offset, so the caller's time spec shows in the text.
std::optional<QString> isoOrNone(const std::optional<QDateTime> &when)
{
    if (!when || !when->isValid())
        return std::nullopt;
    return when->toString(Qt::ISODateWithMs);
}

QString countText(int value)
{
    return QString::number(value);
}

// The member's invoices for the report framework: a failure writes its line and throws the
// message; whatever is thrown on the way is written as the error line and thrown on.
const core::CallChecks kFaturaChecks{lcFaturaApi};

core::CallLines faturalarLines()
{
    return {QStringLiteral("Faturalar getirme hatasi: "), QStringLiteral("Faturalar API hatasi: ")};
}

} // namespace

// Gives other API classes of the module, such as EFaturaGelenApi, the same failure text without
// exposing the helpers above.
QCoro::Task<core::RestResult> refusedWithoutId()
{
    return refused();
}

QJsonArray paymentsToWire(const QList<SatisOdeme> &payments)
{
    QJsonArray list;
    for (const SatisOdeme &odeme : payments) {
        // The source decides the name of the account key. A payment with source "cash" and account
        // "7" carries "kasaId": "7", and any other source puts the account under "bankAccountId".
        const QString accountKey = odeme.source == QLatin1String("cash")
                                       ? QStringLiteral("kasaId")
                                       : QStringLiteral("bankAccountId");
        list.append(QJsonObject{{QStringLiteral("source"), odeme.source},
                                {QStringLiteral("price"), odeme.price.toDouble()},
                                {accountKey, odeme.accountId}});
    }
    return list;
}

// Each instalment becomes an object with its amount as a number and its date as ISO text with
// milliseconds. The list keeps the given order.
QJsonArray installmentsToWire(const QList<InstalmentEntry> &installments)
{
    QJsonArray list;
    for (const InstalmentEntry &vade : installments)
        list.append(
            QJsonObject{{QStringLiteral("vadeTutar"), vade.vadeTutar.toDouble()},
                        {QStringLiteral("vadeTarih"), vade.vadeTarih.toString(Qt::ISODateWithMs)}});
    return list;
}

QString wireFloatText(double value)
{
    return floatText(value);
}

// Missing optional values are put into the query object as JSON null, not left out. The branch
// isn't tested for being blank.
QCoro::Task<core::RestResult> FaturaApi::satisHazirla(QString branchId,
                                                      std::optional<QString> cariId,
                                                      std::optional<QString> documentType)
{
    const QJsonObject query{{QStringLiteral("branch"), branchId},
                            {QStringLiteral("documentType"), orNull(documentType)},
                            {QStringLiteral("cariId"), orNull(cariId)}};
    return get(kModulePath, QStringLiteral("satis-hazirla"), query);
}

QCoro::Task<core::RestResult> FaturaApi::faturaDetay(QString faturaId)
{
    if (blank(faturaId))
        return refused();
    return get(kModulePath, QStringLiteral("detay/") + faturaId);
}

QCoro::Task<core::RestResult> FaturaApi::faturaSil(QString faturaId)
{
    if (blank(faturaId))
        return refused();
    return del(kModulePath, QStringLiteral("fatura-sil/") + faturaId);
}

QCoro::Task<core::RestResult> FaturaApi::faturaKalemSil(QString kalemId)
{
    if (blank(kalemId))
        return refused();
    return del(kModulePath, QStringLiteral("kalem-sil/") + kalemId);
}

// The amount comes in kuruş and leaves in whole units: 12550 is sent as 125.5. The cast to double
// comes before the division, because integer division would cut it to 125.
QCoro::Task<core::RestResult> FaturaApi::faturaKalemGuncelle(QString kalemId, double miktar,
                                                             qint64 tutarKurus)
{
    if (blank(kalemId))
        return refused();
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("tutar"), double(tutarKurus) / 100.0);
    body.insert(QStringLiteral("miktar"), miktar);
    return patchOrdered(kModulePath, QStringLiteral("kalem-guncelle/") + kalemId, body);
}

// Adds several lines with one request. Amounts are converted from kuruş as above, so 1999 goes out
// as 19.99. An empty list is still sent, as an empty array.
QCoro::Task<core::RestResult> FaturaApi::faturaKalemEkleToplu(QString faturaId,
                                                              QList<EksikKalemEntry> kalemler)
{
    if (blank(faturaId))
        return refused();
    QJsonArray list;
    for (const EksikKalemEntry &entry : kalemler)
        list.append(QJsonObject{{QStringLiteral("orderItemId"), entry.orderItemId},
                                {QStringLiteral("tutar"), double(entry.tutarKurus) / 100.0}});
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("kalemler"), list);
    return postOrdered(kModulePath, QStringLiteral("kalem-ekle/") + faturaId, body);
}

// Both identifiers are required: the invoice goes into the path and the chosen party into the
// body.
QCoro::Task<core::RestResult> FaturaApi::faturaBilgisiSec(QString partyId, QString faturaId)
{
    if (blank(faturaId) || blank(partyId))
        return refused();
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("faturaBilgisiId"), partyId);
    return patchOrdered(kModulePath, QStringLiteral("fatura-bilgisi-sec/") + faturaId, body);
}

QCoro::Task<core::RestResult> FaturaApi::faturaBilgisiSil(QString partyId)
{
    if (blank(partyId))
        return refused();
    return del(kModulePath, QStringLiteral("fatura-bilgi-sil/") + partyId);
}

// The details are nested under "bilgi" and sent as given, and only the customer is checked here.
QCoro::Task<core::RestResult> FaturaApi::faturaBilgisiEkle(QString customerId,
                                                           core::OrderedJsonObject bilgi)
{
    if (blank(customerId))
        return refused();
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("bilgi"), bilgi);
    return postOrdered(kModulePath, QStringLiteral("fatura-bilgisi-ekle/") + customerId, body);
}

QCoro::Task<core::RestResult> FaturaApi::faturaBilgisiGuncelle(core::OrderedJsonObject bilgi,
                                                               QString partyId)
{
    if (blank(partyId))
        return refused();
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("bilgi"), bilgi);
    return patchOrdered(kModulePath, QStringLiteral("fatura-bilgisi-guncelle/") + partyId, body);
}

// The number is trimmed but, unlike the record identifiers, not refused when empty.
QCoro::Task<core::RestResult> FaturaApi::mukellefSorgula(QString vkn)
{
    return get(kModulePath, QStringLiteral("mukellef-sorgula"),
               {{QStringLiteral("vkn"), vkn.trimmed()}});
}

// Builds the payload without sending it. Keys go in one by one in a fixed order, and
// OrderedJsonObject is used to keep that order. Most missing optionals become null, while amounts
// in the payment and instalment lists are written by the helpers above.
core::OrderedJsonObject FaturaApi::satisKaydetBody(const SatisKaydi &kayit)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("projeId"), orNull(kayit.projeId));
    // The exception among the optional texts: a missing document type is sent as "" and not as
    // null.
    body.insert(QStringLiteral("documentType"), kayit.documentType.value_or(QString()));
    body.insert(QStringLiteral("payments"), paymentsToWire(kayit.payments));
    body.insert(QStringLiteral("installments"), installmentsToWire(kayit.installments));
    body.insert(QStringLiteral("doviz"), kayit.doviz);
    body.insert(QStringLiteral("kurAlisSatis"), kayit.kurAlisSatis);
    // The exchange rate and the withholding rate travel as text, unlike usedCredit, which is a
    // number. A stopajOrani of 20 is written "20.0".
    body.insert(QStringLiteral("kur"), kayit.kur.toPlainText(4));
    body.insert(QStringLiteral("stopajOrani"), floatText(kayit.stopajOrani));
    body.insert(QStringLiteral("stokDurumu"),
                kayit.stokAktif ? QStringLiteral("aktif") : QStringLiteral("pasif"));
    body.insert(QStringLiteral("tarih"), kayit.tarih);
    body.insert(QStringLiteral("faturaNo"), kayit.faturaNo.trimmed());
    // odemeDurum, faturaTipi and the null kategori are the same for every sale and don't depend on
    // `kayit`.
    body.insert(QStringLiteral("odemeDurum"), QStringLiteral("odenecek"));
    body.insert(QStringLiteral("faturaTipi"), QStringLiteral("detayli"));
    body.insert(QStringLiteral("branch"), kayit.branch);
    body.insert(QStringLiteral("kayitAdi"), kayit.kayitAdi.trimmed());
    body.insert(QStringLiteral("kategori"), QJsonValue(QJsonValue::Null));
    body.insert(QStringLiteral("cariId"), orNull(kayit.cariId));
    body.insert(QStringLiteral("kalemler"), kayit.kalemler);
    body.insert(QStringLiteral("usedCredit"), kayit.usedCredit.toDouble());
    body.insert(QStringLiteral("faturaBilgiId"), orNull(kayit.faturaBilgiId));
    body.insert(QStringLiteral("departman"), kayit.departman);
    body.insert(QStringLiteral("temsilciId"), orNull(kayit.temsilciId));
    return body;
}

QCoro::Task<core::RestResult> FaturaApi::satisKaydet(SatisKaydi kayit)
{
    return postOrdered(kModulePath, QStringLiteral("satis-kaydet"), satisKaydetBody(kayit));
}

// The order goes into the path and is checked, the document type goes into the body unchecked.
QCoro::Task<core::RestResult> FaturaApi::siparistenFatura(QString documentType, QString orderId)
{
    if (blank(orderId))
        return refused();
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("documentType"), documentType);
    return postOrdered(kModulePath, QStringLiteral("siparisten-fatura/") + orderId, body);
}

QCoro::Task<core::RestResult> FaturaApi::getFaturalar(QString memberId, int limit, int skip)
{
    // Refused through core::notSent and not through refused(), so a blank member is reported with
    // the same checks and log lines as a failed call.
    if (blank(memberId))
        return core::notSent(kFaturaChecks, faturalarLines(), kIdMissing);
    const core::WireQuery query{{QStringLiteral("limit"), countText(limit)},
                                {QStringLiteral("skip"), countText(skip)}};
    return core::checkedCall(
        kFaturaChecks,
        get(kModulePath, core::withQuery(QStringLiteral("faturalar/") + memberId, query)),
        faturalarLines());
}

// Mind the argument order: expiryDate is the first parameter and startDate the last. Both have the
// same type, so a swapped call still compiles.
QCoro::Task<core::RestResult> FaturaApi::gelenEFaturalar(std::optional<QDateTime> expiryDate,
                                                         int limit, int skip,
                                                         std::optional<QDateTime> startDate)
{
    const core::WireQuery query{{QStringLiteral("limit"), countText(limit)},
                                {QStringLiteral("skip"), countText(skip)},
                                {QStringLiteral("startDate"), isoOrNone(startDate)},
                                {QStringLiteral("expiryDate"), isoOrNone(expiryDate)}};
    return get(kModulePath, core::withQuery(QStringLiteral("gelen-e-faturalar"), query));
}

// Shared by both kinds of sending. "sendEmail" is present, and false, only for e-archive invoices;
// for e-invoices the key is left out entirely.
core::OrderedJsonObject EfaturaGidenApi::gonderimBody(const GonderimSecimi &secim, bool eArsiv)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("invoiceProfileType"), secim.invoiceProfileType);
    body.insert(QStringLiteral("invoiceType"), secim.invoiceType);
    body.insert(QStringLiteral("vatExemptionReasonCode"), orNull(secim.vatExemptionReasonCode));
    if (eArsiv)
        body.insert(QStringLiteral("sendEmail"), false);
    return body;
}

QCoro::Task<core::RestResult> EfaturaGidenApi::gidenEFaturaHazirla(QString faturaId)
{
    if (blank(faturaId))
        return refused();
    return get(kModulePath, QStringLiteral("giden-fatura-hazirla/") + faturaId);
}

// The path and the flag given to gonderimBody belong together: false here, true for the e-archive
// path below.
QCoro::Task<core::RestResult> EfaturaGidenApi::gibEFaturaGonderimBaslat(QString faturaId,
                                                                        GonderimSecimi secim)
{
    if (blank(faturaId))
        return refused();
    return postOrdered(kModulePath, QStringLiteral("e-fatura-gonder/") + faturaId,
                       gonderimBody(secim, false));
}

QCoro::Task<core::RestResult> EfaturaGidenApi::gibEArsivFaturaGonderimBaslat(QString faturaId,
                                                                             GonderimSecimi secim)
{
    if (blank(faturaId))
        return refused();
    return postOrdered(kModulePath, QStringLiteral("e-arsiv-fatura-gonder/") + faturaId,
                       gonderimBody(secim, true));
}

// Needs both identifiers, since both are parts of the address. If one is blank the result has no
// bytes and a translated message, and nothing is fetched. Otherwise the download uses this
// object's headers and network.
QCoro::Task<PdfBytes> EfaturaGidenApi::pdfIndir(QString faturaId, QString eInvoiceId)
{
    if (blank(faturaId) || blank(eInvoiceId))
        co_return PdfBytes{{}, core::Lang::txt(QStringLiteral("pdf_bulunamadi"))};
    QCoro::Task<PdfBytes> fetching = media::fetchPdf(
        QUrl(getToUrl(QStringLiteral("pdf/") + faturaId + QLatin1Char('/') + eInvoiceId,
                      kModulePath)),
        getHeaders(), &network());
    co_return co_await std::move(fetching);
}

QCoro::Task<core::RestResult> TekliApi::teklifHazirla()
{
    return get(kModulePath, QStringLiteral("hazirla"));
}

// The body is passed on as the caller built it, so its keys and their order are the caller's
// responsibility.
QCoro::Task<core::RestResult> TekliApi::teklifKaydet(core::OrderedJsonObject body)
{
    return postOrdered(kModulePath, QStringLiteral("kaydet"), body);
}

} // namespace muhasebe
