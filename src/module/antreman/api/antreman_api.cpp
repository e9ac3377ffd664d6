/*
 * Turns each call of the three training clients into one request: a method builds an endpoint from
 * a fixed word, with an id or a query where needed, and awaits the inherited get, postOrdered,
 * patchOrdered or del under its class's modulePath(). Methods that put an id in the path test it
 * first and fail with the missingId() text before an endpoint is built. The reports share
 * raporQuery, which fixes the order and presence of their parameters. No method here stores
 * anything in its object, so one call does not prepare another.
 */
#include "module/antreman/api/antreman_api.h"

#include "core/api/wire_query.h"
#include "core/i18n/lang.h"

namespace antreman {

namespace {

// Gives only the message text, which each caller wraps in RestResult::failure. It is looked up on
// every call and not cached here.
QString missingId()
{
    return core::Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
}

core::OrderedJsonObject nameBody(const QString &name)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), name);
    return body;
}

// Lays out skip, limit, startDate, expiryDate and branch in that order, the last three only when
// they have a value. Limit 30, skip 60 and branch "b1" give skip=60, limit=30, branch=b1. With
// withDates false, dates set on the query are dropped without notice.
core::WireQuery raporQuery(const RaporQuery &query, bool withDates)
{
    core::WireQuery wire{{QStringLiteral("skip"), QString::number(query.skip)},
                         {QStringLiteral("limit"), QString::number(query.limit)}};
    if (withDates && query.startDate)
        wire.append({QStringLiteral("startDate"), raporDateText(*query.startDate)});
    if (withDates && query.expiryDate)
        wire.append({QStringLiteral("expiryDate"), raporDateText(*query.expiryDate)});
    // An empty branch counts as no filter, just like an absent one, so the key is left out instead
    // of being sent blank.
    if (query.branch && !query.branch->isEmpty())
        wire.append({QStringLiteral("branch"), *query.branch});
    return wire;
}

} // namespace

