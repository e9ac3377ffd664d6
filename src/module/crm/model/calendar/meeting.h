#pragma once

// One entry of the personal CRM calendar and the rules its page and dialogs share: an entry from
// a server record, its colour and bell by kind, a date joined with a typed time, the span a save
// sends (refusing a time that does not read and an end before the start; the fields' own marks
// are `widget::TimeInputField`'s), when a tile is
// compact, the tile's time texts, the visible ranges of the week and month views, and how a
// range's newest reply replaces what the page held for it.

#include "core/model/server_record.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace crm {

struct Meeting
{
    QString id;
    //! "appointment", "gorusme" (a reminder of a meeting), "arama" (a call); may be empty.
    QString type;
    QString message;
    QDateTime start;
    QDateTime end;
    QColor color;
    bool allDay = false;
    QString customerId;
    QString customerName;
    QString customerAvatar;

    bool operator==(const Meeting &) const = default;
};

//! Pink for "gorusme", orange for "arama", blue for anything else.
QColor meetingTypeColor(const QString &type);
QColor getAppointmentColor(const QJsonObject &record);
//! A bell on meeting and call entries.
bool isShowBell(const Meeting &meeting);
//! An entry from a range query's record (customer from "customerId", "csName", "csAvatar");
//! none without "objectId" or readable dates.
std::optional<Meeting> meetingFromRecord(const QJsonObject &record);

//! The date's day at the typed time: hour and minute read as whole numbers (a part that is not
//! one counts 0), clamped to 0..23 and 0..59; an empty text is 00:00.
QDateTime combineDateAndTime(const QDateTime &date, const QString &time);
//! A time text a save accepts: "9", "09", "9:05", "09:05", hour 0..23, minute 0..59.
bool isSaveableTime(const QString &time);

struct SaveSpan
{
    QDateTime start;
    QDateTime end;
    //! The catalogue key of the refusal; empty when the span can be sent.
    QString refusal;
};
//! What a save sends: an all-day entry from 00:01 to 23:59 of the start date; otherwise each
//! date at its time, refused for a time that does not read ("gecersiz_saat") or an end before
//! the start ("bitis_zamani_baslamadan_once_olamaz").
SaveSpan saveSpan(const QDateTime &startDate, const QString &startTime, const QDateTime &endDate,
                  const QString &endTime, bool allDay);

//! A tile is compact under 60 minutes, and always in the month view.
bool isCompact(const Meeting &meeting, bool monthView);
//! "09:00 - 10:30".
QString formatTimeRange(const QDateTime &start, const QDateTime &end);
//! "09 - 10:30", "14:15 - 15".
QString formatTimeRangeMinimal(const QDateTime &start, const QDateTime &end);

//! The week the date falls in, Sunday 00:00 to the end of Saturday.
std::pair<QDateTime, QDateTime> weekRange(const QDate &day);
//! The six weeks the month view shows for the month of `day`, Sunday first, to the end of the
//! last Saturday.
std::pair<QDateTime, QDateTime> monthGridRange(const QDate &day);
//! The query of the visible days `first` to `last`: `first` at 00:00 to the end of `last`.
std::pair<QDateTime, QDateTime> queryRange(const QDate &first, const QDate &last);

//! Whether an entry lies (even in part) within the range.
bool meetingInRange(const Meeting &meeting, const QDateTime &from, const QDateTime &to);

} // namespace crm
