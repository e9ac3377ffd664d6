/*
 * Fetches pages of three document reports that differ in their endpoint alone. The public methods
 * pass their endpoint to report, which appends the query built by raporQuery and returns the reply
 * unchecked.
 */
#include "module/evraktakip/api/evrak_takip_rapor_api.h"

#include "module/evraktakip/api/evrak_islemleri_api.h"
#include "module/evraktakip/evraktakip_constants.h"

namespace evraktakip {

// Page values are sent even when zero, while empty filters are left out. A limit of 20, a skip of
// 40, an empty name and the branch "b1" give limit=20, skip=40, branch=b1.
core::WireQuery raporQuery(qint64 limit, qint64 skip, const RaporQuery &query)
{
    core::WireQuery wire{{QStringLiteral("limit"), QString::number(limit)},
                         {QStringLiteral("skip"), QString::number(skip)}};
    if (query.name && !query.name->isEmpty())
        wire.append({QStringLiteral("name"), *query.name});
    if (query.branchId && !query.branchId->isEmpty())
        wire.append({QStringLiteral("branch"), *query.branchId});
    // localDateText returns an empty text for an invalid date, so this test keeps a "startDate"
    // without a value out of the query.
    if (query.startDate && query.startDate->isValid())
        wire.append({QStringLiteral("startDate"), localDateText(query.startDate)});
    if (query.endDate && query.endDate->isValid())
        wire.append({QStringLiteral("endDate"), localDateText(query.endDate)});
    return wire;
}

// Not a coroutine: the query is turned into text before this returns, so the reference to the
// caller's parameter is not needed afterwards. The endpoint is read as Latin-1, so keep it to
// plain ASCII.
QCoro::Task<core::RestResult> EvrakTakipRaporApi::report(const char *endpoint, qint64 limit,
                                                         qint64 skip, const RaporQuery &query)
{
    return get(QString(kModuleName),
               core::withQuery(QString::fromLatin1(endpoint), raporQuery(limit, skip, query)));
}

QCoro::Task<core::RestResult> EvrakTakipRaporApi::getDosyasiEksikEvraklar(qint64 limit, qint64 skip,
                                                                          RaporQuery query)
{
    return report("dosyasi-eksik-evraklar", limit, skip, query);
}

QCoro::Task<core::RestResult> EvrakTakipRaporApi::getEvrakUyarilari(qint64 limit, qint64 skip,
                                                                    RaporQuery query)
{
    return report("evrak-uyarilari", limit, skip, query);
}

QCoro::Task<core::RestResult> EvrakTakipRaporApi::getSuresiDolanEvraklar(qint64 limit, qint64 skip,
                                                                         RaporQuery query)
{
    return report("suresi-dolan-evraklar", limit, skip, query);
}

} // namespace evraktakip
