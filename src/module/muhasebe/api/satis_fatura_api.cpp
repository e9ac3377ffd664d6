/*
 * Both list calls pick only their endpoint name; the shared page function adds the paging and
 * branch values to the address and sends the GET.
 */
#include "module/muhasebe/api/satis_fatura_api.h"

#include "core/api/wire_query.h"

namespace muhasebe {

QCoro::Task<core::RestResult> SatisFaturaApi::page(QString endpoint, QString branchId, int limit,
                                                   int skip)
{
    // The paging numbers become decimal text, so limit 50 and skip 100 go in as "50" and "100".
    // The branch goes in as given, without a check for an empty one.
    const core::WireQuery query{{QStringLiteral("limit"), QString::number(limit)},
                                {QStringLiteral("skip"), QString::number(skip)},
                                {QStringLiteral("branch"), branchId}};
    return get(kModulePath, core::withQuery(std::move(endpoint), query));
}

QCoro::Task<core::RestResult> SatisFaturaApi::getSatisFaturalari(QString branchId, int limit,
                                                                 int skip)
{
    return page(QStringLiteral("satis-faturalari"), std::move(branchId), limit, skip);
}

QCoro::Task<core::RestResult> SatisFaturaApi::getTaslakSatisFaturalari(QString branchId, int limit,
                                                                       int skip)
{
    return page(QStringLiteral("taslak-satis-faturalari"), std::move(branchId), limit, skip);
}

} // namespace muhasebe
