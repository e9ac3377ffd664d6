/*
 * Turns hour records (JSON objects) into times, day lists and totals, and turns a chosen bulk
 * operation into an ordered list of requests; nothing here sends anything or changes a record. A
 * time field is parsed by readTimePart and bounded by partWithin, and the durations, the sorting
 * and the plans build on hourStart and hourEnd, which pair the fields. Times are compared and
 * shifted as minutes since midnight and become a Saat again through fromMinutes. isRemoved and
 * dayOf together decide which records a day, the week's total or the repair list takes.
 */
#include "module/tavelo/model/saat_rules.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace tavelo {

namespace {

// 1439, the last minute of a day. editedRange caps an end here because 1440 would wrap to 00:00 in
// fromMinutes and land before its start.
constexpr int kLastMinute = 23 * 60 + 59;

} // namespace

const QList<HaftaGunu> &haftaGunleri()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls.
    static const QList<HaftaGunu> days{
        {1, QStringLiteral("Pazartesi"), QStringLiteral("Pzt")},
        {2, QStringLiteral("Salı"), QStringLiteral("Sal")},
        {3, QStringLiteral("Çarşamba"), QStringLiteral("Çar")},
        {4, QStringLiteral("Perşembe"), QStringLiteral("Per")},
        {5, QStringLiteral("Cuma"), QStringLiteral("Cum")},
        {6, QStringLiteral("Cumartesi"), QStringLiteral("Cmt")},
        {7, QStringLiteral("Pazar"), QStringLiteral("Paz")},
    };
    return days;
}

QString gunAdi(int dayNo)
{
    for (const HaftaGunu &day : haftaGunleri()) {
        if (day.dayNo == dayNo)
            return day.name;
    }
    return QStringLiteral("Bilinmeyen");
}

int readTimePart(const QJsonValue &value)
{
    QString text;
    if (value.isDouble()) {
        // The range test below is negated so that NaN, which fails every comparison, also reads 0;
        // the bound keeps the cast to long long defined.
        const double number = value.toDouble();
        // A whole number reads as itself; 9.5 has no decimal integer text and reads 0, nor does
        // a number beyond any integer (1e300).
        if (!(std::abs(number) < 1e18) || number != std::trunc(number))
            return 0;
        // Numbers join the texts here so that one toInt checks the int range for both: 3000000000
        // and "3000000000" each read 0.
        text = QString::number(static_cast<long long>(number));
    } else if (value.isString()) {
        text = value.toString();
    } else {
        return 0;
    }
    bool ok = false;
    const int read = text.toInt(&ok, 10);
    return ok ? read : 0;
}

namespace {

// A part outside its clock's range (an hour of 99, a minute of -5) reads as unreadable: 0.
int partWithin(const QJsonValue &value, int max)
{
    const int read = readTimePart(value);
    return read >= 0 && read <= max ? read : 0;
}

// Each part falls back alone: an hour of 25 with a minute of 30 gives 00:30.
Saat timeOf(const QJsonObject &hour, QLatin1String hourKey, QLatin1String minuteKey)
{
    return {partWithin(hour.value(hourKey), 23), partWithin(hour.value(minuteKey), 59)};
}

} // namespace

Saat hourStart(const QJsonObject &hour)
{
    return timeOf(hour, QLatin1String("startTimeHour"), QLatin1String("startTimeMinute"));
}

Saat hourEnd(const QJsonObject &hour)
{
    return timeOf(hour, QLatin1String("expiryTimeHour"), QLatin1String("expiryTimeMinute"));
}

// Both ends lie in one day, so an end before the start gives a negative number: 23:00 to 00:30 is
// 30 - 1380 = -1350.
int durationMinutes(const QJsonObject &hour)
{
    return hourEnd(hour).minutes() - hourStart(hour).minutes();
}

QString durationText(int minutes, const QString &hourUnit, const QString &minuteUnit)
{
    // Anything below 60, zero included, is written in minutes alone; from 60 on, a rest of zero is
    // left out.
    if (minutes < 60)
        return QString::number(minutes) + minuteUnit;
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    QString text = QString::number(hours) + hourUnit;
    if (rest > 0)
        text += QStringLiteral(" ") + QString::number(rest) + minuteUnit;
    return text;
}

