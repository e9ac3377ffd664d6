/*
 * Turns measurement records into one card with two trend charts and an optional comparison.
 * olcumProgressCharts() sorts the records once, and the helpers rely on that order: olcumTrend()
 * walks it from the oldest, while ocComparison() takes the last two entries. Labels and values
 * travel as parallel lists of equal length, so a value that cannot be read becomes NaN instead of
 * being dropped. Helpers that find nothing to draw answer with a placeholder or with null, and the
 * caller lays out what it gets.
 */
#include "module/diyetisyen/view/profile/olcum_charts.h"

#include "core/i18n/lang.h"
#include "module/diyetisyen/model/olcum_rules.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/chart/column_chart.h"
#include "widget/chart/line_chart.h"
#include "widget/container/containers.h"
#include "widget/display/page_parts.h"
#include "widget/layout/responsive_grid_layout.h"

#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

namespace diyetisyen {

using core::Lang;

namespace {

widget::ChartSeries ocSeries(const QString &name, const QColor &color, const QList<double> &values)
{
    widget::ChartSeries series;
    series.name = name;
    series.color = color;
    series.values = values;
    return series;
}

const QColor kOcBlue(0x21, 0x96, 0xf3);
const QColor kOcOrange(0xff, 0x98, 0x00);

// Works on its own copy of the colour, so the shared theme colours keep their alpha.
QColor ocFaded(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

// `title` is a translation key, not finished text; it is translated below. The fixed 250 equals
// the minimum height of the chart this box stands in for.
QWidget *ocPlaceholder(const QString &title, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("olcumChartPlaceholder"));
    box->setFixedHeight(250);
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    column->addWidget(
        widget::iconLabel(QStringLiteral("show_chart"), ocFaded(colors.onSurface, 0.3), 48, box), 0,
        Qt::AlignHCenter);
    auto *text = widget::textLabel(Lang::txt(title) + QStringLiteral(" - ") +
                                       Lang::txt(QStringLiteral("veri_bulunmuyor")),
                                   13, false, ocFaded(colors.onSurface, 0.5), box);
    text->setObjectName(QStringLiteral("olcumChartPlaceholderText"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(1);
    return box;
}

QWidget *ocTrendChart(const QList<OlcumModel> &sorted, const QString &key, const QString &title,
                      const QString &axis, bool area, const QColor &color, QWidget *parent)
{
    const OlcumTrend trend = olcumTrend(sorted, key, QDateTime::currentDateTime());
    // Empty means that no record carries a non-null value. A record holding an unreadable text
    // still adds a label, so the chart is then drawn with a gap and not replaced by the
    // placeholder.
    if (trend.labels.isEmpty())
        return ocPlaceholder(title, parent);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(widget::textLabel(Lang::txt(title), 14, true, colors.onSurface, box));
    auto *chart = new widget::LineChart(box);
    chart->setObjectName(QStringLiteral("olcumChart_") + key);
    chart->setMinimumHeight(250);
    chart->setCategories(trend.labels);
    // The series has no name because the legend is switched off below.
    chart->setSeries({ocSeries(QString(), color, trend.values)});
    chart->setShape(area ? widget::LineChart::Shape::straight : widget::LineChart::Shape::spline);
    chart->setAreaOpacity(area ? 0.3 : 0);
    chart->setMarkers(8, 2);
    chart->setAxisTitle(axis);
    chart->setLegendVisible(false);
    column->addWidget(chart);
    return box;
}

// Needs at least two records, which the caller checks before the call. With five records, index 4
// is the latest and index 3 the previous one. A null result means there is nothing to compare.
QWidget *ocComparison(const QList<OlcumModel> &sorted, QWidget *parent)
{
    const QList<OlcumComparisonRow> rows =
        olcumComparisonRows(sorted.at(sorted.size() - 1), sorted.at(sorted.size() - 2));
    if (rows.isEmpty())
        return nullptr;
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QStringList categories;
    QList<double> before;
    QList<double> latest;
    for (const OlcumComparisonRow &row : rows) {
        categories.append(row.label);
        // NaN holds the place of an unreadable number, so the three lists stay equally long and a
        // column cannot slip under the neighbouring label.
        before.append(olcumNumber(row.previous).value_or(std::nan("")));
        latest.append(olcumNumber(row.latest).value_or(std::nan("")));
    }
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("olcumComparison"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(widget::textLabel(Lang::txt(QStringLiteral("vucut_olculeri_karsilastirma")),
                                        14, true, colors.onSurface, box));
    column->addWidget(
        widget::textLabel(QStringLiteral("cm"), 11, false, ocFaded(colors.onSurface, 0.7), box));
    auto *chart = new widget::ColumnChart(box);
    chart->setObjectName(QStringLiteral("olcumComparisonChart"));
    chart->setMinimumHeight(260);
    chart->setCategories(categories);
    // The previous columns in a quiet tone that still shows on the card's surface.
    chart->setSeries({ocSeries(Lang::txt(QStringLiteral("onceki")),
                               ocFaded(colors.outlineOrFallback(), 0.55), before),
                      ocSeries(Lang::txt(QStringLiteral("son")), colors.primary, latest)});
    chart->setColumnRadius(8);
    column->addWidget(chart);
    return box;
}

// "dd/MM": digits in every language, so written directly (years of records label quickly).
QString ocDayMonth(const QDate &date)
{
    // Division gives the tens and the remainder the units: 7 March becomes 0, 7, "/", 0, 3, that
    // is "07/03". Two places suffice because days end at 31 and months at 12.
    const QChar text[5] = {QChar(u'0' + date.day() / 10), QChar(u'0' + date.day() % 10),
                           QChar(u'/'), QChar(u'0' + date.month() / 10),
                           QChar(u'0' + date.month() % 10)};
    return QString(text, 5);
}

} // namespace

OlcumTrend olcumTrend(const QList<OlcumModel> &sorted, const QString &key, const QDateTime &now)
{
    OlcumTrend trend;
    trend.labels.reserve(sorted.size());
    trend.values.reserve(sorted.size());
    // One look-up of the key per record, in the form the records store their keys: years of
    // measurements make thousands.
    const QByteArray latinKey = key.toLatin1();
    // The view does not own its characters, so latinKey has to stay a named variable that lives
    // through the loop.
    const QLatin1StringView storedKey(latinKey);
    for (const OlcumModel &olcum : sorted) {
        const QJsonObject &json = olcum.json();
        const auto found = json.constFind(storedKey);
        if (found == json.constEnd())
            continue;
        const QJsonValueConstRef value = *found;
        // A stored null is treated like a missing key and adds neither label nor value. For
        // records holding "72,5", null and "", the result is two labels with the values 72.5 and
        // NaN.
        if (value.isNull())
            continue;
        trend.labels.append(
            ocDayMonth(olcum.olcumGunu().isValid() ? olcum.olcumGunu() : now.date()));
        // Exactly one branch appends a value, matching the label just added. Types other than
        // number and text, such as a boolean, end up as a gap.
        if (value.isDouble())
            trend.values.append(value.toDouble());
        else if (value.isString())
            trend.values.append(olcumNumber(value.toString()).value_or(std::nan("")));
        else
            trend.values.append(std::nan(""));
    }
    return trend;
}

QWidget *olcumProgressCharts(const QList<OlcumModel> &records, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // Both trends and the comparison depend on this order, so sorting has to come before any
    // helper is called.
    const QList<OlcumModel> sorted = olcumSortedByDate(records, QDateTime::currentDateTime());
    auto *content = new QWidget(parent);
    auto *column = new QVBoxLayout(content);
    column->addWidget(widget::textLabel(Lang::txt(QStringLiteral("ilerleme_grafikleri")), 16, true,
                                        colors.onSurface, content));
    column->addSpacing(16);
    auto *trends = new QWidget(content);
    auto *grid = new widget::ResponsiveGridLayout(trends);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setGutters(16, 16);
    // Span 12 gives a chart a full row on narrow widths; from md upwards two spans of 6 share one
    // row.
    grid->addWidget(ocTrendChart(sorted, QStringLiteral("kilo"), QStringLiteral("kilo_trendi"),
                                 QStringLiteral("Kg"), true, kOcBlue, trends),
                    widget::GridSpan{.xs = 12, .md = 6});
    grid->addWidget(ocTrendChart(sorted, QStringLiteral("bmi"), QStringLiteral("bmi_trendi"),
                                 QStringLiteral("BMI"), false, kOcOrange, trends),
                    widget::GridSpan{.xs = 12, .md = 6});
    column->addWidget(trends);
    // The size check protects the two index reads in ocComparison(). The spacing is added only
    // with a comparison, so a missing one leaves no hole at the end of the card.
    if (sorted.size() >= 2) {
        if (QWidget *comparison = ocComparison(sorted, content)) {
            column->addSpacing(16);
            column->addWidget(comparison);
        }
    }
    auto *card = new widget::SContentPrimaryContainer(content);
    card->setObjectName(QStringLiteral("olcumCharts"));
    return card;
}

} // namespace diyetisyen
