/*
 * Turns the "items" of a reply into row objects and a hash from "objectId" to row number.
 */
#include "report/model/prepared_rows.h"

namespace report {

PreparedRows PreparedRows::fromArray(const QJsonArray &items)
{
    PreparedRows prepared;
    prepared.rows = objectsOf(items);
    prepared.rowById = indexOf(prepared.rows);
    return prepared;
}

QList<QJsonObject> PreparedRows::objectsOf(const QJsonArray &items)
{
    QList<QJsonObject> rows;
    rows.reserve(items.size());
    // An item that is no object becomes an empty row, so row numbers stay those of the array.
    for (const QJsonValue item : items)
        rows.append(item.toObject());
    return rows;
}

QHash<QString, int> PreparedRows::indexOf(const QList<QJsonObject> &rows, int from)
{
    QHash<QString, int> index;
    index.reserve(rows.size() - from);
    // Rows without a text id are skipped; ids a, b, a give a at 2 and b at 1.
    for (int row = from; row < rows.size(); ++row) {
        const QString id = rows.at(row).value(QLatin1String("objectId")).toString();
        if (!id.isEmpty())
            index.insert(id, row);
    }
    return index;
}

} // namespace report
