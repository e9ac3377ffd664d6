/*
 * Turns loosely typed package JSON into the terms a sale form opens with. Numbers go through
 * recordInt, which absorbs number-or-text fields, and the day arithmetic goes through the two
 * 24-hour helpers. saleDefaults settles the package length first, then the upgrade reductions, and
 * the end date last, because the month-end branch overwrites the length worked out before it.
 */
#include "module/abonelik/model/sale_defaults.h"

#include <QDate>
#include <QJsonArray>
#include <QTime>
#include <cmath>

namespace abonelik::sale {

namespace {
constexpr qint64 kSaleDayMs = 24LL * 60 * 60 * 1000;
}

int wholeDaysBetween(const QDateTime &from, const QDateTime &to)
{
    // Integer division truncates toward zero, which is the rule for a partial day either way.
    return int(from.msecsTo(to) / kSaleDayMs);
}

QDateTime addWholeDays(const QDateTime &date, int days)
{
    // The product is 64-bit: 25 days are 2,160,000,000 ms, already more than an int holds.
    return date.addMSecs(qint64(days) * kSaleDayMs);
}

QDateTime endOfMonth(const QDateTime &date)
{
    const QDate day = date.date();
    const QDate last(day.year(), day.month(), day.daysInMonth());
    return QDateTime(last, QTime(23, 59, 59));
}

int recordInt(const QJsonObject &record, const QString &key, int fallback)
{
    const QJsonValue value = record.value(key);
    if (value.isDouble()) {
        const double number = value.toDouble();
        // The bound keeps the cast inside int range. 30.0 gives 30, while 30.5 gives the fallback
        // instead of being cut to 30.
        if (std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 1e9)
            return int(number);
        return fallback;
    }
    if (value.isString()) {
        bool ok = false;
        const int number = value.toString().trimmed().toInt(&ok);
        return ok ? number : fallback;
    }
    return fallback;
}

SaleDefaults saleDefaults(const QJsonObject &packet, const std::optional<QJsonObject> &upgraded,
                          const QDateTime &now)
{
    SaleDefaults terms;
    terms.aySonuSinirla = packet.value(QLatin1String("aySonuSinirla")).toBool(false);
    terms.startDate = now;
    terms.paketGunu = recordInt(packet, QStringLiteral("expiryDateLimit"));
    int days = terms.paketGunu;

    if (upgraded) {
        const QString startText = upgraded->value(QLatin1String("startDate")).toString();
        const QDateTime oldStart =
            QDateTime::fromString(startText, Qt::ISODateWithMs).toLocalTime();
        // A missing or unreadable start leaves the full length. With 30 days and an old start 10
        // days ago, 20 remain.
        if (oldStart.isValid())
            days = qMax(0, terms.paketGunu - wholeDaysBetween(oldStart, now));
    }

    int sessions = recordInt(packet, QStringLiteral("seansCredit"));
    if (upgraded) {
        // Started with 10 and 4 left means 6 used, so a 12-session package opens with 6.
        const int used = recordInt(*upgraded, QStringLiteral("startCreditCount")) -
                         recordInt(*upgraded, QStringLiteral("creditCount"));
        sessions = qMax(0, sessions - used);
    }
    terms.sessionCount = sessions;

    if (terms.aySonuSinirla) {
        // Ending at 00:00 of the last day (and so at once on the month's last two days) would
        // sell a month-end package that is already over: it runs to the end of the last day.
        terms.expiryDate = endOfMonth(now);
        // Sold on the 30th of a 31-day month at 10:00, this gives 1; sold on the 31st, 0.
        days = wholeDaysBetween(now, terms.expiryDate);
        terms.paketGunu = days;
    } else {
        terms.expiryDate = addWholeDays(now, days);
    }
    terms.dayCount = days;
    return terms;
}

QList<core::ServerRecord> preparedRecords(const QJsonObject &result, const QString &key)
{
    QList<core::ServerRecord> records;
    for (const QJsonValue &item : result.value(key).toArray()) {
        if (item.isObject())
            records.append(core::ServerRecord::fromJson(item.toObject()));
    }
    return records;
}

} // namespace abonelik::sale
