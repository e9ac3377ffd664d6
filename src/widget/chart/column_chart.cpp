#include "widget/chart/column_chart.h"

#include "core/i18n/lang.h"
#include "widget/style/style.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace widget {

namespace {

constexpr qreal kPad = 8;
constexpr qreal kMaxColumnWidth = 48;

QColor chartTextColor(const QWidget *widget)
{
    const QColor onSurface = style::scheme().onSurface;
    return onSurface.isValid() ? onSurface : widget->palette().color(QPalette::WindowText);
}

} // namespace

//! Where everything of the chart sits at the widget's current size; painting and hit testing
//! both read it so that a tap always meets the column that is drawn.
struct ColumnChart::Geometry
{
    bool rtl = false;
    QFont font;
    QFont valueFont;
    QRectF legend;
    QRectF plot;
    qreal valueLabelHeight = 0;
    qreal labelTop = 0;
    qreal axisWidth = 0;
    AxisScale scale;
    int categories = 0;
    int series = 0;
    qreal slot = 0;
    qreal groupWidth = 0;
    qreal columnWidth = 0;

    int visualCategory(int category) const { return rtl ? categories - 1 - category : category; }
    int visualSeries(int s) const { return rtl ? series - 1 - s : s; }
    qreal slotLeft(int category) const { return plot.left() + visualCategory(category) * slot; }

    //! The drawn column of `value`.
    QRectF column(int s, int category, double value) const
    {
        const qreal left =
            slotLeft(category) + (slot - groupWidth) / 2 + visualSeries(s) * columnWidth;
        const double shown = std::clamp(std::isfinite(value) ? value : 0.0, 0.0, scale.max);
        const qreal height = plot.height() * shown / scale.max;
        return QRectF(left, plot.bottom() - height, columnWidth, height);
    }
    //! The strip a tap on the column may land in: its share of the category, plot high.
    QRectF band(int s, int category) const
    {
        const qreal width = slot / series;
        return QRectF(slotLeft(category) + visualSeries(s) * width, plot.top() - valueLabelHeight,
                      width, plot.height() + valueLabelHeight);
    }
};

ColumnChart::ColumnChart(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    style::followTheme(this);
}

void ColumnChart::setCategories(const QStringList &categories)
{
    m_categories = categories;
    m_shown = {};
    updateGeometry();
    update();
}

void ColumnChart::setSeries(const QList<ChartSeries> &series)
{
    m_series = series;
    m_shown = {};
    update();
}

void ColumnChart::setValueLabelsVisible(bool visible)
{
    m_valueLabels = visible;
    update();
}

void ColumnChart::setLegendVisible(bool visible)
{
    m_legend = visible;
    update();
}

void ColumnChart::setTooltipText(TooltipText text)
{
    m_tooltipText = std::move(text);
    update();
}

QSize ColumnChart::sizeHint() const
{
    return {480, 240};
}

QSize ColumnChart::minimumSizeHint() const
{
    return {160, 120};
}

int ColumnChart::categoryCount() const
{
    return m_series.isEmpty() ? 0 : int(m_categories.size());
}

double ColumnChart::valueAt(int series, int category) const
{
    const QList<double> &values = m_series.at(series).values;
    return category < values.size() ? values.at(category) : 0.0;
}

QColor ColumnChart::columnColor(int series, int category) const
{
    const ChartSeries &s = m_series.at(series);
    if (category < s.pointColors.size() && s.pointColors.at(category).isValid())
        return s.pointColors.at(category);
    return s.color.isValid() ? s.color : chartPaletteColor(series);
}

