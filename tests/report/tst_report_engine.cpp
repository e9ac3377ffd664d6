// The report engine: paging against the stand-in, page counts, totals, the access rule and
// the latest query winning over a slower earlier one.

#include "core/i18n/lang.h"
#include "report/api/report_api.h"
#include "report/notifier/report_notifier.h"
#include "report_test_support.h"
#include "support/answer_hold.h"
#include "support/await_within.h"
#include "support/event_waits.h"
#include "support/standin_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

using report::CoreReportModel;
using report::ReportModelPtr;
using report::ReportNotifier;
using testsupport::SignedInApp;
using testsupport::Staff;
using namespace std::chrono_literals;

namespace {

// The demo report's query as a module page writes it: paging from the model, plus the
// stand-in's "generate" where a test wants a set of a given size.
struct DemoQuery
{
    qint64 generate = -1;
    // The paging the server saw, as its route echoes it.
    qint64 serverSkip = -1;
    // Both echoes start at -1, so a 0 read later means the server really reported 0 and not that
    // no answer came.
    qint64 serverLimit = -1;
    // Lets a test hold an answer back and hand it over after later ones.
    testsupport::AnswerHold late;

    // The returned callback holds a raw pointer to this object, so the object must stay where it
    // is for as long as a query can still run.
    report::QueryCallback callback()
    {
        // The lambda only forwards to a static coroutine. The pointer travels as a parameter and
        // is copied into the coroutine frame, so a suspended query does not depend on the lambda's
        // captures staying alive.
        return [this](ReportModelPtr model) { return run(this, std::move(model)); };
    }
    // Built outside the coroutine: GCC 12 rejects QStringLiteral in a coroutine's braced lists.
    static QJsonObject queryOf(const DemoQuery &self, const CoreReportModel &model)
    {
        QJsonObject query{{QStringLiteral("limit"), model.limit},
                          {QStringLiteral("skip"), model.skip}};
        // Zero is sent as a real size; only a negative value counts as unset.
        if (self.generate >= 0)
            query.insert(QStringLiteral("generate"), self.generate);
        return query;
    }
    static QCoro::Task<core::RestResult> run(DemoQuery *self, ReportModelPtr model)
    {
        // The query is built before the first suspension. A test may therefore change generate
        // while an earlier answer is held, as rowsDigestFollowsTheAppliedRows does with 7 and then
        // 3, without altering the request already sent.
        const QJsonObject query = queryOf(*self, *model);
        const QString module = QStringLiteral("demo");
        const QString name = QStringLiteral("rapor");
        core::RestResult result =
            co_await self->late.pass(report::ReportApi().getReport(module, name, query));
        const QJsonObject map = result.result.toObject();
        // A missing or non-numeric echo falls back to -1, which none of the expected values match.
        // The fields are written only once the answer has passed the hold, so they describe the
        // last answer delivered, not the last request sent.
        self->serverSkip = qint64(map.value(QLatin1String("skip")).toDouble(-1));
        self->serverLimit = qint64(map.value(QLatin1String("limit")).toDouble(-1));
        co_return result;
    }
};

} // namespace

// Qt Test runs init, one test slot and cleanup for each data row, so no row sees the sign-in state
// or request counts of the one before.
class TestReportEngine : public QObject
{
    Q_OBJECT

private slots:
    // The fresh app matters to refusedQueryCarriesItsStatus, which expects exact request counts of
    // 1 and 2 in a row.
    void init()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    void cleanup() { m_app.reset(); }

