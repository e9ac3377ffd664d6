// The responsive table with 100,000 rows side by side with 1,000 rows in the same run: the
// first paint (building the table and painting it in a 1200 x 800 window) and the paint after
// scrolling to the last row. Prints the ratio of the two sizes for both; the goal is at most 1.5
// each. Exits 1 when a ratio misses it, 2 when a size never ran.
//
//   bench_form_table [--benchmark_min_time=1]

#include "bench_stats.h"
#include "widget/table/responsive_table.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

namespace {

//! The 100,000-row table may take at most this many times as long as the 1,000-row one.
constexpr double kGoal = 1.5;
// The two sizes, both multiplied by STRAVON_BENCH_SCALE.
const int kSmall = benchsupport::benchSize("SMALL", 1'000);
const int kLarge = benchsupport::benchSize("LARGE", 100'000);

using widget::ResponsiveTable;
using widget::TableCell;
using widget::TableSize;

QList<QVariant> numbers(int count)
{
    QList<QVariant> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items.append(i);
    return items;
}

TableCell cellOf(QString text)
{
    TableCell cell;
    cell.text = std::move(text);
    return cell;
}

QList<TableCell> rowOf(QWidget *, const QVariant &item, int index)
{
    const int n = item.toInt();
    return {
        cellOf(QStringLiteral("Üye %1").arg(n)),
        cellOf(QStringLiteral("+90 532 %1").arg(n % 10'000'000, 7, 10, QLatin1Char('0'))),
        cellOf(index % 2 ? QStringLiteral("Kadıköy Merkez Şube") : QStringLiteral("Ataşehir Şube")),
        cellOf(QStringLiteral("%1,00").arg(n % 5000))};
}

//! A window holding one table that scrolls by itself, as report pages use it.
struct TableWindow
{
    QWidget window;
    ResponsiveTable *table;
    QImage canvas{1200, 800, QImage::Format_ARGB32_Premultiplied};

    explicit TableWindow(QList<QVariant> items)
    {
        table = new ResponsiveTable(
            {TableSize(200), TableSize(0), TableSize(0), TableSize(150)},
            {cellOf(QStringLiteral("Ad")), cellOf(QStringLiteral("Telefon")),
             cellOf(QStringLiteral("Şube")), cellOf(QStringLiteral("Bakiye"))},
            std::move(items), {TableSize(200), TableSize(150), TableSize(200), TableSize(150)},
            rowOf, {.stickyHeader = true, .useScrool = true});
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(table);
        window.resize(1200, 800);
        window.show();
    }

    void paint()
    {
        QCoreApplication::processEvents();
        QPainter painter(&canvas);
        window.render(&painter);
    }
};

const std::map<int, QList<QVariant>> &itemLists()
{
    static const std::map<int, QList<QVariant>> lists = {{kSmall, numbers(kSmall)},
                                                         {kLarge, numbers(kLarge)}};
    return lists;
}

void BM_FirstPaint(benchmark::State &state)
{
    const QList<QVariant> &items = itemLists().at(int(state.range(0)));
    for (auto _ : state) {
        TableWindow shown(items);
        shown.paint();
        benchmark::DoNotOptimize(shown.canvas.constBits());
    }
}

void BM_PaintAfterScrollToEnd(benchmark::State &state)
{
    TableWindow shown(itemLists().at(int(state.range(0))));
    shown.paint();
    for (auto _ : state) {
        state.PauseTiming();
        shown.table->view()->scrollToTop();
        shown.paint();
        state.ResumeTiming();
        shown.table->view()->scrollToBottom();
        shown.paint();
    }
}

BENCHMARK(BM_FirstPaint)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintAfterScrollToEnd)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

//! Prints as usual and keeps each run's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bool measured = true;
    bool ok = true;
    for (const char *name : {"BM_FirstPaint", "BM_PaintAfterScrollToEnd"}) {
        const std::string small = std::string(name) + "/" + std::to_string(kSmall);
        const std::string large = std::string(name) + "/" + std::to_string(kLarge);
        const double smallMs = reporter.times.count(small) ? reporter.times[small] : 0;
        const double largeMs = reporter.times.count(large) ? reporter.times[large] : 0;
        if (smallMs <= 0 || largeMs <= 0) {
            std::printf("%s: a size never ran, nothing to judge\n", name);
            measured = false;
            continue;
        }
        ok = benchsupport::printRatio(std::string(name) + ": " + std::to_string(kLarge) +
                                          " rows / " + std::to_string(kSmall) + " rows",
                                      largeMs / smallMs, kGoal) &&
             ok;
    }
    if (!measured)
        return 2;
    return ok ? 0 : 1;
}
