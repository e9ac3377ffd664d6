// The lead board from the arrival of its reply to the first painted frame with its cards, for a
// board of 200,000 leads (1000 times the base) against one of 200, in turns. Prints the ratio of
// the medians (goal: at most 3). A long board shows its first cards while a worker groups the
// rest: beside the first frame, the time until its columns and counts are whole, and the
// interface thread's longest stall meanwhile (goal: under 50 ms).
//
//   bench_crm_lead_board

#include "bench_stats.h"
#include "module/crm/notifier/lead/lead_pano_notifier.h"
#include "module/crm/view/page/lead/lead_kanban_board.h"
#include "stall_meter.h"
#include "support/signed_in_app.h"
#include "widget_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QListView>
#include <QLoggingCategory>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 200);
const int kLarge = benchsupport::benchSize("LARGE", 200'000);
constexpr double kBoardRatioGoal = 3.0;

const char *kStatuses[] = {"new",         "contacted", "qualified", "proposal",
                           "negotiation", "won",       "lost"};

QJsonObject benchBoard(int count)
{
    const QDateTime start(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        QJsonObject lead{
            {"__className", "CrmLead"},
            {"objectId", QStringLiteral("l%1").arg(i)},
            {"status", QLatin1String(kStatuses[i % 7])},
            {"customername", QStringLiteral("Üye %1 Yılmaz").arg(i)},
            {"customeravatar", QJsonObject{{"uname", "Üye"}, {"isWoman", i % 2 == 0}}},
            {"createdAt", start.addSecs(-i * 900).toString(Qt::ISODateWithMs)},
            {"priority", i % 3 == 0 ? "high" : ""},
            {"category", QJsonObject{{"__className", "LeadKategori"}, {"name", "Sıcak"}}},
            {"source", QJsonObject{{"__className", "LeadKaynak"}, {"name", "Web sitesi"}}},
            {"branch",
             QJsonObject{{"__className", "Sube"}, {"branchName", "Kadıköy Merkez Şube"}}}};
        if (i % 4 != 0)
            lead.insert("ownername", "Nazlı Güneş");
        if (i % 2 == 0)
            lead.insert("description",
                        QStringLiteral("Akşam saatlerini soruyor; aile paketi %1.").arg(i));
        if (i % 3 == 1)
            lead.insert("action", QJsonObject{{"actionDescription", "Takip araması"},
                                              {"status", "pending"},
                                              {"dueDate",
                                               start.addDays(i % 20).toString(Qt::ISODateWithMs)}});
        items.append(lead);
    }
    QJsonArray columns;
    for (const char *status : kStatuses)
        columns.append(QLatin1String(status));
    return {{"statusList", columns}, {"items", items}};
}

// Whether the board's columns show every lead of a finished load (they are filled one a turn).
bool shownWhole(const crm::LeadKanbanBoard &page)
{
    const crm::BoardGroups &groups = page.notifier().groups();
    if (page.notifier().isLoading() || !groups.complete)
        return false;
    for (const QString &key : groups.keys) {
        const QListView *column = page.column(key);
        if (groups.count(key) != (column ? column->model()->rowCount() : 0))
            return false;
    }
    return true;
}

struct Bench
{
    QWidget window;
    QJsonObject small = benchBoard(kSmall);
    QJsonObject large = benchBoard(kLarge);

    Bench()
    {
        window.resize(1366, 768);
        window.show();
    }
    ~Bench() { crm::LeadPanoNotifier::setSeam({}); }

    double run(const QJsonObject &board)
    {
        crm::LeadPanoNotifier::setSeam(
            [board](std::function<QCoro::Task<core::RestResult>()>, bool boardLoad) {
                return benchsupport::answeredWith(boardLoad ? board : QJsonObject());
            });
        const auto started = std::chrono::steady_clock::now();
        auto *page = new crm::LeadKanbanBoard({}, std::nullopt, &window);
        page->resize(window.size());
        page->show();
        // The staged reply may be applied before the constructor returns.
        benchsupport::spinUntil([page] { return page->column(QStringLiteral("new")) != nullptr; });
        // The first frame at the geometry the event loop would paint it at: painted before its
        // layouts settle, the whole board was painted a second time inside the metered wait.
        benchsupport::settleLayouts();
        window.repaint();
        const double firstMs = benchsupport::elapsedMs(started);
        {
            const benchsupport::StallMeter meter;
            benchsupport::spinUntil([page] { return shownWhole(*page); });
            completeMs.push_back(benchsupport::elapsedMs(started));
            longestStallMs = std::max(longestStallMs, meter.longestMs());
        }
        qsizetype grouped = 0;
        for (const QString &key : page->notifier().groups().keys)
            grouped += page->notifier().groups().count(key);
        if (!page->notifier().groups().complete ||
            grouped != board.value(QStringLiteral("items")).toArray().size())
            qFatal("the board did not group every lead");
        delete page;
        QCoreApplication::processEvents();
        return firstMs;
    }

    std::vector<double> completeMs;
    qint64 longestStallMs = 0;
};

benchsupport::SideMedians g_figures;
double g_completeLargeMs = 0;
qint64 g_longestStallMs = 0;

Bench *g_bench = nullptr;

void BM_BoardLoadToPaint(benchmark::State &state)
{
    g_bench->run(g_bench->large);
    g_bench->completeMs.clear();
    g_bench->longestStallMs = 0;
    std::vector<double> largeComplete;
    g_figures = benchsupport::takeTurns(
        state, [] { return g_bench->run(g_bench->small); },
        [&largeComplete] {
            const double ms = g_bench->run(g_bench->large);
            largeComplete.push_back(g_bench->completeMs.back());
            return ms;
        });
    g_completeLargeMs = benchsupport::median(largeComplete);
    g_longestStallMs = g_bench->longestStallMs;
}

BENCHMARK(BM_BoardLoadToPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

} // namespace

int main(int argc, char **argv)
{
    QLoggingCategory::setFilterRules(
        QStringLiteral("stravon.*.debug=false\nstravon.lang.warning=false"));
    benchsupport::runWithBench(argc, argv, g_bench);
    if (!g_figures.measured())
        return 2;
    const bool ratioOk = benchsupport::printSides("load to paint", "leads", kSmall, kLarge,
                                                  g_figures, 1, kBoardRatioGoal);
    std::printf("%d leads grouped whole, columns and counts shown, in %.1f ms (median)\n", kLarge,
                g_completeLargeMs);
    const bool stallOk = benchsupport::printStall(
        "longest interface-thread stall until the board is whole", g_longestStallMs);
    return ratioOk && stallOk ? 0 : 1;
}