    // Page 3 of ten rows asks the server for skip 20 and limit 10; "all" asks for everything.
    void pagingReachesTheServer_data()
    {
        QTest::addColumn<QString>("listLimit");
        QTest::addColumn<qint64>("page");
        QTest::addColumn<qint64>("skip");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("rows");
        QTest::addColumn<qint64>("pageCount");
        // The set has 45 rows, so 30 a page gives two pages: 45 / 30 rounded up.
        QTest::newRow("first page")
            << "30" << qint64(0) << qint64(0) << qint64(30) << 30 << qint64(2);
        QTest::newRow("third page of 10")
            << "10" << qint64(2) << qint64(20) << qint64(10) << 10 << qint64(5);
        // Skip is page times size, 2 * 20 = 40, which leaves 5 of the 45 rows although the limit
        // sent is still 20.
        QTest::newRow("last, short page")
            << "20" << qint64(2) << qint64(40) << qint64(20) << 5 << qint64(3);
        // With "all" the page number 3 is ignored: skip and limit are both 0, the whole set comes
        // back and the page count is 0.
        QTest::newRow("all") << "all" << qint64(3) << qint64(0) << qint64(0) << 45 << qint64(0);
    }
    void pagingReachesTheServer()
    {
        QFETCH(QString, listLimit);
        QFETCH(qint64, page);
        // The test keeps its own handle on the shared model, because the engine writes the sum
        // into it and the sum is read back below.
        auto model = std::make_shared<CoreReportModel>();
        model->listLimit = listLimit;
        ReportNotifier engine;
        engine.setModel(model);
        DemoQuery query;
        engine.init([] { return QStringList(); }, {}, {}, {}, {}, {}, query.callback(), {}, {});
        // The page is set after setModel, since setModel puts the engine back on page 0.
        engine.page = page;
        QVERIFY(runCycle(engine));
        QCOMPARE(engine.error, std::nullopt);

        QTEST(query.serverSkip, "skip");
        QTEST(query.serverLimit, "limit");
        QTEST(int(engine.items.size()), "rows");
        QTEST(engine.pageCount, "pageCount");
        // The total is that of the whole set on every row here, even where the page holds only 5
        // or 10 rows.
        QCOMPARE(engine.totalCount, 45);
        QCOMPARE(engine.rowModel()->rowCount(), engine.items.size());
        // The sum of all 45 rows, as money text.
        QVERIFY(model->sum && !model->sum->isEmpty());
    }

    void pageCounts_data()
    {
        QTest::addColumn<QString>("listLimit");
        QTest::addColumn<QJsonValue>("totalCount");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("pageCount");
        // A set that fits on one page gives a page count of 0, not 1; one row more, 31 at 30 a
        // page, gives 2.
        QTest::newRow("30 of 30") << "30" << QJsonValue(30) << qint64(30) << qint64(0);
        QTest::newRow("31 of 30") << "30" << QJsonValue(31) << qint64(31) << qint64(2);
        QTest::newRow("none") << "30" << QJsonValue(0) << qint64(0) << qint64(0);
        QTest::newRow("all") << "all" << QJsonValue(5000) << qint64(5000) << qint64(0);
        // A total sent as digits in a string is still accepted: "42" counts as 42, and at 10 a
        // page makes 5 pages.
        QTest::newRow("text total")
            << "10" << QJsonValue(QStringLiteral("42")) << qint64(42) << qint64(5);
        // A fractional total is not rounded. 42.5 is treated like a missing one and gives 0 for
        // both figures.
        QTest::newRow("fraction") << "10" << QJsonValue(42.5) << qint64(0) << qint64(0);
        // Undefined is a marker for the test body, which then leaves the key out of the reply
        // altogether.
        QTest::newRow("missing") << "10" << QJsonValue(QJsonValue::Undefined) << qint64(0)
                                 << qint64(0);
        // A page size that is not a number keeps the total of 50 but yields no pages, so no
        // division by a bad size takes place.
        QTest::newRow("no number page size") << "x" << QJsonValue(50) << qint64(50) << qint64(0);
    }
    void pageCounts()
    {
        QFETCH(QString, listLimit);
        QFETCH(QJsonValue, totalCount);
        auto model = std::make_shared<CoreReportModel>();
        model->listLimit = listLimit;
        FixedQuery query;
        // The items list is empty on purpose: the expected totals can then come only from
        // "totalCount", not from counting rows.
        query.resultMap = {{QStringLiteral("items"), QJsonArray()}};
        if (!totalCount.isUndefined())
            query.resultMap.insert(QStringLiteral("totalCount"), totalCount);
        ReportNotifier engine;
        engine.setModel(model);
        engine.init([] { return QStringList(); }, {}, {}, {}, {}, {}, query.callback(), {}, {});
        QVERIFY(runCycle(engine));
        QTEST(engine.totalCount, "total");
        QTEST(engine.pageCount, "pageCount");
    }

