// The trainer bonus report with 20,000 rows: the reply through the report page (the layout's
// query, its row filters, the engine, the table painted) side by side with a bare
// QNetworkAccessManager GET of the same reply parsed by QJsonDocument, in turns. Prints the
// ratio of the two medians (goal: at most 2) and the longest stall of the interface thread while
// the report loads (goal: under 50 ms).
//
//   bench_tavelo_prim_report
//
// The stand-in runs in a thread of its own and answers the calculation with bytes made once, so
// both sides measure the client only.

#include "bare_fetch.h"
#include "bench_support.h"
#include "module/tavelo/view/report/tavelo_reports.h"
#include "report/notifier/report_notifier.h"
#include "report/page/core_report_page.h"
#include "stall_meter.h"
#include "widget/dropdown/s_drop_down.h"

#include <QApplication>
#include <QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <optional>

namespace {

// Starts a local server thread, opens the report page against it with a trainer and date range
// chosen, and then times that page in turns with a plain download and parse. `main` does the setup
// and stores what the benchmark needs in `g_shared`; the benchmark writes its medians to
// `g_figures` for `main` to judge. The server, the signed-in context and the page must all be
// alive while the benchmarks run, and they are torn down in reverse order.
const int kRows = benchsupport::benchSize("ROWS", 20'000);
// The same id is used in the rows, in the request path and to pick the entry in the drop-down, so
// all three must keep using this constant.
const QString kCoach = QStringLiteral("antrenorKdk1");

// `main` fills this before the benchmarks run, except for the stall, which the benchmark raises.
// `page` is not owned here and is valid only until `main` deletes it.
struct Shared
{
    QNetworkRequest reportRequest;
    qint64 bodyBytes = 0;
    qint64 longestStallMs = 0;
    tavelo::TaveloReportPage *page = nullptr;
} g_shared;

struct Figures
{
    double bareMs = 0;
    double pageMs = 0;
} g_figures;

// Every third row is an unattended lesson with a zero bonus, and customers repeat after 500 rows,
// so rows 0 and 500 belong to the same one.
QByteArray replyOf(int rows)
{
    QJsonArray items;
    // Rows are one minute apart, so 20,000 of them span just under 14 days. Starting 20 days back,
    // the last falls about 6 days ago, well inside the 30-day range `main` sets on the report.
    const QDateTime start(QDate::currentDate().addDays(-20), QTime(9, 0));
    for (int i = 0; i < rows; ++i)
        items.append(
            QJsonObject{{QStringLiteral("startDate"),
                         start.addSecs(i * 60).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))},
                        {QStringLiteral("antrenorid"), kCoach},
                        {QStringLiteral("antrenoradi"), QStringLiteral("Ayşe Yılmaz")},
                        {QStringLiteral("musteriid"), QStringLiteral("musteri%1").arg(i % 500)},
                        {QStringLiteral("musteriadi"), QStringLiteral("Üye %1").arg(i % 500)},
                        {QStringLiteral("hizmetadi"), QStringLiteral("Birebir Antrenman")},
                        {QStringLiteral("packname"), QStringLiteral("10 Ders Kişisel Antrenman")},
                        {QStringLiteral("katildi"), i % 3 != 0},
                        {QStringLiteral("primtype"), QStringLiteral("sabit")},
                        {QStringLiteral("primtutar"), i % 3 != 0 ? 150.0 : 0.0}});
    // `totalCount` has to equal the number of rows, because the benchmark compares the engine's
    // total with `kRows` to decide whether the report arrived.
    return QJsonDocument(QJsonObject{{QStringLiteral("success"), true},
                                     {QStringLiteral("result"),
                                      QJsonObject{{QStringLiteral("items"), items},
                                                  {QStringLiteral("totalCount"), rows}}}})
        .toJson(QJsonDocument::Compact);
}

