// The call list of a group of 10,000 targets, from its reply to the first painted cards and
// then one search keystroke, against a bare QListView over a QStandardItemModel filtered by a
// QSortFilterProxyModel made from the same reply, in turns. Prints the ratios of the medians
// (goal: at most 3 each) and the interface thread's longest stall over the page's runs (goal:
// under 50 ms).
//
//   bench_crm_arama_listesi

#include "bench_stats.h"
#include "module/crm/view/page/arama/arama_listesi_page.h"
#include "stall_meter.h"
#include "support/signed_in_app.h"
#include "widget_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QListView>
#include <QLoggingCategory>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Times two steps on each side, load to paint and one filter keystroke, with every widget built
// afresh in the same window for each run. Bench owns the window and the shared reply, and both of
// its methods return a pair of times and remove their widgets before they end. The page's side
// also runs under a stall meter, whose maximum is collected in Bench and copied to a global for
// main. The exit code is 0 when both ratios and the stall meet their goals.
const int kTargets = benchsupport::benchSize("TARGETS", 10'000);
constexpr double kRatioGoal = 3.0;
// Matches the names made from "Ayşe Yılmaz" and none made from "Mehmet Demir", so the keystroke
// keeps every third target: 3,334 of 10,000.
const QString kKeystroke = QStringLiteral("y");

QJsonObject benchList(int count)
{
    const QDateTime start(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC);
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        QJsonObject entry{{"listItemId", QStringLiteral("h%1").arg(i)},
                          {"customerId", QStringLiteral("m%1").arg(i)},
                          {"customerName", i % 3 == 0 ? QStringLiteral("Ayşe Yılmaz %1").arg(i)
                                                      : QStringLiteral("Mehmet Demir %1").arg(i)}};
        // Every second target has an earlier call, so cards with and without a last message are
        // mixed. The times run backwards by ten minutes per index: target 2 was called at 08:40 on
        // the start day.
        if (i % 2 == 0) {
            entry.insert("lastMessage", QStringLiteral("Akşam tekrar aranacak, not %1.").arg(i));
            entry.insert("lastCallAt", start.addSecs(-i * 600).toString(Qt::ISODateWithMs));
        }
        items.append(entry);
    }
    return {{"items", items}, {"totalCount", count}};
}

struct Bench
{
    QWidget window;
    QJsonObject reply = benchList(kTargets);
    qint64 longestStallMs = 0;

    Bench()
    {
        window.resize(1366, 768);
        window.show();
    }

    // The bare list: the reply's targets as items of a standard model behind a filter proxy.
    benchsupport::TwoSteps bare()
    {
        const auto started = std::chrono::steady_clock::now();
        auto *view = new QListView(&window);
        auto *model = new QStandardItemModel(view);
        auto *proxy = new QSortFilterProxyModel(view);
        proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
        const QJsonArray items = reply.value(QStringLiteral("items")).toArray();
        for (const QJsonValue &value : items) {
            const QJsonObject entry = value.toObject();
            auto *item = new QStandardItem(entry.value(QStringLiteral("customerName")).toString());
            item->setData(entry.value(QStringLiteral("lastMessage")).toString(), Qt::ToolTipRole);
            item->setData(entry.value(QStringLiteral("listItemId")).toString(), Qt::UserRole);
            model->appendRow(item);
        }
        // The proxy gets its source after the rows are in, so it maps them in one pass instead of
        // following 10,000 insertions.
        proxy->setSourceModel(model);
        view->setModel(proxy);
        // Lets the view take the size of one item for all of them, which keeps the baseline's
        // layout cheap.
        view->setUniformItemSizes(true);
        view->resize(window.size());
        view->show();
        benchsupport::settleLayouts();
        // repaint paints before it returns, unlike update, so the time read next includes the
        // paint.
        window.repaint();
        const double firstMs = benchsupport::elapsedMs(started);
        const auto typed = std::chrono::steady_clock::now();
        proxy->setFilterFixedString(kKeystroke);
        window.repaint();
        const double keyMs = benchsupport::elapsedMs(typed);
        // An empty result would make the second paint nearly free and the baseline meaningless, so
        // the run aborts.
        if (proxy->rowCount() == 0)
            qFatal("the bare list found nothing");
        // The model and the proxy are children of the view and go with it. Both times are already
        // taken, so the clean-up is not measured, and the next side finds the window empty.
        delete view;
        QCoreApplication::processEvents();
        benchsupport::settleFreedBlocks();
        return {firstMs, keyMs};
    }