    void failuresEndAsErrorText_data()
    {
        QTest::addColumn<bool>("success");
        QTest::addColumn<QJsonObject>("resultMap");
        QTest::addColumn<QString>("error");
        QTest::newRow("failed result") << false << QJsonObject() << "x";
        // Here the request itself succeeds and the engine rejects the reply's shape, naming the
        // offending key in the error.
        QTest::newRow("items not a list")
            << true << QJsonObject{{QStringLiteral("items"), QStringLiteral("no")}}
            << "\"items\" is not a list";
    }
    void failuresEndAsErrorText()
    {
        QFETCH(bool, success);
        QFETCH(QJsonObject, resultMap);
        FixedQuery query;
        query.success = success;
        query.resultMap = resultMap;
        ReportNotifier engine;
        engine.setModel(std::make_shared<CoreReportModel>());
        engine.init([] { return QStringList(); }, {}, {}, {}, {}, {}, query.callback(), {}, {});
        QVERIFY(runCycle(engine));
        // If no error was set, this compares an empty text with the expected one and fails the
        // row, instead of reading an empty optional.
        QTEST(engine.error.value_or(QString()), "error");
        QVERIFY(engine.items.isEmpty());
        // A failed cycle must also end the loading state, or the page would look busy for good.
        QVERIFY(!engine.loading);
    }

    // A refused report query is sent once, and its HTTP status and the server's reason reach
    // the caller (and the engine's error view).
    void refusedQueryCarriesItsStatus_data()
    {
        QTest::addColumn<QJsonObject>("query");
        QTest::addColumn<bool>("staleSession");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("bad paging") << QJsonObject{{QStringLiteral("skip"), QStringLiteral("x")}}
                                    << false << 400 << QStringLiteral("Geçersiz sayfa değerleri.");
        // The empty message means the exact wording is not checked for this row, only that some
        // text arrived.
        QTest::newRow("stale session") << QJsonObject{} << true << 401 << QString();
    }
    void refusedQueryCarriesItsStatus()
    {
        QFETCH(QJsonObject, query);
        QFETCH(bool, staleSession);
        QFETCH(int, status);
        QFETCH(QString, message);
        // This replaces the valid session from init with a token the server does not accept, so
        // the next request is answered with 401.
        if (staleSession)
            m_app->signIn({}, {.token = QStringLiteral("not-a-token")});
        const auto refused = testsupport::awaitWithin(
            report::ReportApi().getReport(QStringLiteral("demo"), QStringLiteral("rapor"), query));
        QVERIFY(refused);
        QVERIFY(!refused->success);
        QCOMPARE(refused->httpStatus, status);
        // The server did answer, so a refusal must stay distinct from a connection that failed.
        QVERIFY(!refused->isConnectionError);
        const QString shown = refused->message.value_or(QString());
        QVERIFY(!shown.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(shown, message);
        // A count of 1 shows that neither the 400 nor the 401 was retried.
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("demo/rapor"), "GET"), 1);
        // A stale session signs the user out: the engine then refuses before asking.
        if (staleSession)
            return;