void BM_ReportVsBare(benchmark::State &state)
{
    QNetworkAccessManager network;
    report::ReportNotifier &engine = g_shared.page->reportPage()->engine();
    const benchsupport::SideMedians medians = benchsupport::takeTurns(
        state,
        [&] {
            // Both sides settle the heap before their clock starts, so memory freed by one turn is
            // not charged to the next.
            benchsupport::settleFreedBlocks();
            const auto started = std::chrono::steady_clock::now();
            const qsizetype count =
                QCoro::waitFor(benchsupport::bareItemCount(&network, g_shared.reportRequest));
            const double ms = benchsupport::elapsedMs(started);
            if (count != kRows)
                state.SkipWithError("wrong row count");
            return ms;
        },
        [&] {
            benchsupport::settleFreedBlocks();
            // Created after the settling step, so the meter sees only the load and the paint.
            benchsupport::StallMeter meter;
            const auto started = std::chrono::steady_clock::now();
            // `waitFor` runs an event loop until the coroutine finishes, so the interface thread
            // keeps turning and the meter can observe its gaps.
            QCoro::waitFor(engine.fetchAndWait());
            // Painting is forced here so that it falls inside both the timed span and the meter's
            // life.
            g_shared.page->window()->repaint();
            const double ms = benchsupport::elapsedMs(started);
            // Keeps the worst stall over all turns, not the one from the last.
            g_shared.longestStallMs = std::max(g_shared.longestStallMs, meter.longestMs());
            if (engine.totalCount != kRows)
                state.SkipWithError("the rows did not arrive");
            return ms;
        },
        {.small = "bare_ms", .large = "report_ms"});
    g_figures.bareMs = medians.smallMs;
    g_figures.pageMs = medians.largeMs;
    state.counters["MB"] = double(g_shared.bodyBytes) / 1e6;
}

BENCHMARK(BM_ReportVsBare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    benchsupport::StandinThread server;
    if (!server.start())
        return 2;
    // The reply is serialised once, before any timing, so building 20,000 rows is never part of a
    // sample.
    const QByteArray body = replyOf(kRows);
    g_shared.bodyBytes = body.size();
    server.injectGet(QStringLiteral("/api/100200/tavelo/prim/hesapla/") + kCoach, body);
    QUrl url = server.tenantUrl(QStringLiteral("tavelo/prim/hesapla/") + kCoach);
    url.setQuery(QStringLiteral("startDate=x&expiryDate=y"));
    g_shared.reportRequest = server.signedRequest(url);

    {
        // Declared before the page is created and in the same block, so the signed-in state lasts
        // until the page has been deleted and ends before the server stops.
        const benchsupport::SignedInContext signedIn(
            server,
            core::ServerRecord(QStringLiteral("_User"), {{QStringLiteral("isAdmin"), true}}));
        auto *page = new tavelo::TaveloReportPage(tavelo::primHesaplamaLayout());
        page->resize(1366, 768);
        page->show();
        g_shared.page = page;
        widget::SDropDown *trainers = nullptr;
        const bool filled = QTest::qWaitFor(
            [&] {
                // The search is repeated on each poll because the drop-down may not exist yet.
                // More than one entry must be shown before it counts as filled.
                trainers =
                    page->findChild<widget::SDropDown *>(QStringLiteral("primRaporAntrenor"));
                return trainers && trainers->shownEntries().size() > 1;
            },
            20000);
        if (!filled || !trainers)
            return 2;
        const QList<widget::SDropDownModel> &entries = trainers->shownEntries();
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).objectId == kCoach) {
                // The index into the shown entries is used directly as the button's index, so both
                // must list the trainers in the same order.
                trainers->button()->setCurrentIndex(i);
                // A Qt combo box emits `activated` only for a user's choice, not when the index is
                // set from code, so it is emitted by hand to reach whatever listens for a
                // selection.
                emit trainers->button()->activated(i);
            }
        }
        report::ReportNotifier &engine = page->reportPage()->engine();
        engine.model()->startDate = QDateTime(QDate::currentDate().addDays(-30), QTime(0, 0));
        engine.model()->endDate = QDateTime(QDate::currentDate(), QTime(23, 59));
        benchmark::RunSpecifiedBenchmarks();
        // The page was created without a parent, so it is deleted explicitly, while the signed-in
        // context and the server still exist.
        delete page;
    }
    server.stop();

    const double bare = g_figures.bareMs;
    const double shown = g_figures.pageMs;
    // The figures start at zero and stay there if the benchmark never ran. Leaving here also keeps
    // the division below from having a zero divisor.
    if (bare <= 0 || shown <= 0)
        return 2;
    std::printf("\nbody %.2f MB, %d rows\n", double(g_shared.bodyBytes) / 1e6, kRows);
    std::printf("median: bare GET + QJsonDocument %.1f ms, reply to painted report %.1f ms\n", bare,
                shown);
    const bool ratioOk = benchsupport::printRatio("report / bare", shown / bare, 2.0);
    const bool stallOk = benchsupport::printStallAfter(
        "longest interface-thread stall while the report loads", g_shared.longestStallMs, "");
    return ratioOk && stallOk ? 0 : 1;
}
