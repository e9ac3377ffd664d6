// The pure rules of the member entry pages and the absence report: a guest card's initials, the
// guest passes of this month, the visit summary's thirteen months and its month grid on a
// chosen clock, and the values the absence report sends.
#include "module/geciskontrol/model/member_entry_rules.h"

#include <QTest>

using namespace geciskontrol;

namespace {

// A null `startDate` leaves the key out altogether, so a pass with no date can be told apart from
// one whose date text is unreadable.
QJsonObject guest(const char *startDate)
{
    QJsonObject pass{{"objectId", "g"}};
    if (startDate)
        pass.insert("startDate", QString::fromLatin1(startDate));
    return pass;
}

// Turns a month into one letter per cell, in cell order, so a single string comparison checks
// every state and the number of cells together. Any state other than visited or missed becomes a
// dot.
QString states(const QList<VisitDay> &cells)
{
    QString text;
    for (const VisitDay &cell : cells)
        text += cell.state == VisitDayState::visited  ? u'V'
                : cell.state == VisitDayState::missed ? u'M'
                                                      : u'.';
    return text;
}

} // namespace

// Each case hands its inputs, the clock included, straight to a free function and compares the
// result, so no case depends on the day it runs or on another case. Qt Test calls a slot named
// with `_data` first and then runs its partner once per row.
class TestMemberEntryRules : public QObject
{
    Q_OBJECT

private slots:
    void initials_data()
    {
        QTest::addColumn<QString>("uname");
        QTest::addColumn<QString>("initials");
        QTest::newRow("empty") << ""
                               << "?";
        QTest::newRow("blanks only") << "   "
                                     << "?";
        QTest::newRow("one word") << "Emre"
                                  << "E";
        QTest::newRow("two words") << "emre şahin"
                                   << "EŞ";
        // Blanks at the ends and the doubled blank between the words must not count as empty
        // words, or the initials would come out wrong.
        QTest::newRow("two blanks between") << "  Zeynep  Kaya "
                                            << "ZK";
        QTest::newRow("three words") << "Ali Veli Deli"
                                     << "AV";
        // Turkish casing pairs i with İ and ı with I. A plain `toUpper()` ignores the language and
        // would give "II" here.
        QTest::newRow("Turkish i") << "ilker ışık"
                                   << "İI";
    }
    void initials()
    {
        QFETCH(QString, uname);
        QFETCH(QString, initials);
        QCOMPARE(misafirInitials(uname), initials);
    }

    // "bu_ay": the year and month of the clock; another year's same month does not count, nor a
    // pass without a readable date.
    void thisMonth()
    {
        const QDateTime now(QDate(2026, 3, 15), QTime(10, 0));
        // Only the first two count. 31 March is later than the clock's 15 March but still in its
        // month, so the month decides and not whether the pass has happened yet.
        const QList<QJsonObject> passes{guest("2026-03-01T00:00:00.000"),
                                        guest("2026-03-31T23:59:00.000"),
                                        guest("2025-03-10T12:00:00.000"),
                                        guest("2026-04-01T00:00:00.000"),
                                        guest("2026-02-28T23:59:59"),
                                        guest(nullptr),
                                        guest("yarın")};
        QCOMPARE(misafirBuAy(passes, now), 2);
        QCOMPARE(misafirBuAy({}, now), 0);
    }

    void months()
    {
        // Newest month first, each given as its first day. Thirteen entries reach back to the same
        // month a year earlier, and the second one already crosses into the previous year.
        const QList<QDate> january = visitMonths(QDateTime(QDate(2027, 1, 20), QTime(8, 0)));
        QCOMPARE(january.size(), 13);
        QCOMPARE(january.first(), QDate(2027, 1, 1));
        QCOMPARE(january.at(1), QDate(2026, 12, 1));
        QCOMPARE(january.last(), QDate(2026, 1, 1));
        // February has no 31st, so a clock on the last day of March shows that stepping back
        // neither skips nor repeats a month.
        const QList<QDate> march = visitMonths(QDateTime(QDate(2026, 3, 31), QTime(23, 0)));
        QCOMPARE(march.at(1), QDate(2026, 2, 1));
        QCOMPARE(march.last(), QDate(2025, 3, 1));
    }

