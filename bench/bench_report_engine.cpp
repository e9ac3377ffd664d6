// Loading a 100,000-row report through the report engine (ReportApi, rows handed to the row
// model), side by side with a bare QNetworkAccessManager GET of the same reply plus
// QJsonDocument parsing, in turns. Prints two figures measured in one run: the ratio of the two
// medians (goal: at most 2) and the longest stall of the interface thread while the engine
// loads, read as the largest gap of a 1 ms repeating timer (goal: under 50 ms).
//
//   bench_report_engine
//
// The stand-in runs in a thread of its own and replays the bytes of its demo report route, so
// both sides measure the client only.

#include "bare_fetch.h"
#include "bench_support.h"
#include "report/api/report_api.h"
#include "report/notifier/report_notifier.h"
#include "stall_meter.h"

#include <QApplication>
#include <QCoroNetworkReply>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using benchsupport::StandinFixture;

const int kRows = benchsupport::benchSize("ROWS", 100'000);
const QString kRoutePath = QStringLiteral("/api/100200/demo/rapor");

struct Shared
{
    QNetworkRequest reportRequest;
    qint64 bodyBytes = 0;
    qint64 longestStallMs = 0;
    qint64 bareLongestStallMs = 0;
} g_shared;

using benchsupport::StallMeter;

// Built outside the coroutine: GCC 12 rejects QStringLiteral in a coroutine's braced lists.
QJsonObject pagingOf(const report::CoreReportModel &model)
{
    return {{QStringLiteral("limit"), model.limit}, {QStringLiteral("skip"), model.skip}};
}

QCoro::Task<core::RestResult> demoQuery(report::ReportModelPtr model)
{
    const QJsonObject query = pagingOf(*model);
    co_return co_await report::ReportApi().getReport(QStringLiteral("demo"),
                                                     QStringLiteral("rapor"), query);
}

struct Figures
{
    double bareMs = 0;
    double engineMs = 0;
} g_figures;

// The bare parse and the engine load take turns in every iteration, so that drift of the
// machine (other load, memory pressure) falls on both alike. Fetch to displayable: the rows
// are in the table model when the engine's cycle ends.
void BM_EngineVsBare(benchmark::State &state)
{
    QNetworkAccessManager network;
    // The bare side's meter keeps ticking while the engine loads, as both share an iteration.
    std::optional<StallMeter> bareMeter;
    const benchsupport::SideMedians medians = benchsupport::takeTurns(
        state,
        [&] {
            // Neither side pays for the blocks the other one freed.
            benchsupport::settleFreedBlocks();
            bareMeter.emplace();
            const auto started = std::chrono::steady_clock::now();
            const qsizetype count =
                QCoro::waitFor(benchsupport::bareItemCount(&network, g_shared.reportRequest));
            const double ms = benchsupport::elapsedMs(started);
            g_shared.bareLongestStallMs =
                std::max(g_shared.bareLongestStallMs, bareMeter->longestMs());
            if (count != kRows)
                state.SkipWithError("wrong row count");
            return ms;
        },
        [&] {
            auto model = std::make_shared<report::CoreReportModel>();
            model->listLimit = QStringLiteral("all");
            report::ReportNotifier engine;
            engine.setModel(model);
            engine.init([] { return QStringList{QStringLiteral("free")}; }, {}, {}, {}, {}, {},
                        &demoQuery, {}, {});
            benchsupport::settleFreedBlocks();
            StallMeter meter;
            const auto started = std::chrono::steady_clock::now();
            QCoro::waitFor(engine.fetchAndWait());
            const double ms = benchsupport::elapsedMs(started);
            g_shared.longestStallMs = std::max(g_shared.longestStallMs, meter.longestMs());
            if (engine.rowModel()->rowCount() != kRows || engine.totalCount != kRows)
                state.SkipWithError("the rows did not arrive");
            // Freeing 100,000 rows is not part of the load.
            engine.rowModel()->clear();
            engine.items.clear();
            return ms;
        },
        {.small = "bare_ms", .large = "engine_ms"});
    bareMeter.reset();
    g_figures.bareMs = medians.smallMs;
    g_figures.engineMs = medians.largeMs;
    state.counters["MB"] = double(g_shared.bodyBytes) / 1e6;
}

BENCHMARK(BM_EngineVsBare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    benchsupport::StandinThread server;
    if (!server.start())
        return 2;
    const QUrl reportUrl = server.tenantUrl(QStringLiteral("demo/rapor"));
    g_shared.reportRequest = server.signedRequest(reportUrl);
    // The route's synthetic set, asked for once and then replayed byte for byte.
    QUrl generate = reportUrl;
    generate.setQuery(QStringLiteral("generate=%1&limit=0&skip=0").arg(kRows));
    g_shared.bodyBytes = server.replayGet(generate, kRoutePath).size();
    if (g_shared.bodyBytes == 0)
        return 2;

    {
        const benchsupport::SignedInContext signedIn(
            server,
            core::ServerRecord(QStringLiteral("_User"), {{QStringLiteral("isAdmin"), true}}));
        benchmark::RunSpecifiedBenchmarks();
    }
    server.stop();

    const double bare = g_figures.bareMs;
    const double engine = g_figures.engineMs;
    if (bare <= 0 || engine <= 0)
        return 2;
    std::printf("\nbody %.2f MB, %d rows (replayed bytes)\n", double(g_shared.bodyBytes) / 1e6,
                kRows);
    std::printf("median: bare GET + QJsonDocument %.1f ms, report engine to table model %.1f ms\n",
                bare, engine);
    const bool ratioOk = benchsupport::printRatio("engine / bare", engine / bare, 2.0);
    const bool stallOk = benchsupport::printStallAfter(
        "longest interface-thread stall while the engine loads", g_shared.longestStallMs,
        "; bare parse on the interface thread stalls " +
            std::to_string(g_shared.bareLongestStallMs) + " ms");
    return ratioOk && stallOk ? 0 : 1;
}
