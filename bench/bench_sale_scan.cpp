// The sale screen taking scanned items: 13 digits and Return as a keyboard-wedge scanner types
// them, the product answered at once, the line added, the cart list repainted and the cart sent
// to a paired customer display. A cart of 500 lines against one of 5, in turns: the time per
// scan (goal: the ratio at most 1.5, as nothing a scan does should walk the whole cart more than
// once) and the longest stall of the interface thread while scanning (goal: under 50 ms).
//
//   bench_sale_scan

#include "bench_stats.h"
#include "core/app_context.h"
#include "module/norvikmarket/controller/norvik_market_ws_server.h"
#include "module/norvikmarket/model/norvik_market_helper.h"
#include "module/norvikmarket/notifier/market_notifier.h"
#include "module/norvikmarket/view/page/sale_body_page.h"
#include "module/norvikmarket/view/page/sale_cart_list.h"
#include "stall_meter.h"
#include "widget_bench.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QNetworkRequest>
#include <QWebSocket>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace norvikmarket;

const int kSmallCart = benchsupport::benchSize("SMALL_CART", 5);
const int kLargeCart = benchsupport::benchSize("LARGE_CART", 500);
// Scans also grow the cart they are timed on: a small run goes from 5 to 45 lines and a large one
// from 500 to 540, so the per-scan figure averages over that growth.
constexpr int kScansPerRun = 40;
constexpr double kScanRatioGoal = 1.5;
const QString kBenchToken = QStringLiteral("bench-display-token-0123456789");

// Pads `i` with zeros to 10 digits behind the 3-digit prefix, which gives the 13 digits of a scan:
// 7 becomes "8690000000007". Expects `i` not to be negative.
QString benchCode(int i)
{
    return QStringLiteral("869%1").arg(i, 10, 10, QChar(u'0'));
}

// Derives the identity from the code alone, so equal codes give the same product and different
// codes give different ones. 4550 kurus is a price of 45.50.
ProductModel benchProduct(const QString &code)
{
    ProductModel product;
    product.objectId = QStringLiteral("urun") + code;
    product.productName = QStringLiteral("Protein Bar Çikolatalı 45 g ") + code.right(4);
    product.productBarcode = code;
    product.price = core::Money::fromKurus(4550);
    product.inSale = true;
    return product;
}

// Has no `co_await`, so the answer is ready as soon as the call returns and no waiting time enters
// the scan figure. The code is taken by value so that the coroutine keeps its own copy.
QCoro::Task<std::optional<ProductModel>> benchLookup(QString code)
{
    co_return benchProduct(code);
}

struct Bench
{
    QWidget window;
    NorvikMarketHelper catalogue;
    MarketNotifier settings;
    NorvikMarketWsServer display;
    QWebSocket client;
    SaleBodyPage *page = nullptr;
    // Starts far above the codes used to fill the cart (0 to 499 for 500 lines) and is not reset
    // between runs, so a scan brings a new product instead of repeating one already in the cart.
    int nextCode = 1'000'000;

