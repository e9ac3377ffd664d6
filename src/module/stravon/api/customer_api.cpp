/*
 * Builds the paged member query and sends it as a GET under the stored module path.
 */
#include "module/stravon/api/customer_api.h"

#include "core/api/wire_query.h"

namespace stravon {

QCoro::Task<core::RestResult>
CustomerApi::getAntronorlerdenMusteriler(std::optional<QString> branch, QString coachId,
                                         QString customerType, qint64 limit, qint64 skip)
{
    // The list order is the order on the wire. Numbers travel as decimal text, so a limit of 20
    // and a skip of 40 give "limit=20" and "skip=40".
    return get(m_modulePath,
               core::withQuery(QStringLiteral("antrenorlerden-musteriler"),
                               {{QStringLiteral("limit"), QString::number(limit)},
                                {QStringLiteral("skip"), QString::number(skip)},
                                {QStringLiteral("branch"), std::move(branch)},
                                {QStringLiteral("coachId"), std::move(coachId)},
                                {QStringLiteral("customerType"), std::move(customerType)}}));
}

} // namespace stravon
