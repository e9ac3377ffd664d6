#include "standin/plan_columns.h"

namespace standin::plancolumns {

QList<ledger::StoredColumn> storedColumns()
{
    const QString given = QStringLiteral("(CASE json_type(fields, '$.verilisTarih')"
                                         " WHEN 'text' THEN json_extract(fields, '$.verilisTarih')"
                                         " WHEN 'object' THEN json_extract(fields, "
                                         "'$.verilisTarih.iso') END)");
    // The calendar check runs only on a text that starts like a date (CASE keeps the order), so
    // no stored text ever reaches date() as one of its keywords ("now"). date() alone takes any
    // day up to 31 in any month; through julianday() "2026-02-30" comes back as another day.
    const QString calendar =
        QStringLiteral("(CASE WHEN %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'"
                       " THEN (CASE WHEN date(julianday(substr(%1, 1, 10))) = substr(%1, 1, 10)"
                       " THEN %1 END) END)")
            .arg(given);
    return {
        {kGiven, QStringLiteral("TEXT GENERATED ALWAYS AS (CASE WHEN class = 'BeslenmePlan'"
                                " THEN coalesce(") +
                     calendar + QStringLiteral(", createdAt) END) VIRTUAL")},
    };
}

QStringList storedIndexStatements()
{
    return {
        QStringLiteral("CREATE INDEX IF NOT EXISTS plans_by_given ON records"
                       " (tenant, class, bp_given) WHERE class = 'BeslenmePlan'"),
    };
}

} // namespace standin::plancolumns
