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

constexpr int kPushes = 1'000;
constexpr double kPassFeedRatioGoal = 1.5;
constexpr qint64 kStallGoalMs = 50;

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

QCoro::Task<core::RestResult> benchAnswer(core::RestResult reply)
{
    co_return reply;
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
        for (int i = 0; i < kPushes; ++i)
            pushes.push_back(benchPass(1000 + i));
    }

    //! A widget loaded with `reply`, then every push painted in turn; milliseconds per push.
    double run(const core::RestResult &reply, int expectedStart)
    {
        std::map<QString, core::WebSocketNotifier::Callback> listeners;
        geciskontrol::LastPassWidget::Calls calls;
        calls.sonGecisler = [&reply] { return benchAnswer(reply); };
        calls.subscribe = [&listeners](const QString &id, core::WebSocketNotifier::Callback cb) {
            listeners[id] = std::move(cb);
        };
        calls.unsubscribe = [&listeners](const QString &id) { listeners.erase(id); };
        calls.isConnected = [] { return true; };
        auto *widget = new geciskontrol::LastPassWidget(calls, &window);
        layout->addWidget(widget);
        benchsupport::spinUntil([widget] { return widget->finishedLoads() == 1; });
        if (widget->model()->rowCount() != expectedStart)
            qFatal("the list did not load");
        QCoreApplication::processEvents();
        const auto started = std::chrono::steady_clock::now();
        for (const QJsonObject &value : pushes) {
            for (const auto &[id, callback] : listeners)
                callback(value);
            widget->listView()->viewport()->repaint();
        }
        const double perPush = benchsupport::elapsedMs(started) / kPushes;
        if (widget->model()->rowCount() != geciskontrol::kPassFeedLimit)
            qFatal("the list does not hold the newest 50");
        delete widget;
        QCoreApplication::processEvents();
        return perPush;
    }
};

struct Figures
{
    double emptyMs = 0;
    double fullMs = 0;
    qint64 stallMs = 0;
} g_figures;

Bench *g_bench = nullptr;

// Both starts take turns in every iteration, so that drift of the machine falls on both.
void BM_PushFullVsEmpty(benchmark::State &state)
{
    const core::RestResult empty = benchReply(0);
    const core::RestResult full = benchReply(geciskontrol::kPassFeedLimit);
    g_bench->run(full, geciskontrol::kPassFeedLimit); // warms fonts and icons
    std::vector<double> emptyTimes;
    std::vector<double> fullTimes;
    for (auto _ : state) {
        emptyTimes.push_back(g_bench->run(empty, 0));
        fullTimes.push_back(g_bench->run(full, geciskontrol::kPassFeedLimit));
        state.SetIterationTime((emptyTimes.back() + fullTimes.back()) * kPushes / 1000.0);
    }
    g_figures.emptyMs = benchsupport::median(emptyTimes);
    g_figures.fullMs = benchsupport::median(fullTimes);
    state.counters["empty_ms_per_push"] = g_figures.emptyMs;
    state.counters["full_ms_per_push"] = g_figures.fullMs;
}

BENCHMARK(BM_PushFullVsEmpty)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

// One push with the interface thread's timer running: how long it stops answering.
void BM_PushStall(benchmark::State &state)
{
    const core::RestResult full = benchReply(geciskontrol::kPassFeedLimit);
    for (auto _ : state) {
        std::map<QString, core::WebSocketNotifier::Callback> listeners;
        geciskontrol::LastPassWidget::Calls calls;
        calls.sonGecisler = [&full] { return benchAnswer(full); };
        calls.subscribe = [&listeners](const QString &id, core::WebSocketNotifier::Callback cb) {
            listeners[id] = std::move(cb);
        };
        calls.unsubscribe = [&listeners](const QString &id) { listeners.erase(id); };
        calls.isConnected = [] { return true; };
        auto *widget = new geciskontrol::LastPassWidget(calls, &g_bench->window);
        g_bench->layout->addWidget(widget);
        benchsupport::spinUntil([widget] { return widget->finishedLoads() == 1; });
        benchsupport::StallMeter stalls;
        for (const QJsonObject &value : g_bench->pushes) {
            for (const auto &[id, callback] : listeners)
                callback(value);
            // Each push reaches the screen before the next one arrives.
            QCoreApplication::processEvents();
        }
        g_figures.stallMs = std::max(g_figures.stallMs, stalls.longestMs());
        delete widget;
        QCoreApplication::processEvents();
    }
    state.counters["longest_stall_ms"] = double(g_figures.stallMs);
}

BENCHMARK(BM_PushStall)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // One line per push would drown the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("stravon.geciskontrol.*.debug=false"));
    benchsupport::runSignedInBenchmarks(argc, argv, [] {
        Bench bench;
        g_bench = &bench;
        benchmark::RunSpecifiedBenchmarks();
        g_bench = nullptr;
        return true;
    });

    if (g_figures.emptyMs <= 0 || g_figures.fullMs <= 0)
        return 2;
    const double ratio = g_figures.fullMs / g_figures.emptyMs;
    const bool ratioOk = ratio <= kPassFeedRatioGoal;
    const bool stallOk = g_figures.stallMs < kStallGoalMs;
    std::printf("\nmedian time per push: starting empty %.3f ms, starting with %d passes %.3f ms\n",
                g_figures.emptyMs, geciskontrol::kPassFeedLimit, g_figures.fullMs);
    std::printf("ratio full / empty = %.2f (goal: at most %.2f) %s\n", ratio, kPassFeedRatioGoal,
                ratioOk ? "OK" : "OVER");
    std::printf("longest stall %lld ms (goal: under %lld ms) %s\n",
                static_cast<long long>(g_figures.stallMs), static_cast<long long>(kStallGoalMs),
                stallOk ? "OK" : "OVER");
    return ratioOk && stallOk ? 0 : 1;
}
