#include "module/intelligence/view/workflow/workflow_schedule.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace intelligence::workflow {

namespace {

const QStringList &scheduleDayNames()
{
    static const QStringList names = {QStringLiteral("Pazar"),    QStringLiteral("Pazartesi"),
                                      QStringLiteral("Salı"),     QStringLiteral("Çarşamba"),
                                      QStringLiteral("Perşembe"), QStringLiteral("Cuma"),
                                      QStringLiteral("Cumartesi")};
    return names;
}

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

const QList<ReadyPattern> &readyPatterns()
{
    static const QList<ReadyPattern> patterns = {
        {QStringLiteral("0 * * * * *"), QStringLiteral("Her dakika")},
        {QStringLiteral("0 */5 * * * *"), QStringLiteral("Her 5 dakikada")},
        {QStringLiteral("0 */10 * * * *"), QStringLiteral("Her 10 dakikada")},
        {QStringLiteral("0 */15 * * * *"), QStringLiteral("Her 15 dakikada")},
        {QStringLiteral("0 */30 * * * *"), QStringLiteral("Her 30 dakikada")},
        {QStringLiteral("0 0 * * * *"), QStringLiteral("Her saat")},
        {QStringLiteral("0 0 */2 * * *"), QStringLiteral("Her 2 saatte")},
        {QStringLiteral("0 0 */3 * * *"), QStringLiteral("Her 3 saatte")},
        {QStringLiteral("0 0 */6 * * *"), QStringLiteral("Her 6 saatte")},
        {QStringLiteral("0 0 0 * * *"), QStringLiteral("Her gün gece yarısı (00:00)")},
        {QStringLiteral("0 0 9 * * *"), QStringLiteral("Her gün sabah (09:00)")},
        {QStringLiteral("0 0 12 * * *"), QStringLiteral("Her gün öğlen (12:00)")},
        {QStringLiteral("0 0 16 * * *"), QStringLiteral("Her gün akşam (16:00)")},
        {QStringLiteral("0 30 9 * * *"), QStringLiteral("Her gün 09:30")},
        {QStringLiteral("0 30 14 * * *"), QStringLiteral("Her gün 14:30")},
        {QStringLiteral("0 0 9 * * 1"), QStringLiteral("Her Pazartesi 09:00")},
        {QStringLiteral("0 0 9 * * 5"), QStringLiteral("Her Cuma 09:00")},
        {QStringLiteral("0 0 9 * * 1-5"), QStringLiteral("Hafta içi her gün 09:00")},
        {QStringLiteral("0 0 10 * * 0,6"), QStringLiteral("Hafta sonu 10:00")},
        {QStringLiteral("0 0 9 1 * *"), QStringLiteral("Her ayın 1'i 09:00")},
        {QStringLiteral("0 0 9 15 * *"), QStringLiteral("Her ayın 15'i 09:00")},
        {QStringLiteral("0 0 0 1 1 *"), QStringLiteral("Her yıl 1 Ocak 00:00")},
    };
    return patterns;
}

QList<ReadyPattern> availablePatterns(const core::CroneLimit &limit)
{
    QList<ReadyPattern> available;
    for (const ReadyPattern &ready : readyPatterns()) {
        if (limit.isPatternAllowed(ready.pattern))
            available.append(ready);
    }
    return available;
}

QString patternDescription(const QString &pattern)
{
    for (const ReadyPattern &ready : readyPatterns()) {
        if (ready.pattern == pattern)
            return ready.description;
    }
    return QStringLiteral("Özel zamanlama");
}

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
    if (!interval)
        return std::nullopt;
    if (*interval >= 1440)
        return FrequencyBadge{QStringLiteral("Günlük"), BadgeTone::daily};
    if (*interval < 60)
        return FrequencyBadge{QString::number(*interval) + QStringLiteral("dk"),
                              BadgeTone::minutes};
    return FrequencyBadge{QString::number(*interval / 60) + QStringLiteral("s"), BadgeTone::hours};
}

