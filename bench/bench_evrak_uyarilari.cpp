// The document alerts report with 100,000 alerts side by side with 1,000 (page size "all"), in a
// 1366 x 768 window, its reply served by a loopback peer and read by the page's own client, four
// figures from one run:
//  - from the query to the first painted frame with the rows, per row, the sides taking turns
//    (goal: at most 1.5);
//  - scrolling the table to its last row and painting the screen (goal: at most 1.5): the cells
//    are built for the rows on screen only and painted by the page's delegate;
//  - the 100,000 alerts from the query to the painted page against a plain client of the same
//    reply (QNetworkAccessManager, QJsonDocument) and a QTableView over its records (goal: at
//    most 3);
//  - the longest stall of the interface thread while the 100,000 alerts open (goal: under 50 ms).
// Exits non-zero when a figure misses its goal.
//
//   bench_evrak_uyarilari

#include "bench_stats.h"
#include "module/evraktakip/view/pages/rapor/evrak_raporlari.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/view/report_table_view.h"
#include "report_bench.h"
#include "stall_meter.h"
#include "support/raw_http_peer.h"
#include "widget/branch/branch_notifier.h"
#include "widget_bench.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 1'000);
const int kLarge = benchsupport::benchSize("LARGE", 100'000);
constexpr double kRatioGoal = 1.5;
constexpr double kPlainGoal = 3.0;
const QDateTime kNow(QDate(2026, 12, 29), QTime(12, 0));

QByteArray replyOf(int count)
{
    const QStringList names{QStringLiteral("Sağlık Raporu"), QStringLiteral("Kimlik Fotokopisi"),
                            QStringLiteral("Veli İzin Belgesi")};
    const QStringList statuses{QStringLiteral("waiting"), QStringLiteral("completed"),
                               QStringLiteral("cancelled")};
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        const QString member = QStringLiteral("Üye %1 Yılmaz").arg(i % 700);
        QJsonObject row{
            {QStringLiteral("objectId"), QStringLiteral("evrak%1").arg(i)},
            {QStringLiteral("name"), names.at(i % names.size())},
            {QStringLiteral("description"),
             i % 3 ? QStringLiteral("Yıllık yenilenen belge, şube arşivinde") : QString()},
            {QStringLiteral("status"), statuses.at(i % statuses.size())},
            {QStringLiteral("alertStatus"),
             i % 5 ? QStringLiteral("active") : QStringLiteral("disable")},
            {QStringLiteral("alertDate"), kNow.addSecs(3600 * (i % 96 - 48))
                                              .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))},
            {QStringLiteral("alertMessage"),
             i % 4 ? QStringLiteral("Belgenin süresi dolmadan yenilenmesi gerekiyor.") : QString()},
            {QStringLiteral("createdAt"), QStringLiteral("2026-11-01T09:00:00.000Z")},
            {QStringLiteral("updatedAt"), QStringLiteral("2026-11-02T09:00:00.000Z")},
            {QStringLiteral("userId"), QStringLiteral("uye%1").arg(i % 700)},
            {QStringLiteral("userName"), member},
            {QStringLiteral("user"), QJsonObject{{QStringLiteral("nameSurname"), member},
                                                 {QStringLiteral("isWoman"), i % 2 == 0},
                                                 {QStringLiteral("avatarUrl"), QString()}}},
            {QStringLiteral("ozelkod"),
             QJsonObject{{QStringLiteral("objectId"), QStringLiteral("kod%1").arg(i % 25)},
                         {QStringLiteral("name"), QStringLiteral("Kod %1").arg(i % 25)}}}};
        if (i % 3 != 2)
            row.insert(
                QStringLiteral("evrak"),
                QJsonObject{{QStringLiteral("type"),
                             i % 2 ? QStringLiteral("pdf") : QStringLiteral("image")},
                            {QStringLiteral("fileName"),
                             QStringLiteral("private/100200/evrak/%1.pdf").arg(i)},
                            {QStringLiteral("mimeType"), QStringLiteral("application/pdf")}});
        items.append(row);
    }
    const QJsonObject envelope{
        {QStringLiteral("success"), true},
        {QStringLiteral("result"), QJsonObject{{QStringLiteral("items"), items},
                                               {QStringLiteral("totalCount"), double(count)}}}};
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

testsupport::RawHttpPeer *g_server = nullptr;
QByteArray *g_smallReply = nullptr;
QByteArray *g_largeReply = nullptr;

//! One alerts report over `count` alerts, opened on page size "all".
struct ReportWindow
{
    QWidget window;
    widget::BranchNotifier branches;
    evraktakip::EvrakRaporPage *page = nullptr;
    QImage canvas{1366, 768, QImage::Format_ARGB32_Premultiplied};
    int count;
    double openedMs = 0;
    //! The longest stall of the interface thread from the query to the painted rows.
    long long stallMs = 0;

