/*
 * Computes the calendar's days and positions from its arguments alone, with no state kept between
 * calls. `visibleDays` and `stepAnchor` both work from an anchor day, and month and week views
 * start on the Sunday found by `weekStart`. `yOnDay` and `timeAtY` convert between clock time and
 * height, while the lane and column functions divide the width.
 */
#include "widget/calendar/calendar_geometry.h"

#include "widget/input/s_date_input.h"

#include <QLocale>
#include <algorithm>

namespace widget {

// An end at exactly midnight still counts its day: from the 3rd at 22:00 to the 5th at 00:00 gives
// three days.
QList<QDate> calendarDays(const QDateTime &start, const QDateTime &end)
{
    QList<QDate> days;
    const QDate last = end.toLocalTime().date();
    for (QDate day = start.toLocalTime().date(); day.isValid() && day <= last; day = day.addDays(1))
        days.append(day);
    return days;
}

// The remainder turns Sunday's 7 into 0, so a Sunday stays put, while a Wednesday (3) goes back
// three days.
QDate weekStart(const QDate &day)
{
    // dayOfWeek: Monday 1 .. Sunday 7.
    return day.addDays(-(day.dayOfWeek() % 7));
}

std::pair<QDate, QDate> visibleDays(CalendarMode mode, const QDate &anchor)
{
    switch (mode) {
    case CalendarMode::day:
        return {anchor, anchor};
    case CalendarMode::week: {
        const QDate first = weekStart(anchor);
        return {first, first.addDays(6)};
    }
    case CalendarMode::month: {
        const QDate first = weekStart(QDate(anchor.year(), anchor.month(), 1));
        // 42 days always hold the month: at worst six days come before the first, and 6 + 31 = 37.
        return {first, first.addDays(41)};
    }
    case CalendarMode::schedule:
        return {anchor, anchor.addDays(29)};
    case CalendarMode::columns:
        break;
    }
    return {anchor, anchor};
}

QDate stepAnchor(CalendarMode mode, const QDate &anchor, int direction)
{
    switch (mode) {
    case CalendarMode::day:
        return anchor.addDays(direction);
    case CalendarMode::week:
        return anchor.addDays(7 * direction);
    case CalendarMode::month:
    case CalendarMode::schedule:
        // `addMonths` shortens the day where needed: 31 January goes to the end of February, and a
        // step back then lands on that shorter day in January, not the 31st.
        return anchor.addMonths(direction);
    case CalendarMode::columns:
        break;
    }
    return anchor;
}

int yOnDay(const QDateTime &moment, const QDate &day)
{
    const QDateTime local = moment.toLocalTime();
    if (local.date() < day)
        return 0;
    if (local.date() > day)
        return kDayHeight;
    // Seconds are dropped: 09:30:40 is 570 minutes, which gives 475.
    return minutesHeight(local.time().hour() * 60 + local.time().minute());
}

QTime timeAtY(int y, int snapMinutes)
{
    // A snap of zero or less becomes one minute, which keeps the remainder below from dividing by
    // zero.
    const int snap = std::max(1, snapMinutes);
    int minutes = y * 60 / kHourHeight;
    // With a snap of 15 the limit is 1425, so any y further down gives 23:45. A y of 487 gives 584
    // minutes, snapped to 570, or 9:30.
    minutes = std::clamp(minutes, 0, 24 * 60 - snap);
    minutes -= minutes % snap;
    return QTime(minutes / 60, minutes % 60);
}

// The spans must be sorted by start, since a group closes at the first start at or past its end.
// For 540-600, 570-630 and 600-660 the lanes are 0, 1 and 0, and all three get `lanes` 2: the
// third reuses the first lane but still overlaps the second.
QList<Lane> layoutLanes(const QList<std::pair<int, int>> &spans)
{
    QList<Lane> lanes(spans.size());
    // Each group of entries that overlap one another, directly or through others, shares its
    // width; `laneEnds` holds when each lane of the open group is free again.
    qsizetype groupStart = 0;
    int groupEnd = 0;
    QList<int> laneEnds;
    const auto closeGroup = [&](qsizetype upTo) {
        for (qsizetype i = groupStart; i < upTo; ++i)
            lanes[i].lanes = int(laneEnds.size());
    };
    for (qsizetype i = 0; i < spans.size(); ++i) {
        const auto [start, rawEnd] = spans.at(i);
        // An empty or reversed span counts as one minute long, so it still takes up a lane.
        const int end = std::max(rawEnd, start + 1);
        if (i > groupStart && start >= groupEnd) {
            closeGroup(i);
            groupStart = i;
            laneEnds.clear();
        }
        if (i == groupStart)
            groupEnd = end;
        const auto free =
            std::find_if(laneEnds.begin(), laneEnds.end(), [start](int e) { return e <= start; });
        if (free == laneEnds.end()) {
            lanes[i].lane = int(laneEnds.size());
            laneEnds.append(end);
        } else {
            lanes[i].lane = int(free - laneEnds.begin());
            *free = end;
        }
        groupEnd = std::max(groupEnd, end);
    }
    // The last group has no later entry to close it. For empty input this does nothing.
    closeGroup(spans.size());
    return lanes;
}

QRect columnRect(int index, int count, const QRect &area, bool rightToLeft)
{
    if (count <= 0)
        return {};
    const int at = rightToLeft ? count - 1 - index : index;
    // Both edges are rounded from the full width, so neighbours meet without gaps: 100 across
    // three columns gives widths 33, 33 and 34.
    const int left = area.left() + at * area.width() / count;
    const int right = area.left() + (at + 1) * area.width() / count;
    return QRect(left, area.top(), right - left, area.height());
}

int columnAt(int x, int count, const QRect &area, bool rightToLeft)
{
    if (count <= 0 || x < area.left() || x > area.right())
        return -1;
    // The column is counted from the left and mirrored afterwards: 70 into a width of 100 with
    // three columns is 2, or 0 under right-to-left.
    const int at = std::min(count - 1, (x - area.left()) * count / std::max(1, area.width()));
    return rightToLeft ? count - 1 - at : at;
}

// The closing mark ends the override, so text appended later is not forced. The result is two
// characters longer than `text`, which matters when comparing or parsing it.
QString leftToRight(const QString &text)
{
    // A left-to-right override: figures, clock times and their separators keep the order they are
    // written in, which marks and isolates do not give them in Qt's layout of a right-to-left
    // line.
    return QChar(0x202D) + text + QChar(0x202C);
}

// The `a` in the pattern switches `h` to the 12-hour clock, so 00:05 shows hour 12.
QString dropTimeText(const QTime &time)
{
    return datePickerLocale().toString(time, QStringLiteral("h:mm a"));
}

} // namespace widget
