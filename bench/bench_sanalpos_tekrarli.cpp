// The active recurring payment list from its reply to its first painted frame, three figures from
// one run:
//  - reply to first paint, 10,000 plans against 100, the sides taking turns (goal: at most 1.5:
//    the cards are one delegate's, of one height, so only the visible ones are laid out);
//  - the first frame of 10,000 plans against a bare QListView + QStringListModel of the same
//    10,000 names (goal: at most 4);
//  - the longest stall of the interface thread while the 10,000 plans open (goal: under 50 ms).
//
//   bench_sanalpos_tekrarli

#include "bench_stats.h"
#include "module/sanalPos/view/list/tekrarli_listeleri.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "stall_meter.h"
#include "widget_bench.h"

#include <QJsonArray>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

// Replies are built in memory and handed to a real list page, so no network wait enters the
// figures. One Bench holds the window and both sets of plans, and the benchmark functions reach it
// through g_bench. Each function times Bench::open, on its own or in turns with another side, and
// leaves its result in g_figures. main reads g_figures only after the benchmarks have run and
// turns it into printed lines and an exit code.
const int kLarge = benchsupport::benchSize("LARGE", 10'000);
const int kSmall = benchsupport::benchSize("SMALL", 100);
constexpr double kRatioGoal = 1.5;
constexpr double kBareGoal = 4.0;

QString benchName(int i)
{
    return QStringLiteral("Üye %1 Yılmaz").arg(i);
}

// Fields vary by remainder, so the rows differ yet every run gets the same data. Plan 21 divides
// by both 3 and 7, so it is "15D" and "PAUSED", with amount 121 and recurrenceCount 10. The 500
// user ids repeat, while objectId stays unique. The modulus of 9000 keeps cardLast4 at four
// digits, 1000 to 9999.
QJsonArray benchPlans(int count)
{
    QJsonArray plans;
    for (int i = 0; i < count; ++i) {
        plans.append(
            QJsonObject{{"__className", "SanalPosTekrarliOdeme"},
                        {"objectId", QStringLiteral("plan%1").arg(i)},
                        {"tekrarliOdemeCode", QStringLiteral("plan%1").arg(i)},
                        {"userId", QStringLiteral("musteri%1").arg(i % 500)},
                        {"customerName", benchName(i)},
                        {"customerEmail", QStringLiteral("uye%1@example.com").arg(i)},
                        {"recurringPlanCode", QStringLiteral("RP%1").arg(100000 + i)},
                        {"recurringAmount", 100.0 + i % 50},
                        {"currency", "TRY"},
                        {"recurrenceCount", 1 + i % 12},
                        {"frequency", i % 3 ? QStringLiteral("1M") : QStringLiteral("15D")},
                        {"status", i % 7 ? QStringLiteral("ACTIVE") : QStringLiteral("PAUSED")},
                        {"paymentType", "VISA"},
                        {"cardLast4", QString::number(1000 + i % 9000)},
                        {"startDate", "2026-12-01T00:00:00.000Z"}});
    }
    return plans;
}

// The plans and names are built once, with the Bench, so the cost of generating them stays out of
// the timings.
struct Bench
{
    QWidget window;
    QJsonArray large = benchPlans(kLarge);
    QJsonArray small = benchPlans(kSmall);
    QStringList names;

    Bench()
    {
        benchsupport::showWindow(window);
        for (int i = 0; i < kLarge; ++i)
            names.append(benchName(i));
    }

    //! Milliseconds from the reply to the list's first painted frame.
    double open(const QJsonArray &plans, int count)
    {
        sanalPos::TekrarliListCalls calls;
        // The plans are held by reference and must outlive the load; the arrays passed in are
        // members of Bench, which do. The body never awaits anything, so the result is ready as
        // soon as the task runs.
        calls.list = [&plans]() -> QCoro::Task<core::RestResult> {
            core::RestResult result = core::RestResult::ok();
            result.results = plans;
            co_return result;
        };
        calls.hepsiniSorgula = []() -> QCoro::Task<core::RestResult> {
            co_return core::RestResult::ok();
        };
        return benchsupport::pageToPaint(
            window,
            [&] {
                recordlist::RecordListPage *page = recordlist::startedPage(
                    sanalPos::tekrarliListeDescriptor(sanalPos::TekrarliListe::aktif, calls),
                    [calls](recordlist::RecordListPage &page) {
                        sanalPos::composeTekrarliListePage(page, sanalPos::TekrarliListe::aktif,
                                                           calls);
                    });
                // As a child of the window the page is painted inside it, and Qt's parent
                // ownership applies to it.
                page->setParent(&window);
                return page;
            },
            [](recordlist::RecordListPage *page) { return page->notifier().isLoaded(); },
            [count](recordlist::RecordListPage *page) {
                // Being loaded is not enough: the record count must equal the number of plans
                // sent, so a list holding only part of them does not pass. The count given to open
                // must therefore match its array.
                return page->notifier().records().size() == count;
            },
            "the list did not show its plans");
    }
};

// The zeros mean "not measured yet", which main relies on for bareMs.
struct Figures
{
    benchsupport::SideMedians sides;
    double largeMs = 0;
    double bareMs = 0;
    qint64 stallMs = 0;
} g_figures;

Bench *g_bench = nullptr;

void BM_LargeVsSmall(benchmark::State &state)
{
    g_bench->open(g_bench->small, kSmall); // warms fonts
    g_figures.sides = benchsupport::takeTurns(
        state, [] { return g_bench->open(g_bench->small, kSmall); },
        [] { return g_bench->open(g_bench->large, kLarge); },
        {.small = "small_ms", .large = "large_ms", .perIteration = 1});
}
BENCHMARK(BM_LargeVsSmall)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

void BM_AgainstBareList(benchmark::State &state)
{
    benchsupport::BareList bare(QSize(1366, 768));
    // This opening's time is dropped, so the bare list's first showing does not count in the
    // turns.
    bare.open(g_bench->names);
    const auto sides = benchsupport::takeTurns(
        state, [&bare] { return bare.open(g_bench->names); },
        [] { return g_bench->open(g_bench->large, kLarge); },
        {.small = "bare_ms", .large = "list_ms"});
    // The bare list sits on the small side of the turns, so smallMs is its time and largeMs the
    // page's, both for the same number of rows.
    g_figures.bareMs = sides.smallMs;
    g_figures.largeMs = sides.largeMs;
}
BENCHMARK(BM_AgainstBareList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

void BM_Stall(benchmark::State &state)
{
    for (auto _ : state) {
        // A new meter for each opening keeps the time between openings out of the reading.
        benchsupport::StallMeter stall;
        g_bench->open(g_bench->large, kLarge);
        // The worst opening counts, not the median: stalls of 12, 31 and 18 ms would leave 31.
        g_figures.stallMs = std::max(g_figures.stallMs, stall.longestMs());
    }
    state.counters["longest_stall_ms"] = double(g_figures.stallMs);
}
BENCHMARK(BM_Stall)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runWithBench(argc, argv, g_bench);
    // Exit code 2 means figures are absent, as when a filter skips a benchmark, and also keeps a
    // zero bareMs out of the comparison; 1 means a goal was missed.
    if (!g_figures.sides.measured() || g_figures.bareMs <= 0)
        return 2;
    // Each result is stored before they are combined, so one missed goal does not stop the later
    // figures from being printed.
    const bool ratioOk = benchsupport::printSides("reply to first paint", "plans", kSmall, kLarge,
                                                  g_figures.sides, 3, kRatioGoal, " plans");
    const bool bareOk = benchsupport::printAgainstBareList(
        "list first frame", kLarge, g_figures.largeMs, g_figures.bareMs, kBareGoal);
    const bool stallOk = benchsupport::printStall("longest stall", g_figures.stallMs);
    return ratioOk && bareOk && stallOk ? 0 : 1;
}
