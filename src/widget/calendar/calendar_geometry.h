#pragma once

// The pure rules of the calendar view: which days a view shows and where a step takes it, the
// hourly axis (50 px an hour), the lanes of overlapping entries of one day, where a point falls
// in a row of day columns (mirrored for right-to-left) and the drop time's text.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QRect>
#include <QString>
#include <QTime>
#include <utility>

namespace widget {

//! The painted views, and the owner's day columns over a picked range (`columns`).
enum class CalendarMode { day, week, month, schedule, columns };

//! The local calendar days from the day of `start` to the day of `end`, both included; empty
//! when the start's day is after the end's. Steps by calendar day, so a change of clocks
//! neither repeats nor drops a day.
QList<QDate> calendarDays(const QDateTime &start, const QDateTime &end);

//! The Sunday that begins the week of `day`.
QDate weekStart(const QDate &day);
//! The first and the last day a view shows around `anchor`: the day itself; its week, Sunday to
//! Saturday; the six weeks of its month from the Sunday on or before the first; the schedule's
//! 30 days from the anchor; the columns' anchor alone (their range is the owner's).
std::pair<QDate, QDate> visibleDays(CalendarMode mode, const QDate &anchor);
//! The anchor one step forward (`direction` 1) or back (-1): a day, a week, a month (schedule
//! and month alike), landing on a day the month has.
QDate stepAnchor(CalendarMode mode, const QDate &anchor, int direction);

constexpr int kHourHeight = 50;
constexpr int kDayHeight = 24 * kHourHeight;
//! The height of `minutes` on the axis.
constexpr int minutesHeight(int minutes)
{
    return minutes * kHourHeight / 60;
}
//! The y of a moment of `day` on the axis: before the day 0, after it the day's end.
int yOnDay(const QDateTime &moment, const QDate &day);
//! The time at `y`, snapped down to `snapMinutes`, clamped into the day (the last slot starts a
//! snap before midnight).
QTime timeAtY(int y, int snapMinutes = 15);

//! The place of one entry among the entries of its day that overlap it.
struct Lane
{
    int lane = 0;
    int lanes = 1;
    bool operator==(const Lane &) const = default;
};
//! Lanes for entries given as [start, end) spans in minutes, sorted by start: overlapping
//! entries share the width of their group side by side, each in the first free lane.
QList<Lane> layoutLanes(const QList<std::pair<int, int>> &spans);

//! The rectangle of column `index` of `count` equal columns across `area`, the first at the
//! leading edge (the right one when `rightToLeft`).
QRect columnRect(int index, int count, const QRect &area, bool rightToLeft);
//! The column under `x`, or -1 outside the area.
int columnAt(int x, int count, const QRect &area, bool rightToLeft);

//! A text of figures and clock times ("10:00 / 11:00", "09:00 - 10:30") kept in reading order
//! inside a right-to-left line.
QString leftToRight(const QString &text);

//! The drop time's text while dragging ("9:30 AM", in the language's own marks).
QString dropTimeText(const QTime &time);

} // namespace widget
