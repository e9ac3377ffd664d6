// The invoice view opening on an invoice of 2,000 lines side by side with one of 20, in turns:
// from the page's creation (its detail answered at once, in memory) to the first frame of its
// line list painted with rows. Prints the ratio of the two medians (goal: at most 3: the list
// paints a screenful either way, the rest of the page is the same).
//
//   bench_muhasebe_fatura_goruntule

#include "bench_stats.h"
#include "module/muhasebe/view/page/fatura/fatura_goruntule.h"
#include "widget_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Measures how long an invoice page takes from its construction to the first painted frame that
// has lines. detailReply builds both replies before any timing; Bench keeps one window and swaps
// the page in it, and answered hands the reply over without a network. The benchmark alternates
// the small and the large invoice, reaching Bench through g_bench, and leaves the medians in
// g_figures for main to judge.
const int kSmall = benchsupport::benchSize("SMALL", 20);
const int kLarge = benchsupport::benchSize("LARGE", 2'000);
constexpr double kGoal = 3.0;

core::RestResult detailReply(int lines)
{
    QJsonArray items;
    double total = 0;
    for (int i = 0; i < lines; ++i) {
        // Amounts start at 100, rise by 1.25 and start again after 97 lines. Four lines give 100 +
        // 101.25 + 102.5 + 103.75 = 407.5, the sum that goes into faturaToplami.
        const double amount = 100.0 + (i % 97) * 1.25;
        total += amount;
        items.append(
            QJsonObject{{"objectId", QStringLiteral("k%1").arg(i)},
                        {"itemName", QStringLiteral("Kalem %1 — aylık üyelik ve hizmet").arg(i)},
                        {"unitPrice", amount / 1.2},
                        {"quantity", 1.0 + (i % 3)},
                        {"unitCode", i % 5 ? "C62" : "HUR"},
                        {"total", amount},
                        {"taxRate", i % 4 ? 20 : 10},
                        {"taxAmount", amount - amount / 1.2},
                        {"kalanTutar", 0.0}});
    }
    const QJsonObject fatura{{"__className", "Fatura"}, {"objectId", "benchFatura"},
                             {"status", "draft"},       {"documentType", "eInvoice"},
                             {"currencyCode", "TRY"},   {"invoiceDate", "2026-12-01T10:00:00.000Z"},
                             {"faturaToplami", total},  {"eFaturaStatus", 0}};
    core::RestResult reply = core::RestResult::ok();
    reply.result = QJsonObject{{"fatura", fatura},
                               {"items", items},
                               {"faturaBilgileri", QJsonArray()},
                               {"eFaturaStatus", true},
                               {"eksikKalemler", QJsonArray()}};
    return reply;
}

// Takes the reply by value, so the coroutine frame holds its own copy. A QCoro task starts at once
// and this one never waits for anything, so the result is ready when the call returns.
QCoro::Task<core::RestResult> answered(core::RestResult reply)
{
    co_return reply;
}

struct FgPaintWatch : QObject
{
    explicit FgPaintWatch(QWidget *page)
        : m_page(page)
    {
        qApp->installEventFilter(this);
    }
    ~FgPaintWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Looked up at each paint, because the list need not exist yet when the watch is made.
            // A list view draws its rows in its viewport, so that is the widget to compare, and a
            // frame without rows does not count.
            auto *list = m_page->findChild<QListView *>(QStringLiteral("faturaKalemleri"));
            if (list && watched == list->viewport() && list->model()->rowCount() > 0)
                painted = true;
        }
        return false;
    }
    QWidget *m_page;
    bool painted = false;
};

struct Bench
{
    QWidget window;
    QVBoxLayout *layout;
    muhasebe::FaturaGoruntule *page = nullptr;

    Bench()
        : layout(new QVBoxLayout(&window))
    {
        window.resize(1366, 768);
        window.show();
        QTest::qWait(50);
    }

    // Deletes the old page before the clock starts, so the time covers building, filling and
    // painting the new one. The new page stays open on return, because the benchmark then looks at
    // its line model.
    double open(const core::RestResult &reply)
    {
        delete page;
        page = nullptr;
        QCoreApplication::processEvents();
        const auto started = std::chrono::steady_clock::now();
        page = new muhasebe::FaturaGoruntule(
            QStringLiteral("benchFatura"), [&reply](QString) { return answered(reply); }, &window);
        FgPaintWatch watch(page);
        // The window is already visible, so a new child stays hidden until the layout shows it;
        // without this line no paint would come.
        layout->addWidget(page);
        benchsupport::spinUntil([&watch] { return watch.painted; });
        if (!watch.painted)
            qFatal("the invoice lines were never painted");
        return benchsupport::elapsedMs(started);
    }
};

struct Figures
{
    double smallMs = 0;
    double largeMs = 0;
} g_figures;

Bench *g_bench = nullptr;

void BM_OpenSmallVsLarge(benchmark::State &state)
{
    const core::RestResult small = detailReply(kSmall);
    const core::RestResult large = detailReply(kLarge);
    g_bench->open(large);
    std::vector<double> smallTimes;
    std::vector<double> largeTimes;
    for (auto _ : state) {
        smallTimes.push_back(g_bench->open(small));
        largeTimes.push_back(g_bench->open(large));
        // Relies on the large invoice being opened last in the turn, since page points to the most
        // recent one.
        if (g_bench->page->lineModel()->rowCount() != kLarge)
            state.SkipWithError("the page does not hold every line");
        state.SetIterationTime((smallTimes.back() + largeTimes.back()) / 1000.0);
    }
    g_figures.smallMs = benchsupport::median(smallTimes);
    g_figures.largeMs = benchsupport::median(largeTimes);
    state.counters["small_ms"] = g_figures.smallMs;
    state.counters["large_ms"] = g_figures.largeMs;
}

BENCHMARK(BM_OpenSmallVsLarge)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runSignedInBenchmarks(argc, argv, [] {
        // A widget needs the application object, so Bench is made in this callback and not as a
        // global. The page is deleted and g_bench cleared before bench goes out of scope.
        Bench bench;
        g_bench = &bench;
        benchmark::RunSpecifiedBenchmarks();
        delete bench.page;
        bench.page = nullptr;
        g_bench = nullptr;
        return true;
    });
    if (g_figures.smallMs <= 0 || g_figures.largeMs <= 0)
        return 2;
    const double ratio = g_figures.largeMs / g_figures.smallMs;
    std::printf("\nmedian to the first painted frame: %d lines %.2f ms, %d lines %.2f ms\n"
                "ratio %d / %d = %.2f (goal: at most %.2f) %s\n",
                kSmall, g_figures.smallMs, kLarge, g_figures.largeMs, kLarge, kSmall, ratio, kGoal,
                ratio <= kGoal ? "OK" : "OVER");
    return ratio <= kGoal ? 0 : 1;
}
