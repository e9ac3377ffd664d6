// The toolkit's charts: the pure label and share helpers, the column chart's taps meeting the
// drawn columns and bars in both reading directions, value labels inside or beyond, the ring
// chart's labels, legend and taps, the line chart's points, gaps, turned and thinned labels and
// taps, and all charts painting any amount of data.
#include "theme_fixture.h"
#include "widget/chart/chart_data.h"
#include "widget/chart/column_chart.h"
#include "widget/chart/line_chart.h"
#include "widget/chart/pie_chart.h"
#include "widget/chart/ring_chart.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using namespace widget;

namespace {

// Checks what the charts paint against what they answer. Where pixels matter, a test grabs the
// widget into an image, looks for these exact colours in it and asks the chart for the tooltip at
// the places found, so drawing and hit testing can't drift apart unnoticed. The helpers turn an
// image into runs along a row or clusters along an axis, and an angle into a point. Image
// coordinates are passed on as widget coordinates, which holds at a device pixel ratio of 1. Each
// test gets a new theme before its charts are built, and the charts are locals, so they are gone
// before the theme is.
const QColor kRed(200, 30, 30);
const QColor kBlue(30, 60, 200);
const QColor kGreen(30, 160, 60);

// One unbroken stretch of a single colour in an image row, kept as its middle pixel because a tap
// there is farthest from both edges.
struct Run
{
    QColor color;
    int centre;
};

//! The runs of the given colours along row `y` of `image`, left to right.
QList<Run> colourRuns(const QImage &image, int y, const QList<QColor> &colours)
{
    QList<Run> runs;
    int start = -1;
    QColor current;
    // Goes one step past the last column. There the pixel is an invalid colour, which isn't in the
    // list, so a run that touches the right edge is closed like the others.
    for (int x = 0; x <= image.width(); ++x) {
        const QColor pixel = x < image.width() ? image.pixelColor(x, y) : QColor();
        const bool known = colours.contains(pixel);
        // Closing comes before opening, and both can happen at one x, so two columns that touch
        // become two runs if their colours differ; neighbours of the same colour would merge. A
        // run from 10 to 14 is closed at x 15 with the centre (10 + 15 - 1) / 2 = 12. Blended edge
        // pixels match no colour exactly and count as background.
        if (start >= 0 && (!known || pixel != current)) {
            runs.append({current, (start + x - 1) / 2});
            start = -1;
        }
        if (known && start < 0) {
            start = x;
            current = pixel;
        }
    }
    return runs;
}

//! The pixels of `image` in one of `colours`, grouped into clusters along x (or y) that are
//! separated by at least `gap` pixels without any: each cluster as its first and last line.
QList<std::pair<int, int>> colourClusters(const QImage &image, const QList<QColor> &colours,
                                          Qt::Orientation along, int gap = 12)
{
    const int lines = along == Qt::Horizontal ? image.width() : image.height();
    const int across = along == Qt::Horizontal ? image.height() : image.width();
    QList<std::pair<int, int>> clusters;
    int lastHit = -1000;
    for (int line = 0; line < lines; ++line) {
        bool hit = false;
        // One matching pixel is enough for the line, so the search across it stops there.
        for (int other = 0; other < across && !hit; ++other) {
            const QPoint at = along == Qt::Horizontal ? QPoint(line, other) : QPoint(other, line);
            hit = colours.contains(image.pixelColor(at));
        }
        if (!hit)
            continue;
        if (line - lastHit > gap)
            clusters.append({line, line});
        else
            clusters.last().second = line;
        lastHit = line;
    }
    return clusters;
}

//! The point at `radius` from `centre`, `degrees` clockwise from twelve o'clock as seen on screen.
QPoint clockPoint(QPointF centre, double radius, double degrees)
{
    // Sine goes to x and the negated cosine to y, because the angle starts at the top and y grows
    // downwards: from centre (200, 150) with radius 100, 0 degrees gives (200, 50) and 90 degrees
    // gives (300, 150).
    const double rad = degrees * 3.14159265358979 / 180.0;
    return QPointF(centre.x() + radius * std::sin(rad), centre.y() - radius * std::cos(rad))
        .toPoint();
}

} // namespace

