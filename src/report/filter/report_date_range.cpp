/*
 * Picks calendar days from the date of the given moment, then has startOfDay and endOfDay turn
 * them into local times, so a range includes both its first and last day whole.
 */
#include "report/filter/report_date_range.h"

namespace report {

QDateTime systemNow()
{
    return QDateTime::currentDateTime();
}

QDateTime startOfDay(QDate day)
{
    return QDateTime(day, QTime(0, 0), Qt::LocalTime);
}

QDateTime endOfDay(QDate day)
{
    return QDateTime(day, QTime(23, 59, 59, 999), Qt::LocalTime);
}

DateRange monthRange(int month, int year)
{
    // Stepping to the next month's first day and back one finds the last day: for February 2024, 1
    // March goes back to 29 February.
    const QDate first(year, month, 1);
    // Calendar arithmetic: a day is not always 86,400 seconds long (daylight saving).
    return {startOfDay(first), endOfDay(first.addMonths(1).addDays(-1))};
}

DateRange dateKindRange(const QString &kind, const QDateTime &now)
{
    const QDate today = now.date();
    if (kind == QLatin1String("twodate"))
        return {startOfDay(today.addDays(-1)), endOfDay(today)};
    if (kind == QLatin1String("onedate"))
        return {startOfDay(today), endOfDay(today)};
    if (kind == QLatin1String("mounth"))
        return monthRange(today.month(), today.year());
    // "all" and any unknown kind get a range with both ends absent.
    return {};
}

std::optional<DateRange> quickRange(const QString &key, const QDateTime &now)
{
    const QDate today = now.date();
    // Eight calendar days, since today joins the seven before it: on 10 May, 3 to 10 May.
    if (key == QLatin1String("gecmis_7_gun"))
        return DateRange{startOfDay(today.addDays(-7)), endOfDay(today)};
    if (key == QLatin1String("dun"))
        return DateRange{startOfDay(today.addDays(-1)), endOfDay(today.addDays(-1))};
    if (key == QLatin1String("bugun"))
        return DateRange{startOfDay(today), endOfDay(today)};
    if (key == QLatin1String("yarin"))
        return DateRange{startOfDay(today.addDays(1)), endOfDay(today.addDays(1))};
    if (key == QLatin1String("gelecek_7_gun"))
        return DateRange{startOfDay(today), endOfDay(today.addDays(7))};
    // No range at all, which differs from the unbounded range dateKindRange falls back to.
    return std::nullopt;
}

QString dateFieldText(const QDateTime &value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace report
