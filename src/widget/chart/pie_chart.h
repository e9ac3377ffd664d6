#pragma once

#include "widget/chart/chart_data.h"

#include <QList>
#include <QStringList>
#include <QWidget>

namespace widget {

//! A pie chart painted with QPainter: one slice per entry starting at the top, each with its
//! share in percent on it, and a legend of swatches and labels beside the pie (below it when
//! the chart is narrow). Right to left the slices run the other way round and the legend
//! stands on the left. Slices of zero or negative value take no room but keep their legend
//! entry; with no positive value at all the chart shows its empty state.
class PieChart : public QWidget
{
    Q_OBJECT
public:
    explicit PieChart(QWidget *parent = nullptr);

    void setSlices(const QList<PieSlice> &slices);
    QList<PieSlice> slices() const { return m_slices; }

    //! The legend's texts, one per slice in order.
    QStringList legendEntries() const;
    //! The data label of slice `index`: its share of the total as "37.5%"; empty for a slice
    //! that takes no room.
    QString dataLabel(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    double total() const;
    QColor sliceColor(int index) const;

    QList<PieSlice> m_slices;
};

} // namespace widget
