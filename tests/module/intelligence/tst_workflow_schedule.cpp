// Schedule patterns: what each limit offers, descriptions and badges, the builder's patterns
// and descriptions, the reading back of a stored pattern into the builder, and the list's
// labels.
#include "module/intelligence/view/workflow/workflow_schedule.h"

#include <QtTest>

using namespace intelligence::workflow;
using Frequency = CustomSchedule::Frequency;

class TstWorkflowSchedule : public QObject
{
    Q_OBJECT

private slots:
    void offeredByLimit()
    {
        QStringList daily;
        for (const ReadyPattern &ready :
             availablePatterns(core::CroneLimit::dailyWithRefusedList()))
            daily.append(ready.pattern);
        QCOMPARE(daily, QStringList({"0 0 0 * * *", "0 0 9 * * *", "0 0 12 * * *", "0 0 16 * * *",
                                     "0 30 9 * * *", "0 30 14 * * *"}));
        QCOMPARE(availablePatterns(core::CroneLimit{core::CroneLimitType::any, {}}).size(), 22);
        QCOMPARE(patternDescription("0 0 9 * * *"), QStringLiteral("Her gün sabah (09:00)"));
        QCOMPARE(patternDescription("0 0 9 * * * "), QStringLiteral("Özel zamanlama"));
    }

    void badges_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("badge"); // empty: none
        QTest::newRow("every minute") << "0 * * * * *"
                                      << "1dk";
        QTest::newRow("every 15 minutes") << "0 */15 * * * *"
                                          << "15dk";
        QTest::newRow("every hour") << "0 0 * * * *"
                                    << "";
        QTest::newRow("every 2 hours") << "0 0 */2 * * *"
                                       << "2s";
        QTest::newRow("daily") << "0 30 9 * * *"
                               << "Günlük";
        QTest::newRow("weekly reads daily") << "0 0 9 * * 1"
                                            << "Günlük";
        QTest::newRow("five fields") << "0 0 9 * *"
                                     << "";
        QTest::newRow("step not a number") << "0 */x * * * *"
                                           << "";
    }
    void badges()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, badge);
        const std::optional<FrequencyBadge> found = frequencyBadge(pattern);
        QCOMPARE(found ? found->text : QString(), badge);
    }

    void builder_data()
    {
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QList<int>>("toggled");
        QTest::addColumn<int>("dayOfMonth");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("description");
        QTest::newRow("start values")
            << int(Frequency::daily) << 9 << 0 << QList<int>() << 1 << "0 0 9 * * *"
            << "Her gün saat 09:00";
        QTest::newRow("daily 07:15")
            << int(Frequency::daily) << 7 << 15 << QList<int>() << 1 << "0 15 7 * * *"
            << "Her gün saat 07:15";
        QTest::newRow("Cum then Pzt")
            << int(Frequency::weekly) << 9 << 0 << QList<int>{5, 1} << 1 << "0 0 9 * * 1,5"
            << "Pazartesi, Cuma günleri saat 09:00";
        QTest::newRow("Paz sorts first")
            << int(Frequency::weekly) << 10 << 30 << QList<int>{6, 0} << 1 << "0 30 10 * * 0,6"
            << "Pazar, Cumartesi günleri saat 10:30";
        QTest::newRow("every chip cleared")
            << int(Frequency::weekly) << 9 << 0 << QList<int>{3, 3} << 1 << "0 0 9 * * *"
            << "Gün seçilmedi";
        QTest::newRow("15th at 14:30")
            << int(Frequency::monthly) << 14 << 30 << QList<int>() << 15 << "0 30 14 15 * *"
            << "Her ayın 15. günü saat 14:30";
    }
    void builder()
    {
        QFETCH(int, frequency);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QList<int>, toggled);
        QFETCH(int, dayOfMonth);
        QFETCH(QString, pattern);
        QFETCH(QString, description);
        CustomSchedule schedule;
        schedule.frequency = Frequency(frequency);
        schedule.hour = hour;
        schedule.minute = minute;
        schedule.dayOfMonth = dayOfMonth;
        for (int day : toggled)
            schedule.toggleWeekDay(day);
        QCOMPARE(schedule.pattern(), pattern);
        QCOMPARE(schedule.description(), description);
        // What the builder writes, it reads back as it was.
        const std::optional<CustomSchedule> read = readCustomSchedule(pattern);
        QVERIFY(read);
        QCOMPARE(read->pattern(), pattern);
        if (!schedule.weekDays.isEmpty() || schedule.frequency != Frequency::weekly)
            QVERIFY(*read == schedule);
    }

    void readBack_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("description");
        QTest::newRow("07:45 daily") << "0 45 7 * * *" << true << "Her gün saat 07:45";
        QTest::newRow("weekly") << "0 0 9 * * 1,5" << true << "Pazartesi, Cuma günleri saat 09:00";
        QTest::newRow("monthly") << "0 30 14 15 * *" << true << "Her ayın 15. günü saat 14:30";
        QTest::newRow("minute off the quarters") << "0 5 8 * * *" << false << "";
        QTest::newRow("week-day range") << "0 0 9 * * 1-5" << false << "";
        QTest::newRow("days unsorted") << "0 0 9 * * 5,1" << false << "";
        QTest::newRow("a month named") << "0 0 0 1 1 *" << false << "";
        QTest::newRow("day and week day") << "0 0 9 15 * 1" << false << "";
        QTest::newRow("leading zero") << "0 00 9 * * *" << false << "";
        QTest::newRow("hour step") << "0 0 */2 * * *" << false << "";
        QTest::newRow("five fields") << "0 0 9 * *" << false << "";
    }
    void readBack()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, readable);
        QFETCH(QString, description);
        const std::optional<CustomSchedule> read = readCustomSchedule(pattern);
        QCOMPARE(bool(read), readable);
        if (read) {
            QCOMPARE(read->description(), description);
            QCOMPARE(read->pattern(), pattern);
        }
    }

    void listLabels_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("label");
        QTest::newRow("none") << "  "
                              << "";
        QTest::newRow("every second") << "* * * * * *"
                                      << "Her saniye";
        QTest::newRow("every minute") << "0 * * * * *"
                                      << "Her dakika";
        QTest::newRow("every 10 minutes") << "0 */10 * * * *"
                                          << "Her 10 dakikada bir";
        QTest::newRow("every hour") << "0 0 * * * *"
                                    << "Her saat";
        QTest::newRow("daily") << "0 5 8 * * *"
                               << "Her gün saat 08:05";
        QTest::newRow("week days") << "0 0 9 * * 1-5"
                                   << "Hafta içi saat 09:00";
        QTest::newRow("one week day") << "0 30 7 * * 3"
                                      << "Çarşamba saat 07:30";
        QTest::newRow("two week days") << "0 0 9 * * 1,3"
                                       << "0 0 9 * * 1,3";
        QTest::newRow("monthly") << "0 0 9 15 * *"
                                 << "Her ayın 15 günü saat 09:00";
        QTest::newRow("yearly") << "0 0 9 15 6 *"
                                << "0 0 9 15 6 *";
        QTest::newRow("five fields") << "0 9 * * *"
                                     << "0 9 * * *";
    }
    void listLabels()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, label);
        QCOMPARE(scheduleLabel(pattern), label);
    }
};

QTEST_GUILESS_MAIN(TstWorkflowSchedule)
#include "tst_workflow_schedule.moc"
