// The session detail page from the arrival of its reply to the first painted frame, with 400
// participants against 4, in turns. Prints the ratio of the medians (goal: at most 2).
//
//   bench_tavelo_detail

#include "bench_stats.h"
#include "module/tavelo/view/page/seans_detay_page.h"
#include "widget_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Builds one reply with few participants and one with many, and opens a new detail page on each in
// a shared window. `Bench::run` supplies the page factory and the conditions that tell when it is
// ready, while the timing itself is left to `pageToPaint`. The medians go to `g_figures`, from
// which `main` derives the exit code.
const int kSmall = benchsupport::benchSize("SMALL", 4);
const int kLarge = benchsupport::benchSize("LARGE", 400);
constexpr double kDetailRatioGoal = 2.0;

// The flags are spread by remainders so that participants differ. Even the four-person reply has
// one of each kind: 0 is plain, 1 is approved and attended, 2 comes from a routine and 3 is a
// demo.
QJsonObject benchReply(int count)
{
    QJsonArray participants;
    for (int i = 0; i < count; ++i) {
        QJsonObject p{{"userId", QStringLiteral("m%1").arg(i)},
                      {"nameSurname", QStringLiteral("Katılımcı Adı %1").arg(i)},
                      {"isWoman", i % 2 == 0},
                      {"joinedAt", "2025-03-01T10:00:00.000"},
                      {"createdUser", "Ayşe Yılmaz"},
                      {"availablePackages", QJsonArray{QJsonObject{{"packetName", "10 Ders"},
                                                                   {"remainingCredit", 5},
                                                                   {"remainingDays", 20}}}}};
        if (i % 5 == 1)
            p.insert("onaylandi", true), p.insert("katildi", true),
                p.insert("usedCreditStatus", true);
        // The three tests are independent, so flags can combine: participant 16 passes the first
        // two, and 366 (remainders 1, 2 and 3) passes all three.
        if (i % 7 == 2)
            p.insert("isFromRoutine", true);
        if (i % 11 == 3)
            p.insert("isDemo", true);
        participants.append(p);
    }
    // The capacity is always two above the participant count, 402 for 400, so neither size
    // describes a full session.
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

    // Each call builds a new page, so construction is repeated for every sample. The reply is
    // copied into the `detay` callback, but `dialogs` is captured by reference, so the factory may
    // only be called while this function is running.
    double run(const QJsonObject &reply)
    {
        tavelo::SeansDetayPage::Dialogs dialogs;
        dialogs.detay = [reply](tavelo::SeansKimlik) { return benchsupport::answeredWith(reply); };
        return benchsupport::pageToPaint(
            window,
            [this, &dialogs] {
                return new tavelo::SeansDetayPage({.id = QStringLiteral("s1")}, dialogs, &window);
            },
            [](tavelo::SeansDetayPage *page) { return !page->isLoading(); },
            [](tavelo::SeansDetayPage *page) {
                // Having stopped loading is not enough, as that can also be true of a page with
                // nobody in it. At least one participant must be in the active or passive group.
                return page->groups().activeCount() + page->groups().passiveCount() > 0;
            },
            "the detail did not load");
    }
};

benchsupport::SideMedians g_figures;

Bench *g_bench = nullptr;

void BM_DetailLoadToPaint(benchmark::State &state)
{
    // An untimed load of the large reply comes first, so that one-time costs do not land in the
    // first measured turn.
    g_bench->run(g_bench->large);
    g_figures = benchsupport::takeTurns(
        state, [] { return g_bench->run(g_bench->small); },
        [] { return g_bench->run(g_bench->large); });
}

// Manual time makes the benchmark report the durations returned by `run` instead of the whole loop
// body.
BENCHMARK(BM_DetailLoadToPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

} // namespace

int main(int argc, char **argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("stravon.*.debug=false"));
    benchsupport::runWithBench(argc, argv, g_bench);
    // Exit code 2 keeps a run that measured nothing apart from one that missed the goal, which
    // gives 1.
    if (!g_figures.measured())
        return 2;
    const bool ok = benchsupport::printSides("load to paint", "participants", kSmall, kLarge,
                                             g_figures, 1, kDetailRatioGoal);
    return ok ? 0 : 1;
}
