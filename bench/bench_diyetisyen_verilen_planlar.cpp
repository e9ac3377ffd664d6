// The dietitian's report of plans given ("verilen_planlar") with the page size "all" over a club
// of 100,000 nutrition plans side by side with one of 1,000: two stand-ins in threads of their
// own, each seeded and then filled, straight into its store, with plans for the seeded members
// (every fourth cancelled, completed or passive), the page in a 1366 x 768 window.
//
// The report opens on today (its first query starts at today 00:00:00.000), so what the goal
// speaks of is a club's history growing under the same day: both clubs gave 1,000 plans today
// (SMALL) and the larger one gave the rest on the days before, back over about three years. Both
// pages show the same rows; what grows is what the stand-in must leave out. The seed's own plans
// given today come on top on both sides.
//
// Measured, in five turns each: from the report's request to the painted page (the reply applied
// and the table rendered). Prints the medians and their ratio (goal: at most 1.5) and the longest
// stall of the interface thread over all the runs (goal: under 50 ms).
//
// Beside each side a bare QNetworkAccessManager fetch of the same query (until the reply's bytes
// are in) is timed, and its share of the page's figure is printed: what is left is the client's.
//
//   bench_diyetisyen_verilen_planlar [--benchmark_min_time=...]

#include "bench_stats.h"
#include "bench_support.h"
#include "module/diyetisyen/view/report/diyetisyen_raporlari.h"
#include "report/notifier/report_notifier.h"
#include "report_bench.h"
#include "stall_meter.h"
#include "standin/record_store.h"
#include "standin/users.h"
#include "standin/write_transaction.h"
#include "widget/branch/branch_notifier.h"
#include "widget_bench.h"

