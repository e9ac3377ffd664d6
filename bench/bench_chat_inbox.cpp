// A push moving an inbox row to the top, in an inbox of 10,000 partners and of 100, in turns:
// the time from the push (for the partner of the last row) until the list was painted with it
// on top. Prints the ratio of the two medians (goal: at most 1.5) and the longest stall of the
// interface thread while pushes arrive (goal: under 50 ms).
//
//   bench_chat_inbox

#include "bench_chat_calls.h"
#include "bench_stats.h"
#include "module/stravonChat/notifier/stravon_chat_notifier.h"
#include "module/stravonChat/view/page/chat_inbox_page.h"
#include "module/stravonChat/view/widget/chat_delegates.h"
#include "stall_meter.h"
#include "widget_bench.h"

#include <QJsonArray>
#include <QListView>
#include <QLoggingCategory>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 100);
const int kLarge = benchsupport::benchSize("LARGE", 10'000);
// Pushes in one run, each for whichever partner is last at that moment.
const int kPushes = benchsupport::benchSize("PUSHES", 40);
constexpr double kRatioGoal = 1.5;

// Row i is i * 90 seconds old, so the rows arrive newest first: p0 on top and the oldest partner
// last. A push stamped with the current time is newer than every row.
core::RestResult inbox(int count)
{
    QJsonArray items;
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < count; ++i)
        items.append(
            QJsonObject{{"objectId", QStringLiteral("last%1").arg(i)},
                        {"partnerId", QStringLiteral("p%1").arg(i)},
                        {"message", QStringLiteral("Son mesaj %1").arg(i)},
                        {"unreadCount", i % 4},
                        {"nameSurname", QStringLiteral("Üye Adı Soyadı %1").arg(i)},
                        {"avatarUrl", QJsonValue()},
                        {"createdAt", start.addSecs(-i * 90).toString(Qt::ISODateWithMs)}});
    core::RestResult reply = core::RestResult::ok();
    reply.result = QJsonObject{{"items", items}};
    return reply;
}

// Here the inbox is the loaded reply and the conversation page a bare success, as no conversation
// is opened.
stravonChat::StravonChatNotifier::Calls calls(const core::RestResult &loaded)
{
    return benchchat::calls(loaded, core::RestResult::ok());
}

struct Inbox
{
    // Stays equal to the row count because pushes come only from partners already in the list;
    // run() finds the last row at size - 1.
    int size;
    std::unique_ptr<stravonChat::ChatInboxPage> page;

    explicit Inbox(int count)
        : size(count)
        , page(std::make_unique<stravonChat::ChatInboxPage>(calls(inbox(count))))
    {
        page->resize(1366, 768);
        page->show();
        stravonChat::ChatPartnerDelegate *cards = page->content()->partnerCards();
        // Both conditions are needed: the end of loading alone does not mean that a card has been
        // drawn, and run() counts on painted cards.
        if (!benchsupport::spinUntil(
                [this, cards] { return !page->state().isLoading() && cards->paintCount() > 0; }))
            qFatal("the inbox of %d did not load (loading %d, painted %d, rows %d)", count,
                   int(page->state().isLoading()), cards->paintCount(),
                   page->state().partners().size());
        // Waits out the full 200 ms. run() takes any newly painted card as the answer to its push,
        // so a late paint from loading would make the first time too short.
        benchsupport::spinUntil([] { return false; }, 200);
    }

    //! Milliseconds from a push for the last row's partner until the list showed it on top.
    double run()
    {
        stravonChat::StravonChatNotifier &state = page->state();
        stravonChat::ChatPartnerDelegate *cards = page->content()->partnerCards();
        std::vector<double> times;
        for (int i = 0; i < kPushes; ++i) {
            // A copy, since the push reorders the list it is read from.
            const QString partner = state.partners().at(size - 1).partnerId;
            // Read before the push, so that only cards painted after it end the wait.
            const int painted = cards->paintCount();
            const auto started = std::chrono::steady_clock::now();
            state.onPush(QJsonObject{
                {"module", "chat"},
                {"value", QJsonObject{{"objectId", QStringLiteral("n%1").arg(i)},
                                      {"sourceUserId", partner},
                                      {"message", "Yeni mesaj"},
                                      {"createdAt", QDateTime::currentDateTimeUtc().toString(
                                                        Qt::ISODateWithMs)}}}});
            // The order is checked as soon as onPush() returns, before the event loop runs again,
            // so the notifier has to move the row within that call. Only the paint is waited for.
            if (state.partners().at(0).partnerId != partner ||
                !benchsupport::spinUntil(
                    [cards, painted] { return cards->paintCount() > painted; }))
                qFatal("the row did not move to the top");
            times.push_back(benchsupport::elapsedMs(started));
        }
        return benchsupport::median(times);
    }
};

struct Figures
{
    benchsupport::SideMedians push;
    qint64 stallMs = 0;
} g_figures;

// No running id is needed, as each run takes the partners it finds at the bottom. With 100 rows
// and 40 pushes, the first run moves p99 to p60, the second p59 to p20, and the third p19 to p0
// and then p99 to p80: after 100 pushes the order is the initial one again.
void BM_PushMovesRow(benchmark::State &state)
{
    Inbox small(kSmall);
    Inbox large(kLarge);
    // The results of these two runs are dropped; they keep first-time costs such as loading fonts
    // out of the medians.
    small.run();
    large.run();
    g_figures.push = benchsupport::takeTurns(
        state, [&] { return small.run(); }, [&] { return large.run(); });
    // Starts after the turns, so the stall figure covers one further run on the large inbox and
    // none of the timed ones.
    benchsupport::StallMeter stalls;
    large.run();
    g_figures.stallMs = stalls.longestMs();
}

BENCHMARK(BM_PushMovesRow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace

int main(int argc, char **argv)
{
    // Set before the benchmarks run, so that info lines logged for pushes do not add to the times.
    QLoggingCategory::setFilterRules(QStringLiteral("stravon.*.info=false"));
    benchsupport::runSignedInBenchmarks(argc, argv);
    // Without medians there is no ratio to judge, so this exit code differs from the 1 of a missed
    // goal.
    if (!g_figures.push.measured())
        return 2;
    const bool ratioOk = benchsupport::printSides("row moved to the top", "partners", kSmall,
                                                  kLarge, g_figures.push, 3, kRatioGoal);
    // Evaluated even when the ratio has missed its goal, so both figures are printed on every
    // measured run.
    const bool stallOk = benchsupport::printStall(
        "longest stall with " + std::to_string(kLarge) + " partners", g_figures.stallMs);
    return ratioOk && stallOk ? 0 : 1;
}
