/*
 * Turns the gender counts of a reply into labelled points, draws them as a horizontal bar chart
 * and sets a chart under a title in a card. The points' order carries meaning from end to end:
 * `genderCountPoints` puts women first, men second and the total third, and `gcPaintBars` hands
 * out its colours by position. `genderBarChart` paints once and then again on each theme change
 * from its own copy of the points, so new figures need a new chart.
 */
#include "module/geciskontrol/view/widget/gender_charts.h"

#include "core/i18n/lang.h"
#include "module/geciskontrol/model/turnike_record.h"
#include "widget/chart/column_chart.h"
#include "widget/container/containers.h"
#include "widget/display/display_components.h"
#include "widget/display/page_parts.h"
#include "widget/style/style.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

namespace geciskontrol {

namespace {

// Builds the whole series anew on each call, since the primary colour is read from the scheme at
// that moment. No points give an empty list of series, not one series without values.
void gcPaintBars(widget::ColumnChart *chart, const QList<ChartData> &points)
{
    widget::ChartSeries series;
    const QColor primary = widget::style::scheme().primary;
    series.color = primary;
    for (const ChartData &point : points)
        series.values.append(point.value);
    // Matched to the points by position: a list in another order than women, men, total would get
    // the wrong colours.
    if (!points.isEmpty())
        series.pointColors = {widget::SAvatar::accentColor(true),
                              widget::SAvatar::accentColor(false), primary};
    chart->setSeries(points.isEmpty() ? QList<widget::ChartSeries>() : QList{series});
}

} // namespace

QList<ChartData> genderCountPoints(const QJsonObject &counts, const QString &totalKey)
{
    return {{core::Lang::txt(QStringLiteral("kadin")),
             readCount(counts.value(QStringLiteral("female_count")))},
            {core::Lang::txt(QStringLiteral("erkek")),
             readCount(counts.value(QStringLiteral("male_count")))},
            {core::Lang::txt(QStringLiteral("toplam")), readCount(counts.value(totalKey))}};
}

widget::ColumnChart *genderBarChart(const QString &objectName, const QList<ChartData> &points,
                                    int height)
{
    auto *chart = new widget::ColumnChart;
    chart->setObjectName(objectName);
    chart->setOrientation(Qt::Horizontal);
    chart->setFixedHeight(height);
    QStringList categories;
    for (const ChartData &point : points)
        categories.append(point.label);
    chart->setCategories(categories);
    chart->setLegendVisible(false);
    chart->setValueLabelsVisible(true);
    // The lambda holds its own copy of `points`, as it outlives the caller's list. The bounds
    // check answers a category outside the points with no text.
    chart->setValueLabelsInside(true);
    // No series header: the bar's label and its count.
    chart->setTooltipText([points](int, int category) -> QString {
        if (category < 0 || category >= points.size())
            return QString();
        return points.at(category).label + QStringLiteral(": ") +
               QString::number(points.at(category).value);
    });
    gcPaintBars(chart, points);
    // Without this the total's bar would keep the primary colour of the theme it was built in.
    widget::style::followTheme(chart, [chart, points] { gcPaintBars(chart, points); });
    return chart;
}

widget::SContentPrimaryContainer *chartCard(const QString &objectName, const QString &titleKey,
                                            QWidget *content)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *title = new QLabel(core::Lang::txt(titleKey), holder);
    title->setObjectName(objectName + QStringLiteral("Title"));
    title->setFont(widget::style::font(15, 600));
    title->setWordWrap(true);
    title->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    column->addWidget(title);
    // Makes `content` a child of the holder, so it is destroyed along with it.
    content->setParent(holder);
    column->addWidget(content);
    // The stretch takes the spare height of a taller card, which keeps the title and the content
    // together at the top.
    column->addStretch(1);
    auto *card = new widget::SContentPrimaryContainer(holder);
    card->setObjectName(objectName);
    return card;
}

} // namespace geciskontrol
