// A sale at the till, from its request to its answer, in a club whose sold product has 100,000
// stock movements in the till's warehouse and in one whose product has 1,000, in turns. Each
// club is a stand-in of its own in a thread of its own; the sale is a walk-in cash sale of one
// stock-tracked product, booked with its movement, its sale line and its money. Prints the
// ratio of the two medians (goal: at most 1.5: the sale reads the warehouse's count, not its
// history).
//
//   bench_till_sale_stock
//
// Sizes: STRAVON_BENCH_SMALL (1,000 movements), STRAVON_BENCH_LARGE (100,000).

#include "bench_stats.h"
#include "bench_support.h"
#include "standin/record_store.h"
#include "standin/stock_counts.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 1000);
const int kLarge = benchsupport::benchSize("LARGE", 100'000);
constexpr double kTillRatioGoal = 1.5;

const QString kTenant = testsupport::StandinFixture::kDemoAccountNo;
// The demo administrator's cashier account sells from Kadıköy's main warehouse.
const QString kKasiyer = QStringLiteral("kasiyerAdmin1");
const QString kProduct = QStringLiteral("urunSu05lt");
const QString kDepo = QStringLiteral("depoKdkAna");

// `count` movements of the sold product in the till's warehouse, as a busy shop's counts,
// purchases and sales leave them (two in for each out), with the warehouse's figures written
// again from them as the seeder does.
void fillMovements(testsupport::StandinFixture &fixture, int count)
{
    standin::RecordStore &store = fixture.store();
    store.beginWrite();
    qint64 total = 0;
    for (int i = 0; i < count; ++i) {
        const bool out = i % 3 == 2;
        total += out ? -1 : 1;
        store.create(
            kTenant, standin::stockcounts::kMovementClass,
            {{QStringLiteral("productId"), kProduct},
             {QStringLiteral("depoId"), kDepo},
             {QStringLiteral("branchId"), QStringLiteral("subeMerkez")},
             {QStringLiteral("direction"), out ? QStringLiteral("out") : QStringLiteral("in")},
             {QStringLiteral("quantity"), 1},
             {QStringLiteral("totalMiktar"), double(total)},
             {QStringLiteral("price"), 6},
             {QStringLiteral("totalPrice"), 6},
             {QStringLiteral("type"), out ? QStringLiteral("satis") : QStringLiteral("add")},
             {QStringLiteral("source"), out ? QStringLiteral("market") : QStringLiteral("stock")},
             {QStringLiteral("message"),
              out ? QStringLiteral("Market satışı") : QStringLiteral("Stok eklendi")},
             {QStringLiteral("createdUserId"), QStringLiteral("userAdmin1")},
             {QStringLiteral("nameSurname"), QStringLiteral("Ayşe Yılmaz")}});
    }
    standin::stockcounts::rebuild(store, kTenant);
    store.commit();
}

struct Club
{
    benchsupport::StandinThread server{testsupport::StandinFixture::Mode::Plain};
    QUrl saleUrl;
    int sales = 0;

    explicit Club(int movements)
    {
        if (!server.start([movements](testsupport::StandinFixture &fixture) {
                fillMovements(fixture, movements);
            }))
            qFatal("the stand-in did not start");
        saleUrl = server.tenantUrl(QStringLiteral("norvik-market-panel/satis"));
    }

    //! One cash sale of the product: the milliseconds from the request to the answer.
    double sell(QNetworkAccessManager &network)
    {
        const QString key = QStringLiteral("bench-%1").arg(++sales);
        const QJsonObject line{
            {QStringLiteral("product"), QJsonObject{{QStringLiteral("objectId"), kProduct}}},
            {QStringLiteral("amount"), 1},
            {QStringLiteral("price"), 15}};
        const QJsonObject cash{{QStringLiteral("type"), QStringLiteral("nakit")},
                               {QStringLiteral("price"), 15},
                               {QStringLiteral("direction"), QStringLiteral("in")}};
        const QJsonObject body{{QStringLiteral("op"), QStringLiteral("complete")},
                               {QStringLiteral("orderKey"), key},
                               {QStringLiteral("selectedKasiyerId"), kKasiyer},
                               {QStringLiteral("cartModel"),
                                QJsonObject{{QStringLiteral("items"), QJsonArray{line}},
                                            {QStringLiteral("payments"), QJsonArray{cash}},
                                            {QStringLiteral("cari"), QJsonValue::Null}}}};
        QNetworkRequest request = server.signedRequest(saleUrl);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        const QByteArray bytes = QJsonDocument(body).toJson(QJsonDocument::Compact);
        const auto started = std::chrono::steady_clock::now();
        QNetworkReply *reply = network.post(request, bytes);
        QCoro::waitFor(qCoro(reply).waitForFinished());
        const double ms = benchsupport::elapsedMs(started);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray answer = reply->readAll();
        reply->deleteLater();
        if (status != 200)
            qFatal("the sale was refused (%d): %s", status, answer.constData());
        return ms;
    }
};

struct Bench
{
    QNetworkAccessManager network;
    Club small{kSmall};
    Club large{kLarge};
};

benchsupport::SideMedians g_figures;
Bench *g_bench = nullptr;

void BM_TillSaleSmallVsLarge(benchmark::State &state)
{
    // Warms the connections, the prepared statements and the session look-ups of both sides.
    for (int i = 0; i < 3; ++i) {
        g_bench->small.sell(g_bench->network);
        g_bench->large.sell(g_bench->network);
    }
    g_figures = benchsupport::takeTurns(
        state, [] { return g_bench->small.sell(g_bench->network); },
        [] { return g_bench->large.sell(g_bench->network); });
}

BENCHMARK(BM_TillSaleSmallVsLarge)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(41);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runInApp<QCoreApplication>(argc, argv, g_bench);
    if (!g_figures.measured())
        return 2;
    return benchsupport::printSides("median time of a till sale, request to answer",
                                    "stock movements", kSmall, kLarge, g_figures, 2, kTillRatioGoal)
               ? 0
               : 1;
}
