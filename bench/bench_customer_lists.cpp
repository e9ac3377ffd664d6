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

bool addSynthetic(benchsupport::StandinThread &server, int count)
{
    QUrl url = server.apiUrl();
    url.setPath(QStringLiteral("/__control/musteri-synthetic"));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(600'000);
    QNetworkAccessManager network;
    QNetworkReply *reply = network.post(
        request, QJsonDocument(QJsonObject{{QStringLiteral("accountNo"),
                                            benchsupport::StandinFixture::kDemoAccountNo},
                                           {QStringLiteral("count"), count}})
                     .toJson(QJsonDocument::Compact));
    QCoro::waitFor(qCoro(reply).waitForFinished());
    const bool ok = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    reply->deleteLater();
    return ok;
}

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
        if (!server.start() || !addSynthetic(server, count))
            qFatal("the stand-in of %d members did not start", count);
        server.signInAdministrator();
        branches.setTesisler({});
        branches.presetTesis(std::nullopt);
        for (QWidget *window : {&queryWindow, &azWindow}) {
            window->resize(canvas.size());
            (new QVBoxLayout(window))->setContentsMargins(0, 0, 0, 0);
        }
        query = new musteri::MusteriSorgula(&branches);
        queryWindow.layout()->addWidget(query);
        az = new musteri::CustomerListPage(musteri::CustomerListKind::AZ, &branches);
        azWindow.layout()->addWidget(az);
        queryWindow.show();
        azWindow.show();
        if (!QTest::qWaitForWindowExposed(&queryWindow) || !QTest::qWaitForWindowExposed(&azWindow))
            qFatal("the windows were not shown");
        if (!settle(query->reportPage()->engine()) || !settle(az->reportPage()->engine()))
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

    static bool settle(report::ReportNotifier &engine)
    {
        return benchsupport::spinUntil([&engine] { return engine.ready && !engine.loading; },
                                       600'000);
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
        if (!settle(engine) || engine.error || engine.items.isEmpty())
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
        if (!settle(engine) || engine.error || engine.items.isEmpty())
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
    benchsupport::StallMeter stall;
    g_figures.query = benchsupport::takeTurns(
        state, [] { return g_small->runQuery(); }, [] { return g_large->runQuery(); });
    g_figures.stallMs = std::max(g_figures.stallMs, stall.longestMs());
}

void BM_AzLetter(benchmark::State &state)
{
    benchsupport::StallMeter stall;
    g_figures.letter = benchsupport::takeTurns(
        state, [] { return g_small->runLetter(); }, [] { return g_large->runLetter(); });
    g_figures.stallMs = std::max(g_figures.stallMs, stall.longestMs());
    g_figures.smallLetterRows = g_small->az->reportPage()->engine().items.size();
    g_figures.largeLetterRows = g_large->az->reportPage()->engine().items.size();
}

BENCHMARK(BM_QueryWithCriteria)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_AzLetter)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    bool ok = true;
    benchsupport::runSignedInBenchmarks(argc, argv, [&ok] {
        Club small(kSmall);
        Club large(kLarge);
        g_small = &small;
        g_large = &large;
        benchmark::RunSpecifiedBenchmarks();
        g_small = nullptr;
        g_large = nullptr;
        ok = benchsupport::printSides("query with two custom-field criteria, request to painted "
                                      "page",
                                      "members", kSmall, kLarge, g_figures.query) &&
             ok;
        std::printf("A-Z rows under \"A\": %lld and %lld\n", (long long)g_figures.smallLetterRows,
                    (long long)g_figures.largeLetterRows);
        ok = benchsupport::printSides("A-Z letter without paging, request to painted page",
                                      "members", kSmall, kLarge, g_figures.letter) &&
             ok;
        ok = benchsupport::printStall("longest interface stall", g_figures.stallMs) && ok;
        return true;
    });
    return ok ? 0 : 1;
}
