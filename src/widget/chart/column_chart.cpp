/*
 * Lays out, paints and hit-tests a chart of upright columns or horizontal bars. geometry() turns
 * the widget's size, fonts, texts and values into one Geometry, which is built anew on each call
 * and never stored, so a setter has only to store its value and ask for a repaint. Painting, hit
 * testing and the rectangle queries all take their positions from it, and labelBox() adds the
 * place of a value's text. The series, the categories and the tapped column are inherited state;
 * hitAt() and tooltipFor() answer the base class's questions about them.
 */
#include "widget/chart/column_chart.h"

#include "core/i18n/lang.h"
#include "widget/style/style.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace widget {

namespace {

// The margin kept free on all four sides of the chart's content.
constexpr qreal kPad = 8;
// Caps a column where slots are wide: one series in a slot of 200 would get 200 * 0.7 = 140 and
// gets 48, centred in the slot.
constexpr qreal kMaxColumnWidth = 48;
//! The gap between a column's end and a value label beyond it, and inside it.
constexpr qreal kLabelGap = 4;
//! The most of the chart's height turned category labels take.
constexpr qreal kLabelShare = 0.4;

} // namespace

//! Where everything of the chart sits at the widget's current size; painting and hit testing
//! both read it so that a tap always meets the column that is drawn. Vertical, categories run
//! along the plot's width and values up its height; horizontal, categories run down the plot's
//! height and values along its width from the start edge.
struct ColumnChart::Geometry
{
    bool rtl = false;
    bool horizontal = false;
    QFont font;
    QFont valueFont;
    QRectF legend;
    QRectF plot;
    // Vertical only: the strip above the plot for the label of a column of full height. It is 4
    // when value labels are off and stays 0 for bars.
    qreal valueLabelHeight = 0;
    qreal labelTop = 0;
    //! How the category labels stand: under the axis (vertical), every n-th (both).
    CategoryAxisLabels labels;
    // Vertical only: the widest tick text plus 8, of which 6 separate the text from the plot.
    qreal axisWidth = 0;
    //! Horizontal: the room for category labels at the start edge and for labels past the end.
    qreal categoryWidth = 0;
    qreal endRoom = 0;
    // The top must stay above zero, as extent() and valuePos() divide by it.
    AxisScale scale;
    int categories = 0;
    // At least 1 even without any series, because slot widths are divided by it.
    int series = 0;
    // The length of one category along the category direction. The columns fill at most 70 percent
    // of it; the rest is split evenly before and after the group.
    qreal slot = 0;
    qreal groupWidth = 0;
    qreal columnWidth = 0;

    // Right to left mirrors the order of upright columns: of 5 categories, category 0 stands in
    // place 4. Bars keep their order from top to bottom, since only their value direction is
    // mirrored.
    int visualCategory(int category) const
    {
        return rtl && !horizontal ? categories - 1 - category : category;
    }
    int visualSeries(int s) const { return rtl && !horizontal ? series - 1 - s : s; }
    //! Where category `category`'s slot starts along the category direction.
    qreal slotStart(int category) const
    {
        return (horizontal ? plot.top() : plot.left()) + visualCategory(category) * slot;
    }
    qreal slotLeft(int category) const { return slotStart(category); }
    //! The length along the value direction that `value` takes.
    qreal extent(double value) const
    {
        // Non-finite and negative values get no length, and a value above the scale stops at the
        // plot's edge. With a plot 200 high and a top of 40, the value 30 gives 200 * 30 / 40 =
        // 150.
        const double shown = std::clamp(std::isfinite(value) ? value : 0.0, 0.0, scale.max);
        return (horizontal ? plot.width() : plot.height()) * shown / scale.max;
    }
    //! Where the value `tick` stands along the value direction (x horizontal, y vertical).
    qreal valuePos(double tick) const
    {
        // Widget y grows downwards, so values are subtracted from the bottom: with the bottom at
        // 220, a height of 200 and a top of 40, tick 10 stands at 220 - 50 = 170.
        if (!horizontal)
            return plot.bottom() - plot.height() * tick / scale.max;
        const qreal along = plot.width() * tick / scale.max;
        return rtl ? plot.right() - along : plot.left() + along;
    }

