#pragma once

#include "widget/chart/chart_data.h"

#include <QEvent>
#include <QMouseEvent>
#include <QString>
#include <QWidget>

namespace widget {

//! Whether `event` changes how a chart is drawn without a change of its data (its direction or
//! its font).
inline bool chartRedrawsOn(const QEvent *event)
{
    return event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::FontChange;
}

//! The value of series `series` in category `category` that a tap reached; (-1, -1): none.
struct ChartSeriesHit
{
    int series = -1;
    int category = -1;
    bool operator==(const ChartSeriesHit &) const = default;
};

//! What the charts whose marks show tooltips when tapped share. A tap shows the tooltip of the
//! mark under it; a second tap on that mark, or one beside every mark, hides it. A tapped tooltip
//! goes with the pointer: it stayed on screen after the pointer had gone elsewhere (and went on
//! showing over a page the user had long moved on in). `Hit` names a mark; a default one is none.
template <typename Hit> class TappedChart : public QWidget
{
public:
    explicit TappedChart(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setUpChartWidget(this);
    }

    //! The tooltip that a tap at `pos` shows; empty when `pos` is over no mark.
    QString tooltipAt(QPoint pos) const { return tooltipFor(hitAt(pos)); }
    //! The tooltip shown now; empty when none is.
    QString shownTooltip() const { return tooltipFor(m_shown); }

protected:
    //! The mark at `pos`; none when it is over no mark.
    virtual Hit hitAt(QPoint pos) const = 0;
    //! The tooltip of `hit`; empty for none or a mark that is no longer there.
    virtual QString tooltipFor(Hit hit) const = 0;

    void mousePressEvent(QMouseEvent *event) override
    {
        const Hit hit = hitAt(event->position().toPoint());
        m_shown = hit == m_shown ? Hit{} : hit;
        update();
        event->accept();
    }
    void leaveEvent(QEvent *event) override
    {
        if (!(m_shown == Hit{})) {
            m_shown = Hit{};
            update();
        }
        QWidget::leaveEvent(event);
    }
    void changeEvent(QEvent *event) override
    {
        if (chartRedrawsOn(event))
            update();
        QWidget::changeEvent(event);
    }

    //! The mark whose tooltip is shown.
    Hit m_shown;
};

//! What the charts of series over categories (columns, lines) share: the category labels, the
//! series and whether the legend of series names is drawn. New data hides a shown tooltip.
class SeriesChart : public TappedChart<ChartSeriesHit>
{
public:
    using TappedChart::TappedChart;

    //! The category labels as shown, in order; a category without a label shows nothing.
    void setCategories(const QStringList &categories)
    {
        m_categories = categories;
        m_categoryWidth.reset();
        m_shown = {};
        updateGeometry();
        update();
    }
    QStringList categories() const { return m_categories; }
    void setSeries(const QList<ChartSeries> &series)
    {
        m_series = series;
        m_shown = {};
        update();
    }
    QList<ChartSeries> series() const { return m_series; }
    //! Whether the legend of series names is drawn (on by default).
    void setLegendVisible(bool visible)
    {
        m_legend = visible;
        update();
    }

protected:
    QStringList m_categories;
    mutable WidestText m_categoryWidth;
    QList<ChartSeries> m_series;
    bool m_legend = true;
};

} // namespace widget
