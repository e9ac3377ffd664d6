// A GET of a 5 MB envelope (10,000 records) through ApiRequest, side by side with a bare
// QNetworkAccessManager GET of the same body plus QJsonDocument parsing, in turns. Prints the
// ratio of the two medians; the goal is at most 1.3. The stand-in runs in a thread of its own, as a
// remote server would.
//
//   bench_api_request [--source=store]
//
// By default the stand-in serves the envelope pre-serialised (the bytes its store route
// produced, replayed through test control), so that both sides measure the client; with
// --source=store every request goes through the store route and includes the server's work.

#include "bench_support.h"
#include "core/api/api_request.h"
#include "support/api_test_routes.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using benchsupport::StandinFixture;

const int kRecords = benchsupport::benchSize("RECORDS", 10'000);
const QString kClass = QStringLiteral("BenchUye");
const QString kRoutePath = QStringLiteral("/api/100200/apitest/all/BenchUye");

struct Shared
{
    QUrl listUrl;
    QNetworkRequest listRequest;
    qint64 bodyBytes = 0;
} g_shared;

//! 10,000 records of about 500 bytes.
void seed(StandinFixture &fixture)
{
    standin::RecordStore &store = fixture.store();
    store.beginWrite();
    for (int i = 0; i < kRecords; ++i) {
        const QString n = QString::number(i);
        store.create(StandinFixture::kDemoAccountNo, kClass,
                     QJsonObject{
                         {"adi", QString(QStringLiteral("Ayşe ") + n)},
                         {"soyadi", "Yılmaz-Öztürk"},
                         {"telefon", QString(QStringLiteral("0555") + n.rightJustified(7, u'0'))},
                         {"eposta", QString(QStringLiteral("uye") + n +
                                            QStringLiteral("@ornek-kulup.com.tr"))},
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

struct Figures
{
    double bareMs = 0;
    double apiMs = 0;
} g_figures;

// The bare GET and the ApiRequest GET take turns in every iteration.
void BM_ApiRequestVsBare(benchmark::State &state)
{
    QNetworkAccessManager network;
    core::ApiRequest api;
    const benchsupport::SideMedians medians = benchsupport::takeTurns(
        state,
        [&] {
            const auto started = std::chrono::steady_clock::now();
            const qsizetype count = QCoro::waitFor(bareGet(&network, g_shared.listRequest));
            const double ms = benchsupport::elapsedMs(started);
            if (count != kRecords)
                state.SkipWithError("wrong record count");
            return ms;
        },
        [&] {
            const auto started = std::chrono::steady_clock::now();
            const core::RestResult result =
                QCoro::waitFor(api.get(QStringLiteral("apitest"), QStringLiteral("all/") + kClass));
            const double ms = benchsupport::elapsedMs(started);
            if (!result.success || result.items.size() != kRecords)
                state.SkipWithError("the call failed");
            return ms;
        },
        {.small = "bare_ms", .large = "api_ms"});
    g_figures.bareMs = medians.smallMs;
    g_figures.apiMs = medians.largeMs;
    state.counters["MB"] = double(g_shared.bodyBytes) / 1e6;
}

BENCHMARK(BM_ApiRequestVsBare)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4.0);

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

    benchsupport::StandinThread server;
    const bool started = server.start([](StandinFixture &fixture) {
        testsupport::addApiTestRoutes(fixture.server());
        seed(fixture);
    });
    if (!started)
        return 2;
    g_shared.listUrl = server.tenantUrl(QStringLiteral("apitest/all/") + kClass);
    g_shared.listRequest = server.signedRequest(g_shared.listUrl);
    // By default both sides read the same replayed bytes, so that they measure the client.
    if (!fromStore && server.replayGet(g_shared.listUrl, kRoutePath).isEmpty())
        return 2;

    {
        const benchsupport::SignedInContext signedIn(server,
                                                     core::ServerRecord(QStringLiteral("_User")));
        benchmark::RunSpecifiedBenchmarks();
    }
    server.stop();

    const double bare = g_figures.bareMs;
    const double api = g_figures.apiMs;
    if (bare <= 0 || api <= 0)
        return 2;
    std::printf("\nbody %.2f MB, %d records (%s)\n", double(g_shared.bodyBytes) / 1e6, kRecords,
                fromStore ? "store route" : "replayed bytes");
    std::printf("median: bare QNetworkAccessManager + QJsonDocument %.1f ms, ApiRequest %.1f ms\n",
                bare, api);
    return benchsupport::printRatio("ApiRequest / bare", api / bare, 1.3) ? 0 : 1;
}
