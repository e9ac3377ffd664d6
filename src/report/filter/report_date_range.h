#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace report {

//! The local clock, replaceable so that date filters can be checked on any day.
using Clock = std::function<QDateTime()>;

//! The system clock in local time.
QDateTime systemNow();

//! A date filter's range; an absent end means no bound.
struct DateRange
{
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
};

//! 00:00:00.000 of `day`, local time.
QDateTime startOfDay(QDate day);
//! 23:59:59.999 of `day`, local time: every way of setting an end date ends here, so a range
//! always covers its last day whole.
QDateTime endOfDay(QDate day);

//! The range a date kind ("twodate", "onedate", "mounth", "all") starts with on `now`'s day.
DateRange dateKindRange(const QString &kind, const QDateTime &now);
//! The range of a quick-range button ("gecmis_7_gun", "dun", "bugun", "yarin", "gelecek_7_gun");
//! none for another key.
std::optional<DateRange> quickRange(const QString &key, const QDateTime &now);
//! The whole of month `month` (1 to 12) of `year`.
DateRange monthRange(int month, int year);
//! The date text of the filter fields: "yyyy-MM-dd HH:mm:ss.zzz".
QString dateFieldText(const QDateTime &value);

} // namespace report
