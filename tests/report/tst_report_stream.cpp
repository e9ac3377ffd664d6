// A report reply read while it arrives, against the stand-in's demo report: the same rows,
// figures and failures as the reply read whole, and an engine on a compact query that pages,
// counts and exports as one on the ordinary query. A server function's answer read while it
// arrives gives what the function read whole gives.

#include "report/api/report_api.h"
#include "report/export/report_export.h"
#include "report/notifier/report_notifier.h"
#include "report_test_support.h"
#include "support/standin_fixture.h"
#include "support/time_scale.h"

#include <QTest>
#include <memory>

using report::CoreReportModel;
using report::ReportModelPtr;
using report::ReportNotifier;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {

template <typename T> T waitFor(QCoro::Task<T> task, bool &ok)
{
    // Shared with the coroutine: an answer that comes after the wait gave up still has its
    // place.
    auto value = std::make_shared<std::optional<T>>();
    auto run = [](QCoro::Task<T> inner, std::shared_ptr<std::optional<T>> out) -> QCoro::Task<> {
        *out = co_await std::move(inner);
    }(std::move(task), value);
    ok = QTest::qWaitFor([&value] { return value->has_value(); },
                         testsupport::scaledLimit(std::chrono::seconds(30)));
    return *value ? std::move(**value) : T();
}

// Built outside the coroutines: GCC 12 rejects QStringLiteral in a coroutine's braced lists.
QJsonObject demoQuery(qint64 skip, qint64 limit, qint64 generate)
{
    QJsonObject query{{QStringLiteral("skip"), skip}, {QStringLiteral("limit"), limit}};
    if (generate >= 0)
        query.insert(QStringLiteral("generate"), generate);
    return query;
}

QJsonObject withoutItems(QJsonObject map)
{
    map.remove(QStringLiteral("items"));
    return map;
}

QCoro::Task<core::RestResult> wholeDemo(ReportModelPtr model, qint64 generate)
{
    return report::ReportApi().getReport(QStringLiteral("demo"), QStringLiteral("rapor"),
                                         demoQuery(model->skip, model->limit, generate));
}

QCoro::Task<report::CompactReply> streamedDemo(ReportModelPtr model, qint64 generate)
{
    return report::ReportApi().streamReport(QStringLiteral("demo"), QStringLiteral("rapor"),
                                            demoQuery(model->skip, model->limit, generate));
}

} // namespace

class TestReportStream : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;

