/*
 * Builds the requests for listing, adding, looking up and deleting plates and hands each to
 * core::checkedCall with its own log lines. None of the methods is a coroutine: each assembles its
 * request during the call and returns the task it gets. Lookup and deletion test their path value
 * first, because without it the path would name no plate or record.
 */
#include "module/plaka/api/plaka_api.h"

#include "core/api/checked_call.h"
#include "core/api/wire_query.h"
#include "core/model/ordered_json.h"
#include "module/plaka/plaka_constants.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPlakaApi, "stravon.plaka.api")

namespace plaka {

namespace {

const core::CallChecks kPlakaChecks{lcPlakaApi};

} // namespace

QCoro::Task<core::RestResult> PlakaApi::getPlakaList(int limit, int skip,
                                                     std::optional<QString> branch)
{
    core::WireQuery query{{QStringLiteral("limit"), QString::number(limit)},
                          {QStringLiteral("skip"), QString::number(skip)}};
    // A branch that is given but empty is still sent; only an absent one drops the parameter.
    if (branch)
        query.append({QStringLiteral("branch"), *branch});
    return core::checkedCall(
        kPlakaChecks, get(QString(kModulePath), core::withQuery(QStringLiteral("liste"), query)),
        {QStringLiteral("Plaka listesi getirme hatası: "),
         QStringLiteral("Plaka listesi API hatası: ")});
}

QCoro::Task<core::RestResult> PlakaApi::plakaEkle(QString plaka, QString userId)
{
    core::OrderedJsonObject body;
    // Only the body is lower-cased: for "34ABC12" it carries "34abc12", while the success line
    // keeps the caller's spelling.
    body.insert(QStringLiteral("plaka"), plaka.toLower());
    const QString endpoint =
        userId.isEmpty() ? QStringLiteral("ekle") : core::withId(QStringLiteral("ekle/"), userId);
    return core::checkedCall(kPlakaChecks, postOrdered(QString(kModulePath), endpoint, body),
                             {QStringLiteral("Plaka ekleme hatası: "),
                              QStringLiteral("Plaka ekleme API hatası: "),
                              QStringLiteral("Plaka başarıyla eklendi: ") + plaka});
}

QCoro::Task<core::RestResult> PlakaApi::plakaSorgula(QString plaka)
{
    // Built ahead of the check because the refused and the sent lookup both need them. The plate
    // is not lower-cased here; the notifier does that before it calls.
    core::CallLines lines{QStringLiteral("Plaka sorgulama hatası: "),
                          QStringLiteral("Plaka sorgulama API hatası: ")};
    if (core::idMissing(plaka))
        return core::notSent(kPlakaChecks, std::move(lines));
    return core::checkedCall(
        kPlakaChecks, get(QString(kModulePath), core::withId(QStringLiteral("sorgula/"), plaka)),
        std::move(lines));
}

QCoro::Task<core::RestResult> PlakaApi::plakaSil(QString id)
{
    core::CallLines lines{QStringLiteral("Plaka silme hatası: "),
                          QStringLiteral("Plaka silme API hatası: "),
                          QStringLiteral("Plaka başarıyla silindi: ") + id};
    // Without this an empty id would ask for "sil/" alone.
    if (core::idMissing(id))
        return core::notSent(kPlakaChecks, std::move(lines));
    return core::checkedCall(kPlakaChecks,
                             del(QString(kModulePath), core::withId(QStringLiteral("sil/"), id)),
                             std::move(lines));
}

} // namespace plaka
