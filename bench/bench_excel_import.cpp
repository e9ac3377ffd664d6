// The spreadsheet import page reading and previewing a file of 100,000 member rows: the longest
// stall of the interface thread from the start of the reading until the preview holds every row,
// read as the largest gap of a 1 ms repeating timer (goal: under 50 ms). The time to the filled
// preview is printed beside it, with the same for 1,000 rows.
//
//   bench_excel_import

#include "bench_stats.h"
#include "module/finans/public/excel_import_model.h"
#include "module/finans/public/excel_import_page.h"
#include "stall_meter.h"
#include "support/xlsx_builder.h"
#include "widget_bench.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 1'000);
const int kLarge = benchsupport::benchSize("LARGE", 100'000);

// A sheet as the clubs send them: a header, then member id, name and amount (numbers with and
// without a fraction, and Turkish money texts).
QString writeSheet(const QString &folder, int rows)
{
    const QString path = folder + QStringLiteral("/uyeler_%1.xlsx").arg(rows);
    QList<QStringList> table{
        {QStringLiteral("User ID"), QStringLiteral("Ad Soyad"), QStringLiteral("Tutar")}};
    table.reserve(rows + 1);
    for (int i = 1; i <= rows; ++i) {
        const QString amount = i % 3 == 0
                                   ? QStringLiteral("1.%1,50").arg(i % 1000, 3, 10, QChar(u'0'))
                                   : QStringLiteral("=%1.25").arg(i % 500);
        table.append({QStringLiteral("=%1").arg(100000 + i), QStringLiteral("Üye %1 Yılmaz").arg(i),
                      amount});
    }
    if (!testsupport::XlsxBuilder::table(table).write(path))
        qFatal("the bench sheet could not be written");
    return path;
}

struct Figures
{
    benchsupport::SideMedians read;
    qint64 longestStallMs = 0;
} g_figures;

QString g_small;
QString g_large;

// Reads `path` on a fresh page until the preview holds `rows` rows; the milliseconds it took.
double readOnPage(const QString &path, int rows, qint64 *stallMs)
{
    finans::ExcelImportPage page(finans::ExcelImportKind::bakiye);
    page.resize(1366, 768);
    page.show();
    benchsupport::spinUntil([] { return false; }, 30);
    const auto started = std::chrono::steady_clock::now();
    benchsupport::StallMeter meter;
    QCoro::Task<> reading = page.readFile(path);
    if (!benchsupport::spinUntil([&page] { return !page.isBusy(); }, 120'000))
        qFatal("the reading did not end");
    const double elapsed = benchsupport::elapsedMs(started);
    if (stallMs)
        *stallMs = meter.longestMs();
    if (page.previewModel()->rowCount() != rows)
        qFatal("the preview holds %d rows, not %d", page.previewModel()->rowCount(), rows);
    return elapsed;
}

void BM_ReadAndPreview(benchmark::State &state)
{
    g_figures.read = benchsupport::takeTurns(
        state, [] { return readOnPage(g_small, kSmall, nullptr); },
        [] {
            qint64 stall = 0;
            const double ms = readOnPage(g_large, kLarge, &stall);
            g_figures.longestStallMs = std::max(g_figures.longestStallMs, stall);
            return ms;
        });
    state.counters["stall_ms"] = double(g_figures.longestStallMs);
}

BENCHMARK(BM_ReadAndPreview)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    benchsupport::runSignedInBenchmarks(argc, argv, [&folder] {
        g_small = writeSheet(folder.path(), kSmall);
        g_large = writeSheet(folder.path(), kLarge);
        benchmark::RunSpecifiedBenchmarks();
        return true;
    });
    if (!g_figures.read.measured())
        return 2;
    benchsupport::printMedians("median to the filled preview", "rows", kSmall, kLarge,
                               g_figures.read, 1);
    const bool stallOk =
        benchsupport::printStallAfter("longest interface-thread stall while " +
                                          std::to_string(kLarge) + " rows were read and previewed",
                                      g_figures.longestStallMs);
    return stallOk ? 0 : 1;
}
