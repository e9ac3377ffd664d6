#include "standin/plate_columns.h"

namespace standin::platecolumns {

QList<ledger::StoredColumn> storedColumns()
{
    return {
        {kPlate, QStringLiteral("TEXT GENERATED ALWAYS AS (CASE WHEN class = 'Plaka'"
                                " THEN json_extract(fields, '$.plaka') END) VIRTUAL")},
    };
}

QStringList storedIndexStatements()
{
    return {
        QStringLiteral("CREATE INDEX IF NOT EXISTS plates_by_text ON records"
                       " (tenant, class, pl_plate) WHERE class = 'Plaka'"),
    };
}

} // namespace standin::platecolumns