QString CustomSchedule::pattern() const
{
    const QString time = QStringLiteral("0 %1 %2 ").arg(minute).arg(hour);
    switch (frequency) {
    case Frequency::weekly:
        if (!weekDays.isEmpty()) {
            QStringList days;
            for (int day : weekDays)
                days.append(QString::number(day));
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
            return QStringLiteral("Gün seçilmedi");
        QStringList names;
        for (int day : weekDays)
            names.append(scheduleDayNames().value(day));
        return names.join(QStringLiteral(", ")) + QStringLiteral(" günleri saat ") + time;
    }
    case Frequency::monthly:
        return QStringLiteral("Her ayın %1. günü saat ").arg(dayOfMonth) + time;
    case Frequency::daily:
        break;
    }
    return QStringLiteral("Her gün saat ") + time;
}

void CustomSchedule::toggleWeekDay(int day)
{
    if (day < 0 || day > 6)
        return;
    if (!weekDays.removeOne(day))
        weekDays.append(day);
    std::sort(weekDays.begin(), weekDays.end());
}

std::optional<CustomSchedule> readCustomSchedule(const QString &pattern)
{
    const QStringList fields = pattern.split(u' ');
    if (fields.size() != 6 || fields.at(0) != u"0" || fields.at(4) != u"*")
        return std::nullopt;
    const std::optional<int> minute = plainNumber(fields.at(1), 0, 45);
    const std::optional<int> hour = plainNumber(fields.at(2), 0, 23);
    if (!minute || *minute % 15 != 0 || !hour)
        return std::nullopt;
    CustomSchedule schedule;
    schedule.minute = *minute;
    schedule.hour = *hour;
    const QString &day = fields.at(3);
    const QString &weekDay = fields.at(5);
    if (day == u"*" && weekDay == u"*")
        return schedule;
    if (day == u"*") {
        schedule.frequency = CustomSchedule::Frequency::weekly;
        for (const QString &part : weekDay.split(u',')) {
            const std::optional<int> number = plainNumber(part, 0, 6);
            if (!number || (!schedule.weekDays.isEmpty() && *number <= schedule.weekDays.last()))
                return std::nullopt;
            schedule.weekDays.append(*number);
        }
        return schedule;
    }
    if (weekDay != u"*")
        return std::nullopt;
    const std::optional<int> dayOfMonth = plainNumber(day, 1, 31);
    if (!dayOfMonth)
        return std::nullopt;
    schedule.frequency = CustomSchedule::Frequency::monthly;
    schedule.dayOfMonth = *dayOfMonth;
    return schedule;
}

QString scheduleLabel(const QString &pattern)
{
    if (pattern.trimmed().isEmpty())
        return {};
    const QStringList f = pattern.split(u' ');
    if (f.size() != 6)
        return pattern;
    const auto star = [&](int i) { return f.at(i) == u"*"; };
    const auto paddedTime = [&]() -> QString {
        return f.at(2).rightJustified(2, u'0') + u':' + f.at(1).rightJustified(2, u'0');
    };
    if (pattern == u"* * * * * *")
        return QStringLiteral("Her saniye");
    if (f.at(0) == u"0" && star(1) && star(2) && star(3) && star(4) && star(5))
        return QStringLiteral("Her dakika");
    if (f.at(1).startsWith(QStringLiteral("*/")) && star(2) && star(3) && star(4) && star(5))
        return QStringLiteral("Her ") + f.at(1).mid(2) + QStringLiteral(" dakikada bir");
    if (f.at(0) == u"0" && f.at(1) == u"0" && star(2) && star(3) && star(4) && star(5))
        return QStringLiteral("Her saat");
    if (f.at(0) == u"0" && !star(1) && !star(2) && star(3) && star(4) && star(5))
        return QStringLiteral("Her gün saat ") + paddedTime();
    if (f.at(5) == u"1-5")
        return QStringLiteral("Hafta içi saat ") + paddedTime();
    if (f.at(5).size() == 1 && !star(5)) {
        const int day = f.at(5).at(0).isDigit() ? f.at(5).toInt() : -1;
        return scheduleDayNames().value(day) + QStringLiteral(" saat ") + paddedTime();
    }
    if (star(3))
        return pattern;
    if (star(4))
        return QStringLiteral("Her ayın ") + f.at(3) + QStringLiteral(" günü saat ") + paddedTime();
    return pattern;
}

} // namespace intelligence::workflow
