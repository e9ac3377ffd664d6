// The SMS-from-a-spreadsheet page's work on a sheet of 100,000 members: the file read and the
// phone column's numbers worked out (every cell normalised, the invalid ones dropped, each
// number once), as the page's state does it, off the interface thread. Three figures, from
// sides that take turns in one run:
//   - the time per row for 100,000 rows against the time per row for 1,000 (goal: at most 1.5;
//     the rules must not slow down as the sheet grows, the duplicate check included);
//   - the same against the bare reading of the same file (media::readFirstSheet alone on the
//     calling thread; goal: at most 1.5, so the numbers cost less than half the reading);
//   - the longest stall of the interface thread while the 100,000 rows are read and worked
//     out, the largest gap of a 1 ms repeating timer (goal: under 50 ms).
//
//   bench_sms_excel

#include "bench_stats.h"
#include "media/sheet/sheet_reader.h"
#include "module/sms/notifier/sv_excelden_sms_notifier.h"
#include "stall_meter.h"
#include "support/xlsx_builder.h"
#include "widget_bench.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 1'000);
const int kLarge = benchsupport::benchSize("LARGE", 100'000);
constexpr double kPerRowGoal = 1.5;
constexpr double kBareGoal = 1.5;
//! The small side is read this many times a turn, so that its figure is not timer noise.
constexpr int kSmallRepeats = 10;

// A member list as clubs export it: a name, the phone written every way (with the country
// code, blanks and brackets; with a leading zero; as a number cell; a landline) and a note.
QString writeSheet(const QString &folder, int rows)
{
    const QString path = folder + QStringLiteral("/uyeler_%1.xlsx").arg(rows);
    QList<QStringList> table{
        {QStringLiteral("Ad Soyad"), QStringLiteral("Telefon"), QStringLiteral("Not")}};
    table.reserve(rows + 1);
    for (int i = 1; i <= rows; ++i) {
        const QString digits = QStringLiteral("%1").arg(5300000000LL + i);
        QString phone;
        switch (i % 4) {
        case 0:
            phone = QStringLiteral("+90 (%1) %2 %3 %4")
                        .arg(digits.left(3), digits.mid(3, 3), digits.mid(6, 2), digits.mid(8));
            break;
        case 1:
            phone = u'0' + digits;
            break;
        case 2:
            phone = u'=' + digits;
            break;
        default:
            phone = QStringLiteral("0212 %1").arg(i % 10000000, 7, 10, QChar(u'0'));
            break;
        }
        table.append({QStringLiteral("Üye %1 Yılmaz").arg(i), phone, QStringLiteral("kampanya")});
    }
    if (!testsupport::XlsxBuilder::table(table).write(path))
        qFatal("the bench sheet could not be written");
    return path;
}

QString g_small;
QString g_large;

struct Figures
{
    benchsupport::SideMedians perRow;
    benchsupport::SideMedians overBare;
    qint64 longestStallMs = 0;
} g_figures;

// Reads `path` and works out its phone column on a fresh notifier, as the page does; the
// milliseconds from the start of the reading to the numbers in place.
double readAndNormalise(const QString &path, int rows, qint64 *stallMs)
{
    sms::SvExceldenSmsNotifier notifier;
    benchsupport::StallMeter meter;
    const auto started = std::chrono::steady_clock::now();
    QCoro::Task<> reading = notifier.readFile(path);
    if (!benchsupport::spinUntil([&notifier] { return !notifier.isBusy(); }, 120'000) ||
        notifier.kolonlar().size() != 3)
        qFatal("the reading did not end with the sheet's columns");
    QCoro::Task<> choosing = notifier.kolonVerileriniSec(QStringLiteral("Telefon"));
    if (!benchsupport::spinUntil([&notifier] { return !notifier.isBusy(); }, 120'000))
        qFatal("the numbers were not worked out");
    const double elapsed = benchsupport::elapsedMs(started);
    if (stallMs)
        *stallMs = std::max(*stallMs, meter.longestMs());
    // Every row but the landlines gives a number of its own.
    const int expected = rows - rows / 4;
    if (notifier.telefonNumaralari().size() != expected)
        qFatal("%d numbers, not %d", int(notifier.telefonNumaralari().size()), expected);
    return elapsed;
}

double smallSide()
{
    double total = 0;
    for (int i = 0; i < kSmallRepeats; ++i)
        total += readAndNormalise(g_small, kSmall, nullptr);
    return total / kSmallRepeats;
}

double largeSide()
{
    return readAndNormalise(g_large, kLarge, &g_figures.longestStallMs);
}

double bareSide()
{
    const auto started = std::chrono::steady_clock::now();
    const media::SheetReadResult sheet = media::readFirstSheet(g_large);
    const double elapsed = benchsupport::elapsedMs(started);
    if (!sheet.ok() || sheet.rows.size() != kLarge + 1)
        qFatal("the bare reading failed: %s", qPrintable(sheet.error));
    return elapsed;
}

void BM_PerRow(benchmark::State &state)
{
    g_figures.perRow = benchsupport::takeTurns(state, &smallSide, &largeSide);
    state.counters["stall_ms"] = double(g_figures.longestStallMs);
}
BENCHMARK(BM_PerRow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_OverBareReading(benchmark::State &state)
{
    g_figures.overBare = benchsupport::takeTurns(state, &bareSide, &largeSide,
                                                 {.small = "bare_ms", .large = "page_ms"});
}
BENCHMARK(BM_OverBareReading)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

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
    if (!g_figures.perRow.measured() || !g_figures.overBare.measured())
        return 2;
    benchsupport::printMedians("median read and numbers worked out", "rows", kSmall, kLarge,
                               g_figures.perRow, 2);
    const double perRow = (g_figures.perRow.largeMs / kLarge) / (g_figures.perRow.smallMs / kSmall);
    const bool perRowOk = benchsupport::printRatio(
        "time per row, " + std::to_string(kLarge) + " / " + std::to_string(kSmall) + " rows",
        perRow, kPerRowGoal,
        {.figure = "time per row",
         .sizes = std::to_string(kLarge) + " / " + std::to_string(kSmall),
         .baseline = "same at " + std::to_string(kSmall),
         .goal = {},
         .median = {}});
    std::printf("bare reading of the %d-row file %.1f ms, read and worked out %.1f ms\n", kLarge,
                g_figures.overBare.smallMs, g_figures.overBare.largeMs);
    const bool bareOk = benchsupport::printRatio(
        "read and worked out / media::readFirstSheet alone", g_figures.overBare.ratio(), kBareGoal,
        {.figure = "reading and numbers",
         .sizes = std::to_string(kLarge) + " rows",
         .baseline = "media::readFirstSheet (" +
                     benchsupport::decimals(g_figures.overBare.smallMs, 1) + " ms)",
         .goal = {},
         .median = {}});
    const bool stallOk =
        benchsupport::printStall("longest interface-thread stall while " + std::to_string(kLarge) +
                                     " rows were read and worked out",
                                 g_figures.longestStallMs);
    return perRowOk && bareOk && stallOk ? 0 : 1;
}