private slots:
    void init()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    void cleanup() { m_app.reset(); }

    // Small replies, a streamed one of many pieces and a refused query: rows, figures and the
    // failure's message are those of the reply read whole.
    void streamedReplyEqualsWholeReply_data()
    {
        QTest::addColumn<qint64>("skip");
        QTest::addColumn<qint64>("generate");
        QTest::newRow("seeded rows") << qint64(0) << qint64(-1);
        QTest::newRow("none") << qint64(0) << qint64(0);
        QTest::newRow("streamed by the server") << qint64(5) << qint64(60'000);
        QTest::newRow("refused") << qint64(-1) << qint64(10);
    }
    void streamedReplyEqualsWholeReply()
    {
        QFETCH(qint64, skip);
        QFETCH(qint64, generate);
        const QJsonObject query = demoQuery(skip, 0, generate);
        bool ok = false;
        const core::RestResult whole = waitFor(
            report::ReportApi().getReport(QStringLiteral("demo"), QStringLiteral("rapor"), query),
            ok);
        QVERIFY(ok);
        const int asked = m_app->standin().requestCount(QStringLiteral("demo/rapor"));
        const report::CompactReply streamed =
            waitFor(report::ReportApi().streamReport(QStringLiteral("demo"),
                                                     QStringLiteral("rapor"), query),
                    ok);
        QVERIFY(ok);
        // Read as it came, asked once, a refusal too.
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("demo/rapor")) - asked, 1);
        QCOMPARE(streamed.result.httpStatus, whole.httpStatus);

        QCOMPARE(streamed.result.success, whole.success);
        QCOMPARE(streamed.result.message, whole.message);
        const QJsonObject map = whole.result.toObject();
        QCOMPARE(withoutItems(streamed.result.result.toObject()), withoutItems(map));
        const QJsonArray items = map.value(QLatin1String("items")).toArray();
        QCOMPARE(streamed.rows->size(), items.size());
        for (qsizetype row = 0; row < items.size(); ++row)
            QCOMPARE(streamed.rows->object(row), items.at(row).toObject());
        if (generate > 0 && skip >= 0)
            QCOMPARE(items.size(), generate - skip);
    }

    // The stand-in's demo functions and answers put in their place: an answer without rows, a
    // refusal, rows with figures, an answer that is no envelope, one cut off, one dropped. The
    // streamed call gives the result, the message and the rows the whole call gives, and no
    // rows for a failure.
    void streamedFunctionEqualsWholeFunction_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("rows");
        QTest::newRow("answer without rows") << "ping" << QByteArray() << false << true << 0;
        QTest::newRow("refused") << "fail" << QByteArray() << false << false << 0;
        QTest::newRow("rows and figures")
            << "ping"
            << QByteArray(R"({"success":true,"result":{"items":[{"objectId":"a","n":1},)"
                          R"({"objectId":"b","n":2.5,"user":{"objectId":"m"}}],)"
                          R"("totalCount":2,"sum":"3.50"}})")
            << false << true << 2;
        QTest::newRow("no envelope")
            << "ping" << QByteArray(R"({"result":{"items":[{"objectId":"a"}]}})") << false << false
            << 0;
        QTest::newRow("cut off") << "ping"
                                 << QByteArray(R"({"success":true,"result":{"items":[{"objectId")")
                                 << false << false << 0;
        QTest::newRow("dropped") << "ping" << QByteArray() << true << false << 0;
    }
    void streamedFunctionEqualsWholeFunction()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, answer);
        QFETCH(bool, drop);
        if (!answer.isEmpty() || drop) {
            standin::Injection injected;
            injected.path = QStringLiteral("/api/") + testsupport::StandinFixture::kDemoAccountNo +
                            QStringLiteral("/rest-functions/v2/") + name;
            injected.drop = drop;
            if (!answer.isEmpty()) {
                injected.status = 200;
                injected.rawBody = answer;
                injected.rawContentType = QByteArrayLiteral("application/json");
            }
            m_app->standin().server().inject(injected);
        }
        bool ok = false;
        const core::RestResult whole =
            waitFor(core::ProviderController().function(name, QJsonObject()), ok);
        QVERIFY(ok);
        const report::CompactReply streamed =
            waitFor(report::ReportApi().streamFunction(name, QJsonObject()), ok);
        QVERIFY(ok);
        QTEST(whole.success, "success");
        QCOMPARE(streamed.result.success, whole.success);
        QCOMPARE(streamed.result.message, whole.message);
        if (name == u"fail")
            QVERIFY(whole.message && whole.message->contains(u"Fonksiyon isteği reddetti."));
        QJsonObject map = whole.result.toObject();
        const QJsonArray items = map.take(QStringLiteral("items")).toArray();
        QCOMPARE(withoutItems(streamed.result.result.toObject()), map);
        QTEST(int(streamed.rows->size()), "rows");
        if (whole.success) {
            QCOMPARE(streamed.rows->size(), items.size());
            for (qsizetype row = 0; row < items.size(); ++row)
                QCOMPARE(streamed.rows->object(row), items.at(row).toObject());
        }
    }

    // An engine on the compact query: the page, its counts and totals as on the ordinary
    // query, the rows in the table model, and an export of every row with the same texts.
    void compactEngineMatchesOrdinaryEngine()
    {
        const auto engineOf = [](bool compact) {
            auto model = std::make_shared<CoreReportModel>();
            model->listLimit = QStringLiteral("25");
            auto engine = std::make_unique<ReportNotifier>();
            engine->setModel(model);
            engine->init([] { return QStringList(); }, {}, {}, {}, {}, {},
                         [](ReportModelPtr model) { return wholeDemo(std::move(model), 3000); }, {},
                         {});
            if (compact) {
                engine->setCompactQuery(
                    [](ReportModelPtr model) { return streamedDemo(std::move(model), 3000); });
            }
            model->setAutoPrinterData([] { return QStringLiteral("demo"); }, {},
                                      [] { return QStringList{QStringLiteral("name")}; },
                                      [](const QJsonObject &row) {
                                          return QStringList{
                                              row.value(QLatin1String("name")).toString()};
                                      });
            engine->page = 2;
            return engine;
        };
        const std::unique_ptr<ReportNotifier> ordinary = engineOf(false);
        const std::unique_ptr<ReportNotifier> compact = engineOf(true);
        QVERIFY(runCycle(*ordinary, 30000));
        QVERIFY(runCycle(*compact, 30000));
        QCOMPARE(compact->error, std::nullopt);
        QVERIFY(compact->items.isEmpty());
        QVERIFY(compact->rowModel()->compactRows());
        QCOMPARE(compact->shownRowCount(), ordinary->shownRowCount());
        QCOMPARE(compact->shownRowCount(), 25);
        QCOMPARE(compact->totalCount, ordinary->totalCount);
        QCOMPARE(compact->pageCount, ordinary->pageCount);
        QCOMPARE(compact->model()->sum, ordinary->model()->sum);
        QCOMPARE(compact->rowModel()->rows(), ordinary->rowModel()->rows());

        bool ok = false;
        for (ReportNotifier *engine : {ordinary.get(), compact.get()}) {
            waitFor(
                [](ReportNotifier *engine) -> QCoro::Task<bool> {
                    co_await engine->printPage();
                    co_return true;
                }(engine),
                ok);
            QVERIFY(ok);
        }
        QCOMPARE(compact->compactPrintItems->size(), 3000);
        QVERIFY(compact->printItems.isEmpty());
        const std::optional<report::ReportOutput> fromCompact =
            waitFor(report::ReportExport::collectOutput(compact.get()), ok);
        QVERIFY(ok && fromCompact);
        const std::optional<report::ReportOutput> fromOrdinary =
            waitFor(report::ReportExport::collectOutput(ordinary.get()), ok);
        QVERIFY(ok && fromOrdinary);
        QCOMPARE(fromCompact->rows.size(), 3000);
        for (qsizetype row = 0; row < 3000; row += 299)
            QCOMPARE(fromCompact->rows.at(row), fromOrdinary->rows.at(row));
    }
};

QTEST_MAIN(TestReportStream)
#include "tst_report_stream.moc"
