/*
 * Sorts an SMS credit into levels and works out its gauge share, its averages and its display
 * text.
 */
#include "module/sms/model/kredi_rules.h"

#include <QLocale>
#include <algorithm>

namespace sms {

KrediLevel krediLevel(qint64 kredi)
{
    if (kredi > 1000)
        return KrediLevel::good;
    if (kredi > 500)
        return KrediLevel::low;
    if (kredi > 100)
        return KrediLevel::critical;
    return KrediLevel::empty;
}

QString krediDurumKey(KrediLevel level)
{
    switch (level) {
    case KrediLevel::good:
        return QStringLiteral("kredi_durumu_iyi");
    case KrediLevel::low:
        return QStringLiteral("kredi_durumu_dikkat");
    case KrediLevel::critical:
    case KrediLevel::empty:
        break;
    }
    return QStringLiteral("kredi_durumu_kritik");
}

double krediRatio(qint64 kredi)
{
    return double(std::clamp<qint64>(kredi, 0, kKrediScale)) / double(kKrediScale);
}

int krediPercent(qint64 kredi)
{
    // Clamped before the multiplication, so the product stays at or below 500000 and cannot
    // overflow.
    return int(std::clamp<qint64>(kredi, 0, kKrediScale) * 100 / kKrediScale);
}

qint64 krediPer(qint64 kredi, qint64 days)
{
    const qint64 magnitude = kredi < 0 ? -kredi : kredi;
    // Doubling both sides adds half a divisor without fractions: 45 over 30 days gives (90 + 30) /
    // 60 = 2. `days` must be above zero.
    const qint64 rounded = (2 * magnitude + days) / (2 * days);
    return kredi < 0 ? -rounded : rounded;
}

QString formattedKredi(qint64 kredi)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(qlonglong(kredi));
}

} // namespace sms
