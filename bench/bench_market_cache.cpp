// The till's catalogue copy, two figures from one run each, the sides taking turns:
//  - a scanned barcode answered from the copy (through the sale tab's product service) with
//    100,000 products loaded against 1,000 (goal: at most 1.5: the lookup reads one index slot
//    and one packed record, whatever the copy holds). The warm-up pass, timed on its own, makes
//    the records of the codes from their rows; the timed runs answer from the made records;
//  - the start-up load of 100,000 products (the reply's envelope read as the request layer does,
//    the rows read off the interface thread, the indexes built, the previous copy freed) against
//    a bare JSON parse of the same reply (goal: at most 2).
//
//   bench_market_cache

#include "bench_stats.h"
#include "core/api/api_request.h"
#include "module/norvikmarket/model/norvik_market_helper.h"
#include "module/norvikmarket/service/market/market_services.h"
#include "widget_bench.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

using norvikmarket::MarketProductService;
using norvikmarket::NorvikMarketHelper;
using norvikmarket::ProductModel;

const int kSmall = benchsupport::benchSize("SMALL", 1'000);
const int kLarge = benchsupport::benchSize("LARGE", 100'000);
constexpr int kLookupsPerRun = 20'000;
constexpr double kLookupRatioGoal = 1.5;
constexpr double kLoadRatioGoal = 2.0;

QString benchBarcode(int i)
{
    return QStringLiteral("86900%1").arg(i, 8, 10, QChar(u'0'));
}

//! The start-up envelope of `count` products in 40 groups, each product linked to its group.
QByteArray startupReply(int count)
{
    QJsonArray products;
    QJsonArray links;
    for (int i = 0; i < count; ++i) {
        const QString id = QStringLiteral("urun%1").arg(i);
        const QString group = QStringLiteral("grup%1").arg(i % 40);
        QJsonObject row{
            {QStringLiteral("__className"), QStringLiteral("Urun")},
            {QStringLiteral("objectId"), id},
            {QStringLiteral("productName"), QStringLiteral("Cola Zero Kutu 330 ml %1").arg(i)},
            {QStringLiteral("productGroupId"), group},
            {QStringLiteral("productImage"),
             QJsonObject{{QStringLiteral("fileName"), QStringLiteral("urun%1.jpg").arg(i)}}},
            {QStringLiteral("productPrice"), 25.5 + i % 40},
            {QStringLiteral("tax"), 10},
            {QStringLiteral("productAmount"), i % 17},
            {QStringLiteral("remove"), false},
            {QStringLiteral("inSale"), true}};
        // One product in fifty has no barcode.
        if (i % 50 != 0)
            row.insert(QStringLiteral("productBarcode"), benchBarcode(i));
        products.append(row);
        links.append(QJsonObject{{QStringLiteral("__className"), QStringLiteral("KategoriUrun")},
                                 {QStringLiteral("kategoriId"), group},
                                 {QStringLiteral("productId"), id}});
    }
    QJsonArray groups;
    for (int g = 0; g < 40; ++g) {
        groups.append(QJsonObject{{QStringLiteral("objectId"), QStringLiteral("grup%1").arg(g)},
                                  {QStringLiteral("groupName"), QStringLiteral("Grup %1").arg(g)},
                                  {QStringLiteral("enable"), true}});
    }
    const QJsonObject result{{QStringLiteral("products"), products},
                             {QStringLiteral("groups"), groups},
                             {QStringLiteral("kategoriProducts"), links},
                             {QStringLiteral("kasiyer"), QJsonArray()}};
    return QJsonDocument(
               QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("result"), result}})
        .toJson(QJsonDocument::Compact);
}

QCoro::Task<core::RestResult> benchStartup(const QByteArray *reply)
{
    co_return core::readEnvelope(200, *reply, QStringLiteral("bench"));
}

QCoro::Task<> benchRunInit(NorvikMarketHelper *helper, bool *done)
{
    auto loading = helper->init();
    co_await std::move(loading);
    *done = true;
}

