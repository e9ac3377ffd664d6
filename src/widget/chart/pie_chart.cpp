#include "widget/chart/pie_chart.h"

#include "core/i18n/lang.h"
#include "widget/style/style.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace widget {

namespace {

constexpr qreal kPad = 8;
constexpr qreal kSwatch = 10;

double shownValue(const PieSlice &slice)
{
    return std::isfinite(slice.value) && slice.value > 0 ? slice.value : 0.0;
}

} // namespace

PieChart::PieChart(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    style::followTheme(this);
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
    if (index < 0 || index >= m_slices.size() || shownValue(m_slices.at(index)) <= 0)
        return QString();
    return chartValueText(sharePercent(shownValue(m_slices.at(index)), total())) + QLatin1Char('%');
}

QColor PieChart::sliceColor(int index) const
{
    const QColor own = m_slices.at(index).color;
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
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}

void PieChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor onSurface = style::scheme().onSurface;
    const QColor text = onSurface.isValid() ? onSurface : palette().color(QPalette::WindowText);
    const QFont font = style::font(11);
    painter.setFont(font);
    const QFontMetricsF fm(font);
    const double sum = total();
    if (sum <= 0) {
        painter.setPen(style::withOpacity(text, 0.6));
        painter.drawText(rect(), Qt::AlignCenter,
                         core::Lang::txt(QStringLiteral("grafik_veri_yok")));
        return;
    }

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF area = QRectF(rect()).adjusted(kPad, kPad, -kPad, -kPad);
    const qreal rowHeight = fm.height() + 4;

    // The legend goes beside the pie when there is room, else below it.
    qreal textWidth = 0;
    for (const PieSlice &slice : m_slices)
        textWidth = std::max(textWidth, fm.horizontalAdvance(slice.label));
    const qreal legendWidth = std::min(kSwatch + 6 + textWidth, area.width() * 0.45);
    const bool beside = area.width() - legendWidth >= std::min<qreal>(area.height(), 160);
    QRectF legend, pieArea;
    if (beside) {
        // Pie and legend side by side as one group in the middle.
        const qreal diameter = std::min(area.height(), area.width() - legendWidth - 24);
        const qreal groupLeft = area.left() + (area.width() - diameter - 24 - legendWidth) / 2;
        const qreal pieLeft = rtl ? groupLeft + legendWidth + 24 : groupLeft;
        const qreal legendLeft = rtl ? groupLeft : groupLeft + diameter + 24;
        legend = QRectF(legendLeft, area.top(), legendWidth, area.height());
        pieArea = QRectF(pieLeft, area.top(), diameter, area.height());
    } else {
        const qreal legendHeight = std::min(rowHeight * m_slices.size(), area.height() * 0.4);
        legend = QRectF(area.left(), area.bottom() - legendHeight, area.width(), legendHeight);
        pieArea = QRectF(area.left(), area.top(), area.width(), area.height() - legendHeight - 8);
    }

    // Slices from twelve o'clock, clockwise (counter-clockwise right to left).
    const qreal labelRoom = fm.height() + 4;
    const qreal radius =
        std::max<qreal>(8, std::min(pieArea.width(), pieArea.height()) / 2 - labelRoom);
    const QPointF centre = pieArea.center();
    const QRectF pie(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    const qreal direction = rtl ? 1 : -1; // Qt's angles run counter-clockwise
    qreal start = 90;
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
        if (sweep >= 359.99)
            painter.drawEllipse(pie);
        else
            painter.drawPie(pie, int(std::lround(start * 16)),
                            int(std::lround(direction * sweep * 16)));
        const qreal middle = (start + direction * sweep / 2) * std::numbers::pi / 180.0;
        const bool inside = sweep >= 24;
        const qreal at = inside ? radius * 0.62 : radius + labelRoom / 2 + 2;
        labels.append(
            {QPointF(centre.x() + at * std::cos(middle), centre.y() - at * std::sin(middle)),
             dataLabel(i), inside});
        start += direction * sweep;
    }
    for (const Label &label : labels) {
        const qreal w = fm.horizontalAdvance(label.text) + 4;
        const QRectF box(label.at.x() - w / 2, label.at.y() - fm.height() / 2, w, fm.height());
        painter.setPen(label.inside ? QColor(Qt::white) : text);
        painter.drawText(box, Qt::AlignCenter, label.text);
    }

    // Legend rows: swatch and label from the reading side, clipped to the legend's height.
    const qreal rowsHeight = rowHeight * m_slices.size();
    qreal y = beside ? legend.top() + std::max<qreal>(0, (legend.height() - rowsHeight) / 2)
                     : legend.top();
    const qreal columnWidth =
        beside ? legend.width() : std::min(legend.width(), kSwatch + 6 + textWidth + 16);
    const int perRow = beside ? 1 : std::max(1, int(legend.width() / columnWidth));
    for (int i = 0; i < m_slices.size(); ++i) {
        const int column = i % perRow;
        const qreal rowTop = y + (i / perRow) * rowHeight;
        if (rowTop + rowHeight > legend.bottom() + 1)
            break;
        const qreal itemLeft = rtl ? legend.right() - (column + 1) * columnWidth
                                   : legend.left() + column * columnWidth;
        const qreal swatchLeft = rtl ? itemLeft + columnWidth - kSwatch : itemLeft;
        const QRectF textBox(rtl ? itemLeft : itemLeft + kSwatch + 6, rowTop,
                             columnWidth - kSwatch - 6, rowHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(sliceColor(i));
        painter.drawRoundedRect(
            QRectF(swatchLeft, rowTop + (rowHeight - kSwatch) / 2, kSwatch, kSwatch), 2, 2);
        painter.setPen(text);
        painter.drawText(textBox, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                         fm.elidedText(m_slices.at(i).label, Qt::ElideRight, textBox.width()));
    }
}

} // namespace widget
