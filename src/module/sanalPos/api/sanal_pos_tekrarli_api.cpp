/*
 * Sends the recurring payment requests, all under one module path, and returns the request layer's
 * task as it is. Where a plan's code, a member or an account is part of the path, an empty value
 * ends the call early with a ready failure task. Values that travel in a query or a body are not
 * checked here. No state is kept between calls, so they need no particular order.
 */
#include "module/sanalPos/api/sanal_pos_tekrarli_api.h"

#include "core/api/wire_query.h"
#include "core/i18n/lang.h"
#include "module/sanalPos/sanalPos_constants.h"

#include <QUrl>

namespace sanalPos {

namespace {

QString path()
{
    return QString(kTekrarliPath);
}

// Completes without awaiting, so a refused call reaches the caller through the same `co_await` as
// a sent one.
QCoro::Task<core::RestResult> tekrarliRefused()
{
    co_return core::RestResult::failure(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
}

// Encodes everything but letters, digits and "-", ".", "_", "~", so a slash inside an id cannot
// open a further segment: "a/b" becomes "a%2Fb". The encoded bytes are plain ASCII, which makes
// `fromLatin1` lossless.
QString pathSegment(const QString &id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

} // namespace

QCoro::Task<core::RestResult> SanalPosTekrarliOdemeApi::hazirlik(QString memberId)
{
    if (core::idMissing(memberId))
        return tekrarliRefused();
    return get(path(), core::withId(QStringLiteral("hazirlik/"), memberId));
}

QCoro::Task<core::RestResult> SanalPosTekrarliOdemeApi::kayitliKartlar(QString memberId,
                                                                       QString sanalPosId)
{
    // Both ids are query values, so the path stays complete without them and an empty one is still
    // sent.
    return get(path(), QStringLiteral("kayitli-kartlar"),
               {{QStringLiteral("userId"), memberId}, {QStringLiteral("sanalPosId"), sanalPosId}});
}

QCoro::Task<core::RestResult> SanalPosTekrarliOdemeApi::kaydet(core::OrderedJsonObject body,
                                                               QString posId, QString memberId)
{
    // Both ids are needed: an empty `posId` would leave a double slash and an empty `memberId` a
    // path that ends in one.
    if (core::idMissing(posId) || core::idMissing(memberId))
        return tekrarliRefused();
    // Two segments are joined by hand, the account before the member: "7" and "12" give
    // "kaydet/7/12". Swapping them would still form a valid path, but with the ids in each other's
    // place.
    return postOrdered(
        path(), QStringLiteral("kaydet/") + pathSegment(posId) + u'/' + pathSegment(memberId),
        std::move(body));
}

QCoro::Task<core::RestResult> SanalPosTekrarliOdemeApi::aktifTekrarliOdemeler()
{
    return get(path(), QStringLiteral("aktif-list"));
}

QCoro::Task<core::RestResult> SanalPosTekrarliOdemeApi::tamamlananTekrarliOdemeler()
{
    return get(path(), QStringLiteral("tamamlanan-list"));
}

QCoro::Task<core::RestResult> SanalPosTekrarliOdemeApi::hataliTekrarliOdemeler()
{
    return get(path(), QStringLiteral("hata-list"));
}

QCoro::Task<core::RestResult> SanalPosTekrarliOdemeApi::iptalTekrarliOdemeler()
{
    return get(path(), QStringLiteral("iptal-list"));
}

QCoro::Task<core::RestResult> SanalPosTekrarliOdemeApi::profilTekrarliOdemeler(QString memberId)
{
    if (core::idMissing(memberId))
        return tekrarliRefused();
    return get(path(), core::withId(QStringLiteral("profil-list/"), memberId));
}

QCoro::Task<core::RestResult> SanalPosTekrarliOdemeApi::hepsiniSorgula()
{
    return get(path(), QStringLiteral("hepsini-sorgula"));
}

QCoro::Task<core::RestResult> SanalPosTekrarliOdemeApi::durumSorgula(QString code)
{
    if (core::idMissing(code))
        return tekrarliRefused();
    return get(path(), core::withId(QStringLiteral("tekrarli-odeme-detay/"), code));
}

QCoro::Task<core::RestResult> SanalPosTekrarliOdemeApi::tekrarKartEkle(QString code,
                                                                       core::OrderedJsonObject body)
{
    // A refusal returns before `body` is moved on, so its card data never reaches the request
    // layer.
    if (core::idMissing(code))
        return tekrarliRefused();
    return postOrdered(path(), core::withId(QStringLiteral("kart-ekle/"), code), std::move(body));
}

QCoro::Task<core::RestResult> SanalPosTekrarliOdemeApi::tekrarKartSil(QString code,
                                                                      QString kartToken)
{
    // Only the code is checked, as only it shapes the path; an empty `kartToken` goes out in the
    // body as it is.
    if (core::idMissing(code))
        return tekrarliRefused();
    // The token goes into a body, which keeps it out of the URL; hence `delOrdered` here, where
    // `iptal` uses the plain `del`.
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("kartToken"), kartToken);
    return delOrdered(path(), core::withId(QStringLiteral("kart-sil/"), code), std::move(body));
}

QCoro::Task<core::RestResult> SanalPosTekrarliOdemeApi::iptal(QString code)
{
    if (core::idMissing(code))
        return tekrarliRefused();
    return del(path(), core::withId(QStringLiteral("iptal/"), code));
}

} // namespace sanalPos