ColumnChart::Geometry ColumnChart::geometry() const
{
    Geometry g;
    g.rtl = layoutDirection() == Qt::RightToLeft;
    g.font = style::font(11);
    g.valueFont = style::font(10);
    g.categories = categoryCount();
    g.series = std::max(1, int(m_series.size()));
    const QFontMetricsF fm(g.font);
    const QFontMetricsF valueFm(g.valueFont);

    double maxValue = 0;
    for (int s = 0; s < m_series.size(); ++s)
        for (int c = 0; c < g.categories; ++c)
            if (std::isfinite(valueAt(s, c)))
                maxValue = std::max(maxValue, valueAt(s, c));
    g.scale = niceAxis(maxValue);
    for (double tick = 0; tick <= g.scale.max + g.scale.step / 2; tick += g.scale.step)
        g.axisWidth = std::max(g.axisWidth, fm.horizontalAdvance(chartValueText(tick)));
    g.axisWidth += 8;

    const bool named = std::any_of(m_series.cbegin(), m_series.cend(),
                                   [](const ChartSeries &s) { return !s.name.isEmpty(); });
    const qreal legendHeight = m_legend && named ? fm.height() + 8 : 0;
    g.legend = QRectF(kPad, kPad, width() - 2 * kPad, legendHeight);
    g.valueLabelHeight = m_valueLabels ? valueFm.height() + 2 : 4;
    const qreal labelHeight = fm.height() + 6;
    const qreal top = kPad + legendHeight + g.valueLabelHeight;
    const qreal bottom = height() - kPad - labelHeight;
    const qreal left = g.rtl ? kPad : kPad + g.axisWidth;
    const qreal right = g.rtl ? width() - kPad - g.axisWidth : width() - kPad;
    g.plot =
        QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
    g.labelTop = g.plot.bottom() + 4;
    g.slot = g.categories > 0 ? g.plot.width() / g.categories : g.plot.width();
    g.columnWidth = std::min(kMaxColumnWidth, g.slot * 0.7 / g.series);
    g.groupWidth = g.columnWidth * g.series;
    return g;
}

ColumnChart::Hit ColumnChart::hitAt(QPoint pos) const
{
    const int categories = categoryCount();
    if (categories == 0)
        return {};
    const Geometry g = geometry();
    for (int c = 0; c < categories; ++c)
        for (int s = 0; s < m_series.size(); ++s)
            if (g.band(s, c).contains(pos))
                return {s, c};
    return {};
}

QString ColumnChart::tooltipFor(Hit hit) const
{
    if (hit.series < 0 || hit.series >= m_series.size() || hit.category < 0 ||
        hit.category >= categoryCount())
        return QString();
    if (m_tooltipText)
        return m_tooltipText(hit.series, hit.category);
    const QString line = m_categories.at(hit.category) + QStringLiteral(": ") +
                         chartValueText(valueAt(hit.series, hit.category));
    const QString name = m_series.at(hit.series).name;
    return name.isEmpty() ? line : name + QLatin1Char('\n') + line;
}

QString ColumnChart::tooltipAt(QPoint pos) const
{
    return tooltipFor(hitAt(pos));
}

QString ColumnChart::shownTooltip() const
{
    return tooltipFor(m_shown);
}

void ColumnChart::mousePressEvent(QMouseEvent *event)
{
    const Hit hit = hitAt(event->position().toPoint());
    const bool same = hit.series == m_shown.series && hit.category == m_shown.category;
    m_shown = same ? Hit{} : hit;
    update();
    event->accept();
}

void ColumnChart::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}

void ColumnChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = chartTextColor(this);
    const Geometry g = geometry();
    painter.setFont(g.font);
    const QFontMetricsF fm(g.font);

    if (g.categories == 0) {
        painter.setPen(style::withOpacity(text, 0.6));
        painter.drawText(rect(), Qt::AlignCenter,
                         core::Lang::txt(QStringLiteral("grafik_veri_yok")));
        return;
    }

    // Legend: a swatch and the name of each series, from the reading side.
    if (g.legend.height() > 0) {
        qreal x = g.rtl ? g.legend.right() : g.legend.left();
        const qreal swatch = 10;
        for (int s = 0; s < m_series.size(); ++s) {
            const QString name = m_series.at(s).name;
            if (name.isEmpty())
                continue;
            const qreal itemWidth = swatch + 6 + fm.horizontalAdvance(name);
            const qreal itemLeft = g.rtl ? x - itemWidth : x;
            const qreal swatchLeft = g.rtl ? itemLeft + itemWidth - swatch : itemLeft;
            const qreal textLeft = g.rtl ? itemLeft : itemLeft + swatch + 6;
            const qreal midY = g.legend.top() + g.legend.height() / 2 - 4;
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_series.at(s).color.isValid() ? m_series.at(s).color
                                                            : chartPaletteColor(s));
            painter.drawRoundedRect(QRectF(swatchLeft, midY - swatch / 2, swatch, swatch), 2, 2);
            painter.setPen(text);
            painter.drawText(
                QRectF(textLeft, g.legend.top(), itemWidth - swatch - 6, g.legend.height() - 8),
                Qt::AlignVCenter | Qt::AlignLeft, name);
            x = g.rtl ? itemLeft - 16 : itemLeft + itemWidth + 16;
        }
    }

    // Grid lines and the value axis.
    const QColor outline = style::scheme().outline;
    const QColor grid = style::withOpacity(outline.isValid() ? outline : text, 0.25);
    for (double tick = 0; tick <= g.scale.max + g.scale.step / 2; tick += g.scale.step) {
        const qreal y = g.plot.bottom() - g.plot.height() * tick / g.scale.max;
        painter.setPen(QPen(grid, 1));
        painter.drawLine(QPointF(g.plot.left(), y), QPointF(g.plot.right(), y));
        painter.setPen(style::withOpacity(text, 0.7));
        const QRectF label =
            g.rtl ? QRectF(g.plot.right() + 6, y - fm.height() / 2, g.axisWidth - 6, fm.height())
                  : QRectF(g.plot.left() - g.axisWidth, y - fm.height() / 2, g.axisWidth - 6,
                           fm.height());
        painter.drawText(label, Qt::AlignVCenter | (g.rtl ? Qt::AlignLeft : Qt::AlignRight),
                         chartValueText(tick));
    }

    // Category labels; when they do not fit every slot, every n-th one.
    qreal labelWidth = 0;
    for (const QString &label : m_categories)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(label));
    const int every = std::max(1, int(std::ceil((labelWidth + 6) / g.slot)));
    painter.setPen(text);
    for (int c = 0; c < g.categories; c += every) {
        const qreal centre = g.slotLeft(c) + g.slot / 2;
        const qreal room = g.slot * every;
        const QRectF box(centre - room / 2, g.labelTop, room, fm.height());
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop,
                         fm.elidedText(m_categories.at(c), Qt::ElideRight, room));
    }

    // Columns and their values.
    const QFontMetricsF valueFm(g.valueFont);
    painter.setFont(g.valueFont);
    for (int c = 0; c < g.categories; ++c) {
        for (int s = 0; s < m_series.size(); ++s) {
            const double value = valueAt(s, c);
            const QRectF column = g.column(s, c, value);
            if (column.height() > 0) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(columnColor(s, c));
                // Rounded at the top only: a rounded box with its lower corners squared off.
                const qreal radius =
                    std::min<qreal>(3, std::min(column.width(), column.height()) / 2);
                painter.drawRoundedRect(column, radius, radius);
                painter.drawRect(column.adjusted(0, radius, 0, 0));
            }
            if (!m_valueLabels)
                continue;
            const QString valueText = chartValueText(value);
            const qreal room = g.slot / g.series;
            if (valueFm.horizontalAdvance(valueText) > room + 2)
                continue;
            painter.setPen(text);
            const QRectF box(column.center().x() - room / 2 - 1, column.top() - g.valueLabelHeight,
                             room + 2, g.valueLabelHeight);
            painter.drawText(box, Qt::AlignHCenter | Qt::AlignBottom, valueText);
        }
    }
    painter.setPen(QPen(style::withOpacity(text, 0.5), 1));
    painter.drawLine(g.plot.bottomLeft(), g.plot.bottomRight());

    // The tapped column's tooltip, white on black, above the column and inside the chart.
    const QString tip = shownTooltip();
    if (!tip.isEmpty()) {
        painter.setFont(g.font);
        const QStringList lines = tip.split(QLatin1Char('\n'));
        qreal tipWidth = 0;
        for (const QString &line : lines)
            tipWidth = std::max(tipWidth, fm.horizontalAdvance(line));
        const QSizeF box(tipWidth + 16, fm.height() * lines.size() + 10);
        const QRectF column =
            g.column(m_shown.series, m_shown.category, valueAt(m_shown.series, m_shown.category));
        QPointF topLeft(column.center().x() - box.width() / 2,
                        column.top() - g.valueLabelHeight - box.height() - 4);
        if (topLeft.y() < 2)
            topLeft.setY(std::min(column.top() + 4, height() - box.height() - 2));
        topLeft.setX(
            std::clamp<qreal>(topLeft.x(), 2, std::max<qreal>(2, width() - box.width() - 2)));
        topLeft.setY(std::max<qreal>(2, topLeft.y()));
        const QRectF tipRect(topLeft, box);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 230));
        painter.drawRoundedRect(tipRect, 4, 4);
        painter.setPen(Qt::white);
        painter.drawText(tipRect.adjusted(8, 5, -8, -5),
                         Qt::AlignVCenter | (g.rtl ? Qt::AlignRight : Qt::AlignLeft), tip);
    }
}

} // namespace widget
