// The door board taking 1,000 pushed door states, on a panel of 300 doors and on one of 10, in
// turns: the time per push, each push painted before the next one. A push finds its door through
// the model's index and repaints that one tile, so the ratio of the two medians stays near 1
// (goal: at most 1.5). Also prints the longest stall of the interface thread (goal: under 50 ms).
//
//   bench_cabinet_board

#include "bench_stats.h"
#include "module/cabinet/model/kapak_list_model.h"
#include "module/cabinet/view/page/cabinet_kapak_list_page.h"
#include "stall_meter.h"
#include "widget_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QLoggingCategory>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace {

const int kPushes = benchsupport::benchSize("PUSHES", 1'000);
const int kLargeBoard = benchsupport::benchSize("LARGE_BOARD", 300);
const int kSmallBoard = benchsupport::benchSize("SMALL_BOARD", 10);
constexpr double kRatioGoal = 1.5;

QJsonObject benchDoor(int i)
{
    return QJsonObject{
        {QStringLiteral("objectId"), QStringLiteral("kilit%1").arg(i)},
        {QStringLiteral("name"), QStringLiteral("A-%1").arg(i, 3, 10, QLatin1Char('0'))},
        {QStringLiteral("isRentable"), i % 4 == 0},
        {QStringLiteral("isVip"), i % 9 == 0},
        {QStringLiteral("groupName"), QStringLiteral("Kurumsal Üyeler")},
        {QStringLiteral("__className"), QStringLiteral("kilit")}};
}

core::RestResult benchDoors(int count)
{
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items.append(benchDoor(i));
    core::RestResult reply = core::RestResult::ok();
    reply.result = QJsonObject{{QStringLiteral("items"), items}};
    return reply;
}

//! Push `i` of a run: a door among the first ten (visible on both boards) taken or emptied.
QJsonObject benchPush(int i)
{
    const bool taking = i % 2 == 0;
    return QJsonObject{
        {QStringLiteral("panelId"), QStringLiteral("panelBench")},
        {QStringLiteral("objectId"), QStringLiteral("kilit%1").arg(i % kSmallBoard)},
        {QStringLiteral("isFull"), taking},
        {QStringLiteral("customerName"),
         taking ? QStringLiteral("Üye Adı Soyadı %1").arg(i) : QString()},
        {QStringLiteral("customerId"), taking ? QStringLiteral("u%1").arg(i) : QString()},
        {QStringLiteral("provisionDate"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs)},
        {QStringLiteral("isRented"), false}};
}

struct Bench
{
    QWidget window;
    QVBoxLayout *layout;
    std::vector<QJsonObject> pushes;

    Bench()
        : layout(new QVBoxLayout(&window))
    {
        window.resize(1366, 768);
        window.show();
        QTest::qWait(50);
        for (int i = 0; i < kPushes; ++i)
            pushes.push_back(benchPush(i));
    }

    cabinet::CabinetKapakListPage *board(const core::RestResult &doors,
                                         benchsupport::PushListeners &listeners)
    {
        cabinet::BoardCalls calls;
        calls.load = [&doors](QString) { return benchsupport::answered(doors); };
        calls.subscribe = listeners.subscriber();
        calls.unsubscribe = listeners.unsubscriber();
        auto *page =
            new cabinet::CabinetKapakListPage(QStringLiteral("panelBench"), calls, &window);
        layout->addWidget(page);
        benchsupport::spinUntil([page] { return page->finishedLoads() == 1; });
        QCoreApplication::processEvents();
        return page;
    }

    //! Milliseconds per push on a board of `count` doors, each push painted before the next.
    double run(int count)
    {
        const core::RestResult doors = benchDoors(count);
        benchsupport::PushListeners listeners;
        auto *page = board(doors, listeners);
        if (page->model()->rowCount() != count)
            qFatal("the board did not load");
        const auto started = std::chrono::steady_clock::now();
        listeners.deliver(pushes, [] { QCoreApplication::processEvents(); });
        const double perPush = benchsupport::elapsedMs(started) / kPushes;
        if (!page->model()->door(0)[QStringLiteral("isFull")].toBool())
            qFatal("the pushes did not reach the board");
        delete page;
        QCoreApplication::processEvents();
        return perPush;
    }
};

struct Figures
{
    benchsupport::SideMedians push;
    qint64 stallMs = 0;
} g_figures;

Bench *g_bench = nullptr;

void BM_PushLargeVsSmall(benchmark::State &state)
{
    g_bench->run(kLargeBoard); // warms fonts and icons
    g_figures.push = benchsupport::takeTurns(
        state, [] { return g_bench->run(kSmallBoard); }, [] { return g_bench->run(kLargeBoard); },
        {.small = "small_ms_per_push",
         .large = "large_ms_per_push",
         .perIteration = double(kPushes)});
}

BENCHMARK(BM_PushLargeVsSmall)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

// The large board taking every push with the interface thread's timer running.
void BM_PushStall(benchmark::State &state)
{
    const core::RestResult doors = benchDoors(kLargeBoard);
    for (auto _ : state) {
        const qint64 longest = benchsupport::stallOfPushes(
            [&doors](benchsupport::PushListeners &listeners) {
                return g_bench->board(doors, listeners);
            },
            g_bench->pushes);
        g_figures.stallMs = std::max(g_figures.stallMs, longest);
    }
    state.counters["longest_stall_ms"] = double(g_figures.stallMs);
}

BENCHMARK(BM_PushStall)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // One line per push would drown the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("stravon.cabinet.*=false"));
    benchsupport::runWithBench(argc, argv, g_bench);
    if (!g_figures.push.measured())
        return 2;
    const bool ratioOk =
        benchsupport::printSides("median time per push", "doors", kSmallBoard, kLargeBoard,
                                 g_figures.push, 3, kRatioGoal, " doors");
    const bool stallOk = benchsupport::printStall("longest stall", g_figures.stallMs);
    return ratioOk && stallOk ? 0 : 1;
}
