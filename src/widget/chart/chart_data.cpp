/*
 * Supplies the shared arithmetic and painting that charts draw with: value axes, number and day
 * texts, colours, tooltips, legends, polar angles and category labels. Layout and painting are
 * split into pairs: the round-chart layout is computed first and then passed to the legend
 * painter, and the category-label layout likewise goes to the label painter, so both halves must
 * be given the same font metrics and direction. Right-to-left languages are handled by mirroring x
 * positions and angles through an `rtl` flag. The one thing that changes between calls is the
 * cached width in `WidestText`.
 */
#include "widget/chart/chart_data.h"

#include "core/i18n/lang.h"
#include "widget/style/style.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace widget {

// Swaps the last two parts and drops the first: "2024-03-07" becomes "07/03". Text that doesn't
// split into three parts comes back unchanged; the parts themselves are not checked.
QString chartDayLabel(const QString &isoDate)
{
    const QStringList parts = isoDate.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return isoDate;
    return parts.at(2) + QLatin1Char('/') + parts.at(1);
}

// 30 of 120 gives 25. A zero, negative or non-finite total gives 0 instead of a division; the
// result is not clamped, so a part above the total gives more than 100.
double sharePercent(double part, double total)
{
    if (!std::isfinite(part) || !std::isfinite(total) || total <= 0)
        return 0;
    return part / total * 100.0;
}

// Picks the smallest step of 1, 2, 2.5, 5 or 10 times a power of ten that covers the range in at
// most `maxTicks` steps, then rounds the top up to a whole step. With 870 and 5 ticks, `rough` is
// 174 and `magnitude` 100, so the step is 200 and the axis ends at 1000.
AxisScale niceAxis(double maxValue, int maxTicks)
{
    if (!std::isfinite(maxValue) || maxValue <= 0)
        return {};
    const int ticks = std::max(1, maxTicks);
    const double rough = maxValue / ticks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    // Kept when no factor below is large enough: a `rough` of 7 gives a step of 10.
    double step = 10 * magnitude;
    for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
        // The small tolerance keeps rounding noise in `rough` from pushing an exact match to the
        // next larger factor.
        if (factor * magnitude >= rough * (1 - 1e-9)) {
            step = factor * magnitude;
            break;
        }
    }
    // Subtracting 1e-9 stops a quotient a hair above 3 from adding a fourth step; there is at
    // least one step.
    const double steps = std::max(1.0, std::ceil(maxValue / step - 1e-9));
    return {steps * step, step};
}

double niceAxisMax(double maxValue)
{
    return niceAxis(maxValue).max;
}

// At most one decimal, and none when it would be zero: 12.34 gives "12.3", 12.04 gives "12". A
// non-finite value gives an empty text.
QString chartValueText(double value)
{
    if (!std::isfinite(value))
        return QString();
    const double rounded = std::round(value * 10) / 10;
    // Going through an integer also turns a rounded negative zero, as from -0.04, into "0".
    if (rounded == std::round(rounded))
        return QString::number(static_cast<qint64>(std::llround(rounded)));
    return QString::number(rounded, 'f', 1);
}

// The theme's primary colour stands in for the first entry only at index 0 (or below). Later
// indexes wrap around the eight fixed colours, so 8 gives the fixed first colour, not the primary.
QColor chartPaletteColor(int index)
{
    static const QColor fixed[] = {QColor(0x1E, 0x88, 0xE5), QColor(0xE5, 0x39, 0x35),
                                   QColor(0x43, 0xA0, 0x47), QColor(0xFB, 0x8C, 0x00),
                                   QColor(0x8E, 0x24, 0xAA), QColor(0x00, 0xAC, 0xC1),
                                   QColor(0x6D, 0x4C, 0x41), QColor(0xD8, 0x1B, 0x60)};
    const int count = int(std::size(fixed));
    const int at = index < 0 ? 0 : index;
    if (at == 0) {
        const QColor primary = style::scheme().primary;
        if (primary.isValid())
            return primary;
    }
    return fixed[at % count];
}

namespace {

constexpr qreal kLegendSwatch = 10;
constexpr qreal kLegendGap = 6;

} // namespace

// The widget's own palette is the fallback while the scheme has no valid colour.
QColor chartTextColor(const QWidget *widget)
{
    const QColor onSurface = style::scheme().onSurface;
    return onSurface.isValid() ? onSurface : widget->palette().color(QPalette::WindowText);
}

