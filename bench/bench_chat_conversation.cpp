// A pushed message reaching the screen in an open conversation of 10,000 messages and of 100,
// in turns: the time from the push until its bubble is painted, per push. Prints the ratio of
// the two medians (goal: at most 1.5) and the longest stall of the interface thread while
// pushes arrive (goal: under 50 ms).
//
//   bench_chat_conversation

#include "bench_chat_calls.h"
#include "bench_stats.h"
#include "module/stravonChat/notifier/stravon_chat_notifier.h"
#include "module/stravonChat/view/page/chat_page.h"
#include "module/stravonChat/view/widget/chat_delegates.h"
#include "stall_meter.h"
#include "widget_bench.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QScrollBar>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 100);
const int kLarge = benchsupport::benchSize("LARGE", 10'000);
// Pushes in one run, and the step by which the ids of the next round move on. Above 1,000, the
// warm-up ids counted from 0 would reach the timed ones, which start at 1000.
const int kPushes = benchsupport::benchSize("PUSHES", 30);
constexpr double kRatioGoal = 1.5;

// A loaded page of `count` messages between "me" and "p1", with ids m0, m1 and so on. The array
// goes into `results`, not under "items" in `result` as the inbox rows do.
core::RestResult page(int count)
{
    QJsonArray results;
    // Messages lie one minute apart from 30 days back, so 10,000 of them end about 23 days ago and
    // a push stamped with the current time is newer than all of them. This holds up to 43,200
    // messages.
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-30);
    for (int i = 0; i < count; ++i) {
        const bool mine = i % 3 == 0;
        results.append(QJsonObject{
            {"objectId", QStringLiteral("m%1").arg(i)},
            {"sourceUserId", mine ? "me" : "p1"},
            {"targetUserId", mine ? "p1" : "me"},
            {"message", i % 5 == 0 ? QStringLiteral("Merhaba, paketimin bitiş tarihini ve dondurma "
                                                    "hakkımı öğrenebilir miyim? Teşekkürler %1")
                                         .arg(i)
                                   : QStringLiteral("Kısa mesaj %1").arg(i)},
            {"file", QJsonValue()},
            {"targetReaded", true},
            {"readed", true},
            {"createdAt", start.addSecs(i * 60).toString(Qt::ISODateWithMs)}});
    }
    core::RestResult reply = core::RestResult::ok();
    reply.results = results;
    return reply;
}

// The loaded page is the answer for whichever partner is asked for; the inbox answers with a bare
// success.
stravonChat::StravonChatNotifier::Calls calls(const core::RestResult &loaded)
{
    return benchchat::calls(core::RestResult::ok(), loaded);
}

// Comes from p1, the partner whose conversation is open. The "push" prefix keeps its id apart from
// the "m" ids of the loaded page, and run() recognises the painted bubble by that id.
QJsonObject pushed(int n)
{
    return {{"module", "chat"},
            {"value", QJsonObject{{"objectId", QStringLiteral("push%1").arg(n)},
                                  {"sourceUserId", "p1"},
                                  {"targetUserId", "me"},
                                  {"message", QStringLiteral("Yeni mesaj %1").arg(n)},
                                  {"createdAt",
                                   QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}}}};
}

struct Conversation
{
    // Declared before the page, which is built on it, so that the page is destroyed first.
    std::unique_ptr<stravonChat::StravonChatNotifier> state;
    std::unique_ptr<stravonChat::ChatPage> view;

