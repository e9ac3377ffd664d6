// The vending home's body (the monthly chart and a card per machine) from its reply to its first
// painted frame, three figures from one run:
//  - per card, 300 machines against 3, the sides taking turns (goal: at most 1.5: a card is one
//    painted widget in its member-search trigger, whatever the club holds);
//  - the first frame of 300 machines against a bare QListView + QStringListModel of the same 300
//    names (goal: at most 4);
//  - the longest stall of the interface thread while 300 machines open (goal: under 50 ms).
//
//   bench_otomat_home

#include "bench_stats.h"
#include "module/otomat/view/otomat_home_content.h"
#include "stall_meter.h"
#include "widget_bench.h"

#include <QJsonArray>
#include <QJsonObject>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

const int kLarge = benchsupport::benchSize("LARGE", 300);
const int kSmall = benchsupport::benchSize("SMALL", 3);
constexpr double kPerCardGoal = 1.5;
constexpr double kBareGoal = 4.0;

QString benchName(int i)
{
    return QStringLiteral("Otomat %1 Spor Salonu Girişi").arg(i);
}

//! A home reply of `count` machines (every tenth a v1, every third on MDB) and six months.
QJsonObject benchReply(int count)
{
    QJsonArray v3;
    QJsonArray v1;
    for (int i = 0; i < count; ++i) {
        QJsonObject machine{{QStringLiteral("objectId"), QStringLiteral("otomat%1").arg(i)},
                            {QStringLiteral("connectionType"),
                             i % 3 == 0 ? QStringLiteral("mdb") : QStringLiteral("serial")}};
        if (i % 10 == 9) {
            machine.insert(QStringLiteral("__className"), QStringLiteral("OtomatV1"));
            machine.insert(QStringLiteral("nameSurname"), benchName(i));
            v1.append(machine);
        } else {
            machine.insert(QStringLiteral("__className"), QStringLiteral("Otomat"));
            machine.insert(QStringLiteral("name"), benchName(i));
            v3.append(machine);
        }
    }
    QJsonArray months;
    for (int m = 7; m <= 12; ++m)
        months.append(QJsonObject{{QStringLiteral("ay"), QStringLiteral("2026-%1").arg(m)},
                                  {QStringLiteral("toplam_tutar"), 1000.0 * m}});
    return {{QStringLiteral("v3Otomatlar"), v3},
            {QStringLiteral("v1Otomatlar"), v1},
            {QStringLiteral("aylikSatisOzeti"), months}};
}

struct Bench
{
    QWidget window;
    otomat::OtomatHomePageContent content{{}};
    QJsonObject large = benchReply(kLarge);
    QJsonObject small = benchReply(kSmall);
    QStringList names;

    Bench()
    {
        benchsupport::showWindow(window);
        for (int i = 0; i < kLarge; ++i)
            names.append(benchName(i));
    }

    //! Milliseconds from the reply to the body's first painted frame.
    double open(const QJsonObject &reply, int count)
    {
        return benchsupport::pageToPaint(
            window,
            [&] {
                QWidget *body = content.getBody(&window, reply);
                body->setParent(&window);
                return body;
            },
            [](QWidget *body) { return body->isVisible(); },
            [this, count](QWidget *) { return content.machines().size() == count; },
            "the home did not show its machines");
    }
};

struct Figures
{
    benchsupport::SideMedians perCard;
    double largeMs = 0;
    double bareMs = 0;
    qint64 stallMs = 0;
} g_figures;

Bench *g_bench = nullptr;

void BM_PerCardLargeVsSmall(benchmark::State &state)
{
    g_bench->open(g_bench->large, kLarge); // warms fonts and icons
    g_figures.perCard = benchsupport::takeTurns(
        state, [] { return g_bench->open(g_bench->small, kSmall) / kSmall; },
        [] { return g_bench->open(g_bench->large, kLarge) / kLarge; },
        {.small = "small_ms_per_card", .large = "large_ms_per_card", .perIteration = 1});
}

BENCHMARK(BM_PerCardLargeVsSmall)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

void BM_AgainstBareList(benchmark::State &state)
{
    benchsupport::BareList bare(QSize(1366, 768));
    bare.open(g_bench->names);
    const auto sides = benchsupport::takeTurns(
        state, [&bare] { return bare.open(g_bench->names); },
        [] { return g_bench->open(g_bench->large, kLarge); },
        {.small = "bare_ms", .large = "home_ms"});
    g_figures.bareMs = sides.smallMs;
    g_figures.largeMs = sides.largeMs;
}

BENCHMARK(BM_AgainstBareList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

void BM_Stall(benchmark::State &state)
{
    for (auto _ : state) {
        benchsupport::StallMeter stall;
        g_bench->open(g_bench->large, kLarge);
        g_figures.stallMs = std::max(g_figures.stallMs, stall.longestMs());
    }
    state.counters["longest_stall_ms"] = double(g_figures.stallMs);
}

BENCHMARK(BM_Stall)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runWithBench(argc, argv, g_bench);
    if (!g_figures.perCard.measured() || g_figures.bareMs <= 0)
        return 2;
    const bool perCardOk =
        benchsupport::printSides("median time per card", "machines", kSmall, kLarge,
                                 g_figures.perCard, 3, kPerCardGoal, " machines");
    const bool bareOk = benchsupport::printAgainstBareList(
        "home first frame", kLarge, g_figures.largeMs, g_figures.bareMs, kBareGoal);
    const bool stallOk = benchsupport::printStall("longest stall", g_figures.stallMs);
    return perCardOk && bareOk && stallOk ? 0 : 1;
}
