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
#include "standin/record_store.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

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

//! The record the gate's lookup of a plate answers with, and its member's "nameSurname" (empty
//! without a member, for a member the club no longer has, or a name that is not a text).
struct FoundPlate
{
    Record record;
    QString memberName;
};
//! The plate `plate` (stored form) of `tenant`: its active record, the one stored last when
//! there are two, else the deleted one stored last; none for a plate the club does not have.
//! One statement, prepared once per connection, reads it through the plates' index with its
//! member joined by key.
std::optional<FoundPlate> findPlate(const RecordStore &store, const QString &tenant,
                                    const QString &plate);

} // namespace standin::platecolumns
