// The new, won, lost and removed lead reports and the representatives' statistics: each
// report's query order (the lost report's bare date keys), its columns, the revenue and state
// cells, date cells without a date ("-", never now), the removed report's representative filter
// only with a branch; then against the stand-in: won leads over a range, removed leads with and
// without a branch, statistics for one branch and all, and the latest branch choice winning.

#include "core/async/fire_and_forget.h"
#include "module/crm/api/lead/lead_report_api.h"
#include "module/crm/model/lead_ayar/lead_lookup_rules.h"
#include "module/crm/view/page/lead/lead_temsilci_istatistik.h"
#include "module/crm/view/report/lead/lead_pool_report.h"
#include "module/crm/view/report/lead/lead_report_columns.h"
#include "module/crm/view/report/lead/lead_report_frame.h"
#include "report/notifier/report_notifier.h"
#include "support/answer_hold.h"
#include "support/await_within.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "widget/branch/branch_notifier.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;
using crm::LeadReportKind;

// Lets addColumn and QFETCH carry the enum through QVariant, which is how QTest hands a table's
// cells to the test that reads them.
Q_DECLARE_METATYPE(crm::LeadReportKind)
Q_DECLARE_METATYPE(QJsonValue)

namespace {

// Waits up to ten seconds for the report's first answer. Both flags are tested: ready alone would
// also hold while a later fetch is still running, when the rows are about to change.
bool loaded(report::ReportNotifier &engine)
{
    return QTest::qWaitFor([&] { return engine.ready && !engine.loading; }, 10000);
}

// Gives a task without a result a value to return. awaitWithin() can then answer with an optional
// bool, and a task that ended can be told from one that did not.
QCoro::Task<bool> ended(QCoro::Task<> task)
{
    // The task is moved into this coroutine's own parameter and awaited from there, so it lives
    // until it has ended, whatever the caller does with its variable.
    co_await std::move(task);
    co_return true;
}

// True says only that the task ended, not that the fetch succeeded, since the task carries no
// result. Callers therefore look at the rows or cards afterwards.
bool finished(QCoro::Task<> task)
{
    // An empty optional, meaning no end in time, becomes false, so a hanging fetch fails the
    // QVERIFY around it.
    return testsupport::awaitWithin(ended(std::move(task))).value_or(false);
}

// Flattens a query into comparable text while keeping its order. An item with a value becomes
// "branch=b1" and one without a value becomes just "ownerId"; an empty but present value would
// read "ownerId=", so the two cases stay distinct.
QStringList keysOf(const core::WireQuery &query)
{
    QStringList keys;
    for (const core::WireQueryItem &item : query)
        keys.append(item.value ? item.key + u'=' + *item.value : item.key);
    return keys;
}

// The column keys in display order. The comparison with the table is by position, so a swapped
// pair fails as surely as a missing column.
QStringList columnKeys(LeadReportKind kind)
{
    QStringList keys;
    for (const crm::LeadReportColumn &column : crm::leadReportColumns(kind))
        keys.append(column.key);
    return keys;
}

// The object ids of the rows now held by the engine, in row order. A row without an id gives an
// empty string instead of being skipped, so the list is as long as the answer.
QStringList ids(report::ReportNotifier &engine)
{
    QStringList list;
    for (const QJsonObject &row : engine.items)
        list.append(row.value("objectId").toString());
    return list;
}

// Builds a branch as a "Sube" record with just an id and a name, for use both as an offered branch
// and as a chosen one.
core::ServerRecord branchRecord(const char *id, const char *name)
{
    // The name goes through fromUtf8 because it holds Turkish letters: the "ı" in "Bostancı" is
    // two bytes in UTF-8, and reading it as Latin-1 would make two wrong characters of it. The ids
    // are plain ASCII, where Latin-1 reads the same.
    return core::ServerRecord(QStringLiteral("Sube"),
                              QJsonObject{{QStringLiteral("objectId"), QLatin1String(id)},
                                          {QStringLiteral("branchName"), QString::fromUtf8(name)}});
}

} // namespace

class TestLeadListReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;

