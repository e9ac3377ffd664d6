/*
 * Builds the absence report's query and returns the request layer's task as it is, without
 * awaiting or reading the reply.
 */
#include "module/geciskontrol/api/gecis_kontrol_rapor_api.h"

#include "module/geciskontrol/api/geciskontrol_wire.h"
#include "module/geciskontrol/geciskontrol_constants.h"

namespace geciskontrol {

QCoro::Task<core::RestResult> GecisKontrolRaporApi::devamsizliklar(std::optional<QString> branch,
                                                                   int dayCount, int limit,
                                                                   std::optional<int> maxDay,
                                                                   int skip, QString status)
{
    // The keys keep this order, which differs from the parameters' order. With `maxDay` 30 the
    // value is "30"; with none it is a bare key. The explicit `std::optional<QString>` gives both
    // branches of the conditional one type, without which it would not compile.
    return get(
        QString(path::rapor),
        withQuery(QStringLiteral("devamsizliklar"),
                  {{QStringLiteral("branch"), branch},
                   {QStringLiteral("dayCount"), QString::number(dayCount)},
                   {QStringLiteral("status"), status},
                   {QStringLiteral("limit"), QString::number(limit)},
                   {QStringLiteral("skip"), QString::number(skip)},
                   {QStringLiteral("maxDay"),
                    maxDay ? std::optional<QString>(QString::number(*maxDay)) : std::nullopt}}));
}

} // namespace geciskontrol