//! A copy loaded with `reply`; the time the load took in milliseconds.
double loadInto(NorvikMarketHelper &helper, const QByteArray &reply)
{
    NorvikMarketHelper::Calls calls;
    calls.startup = [&reply](bool) { return benchStartup(&reply); };
    helper.setCalls(calls);
    bool done = false;
    const auto started = std::chrono::steady_clock::now();
    auto running = benchRunInit(&helper, &done);
    benchsupport::spinUntil([&done] { return done; }, 60'000);
    const double ms = benchsupport::elapsedMs(started);
    if (!done)
        qFatal("the start-up load did not finish");
    return ms;
}

struct Loaded
{
    explicit Loaded(int count)
        : reply(startupReply(count))
    {
        loadInto(helper, reply);
        if (helper.productCount() != count)
            qFatal("the copy does not hold the reply");
        std::mt19937 random(count);
        std::uniform_int_distribution<int> pick(0, count - 1);
        for (int i = 0; i < kLookupsPerRun; ++i) {
            int n = pick(random);
            if (n % 50 == 0)
                ++n; // a product with a barcode
            // Every code side by side in one text, each lookup making its code a fresh text
            // from it as a scan does: 20,000 texts made ahead lie wherever the load left room,
            // and reading them charged one copy or the other for its input (two copies of
            // 100,000 products differed by half in one run of three).
            codeAt.push_back(codeTexts.size());
            codeTexts.append(benchBarcode(std::min(n, count - 1)));
        }
        codeAt.push_back(codeTexts.size());
    }

    qsizetype codeCount() const { return qsizetype(codeAt.size()) - 1; }
    QStringView code(qsizetype i) const
    {
        return QStringView(codeTexts).sliced(codeAt[size_t(i)],
                                             codeAt[size_t(i) + 1] - codeAt[size_t(i)]);
    }

    QByteArray reply;
    NorvikMarketHelper helper;
    QString codeTexts;
    std::vector<qsizetype> codeAt;
};

QCoro::Task<> benchLookup(const MarketProductService *service, QString code, int *found)
{
    auto asking = service->getProductWithBarcode(std::move(code));
    const std::optional<ProductModel> product = co_await std::move(asking);
    *found += product ? 1 : 0;
}

//! Milliseconds for every code of `loaded` looked up through a tab's product service.
double lookups(const Loaded &loaded, MarketProductService &service)
{
    int found = 0;
    const auto started = std::chrono::steady_clock::now();
    for (qsizetype i = 0; i < loaded.codeCount(); ++i) {
        // Answered from the copy: the lookup completes before it returns.
        auto looking = benchLookup(&service, loaded.code(i).toString(), &found);
    }
    const double ms = benchsupport::elapsedMs(started);
    if (found != loaded.codeCount())
        qFatal("a barcode was not found in the copy");
    return ms;
}

struct Figures
{
    double smallLookupMs = 0;
    double largeLookupMs = 0;
    double smallFirstMs = 0;
    double largeFirstMs = 0;
    double parseMs = 0;
    double loadMs = 0;
} g_figures;

void BM_BarcodeLookup(benchmark::State &state)
{
    Loaded small(kSmall);
    Loaded large(kLarge);
    MarketProductService smallService(&small.helper);
    MarketProductService largeService(&large.helper);
    // Warms the caches of both sides and makes the records of the codes.
    g_figures.smallFirstMs = lookups(small, smallService);
    g_figures.largeFirstMs = lookups(large, largeService);
    const benchsupport::SideMedians medians = benchsupport::takeTurns(
        state, [&] { return lookups(small, smallService); },
        [&] { return lookups(large, largeService); });
    g_figures.smallLookupMs = medians.smallMs;
    g_figures.largeLookupMs = medians.largeMs;
}

void BM_StartupLoad(benchmark::State &state)
{
    const QByteArray reply = startupReply(kLarge);
    NorvikMarketHelper helper;
    loadInto(helper, reply); // warms the allocator and the thread pool
    // The parsed document stays while the copy loads, as a reply's would.
    QJsonDocument bare;
    const benchsupport::SideMedians medians = benchsupport::takeTurns(
        state,
        [&] {
            bare = QJsonDocument();
            const auto started = std::chrono::steady_clock::now();
            QJsonDocument parsed = QJsonDocument::fromJson(reply);
            const double ms = benchsupport::elapsedMs(started);
            if (!parsed.isObject())
                qFatal("the reply does not parse");
            bare = std::move(parsed);
            return ms;
        },
        [&] {
            const double ms = loadInto(helper, reply);
            if (helper.productCount() != kLarge)
                qFatal("the copy does not hold the reply");
            return ms;
        },
        {.small = "parse_ms", .large = "load_ms"});
    g_figures.parseMs = medians.smallMs;
    g_figures.loadMs = medians.largeMs;
}

BENCHMARK(BM_BarcodeLookup)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);

} // namespace

int main(int argc, char **argv)
{
    // One line per load and lookup would drown the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("stravon.norvikmarket.*=false\n"
                                                    "stravon.api*=false"));
    benchsupport::runSignedInBenchmarks(argc, argv);

    if (g_figures.smallLookupMs <= 0 || g_figures.largeLookupMs <= 0 || g_figures.parseMs <= 0 ||
        g_figures.loadMs <= 0)
        return 2;
    const double loadRatio = g_figures.loadMs / g_figures.parseMs;
    std::printf("\nmedian time of %d barcode lookups: %d products %.3f ms, %d products %.3f ms\n",
                kLookupsPerRun, kSmall, g_figures.smallLookupMs, kLarge, g_figures.largeLookupMs);
    const bool lookupOk = benchsupport::printRatio(kSmall, kLarge, g_figures.smallLookupMs,
                                                   g_figures.largeLookupMs, kLookupRatioGoal);
    std::printf("first lookups, records made from the rows (one pass, no goal): %d products "
                "%.3f ms, %d products %.3f ms\n",
                kSmall, g_figures.smallFirstMs, kLarge, g_figures.largeFirstMs);
    std::printf("median start-up load of %d products %.3f ms, bare JSON parse %.3f ms\n", kLarge,
                g_figures.loadMs, g_figures.parseMs);
    const bool loadOk = benchsupport::printRatio("load / parse", loadRatio, kLoadRatioGoal);
    return lookupOk && loadOk ? 0 : 1;
}