QString pad2(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

QString fmtTime(int hour, int minute)
{
    return pad2(hour) + u':' + pad2(minute);
}

QString saatStr(const QJsonObject &hour)
{
    return fmtTime(hourStart(hour)) + QStringLiteral(" - ") + fmtTime(hourEnd(hour));
}

Saat fromMinutes(int minutes)
{
    // The remainder keeps the sign of its left side: -30 % 1440 is -30, and adding 1440 gives
    // 1410, which is 23:30.
    int rest = minutes % 1440;
    if (rest < 0)
        rest += 1440;
    return {rest / 60, rest % 60};
}

bool isRemoved(const QJsonObject &hour)
{
    const QJsonValue remove = hour.value(QLatin1String("remove"));
    return remove.isBool() && remove.toBool();
}

std::optional<int> dayOf(const QJsonObject &hour)
{
    const QJsonValue day = hour.value(QLatin1String("dayNo"));
    if (!day.isDouble())
        return std::nullopt;
    // Comparing the double with each whole day rejects 2.5, which a cast to int would have turned
    // into day 2.
    const double number = day.toDouble();
    for (int d = 1; d <= 7; ++d) {
        if (number == d)
            return d;
    }
    return std::nullopt;
}

int dayOrMonday(const QJsonObject &hour)
{
    return dayOf(hour).value_or(1);
}

QList<QJsonObject> dayHours(const QList<QJsonObject> &hours, int dayNo)
{
    QList<QJsonObject> day;
    for (const QJsonObject &hour : hours) {
        // An empty optional equals no int, so a record with an unreadable day is in no list, not
        // even for a dayNo of 0.
        if (!isRemoved(hour) && dayOf(hour) == dayNo)
            day.append(hour);
    }
    std::stable_sort(day.begin(), day.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return hourStart(a).minutes() < hourStart(b).minutes();
    });
    return day;
}

HaftaOzeti weekSummary(const QList<QJsonObject> &hours)
{
    HaftaOzeti summary;
    for (const QJsonObject &hour : hours) {
        if (isRemoved(hour) || !dayOf(hour))
            continue;
        ++summary.count;
        summary.minutes += durationMinutes(hour);
    }
    return summary;
}

QList<QJsonObject> unreadableDayHours(const QList<QJsonObject> &hours)
{
    QList<QJsonObject> unread;
    for (const QJsonObject &hour : hours) {
        if (!isRemoved(hour) && !dayOf(hour))
            unread.append(hour);
    }
    return unread;
}

ColumnWidths columnWidths(double width)
{
    // From 900 a column is a seventh of the row less a fixed 10 or 12: a width of 1400 gives a row
    // of 1386 and columns of 198 - 12 = 186.
    ColumnWidths widths;
    if (width < 900)
        widths.row = 1211;
    else
        widths.row = width * (width >= 1400 ? 0.99 : 0.98);
    // Below 900 the seven columns fill the 1,211-wide row that scrolls sideways: narrower ones
    // would leave it half empty and cut the cards' times.
    if (width < 900)
        widths.column = 165;
    else if (width < 1400)
        widths.column = width * 0.98 / 7 - 10;
    else
        widths.column = width * 0.99 / 7 - 12;
    return widths;
}

QList<Saat> previewStarts(Saat from, Saat to, int length, int gap)
{
    QList<Saat> starts;
    // A slot of no length, or a step that does not move on, would never end the window.
    if (length <= 0 || length + gap <= 0)
        return starts;
    const int end = to.minutes();
    // Only the slot itself must fit, not the gap after it: 09:00 to 11:50 with length 50 and gap
    // 10 gives 09:00, 10:00 and 11:00, the last ending exactly at 11:50.
    for (int s = from.minutes(); s + length <= end; s += length + gap)
        starts.append(fromMinutes(s));
    return starts;
}

QList<SaatIstegi> bulkAddPlan(const QList<int> &days, int length, const QList<Saat> &starts)
{
    QList<Saat> ordered = starts;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](Saat a, Saat b) { return a.minutes() < b.minutes(); });
    QList<SaatIstegi> plan;
    for (int day : days) {
        for (Saat start : std::as_const(ordered))
            plan.append(
                {.dayNo = day, .start = start, .end = fromMinutes(start.minutes() + length)});
    }
    return plan;
}

std::optional<std::pair<int, int>> editedRange(int start, int end, int shift, int extension)
{
    // The start is capped before the ends are compared, so a move against midnight shortens the
    // hour: 23:00-23:30 moved by 30 becomes 23:30-23:59, and moved by 60 it is refused (1440
    // against 1439).
    const int newStart = std::max(0, start + shift);
    const int newEnd = std::min(kLastMinute, end + shift + extension);
    if (newEnd <= newStart)
        return std::nullopt;
    return std::pair{newStart, newEnd};
}

