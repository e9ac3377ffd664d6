/*
 * Turns each call of the two POS clients into one HTTP request: a module path, an endpoint with
 * its encoded id or query, and an ordered body where data is written. The methods are not
 * coroutines themselves; they return the request layer's task unchanged and keep no state here. A
 * call that puts an id into its path checks that id first and answers with a ready failure instead
 * of a request. The statement and the log share one builder for paging and dates.
 */
#include "module/sanalPos/api/sanal_pos_api.h"

#include "core/api/wire_query.h"
#include "core/i18n/lang.h"
#include "module/sanalPos/sanalPos_constants.h"

namespace sanalPos {

namespace {

QString posPath()
{
    return QString(kModuleName);
}

QString linkPath()
{
    return QString(kLinkPath);
}

// Awaits nothing; it is a coroutine so that a refusal has the same task type as a real request and
// callers can await both alike.
QCoro::Task<core::RestResult> refusedWithoutId()
{
    co_return core::RestResult::failure(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
}

// An invalid date is folded into "not set", because `toString` would turn it into an empty text,
// which is a value and not an absent one.
std::optional<QString> isoOrBare(const std::optional<QDateTime> &moment)
{
    if (!moment || !moment->isValid())
        return std::nullopt;
    // The moment keeps its own time spec: a UTC time ends in "Z", a local one carries no offset.
    return moment->toString(Qt::ISODateWithMs);
}

// A default `RaporSorgusu` gives limit "30", skip "0" and two dates without a value.
core::WireQuery pageQuery(const RaporSorgusu &sorgu)
{
    return {{QStringLiteral("limit"), QString::number(sorgu.limit)},
            {QStringLiteral("skip"), QString::number(sorgu.skip)},
            {QStringLiteral("startDate"), isoOrBare(sorgu.startDate)},
            {QStringLiteral("expiryDate"), isoOrBare(sorgu.expiryDate)}};
}

} // namespace

QCoro::Task<core::RestResult> SanalPosApi::sanalPoslar()
{
    return get(posPath(), QStringLiteral("list"));
}

QCoro::Task<core::RestResult> SanalPosApi::sanalPosEkle(core::OrderedJsonObject body)
{
    return postOrdered(posPath(), QStringLiteral("ekle"), std::move(body));
}

QCoro::Task<core::RestResult> SanalPosApi::sanalPosGuncelle(QString id,
                                                            core::OrderedJsonObject body)
{
    // Checked before the path is built, since an empty id would leave "guncelle/" naming no
    // record.
    if (core::idMissing(id))
        return refusedWithoutId();
    return patchOrdered(posPath(), core::withId(QStringLiteral("guncelle/"), id), std::move(body));
}

QCoro::Task<core::RestResult> SanalPosApi::bankaHesaplari()
{
    return get(posPath(), QStringLiteral("banka-hesaplari"));
}

QCoro::Task<core::RestResult> SanalPosApi::dokum(QString sanalPosId, RaporSorgusu sorgu)
{
    // The account is a filter here and not a path segment, so an empty one is legal and does not
    // pass through `idMissing`.
    core::WireQuery query{{QStringLiteral("sanalPosId"), sanalPosId}};
    query.append(pageQuery(sorgu));
    return get(posPath(), core::withQuery(QStringLiteral("dokum"), query));
}

QCoro::Task<core::RestResult> SanalPosApi::loglar(RaporSorgusu sorgu)
{
    return get(posPath(), core::withQuery(QStringLiteral("loglar"), pageQuery(sorgu)));
}

QCoro::Task<core::RestResult> SanalPosLinkApi::hazirlik(QString memberId)
{
    if (core::idMissing(memberId))
        return refusedWithoutId();
    return get(linkPath(), core::withId(QStringLiteral("hazirlik/"), memberId));
}

QCoro::Task<core::RestResult> SanalPosLinkApi::linkOlustur(core::OrderedJsonObject body)
{
    return postOrdered(linkPath(), QStringLiteral("olustur"), std::move(body));
}

QCoro::Task<core::RestResult> SanalPosLinkApi::linkler()
{
    return get(linkPath(), QStringLiteral("list"));
}

QCoro::Task<core::RestResult> SanalPosLinkApi::gecersizLinkler()
{
    return get(linkPath(), QStringLiteral("gecersiz-list"));
}

QCoro::Task<core::RestResult> SanalPosLinkApi::tamamlananLinkler()
{
    return get(linkPath(), QStringLiteral("tamamlanan-list"));
}

QCoro::Task<core::RestResult> SanalPosLinkApi::iptal(QString id)
{
    if (core::idMissing(id))
        return refusedWithoutId();
    return del(linkPath(), core::withId(QStringLiteral("iptal/"), id));
}

} // namespace sanalPos
