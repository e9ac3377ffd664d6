#include "standin/plate_columns.h"

#include "standin/record_store.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace standin::platecolumns {

QList<ledger::StoredColumn> storedColumns()
{
    return {
        {kPlate, QStringLiteral("TEXT GENERATED ALWAYS AS (CASE WHEN class = 'Plaka'"
                                " THEN json_extract(fields, '$.plaka') END) VIRTUAL")},
        {QStringLiteral("pl_branch"),
         QStringLiteral("TEXT GENERATED ALWAYS AS (CASE WHEN class = 'Plaka'"
                        " THEN json_extract(fields, '$.branchId') END) VIRTUAL")},
        {QStringLiteral("pl_state"),
         QStringLiteral("TEXT GENERATED ALWAYS AS (CASE WHEN class = 'Plaka' THEN CASE"
                        " WHEN json_extract(fields, '$.remove') THEN 'removed'"
                        " WHEN coalesce(json_extract(fields, '$.userId'), '') = ''"
                        " THEN 'unassigned' ELSE 'active' END END) VIRTUAL")},
    };
}

QStringList storedIndexStatements()
{
    return {
        QStringLiteral("CREATE INDEX IF NOT EXISTS plates_by_text ON records"
                       " (tenant, class, pl_plate) WHERE class = 'Plaka'"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS plates_by_branch_state ON records"
                       " (tenant, class, pl_branch, pl_state) WHERE class = 'Plaka'"),
    };
}

PlateCounts countPlates(const RecordStore &store, const QString &tenant,
                        const std::optional<QSet<QString>> &branches)
{
    PlateCounts counts;
    if (branches && branches->isEmpty())
        return counts;
    // The class is written out: the partial index is taken only for the same literal.
    QString sql = QStringLiteral("SELECT pl_state, COUNT(*) FROM records"
                                 " WHERE tenant = ? AND class = 'Plaka'");
    QVariantList values{tenant};
    if (branches) {
        QStringList marks;
        for (const QString &branch : *branches) {
            marks << QStringLiteral("?");
            values << branch;
        }
        sql += QStringLiteral(" AND pl_branch IN (") + marks.join(u',') + u')';
    }
    sql += QStringLiteral(" GROUP BY pl_state");
    QSqlQuery query(store.database());
    query.prepare(sql);
    for (const QVariant &value : std::as_const(values))
        query.addBindValue(value);
    if (!query.exec())
        throw StoreError("plates: count failed: " + query.lastError().text().toStdString());
    while (query.next()) {
        const QString state = query.value(0).toString();
        const qint64 count = query.value(1).toLongLong();
        if (state == QLatin1String("removed")) {
            counts.removed += count;
        } else {
            counts.active += count;
            if (state == QLatin1String("unassigned"))
                counts.unassigned += count;
        }
    }
    return counts;
}

} // namespace standin::platecolumns