    Bench()
    {
        window.resize(1366, 768);
        core::AppContext::instance().mainContext = &window;
        NorvikMarketWsServer::Options options;
        // Port 0 lets the system pick a free port, so the real number can be read from
        // `display.port()` only once `run` has succeeded.
        options.port = 0;
        options.pairingToken = kBenchToken;
        if (!display.run(options))
            qFatal("the customer display did not start");
        QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(display.port())));
        request.setRawHeader("Authorization", "Bearer " + kBenchToken.toUtf8());
        client.open(request);
        // Server and client share this thread, so events must keep running for the handshake to
        // finish. The list is checked again afterwards, which stops the bench rather than timing
        // scans without a display.
        benchsupport::spinUntil([this] { return !display.clientIds().isEmpty(); });
        if (display.clientIds().isEmpty())
            qFatal("the customer display did not pair");

        settings.setTabCount(1);
        SaleBodyPageArgs args;
        args.uuid = QStringLiteral("bench-tab");
        args.isActive = [](const QString &) { return true; };
        args.settings = &settings;
        SaleScreenSeams seams;
        SaleScreenCalls calls;
        calls.productWithBarcode = &benchLookup;
        seams.calls = calls;
        seams.saleCalls = MarketSaleMixin::localCalls();
        seams.catalogue = &catalogue;
        seams.display = &display;
        page = new SaleBodyPage(std::move(args), std::move(seams), &window);
        page->resize(window.size());
        window.show();
        QCoro::waitFor(page->start());
        page->sale().setSelectedKasiyer(
            core::ServerRecord(QStringLiteral("MarketKasiyer"),
                               {{QStringLiteral("objectId"), QStringLiteral("k1")},
                                {QStringLiteral("subeAdi"), QStringLiteral("Merkez")}}));
        page->redraw();
        QCoreApplication::processEvents();
    }

    // `sendEvent` delivers straight to the listener and returns after it has handled the key, so
    // window focus doesn't matter and the event can live on the stack.
    void key(int code, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(page->keyListener(), &press);
    }

    // Accepts digits only, as the key code is computed from the character: '8' gives `Qt::Key_0 +
    // 8`.
    void scan(const QString &code)
    {
        for (const QChar c : code)
            key(Qt::Key_0 + (c.unicode() - '0'), QString(c));
        key(Qt::Key_Return, QStringLiteral("\r"));
        // `repaint` draws at once. `update` would merely queue the drawing, which could then fall
        // outside the timed loop.
        page->cartList()->repaint();
    }

    //! A cart of `lines` lines, then `kScansPerRun` scans of new products; ms per scan.
    double run(int lines)
    {
        page->sale().clearCart();
        for (int i = 0; i < lines; ++i)
            page->sale().addToCart(std::nullopt, benchProduct(benchCode(i)), 1);
        page->onUpdate();
        // Drains the work left by filling the cart before the clock starts.
        QCoreApplication::processEvents();
        const auto started = std::chrono::steady_clock::now();
        for (int i = 0; i < kScansPerRun; ++i)
            scan(benchCode(nextCode++));
        const double perScan = benchsupport::elapsedMs(started) / kScansPerRun;
        // Counted before events run again, so the lines must have been added while the keys were
        // handled: 500 lines and 40 scans must give 540.
        if (page->sale().cart().items.size() != lines + kScansPerRun)
            qFatal("a scan was lost");
        // Finishes what the scans left queued, so that it isn't charged to the next run, which may
        // be the other cart size.
        QCoreApplication::processEvents();
        return perScan;
    }
};

struct Figures
{
    benchsupport::SideMedians scan;
    qint64 stallMs = 0;
} g_figures;

// Stays null until `main` passes it to `runWithBench`, because `Bench` holds a widget and a widget
// can't be built before the application object. The benchmarks use it unchecked.
Bench *g_bench = nullptr;

void BM_ScanLargeVsSmall(benchmark::State &state)
{
    g_bench->run(kLargeCart); // warms fonts and icons
    g_figures.scan = benchsupport::takeTurns(
        state, [] { return g_bench->run(kSmallCart); }, [] { return g_bench->run(kLargeCart); },
        {.small = "small_ms_per_scan", .large = "large_ms_per_scan", .perIteration = kScansPerRun});
}

BENCHMARK(BM_ScanLargeVsSmall)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

// Scans into the large cart with the interface thread's timer running, each scan reaching the
// screen before the next one.
void BM_ScanStall(benchmark::State &state)
{
    for (auto _ : state) {
        g_bench->page->sale().clearCart();
        for (int i = 0; i < kLargeCart; ++i)
            g_bench->page->sale().addToCart(std::nullopt, benchProduct(benchCode(i)), 1);
        g_bench->page->onUpdate();
        QCoreApplication::processEvents();
        // Created after the cart is filled and drawn, so that adding 500 lines doesn't count as a
        // stall.
        benchsupport::StallMeter stalls;
        for (int i = 0; i < kScansPerRun; ++i) {
            g_bench->scan(benchCode(g_bench->nextCode++));
            QCoreApplication::processEvents();
        }
        g_figures.stallMs = std::max(g_figures.stallMs, stalls.longestMs());
    }
    state.counters["longest_stall_ms"] = double(g_figures.stallMs);
}

BENCHMARK(BM_ScanStall)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// Exits with 2 if the scan benchmark gave no figures, 1 if a goal was missed and 0 if both were
// met.
int main(int argc, char **argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("stravon.norvikmarket.*.debug=false"));
    benchsupport::runWithBench(argc, argv, g_bench);
    if (!g_figures.scan.measured())
        return 2;
    const bool ratioOk =
        benchsupport::printSides("median time per scan", "lines", kSmallCart, kLargeCart,
                                 g_figures.scan, 3, kScanRatioGoal, " lines");
    // Stored before the return so that the stall is printed even when the ratio fails; calling it
    // inside `&&` would skip it.
    const bool stallOk = benchsupport::printStall("longest stall", g_figures.stallMs);
    return ratioOk && stallOk ? 0 : 1;
}
