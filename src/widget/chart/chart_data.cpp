#include "widget/chart/chart_data.h"

#include "widget/style/style.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace widget {

QString chartDayLabel(const QString &isoDate)
{
    const QStringList parts = isoDate.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return isoDate;
    return parts.at(2) + QLatin1Char('/') + parts.at(1);
}

double sharePercent(double part, double total)
{
    if (!std::isfinite(part) || !std::isfinite(total) || total <= 0)
        return 0;
    return part / total * 100.0;
}

AxisScale niceAxis(double maxValue, int maxTicks)
{
    if (!std::isfinite(maxValue) || maxValue <= 0)
        return {};
    const int ticks = std::max(1, maxTicks);
    const double rough = maxValue / ticks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10 * magnitude;
    for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
        if (factor * magnitude >= rough * (1 - 1e-9)) {
            step = factor * magnitude;
            break;
        }
    }
    const double steps = std::max(1.0, std::ceil(maxValue / step - 1e-9));
    return {steps * step, step};
}

double niceAxisMax(double maxValue)
{
    return niceAxis(maxValue).max;
}

QString chartValueText(double value)
{
    if (!std::isfinite(value))
        return QString();
    const double rounded = std::round(value * 10) / 10;
    if (rounded == std::round(rounded))
        return QString::number(static_cast<qint64>(std::llround(rounded)));
    return QString::number(rounded, 'f', 1);
}

QColor chartPaletteColor(int index)
{
    static const QColor fixed[] = {QColor(0x1E, 0x88, 0xE5), QColor(0xE5, 0x39, 0x35),
                                   QColor(0x43, 0xA0, 0x47), QColor(0xFB, 0x8C, 0x00),
                                   QColor(0x8E, 0x24, 0xAA), QColor(0x00, 0xAC, 0xC1),
                                   QColor(0x6D, 0x4C, 0x41), QColor(0xD8, 0x1B, 0x60)};
    const int count = int(std::size(fixed));
    const int at = index < 0 ? 0 : index;
    if (at == 0) {
        const QColor primary = style::scheme().primary;
        if (primary.isValid())
            return primary;
    }
    return fixed[at % count];
}

} // namespace widget
