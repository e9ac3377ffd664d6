#include "report/model/prepared_rows.h"

namespace report {

PreparedRows PreparedRows::fromArray(const QJsonArray &items)
{
    PreparedRows prepared;
    prepared.rows.reserve(items.size());
    for (const QJsonValue item : items)
        prepared.rows.append(item.toObject());
    prepared.rowById = indexOf(prepared.rows);
    return prepared;
}

QHash<QString, int> PreparedRows::indexOf(const QList<QJsonObject> &rows, int from)
{
    QHash<QString, int> index;
    index.reserve(rows.size() - from);
    for (int row = from; row < rows.size(); ++row) {
        const QString id = rows.at(row).value(QLatin1String("objectId")).toString();
        if (!id.isEmpty())
            index.insert(id, row);
    }
    return index;
}

} // namespace report
