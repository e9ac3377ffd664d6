/*
 * Derives a plate's text, branch and state from its stored JSON through SQLite computed columns,
 * and reads plates back through them. RecordStore adds the columns first and then runs the index
 * statements, since the index, the count table's first filling and the triggers all use them. From
 * then on the triggers adjust plate_counts within the statement that writes a record, so the
 * counting function sums a few rows, while the gate's lookup goes through the plate index to the
 * record itself. Both run on the store connection of the calling thread.
 */
#include "standin/plate_columns.h"

#include "standin/record_store.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace standin::platecolumns {

// VIRTUAL matters: SQLite's ALTER TABLE can add a computed column to an existing table only in
// that form. A column already present is skipped by name, so an edited definition does not reach a
// file that has the old one.
QList<ledger::StoredColumn> storedColumns()
{
    // The order of the state's cases decides: with "remove" true and no "userId" a plate is
    // 'removed', not 'unassigned'. A missing "userId" and an empty one count alike through
    // coalesce.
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

// These run at every open, so each must be repeatable: the filling inserts nothing once
// plate_counts has a row, or a reopening would collide with the counts already there.
QStringList storedIndexStatements()
{
    // A missing branch is counted under '', because NULL would break NOT NULL and match no row on
    // a later decrement. An update takes one from the old row and adds one to the new: giving an
    // unassigned plate a member moves 1 from 'unassigned' to 'active', and an unrelated edit nets
    // zero.
    return {
        QStringLiteral("CREATE INDEX IF NOT EXISTS plates_by_text ON records"
                       " (tenant, class, pl_plate) WHERE class = 'Plaka'"),
        // The counts by branch and state, kept by the database itself on every write of a plate
        // (seeding, the routes, test control alike); filled from the plates of a file made
        // before it.
        QStringLiteral("CREATE TABLE IF NOT EXISTS plate_counts (tenant TEXT NOT NULL,"
                       " branch TEXT NOT NULL, state TEXT NOT NULL, n INTEGER NOT NULL,"
                       " PRIMARY KEY (tenant, branch, state))"),
        QStringLiteral("INSERT INTO plate_counts SELECT tenant, coalesce(pl_branch, ''), pl_state,"
                       " COUNT(*) FROM records WHERE class = 'Plaka'"
                       " AND NOT EXISTS (SELECT 1 FROM plate_counts) GROUP BY 1, 2, 3"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS plate_counts_insert AFTER INSERT ON records"
                       " WHEN NEW.class = 'Plaka' BEGIN"
                       " INSERT INTO plate_counts VALUES"
                       " (NEW.tenant, coalesce(NEW.pl_branch, ''), NEW.pl_state, 1)"
                       " ON CONFLICT (tenant, branch, state) DO UPDATE SET n = n + 1; END"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS plate_counts_delete AFTER DELETE ON records"
                       " WHEN OLD.class = 'Plaka' BEGIN"
                       " UPDATE plate_counts SET n = n - 1 WHERE tenant = OLD.tenant"
                       " AND branch = coalesce(OLD.pl_branch, '') AND state = OLD.pl_state; END"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS plate_counts_update AFTER UPDATE ON records"
                       " WHEN OLD.class = 'Plaka' OR NEW.class = 'Plaka' BEGIN"
                       " UPDATE plate_counts SET n = n - 1 WHERE OLD.class = 'Plaka'"
                       " AND tenant = OLD.tenant AND branch = coalesce(OLD.pl_branch, '')"
                       " AND state = OLD.pl_state;"
                       " INSERT INTO plate_counts SELECT NEW.tenant, coalesce(NEW.pl_branch, ''),"
                       " NEW.pl_state, 1 WHERE NEW.class = 'Plaka'"
                       " ON CONFLICT (tenant, branch, state) DO UPDATE SET n = n + 1; END"),
    };
}

PlateCounts countPlates(const RecordStore &store, const QString &tenant,
                        const std::optional<QSet<QString>> &branches)
{
    PlateCounts counts;
    // No set means every branch; an empty set means none, so the answer is all zeros without a
    // query.
    if (branches && branches->isEmpty())
        return counts;
    QString sql = QStringLiteral("SELECT state, SUM(n) FROM plate_counts WHERE tenant = ?");
    QVariantList values{tenant};
    if (branches) {
        QStringList marks;
        // Placeholder and value are added together, keeping the bound values in step with the
        // marks, after the tenant's.
        for (const QString &branch : *branches) {
            marks << QStringLiteral("?");
            values << branch;
        }
        sql += QStringLiteral(" AND branch IN (") + marks.join(u',') + u')';
    }
    sql += QStringLiteral(" GROUP BY state");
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
            // Stored states are disjoint, the result's are not: rows active 5, unassigned 2,
            // removed 1 give active 7, unassigned 2, removed 1.
            counts.active += count;
            if (state == QLatin1String("unassigned"))
                counts.unassigned += count;
        }
    }
    return counts;
}

// A missing "remove" gives NULL, which coalesce turns into 0, so it sorts with the plates not
// removed and ahead of a removed one, even a newer one. The class is a literal so that the partial
// index can serve.
std::optional<FoundPlate> findPlate(const RecordStore &store, const QString &tenant,
                                    const QString &plate)
{
    // As the fields read them: "plaka" a text equal to the plate, "remove" true only as JSON
    // true, a member only for a "userId" text that is not empty, its name only as a text. Time
    // order is the stored text's, then the row's, as list() orders a class.
    static const QString sql = QStringLiteral(
        "SELECT p.tenant, p.class, p.objectId, p.fields, p.createdAt, p.updatedAt,"
        " CASE WHEN json_type(u.fields, '$.nameSurname') = 'text'"
        " THEN json_extract(u.fields, '$.nameSurname') END"
        " FROM records p LEFT JOIN records u ON u.tenant = p.tenant AND u.class = '_User'"
        " AND json_type(p.fields, '$.userId') = 'text' AND json_extract(p.fields, '$.userId') <> ''"
        " AND u.objectId = json_extract(p.fields, '$.userId')"
        " WHERE p.tenant = ? AND p.class = 'Plaka' AND p.pl_plate = ?"
        " AND json_type(p.fields, '$.plaka') = 'text'"
        " ORDER BY coalesce(json_type(p.fields, '$.remove') = 'true', 0), p.createdAt DESC,"
        " p.rowid DESC LIMIT 1");
    const std::shared_ptr<QSqlQuery> statement = store.preparedRead(sql);
    QSqlQuery &query = *statement;
    // One row read once: no copy of the rows kept for going back.
    query.setForwardOnly(true);
    query.bindValue(0, tenant);
    query.bindValue(1, plate);
    if (!query.exec())
        throw StoreError("plates: lookup failed: " + query.lastError().text().toStdString());
    std::optional<FoundPlate> found;
    // The first six columns follow the order recordFromRow reads; the seventh is the name, and
    // NULL there becomes an empty text.
    if (query.next())
        found = FoundPlate{RecordStore::recordFromRow(query), query.value(6).toString()};
    // Ends the read on the reused statement, after the row's values have been copied out.
    query.finish();
    return found;
}

} // namespace standin::platecolumns
