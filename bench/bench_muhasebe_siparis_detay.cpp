// The order detail opening on an order of 1,000 lines, 200 payments and 200 instalments, in
// turns with a bare QTableView over a QStandardItemModel of the same 1,400 rows: from creation
// (the detail answered at once, in memory) to the first frame of the lines painted with rows.
// Prints the ratio of the two medians (goal: at most 1.5).
//
//   bench_muhasebe_siparis_detay

#include "bench_stats.h"
#include "module/muhasebe/view/siparis/siparis_goruntule_page.h"
#include "widget/table/responsive_table.h"
#include "widget_bench.h"

#include <QApplication>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

// Compares the order detail page with a plain table of as many rows, each timed from its creation
// to its first painted frame. Bench holds one window and the prepared reply; openPage and
// openBaseline both empty the window with clear, put their own widget into the same layout and
// spin until an SdPaintWatch sees its viewport painted. takeTurns alternates the two and its
// medians land in g_medians, which main reads once the benchmarks are over.
const int kLines = benchsupport::benchSize("LINES", 1'000);
const int kLinks = benchsupport::benchSize("LINKS", 200);
constexpr double kGoal = 1.5;

// Takes the object by value and returns the changed copy, so a literal can be tagged where it is
// written. A __className already there would be replaced.
QJsonObject sdClass(QJsonObject json, const char *className)
{
    json.insert(QStringLiteral("__className"), QString::fromLatin1(className));
    return json;
}

core::RestResult detailReply()
{
    QJsonArray lines, payments, instalments;
    // Odd lines carry 120 in kalanTutar and 0 in faturalanmisToplamTutar, even lines the reverse,
    // so the two add up to total on each line.
    for (int i = 0; i < kLines; ++i)
        lines.append(sdClass({{"objectId", QStringLiteral("k%1").arg(i)},
                              {"itemName", QStringLiteral("Kalem %1 — aylık üyelik").arg(i)},
                              {"amount", 1 + i % 3},
                              {"unitCode", "C62"},
                              {"birimTutar", 100.0},
                              {"tax", 20},
                              {"totalTax", 20.0},
                              {"total", 120.0},
                              {"kalanTutar", i % 2 ? 120.0 : 0.0},
                              {"faturalanmisToplamTutar", i % 2 ? 0.0 : 120.0}},
                             "MuhasebeSiparisKalem"));
    for (int i = 0; i < kLinks; ++i) {
        // Odd payments name this order, 100 of the 200, and the even ones name another. cancel is
        // set on indexes 0, 17, 34 and so on up to 187, which makes 12.
        payments.append(sdClass({{"paymentId", QStringLiteral("p%1").arg(i)},
                                 {"orderId", i % 2 ? "benchSiparis" : "other"},
                                 {"baglananTutar", 50.0},
                                 {"amount", 75.0},
                                 {"base_date", "2026-12-01T10:00:00.000Z"},
                                 {"source", "nakit"},
                                 {"kasa", QJsonObject{{"name", "Merkez Kasa"}}},
                                 {"cancel", i % 17 == 0}},
                                "OdemeBaglanti"));
        instalments.append(sdClass({{"objectId", QStringLiteral("t%1").arg(i)},
                                    {"orderId", "benchSiparis"},
                                    {"vadeTarih", "2027-01-01T00:00:00.000Z"},
                                    {"baglananToplam", 40.0},
                                    {"tutar", 40.0},
                                    {"baglananOdenenToplam", 0.0},
                                    {"baglananKalanToplam", 40.0}},
                                   "Taksit"));
    }
    const QJsonObject order = sdClass({{"objectId", "benchSiparis"},
                                       {"currencyCode", "TRY"},
                                       {"type", "muhasebe"},
                                       {"orderTotal", 120.0 * kLines},
                                       {"remainder", 1000.0},
                                       {"customer", QJsonObject{{"nameSurname", "Deneme Üye"}}}},
                                      "MuhasebeSiparis");
    core::RestResult reply = core::RestResult::ok();
    reply.result = QJsonObject{{"order", order},
                               {"orderItems", lines},
                               {"payments", payments},
                               {"taksitler", instalments},
                               {"faturalar", QJsonArray()}};
    return reply;
}

struct SdPaintWatch : QObject
{
    // Asked again at each paint, because the widget to watch may not exist when the watch is made.
    // The finder may answer null, which matches no object that receives an event, so the watch
    // just goes on waiting.
    std::function<QWidget *()> viewport;
    bool painted = false;
    explicit SdPaintWatch(std::function<QWidget *()> find)
        : viewport(std::move(find))
    {
        qApp->installEventFilter(this);
    }
    ~SdPaintWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == viewport())
            painted = true;
        return false;
    }
};

