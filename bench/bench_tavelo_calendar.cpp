// The session calendar from the arrival of a load to its first painted frame, with 10,000
// occurrences over 16 days against 100, in turns. Prints the ratio of the medians (goal: at most
// 3) and the longest stall of the interface thread while the large month arrives and is shown
// (goal: under 50 ms).
//
//   bench_tavelo_calendar

#include "bench_stats.h"
#include "module/tavelo/view/page/dersler_page.h"
#include "stall_meter.h"
#include "widget/branch/branch_notifier.h"
#include "widget_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QListView>
#include <QLoggingCategory>
#include <QScrollBar>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>

namespace {

// Builds two lists of sessions, loads them into one live calendar page through a stubbed call, and
// times or watches what the interface thread does. Both benchmarks go through `Bench::run`, which
// points `next` at a list, starts a load and waits for the page's `loaded` signal. They leave
// their results in `g_figures`, which `main` reads once they have finished to choose the exit
// code. `g_bench` must point to a live bench before either benchmark body runs, because they use
// it unchecked.
const int kSmall = benchsupport::benchSize("SMALL", 100);
const int kLarge = benchsupport::benchSize("LARGE", 10'000);
constexpr double kCalendarRatioGoal = 3.0;

// The content depends only on `i` and today's date, so the small list equals the first entries of
// the large one. Participant numbers never repeat: session 2 gets 6, 7 and 8.
QJsonArray benchSessions(int count)
{
    QJsonArray sessions;
    const QDate first = QDate::currentDate();
    const char *coaches[] = {"Cem Yücel", "Derya Işık", "Tolga Erdem", "Şule Ak"};
    const char *rooms[] = {"Stüdyo A", "PT Odası", "Reformer Salonu"};
    for (int i = 0; i < count; ++i) {
        // Session 100 falls on day 100 % 16 = 4, at hour 6 + 6 = 12 and minute 700 % 60 = 40.
        // Hours stay within 6 to 21, so the latest session, starting at 21:59, still ends on its
        // own day. With 10,000 sessions each day holds 625.
        const QDateTime start(first.addDays(i % 16), QTime(6 + (i / 16) % 16, (i * 7) % 60));
        QJsonArray participants;
        for (int p = 0; p < 3; ++p)
            participants.append(QJsonObject{
                {"customerName", QStringLiteral("Üye %1").arg(i * 3 + p)},
                {"canAttend", p != 2},
                {"warningLevel", p == 0 ? "none" : "low"},
                {"simulatedRemainingCredits", 4},
                {"usedPacket", QJsonObject{{"packetId", "p1"},
                                           {"packetName", "10 Ders"},
                                           {"creditBefore", 5},
                                           {"creditAfter", 4}}},
                {"availablePackages", QJsonArray{QJsonObject{{"packetId", "p1"},
                                                             {"packetName", "10 Ders"},
                                                             {"remainingDays", 20},
                                                             {"remainingCredit", 5}}}}});
        sessions.append(QJsonObject{
            {"id", QStringLiteral("s%1").arg(i)},
            {"type", "lesson"},
            {"startDate", start.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))},
            {"endDate", start.addSecs(3600).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))},
            {"title", QStringLiteral("Ders %1").arg(i)},
            {"coachName", QString::fromUtf8(coaches[i % 4])},
            {"studioName", QString::fromUtf8(rooms[i % 3])},
            {"branchName", "Kadıköy Merkez Şube"},
            {"katilimciSayisi", 3},
            {"kontenjan", 10},
            {"participants", participants}});
    }
    return sessions;
}

// The array is taken by value, so the coroutine owns what it moves into the reply and the bench's
// own list is intact for the next turn.
QCoro::Task<core::RestResult> benchAnswer(QJsonArray sessions)
{
    core::RestResult reply = core::RestResult::ok();
    reply.results = std::move(sessions);
    co_return reply;
}

QCoro::Task<core::RestResult> benchEmpty()
{
    co_return core::RestResult::ok();
}

// The page is a child of `window`, and `window` is declared after `branches`. Members are
// destroyed in reverse order, so the page goes before the notifier it was given a pointer to. Keep
// that order.
struct Bench
{
    widget::BranchNotifier branches;
    QWidget window;
    QJsonArray small = benchSessions(kSmall);
    QJsonArray large = benchSessions(kLarge);
    QJsonArray *next = &small;
    tavelo::DerslerPage *page = nullptr;