TopluDuzenlemePlani bulkEditPlan(const QList<QJsonObject> &hours, const QStringList &ids,
                                 std::optional<int> targetDay, int shift, int extension)
{
    struct Move
    {
        SaatIstegi request;
        int oldStart = 0;
        int oldDay = 0;
    };
    TopluDuzenlemePlani plan;
    QList<Move> moves;
    for (const QString &id : ids) {
        const auto found = std::find_if(hours.cbegin(), hours.cend(), [&id](const QJsonObject &h) {
            // Going through QVariant also gives a numeric objectId its text; toString() on the
            // JSON value would return an empty one.
            return h.value(QLatin1String("objectId")).toVariant().toString() == id;
        });
        if (found == hours.cend())
            continue;
        const int start = hourStart(*found).minutes();
        const auto range = editedRange(start, hourEnd(*found).minutes(), shift, extension);
        if (!range) {
            ++plan.refused;
            continue;
        }
        const int day = targetDay.value_or(dayOrMonday(*found));
        moves.append({.request = {.id = id,
                                  .dayNo = day,
                                  .start = fromMinutes(range->first),
                                  .end = fromMinutes(range->second)},
                      .oldStart = start,
                      .oldDay = dayOrMonday(*found)});
    }
    // Each update is checked against the trainer's hours as they are then: moving later, the
    // latest goes first into free time and leaves its place to the one before it; moving
    // earlier, the earliest goes first.
    const bool later = shift > 0 || (shift == 0 && extension > 0);
    // With 09:00-10:00 and 10:00-11:00 moved by 60, the second goes to 11:00 first and frees 10:00
    // for the first. The old start is the key because capping can make new starts equal.
    std::stable_sort(moves.begin(), moves.end(), [later](const Move &a, const Move &b) {
        if (a.oldStart != b.oldStart)
            return later ? a.oldStart > b.oldStart : a.oldStart < b.oldStart;
        return a.oldDay < b.oldDay;
    });
    for (const Move &move : std::as_const(moves))
        plan.updates.append(move.request);
    return plan;
}

QList<SaatIstegi> copyPlan(const QList<QJsonObject> &hours, int sourceDay,
                           const QList<int> &targetDays, bool clear)
{
    const QList<QJsonObject> source = dayHours(hours, sourceDay);
    QList<SaatIstegi> plan;
    for (int target : targetDays) {
        if (clear) {
            // Deletions come from the loaded records and precede the adds of the same target, so
            // the copies find the day already emptied.
            for (const QJsonObject &old : dayHours(hours, target))
                plan.append(
                    {.deleteId = old.value(QLatin1String("objectId")).toVariant().toString()});
        }
        // Only the day and the times are copied; without an id the request is an add, not a move.
        for (const QJsonObject &hour : source)
            plan.append({.dayNo = target, .start = hourStart(hour), .end = hourEnd(hour)});
    }
    return plan;
}

OzetTonu summaryTone(int succeeded, int failed)
{
    // Tested first, so a run of nothing (0 and 0) counts as success.
    if (failed == 0)
        return OzetTonu::success;
    return succeeded == 0 ? OzetTonu::failed : OzetTonu::partial;
}

QList<int> tappedAll(const QList<int> &chosen, const QList<int> &listed)
{
    // Only the sizes are compared, so `chosen` must be a subset of `listed` without duplicates; a
    // tap with everything chosen clears the choice.
    if (chosen.size() == listed.size())
        return {};
    return listed;
}

namespace {

// Only adds, so a second tap changes nothing; {6, 2} with the weekdays becomes {6, 2, 1, 3, 4, 5}.
QList<int> adding(QList<int> chosen, std::initializer_list<int> days)
{
    for (int day : days) {
        if (!chosen.contains(day))
            chosen.append(day);
    }
    return chosen;
}

} // namespace

QList<int> tappedWeekdays(const QList<int> &chosen)
{
    return adding(chosen, {1, 2, 3, 4, 5});
}

QList<int> tappedWeekend(const QList<int> &chosen)
{
    return adding(chosen, {6, 7});
}

QList<int> tappedDay(const QList<int> &chosen, int dayNo, bool multiple)
{
    if (!multiple)
        return {dayNo};
    QList<int> next = chosen;
    // removeOne reports whether the day was there, so a single call both tests and removes it.
    if (!next.removeOne(dayNo))
        next.append(dayNo);
    return next;
}

} // namespace tavelo
