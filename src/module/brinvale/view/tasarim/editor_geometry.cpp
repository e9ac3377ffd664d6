#include "module/brinvale/view/tasarim/editor_geometry.h"

#include <QLocale>
#include <cmath>

namespace brinvale::tasarim {

namespace {

double tasarimBestOffset(const double points[3], const QList<double> &candidates, double threshold,
                         bool *found)
{
    double best = 0;
    *found = false;
    for (int i = 0; i < 3; ++i) {
        for (const double candidate : candidates) {
            const double d = candidate - points[i];
            if (std::abs(d) < threshold && (!*found || std::abs(d) < std::abs(best))) {
                best = d;
                *found = true;
            }
        }
    }
    return best;
}

QList<double> tasarimGuides(const double points[3], const QList<double> &candidates)
{
    QList<double> guides;
    for (int i = 0; i < 3; ++i) {
        for (const double candidate : candidates) {
            if (std::abs(candidate - points[i]) < 0.001 && !guides.contains(candidate))
                guides.append(candidate);
        }
    }
    return guides;
}

} // namespace

SnapResult SnapEngine::snapPosition(double w, double h,
                                    const std::vector<const widget::LayerBase *> &others, double x,
                                    double y) const
{
    QList<double> linesX{0, pageWidthMm / 2, pageWidthMm};
    QList<double> linesY{0, pageHeightMm / 2, pageHeightMm};
    linesX.reserve(3 + 3 * qsizetype(others.size()));
    linesY.reserve(3 + 3 * qsizetype(others.size()));
    for (const widget::LayerBase *other : others) {
        linesX << other->xMm << other->xMm + other->widthMm / 2 << other->xMm + other->widthMm;
        linesY << other->yMm << other->yMm + other->heightMm / 2 << other->yMm + other->heightMm;
    }
    const double threshold = thresholdPx / pxPerMm;
    bool found = false;
    const double movingX[3] = {x, x + w / 2, x + w};
    const double dx = tasarimBestOffset(movingX, linesX, threshold, &found);
    if (found)
        x += dx;
    const double movingY[3] = {y, y + h / 2, y + h};
    const double dy = tasarimBestOffset(movingY, linesY, threshold, &found);
    if (found)
        y += dy;
    const double snappedX[3] = {x, x + w / 2, x + w};
    const double snappedY[3] = {y, y + h / 2, y + h};
    return {x, y, tasarimGuides(snappedX, linesX), tasarimGuides(snappedY, linesY)};
}

BoxMm resizedBox(const BoxMm &start, Handle handle, double dx, double dy)
{
    BoxMm box = start;
    switch (handle) {
    case Handle::TopLeft:
        box = {start.xMm + dx, start.yMm + dy, start.widthMm - dx, start.heightMm - dy};
        break;
    case Handle::TopCentre:
        box = {start.xMm, start.yMm + dy, start.widthMm, start.heightMm - dy};
        break;
    case Handle::TopRight:
        box = {start.xMm, start.yMm + dy, start.widthMm + dx, start.heightMm - dy};
        break;
    case Handle::CentreLeft:
        box = {start.xMm + dx, start.yMm, start.widthMm - dx, start.heightMm};
        break;
    case Handle::CentreRight:
        box = {start.xMm, start.yMm, start.widthMm + dx, start.heightMm};
        break;
    case Handle::BottomLeft:
        box = {start.xMm + dx, start.yMm, start.widthMm - dx, start.heightMm + dy};
        break;
    case Handle::BottomCentre:
        box = {start.xMm, start.yMm, start.widthMm, start.heightMm + dy};
        break;
    case Handle::BottomRight:
        box = {start.xMm, start.yMm, start.widthMm + dx, start.heightMm + dy};
        break;
    }
    box.widthMm = std::max(1.0, box.widthMm);
    box.heightMm = std::max(1.0, box.heightMm);
    return box;
}

double rulerStepMm(double pxPerMm)
{
    for (const double step : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0}) {
        if (step * pxPerMm >= 5)
            return step;
    }
    return 100;
}

QList<RulerTick> rulerTicks(double pxPerMm, double originPx, double lengthPx)
{
    QList<RulerTick> ticks;
    const double step = rulerStepMm(pxPerMm);
    const double majorStep = 5 * step;
    const double first = step * std::floor((-originPx / pxPerMm) / step);
    const double last = (lengthPx - originPx) / pxPerMm;
    // Counted in steps, so that a long ruler gathers no rounding.
    for (qint64 i = 0;; ++i) {
        const double value = first + double(i) * step;
        if (value > last)
            break;
        const double p = value * pxPerMm + originPx;
        if (p < 0 || p > lengthPx)
            continue;
        const bool major = value == majorStep * std::round(value / majorStep) ||
                           std::fmod(std::abs(value), majorStep) < 0.0001;
        ticks.append(
            {value, p, major, major ? QString::number(qint64(std::round(value))) : QString()});
    }
    return ticks;
}

ReorderIndices reorderIndices(int count, int oldRow, int newRow)
{
    return {count - 1 - oldRow, std::max(0, count - newRow)};
}

QString formatMm(double value)
{
    if (value == std::round(value))
        return QString::number(qint64(std::round(value)));
    return QString::number(value, 'f', 1);
}

std::optional<double> parseMm(const QString &text)
{
    QString plain = text.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace brinvale::tasarim
