#pragma once

// The nutrition plans' computed column of the records table: the text of the time a plan was
// given, so that the plans given in a period are read through an index range instead of a read
// of every plan of the club on every report.
//
//   bp_given   "verilisTarih" (its text, or its "iso" when it is a date object) when it starts
//              with a real calendar date ("2026-12-19..."), else the record's creation (UTC
//              text); NULL on every other class
//
// The texts mix local and UTC times, so a range over the column is only good to a day:
// a reader takes a range a little wider than its period and judges each plan found exactly.

#include "standin/ledger.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace standin::plancolumns {

inline const QString kGiven = QStringLiteral("bp_given");

//! The computed columns of the records table for plans.
QList<ledger::StoredColumn> storedColumns();
//! The statements that create the indexes over those columns (IF NOT EXISTS).
QStringList storedIndexStatements();

} // namespace standin::plancolumns
