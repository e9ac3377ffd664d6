#pragma once

// How the package form turns numbers into texts and back. The form edits every number as text;
// these are the only readers and writers of those texts, so that the reader of a stored package
// and the two body writers agree on every value:
//
//   - stored values become texts as the server holds them: the integer 12 is "12", the real
//     number 12.5 is "12.5" (a whole real number is a whole number once parsed: JSON in Qt
//     does not keep 150.0 apart from 150);
//   - typed texts are read strictly: a whole-number field takes "12" (and "12.0"), never "2.5";
//     a real field takes "12.5" or "12,5"; an amount goes through core::Money, exact to the kuruş;
//   - the session cancellation limit is stored in minutes and edited in hours: 90 is "1.5".
//
// Blank texts and unreadable texts are told apart by the caller (a blank input is "no value",
// an unreadable one is refused at save), so every reader returns none for both.

#include "core/money/money.h"

#include <QJsonValue>
#include <QString>
#include <optional>

namespace abonelik {

//! The largest whole number a JSON number carries exactly (2^53 - 1).
inline constexpr qint64 kMaxExactJsonInteger = (qint64(1) << 53) - 1;

//! The text of a finite real number with at least one fraction digit: 12.5 is "12.5", 150 is
//! "150.0". Shortest form that reads back as the same double.
QString realNumberText(double value);

//! The text a stored value shows in a text input: a whole number as digits, another number by
//! realNumberText, a text as it is, a boolean as "true"/"false", null as "" (no value), an array
//! or object as its compact JSON (which no number reader accepts).
QString storedValueText(const QJsonValue &value);

//! A stored whole number: a JSON number without a fraction (90 and 90.0 alike) within the exact
//! range; none for anything else.
std::optional<qint64> storedWholeNumber(const QJsonValue &value);

//! A typed whole number, surrounding blanks ignored: "12", "-3", "12.0"; none for a blank text,
//! "2.5", "1e3", letters or a number beyond the exact JSON range.
std::optional<qint64> readWholeNumber(const QString &text);

//! A typed real number, surrounding blanks ignored, with a point or a comma before the
//! fraction: "12.5", "12,5", "12", ".5"; none for a blank text, letters, grouping or exponents.
std::optional<double> readRealNumber(const QString &text);

//! A typed amount. The form's number fields know only digits and a point, so a plain "1.500"
//! is one and a half lira there, not fifteen hundred; a plain decimal with a point or a comma
//! ("250.5", "250,5") is read exactly, anything else by core::Money::parse ("1.234,56"). None
//! for a blank text, a fraction of a kuruş ("1.005") and whatever Money refuses.
std::optional<core::Money> readMoneyText(const QString &text);

//! An amount as the JSON number the server stores: 1500 TL is 1500, 250.50 TL is 250.5.
QJsonValue moneyNumber(core::Money amount);

//! The hours text of a limit stored in minutes: 0 is "0", any other limit minutes / 60 as a
//! real-number text: 90 is "1.5", 120 is "2.0". Read back by hoursTextToMinutes, every stored
//! limit gives its own minutes again (a negative one included).
QString minutesToHoursText(qint64 minutes);

//! Minutes of a typed number of hours, rounded to the nearest minute: "1.5" is 90 and
//! "1.6666666666666667" is 100. None for a blank or unreadable text.
std::optional<qint64> hoursTextToMinutes(const QString &text);

} // namespace abonelik
