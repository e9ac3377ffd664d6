// The won-leads report over 100,000 leads, against a bare Qt client of the same rows, in turns:
//
// - all rows into the report and its table painted (page size "all"), against a bare
//   QNetworkAccessManager GET of the same reply parsed by QJsonDocument (goal: ratio at most 2);
// - the xlsx of all rows (the export's own query, every cell's text, the file written), against
//   the same bare GET (reported, the file's writing included).
//
//   bench_crm_won_leads
//
// The stand-in answers the report's route with the same bytes on every call, so both sides
// measure the client only.

#include "bench_stats.h"
#include "module/crm/view/report/lead/lead_report_frame.h"
#include "report/export/downloads_folder.h"
#include "report/export/report_export.h"
#include "report/export/report_output.h"
#include "report/notifier/report_notifier.h"
#include "report_bench.h"
#include "widget_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

const int kLeads = benchsupport::benchSize("LEADS", 100'000);
const QString kRoute = QStringLiteral("/api/100200/crm/lead/report/get-won-leads");

// Every value derives from i alone, so a given size always gives the same rows. For i = 1: member
// uye1, owner temsilci1, created 2026-01-01 09:01 UTC, won three days later at the same time,
// revenue the text "701.25", not active.
QJsonObject wonLead(int i)
{
    // Leads are one minute apart, so lead 99,999 falls on 11 March 2026 at 19:39 UTC. The product
    // is taken in 64 bits so that a much larger LEADS size does not overflow int.
    const QDateTime created =
        QDateTime(QDate(2026, 1, 1), QTime(9, 0), QTimeZone::utc()).addSecs(qint64(i) * 60);
    QJsonObject row{
        {QStringLiteral("__className"), QStringLiteral("CrmLead")},
        {QStringLiteral("objectId"), QStringLiteral("lead%1").arg(i)},
        {QStringLiteral("customername"), QStringLiteral("Üye %1").arg(i)},
        {QStringLiteral("userId"), QStringLiteral("uye%1").arg(i)},
        {QStringLiteral("customeravatar"),
         QJsonObject{{QStringLiteral("avatarUrl"), QString()},
                     {QStringLiteral("uname"), QStringLiteral("Üye %1").arg(i)},
                     {QStringLiteral("isWoman"), i % 2 == 0}}},
        {QStringLiteral("ownername"), QStringLiteral("Temsilci %1").arg(i % 40)},
        {QStringLiteral("ownerId"), QStringLiteral("temsilci%1").arg(i % 40)},
        {QStringLiteral("branch"),
         QJsonObject{{QStringLiteral("__className"), QStringLiteral("Sube")},
                     {QStringLiteral("objectId"), QStringLiteral("subeMerkez")},
                     {QStringLiteral("branchName"), QStringLiteral("Merkez")}}},
        {QStringLiteral("category"),
         QJsonObject{{QStringLiteral("__className"), QStringLiteral("LeadKategori")},
                     {QStringLiteral("objectId"), QStringLiteral("leadSicak")},
                     {QStringLiteral("name"), QStringLiteral("Sıcak")}}},
        {QStringLiteral("source"),
         QJsonObject{{QStringLiteral("__className"), QStringLiteral("LeadKaynak")},
                     {QStringLiteral("objectId"), QStringLiteral("kaynakWeb")},
                     {QStringLiteral("name"), QStringLiteral("Web sitesi")}}},
        {QStringLiteral("createdAt"), created.toString(Qt::ISODateWithMs)},
        {QStringLiteral("wonDate"), created.addDays(3).toString(Qt::ISODateWithMs)},
        {QStringLiteral("description"), QStringLiteral("Yıllık paket teklifi %1").arg(i)},
        {QStringLiteral("isActive"), i % 3 == 0}};
    // Revenue as a number, a text and none.
    if (i % 3 == 0)
        row.insert(QStringLiteral("ciro"), 1250.5 + i % 100);
    else if (i % 3 == 1)
        row.insert(QStringLiteral("ciro"), QStringLiteral("%1.25").arg(700 + i % 100));
    // With i % 3 equal to 2 the revenue key is absent, not null: lead0 has the number 1250.5,
    // lead1 a text, lead2 no key.
    return row;
}

// The rows sit under result.items, the path bareRows walks, and totalCount agrees with their
// number.
QByteArray wonBody()
{
    QJsonArray items;
    for (int i = 0; i < kLeads; ++i)
        items.append(wonLead(i));
    return QJsonDocument(QJsonObject{{QStringLiteral("success"), true},
                                     {QStringLiteral("result"),
                                      QJsonObject{{QStringLiteral("items"), items},
                                                  {QStringLiteral("totalCount"), kLeads}}}})
        .toJson(QJsonDocument::Compact);
}

//! The bare client: the GET, then the reply parsed by QJsonDocument; its rows' count.
qsizetype bareRows(const QNetworkRequest &request)
{
    const benchsupport::BareFetch fetched = benchsupport::bareGet(request, "the won leads");
    // A reply that does not parse, or lacks one of these keys, falls through as empty objects and
    // an empty array. The count is then 0 and the caller's comparison with kLeads fails the run.
    return QJsonDocument::fromJson(fetched.body)
        .object()
        .value(QLatin1String("result"))
        .toObject()
        .value(QLatin1String("items"))
        .toArray()
        .size();
}

// In both members the small side is the bare client and the large side the report, so large /
// small is the ratio main judges.
struct Figures
{
    benchsupport::SideMedians table;
    benchsupport::SideMedians excel;
} g_figures;

// A report page in a shown window, set to ask for all rows with no date limits. The engine belongs
// to the frame's page, so its pointer is good only while the frame lives.
struct WonReport
{
    QWidget window;
    crm::LeadReportFrame *frame = nullptr;
    report::ReportNotifier *engine = nullptr;

    WonReport()
    {
        frame = new crm::LeadReportFrame(crm::leadReportSpec(crm::LeadReportKind::wonLeads));
        benchsupport::showInWindow(window, frame);
        engine = &frame->reportPage()->engine();
        // The page's first load has to end before the model is changed, so that it does not run
        // into the new settings or into a measured turn.
        benchsupport::spinUntil([this] { return engine->ready && !engine->loading; });
        report::ReportModelPtr model = engine->model();
        model->startDate.reset();
        model->endDate.reset();
        model->listLimit = QStringLiteral("all");
        engine->setModel(model);
    }
};

QNetworkRequest wonRequest()
{
    benchsupport::StandinThread *server = benchsupport::currentStandin();
    // This relative path must resolve to the same route as kRoute, since the injected body answers
    // that path.
    return server->signedRequest(
        server->tenantUrl(QStringLiteral("crm/lead/report/get-won-leads")));
}

void BM_WonAllVsBare(benchmark::State &state)
{
    const QNetworkRequest request = wonRequest();
    WonReport report;
    g_figures.table = benchsupport::takeTurns(
        state,
        [&] {
            const auto started = std::chrono::steady_clock::now();
            if (bareRows(request) != kLeads)
                state.SkipWithError("the bare side read the wrong rows");
            return benchsupport::elapsedMs(started);
        },
        [&] {
            const auto started = std::chrono::steady_clock::now();
            // Waiting here runs the event loop until the fetch ends. repaint then paints at once,
            // where update would only queue the painting, so the time covers the finished table.
            QCoro::waitFor(report.engine->fetchAndWait());
            benchsupport::settleLayouts();
            report.window.repaint();
            const double ms = benchsupport::elapsedMs(started);
            // The engine may hold its rows in compact form or as plain items, so the count is
            // taken from whichever is in use. The clock has already been read.
            const qsizetype rows = report.engine->compactItems ? report.engine->compactItems->size()
                                                               : report.engine->items.size();
            if (rows != kLeads)
                state.SkipWithError("the report did not read every row");
            return ms;
        },
        {.small = "bare_ms", .large = "report_ms"});
}
BENCHMARK(BM_WonAllVsBare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_WonExcelVsBare(benchmark::State &state)
{
    const QNetworkRequest request = wonRequest();
    QTemporaryDir downloads;
    // The folder must be replaced before the first export, so that the files land in the temporary
    // directory.
    report::ReportOutputSeams::setDownloads(
        std::make_shared<report::FixedDownloadsFolder>(downloads.path()));
    WonReport report;
    // The page is loaded with a limit of 30 before the turns begin, outside the measured time. The
    // export asks for all rows through RowScope::All, not through this limit.
    report.engine->model()->listLimit = QStringLiteral("30");
    QCoro::waitFor(report.engine->fetchAndWait());
    g_figures.excel = benchsupport::takeTurns(
        state,
        [&] {
            const auto started = std::chrono::steady_clock::now();
            if (bareRows(request) != kLeads)
                state.SkipWithError("the bare side read the wrong rows");
            return benchsupport::elapsedMs(started);
        },
        [&] {
            const auto started = std::chrono::steady_clock::now();
            const report::OutputResult written = QCoro::waitFor(report::ReportExport::exportReport(
                report.frame, report.engine, report::OutputKind::Excel, report::RowScope::All));
            const double ms = benchsupport::elapsedMs(started);
            if (!written.ok)
                state.SkipWithError("the xlsx was not written");
            // Each turn removes its file after the clock is read, so deletion is not counted and
            // files do not pile up between turns.
            QFile::remove(written.path);
            return ms;
        },
        {.small = "bare_ms", .large = "xlsx_ms"});
    // The folder was set through a static call and would outlast this function, while its
    // temporary directory is deleted on return.
    report::ReportOutputSeams::reset();
}
BENCHMARK(BM_WonExcelVsBare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    const QByteArray body = wonBody();
    // The body is captured by reference and must outlive this call; its size is also printed
    // afterwards.
    benchsupport::runAgainstStandin(argc, argv, [&body](benchsupport::StandinFixture &standin) {
        standin::Injection injection;
        injection.method = "GET";
        injection.path = kRoute;
        injection.status = 200;
        injection.rawBody = body;
        injection.rawContentType = "application/json; charset=utf-8";
        standin.server().inject(injection);
    });
    const benchsupport::SideMedians &table = g_figures.table;
    const benchsupport::SideMedians &excel = g_figures.excel;
    // A benchmark left out by a filter has no medians, so this returns before any division by
    // them.
    if (!table.measured() || !excel.measured())
        return 2;
    std::printf("\nwon leads, %d rows (%.1f MB): bare GET + QJsonDocument %.1f ms, the report's "
                "painted table %.1f ms, the xlsx of all rows %.1f ms\n",
                kLeads, double(body.size()) / 1e6, table.smallMs, table.largeMs, excel.largeMs);
    // Both ratios are worked out before they are combined, so a missed table goal does not keep
    // the xlsx line from being printed. Each is divided by the bare median of its own benchmark.
    const bool tableOk =
        benchsupport::printRatio("won report / bare", table.largeMs / table.smallMs, 2.0);
    const bool excelOk =
        benchsupport::printRatio("won xlsx / bare", excel.largeMs / excel.smallMs, 2.0);
    return tableOk && excelOk ? 0 : 1;
}