struct Bench
{
    QWidget window;
    QVBoxLayout *layout;
    QWidget *shown = nullptr;
    core::RestResult reply = detailReply();

    Bench()
        : layout(new QVBoxLayout(&window))
    {
        window.resize(1366, 768);
        window.show();
        QTest::qWait(50);
    }
    // Both openings call this before they start the clock, so taking down the previous widget is
    // not timed. Deleting null does nothing, which covers the first call, and resetting the
    // pointer keeps the same widget from being deleted twice.
    void clear()
    {
        delete shown;
        shown = nullptr;
        QCoreApplication::processEvents();
    }

    double openPage()
    {
        clear();
        const auto started = std::chrono::steady_clock::now();
        muhasebe::SiparisGoruntulePage::Seams seams;
        const core::RestResult answer = reply;
        // A lambda's captures live in the closure and not in the coroutine frame, so the body may
        // read answer only while the closure lives. It reads it at once, with nothing awaited
        // before co_return; an await added here would need a local copy first.
        seams.calls.detail = [answer](QString) -> QCoro::Task<core::RestResult> {
            co_return answer;
        };
        seams.finansRight = [](const QString &) { return true; };
        auto *page =
            new muhasebe::SiparisGoruntulePage(QStringLiteral("benchSiparis"), seams, &window);
        shown = page;
        SdPaintWatch watch([page]() -> QWidget * {
            widget::ResponsiveTable *table = page->linesTable();
            return table ? table->view()->viewport() : nullptr;
        });
        layout->addWidget(page);
        benchsupport::spinUntil([&watch] { return watch.painted; });
        if (!watch.painted)
            qFatal("the order lines were never painted");
        return benchsupport::elapsedMs(started);
    }

    // The yardstick, shown in the same window and layout as the page. Its clock also covers
    // filling the model, 1,400 rows by 6 columns or 8,400 items, just as the one in openPage
    // covers the construction of the page.
    double openBaseline()
    {
        clear();
        const auto started = std::chrono::steady_clock::now();
        auto *view = new QTableView(&window);
        // The view is the model's parent, so the one delete in clear frees both; setItem in turn
        // hands each item over to the model.
        auto *model = new QStandardItemModel(kLines + 2 * kLinks, 6, view);
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < 6; ++column)
                model->setItem(
                    row, column,
                    new QStandardItem(QStringLiteral("Hücre %1/%2").arg(row).arg(column)));
        // Attached after the filling, so the view does not have to follow 8,400 separate changes.
        view->setModel(model);
        shown = view;
        SdPaintWatch watch([view]() -> QWidget * { return view->viewport(); });
        layout->addWidget(view);
        benchsupport::spinUntil([&watch] { return watch.painted; });
        if (!watch.painted)
            qFatal("the bare table was never painted");
        return benchsupport::elapsedMs(started);
    }
};

Bench *g_bench = nullptr;
benchsupport::SideMedians g_medians;

void BM_DetailAgainstBareTable(benchmark::State &state)
{
    g_bench->openPage();
    // The bare table is the small side and the page the large one. main depends on that order when
    // it prints smallMs as the bare table and largeMs as the order detail, so swapping the two
    // functions would turn the result round.
    g_medians = benchsupport::takeTurns(
        state, [] { return g_bench->openBaseline(); }, [] { return g_bench->openPage(); },
        {.small = "bare_table_ms", .large = "order_detail_ms"});
}

BENCHMARK(BM_DetailAgainstBareTable)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runSignedInBenchmarks(argc, argv, [] {
        Bench bench;
        g_bench = &bench;
        benchmark::RunSpecifiedBenchmarks();
        bench.clear();
        g_bench = nullptr;
        return true;
    });
    // Without a measurement there is no ratio to judge, so the exit code is 2; 0 means the goal
    // was met and 1 that it was missed.
    if (!g_medians.measured())
        return 2;
    const double ratio = g_medians.ratio();
    std::printf("\nmedian to the first painted frame: bare table of %d rows %.2f ms, order detail "
                "%.2f ms\nratio %.2f (goal: at most %.2f) %s\n",
                kLines + 2 * kLinks, g_medians.smallMs, g_medians.largeMs, ratio, kGoal,
                ratio <= kGoal ? "OK" : "OVER");
    return ratio <= kGoal ? 0 : 1;
}
