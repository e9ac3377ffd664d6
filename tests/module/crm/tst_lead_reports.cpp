// The lead reports: each report's query in its order (a filter without a choice as its bare key,
// the pool's hidden day filters not sent), the pool's filter visibility, the cells and export
// texts of rows that lack a value (never "now" for a missing date), the filter lists of the
// frame (the latest request wins; a failure is shown and empties them; a kept category), access
// per report, and each report run against the stand-in: filters, pages, the lead opened and the
// report refreshed when it closes, one xlsx read back.

#include "core/async/fire_and_forget.h"
#include "core/page/navigator.h"
#include "media/sheet/sheet_reader.h"
#include "module/crm/api/lead/lead_report_api.h"
#include "module/crm/view/report/lead/lead_activity_dialog.h"
#include "module/crm/view/report/lead/lead_pool_report.h"
#include "module/crm/view/report/lead/lead_report_columns.h"
#include "module/crm/view/report/lead/lead_report_frame.h"
#include "report/export/downloads_folder.h"
#include "report/export/report_export.h"
#include "report/export/report_output.h"
#include "report/notifier/report_notifier.h"
#include "support/answer_hold.h"
#include "support/await_within.h"
#include "support/day_boundary.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"

#include <QJsonArray>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace testsupport;
using crm::LeadReportKind;

// Lets the enum travel inside a QVariant, which addColumn() and QFETCH use to carry each row's
// report kind. It has to stand at global scope, ahead of the first test that uses it.
Q_DECLARE_METATYPE(crm::LeadReportKind)

