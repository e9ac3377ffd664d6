// A GET of a 5 MB envelope (10,000 records) through ApiRequest, side by side with a bare
// QNetworkAccessManager GET of the same body plus QJsonDocument parsing. Prints the ratio of the
// two medians; the goal is at most 1.3. The stand-in runs in a thread of its own, as a remote
// server would.
//
//   bench_api_request [--benchmark_min_time=2] [--source=store]
//
// By default the stand-in serves the envelope pre-serialised (the bytes its store route
// produced, replayed through test control), so that both sides measure the client; with
// --source=store every request goes through the store route and includes the server's work.

#include "core/api/api_request.h"
#include "core/app_context.h"
#include "support/api_test_routes.h"
#include "support/standin_fixture.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

using testsupport::StandinFixture;

constexpr int kRecords = 10'000;
const QString kClass = QStringLiteral("BenchUye");
const QString kRoutePath = QStringLiteral("/api/100200/apitest/all/BenchUye");

struct Shared
{
    QUrl apiUrl;
    QUrl listUrl;
    QString token;
    qint64 bodyBytes = 0;
} g_shared;

//! The stand-in in a thread of its own, with 10,000 seeded records of about 500 bytes.
class ServerThread
{
public:
    bool start(bool replayBody)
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
                testsupport::addApiTestRoutes(m_fixture->server());
                seed();
                g_shared.apiUrl = m_fixture->apiUrl();
                g_shared.listUrl = m_fixture->tenantUrl(QStringLiteral("apitest/all/") + kClass);
                g_shared.token = m_fixture->createAdminSession();
                ok = true;
            },
            Qt::BlockingQueuedConnection);
        if (ok && replayBody)
            ok = replay();
        return ok;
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
    void seed()
    {
        standin::RecordStore &store = m_fixture->store();
        store.beginWrite();
        for (int i = 0; i < kRecords; ++i) {
            const QString n = QString::number(i);
            store.create(StandinFixture::kDemoAccountNo, kClass,
                         QJsonObject{
                             {"adi", QString(QStringLiteral("Ayşe ") + n)},
                             {"soyadi", "Yılmaz-Öztürk"},
                             {"telefon", QString(QStringLiteral("0555") + n.rightJustified(7, u'0'))},
                             {"eposta", QString(QStringLiteral("uye") + n + QStringLiteral("@ornek-kulup.com.tr"))},
                             {"adres", QString(QStringLiteral("Atatürk Mah. Cumhuriyet Cad. No:") + n +
                                                   QStringLiteral(" Daire 4, Kadıköy / İstanbul"))},
                             {"dogumTarihi", "1990-04-12T00:00:00.000Z"},
                             {"bakiye", 1234.5 + i},
                             {"aktif", i % 3 != 0},
                             {"etiketler", QJsonArray{"vip", "sabah", "pilates"}},
                             {"not", "Üyelik yenilemesi için aranacak; tercih: akşam saatleri."},
                         });
        }
        store.commit();
    }

    // Captures the route's answer once and makes test control replay those exact bytes.
    bool replay()
    {
        QNetworkAccessManager network;
        QNetworkRequest request(g_shared.listUrl);
        request.setRawHeader("x-parse-session-token", g_shared.token.toUtf8());
        QNetworkReply *reply = network.get(request);
        QCoro::waitFor(qCoro(reply).waitForFinished());
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        if (body.isEmpty())
            return false;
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

QCoro::Task<qsizetype> bareGet(QNetworkAccessManager *network, QNetworkRequest request)
{
    QNetworkReply *reply = network->get(request);
    co_await qCoro(reply).waitForFinished();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    g_shared.bodyBytes = body.size();
    const QJsonDocument document = QJsonDocument::fromJson(body);
    co_return document.object().value(QLatin1String("results")).toArray().size();
}

void BM_BareQNetworkAccessManager(benchmark::State &state)
{
    QNetworkAccessManager network;
    QNetworkRequest request(g_shared.listUrl);
    request.setRawHeader("x-parse-session-token", g_shared.token.toUtf8());
    request.setRawHeader("x-tenant-id", StandinFixture::kDemoAccountNo.toUtf8());
    for (auto _ : state) {
        const qsizetype count = QCoro::waitFor(bareGet(&network, request));
        if (count != kRecords)
            state.SkipWithError("wrong record count");
    }
    state.counters["MB"] = double(g_shared.bodyBytes) / 1e6;
}

void BM_ApiRequest(benchmark::State &state)
{
    core::ApiRequest api;
    for (auto _ : state) {
        const core::RestResult result =
            QCoro::waitFor(api.get(QStringLiteral("apitest"), QStringLiteral("all/") + kClass));
        if (!result.success || result.items.size() != kRecords)
            state.SkipWithError("the call failed");
    }
}

BENCHMARK(BM_BareQNetworkAccessManager)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ApiRequest)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Repetitions(5)->ReportAggregatesOnly(true);

//! Prints as usual and keeps the medians for the ratio.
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
    QCoreApplication app(argc, argv);
    bool fromStore = false;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--source=store")
            fromStore = true;
        else
            args.push_back(argv[i]);
    }
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());

    QTemporaryDir preferences;
    core::AppContext::reset();
    core::AppContext &context = core::AppContext::instance();
    context.preferencesPath = preferences.filePath(QStringLiteral("preferences.ini"));

    ServerThread server;
    if (!server.start(!fromStore))
        return 2;
    context.primaryApiUrl = g_shared.apiUrl.toString();
    context.backupApiUrl = context.primaryApiUrl;
    context.deviceUuid = QStringLiteral("bench-device");
    context.currentAccount.emplace(StandinFixture::kDemoAccountNo, QDateTime::currentDateTimeUtc(),
                                   g_shared.token, core::ServerRecord(QStringLiteral("_User")));

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    server.stop();
    core::AppContext::reset();

    const double bare = reporter.medians["BM_BareQNetworkAccessManager"];
    const double api = reporter.medians["BM_ApiRequest"];
    if (bare <= 0 || api <= 0)
        return 2;
    const double ratio = api / bare;
    std::printf("\nbody %.2f MB, %d records (%s)\n", double(g_shared.bodyBytes) / 1e6, kRecords,
                fromStore ? "store route" : "replayed bytes");
    std::printf("median: bare QNetworkAccessManager + QJsonDocument %.1f ms, ApiRequest %.1f ms\n",
                bare, api);
    std::printf("ratio ApiRequest / bare = %.2f (goal: at most 1.30) %s\n", ratio,
                ratio <= 1.3 ? "OK" : "OVER");
    return ratio <= 1.3 ? 0 : 1;
}
