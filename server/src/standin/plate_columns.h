#pragma once

// The licence plates' computed column of the records table: the stored plate text, so that a
// plate is looked up at the gate through an index instead of a read of every plate of the club.
//
//   pl_plate   "plaka" of a "Plaka" record (stored lower case, trimmed); NULL on every other
//              class

#include "standin/ledger.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace standin::platecolumns {

inline const QString kPlate = QStringLiteral("pl_plate");
inline const QString kPlateClass = QStringLiteral("Plaka");

//! The computed columns of the records table for plates.
QList<ledger::StoredColumn> storedColumns();
//! The statements that create the indexes over those columns (IF NOT EXISTS).
QStringList storedIndexStatements();

} // namespace standin::platecolumns
