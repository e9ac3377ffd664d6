/*
 * Does the calculations behind the editor's canvas, rulers, layers panel and number fields,
 * keeping nothing between calls. SnapLines collects and sorts the candidate lines;
 * SnapEngine::snapPosition() then treats each axis on its own, with tasarimBestOffset() choosing
 * the shift and tasarimGuides() listing the lines met. The other functions stand alone: resizing a
 * box, spacing ruler ticks, turning panel rows into reorderLayer() indices, and writing and
 * reading millimetres.
 */
#include "module/brinvale/view/tasarim/editor_geometry.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace brinvale::tasarim {

namespace {

using Lines = std::vector<SnapLines::Line>;

//! The first line of `lines` at or after `mm`.
Lines::const_iterator firstFrom(const Lines &lines, double mm)
{
    // A binary search, right only for lines sorted by place, as sortLines() leaves them.
    return std::lower_bound(
        lines.begin(), lines.end(), mm,
        [](const SnapLines::Line &line, double value) { return line.mm < value; });
}

//! The offset that brings the nearest of the three `points` onto a line closer than
//! `threshold`: the smallest distance wins, among equal ones the first point (left before
//! centre before right), then the line first in search order.
double tasarimBestOffset(const double points[3], const Lines &lines, double threshold, bool *found)
{
    double best = 0;
    int bestPoint = 0;
    int bestOrder = 0;
    *found = false;
    for (int i = 0; i < 3; ++i) {
        for (auto it = firstFrom(lines, points[i] - threshold);
             it != lines.end() && it->mm <= points[i] + threshold; ++it) {
            const double d = it->mm - points[i];
            // The walk takes in both ends of the range, while a line exactly `threshold` away must
            // not pull.
            if (std::abs(d) >= threshold)
                continue;
            const bool better = !*found || std::abs(d) < std::abs(best) ||
                                (std::abs(d) == std::abs(best) &&
                                 (i < bestPoint || (i == bestPoint && it->order < bestOrder)));
            if (better) {
                best = d;
                bestPoint = i;
                bestOrder = it->order;
                *found = true;
            }
        }
    }
    return best;
}

//! The lines the three `points` lie on, point by point, each point's lines in search order,
//! each place once.
QList<double> tasarimGuides(const double points[3], const Lines &lines)
{
    // Rounding in the shifted position can leave a point a hair off its line, hence a tolerance
    // instead of equality.
    constexpr double kOn = 0.001;
    QList<double> guides;
    Lines on;
    for (int i = 0; i < 3; ++i) {
        on.clear();
        for (auto it = firstFrom(lines, points[i] - kOn);
             it != lines.end() && it->mm <= points[i] + kOn; ++it) {
            if (std::abs(it->mm - points[i]) < kOn)
                on.push_back(*it);
        }
        std::sort(on.begin(), on.end(), [](const SnapLines::Line &a, const SnapLines::Line &b) {
            return a.order < b.order;
        });
        for (const SnapLines::Line &line : on) {
            if (!guides.contains(line.mm))
                guides.append(line.mm);
        }
    }
    return guides;
}

void sortLines(Lines &lines)
{
    std::sort(lines.begin(), lines.end(), [](const SnapLines::Line &a, const SnapLines::Line &b) {
        return a.mm < b.mm || (a.mm == b.mm && a.order < b.order);
    });
}

} // namespace

SnapLines::SnapLines(double pageWidthMm, double pageHeightMm,
                     const std::vector<const widget::LayerBase *> &others)
{
    m_x.reserve(3 + 3 * others.size());
    m_y.reserve(3 + 3 * others.size());
    // The size before the insertion is the line's order: on each axis the page lines get 0 to 2
    // and the first other layer 3 to 5.
    const auto add = [](Lines &lines, double mm) { lines.push_back({mm, int(lines.size())}); };
    add(m_x, 0);
    add(m_x, pageWidthMm / 2);
    add(m_x, pageWidthMm);
    add(m_y, 0);
    add(m_y, pageHeightMm / 2);
    add(m_y, pageHeightMm);
    for (const widget::LayerBase *other : others) {
        add(m_x, other->xMm);
        add(m_x, other->xMm + other->widthMm / 2);
        add(m_x, other->xMm + other->widthMm);
        add(m_y, other->yMm);
        add(m_y, other->yMm + other->heightMm / 2);
        add(m_y, other->yMm + other->heightMm);
    }
    sortLines(m_x);
    sortLines(m_y);
}

SnapResult SnapEngine::snapPosition(double w, double h,
                                    const std::vector<const widget::LayerBase *> &others, double x,
                                    double y) const
{
    return snapPosition(w, h, SnapLines(pageWidthMm, pageHeightMm, others), x, y);
}

SnapResult SnapEngine::snapPosition(double w, double h, const SnapLines &lines, double x,
                                    double y) const
{
    // The reach is constant on screen, so it shrinks in millimetres as the zoom grows: 6 px are 2
    // mm at 3 px per mm. `pxPerMm` must be above 0.
    const double threshold = thresholdPx / pxPerMm;
    bool found = false;
    // A layer 20 mm wide at x = 9 has the points 9, 19 and 29. On a page 60 mm wide with a 2 mm
    // threshold and no other layers, the right edge is pulled by 1 onto the centre line at 30,
    // giving x = 10.
    const double movingX[3] = {x, x + w / 2, x + w};
    const double dx = tasarimBestOffset(movingX, lines.alongX(), threshold, &found);
    if (found)
        x += dx;
    const double movingY[3] = {y, y + h / 2, y + h};
    const double dy = tasarimBestOffset(movingY, lines.alongY(), threshold, &found);
    if (found)
        y += dy;
    // Measured again after both shifts, since the guides describe where the layer lands.
    const double snappedX[3] = {x, x + w / 2, x + w};
    const double snappedY[3] = {y, y + h / 2, y + h};
    return {x, y, tasarimGuides(snappedX, lines.alongX()), tasarimGuides(snappedY, lines.alongY())};
}

BoxMm resizedBox(const BoxMm &start, Handle handle, double dx, double dy)
{
    BoxMm box = start;
    switch (handle) {
    // A handle on the left or top moves the position and takes the same amount off the size, which
    // keeps the opposite edge in place.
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
    // A box 10 mm wide at x = 5 whose left handle is dragged by 12 gets x = 17 and a width of -2,
    // raised here to 1.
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
    // Rounded down to a multiple of the step, so ticks keep their places wherever the ruler
    // starts. At 3 px per mm with the origin at 30 and a length of 90, the step is 2 and the
    // values run from -10 to 20.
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
        // The absolute value matters: fmod() keeps the sign, and a negative remainder would pass
        // the test against 0.0001 for ticks left of 0.
        const bool major = value == majorStep * std::round(value / majorStep) ||
                           std::fmod(std::abs(value), majorStep) < 0.0001;
        ticks.append(
            {value, p, major, major ? QString::number(qint64(std::round(value))) : QString()});
    }
    return ticks;
}

ReorderIndices reorderIndices(int count, int oldRow, int newRow)
{
    // Row 0 is the last layer in the list. With 4 rows, dragging row 0 to before row 2 gives
    // source 3 and target 2, and reorderLayer() turns A B C D into A B D C.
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
    // The C locale expects a point whatever the user's language, so "12,5" reads as 12.5, while
    // "1,234.5" ends up with two points and is refused.
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace brinvale::tasarim
