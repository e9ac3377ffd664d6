// The lead reports' two large views, each against a bare Qt client of the same data, in turns:
//
// - the lead pipeline at page size "all": 100,000 activities streamed into the report's
//   compact rows and the table painted, against a bare QNetworkAccessManager GET of the same
//   reply parsed by QJsonDocument (goal: ratio at most 2; the longest stall of the interface
//   thread while the report loads under 50 ms);
// - the interaction dialog's cards: 5,000 activities from making the list to its first painted
//   frame, against a bare QListView over a QStandardItemModel of the same texts (goal: at most 2).
//
//   bench_crm_lead_reports
//
// The stand-in answers the pipeline's route with the same bytes on every call, so both sides
// measure the client only.

#include "bare_fetch.h"
#include "bench_stats.h"
#include "module/crm/view/report/lead/lead_activity_dialog.h"
#include "module/crm/view/report/lead/lead_report_frame.h"
#include "report/notifier/report_notifier.h"
#include "report/view/report_table_view.h"
#include "stall_meter.h"
#include "widget_bench.h"

#include <QApplication>
#include <QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListView>
#include <QNetworkReply>
#include <QStandardItemModel>
#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

const int kActivities = benchsupport::benchSize("ACTIVITIES", 100'000);
const int kCards = benchsupport::benchSize("CARDS", 5'000);
// Has to match the path that the report and the bare request ask for, letter for letter, or the
// prepared body does not answer them.
const QString kRoute = QStringLiteral("/api/100200/crm/lead/report/get-pipline");

// Indexed below with i % 6 and i % 4, so a change in the length of either list needs its divisor
// changed too.
const char *kTypes[] = {"call_out", "note", "status_change", "whatsapp", "meeting", "visit"};
const char *kResults[] = {"answered", "no_answer", "", "callback_requested"};

// Makes a row from its index alone, so repeated calls give equal data. Rows cycle through 5,000
// leads and 40 representatives; as 5,000 is a multiple of 40, a lead keeps one representative: i =
// 3 and i = 5003 both give lead3 with Temsilci 3. At 100,000 rows a lead has 20 activities.
QJsonObject benchActivity(int i)
{
    // One minute apart, oldest first. The index is widened before the multiplication, so a very
    // large row count does not overflow an int.
    const QDateTime moment =
        QDateTime(QDate(2026, 1, 1), QTime(9, 0), QTimeZone::utc()).addSecs(qint64(i) * 60);
    QJsonObject row{{QStringLiteral("objectId"), QStringLiteral("lead%1").arg(i % 5000)},
                    {QStringLiteral("customername"), QStringLiteral("Üye %1").arg(i % 5000)},
                    {QStringLiteral("userId"), QStringLiteral("uye%1").arg(i % 5000)},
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
                    {QStringLiteral("activityDate"), moment.toString(Qt::ISODateWithMs)},
                    {QStringLiteral("activityType"), QLatin1String(kTypes[i % 6])},
                    {QStringLiteral("activityDetail"),
                     QStringLiteral("Görüşme notu %1: fiyatları sordu.").arg(i)}};
    // Index 2 of kTypes is the status change, so rows 2, 8, 14 and so on are the ones that carry
    // an old and a new status.
    if (i % 6 == 2) {
        row.insert(QStringLiteral("oldStatus"), QStringLiteral("new"));
        row.insert(QStringLiteral("newStatus"), QStringLiteral("contacted"));
    }
    row.insert(QStringLiteral("result"), QLatin1String(kResults[i % 4]));
    return row;
}

// Serializes the whole reply once, ahead of the benchmarks, with totalCount equal to the number of
// items.
QByteArray pipelineBody()
{
    QJsonArray items;
    for (int i = 0; i < kActivities; ++i)
        items.append(benchActivity(i));
    return QJsonDocument(QJsonObject{{QStringLiteral("success"), true},
                                     {QStringLiteral("result"),
                                      QJsonObject{{QStringLiteral("items"), items},
                                                  {QStringLiteral("totalCount"), kActivities}}}})
        .toJson(QJsonDocument::Compact);
}

// Filled by the two benchmarks and read by main after they have run. In both medians the small
// side is the bare client and the large side is the app's view, at the same number of rows.
struct Figures
{
    benchsupport::SideMedians pipeline;
    qint64 pipelineStallMs = 0;
    benchsupport::SideMedians cards;
} g_figures;

void BM_PipelineAllVsBare(benchmark::State &state)
{
    benchsupport::StandinThread *server = benchsupport::currentStandin();
    // Signed once and reused for each bare GET, so signing is not part of the bare time.
    const QNetworkRequest request =
        server->signedRequest(server->tenantUrl(QStringLiteral("crm/lead/report/get-pipline")));
    QNetworkAccessManager network;
    QWidget window;
    auto *frame = new crm::LeadReportFrame(crm::leadReportSpec(crm::LeadReportKind::pipeline));
    benchsupport::showInWindow(window, frame);
    report::ReportNotifier &engine = frame->reportPage()->engine();
    // Waits out the report's own first load; changing the model while it runs would let that load
    // overlap with the ones below.
    benchsupport::spinUntil([&engine] { return engine.ready && !engine.loading; });
    report::ReportModelPtr model = engine.model();
    // Lifts the page size and loads once unmeasured, so the measured turns are reloads of a report
    // that already holds the full list, and not first loads at a smaller size.
    model->listLimit = QStringLiteral("all");
    engine.setModel(model);
    QCoro::waitFor(engine.fetchAndWait());
    // May be null when the frame has no such table, hence the check before its repaint.
    auto *table = frame->findChild<report::ReportTableView *>();
    g_figures.pipeline = benchsupport::takeTurns(
        state,
        [&] {
            const auto started = std::chrono::steady_clock::now();
            // Runs an event loop until the reply has been read and parsed. The count proves that
            // the bare side handled the full list; a short reply would make it look fast and spoil
            // the ratio.
            const qsizetype count = QCoro::waitFor(benchsupport::bareItemCount(&network, request));
            if (count != kActivities)
                state.SkipWithError("the bare side read the wrong rows");
            return benchsupport::elapsedMs(started);
        },
        [&] {
            // Started before the clock, so the stall figure covers the fetch, the layout and the
            // paint.
            benchsupport::StallMeter meter;
            const auto started = std::chrono::steady_clock::now();
            QCoro::waitFor(engine.fetchAndWait());
            // Settles the geometry first, so that the frame painted next is the final one. Then
            // repaint() paints at once, where update() would leave the work to a later event,
            // outside the measured time.
            benchsupport::settleLayouts();
            if (table)
                table->viewport()->repaint();
            window.repaint();
            // Read before the checks, which therefore cost nothing in the figure.
            const double ms = benchsupport::elapsedMs(started);
            // Keeps the worst stall of all the turns, where the load times are reduced to a
            // median.
            g_figures.pipelineStallMs = std::max(g_figures.pipelineStallMs, meter.longestMs());
            // Checks the compact rows, so a load that fell short or took another way marks the run
            // as failed.
            if (!engine.compactItems || engine.compactItems->size() != kActivities)
                state.SkipWithError("the pipeline did not stream every row");
            return ms;
        },
        {.small = "bare_ms", .large = "pipeline_ms"});
}
BENCHMARK(BM_PipelineAllVsBare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

// Prepares the data for both sides outside the clock: the bare list gets finished texts, the card
// list the activities themselves.
void BM_CardsVsBareList(benchmark::State &state)
{
    QList<QJsonObject> activities;
    QStringList texts;
    for (int i = 0; i < kCards; ++i) {
        QJsonObject activity = benchActivity(i);
        // The pipeline rows carry their time as activityDate; the card data gets it under
        // createdAt as well.
        activity.insert(QStringLiteral("createdAt"),
                        activity.value(QStringLiteral("activityDate")));
        activities.append(activity);
        const crm::LeadActivityCard card = crm::leadActivityCard(activity);
        // Six texts become one item of six lines; an empty text still keeps its line.
        texts.append(QStringList{card.typeText, card.time, card.oldStatus, card.newStatus,
                                 card.resultText, card.detail}
                         .join(u'\n'));
    }
    QWidget window;
    benchsupport::showWindow(window, QSize(800, 700));
    // Used by both sides, so they get the same size, layout and paint steps. setParent() hides a
    // widget, so show() has to come after it.
    const auto open = [&window](QListView *list) {
        list->setParent(&window);
        list->resize(window.size());
        list->show();
        benchsupport::settleLayouts();
        window.repaint();
    };
    g_figures.cards = benchsupport::takeTurns(
        state,
        [&] {
            const auto started = std::chrono::steady_clock::now();
            auto *model = new QStandardItemModel;
            for (const QString &text : std::as_const(texts))
                model->appendRow(new QStandardItem(text));
            auto *list = new QListView;
            list->setModel(model);
            // A view does not own its model; with the list as parent, deleting the list frees the
            // model and its items too.
            model->setParent(list);
            open(list);
            // Taken before the list is deleted, so teardown is not measured; the events it leaves
            // are handled here and do not spill into the next turn.
            const double ms = benchsupport::elapsedMs(started);
            delete list;
            QCoreApplication::processEvents();
            return ms;
        },
        [&] {
            const auto started = std::chrono::steady_clock::now();
            QListView *list = crm::createLeadActivityList(activities);
            open(list);
            const double ms = benchsupport::elapsedMs(started);
            // Proves that the list holds a row for each activity, so the time is not that of a
            // partly filled list.
            if (list->model()->rowCount() != kCards)
                state.SkipWithError("the cards are missing");
            delete list;
            QCoreApplication::processEvents();
            return ms;
        },
        {.small = "bare_ms", .large = "cards_ms"});
}
BENCHMARK(BM_CardsVsBareList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

} // namespace

int main(int argc, char **argv)
{
    // Captured by reference below and measured again for the printout, so it has to live until the
    // end of main.
    const QByteArray body = pipelineBody();
    benchsupport::runAgainstStandin(argc, argv, [&body](benchsupport::StandinFixture &standin) {
        standin::Injection injection;
        injection.method = "GET";
        injection.path = kRoute;
        injection.status = 200;
        injection.rawBody = body;
        injection.rawContentType = "application/json; charset=utf-8";
        standin.server().inject(injection);
    });
    // A benchmark that did not run, for instance because a filter left it out, leaves its bare
    // time at zero. Returning 2 here also keeps the divisions below from dividing by zero.
    const benchsupport::SideMedians &pipeline = g_figures.pipeline;
    const benchsupport::SideMedians &cards = g_figures.cards;
    if (pipeline.smallMs <= 0 || cards.smallMs <= 0)
        return 2;
    std::printf("\npipeline, %d activities (%.1f MB): bare GET + QJsonDocument %.1f ms, streamed "
                "to the painted table %.1f ms\n",
                kActivities, double(body.size()) / 1e6, pipeline.smallMs, pipeline.largeMs);
    // Bare 400 ms against 700 ms for the report gives 1.75 and passes; 900 ms gives 2.25 and
    // fails.
    const bool pipelineOk =
        benchsupport::printRatio("pipeline / bare", pipeline.largeMs / pipeline.smallMs, 2.0);
    const bool stallOk = benchsupport::printStall(
        "longest interface-thread stall while the pipeline loads", g_figures.pipelineStallMs);
    std::printf("interaction cards, %d activities: bare QListView %.1f ms, cards %.1f ms\n", kCards,
                cards.smallMs, cards.largeMs);
    const bool cardsOk =
        benchsupport::printRatio("cards / bare list", cards.largeMs / cards.smallMs, 2.0);
    // The three verdicts are stored first and joined here, so one missed goal does not keep the
    // other figures from being printed.
    return pipelineOk && stallOk && cardsOk ? 0 : 1;
}
