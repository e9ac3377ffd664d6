// The lead board from the arrival of its reply to the first painted frame, for a board of 20,000
// leads against one of 200, in turns. Prints the ratio of the medians (goal: at most 3).
//
//   bench_crm_lead_board

#include "bench_stats.h"
#include "module/crm/notifier/lead/lead_pano_notifier.h"
#include "module/crm/view/lead/lead_kanban_board.h"
#include "support/signed_in_app.h"
#include "widget_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QLoggingCategory>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kSmall = 200;
constexpr int kLarge = 20000;
constexpr double kRatioGoal = 3.0;

const char *kStatuses[] = {"new", "contacted", "qualified", "proposal", "negotiation", "won", "lost"};

QJsonObject benchBoard(int count)
{
    const QDateTime start(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        QJsonObject lead{{"__className", "CrmLead"},
                         {"objectId", QStringLiteral("l%1").arg(i)},
                         {"status", QLatin1String(kStatuses[i % 7])},
                         {"customername", QStringLiteral("Üye %1 Yılmaz").arg(i)},
                         {"customeravatar", QJsonObject{{"uname", "Üye"}, {"isWoman", i % 2 == 0}}},
                         {"createdAt", start.addSecs(-i * 900).toString(Qt::ISODateWithMs)},
                         {"priority", i % 3 == 0 ? "high" : ""},
                         {"category", QJsonObject{{"__className", "LeadKategori"}, {"name", "Sıcak"}}},
                         {"source", QJsonObject{{"__className", "LeadKaynak"}, {"name", "Web sitesi"}}},
                         {"branch", QJsonObject{{"__className", "Sube"}, {"branchName", "Kadıköy Merkez Şube"}}}};
        if (i % 4 != 0)
            lead.insert("ownername", "Nazlı Güneş");
        if (i % 2 == 0)
            lead.insert("description", QStringLiteral("Akşam saatlerini soruyor; aile paketi %1.").arg(i));
        if (i % 3 == 1)
            lead.insert("action", QJsonObject{{"actionDescription", "Takip araması"},
                                              {"status", "pending"},
                                              {"dueDate", start.addDays(i % 20).toString(Qt::ISODateWithMs)}});
        items.append(lead);
    }
    QJsonArray columns;
    for (const char *status : kStatuses)
        columns.append(QLatin1String(status));
    return {{"statusList", columns}, {"items", items}};
}

QCoro::Task<core::RestResult> benchAnswer(QJsonObject reply)
{
    core::RestResult result = core::RestResult::ok();
    result.result = std::move(reply);
    co_return result;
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

    double run(const QJsonObject &board)
    {
        crm::LeadPanoNotifier::setSeam(
            [board](std::function<QCoro::Task<core::RestResult>()>, bool boardLoad) {
                return benchAnswer(boardLoad ? board : QJsonObject());
            });
        const auto started = std::chrono::steady_clock::now();
        auto *page = new crm::LeadKanbanBoard({}, std::nullopt, &window);
        page->resize(window.size());
        page->show();
        // The staged reply may be applied before the constructor returns.
        benchsupport::spinUntil([page] {
            return !page->notifier().isLoading() && page->column(QStringLiteral("new"));
        });
        window.repaint();
        const double ms = benchsupport::elapsedMs(started);
        delete page;
        QCoreApplication::processEvents();
        return ms;
    }
};

struct Figures
{
    double smallMs = 0;
    double largeMs = 0;
} g_figures;

Bench *g_bench = nullptr;

void BM_BoardLoadToPaint(benchmark::State &state)
{
    g_bench->run(g_bench->large);
    std::vector<double> small;
    std::vector<double> large;
    for (auto _ : state) {
        small.push_back(g_bench->run(g_bench->small));
        large.push_back(g_bench->run(g_bench->large));
        state.SetIterationTime((small.back() + large.back()) / 1000.0);
    }
    g_figures.smallMs = benchsupport::median(small);
    g_figures.largeMs = benchsupport::median(large);
    state.counters["small_ms"] = g_figures.smallMs;
    state.counters["large_ms"] = g_figures.largeMs;
}

BENCHMARK(BM_BoardLoadToPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

} // namespace

int main(int argc, char **argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("stravon.*.debug=false\nstravon.lang.warning=false"));
    benchsupport::runSignedInBenchmarks(argc, argv, [] {
        Bench bench;
        g_bench = &bench;
        benchmark::RunSpecifiedBenchmarks();
        g_bench = nullptr;
        crm::LeadPanoNotifier::setSeam({});
        return true;
    });
    if (g_figures.smallMs <= 0 || g_figures.largeMs <= 0)
        return 2;
    const double ratio = g_figures.largeMs / g_figures.smallMs;
    const bool ok = ratio <= kRatioGoal;
    std::printf("\nload to paint: %d leads %.1f ms, %d leads %.1f ms\n", kSmall, g_figures.smallMs,
                kLarge, g_figures.largeMs);
    std::printf("ratio %d / %d = %.2f (goal: at most %.2f) %s\n", kLarge, kSmall, ratio, kRatioGoal,
                ok ? "OK" : "OVER");
    return ok ? 0 : 1;
}
