// The toolkit's charts: the pure label and share helpers, the column chart's taps meeting the
// drawn columns in both reading directions, and both charts painting any amount of data.
#include "theme_fixture.h"
#include "widget/chart/chart_data.h"
#include "widget/chart/column_chart.h"
#include "widget/chart/pie_chart.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using namespace widget;

namespace {

const QColor kRed(200, 30, 30);
const QColor kBlue(30, 60, 200);
const QColor kGreen(30, 160, 60);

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
    for (int x = 0; x <= image.width(); ++x) {
        const QColor pixel = x < image.width() ? image.pixelColor(x, y) : QColor();
        const bool known = colours.contains(pixel);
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

} // namespace

class TestCharts : public QObject
{
    Q_OBJECT

private slots:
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
        QTest::newRow("nothing") << 0.0 << 1.0 << 1.0;
        QTest::newRow("negative") << -5.0 << 1.0 << 1.0;
        QTest::newRow("exact") << 100.0 << 100.0 << 25.0;
        QTest::newRow("37") << 37.0 << 40.0 << 10.0;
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
        QVERIFY2(qFuzzyCompare(scale.max, axisMax), qPrintable(QString::number(scale.max)));
        QVERIFY2(qFuzzyCompare(scale.step, step), qPrintable(QString::number(scale.step)));
        QVERIFY(scale.max >= max);
        QVERIFY(scale.max / scale.step <= 4 + 1e-9);
    }

    void valueText()
    {
        QCOMPARE(chartValueText(12), QStringLiteral("12"));
        QCOMPARE(chartValueText(37.5), QStringLiteral("37.5"));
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
        while (baseRow > 0 && colourRuns(image, baseRow, {kRed, kBlue, kGreen}).size() < 6)
            --baseRow;
        QVERIFY2(baseRow > 2, "no row crosses all six columns");
        const QList<Run> runs = colourRuns(image, baseRow - 2, {kRed, kBlue, kGreen});
        QCOMPARE(runs.size(), 6);

        struct Expected
        {
            QColor color;
            QString tip;
        };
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
        QVERIFY(chart.grab().toImage() != image);
        QTest::mouseClick(&chart, Qt::LeftButton, {}, first);
        QVERIFY(chart.shownTooltip().isEmpty());
        QTest::mouseClick(&chart, Qt::LeftButton, {}, first);
        QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(chart.width() / 2, 2));
        QVERIFY(chart.shownTooltip().isEmpty());

        // A caller's tooltip text replaces the default one.
        chart.setTooltipText([](int series, int category) {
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
                labels << chartDayLabel(
                    QStringLiteral("2025-03-%1").arg(i + 1, 2, 10, QLatin1Char('0')));
                values << (zeros ? 0.0 : 10.0 * i + 0.5);
            }
            chart.setCategories(labels);
            // The second series is short and holds a non-number: missing values count as 0.
            chart.setSeries({{QStringLiteral("Süre (dk)"), QColor(), values, {}},
                             {QStringLiteral("B"), QColor(), {std::nan("")}, {}}});
            QVERIFY(!chart.grab().isNull());
            QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(350, 200));
            QVERIFY(!chart.grab().isNull());
            QCOMPARE(chart.tooltipAt(QPoint(350, 200)).isEmpty(), categories == 0);
        }
        ColumnChart noSeries;
        noSeries.setCategories({QStringLiteral("A")});
        noSeries.resize(300, 200);
        QVERIFY(noSeries.tooltipAt(QPoint(150, 100)).isEmpty());
        QVERIFY(!noSeries.grab().isNull());
    }

    // ---- pie chart ----------------------------------------------------------------------------

    void pieLegendAndLabels()
    {
        PieChart pie;
        pie.resize(700, 300);
        QVERIFY(pie.legendEntries().isEmpty());
        QVERIFY(!pie.grab().isNull());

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
        QCOMPARE(pie.legendEntries().size(), 2);
        QVERIFY(pie.dataLabel(0).isEmpty());
        QVERIFY(pie.dataLabel(1).isEmpty());
        QVERIFY(!pie.grab().isNull());
    }

    // ---- renders for a look ---------------------------------------------------------------------

    void renders()
    {
        QDir().mkpath(QStringLiteral(STRAVON_RENDER_DIR));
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
                minutes << (i % 4 == 2 ? 0 : 35 + (i * 37) % 90);
                colours << (i % 5 == 1 ? QColor(Qt::red) : QColor());
            }
            columns.setCategories(days);
            columns.setSeries(
                {{QStringLiteral("Süre (dk)"), QColor(0x1E, 0x88, 0xE5), minutes, colours},
                 {QStringLiteral("Hedef"), QColor(), QList<double>(12, 60), {}}});
            QTest::mouseClick(&columns, Qt::LeftButton, {}, QPoint(rtl ? 600 : 100, 200));
            QVERIFY(columns.grab().save(QStringLiteral(STRAVON_RENDER_DIR "/charts-column-") +
                                        suffix + u".png"));

            PieChart pie;
            pie.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
            pie.resize(700, 300);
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
                monthMinutes << (i * 53) % 140;
            }
            month.setCategories(monthDays);
            month.setSeries({{QStringLiteral("Süre (dk)"), QColor(), monthMinutes, {}}});
            QVERIFY(month.grab().save(QStringLiteral(STRAVON_RENDER_DIR "/charts-column30-") +
                                      suffix + u".png"));

            ColumnChart empty;
            empty.setLayoutDirection(columns.layoutDirection());
            empty.resize(700, 300);
            QVERIFY(empty.grab().save(QStringLiteral(STRAVON_RENDER_DIR "/charts-empty-") + suffix +
                                      u".png"));
        }
    }

private:
    std::optional<ThemeFixture> m_theme;
};

QTEST_MAIN(TestCharts)
#include "tst_charts.moc"
