// The active members report over a club of 100,000 member packages side by side with one of
// 1,000: two stand-ins in threads of their own, each seeded and then filled with synthetic
// members (four packages each: ended, running, ending within the week, frozen or a session
// package) through the test control "abone-rapor-synthetic", the page in a 1366 x 768 window.
//
// Measured, in turns: from the report's request to the painted page (the reply applied and the
// table rendered). Prints the medians and their ratio (goal: at most 2) and the longest stall of
// the interface thread over all the runs (goal: under 50 ms).
//
//   bench_abone_aktifler [--benchmark_min_time=...]

#include "bench_stats.h"
#include "bench_support.h"
#include "module/abonelik/view/report/abone_uye_raporlari.h"
#include "report/notifier/report_notifier.h"
#include "report_bench.h"
#include "stall_meter.h"
#include "widget/branch/branch_notifier.h"
#include "widget_bench.h"

#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 1'000);
const int kLarge = benchsupport::benchSize("LARGE", 100'000);

//! One club: its stand-in and a window with the active members report.
struct Club
{
    benchsupport::StandinThread server;
    widget::BranchNotifier branches;
    QWidget window;
    abonelik::AboneAktiflerPage *page = nullptr;
    QImage canvas{1366, 768, QImage::Format_ARGB32_Premultiplied};
    int packages = 0;

    explicit Club(int count)
        : packages(count)
    {
        server.startClub(QStringLiteral("abone-rapor-synthetic"),
                         {{QStringLiteral("count"), count}});
        benchsupport::everyBranch(branches);
        page = new abonelik::AboneAktiflerPage(std::nullopt, &branches);
        benchsupport::showInWindow(window, page, canvas.size());
        if (!settle())
            qFatal("the first query did not end");
        // Warm: the server reads its packages, members and branches once.
        run();
    }

    bool settle() { return benchsupport::settleReport(page->reportPage()->engine()); }

    double run()
    {
        benchsupport::StallMeter signIn;
        server.signInAdministrator();
        const long long signInStall = signIn.longestMs();
        report::ReportNotifier &engine = page->reportPage()->engine();
        const auto start = std::chrono::steady_clock::now();
        benchsupport::StallMeter stall;
        page->refresh();
        if (!settle() || engine.error || engine.items.isEmpty())
            qFatal("the active members over %d packages failed", packages);
        const long long settleStall = stall.longestMs();
        benchsupport::StallMeter painting;
        QPainter painter(&canvas);
        page->render(&painter);
        const long long paintStall = painting.longestMs();
        if (qEnvironmentVariableIsSet("BENCH_TRACE"))
            std::fprintf(stderr,
                         "active %d: %lld rows of %lld, settled with a stall of %lld ms, "
                         "painted %.1f ms (paint %lld ms, sign-in %lld ms)\n",
                         packages, (long long)engine.items.size(), (long long)engine.totalCount,
                         settleStall, benchsupport::elapsedMs(start), paintStall, signInStall);
        return benchsupport::elapsedMs(start);
    }
};

struct Figures
{
    benchsupport::SideMedians active;
    long long stallMs = 0;
} g_figures;

Club *g_small = nullptr;
Club *g_large = nullptr;

void BM_ActiveMembers(benchmark::State &state)
{
    g_figures.active =
        benchsupport::takeSideTurns(state, g_small, g_large, &Club::run, g_figures.stallMs);
}

BENCHMARK(BM_ActiveMembers)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runTwoClubs<Club>(
        argc, argv, kSmall, kLarge, g_small, g_large, [](Club &, Club &) {
            bool ok = benchsupport::printSides("active members, request to painted page",
                                               "packages", kSmall, kLarge, g_figures.active);
            ok = benchsupport::printStall("longest interface stall", g_figures.stallMs) && ok;
            return ok;
        });
}
