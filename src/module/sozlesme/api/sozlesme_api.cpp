/*
 * Turns each contract operation into one request under kModulePath and returns the request layer's
 * result without looking into it. Template writes take their JSON from SozlesmeYazimi::body, and
 * the approval lists share one paging query. The PDF call differs: it downloads bytes with the
 * session's headers and reports every failure with the same translated message.
 */
#include "module/sozlesme/api/sozlesme_api.h"

#include "core/api/wire_query.h"
#include "core/i18n/lang.h"

#include <QUrl>

namespace sozlesme {

// Insertion order is the order sent. All seven fields go out every time, empty ones included, so
// an update carries the whole template and not just what changed.
core::OrderedJsonObject SozlesmeYazimi::body() const
{
    core::OrderedJsonObject object;
    object.insert(QStringLiteral("smsOnay"), smsOnay);
    object.insert(QStringLiteral("mobilOnayZorunlu"), mobilOnayZorunlu);
    object.insert(QStringLiteral("type"), type);
    object.insert(QStringLiteral("name"), name);
    object.insert(QStringLiteral("description"), description);
    object.insert(QStringLiteral("content"), content);
    object.insert(QStringLiteral("branch"), branch);
    return object;
}

QCoro::Task<core::RestResult> SozlesmeApi::getSozlesmeler()
{
    return get(kModulePath, QStringLiteral("liste"));
}

QCoro::Task<core::RestResult> SozlesmeApi::createSozlesme(SozlesmeYazimi yazim)
{
    return postOrdered(kModulePath, QStringLiteral("ekle"), yazim.body());
}

QCoro::Task<core::RestResult> SozlesmeApi::updateSozlesme(QString id, SozlesmeYazimi yazim)
{
    return patchOrdered(kModulePath, core::withId(QStringLiteral("guncelle/"), id), yazim.body());
}

QCoro::Task<core::RestResult> SozlesmeApi::deleteSozlesme(QString id)
{
    return del(kModulePath, core::withId(QStringLiteral("sil/"), id));
}

namespace {

// The values are passed on unchecked. With pages of 20, the third page is limit 20 and skip 40.
QJsonObject paging(qint64 limit, qint64 skip)
{
    return {{QStringLiteral("limit"), limit}, {QStringLiteral("skip"), skip}};
}

} // namespace

QCoro::Task<core::RestResult> SozlesmeApi::onaylananSozlesmeler(qint64 limit, qint64 skip)
{
    return get(kModulePath, QStringLiteral("onaylanan-sozlesmeler"), paging(limit, skip));
}

QCoro::Task<core::RestResult> SozlesmeApi::onaylanmamisSozlesmeler(qint64 limit, qint64 skip)
{
    // The path says "onaylamamis" where the method says "onaylanmamis"; it is a name on the wire,
    // so don't align the two.
    return get(kModulePath, QStringLiteral("onaylamamis-aktifler-sozlesmeler"),
               paging(limit, skip));
}

QCoro::Task<core::RestResult> SozlesmeApi::onaylanmamisPaketSozlesmeler(qint64 limit, qint64 skip)
{
    return get(kModulePath, QStringLiteral("onaylamamis-aktifler-paket-sozlesmeler"),
               paging(limit, skip));
}

QCoro::Task<core::RestResult> SozlesmeApi::profileOnaylananSozlesmeler(QString memberId)
{
    return get(kModulePath,
               core::withId(QStringLiteral("profil-onaylanan-sozlesmeler/"), memberId));
}

QString SozlesmeApi::sozlesmePdfUrl(const QString &approvalId) const
{
    return getToUrl(core::withId(QStringLiteral("sozlesme-goruntule/"), approvalId), kModulePath);
}

QCoro::Task<media::PdfBytes> SozlesmeApi::sozlesmePdf(QString approvalId)
{
    const QString failure = core::Lang::txt(QStringLiteral("sozlesme_pdf_indirilemedi"));
    // A blank id ends here without a request, with the same message as a failed download.
    if (approvalId.trimmed().isEmpty())
        co_return media::PdfBytes{{}, failure};
    QCoro::Task<media::PdfBytes> fetching =
        media::fetchPdf(QUrl(sozlesmePdfUrl(approvalId)), getHeaders(), &network());
    media::PdfBytes fetched = co_await std::move(fetching);
    // Replaces whatever the download reported, so callers have one message to show; a successful
    // result passes through untouched.
    if (fetched.error)
        fetched.error = failure;
    co_return fetched;
}

} // namespace sozlesme
