/*
 * Turns each call into one request on the base class, under the module path of its client. Calls
 * that put an id in the path test it first and answer a missing one with a local failure in the
 * same `RestResult` form, so callers handle both alike. The clients declare no fields of their
 * own, so a call depends on its arguments and not on earlier calls.
 */
#include "module/diyetisyen/api/diyetisyen_api.h"

#include "core/api/wire_query.h"
#include "core/i18n/lang.h"
#include "module/diyetisyen/diyetisyen_constants.h"

#include <QJsonObject>

namespace diyetisyen {

namespace {

// An identifier missing from a path would address another endpoint: nothing is sent.
QCoro::Task<core::RestResult> daNoRecord()
{
    co_return core::RestResult::failure(core::Lang::txt(QStringLiteral("kayit_bulunamadi")));
}

} // namespace

QCoro::Task<core::RestResult> DiyetisyenApi::diyetisyenSubeEkle(QString userId, QString branchId)
{
    // The ids travel as body fields, not in the path, so they are passed on as given, without the
    // test for a missing id.
    return post(
        QString(path::diyetisyen), QStringLiteral("sube-ekle"),
        QJsonObject{{QStringLiteral("userId"), userId}, {QStringLiteral("branchId"), branchId}});
}

QCoro::Task<core::RestResult> DiyetisyenApi::diyetisyenSubeSil(QString userId, QString branchId)
{
    return del(
        QString(path::diyetisyen), QStringLiteral("sube-sil"),
        QJsonObject{{QStringLiteral("userId"), userId}, {QStringLiteral("branchId"), branchId}});
}

QCoro::Task<core::RestResult> DiyetisyenBesinApi::kayitHazirla()
{
    return get(QString(path::besin), QStringLiteral("kayit-hazirla"));
}

QCoro::Task<core::RestResult> DiyetisyenBesinApi::addBesin(core::OrderedJsonObject body)
{
    // The body is passed on as an `OrderedJsonObject`; a `QJsonObject` would sort its keys.
    return postOrdered(QString(path::besin), QStringLiteral("ekle"), std::move(body));
}

QCoro::Task<core::RestResult> DiyetisyenBesinApi::updateBesin(QString objectId,
                                                              core::OrderedJsonObject body)
{
    // Without an id the path would end at `guncelle/`; with the id `a1` it is `guncelle/a1`.
    if (core::idMissing(objectId))
        return daNoRecord();
    return patchOrdered(QString(path::besin), core::withId(QStringLiteral("guncelle/"), objectId),
                        std::move(body));
}

QCoro::Task<core::RestResult> DiyetisyenBesinApi::removeBesin(QString objectId)
{
    if (core::idMissing(objectId))
        return daNoRecord();
    return del(QString(path::besin), core::withId(QStringLiteral("sil/"), objectId));
}

QCoro::Task<core::RestResult> DiyetisyenBesinApi::kategoridenBesinler(QString categoryId)
{
    if (core::idMissing(categoryId))
        return daNoRecord();
    return get(QString(path::besin),
               core::withId(QStringLiteral("kategoriden-besinler/"), categoryId));
}

QCoro::Task<core::RestResult> DiyetisyenBesinApi::besinAra(QString text)
{
    // The text is a parameter and not part of the path, so an empty search is sent as well.
    return get(QString(path::besin), QStringLiteral("besin-ara"),
               QJsonObject{{QStringLiteral("str"), text}});
}

QCoro::Task<core::RestResult> DiyetisyenKategoriApi::kategoriler()
{
    return get(QString(path::kategori), QStringLiteral("list"));
}

QCoro::Task<core::RestResult> DiyetisyenBesinBlogApi::besinBlog(qint64 limit, qint64 skip)
{
    // Both numbers go out as given; no range is checked here.
    return get(QString(path::blog), QStringLiteral("beslenme-blog"),
               QJsonObject{{QStringLiteral("limit"), limit}, {QStringLiteral("skip"), skip}});
}

QCoro::Task<core::RestResult>
DiyetisyenBesinBlogApi::besinBlogEkle(QString bannerUrl, QString description, QString title)
{
    // The three strings arrive in the order banner, description, title; swapping two of them still
    // compiles, so the order matters at the call.
    return post(QString(path::blog), QStringLiteral("ekle"),
                QJsonObject{{QStringLiteral("title"), title},
                            {QStringLiteral("description"), description},
                            {QStringLiteral("bannerUrl"), bannerUrl}});
}

QCoro::Task<core::RestResult> DiyetisyenBesinBlogApi::besinBlogGuncelle(QString bannerUrl,
                                                                        QString description,
                                                                        QString id, QString title)
{
    // The id stands third among four strings, so arguments in the wrong order still compile, and
    // another text in its place would pass this test.
    if (core::idMissing(id))
        return daNoRecord();
    // All three fields go out on each update, changed or not, so a caller that edits one must pass
    // the present values of the others too.
    return patch(QString(path::blog), core::withId(QStringLiteral("guncelle/"), id),
                 QJsonObject{{QStringLiteral("title"), title},
                             {QStringLiteral("description"), description},
                             {QStringLiteral("bannerUrl"), bannerUrl}});
}

QCoro::Task<core::RestResult> DiyetisyenBesinBlogApi::besinBlogSil(QString id)
{
    if (core::idMissing(id))
        return daNoRecord();
    return del(QString(path::blog), core::withId(QStringLiteral("sil/"), id));
}

} // namespace diyetisyen
