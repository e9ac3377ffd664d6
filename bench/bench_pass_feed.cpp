// The live pass list taking 1,000 pushes, starting full (50 passes) and starting empty, in
// turns: the time per push, each push painted before the next one. Prints the ratio of the two
// medians (goal: at most 1.5, as the list never holds more than 50) and the longest stall of the
// interface thread (goal: under 50 ms).
//
//   bench_pass_feed

#include "bench_stats.h"
#include "module/geciskontrol/model/pass_feed.h"
#include "module/geciskontrol/view/widget/last_passes.h"
#include "stall_meter.h"
#include "widget_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// Builds passes and first-load replies as JSON in memory and feeds them to a real LastPassWidget.
// Bench prepares the pushes once; each run creates a widget, waits for its first load, delivers
// the pushes through the listeners the widget was given, and deletes it again. The benchmarks
// reach Bench through g_bench and leave their results in g_figures, which main reads after
// runWithBench has returned.
const int kPushes = benchsupport::benchSize("PUSHES", 1'000);
constexpr double kPassFeedRatioGoal = 1.5;

// The index alone picks the variant, so only the timestamp differs between runs. For i = 1001:
// 1001 % 3 is 2, so the pass goes out; it is odd, so the gender is f; 1001 % 11 is 0, so onError
// is true and data carries an error_message.
QJsonObject benchPass(int i)
{
    const bool in = i % 3 != 2;
    QJsonObject data{{QStringLiteral("direction"), in ? "in" : "out"},
                     {QStringLiteral("gender"), i % 2 ? "f" : "m"},
                     {QStringLiteral("name"), QStringLiteral("Üye Adı Soyadı %1").arg(i)},
                     {QStringLiteral("deviceName"), QStringLiteral("Ana Giriş Turnikesi")},
                     {QStringLiteral("person"),
                      QJsonObject{{QStringLiteral("objectId"), QStringLiteral("u%1").arg(i)}}},
                     {QStringLiteral("packets"),
                      QJsonArray{QJsonObject{
                          {QStringLiteral("packId"), QStringLiteral("p1")},
                          {QStringLiteral("name"), QStringLiteral("Fitness 12 Ay Sınırsız")}}}}};
    if (i % 11 == 0)
        data.insert(QStringLiteral("error_message"), QStringLiteral("Aktif paketi bulunmuyor"));
    return QJsonObject{
        {QStringLiteral("direction"), in ? "in" : "out"},
        {QStringLiteral("onError"), i % 11 == 0},
        {QStringLiteral("createdAt"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {QStringLiteral("userPackId"), QStringLiteral("p1")},
        {QStringLiteral("data"), data}};
}

// A count of 0 gives a successful reply with an empty list, not a failed one. The occupancy
// numbers stay at 20 + 30 = 50 for either count, so the two sides differ only in their passes.
core::RestResult benchReply(int count)
{
    QJsonArray passes;
    for (int i = 0; i < count; ++i)
        passes.append(benchPass(i));
    core::RestResult reply = core::RestResult::ok();
    reply.result = QJsonObject{
        {QStringLiteral("tesisYogunluk"), QJsonObject{{QStringLiteral("female_count"), 20},
                                                      {QStringLiteral("male_count"), 30},
                                                      {QStringLiteral("total_inside"), 50}}},
        {QStringLiteral("sonGecisler"), passes}};
    return reply;
}

struct Bench
{
    QWidget window;
    QVBoxLayout *layout;
    std::vector<QJsonObject> pushes;

    Bench()
        : layout(new QVBoxLayout(&window))
    {
        window.resize(380, 760);
        window.show();
        QTest::qWait(50);
        // Numbering from 1000 keeps the pushed people, u1000 onward, apart from the u0 to u49 of a
        // full reply. Building them here keeps JSON construction out of the timed stretch.
        for (int i = 0; i < kPushes; ++i)
            pushes.push_back(benchPass(1000 + i));
    }

    //! A widget loaded with `reply`, its socket listeners in `listeners`.
    geciskontrol::LastPassWidget *loaded(const core::RestResult &reply,
                                         benchsupport::PushListeners &listeners)
    {
        // The load call holds reply by reference and the subscription calls come from listeners,
        // so both have to outlive the widget.
        geciskontrol::LastPassWidget::Calls calls;
        calls.sonGecisler = [&reply] { return benchsupport::answered(reply); };
        calls.subscribe = listeners.subscriber();
        calls.unsubscribe = listeners.unsubscriber();
        calls.isConnected = [] { return true; };
        auto *widget = new geciskontrol::LastPassWidget(calls, &window);
        layout->addWidget(widget);
        benchsupport::spinUntil([widget] { return widget->finishedLoads() == 1; });
        return widget;
    }

    //! A widget loaded with `reply`, then every push painted in turn; milliseconds per push.
    double run(const core::RestResult &reply, int expectedStart)
    {
        benchsupport::PushListeners listeners;
        auto *widget = loaded(reply, listeners);
        if (widget->model()->rowCount() != expectedStart)
            qFatal("the list did not load");
        // Events left over from the load are handled before the clock starts.
        QCoreApplication::processEvents();
        const auto started = std::chrono::steady_clock::now();
        // repaint() paints at once, where update() could let several pushes share one frame and
        // hide the cost of each.
        listeners.deliver(pushes, [widget] { widget->listView()->viewport()->repaint(); });
        const double perPush = benchsupport::elapsedMs(started) / kPushes;
        // Holds for an empty start only if kPushes is at least the limit: 20 pushes into an empty
        // list would leave 20 rows and abort here.
        if (widget->model()->rowCount() != geciskontrol::kPassFeedLimit)
            qFatal("the list does not hold the newest 50");
        // Deleted while listeners still exists, and after perPush is taken, so the teardown is not
        // counted.
        delete widget;
        QCoreApplication::processEvents();
        return perPush;
    }
};

struct Figures
{
    benchsupport::SideMedians push; // empty start as the small side, full as the large
    qint64 stallMs = 0;
} g_figures;

Bench *g_bench = nullptr;

void BM_PushFullVsEmpty(benchmark::State &state)
{
    const core::RestResult empty = benchReply(0);
    const core::RestResult full = benchReply(geciskontrol::kPassFeedLimit);
    g_bench->run(full, geciskontrol::kPassFeedLimit); // warms fonts and icons
    g_figures.push = benchsupport::takeTurns(
        state, [&] { return g_bench->run(empty, 0); },
        [&] { return g_bench->run(full, geciskontrol::kPassFeedLimit); },
        {.small = "empty_ms_per_push",
         .large = "full_ms_per_push",
         .perIteration = double(kPushes)});
}

BENCHMARK(BM_PushFullVsEmpty)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

// One push with the interface thread's timer running: how long it stops answering.
void BM_PushStall(benchmark::State &state)
{
    const core::RestResult full = benchReply(geciskontrol::kPassFeedLimit);
    for (auto _ : state) {
        const qint64 longest = benchsupport::stallOfPushes(
            [&full](benchsupport::PushListeners &listeners) {
                return g_bench->loaded(full, listeners);
            },
            g_bench->pushes);
        // Keeps the worst stall rather than an average, which would hide a single long freeze.
        g_figures.stallMs = std::max(g_figures.stallMs, longest);
    }
    state.counters["longest_stall_ms"] = double(g_figures.stallMs);
}

BENCHMARK(BM_PushStall)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// Exits with 0 when both goals are met, 1 when either is missed and 2 when the push times were not
// measured.
int main(int argc, char **argv)
{
    // One line per push would drown the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("stravon.geciskontrol.*.debug=false"));
    benchsupport::runWithBench(argc, argv, g_bench);
    if (!g_figures.push.measured())
        return 2;
    std::printf("\nmedian time per push: starting empty %.3f ms, starting with %d passes %.3f ms\n",
                g_figures.push.smallMs, geciskontrol::kPassFeedLimit, g_figures.push.largeMs);
    // Both results are stored before they are combined, so a missed ratio does not keep the stall
    // line from printing. As an example, 0.42 ms full over 0.30 ms empty is 1.4 and passes; 0.48
    // over 0.30 is 1.6 and fails.
    const bool ratioOk =
        benchsupport::printRatio("full / empty", g_figures.push.ratio(), kPassFeedRatioGoal);
    const bool stallOk = benchsupport::printStall("longest stall", g_figures.stallMs);
    return ratioOk && stallOk ? 0 : 1;
}