    //! The drawn column of `value`.
    QRectF column(int s, int category, double value) const
    {
        // With a slot of 100 and two series a column is 35 wide and the group 70, so the group
        // starts 15 into the slot and the second column 50 into it.
        const qreal across =
            slotStart(category) + (slot - groupWidth) / 2 + visualSeries(s) * columnWidth;
        const qreal length = extent(value);
        if (horizontal)
            return QRectF(rtl ? plot.right() - length : plot.left(), across, length, columnWidth);
        return QRectF(across, plot.bottom() - length, columnWidth, length);
    }
    //! The strip a tap on the column may land in: its share of the category, across the whole
    //! value range and the room of its label.
    QRectF band(int s, int category) const
    {
        // The bands divide the whole slot, including the gaps beside the group, so a tap need not
        // meet the painted column: two series in a slot of 100 get 50 each. Short and empty
        // columns can be tapped too, as the value plays no part here.
        const qreal share = slot / series;
        const qreal across = slotStart(category) + visualSeries(s) * share;
        if (horizontal)
            return QRectF(rtl ? plot.left() - endRoom : plot.left(), across, plot.width() + endRoom,
                          share);
        return QRectF(across, plot.top() - valueLabelHeight, share,
                      plot.height() + valueLabelHeight);
    }
};

ColumnChart::ColumnChart(QWidget *parent)
    : SeriesChart(parent)
{}

void ColumnChart::setValueLabelsVisible(bool visible)
{
    m_valueLabels = visible;
    update();
}

void ColumnChart::setOrientation(Qt::Orientation orientation)
{
    if (m_orientation == orientation)
        return;
    m_orientation = orientation;
    // Forgets the tapped column, as every column moves when the axes swap; its tooltip would
    // otherwise jump to another place.
    m_shown = {};
    updateGeometry();
    update();
}

void ColumnChart::setValueLabelsInside(bool inside)
{
    m_labelsInside = inside;
    update();
}

void ColumnChart::setValueStep(std::optional<double> step)
{
    // Stored unchecked: geometry() falls back to the automatic scale when the step is zero,
    // negative or not finite.
    m_valueStep = step;
    updateGeometry();
    update();
}

void ColumnChart::setColumnRadius(qreal radius)
{
    // Only the lower limit is kept here. The upper one depends on each column's drawn size and is
    // applied while painting.
    m_radius = std::max<qreal>(0, radius);
    update();
}

void ColumnChart::setTooltipText(TooltipText text)
{
    m_tooltipText = std::move(text);
    update();
}

QSize ColumnChart::sizeHint() const
{
    return {480, 240};
}

QSize ColumnChart::minimumSizeHint() const
{
    return {160, 120};
}

int ColumnChart::categoryCount() const
{
    // Categories without any series count as none, so paintEvent() shows the empty state and no
    // loop over categories reaches into an empty series list.
    return m_series.isEmpty() ? 0 : int(m_categories.size());
}

double ColumnChart::valueAt(int series, int category) const
{
    // A series shorter than the category list is filled up with zeros. Neither index is checked
    // for being negative, nor `series` for being too large; callers must do that first.
    const QList<double> &values = m_series.at(series).values;
    return category < values.size() ? values.at(category) : 0.0;
}

QColor ColumnChart::columnColor(int series, int category) const
{
    // The first valid colour wins: the value's own, then the series', then the palette's for the
    // series' place.
    const ChartSeries &s = m_series.at(series);
    if (category < s.pointColors.size() && s.pointColors.at(category).isValid())
        return s.pointColors.at(category);
    return s.color.isValid() ? s.color : chartPaletteColor(series);
}

