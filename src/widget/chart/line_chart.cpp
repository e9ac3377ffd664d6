/*
 * Lays out and paints series of values as lines over a row of categories, and finds the point
 * nearest a tap. Painting, hit tests and the query methods share one route: geometry() scans the
 * values and works out range, ticks, label room and plot afresh, and its x() and y() turn category
 * and value into pixels. That layout is not stored, so a setter just changes its field and asks
 * for a repaint. A missing or non-finite value stays out of the range, breaks the line and cannot
 * be hit. In painting, the series are split into runs at their gaps, thinned and turned into
 * paths.
 */
#include "widget/chart/line_chart.h"

#include "widget/style/style.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

namespace widget {

namespace {

constexpr qreal kPad = 8;
//! The most of the chart's height turned category labels take.
constexpr qreal kLabelShare = 0.4;

} // namespace

//! Where everything sits at the widget's current size; painting, hit tests and the test
//! accessors all read it.
struct LineChart::Geometry
{
    bool rtl = false;
    QFont font;
    QRectF legend;
    QRectF plot;
    qreal axisWidth = 0;
    qreal titleHeight = 0;
    double low = 0;
    double high = 1;
    double step = 1;
    int categories = 0;
    qreal slot = 0;
    CategoryAxisLabels labels;
    // Grid lines are drawn at all of these; shownTicks is the part of them that has room for a
    // label.
    QList<double> ticks;
    QList<double> shownTicks;