#include <QCoroNetworkReply>
#include <QPainter>
#include <QTest>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 1'000);
const int kLarge = benchsupport::benchSize("LARGE", 100'000);
constexpr double kGoal = 1.5;

QString isoText(const QDateTime &moment)
{
    return moment.toString(Qt::ISODateWithMs);
}

// `count` plans over the seeded members of the demo club: `today` of them given today before now,
// the others on the days before.
void addPlans(benchsupport::StandinFixture &standin, int count, int todays)
{
    standin::RecordStore &store = standin.store();
    const QString account = benchsupport::StandinFixture::kDemoAccountNo;
    standin::ListQuery everyone;
    everyone.limit = 100'000;
    QStringList members;
    for (const standin::Record &user : store.list(account, standin::users::kClassName, everyone)) {
        if (!standin::users::isStaff(user) &&
            !user.fields.value(QStringLiteral("isCompany")).toBool() &&
            !user.fields.value(QStringLiteral("isAdmin")).toBool())
            members.append(user.objectId);
    }
    if (members.isEmpty())
        qFatal("the seeded club has no members");
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime today(now.date(), QTime(0, 0));
    const qint64 sinceMidnight = std::max<qint64>(1, today.secsTo(now));
    standin::WriteTransaction transaction(store);
    for (int i = 0; i < count; ++i) {
        const QDateTime given = i < todays
                                    ? today.addSecs(i % sinceMidnight)
                                    : today.addDays(-1 - (i % 1'100)).addSecs((i * 37) % 86'400);
        store.create(account, QStringLiteral("BeslenmePlan"),
                     {{QStringLiteral("customerId"), members.at(i % members.size())},
                      {QStringLiteral("name"), QStringLiteral("Plan %1").arg(i)},
                      {QStringLiteral("gunlukPlan"), true},
                      {QStringLiteral("durationDays"), 30},
                      {QStringLiteral("verilisTarih"), isoText(given)},
                      {QStringLiteral("startDate"), isoText(today.addDays(1))},
                      {QStringLiteral("expiryDate"), isoText(today.addDays(31))},
                      {QStringLiteral("remove"), i % 4 == 1},
                      {QStringLiteral("isComplated"), i % 4 == 2},
                      {QStringLiteral("isActive"), i % 4 != 3}});
    }
    transaction.commit();
}

//! One club: its stand-in and a window with the plans-given report showing every row.
struct Club
{
    benchsupport::StandinThread server;
    widget::BranchNotifier branches;
    QWidget window;
    diyetisyen::VerilenPlanlar *page = nullptr;
    QImage canvas{1366, 768, QImage::Format_ARGB32_Premultiplied};
    int plans = 0;
    //! The rows the page must show at least: the plans given today.
    int todays = 0;
    //! The rows the last run showed.
    qsizetype rows = 0;

    Club(int count, int todays)
        : plans(count)
        , todays(todays)
    {
        if (!server.start([count, todays](benchsupport::StandinFixture &standin) {
                addPlans(standin, count, todays);
            }))
            qFatal("the stand-in of %d plans did not start", count);
        server.signInAdministrator();
        benchsupport::everyBranch(branches);
        page = new diyetisyen::VerilenPlanlar(&branches);
        benchsupport::showInWindow(window, page, canvas.size());
        if (!settle())
            qFatal("the first query did not end");
        page->reportPage()->engine().model()->listLimit = QStringLiteral("all");
        // Warm: the server reads its plans, members and branches once.
        run();
    }

    bool settle() { return benchsupport::settleReport(page->reportPage()->engine()); }

    double run()
    {
        server.signInAdministrator();
        report::ReportNotifier &engine = page->reportPage()->engine();
        const auto start = std::chrono::steady_clock::now();
        benchsupport::StallMeter stall;
        page->refresh();
        if (!settle() || engine.error || engine.items.size() < todays)
            qFatal("the plans given over %d plans failed (%lld rows)", plans,
                   (long long)engine.items.size());
        rows = engine.items.size();
        const long long settleStall = stall.longestMs();
        const double settledMs = benchsupport::elapsedMs(start);
        QPainter painter(&canvas);
        page->render(&painter);
        if (qEnvironmentVariableIsSet("BENCH_TRACE"))
            std::fprintf(stderr,
                         "given %d: %lld rows, settled at %.1f ms with a stall of %lld ms, "
                         "painted %.1f ms\n",
                         plans, (long long)engine.items.size(), settledMs, settleStall,
                         benchsupport::elapsedMs(start));
        return benchsupport::elapsedMs(start);
    }

    //! The page's last query asked again by a bare client, until the reply's bytes are in.
    double bareFetch()
    {
        QUrlQuery query;
        const QJsonObject sent = page->lastQuery();
        for (auto it = sent.begin(); it != sent.end(); ++it)
            query.addQueryItem(it.key(), it.value().toVariant().toString());
        QUrl url = server.tenantUrl(QStringLiteral("diyetisyen/beslenme/rapor/verilen-planlar"));
        url.setQuery(query);
        return benchsupport::bareGet(server.signedRequest(url), "the plans given").ms;
    }
};

struct Figures
{
    benchsupport::SideMedians given;
    double smallBareMs = 0;
    double largeBareMs = 0;
    long long stallMs = 0;
} g_figures;

Club *g_small = nullptr;
Club *g_large = nullptr;

void BM_PlansGiven(benchmark::State &state)
{
    std::vector<double> smallBare;
    std::vector<double> largeBare;
    long long stallMs = 0;
    g_figures.given = benchsupport::takeTurns(
        state,
        [&] {
            smallBare.push_back(g_small->bareFetch());
            return benchsupport::stallWatched(stallMs, [] { return g_small->run(); });
        },
        [&] {
            largeBare.push_back(g_large->bareFetch());
            return benchsupport::stallWatched(stallMs, [] { return g_large->run(); });
        });
    g_figures.smallBareMs = benchsupport::median(smallBare);
    g_figures.largeBareMs = benchsupport::median(largeBare);
    g_figures.stallMs = std::max(g_figures.stallMs, stallMs);
}

BENCHMARK(BM_PlansGiven)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    bool ok = true;
    benchsupport::runSignedInBenchmarks(argc, argv, [&ok] {
        Club small(kSmall, kSmall);
        Club large(kLarge, kSmall);
        benchsupport::runSides(small, large, g_small, g_large);
        // The goal compares pages of the same rows: a side showing more measures something else.
        if (small.rows != large.rows) {
            std::printf("the two pages showed different rows (%lld and %lld)\n",
                        (long long)small.rows, (long long)large.rows);
            ok = false;
        }
        ok = benchsupport::printSides("plans given (all rows), request to painted page", "plans",
                                      kSmall, kLarge, g_figures.given, 2, kGoal) &&
             ok;
        const auto share = [](double bare, double page) {
            return page > 0 ? 100 * bare / page : 0;
        };
        std::printf("stand-in's share (bare fetch of the same query): %d plans %.2f ms (%.0f%%), "
                    "%d plans %.2f ms (%.0f%%)\n",
                    kSmall, g_figures.smallBareMs,
                    share(g_figures.smallBareMs, g_figures.given.smallMs), kLarge,
                    g_figures.largeBareMs, share(g_figures.largeBareMs, g_figures.given.largeMs));
        std::printf("client's part (page minus bare fetch): %d plans %.2f ms, %d plans %.2f ms\n",
                    kSmall, g_figures.given.smallMs - g_figures.smallBareMs, kLarge,
                    g_figures.given.largeMs - g_figures.largeBareMs);
        ok = benchsupport::printStall("longest interface stall", g_figures.stallMs) && ok;
        return true;
    });
    return ok ? 0 : 1;
}