private slots:
    void initTestCase()
    {
        // Started once, before any app. A failed check here makes QTest skip the test functions,
        // so the error text of the server is the one thing reported.
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    // QTest calls this before each table row too, so no row sees the widgets or session of the one
    // before.
    void init()
    {
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    // Takes the app down while the server is still running; the next init() then signs in afresh.
    void cleanup() { m_app.reset(); }

    // The "sent" column is the exact expected query in the form keysOf() makes. It is a list and
    // not a set, as the order of the parameters is part of what is checked.
    void queriesAndColumns_data()
    {
        QTest::addColumn<LeadReportKind>("kind");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("columns");
        // The part that all four queries begin with. The owner and source are left unset by the
        // test, so their keys are expected bare, while limit, skip, branch and category carry the
        // values it sets.
        const QStringList plain{"limit=30", "skip=60",       "branch=b1",
                                "ownerId",  "categoryId=c1", "sourceId"};
        const QStringList tenColumns{"customeravatar", "lead",         "branch",   "createdAt",
                                     "ownername",      "customername", "category", "description",
                                     "source",         "sourceDetail"};
        QTest::newRow("new") << LeadReportKind::newLeads << "get-new-leads" << plain << tenColumns;
        QTest::newRow("removed") << LeadReportKind::removedLeads << "get-removed-leads" << plain
                                 << tenColumns;
        // The won report is the one here that sends dates: the two range keys follow the common
        // six, each with its milliseconds written out. Its columns add the win date, the revenue
        // and the state to the common ones.
        QTest::newRow("won") << LeadReportKind::wonLeads << "get-won-leads"
                             << (plain + QStringList{"startDate=2026-03-01T00:00:00.000",
                                                     "expiryDate=2026-03-31T23:59:59.000"})
                             << QStringList{"customeravatar", "lead",        "branch",
                                            "wonDate",        "createdAt",   "ownername",
                                            "customername",   "ciro",        "isActive",
                                            "category",       "description", "source",
                                            "sourceDetail"};
        // The lost report has no date choice: both keys go without a value.
        QTest::newRow("lost") << LeadReportKind::lostLeads << "get-lost-leads"
                              << (plain + QStringList{"startDate", "expiryDate"})
                              << QStringList{"customeravatar", "lead",        "branch",
                                             "createdAt",      "lostDate",    "ownername",
                                             "customername",   "category",    "description",
                                             "source",         "sourceDetail"};
    }
    void queriesAndColumns()
    {
        QFETCH(LeadReportKind, kind);
        QFETCH(QString, endpoint);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, columns);
        QCOMPARE(crm::leadReportEndpoint(kind), endpoint);
        crm::LeadReportFilters filters;
        filters.limit = 30;
        filters.skip = 60;
        filters.branch = QStringLiteral("b1");
        filters.categoryId = QStringLiteral("c1");
        // Only a dated report gets a range. The spec decides this and not the table, so a kind
        // whose dated flag is switched by mistake changes the query and fails the comparison
        // below.
        if (crm::leadReportSpec(kind).dated) {
            filters.start = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
            filters.end = QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59));
        }
        // The QTime values have no milliseconds, so an end at 23:59:59 must be sent as
        // "23:59:59.000".
        QCOMPARE(keysOf(crm::leadReportQuery(kind, filters)), sent);
        QCOMPARE(columnKeys(kind), columns);
    }

    void revenueAndState_data()
    {
        QTest::addColumn<QJsonValue>("ciro");
        QTest::addColumn<QString>("text");
        // A number is printed the Turkish way, with a dot for thousands, a comma for decimals and
        // two decimals: 1250.5 gives "1.250,50".
        QTest::newRow("number") << QJsonValue(1250.5) << "1.250,50";
        // Text is accepted in both notations. In "750.25" the dot is the decimal sign, while in
        // "1.234,56" it groups thousands and the comma is the decimal sign; both must come out in
        // the Turkish form.
        QTest::newRow("text") << QJsonValue("750.25") << "750,25";
        QTest::newRow("turkish text") << QJsonValue("1.234,56") << "1.234,56";
        QTest::newRow("none") << QJsonValue(QJsonValue::Undefined) << "-";
        // A default QJsonValue is null, which differs from Undefined above, the value of a key
        // that is not there. Neither may be printed as "0,00".
        QTest::newRow("null") << QJsonValue() << "-";
        QTest::newRow("word") << QJsonValue("çok") << "-";
    }
    void revenueAndState()
    {
        QFETCH(QJsonValue, ciro);
        QFETCH(QString, text);
        // The revenue varies by row, but the state checks below use fixed input and simply repeat
        // for each row.
        QCOMPARE(crm::leadRevenueText(ciro), text);
        const QString waiting = core::Lang::txt("bekliyor");
        // The flag reads the other way round from what one may expect: false is the approved state
        // in green, true is the waiting one.
        QCOMPARE(crm::leadWonState(QJsonValue(false)).text, core::Lang::txt("onaylandi"));
        QCOMPARE(crm::leadWonState(QJsonValue(false)).color, QColor(0x4CAF50));
        QCOMPARE(crm::leadWonState(QJsonValue(true)).text, waiting);
        // An absent flag counts as waiting, in red, so a record without it is not shown as
        // approved.
        QCOMPARE(crm::leadWonState(QJsonValue(QJsonValue::Undefined)).text, waiting);
        QCOMPARE(crm::leadWonState(QJsonValue(QJsonValue::Undefined)).color, QColor(0xF44336));
    }

    // A missing or unreadable date shows and prints "-" in the created, won and lost cells.
    void leadDateCells_data()
    {
        QTest::addColumn<LeadReportKind>("kind");
        QTest::addColumn<QString>("key");
        QTest::newRow("won") << LeadReportKind::wonLeads << "wonDate";
        QTest::newRow("won created") << LeadReportKind::wonLeads << "createdAt";
        QTest::newRow("lost") << LeadReportKind::lostLeads << "lostDate";
        QTest::newRow("new created") << LeadReportKind::newLeads << "createdAt";
    }
    void leadDateCells()
    {
        QFETCH(LeadReportKind, kind);
        QFETCH(QString, key);
        // Looks the column up by its key, so the test does not depend on where the column stands
        // in its report.
        for (const crm::LeadReportColumn &column : crm::leadReportColumns(kind)) {
            if (column.key != key)
                continue;
            // The three ways to have no usable date: no key, a null, and text that is not a date.
            for (const QJsonValue &value :
                 {QJsonValue(QJsonValue::Undefined), QJsonValue(), QJsonValue("yarın")}) {
                QJsonObject row;
                // The key is left out altogether for Undefined, which gives the row the shape of a
                // record without that field.
                if (!value.isUndefined())
                    row.insert(key, value);
                // The cell on screen and the printed text come from two separate functions of the
                // column, so each has to handle the missing date itself.
                QCOMPARE(column.cell(row).text, QStringLiteral("-"));
                QCOMPARE(column.text(row), QStringLiteral("-"));
            }
            // The column was found and checked. Reaching the end of the loop instead means the key
            // is unknown to this report, and that must fail rather than pass with nothing
            // compared.
            return;
        }
        QFAIL("no such column");
    }

    void wonLeadsOverARange()
    {
        // Showing the page is enough to start the first fetch; the test makes no call for it and
        // only waits through loaded().
        crm::LeadReportFrame page(crm::leadReportSpec(LeadReportKind::wonLeads));
        page.resize(1366, 768);
        page.show();
        report::ReportNotifier &engine = page.reportPage()->engine();
        QVERIFY(loaded(engine));
        QVERIFY2(!engine.error, qPrintable(engine.error.value_or(QString())));
        // Today's range first: nothing seeded was won today.
        QVERIFY(!ids(engine).contains("crmLeadKazanilanBst1"));
        report::ReportModelPtr model = engine.model();
        // The wider range is written to the model and handed back before the fetch, as the fetch
        // is what brings rows for it. Until it ends, ids() would still give the rows of the first
        // range.
        model->startDate = QDateTime::currentDateTime().addDays(-3);
        model->endDate = QDateTime::currentDateTime();
        engine.setModel(model);
        QVERIFY(finished(engine.fetchAndWait()));
        QVERIFY2(ids(engine).contains("crmLeadKazanilanBst1"), qPrintable(ids(engine).join(u' ')));
        // One id must be there and another must not, so an answer listing both does not pass.
        QVERIFY(!ids(engine).contains("crmLeadKazanilanBst2"));
        QJsonObject row;
        // Finds the row by id because its place in the answer is not fixed here. The check above
        // has already shown that it exists, so row is filled.
        for (const QJsonObject &candidate : engine.items)
            if (candidate["objectId"].toString() == u"crmLeadKazanilanBst1")
                row = candidate;
        // The exported cells follow the column order of queriesAndColumns_data(), counted from 0:
        // 3 is wonDate, 7 is ciro and 8 is isActive. Moving a column means changing these
        // positions as well.
        const QStringList printed = page.exportRow(row);
        QCOMPARE(printed.at(7), QStringLiteral("1.250,50"));
        QCOMPARE(printed.at(8), core::Lang::txt("bekliyor"));
        QVERIFY(printed.at(3) != u"-");
    }

    void removedLeadsWithAndWithoutBranch()
    {
        crm::LeadReportFrame page(crm::leadReportSpec(LeadReportKind::removedLeads));
        page.resize(1366, 768);
        page.show();
        report::ReportNotifier &engine = page.reportPage()->engine();
        QVERIFY(loaded(engine));
        // The filter lists are waited for apart from the report's rows, since the filters are
        // counted further down.
        QTRY_VERIFY_WITH_TIMEOUT(!page.lists().sources.isEmpty(), 10000);
        QVERIFY(ids(engine).contains("crmLeadSilinmis"));
        QVERIFY(ids(engine).contains("crmLeadSilinenBst1"));
        // Rebuilds the page and counts the filter widgets with the given object name.
        const auto shown = [&page](const char *filter) {
            page.build();
            // A widget dropped with deleteLater() stays a child until its deferred delete is
            // delivered. Sending those events now keeps a filter of the previous build from being
            // counted along with the new one, which would give 2 for 1.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return page.findChildren<QWidget *>(QLatin1String(filter)).size();
        };
        // Without a branch: no representative and no category filter.
        QCOMPARE(shown("kaynak"), 1);
        QCOMPARE(shown("temsilci"), 0);
        QCOMPARE(shown("kategori"), 0);
        report::ReportModelPtr model = engine.model();
        model->selectedBranch = branchRecord("subeBostnc", "Bostancı Şube");
        engine.setModel(model);
        QVERIFY(finished(engine.fetchAndWait()));
        // The whole list is compared, not just membership: "crmLeadSilinmis", present without a
        // branch, has to be gone, and the remaining two have to come in this order.
        QCOMPARE(ids(engine), (QStringList{"crmLeadSilinenBst1", "crmLeadSilinenBst2"}));
        // With one: the category and the representative too.
        QCOMPARE(shown("temsilci"), 1);
        QCOMPARE(shown("kategori"), 1);
    }

    void statisticsForOneBranchAndAll()
    {
        // Declared before the page that is given its address, so it is destroyed after it.
        widget::BranchNotifier one;
        one.setTesisler({branchRecord("subeBostnc", "Bostancı Şube")});
        crm::LeadTemsilciIstatistik single(&one);
        single.resize(1366, 768);
        single.show();
        QTRY_VERIFY_WITH_TIMEOUT(!single.isLoading(), 10000);
        // With a single branch on offer the page picks it by itself; no choice is made by the
        // test.
        QCOMPARE(single.selectedBranch()->objectId(), QStringLiteral("subeBostnc"));
        // Bostancı's own counts: its seeded closed leads, removed ones counting as wins.
        bool staff = false;
        // Searches all the rows for one person with both counts right. toInt() gives 0 for a
        // missing count, so an incomplete row cannot match the expected 2 and 2.
        for (const core::ServerRecord &row : single.rows())
            staff = staff ||
                    (row.objectId() == u"userStaff1" && row.toJson().value("total").toInt() == 2 &&
                     row.toJson().value("won").toInt() == 2);
        QVERIFY(staff);
        // One card for each row. The cast is there because size() is a qsizetype and QCOMPARE
        // wants the same type on both sides.
        QCOMPARE(single.cardCount(), int(single.rows().size()));
        QVERIFY(single.cardCount() > 1);

        widget::BranchNotifier two;
        two.setTesisler({branchRecord("subeMerkez", "Kadıköy Merkez Şube"),
                         branchRecord("subeBostnc", "Bostancı Şube")});
        crm::LeadTemsilciIstatistik all(&two);
        all.show();
        QTRY_VERIFY_WITH_TIMEOUT(!all.isLoading(), 10000);
        // With two branches none is chosen in advance, and no choice stands for all of them. The
        // rows of all branches can then not be fewer than those of one.
        QVERIFY(!all.selectedBranch());
        QVERIFY(all.rows().size() >= single.rows().size());
    }

    // Quick branch changes: a reply of an earlier choice never replaces the latest one's, and a
    // failure is shown with no cards.
    void latestStatisticsWin()
    {
        widget::BranchNotifier two;
        two.setTesisler({branchRecord("subeMerkez", "Kadıköy Merkez Şube"),
                         branchRecord("subeBostnc", "Bostancı Şube")});
        crm::LeadTemsilciIstatistik page(&two);
        page.show();
        // The page's own first load has to end before its call is replaced, so that the hold
        // catches an answer of the choices made below.
        QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), 10000);
        AnswerHold hold;
        crm::LeadApi api;
        page.setStatisticsCall([&](std::optional<QString> branch) {
            return hold.pass(api.leadTemsilciIstatistik(std::move(branch)));
        });
        hold.holdNext();
        page.chooseBranch(branchRecord("subeMerkez", "Kadıköy Merkez Şube"));
        // The second choice waits until the first answer is really held. Without this the hold
        // could catch the second answer instead, and the order under test would not arise.
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), 10000);
        page.chooseBranch(branchRecord("subeBostnc", "Bostancı Şube"));
        // Loading ends although the first answer is still held back, so the flag follows the
        // latest choice and not the number of requests on their way.
        QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), 10000);
        const qsizetype bostanci = page.rows().size();
        QStringList names;
        for (const core::ServerRecord &row : page.rows())
            names.append(row.objectId());
        // Now the older answer arrives last. The events are processed to let it reach the page,
        // and then the row count has to be the one the second choice gave.
        hold.release();
        QCoreApplication::processEvents();
        QCOMPARE(page.rows().size(), bostanci);
        QVERIFY(!page.isLoading());

        // The failing call captures nothing, so its coroutine does not depend on the lambda object
        // staying alive.
        page.setStatisticsCall([](std::optional<QString>) -> QCoro::Task<core::RestResult> {
            co_return core::RestResult::failure(QStringLiteral("Bağlantı kurulamadı"));
        });
        QVERIFY(finished(page.load()));
        // The rows of the earlier success must not stay on as cards beside an error, and loading
        // must end on failure too.
        QCOMPARE(page.cardCount(), 0);
        QVERIFY(!page.isLoading());
    }

    // The lookup editors' fixed lists, exactly as the editors offer them.
    void lookupChoiceLists()
    {
        QCOMPARE(
            crm::leadTemplateActionTypes(),
            (QStringList{"note", "call_in", "call_out", "social_media", "sms", "email", "whatsapp",
                         "meeting", "appointment", "visit", "follow_up", "trial"}));
        QCOMPARE(crm::leadReasonStatuses(),
                 (QStringList{"contacted", "qualified", "proposal", "negotiation", "won", "lost"}));
        QStringList platforms;
        // Key and label are joined, as in "tiktok=TikTok", so one comparison covers the keys, the
        // labels and the order.
        for (const crm::LeadChoice &choice : crm::leadSocialPlatforms())
            platforms.append(choice.key + u'=' + choice.label);
        QCOMPARE(platforms,
                 (QStringList{
                     "instagram=Instagram", "whatsapp=WhatsApp", "facebook=Facebook",
                     "telegram=Telegram", "twitter=Twitter (X)", "tiktok=TikTok", "youtube=YouTube",
                     "linkedin=LinkedIn", "google_business=Google İşletme Profili", "yandex=Yandex",
                     "discord=Discord", "threads=Threads", "pinterest=Pinterest", "other=Diğer"}));
    }

    // Making a lead report's page calls nothing of its own: the first request is the one of
    // the framework's start hook (the filter lists; the target pool has none), and the report's
    // query follows it.
    void noRequestBeforeTheStartHook_data()
    {
        QTest::addColumn<LeadReportKind>("kind");
        // Each kind is named after its endpoint in the test output. QTest copies the row name, so
        // the temporary behind qPrintable may go at once.
        for (const LeadReportKind kind :
             {LeadReportKind::activeLeads, LeadReportKind::unassignedLeads, LeadReportKind::tasks,
              LeadReportKind::overdueTasks, LeadReportKind::pipeline, LeadReportKind::interactions,
              LeadReportKind::newLeads, LeadReportKind::wonLeads, LeadReportKind::lostLeads,
              LeadReportKind::removedLeads, LeadReportKind::targetPool})
            QTest::newRow(qPrintable(crm::leadReportEndpoint(kind))) << kind;
    }
    void noRequestBeforeTheStartHook()
    {
        QFETCH(LeadReportKind, kind);
        QTest::qWait(200); // what earlier cases sent has arrived
        // The log is shared by the whole run and already holds the sign-in of this case, so the
        // place where it ends now marks the start of what this page sends.
        const qsizetype before = m_standin->requestLog().size();
        const QString endpoint = crm::leadReportEndpoint(kind);
        const int queried = m_standin->requestCount(endpoint);
        // The target pool has a page class of its own, the others share one frame. The cast gives
        // both branches the same type, and the unique_ptr deletes either through QWidget.
        std::unique_ptr<QWidget> page(kind == LeadReportKind::targetPool
                                          ? static_cast<QWidget *>(new crm::LeadMusteriHavuzuRapor)
                                          : new crm::LeadReportFrame(crm::leadReportSpec(kind)));
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(m_standin->requestCount(endpoint) > queried, 10000);
        QStringList sent;
        const QList<standin::RequestLogEntry> log = m_standin->requestLog();
        // Keeps the last part of each path, the form in which leadReportEndpoint() names a
        // request.
        for (qsizetype i = before; i < log.size(); ++i)
            sent.append(log.at(i).path.section(u'/', -1));
        const qsizetype query = sent.indexOf(endpoint);
        QVERIFY(query >= 0);
        // For the pool, the filter lists must not be asked for ahead of its query. For the others
        // they must be the very first request; first() has an entry to return, as the query was
        // found in the list.
        if (kind == LeadReportKind::targetPool)
            QVERIFY2(!sent.mid(0, query).contains("init-lead-pano"), qPrintable(sent.join(u' ')));
        else
            QVERIFY2(sent.first() == u"init-lead-pano", qPrintable(sent.join(u' ')));
    }

    void renders_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("wide") << QSize(1366, 768) << "tr";
        QTest::newRow("narrow") << QSize(700, 900) << "tr";
        QTest::newRow("arabic") << QSize(1366, 768) << "ar";
    }
    void renders()
    {
        // Making pictures is opt-in; an ordinary run reports these rows as skipped.
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR is not set");
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // The language holds for the rest of this function, so both pages are made and drawn in
        // it.
        const testsupport::LanguageScope scope(language);
        const QString tag = language + QStringLiteral("-leadlist-");
        {
            crm::LeadReportFrame page(crm::leadReportSpec(LeadReportKind::wonLeads));
            page.resize(size);
            page.show();
            report::ReportNotifier &engine = page.reportPage()->engine();
            QVERIFY(loaded(engine));
            report::ReportModelPtr model = engine.model();
            // Sixty days back, so that seeded wins fall into the range and the picture shows rows
            // instead of an empty report.
            model->startDate = QDateTime::currentDateTime().addDays(-60);
            engine.setModel(model);
            QVERIFY(finished(engine.fetchAndWait()));
            page.rePaint();
            // Leaves the event loop time for layout and painting before the picture is taken.
            QTest::qWait(300);
            testsupport::renderAt(page, tag + page.objectName(), size);
        }
        widget::BranchNotifier one;
        one.setTesisler({branchRecord("subeBostnc", "Bostancı Şube")});
        crm::LeadTemsilciIstatistik statistics(&one);
        // The direction is set on this widget itself, because it is shown alone, outside any
        // window that would pass one down.
        statistics.setLayoutDirection(language == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        statistics.resize(size);
        statistics.show();
        QTRY_VERIFY_WITH_TIMEOUT(!statistics.isLoading(), 10000);
        QTest::qWait(300);
        testsupport::renderAt(statistics, tag + QStringLiteral("statistics"), size);
    }
};

QTEST_MAIN(TestLeadListReports)
#include "tst_lead_list_reports.moc"
