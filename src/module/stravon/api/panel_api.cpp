/*
 * Sends the dashboard request as a GET under the fixed panel path; the branch stays optional down
 * to the query builder, so a missing one remains distinct from an empty text.
 */
#include "module/stravon/api/panel_api.h"

#include "core/api/wire_query.h"
#include "module/stravon/stravon_constants.h"

namespace stravon {

QCoro::Task<core::RestResult> Panelapi::getHomePage(std::optional<QString> branchId,
                                                    QString version)
{
    return get(QString(path::panel),
               core::withQuery(QStringLiteral("home-page"),
                               {{QStringLiteral("branch"), std::move(branchId)},
                                {QStringLiteral("versiyon"), std::move(version)}}));
}

} // namespace stravon
