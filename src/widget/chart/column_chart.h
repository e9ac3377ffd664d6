#pragma once

#include "widget/chart/chart_data.h"
#include "widget/chart/tapped_chart.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

namespace widget {

//! A column chart painted with QPainter: categories along the bottom, the columns of every
//! series side by side in each category, the value above each column, a legend on top and a
//! value axis with grid lines. Right to left, categories (and the series within one) run from
//! the right and the value axis stands on the right. Tapping a column shows its tooltip, in the
//! theme's tooltip colours, until the next tap or until the pointer leaves the chart. Negative
//! values are drawn as empty columns. Category labels that do not fit upright are turned by 45
//! degrees, so that every category keeps its label (thinned out only where even turned ones
//! would touch).
//!
//! Horizontal, the chart draws bars: categories run down the side (their labels at the start
//! edge), the bars of each category's series one under the other grow from the start edge
//! along the width, and the value axis stands below. Right to left the bars grow from the
//! right and the labels stand on the right.
class ColumnChart : public SeriesChart
{
    Q_OBJECT
public:
    //! The tooltip text of the value of series `series` in category `category`.
    using TooltipText = std::function<QString(int series, int category)>;

    explicit ColumnChart(QWidget *parent = nullptr);

    //! Whether each column carries its value above it (on by default).
    void setValueLabelsVisible(bool visible);
    //! Qt::Vertical (the default) draws columns, Qt::Horizontal bars.
    void setOrientation(Qt::Orientation orientation);
    Qt::Orientation orientation() const { return m_orientation; }
    //! Whether a value label stands inside its column or bar, at its end (off by default: it
    //! stands beyond the end). A column or bar too short for its label has it just beyond.
    void setValueLabelsInside(bool inside);
    bool valueLabelsInside() const { return m_labelsInside; }
    //! The radius of a column's far corners (3 by default; never more than half its width).
    void setColumnRadius(qreal radius);
    //! The text of a value on the axis, above a column and in the default tooltip; none: the
    //! chart's own number text.
    using ValueText = std::function<QString(double value)>;
    void setValueText(ValueText text);
    //! Replaces the default tooltip ("series", line break, "category: value").
    void setTooltipText(TooltipText text);
    //! A fixed step of the value axis from 0 (above 0), reaching the largest value; none: the
    //! chart picks a readable one.
    void setValueStep(std::optional<double> step);
    std::optional<double> valueStep() const { return m_valueStep; }

    //! Where the column or bar of series `series` in category `category` is drawn at the
    //! current size; empty when there is no such value or it takes no room.
    QRectF columnRect(int series, int category) const;
    //! Where its value label is drawn; empty when no label is drawn for it.
    QRectF valueLabelRect(int series, int category) const;

    //! Whether the category labels under the columns are turned at the current size.
    bool labelsTurned() const;
    //! The categories whose labels are drawn at the current size.
    QList<int> drawnLabels() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Geometry;

    int categoryCount() const;
    double valueAt(int series, int category) const;
    QColor columnColor(int series, int category) const;
    Geometry geometry() const;
    ChartSeriesHit hitAt(QPoint pos) const override;
    //! Where the value label of the column stands (empty: none is drawn) and whether inside it.
    QRectF labelBox(const Geometry &g, int series, int category, bool *inside = nullptr) const;
    QString tooltipFor(ChartSeriesHit hit) const override;
    QString valueText(double value) const;

    bool m_valueLabels = true;
    bool m_labelsInside = false;
    qreal m_radius = 3;
    Qt::Orientation m_orientation = Qt::Vertical;
    std::optional<double> m_valueStep;
    TooltipText m_tooltipText;
    ValueText m_valueText;
};

} // namespace widget