    // The page over the same reply, answered at once.
    benchsupport::TwoSteps page()
    {
        // Started before the page is built and read after the search, so one meter covers
        // construction, load, paint and keystroke.
        const benchsupport::StallMeter meter;
        const QJsonObject answer = reply;
        const auto started = std::chrono::steady_clock::now();
        auto *page = new crm::AramaListesiPage(
            QStringLiteral("g1"), [answer](QString) { return benchsupport::answeredWith(answer); },
            &window);
        page->resize(window.size());
        page->show();
        // The model's total is the sign that the reply has arrived; until then the event loop has
        // to keep running.
        benchsupport::spinUntil([page] { return page->model()->totalCount() == kTargets; });
        benchsupport::settleLayouts();
        window.repaint();
        const double firstMs = benchsupport::elapsedMs(started);
        const auto typed = std::chrono::steady_clock::now();
        // No events are processed between the search and the repaint, so the page has to narrow
        // its list within this call. A search that waited for a timer would still show all rows
        // and end in the qFatal below.
        page->search(kKeystroke);
        window.repaint();
        const double keyMs = benchsupport::elapsedMs(typed);
        if (page->model()->rowCount() == 0 || page->model()->rowCount() == kTargets)
            qFatal("the search did not narrow the list");
        // Keeps the maximum over all runs since the last reset, not the value of the latest run.
        longestStallMs = std::max(longestStallMs, meter.longestMs());
        delete page;
        QCoreApplication::processEvents();
        benchsupport::settleFreedBlocks();
        return {firstMs, keyMs};
    }
};

Bench *g_bench = nullptr;
benchsupport::TwoStepMedians g_figures;
qint64 g_longestStallMs = 0;

void BM_CallListLoadAndSearch(benchmark::State &state)
{
    g_bench->page();
    g_bench->bare();
    // The warm-up run of the page has already recorded a stall; clearing it leaves the measured
    // turns alone in the figure.
    g_bench->longestStallMs = 0;
    g_figures = benchsupport::takeTurnsInTwoSteps(
        state, [] { return g_bench->bare(); }, [] { return g_bench->page(); }, "paint", "search");
    // Copied out so that main does not need Bench once the run is over.
    g_longestStallMs = g_bench->longestStallMs;
}

BENCHMARK(BM_CallListLoadAndSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

} // namespace

int main(int argc, char **argv)
{
    QLoggingCategory::setFilterRules(
        QStringLiteral("stravon.*.debug=false\nstravon.lang.warning=false"));
    benchsupport::runWithBench(argc, argv, g_bench);
    // Both steps must have figures before any ratio is printed; otherwise the exit code is 2.
    if (!g_figures.first.measured() || !g_figures.second.measured())
        return 2;
    std::printf("\n%d targets: reply to first paint: bare list %.2f ms, call list %.2f ms\n",
                kTargets, g_figures.first.smallMs, g_figures.first.largeMs);
    std::printf("%d targets: one search keystroke: bare list %.2f ms, call list %.2f ms\n",
                kTargets, g_figures.second.smallMs, g_figures.second.largeMs);
    const bool paintOk = benchsupport::printRatio("call list / bare list, load to paint",
                                                  g_figures.first.ratio(), kRatioGoal);
    const bool searchOk = benchsupport::printRatio("call list / bare list, one keystroke",
                                                   g_figures.second.ratio(), kRatioGoal);
    const bool stallOk = benchsupport::printStall(
        "longest interface-thread stall of the call list's load and search", g_longestStallMs);
    return paintOk && searchOk && stallOk ? 0 : 1;
}
