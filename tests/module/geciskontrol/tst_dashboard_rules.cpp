// The time a member has been inside, as the dashboard's long-stay card writes it: minutes below
// an hour, then hours and minutes apart, never a decimal hour ("2,5 saat" for 2 h 5 min).

#include "module/geciskontrol/model/dashboard_rules.h"

#include <QTest>

using geciskontrol::dashboard::longStayText;

class TestDashboardRules : public QObject
{
    Q_OBJECT
private slots:
    void longStay_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("just now") << qint64(20) << "0 dk";
        QTest::newRow("59 minutes") << qint64(59 * 60 + 59) << "59 dk";
        QTest::newRow("60 minutes") << qint64(60 * 60) << "1 saat";
        QTest::newRow("125 minutes") << qint64(125 * 60) << "2 saat 5 dk";
        QTest::newRow("170 minutes") << qint64(170 * 60) << "2 saat 50 dk";
        QTest::newRow("a day and a minute") << qint64((24 * 60 + 1) * 60) << "24 saat 1 dk";
        QTest::newRow("in the future") << qint64(-300) << "0 dk";
    }

    void longStay()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        const QDateTime now(QDate(2026, 3, 29), QTime(4, 30));
        QCOMPARE(longStayText(now.addSecs(-seconds), now), text);
    }
};

QTEST_MAIN(TestDashboardRules)
#include "tst_dashboard_rules.moc"
