#pragma once

// What the follow-up routes (crm_takip_routes.cpp) and the call routes (crm_arama_routes.cpp)
// share: a page of rows in the report framework's form and the reader of a named catalogue
// record.

#include "standin/body_readers.h"
#include "standin/router.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

namespace standin {
namespace crm {

//! The page ?limit=&skip= asks for of `rows`, as {"items", "totalCount"}; without a "limit"
//! `defaultLimit` rows (0: every row).
inline Reply crmItemsPage(const RequestContext &context, const QList<QJsonObject> &rows,
                          qint64 defaultLimit)
{
    const QueryPage page =
        queryPage(context.query, {.defaultLimit = defaultLimit, .maxLimit = 1000});
    QJsonArray items;
    for (qsizetype i = page.begin(rows.size()); i < page.end(rows.size()); ++i)
        items.append(rows.at(i));
    return ok({{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), int(rows.size())}});
}

//! The CrudHooks::read of a record that is only a name: required, refused with `blank`.
inline auto crmNameReader(QString blank)
{
    return [blank](const RequestContext &context, const Record *) {
        return QJsonObject{{QStringLiteral("name"),
                            requireText(context.body, QStringLiteral("name"),
                                        {.maxLength = textlimit::kName, .refusal = blank})}};
    };
}

} // namespace crm
} // namespace standin
