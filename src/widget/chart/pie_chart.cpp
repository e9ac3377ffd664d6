/*
 * Paints slices as shares of a full circle, with a percentage on or beside them and a legend. The
 * sum, the data labels and the painting all take their values through shownValue(), so what counts
 * as nothing in one counts as nothing in the others, and the shares fill the circle. paintEvent()
 * works everything out from m_slices again: it draws the slices while collecting their labels,
 * then writes the labels, then adds the legend.
 */
#include "widget/chart/pie_chart.h"

#include "core/i18n/lang.h"
#include "widget/chart/tapped_chart.h"
#include "widget/style/style.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace widget {

namespace {

constexpr qreal kPad = 8;

double shownValue(const PieSlice &slice)
{
    return std::isfinite(slice.value) && slice.value > 0 ? slice.value : 0.0;
}

} // namespace

PieChart::PieChart(QWidget *parent)
    : QWidget(parent)
{
    setUpChartWidget(this);
}

void PieChart::setSlices(const QList<PieSlice> &slices)
{
    m_slices = slices;
    update();
}

QStringList PieChart::legendEntries() const
{
    QStringList entries;
    for (const PieSlice &slice : m_slices)
        entries << slice.label;
    return entries;
}

double PieChart::total() const
{
    double sum = 0;
    for (const PieSlice &slice : m_slices)
        sum += shownValue(slice);
    return sum;
}

QString PieChart::dataLabel(int index) const
{
    // Once past this test the total is above zero too, as it includes this slice, so the share can
    // be divided. Slices of 3 and 5 give the first one 37.5%.
    if (index < 0 || index >= m_slices.size() || shownValue(m_slices.at(index)) <= 0)
        return QString();
    return chartValueText(sharePercent(shownValue(m_slices.at(index)), total())) + QLatin1Char('%');
}

QColor PieChart::sliceColor(int index) const
{
    const QColor own = m_slices.at(index).color;
    // The palette goes by position in the list, so a slice without room still uses up its colour
    // and the others keep theirs.
    return own.isValid() ? own : chartPaletteColor(index);
}

QSize PieChart::sizeHint() const
{
    return {420, 300};
}

QSize PieChart::minimumSizeHint() const
{
    return {160, 140};
}

void PieChart::changeEvent(QEvent *event)
{
    if (chartRedrawsOn(event))
        update();
    QWidget::changeEvent(event);
}

void PieChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = chartTextColor(this);
    const QFont font = style::font(11);
    painter.setFont(font);
    const QFontMetricsF fm(font);
    const double sum = total();
    if (sum <= 0) {
        paintChartEmptyState(painter, this);
        return;
    }

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF area = QRectF(rect()).adjusted(kPad, kPad, -kPad, -kPad);
    const RoundChartLayout layout = roundChartLayout(area, fm, legendEntries(), rtl);
    const QRectF &pieArea = layout.chart;

    // Slices from twelve o'clock, clockwise (counter-clockwise right to left).
    const qreal labelRoom = fm.height() + 4;
    // The ring of room around the pie is for labels that stand outside. With a text height of 14,
    // an area of 200 by 240 gives 100 - 18 = 82.
    const qreal radius =
        std::max<qreal>(8, std::min(pieArea.width(), pieArea.height()) / 2 - labelRoom);
    const QPointF centre = pieArea.center();
    const QRectF pie(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    const qreal direction = rtl ? 1 : -1; // Qt's angles run counter-clockwise
    qreal start = 0;
    struct Label
    {
        QPointF at;
        QString text;
        bool inside;
    };
    QList<Label> labels;
    const QColor surface = style::scheme().surface;
    painter.setPen(QPen(surface.isValid() ? surface : palette().color(QPalette::Window), 1.5));
    for (int i = 0; i < m_slices.size(); ++i) {
        const double value = shownValue(m_slices.at(i));
        if (value <= 0)
            continue;
        const qreal sweep = 360.0 * value / sum;
        painter.setBrush(sliceColor(i));
        // A full circle is drawn as an ellipse, as a pie would show a border line from the centre
        // to the top. drawPie() takes sixteenths of a degree: a first slice of a quarter, left to
        // right, starts at 1440 and spans -1440.
        if (sweep >= 359.99)
            painter.drawEllipse(pie);
        else
            painter.drawPie(pie, int(std::lround((90 + direction * start) * 16)),
                            int(std::lround(direction * sweep * 16)));
        // From 24 degrees, a fifteenth of the circle, the label goes on the slice.
        const bool inside = sweep >= 24;
        const qreal at = inside ? radius * 0.62 : radius + labelRoom / 2 + 2;
        labels.append({chartPointAt(centre, at, start + sweep / 2, rtl), dataLabel(i), inside});
        start += sweep;
    }
    // Written after all slices, or a later slice could paint over the label of an earlier one.
    for (const Label &label : labels) {
        const qreal w = fm.horizontalAdvance(label.text) + 4;
        const QRectF box(label.at.x() - w / 2, label.at.y() - fm.height() / 2, w, fm.height());
        painter.setPen(label.inside ? QColor(Qt::white) : text);
        painter.drawText(box, Qt::AlignCenter, label.text);
    }

    QList<ChartLegendItem> items;
    for (int i = 0; i < m_slices.size(); ++i)
        items.append({m_slices.at(i).label, sliceColor(i)});
    paintChartLegend(painter, layout, items, fm, text, rtl);
}

} // namespace widget