    void grid_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QJsonArray>("days");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("cells");
        // A clock past every month that uses it except May 2031, so unmarked days in those months
        // are missed.
        const QDateTime later(QDate(2030, 1, 1), QTime(0, 0));
        QTest::newRow("29 February of a leap year, all past")
            << QDate(2028, 2, 1) << QJsonArray{} << later << QString(29, u'M');
        QTest::newRow("February of another year")
            << QDate(2027, 2, 1) << QJsonArray{} << later << QString(28, u'M');
        // One second into 5 December, day 5 already counts: days 1 to 5 give MVMMM, and the other
        // 26 of the 31 days are dots.
        QTest::newRow("today counts as past, tomorrow is to come")
            << QDate(2026, 12, 1) << QJsonArray{QJsonObject{{"day", 2}, {"visited", true}}}
            << QDateTime(QDate(2026, 12, 5), QTime(0, 0, 1)) << "MVMMM" + QString(26, u'.');
        // A day counts as past only once the clock is later than its midnight, so day 3 is still a
        // dot: 2 missed and 29 to come.
        QTest::newRow("midnight itself: the day has not begun")
            << QDate(2026, 12, 1) << QJsonArray{} << QDateTime(QDate(2026, 12, 3), QTime(0, 0))
            << "MM" + QString(29, u'.');
        // Days 3 to 6 stay missed and the numbers 0 and 32 add no cell, which leaves 30 missed
        // days and the valid mark on day 31.
        QTest::newRow("visited false, day 32, day 0, a text, a fraction mark nothing")
            << QDate(2026, 1, 1) << QJsonArray{QJsonObject{{"day", 3}, {"visited", false}},
                                               QJsonObject{{"day", 32}, {"visited", true}},
                                               QJsonObject{{"day", 0}, {"visited", true}},
                                               QJsonObject{{"day", "4"}, {"visited", true}},
                                               QJsonObject{{"day", 5.5}, {"visited", true}},
                                               QJsonObject{{"day", 6}, {"visited", "true"}},
                                               QJsonObject{{"day", 31}, {"visited", true}}}
            << later << QString(30, u'M') + u'V';
        // A visited mark wins over the clock: day 1 is shown as visited although the month has not
        // begun.
        QTest::newRow("a future month is all to come")
            << QDate(2031, 5, 1) << QJsonArray{QJsonObject{{"day", 1}, {"visited", true}}} << later
            << 'V' + QString(30, u'.');
    }
    void grid()
    {
        QFETCH(QDate, month);
        QFETCH(QJsonArray, days);
        QFETCH(QDateTime, now);
        QFETCH(QString, cells);
        const QList<VisitDay> grid = visitGrid(month, days, now);
        QCOMPARE(states(grid), cells);
        // The state string carries no day numbers, so they are checked here: cell 0 is day 1, with
        // no gaps.
        for (qsizetype index = 0; index < grid.size(); ++index)
            QCOMPARE(grid.at(index).day, int(index) + 1);
    }

    // A 31-day month takes four rows of ten: 10, 10, 10 and 1.
    void gridRows()
    {
        QCOMPARE(visitGridRows(31), 4);
        QCOMPARE(visitGridRows(30), 3);
        QCOMPARE(visitGridRows(29), 3);
        QCOMPARE(visitGridRows(28), 3);
        QCOMPARE(visitGridRows(0), 0);
        QCOMPARE(kVisitGridColumns, 10);
    }

    void absenceParams_data()
    {
        QTest::addColumn<std::optional<QString>>("day");
        QTest::addColumn<std::optional<QString>>("maxDay");
        QTest::addColumn<std::optional<QString>>("status");
        QTest::addColumn<int>("dayCount");
        QTest::addColumn<std::optional<int>>("sentMax");
        QTest::addColumn<QString>("sentStatus");
        using S = std::optional<QString>;
        QTest::newRow("the start choices")
            << S("14") << S("120") << S("aktif") << 14 << std::optional<int>(120) << "aktif";
        QTest::newRow("no maximum: hepsi goes as none")
            << S("30") << S("hepsi") << S("pasif") << 30 << std::optional<int>() << "pasif";
        // Without a choice the day count falls back to 14 and the status to "hepsi", while the
        // maximum stays unset.
        QTest::newRow("nothing chosen")
            << S() << S() << S() << 14 << std::optional<int>() << "hepsi";
        // For the maximum, unreadable text differs from no choice: it falls back to 120, where an
        // absent value sends none.
        QTest::newRow("unreadable numbers")
            << S("x") << S("y") << S("hepsi") << 14 << std::optional<int>(120) << "hepsi";
        QTest::newRow("the list's ends")
            << S("365") << S("599") << S("aktif") << 365 << std::optional<int>(599) << "aktif";
    }
    void absenceParams()
    {
        QFETCH(std::optional<QString>, day);
        QFETCH(std::optional<QString>, maxDay);
        QFETCH(std::optional<QString>, status);
        QFETCH(int, dayCount);
        QFETCH(std::optional<int>, sentMax);
        QFETCH(QString, sentStatus);
        const DevamsizlikParams params = devamsizlikParams(day, maxDay, status);
        QCOMPARE(params.dayCount, dayCount);
        QCOMPARE(params.maxDay, sentMax);
        QCOMPARE(params.status, sentStatus);
    }
};

QTEST_MAIN(TestMemberEntryRules)
#include "tst_member_entry_rules.moc"
