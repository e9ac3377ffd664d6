/*
 * Lists, adds, renames and deletes special codes. Each method builds its request and hands it to
 * core::checkedCall together with its log texts and the shared kEvrakChecks; the two that need an
 * identifier go to core::notSent when it is missing. Failures therefore reach the caller as
 * exceptions from the awaited task, unlike in the member documents' client, which returns them as
 * results.
 */
#include "module/evraktakip/api/ozel_kod_api.h"

#include "core/api/wire_query.h"
#include "core/model/ordered_json.h"
#include "module/evraktakip/api/evrak_api_log.h"
#include "module/evraktakip/evraktakip_constants.h"

namespace evraktakip {

namespace {

QString modulePath()
{
    return QString(kModuleName);
}

// The one body that both adding and renaming send.
core::OrderedJsonObject nameBody(const QString &name)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), name);
    return body;
}

} // namespace

QCoro::Task<core::RestResult> OzelKodApi::getOzelKodlar(std::optional<int> limit,
                                                        std::optional<int> skip)
{
    core::WireQuery query;
    // Tests whether a value was given, not whether it is nonzero: a limit of 0 goes out as "0".
    if (limit)
        query.append({QStringLiteral("limit"), QString::number(*limit)});
    if (skip)
        query.append({QStringLiteral("skip"), QString::number(*skip)});
    return core::checkedCall(
        kEvrakChecks, get(modulePath(), core::withQuery(QStringLiteral("ozelkod/list"), query)),
        {QStringLiteral("Özel kod listesi getirme hatası: "),
         QStringLiteral("Özel kod listesi API hatası: ")});
}

// The name is sent as given; an empty one is not stopped here.
QCoro::Task<core::RestResult> OzelKodApi::ozelKodEkle(QString name)
{
    return core::checkedCall(
        kEvrakChecks, postOrdered(modulePath(), QStringLiteral("ozelkod/ekle"), nameBody(name)),
        {QStringLiteral("Özel kod ekleme hatası: "), QStringLiteral("Özel kod ekleme API hatası: "),
         QStringLiteral("Özel kod başarıyla eklendi: ") + name});
}

// The name comes before the id here, while SablonApi::sablonGuncelle takes the id first. Both are
// QString, so swapped arguments would still compile.
QCoro::Task<core::RestResult> OzelKodApi::ozelKodGuncelle(QString name, QString id)
{
    // Built before the check because both outcomes need the texts; a single branch runs, so they
    // are moved once.
    core::CallLines lines{QStringLiteral("Özel kod güncelleme hatası: "),
                          QStringLiteral("Özel kod güncelleme API hatası: "),
                          QStringLiteral("Özel kod başarıyla güncellendi: ") + name};
    if (core::idMissing(id))
        return core::notSent(kEvrakChecks, std::move(lines));
    return core::checkedCall(kEvrakChecks,
                             patchOrdered(modulePath(),
                                          core::withId(QStringLiteral("ozelkod/guncelle/"), id),
                                          nameBody(name)),
                             std::move(lines));
}

QCoro::Task<core::RestResult> OzelKodApi::ozelKodSil(QString id)
{
    // The success line names the id, as the code's name is not known here.
    core::CallLines lines{QStringLiteral("Özel kod silme hatası: "),
                          QStringLiteral("Özel kod silme API hatası: "),
                          QStringLiteral("Özel kod başarıyla silindi: ") + id};
    if (core::idMissing(id))
        return core::notSent(kEvrakChecks, std::move(lines));
    return core::checkedCall(kEvrakChecks,
                             del(modulePath(), core::withId(QStringLiteral("ozelkod/sil/"), id)),
                             std::move(lines));
}

} // namespace evraktakip
