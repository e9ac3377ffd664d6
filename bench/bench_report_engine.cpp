// Loading a 100,000-row report through the report engine (ReportApi, rows handed to the row
// model), side by side with a bare QNetworkAccessManager GET of the same reply plus
// QJsonDocument parsing. Prints two figures measured in one run: the ratio of the two medians
// (goal: at most 2) and the longest stall of the interface thread while the engine loads, read
// as the largest gap of a 1 ms repeating timer (goal: under 50 ms).
//
//   bench_report_engine [--benchmark_min_time=2]
//
// The stand-in runs in a thread of its own and replays the bytes of its demo report route, so
// both sides measure the client only.

#include "bench_support.h"
#include "report/api/report_api.h"
#include "report/notifier/report_notifier.h"

#include <QApplication>
#include <QCoroNetworkReply>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using benchsupport::StandinFixture;

constexpr int kRows = 100'000;
const QString kRoutePath = QStringLiteral("/api/100200/demo/rapor");

struct Shared
{
    QNetworkRequest reportRequest;
    qint64 bodyBytes = 0;
    qint64 longestStallMs = 0;
    qint64 bareLongestStallMs = 0;
} g_shared;

//! The largest gap between ticks of a 1 ms repeating timer on the interface thread.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setInterval(1);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_clock.restart()); });
        m_clock.start();
        m_timer.start();
    }
    //! Includes the gap still open: the load may end between two ticks.
    qint64 longestMs() const { return std::max(m_longest, m_clock.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

QCoro::Task<qsizetype> bareGet(QNetworkAccessManager *network, QNetworkRequest request)
{
    QNetworkReply *reply = network->get(request);
    co_await qCoro(reply).waitForFinished();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    const QJsonDocument document = QJsonDocument::fromJson(body);
    co_return document.object()
        .value(QLatin1String("result"))
        .toObject()
        .value(QLatin1String("items"))
        .toArray()
        .size();
}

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

void BM_BareQJsonDocument(benchmark::State &state)
{
    QNetworkAccessManager network;
    for (auto _ : state) {
        StallMeter meter;
        const qsizetype count = QCoro::waitFor(bareGet(&network, g_shared.reportRequest));
        g_shared.bareLongestStallMs = std::max(g_shared.bareLongestStallMs, meter.longestMs());
        if (count != kRows)
            state.SkipWithError("wrong row count");
    }
    state.counters["MB"] = double(g_shared.bodyBytes) / 1e6;
}

// Fetch to displayable: the rows are in the table model when the cycle ends.
void BM_ReportEngine(benchmark::State &state)
{
    for (auto _ : state) {
        auto model = std::make_shared<report::CoreReportModel>();
        model->listLimit = QStringLiteral("all");
        report::ReportNotifier engine;
        engine.setModel(model);
        engine.init([] { return QStringList{QStringLiteral("free")}; }, {}, {}, {}, {}, {},
                    &demoQuery, {}, {});
        StallMeter meter;
        QCoro::waitFor(engine.fetchAndWait());
        g_shared.longestStallMs = std::max(g_shared.longestStallMs, meter.longestMs());
        if (engine.rowModel()->rowCount() != kRows || engine.totalCount != kRows)
            state.SkipWithError("the rows did not arrive");
        state.PauseTiming(); // freeing 100,000 rows is not part of the load
        engine.rowModel()->clear();
        engine.items.clear();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_BareQJsonDocument)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportEngine)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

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

    benchsupport::MedianReporter reporter;
    {
        const benchsupport::SignedInContext signedIn(
            server,
            core::ServerRecord(QStringLiteral("_User"), {{QStringLiteral("isAdmin"), true}}));
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    server.stop();

    const double bare = reporter.medians["BM_BareQJsonDocument"];
    const double engine = reporter.medians["BM_ReportEngine"];
    if (bare <= 0 || engine <= 0)
        return 2;
    const double ratio = engine / bare;
    std::printf("\nbody %.2f MB, %d rows (replayed bytes)\n", double(g_shared.bodyBytes) / 1e6,
                kRows);
    std::printf("median: bare GET + QJsonDocument %.1f ms, report engine to table model %.1f ms\n",
                bare, engine);
    std::printf("ratio engine / bare = %.2f (goal: at most 2.00) %s\n", ratio,
                ratio <= 2.0 ? "OK" : "OVER");
    std::printf("longest interface-thread stall while the engine loads: %lld ms (goal: under 50)"
                " %s; bare parse on the interface thread stalls %lld ms\n",
                static_cast<long long>(g_shared.longestStallMs),
                g_shared.longestStallMs < 50 ? "OK" : "OVER",
                static_cast<long long>(g_shared.bareLongestStallMs));
    return ratio <= 2.0 && g_shared.longestStallMs < 50 ? 0 : 1;
}