// Pure yellow has a luminance of about 0.93 and gets dark text; pure red has 0.21 and gets white.
// The fill's alpha plays no part.
QColor chartTextOn(const QColor &fill)
{
    // Relative luminance after sRGB; above the middle a dark text reads better than white.
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * channel(fill.redF()) + 0.7152 * channel(fill.greenF()) +
                             0.0722 * channel(fill.blueF());
    return luminance > 0.45 ? QColor(0x21, 0x21, 0x21) : QColor(Qt::white);
}

void paintChartEmptyState(QPainter &painter, const QWidget *widget)
{
    painter.setPen(style::withOpacity(chartTextColor(widget), 0.6));
    painter.drawText(widget->rect(), Qt::AlignCenter,
                     core::Lang::txt(QStringLiteral("grafik_veri_yok")));
}

// Places the box first and paints it after: centred above the anchor, or at its side with
// `beside`, then pushed back inside `bounds`. The painter's state is restored at the end.
void paintChartTooltip(QPainter &painter, const QRectF &bounds, const QRectF &anchor,
                       const QString &tip, bool rtl, bool beside)
{
    if (tip.isEmpty())
        return;
    const QFontMetricsF fm(painter.font());
    const QStringList lines = tip.split(QLatin1Char('\n'));
    qreal tipWidth = 0;
    for (const QString &line : lines)
        tipWidth = std::max(tipWidth, fm.horizontalAdvance(line));
    // The extra 16 and 10 are twice the 8 and 5 of padding taken off again when the text is drawn.
    const QSizeF box(tipWidth + 16, fm.height() * lines.size() + 10);
    QPointF topLeft(anchor.center().x() - box.width() / 2, anchor.top() - box.height() - 4);
    if (beside) {
        topLeft.setY(anchor.center().y() - box.height() / 2);
        const qreal past = rtl ? anchor.left() - 6 - box.width() : anchor.right() + 6;
        // With bounds from 0 to 200, an anchor ending at 150 and a box 60 wide, the box would
        // reach 216, past the limit of 198, so it goes inside the anchor's edge at x = 86.
        const bool fits =
            rtl ? past >= bounds.left() + 2 : past + box.width() <= bounds.right() - 2;
        topLeft.setX(fits ? past : rtl ? anchor.left() + 4 : anchor.right() - 4 - box.width());
    } else if (topLeft.y() < bounds.top() + 2) {
        // No room above: the box drops inside the anchor's top, but is held above the bottom edge.
        topLeft.setY(std::min(anchor.top() + 4, bounds.bottom() - box.height() - 2));
    }
    // The inner max keeps the upper limit from falling below the lower one, which `std::clamp`
    // doesn't allow; a box wider than the bounds starts at their left.
    topLeft.setX(
        std::clamp<qreal>(topLeft.x(), bounds.left() + 2,
                          std::max<qreal>(bounds.left() + 2, bounds.right() - box.width() - 2)));
    topLeft.setY(std::max<qreal>(bounds.top() + 2, topLeft.y()));
    const QRectF tipRect(topLeft, box);
    painter.save();
    painter.setPen(Qt::NoPen);
    const QPalette palette = QGuiApplication::palette();
    QColor base = palette.color(QPalette::ToolTipBase);
    base.setAlpha(235);
    painter.setBrush(base);
    painter.drawRoundedRect(tipRect, 4, 4);
    painter.setPen(palette.color(QPalette::ToolTipText));
    painter.drawText(tipRect.adjusted(8, 5, -8, -5),
                     Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), tip);
    painter.restore();
}

// Lays the names out in a single row from the reading side, without wrapping or eliding. `x` is
// the next item's left edge, or its right edge in right-to-left.
void paintSeriesLegend(QPainter &painter, const QRectF &legend, const QList<ChartSeries> &series,
                       const QFontMetricsF &fm, const QColor &text, bool rtl,
                       const std::function<void(QPainter &, const QRectF &box, int series)> &swatch)
{
    if (legend.height() <= 0)
        return;
    constexpr qreal kSwatch = 10;
    constexpr qreal kGap = 6;
    qreal x = rtl ? legend.right() : legend.left();
    for (int s = 0; s < series.size(); ++s) {
        // An unnamed series takes no space, yet `swatch` still gets the series' own index, so
        // colours stay matched.
        const QString name = series.at(s).name;
        if (name.isEmpty())
            continue;
        const qreal itemWidth = kSwatch + kGap + fm.horizontalAdvance(name);
        const qreal itemLeft = rtl ? x - itemWidth : x;
        const qreal swatchLeft = rtl ? itemLeft + itemWidth - kSwatch : itemLeft;
        const qreal textLeft = rtl ? itemLeft : itemLeft + kSwatch + kGap;
        // Raised by 4 to match the text box, which is 8 shorter than the legend.
        const qreal midY = legend.top() + legend.height() / 2 - 4;
        swatch(painter, QRectF(swatchLeft, midY - kSwatch / 2, kSwatch, kSwatch), s);
        painter.setPen(text);
        painter.drawText(
            QRectF(textLeft, legend.top(), itemWidth - kSwatch - kGap, legend.height() - 8),
            Qt::AlignVCenter | Qt::AlignLeft, name);
        x = rtl ? itemLeft - 16 : itemLeft + itemWidth + 16;
    }
}

