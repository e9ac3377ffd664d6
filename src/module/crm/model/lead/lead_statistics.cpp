/*
 * Turns a representative's JSON record into display values without keeping any state.
 * leadStatusChips reads each status field through leadStatisticCount, so a missing or unreadable
 * field becomes 0 and yields no chip.
 */
#include "module/crm/model/lead/lead_statistics.h"

#include "core/text/turkish_text.h"

#include <QJsonObject>
#include <cmath>
#include <limits>

namespace crm {

int leadStatisticCount(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = std::trunc(value.toDouble());
        // The range is tested before the cast because converting an out-of-range double to int is
        // undefined. 7.9 gives 7, 3e9 gives 0.
        if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<int>::max())
            return 0;
        return int(number);
    }
    if (value.isString()) {
        bool whole = false;
        // The whole text must parse: "12" gives 12, "12.5" gives 0.
        const int number = value.toString().toInt(&whole);
        return whole ? number : 0;
    }
    return 0;
}

double leadStatisticRate(int part, int total)
{
    return total > 0 ? double(part) * 100.0 / double(total) : 0.0;
}

QString leadStatisticRateText(double rate)
{
    // 1 of 8 is a rate of 12.5, shown as "13".
    return QString::number(qRound64(rate));
}

QList<LeadStatusCount> leadStatusChips(const QJsonObject &row)
{
    struct Chip
    {
        const char *key;
        const char *text;
        QRgb colour;
    };
    // The row order is the chip order. The colours have no alpha byte, which QColor ignores when
    // built from a QRgb, so they come out opaque.
    static const Chip chips[] = {{"new", "Yeni", 0x2196F3},
                                 {"contacted", "İletişimde", 0xFF9800},
                                 {"qualified", "Nitelikli", 0x9C27B0},
                                 {"proposal", "Teklif", 0x3F51B5},
                                 {"negotiation", "Müzakere", 0x009688},
                                 {"won", "Kazanıldı", 0x4CAF50},
                                 {"lost", "Kaybedildi", 0xF44336}};
    QList<LeadStatusCount> list;
    for (const Chip &chip : chips) {
        const int count = leadStatisticCount(row.value(QLatin1String(chip.key)));
        if (count > 0)
            list.append({QString::fromLatin1(chip.key), QString::fromUtf8(chip.text),
                         QColor(chip.colour), count});
    }
    return list;
}

QString leadStatisticInitial(const QString &name)
{
    // Trimming first makes a name of blanks count as no name.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("?");
    return core::TurkishText::toUpper(trimmed.left(1));
}

} // namespace crm
