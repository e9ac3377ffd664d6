// The coach's customers report with 100,000 members side by side with 1,000, every member with
// a picture of their own: the page's own cells (painted by its delegate) and its picture store,
// in a 1366 x 768 window, both tables filled once through the page's query ("all" rows, from a
// loopback peer) before the measurement.
//
// Measured, in turns: scrolling the table to its last row and painting the screen, including
// the look at the rows on screen that starts their pictures' loads. Prints the medians and their
// ratio (goal: at most 1.5), and how many picture loads each table started in all: the rows of
// the screens shown, never one per member.
//
//   bench_antrenorlerden_musteriler [--benchmark_min_time=...]

#include "bench_stats.h"
#include "module/stravon/view/page/customer/antrenorlerden_musteriler.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/view/report_table_view.h"
#include "report_bench.h"
#include "support/raw_http_peer.h"
#include "widget/branch/branch_notifier.h"
#include "widget/display/network_image.h"
#include "widget/display/visible_avatar_store.h"
#include "widget_bench.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 1'000);
const int kLarge = benchsupport::benchSize("LARGE", 100'000);
constexpr double kGoal = 1.5;

QByteArray replyOf(int count)
{
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        QJsonObject row{
            {QStringLiteral("objectId"), QStringLiteral("m%1").arg(i)},
            {QStringLiteral("nameSurname"), QStringLiteral("Üye %1 Yılmaz").arg(i)},
            {QStringLiteral("isWoman"), i % 2 == 0},
            {QStringLiteral("avatarUrl"), QStringLiteral("avatar/u%1.png").arg(i)},
            {QStringLiteral("branchname"),
             i % 3 ? QStringLiteral("Kadıköy Merkez") : QStringLiteral("Ataşehir")},
            {QStringLiteral("isCustomer"), i % 4 != 0},
            {QStringLiteral("gsmNo"),
             i % 5 ? QStringLiteral("+90 532 %1").arg(i, 7, 10, QLatin1Char('0')) : QString()}};
        if (i % 3 != 1) {
            row.insert(QStringLiteral("antrenoradi"), QStringLiteral("Antrenör %1").arg(i % 12));
            row.insert(QStringLiteral("coachId"), QStringLiteral("c%1").arg(i % 12));
        }
        items.append(row);
    }
    const QJsonObject envelope{
        {QStringLiteral("success"), true},
        {QStringLiteral("results"), QJsonArray()},
        {QStringLiteral("result"), QJsonObject{{QStringLiteral("items"), items},
                                               {QStringLiteral("totalCount"), double(count)}}}};
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

QByteArray pictureBytes()
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(QColor(0x1e, 0x88, 0xe5));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

//! One report page over `count` members, filled before the measurement.
struct ReportWindow
{
    QWidget window;
    widget::BranchNotifier branches;
    stravon::AntrenorlerdenMusteriler *page = nullptr;
    QImage canvas{1366, 768, QImage::Format_ARGB32_Premultiplied};
    int count;

    ReportWindow(int count, testsupport::RawHttpPeer &server)
        : count(count)
    {
        server.setAnswer(200, replyOf(count));
        branches.presetTesis(
            core::ServerRecord(QStringLiteral("Sube"),
                               QJsonObject{{QStringLiteral("objectId"), QStringLiteral("b1")}}));
        page = new stravon::AntrenorlerdenMusteriler({.branches = &branches});
        benchsupport::showInWindow(window, page, canvas.size());
        report::ReportNotifier &engine = page->reportPage()->engine();
        benchsupport::settleReport(engine, 60'000);
        page->reportPage()->filters()->chooseListLimit(QStringLiteral("all"));
        page->refresh();
        if (!benchsupport::spinUntil(
                [&engine, count] { return !engine.loading && engine.items.size() == count; },
                120'000))
            qFatal("the report of %d members was not filled", count);
    }

    report::ReportTableView *table() const { return page->reportPage()->table(); }

    void paint()
    {
        QPainter painter(&canvas);
        table()->render(&painter);
        // The look at the rows on screen, scheduled by the paint, and the loads it starts.
        QCoreApplication::processEvents();
    }

    bool showsLastRow() const
    {
        return table()->rowAt(table()->viewport()->height() - 5) >= count - 2;
    }
};

double timedPaintAtEnd(ReportWindow &shown)
{
    shown.table()->scrollToTop();
    shown.paint();
    const auto start = std::chrono::steady_clock::now();
    shown.table()->scrollToBottom();
    shown.paint();
    return benchsupport::elapsedMs(start);
}

struct Figures
{
    double small = 0;
    double large = 0;
    int smallLoads = 0;
    int largeLoads = 0;
    int rowsOnScreen = 0;
} g_figures;

testsupport::RawHttpPeer *g_server = nullptr;

void BM_PaintAtEnd(benchmark::State &state)
{
    ReportWindow small(kSmall, *g_server);
    ReportWindow large(kLarge, *g_server);
    const benchsupport::SideMedians medians = benchsupport::takeTurns(
        state, [&] { return timedPaintAtEnd(small); }, [&] { return timedPaintAtEnd(large); });
    if (!small.showsLastRow() || !large.showsLastRow())
        state.SkipWithError("the table did not reach its last row");
    // The last loads end before the counts are read.
    benchsupport::spinUntil([&] {
        return small.page->avatars()->runningLoads() == 0 &&
               large.page->avatars()->runningLoads() == 0;
    });
    g_figures.small = medians.smallMs;
    g_figures.large = medians.largeMs;
    g_figures.smallLoads = small.page->avatars()->startedLoads();
    g_figures.largeLoads = large.page->avatars()->startedLoads();
    const report::ReportTableView *table = large.table();
    g_figures.rowsOnScreen = table->rowAt(table->viewport()->height() - 1) - table->rowAt(0) + 1;
    state.counters["small_loads"] = g_figures.smallLoads;
    state.counters["large_loads"] = g_figures.largeLoads;
}

BENCHMARK(BM_PaintAtEnd)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runSignedInBenchmarks(argc, argv, [] {
        testsupport::RawHttpPeer api;
        testsupport::RawHttpPeer media;
        if (!api.listen() || !media.listen())
            qFatal("the loopback peers did not listen");
        media.setAnswer(200, pictureBytes());
        core::AppContext &context = core::AppContext::instance();
        context.primaryApiUrl = api.baseUrl().toString() + QStringLiteral("/api");
        context.backupApiUrl = context.primaryApiUrl;
        context.mediaServerUrl = media.baseUrl().toString();
        // No disk cache: every picture the tables ask for is a request the peer sees.
        auto *network = new QNetworkAccessManager;
        widget::NetworkImage::setNetworkAccess(network);
        g_server = &api;
        benchmark::RunSpecifiedBenchmarks();
        widget::NetworkImage::setNetworkAccess(nullptr);
        delete network;
        g_server = nullptr;
        return true;
    });
    if (g_figures.small <= 0)
        return 2;
    const double ratio = g_figures.large / g_figures.small;
    const bool met = ratio <= kGoal;
    std::printf("\ncoach's customers, median scroll to the end and paint: %d members %.2f ms, "
                "%d members %.2f ms, ratio %.2f (goal: at most %.1f) %s\n",
                kSmall, g_figures.small, kLarge, g_figures.large, ratio, kGoal,
                met ? "OK" : "OVER");
    // Two screens were shown (the top and the end), each of the same rows on screen.
    const int screens = 2 * g_figures.rowsOnScreen;
    const bool fewLoads = g_figures.largeLoads <= screens && g_figures.smallLoads <= screens;
    std::printf("picture loads started: %d members %d, %d members %d (%d rows on a screen, "
                "goal: at most the two screens' %d) %s\n",
                kSmall, g_figures.smallLoads, kLarge, g_figures.largeLoads, g_figures.rowsOnScreen,
                screens, fewLoads ? "OK" : "OVER");
    return met && fewLoads ? 0 : 1;
}