// In an area of 400 by 200 with labels 84 wide, the legend takes 100 and leaves 300, enough to sit
// beside. The diameter is 200, the group starts at 38 and the legend at 262.
RoundChartLayout roundChartLayout(const QRectF &area, const QFontMetricsF &fm,
                                  const QStringList &labels, bool rtl)
{
    RoundChartLayout layout;
    layout.rowHeight = fm.height() + 4;
    qreal textWidth = 0;
    for (const QString &label : labels)
        textWidth = std::max(textWidth, fm.horizontalAdvance(label));
    const qreal legendWidth = std::min(kLegendSwatch + kLegendGap + textWidth, area.width() * 0.45);
    layout.beside = area.width() - legendWidth >= std::min<qreal>(area.height(), 160);
    if (layout.beside) {
        // Chart and legend side by side as one group in the middle.
        const qreal diameter = std::min(area.height(), area.width() - legendWidth - 24);
        const qreal groupLeft = area.left() + (area.width() - diameter - 24 - legendWidth) / 2;
        const qreal chartLeft = rtl ? groupLeft + legendWidth + 24 : groupLeft;
        const qreal legendLeft = rtl ? groupLeft : groupLeft + diameter + 24;
        layout.legend = QRectF(legendLeft, area.top(), legendWidth, area.height());
        layout.chart = QRectF(chartLeft, area.top(), diameter, area.height());
        layout.columnWidth = legendWidth;
    } else {
        // Capped at the area's width, so an overlong label gets one column and is elided when
        // painted.
        layout.columnWidth = std::min(area.width(), kLegendSwatch + kLegendGap + textWidth + 16);
        const int perRow = std::max(1, int(area.width() / std::max<qreal>(1, layout.columnWidth)));
        const qreal rows = std::ceil(double(labels.size()) / perRow);
        // Rows beyond 40% of the height get no space; `paintChartLegend` leaves them out.
        const qreal legendHeight = std::min(layout.rowHeight * rows, area.height() * 0.4);
        layout.legend =
            QRectF(area.left(), area.bottom() - legendHeight, area.width(), legendHeight);
        layout.chart =
            QRectF(area.left(), area.top(), area.width(), area.height() - legendHeight - 8);
    }
    return layout;
}

