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

#include "core/app_context.h"
#include "report/api/report_api.h"
#include "report/notifier/report_notifier.h"
#include "support/standin_fixture.h"

#include <QApplication>
#include <QCoroNetworkReply>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

using testsupport::StandinFixture;

constexpr int kRows = 100'000;
const QString kRoutePath = QStringLiteral("/api/100200/demo/rapor");

struct Shared
{
    QUrl apiUrl;
    QUrl reportUrl;
    QString token;
    qint64 bodyBytes = 0;
    qint64 longestStallMs = 0;
    qint64 bareLongestStallMs = 0;
} g_shared;

class ServerThread
{
public:
    bool start()
    {
        m_thread.start();
        m_context = new QObject;
        m_context->moveToThread(&m_thread);
        bool ok = false;
        QMetaObject::invokeMethod(
            m_context,
            [this, &ok] {
                m_fixture = std::make_unique<StandinFixture>();
                if (!m_fixture->start()) {
                    std::fprintf(stderr, "stand-in: %s\n", qPrintable(m_fixture->errorString()));
                    return;
                }
                g_shared.apiUrl = m_fixture->apiUrl();
                g_shared.reportUrl = m_fixture->tenantUrl(QStringLiteral("demo/rapor"));
                g_shared.token = m_fixture->createAdminSession();
                ok = true;
            },
            Qt::BlockingQueuedConnection);
        return ok && replay();
    }

    void stop()
    {
        QMetaObject::invokeMethod(
            m_context,
            [this] {
                m_fixture.reset();
                delete m_context;
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

private:
    // Asks the route once for the synthetic set and makes test control replay those bytes.
    bool replay()
    {
        QNetworkAccessManager network;
        QUrl url = g_shared.reportUrl;
        url.setQuery(QStringLiteral("generate=%1&limit=0&skip=0").arg(kRows));
        QNetworkRequest request(url);
        request.setRawHeader("x-parse-session-token", g_shared.token.toUtf8());
        request.setRawHeader("x-tenant-id", StandinFixture::kDemoAccountNo.toUtf8());
        QNetworkReply *reply = network.get(request);
        QCoro::waitFor(qCoro(reply).waitForFinished());
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        if (body.isEmpty())
            return false;
        g_shared.bodyBytes = body.size();
        standin::Injection injection;
        injection.method = "GET";
        injection.path = kRoutePath;
        injection.status = 200;
        injection.rawBody = body;
        injection.rawContentType = "application/json; charset=utf-8";
        QMetaObject::invokeMethod(
            m_context, [this, injection] { m_fixture->server().inject(injection); },
            Qt::BlockingQueuedConnection);
        return true;
    }

    QThread m_thread;
    QObject *m_context = nullptr;
    std::unique_ptr<StandinFixture> m_fixture;
};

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
    QNetworkRequest request(g_shared.reportUrl);
    request.setRawHeader("x-parse-session-token", g_shared.token.toUtf8());
    request.setRawHeader("x-tenant-id", StandinFixture::kDemoAccountNo.toUtf8());
    for (auto _ : state) {
        StallMeter meter;
        const qsizetype count = QCoro::waitFor(bareGet(&network, request));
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

class MedianReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> medians;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir preferences;
    core::AppContext::reset();
    core::AppContext &context = core::AppContext::instance();
    context.preferencesPath = preferences.filePath(QStringLiteral("preferences.ini"));

    ServerThread server;
    if (!server.start())
        return 2;
    context.primaryApiUrl = g_shared.apiUrl.toString();
    context.backupApiUrl = context.primaryApiUrl;
    context.deviceUuid = QStringLiteral("bench-device");
    context.currentAccount.emplace(
        StandinFixture::kDemoAccountNo, QDateTime::currentDateTimeUtc(), g_shared.token,
        core::ServerRecord(QStringLiteral("_User"), {{QStringLiteral("isAdmin"), true}}));

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    server.stop();
    core::AppContext::reset();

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