QString raporDateText(const QDateTime &value)
{
    // The conversion has to come before the formatting because the pattern carries no offset: on a
    // machine at UTC+3, 21:00 UTC is written as 00:00:00.000 of the next day.
    return value.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString AntremanApi::modulePath()
{
    return QStringLiteral("antreman");
}

QCoro::Task<core::RestResult> AntremanApi::getAntremanHome(std::optional<QString> branch)
{
    const core::WireQuery query{{QStringLiteral("branch"), std::move(branch)}};
    const QString endpoint = core::withQuery(QStringLiteral("home-page"), query);
    co_return co_await get(modulePath(), endpoint);
}

QCoro::Task<core::RestResult> AntremanApi::getKasGruplari()
{
    co_return co_await get(modulePath(), QStringLiteral("kas-gruplari"));
}

QCoro::Task<core::RestResult> AntremanApi::kasGrubuEkle(QString name)
{
    core::OrderedJsonObject body = nameBody(name);
    co_return co_await postOrdered(modulePath(), QStringLiteral("kas-grubu-ekle"), std::move(body));
}

// The parameters are taken by value so that the coroutine frame owns them; a reference could
// dangle once the task is suspended and the caller's argument is gone.
QCoro::Task<core::RestResult> AntremanApi::kasGrubuGuncelle(QString id, QString name)
{
    if (core::idMissing(id))
        co_return core::RestResult::failure(missingId());
    core::OrderedJsonObject body = nameBody(name);
    const QString endpoint = core::withId(QStringLiteral("kas-grubu-guncelle/"), id);
    co_return co_await patchOrdered(modulePath(), endpoint, std::move(body));
}

QCoro::Task<core::RestResult> AntremanApi::kasGrubuSil(QString id)
{
    if (core::idMissing(id))
        co_return core::RestResult::failure(missingId());
    co_return co_await del(modulePath(), core::withId(QStringLiteral("kas-grubu-sil/"), id));
}

QCoro::Task<core::RestResult> AntremanApi::sistemHareketler(QString groupId)
{
    if (core::idMissing(groupId))
        co_return core::RestResult::failure(missingId());
    co_return co_await get(modulePath(),
                           core::withId(QStringLiteral("sistem-hareketler/"), groupId));
}

QCoro::Task<core::RestResult> AntremanApi::getKasGrubuHareketleri(QString groupId)
{
    if (core::idMissing(groupId))
        co_return core::RestResult::failure(missingId());
    co_return co_await get(modulePath(), core::withId(QStringLiteral("hareketler/"), groupId));
}

QCoro::Task<core::RestResult> AntremanApi::hareketAra(QString text)
{
    // The text is not tested here: an empty one goes to withQuery like any other, unlike an id
    // bound for a path.
    const core::WireQuery query{{QStringLiteral("str"), text}};
    const QString endpoint = core::withQuery(QStringLiteral("hareket-ara"), query);
    co_return co_await get(modulePath(), endpoint);
}

QCoro::Task<core::RestResult> AntremanApi::hareketEkle(core::OrderedJsonObject exercise)
{
    co_return co_await postOrdered(modulePath(), QStringLiteral("hareket-ekle"),
                                   std::move(exercise));
}

QCoro::Task<core::RestResult> AntremanApi::hareketGuncelle(QString id,
                                                           core::OrderedJsonObject exercise)
{
    if (core::idMissing(id))
        co_return core::RestResult::failure(missingId());
    co_return co_await patchOrdered(
        modulePath(), core::withId(QStringLiteral("hareket-guncelle/"), id), std::move(exercise));
}

QCoro::Task<core::RestResult> AntremanApi::hareketDbGuncelle()
{
    co_return co_await get(modulePath(), QStringLiteral("update-antremanlar"));
}

QString AntremanRaporApi::modulePath()
{
    return QStringLiteral("antreman/rapor");
}

QCoro::Task<core::RestResult> AntremanRaporApi::getHicPlanAlmamislar(RaporQuery query)
{
    const QString endpoint =
        core::withQuery(QStringLiteral("hic-plan-almamislar"), raporQuery(query, false));
    co_return co_await get(modulePath(), endpoint);
}

QCoro::Task<core::RestResult> AntremanRaporApi::getPlaniBitenler(RaporQuery query)
{
    const QString endpoint =
        core::withQuery(QStringLiteral("plani-bitenler"), raporQuery(query, false));
    co_return co_await get(modulePath(), endpoint);
}

QCoro::Task<core::RestResult> AntremanRaporApi::getSonVerilenPlanlar(RaporQuery query)
{
    // The one report that passes true, so only here do the query's startDate and expiryDate go
    // out.
    const QString endpoint =
        core::withQuery(QStringLiteral("son-verilen-planlar"), raporQuery(query, true));
    co_return co_await get(modulePath(), endpoint);
}

QString AntrenorApi::modulePath()
{
    return QStringLiteral("antreman/antrenor");
}

QCoro::Task<core::RestResult> AntrenorApi::antrenorSubeEkle(QString userId, QString branchId)
{
    // Both ids travel in the body and not in the path, so there is no idMissing test and they are
    // sent as given.
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("userId"), userId);
    body.insert(QStringLiteral("branchId"), branchId);
    co_return co_await postOrdered(modulePath(), QStringLiteral("sube-ekle"), std::move(body));
}

QCoro::Task<core::RestResult> AntrenorApi::antrenorSubeSil(QString userId, QString branchId)
{
    // The delete call takes no body here, so the pair that identifies the link goes into the query
    // string.
    const core::WireQuery query{{QStringLiteral("userId"), userId},
                                {QStringLiteral("branchId"), branchId}};
    const QString endpoint = core::withQuery(QStringLiteral("sube-sil"), query);
    co_return co_await del(modulePath(), endpoint);
}

} // namespace antreman
