#pragma once

#include "widget/chart/chart_data.h"
#include "widget/chart/tapped_chart.h"

#include <QList>
#include <QStringList>
#include <QWidget>

namespace widget {

//! One ring of a ring chart: its band between `innerRatio` and `outerRatio` of the chart's
//! radius (0 is the centre, 1 the outer edge) and its slices.
struct RingChartRing
{
    double innerRatio = 0.5;
    double outerRatio = 1.0;
    QList<PieSlice> slices;
};

//! The slice `slice` of ring `ring` that a tap reached; (-1, -1): none.
struct RingChartHit
{
    int ring = -1;
    int slice = -1;
    bool operator==(const RingChartHit &) const = default;
};

//! Concentric rings painted with QPainter, each divided into slices from the top (clockwise;
//! counter-clockwise right to left). Every slice carries its value on it, and a legend lists
//! each distinct slice label once with its swatch, beside the rings (below them when the chart
//! is narrow, on the left right to left). Slices of the same label share their colour: the
//! first slice of that label that brings one, else the palette's colour for the legend place.
//! Slices of zero or negative value take no room; with no positive value in any ring the chart
//! shows its empty state. Tapping a slice shows "label: value" until the next tap or
//! until the pointer leaves the chart.
class RingChart : public TappedChart<RingChartHit>
{
    Q_OBJECT
public:
    explicit RingChart(QWidget *parent = nullptr);

    void setRings(const QList<RingChartRing> &rings);
    QList<RingChartRing> rings() const { return m_rings; }

    //! The legend's texts: each distinct slice label once, in order of first appearance.
    QStringList legendEntries() const;
    //! The data label of slice `slice` of ring `ring`: its value as chartValueText(); empty for
    //! a slice that takes no room.
    QString dataLabel(int ring, int slice) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Geometry;

    Geometry geometry() const;
    RingChartHit hitAt(QPoint pos) const override;
    QString tooltipFor(RingChartHit hit) const override;
    QColor labelColor(const QString &label) const;

    QList<RingChartRing> m_rings;
};

} // namespace widget