namespace {

// Gives a task without a result a value to return, so that finished() can tell "ran to its end"
// from "no value came back in time". The task is taken by value and so lives in the coroutine
// frame until it is done.
QCoro::Task<bool> ended(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

bool finished(QCoro::Task<> task)
{
    // No value from the wait counts as false, so a task that hangs fails the caller's QVERIFY
    // instead of blocking the run.
    return testsupport::awaitWithin(ended(std::move(task))).value_or(false);
}

//! The page's own first query has ended (after its start-up hook): a query asked for while the
//! hook still runs would go out before the engine set the report's dates.
bool loaded(report::ReportNotifier &engine)
{
    // Both flags are needed: before the first query starts, loading alone could already read false
    // and end the wait too early. False means ten seconds passed. True says only that the query
    // ended, not that it succeeded; the error is a separate field of the engine.
    return QTest::qWaitFor([&] { return engine.ready && !engine.loading; }, 10000);
}

// Flattens a query to texts in sending order. The form keeps two cases apart: an item without a
// value becomes "ownerId", while an item with an empty value becomes "pasifGun=".
QStringList keysOf(const core::WireQuery &query)
{
    QStringList keys;
    for (const core::WireQueryItem &item : query)
        keys.append(item.value ? item.key + u'=' + *item.value : item.key);
    return keys;
}

// One entry per row, in row order. A row without the key gives an empty string and is not dropped,
// so the list's size is also the row count. Task rows are identified by "taskId", hence the
// parameter.
QStringList idsOf(const QList<QJsonObject> &rows, const char *key = "objectId")
{
    QStringList ids;
    for (const QJsonObject &row : rows)
        ids.append(row.value(QLatin1String(key)).toString());
    return ids;
}

// The engine holds its rows in one of two places: compactItems when they were streamed, items
// otherwise. Tests read through here so that their checks do not depend on the page size.
QList<QJsonObject> rowsOf(report::ReportNotifier &engine)
{
    if (engine.compactItems) {
        QList<QJsonObject> rows;
        for (qsizetype i = 0; i < engine.compactItems->size(); ++i)
            rows.append(engine.compactItems->object(i));
        return rows;
    }
    return engine.items;
}

} // namespace

class TestLeadReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    // Runs before every data row too, so rights or state left by one row do not reach the next.
    // The admin is the default user; accessPerReport() signs in again with narrower rights.
    void init()
    {
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    void cleanup() { m_app.reset(); }

    // Expected texts in exact order, which differs by report: tasks put the dates first, while
    // pipeline and interactions open with the type and end with the dates. Unassigned leads have
    // no "ownerId" at all, not even as a bare key.
    void queries_data()
    {
        QTest::addColumn<LeadReportKind>("kind");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("active leads")
            << LeadReportKind::activeLeads << QStringList{"limit=30", "skip=60",       "branch=b1",
                                                          "ownerId",  "categoryId=c1", "sourceId"};
        QTest::newRow("unassigned leads")
            << LeadReportKind::unassignedLeads
            << QStringList{"limit=30", "skip=60", "branch=b1", "categoryId=c1", "sourceId"};
        QTest::newRow("tasks") << LeadReportKind::tasks
                               << QStringList{"startDate=2026-03-01T00:00:00.000",
                                              "expiryDate=2026-03-01T23:59:59.999",
                                              "limit=30",
                                              "skip=60",
                                              "branch=b1",
                                              "ownerId",
                                              "categoryId=c1",
                                              "sourceId"};
        QTest::newRow("pipeline") << LeadReportKind::pipeline
                                  << QStringList{"type=call_out",
                                                 "limit=30",
                                                 "skip=60",
                                                 "branch=b1",
                                                 "ownerId",
                                                 "categoryId=c1",
                                                 "sourceId",
                                                 "startDate=2026-03-01T00:00:00.000",
                                                 "expiryDate=2026-03-01T23:59:59.999"};
        QTest::newRow("interactions") << LeadReportKind::interactions
                                      << QStringList{"type=call_out",
                                                     "limit=30",
                                                     "skip=60",
                                                     "branch=b1",
                                                     "ownerId",
                                                     "categoryId=c1",
                                                     "sourceId",
                                                     "startDate=2026-03-01T00:00:00.000",
                                                     "expiryDate=2026-03-01T23:59:59.999"};
        QTest::newRow("target pool")
            << LeadReportKind::targetPool
            << QStringList{"limit=30", "skip=60", "branch=b1", "durum", "gun=30", "pasifGun="};
    }
    // One filter set serves every kind, so what a report leaves out is the query builder's doing:
    // type and gun are filled in for all rows, yet only some expected lists contain them. Owner,
    // source and status stay unset and must appear as bare keys where the report has them.
    void queries()
    {
        QFETCH(LeadReportKind, kind);
        QFETCH(QStringList, sent);
        crm::LeadReportFilters filters;
        filters.limit = 30;
        // With 30 rows a page, skipping 60 asks for the third page, rows 61 to 90.
        filters.skip = 60;
        filters.branch = QStringLiteral("b1");
        filters.categoryId = QStringLiteral("c1");
        filters.type = QStringLiteral("call_out");
        filters.start = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        // The range includes its end, so the day closes on its last millisecond. Both ends are
        // local times and go out without a zone suffix.
        filters.end = QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59, 999));
        filters.gun = QStringLiteral("30");
        // An empty text that was assigned is still a value: the pool sends "pasifGun=", not the
        // bare key.
        filters.pasifGun = QString();
        // Compares whole lists, so an extra key, a lost key or a changed order fails the row.
        QCOMPARE(keysOf(crm::leadReportQuery(kind, filters)), sent);
    }

    // Only the day filters the status shows go out.
    void poolFilters_data()
    {
        // Each status is paired with the two day filters it leaves visible: no status shows both,
        // "potansiyel" shows neither, and the other two show one each.
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("remaining");
        QTest::addColumn<bool>("passed");
        QTest::newRow("none") << "" << true << true;
        QTest::newRow("azalan") << "azalan" << true << false;
        QTest::newRow("pasif") << "pasif" << false << true;
        QTest::newRow("potansiyel") << "potansiyel" << false << false;
    }
    void poolFilters()
    {
        QFETCH(QString, status);
        QFETCH(bool, remaining);
        QFETCH(bool, passed);
        // The first half checks which filters the status shows, the second that the query obeys
        // the matching flags. Both steps use the same expected values, which ties what is visible
        // to what is sent.
        QCOMPARE(crm::poolFilterVisibility(status),
                 (crm::PoolFilterVisibility{.remainingDays = remaining, .passedDays = passed}));
        crm::LeadReportFilters filters;
        // Both day values are filled in below whatever the status, so only these flags decide
        // whether a key goes out. For "azalan" the query must hold "gun=30" and no "pasifGun=".
        filters.sendGun = remaining;
        filters.sendPasifGun = passed;
        filters.gun = QStringLiteral("30");
        filters.pasifGun = QString();
        const QStringList keys = keysOf(crm::leadReportQuery(LeadReportKind::targetPool, filters));
        QCOMPARE(keys.contains(QStringLiteral("gun=30")), remaining);
        QCOMPARE(keys.contains(QStringLiteral("pasifGun=")), passed);
    }

    // A date the row lacks, or cannot read, is "-" in the cell and the export, never now.
    void missingDates_data()
    {
        // One date column for each of several reports, named by the row key it reads, so that the
        // cell and the export text are tested on more than one kind.
        QTest::addColumn<LeadReportKind>("kind");
        QTest::addColumn<QString>("key");
        QTest::newRow("created") << LeadReportKind::activeLeads << "createdAt";
        QTest::newRow("due") << LeadReportKind::tasks << "dueDate";
        QTest::newRow("task created") << LeadReportKind::overdueTasks << "taskCreatedAt";
        QTest::newRow("activity") << LeadReportKind::pipeline << "activityDate";
    }
    void missingDates()
    {
        QFETCH(LeadReportKind, kind);
        QFETCH(QString, key);
        crm::LeadReportColumn column;
        // Columns are looked up by key, not by position, so reordering a report's columns does not
        // disturb this test.
        for (const crm::LeadReportColumn &candidate : crm::leadReportColumns(kind))
            if (candidate.key == key)
                column = candidate;
        // If no column has the key, the default one is left with an empty cell function. Stopping
        // here keeps the calls below from running on it.
        QVERIFY(column.cell);
        // Three ways to have no date: the key is absent, the value is an object marked as a date
        // but holding no time, or it is text that is no date.
        for (const QJsonValue &value :
             {QJsonValue(QJsonValue::Undefined), QJsonValue(QJsonObject{{"__type", "Date"}}),
              QJsonValue(QStringLiteral("dün"))}) {
            QJsonObject row;
            if (!value.isUndefined())
                row.insert(key, value);
            QCOMPARE(column.cell(row).text, QStringLiteral("-"));
            QCOMPARE(column.text(row), QStringLiteral("-"));
        }
        const QJsonObject dated{{key, "2026-03-01T09:30:00.000Z"}};
        // The row holds a UTC instant and the text shows local time, so the expected value is
        // converted on the machine that runs the test. Three hours ahead of UTC, 09:30 reads
        // "01-03-2026 12:30".
        QCOMPARE(column.text(dated), QDateTime(QDate(2026, 3, 1), QTime(9, 30), QTimeZone::utc())
                                         .toLocalTime()
                                         .toString(QStringLiteral("dd-MM-yyyy HH:mm")));
    }

    // Fallbacks of the text and colour helpers: an unknown code is shown as it stands, in grey
    // where it has a colour, and a missing one becomes "-".
    void cellTexts()
    {
        QCOMPARE(crm::leadActivityTypeText(QStringLiteral("xyz")), QStringLiteral("xyz"));
        QCOMPARE(crm::leadActivityTypeLook(QStringLiteral("xyz")).color, QColor(0x9E9E9E));
        QCOMPARE(crm::leadCallResultText(QString()), QStringLiteral("-"));
        QCOMPARE(crm::leadCallResultText(QStringLiteral("xyz")), QStringLiteral("xyz"));
        // The same two statuses are used twice. As a status change they give the old and new names
        // joined by an arrow; once the type is "note" the column must read "-", although both
        // statuses are still in the row.
        const QJsonObject change{
            {"activityType", "status_change"}, {"oldStatus", "won"}, {"newStatus", "lost"}};
        QCOMPARE(crm::leadStatusChangeText(change), core::Lang::txt("kazanildi") +
                                                        QStringLiteral(" → ") +
                                                        core::Lang::txt("kaybedildi"));
        QCOMPARE(crm::leadStatusChip(QStringLiteral("won")).color, QColor(0x388E3C));
        QCOMPARE(crm::leadStatusChip(QStringLiteral("converted")).color, QColor(0x9E9E9E));
        QJsonObject other = change;
        other.insert("activityType", "note");
        QCOMPARE(crm::leadStatusChangeText(other), QStringLiteral("-"));
        // "activities" holds a text here instead of an array. That must count as no activities,
        // since the value comes straight from the row.
        QCOMPARE(crm::leadRowActivities({{"activities", "x"}}).size(), 0);
        QCOMPARE(crm::leadActivityPillText(0), QStringLiteral("0 ") + core::Lang::txt("aktivite"));
        // A card leaves out what the activity lacks; an unreadable time is left out too.
        const crm::LeadActivityCard card = crm::leadActivityCard({{"activityType", "status_change"},
                                                                  {"oldStatus", ""},
                                                                  {"newStatus", "won"},
                                                                  {"createdAt", "yok"}});
        QVERIFY(card.oldStatus.isEmpty());
        QVERIFY(card.time.isEmpty());
        QVERIFY(card.resultText.isEmpty());
    }

    // The right each report asks for. Pipeline and interactions share one, so granting it opens
    // both.
    void accessPerReport_data()
    {
        QTest::addColumn<LeadReportKind>("kind");
        QTest::addColumn<QString>("key");
        QTest::newRow("active") << LeadReportKind::activeLeads << "crm-aktifLeadler";
        QTest::newRow("unassigned") << LeadReportKind::unassignedLeads << "crm-atanmamisLeadler";
        QTest::newRow("tasks") << LeadReportKind::tasks << "crm-gorevler";
        QTest::newRow("overdue") << LeadReportKind::overdueTasks << "crm-overDueGorevler";
        QTest::newRow("pipeline") << LeadReportKind::pipeline << "crm-leadPipline";
        QTest::newRow("interactions") << LeadReportKind::interactions << "crm-leadPipline";
    }
    // Each kind is tried with two users: one who holds a different CRM right and must be refused,
    // and one who holds just the report's own right and must get both the rows and the filter
    // lists.
    void accessPerReport()
    {
        QFETCH(LeadReportKind, kind);
        QFETCH(QString, key);
        m_app = SignedInApp::withServer(*m_standin, Staff().grant("crm-yeniLead"));
        QVERIFY(m_app->isReady());
        {
            // The inner block ends this page before the next sign-in replaces the app it was
            // opened under.
            crm::LeadReportFrame refused(crm::leadReportSpec(kind));
            refused.show();
            QVERIFY(!refused.reportPage()->engine().isAuthority());
        }
        m_app = SignedInApp::withServer(*m_standin, Staff().grant(key));
        QVERIFY(m_app->isReady());
        crm::LeadReportFrame page(crm::leadReportSpec(kind));
        page.resize(1366, 768);
        page.show();
        report::ReportNotifier &engine = page.reportPage()->engine();
        QVERIFY(engine.isAuthority());
        QVERIFY(loaded(engine));
        // loaded() is also true after a query that failed, so the error is checked on its own and
        // its text is printed if there is one.
        QVERIFY2(!engine.error, qPrintable(engine.error.value_or(QString())));
        // The filter lists came with the report's own key.
        QTRY_VERIFY(!page.lists().sources.isEmpty());
    }

    // An older branch's lists never replace a newer one's; a failed load is shown and empties
    // them.
    void latestListsWin()
    {
        // Forces two list requests to end in the wrong order: the first is held back, the second
        // finishes, then the first is let go. The later steps reuse the page to check the kept
        // category and the failed load.
        crm::LeadReportFrame page(crm::leadReportSpec(LeadReportKind::activeLeads));
        page.resize(1366, 768);
        page.show();
        // The page's own first load has to be over before the call is replaced and held, or its
        // answer could still change the lists during the race.
        QTRY_VERIFY_WITH_TIMEOUT(!page.lists().sources.isEmpty(), 10000);
        AnswerHold hold;
        crm::LeadApi api;
        page.setListsCall([&](std::optional<QString> branch) {
            return hold.pass(api.initLeadPano(std::move(branch)));
        });
        hold.holdNext();
        // Not awaited, because its answer is held until release() and waiting here would block the
        // test.
        core::fireAndForget(page.initBranch(QStringLiteral("subeMerkez")), "older");
        // The hold applies to the next answer that passes. Waiting until it has caught the older
        // request makes sure that the newer one is not the one held back.
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), 10000);
        QVERIFY(finished(page.initBranch(QStringLiteral("subeAtashr"))));
        const QStringList atasehir = idsOf([&] {
            QList<QJsonObject> rows;
            for (const core::ServerRecord &r : page.lists().representatives)
                rows.append(r.toJson());
            return rows;
        }());
        QVERIFY(atasehir.contains("temsilciAts1"));
        hold.release();
        // Gives the released answer its turn in the event loop before the lists are checked again.
        QCoreApplication::processEvents();
        bool kadikoy = false;
        // This representative must not be found: it would show that the late answer had replaced
        // the newer branch's lists.
        for (const core::ServerRecord &r : page.lists().representatives)
            kadikoy = kadikoy || r.objectId() == u"temsilciKdk1";
        QVERIFY(!kadikoy);

        // A kept category survives a branch whose list holds it; a failure empties the lists.
        const core::ServerRecord category = page.lists().categories.first();
        page.chooseCategory(category);
        QVERIFY(finished(page.initBranch(QStringLiteral("subeMerkez"))));
        QCOMPARE(page.selectedCategory()->objectId(), category.objectId());
        // The failure comes back as an ordinary result after the call has been awaited, the way a
        // failed request would, so the page's own handling of it is what runs.
        page.setListsCall([](std::optional<QString>) -> QCoro::Task<core::RestResult> {
            co_return core::RestResult::failure(QStringLiteral("Bağlantı kurulamadı"));
        });
        QVERIFY(finished(page.initBranch(QStringLiteral("subeMerkez"))));
        QVERIFY(page.lists().categories.isEmpty());
        QVERIFY(page.lists().representatives.isEmpty());
        // The chosen category goes with the list that held it, so no filter stays set on an entry
        // the user can no longer see.
        QVERIFY(!page.selectedCategory());
    }

    // Choosing a source must query again without a further call, and an exported row must carry
    // the same source name.
    void activeLeadsFilterAndPage()
    {
        crm::LeadReportFrame page(crm::leadReportSpec(LeadReportKind::activeLeads));
        page.resize(1366, 768);
        page.show();
        report::ReportNotifier &engine = page.reportPage()->engine();
        QVERIFY(loaded(engine));
        QTRY_VERIFY_WITH_TIMEOUT(!page.lists().sources.isEmpty(), 10000);
        const QStringList all = idsOf(rowsOf(engine));
        QVERIFY(!all.contains("crmLeadKazanildi"));
        core::ServerRecord web;
        for (const core::ServerRecord &source : page.lists().sources)
            if (source.objectId() == u"kaynakWeb")
                web = source;
        page.chooseSource(web);
        // The old rows may still be there just after the choice, so the check is polled. No rows,
        // or as many rows as before, count as "not yet": an empty list would pass the loop below
        // without proving anything.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QList<QJsonObject> rows = rowsOf(engine);
                if (rows.isEmpty() || int(rows.size()) == int(all.size()))
                    return false;
                for (const QJsonObject &row : rows)
                    if (row["source"].toObject()["objectId"].toString() != u"kaynakWeb")
                        return false;
                return true;
            }(),
            10000);
        // The filters of the export: the same texts as the cells.
        const QStringList exported = page.exportRow(rowsOf(engine).first());
        // The row has eleven texts, and index 9, the tenth, holds the source's name and not its
        // id.
        QCOMPARE(exported.size(), 11);
        QCOMPARE(exported.at(9), QStringLiteral("Web sitesi"));
    }

    void unassignedOpensTheLeadAndRefreshes()
    {
        // The navigator owns the report once it is shown on it.
        auto *page = new crm::LeadReportFrame(crm::leadReportSpec(LeadReportKind::unassignedLeads));
        core::Navigator navigator;
        navigator.resize(1366, 768);
        navigator.show();
        // The navigator and the page are passed as parameters, not captured: captures belong to
        // the lambda object, which is gone after this statement, while parameters live in the
        // coroutine frame. The task is not awaited, so the test can go on with the page open.
        core::fireAndForget(
            [](core::Navigator *nav, QWidget *content) -> QCoro::Task<> {
                QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(content, nav);
                co_await std::move(opened);
            }(&navigator, page),
            "host");
        report::ReportNotifier &engine = page->reportPage()->engine();
        QVERIFY(loaded(engine));
        QCOMPARE(page->columns().size(), 9);
        QJsonObject row;
        for (const QJsonObject &candidate : rowsOf(engine))
            if (candidate["objectId"].toString() == u"crmLeadSahipsizBostanci")
                row = candidate;
        QVERIFY(!row.isEmpty());
        const QString detail = QStringLiteral("get-info/crmLeadSahipsizBostanci");
        // A row without "objectId" opens nothing.
        QJsonObject bare = row;
        // Comes before the real press, because that one raises the same request count and the zero
        // could no longer be checked.
        bare.remove("objectId");
        page->press(bare, 1);
        QTest::qWait(100);
        QCOMPARE(m_standin->requestCount(detail), 0);
        // Taken after the first load has ended, so a higher count later can only come from a new
        // query of the report.
        const int before = m_standin->requestCount(QStringLiteral("get-atanmamis-leads"));
        page->press(row, 1); // the view button
        QTRY_VERIFY_WITH_TIMEOUT(m_standin->requestCount(detail) > 0, 10000);
        QTest::qWait(200);
        // Closing the lead is what sets off the refresh; the wait after it looks for one more list
        // request than before.
        navigator.pop();
        QTRY_VERIFY_WITH_TIMEOUT(
            m_standin->requestCount(QStringLiteral("get-atanmamis-leads")) > before, 10000);
    }

    void tasksSendTodayAndOverdueNone()
    {
        // The page and the checks below each read the current date. If midnight fell between them,
        // the range sent and the expected one would differ by a day.
        stayClearOfMidnight();
        crm::LeadReportFrame tasks(crm::leadReportSpec(LeadReportKind::tasks));
        tasks.resize(1366, 768);
        tasks.show();
        QVERIFY(loaded(tasks.reportPage()->engine()));
        // Asks the page for the filters it builds from the engine's current model, so the dates
        // are checked directly and not guessed from the rows.
        const crm::LeadReportFilters sent = tasks.filtersFor(tasks.reportPage()->engine().model());
        QCOMPARE(sent.start, QDateTime(QDate::currentDate(), QTime(0, 0)));
        QCOMPARE(sent.end->time().toString(QStringLiteral("HH:mm:ss")), QStringLiteral("23:59:59"));
        const QStringList today = idsOf(rowsOf(tasks.reportPage()->engine()), "taskId");
        QVERIFY2(today.contains("gorevBugunZiyaret"), qPrintable(today.join(u' ')));
        QVERIFY2(!today.contains("gorevYarinDeneme"), qPrintable(today.join(u' ')));
        QCOMPARE(tasks.columns().size(), 13);

        crm::LeadReportFrame overdue(crm::leadReportSpec(LeadReportKind::overdueTasks));
        overdue.resize(1366, 768);
        overdue.show();
        QVERIFY(loaded(overdue.reportPage()->engine()));
        const crm::LeadReportFilters none =
            overdue.filtersFor(overdue.reportPage()->engine().model());
        // Overdue tasks go out without either date, unlike the tasks report, which is limited to
        // today.
        QVERIFY(!none.start && !none.end);
        QCOMPARE(overdue.columns().size(), 12);
        QVERIFY(idsOf(rowsOf(overdue.reportPage()->engine()), "taskId").contains("gorevDunArama"));
    }

    // At page size "all" the pipeline streams every row into compact rows.
    void pipelineStreamsAll()
    {
        crm::LeadReportFrame page(crm::leadReportSpec(LeadReportKind::pipeline));
        page.resize(1366, 768);
        page.show();
        report::ReportNotifier &engine = page.reportPage()->engine();
        QVERIFY(loaded(engine));
        report::ReportModelPtr model = engine.model();
        // Without dates the query is no longer bound to the report's default period. The changed
        // model has to be set before the fetch, which works from the engine's model.
        model->startDate.reset();
        model->endDate.reset();
        model->listLimit = QStringLiteral("all");
        engine.setModel(model);
        QVERIFY(finished(engine.fetchAndWait()));
        QVERIFY(engine.compactItems);
        QVERIFY(engine.compactItems->size() >= 32);
        // The total must equal the rows that arrived: a stream that stopped early would leave
        // fewer rows than the total says.
        QCOMPARE(qsizetype(engine.totalCount), engine.compactItems->size());
        // The page size is still "all" here, so the filtered rows may be streamed as well;
        // rowsOf() reads them either way.
        page.chooseActivityType(QStringLiteral("call_out"));
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QList<QJsonObject> rows = rowsOf(engine);
                if (rows.isEmpty())
                    return false;
                for (const QJsonObject &row : rows)
                    if (row["activityType"].toString() != u"call_out")
                        return false;
                return true;
            }(),
            10000);
    }

    // The export writes the cells' texts: a task without a date reads "-", never now.
    void overdueExportReadsBack()
    {
        // Deletes the folder when the test function ends, so the workbook must be read back before
        // then.
        QTemporaryDir downloads;
        // Sends the export into the temporary folder. The setting is shared by the whole process,
        // so it has to be undone.
        report::ReportOutputSeams::setDownloads(
            std::make_shared<report::FixedDownloadsFolder>(downloads.path()));
        crm::LeadReportFrame page(crm::leadReportSpec(LeadReportKind::overdueTasks));
        page.resize(1366, 768);
        page.show();
        report::ReportNotifier &engine = page.reportPage()->engine();
        QVERIFY(loaded(engine));
        QVERIFY(engine.totalCount > 0);
        const auto written = testsupport::awaitWithin(
            report::ReportExport::exportReport(&page, &engine, report::OutputKind::Excel,
                                               report::RowScope::All),
            std::chrono::milliseconds(10000));
        // Stands ahead of the checks on purpose: a failed QVERIFY returns at once, and later tests
        // would inherit a folder that no longer exists.
        report::ReportOutputSeams::reset();
        QVERIFY(written && written->ok);
        const media::SheetReadResult sheet = media::readFirstSheet(written->path);
        QVERIFY2(sheet.ok(), qPrintable(sheet.error));
        QStringList header;
        for (const media::SheetCell &cell : sheet.rows.value(0))
            header.append(cell.value);
        QVERIFY(header.contains(core::Lang::txt("h_dueDate")));
        // The column is found by its translated heading, so the test does not depend on column
        // order. A missing heading gives -1, which is caught before the index is used.
        const int taskColumn = int(header.indexOf(core::Lang::txt("h_actionDescription")));
        QVERIFY(taskColumn >= 0);
        bool found = false;
        // Goes through every row, heading included, since the order of the tasks does not matter
        // here. A row too short for the column gives an empty cell.
        for (const media::SheetRow &row : sheet.rows)
            found =
                found || row.value(taskColumn).value == u"Dün aranacaktı; geri dönüş bekleniyor.";
        QVERIFY(found);
    }

    // Checks the pool page without a press or an export: the day filters of its first query, the
    // filter lists, and the cells made from a nearly empty row.
    void poolFirstQueryAndNewLead()
    {
        crm::LeadMusteriHavuzuRapor page;
        page.resize(1366, 768);
        page.show();
        report::ReportNotifier &engine = page.reportPage()->engine();
        QVERIFY(loaded(engine));
        const QStringList first = keysOf(
            crm::leadReportQuery(LeadReportKind::targetPool, page.filtersFor(engine.model())));
        QVERIFY(first.contains("gun=30"));
        QVERIFY(first.contains("pasifGun="));
        QCOMPARE(page.remainingDaysList().size(), 365);
        QCOMPARE(page.passedDaysList().size(), 366);
        // Picked by position, so this relies on "potansiyel" staying third in the status list.
        page.chooseStatus(page.statusList().at(2)); // potansiyel
        const QStringList hidden = keysOf(
            crm::leadReportQuery(LeadReportKind::targetPool, page.filtersFor(engine.model())));
        QVERIFY(!hidden.join(u' ').contains("gun"));
        // No member, no new lead.
        const QList<report::CellView> cells = page.sItemCells({{"segmentTipi", "Yeni"}});
        QCOMPARE(cells.last().text, QStringLiteral("-"));
        QCOMPARE(cells.at(8).text, QStringLiteral("YENİ"));
        QCOMPARE(cells.at(8).colour, QColor(0x4CAF50));
        QCOMPARE(crm::poolSegmentColour(QString()), QColor(0x9E9E9E));
    }

    void renders_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("wide") << QSize(1366, 768) << "tr";
        QTest::newRow("narrow") << QSize(700, 900) << "tr";
        QTest::newRow("arabic") << QSize(1366, 768) << "ar";
    }
    // Makes pictures for a person to look at. It compares none of them, and fails only if a page
    // or its filter lists do not load.
    void renders()
    {
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR is not set");
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Set before any page is built and kept until the row ends, so every page and card in it
        // is made in the row's language.
        const testsupport::LanguageScope scope(language);
        const QString tag = language + QStringLiteral("-lead-");
        for (const LeadReportKind kind : {LeadReportKind::activeLeads, LeadReportKind::tasks,
                                          LeadReportKind::pipeline, LeadReportKind::interactions}) {
            crm::LeadReportFrame page(crm::leadReportSpec(kind));
            page.resize(size);
            page.show();
            QVERIFY(loaded(page.reportPage()->engine()));
            QTRY_VERIFY_WITH_TIMEOUT(!page.lists().sources.isEmpty(), 10000);
            page.rePaint();
            QTest::qWait(300);
            testsupport::renderAt(page, tag + page.objectName(), size);
            if (kind == LeadReportKind::interactions) {
                // Gathers the activities of all loaded rows into one list, so a single picture
                // shows as many kinds of card as the data offers.
                QList<QJsonObject> activities;
                for (const QJsonObject &row : rowsOf(page.reportPage()->engine()))
                    activities += crm::leadRowActivities(row);
                QListView *cards = crm::createLeadActivityList(activities);
                // The list is created without a parent here, so its direction is set by hand and
                // it is deleted by hand below.
                cards->setLayoutDirection(language == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
                cards->resize(700, 600);
                cards->show();
                QTest::qWait(200);
                testsupport::renderAt(*cards, tag + QStringLiteral("cards"), QSize(700, 600));
                delete cards;
            }
        }
        // The pool has a page class of its own and cannot be built from a report spec, so it is
        // drawn outside the loop.
        crm::LeadMusteriHavuzuRapor pool;
        pool.resize(size);
        pool.show();
        QVERIFY(loaded(pool.reportPage()->engine()));
        QTest::qWait(300);
        testsupport::renderAt(pool, tag + QStringLiteral("pool"), size);
    }
};

// Supplies main(), which creates the application object and runs the private slots, pairing each
// test with its "_data" slot. The class is declared in a source file, so its moc output has to be
// included below it.
QTEST_MAIN(TestLeadReports)
#include "tst_lead_reports.moc"
