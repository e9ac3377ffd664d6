/*
 * Paints one or more concentric rings of slices with their values and a common legend, and tells
 * which slice lies under a position. Painting and hit testing both take centre and radius from
 * geometry(), the band from ringBand() and the sweep from a slice's share of its own ring's total,
 * so a change to the walk over the slices has to be made in both. Slices are tied together across
 * rings by label: equal labels share one legend entry and one colour. m_shown holds the slice
 * whose tooltip is up, by index.
 */
#include "widget/chart/ring_chart.h"

#include "widget/style/style.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace widget {

namespace {

constexpr qreal kRingPad = 8;

// Zero, negative, infinite and NaN values all count as 0, so they neither add to a ring's total
// nor take up any angle.
double ringShownValue(const PieSlice &slice)
{
    return std::isfinite(slice.value) && slice.value > 0 ? slice.value : 0.0;
}

double ringTotal(const RingChartRing &ring)
{
    double sum = 0;
    for (const PieSlice &slice : ring.slices)
        sum += ringShownValue(slice);
    return sum;
}

//! The ring's band as fractions of the radius, kept inside 0..1 with the inner edge first.
std::pair<qreal, qreal> ringBand(const RingChartRing &ring)
{
    // A ratio that is no finite number becomes 0, since std::clamp would hand a NaN back
    // unchanged. Ratios given the wrong way round are swapped: 0.9 and 0.5 become 0.5 and 0.9.
    const auto clamp01 = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; };
    const qreal a = clamp01(ring.innerRatio);
    const qreal b = clamp01(ring.outerRatio);
    return {std::min(a, b), std::max(a, b)};
}

//! The outline of a ring piece between `inner` and `outer` radius from `start` over `sweep`
//! degrees (as chartAngleFromTop() measures them).
QPainterPath ringPiece(QPointF centre, qreal inner, qreal outer, qreal start, qreal sweep, bool rtl)
{
    QPainterPath path;
    const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerBox(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    // A whole ring is two ellipses, and the odd-even rule leaves the inner one open as the hole.
    // Built from arcs it would show a seam at the top.
    if (sweep >= 359.99) {
        path.setFillRule(Qt::OddEvenFill);
        path.addEllipse(outerBox);
        if (inner > 0)
            path.addEllipse(innerBox);
        return path;
    }
    const qreal direction = rtl ? 1 : -1; // Qt's angles run counter-clockwise
    const qreal qtStart = 90 + direction * start;
    // Without this move the first arc would be joined to the path's origin by a line.
    path.arcMoveTo(outerBox, qtStart);
    path.arcTo(outerBox, qtStart, direction * sweep);
    // The inner arc runs backwards from where the outer one ended; arcTo() adds the straight edge
    // between them, and closing the path adds the other. With no hole the piece is a wedge that
    // meets in the centre.
    if (inner > 0)
        path.arcTo(innerBox, qtStart + direction * sweep, -direction * sweep);
    else
        path.lineTo(centre);
    path.closeSubpath();
    return path;
}

} // namespace

//! Where the rings stand at the widget's current size; painting and hit testing both read it.
struct RingChart::Geometry
{
    bool rtl = false;
    QFont font;
    QFont valueFont;
    RoundChartLayout layout;
    QPointF centre;
    qreal radius = 0;
};

RingChart::RingChart(QWidget *parent)
    : TappedChart(parent)
{}

void RingChart::setRings(const QList<RingChartRing> &rings)
{
    m_rings = rings;
    // The old hit is a pair of indices into the previous rings and could point at an unrelated
    // slice in the new ones.
    m_shown = {};
    update();
}

QStringList RingChart::legendEntries() const
{
    // Labels stand in order of first appearance, ring by ring. labelColor() takes its palette
    // index from this order, so moving a label here can change its colour.
    QStringList entries;
    for (const RingChartRing &ring : m_rings)
        for (const PieSlice &slice : ring.slices)
            if (!entries.contains(slice.label))
                entries << slice.label;
    return entries;
}

