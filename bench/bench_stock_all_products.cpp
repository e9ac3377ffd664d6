// The all-products list from the server's reply to the painted table, against the stand-in in a
// thread of its own (as a remote server would be): a catalogue of 100,000 products side by side
// with one of 1,000, in turns. Both are served by a route of this bench under its own module
// path that pages the catalogue as an indexed database does, so that the figures are the
// client's: reply parsing, the engine's rows, the cells (money, units, colours) and the painted
// page of 30.
//
// Measured: from the moment the reply of the first query reached the page to the table's first
// frame with the 30 rows painted. Prints the medians and the ratio against the 1,000-product
// side of the same run (goal: at most 1.5). As the route pages, both sides show the same 30
// rows; the figure that can fail is the page against a bare client over the same reply: the
// same request, its 30 records as text cells of a plain QTableView (goal: at most 3).
//
//   bench_stock_all_products [--benchmark_min_time=...]

#include "bench_stats.h"
#include "bench_support.h"
#include "core/api/api_request.h"
#include "module/stock/view/page/stock_list_pages.h"
#include "report/view/report_table_view.h"
#include "standin/router.h"
#include "standin/standin_server.h"
#include "widget_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

using testsupport::StandinFixture;

// Both multiplied by STRAVON_BENCH_SCALE.
const int kSmall = benchsupport::benchSize("SMALL", 1'000);
const int kLarge = benchsupport::benchSize("LARGE", 100'000);
constexpr int kPageRows = 30;
//! Only a page of the catalogue is fetched and painted, so its size may cost little: the large
//! side takes at most this many times as long as the small one.
constexpr double kGoal = 1.5;

QString modulePathOf(int count)
{
    return QStringLiteral("bench/urunler-%1").arg(count);
}

std::shared_ptr<std::vector<QJsonObject>> catalogueOf(int count)
{
    auto rows = std::make_shared<std::vector<QJsonObject>>();
    rows->reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        rows->push_back(QJsonObject{{"__className", "Urun"},
                                    {"objectId", QStringLiteral("urun%1").arg(i)},
                                    {"createdAt", "2026-03-01T10:00:00.000Z"},
                                    {"productName", QStringLiteral("Ürün %1").arg(i)},
                                    {"stokKontrol", i % 2 == 0},
                                    {"quantity", i % 50},
                                    {"unitCode", i % 3 == 0 ? "KGM" : "C62"},
                                    {"tax", i % 2 == 0 ? 18 : 8},
                                    {"productAlisFiyat", 10 + i % 90},
                                    {"productPrice", 20 + i % 120},
                                    {"samebranchprice", i % 5 != 0},
                                    {"branchPrice", 25 + i % 100}});
    }
    return rows;
}

void addRoute(StandinFixture &standin, int count)
{
    std::shared_ptr<std::vector<QJsonObject>> rows = catalogueOf(count);
    standin.server().router().add(
        "GET", modulePathOf(count) + QStringLiteral("/urunler"),
        [rows](const standin::RequestContext &context) {
            const qint64 total = qint64(rows->size());
            const qint64 skip = context.query.queryItemValue(QStringLiteral("skip")).toLongLong();
            const qint64 limit = context.query.queryItemValue(QStringLiteral("limit")).toLongLong();
            const qint64 from = std::min(total, skip);
            const qint64 to = limit > 0 ? std::min(total, from + limit) : total;
            QJsonArray items;
            for (qint64 i = from; i < to; ++i)
                items.append(rows->at(std::size_t(i)));
            return standin::ok({{"items", items}, {"totalCount", double(total)}});
        },
        standin::Guard::staff());
}

double measure(int count)
{
    QWidget window;
    window.resize(1366, 900);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the list window was not shown");

    // The same request as the list's own, on this bench's module path; the clock starts when
    // the reply is back.
    auto replied = std::make_shared<std::optional<std::chrono::steady_clock::time_point>>();
    const QString path = modulePathOf(count);
    auto query = [replied, path](stock::TumUrunlerQuery q) -> QCoro::Task<core::RestResult> {
        core::ApiRequest api;
        QJsonObject params{{"limit", q.limit}, {"skip", q.skip}};
        core::RestResult result = co_await api.get(path, QStringLiteral("urunler"), params);
        *replied = std::chrono::steady_clock::now();
        co_return result;
    };
    auto *page = new stock::TumUrunlerPage(nullptr, query);
    layout->addWidget(page);
    report::ReportNotifier &engine = page->reportPage()->engine();
    const auto shown = [&engine, count] {
        return !engine.loading && !engine.error && engine.items.size() == kPageRows &&
               engine.totalCount == count;
    };
    benchsupport::ViewportPaintWatch watch(page->reportPage()->table()->viewport(), shown);
    if (!benchsupport::spinUntil([&watch] { return watch.painted; }, 120'000))
        qFatal("the list of %d was not painted (%s)", count,
               qPrintable(engine.error.value_or(QStringLiteral("no error"))));
    if (!*replied)
        qFatal("no reply was noted");
    return benchsupport::elapsedMs(**replied);
}

benchsupport::SideMedians g_figures;

// The bare side: the same request for the large catalogue's first page, its 30 records as text
// cells in a plain QTableView, timed from the reply to the first painted frame.
double measureBare(int count)
{
    QWidget window;
    benchsupport::showWindow(window, QSize(1366, 900));
    core::ApiRequest api;
    QCoro::Task<core::RestResult> asking = api.get(modulePathOf(count), QStringLiteral("urunler"),
                                                   QJsonObject{{"limit", kPageRows}, {"skip", 0}});
    const core::RestResult result = QCoro::waitFor(std::move(asking));
    const auto replied = std::chrono::steady_clock::now();
    const QJsonArray items = result.result.toObject().value(QLatin1String("items")).toArray();
    if (items.size() != kPageRows)
        qFatal("the bare request got %d products", int(items.size()));
    return benchsupport::bareTableToPaint(window, items,
                                          {"productName", "stokKontrol", "quantity", "unitCode",
                                           "tax", "productAlisFiyat", "productPrice",
                                           "samebranchprice", "branchPrice"},
                                          replied);
}

//! The list's page may take at most this many times the bare table's over the same reply.
constexpr double kBareGoal = 3.0;
double g_bareMs = 0;

void BM_ProductCount(benchmark::State &state)
{
    benchsupport::BareTurns bare([] { return measureBare(kLarge); });
    g_figures = benchsupport::takeTurns(
        state, [] { return measure(kSmall); }, bare.before([] { return measure(kLarge); }));
    g_bareMs = bare.medianMs();
}

BENCHMARK(BM_ProductCount)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runAgainstTwoClubs(argc, argv, kSmall, kLarge, addRoute);

    if (g_figures.smallMs <= 0)
        return 2;
    std::printf("\nall-products list, reply to the painted first page (median): %d %.2f ms, %d "
                "%.2f ms\n",
                kSmall, g_figures.smallMs, kLarge, g_figures.largeMs);
    const bool growthOk = benchsupport::printRatio(kSmall, kLarge, g_figures, kGoal);
    // The server pages the catalogue, so both sides above get the same 30 rows: the figure that
    // can tell a slow page is the one against a bare table over the same reply.
    const bool bareOk = benchsupport::printAgainstBareTable(
        "reply to painted page", std::to_string(kLarge) + " products, 30 shown", g_figures.largeMs,
        g_bareMs, kBareGoal);
    return growthOk && bareOk ? 0 : 1;
}