class TestCharts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function and around each row of its table,
    // so no theme state carries over from one row to the next.
    void init() { m_theme.emplace(); }
    void cleanup() { m_theme.reset(); }

    // ---- pure helpers ---------------------------------------------------------------------

    void dayLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::newRow("iso date") << "2025-03-07"
                                  << "07/03";
        QTest::newRow("unpadded date") << "2025-3-7"
                                       << "7/3";
        // The text is split at its dashes and not read as a date: three parts give the third, a
        // slash and the second, while two or four parts come back as they were.
        QTest::newRow("any three parts") << "a-b-c"
                                         << "c/b";
        QTest::newRow("two parts unchanged") << "2025-03"
                                             << "2025-03";
        QTest::newRow("four parts unchanged") << "2025-03-07-1"
                                              << "2025-03-07-1";
        QTest::newRow("dotted date unchanged") << "07.03.2025"
                                               << "07.03.2025";
        QTest::newRow("empty") << ""
                               << "";
    }
    void dayLabel()
    {
        QFETCH(QString, text);
        QFETCH(QString, label);
        QCOMPARE(chartDayLabel(text), label);
    }

    void share_data()
    {
        QTest::addColumn<double>("part");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("percent");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // A total of zero or below, or a part that isn't a number, gives 0 instead of the result
        // of a division, so no NaN or infinity comes back. In the normal case 3 / 8 * 100 is 37.5.
        QTest::newRow("0 of 0") << 0.0 << 0.0 << 0.0;
        QTest::newRow("3 of 8") << 3.0 << 8.0 << 37.5;
        QTest::newRow("all") << 8.0 << 8.0 << 100.0;
        QTest::newRow("some of nothing") << 5.0 << 0.0 << 0.0;
        QTest::newRow("negative total") << 1.0 << -4.0 << 0.0;
        QTest::newRow("not a number") << nan << 8.0 << 0.0;
        QTest::newRow("infinite total") << 1.0 << std::numeric_limits<double>::infinity() << 0.0;
    }
    void share()
    {
        QFETCH(double, part);
        QFETCH(double, total);
        QFETCH(double, percent);
        QCOMPARE(sharePercent(part, total), percent);
    }

    void axisAndValueText_data()
    {
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("axisMax");
        QTest::addColumn<double>("step");
        // Without a positive value the axis still runs from 0 to 1, so its end and its step can be
        // divided by.
        QTest::newRow("nothing") << 0.0 << 1.0 << 1.0;
        QTest::newRow("negative") << -5.0 << 1.0 << 1.0;
        QTest::newRow("exact") << 100.0 << 100.0 << 25.0;
        QTest::newRow("37") << 37.0 << 40.0 << 10.0;
        // The axis has at most four steps. For 120, steps of 25 would need five, so the step grows
        // to 50 and the axis ends at 150 after three; for 37, four steps of 10 reach 40.
        QTest::newRow("120 in three steps") << 120.0 << 150.0 << 50.0;
        QTest::newRow("7") << 7.0 << 8.0 << 2.0;
        QTest::newRow("fraction") << 0.3 << 0.3 << 0.1;
    }
    void axisAndValueText()
    {
        QFETCH(double, max);
        QFETCH(double, axisMax);
        QFETCH(double, step);
        const AxisScale scale = niceAxis(max);
        // Compared with a relative tolerance, because a step such as 0.1 has no exact binary form.
        // The message shows the number that came out.
        QVERIFY2(qFuzzyCompare(scale.max, axisMax), qPrintable(QString::number(scale.max)));
        QVERIFY2(qFuzzyCompare(scale.step, step), qPrintable(QString::number(scale.step)));
        // No tolerance here: an axis that ended even a rounding error below the largest value
        // would fail. The step count below does get one, since the quotient of two fractions
        // needn't come out whole.
        QVERIFY(scale.max >= max);
        QVERIFY(scale.max / scale.step <= 4 + 1e-9);
    }

    void valueText()
    {
        QCOMPARE(chartValueText(12), QStringLiteral("12"));
        QCOMPARE(chartValueText(37.5), QStringLiteral("37.5"));
        // One decimal is kept and a zero after the point is dropped: 2.04 is rounded to 2.0 and
        // written as 2.
        QCOMPARE(chartValueText(2.04), QStringLiteral("2"));
        QCOMPARE(chartValueText(-3), QStringLiteral("-3"));
        QCOMPARE(chartValueText(0), QStringLiteral("0"));
    }

    // ---- column chart -----------------------------------------------------------------------

    void tapMeetsDrawnColumn_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void tapMeetsDrawnColumn()
    {
        QFETCH(bool, rtl);
        ColumnChart chart;
        chart.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        chart.resize(420, 220);
        chart.show();
        chart.setCategories({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        // The middle column of the first series carries its own colour.
        chart.setSeries({{QStringLiteral("S1"), kRed, {1, 2, 3}, {QColor(), kGreen}},
                         {QStringLiteral("S2"), kBlue, {4, 5, 6}, {}}});
        const QImage image = chart.grab().toImage();
        // Every column is at least a sixth of the plot high, so a row just above the base line
        // crosses all six.
        int baseRow = image.height() - 1;
        // Climbs from the bottom until a row shows six separate runs. If none does, baseRow ends
        // at 0 and the check below fails, which also keeps baseRow - 2 from going negative.
        while (baseRow > 0 && colourRuns(image, baseRow, {kRed, kBlue, kGreen}).size() < 6)
            --baseRow;
        QVERIFY2(baseRow > 2, "no row crosses all six columns");
        // Two pixels further up, clear of the columns' lower edge and still inside the shortest
        // column.
        const QList<Run> runs = colourRuns(image, baseRow - 2, {kRed, kBlue, kGreen});
        QCOMPARE(runs.size(), 6);

        struct Expected
        {
            QColor color;
            QString tip;
        };
        // Left to right the order is by category and then by series. In the first series A has an
        // invalid colour of its own and C has none, so both fall back to red. Right to left
        // mirrors the series inside a category too, so reversing the whole list is enough.
        QList<Expected> expected = {{kRed, "S1\nA: 1"},  {kBlue, "S2\nA: 4"}, {kGreen, "S1\nB: 2"},
                                    {kBlue, "S2\nB: 5"}, {kRed, "S1\nC: 3"},  {kBlue, "S2\nC: 6"}};
        if (rtl)
            std::reverse(expected.begin(), expected.end());
        for (int i = 0; i < runs.size(); ++i) {
            QCOMPARE(runs.at(i).color, expected.at(i).color);
            const QPoint at(runs.at(i).centre, baseRow - 2);
            QCOMPARE(chart.tooltipAt(at), expected.at(i).tip);
        }

        // A tap shows the tooltip, a tap on the same column or beside the plot hides it.
        const QPoint first(runs.first().centre, baseRow - 2);
        QTest::mouseClick(&chart, Qt::LeftButton, {}, first);
        QCOMPARE(chart.shownTooltip(), expected.first().tip);
        // The tooltip is painted within the chart and not in a window of its own, so it shows up
        // as a difference in the grabbed image.
        QVERIFY(chart.grab().toImage() != image);
        QTest::mouseClick(&chart, Qt::LeftButton, {}, first);
        QVERIFY(chart.shownTooltip().isEmpty());
        QTest::mouseClick(&chart, Qt::LeftButton, {}, first);
        QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(chart.width() / 2, 2));
        QVERIFY(chart.shownTooltip().isEmpty());
        // A tooltip stayed on screen once the pointer had left the chart: it goes with it.
        QTest::mouseClick(&chart, Qt::LeftButton, {}, first);
        QVERIFY(!chart.shownTooltip().isEmpty());
        // The synthetic clicks don't take a pointer out of the widget, so the leave event is sent
        // by hand. The image must then equal the first one to the pixel, with no trace of the
        // tooltip left.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&chart, &leave);
        QVERIFY(chart.shownTooltip().isEmpty());
        QCOMPARE(chart.grab().toImage(), image);

        // A caller's tooltip text replaces the default one.
        chart.setTooltipText([](int series, int category) {
            // The function gets indexes in data order, not in screen order: the leftmost column is
            // series 0 of category 0 left to right, but series 1 of category 2 right to left.
            return QStringLiteral("%1/%2").arg(series).arg(category);
        });
        QCOMPARE(chart.tooltipAt(first), rtl ? QStringLiteral("1/2") : QStringLiteral("0/0"));
    }

    void columnChartPaintsAnyData_data()
    {
        QTest::addColumn<int>("categories");
        QTest::addColumn<bool>("zeros");
        QTest::newRow("no categories") << 0 << false;
        QTest::newRow("one category") << 1 << false;
        QTest::newRow("one zero") << 1 << true;
        QTest::newRow("thirty") << 30 << false;
        QTest::newRow("thirty zeros") << 30 << true;
    }
    void columnChartPaintsAnyData()
    {
        QFETCH(int, categories);
        QFETCH(bool, zeros);
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            ColumnChart chart;
            chart.setLayoutDirection(direction);
            chart.resize(700, 300);
            chart.show();
            QStringList labels;
            QList<double> values;
            for (int i = 0; i < categories; ++i) {
                // The day is padded to two digits: i = 0 gives 2025-03-01 and the label 01/03, i =
                // 29 gives the label 30/03.
                labels << chartDayLabel(
                    QStringLiteral("2025-03-%1").arg(i + 1, 2, 10, QLatin1Char('0')));
                values << (zeros ? 0.0 : 10.0 * i + 0.5);
            }
            chart.setCategories(labels);
            // The second series is short and holds a non-number: missing values count as 0.
            chart.setSeries({{QStringLiteral("Süre (dk)"), QColor(), values, {}},
                             {QStringLiteral("B"), QColor(), {std::nan("")}, {}}});
            QVERIFY(!chart.grab().isNull());
            // The click puts up a tooltip where there are categories, so the second grab paints
            // that state too.
            QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(350, 200));
            QVERIFY(!chart.grab().isNull());
            // A column answers beyond its painted part, so the rows of zeros have a tooltip here
            // as well; without categories nothing can answer.
            QCOMPARE(chart.tooltipAt(QPoint(350, 200)).isEmpty(), categories == 0);
        }
        // A category without a series leaves no value to name, so the tooltip is empty. This chart
        // isn't shown at all; grab paints it anyway.
        ColumnChart noSeries;
        noSeries.setCategories({QStringLiteral("A")});
        noSeries.resize(300, 200);
        QVERIFY(noSeries.tooltipAt(QPoint(150, 100)).isEmpty());
        QVERIFY(!noSeries.grab().isNull());
    }

    // A fixed value step reaches the largest value in whole steps: 50 on steps of 10 fills the
    // plot, on steps of 30 (an axis to 60) five sixths of it; no step (or none above 0) is the
    // chart's own readable axis.
    void columnValueStep()
    {
        ColumnChart chart;
        chart.resize(600, 300);
        chart.setCategories({QStringLiteral("A"), QStringLiteral("B")});
        chart.setSeries({{QStringLiteral("S"), QColor(), {50, 25}, {}}});
        chart.setValueStep(10);
        // Steps of 10 end exactly at 50, so this column is as high as the plot and serves as the
        // measure for the checks below; 25 must then reach half of it.
        const qreal full = chart.columnRect(0, 0).height();
        QVERIFY(full > 0);
        QCOMPARE(chart.columnRect(0, 1).height(), full / 2);
        chart.setValueStep(30);
        // It takes two steps of 30 to reach 50, so the axis ends at 60 and the column shrinks to
        // 50 / 60 of the plot. The pixel of slack leaves room for small shifts in the layout.
        QVERIFY(qAbs(chart.columnRect(0, 0).height() - full * 50 / 60) < 1);
        chart.setValueStep(0);
        // The height with a step of 0 is taken first and compared with the one without a step;
        // both have to fall back to the same axis.
        const qreal own = chart.columnRect(0, 0).height();
        chart.setValueStep(std::nullopt);
        QCOMPARE(chart.columnRect(0, 0).height(), own);
    }

    // Every category keeps its label: upright while they fit, turned when they do not, and
    // thinned only where even turned labels would touch; a turned label stays inside the chart.
    void columnLabelsTurnAndKeepEveryCategory_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("categories");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("turned");
        QTest::addColumn<bool>("every");
        QTest::newRow("short, wide") << 1300 << 8 << QStringLiteral("Kira") << false << true;
        QTest::newRow("finance kinds, 1366")
            << 1300 << 12 << QStringLiteral("Market Perakende") << true << true;
        QTest::newRow("finance kinds, 700")
            << 640 << 12 << QStringLiteral("Paket Satışları") << true << true;
        QTest::newRow("arabic kinds, 700")
            << 640 << 12 << QStringLiteral("مبيعات التجزئة في المتجر") << true << true;
        // 365 categories on 640 px leave less than 2 px each, too little even for turned text, so
        // this is the row where labels have to drop out.
        QTest::newRow("a year of days") << 640 << 365 << QStringLiteral("31/12") << true << false;
    }
    void columnLabelsTurnAndKeepEveryCategory()
    {
        QFETCH(int, width);
        QFETCH(int, categories);
        QFETCH(QString, label);
        QFETCH(bool, turned);
        QFETCH(bool, every);
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            ColumnChart chart;
            chart.setLayoutDirection(direction);
            // The 320 is used again in the bound for the columns below and has to change with it:
            // 320 - 8 - 128 - 1 asks for the columns to reach down to 183 or further.
            chart.resize(width, 320);
            QStringList labels;
            QList<double> values;
            for (int i = 0; i < categories; ++i) {
                // The digit makes neighbouring labels differ without changing their length from
                // one category to the next.
                labels << label + QString::number(i % 10);
                values << 100.0 + i;
            }
            chart.setCategories(labels);
            chart.setSeries({{QStringLiteral("Satış"), QColor(), values, {}},
                             {QStringLiteral("Masraf"), QColor(), values, {}}});
            // Asked before the chart has been shown or painted, so the answer can't depend on an
            // earlier paint.
            QCOMPARE(chart.labelsTurned(), turned);
            const QList<int> drawn = chart.drawnLabels();
            QCOMPARE(drawn.size() == categories, every);
            // Needed for the year of days: there the check above accepts a list of any other
            // length, even an empty one.
            QVERIFY(drawn.size() > 1);
            // The labels take at most 40 % of the height; the columns keep the rest.
            QVERIFY(chart.columnRect(0, 0).bottom() >= 320 - 8 - 320 * 0.4 - 1);
            QVERIFY(!chart.grab().isNull());
        }
    }

    // ---- horizontal bars ------------------------------------------------------------------------

    void horizontalBarsMeetTaps_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void horizontalBarsMeetTaps()
    {
        QFETCH(bool, rtl);
        ColumnChart chart;
        chart.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        chart.setOrientation(Qt::Horizontal);
        chart.setLegendVisible(false);
        chart.resize(420, 220);
        chart.show();
        chart.setCategories(
            {QStringLiteral("Kadın"), QStringLiteral("Erkek"), QStringLiteral("Toplam")});
        // The series has no name, so the tooltips below read "Kadın: 4" without the line for the
        // series that the column test expects.
        chart.setSeries({{QString(), kBlue, {4, 6, 10}, {kRed, kBlue, kGreen}}});
        const QImage image = chart.grab().toImage();

        // Down the side in order, each bar its own colour, growing from the start edge.
        const QList<QColor> colours = {kRed, kBlue, kGreen};
        const QList<double> values = {4, 6, 10};
        QList<QRect> bars;
        for (int c = 0; c < 3; ++c) {
            // The chart's own rectangle gives just the row. The extent along the bar is measured
            // in the picture, so the check on lengths doesn't rest on that rectangle.
            const int y = chart.columnRect(0, c).center().toPoint().y();
            const QList<Run> runs = colourRuns(image, y, colours);
            // A single run shows that nothing cuts through the bar on this row. That relies on
            // value labels standing beyond the bar by default, as text inside it could split the
            // run.
            QCOMPARE(runs.size(), 1);
            QCOMPARE(runs.first().color, colours.at(c));
            // The run's extent on that row.
            int first = -1, last = -1;
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colours.at(c)) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            // Both corner pixels belong to a QRect built from two points, so width() is last -
            // first + 1, the number of pixels from end to end.
            bars.append(QRect(QPoint(first, y), QPoint(last, y)));
            QCOMPARE(chart.tooltipAt(QPoint(runs.first().centre, y)),
                     chart.categories().at(c) + u": " + chartValueText(values.at(c)));
        }
        QVERIFY(bars.at(0).y() < bars.at(1).y() && bars.at(1).y() < bars.at(2).y());
        for (const QRect &bar : bars) {
            // The start edge is shared and lies on the reading side.
            if (rtl) {
                QVERIFY(std::abs(bar.right() - bars.first().right()) <= 1);
                QVERIFY(bar.right() > chart.width() / 2);
            } else {
                QVERIFY(std::abs(bar.left() - bars.first().left()) <= 1);
                QVERIFY(bar.left() < chart.width() / 2);
            }
        }
        // Lengths follow the values: 4 : 6 : 10.
        QVERIFY(std::abs(bars.at(0).width() * 10.0 / bars.at(2).width() - 4) < 0.3);
        // The widths are scaled so that the longest bar counts 10, which makes the middle one 6.
        // The 0.3 leaves room for ends that fall between two pixels.
        QVERIFY(std::abs(bars.at(1).width() * 10.0 / bars.at(2).width() - 6) < 0.3);

        // Past a bar's end on its row still meets it; on the value axis below nothing does.
        const QRect shortBar = bars.at(0);
        // 20 px past the end on the side towards which the bars grow. The hit goes by the
        // category's row, so a short bar is as easy to meet as a long one.
        const QPoint past(rtl ? shortBar.left() - 20 : shortBar.right() + 20, shortBar.y());
        QCOMPARE(chart.tooltipAt(past), QStringLiteral("Kadın: 4"));
        QVERIFY(chart.tooltipAt(QPoint(chart.width() / 2, chart.height() - 3)).isEmpty());

        // A tap shows it, a second tap hides it.
        QTest::mouseClick(&chart, Qt::LeftButton, {}, past);
        QCOMPARE(chart.shownTooltip(), QStringLiteral("Kadın: 4"));
        QVERIFY(chart.grab().toImage() != image);
        QTest::mouseClick(&chart, Qt::LeftButton, {}, past);
        QVERIFY(chart.shownTooltip().isEmpty());

        // Back to columns: the chart is the vertical one again.
        chart.setOrientation(Qt::Vertical);
        // The largest of the three values has the tallest column, which makes height against width
        // a clear sign that the direction has changed back.
        const QRectF column = chart.columnRect(0, 2);
        QVERIFY(column.height() > column.width());
    }

    void valueLabelInsideOrBeyond_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<bool>("rtl");
        QTest::newRow("bars") << Qt::Horizontal << false;
        QTest::newRow("bars right to left") << Qt::Horizontal << true;
        QTest::newRow("columns") << Qt::Vertical << false;
    }
    void valueLabelInsideOrBeyond()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(bool, rtl);
        ColumnChart chart;
        chart.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        chart.setOrientation(orientation);
        chart.resize(420, 260);
        chart.setCategories({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        // A bar far too short for "1", a long one, and an empty one.
        chart.setSeries({{QString(), kBlue, {1, 1000, 0}, {}}});

        // Beyond the end: past the bar along the value direction.
        const auto beyond = [&](int category) {
            // For columns the far end is top(), since y grows downwards; bars end at the right, or
            // at the left when mirrored. The half pixel of slack is for rectangles with fractional
            // edges.
            const QRectF bar = chart.columnRect(0, category);
            const QRectF label = chart.valueLabelRect(0, category);
            if (label.isEmpty())
                return false;
            if (orientation == Qt::Vertical)
                return label.bottom() <= bar.top() + 0.5;
            return rtl ? label.right() <= bar.left() + 0.5 : label.left() >= bar.right() - 0.5;
        };
        const auto inside = [&](int category) {
            // The label has to exist before its place counts, so an empty rectangle can't pass as
            // being inside.
            const QRectF label = chart.valueLabelRect(0, category);
            return !label.isEmpty() && chart.columnRect(0, category).contains(label);
        };

        // Outside is the default, and then the long bar's label stands beyond its end too. After
        // the switch bar 1 takes its label in, while bar 0, with 1 against 1000, has no room for
        // the digit and keeps it outside.
        QVERIFY(!chart.valueLabelsInside());
        QVERIFY(beyond(0));
        QVERIFY(beyond(1));
        chart.setValueLabelsInside(true);
        QVERIFY(beyond(0));
        QVERIFY(inside(1));
        // The long bar's label sits at its far end.
        const QRectF bar = chart.columnRect(0, 1);
        const QRectF label = chart.valueLabelRect(0, 1);
        if (orientation == Qt::Vertical)
            QVERIFY(label.top() - bar.top() < 10);
        else if (rtl)
            QVERIFY(label.left() - bar.left() < 10);
        else
            QVERIFY(bar.right() - label.right() < 10);
        // A zero value has no bar; its "0" still stands at the start.
        QVERIFY(chart.columnRect(0, 2).isEmpty());
        QVERIFY(!chart.valueLabelRect(0, 2).isEmpty());

        chart.setValueLabelsVisible(false);
        QVERIFY(chart.valueLabelRect(0, 1).isEmpty());
        QVERIFY(!chart.grab().isNull());
    }

    void horizontalPaintsAnyData()
    {
        for (const int categories : {0, 1, 40}) {
            // The second size leaves little room for a plot, so there the test asks just for a
            // painted image and leaves out the tooltip.
            for (const QSize size : {QSize(700, 300), QSize(90, 60)}) {
                ColumnChart chart;
                chart.setOrientation(Qt::Horizontal);
                chart.setValueLabelsInside(true);
                chart.resize(size);
                QStringList labels;
                QList<double> values;
                for (int i = 0; i < categories; ++i) {
                    labels << QStringLiteral("Kategori %1").arg(i);
                    // Every third value, beginning with the first, is no number. With a single
                    // category that leaves NaN in one series and -3 in the other; neither is a
                    // length to draw, yet the category must still have a tooltip.
                    values << (i % 3 == 0 ? std::nan("") : i * 7.5);
                }
                chart.setCategories(labels);
                chart.setSeries({{QStringLiteral("A"), QColor(), values, {}},
                                 {QStringLiteral("B"), QColor(), {-3}, {}}});
                QVERIFY(!chart.grab().isNull());
                if (size.width() > 100)
                    QCOMPARE(chart.tooltipAt(QPoint(size.width() / 2, size.height() / 2)).isEmpty(),
                             categories == 0);
            }
        }
    }

    // ---- ring chart ---------------------------------------------------------------------------

    void ringLabelsAndLegend()
    {
        // Before rings are set the queries already have to give empty results, even for ring 0 and
        // slice 0, which don't exist yet.
        RingChart ring;
        ring.resize(500, 300);
        QVERIFY(ring.legendEntries().isEmpty());
        QVERIFY(ring.dataLabel(0, 0).isEmpty());
        QVERIFY(!ring.grab().isNull());

        // A ring is its inner and its outer edge as shares of the radius, then its slices. Erkek
        // and Kadın come up in both rings but are listed once.
        ring.setRings({{0.7,
                        1.0,
                        {{QStringLiteral("Kadın"), 3, kRed},
                         {QStringLiteral("Erkek"), 1.5, kBlue},
                         {QStringLiteral("Çocuk"), 0, {}}}},
                       {0.3,
                        0.6,
                        {{QStringLiteral("Erkek"), 2, {}},
                         {QStringLiteral("Misafir"), -1, {}},
                         {QStringLiteral("Kadın"), 2, {}}}}});
        // Each label once, in order of first appearance, zero and negative ones included.
        QCOMPARE(ring.legendEntries(),
                 QStringList({QStringLiteral("Kadın"), QStringLiteral("Erkek"),
                              QStringLiteral("Çocuk"), QStringLiteral("Misafir")}));
        // The value itself, not a share.
        QCOMPARE(ring.dataLabel(0, 0), QStringLiteral("3"));
        QCOMPARE(ring.dataLabel(0, 1), QStringLiteral("1.5"));
        QVERIFY(ring.dataLabel(0, 2).isEmpty());
        QCOMPARE(ring.dataLabel(1, 0), QStringLiteral("2"));
        // A negative slice has no label, like the zero one above. Indexes past the last ring or
        // the last slice give an empty text as well.
        QVERIFY(ring.dataLabel(1, 1).isEmpty());
        QVERIFY(ring.dataLabel(2, 0).isEmpty());
        QVERIFY(ring.dataLabel(0, 3).isEmpty());
    }

    void ringTapsAndLegendPlace_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide") << false << QSize(520, 300);
        QTest::newRow("wide right to left") << true << QSize(520, 300);
        QTest::newRow("narrow") << false << QSize(220, 380);
        QTest::newRow("narrow right to left") << true << QSize(220, 380);
    }
    void ringTapsAndLegendPlace()
    {
        QFETCH(bool, rtl);
        QFETCH(QSize, size);
        RingChart chart;
        chart.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        chart.resize(size);
        chart.show();
        // Outer: Kadın three quarters from the top, then Erkek. Inner: half and half, the
        // labels keep their colours though the inner slices bring none.
        chart.setRings(
            {{0.7, 1.0, {{QStringLiteral("Kadın"), 3, kRed}, {QStringLiteral("Erkek"), 1, kBlue}}},
             {0.3, 0.6, {{QStringLiteral("Erkek"), 2, {}}, {QStringLiteral("Kadın"), 2, {}}}}});
        const QImage image = chart.grab().toImage();

        // The rings form the big cluster of their colours, the legend's swatches the small one:
        // beside the rings on the far side when wide, below them when narrow.
        const bool wide = size.width() > size.height();
        const auto clusters =
            colourClusters(image, {kRed, kBlue}, wide ? Qt::Horizontal : Qt::Vertical);
        QCOMPARE(clusters.size(), 2);
        const auto extent = [](std::pair<int, int> c) { return c.second - c.first; };
        // The longer cluster is the rings. The legend comes second along the axis, except beside
        // the rings right to left: there it stands at the left and the rings are cluster 1.
        const int ringCluster = extent(clusters.at(0)) > extent(clusters.at(1)) ? 0 : 1;
        QCOMPARE(ringCluster, wide && rtl ? 1 : 0);
        // The difference of last and first line may be 12, so the swatches cover at most 13 lines;
        // they must be stacked in a column when wide and set in a row when narrow.
        QVERIFY(extent(clusters.at(1 - ringCluster)) <= 12);

        // The ring's centre and radius from its extent across both axes.
        const auto across =
            colourClusters(image, {kRed, kBlue}, wide ? Qt::Vertical : Qt::Horizontal);
        // Seen along the other axis, rings and swatches must merge into one cluster. Its middle
        // gives the second coordinate of the centre, so a swatch sticking out on one side would
        // shift it.
        QCOMPARE(across.size(), 1);
        const auto ringAlong = clusters.at(ringCluster);
        const double radius = (ringAlong.second - ringAlong.first + 1) / 2.0;
        const double mid = (ringAlong.first + ringAlong.second) / 2.0;
        const double midAcross = (across.first().first + across.first().second) / 2.0;
        const QPointF centre = wide ? QPointF(mid, midAcross) : QPointF(midAcross, mid);

        // Clockwise from the top left to right, counter-clockwise right to left.
        const auto at = [&](double fraction, double degrees) {
            // Mirroring keeps twelve o'clock in place and turns the sense of rotation, so 60
            // degrees becomes 300 and the same probes serve both directions.
            return clockPoint(centre, radius * fraction, rtl ? 360 - degrees : degrees);
        };
        struct Probe
        {
            double fraction;
            double degrees;
            QColor color;
            QString tip;
        };
        // (Away from the values written in the middle of each slice.)
        const QList<Probe> probes = {{0.85, 60, kRed, QStringLiteral("Kadın: 3")},
                                     {0.85, 290, kBlue, QStringLiteral("Erkek: 1")},
                                     {0.45, 45, kBlue, QStringLiteral("Erkek: 2")},
                                     {0.45, 225, kRed, QStringLiteral("Kadın: 2")}};
        // In the outer ring 3 of 4 parts are red, up to 270 degrees, so 60 is red and 290 blue. In
        // the inner ring the first half ends at 180, so 45 is blue and 225 red. The fractions 0.85
        // and 0.45 are the middles of 0.7 to 1.0 and of 0.3 to 0.6.
        for (const Probe &probe : probes) {
            const QPoint point = at(probe.fraction, probe.degrees);
            QCOMPARE(image.pixelColor(point), probe.color);
            QCOMPARE(chart.tooltipAt(point), probe.tip);
        }
        // The hole, the gap between the rings and the corner meet no slice.
        QVERIFY(chart.tooltipAt(centre.toPoint()).isEmpty());
        QVERIFY(chart.tooltipAt(at(0.65, 90)).isEmpty());
        QVERIFY(chart.tooltipAt(QPoint(1, 1)).isEmpty());

        // A tap shows "label: value" until the next tap on it.
        const QPoint tap = at(0.85, 90);
        QTest::mouseClick(&chart, Qt::LeftButton, {}, tap);
        QCOMPARE(chart.shownTooltip(), QStringLiteral("Kadın: 3"));
        QVERIFY(chart.grab().toImage() != image);
        QTest::mouseClick(&chart, Qt::LeftButton, {}, tap);
        QVERIFY(chart.shownTooltip().isEmpty());
        QTest::mouseClick(&chart, Qt::LeftButton, {}, tap);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&chart, &leave);
        QVERIFY(chart.shownTooltip().isEmpty());
    }

    void ringWithoutPositiveValues()
    {
        RingChart chart;
        chart.resize(400, 260);
        chart.show();
        chart.setRings({{0.5,
                         1.0,
                         {{QStringLiteral("Kadın"), 0, kRed},
                          {QStringLiteral("Erkek"), -4, kBlue},
                          {QStringLiteral("Toplam"), std::nan(""), kGreen}}}});
        const QImage image = chart.grab().toImage();
        // The empty state: no slice and no swatch is drawn, nothing answers a tap.
        QVERIFY(colourClusters(image, {kRed, kBlue, kGreen}, Qt::Horizontal).isEmpty());
        // The legend's texts can still be asked for, although the picture above has no swatch for
        // them.
        QCOMPARE(chart.legendEntries().size(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY(chart.dataLabel(0, i).isEmpty());
        // Walks along the middle row in steps of 20 px, since a single point could miss a slice by
        // chance.
        for (int x = 0; x < chart.width(); x += 20)
            QVERIFY(chart.tooltipAt(QPoint(x, chart.height() / 2)).isEmpty());
        QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(200, 130));
        QVERIFY(chart.shownTooltip().isEmpty());

        // One ring of nothing beside a ring of something: only the latter is drawn; odd ratios
        // (reversed, out of range) are put in order.
        chart.setRings({{0.5, 1.0, {{QStringLiteral("a"), 0, kRed}}},
                        {0.9, -0.2, {{QStringLiteral("b"), 5, kGreen}}}});
        // Taken as given, an inner edge of 0.9 and an outer one of -0.2 would have no radius
        // between them. A hit at the widget's middle shows that they were swapped.
        QCOMPARE(chart.tooltipAt(QPoint(200, 130)), QStringLiteral("b: 5"));
        for (const QSize tiny : {QSize(30, 30), QSize(1, 1)}) {
            chart.resize(tiny);
            QVERIFY(!chart.grab().isNull());
        }
    }

    // ---- pie chart ----------------------------------------------------------------------------

    void linePointsAndGaps_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void linePointsAndGaps()
    {
        QFETCH(bool, rtl);
        LineChart chart;
        chart.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        chart.resize(600, 260);
        chart.setCategories({"01/01", "08/01", "15/01", "22/01"});
        ChartSeries series;
        series.color = kBlue;
        // NaN marks a missing value. It gets no marker and its position is null, but its category
        // keeps its place and label, so the other points don't move together.
        series.values = {80, std::nan(""), 78.5, 77};
        chart.setSeries({series});
        chart.setAreaOpacity(0.3);
        QCOMPARE(chart.markerCount(), 3);
        QVERIFY(chart.pointPos(0, 1).isNull());
        const QPointF first = chart.pointPos(0, 0);
        const QPointF last = chart.pointPos(0, 3);
        QVERIFY(rtl ? first.x() > last.x() : first.x() < last.x());
        QVERIFY(first.y() < last.y()); // higher value, higher on screen
        QVERIFY(!chart.labelsTurned());
        QCOMPARE(chart.drawnLabels(), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(chart.tooltipAt(last.toPoint()), QStringLiteral("22/01: 77"));
        // y 250 of 260 lies below the plot, so being at the right x isn't enough for a hit.
        QVERIFY(chart.tooltipAt(QPoint(int(first.x()), 250)).isEmpty());

        // The drawn marker carries the series' colour; the gap draws none.
        const QImage image = chart.grab().toImage();
        QCOMPARE(image.pixelColor(first.toPoint()), kBlue);
        // Halfway between points 0 and 2 is where the missing point 1 would stand. A line across
        // the gap would put pure blue into this pixel column. The area colour at 0.3 opacity is
        // blended with the background and doesn't match, so it isn't mistaken for a line.
        const qreal gapX = (first.x() + chart.pointPos(0, 2).x()) / 2;
        bool lineInGap = false;
        for (int y = 0; y < image.height(); ++y)
            lineInGap = lineInGap || image.pixelColor(int(gapX), y) == kBlue;
        QVERIFY(!lineInGap);
    }

    void lineLabelsTurnAndThin()
    {
        LineChart chart;
        chart.resize(500, 260);
        QStringList labels;
        QList<double> values;
        for (int i = 0; i < 12; ++i) {
            // Twelve labels from 10/03 to 21/03. They stay the same for both checks below, so the
            // width alone, 500 or 220 px, decides whether they are turned.
            labels.append(QStringLiteral("%1/03").arg(i + 10));
            values.append(70 + i % 3);
        }
        ChartSeries series;
        series.values = values;
        chart.setCategories(labels);
        chart.setSeries({series});
        QVERIFY(!chart.labelsTurned());
        chart.resize(220, 260);
        QVERIFY(chart.labelsTurned());
        QVERIFY(chart.drawnLabels().size() >= 6);

        // Two thousand points: turned and thinned to labels that do not touch, all points kept.
        labels.clear();
        values.clear();
        for (int i = 0; i < 2000; ++i) {
            labels.append(QDate(2020, 1, 1).addDays(i).toString("dd/MM"));
            // A wave between 50 and 70, which the check on the ticks below relies on. Dividing by
            // 50.0 keeps the fraction that an integer division would drop.
            values.append(60 + std::sin(i / 50.0) * 10);
        }
        series.values = values;
        chart.setCategories(labels);
        chart.setSeries({series});
        chart.resize(800, 260);
        QVERIFY(chart.labelsTurned());
        const QList<int> shown = chart.drawnLabels();
        // Two thousand labels can't stand side by side on 800 px. The bounds ask for a useful
        // number of them without fixing the exact one, which depends on the font.
        QVERIFY(shown.size() > 5 && shown.size() < 200);
        QCOMPARE(chart.markerCount(), 0); // denser than the markers: the line alone
        // The last point still has a position although no marker is drawn for it, so thinning the
        // labels and markers hasn't dropped data.
        QVERIFY(!chart.pointPos(0, 1999).isNull());
        const QList<double> ticks = chart.drawnTicks();
        QVERIFY(ticks.size() >= 2);
        // The lowest drawn tick has to lie at or below 50 and the highest at or above 70, so that
        // the whole wave can be read off between them.
        QVERIFY(ticks.first() <= 50 && ticks.last() >= 70);
        chart.resize(800, 70); // too low for every tick label: some are left out
        QVERIFY(chart.drawnTicks().size() < ticks.size());
        QVERIFY(!chart.grab().isNull());
    }

    void lineWithoutValuesIsEmpty()
    {
        LineChart chart;
        chart.resize(400, 200);
        ChartSeries series;
        series.values = {std::nan(""), std::nan("")};
        chart.setCategories({"a", "b"});
        chart.setSeries({series});
        // Categories alone aren't enough to draw: with each value missing, the labels a and b are
        // left out too.
        QCOMPARE(chart.markerCount(), 0);
        QVERIFY(chart.drawnLabels().isEmpty());
        QVERIFY(!chart.grab().isNull());
    }

    void pieLegendAndLabels()
    {
        PieChart pie;
        pie.resize(700, 300);
        QVERIFY(pie.legendEntries().isEmpty());
        QVERIFY(!pie.grab().isNull());

        // The slices add up to 8, so 3 is 37.5 % and 5 is 62.5 %. The zero slice keeps its legend
        // entry but gets no label; index 3 lies past the end and gives an empty text.
        pie.setSlices({{QStringLiteral("18-25"), 3, {}},
                       {QStringLiteral("26-35"), 5, {}},
                       {QStringLiteral("36+"), 0, {}}});
        QCOMPARE(pie.legendEntries(), QStringList({QStringLiteral("18-25"), QStringLiteral("26-35"),
                                                   QStringLiteral("36+")}));
        QCOMPARE(pie.dataLabel(0), QStringLiteral("37.5%"));
        QCOMPARE(pie.dataLabel(1), QStringLiteral("62.5%"));
        QVERIFY(pie.dataLabel(2).isEmpty());
        QVERIFY(pie.dataLabel(3).isEmpty());
        for (const QSize size : {QSize(700, 300), QSize(200, 300), QSize(40, 40)}) {
            pie.resize(size);
            QVERIFY(!pie.grab().isNull());
        }

        // Only empty or negative slices: the legend stays, no share is made up.
        pie.setSlices({{QStringLiteral("a"), 0, {}}, {QStringLiteral("b"), -2, {}}});
        // 0 and -2 give no positive total to divide by, so the labels are empty and not 0 % or a
        // negative share.
        QCOMPARE(pie.legendEntries().size(), 2);
        QVERIFY(pie.dataLabel(0).isEmpty());
        QVERIFY(pie.dataLabel(1).isEmpty());
        QVERIFY(!pie.grab().isNull());
    }

    // ---- renders for a look ---------------------------------------------------------------------

    void renders()
    {
        // STRAVON_RENDER_DIR has to be defined as a string literal, because it is joined with the
        // file names below at compile time. mkpath also succeeds if the directory already exists.
        QDir().mkpath(QStringLiteral(STRAVON_RENDER_DIR));
        // The pictures are for the eye and aren't compared with anything; the test fails just when
        // one can't be saved. The suffix keeps the two directions in separate files.
        for (const bool rtl : {false, true}) {
            const QString suffix = rtl ? QStringLiteral("rtl") : QStringLiteral("ltr");
            ColumnChart columns;
            columns.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
            columns.resize(700, 300);
            columns.show();
            QStringList days;
            QList<double> minutes;
            QList<QColor> colours;
            for (int i = 0; i < 12; ++i) {
                days << chartDayLabel(
                    QStringLiteral("2025-03-%1").arg(i + 3, 2, 10, QLatin1Char('0')));
                // Indexes 2, 6 and 10 are 0 and the others lie between 35 and 124: i = 3 gives 35
                // + 111 % 90 = 56.
                minutes << (i % 4 == 2 ? 0 : 35 + (i * 37) % 90);
                // Indexes 1, 6 and 11 are red, the others keep the series' colour. Index 6 is also
                // one of the zeros.
                colours << (i % 5 == 1 ? QColor(Qt::red) : QColor());
            }
            columns.setCategories(days);
            columns.setSeries(
                {{QStringLiteral("Süre (dk)"), QColor(0x1E, 0x88, 0xE5), minutes, colours},
                 {QStringLiteral("Hedef"), QColor(), QList<double>(12, 60), {}}});
            // x 100 and x 600 mirror each other on 700 px, so the tap lands at the matching place
            // in both directions.
            QTest::mouseClick(&columns, Qt::LeftButton, {}, QPoint(rtl ? 600 : 100, 200));
            QVERIFY(columns.grab().save(QStringLiteral(STRAVON_RENDER_DIR "/charts-column-") +
                                        suffix + u".png"));

            PieChart pie;
            pie.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
            pie.resize(700, 300);
            // The values add up to 52, so the last slice is a sliver of about 2 %, the hardest one
            // to label.
            pie.setSlices({{rtl ? QStringLiteral("الربيع") : QStringLiteral("İlkbahar"), 12, {}},
                           {rtl ? QStringLiteral("الصيف") : QStringLiteral("Yaz"), 30, {}},
                           {rtl ? QStringLiteral("الخريف") : QStringLiteral("Sonbahar"), 9, {}},
                           {rtl ? QStringLiteral("الشتاء") : QStringLiteral("Kış"), 1, {}}});
            QVERIFY(pie.grab().save(QStringLiteral(STRAVON_RENDER_DIR "/charts-pie-") + suffix +
                                    u".png"));

            ColumnChart month;
            month.setLayoutDirection(columns.layoutDirection());
            month.resize(700, 300);
            QStringList monthDays;
            QList<double> monthMinutes;
            for (int i = 0; i < 30; ++i) {
                monthDays << chartDayLabel(
                    QStringLiteral("2025-04-%1").arg(i + 1, 2, 10, QLatin1Char('0')));
                // The remainder scatters the values between 0 and 139 instead of letting them rise
                // evenly: the first four are 0, 53, 106 and 19.
                monthMinutes << (i * 53) % 140;
            }
            month.setCategories(monthDays);
            month.setSeries({{QStringLiteral("Süre (dk)"), QColor(), monthMinutes, {}}});
            QVERIFY(month.grab().save(QStringLiteral(STRAVON_RENDER_DIR "/charts-column30-") +
                                      suffix + u".png"));

            // The dashboards' bar chart: one series, fixed colours, labels inside, tapped.
            ColumnChart bars;
            bars.setLayoutDirection(columns.layoutDirection());
            bars.setOrientation(Qt::Horizontal);
            bars.setLegendVisible(false);
            bars.setValueLabelsInside(true);
            bars.resize(460, 220);
            bars.show();
            bars.setCategories(
                {QStringLiteral("Kadın"), QStringLiteral("Erkek"), QStringLiteral("Toplam")});
            // 1 and 6 beside 107 give two very short bars and a long one, so the picture shows how
            // labels set to stand inside cope with both.
            bars.setSeries({{QString(),
                             QColor(),
                             {1, 6, 107},
                             {QColor(0xE9, 0x1E, 0x63), QColor(0x1E, 0x88, 0xE5), QColor()}}});
            // The chart's own rectangle gives the place to tap, so the second bar is met in both
            // directions without a mirrored x.
            QTest::mouseClick(&bars, Qt::LeftButton, {}, bars.columnRect(0, 1).center().toPoint());
            QVERIFY(bars.grab().save(QStringLiteral(STRAVON_RENDER_DIR "/charts-bars-") + suffix +
                                     u".png"));

            RingChart rings;
            rings.setLayoutDirection(columns.layoutDirection());
            const QString women = rtl ? QStringLiteral("نساء") : QStringLiteral("Kadın");
            const QString men = rtl ? QStringLiteral("رجال") : QStringLiteral("Erkek");
            // The inner slices bring no colour and take that of the same label in the outer ring,
            // so a group has one colour in both rings.
            rings.setRings(
                {{0.72,
                  1.0,
                  {{women, 12, QColor(0xE9, 0x1E, 0x63)}, {men, 30, QColor(0x1E, 0x88, 0xE5)}}},
                 {0.38, 0.66, {{women, 4, {}}, {men, 1, {}}}}});
            // One wide and one tall size, since the legend moves from beside the rings to below
            // them. The size goes into the file name, so the second picture doesn't replace the
            // first.
            for (const QSize size : {QSize(520, 300), QSize(260, 380)}) {
                rings.resize(size);
                rings.show();
                QVERIFY(rings.grab().save(QStringLiteral(STRAVON_RENDER_DIR "/charts-ring-%1x%2-")
                                              .arg(size.width())
                                              .arg(size.height()) +
                                          suffix + u".png"));
            }

            // Neither categories nor series are set, so this saves the empty state of the chart.
            ColumnChart empty;
            empty.setLayoutDirection(columns.layoutDirection());
            empty.resize(700, 300);
            QVERIFY(empty.grab().save(QStringLiteral(STRAVON_RENDER_DIR "/charts-empty-") + suffix +
                                      u".png"));
        }
    }

private:
    // Optional, so that init can build a new fixture for each run and cleanup can destroy it
    // before the next. The fixture's destructor resets the shared theme state, which has to happen
    // between the runs and not at the end of the program.
    std::optional<ThemeFixture> m_theme;
};

// Creates the application object before the test object, as widgets need one. The class with
// Q_OBJECT is defined in this .cpp file, so the generated moc source is included after it.
QTEST_MAIN(TestCharts)
#include "tst_charts.moc"
