// The food form opened on a food with every chip chosen (all cuisines, diet types, goals, meal
// kinds, health conditions and allergens: about 500 chips drawn chosen) and on an empty one, in
// turns: the time from opening the page to its first paint. Prints the ratio of the medians
// (goal: at most 1.5: the chips are light painted buttons in flow layouts, and a chosen chip
// costs no more than a plain one).
//
//   bench_diyetisyen_besin_form

#include "bench_stats.h"
#include "module/diyetisyen/model/plan_helper.h"
#include "module/diyetisyen/notifier/besin_ekle_notifier.h"
#include "module/diyetisyen/view/page/besin_ekle_page.h"
#include "widget_bench.h"

#include <QJsonArray>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using diyetisyen::PlanHelper;

constexpr double kFormRatioGoal = 1.5;

QJsonArray benchCodes(const QString &table)
{
    QJsonArray codes;
    for (const auto &row : PlanHelper::keysOf(table))
        codes.append(row.first);
    return codes;
}

core::ServerRecord benchFood(bool everything)
{
    QJsonObject food{{QStringLiteral("objectId"), QStringLiteral("b1")},
                     {QStringLiteral("name"), QStringLiteral("Mercimek çorbası")},
                     {QStringLiteral("customFood"), true},
                     {QStringLiteral("categoryId"), QStringLiteral("k1")}};
    if (everything) {
        food.insert(QStringLiteral("cuisineTypes"), benchCodes(QStringLiteral("cuisine")));
        food.insert(QStringLiteral("dietTypes"), benchCodes(QStringLiteral("diet")));
        food.insert(QStringLiteral("suitableForGoals"), benchCodes(QStringLiteral("goal")));
        food.insert(QStringLiteral("mealTypes"),
                    QJsonArray{"breakfast", "lunch", "dinner", "snack", "dessert", "beverage"});
        food.insert(QStringLiteral("healthConditions"), benchCodes(QStringLiteral("health")));
        food.insert(QStringLiteral("alerjenler"), benchCodes(QStringLiteral("allergen")));
    }
    return core::ServerRecord(QStringLiteral("Besin"), food);
}

QCoro::Task<core::RestResult> benchPrepare()
{
    core::RestResult result = core::RestResult::ok();
    result.result = QJsonObject{
        {QStringLiteral("kategoriler"),
         QJsonArray{QJsonObject{
             {"__className", "BesinKategori"}, {"objectId", "k1"}, {"name", "Çorbalar"}}}},
        {QStringLiteral("porsiyonlar"),
         QJsonArray{
             QJsonObject{{"__className", "BesinPorsiyon"}, {"objectId", "p1"}, {"name", "Kase"}}}}};
    co_return result;
}

//! Milliseconds from opening the form to its first paint.
double benchOpen(bool everything)
{
    const auto started = std::chrono::steady_clock::now();
    auto *state =
        new diyetisyen::BesinEkleNotifier({.prepare = &benchPrepare, .add = {}, .update = {}});
    state->setSettleDelay(std::chrono::milliseconds(0));
    auto page =
        std::make_unique<diyetisyen::BesinEklePage>(state, benchFood(everything), std::nullopt);
    page->resize(1366, 768);
    page->show();
    benchsupport::spinUntil([&page] { return page->form() != nullptr; });
    page->repaint();
    const double elapsed = benchsupport::elapsedMs(started);
    if (!page->form())
        qFatal("the form did not open");
    return elapsed;
}

benchsupport::SideMedians g_figures;

void BM_FoodFormOpen(benchmark::State &state)
{
    benchOpen(true);
    benchOpen(false);
    g_figures = benchsupport::takeTurns(
        state, [] { return benchOpen(false); }, [] { return benchOpen(true); },
        {.small = "empty_ms", .large = "every_chip_ms"});
}

BENCHMARK(BM_FoodFormOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runSignedInBenchmarks(argc, argv);
    if (!g_figures.measured())
        return 2;
    const double ratio = g_figures.ratio();
    std::printf(
        "\nfood form to first paint: empty %.3f ms, every chip chosen %.3f ms, ratio %.2f\n",
        g_figures.smallMs, g_figures.largeMs, ratio);
    const bool ok = ratio <= kFormRatioGoal;
    std::printf("goal: at most %.2f %s\n", kFormRatioGoal, benchsupport::verdict(ok));
    benchsupport::tableRow({"food form to first paint", "every chip / none",
                            "empty form (" + benchsupport::decimals(g_figures.smallMs, 2) + " ms)",
                            "<= " + benchsupport::decimals(kFormRatioGoal, 2),
                            benchsupport::decimals(ratio, 2)},
                           ok);
    return ok ? 0 : 1;
}
