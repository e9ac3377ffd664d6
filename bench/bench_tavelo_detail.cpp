// The session detail page from the arrival of its reply to the first painted frame, with 400
// participants against 4, in turns. Prints the ratio of the medians (goal: at most 2).
//
//   bench_tavelo_detail

#include "bench_stats.h"
#include "module/tavelo/view/seans_detay_page.h"
#include "widget_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kSmall = 4;
constexpr int kLarge = 400;
constexpr double kDetailRatioGoal = 2.0;

QJsonObject benchReply(int count)
{
    QJsonArray participants;
    for (int i = 0; i < count; ++i) {
        QJsonObject p{{"userId", QStringLiteral("m%1").arg(i)},
                      {"nameSurname", QStringLiteral("Katılımcı Adı %1").arg(i)},
                      {"isWoman", i % 2 == 0},
                      {"joinedAt", "2025-03-01T10:00:00.000"},
                      {"createdUser", "Ayşe Yılmaz"},
                      {"availablePackages", QJsonArray{QJsonObject{{"packetName", "10 Ders"}, {"remainingCredit", 5}, {"remainingDays", 20}}}}};
        if (i % 5 == 1)
            p.insert("onaylandi", true), p.insert("katildi", true), p.insert("usedCreditStatus", true);
        if (i % 7 == 2)
            p.insert("isFromRoutine", true);
        if (i % 11 == 3)
            p.insert("isDemo", true);
        participants.append(p);
    }
    return {{"type", "lesson"},
            {"data", QJsonObject{{"cancel", false}, {"closed", false}}},
            {"code", "KOD-1234"},
            {"kontenjan", count + 2},
            {"katilimciSayisi", count},
            {"katilimcilar", participants},
            {"startDate", "2025-03-14T18:00:00.000"},
            {"expiryDate", "2025-03-14T19:00:00.000"},
            {"coachName", "Cem Yücel"},
            {"branchName", "Kadıköy Merkez Şube"},
            {"studioName", "Stüdyo A"},
            {"hizmetAdi", "Mat Pilates"},
            {"title", "Akşam Pilatesi"}};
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
    QJsonObject small = benchReply(kSmall);
    QJsonObject large = benchReply(kLarge);

    Bench()
    {
        window.resize(1366, 768);
        window.show();
    }

    double run(const QJsonObject &reply)
    {
        tavelo::SeansDetayPage::Dialogs dialogs;
        dialogs.detay = [reply](tavelo::SeansKimlik) { return benchAnswer(reply); };
        const auto started = std::chrono::steady_clock::now();
        auto *page = new tavelo::SeansDetayPage({.id = QStringLiteral("s1")}, dialogs, &window);
        page->resize(window.size());
        page->show();
        benchsupport::spinUntil([page] { return !page->isLoading(); });
        window.repaint();
        const double ms = benchsupport::elapsedMs(started);
        if (page->groups().activeCount() + page->groups().passiveCount() == 0)
            qFatal("the detail did not load");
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

void BM_DetailLoadToPaint(benchmark::State &state)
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

BENCHMARK(BM_DetailLoadToPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

} // namespace

int main(int argc, char **argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("stravon.*.debug=false"));
    benchsupport::runSignedInBenchmarks(argc, argv, [] {
        Bench bench;
        g_bench = &bench;
        benchmark::RunSpecifiedBenchmarks();
        g_bench = nullptr;
        return true;
    });
    if (g_figures.smallMs <= 0 || g_figures.largeMs <= 0)
        return 2;
    const double ratio = g_figures.largeMs / g_figures.smallMs;
    const bool ok = ratio <= kDetailRatioGoal;
    std::printf("\nload to paint: %d participants %.1f ms, %d participants %.1f ms\n", kSmall,
                g_figures.smallMs, kLarge, g_figures.largeMs);
    std::printf("ratio %d / %d = %.2f (goal: at most %.2f) %s\n", kLarge, kSmall, ratio,
                kDetailRatioGoal, ok ? "OK" : "OVER");
    return ok ? 0 : 1;
}