    ReportWindow(int count, const QByteArray &reply)
        : count(count)
    {
        // The page's first query, on its default page size, gets no rows; the measured one all.
        g_server->setAnswer(200, replyOf(0));
        benchsupport::everyBranch(branches);
        window.resize(canvas.size());
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the window was not shown");
        page = new evraktakip::EvrakRaporPage(
            evraktakip::EvrakReport::alerts, [] { return kNow; }, &branches);
        layout->addWidget(page);
        report::ReportNotifier &engine = page->reportPage()->engine();
        benchsupport::settleReport(engine, 120'000);
        page->reportPage()->filters()->chooseListLimit(QStringLiteral("all"));
        g_server->setAnswer(200, reply);
        // The opening: from the query to the first frame painted with every row.
        benchsupport::settleFreedBlocks();
        benchsupport::StallMeter stall;
        const auto started = std::chrono::steady_clock::now();
        {
            benchsupport::ViewportPaintWatch watch(table()->viewport(), [this, &engine] {
                return !engine.loading && engine.items.size() == this->count &&
                       table()->model()->rowCount() == this->count;
            });
            page->refresh();
            if (!benchsupport::spinUntil([&watch] { return watch.painted; }, 120'000))
                qFatal("the report of %d alerts was not painted", count);
        }
        openedMs = benchsupport::elapsedMs(started);
        stallMs = stall.longestMs();
    }

    report::ReportTableView *table() const { return page->reportPage()->table(); }

    double scrolledToTheEnd()
    {
        table()->scrollToTop();
        {
            QPainter painter(&canvas);
            table()->render(&painter);
        }
        const auto started = std::chrono::steady_clock::now();
        table()->scrollToBottom();
        {
            QPainter painter(&canvas);
            table()->render(&painter);
        }
        const double ms = benchsupport::elapsedMs(started);
        if (table()->rowAt(table()->viewport()->height() - 5) < count - 2)
            qFatal("the table did not reach its last row");
        return ms;
    }
};

//! The plain side: the same reply through a bare client, its records as text cells of a
//! QTableView, from the request to the first painted frame.
double plainClient(int count)
{
    QWidget window;
    benchsupport::showWindow(window);
    g_server->setAnswer(200, count == kLarge ? *g_largeReply : *g_smallReply);
    QNetworkAccessManager network;
    const auto started = std::chrono::steady_clock::now();
    QNetworkReply *reply = network.get(
        QNetworkRequest(QUrl(g_server->baseUrl().toString() +
                             QStringLiteral("/api/100200/evraktakip/evrak-uyarilari"))));
    QCoro::waitFor(qCoro(reply).waitForFinished());
    const QJsonArray items = QJsonDocument::fromJson(reply->readAll())
                                 .object()
                                 .value(QLatin1String("result"))
                                 .toObject()
                                 .value(QLatin1String("items"))
                                 .toArray();
    reply->deleteLater();
    if (items.size() != count)
        qFatal("the plain client got %d alerts", int(items.size()));
    return benchsupport::bareTableToPaint(
        window, items,
        {"name", "userName", "status", "alertDate", "alertStatus", "alertMessage", "description"},
        started);
}

struct Figures
{
    benchsupport::SideMedians perRow;
    benchsupport::SideMedians atTheEnd;
    double largeMs = 0;
    double plainMs = 0;
    long long stallMs = 0;
} g_figures;

void BM_OpenPerRow(benchmark::State &state)
{
    {
        ReportWindow warm(kSmall, *g_smallReply);
    } // fonts and icons
    g_figures.perRow = benchsupport::takeTurns(
        state, [] { return ReportWindow(kSmall, *g_smallReply).openedMs / kSmall; },
        [] {
            const ReportWindow large(kLarge, *g_largeReply);
            g_figures.stallMs = std::max(g_figures.stallMs, large.stallMs);
            return large.openedMs / kLarge;
        },
        {.small = "small_ms_per_row", .large = "large_ms_per_row"});
}
BENCHMARK(BM_OpenPerRow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_ScrollToTheEnd(benchmark::State &state)
{
    ReportWindow small(kSmall, *g_smallReply);
    ReportWindow large(kLarge, *g_largeReply);
    g_figures.atTheEnd = benchsupport::takeTurns(
        state, [&] { return small.scrolledToTheEnd(); }, [&] { return large.scrolledToTheEnd(); });
}
BENCHMARK(BM_ScrollToTheEnd)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

void BM_AgainstPlainClient(benchmark::State &state)
{
    const benchsupport::SideMedians sides = benchsupport::againstPlain(
        state, [] { return plainClient(kLarge); },
        [] { return ReportWindow(kLarge, *g_largeReply).openedMs; });
    g_figures.plainMs = sides.smallMs;
    g_figures.largeMs = sides.largeMs;
}
BENCHMARK(BM_AgainstPlainClient)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QByteArray small = replyOf(kSmall);
    QByteArray large = replyOf(kLarge);
    g_smallReply = &small;
    g_largeReply = &large;
    benchsupport::runSignedInBenchmarks(argc, argv, [] {
        testsupport::RawHttpPeer api;
        if (!api.listen())
            qFatal("the loopback peer did not listen");
        core::AppContext &context = core::AppContext::instance();
        context.primaryApiUrl = api.baseUrl().toString() + QStringLiteral("/api");
        context.backupApiUrl = context.primaryApiUrl;
        g_server = &api;
        benchmark::RunSpecifiedBenchmarks();
        g_server = nullptr;
        return true;
    });
    if (!g_figures.perRow.measured() || !g_figures.atTheEnd.measured() || g_figures.plainMs <= 0)
        return 2;
    const bool perRowOk = benchsupport::printSides("query to first paint per row", "alerts", kSmall,
                                                   kLarge, g_figures.perRow, 5, kRatioGoal);
    const bool endOk = benchsupport::printSides("scroll to the end and paint", "alerts", kSmall,
                                                kLarge, g_figures.atTheEnd, 3, kRatioGoal);
    const bool plainOk = benchsupport::printAgainstBareTable(
        "query to painted page", std::to_string(kLarge) + " alerts", g_figures.largeMs,
        g_figures.plainMs, kPlainGoal);
    const bool stallOk = benchsupport::printStall("longest stall", g_figures.stallMs);
    return perRowOk && endOk && plainOk && stallOk ? 0 : 1;
}
