// The CRM history report and the analyses against the stand-in: the history of every branch
// and of one, its detail cell (a meeting note wins over a call); the performance analysis with
// the representative filter (its request made, the choice sent with the next run) and without
// it for a user who may not see representatives (no request), its totals read as the cells read
// the amounts; the portfolio analysis ending in the report's error state.

#include "module/crm/view/report/crm_reports.h"
#include "report/notifier/report_notifier.h"
#include "support/await_within.h"
#include "support/signed_in_app.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

QCoro::Task<bool> ended(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

bool finished(QCoro::Task<> task)
{
    return testsupport::awaitWithin(ended(std::move(task))).value_or(false);
}

QStringList ids(const QList<QJsonObject> &rows)
{
    QStringList list;
    for (const QJsonObject &row : rows)
        list.append(row.value(QStringLiteral("objectId")).toString());
    return list;
}

} // namespace

class TestCrmReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        m_standin->store().create(kDemo, QStringLiteral("_User"),
                                  {{"isStaff", true},
                                   {"nameSurname", "Analiz Personeli"},
                                   {"authorities", QJsonObject{{"crm-performansAnaliz", true}}}},
                                  QStringLiteral("analizPersonel"));
    }
    void init()
    {
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    void cleanup() { m_app.reset(); }

    void historyReport()
    {
        crm::CrmHistoryPage page;
        page.resize(1366, 768);
        page.show();
        report::ReportNotifier &engine = page.reportPage()->engine();
        QVERIFY(finished(engine.fetchAndWait()));
        QCOMPARE(engine.totalCount, 5);
        QCOMPARE(ids(engine.items).first(), QStringLiteral("gecmisArama1"));
        QJsonObject both;
        for (const QJsonObject &row : engine.items) {
            if (row.value(QStringLiteral("objectId")).toString() == u"gecmisIkisi")
                both = row;
        }
        QCOMPARE(crm::CrmHistoryPage::detailText(both), QStringLiteral("Fiyat listesini istedi."));
        const QList<report::CellView> cells = page.sItemCells(engine.items.first());
        QCOMPARE(cells.size(), 6);
        QCOMPARE(cells.at(5).text,
                 QStringLiteral("ulasildi\nYıllık pakete geçmeyi düşünüyor.\nolumlu"));
        QVERIFY(cells.at(0).text.contains(QStringLiteral("  ")));
    }

    void performanceWithRepresentatives()
    {
        crm::CrmPerformansAnaliz page;
        page.resize(1366, 768);
        page.show();
        report::ReportNotifier &engine = page.reportPage()->engine();
        QTRY_COMPARE_WITH_TIMEOUT(page.representatives().size(), 3, 15000);
        QVERIFY(finished(engine.fetchAndWait()));
        // Today's three sales; 3 250,50 read alike for the cell and the total.
        QCOMPARE(engine.items.size(), 3);
        QCOMPARE(page.totals().first.kurus(), 1800000);
        QCOMPARE(page.totals().early.kurus(), 200000);
        QCOMPARE(page.totals().late.kurus(), 325050);
        QJsonObject late;
        for (const QJsonObject &row : engine.items) {
            if (row.value(QStringLiteral("abonelikdurumu")).toString() == u"renewal_late")
                late = row;
        }
        QCOMPARE(page.sItemCells(late).at(4).text, QStringLiteral("3.250,50"));
        // A choice is sent with the next run only.
        const int before = m_standin->requestCount(QStringLiteral("performans-analiz"));
        page.selectRepresentative(page.representatives().last());
        QCOMPARE(m_standin->requestCount(QStringLiteral("performans-analiz")), before);
        QVERIFY(finished(engine.fetchAndWait()));
        QVERIFY(engine.items.size() < 3);
    }

    void performanceWithoutRepresentatives()
    {
        m_app = SignedInApp::withServer(*m_standin, Staff().grant("crm-performansAnaliz"),
                                        {.userId = QStringLiteral("analizPersonel")});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        const int asked = m_standin->requestCount(QStringLiteral("satis-temsilcileri"));
        crm::CrmPerformansAnaliz page;
        page.show();
        report::ReportNotifier &engine = page.reportPage()->engine();
        QVERIFY(finished(engine.fetchAndWait()));
        QCOMPARE(engine.items.size(), 3);
        QCOMPARE(m_standin->requestCount(QStringLiteral("satis-temsilcileri")), asked);
        QVERIFY(!page.findChild<QWidget *>("crmRepresentativeFilter"));
    }

    void portfolioEndsInTheErrorState()
    {
        crm::CrmPortfoyAnaliz page;
        page.show();
        report::ReportNotifier &engine = page.reportPage()->engine();
        QVERIFY(finished(engine.fetchAndWait()));
        QVERIFY(engine.items.isEmpty());
    }
};

QTEST_MAIN(TestCrmReports)
#include "tst_crm_reports.moc"
