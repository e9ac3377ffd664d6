/*
 * Manages templates and the items inside them over one module path. Each call goes through
 * core::checkedCall with log texts from sablonLines, or through core::notSent when its identifier
 * is missing. Bodies are built in insertion order, and adding and updating differ in how they
 * treat a value that is not given. Templates and items have separate ids, and the item methods do
 * not all take the same one.
 */
#include "module/evraktakip/api/sablon_api.h"

#include "core/api/wire_query.h"
#include "module/evraktakip/api/evrak_api_log.h"
#include "module/evraktakip/evraktakip_constants.h"

namespace evraktakip {

namespace {

QString sablonPath()
{
    return QString(kModuleName);
}

// Keeps "not given" and "empty" apart: nullopt becomes JSON null, while an empty text stays "".
QJsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue();
}

// Derives both log texts from one phrase: "Şablon ekleme" gives "Şablon ekleme hatası: " and
// "Şablon ekleme API hatası: ". The phrase is read as UTF-8 because it holds Turkish letters, and
// the trailing space separates it from the message that follows.
core::CallLines sablonLines(const char *what)
{
    const QString name = QString::fromUtf8(what);
    return {name + QStringLiteral(" hatası: "), name + QStringLiteral(" API hatası: ")};
}

} // namespace

core::OrderedJsonObject kalemEkleBody(const KalemValues &values)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), values.name);
    // The key is present even without a description, unlike in kalemGuncelleBody.
    body.insert(QStringLiteral("description"), textOrNull(values.description));
    body.insert(QStringLiteral("alertDayCount"), values.alertDayCount);
    body.insert(QStringLiteral("expiryDayCount"), values.expiryDayCount);
    body.insert(QStringLiteral("ozelKodId"), textOrNull(values.ozelKodId));
    return body;
}

// With the name "A", both day counts 0 and neither optional given, this sends name, alertDayCount,
// expiryDayCount and a null ozelKodId. kalemEkleBody would add a null description.
core::OrderedJsonObject kalemGuncelleBody(const KalemValues &values)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), values.name);
    body.insert(QStringLiteral("alertDayCount"), values.alertDayCount);
    body.insert(QStringLiteral("expiryDayCount"), values.expiryDayCount);
    // Leaving the key out says nothing about the description, while "" is sent as an explicit
    // empty text.
    if (values.description)
        body.insert(QStringLiteral("description"), *values.description);
    // There is no way to leave the code unmentioned: without a value, null goes out. A caller
    // changing just the name has to pass the item's present code along if that is what it means to
    // send.
    body.insert(QStringLiteral("ozelKodId"), textOrNull(values.ozelKodId));
    return body;
}

QCoro::Task<core::RestResult> SablonApi::getSablonlar(std::optional<int> limit,
                                                      std::optional<int> skip,
                                                      std::optional<QString> search)
{
    core::WireQuery query;
    // A limit or skip of 0 counts as given and is sent.
    if (limit)
        query.append({QStringLiteral("limit"), QString::number(*limit)});
    if (skip)
        query.append({QStringLiteral("skip"), QString::number(*skip)});
    // An empty search box thus asks for the same list as no search at all.
    if (search && !search->isEmpty())
        query.append({QStringLiteral("search"), *search});
    return core::checkedCall(
        kEvrakChecks, get(sablonPath(), core::withQuery(QStringLiteral("sablon/list"), query)),
        sablonLines("Şablon listesi getirme"));
}

QCoro::Task<core::RestResult> SablonApi::sablonEkle(QString name,
                                                    std::optional<QString> description)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), name);
    // A new template has no earlier description to empty, so an empty text is treated like none.
    // sablonGuncelle keeps the two apart.
    if (description && !description->isEmpty())
        body.insert(QStringLiteral("description"), *description);
    return core::checkedCall(
        kEvrakChecks, postOrdered(sablonPath(), QStringLiteral("sablon/ekle"), std::move(body)),
        sablonLines("Şablon ekleme"));
}

QCoro::Task<core::RestResult> SablonApi::sablonGuncelle(QString id, QString name,
                                                        std::optional<QString> description)
{
    // Tested before the body is built, so a missing id costs no request and still ends in a logged
    // failure.
    if (core::idMissing(id))
        return core::notSent(kEvrakChecks, sablonLines("Şablon güncelleme"));
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), name);
    // An empty text is sent on purpose here: it is how a caller empties a description, while
    // nullopt leaves the key out.
    if (description)
        body.insert(QStringLiteral("description"), *description);
    return core::checkedCall(kEvrakChecks,
                             patchOrdered(sablonPath(),
                                          core::withId(QStringLiteral("sablon/guncelle/"), id),
                                          std::move(body)),
                             sablonLines("Şablon güncelleme"));
}

QCoro::Task<core::RestResult> SablonApi::sablonSil(QString id)
{
    if (core::idMissing(id))
        return core::notSent(kEvrakChecks, sablonLines("Şablon silme"));
    return core::checkedCall(kEvrakChecks,
                             del(sablonPath(), core::withId(QStringLiteral("sablon/sil/"), id)),
                             sablonLines("Şablon silme"));
}

// Takes the template's id; the ids for sablonKalemGuncelle and sablonKalemSil are those of single
// items.
QCoro::Task<core::RestResult> SablonApi::getSablonKalemleri(QString sablonId)
{
    if (core::idMissing(sablonId))
        return core::notSent(kEvrakChecks, sablonLines("Şablon kalemleri getirme"));
    return core::checkedCall(
        kEvrakChecks, get(sablonPath(), core::withId(QStringLiteral("sablon/kalemler/"), sablonId)),
        sablonLines("Şablon kalemleri getirme"));
}

// The id is that of the template that receives the item, as the new item has none yet.
QCoro::Task<core::RestResult> SablonApi::sablonKalemEkle(QString sablonId, KalemValues values)
{
    if (core::idMissing(sablonId))
        return core::notSent(kEvrakChecks, sablonLines("Şablon kalemi ekleme"));
    return core::checkedCall(
        kEvrakChecks,
        postOrdered(sablonPath(), core::withId(QStringLiteral("sablon/kalem/ekle/"), sablonId),
                    kalemEkleBody(values)),
        sablonLines("Şablon kalemi ekleme"));
}

// Needs the item's own id, and the path does not mention the template. Passing a template's id
// would compile just as well, since both are QString.
QCoro::Task<core::RestResult> SablonApi::sablonKalemGuncelle(QString kalemId, KalemValues values)
{
    if (core::idMissing(kalemId))
        return core::notSent(kEvrakChecks, sablonLines("Şablon kalemi güncelleme"));
    return core::checkedCall(
        kEvrakChecks,
        patchOrdered(sablonPath(), core::withId(QStringLiteral("sablon/kalem/guncelle/"), kalemId),
                     kalemGuncelleBody(values)),
        sablonLines("Şablon kalemi güncelleme"));
}

// Addresses a single item by its own id; sablonSil is the call for a whole template.
QCoro::Task<core::RestResult> SablonApi::sablonKalemSil(QString kalemId)
{
    if (core::idMissing(kalemId))
        return core::notSent(kEvrakChecks, sablonLines("Şablon kalemi silme"));
    return core::checkedCall(
        kEvrakChecks, del(sablonPath(), core::withId(QStringLiteral("sablon/kalem/sil/"), kalemId)),
        sablonLines("Şablon kalemi silme"));
}

} // namespace evraktakip
