#pragma once

// The weekly time limits of a package group ("passlimit" in the group's "data") as plain
// functions: the default object, the day names and the time texts of the picker.
//
// The object: "enable" (the limits are in force), "all" (one window for every day: "start",
// "expiry", "status") and "d_1" (Monday) to "d_7" (Sunday), each "block" (no entry that day),
// "start", "expiry" and "status". Times are "HH:mm" texts, 24-hour; the empty text is no time.

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace abonelik {

//! The keys of a group's time-limit object.
namespace grouplimit {
inline const QString kPasslimit = QStringLiteral("passlimit");
inline const QString kEnable = QStringLiteral("enable");
inline const QString kAll = QStringLiteral("all");
inline const QString kStart = QStringLiteral("start");
inline const QString kExpiry = QStringLiteral("expiry");
inline const QString kStatus = QStringLiteral("status");
inline const QString kBlock = QStringLiteral("block");
} // namespace grouplimit

//! "d_1" (Monday) to "d_7" (Sunday), in the order the days are shown.
const QStringList &groupDayKeys();

//! The object a group starts with when its time limit is switched on: in force, every window
//! off, every time the empty text, no day blocked.
QJsonObject createDefaultPasslimit();

//! The translation key of a day's name ("d_1" → "pazartesi"); any other key comes back as is.
QString getDayName(const QString &dayKey);
//! The translation key of a day's short name ("d_1" → "pzt"); any other key comes back as is.
QString getDayShort(const QString &dayKey);

//! A stored time text read for the picker: "hour:minute" with both parts whole numbers of a real
//! time of day ("7:5" is 07:05). None for the empty text and anything else ("x:y", "7", "25:00").
std::optional<QTime> parsePickerTime(const QString &text);
//! The time the picker opens at: the stored text when it reads, otherwise `fallback`.
QTime pickerStartTime(const QString &text, const QTime &fallback);
//! A picked time as stored: two-digit hour, ":", two-digit minute ("07:05").
QString formatPickerTime(const QTime &time);

} // namespace abonelik