    qreal x(int category) const
    {
        // Right to left mirrors the columns: with four categories, category 0 becomes visual
        // column 3 and sits at left + 3.5 slots. The half puts the point in the middle of its
        // slot.
        const int visual = rtl ? categories - 1 - category : category;
        return plot.left() + slot * (visual + 0.5);
    }
    qreal y(double value) const
    {
        // Measured up from the bottom edge, since widget y grows downwards. With a range of 0 to
        // 100 and a plot 200 high, 25 lies 50 above the bottom. The range must not be empty, or
        // this divides by zero.
        return plot.bottom() - plot.height() * (value - low) / (high - low);
    }
};

LineChart::LineChart(QWidget *parent)
    : SeriesChart(parent)
{}

void LineChart::setShape(Shape shape)
{
    m_shape = shape;
    update();
}

void LineChart::setAreaOpacity(qreal opacity)
{
    m_areaOpacity = std::clamp<qreal>(opacity, 0, 1);
    update();
}

void LineChart::setMarkers(qreal diameter, qreal borderWidth)
{
    m_markerSize = std::max<qreal>(0, diameter);
    m_markerBorder = std::max<qreal>(0, borderWidth);
    update();
}

void LineChart::setAxisTitle(const QString &title)
{
    m_axisTitle = title;
    update();
}

QSize LineChart::sizeHint() const
{
    return {480, 250};
}

QSize LineChart::minimumSizeHint() const
{
    return {160, 140};
}

double LineChart::valueAt(int series, int category) const
{
    // A series shorter than the category list reads as NaN past its end, so it finishes in a gap.
    // The series index must be valid and the category not negative; the callers see to both.
    const QList<double> &values = m_series.at(series).values;
    return category < values.size() ? values.at(category) : std::nan("");
}

QColor LineChart::seriesColor(int series) const
{
    const QColor color = m_series.at(series).color;
    return color.isValid() ? color : chartPaletteColor(series);
}

LineChart::Geometry LineChart::geometry() const
{
    Geometry g;
    g.rtl = layoutDirection() == Qt::RightToLeft;
    g.font = style::font(11);
    const QFontMetricsF fm(g.font);
    g.categories = m_series.isEmpty() ? 0 : int(m_categories.size());

    bool any = false;
    double low = 0;
    double high = 0;
    for (int s = 0; s < m_series.size(); ++s)
        for (int c = 0; c < g.categories; ++c) {
            const double value = valueAt(s, c);
            if (!std::isfinite(value))
                continue;
            low = any ? std::min(low, value) : value;
            high = any ? std::max(high, value) : value;
            any = true;
        }
    // The rest of the layout keeps its defaults here, with a slot of 0 and an empty plot. Whoever
    // divides by the slot or paints into the plot has to test the category count first.
    if (!any) {
        g.categories = 0;
        return g;
    }
    // A readable range around the values: the span's nice step, the ends on whole steps, and
    // some room when every value is the same.
    const double span = high - low;
    // One value, or several equal ones, give a span of 0, so a tenth of the value, at least 1,
    // stands in: 50 gives 5, and 3 gives 1.
    const AxisScale scale = niceAxis(span > 0 ? span : std::max(1.0, std::abs(high) * 0.1), 4);
    g.step = scale.step;
    // The ends move outwards to multiples of the step. With a step of 20, values from 3 to 47 get
    // a range of 0 to 60 and ticks at 0, 20, 40 and 60.
    g.low = std::floor(low / g.step) * g.step;
    g.high = std::ceil(high / g.step) * g.step;
    // Equal values that lie right on a step make both ends the same, such as 40 with a step of 1.
    // One more step on each side makes it 39 to 41 and keeps y() from dividing by zero.
    if (g.high - g.low < g.step / 2) {
        g.low -= g.step;
        g.high += g.step;
    }
    qreal tickWidth = 0;
    // The half step of slack keeps the last tick when repeated addition lands slightly above the
    // high end.
    for (double tick = g.low; tick <= g.high + g.step / 2; tick += g.step) {
        g.ticks.append(tick);
        tickWidth = std::max(tickWidth, fm.horizontalAdvance(chartValueText(tick)));
    }
    // Painting leaves 6 of these 8 pixels between label and plot, so the widest label has 2 to
    // spare in its box.
    g.axisWidth = tickWidth + 8;

    const bool named = std::any_of(m_series.cbegin(), m_series.cend(),
                                   [](const ChartSeries &s) { return !s.name.isEmpty(); });
    const qreal legendHeight = m_legend && named ? fm.height() + 8 : 0;
    g.legend = QRectF(kPad, kPad, width() - 2 * kPad, legendHeight);
    g.titleHeight = m_axisTitle.isEmpty() ? 0 : fm.height() + 4;

    const qreal labelWidth = m_categoryWidth.width(m_categories, g.font);
    const qreal left = g.rtl ? kPad : kPad + g.axisWidth;
    const qreal right = g.rtl ? width() - kPad - g.axisWidth : width() - kPad;
    const qreal plotWidth = std::max<qreal>(1, right - left);
    g.slot = plotWidth / g.categories;
    g.labels = categoryAxisLabels(labelWidth, g.slot, fm, height() * kLabelShare);
    // Half a text line stays free above the plot because the topmost tick label is centred on its
    // line and would otherwise run into the title or legend.
    const qreal top = kPad + legendHeight + g.titleHeight + fm.height() / 2;
    const qreal bottom = height() - kPad - g.labels.room;
    // The plot is at least 1 high even in a tiny widget, so top stays above bottom; lcPath()
    // clamps between the two and needs that order.
    g.plot = QRectF(QPointF(left, top), QPointF(left + plotWidth, std::max(top + 1, bottom)));

    // Value labels a line apart at least; from the bottom up.
    qreal lastY = std::numeric_limits<qreal>::max();
    // The huge start value lets the lowest tick through. With a text height of 14 and ticks 10
    // apart, the next label kept is that of the third tick, 20 further up.
    for (double tick : std::as_const(g.ticks)) {
        const qreal at = g.y(tick);
        if (lastY - at >= fm.height()) {
            g.shownTicks.append(tick);
            lastY = at;
        }
    }
    return g;
}

QPointF LineChart::pointPos(int series, int category) const
{
    const Geometry g = geometry();
    if (series < 0 || series >= m_series.size() || category < 0 || category >= g.categories)
        return {};
    const double value = valueAt(series, category);
    return std::isfinite(value) ? QPointF(g.x(category), g.y(value)) : QPointF();
}

int LineChart::markerCount() const
{
    const Geometry g = geometry();
    // The same test decides in paintEvent() whether markers are drawn, so the two have to change
    // together. An empty chart has a slot of 0 and stops here too.
    if (m_markerSize <= 0 || g.slot < m_markerSize / 2)
        return 0;
    int count = 0;
    for (int s = 0; s < m_series.size(); ++s)
        for (int c = 0; c < g.categories; ++c)
            count += std::isfinite(valueAt(s, c)) ? 1 : 0;
    return count;
}

bool LineChart::labelsTurned() const
{
    return geometry().labels.turned;
}

QList<int> LineChart::drawnLabels() const
{
    const Geometry g = geometry();
    QList<int> shown;
    // Uses the same stride as the label loop in paintEvent(). The stride has to be at least 1 for
    // the loop to end.
    for (int c = 0; c < g.categories; c += g.labels.every)
        shown.append(c);
    return shown;
}

QList<double> LineChart::drawnTicks() const
{
    return geometry().shownTicks;
}

ChartSeriesHit LineChart::hitAt(QPoint pos) const
{
    const Geometry g = geometry();
    if (g.categories == 0)
        return {};
    const qreal reach = std::max<qreal>(12, m_markerSize);
    ChartSeriesHit best;
    qreal bestDistance = reach;
    // The category under the pointer and its neighbours; a thousand points cost three looks.
    const int visual = int(std::floor((pos.x() - g.plot.left()) / g.slot));
    // Columns count from the left here, whatever the layout direction. With the plot starting at
    // 50 and slots of 20, x 95 gives column 2, so columns 1 to 3 are searched.
    for (int v = visual - 1; v <= visual + 1; ++v) {
        if (v < 0 || v >= g.categories)
            continue;
        const int c = g.rtl ? g.categories - 1 - v : v;
        for (int s = 0; s < m_series.size(); ++s) {
            const double value = valueAt(s, c);
            if (!std::isfinite(value))
                continue;
            const qreal distance = QLineF(QPointF(pos), QPointF(g.x(c), g.y(value))).length();
            // Equality counts, so a point exactly at the reach is still hit, and where two series
            // share a spot the later one wins, which is the one painted on top.
            if (distance <= bestDistance) {
                bestDistance = distance;
                best = {s, c};
            }
        }
    }
    return best;
}

QString LineChart::tooltipFor(ChartSeriesHit hit) const
{
    if (hit.series < 0 || hit.series >= m_series.size() || hit.category < 0 ||
        hit.category >= m_categories.size())
        return QString();
    const QString line = m_categories.at(hit.category) + QStringLiteral(": ") +
                         chartValueText(valueAt(hit.series, hit.category));
    const QString name = m_series.at(hit.series).name;
    return name.isEmpty() ? line : name + QLatin1Char('\n') + line;
}

namespace {

// The runs of consecutive points between gaps.
QList<QList<QPointF>> lcRuns(const QList<QPointF> &points, const QList<bool> &present)
{
    QList<QList<QPointF>> runs;
    QList<QPointF> run;
    // Points that are present, present, missing, present yield one run of two and one of a single
    // point. Two gaps in a row add no empty run, and lcPath() depends on that when it takes the
    // first point.
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (present.at(i)) {
            run.append(points.at(i));
        } else if (!run.isEmpty()) {
            runs.append(run);
            run.clear();
        }
    }
    // The last run has no gap behind it to close it, so it is added here.
    if (!run.isEmpty())
        runs.append(run);
    return runs;
}

// A run with more points than pixels along the axis, thinned to what can show: per pixel
// column its first, lowest, highest and last point, in their order.
QList<QPointF> lcThin(const QList<QPointF> &run)
{
    if (run.size() < 4)
        return run;
    // Right to left the x values fall along the run, hence the absolute span. Up to two points per
    // pixel are left alone: over 400 pixels, 800 points stay as they are and 5000 are thinned.
    const qreal span = std::abs(run.last().x() - run.first().x());
    if (run.size() <= 2 * span)
        return run;
    QList<QPointF> out;
    out.reserve(qsizetype(span) * 4 + 4);
    qsizetype start = 0;
    while (start < run.size()) {
        const int column = int(std::floor(run.at(start).x()));
        qsizetype end = start;
        qsizetype low = start;
        qsizetype high = start;
        // Takes in at least the point at start, so the outer loop moves on with each pass.
        while (end < run.size() && int(std::floor(run.at(end).x())) == column) {
            if (run.at(end).y() < run.at(high).y())
                high = end; // higher on screen
            if (run.at(end).y() > run.at(low).y())
                low = end;
            ++end;
        }
        // One point can fill several roles; in a steadily rising stretch the first is also the
        // lowest. Sorting restores the drawing order and puts equal indices side by side, which
        // std::unique needs to drop them.
        QList<qsizetype> keep{start, low, high, end - 1};
        std::sort(keep.begin(), keep.end());
        keep.erase(std::unique(keep.begin(), keep.end()), keep.end());
        for (qsizetype index : keep)
            out.append(run.at(index));
        start = end;
    }
    return out;
}

// A line through the run: straight segments, or a Catmull-Rom spline as cubic curves (the
// curve's control points kept within the plot's height so it cannot swing far past a point).
QPainterPath lcPath(const QList<QPointF> &run, bool spline, const QRectF &plot)
{
    QPainterPath path(run.first());
    for (qsizetype i = 1; i < run.size(); ++i) {
        if (!spline) {
            path.lineTo(run.at(i));
            continue;
        }
        // At either end of the run the missing neighbour is replaced by the end point itself: p0
        // equals p1 for the first segment, and p3 equals p2 for the last.
        const QPointF p0 = run.at(std::max<qsizetype>(0, i - 2));
        const QPointF p1 = run.at(i - 1);
        const QPointF p2 = run.at(i);
        const QPointF p3 = run.at(std::min(run.size() - 1, i + 1));
        // For points (0, 100), (60, 40) and (120, 40) the first segment gets the control points
        // (10, 90) and (40, 50).
        QPointF c1 = p1 + (p2 - p0) / 6.0;
        QPointF c2 = p2 - (p3 - p1) / 6.0;
        // A cubic curve stays within the hull of its four points, and the data points lie in the
        // plot, so clamping these two is enough to hold the curve between top and bottom.
        c1.setY(std::clamp(c1.y(), plot.top(), plot.bottom()));
        c2.setY(std::clamp(c2.y(), plot.top(), plot.bottom()));
        path.cubicTo(c1, c2, p2);
    }
    return path;
}

} // namespace

void LineChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = chartTextColor(this);
    const Geometry g = geometry();
    painter.setFont(g.font);
    const QFontMetricsF fm(g.font);
    if (g.categories == 0) {
        paintChartEmptyState(painter, this);
        return;
    }

    paintSeriesLegend(painter, g.legend, m_series, fm, text, g.rtl,
                      [this](QPainter &p, const QRectF &box, int s) {
                          p.setPen(QPen(seriesColor(s), 3));
                          p.drawLine(QPointF(box.left(), box.center().y()),
                                     QPointF(box.right(), box.center().y()));
                      });

    if (!m_axisTitle.isEmpty()) {
        painter.setPen(style::withOpacity(text, 0.7));
        const QRectF title =
            g.rtl ? QRectF(g.plot.right(), g.legend.bottom(), g.axisWidth + kPad, g.titleHeight)
                  : QRectF(0, g.legend.bottom(), g.axisWidth + 2 * kPad, g.titleHeight);
        painter.drawText(title, Qt::AlignVCenter | (g.rtl ? Qt::AlignRight : Qt::AlignLeft),
                         m_axisTitle);
    }

    const QColor outline = style::scheme().outline;
    const QColor grid = style::withOpacity(outline.isValid() ? outline : text, 0.25);
    for (double tick : g.ticks) {
        const qreal at = g.y(tick);
        painter.setPen(QPen(grid, 1));
        painter.drawLine(QPointF(g.plot.left(), at), QPointF(g.plot.right(), at));
    }
    painter.setPen(style::withOpacity(text, 0.7));
    for (double tick : g.shownTicks) {
        const qreal at = g.y(tick);
        const QRectF label =
            g.rtl ? QRectF(g.plot.right() + 6, at - fm.height() / 2, g.axisWidth - 6, fm.height())
                  : QRectF(g.plot.left() - g.axisWidth, at - fm.height() / 2, g.axisWidth - 6,
                           fm.height());
        painter.drawText(label, Qt::AlignVCenter | (g.rtl ? Qt::AlignLeft : Qt::AlignRight),
                         chartValueText(tick));
    }

    painter.setPen(text);
    for (int c = 0; c < g.categories; c += g.labels.every)
        paintCategoryLabel(painter, g.labels, m_categories.at(c), g.x(c), g.plot.bottom(), g.slot,
                           fm, g.rtl);

    const QColor surface = style::scheme().surface.isValid() ? style::scheme().surface : Qt::white;
    for (int s = 0; s < m_series.size(); ++s) {
        // Both lists are indexed by category. A gap still gets a placeholder point to keep them in
        // step, and only the flag tells it from a real position.
        QList<QPointF> points;
        QList<bool> present;
        points.reserve(g.categories);
        present.reserve(g.categories);
        for (int c = 0; c < g.categories; ++c) {
            const double value = valueAt(s, c);
            present.append(std::isfinite(value));
            points.append(std::isfinite(value) ? QPointF(g.x(c), g.y(value)) : QPointF());
        }
        const QColor color = seriesColor(s);
        for (const QList<QPointF> &drawn : lcRuns(points, present)) {
            const QList<QPointF> run = lcThin(drawn);
            const QPainterPath line = lcPath(run, m_shape == Shape::spline, g.plot);
            if (m_areaOpacity > 0) {
                // The line is extended down to the bottom edge under its last and first point and
                // closed. The pen is off, or the sides and bottom of the area would be stroked as
                // well.
                QPainterPath area = line;
                area.lineTo(run.last().x(), g.plot.bottom());
                area.lineTo(run.first().x(), g.plot.bottom());
                area.closeSubpath();
                painter.setPen(Qt::NoPen);
                painter.setBrush(style::withOpacity(color, m_areaOpacity));
                painter.drawPath(area);
            }
            // Without this reset, drawPath() would fill the open line with the brush left by the
            // area or by the previous series' markers.
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            if (run.size() > 1)
                painter.drawPath(line);
        }
        // Markers closer than half their size would only pile into a thick line.
        if (m_markerSize > 0 && g.slot >= m_markerSize / 2) {
            painter.setPen(m_markerBorder > 0 ? QPen(surface, m_markerBorder) : QPen(Qt::NoPen));
            painter.setBrush(color);
            const qreal r = m_markerSize / 2;
            // Markers come from the full point list, not from the thinned runs, so a lone point
            // between two gaps still shows although it has no line.
            for (int c = 0; c < g.categories; ++c)
                if (present.at(c))
                    painter.drawEllipse(points.at(c), r, r);
        }
    }
    // Comes after the series so that filled areas do not cover it. It marks the low end of the
    // range, which need not be zero.
    painter.setPen(QPen(style::withOpacity(text, 0.5), 1));
    painter.drawLine(g.plot.bottomLeft(), g.plot.bottomRight());

    const QString tip = shownTooltip();
    if (!tip.isEmpty()) {
        const QPointF at(g.x(m_shown.category), g.y(valueAt(m_shown.series, m_shown.category)));
        paintChartTooltip(painter, QRectF(rect()), QRectF(at - QPointF(4, 4), QSizeF(8, 8)), tip,
                          g.rtl);
    }
}

} // namespace widget