// Builds the layout in an order that matters: the scale comes first, because the tick texts set
// the axis width, which sets the plot's size and with it the slots and columns. Inside this class
// the name hides QWidget::geometry(), so a plain geometry() call gives this layout and not the
// widget's rectangle. Each call formats and measures every finite value, so fetch it once and pass
// it on rather than calling it in a loop.
ColumnChart::Geometry ColumnChart::geometry() const
{
    Geometry g;
    g.rtl = layoutDirection() == Qt::RightToLeft;
    g.horizontal = m_orientation == Qt::Horizontal;
    g.font = style::font(11);
    g.valueFont = style::font(10);
    g.categories = categoryCount();
    g.series = std::max(1, int(m_series.size()));
    const QFontMetricsF fm(g.font);
    const QFontMetricsF valueFm(g.valueFont);

    // Starting at zero keeps the axis based at 0 when all values are negative. Non-finite values
    // are skipped, so they affect neither the scale nor the label room.
    double maxValue = 0;
    qreal valueTextWidth = 0;
    for (int s = 0; s < m_series.size(); ++s)
        for (int c = 0; c < g.categories; ++c)
            if (std::isfinite(valueAt(s, c))) {
                maxValue = std::max(maxValue, valueAt(s, c));
                valueTextWidth =
                    std::max(valueTextWidth, valueFm.horizontalAdvance(valueText(valueAt(s, c))));
            }
    // The top is the first multiple of the step that reaches the largest value: step 25 and
    // largest value 60 give ceil(2.4) = 3 steps, so 75. At least one step is kept, so a chart of
    // zeros still has a positive top.
    if (m_valueStep && *m_valueStep > 0 && std::isfinite(*m_valueStep)) {
        g.scale.step = *m_valueStep;
        g.scale.max = *m_valueStep * std::max(1.0, std::ceil(maxValue / *m_valueStep));
    } else {
        g.scale = niceAxis(maxValue);
    }
    // The extra half step keeps the last tick when repeated addition overshoots the top by a
    // rounding error. paintEvent() walks the same ticks with the same condition; the two must stay
    // alike, or a text is drawn that was not measured.
    qreal tickWidth = 0;
    for (double tick = 0; tick <= g.scale.max + g.scale.step / 2; tick += g.scale.step)
        tickWidth = std::max(tickWidth, fm.horizontalAdvance(valueText(tick)));
    g.axisWidth = tickWidth + 8;

    const bool named = std::any_of(m_series.cbegin(), m_series.cend(),
                                   [](const ChartSeries &s) { return !s.name.isEmpty(); });
    // Without a single named series the legend gets no height, and the plot moves up into its
    // place.
    const qreal legendHeight = m_legend && named ? fm.height() + 8 : 0;
    g.legend = QRectF(kPad, kPad, width() - 2 * kPad, legendHeight);
    const qreal labelHeight = fm.height() + 6;

    if (g.horizontal) {
        const qreal categoryText = m_categoryWidth.width(m_categories, g.font);
        // Long category names may take at most 35 percent of the width; paintEvent() cuts them
        // with an ellipsis to this width less the 8 pixels of gap.
        g.categoryWidth = std::min<qreal>(categoryText + 8, width() * 0.35);
        // Past the longest bar stays room for a label beyond it and half the last tick's text.
        g.endRoom = std::max(m_valueLabels ? valueTextWidth + 2 * kLabelGap : 0, tickWidth / 2 + 2);
        const qreal top = kPad + legendHeight + 2;
        const qreal bottom = height() - kPad - labelHeight;
        const qreal left = kPad + (g.rtl ? g.endRoom : g.categoryWidth);
        const qreal right = width() - kPad - (g.rtl ? g.categoryWidth : g.endRoom);
        // The plot stays at least one pixel in each direction however small the widget is, so the
        // slot is never zero when the line height is divided by it below.
        g.plot = QRectF(QPointF(left, top),
                        QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
        g.labelTop = g.plot.bottom() + 4;
        g.slot = g.categories > 0 ? g.plot.height() / g.categories : g.plot.height();
        g.columnWidth = std::min(kMaxColumnWidth, g.slot * 0.7 / g.series);
        g.groupWidth = g.columnWidth * g.series;
        // Labels a line apart down the side: every n-th when the bars are thinner than a line.
        g.labels.every = std::max(1, int(std::ceil(fm.height() / g.slot)));
        return g;
    }

    // Kept above the plot and not inside it, so that the label of the tallest column has room
    // under the legend.
    g.valueLabelHeight = m_valueLabels ? valueFm.height() + 2 : 4;
    const qreal top = kPad + legendHeight + g.valueLabelHeight;
    const qreal left = g.rtl ? kPad : kPad + g.axisWidth;
    const qreal right = g.rtl ? width() - kPad - g.axisWidth : width() - kPad;
    const qreal plotWidth = std::max<qreal>(1, right - left);
    // The width has to be settled before the height: the slot decides whether labels are turned,
    // and the room they then need decides where the plot ends.
    g.slot = g.categories > 0 ? plotWidth / g.categories : plotWidth;
    // Every category keeps its label: turned when the labels do not fit upright.
    g.labels = categoryAxisLabels(m_categoryWidth.width(m_categories, g.font), g.slot, fm,
                                  height() * kLabelShare);
    const qreal bottom = height() - kPad - g.labels.room;
    g.plot = QRectF(QPointF(left, top), QPointF(left + plotWidth, std::max(top + 1, bottom)));
    g.labelTop = g.plot.bottom() + 4;
    g.columnWidth = std::min(kMaxColumnWidth, g.slot * 0.7 / g.series);
    g.groupWidth = g.columnWidth * g.series;
    return g;
}

QRectF ColumnChart::labelBox(const Geometry &g, int series, int category, bool *inside) const
{
    // Set before the early returns, so the caller's flag is defined even when there is no label.
    if (inside)
        *inside = false;
    if (!m_valueLabels || series < 0 || series >= m_series.size() || category < 0 ||
        category >= g.categories)
        return {};
    // The label shows the true value while the column shows the clamped one: -3 is written as "-3"
    // above an empty column on the base line.
    const double value = valueAt(series, category);
    const QString text = valueText(value);
    if (text.isEmpty())
        return {};
    const QFontMetricsF valueFm(g.valueFont);
    const qreal textWidth = valueFm.horizontalAdvance(text) + 2;
    const qreal textHeight = valueFm.height();
    const QRectF column = g.column(series, category, value);

    if (g.horizontal) {
        const qreal across = column.center().y() - textHeight / 2;
        // Inside, the text needs a gap at both ends: a text box of 32 fits a bar of 40 or longer.
        // A bar may be a little thinner than the line, down to three quarters of its height.
        const bool fits =
            column.width() >= textWidth + 2 * kLabelGap && column.height() >= textHeight * 0.75;
        if (m_labelsInside && fits) {
            if (inside)
                *inside = true;
            const qreal left =
                g.rtl ? column.left() + kLabelGap : column.right() - kLabelGap - textWidth;
            return QRectF(left, across, textWidth, textHeight);
        }
        const qreal left =
            g.rtl ? column.left() - kLabelGap - textWidth : column.right() + kLabelGap;
        return QRectF(left, across, textWidth, textHeight);
    }

    // A label beyond its column may be wider than the column but hardly wider than the column's
    // share of the slot. With a slot of 60 and two series, a text box over 34 wide is dropped
    // altogether, as it would run into its neighbours.
    const qreal room = g.slot / g.series;
    if (textWidth > room + 4)
        return {};
    // The width test counts here too: a column tall enough but narrower than the text still has
    // its label above.
    if (m_labelsInside && column.height() >= textHeight + 2 * kLabelGap &&
        column.width() >= textWidth) {
        if (inside)
            *inside = true;
        return QRectF(column.left(), column.top() + kLabelGap, column.width(), textHeight);
    }
    return QRectF(column.center().x() - room / 2 - 1, column.top() - g.valueLabelHeight, room + 2,
                  g.valueLabelHeight);
}

bool ColumnChart::labelsTurned() const
{
    // Bars never turn their labels, so the orientation is tested first and spares building the
    // layout.
    return m_orientation == Qt::Vertical && geometry().labels.turned;
}

QList<int> ColumnChart::drawnLabels() const
{
    const Geometry g = geometry();
    QList<int> shown;
    // Steps as paintEvent() does when it draws the labels: with 8 categories and every third
    // label, 0, 3 and 6 are listed.
    for (int c = 0; c < g.categories; c += g.labels.every)
        shown.append(c);
    return shown;
}

QRectF ColumnChart::columnRect(int series, int category) const
{
    const Geometry g = geometry();
    if (series < 0 || series >= m_series.size() || category < 0 || category >= g.categories)
        return {};
    const QRectF column = g.column(series, category, valueAt(series, category));
    // A zero or negative value yields a rectangle without length at the base line; callers get a
    // plain empty one instead.
    return column.width() > 0 && column.height() > 0 ? column : QRectF();
}

QRectF ColumnChart::valueLabelRect(int series, int category) const
{
    return labelBox(geometry(), series, category);
}

ChartSeriesHit ColumnChart::hitAt(QPoint pos) const
{
    const int categories = categoryCount();
    if (categories == 0)
        return {};
    const Geometry g = geometry();
    // QRectF::contains() counts the edges as inside, so a position on the border of two bands goes
    // to the one met first: the lower category, then the lower series.
    for (int c = 0; c < categories; ++c)
        for (int s = 0; s < m_series.size(); ++s)
            if (g.band(s, c).contains(pos))
                return {s, c};
    return {};
}

QString ColumnChart::tooltipFor(ChartSeriesHit hit) const
{
    // Must come before the lookups below, which do not check their index. Custom tooltip functions
    // are likewise called only with indices that exist.
    if (hit.series < 0 || hit.series >= m_series.size() || hit.category < 0 ||
        hit.category >= categoryCount())
        return QString();
    if (m_tooltipText)
        return m_tooltipText(hit.series, hit.category);
    // The default text for series "North", category "Jan" and value 12 is "North", a line break
    // and "Jan: 12"; an unnamed series gives the second line alone.
    const QString line = m_categories.at(hit.category) + QStringLiteral(": ") +
                         valueText(valueAt(hit.series, hit.category));
    const QString name = m_series.at(hit.series).name;
    return name.isEmpty() ? line : name + QLatin1Char('\n') + line;
}

void ColumnChart::paintEvent(QPaintEvent *)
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

    // Legend: a swatch and the name of each series, from the reading side.
    paintSeriesLegend(painter, g.legend, m_series, fm, text, g.rtl,
                      [this](QPainter &p, const QRectF &box, int s) {
                          // The swatch shows the series' own colour and ignores colours set for
                          // single values.
                          p.setPen(Qt::NoPen);
                          p.setBrush(m_series.at(s).color.isValid() ? m_series.at(s).color
                                                                    : chartPaletteColor(s));
                          p.drawRoundedRect(box, 2, 2);
                      });

    // Grid lines and the value axis: left or right of the columns, below the bars.
    const QColor outline = style::scheme().outline;
    const QColor grid = style::withOpacity(outline.isValid() ? outline : text, 0.25);
    for (double tick = 0; tick <= g.scale.max + g.scale.step / 2; tick += g.scale.step) {
        const qreal at = g.valuePos(tick);
        painter.setPen(QPen(grid, 1));
        if (g.horizontal)
            painter.drawLine(QPointF(at, g.plot.top()), QPointF(at, g.plot.bottom()));
        else
            painter.drawLine(QPointF(g.plot.left(), at), QPointF(g.plot.right(), at));
        painter.setPen(style::withOpacity(text, 0.7));
        const QString tickText = valueText(tick);
        if (g.horizontal) {
            const qreal w = fm.horizontalAdvance(tickText) + 2;
            // Shifts the first and last tick texts back into the widget: centred at 470 in a width
            // of 480, a text 40 wide would end at 490 and is moved to start at 440. The inner
            // maximum keeps the upper bound from falling below the lower one, which std::clamp
            // does not allow.
            const qreal left = std::clamp<qreal>(at - w / 2, 0, std::max<qreal>(0, width() - w));
            painter.drawText(QRectF(left, g.labelTop, w, fm.height()), Qt::AlignCenter, tickText);
            continue;
        }
        const QRectF label =
            g.rtl ? QRectF(g.plot.right() + 6, at - fm.height() / 2, g.axisWidth - 6, fm.height())
                  : QRectF(g.plot.left() - g.axisWidth, at - fm.height() / 2, g.axisWidth - 6,
                           fm.height());
        painter.drawText(label, Qt::AlignVCenter | (g.rtl ? Qt::AlignLeft : Qt::AlignRight),
                         tickText);
    }

    // Category labels; when they do not fit every slot, every n-th one.
    painter.setPen(text);
    if (g.horizontal) {
        const int every = g.labels.every;
        const qreal room = g.categoryWidth - 8;
        for (int c = 0; c < g.categories; c += every) {
            const qreal left = g.rtl ? g.plot.right() + 8 : g.plot.left() - g.categoryWidth;
            const QRectF box(left, g.slotStart(c), room, g.slot);
            painter.drawText(box, Qt::AlignVCenter | (g.rtl ? Qt::AlignLeft : Qt::AlignRight),
                             fm.elidedText(m_categories.at(c), Qt::ElideRight, room));
        }
    } else {
        for (int c = 0; c < g.categories; c += g.labels.every)
            paintCategoryLabel(painter, g.labels, m_categories.at(c), g.slotLeft(c) + g.slot / 2,
                               g.plot.bottom(), g.slot, fm, g.rtl);
    }

    // Columns and their values.
    painter.setFont(g.valueFont);
    for (int c = 0; c < g.categories; ++c) {
        for (int s = 0; s < m_series.size(); ++s) {
            const double value = valueAt(s, c);
            const QRectF column = g.column(s, c, value);
            const QColor fill = columnColor(s, c);
            // Only the fill is skipped for an empty column; its value label is still placed below.
            if (column.height() > 0 && column.width() > 0) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(fill);
                // Rounded at the far end only: a rounded box with the base corners squared off.
                const qreal radius =
                    std::min<qreal>(m_radius, std::min(column.width(), column.height()) / 2);
                // The radius is held to half the shorter side, so a column 4 high gets at most 2.
                // The plain rectangle drawn next starts one radius in from the far end and covers
                // the rounded corners at the base.
                painter.drawRoundedRect(column, radius, radius);
                if (!g.horizontal)
                    painter.drawRect(column.adjusted(0, radius, 0, 0));
                else if (g.rtl)
                    painter.drawRect(column.adjusted(radius, 0, 0, 0));
                else
                    painter.drawRect(column.adjusted(0, 0, -radius, 0));
            }
            bool inside = false;
            const QRectF box = labelBox(g, s, c, &inside);
            if (box.isEmpty())
                continue;
            // A text inside sits on the column's fill, so its colour follows that fill; one beyond
            // the end sits on the chart's background.
            painter.setPen(inside ? chartTextOn(fill) : text);
            const Qt::Alignment align =
                g.horizontal ? Qt::AlignCenter
                             : Qt::AlignHCenter | (inside ? Qt::AlignTop : Qt::AlignBottom);
            painter.drawText(box, align, valueText(value));
        }
    }
    // The base line is drawn after the columns, so that their fills do not cover it.
    painter.setPen(QPen(style::withOpacity(text, 0.5), 1));
    if (!g.horizontal)
        painter.drawLine(g.plot.bottomLeft(), g.plot.bottomRight());
    else if (g.rtl)
        painter.drawLine(g.plot.topRight(), g.plot.bottomRight());
    else
        painter.drawLine(g.plot.topLeft(), g.plot.bottomLeft());

    // The tapped column's tooltip, white on black, above the column (beside a bar), inside the
    // chart.
    const QString tip = shownTooltip();
    // Painted last, over everything else. The value font is still set from the column labels, so
    // the chart's font has to be restored first.
    if (!tip.isEmpty()) {
        painter.setFont(g.font);
        QRectF anchor =
            g.column(m_shown.series, m_shown.category, valueAt(m_shown.series, m_shown.category));
        if (!g.horizontal) {
            // Raises the anchor by the label strip, so that a tooltip above the column clears the
            // value written there.
            anchor.setTop(anchor.top() - g.valueLabelHeight);
        } else {
            // Beside the bar, past its value label when that stands beyond the end.
            const QRectF label = labelBox(g, m_shown.series, m_shown.category);
            if (!label.isEmpty())
                anchor = anchor.united(label);
        }
        paintChartTooltip(painter, QRectF(rect()), anchor, tip, g.rtl, g.horizontal);
    }
}

void ColumnChart::setValueText(ValueText text)
{
    m_valueText = std::move(text);
    updateGeometry();
    update();
}

QString ColumnChart::valueText(double value) const
{
    return m_valueText ? m_valueText(value) : chartValueText(value);
}

} // namespace widget