void paintChartLegend(QPainter &painter, const RoundChartLayout &layout,
                      const QList<ChartLegendItem> &items, const QFontMetricsF &fm,
                      const QColor &text, bool rtl)
{
    const QRectF &legend = layout.legend;
    const qreal rowHeight = layout.rowHeight;
    const qreal columnWidth = layout.columnWidth;
    // Repeats the column count of `roundChartLayout`; the two must agree or the reserved rows
    // won't match.
    const int perRow = layout.beside ? 1 : std::max(1, int(legend.width() / columnWidth));
    const qreal rowsHeight = rowHeight * std::ceil(double(items.size()) / perRow);
    const qreal top = layout.beside
                          ? legend.top() + std::max<qreal>(0, (legend.height() - rowsHeight) / 2)
                          : legend.top();
    painter.save();
    for (int i = 0; i < items.size(); ++i) {
        const int column = i % perRow;
        const qreal rowTop = top + (i / perRow) * rowHeight;
        // Stops at the first row that doesn't fit whole; the extra pixel absorbs rounding.
        if (rowTop + rowHeight > legend.bottom() + 1)
            break;
        const qreal itemLeft = rtl ? legend.right() - (column + 1) * columnWidth
                                   : legend.left() + column * columnWidth;
        const qreal swatchLeft = rtl ? itemLeft + columnWidth - kLegendSwatch : itemLeft;
        const QRectF textBox(rtl ? itemLeft : itemLeft + kLegendSwatch + kLegendGap, rowTop,
                             columnWidth - kLegendSwatch - kLegendGap, rowHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(items.at(i).color);
        painter.drawRoundedRect(QRectF(swatchLeft, rowTop + (rowHeight - kLegendSwatch) / 2,
                                       kLegendSwatch, kLegendSwatch),
                                2, 2);
        painter.setPen(text);
        painter.drawText(textBox, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                         fm.elidedText(items.at(i).label, Qt::ElideRight, textBox.width()));
    }
    painter.restore();
}

// The inverse of `chartPointAt`, in the range from 0 up to but not including 360. A point straight
// right of the centre is at 90, or at 270 when mirrored.
qreal chartAngleFromTop(const QPointF &centre, const QPointF &pos, bool rtl)
{
    const qreal dx = pos.x() - centre.x();
    const qreal dy = centre.y() - pos.y();
    // atan2(dx, dy) is the clockwise angle from twelve o'clock.
    qreal angle = std::atan2(rtl ? -dx : dx, dy) * 180.0 / std::numbers::pi;
    if (angle < 0)
        angle += 360;
    // Adding 360 to a tiny negative angle can round to exactly 360, which must count as 0.
    return angle >= 360 ? 0 : angle;
}

QPointF chartPointAt(const QPointF &centre, qreal radius, qreal angle, bool rtl)
{
    const qreal rad = angle * std::numbers::pi / 180.0;
    const qreal dx = radius * std::sin(rad);
    return {centre.x() + (rtl ? -dx : dx), centre.y() - radius * std::cos(rad)};
}

// Measures once per font. The texts are not compared, so changed texts are measured again only
// after `m_valid` is cleared or the font differs.
qreal WidestText::width(const QStringList &texts, const QFont &font)
{
    if (m_valid && m_font == font)
        return m_width;
    const QFontMetricsF fm(font);
    m_width = 0;
    for (const QString &text : texts)
        m_width = std::max(m_width, fm.horizontalAdvance(text));
    m_font = font;
    m_valid = true;
    return m_width;
}

// Labels stay flat when the widest fits its slot with 6 to spare; otherwise they are turned by 45
// degrees, thinned out and shortened to fit `maxRoom`.
CategoryAxisLabels categoryAxisLabels(qreal widest, qreal slot, const QFontMetricsF &fm,
                                      qreal maxRoom)
{
    static const qreal sin45 = std::sqrt(0.5);
    CategoryAxisLabels layout;
    if (widest + 6 <= slot) {
        layout.room = fm.height() + 6;
        layout.length = slot;
        return layout;
    }
    layout.turned = true;
    // Turned labels stand a line's height apart across their slant.
    layout.every = std::max(1, int(std::ceil((fm.height() / sin45 + 2) / slot)));
    // Solves the `room` formula below for the length: a `maxRoom` of 60 and a line height of 14
    // allow about 62. The floor of one line height can exceed `maxRoom`.
    const qreal longest = std::max<qreal>(fm.height(), (maxRoom - 6) / sin45 - fm.height());
    layout.length = std::min(widest, longest);
    layout.room = (layout.length + fm.height()) * sin45 + 6;
    return layout;
}

void paintCategoryLabel(QPainter &painter, const CategoryAxisLabels &layout, const QString &label,
                        qreal x, qreal axisY, qreal slot, const QFontMetricsF &fm, bool rtl)
{
    if (!layout.turned) {
        // A flat label may spread over the slots of the labels skipped around it.
        const qreal room = slot * layout.every;
        painter.drawText(QRectF(x - room / 2, axisY + 4, room, fm.height()),
                         Qt::AlignHCenter | Qt::AlignTop,
                         fm.elidedText(label, Qt::ElideRight, room));
        return;
    }
    // Turned about the label's end under the slot, reading down to the start side.
    const QString shown = fm.elidedText(label, Qt::ElideRight, layout.length + 1);
    painter.save();
    // The origin moves to the slot before rotating, so the turn pivots on the label's end.
    painter.translate(x, axisY + 6);
    painter.rotate(rtl ? 45 : -45);
    const qreal w = fm.horizontalAdvance(shown);
    const QRectF box =
        rtl ? QRectF(0, 0, w + 2, fm.height()) : QRectF(-w - 2, 0, w + 2, fm.height());
    painter.drawText(box, Qt::AlignVCenter | (rtl ? Qt::AlignLeft : Qt::AlignRight), shown);
    painter.restore();
}

void setUpChartWidget(QWidget *chart)
{
    chart->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    style::followTheme(chart);
}

} // namespace widget