        ReportNotifier engine;
        engine.setModel(std::make_shared<CoreReportModel>());
        // The callback ignores the engine's model and sends the row's own query, so the bad skip
        // value reaches the server in place of the engine's valid paging.
        engine.init([] { return QStringList(); }, {}, {}, {}, {}, {},
                    [query](ReportModelPtr) {
                        return report::ReportApi().getReport(QStringLiteral("demo"),
                                                             QStringLiteral("rapor"), query);
                    },
                    {}, {});
        QVERIFY(runCycle(engine));
        QCOMPARE(engine.error.value_or(QString()), shown);
        // One request from the direct call above plus one from the engine: the engine does not
        // retry either.
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("demo/rapor"), "GET"), 2);
    }

    void accessRule_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("allowed");
        // A signed-in member of staff with no keys and neither the manager nor the administrator
        // flag.
        const QJsonObject plain{{QStringLiteral("authorities"), QJsonObject{}}};
        // Even the key "free" does not admit anyone without a sign-in.
        QTest::newRow("nobody signed in") << false << QJsonObject() << QStringList{"free"} << false;
        QTest::newRow("manager") << true << QJsonObject{{QStringLiteral("isManager"), true}}
                                 << QStringList{"a-b"} << true;
        QTest::newRow("administrator")
            << true << QJsonObject{{QStringLiteral("isAdmin"), true}} << QStringList{"a-b"} << true;
        QTest::newRow("free") << true << plain << QStringList{"free"} << true;
        // One held key out of the list is enough, and spaces around a listed key are ignored: "
        // musteri-rapor " matches the held "musteri-rapor".
        QTest::newRow("key held") << true
                                  << QJsonObject{{QStringLiteral("authorities"),
                                                  QJsonObject{
                                                      {QStringLiteral("musteri-rapor"), true}}}}
                                  << QStringList{"kasa-rapor", " musteri-rapor "} << true;
        // Keys are compared as whole names, so holding "musteri-full" does not imply
        // "musteri-rapor".
        QTest::newRow("module-wide key not listed")
            << true
            << QJsonObject{{QStringLiteral("authorities"),
                            QJsonObject{{QStringLiteral("musteri-full"), true}}}}
            << QStringList{"musteri-rapor", "kasa-rapor"} << false;
        QTest::newRow("key missing")
            << true << plain << QStringList{"musteri-rapor", "kasa-rapor"} << false;
    }
    void accessRule()
    {
        QFETCH(bool, signedIn);
        QFETCH(QJsonObject, staff);
        QFETCH(QStringList, keys);
        QFETCH(bool, allowed);
        // init signed in an administrator, who would pass on every row, so that session has to end
        // before the row's own staff is put in place.
        m_app->signOut();
        if (signedIn)
            testsupport::signInLocally(staff);
        FixedQuery query;
        query.resultMap = {{QStringLiteral("items"), QJsonArray()}};
        bool startedUp = false;
        ReportNotifier engine;
        engine.setModel(std::make_shared<CoreReportModel>());
        engine.init([keys] { return keys; },
                    [&startedUp](ReportModelPtr) -> QCoro::Task<> {
                        startedUp = true;
                        co_return;
                    },
                    {}, {}, {}, {}, query.callback(), {}, {});
        // The rule is asked before any cycle has run, so its answer cannot depend on a query.
        QCOMPARE(engine.isAuthority(), allowed);
        QVERIFY(runCycle(engine));
        // A refusal comes before both the startup hook and the query: neither runs, yet the cycle
        // still finishes with loading off.
        QCOMPARE(query.calls, allowed ? 1 : 0);
        QCOMPARE(startedUp, allowed);
        QCOMPARE(engine.loading, false);
        // The refusal text ends with the required keys joined by commas, such as
        // "musteri-rapor,kasa-rapor", so the user can see which ones would open the page.
        if (!allowed)
            QCOMPARE(*engine.error,
                     core::Lang::txt(QStringLiteral("yetkisiz_islem")) + u' ' + keys.join(u','));
    }

    // A filter change while an earlier, slower query runs: the earlier reply arrives last and
    // must not replace the rows of the later one.
    void laterQueryWinsOverSlowerEarlierOne()
    {
        auto model = std::make_shared<CoreReportModel>();
        model->listLimit = QStringLiteral("10");
        ReportNotifier engine;
        engine.setModel(model);
        DemoQuery query;
        engine.init([] { return QStringList(); }, {}, {}, {}, {}, {}, query.callback(), {}, {});

        // The hold must be armed before fetch, and it catches just one answer; the later query
        // passes straight through.
        query.late.holdNext();
        engine.page = 1;
        engine.fetch(); // slow: rows 10..19, answered but held back
        // Waiting until the answer is in the hold fixes the order: the first query is already
        // answered when the second one starts, so the outcome does not depend on timing.
        QTRY_VERIFY_WITH_TIMEOUT(query.late.isHolding(), 10000);
        engine.setModel(model); // a filter change: back to the first page
        QCOMPARE(engine.page, 0);
        QVERIFY(runCycle(engine)); // fast: rows 0..9
        QCOMPARE(engine.items.first().value(QLatin1String("objectId")).toString(),
                 QStringLiteral("row000000"));

        // Let the slow reply arrive; it must change nothing.
        query.late.release();
        // Two answers passed means the held one really was delivered; without this, the checks
        // below could succeed simply because nothing arrived.
        QCOMPARE(query.late.passed(), 2);
        QVERIFY(testsupport::expectNothingFor(50ms, [&engine] {
            return engine.items.first().value(QLatin1String("objectId")).toString() != u"row000000";
        }));
        QCOMPARE(engine.items.first().value(QLatin1String("objectId")).toString(),
                 QStringLiteral("row000000"));
        // The row model is checked as well as items, since a stale reply could change one and not
        // the other.
        QCOMPARE(engine.rowModel()->rows().first().value(QLatin1String("objectId")).toString(),
                 QStringLiteral("row000000"));
        QVERIFY(!engine.loading);
    }

    // A page's figures come from every reply's rows through its digest: on a worker for a large
    // reply, applied with the rows; a stale reply applies nothing; a failure applies the figures
    // of no rows, so the page never shows an earlier query's figures as current.
    void rowsDigestFollowsTheAppliedRows()
    {
        auto model = std::make_shared<CoreReportModel>();
        // With "all" a generated set arrives in one reply, so the digest sees all 5 or 2500 rows
        // at once.
        model->listLimit = QStringLiteral("all");
        ReportNotifier engine;
        engine.setModel(model);
        DemoQuery query;
        engine.init([] { return QStringList(); }, {}, {}, {}, {}, {}, query.callback(), {}, {});
        struct Seen
        {
            // The -1 tells "no digest applied yet" apart from "applied for no rows", which the
            // last check of this test expects as 0.
            qsizetype rows = -1;
            bool onWorker = false;
            int applied = 0;
        };
        // Shared ownership lets the digest and the function it returns keep this record alive
        // wherever the engine stores or runs them.
        auto seen = std::make_shared<Seen>();
        QThread *const ui = QThread::currentThread();
        // The digest has two steps. The outer part may run on a worker, so it only reads the rows
        // and its own thread; the returned function is what writes to seen, when the engine
        // applies the rows.
        engine.setRowsDigest([seen, ui](const QList<QJsonObject> &rows) {
            const qsizetype count = rows.size();
            const bool worker = QThread::currentThread() != ui;
            return std::function<void()>([seen, count, worker] {
                seen->rows = count;
                seen->onWorker = worker;
                ++seen->applied;
            });
        });

        // A small reply is digested on the test's own thread and one of 2500 rows on a worker. The
        // test fixes only these two sizes, not where the switch lies between them.
        query.generate = 5;
        QVERIFY(runCycle(engine));
        QCOMPARE(seen->rows, 5);
        QVERIFY(!seen->onWorker);

        query.generate = 2500;
        QVERIFY(runCycle(engine));
        QCOMPARE(seen->rows, 2500);
        QVERIFY(seen->onWorker);

        // A slow reply overtaken by a later query applies nothing.
        query.generate = 7;
        query.late.holdNext();
        engine.fetch();
        QTRY_VERIFY_WITH_TIMEOUT(query.late.isHolding(), 10000);
        // The overtaken query already carries 7, so this value affects only the next one.
        query.generate = 3;
        QVERIFY(runCycle(engine));
        QCOMPARE(seen->rows, 3);
        // The count is taken before the release, so a late digest would show up even if it
        // happened to report the same number of rows.
        const int applied = seen->applied;
        query.late.release();
        // The late rows must not be applied.
        QVERIFY(testsupport::expectNothingFor(20ms, [&] { return seen->applied != applied; }));
        QCOMPARE(seen->applied, applied);
        QCOMPARE(seen->rows, 3);

        FixedQuery failing;
        failing.success = false;
        // Calling init again swaps the query on the same engine, while the digest set earlier
        // stays in force.
        engine.init([] { return QStringList(); }, {}, {}, {}, {}, {}, failing.callback(), {}, {});
        QVERIFY(runCycle(engine));
        QVERIFY(engine.error);
        // The failure replaces the earlier 3 with 0, so the digest was run on an empty list and
        // not skipped.
        QCOMPARE(seen->rows, 0);
    }

private:
    // Held by pointer so that init can build a new app for each data row and cleanup can destroy
    // it before the next.
    std::unique_ptr<SignedInApp> m_app;
};

// Supplies main with the application object whose event loop the coroutines and timed waits need.
QTEST_MAIN(TestReportEngine)
#include "tst_report_engine.moc"
