#pragma once

#include "widget/chart/chart_data.h"
#include "widget/chart/tapped_chart.h"

#include <QStringList>
#include <QWidget>

namespace widget {

//! A line chart painted with QPainter: one point per category along the bottom, a value axis
//! on a readable range (niceAxis of the values' span), grid lines, and each series as a straight
//! or spline line, optionally filled down to the axis, with round markers. A value that is no
//! finite number (NaN) is a gap: the line breaks there and no marker is drawn. Category labels
//! are turned by 45 degrees when they would overlap upright, and thinned out when even turned
//! they would; overlapping value-axis labels are left out. Right to left the categories run from
//! the right and the value axis stands on the right. Tapping near a point shows its tooltip
//! until the next tap or until the pointer leaves the chart. With no finite value at all the
//! chart shows its empty state. A series holds one value per category; its colour is the line's
//! (the palette's when invalid).
class LineChart : public SeriesChart
{
    Q_OBJECT
public:
    enum class Shape { straight, spline };

    explicit LineChart(QWidget *parent = nullptr);

    void setShape(Shape shape);
    //! Fills the area under each line with its colour at `opacity` (0: no fill, the default).
    void setAreaOpacity(qreal opacity);
    //! Round markers of `diameter` with a border of `borderWidth` in the surface colour (on by
    //! default: 8 and 2); 0 hides them. Points closer than half a marker are drawn without.
    void setMarkers(qreal diameter, qreal borderWidth = 2);
    //! The title above the value axis; empty for none.
    void setAxisTitle(const QString &title);

    //! Where the point of `series` at `category` is drawn; null for a gap.
    QPointF pointPos(int series, int category) const;
    //! How many markers a paint draws (points that are not gaps, while markers have room).
    int markerCount() const;
    //! Whether the category labels are turned at the current size.
    bool labelsTurned() const;
    //! The categories whose labels are drawn at the current size.
    QList<int> drawnLabels() const;
    //! The value-axis ticks whose labels are drawn at the current size.
    QList<double> drawnTicks() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Geometry;
    Geometry geometry() const;
    double valueAt(int series, int category) const;
    QColor seriesColor(int series) const;
    ChartSeriesHit hitAt(QPoint pos) const override;
    QString tooltipFor(ChartSeriesHit hit) const override;

    Shape m_shape = Shape::straight;
    qreal m_areaOpacity = 0;
    qreal m_markerSize = 8;
    qreal m_markerBorder = 2;
    QString m_axisTitle;
};

} // namespace widget
