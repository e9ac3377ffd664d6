// The cash-flow report from its request to the painted table with the summary done, page size
// "all": a club with 100,000 movements in the chosen days side by side with one of 1,000, in
// turns, against the stand-in in a thread of its own (as a remote server would be). Each club is
// a route of this bench under its own module path that answers every movement at once, as the
// report asks with page size "all", so the figures are the client's: the request, the reply's
// parsing, the engine's rows, the summary of every row (on the engine's worker) and the painted
// first screen.
//
// Measured: the report asked again (the framework's "list" button) until the table's frame was
// painted with every row of the new answer held and the summary of all of them applied; each
// club's report is opened and loaded once before. Prints the medians, the time per row of the large
// club against that of the small one (goal: at most 1.5, the work per row staying the same) and the
// longest stall of the interface thread over all the runs (goal: under 50 ms).
//
//   bench_gelir_gider_raporu [--benchmark_min_time=...]

#include "bench_stats.h"
#include "bench_support.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/view/report/gelir_gider_raporlari.h"
#include "report/view/report_table_view.h"
#include "stall_meter.h"
#include "standin/router.h"
#include "standin/standin_server.h"
#include "widget_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using testsupport::StandinFixture;

const int kSmall = benchsupport::benchSize("SMALL", 1'000);
const int kLarge = benchsupport::benchSize("LARGE", 100'000);
//! The time per row of the large club may be at most this many times the small one's.
constexpr double kPerRowGoal = 1.5;

QString modulePathOf(int count)
{
    return QStringLiteral("bench/gelir-gider-%1").arg(count);
}

// One club's movements of today: registers and bank accounts, income of every kind and
// expenses, as the stand-in's cash-flow route writes them.
struct Club
{
    QJsonArray rows;
    core::Money income;
};

std::shared_ptr<Club> clubOf(int count)
{
    auto club = std::make_shared<Club>();
    const QDateTime start(QDate::currentDate(), QTime(0, 0));
    const qint64 step = qMax<qint64>(1, 86'000'000 / count);
    static const QStringList kinds{"ordergympack", "ordercabinetid", "ordergunlukgiris", ""};
    for (int i = 0; i < count; ++i) {
        const bool in = i % 4 != 0;
        const bool bank = i % 3 == 0;
        const qint64 kurus = 2500 + (i % 997) * 13;
        QJsonObject row{
            {"objectId", QStringLiteral("p%1").arg(i)},
            {"base_date", start.addMSecs(step * i).toString(Qt::ISODateWithMs)},
            {"branchname", "Merkez"},
            {"nameSurname", QStringLiteral("Üye %1").arg(i % 997)},
            {"userId", QStringLiteral("uye%1").arg(i % 997)},
            {"note", in ? QStringLiteral("Paket satışı") : QStringLiteral("Gider")},
            {"createdusername", "Personel"},
            {"direction", in ? "in" : "out"},
            {"total", double(kurus) / 100.0},
            {"source", bank ? "bank" : "cash"},
            {"evrakNo", QStringLiteral("E-%1").arg(i)},
            {"extraType", bank ? QJsonValue(i % 2 ? "pos" : "havaleeft") : QJsonValue()},
            {"sanalpos", QJsonValue()},
            {"orderId", i % 5 ? QJsonValue(QStringLiteral("o%1").arg(i)) : QJsonValue()},
            {"odemePlani", QJsonValue()},
            {"ordertype", i % 7 ? QJsonValue("paket") : QJsonValue("market")},
            {"direkuruntip", QJsonValue()},
        };
        if (bank)
            row.insert("bankahesapadi", QStringLiteral("Hesap %1").arg(i % 4));
        else
            row.insert("kasaadi", QStringLiteral("Kasa %1").arg(i % 3));
        const QString kind = kinds.at(i % kinds.size());
        if (!kind.isEmpty())
            row.insert(kind, QStringLiteral("k%1").arg(i));
        if (in)
            club->income += core::Money::fromKurus(kurus);
        club->rows.append(row);
    }
    return club;
}

void addRoute(StandinFixture &standin, const std::shared_ptr<Club> &club, int count)
{
    standin.server().router().add(
        "GET", modulePathOf(count) + QStringLiteral("/gelir-gider-rapor"),
        [club](const standin::RequestContext &) {
            return standin::ok(
                {{"items", club->rows}, {"totalCount", double(club->rows.size())}, {"sum", 0}});
        },
        standin::Guard::staff());
}

long long g_loadStallMs = 0;
std::shared_ptr<Club> g_small;
std::shared_ptr<Club> g_large;

QCoro::Task<core::RestResult> benchQuery(int count, finans::GelirGiderQuery query)
{
    finans::FinansPathRequest request(modulePathOf(count));
    co_return co_await request.getQuery(modulePathOf(count), QStringLiteral("gelir-gider-rapor"),
                                        finans::wire::gelirGiderQuery(query));
}

// A window with the report of one club, opened once; each run asks again (the framework's
// "list" button) and waits for the painted table with the summary of the new answer.
struct Report
{
    QWidget window;
    finans::GenelGelirGiderHareketleriRaporPage *page = nullptr;
    report::ReportPageBase *base = nullptr;
    int count = 0;
    const Club *club = nullptr;

    Report(int rows, const Club &movements)
        : count(rows)
        , club(&movements)
    {
        window.resize(1366, 768);
        (new QVBoxLayout(&window))->setContentsMargins(0, 0, 0, 0);
        page = new finans::GenelGelirGiderHareketleriRaporPage(
            nullptr, nullptr,
            [rows](finans::GelirGiderQuery query) { return benchQuery(rows, std::move(query)); });
        window.layout()->addWidget(page);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the report window was not shown");
        base = page->findChild<report::ReportPageBase *>();
        if (!base)
            qFatal("the cash-flow report has no report page");
        QObject::connect(&base->engine(), &core::ChangeNotifier::changed, &window, [this] {
            if (!base->engine().loading)
                ++answers;
        });
        // Warm: the first answer, its rows and summary.
        if (!benchsupport::spinUntil([this] { return shown(0); }, 120'000))
            qFatal("the cash flow of %d did not load", count);
    }

    bool shown(int answersBefore) const
    {
        report::ReportNotifier &engine = base->engine();
        return answers > answersBefore && !engine.loading && !engine.error &&
               engine.items.size() == count && page->ozet().toplamGelir() == club->income;
    }

    double run()
    {
        report::ReportNotifier &engine = base->engine();
        const int before = answers;
        // Each answer replaces the summary; a stale one would show the same figures, so the run
        // waits for an answer of its own.
        benchsupport::StallMeter stall;
        const auto started = std::chrono::steady_clock::now();
        double ms = 0;
        {
            benchsupport::ViewportPaintWatch watch(base->table()->viewport(),
                                                   [this, before] { return shown(before); });
            page->refresh();
            if (!benchsupport::spinUntil([&watch] { return watch.painted; }, 120'000))
                qFatal("the cash flow of %d was not painted (%s)", count,
                       qPrintable(engine.error.value_or(QStringLiteral("no error"))));
            ms = benchsupport::elapsedMs(started);
        }
        g_loadStallMs = std::max(g_loadStallMs, stall.longestMs());
        if (qEnvironmentVariableIsSet("BENCH_TRACE"))
            std::fprintf(stderr, "cash flow %d: %.1f ms, stall %lld ms\n", count, ms,
                         (long long)stall.longestMs());
        return ms;
    }

    int answers = 0;
};

Report *g_smallReport = nullptr;
Report *g_largeReport = nullptr;

struct Figures
{
    benchsupport::SideMedians opened;
    long long stallMs = 0;
} g_figures;

void BM_CashFlow(benchmark::State &state)
{
    g_figures.opened = benchsupport::takeTurns(
        state, [] { return g_smallReport->run(); }, [] { return g_largeReport->run(); });
    g_figures.stallMs = g_loadStallMs;
}

BENCHMARK(BM_CashFlow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    g_small = clubOf(kSmall);
    g_large = clubOf(kLarge);
    benchsupport::runSignedInBenchmarks(argc, argv, [] {
        benchsupport::StandinThread server;
        if (!server.start([](StandinFixture &standin) {
                addRoute(standin, g_small, kSmall);
                addRoute(standin, g_large, kLarge);
            }))
            qFatal("the stand-in did not start");
        server.signInAdministrator();
        Report small(kSmall, *g_small);
        Report large(kLarge, *g_large);
        g_smallReport = &small;
        g_largeReport = &large;
        benchmark::RunSpecifiedBenchmarks();
        g_smallReport = nullptr;
        g_largeReport = nullptr;
        return true;
    });
    if (g_figures.opened.smallMs <= 0)
        return 2;
    bool ok = true;
    benchsupport::printMedians("cash flow, request to painted table with the summary", "movements",
                               kSmall, kLarge, g_figures.opened, 1);
    const double perRow = (g_figures.opened.largeMs / kLarge) / (g_figures.opened.smallMs / kSmall);
    ok = benchsupport::printRatio(
             "time per row " + std::to_string(kLarge) + " / " + std::to_string(kSmall), perRow,
             kPerRowGoal,
             {"cash flow per row", std::to_string(kLarge) + " / " + std::to_string(kSmall),
              "per row at " + std::to_string(kSmall), "", ""}) &&
         ok;
    ok = benchsupport::printStall("longest interface stall", g_figures.stallMs) && ok;
    return ok ? 0 : 1;
}
