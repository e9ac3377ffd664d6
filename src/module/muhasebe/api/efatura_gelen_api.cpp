/*
 * Fetches an incoming invoice, answers it and downloads its PDF. Each public method ends in a
 * refusal without a request when an identifier is missing, and both answers go through cevapla.
 */
#include "module/muhasebe/api/efatura_gelen_api.h"

#include "core/api/wire_query.h"
#include "core/i18n/lang.h"
#include "core/model/ordered_json.h"
#include "module/muhasebe/api/fatura_api.h"

namespace muhasebe {

QCoro::Task<core::RestResult> EFaturaGelenApi::gelenEFaturaDetay(QString gelenFaturaId)
{
    if (core::idMissing(gelenFaturaId))
        return refusedWithoutId();
    return get(kModulePath, QStringLiteral("gelen-fatura-detay/") + gelenFaturaId);
}

// Shared by approval and rejection, which differ in the `cevap` word alone. The identifier travels
// in the body, not in the path.
QCoro::Task<core::RestResult> EFaturaGelenApi::cevapla(QString gelenFaturaId, QString cevap)
{
    if (core::idMissing(gelenFaturaId))
        return refusedWithoutId();
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("id"), gelenFaturaId);
    body.insert(QStringLiteral("cevap"), cevap);
    return postOrdered(kModulePath, QStringLiteral("ticari-fatura-cevap"), body);
}

QCoro::Task<core::RestResult> EFaturaGelenApi::gelenEFaturaOnayla(QString gelenFaturaId)
{
    return cevapla(std::move(gelenFaturaId), QStringLiteral("Kabul"));
}

QCoro::Task<core::RestResult> EFaturaGelenApi::gelenEFaturaReddet(QString gelenFaturaId)
{
    return cevapla(std::move(gelenFaturaId), QStringLiteral("Red"));
}

// A missing identifier gives empty bytes with a message instead of a failed RestResult. Being a
// coroutine, it takes its identifiers by value so that they outlive the caller's strings.
QCoro::Task<PdfBytes> EFaturaGelenApi::pdfIndir(QString gelenFaturaId, QString id)
{
    if (core::idMissing(gelenFaturaId) || core::idMissing(id))
        co_return PdfBytes{{}, core::Lang::txt(QStringLiteral("pdf_bulunamadi"))};
    QCoro::Task<PdfBytes> fetching = media::fetchPdf(
        QUrl(getToUrl(QStringLiteral("pdf/") + gelenFaturaId + QLatin1Char('/') + id, kModulePath)),
        getHeaders(), &network());
    co_return co_await std::move(fetching);
}

} // namespace muhasebe
