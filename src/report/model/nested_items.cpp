/*
 * Looks only at the first element to decide whether the rows sit one level deeper, and returns
 * either those or the input unchanged.
 */
#include "report/model/nested_items.h"

#include <QJsonArray>

namespace report {

namespace {

QList<QJsonObject> objectsOf(const QJsonArray &array)
{
    QList<QJsonObject> rows;
    rows.reserve(array.size());
    for (const QJsonValue &value : array) {
        if (value.isObject())
            rows.append(value.toObject());
    }
    return rows;
}

} // namespace

QList<QJsonObject> unwrapNestedItems(const QList<QJsonObject> &items)
{
    // `first` below needs at least one element.
    if (items.isEmpty())
        return items;
    const QJsonObject &first = items.first();
    const QJsonValue results = first.value(QStringLiteral("results"));
    if (results.isObject() && results.toObject().value(QStringLiteral("items")).isArray())
        return objectsOf(results.toObject().value(QStringLiteral("items")).toArray());
    // An empty list counts too: {"items": []} gives no rows, not the wrapper itself.
    if (first.value(QStringLiteral("items")).isArray())
        return objectsOf(first.value(QStringLiteral("items")).toArray());
    return items;
}

} // namespace report
