// The pass log streamed whole (the page size "all") over 100,000 passes side by side with
// 1,000: two stand-ins in threads of their own, each seeded and then given that many passes of
// today through the test control "geciskontrol-generate-passes", the report in a 1366 x 768
// window.
//
// Measured, in turns: from the query to the last row painted (the stream ended, every pass
// appended and the table rendered), per pass. Prints the medians, the ratio of the time per pass
// (goal: at most 1.5), the longest stall of the interface thread over all the runs (goal: under
// 50 ms) and the most of the reply the reader held at once on each side (goal: the large side
// holds no more than twice the small side's and 1 MB besides, whatever the reply's length).
//
//   bench_pass_stream [--benchmark_min_time=...]

#include "bench_stats.h"
#include "bench_support.h"
#include "module/geciskontrol/view/report/pass_reports.h"
#include "report/view/report_table_view.h"
#include "stall_meter.h"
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

//! One club: its stand-in and a window with the pass log.
struct Club
{
    benchsupport::StandinThread server;
    QWidget window;
    geciskontrol::PassReportPage *page = nullptr;
    QImage canvas{1366, 768, QImage::Format_ARGB32_Premultiplied};
    int passes = 0;
    qint64 peakHeldBytes = 0;

    explicit Club(int count)
        : passes(count)
    {
        server.startClub(QStringLiteral("geciskontrol-generate-passes"),
                         {{QStringLiteral("count"), count}, {QStringLiteral("refusedEvery"), 7}});
        page = new geciskontrol::PassReportPage(geciskontrol::PassReportKind::Gecisler);
        benchsupport::showInWindow(window, page, canvas.size());
        if (!settle())
            qFatal("the first query did not end");
        page->reportPage()->engine().model()->listLimit = QStringLiteral("all");
        run(); // warm: the server reads its passes once
    }

    bool settle()
    {
        report::ReportNotifier &engine = page->reportPage()->engine();
        return benchsupport::spinUntil(
            [&] {
                return engine.ready && !engine.loading && !engine.streamRunning &&
                       (!page->stream() || page->stream()->hasEnded());
            },
            600'000);
    }

    double run()
    {
        server.signInAdministrator();
        report::ReportNotifier &engine = page->reportPage()->engine();
        const auto start = std::chrono::steady_clock::now();
        auto refreshStarted = std::chrono::steady_clock::now();
        page->refresh();
        const double refreshMs = benchsupport::elapsedMs(refreshStarted);
        benchsupport::StallMeter streaming;
        if (!settle() || engine.error || !page->stream() || engine.items.size() < passes)
            qFatal("the stream of %d passes failed", passes);
        if (qEnvironmentVariableIsSet("BENCH_TRACE"))
            std::fprintf(stderr, "%d passes: refresh %.1f ms, stall while streaming %lld ms\n",
                         passes, refreshMs, (long long)streaming.longestMs());
        peakHeldBytes = std::max(peakHeldBytes, page->stream()->peakHeldBytes());
        page->reportPage()->table()->scrollToBottom();
        QCoreApplication::processEvents();
        QPainter painter(&canvas);
        window.render(&painter);
        return benchsupport::elapsedMs(start);
    }
};

struct Figures
{
    benchsupport::SideMedians stream;
    long long stallMs = 0;
} g_figures;

Club *g_small = nullptr;
Club *g_large = nullptr;

void BM_StreamToLastRow(benchmark::State &state)
{
    g_figures.stream =
        benchsupport::takeSideTurns(state, g_small, g_large, &Club::run, g_figures.stallMs);
}

BENCHMARK(BM_StreamToLastRow)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runTwoClubs<Club>(
        argc, argv, kSmall, kLarge, g_small, g_large, [](Club &small, Club &large) {
            bool ok = true;
            if (!g_figures.stream.measured())
                return false;
            benchsupport::printMedians("pass log streamed whole, request to last row painted",
                                       "passes", kSmall, kLarge, g_figures.stream);
            const double perSmall = g_figures.stream.smallMs / kSmall;
            const double perLarge = g_figures.stream.largeMs / kLarge;
            std::printf("per pass: %d passes %.4f ms, %d passes %.4f ms\n", kSmall, perSmall,
                        kLarge, perLarge);
            ok = benchsupport::printRatio(
                     "per pass, streamed log " + std::to_string(kLarge) + " / " +
                         std::to_string(kSmall),
                     perLarge / perSmall, 1.5,
                     {"per pass, streamed log to last row",
                      std::to_string(kSmall) + " / " + std::to_string(kLarge) + " passes",
                      "the same per pass at " + std::to_string(kSmall), "", ""}) &&
                 ok;
            ok = benchsupport::printStall("longest interface stall", g_figures.stallMs) && ok;
            const bool bounded = large.peakHeldBytes <= 2 * small.peakHeldBytes + 1024 * 1024;
            std::printf("reply held at once: %d passes %lld KB, %d passes %lld KB (goal: at most "
                        "twice the small side's and 1 MB) %s\n",
                        kSmall, (long long)(small.peakHeldBytes / 1024), kLarge,
                        (long long)(large.peakHeldBytes / 1024), benchsupport::verdict(bounded));
            benchsupport::tableRow(
                {"reply held at once while streaming",
                 std::to_string(kSmall) + " / " + std::to_string(kLarge) + " passes",
                 std::to_string(small.peakHeldBytes / 1024) + " KB", "<= 2 x + 1 MB",
                 std::to_string(large.peakHeldBytes / 1024) + " KB"},
                bounded);
            ok = ok && bounded;
            return ok;
        });
}