    explicit Conversation(const core::RestResult &loaded)
        : state(std::make_unique<stravonChat::StravonChatNotifier>(calls(loaded)))
    {
        state->setDialogMode(true);
        view = std::make_unique<stravonChat::ChatPage>(*state);
        view->resize(900, 700);
        view->show();
        stravonChat::ChatPartnerModel partner;
        partner.partnerId = QStringLiteral("p1");
        QCoro::waitFor(state->starDirectChat(partner));
        stravonChat::ChatMessageView *list = view->messageList();
        // Fully laid out and at the end before the first push.
        if (!benchsupport::spinUntil(
                [list] {
                    // A list without a scroll range already sits at its maximum, so being at the
                    // end proves nothing until the range is above 0. The loaded messages must
                    // therefore be taller than the view, or the wait runs out and the benchmark
                    // aborts.
                    return list->bubbles()->paintCount() > 0 && list->isAtEnd() &&
                           list->verticalScrollBar()->maximum() > 0;
                },
                30'000))
            qFatal("the conversation did not load");
        // The condition is never true, so this waits out the 400 ms and leaves late layout and
        // painting outside the first measurement.
        benchsupport::spinUntil([] { return false; }, 400);
    }

    //! Milliseconds from a push until its bubble was painted, per push.
    double run(int firstPush)
    {
        stravonChat::ChatBubbleDelegate *bubbles = view->messageList()->bubbles();
        std::vector<double> times;
        for (int i = 0; i < kPushes; ++i) {
            // Must be an id this conversation has not painted last, otherwise the wait below could
            // end before the new bubble is drawn.
            const QString id = QStringLiteral("push%1").arg(firstPush + i);
            const auto started = std::chrono::steady_clock::now();
            // The clock already runs here, so the time covers building the JSON, the notifier's
            // handling and the paint.
            state->onPush(pushed(firstPush + i));
            if (!benchsupport::spinUntil([bubbles, &id] { return bubbles->lastPaintedId() == id; }))
                qFatal("message %s of %d not painted (last painted %s, value %d of %d)",
                       qPrintable(id), state->messages().size(),
                       qPrintable(bubbles->lastPaintedId()),
                       view->messageList()->verticalScrollBar()->value(),
                       view->messageList()->verticalScrollBar()->maximum());
            // Taken before the wait for the end of the list, so what remains of the scroll is not
            // counted.
            times.push_back(benchsupport::elapsedMs(started));
            // Let the scroll to the end finish, as the next message comes later in real use.
            benchsupport::spinUntil([this] { return view->messageList()->isAtEnd(); }, 1000);
        }
        return benchsupport::median(times);
    }
};

struct Figures
{
    benchsupport::SideMedians push;
    qint64 stallMs = 0;
} g_figures;

// Both conversations stay open throughout, and each run sends its own another kPushes messages.
// After the warm-up and five rounds the small one has been sent 180 on top of its 100, the large
// one 180 on top of 10,000.
void BM_PushPainted(benchmark::State &state)
{
    Conversation small(page(kSmall));
    Conversation large(page(kLarge));
    small.run(0); // fonts and icons
    large.run(0);
    // Clear of the warm-up ids, which are 0 to 29 with 30 pushes.
    int next = 1000;
    g_figures.push = benchsupport::takeTurns(
        state, [&] { return small.run(next); },
        [&] {
            // Only this side moves `next` on, so both sides use the same ids in a round: 1000 to
            // 1029, then 1030 to 1059. That relies on the small side running first.
            const double ms = large.run(next);
            next += kPushes;
            return ms;
        });

    // Created after the turns, so the meter does not run during the timed pushes. `next` has
    // already moved past the last round, so these ids are new too.
    benchsupport::StallMeter stalls;
    large.run(next);
    g_figures.stallMs = stalls.longestMs();
}

BENCHMARK(BM_PushPainted)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

// Exits with 0 when both goals are met, 1 when one is missed and 2 when there are no medians to
// compare.
int main(int argc, char **argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("stravon.*.info=false"));
    benchsupport::runSignedInBenchmarks(argc, argv);
    if (!g_figures.push.measured())
        return 2;
    // Both results are stored before they are combined; calling the two functions inside the &&
    // would drop the stall line whenever the ratio misses its goal.
    const bool ratioOk = benchsupport::printSides("push painted", "messages", kSmall, kLarge,
                                                  g_figures.push, 2, kRatioGoal);
    const bool stallOk = benchsupport::printStall(
        "longest stall with " + std::to_string(kLarge) + " messages", g_figures.stallMs);
    return ratioOk && stallOk ? 0 : 1;
}
