#pragma once

// The licence plates' computed columns of the records table, so that a plate is looked up at the
// gate, and the plates of a branch are counted, through an index instead of a read of every
// plate of the club.
//
//   pl_plate   "plaka" of a "Plaka" record (stored lower case, trimmed)
//   pl_branch  its "branchId" (the member's branch when it was added; NULL without one)
//   pl_state   "removed" ("remove" true), "unassigned" (active, without "userId") or "active"
//
// Each is NULL on every other class. The table "plate_counts" (tenant, branch, state, n) holds
// the plates' counts, kept by triggers on every write of the records table.

#include "standin/ledger.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace standin {
class RecordStore;
}

namespace standin::platecolumns {

inline const QString kPlate = QStringLiteral("pl_plate");
inline const QString kPlateClass = QStringLiteral("Plaka");

//! The computed columns of the records table for plates.
QList<ledger::StoredColumn> storedColumns();
//! The statements that create the indexes over those columns (IF NOT EXISTS).
QStringList storedIndexStatements();

//! The plates of a club, counted by state.
struct PlateCounts
{
    qint64 active = 0;     //!< not removed, with or without a member
    qint64 unassigned = 0; //!< of those, the ones without a member
    qint64 removed = 0;
};
//! The counts of the plates of `tenant` in `branches` (every plate without), read from the
//! counts the database keeps by branch and state (the table "plate_counts"): no record is read.
PlateCounts countPlates(const RecordStore &store, const QString &tenant,
                        const std::optional<QSet<QString>> &branches);

} // namespace standin::platecolumns
