// Reading the first sheet of an .xlsx import file: an id, a shared-string name, an amount with a
// fraction and an inline note per row. Two figures, from runs that take turns in one benchmark:
//   - the time per row for 100,000 rows against the time per row for 1,000 (goal: at most 1.5;
//     the reader must not slow down as the sheet grows);
//   - the reader on the 100,000-row file against a bare pass over the same parts (shared
//     strings and sheet) with core::ZipReader and QXmlStreamReader, token by token and nothing
//     kept (goal: at most 1.5; placing the typed cells must not cost more than half the parsing).
//
//   bench_sheet_reader

#include "bench_stats.h"
#include "core/zip/zip_reader.h"
#include "media/sheet/sheet_reader.h"
#include "support/xlsx_builder.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

const int kSmallRows = benchsupport::benchSize("SMALL_ROWS", 1'000);
const int kLargeRows = benchsupport::benchSize("LARGE_ROWS", 100'000);
constexpr double kPerRowGoal = 1.5;
constexpr double kBareGoal = 1.5;

struct Figures
{
    double smallMs = 0;
    double largeMs = 0;
    double bareMs = 0;
};
Figures g_figures;

QByteArray importSheet(int rows, QStringList *names)
{
    testsupport::XlsxSheetXml sheet;
    using testsupport::XlsxCell;
    sheet.row(1, {XlsxCell::inlineText(QStringLiteral("A1"), QStringLiteral("Üye No")),
                  XlsxCell::inlineText(QStringLiteral("B1"), QStringLiteral("Ad")),
                  XlsxCell::inlineText(QStringLiteral("C1"), QStringLiteral("Tutar")),
                  XlsxCell::inlineText(QStringLiteral("D1"), QStringLiteral("Not"))});
    for (int r = 2; r <= rows + 1; ++r) {
        const QString n = QString::number(r);
        sheet.row(r, {XlsxCell::number(u"A" + n, QByteArray::number(700000 + r)),
                      XlsxCell::shared(u"B" + n, r % 500),
                      XlsxCell::number(u"C" + n, QByteArray::number(r % 9000) + ".75"),
                      XlsxCell::inlineText(u"D" + n, QStringLiteral("açılış bakiyesi"))});
    }
    names->clear();
    for (int i = 0; i < 500; ++i)
        names->append(QStringLiteral("Üye Adı Soyadı %1").arg(i));
    return sheet.xml();
}

bool writeBook(const QString &path, int rows)
{
    QStringList names;
    const QByteArray sheet = importSheet(rows, &names);
    testsupport::XlsxBuilder book;
    book.setSharedStrings(names);
    book.addSheet(QStringLiteral("Bakiyeler"), sheet);
    return book.write(path);
}

//! Every token of the parts the reader reads, and nothing kept.
qint64 barePass(const QString &path)
{
    core::ZipReader zip(path);
    if (!zip.open())
        qFatal("cannot open the workbook");
    qint64 tokens = 0;
    for (const QString &part :
         {QStringLiteral("xl/sharedStrings.xml"), QStringLiteral("xl/worksheets/sheet1.xml")}) {
        if (!zip.goToEntry(part, Qt::CaseSensitive))
            qFatal("the workbook lacks %s", qPrintable(part));
        const std::unique_ptr<core::ZipEntryDevice> file = zip.openCurrentEntry();
        if (!file)
            qFatal("cannot open %s", qPrintable(part));
        QXmlStreamReader xml(file.get());
        while (!xml.atEnd()) {
            xml.readNext();
            ++tokens;
        }
        if (xml.hasError())
            qFatal("bad XML in %s", qPrintable(part));
    }
    return tokens;
}

double timeReading(const QString &path, int expectedRows)
{
    const auto started = std::chrono::steady_clock::now();
    const media::SheetReadResult result = media::readFirstSheet(path);
    const double ms = benchsupport::elapsedMs(started);
    if (!result.ok() || result.rows.size() != expectedRows + 1)
        qFatal("reading failed: %s", qPrintable(result.error));
    return ms;
}

struct Bench
{
    QTemporaryDir dir;
    QString small = dir.filePath(QStringLiteral("small.xlsx"));
    QString large = dir.filePath(QStringLiteral("large.xlsx"));

    Bench()
    {
        if (!writeBook(small, kSmallRows) || !writeBook(large, kLargeRows))
            qFatal("could not write the workbooks");
    }
};

Bench *g_bench = nullptr;

void BM_ReadSheet(benchmark::State &state)
{
    std::vector<double> smallRuns;
    std::vector<double> largeRuns;
    std::vector<double> bareRuns;
    for (auto _ : state) {
        // The small file is read several times per turn so its figure is not timer noise.
        double small = 0;
        constexpr int kSmallRepeats = 20;
        for (int i = 0; i < kSmallRepeats; ++i)
            small += timeReading(g_bench->small, kSmallRows);
        const double large = timeReading(g_bench->large, kLargeRows);
        const auto bareStarted = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(barePass(g_bench->large));
        const double bare = benchsupport::elapsedMs(bareStarted);
        smallRuns.push_back(small / kSmallRepeats);
        largeRuns.push_back(large);
        bareRuns.push_back(bare);
        state.SetIterationTime((small + large + bare) / 1000.0);
    }
    g_figures = {benchsupport::median(smallRuns), benchsupport::median(largeRuns),
                 benchsupport::median(bareRuns)};
    state.counters["small_ms"] = g_figures.smallMs;
    state.counters["large_ms"] = g_figures.largeMs;
    state.counters["bare_ms"] = g_figures.bareMs;
}
BENCHMARK(BM_ReadSheet)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runInApp<QCoreApplication>(argc, argv, g_bench);
    if (g_figures.smallMs <= 0 || g_figures.largeMs <= 0 || g_figures.bareMs <= 0)
        return 2;
    const double perRow = (g_figures.largeMs / kLargeRows) / (g_figures.smallMs / kSmallRows);
    const double overBare = g_figures.largeMs / g_figures.bareMs;
    std::printf("\nmedian reading time: %d rows %.2f ms, %d rows %.1f ms; bare pass over the "
                "%d-row parts %.1f ms\n",
                kSmallRows, g_figures.smallMs, kLargeRows, g_figures.largeMs, kLargeRows,
                g_figures.bareMs);
    std::printf("time per row, %d / %d rows = %.2f (goal: at most %.2f) %s\n", kLargeRows,
                kSmallRows, perRow, kPerRowGoal, perRow <= kPerRowGoal ? "OK" : "OVER");
    std::printf("reader / bare zip + QXmlStreamReader pass = %.2f (goal: at most %.2f) %s\n",
                overBare, kBareGoal, overBare <= kBareGoal ? "OK" : "OVER");
    using benchsupport::decimals;
    const std::string rows = std::to_string(kLargeRows) + " / " + std::to_string(kSmallRows);
    benchsupport::tableRow({"time per row", rows, "same at " + std::to_string(kSmallRows),
                            "<= " + decimals(kPerRowGoal, 2), decimals(perRow, 2)},
                           perRow <= kPerRowGoal);
    benchsupport::tableRow(
        {"reading", std::to_string(kLargeRows) + " rows",
         "bare zip + QXmlStreamReader (" + decimals(g_figures.bareMs, 1) + " ms)",
         "<= " + decimals(kBareGoal, 2), decimals(overBare, 2)},
        overBare <= kBareGoal);
    return perRow <= kPerRowGoal && overBare <= kBareGoal ? 0 : 1;
}
