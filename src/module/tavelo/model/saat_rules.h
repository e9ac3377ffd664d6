#pragma once

// The rules of the trainers' weekly hours page: the week-day table, the reading of an hour
// record's time fields, durations and clock texts, the hours of one day, the column widths, and
// the plans of the bulk runs (evenly spaced slots, a shift or lengthening of chosen hours, a day
// copied) with the tone of a run's summary. Plain functions; the page sends what they plan.

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavelo {

//! One row of the week: 1 Monday ... 7 Sunday.
struct HaftaGunu
{
    int dayNo = 0;
    QString name{};
    QString shortName{};
};

//! The seven days, Monday first (the Turkish names; the page shows them through the catalogue
//! under "gun_<dayNo>" and "gun_kisa_<dayNo>").
const QList<HaftaGunu> &haftaGunleri();
//! The full name of a day; "Bilinmeyen" for a number outside 1 to 7.
QString gunAdi(int dayNo);

//! A time of day.
struct Saat
{
    int hour = 0;
    int minute = 0;

    int minutes() const { return hour * 60 + minute; }
    friend bool operator==(const Saat &, const Saat &) = default;
};

//! A time field of an hour record: its text form read as a decimal number; missing or
//! unreadable is 0 (9, "9" and "09" read 9).
int readTimePart(const QJsonValue &value);
//! The start and the end of a record, read field by field: always a time of one day, an hour
//! outside 0–23 or a minute outside 0–59 reading 0.
Saat hourStart(const QJsonObject &hour);
Saat hourEnd(const QJsonObject &hour);
//! End minutes less start minutes.
int durationMinutes(const QJsonObject &hour);
//! "45dk", "1sa", "1sa 30dk", "18sa 30dk"; other languages give their own units.
QString durationText(int minutes, const QString &hourUnit = QStringLiteral("sa"),
                     const QString &minuteUnit = QStringLiteral("dk"));

//! At least two digits, "0" in front ("09").
QString pad2(int value);
//! "09:05".
QString fmtTime(int hour, int minute);
inline QString fmtTime(Saat time)
{
    return fmtTime(time.hour, time.minute);
}
//! "09:00 - 10:30".
QString saatStr(const QJsonObject &hour);

//! Minutes reduced to one day, never negative: -30 is 23:30, 1500 is 01:00.
Saat fromMinutes(int minutes);

//! True only for a record whose "remove" is the boolean true.
bool isRemoved(const QJsonObject &hour);
//! The record's day when "dayNo" is a whole number from 1 to 7.
std::optional<int> dayOf(const QJsonObject &hour);
//! The record's day, Monday when it has none (the dialogs and the bulk edit start from it).
int dayOrMonday(const QJsonObject &hour);
//! The hours of `dayNo` that are not removed, earliest first (equal starts keep their order).
QList<QJsonObject> dayHours(const QList<QJsonObject> &hours, int dayNo);

//! The hours the week shows (not removed, on a day 1 to 7) and their minutes together: an hour
//! of an unreadable day is in no column and counts nowhere until it is mended.
struct HaftaOzeti
{
    int count = 0;
    int minutes = 0;
};
HaftaOzeti weekSummary(const QList<QJsonObject> &hours);
//! The hours not removed whose day is unreadable (missing, 0, 8, "1"): shown apart for repair.
QList<QJsonObject> unreadableDayHours(const QList<QJsonObject> &hours);

//! The row of seven columns and one column's width for a page `width` wide: below 900 a row of
//! 1,211 with columns of 165, scrolled sideways; from 900 nearly the page's width.
struct ColumnWidths
{
    double row = 0;
    double column = 0;
};
ColumnWidths columnWidths(double width);

//! The start of every slot of `length` minutes from `from`, `gap` minutes apart, that ends by
//! `to`; none when the window is shorter than one slot or runs backwards.
QList<Saat> previewStarts(Saat from, Saat to, int length, int gap);

//! One hour a run sends: to delete (`deleteId`), or to add or move (`id` set for a move).
struct SaatIstegi
{
    QString id{};
    int dayNo = 0;
    Saat start{};
    Saat end{};
    //! Set for a deletion; nothing else counts then.
    QString deleteId{};
};

//! The adds of a bulk creation: day by day in the order chosen, each day's slots earliest
//! first.
QList<SaatIstegi> bulkAddPlan(const QList<int> &days, int length, const QList<Saat> &starts);

//! A shift moves both ends, an extension only the end; the start stops at 00:00 and the end at
//! 23:59. None when the interval would end at or before its start.
std::optional<std::pair<int, int>> editedRange(int start, int end, int shift, int extension);

//! The moves of a bulk edit and the hours that cannot be moved.
struct TopluDuzenlemePlani
{
    QList<SaatIstegi> updates;
    //! Chosen hours that would become empty or inverted: counted as failed, nothing sent.
    int refused = 0;
};
//! The updates of the chosen ids over the loaded `hours` (an id not among them is left out).
//! They go in an order that never runs into the run's own hours: latest first when the hours
//! move later, earliest first otherwise.
TopluDuzenlemePlani bulkEditPlan(const QList<QJsonObject> &hours, const QStringList &ids,
                                 std::optional<int> targetDay, int shift, int extension);

//! A day copied: per target day, in the order chosen, its own hours deleted first when `clear`,
//! then the source day's hours added, earliest first.
QList<SaatIstegi> copyPlan(const QList<QJsonObject> &hours, int sourceDay,
                           const QList<int> &targetDays, bool clear);

//! How a run's summary is shown: as done when nothing failed, as a warning when some failed, as
//! an error when everything failed.
enum class OzetTonu { success, partial, failed };
OzetTonu summaryTone(int succeeded, int failed);

//! The day chips' answer to a tap, in the order the days were added.
QList<int> tappedAll(const QList<int> &chosen, const QList<int> &listed);
QList<int> tappedWeekdays(const QList<int> &chosen);
QList<int> tappedWeekend(const QList<int> &chosen);
QList<int> tappedDay(const QList<int> &chosen, int dayNo, bool multiple);

} // namespace tavelo
