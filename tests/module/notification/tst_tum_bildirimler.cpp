// The all-notifications report against the stand-in: the first query covers all dates (null
// dates), every user may open it, dates are shown in local time.
#include "core/app_context.h"
#include "module/notification/view/report/notification_content_report.h"
#include "notification_fixture.h"
#include "report/model/report_row_model.h"
#include "support/await_within.h"
#include "support/test_app.h"

#include <QTest>

using notification::TumBildirimlerContent;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

class TstTumBildirimler : public QObject
{
    Q_OBJECT

    StandinFixture m_standin;
    TestApp m_app;

private slots:
    void initTestCase()
    {
        // POSIX zone text counts hours west of Greenwich, so "-3" means three hours ahead of UTC.
        // Fixing the zone before any date is formatted makes the expected texts the same on every
        // machine.
        qputenv("TZ", "<+03>-3");
        QVERIFY2(m_standin.start(), qPrintable(m_standin.errorString()));
    }
    void cleanup() { m_app.reset(); }

    void dateInLocalTime_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("text");
        // Three hours added to 21:30 pass midnight, so the day must move from 10 to 11 along with
        // the hour.
        QTest::newRow("21:30 UTC is 00:30 the next day at +03")
            << QJsonValue(QStringLiteral("2026-03-10T21:30:00.000Z"))
            << QStringLiteral("11-03-2026 00:30");
        QTest::newRow("date record")
            << QJsonValue(
                   QJsonObject{{QStringLiteral("__type"), QStringLiteral("Date")},
                               {QStringLiteral("iso"), QStringLiteral("2026-03-10T09:05:00.000Z")}})
            << QStringLiteral("10-03-2026 12:05");
        // Null and the plain number 42 both give empty text; a number is not read as a moment in
        // time.
        QTest::newRow("no date") << QJsonValue(QJsonValue::Null) << QString();
        QTest::newRow("not a date") << QJsonValue(42) << QString();
    }
    void dateInLocalTime()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, text);
        QCOMPARE(TumBildirimlerContent::dateText(value), text);
    }

    // A staff user without any permission of the module opens it; the first query sends null
    // dates and the server answers every notification of the user, however old.
    void firstQueryCoversAllDates()
    {
        const QString user =
            notificationtest::newStaffUser(m_standin, QStringLiteral("userRapor1"));
        notificationtest::notify(
            m_standin, user,
            {{QStringLiteral("title"), QStringLiteral("Eski")},
             {QStringLiteral("message"), QStringLiteral("2019")},
             {QStringLiteral("createdAt"), QStringLiteral("2019-01-05T10:00:00.000Z")},
             {QStringLiteral("read"), true},
             {QStringLiteral("push"), false}});
        notificationtest::notify(
            m_standin, user,
            {{QStringLiteral("title"), QStringLiteral("Yeni")},
             {QStringLiteral("message"), QStringLiteral("Bugün")},
             {QStringLiteral("createdAt"), QStringLiteral("2026-03-10T21:30:00.000Z")},
             {QStringLiteral("push"), false}});
        // The app signs in to the same server that holds the two notifications above, as the user
        // who owns them.
        QVERIFY(m_app.signIn({.staff = Staff(), .as = {.userId = user}, .sharedServer = &m_standin},
                             {.language = {}}));

        TumBildirimlerContent page;
        page.resize(1100, 700);
        page.show();
        report::ReportNotifier &engine = page.reportPage()->engine();
        // Loading is asynchronous, so the test runs the event loop for up to ten seconds until the
        // engine is ready and no load is running; rows read earlier could be missing.
        QTRY_VERIFY_WITH_TIMEOUT(engine.ready && !engine.loading, 10000);
        QVERIFY2(!engine.error, qPrintable(engine.error.value_or(QString())));
        QCOMPARE(page.lastQuery().value(QStringLiteral("startDate")), QJsonValue(QJsonValue::Null));
        QCOMPARE(page.lastQuery().value(QStringLiteral("expiryDate")),
                 QJsonValue(QJsonValue::Null));
        QCOMPARE(engine.totalCount, 2);
        QCOMPARE(engine.items.size(), 2);
        // Newest first, the date in local time.
        report::ReportRowModel *rows = engine.rowModel();
        QCOMPARE(rows->index(0, 0).data(Qt::DisplayRole).toString(),
                 QStringLiteral("11-03-2026 00:30"));
        QCOMPARE(rows->index(0, 1).data(Qt::DisplayRole).toString(), QStringLiteral("Yeni"));
        // Row 1 is the 2019 entry. It was added as already read, so this also shows that read
        // notifications stay in the list.
        QCOMPARE(rows->index(1, 2).data(Qt::DisplayRole).toString(), QStringLiteral("2019"));
    }

    void datesNarrowTheList()
    {
        const QString user =
            notificationtest::newStaffUser(m_standin, QStringLiteral("userRapor2"));
        for (const char *moment : {"2026-01-01T09:00:00.000Z", "2026-02-01T09:00:00.000Z"})
            notificationtest::notify(m_standin, user,
                                     {{QStringLiteral("createdAt"), QString::fromLatin1(moment)},
                                      {QStringLiteral("push"), false}});
        QVERIFY(m_app.signIn({.staff = Staff(), .as = {.userId = user}, .sharedServer = &m_standin},
                             {.language = {}}));
        notification::NotificationApi api;
        // Bounds are local times. The January entry lies before 15 January; the February one,
        // 12:00 local on 1 February, lies inside, which leaves a total of 1.
        const std::optional<core::RestResult> result = testsupport::awaitWithin(
            api.profilTumBildirimlerim(30, 0, QDateTime(QDate(2026, 1, 15), QTime(0, 0)),
                                       QDateTime(QDate(2026, 2, 15), QTime(23, 59))));
        QVERIFY(result && result->success);
        QCOMPARE(result->result.toObject().value(QStringLiteral("totalCount")).toInt(), 1);
    }
};

QTEST_MAIN(TstTumBildirimler)
#include "tst_tum_bildirimler.moc"