QString RingChart::dataLabel(int ring, int slice) const
{
    if (ring < 0 || ring >= m_rings.size() || slice < 0 || slice >= m_rings.at(ring).slices.size())
        return QString();
    const double value = ringShownValue(m_rings.at(ring).slices.at(slice));
    return value > 0 ? chartValueText(value) : QString();
}

QColor RingChart::labelColor(const QString &label) const
{
    // The first valid colour found for a label holds for that label in all rings, even where a
    // later slice brings its own. An unknown label has index -1, which is raised to 0 for the
    // palette.
    for (const RingChartRing &ring : m_rings)
        for (const PieSlice &slice : ring.slices)
            if (slice.label == label && slice.color.isValid())
                return slice.color;
    return chartPaletteColor(std::max(0, int(legendEntries().indexOf(label))));
}

QSize RingChart::sizeHint() const
{
    return {420, 300};
}

QSize RingChart::minimumSizeHint() const
{
    return {160, 140};
}

RingChart::Geometry RingChart::geometry() const
{
    Geometry g;
    g.rtl = layoutDirection() == Qt::RightToLeft;
    g.font = style::font(11);
    g.valueFont = style::font(10);
    const QRectF area = QRectF(rect()).adjusted(kRingPad, kRingPad, -kRingPad, -kRingPad);
    g.layout = roundChartLayout(area, QFontMetricsF(g.font), legendEntries(), g.rtl);
    g.centre = g.layout.chart.center();
    // The lower limit of 8 keeps the radius positive when the legend and padding leave hardly any
    // room.
    g.radius = std::max<qreal>(8, std::min(g.layout.chart.width(), g.layout.chart.height()) / 2);
    return g;
}

RingChartHit RingChart::hitAt(QPoint pos) const
{
    const Geometry g = geometry();
    const QPointF at(pos);
    const qreal distance = std::hypot(at.x() - g.centre.x(), at.y() - g.centre.y());
    const qreal angle = chartAngleFromTop(g.centre, at, g.rtl);
    // Later rings are drawn over earlier ones, so they answer first.
    for (int r = int(m_rings.size()) - 1; r >= 0; --r) {
        const RingChartRing &ring = m_rings.at(r);
        const auto [inner, outer] = ringBand(ring);
        // A position in this ring's hole or beyond its edge may still lie on an earlier ring, so
        // the search goes on.
        if (distance < inner * g.radius || distance > outer * g.radius)
            continue;
        const double sum = ringTotal(ring);
        if (sum <= 0)
            continue;
        qreal start = 0;
        int last = -1;
        for (int i = 0; i < ring.slices.size(); ++i) {
            const double value = ringShownValue(ring.slices.at(i));
            if (value <= 0)
                continue;
            const qreal sweep = 360.0 * value / sum;
            // The start belongs to the slice and the end to the next one, so a shared edge gives
            // one answer. Values of 1 and 3 cover 0 to 90 and 90 to 360 degrees, and an angle of
            // 90 hits the second.
            if (angle >= start && angle < start + sweep)
                return {r, i};
            start += sweep;
            last = i;
        }
        if (last >= 0) // rounding left a sliver at the very end
            return {r, last};
    }
    return {};
}

QString RingChart::tooltipFor(RingChartHit hit) const
{
    if (hit.ring < 0 || hit.ring >= m_rings.size() || hit.slice < 0 ||
        hit.slice >= m_rings.at(hit.ring).slices.size())
        return QString();
    const PieSlice &slice = m_rings.at(hit.ring).slices.at(hit.slice);
    return slice.label + QStringLiteral(": ") + chartValueText(ringShownValue(slice));
}

void RingChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = chartTextColor(this);
    const Geometry g = geometry();
    painter.setFont(g.font);
    const QFontMetricsF fm(g.font);
    // One ring with a positive total is enough to draw the chart; rings without one are skipped in
    // the loop below.
    const bool anything = std::any_of(m_rings.cbegin(), m_rings.cend(),
                                      [](const RingChartRing &r) { return ringTotal(r) > 0; });
    if (!anything) {
        paintChartEmptyState(painter, this);
        return;
    }

    struct Label
    {
        QPointF at;
        QString text;
        QColor color;
    };
    QList<Label> labels;
    // Stays null unless the slice in m_shown is met while painting, and then no tooltip is drawn.
    QRectF shownAnchor;
    const QFontMetricsF valueFm(g.valueFont);
    const QColor surface = style::scheme().surface;
    const QPen edge(surface.isValid() ? surface : palette().color(QPalette::Window), 1.5);
    for (int r = 0; r < m_rings.size(); ++r) {
        const RingChartRing &ring = m_rings.at(r);
        const double sum = ringTotal(ring);
        if (sum <= 0)
            continue;
        const auto [innerRatio, outerRatio] = ringBand(ring);
        const qreal inner = innerRatio * g.radius;
        const qreal outer = outerRatio * g.radius;
        if (outer - inner <= 0)
            continue;
        qreal start = 0;
        for (int i = 0; i < ring.slices.size(); ++i) {
            const PieSlice &slice = ring.slices.at(i);
            const double value = ringShownValue(slice);
            if (value <= 0)
                continue;
            const qreal sweep = 360.0 * value / sum;
            const QColor fill = labelColor(slice.label);
            painter.setPen(edge);
            painter.setBrush(fill);
            painter.drawPath(ringPiece(g.centre, inner, outer, start, sweep, g.rtl));

            // The value in the middle of the piece, when the piece has room for it.
            const qreal middleRadius = inner > 0 ? (inner + outer) / 2 : outer * 0.6;
            // The label sits halfway across the band and halfway along the sweep. A wedge without
            // a hole uses 0.6 of its radius instead, where it is wider than at half.
            const QPointF middle = chartPointAt(g.centre, middleRadius, start + sweep / 2, g.rtl);
            const QString valueText = dataLabel(r, i);
            // Length of the arc through the label's middle. At radius 60, a sweep of 30 degrees
            // gives about 31 pixels, enough for a text 25 wide plus the margin of 6. A full ring
            // skips this test but must still be thick enough for the text.
            const qreal arc = middleRadius * sweep * std::numbers::pi / 180.0;
            if (outer - inner >= valueFm.height() * 0.9 &&
                (sweep >= 359.99 || arc >= valueFm.horizontalAdvance(valueText) + 6))
                labels.append({middle, valueText, chartTextOn(fill)});
            // The small box matters: a rectangle without width and height would count as null in
            // the test before the tooltip.
            if (r == m_shown.ring && i == m_shown.slice)
                shownAnchor = QRectF(middle.x() - 1, middle.y() - 1, 2, 2);
            start += sweep;
        }
    }
    // The label boxes are measured with valueFm, so the painter has to use the same font until
    // they are written. The legend needs the larger one back.
    painter.setFont(g.valueFont);
    for (const Label &label : labels) {
        const qreal w = valueFm.horizontalAdvance(label.text) + 4;
        painter.setPen(label.color);
        painter.drawText(
            QRectF(label.at.x() - w / 2, label.at.y() - valueFm.height() / 2, w, valueFm.height()),
            Qt::AlignCenter, label.text);
    }

    painter.setFont(g.font);
    QList<ChartLegendItem> items;
    for (const QString &label : legendEntries())
        items.append({label, labelColor(label)});
    paintChartLegend(painter, g.layout, items, fm, text, g.rtl);

    const QString tip = shownTooltip();
    if (!tip.isEmpty() && !shownAnchor.isNull())
        paintChartTooltip(painter, QRectF(rect()), shownAnchor, tip, g.rtl);
}

} // namespace widget
