// The customer query with two custom-field criteria, and the A-Z list of one letter (no paging),
// over a club of 100,000 members side by side with one of 1,000: two stand-ins in threads of
// their own, each seeded and then filled with synthetic members through the test control
// "musteri-synthetic", the pages in a 1366 x 768 window.
//
// Measured, in turns: from the query's request to the painted page (the reply applied and the
// table rendered). Prints the medians and their ratios (goal: at most 2 each) and the longest
// stall of the interface thread over all the runs (goal: under 50 ms).
//
//   bench_customer_lists [--benchmark_min_time=...]

#include "bench_stats.h"
#include "bench_support.h"
#include "module/musteri/view/report/customer_list_page.h"
#include "module/musteri/view/report/musteri_sorgula_page.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/view/report_table_view.h"
#include "report_bench.h"
#include "stall_meter.h"
#include "widget/branch/branch_notifier.h"
#include "widget_bench.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 1'000);
const int kLarge = benchsupport::benchSize("LARGE", 100'000);

//! One club: its stand-in, a window with the query page and one with the A-Z page.
struct Club
{
    benchsupport::StandinThread server;
    widget::BranchNotifier branches;
    QWidget queryWindow;
    QWidget azWindow;
    musteri::MusteriSorgula *query = nullptr;
    musteri::CustomerListPage *az = nullptr;
    QImage canvas{1366, 768, QImage::Format_ARGB32_Premultiplied};
    int members = 0;

    explicit Club(int count)
        : members(count)
    {
        server.startClub(QStringLiteral("musteri-synthetic"), {{QStringLiteral("count"), count}});
        benchsupport::everyBranch(branches);
        query = new musteri::MusteriSorgula(&branches);
        benchsupport::showInWindow(queryWindow, query, canvas.size());
        az = new musteri::CustomerListPage(musteri::CustomerListKind::AZ, &branches);
        benchsupport::showInWindow(azWindow, az, canvas.size());
        if (!benchsupport::settleReport(query->reportPage()->engine()) ||
            !benchsupport::settleReport(az->reportPage()->engine()))
            qFatal("the first queries did not end");
        // Two criteria of the club's own fields: the goal and the consent box.
        musteri::CustomFieldCriteriaPanel *panel = query->criteriaPanel();
        if (!panel)
            qFatal("the club has no criteria panel");
        panel->checkBox(QStringLiteral("kvkk_onay"))->click();
        QComboBox *goal = panel->dropDown(QStringLiteral("hedef_program"));
        const int kondisyon = goal->findData(QStringLiteral("kondisyon"));
        goal->setCurrentIndex(kondisyon);
        emit goal->activated(kondisyon);
        // Warm: the server reads its members and the criteria's columns once.
        runQuery();
        runLetter();
    }

    void paint(QWidget *page)
    {
        QPainter painter(&canvas);
        page->render(&painter);
    }

    double runQuery()
    {
        server.signInAdministrator();
        report::ReportNotifier &engine = query->reportPage()->engine();
        const auto start = std::chrono::steady_clock::now();
        benchsupport::StallMeter stall;
        query->refresh();
        if (!benchsupport::settleReport(engine) || engine.error || engine.items.isEmpty())
            qFatal("the query over %d members failed", members);
        const double settled = benchsupport::elapsedMs(start);
        const long long settleStall = stall.longestMs();
        paint(query);
        if (qEnvironmentVariableIsSet("BENCH_TRACE"))
            std::fprintf(stderr, "query %d: settled %.1f ms (stall %lld), painted %.1f ms\n",
                         members, settled, settleStall, benchsupport::elapsedMs(start));
        return benchsupport::elapsedMs(start);
    }

    double runLetter()
    {
        server.signInAdministrator();
        report::ReportNotifier &engine = az->reportPage()->engine();
        const auto start = std::chrono::steady_clock::now();
        benchsupport::StallMeter stall;
        az->chooseLetter(QStringLiteral("A"));
        if (!benchsupport::settleReport(engine) || engine.error || engine.shownRowCount() == 0)
            qFatal("the A-Z list over %d members failed", members);
        const double settled = benchsupport::elapsedMs(start);
        const long long settleStall = stall.longestMs();
        paint(az);
        if (qEnvironmentVariableIsSet("BENCH_TRACE"))
            std::fprintf(stderr, "letter %d: settled %.1f ms (stall %lld), painted %.1f ms\n",
                         members, settled, settleStall, benchsupport::elapsedMs(start));
        return benchsupport::elapsedMs(start);
    }
};

struct Figures
{
    benchsupport::SideMedians query;
    benchsupport::SideMedians letter;
    long long stallMs = 0;
    qsizetype smallLetterRows = 0;
    qsizetype largeLetterRows = 0;
} g_figures;

Club *g_small = nullptr;
Club *g_large = nullptr;

void BM_QueryWithCriteria(benchmark::State &state)
{
    g_figures.query =
        benchsupport::takeSideTurns(state, g_small, g_large, &Club::runQuery, g_figures.stallMs);
}

void BM_AzLetter(benchmark::State &state)
{
    g_figures.letter =
        benchsupport::takeSideTurns(state, g_small, g_large, &Club::runLetter, g_figures.stallMs);
    g_figures.smallLetterRows = g_small->az->reportPage()->engine().shownRowCount();
    g_figures.largeLetterRows = g_large->az->reportPage()->engine().shownRowCount();
}

BENCHMARK(BM_QueryWithCriteria)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_AzLetter)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runTwoClubs<Club>(
        argc, argv, kSmall, kLarge, g_small, g_large, [](Club &, Club &) {
            bool ok = true;
            ok =
                benchsupport::printSides("query with two custom-field criteria, request to painted "
                                         "page",
                                         "members", kSmall, kLarge, g_figures.query) &&
                ok;
            std::printf("A-Z rows under \"A\": %lld and %lld\n",
                        (long long)g_figures.smallLetterRows, (long long)g_figures.largeLetterRows);
            ok = benchsupport::printSides("A-Z letter without paging, request to painted page",
                                          "members", kSmall, kLarge, g_figures.letter) &&
                 ok;
            ok = benchsupport::printStall("longest interface stall", g_figures.stallMs) && ok;
            return ok;
        });
}
