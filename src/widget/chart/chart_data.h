#pragma once

#include <QColor>
#include <QList>
#include <QString>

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

} // namespace widget
