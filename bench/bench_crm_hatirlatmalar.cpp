// The CRM reminders report, unpaged: 20,000 reminders from the query to the painted table,
// against a bare QNetworkAccessManager GET of the same reply parsed by QJsonDocument, in turns
// (goal: ratio at most 2; the longest stall of the interface thread while the report loads
// under 50 ms).
//
//   bench_crm_hatirlatmalar
//
// The stand-in answers the list's route with the same bytes on every call, so both sides measure
// the client only.

#include "bare_fetch.h"
#include "bench_stats.h"
#include "module/crm/view/report/gorusme/gorusme_reports.h"
#include "report/notifier/report_notifier.h"
#include "report/view/report_table_view.h"
#include "stall_meter.h"
#include "widget_bench.h"

#include <QApplication>
#include <QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

const int kReminders = benchsupport::benchSize("REMINDERS", 20'000);
const QString kRoute = QStringLiteral("/api/100200/crm/hatirlatma/liste");

QByteArray remindersBody()
{
    QJsonArray items;
    for (int i = 0; i < kReminders; ++i) {
        // One reminder every 15 minutes, so reminder 4 starts at 10:00 and 20,000 of them span
        // about 208 days. The cast makes the product 64 bits wide, which keeps it from overflowing
        // at very large sizes.
        const QDateTime start =
            QDateTime(QDate(2026, 12, 1), QTime(9, 0), QTimeZone::utc()).addSecs(qint64(i) * 900);
        // The moduli repeat values as real lists do: reminders 0 and 3000 belong to the same
        // customer, one in three is of type "arama", and one in seventeen lasts all day.
        items.append(QJsonObject{
            {QStringLiteral("objectId"), QStringLiteral("h%1").arg(i)},
            {QStringLiteral("startDate"), start.toString(Qt::ISODateWithMs)},
            {QStringLiteral("expiryDate"), start.addSecs(3600).toString(Qt::ISODateWithMs)},
            {QStringLiteral("type"), i % 3 ? QStringLiteral("gorusme") : QStringLiteral("arama")},
            {QStringLiteral("customerId"), QStringLiteral("uye%1").arg(i % 3000)},
            {QStringLiteral("csName"), QStringLiteral("Üye %1 Yılmaz").arg(i % 3000)},
            {QStringLiteral("nameSurname"), QStringLiteral("Üye %1 Yılmaz").arg(i % 3000)},
            {QStringLiteral("csAvatar"), QString()},
            {QStringLiteral("message"), QStringLiteral("Geri ara: paket yenileme %1").arg(i)},
            {QStringLiteral("tumGun"), i % 17 == 0},
            {QStringLiteral("createdAt"), start.addDays(-1).toString(Qt::ISODateWithMs)}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("success"), true},
                                     {QStringLiteral("result"),
                                      QJsonObject{{QStringLiteral("items"), items},
                                                  {QStringLiteral("totalCount"), kReminders}}}})
        .toJson(QJsonDocument::Compact);
}

benchsupport::SideMedians g_report;
qint64 g_stallMs = 0;

void BM_RemindersVsBare(benchmark::State &state)
{
    benchsupport::StandinThread *server = benchsupport::currentStandin();
    const QNetworkRequest request =
        server->signedRequest(server->tenantUrl(QStringLiteral("crm/hatirlatma/liste")));
    QNetworkAccessManager network;
    QWidget window;
    auto *report = new crm::CrmHatirlatmalarRapor;
    benchsupport::showInWindow(window, report);
    report::ReportNotifier &engine = report->reportPage()->engine();
    // The report prepares itself after it is shown. Fetching has to wait until it is ready and no
    // load is running, so that the fetches below do not overlap with one of its own.
    benchsupport::spinUntil([&engine] { return engine.ready && !engine.loading; });
    // A complete fetch outside the measured turns, so the first timed one does not pay for first
    // use.
    QCoro::waitFor(engine.fetchAndWait());
    auto *table = report->findChild<report::ReportTableView *>();
    g_report = benchsupport::takeTurns(
        state,
        [&] {
            const auto started = std::chrono::steady_clock::now();
            // This side stops at the parsed item count. It builds no rows and paints nothing, so
            // layout and painting weigh on the report's side alone.
            const qsizetype count = QCoro::waitFor(benchsupport::bareItemCount(&network, request));
            if (count != kReminders)
                state.SkipWithError("the bare side read the wrong rows");
            return benchsupport::elapsedMs(started);
        },
        [&] {
            // Lives for one turn, so the fetches before the measurement and the bare side's work
            // do not count as stalls.
            benchsupport::StallMeter meter;
            const auto started = std::chrono::steady_clock::now();
            QCoro::waitFor(engine.fetchAndWait());
            // Pending layout work has to be done before the repaints, or they would paint an
            // outdated arrangement and the time would miss that work.
            benchsupport::settleLayouts();
            // An item view draws its rows on the viewport, so that is the widget to repaint. The
            // table may be missing, in which case the window's repaint is all that is painted.
            if (table)
                table->viewport()->repaint();
            window.repaint();
            const double ms = benchsupport::elapsedMs(started);
            g_stallMs = std::max(g_stallMs, meter.longestMs());
            // The rows are in compactItems when the engine has filled it, and in items otherwise.
            // The count is taken after the clock has been read, so the check costs the report
            // nothing.
            const qsizetype rows =
                engine.compactItems ? engine.compactItems->size() : engine.items.size();
            if (rows != kReminders)
                state.SkipWithError("the report did not show every reminder");
            return ms;
        },
        {.small = "bare_ms", .large = "report_ms"});
}
// Seven fixed iterations, timed by the values the two lambdas return and not by the wall clock
// around the loop, which would add both sides together.
BENCHMARK(BM_RemindersVsBare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace

int main(int argc, char **argv)
{
    const QByteArray body = remindersBody();
    benchsupport::runAgainstStandin(argc, argv, [&body](benchsupport::StandinFixture &standin) {
        standin::Injection injection;
        injection.method = "GET";
        injection.path = kRoute;
        injection.status = 200;
        injection.rawBody = body;
        injection.rawContentType = "application/json; charset=utf-8";
        standin.server().inject(injection);
    });
    // Without a bare figure there is nothing to compare with: the exit code is 2, and the division
    // for the ratio is not reached.
    if (g_report.smallMs <= 0)
        return 2;
    std::printf("\nCRM reminders, %d rows (%.1f MB): bare GET + QJsonDocument %.1f ms, report to "
                "the painted table %.1f ms\n",
                kReminders, double(body.size()) / 1e6, g_report.smallMs, g_report.largeMs);
    // The report may take up to twice the bare time; this and the stall goal must both hold for
    // exit code 0.
    const bool ratioOk =
        benchsupport::printRatio("reminders / bare", g_report.largeMs / g_report.smallMs, 2.0);
    const bool stallOk = benchsupport::printStall(
        "longest interface-thread stall while the reminders load", g_stallMs);
    return ratioOk && stallOk ? 0 : 1;
}
