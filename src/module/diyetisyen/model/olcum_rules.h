#pragma once

// The plain rules of body measurements: how a stored value reads as a number, the weight change
// between the two latest records, the date order of the charts, the muscle groups a record
// covers, the rows of the two-record comparison, and how the form turns typed numbers into what
// it sends.

#include "module/diyetisyen/model/olcum_model.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace diyetisyen {

//! A stored value as a number: none for an empty text, the text "null" or no number; a decimal
//! comma ("72,5", as earlier forms stored it) reads like a point.
std::optional<double> olcumNumber(const QString &text);

//! The weight change of the first record against the second, each read through `olcumNumber`;
//! none with fewer than two records or an unreadable weight.
std::optional<double> olcumWeightChange(const QList<OlcumModel> &records);

//! "-" for none; else "+" for a gain, the change with one decimal (a tie goes to the larger
//! candidate: +1.25 → "+1.3", −1.25 → "-1.2") and " kg".
QString olcumWeightChangeText(std::optional<double> change);

//! The records oldest first by measurement date; a record without a date counts as `now`.
//! Records of the same moment keep their list order.
QList<OlcumModel> olcumSortedByDate(const QList<OlcumModel> &records, const QDateTime &now);

//! The muscle groups whose girths the record carries (an empty text counts as carried), in the
//! body map's order: chest, shoulders, abs, glutes, biceps, quads, calves.
QStringList olcumMuscleGroups(const OlcumModel &record);

//! One row of the latest-against-previous comparison: its label and both values' texts.
struct OlcumComparisonRow
{
    QString label;
    QString latest;
    QString previous;
};
//! The comparison rows of two records (chest, waist, hip, arm, leg), leaving out a field that
//! either record lacks.
QList<OlcumComparisonRow> olcumComparisonRows(const OlcumModel &latest, const OlcumModel &previous);

//! What the form sends for a typed number: "" for a blank field, the number's text with a point
//! for a readable one ("72,5" → "72.5"), none for a text that reads as no number.
std::optional<QString> olcumSentNumber(const QString &typed);

} // namespace diyetisyen
