#include "module/muhasebe/api/fatura_api.h"

#include "core/api/http_transport.h"
#include "core/i18n/lang.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcFaturaApi, "stravon.muhasebe.api")

namespace muhasebe {

namespace {

const QString kIdMissing = QStringLiteral("Kayıt numarası boş olduğu için istek gönderilmedi.");

QCoro::Task<core::RestResult> refused()
{
    co_return core::RestResult::failure(kIdMissing);
}

bool blank(const QString &id)
{
    return id.trimmed().isEmpty();
}

QJsonValue orNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

void logPdfFailure(const core::TransportError &error)
{
    qCWarning(lcFaturaApi) << "invoice PDF failed, kind" << int(error.kind) << "status"
                           << error.status;
}

} // namespace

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

QCoro::Task<core::RestResult> FaturaApi::mukellefSorgula(QString vkn)
{
    return get(kModulePath, QStringLiteral("mukellef-sorgula"),
               {{QStringLiteral("vkn"), vkn.trimmed()}});
}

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

QCoro::Task<PdfBytes> EfaturaGidenApi::pdfIndir(QString faturaId, QString eInvoiceId)
{
    if (blank(faturaId) || blank(eInvoiceId))
        co_return PdfBytes{{}, core::Lang::txt(QStringLiteral("pdf_bulunamadi"))};
    core::HttpExchange exchange;
    exchange.verb = QByteArrayLiteral("GET");
    exchange.url = QUrl(getToUrl(QStringLiteral("pdf/") + faturaId + QLatin1Char('/') + eInvoiceId,
                                 kModulePath));
    exchange.headers = getHeaders();
    exchange.receiveTimeout = std::chrono::seconds(120);
    QCoro::Task<core::HttpOutcome> fetching = core::sendHttp(&network(), std::move(exchange));
    const core::HttpOutcome fetched = co_await std::move(fetching);
    if (fetched.error) {
        logPdfFailure(*fetched.error);
        co_return PdfBytes{{}, core::Lang::txt(QStringLiteral("pdf_indirilemedi"))};
    }
    if (!fetched.body.startsWith("%PDF-"))
        co_return PdfBytes{{}, core::Lang::txt(QStringLiteral("pdf_indirilemedi"))};
    co_return PdfBytes{fetched.body, std::nullopt};
}

QCoro::Task<core::RestResult> TekliApi::teklifHazirla()
{
    return get(kModulePath, QStringLiteral("hazirla"));
}

QCoro::Task<core::RestResult> TekliApi::teklifKaydet(core::OrderedJsonObject body)
{
    return postOrdered(kModulePath, QStringLiteral("kaydet"), body);
}

} // namespace muhasebe
