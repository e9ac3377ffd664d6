/*
 * Translates between six-field schedule patterns, builder values and text in the interface
 * language. Patterns are handled as strings split at single blanks, and no state is kept between
 * calls. CustomSchedule writes a pattern and readCustomSchedule takes the same form back, so the
 * two must change together. The badge, the description of a ready-made pattern and the list label
 * each follow rules of their own, so a new pattern form may need a change in each.
 */
#include "module/intelligence/view/workflow/workflow_schedule.h"

#include "core/i18n/lang.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <iterator>
#include <utility>

namespace intelligence::workflow {

using core::Lang;

namespace {

//! The name of week day `day` (0 for Sunday) in the interface language; empty outside 0 to 6.
QString scheduleDayName(int day)
{
    // The position is the day number, so the order must stay Sunday first. The entries are
    // catalogue keys, not shown text.
    static const char *const keys[] = {"pazar",    "pazartesi", "sali",     "carsamba",
                                       "persembe", "cuma",      "cumartesi"};
    if (day < 0 || day > 6)
        return {};
    return Lang::txt(QString::fromLatin1(keys[day]));
}

// Pads with a zero to two places: 5 gives "05", 30 stays "30".
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString clockText(int hour, int minute)
{
    return twoDigits(hour) + u':' + twoDigits(minute);
}

//! A whole number written without sign or leading zero, within [low, high].
std::optional<int> plainNumber(const QString &text, int low, int high)
{
    // At most two digits pass, so the conversion below cannot overflow. Empty text, "05", "+5" and
    // lists or ranges such as "1-5" are refused.
    static const QRegularExpression digits(QStringLiteral("^(0|[1-9][0-9]?)$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int value = text.toInt();
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<int> numberAfterStep(const QString &field)
{
    bool ok = false;
    const int value = field.mid(field.indexOf(QStringLiteral("*/")) + 2).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

// The table holds only patterns and keys and is built once. The list is made anew on each call, so
// its descriptions come from the catalogue as it is at that moment.
QList<ReadyPattern> readyPatterns()
{
    // Each pattern with the catalogue key of its description.
    static const std::pair<const char *, const char *> table[] = {
        {"0 * * * * *", "wf_every_minute"},        {"0 */5 * * * *", "wf_every_5_minutes"},
        {"0 */10 * * * *", "wf_every_10_minutes"}, {"0 */15 * * * *", "wf_every_15_minutes"},
        {"0 */30 * * * *", "wf_every_30_minutes"}, {"0 0 * * * *", "wf_every_hour"},
        {"0 0 */2 * * *", "wf_every_2_hours"},     {"0 0 */3 * * *", "wf_every_3_hours"},
        {"0 0 */6 * * *", "wf_every_6_hours"},     {"0 0 0 * * *", "wf_daily_midnight"},
        {"0 0 9 * * *", "wf_daily_morning"},       {"0 0 12 * * *", "wf_daily_noon"},
        {"0 0 16 * * *", "wf_daily_evening"},      {"0 30 9 * * *", "wf_daily_0930"},
        {"0 30 14 * * *", "wf_daily_1430"},        {"0 0 9 * * 1", "wf_monday_0900"},
        {"0 0 9 * * 5", "wf_friday_0900"},         {"0 0 9 * * 1-5", "wf_weekdays_0900"},
        {"0 0 10 * * 0,6", "wf_weekend_1000"},     {"0 0 9 1 * *", "wf_month_1st_0900"},
        {"0 0 9 15 * *", "wf_month_15th_0900"},    {"0 0 0 1 1 *", "wf_new_year"},
    };
    QList<ReadyPattern> patterns;
    patterns.reserve(qsizetype(std::size(table)));
    for (const auto &[pattern, key] : table)
        patterns.append({QString::fromLatin1(pattern), Lang::txt(QString::fromLatin1(key))});
    return patterns;
}

QList<ReadyPattern> availablePatterns(const core::CroneLimit &limit)
{
    QList<ReadyPattern> available;
    for (const ReadyPattern &ready : readyPatterns()) {
        // The limit alone decides; a refused pattern is left out without a trace, and the result
        // may be empty.
        if (limit.isPatternAllowed(ready.pattern))
            available.append(ready);
    }
    return available;
}

// Compares the whole string, so a pattern that means the same but is written differently gets the
// custom text.
QString patternDescription(const QString &pattern)
{
    for (const ReadyPattern &ready : readyPatterns()) {
        if (ready.pattern == pattern)
            return ready.description;
    }
    return Lang::txt(QStringLiteral("wf_custom_schedule"));
}

// Reduces the pattern to an interval in minutes and picks the badge from its size. Only the minute
// and hour fields count: "0 0 9 * * 1" gets the daily badge just as "0 0 9 * * *" does. A step in
// the minute field is looked at before the hour field.
std::optional<FrequencyBadge> frequencyBadge(const QString &pattern)
{
    const QStringList fields = pattern.split(u' ');
    if (fields.size() != 6)
        return std::nullopt;
    const QString &minute = fields.at(1);
    const QString &hour = fields.at(2);
    std::optional<int> interval;
    if (minute.contains(QStringLiteral("*/")))
        interval = numberAfterStep(minute);
    else if (minute == u"*" && hour == u"*")
        interval = 1;
    else if (hour.contains(QStringLiteral("*/"))) {
        if (const std::optional<int> hours = numberAfterStep(hour))
            interval = 60 * *hours;
    } else if (!hour.contains(u'*') && !hour.contains(u'/'))
        interval = 1440;
    // Reached without an interval when no branch fits or a step could not be read.
    if (!interval)
        return std::nullopt;
    // The largest interval is tested first; a fixed hour was set to 1440, a full day, and lands
    // here.
    if (*interval >= 1440)
        return FrequencyBadge{Lang::txt(QStringLiteral("gunluk")), BadgeTone::daily};
    if (*interval < 60)
        return FrequencyBadge{Lang::txt(QStringLiteral("wf_badge_minutes"),
                                        {{QStringLiteral("count"), QString::number(*interval)}}),
                              BadgeTone::minutes};
    // From 60 to 1439 minutes, shown in whole hours: 120 / 60 gives 2.
    return FrequencyBadge{Lang::txt(QStringLiteral("wf_badge_hours"),
                                    {{QStringLiteral("count"), QString::number(*interval / 60)}}),
                          BadgeTone::hours};
}

// Numbers are written without padding because readCustomSchedule refuses a leading zero: 9 hours
// 30 gives "0 30 9 * * *". The values are not checked here.
QString CustomSchedule::pattern() const
{
    const QString time = QStringLiteral("0 %1 %2 ").arg(minute).arg(hour);
    switch (frequency) {
    case Frequency::weekly:
        // Weekly without a chosen day falls through to the daily pattern at the end, while
        // description() reports that no day is chosen.
        if (!weekDays.isEmpty()) {
            QStringList days;
            for (int day : weekDays)
                days.append(QString::number(day));
            // Days are written in list order: 1 and 5 at 09:00 give "0 0 9 * * 1,5".
            return time + QStringLiteral("* * ") + days.join(u',');
        }
        break;
    case Frequency::monthly:
        return time + QString::number(dayOfMonth) + QStringLiteral(" * *");
    case Frequency::daily:
        break;
    }
    return time + QStringLiteral("* * *");
}

QString CustomSchedule::description() const
{
    const QString time = clockText(hour, minute);
    switch (frequency) {
    case Frequency::weekly: {
        if (weekDays.isEmpty())
            return Lang::txt(QStringLiteral("wf_no_day"));
        QStringList names;
        for (int day : weekDays)
            names.append(scheduleDayName(day));
        return Lang::txt(QStringLiteral("wf_weekly_description"),
                         {{QStringLiteral("days"), names.join(QStringLiteral(", "))},
                          {QStringLiteral("time"), time}});
    }
    case Frequency::monthly:
        return Lang::txt(
            QStringLiteral("wf_monthly_description"),
            {{QStringLiteral("day"), QString::number(dayOfMonth)}, {QStringLiteral("time"), time}});
    case Frequency::daily:
        break;
    }
    return Lang::txt(QStringLiteral("wf_daily_description"), {{QStringLiteral("time"), time}});
}

// A number outside 0 to 6 changes nothing.
void CustomSchedule::toggleWeekDay(int day)
{
    if (day < 0 || day > 6)
        return;
    // removeOne tells whether the day was there; only a missing day is added, so toggling creates
    // no duplicates.
    if (!weekDays.removeOne(day))
        weekDays.append(day);
    // The order matters beyond looks: readCustomSchedule accepts strictly ascending days only, and
    // the comparison of two schedules depends on list order.
    std::sort(weekDays.begin(), weekDays.end());
}

// Accepts the exact spelling pattern() produces and nothing looser. "0 30 9 * * 1,5" gives weekly,
// 09:30, days 1 and 5; "0 20 9 * * *" gives none because 20 is not a quarter hour.
std::optional<CustomSchedule> readCustomSchedule(const QString &pattern)
{
    const QStringList fields = pattern.split(u' ');
    // A doubled blank yields an empty extra field, so the count check refuses it too. Seconds must
    // be 0 and the month open.
    if (fields.size() != 6 || fields.at(0) != u"0" || fields.at(4) != u"*")
        return std::nullopt;
    const std::optional<int> minute = plainNumber(fields.at(1), 0, 45);
    const std::optional<int> hour = plainNumber(fields.at(2), 0, 23);
    // The minute is tested for presence before its value is read; within 0 to 45, the remainder
    // test leaves 0, 15, 30 and 45.
    if (!minute || *minute % 15 != 0 || !hour)
        return std::nullopt;
    CustomSchedule schedule;
    schedule.minute = *minute;
    schedule.hour = *hour;
    const QString &day = fields.at(3);
    const QString &weekDay = fields.at(5);
    // Daily is the default frequency of a new schedule, so only the time had to be set.
    if (day == u"*" && weekDay == u"*")
        return schedule;
    if (day == u"*") {
        schedule.frequency = CustomSchedule::Frequency::weekly;
        for (const QString &part : weekDay.split(u',')) {
            const std::optional<int> number = plainNumber(part, 0, 6);
            // Each day must be greater than the one before, which refuses "5,1" as well as "1,1".
            // A range such as "1-5" fails as a number.
            if (!number || (!schedule.weekDays.isEmpty() && *number <= schedule.weekDays.last()))
                return std::nullopt;
            schedule.weekDays.append(*number);
        }
        return schedule;
    }
    // A day of the month together with a week day has no counterpart in the builder.
    if (weekDay != u"*")
        return std::nullopt;
    const std::optional<int> dayOfMonth = plainNumber(day, 1, 31);
    if (!dayOfMonth)
        return std::nullopt;
    schedule.frequency = CustomSchedule::Frequency::monthly;
    schedule.dayOfMonth = *dayOfMonth;
    return schedule;
}

// The rules are tried from top to bottom and the first that fits wins, so their order is part of
// the result. A pattern that none describes comes back unchanged.
QString scheduleLabel(const QString &pattern)
{
    if (pattern.trimmed().isEmpty())
        return {};
    const QStringList f = pattern.split(u' ');
    if (f.size() != 6)
        return pattern;
    const auto star = [&](int i) { return f.at(i) == u"*"; };
    // Pads the field texts as they stand: hour "8" and minute "5" give "08:05".
    const auto paddedTime = [&]() -> QString {
        return f.at(2).rightJustified(2, u'0') + u':' + f.at(1).rightJustified(2, u'0');
    };
    if (pattern == u"* * * * * *")
        return Lang::txt(QStringLiteral("wf_every_second"));
    if (f.at(0) == u"0" && star(1) && star(2) && star(3) && star(4) && star(5))
        return Lang::txt(QStringLiteral("wf_every_minute"));
    if (f.at(1).startsWith(QStringLiteral("*/")) && star(2) && star(3) && star(4) && star(5))
        return Lang::txt(QStringLiteral("wf_every_n_minutes"),
                         {{QStringLiteral("count"), f.at(1).mid(2)}});
    if (f.at(0) == u"0" && f.at(1) == u"0" && star(2) && star(3) && star(4) && star(5))
        return Lang::txt(QStringLiteral("wf_every_hour"));
    if (f.at(0) == u"0" && !star(1) && !star(2) && star(3) && star(4) && star(5))
        return Lang::txt(QStringLiteral("wf_daily_description"),
                         {{QStringLiteral("time"), paddedTime()}});
    if (f.at(5) == u"1-5")
        return Lang::txt(QStringLiteral("wf_weekdays_at"),
                         {{QStringLiteral("time"), paddedTime()}});
    // One character other than the star means a single week day. A non-digit becomes -1, for which
    // scheduleDayName returns an empty name.
    if (f.at(5).size() == 1 && !star(5)) {
        const int day = f.at(5).at(0).isDigit() ? f.at(5).toInt() : -1;
        return Lang::txt(QStringLiteral("wf_day_at"),
                         {{QStringLiteral("day"), scheduleDayName(day)},
                          {QStringLiteral("time"), paddedTime()}});
    }
    // Without a day of the month no later rule can apply; a list of week days such as "1,5" ends
    // here and is shown as its pattern.
    if (star(3))
        return pattern;
    // A day of the month in every month: "0 0 9 15 * *" gives day 15 at 09:00. With a fixed month,
    // as in "0 0 0 1 1 *", the pattern itself is returned.
    if (star(4))
        return Lang::txt(
            QStringLiteral("wf_month_day_at"),
            {{QStringLiteral("day"), f.at(3)}, {QStringLiteral("time"), paddedTime()}});
    return pattern;
}

} // namespace intelligence::workflow
