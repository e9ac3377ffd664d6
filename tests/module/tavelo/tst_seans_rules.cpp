// The session pages' rules as tables: time buckets, calendar day ranges (one across a change of
// clocks, under TZ=Europe/Berlin), a "Z" start filed by its local day, occurrence identity, the
// card's participant rows and levels, unlimited credit, detail groups, occupancy, duration, the
// participant and action-panel visibility tables and the creation and update bodies.
#include "module/tavelo/model/seans_rules.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <ctime>

using namespace tavelo;

// The macro specialises a template in Qt's global namespace, so it has to stay outside the unnamed
// namespace below. It lets CardRow be carried in a QVariant, which is how addColumn and QFETCH
// pass the expected row in participantRows.
Q_DECLARE_METATYPE(CardRow)

namespace {

// Malformed text or a top-level array gives an empty object here, not an error. A typo in a
// literal therefore shows up as missing fields in the assertion that follows, not as a parse
// failure.
QJsonObject obj(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// The date-time has no explicit zone, so it is read in the process's local zone. Its meaning
// depends on main having set TZ first.
QDateTime local(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

} // namespace

// QTest runs each private slot as a test and pairs a slot named X_data with X, calling X once per
// row. Renaming one half of a pair breaks the link. Column names are matched as strings at run
// time, so the names in addColumn and the variable names in QFETCH must agree, in type as well.
class TestSeansRules : public QObject
{
    Q_OBJECT

private slots:
    // The accepted forms are the boolean true, the number 1, the text "1" and "true" in any of the
    // tested letter cases. Other numbers do not count as on, even when they are non-zero.
    void studioFlags_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("on");
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("1") << QJsonValue(1) << true;
        QTest::newRow("\"1\"") << QJsonValue("1") << true;
        QTest::newRow("\"TRUE\"") << QJsonValue("TRUE") << true;
        QTest::newRow("\"True\"") << QJsonValue("True") << true;
        QTest::newRow("false") << QJsonValue(false) << false;
        QTest::newRow("0") << QJsonValue(0) << false;
        QTest::newRow("2") << QJsonValue(2) << false;
        QTest::newRow("1.5") << QJsonValue(1.5) << false;
        QTest::newRow("\"0\"") << QJsonValue("0") << false;
        QTest::newRow("\"yes\"") << QJsonValue("yes") << false;
        // Text is compared without trimming, so a leading blank turns the flag off.
        QTest::newRow("\" 1\"") << QJsonValue(" 1") << false;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
        // Undefined stands for an absent key and is kept apart from the null row above, because
        // the two reach the reader by different paths.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("object") << QJsonValue(QJsonObject{{"a", true}}) << false;
    }
    void studioFlags()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, on);
        QCOMPARE(flagOn(value), on);
        QJsonObject record;
        // For the undefined row the record stays empty, so the lookups below run against a key
        // that is not there.
        if (!value.isUndefined())
            record.insert("flag", value);
        // The overload that takes a record and a key must agree with the one that takes the bare
        // value, for every row.
        QCOMPARE(flagOn(record, "flag"), on);
        // The session pages' reader stays strict: only the boolean counts there.
        QCOMPARE(flagSet(record, "flag"), value.isBool() && value.toBool());
    }

    // Each boundary is tested from both sides: 5 and 6, 11 and 12, 16 and 17, 20 and 21. The night
    // bucket wraps around midnight, so both 21 and 0 belong to it. The minutes in the row names
    // are labels; the hour column alone carries the input.
    void buckets_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("bucket");
        QTest::newRow("05:59") << 5 << "gece";
        QTest::newRow("06:00") << 6 << "sabah";
        QTest::newRow("11:59") << 11 << "sabah";
        QTest::newRow("12:00") << 12 << "ogle";
        QTest::newRow("16:59") << 16 << "ogle";
        QTest::newRow("17:00") << 17 << "aksam";
        QTest::newRow("20:59") << 20 << "aksam";
        QTest::newRow("21:00") << 21 << "gece";
        QTest::newRow("00:00") << 0 << "gece";
    }
    void buckets()
    {
        QFETCH(int, hour);
        QFETCH(QString, bucket);
        QCOMPARE(timeBucket(hour), bucket);
        // The filter reads the same bucket from a record's local start.
        const QJsonObject record{{"startDate", isoLocal(local(2025, 3, 14, hour, 59))}};
        // The record starts at minute 59 of the hour, so the last minute must still fall in that
        // hour's bucket: 11:59 stays "sabah". With a single record, a size of 1 means the filter
        // kept it.
        QCOMPARE(filtered({record}, {.timeRange = bucket}).size(), 1);
    }

    // Both ends count as whole calendar days whatever their time of day. From 1 June 13:20 to 16
    // June 13:20 are 15 days of distance but 16 entries.
    void dayRanges_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("same day") << local(2025, 3, 14, 8) << local(2025, 3, 14, 22) << 1
                                  << QDate(2025, 3, 14) << QDate(2025, 3, 14);
        // An end before the start gives an empty list; the ends are not swapped. The invalid dates
        // are placeholders that the test does not read for this row.
        QTest::newRow("reversed") << local(2025, 3, 15) << local(2025, 3, 14) << 0 << QDate()
                                  << QDate();
        QTest::newRow("default: now and 15 days")
            << local(2025, 6, 1, 13, 20) << local(2025, 6, 16, 13, 20) << 16 << QDate(2025, 6, 1)
            << QDate(2025, 6, 16);
        // 26 October 2025 has 25 hours in Berlin: days of 24 hours would repeat it.
        QTest::newRow("across the autumn change") << local(2025, 10, 25) << local(2025, 10, 28) << 4
                                                  << QDate(2025, 10, 25) << QDate(2025, 10, 28);
        // 30 March 2025 has 23 hours.
        QTest::newRow("across the spring change")
            << local(2025, 3, 29, 23, 30) << local(2025, 3, 31, 0, 30) << 3 << QDate(2025, 3, 29)
            << QDate(2025, 3, 31);
    }
    // The spring row shows why elapsed time is no measure: from 29 March 23:30 to 31 March 00:30
    // only 24 hours pass, yet three calendar days are touched. In autumn, adding 48 hours to
    // midnight on 25 October ends at 23:00 on the 26th, not on the 27th.
    void dayRanges()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(int, days);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        const QList<QDate> range = calendarDays(start, end);
        QCOMPARE(range.size(), days);
        // first() and last() must not be called on an empty list, so the reversed row stops after
        // the size check.
        if (days > 0) {
            QCOMPARE(range.first(), first);
            QCOMPARE(range.last(), last);
            // The size and both ends could match while a day inside is repeated and another is
            // missing. A step of exactly one day between neighbours rules that out.
            for (int i = 1; i < range.size(); ++i)
                QCOMPARE(range.at(i - 1).daysTo(range.at(i)), 1);
        }
    }

    // Besides the filing by day, the records cover order and bad input: "b" is listed before "c"
    // but starts later, "d" is no date at all, and "e" has a Z inside the year.
    void startsAreFiledByTheirLocalDay()
    {
        // 23:30 UTC is 00:30 on the next day in Berlin (winter time).
        const QList<QJsonObject> sessions{
            obj(R"({"id":"a","startDate":"2025-03-14T23:30:00.000Z"})"),
            obj(R"({"id":"b","startDate":"2025-03-14T10:00:00.000"})"),
            obj(R"({"id":"c","startDate":"2025-03-14T08:00:00.000"})"),
            obj(R"({"id":"d","startDate":"kein Datum"})"),
            obj(R"({"id":"e","startDate":"202Z-03-14T09:00:00.000"})")};
        const QList<QJsonObject> day14 = lessonsOfDay(sessions, QDate(2025, 3, 14));
        // Two of the five remain: "a" belongs to the next day, while "d" and "e" have no readable
        // start and are left out. The checks below expect start order, so 08:00 comes before 10:00
        // although the input had them reversed.
        QCOMPARE(day14.size(), 2);
        QCOMPARE(day14.at(0).value("id").toString(), "c");
        QCOMPARE(day14.at(1).value("id").toString(), "b");
        const QList<QJsonObject> day15 = lessonsOfDay(sessions, QDate(2025, 3, 15));
        QCOMPARE(day15.size(), 1);
        QCOMPARE(day15.at(0).value("id").toString(), "a");
        // A Z in the middle of the text must not be taken for the UTC suffix; the value is refused
        // as a whole.
        QVERIFY(!readMoment(QJsonValue("202Z-03-14T09:00:00.000")));
        // The calendar grouping has to drop the same unreadable start as lessonsOfDay, so of "e"
        // and "b" only "b" is counted on the 14th.
        QCOMPARE(groupCalendar(QJsonArray{sessions.at(4), sessions.at(1)})
                     .byDay.value(QDate(2025, 3, 14))
                     .size(),
                 1);
        // Day numbers run from 1 for Monday to 7 for Sunday, as QDate::dayOfWeek counts them. A
        // number outside that range gives "?" and does not index past the names.
        QCOMPARE(gunKisaAdi(1), "Pzt");
        QCOMPARE(gunKisaAdi(7), "Paz");
        QCOMPARE(gunKisaAdi(8), "?");
    }

    void identity()
    {
        // A record whose id equals its weeklySeansId is an occurrence without a record of its own.
        // Its id is therefore left unset, and the weekly id together with the start text
        // identifies it.
        const SeansKimlik weekly = kimlikOf(
            obj(R"({"id":"w1","weeklySeansId":"w1","startDate":"2025-03-14T09:00:00.000"})"));
        QVERIFY(!weekly.id);
        QCOMPARE(weekly.weeklyId, QStringLiteral("w1"));
        // The day text is the start exactly as received, milliseconds included, not a reformatted
        // date.
        QCOMPARE(weekly.dayText(), QStringLiteral("2025-03-14T09:00:00.000"));
        const SeansKimlik own = kimlikOf(
            obj(R"({"id":"s1","weeklySeansId":"w1","startDate":"2025-03-14T09:00:00.000"})"));
        // Here the ids differ, "s1" against "w1", so the occurrence has its own id.
        QCOMPARE(own.id, QStringLiteral("s1"));
        const SeansKimlik oneOff = kimlikOf(obj(R"({"id":"s2","startDate":"x"})"));
        QCOMPARE(oneOff.id, QStringLiteral("s2"));
        // Without a weekly id there is no day text either, although startDate holds a text.
        QVERIFY(!oneOff.weeklyId);
        QVERIFY(!oneOff.dayText());
    }

    void dayFilterAndChips()
    {
        const QList<QJsonObject> day{
            obj(R"({"coachName":"Şule","studioName":"Salon","startDate":"2025-03-14T09:00:00"})"),
            obj(R"({"coachName":"Ali","studioName":"Ali","startDate":"2025-03-14T18:00:00"})"),
            obj(R"({"studioName":"Havuz","startDate":"2025-03-14T19:00:00"})"),
            obj(R"({"coachName":"can","startDate":"2025-03-14T07:00:00"})")};
        // The chip values come back sorted and without an empty entry for the record that lacks
        // the field: four records give three coaches.
        QCOMPARE(distinctValues(day, "coachName"), (QStringList{"Ali", "can", "Şule"}));
        QCOMPARE(distinctValues(day, "studioName"), (QStringList{"Ali", "Havuz", "Salon"}));
        // A room named like a trainer filters rooms only; a record without a coach is left out.
        QCOMPARE(filtered(day, {.studio = "Ali"}).size(), 1);
        // Criteria are combined, so both must match. Ali's session starts at 18:00, which is
        // "aksam", and the morning filter leaves nothing.
        QCOMPARE(filtered(day, {.coach = "Ali", .timeRange = "sabah"}).size(), 0);
        QCOMPARE(filtered(day, {.coach = "Havuz"}).size(), 0);
        QCOMPARE(filtered(day, {.timeRange = "aksam"}).size(), 2);
        // A default-constructed filter counts as inactive.
        QVERIFY(!DayFilter{}.active());
    }

    // Each row expects two independent results, the card's row kind and its warning level. The
    // level can differ from warningLevel in the record, as the demo, later start and free rows
    // show.
    void participantRows_data()
    {
        QTest::addColumn<QByteArray>("participant");
        QTest::addColumn<bool>("free");
        QTest::addColumn<CardRow>("row");
        QTest::addColumn<QString>("level");
        // When several flags are set, approval wins over the excuse.
        QTest::newRow("confirmed and excused")
            << QByteArray(R"({"onaylandi":true,"mazeretli":true,"warningLevel":"none"})") << false
            << CardRow::Confirmed << "none";
        // A burnt right wins over attendance, and the level is passed through unchanged.
        QTest::newRow("burnt and attended")
            << QByteArray(R"({"bugunHakYak":true,"katildi":true,"warningLevel":"critical"})")
            << false << CardRow::Burnt << "critical";
        QTest::newRow("demo") << QByteArray(R"({"isDemo":true,"warningLevel":"depleted"})") << false
                              << CardRow::Credit << "low";
        // The start is nested under "iso" here. It lies after the session of 14 March that
        // participantRows passes in, and this raises "none" to "low".
        QTest::newRow("starts later")
            << QByteArray(
                   R"({"startDate":{"iso":"2025-03-20T00:00:00.000"},"warningLevel":"none"})")
            << false << CardRow::Credit << "low";
        // A free session needs no credit, so even "depleted" is shown as "none".
        QTest::newRow("free") << QByteArray(R"({"warningLevel":"depleted"})") << true
                              << CardRow::Credit << "none";
        // Without a warningLevel the level falls back on canAttend, and false gives "depleted".
        QTest::newRow("no level") << QByteArray(R"({"canAttend":false})") << false
                                  << CardRow::Credit << "depleted";
        // The text "true" does not count as approval, so the row remains a credit row.
        QTest::newRow("flag as text") << QByteArray(R"({"onaylandi":"true","warningLevel":"low"})")
                                      << false << CardRow::Credit << "low";
    }
    void participantRows()
    {
        QFETCH(QByteArray, participant);
        QFETCH(bool, free);
        QFETCH(CardRow, row);
        QFETCH(QString, level);
        const QJsonObject p = QJsonDocument::fromJson(participant).object();
        const auto start = std::optional<QDateTime>(local(2025, 3, 14, 9));
        QCOMPARE(cardRow(p), row);
        QCOMPARE(participantLevel(p, start, free), level);
    }

    void namesCountsAndCredit()
    {
        QCOMPARE(participantName(obj(R"({"nameSurname":"Ayşe"})")), "Ayşe");
        QCOMPARE(participantName(obj(R"({})")), "İsimsiz Katılımcı");
        const QJsonObject noCapacity = obj(R"({"katilimciSayisi":2})");
        // A participant count does not stand in for a capacity. With none given the capacity is 0,
        // and that means no room, not unlimited room.
        QCOMPARE(cardCapacity(noCapacity), 0);
        QVERIFY(!hasRoom(noCapacity));
        const QJsonObject counted = obj(R"({"participants":[{},{},{}],"kontenjan":5})");
        // The count comes from the length of the participants array, as no counter field is
        // present. Three of five places taken leaves room.
        QCOMPARE(cardCount(counted), 3);
        QVERIFY(hasRoom(counted));
        // The null credit is not read as zero: the packet's unlimited flag decides.
        const RemainingCredit unlimited = remainingCredit(
            obj(R"({"simulatedRemainingCredits":null,"usedPacket":{"unlimited":true}})"));
        QVERIFY(unlimited.unlimited);
        const RemainingCredit four = remainingCredit(
            obj(R"({"simulatedRemainingCredits":4,"usedPacket":{"unlimited":false}})"));
        QVERIFY(!four.unlimited);
        QCOMPARE(four.value, 4.0);
    }

    // The passive groups may overlap, while the active ones do not. User 1 is both excused and
    // burnt and appears in two groups; user 2 is routine but marked absent, so not in rutin; user
    // 3 is demo and routine and goes to demo alone.
    void detailGroupsAndCounts()
    {
        const QJsonArray list = QJsonDocument::fromJson(R"([
            {"userId":"1","mazeretli":true,"bugunHakYak":true},
            {"userId":"2","isFromRoutine":true,"bugunYokSay":true},
            {"userId":"3","isDemo":true,"isFromRoutine":true},
            {"userId":"4","isFromRoutine":true},
            {"userId":"5"},
            {"userId":"6","isDemo":"yes"}
        ])")
                                    .array();
        const DetailGroups g = detailGroups(list);
        QCOMPARE(g.mazeretli.size(), 1);
        QCOMPARE(g.hakYakilan.size(), 1);
        QCOMPARE(g.yokSayilan.size(), 1);
        QCOMPARE(g.demo.size(), 1);
        QCOMPARE(g.rutin.size(), 1);
        QCOMPARE(g.rutin.first().value("userId").toString(), "4");
        // User 6 joins user 5 here because the text "yes" does not make a demo participant.
        QCOMPARE(g.normal.size(), 2);
        // Active is demo 1, rutin 1 and normal 2, which gives 4. Passive is 1 + 1 + 1 = 3. The sum
        // of 7 exceeds the six participants because user 1 is counted twice.
        QCOMPARE(g.activeCount(), 4);
        QCOMPARE(g.passiveCount(), 3);
    }

    void occupancyTable_data()
    {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("overfull");
        QTest::addColumn<int>("free");
        // Row names read count/capacity, but the columns take the capacity first. 120 percent is
        // capped at 100, the excess is reported by overfull, and free seats stop at 0 instead of
        // -2.
        QTest::newRow("12/10") << 10 << 12 << 100 << true << 0;
        // Zero capacity must not lead to a division by zero: it reads as 100 percent, yet not as
        // overfull.
        QTest::newRow("0/0") << 0 << 0 << 100 << false << 0;
        // 1 of 8 is 12.5 percent and is rounded up to 13.
        QTest::newRow("1/8") << 8 << 1 << 13 << false << 7;
        QTest::newRow("7/10") << 10 << 7 << 70 << false << 3;
    }
    void occupancyTable()
    {
        QFETCH(int, capacity);
        QFETCH(int, count);
        QFETCH(int, percent);
        QFETCH(bool, overfull);
        QFETCH(int, free);
        const Occupancy o = occupancy(capacity, count);
        QCOMPARE(o.percent, percent);
        QCOMPARE(o.overfull, overfull);
        QCOMPARE(bosKoltuk(capacity, count), free);
    }

    void durationAndDates()
    {
        // Partial minutes are dropped, not rounded: 59 minutes 59 seconds give 59.
        QCOMPARE(sureDakika("2025-03-14T10:00:00.000", "2025-03-14T10:59:59.000"), 59);
        QCOMPARE(sureDakika("2025-03-14T10:00:00.000", "2025-03-14T10:00:00.000"), 0);
        // A missing start gives a duration of 0.
        QCOMPARE(sureDakika("", "2025-03-14T10:00:00.000"), 0);
        QCOMPARE(formatDate("2025-03-04T18:30:00.000"), "04.03.2025 18:30");
        QCOMPARE(formatDate("2025-03-04T18:30:00.000", true), "18:30");
        // Text that is no date is returned unchanged, so the page shows what was received.
        QCOMPARE(formatDate("bozuk"), "bozuk");
    }

    // The expected text lists the visible controls in the order in which participantControlsTable
    // collects them. An empty text means that no control is shown.
    void participantControlsTable_data()
    {
        QTest::addColumn<QByteArray>("participant");
        QTest::addColumn<bool>("free");
        QTest::addColumn<QString>("shown");
        QTest::newRow("open") << QByteArray(R"({})") << false
                              << "katildi,mazeret,yoksay,hak,sil,paket";
        QTest::newRow("open, free session")
            << QByteArray(R"({})") << true << "katildi,mazeret,yoksay,sil,paket";
        // usedCreditStatus hides the package area but leaves the other controls.
        QTest::newRow("open, rights used") << QByteArray(R"({"usedCreditStatus":true})") << false
                                           << "katildi,mazeret,yoksay,hak,sil";
        QTest::newRow("settled") << QByteArray(R"({"onaylandi":true})") << false << "sil";
        // Both reasons add up: being settled leaves only removal, and a routine participant cannot
        // be removed, so nothing remains.
        QTest::newRow("settled routine")
            << QByteArray(R"({"bugunYokSay":true,"isFromRoutine":true})") << false << "";
        QTest::newRow("demo") << QByteArray(R"({"isDemo":true})") << false << "sil";
        // The participant's start on 1 April lies after the session on 14 March, which hides every
        // control, removal included.
        QTest::newRow("pre-registered")
            << QByteArray(R"({"startDate":"2025-04-01T00:00:00.000"})") << false << "";
        QTest::newRow("routine open") << QByteArray(R"({"isFromRoutine":true})") << false
                                      << "katildi,mazeret,yoksay,hak,paket";
    }
    void participantControlsTable()
    {
        QFETCH(QByteArray, participant);
        QFETCH(bool, free);
        QFETCH(QString, shown);
        const ParticipantControls c = participantControls(
            QJsonDocument::fromJson(participant).object(), local(2025, 3, 14, 9), free);
        QStringList names;
        if (c.katildiYap)
            names << "katildi";
        if (c.mazeretEkle)
            names << "mazeret";
        if (c.bugunYokSay)
            names << "yoksay";
        if (c.hakYak)
            names << "hak";
        if (c.remove)
            names << "sil";
        if (c.packageArea)
            names << "paket";
        // Joining the names compares all six flags at once, so a control that appears unexpectedly
        // fails the row just as a missing one does.
        QCOMPARE(names.join(','), shown);
    }

    // The add buttons need a free place: 9 of 10 shows them, while 10 of 10, 11 of 10 and 0 of 0
    // do not. The routine setting depends on the weekly flag and remains even when the session is
    // closed or cancelled.
    void actionPanel_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<bool>("weekly");
        QTest::addColumn<QString>("shown");
        QTest::newRow("9 of 10") << false << false << 9 << 10 << false
                                 << "qr,islemler,onay,ekle,duzenle,iptal";
        QTest::newRow("10 of 10") << false << false << 10 << 10 << false
                                  << "qr,islemler,onay,duzenle,iptal";
        QTest::newRow("11 of 10") << false << false << 11 << 10 << false
                                  << "qr,islemler,onay,duzenle,iptal";
        QTest::newRow("0 of 0") << false << false << 0 << 0 << false
                                << "qr,islemler,onay,duzenle,iptal";
        QTest::newRow("closed weekly")
            << false << true << 3 << 10 << true << "rutin,islemler,iptal";
        QTest::newRow("cancelled weekly") << true << false << 3 << 10 << true << "rutin";
        QTest::newRow("cancelled and closed") << true << true << 3 << 10 << false << "";
    }
    void actionPanel()
    {
        QFETCH(bool, cancelled);
        QFETCH(bool, closed);
        QFETCH(int, count);
        QFETCH(int, capacity);
        QFETCH(bool, weekly);
        QFETCH(QString, shown);
        // The braces fill the input by position with capacity before count, the reverse of the
        // column order. Both are int, so swapping them would still compile.
        const ActionControls c = actionControls({cancelled, closed, capacity, count, weekly});
        QStringList names;
        if (c.qr)
            names << "qr";
        if (c.rutinAyari)
            names << "rutin";
        if (c.islemler)
            names << "islemler";
        if (c.approvals)
            names << "onay";
        if (c.addButtons)
            names << "ekle";
        if (c.edit)
            names << "duzenle";
        if (c.cancel)
            names << "iptal";
        QCOMPARE(names.join(','), shown);
    }

    // -1 stands for a refused text. Surrounding blanks are accepted, but trailing letters, a
    // decimal comma, zero and negative numbers are not.
    void capacityText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("12") << "12" << 12;
        QTest::newRow(" 8 ") << " 8 " << 8;
        QTest::newRow("12a") << "12a" << -1;
        QTest::newRow("1,5") << "1,5" << -1;
        QTest::newRow("blank") << "  " << -1;
        QTest::newRow("0") << "0" << -1;
        QTest::newRow("-3") << "-3" << -1;
    }
    void capacityText()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(parseCapacity(text).value_or(-1), value);
        // A group edit refuses what creation refuses; a personal-training edit keeps the loaded
        // value whatever the hidden field holds.
        QCOMPARE(editCapacity(false, text, 7).value_or(-1), value);
        // The 7 is the loaded value and must survive even the rows whose text is invalid.
        QCOMPARE(editCapacity(true, text, 7).value_or(-1), 7);
    }

    void datesOfANewSession()
    {
        QList<SeansZaman> times;
        QVERIFY(addZaman(times, {QDate(2025, 3, 20)}));
        QVERIFY(addZaman(times, {QDate(2025, 3, 14), QTime(18, 30), 45}));
        // One date can be held once: another time on 20 March is refused, and the list keeps its
        // two entries.
        QVERIFY(!addZaman(times, {QDate(2025, 3, 20), QTime(7, 0), 30}));
        QCOMPARE(times.size(), 2);
        // The list is kept in date order, although the 14th was added after the 20th.
        QCOMPARE(times.first().date, QDate(2025, 3, 14));
        // The entry for the 20th was given without a time and carries the default start of 09:00.
        QCOMPARE(times.last().start, QTime(9, 0));
    }

    void creationBodies()
    {
        // The input mixes fields for both kinds of session: customerId belongs to personal
        // training, customerIds and kontenjan to a group. The bodies below must contain only those
        // that fit isPt.
        SeansOlusturInput group{.branchId = "b",
                                .coachId = "c",
                                .kategoriId = "k",
                                .hizmetId = "h",
                                .odaId = "o",
                                .title = "  Pilates ",
                                .description = " ",
                                .kontenjan = "12",
                                .customerId = "ignored",
                                .customerIds = {"m1", "m2"},
                                .zamanlar = {{QDate(2025, 3, 14), QTime(9, 0), 60}}};
        QVERIFY(!olusturRefusal(group));
        core::OrderedJsonObject body = olusturBody(group);
        // keys() is compared as a list, so the order of the fields is checked too. The absence of
        // customerId shows that the value "ignored" is not sent.
        QCOMPARE(body.keys(), (QStringList{"branchId", "coachId", "kategoriId", "hizmetId", "odaId",
                                           "isPt", "isFree", "title", "description", "kontenjan",
                                           "customerIds", "zamanlar"}));
        QCOMPARE(body.value("title").toString(), "Pilates");
        // A description of blanks is trimmed to an empty text, but its key stays in the body.
        QCOMPARE(body.value("description").toString(), "");
        QCOMPARE(body.value("kontenjan").toInt(), 12);
        QCOMPARE(body.value("zamanlar").toArray().first().toObject().value("baslangic").toString(),
                 "2025-03-14T09:00:00.000");

        SeansOlusturInput pt = group;
        pt.isPt = true;
        // An unreadable capacity must not block personal training, which does not send the field.
        pt.kontenjan = "x";
        pt.customerId = "m9";
        QVERIFY(!olusturRefusal(pt));
        body = olusturBody(pt);
        QVERIFY(body.contains("customerId"));
        QVERIFY(!body.contains("kontenjan"));
        QVERIFY(!body.contains("customerIds"));

        // Each case works on a fresh copy of the valid group input, so its refusal comes from that
        // one change. An accepted input would give an empty text and fail the comparison.
        const auto refusal = [&](auto change) {
            SeansOlusturInput input = group;
            change(input);
            return olusturRefusal(input).value_or(QString());
        };
        QCOMPARE(refusal([](auto &i) { i.kontenjan = "12a"; }), "kontenjan_gecersiz");
        QCOMPARE(refusal([](auto &i) { i.kontenjan = ""; }), "kontenjan_gecersiz");
        // The number itself is valid, but one place is too few for the two customers m1 and m2.
        QCOMPARE(refusal([](auto &i) { i.kontenjan = "1"; }), "kontenjan_asildi");
        QCOMPARE(refusal([](auto &i) { i.odaId.clear(); }), "oda_secin");
        QCOMPARE(refusal([](auto &i) { i.zamanlar.clear(); }), "zaman_bilgisi_eksik");
        // A date with a duration of 0 is refused with the same code as an empty list of dates.
        QCOMPARE(refusal([](auto &i) { i.zamanlar.first().sure = 0; }), "zaman_bilgisi_eksik");
        // customerIds still holds m1 and m2, but the group's list does not replace the single
        // customer that personal training needs.
        QCOMPARE(refusal([](auto &i) {
                     i.isPt = true;
                     i.customerId.clear();
                 }),
                 "katilimci_ekleyin");
    }
};

int main(int argc, char **argv)
{
    // The day ranges include changes of clocks; Berlin has both within the tested months.
    qputenv("TZ", "Europe/Berlin");
    // tzset makes the C library read the TZ value set just above. Both steps must come before the
    // first local date-time is built, or the expected days would depend on the machine's own zone.
    tzset();
    QCoreApplication app(argc, argv);
    TestSeansRules test;
    // qExec returns a non-zero value when tests fail, and passing it on as the exit code lets the
    // test runner see it.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_seans_rules.moc"