    Bench()
    {
        branches.setTesisler({core::ServerRecord(QStringLiteral("Sube"),
                                                 {{"objectId", "b1"}, {"branchName", "Kadıköy"}})});
        branches.presetTesis(branches.tesisler().first());
        window.resize(1366, 768);
        tavelo::DerslerPage::Calls calls;
        // `next` is read when the page asks, not when the call is installed, so changing the
        // pointer is enough to change what the same page loads.
        calls.dersler = [this](tavelo::DerslerQuery) { return benchAnswer(*next); };
        calls.antrenorler = [](std::optional<QString>) { return benchEmpty(); };
        calls.odalar = [](std::optional<QString>) { return benchEmpty(); };
        page = new tavelo::DerslerPage(&branches, calls, {}, &window);
        page->resize(window.size());
        window.show();
        // Any load begun while the page was being set up has to end here; otherwise its `loaded`
        // signal could be taken for the end of the first timed run.
        benchsupport::spinUntil([this] { return !page->isLoading(); });
    }

    //! One load of `sessions`: from the reply's arrival to the painted frame, in milliseconds.
    //! The frame is painted the moment the load is applied, so that whatever else the event loop
    //! turns to before the wait below looks again is not counted on either side.
    double run(QJsonArray &sessions, int expected)
    {
        // Must be set before `load()`, since the stub copies whatever list `next` points to at
        // that moment.
        next = &sessions;
        std::optional<std::chrono::steady_clock::time_point> painted;
        const QMetaObject::Connection paint =
            QObject::connect(page, &tavelo::DerslerPage::loaded, &window, [this, &painted] {
                // `repaint()` paints before it returns, whereas `update()` would only queue the
                // work and the timestamp would miss it.
                window.repaint();
                painted = std::chrono::steady_clock::now();
            });
        const auto started = std::chrono::steady_clock::now();
        page->load();
        benchsupport::spinUntil([&painted] { return painted.has_value(); });
        // The connected lambda holds a reference to the local `painted`, so it must not outlive
        // this call. Leaving it connected would also add one more repaint to each later load.
        QObject::disconnect(paint);
        // The wait can end without a frame, so that is checked before `painted` is dereferenced.
        // The size check catches a page still holding the other list, which would give a plausible
        // but meaningless time.
        if (!painted || page->sessions().size() != expected)
            qFatal("the calendar did not load");
        return std::chrono::duration<double, std::milli>(*painted - started).count();
    }
};

struct Figures
{
    benchsupport::SideMedians load;
    qint64 stallMs = 0;
} g_figures;

Bench *g_bench = nullptr;

// The first large load is run for its side effects and its time is dropped, so neither side of the
// alternating turns pays for first use.
void BM_CalendarLoadToPaint(benchmark::State &state)
{
    g_bench->run(g_bench->large, kLarge); // warms fonts
    g_figures.load = benchsupport::takeTurns(
        state, [] { return g_bench->run(g_bench->small, kSmall); },
        [] { return g_bench->run(g_bench->large, kLarge); });
}

BENCHMARK(BM_CalendarLoadToPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

void BM_CalendarStall(benchmark::State &state)
{
    for (auto _ : state) {
        // The small load replaces the previous iteration's large one, so each measured load starts
        // from a short calendar. The meter is created after it and therefore does not count it.
        g_bench->run(g_bench->small, kSmall);
        benchsupport::StallMeter stalls;
        g_bench->run(g_bench->large, kLarge);
        // Scrolling through the cards of a few columns and along the row, as a user would.
        const auto columns = g_bench->page->columns();
        // At most four columns are scrolled, and fewer if the page has fewer.
        for (int c = 0; c < 4 && c < columns.size(); ++c) {
            for (int step = 0; step < 40; ++step) {
                QScrollBar *bar = columns.at(c)->view()->verticalScrollBar();
                // Forty steps of 300 ask for up to 12,000 in all. The scroll bar clamps at its
                // maximum, so a short column simply stays at its end. Events are processed after
                // each step so that every position gets its own repaint, not just the last.
                bar->setValue(bar->value() + 300);
                QCoreApplication::processEvents();
            }
        }
        // The worst stall over all iterations is kept, because a mean would hide a single long
        // freeze.
        g_figures.stallMs = std::max(g_figures.stallMs, stalls.longestMs());
    }
    state.counters["longest_stall_ms"] = double(g_figures.stallMs);
}

BENCHMARK(BM_CalendarStall)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("stravon.*.debug=false"));
    benchsupport::runWithBench(argc, argv, g_bench);
    // Without a measured load there are no medians to divide, so this leaves before any ratio is
    // printed.
    if (!g_figures.load.measured())
        return 2;
    const bool ratioOk = benchsupport::printSides("load to paint", "occurrences", kSmall, kLarge,
                                                  g_figures.load, 1, kCalendarRatioGoal);
    // Both results are printed before they are combined, so a missed ratio does not hide the stall
    // figure.
    const bool stallOk = benchsupport::printStall("longest stall", g_figures.stallMs);
    return ratioOk && stallOk ? 0 : 1;
}
