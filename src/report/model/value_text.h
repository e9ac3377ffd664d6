#pragma once

#include <QJsonValue>
#include <QString>

// The texts of server values in report cells, prints and exports: one rule each, shared by
// every module's reports.

namespace report {

//! A value as a cell's text: a text as it is, a number in at most 15 significant digits (3,
//! 12.5, and 0.3 for a sum that reads 0.30000000000000004), anything else `missing`.
QString valueText(const QJsonValue &value, const QString &missing = {});

//! A figure as the server counts it: a whole number without decimals, another number in its
//! shortest exact form, a text as it is, a flag as "true" or "false"; anything else empty.
QString numberText(const QJsonValue &value);

//! The value as a local date and time in `pattern` (the interface's locale); empty when it is
//! missing or no date (a text or date record the server does not write).
QString dateOrEmpty(const QJsonValue &value, const QString &pattern);

//! `dateOrEmpty` in the reports' date-and-time form, "dd-MM-yyyy HH:mm".
QString dateTimeOrEmpty(const QJsonValue &value);

} // namespace report
