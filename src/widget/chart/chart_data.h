#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

class QFontMetricsF;
class QPainter;
class QWidget;

namespace widget {

//! One named row of values of a column chart, one value per category.
struct ChartSeries
{
    QString name;
    //! Invalid: the chart picks the theme's colour for the series' place.
    QColor color;
    QList<double> values;
    //! Optional colour of each value's column; a missing or invalid entry takes `color`.
    QList<QColor> pointColors;
};

//! One slice of a pie chart.
struct PieSlice
{
    QString label;
    double value = 0;
    //! Invalid: the chart picks a colour for the slice's place.
    QColor color;
};

//! The value axis of a chart: its top and the step between grid lines (both positive).
struct AxisScale
{
    double max = 1;
    double step = 1;
};

//! The category label of a date: a text that splits at "-" into exactly three parts is shown
//! as the third part, "/", the second ("2025-03-07" gives "07/03"); any other text unchanged.
QString chartDayLabel(const QString &isoDate);

//! The share of `part` in `total` in percent; 0 when the total is not positive or either
//! figure is not a finite number.
double sharePercent(double part, double total);

//! A readable value axis for values up to `maxValue`: a step of 1, 2, 2.5 or 5 times a power
//! of ten with at most `maxTicks` steps that reach `maxValue`. Zero, negative or non-finite
//! values give the scale 0..1.
AxisScale niceAxis(double maxValue, int maxTicks = 4);
//! The top of niceAxis().
double niceAxisMax(double maxValue);

//! A chart figure as shown on a label: whole numbers without decimals, others with one
//! ("37.5", "12", "-3").
QString chartValueText(double value);

//! The colour of the series or slice at `index` when it brings none: the theme's primary
//! colour first, then a fixed set of distinct colours, repeating.
QColor chartPaletteColor(int index);

//! The widest of a chart's texts (its category labels, its value labels) in one font, measured
//! once until the texts or the font change: a chart lays itself out on every paint and hover,
//! and shaping a few thousand labels each time shows.
class WidestText
{
public:
    //! The texts changed: the next width() measures again.
    void reset() { m_valid = false; }
    //! The widest of `texts` in `font`.
    qreal width(const QStringList &texts, const QFont &font);

private:
    QFont m_font;
    qreal m_width = 0;
    bool m_valid = false;
};

// ---- painting rules the charts share --------------------------------------------------------

//! The colour of a chart's texts on `widget`: the theme's text colour on surfaces.
QColor chartTextColor(const QWidget *widget);
//! The colour of a text drawn on a fill of `fill`: white on dark fills, near black on light ones.
QColor chartTextOn(const QColor &fill);
//! Paints a chart's "no data" state over the whole of `widget`.
void paintChartEmptyState(QPainter &painter, const QWidget *widget);
//! Paints `tip` (lines split at line breaks) in the theme's tooltip colours (the palette's
//! tooltip roles, which read in light and dark mode) near `anchor`: centred above it
//! when there is room, else at its top; always inside `bounds`. With `beside` it stands past
//! the anchor's end edge (the right one, the left one right to left), centred on its height,
//! and over the anchor's end when there is no room past it.
void paintChartTooltip(QPainter &painter, const QRectF &bounds, const QRectF &anchor,
                       const QString &tip, bool rtl, bool beside = false);

//! Paints the legend row of a series chart into `legend` (nothing when it has no height): for
//! each named series a swatch, painted by `swatch` into its 10-pixel box, and the name after it,
//! from the reading side.
void paintSeriesLegend(
    QPainter &painter, const QRectF &legend, const QList<ChartSeries> &series,
    const QFontMetricsF &fm, const QColor &text, bool rtl,
    const std::function<void(QPainter &, const QRectF &box, int series)> &swatch);

//! How the category labels under a chart's horizontal axis stand at the current slot width:
//! upright when the widest label fits its slot, else turned by 45 degrees about the label's end
//! under its slot; every `every`-th only when even turned labels would touch. A turned label
//! longer than the room allows is cut with an ellipsis.
struct CategoryAxisLabels
{
    bool turned = false;
    int every = 1;
    //! The height the labels take below the axis.
    qreal room = 0;
    //! The longest label text drawn (turned: along its slant).
    qreal length = 0;
};

//! The labels' layout for labels at most `widest` long, slots `slot` wide, in `fm`; turned
//! labels take at most `maxRoom` of height (their text is cut to fit).
CategoryAxisLabels categoryAxisLabels(qreal widest, qreal slot, const QFontMetricsF &fm,
                                      qreal maxRoom);
//! Paints `label` of a slot centred at `x` under an axis at `axisY` as `layout` says, turned
//! to read down to the start side.
void paintCategoryLabel(QPainter &painter, const CategoryAxisLabels &layout, const QString &label,
                        qreal x, qreal axisY, qreal slot, const QFontMetricsF &fm, bool rtl);

//! One legend entry of a round chart: its swatch colour and text.
struct ChartLegendItem
{
    QString label;
    QColor color;
};

//! Where a round chart (pie or rings) and its legend stand inside `area`.
struct RoundChartLayout
{
    //! The round chart's square-ish area; the chart is centred in it.
    QRectF chart;
    QRectF legend;
    //! True: the legend is beside the chart (one entry a row), else below it (entries in columns).
    bool beside = false;
    //! The width of one legend column and the height of one row.
    qreal columnWidth = 0;
    qreal rowHeight = 0;
};

//! Lays a round chart and a legend of `labels` out in `area`: the legend beside the chart
//! (on the left right to left) when the area is wide enough, else below it.
RoundChartLayout roundChartLayout(const QRectF &area, const QFontMetricsF &fm,
                                  const QStringList &labels, bool rtl);
//! Paints the legend `items` into `layout`: a swatch and a text each from the reading side;
//! entries that do not fit the legend's height are left out.
void paintChartLegend(QPainter &painter, const RoundChartLayout &layout,
                      const QList<ChartLegendItem> &items, const QFontMetricsF &fm,
                      const QColor &text, bool rtl);

//! The angle of `pos` around `centre` in degrees, measured from twelve o'clock in the direction
//! round charts draw their slices (clockwise; counter-clockwise right to left), in [0, 360).
qreal chartAngleFromTop(const QPointF &centre, const QPointF &pos, bool rtl);
//! The point at `radius` from `centre` at `angle` degrees as chartAngleFromTop() measures it.
QPointF chartPointAt(const QPointF &centre, qreal radius, qreal angle, bool rtl);

//! What every chart widget is set up with: it takes the width it is given and follows the theme.
void setUpChartWidget(QWidget *chart);

} // namespace widget
