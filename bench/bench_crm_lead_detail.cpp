// The lead detail page from the arrival of its reply to the first painted frame, for a lead with
// 10,000 activities against one with 100, in turns. Prints the ratio of the medians (goal: at
// most 3).
//
//   bench_crm_lead_detail

#include "bench_stats.h"
#include "module/crm/view/page/lead/lead_detail_page.h"
#include "support/signed_in_app.h"
#include "widget_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QLoggingCategory>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The activity counts for the two sides of the comparison; the rest of the reply is the same for
// both.
const int kSmall = benchsupport::benchSize("SMALL", 100);
const int kLarge = benchsupport::benchSize("LARGE", 10000);
constexpr double kDetailRatioGoal = 3.0;

// Builds one lead's reply, where the activities alone grow with count; the lead and its 20 actions
// are the same on both sides, so a difference in time comes from the activities.
QJsonObject benchReply(int count)
{
    static const char *kinds[] = {"note",          "call_out",     "whatsapp", "visit",
                                  "status_change", "task_created", "meeting",  "owner_change"};
    QJsonArray activities;
    const QDateTime start(QDate(2025, 1, 1), QTime(9, 0), Qt::UTC);
    // Each activity is ten minutes older than the one before, so the list runs newest first: i = 0
    // is at 09:00, i = 1 at 08:50. The kinds repeat after eight entries, so i = 1, 9 and 17 are
    // calls.
    for (int i = 0; i < count; ++i) {
        const QString kind = QString::fromLatin1(kinds[i % 8]);
        QJsonObject a{{"__className", "LeadActivity"},
                      {"objectId", QStringLiteral("a%1").arg(i)},
                      {"activityType", kind},
                      {"activityDetail",
                       QStringLiteral("Görüşme notu %1: üyelik seçenekleri konuşuldu.").arg(i)},
                      {"ownername", "Ayşe Yılmaz"},
                      {"createdAt", start.addSecs(-i * 600).toString(Qt::ISODateWithMs)}};
        // Three of the eight kinds carry extra fields. The comma in the last branch keeps both
        // inserts under its condition; as two statements they would need braces.
        if (kind == u"call_out")
            a.insert("payload", QJsonObject{{"result", "answered"}, {"duration", 60}});
        else if (kind == u"whatsapp")
            a.insert("payload", QJsonObject{{"direction", "outbound"}});
        else if (kind == u"status_change")
            a.insert("oldStatus", "new"), a.insert("newStatus", "contacted");
        activities.append(a);
    }
    QJsonArray actions;
    // Gives 7 completed actions (i = 0, 3, up to 18) and 13 pending ones, due a day apart.
    for (int i = 0; i < 20; ++i)
        actions.append(QJsonObject{{"__className", "LeadAction"},
                                   {"objectId", QStringLiteral("t%1").arg(i)},
                                   {"status", i % 3 == 0 ? "completed" : "pending"},
                                   {"actionName", "Takip araması"},
                                   {"actionType", "call_out"},
                                   {"dueDate", start.addDays(i).toString(Qt::ISODateWithMs)},
                                   {"createdAt", start.toString(Qt::ISODateWithMs)}});
    const QJsonObject lead{{"__className", "CrmLead"},
                           {"objectId", "l1"},
                           {"status", "contacted"},
                           {"ownerId", "u1"},
                           {"ownername", "Nazlı Güneş"},
                           {"customername", "Emre Şahin"},
                           {"gsmNo", "0532 555 00 01"},
                           {"description", "Akşam saatlerini soruyor."},
                           {"createdAt", start.toString(Qt::ISODateWithMs)},
                           {"updatedAt", start.toString(Qt::ISODateWithMs)}};
    // The same array goes under both activity keys, so a count of 100 puts 100 entries under each.
    return {{"lead", lead},
            {"activities", activities},
            {"allActivities", activities},
            {"playbooks", QJsonArray{}},
            {"actions", actions},
            {"socialChannels", QJsonArray{}}};
}

// Holds the window that both sides share and the two replies, built here once so that making the
// JSON stays out of the timed runs.
struct Bench
{
    QWidget window;
    QJsonObject small = benchReply(kSmall);
    QJsonObject large = benchReply(kLarge);

    Bench()
    {
        window.resize(1366, 768);
        window.show();
    }
    // The seam is set on the class and not on a page, so it is emptied here or the staged reply
    // would outlast the bench.
    ~Bench() { crm::LeadDetailPage::setLoadSeam({}); }

    double run(const QJsonObject &reply)
    {
        // Has to be set before the page is made below. The lambda leaves the real request it is
        // handed uncalled and answers with the captured reply.
        crm::LeadDetailPage::setLoadSeam([reply](std::function<QCoro::Task<core::RestResult>()>) {
            return benchsupport::answeredWith(reply);
        });
        // The page counts as loaded once its data holds a value. Its id is the objectId of the
        // staged lead.
        return benchsupport::pageToPaint(
            window, [this] { return new crm::LeadDetailPage(QStringLiteral("l1"), {}, &window); },
            [](crm::LeadDetailPage *page) { return page->data().has_value(); });
    }
};

benchsupport::SideMedians g_figures;

Bench *g_bench = nullptr;

void BM_LeadLoadToPaint(benchmark::State &state)
{
    // This result is dropped: the run takes the first-use costs, such as loading fonts, before the
    // turns begin.
    g_bench->run(g_bench->large);
    g_figures = benchsupport::takeTurns(
        state, [] { return g_bench->run(g_bench->small); },
        [] { return g_bench->run(g_bench->large); });
}

BENCHMARK(BM_LeadLoadToPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

} // namespace

int main(int argc, char **argv)
{
    // Set before the bench runs, so that writing log lines does not add to the measured times.
    QLoggingCategory::setFilterRules(
        QStringLiteral("stravon.*.debug=false\nstravon.lang.warning=false"));
    benchsupport::runWithBench(argc, argv, g_bench);
    // Exit status 2 means nothing was measured, 1 that the ratio missed its goal. Medians of 20
    // and 50 ms give 2.5 and pass; 20 and 70 ms give 3.5 and fail.
    if (!g_figures.measured())
        return 2;
    const bool ok = benchsupport::printSides("load to paint", "activities", kSmall, kLarge,
                                             g_figures, 1, kDetailRatioGoal);
    return ok ? 0 : 1;
}
