// The routine-class rules by tables: the time buckets a class's start falls in, when a class is
// full, which classes a day shows and offers to enrol, who attends without a package, the member
// index of the participants dialog, a weekday by its value, the enrolment and pre-registration
// dates, the day-and-time check and a batch's summary.
#include "module/tavelo/model/rutin_rules.h"
#include "module/tavelo/model/seans_rules.h"

#include <QTest>
#include <QTimeZone>

using namespace tavelo;

namespace {

QJsonObject ders(const char *id, QJsonValue day, int hour, int minute = 0, QJsonObject extra = {})
{
    QJsonObject record{{QStringLiteral("objectId"), QLatin1String(id)},
                       {QStringLiteral("dayName"), day},
                       {QStringLiteral("startHour"), hour},
                       {QStringLiteral("startMinute"), minute}};
    for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

QJsonObject participant(const char *id, const char *name, QJsonValue start = {},
                        QJsonValue packages = {})
{
    QJsonObject p{{QStringLiteral("userId"), QLatin1String(id)},
                  {QStringLiteral("nameSurname"), QString::fromUtf8(name)}};
    if (!start.isNull())
        p.insert(QStringLiteral("startDate"), start);
    if (!packages.isNull())
        p.insert(QStringLiteral("availablePackages"), packages);
    return p;
}

const QJsonArray kOnePackage{QJsonObject{{QStringLiteral("packetName"), QStringLiteral("Aylık")},
                                         {QStringLiteral("remainingCredit"), 4}}};

QStringList ids(const QList<QJsonObject> &records)
{
    QStringList found;
    for (const QJsonObject &record : records)
        found << record.value(QStringLiteral("objectId")).toString();
    return found;
}

const QDateTime kNow(QDate(2026, 3, 4), QTime(10, 0));

} // namespace

class TestRutinRules : public QObject
{
    Q_OBJECT
private slots:
    // A class's start hour picks its time-of-day chip; a class without one counts as midnight.
    void buckets_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("bucket");
        QTest::newRow("05:30") << ders("a", "1", 5, 30) << "gece";
        QTest::newRow("06:00") << ders("a", "1", 6) << "sabah";
        QTest::newRow("12:00") << ders("a", "1", 12) << "ogle";
        QTest::newRow("16:59") << ders("a", "1", 16, 59) << "ogle";
        QTest::newRow("17:00") << ders("a", "1", 17) << "aksam";
        QTest::newRow("21:00") << ders("a", "1", 21) << "gece";
        QTest::newRow("no hour") << QJsonObject{{QStringLiteral("dayName"), "1"}} << "gece";
        QTest::newRow("hour as text")
            << QJsonObject{{QStringLiteral("dayName"), "1"}, {QStringLiteral("startHour"), "9"}}
            << "sabah";
    }
    void buckets()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, bucket);
        QCOMPARE(rutinTimeBucket(record), bucket);
        // The day column's filter reads the same hour.
        const auto hourOf = [](const QJsonObject &r) {
            return std::optional<int>(rutinInt(r, QStringLiteral("startHour")));
        };
        QCOMPARE(filtered({record}, {.timeRange = bucket}, hourOf).size(), 1);
    }

    // Personal training seats one whatever its limit says; a class without a limit is full.
    void fullness_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<bool>("full");
        const auto with = [](QJsonObject values) { return values; };
        QTest::newRow("PT 1 of 10")
            << with({{"isPt", true}, {"customerCount", 1}, {"customerLimit", 10}}) << 1 << true;
        QTest::newRow("PT 0 of 1")
            << with({{"isPt", true}, {"customerCount", 0}, {"customerLimit", 1}}) << 1 << false;
        QTest::newRow("10/10") << with({{"customerCount", 10}, {"customerLimit", 10}}) << 10
                               << true;
        QTest::newRow("9/10") << with({{"customerCount", 9}, {"customerLimit", 10}}) << 10 << false;
        QTest::newRow("overfull 11/10")
            << with({{"customerCount", 11}, {"customerLimit", 10}}) << 10 << true;
        QTest::newRow("no limit") << with({{"customerCount", 0}}) << 0 << true;
        QTest::newRow("nothing") << QJsonObject() << 0 << true;
    }
    void fullness()
    {
        QFETCH(QJsonObject, record);
        QFETCH(int, capacity);
        QFETCH(bool, full);
        QCOMPARE(rutinCapacity(record), capacity);
        QCOMPARE(rutinFull(record), full);
    }

    // A day shows its classes by start, the removed ones and those of other days left out; the
    // enrolment list also leaves out the paused and the free ones.
    void daySelection_data()
    {
        QTest::addColumn<QList<QJsonObject>>("week");
        QTest::addColumn<int>("day");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("active");
        const QList<QJsonObject> week{
            ders("late", "2", 18),
            ders("early", "2", 7, 30),
            ders("removed", "2", 9, 0, {{"remove", true}}),
            ders("paused", "2", 10, 0, {{"onPause", true}}),
            ders("free", "2", 11, 0, {{"ucretsizSeans", true}}),
            ders("eighth", "8", 9),
            ders("number", 2, 12),
            ders("monday", "1", 6),
            ders("sameA", "3", 9),
            ders("sameB", "3", 9),
        };
        QTest::newRow("tuesday") << week << 2
                                 << QStringList{"early", "paused", "free", "number", "late"}
                                 << QStringList{"early", "number", "late"};
        QTest::newRow("equal starts keep their order")
            << week << 3 << QStringList{"sameA", "sameB"} << QStringList{"sameA", "sameB"};
        QTest::newRow("day 8 is no day") << week << 8 << QStringList{} << QStringList{};
    }
    void daySelection()
    {
        QFETCH(QList<QJsonObject>, week);
        QFETCH(int, day);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, active);
        QCOMPARE(ids(gunDersleri(week, day)), shown);
        QCOMPARE(ids(aktifGunDersleri(week, day)), active);
        if (day >= 1 && day <= 7)
            QCOMPARE(ids(haftaDersleri(week).at(day - 1)), shown);
    }

    // Who counts as attending without a package: a member who has started and has no package,
    // once per member however many classes, never in a paused or free class.
    void packageless_data()
    {
        QTest::addColumn<QList<QJsonObject>>("week");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("members");
        const QJsonObject noPackage = participant("u1", "Ayşe Demir");
        QJsonObject classA = ders("a", "1", 9, 0, {{"hizmetName", "Yoga"}});
        classA.insert(QStringLiteral("customers"), QJsonArray{noPackage});
        QJsonObject classB = ders("b", "3", 18, 30, {{"hizmetName", "Pilates"}});
        classB.insert(QStringLiteral("customers"), QJsonArray{noPackage});
        QJsonObject classC = ders("c", "5", 7, 0);
        classC.insert(QStringLiteral("customers"), QJsonArray{noPackage});
        QTest::newRow("three classes, one member")
            << QList<QJsonObject>{classC, classB, classA}
            << QStringList{"Ayşe Demir|Yoga|Pzt|09:00", "Ayşe Demir|Pilates|Çar|18:30",
                           "Ayşe Demir|Ders|Cum|07:00"}
            << 1;
        QJsonObject tomorrow = ders("t", "1", 9);
        tomorrow.insert(QStringLiteral("customers"),
                        QJsonArray{participant("u2", "Can", "2026-03-05T00:00:00.000")});
        QTest::newRow("starts tomorrow") << QList<QJsonObject>{tomorrow} << QStringList{} << 0;
        QJsonObject earlierToday = ders("e", "1", 9);
        earlierToday.insert(
            QStringLiteral("customers"),
            QJsonArray{participant("u3", "Eda", QJsonObject{{"iso", "2026-03-04T00:00:00.000"}})});
        QTest::newRow("started earlier today")
            << QList<QJsonObject>{earlierToday} << QStringList{"Eda|Ders|Pzt|09:00"} << 1;
        QJsonObject withPackage = ders("p", "1", 9);
        withPackage.insert(QStringLiteral("customers"),
                           QJsonArray{participant("u4", "Nil", {}, kOnePackage)});
        QTest::newRow("has a package") << QList<QJsonObject>{withPackage} << QStringList{} << 0;
        QJsonObject emptyList = ders("l", "1", 9);
        emptyList.insert(QStringLiteral("customers"),
                         QJsonArray{participant("u5", "Ece", {}, QJsonArray{})});
        QTest::newRow("an empty package list")
            << QList<QJsonObject>{emptyList} << QStringList{"Ece|Ders|Pzt|09:00"} << 1;
        QList<QJsonObject> skipped;
        for (const char *key : {"onPause", "ucretsizSeans", "remove"}) {
            QJsonObject record = ders(key, "1", 9, 0, {{QLatin1String(key), true}});
            record.insert(QStringLiteral("customers"), QJsonArray{noPackage});
            skipped.append(record);
        }
        QTest::newRow("paused, free and removed classes") << skipped << QStringList{} << 0;
        QJsonObject nameless = ders("n", "2", 9);
        nameless.insert(QStringLiteral("customers"),
                        QJsonArray{QJsonObject{}, QJsonObject{{"nameSurname", "Oya"}}});
        QTest::newRow("entries without a member id")
            << QList<QJsonObject>{nameless}
            << QStringList{"İsimsiz|Ders|Sal|09:00", "Oya|Ders|Sal|09:00"} << 2;
    }
    void packageless()
    {
        QFETCH(QList<QJsonObject>, week);
        QFETCH(QStringList, entries);
        QFETCH(int, members);
        QStringList found;
        const QList<PaketsizKayit> list = paketiBulunmayanlar(week, kNow);
        for (const PaketsizKayit &entry : list)
            found << entry.customerName + u'|' + entry.dersName + u'|' + entry.gunAdi + u'|' +
                         entry.saat;
        QCOMPARE(found, entries);
        const QList<PaketsizUye> grouped = paketsizUyeler(list);
        QCOMPARE(int(grouped.size()), members);
        if (members == 1 && entries.size() == 3)
            QCOMPARE(grouped.first().dersler.size(), 3);
    }

    // The participants dialog's index: every member once with their classes in the week's
    // order, paused and free classes in, removed ones and entries without an id out, sorted by
    // name; the search finds a part of a name in another case.
    void memberIndex()
    {
        QJsonObject monday = ders("m", "1", 9, 0, {{"hizmetName", "Yoga"}, {"onPause", true}});
        monday.insert(
            QStringLiteral("customers"),
            QJsonArray{participant("u2", "zeynep", {}), QJsonObject{{"nameSurname", "Kimsesiz"}}});
        QJsonObject wednesday =
            ders("w", "3", 8, 0, {{"hizmetName", "Pilates"}, {"ucretsizSeans", true}});
        wednesday.insert(QStringLiteral("customers"),
                         QJsonArray{participant("u1", "Ali"),
                                    QJsonObject{{"userId", "u2"}, {"customerName", "Zeynep K."}}});
        QJsonObject removed = ders("r", "2", 9, 0, {{"remove", true}});
        removed.insert(QStringLiteral("customers"), QJsonArray{participant("u3", "Silinen")});
        const QList<RutinUye> members = katilimciIndeksi({wednesday, removed, monday});
        QCOMPARE(members.size(), 2);
        QCOMPARE(members.at(0).name, QStringLiteral("Ali"));
        // The name of the first entry met, the week's order of classes.
        QCOMPARE(members.at(1).name, QStringLiteral("zeynep"));
        QCOMPARE(members.at(1).dersler.size(), 2);
        QCOMPARE(members.at(1).dersler.at(0).dersId, QStringLiteral("m"));
        QCOMPARE(uyeDersleriSatiri(members.at(1)), QStringLiteral("Pzt 09:00 · Çar 08:00"));
        QCOMPARE(uyeAra(members, QStringLiteral("ZEY")).size(), 1);
        QCOMPARE(uyeAra(members, QStringLiteral("xyz")).size(), 0);
        QCOMPARE(uyeAra(members, QString()).size(), 2);
    }

    // The class view's weekday: the integer its value spells, Monday when none.
    void dayName_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << QJsonValue(0) << 0 << "Bilinmeyen Gün";
        QTest::newRow("8") << QJsonValue("8") << 8 << "Bilinmeyen Gün";
        QTest::newRow("\"3\"") << QJsonValue("3") << 3 << "Çarşamba";
        QTest::newRow("3") << QJsonValue(3) << 3 << "Çarşamba";
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 1 << "Pazartesi";
        QTest::newRow("not a number") << QJsonValue("Salı") << 1 << "Pazartesi";
        QTest::newRow("a fraction") << QJsonValue(2.5) << 1 << "Pazartesi";
    }
    void dayName()
    {
        QFETCH(QJsonValue, value);
        QFETCH(int, day);
        QFETCH(QString, name);
        QCOMPARE(viewDayNumber(value), day);
        QCOMPARE(rutinGunAdi(viewDayNumber(value)), name);
    }

    // An enrolment time is shown in local time: a "Z" time is converted, not read as local
    // (in Istanbul 07:04 UTC read as it stands showed three hours early).
    void enrolmentTimeIsLocal()
    {
        const auto local = [](QDateTime moment) {
            return moment.toLocalTime().toString(QStringLiteral("dd-MM-yyyy HH:mm"));
        };
        QCOMPARE(katilimTarihi(QStringLiteral("2024-03-05T07:04:00.000Z")),
                 local(QDateTime(QDate(2024, 3, 5), QTime(7, 4), QTimeZone::utc())));
        QCOMPARE(katilimTarihi(QStringLiteral("2024-03-05T07:04:00.000+03:00")),
                 local(QDateTime(QDate(2024, 3, 5), QTime(4, 4), QTimeZone::utc())));
        QCOMPARE(katilimTarihi(QStringLiteral("2024-03-05T07:04:00.000")),
                 QStringLiteral("05-03-2024 07:04"));
        QCOMPARE(katilimTarihi(QStringLiteral("dün")), QStringLiteral("dün"));
        QCOMPARE(katilimTarihi(QString()), QString());
    }

    void preRegistrationStartsAtLocalMidnight()
    {
        QCOMPARE(onKayitBaslangici(QDate(2026, 3, 5)), QStringLiteral("2026-03-05T00:00:00.000"));
    }

    // The day-and-time dialog saves an end after its start only; a class turning into
    // personal training keeps at most one participant.
    void classChanges()
    {
        QVERIFY(!saatAraligiGecerli(10, 0, 10, 0));
        QVERIFY(saatAraligiGecerli(10, 0, 10, 1));
        QVERIFY(!saatAraligiGecerli(23, 30, 0, 30));
        QVERIFY(tipDegisimiMumkun(true, 1));
        QVERIFY(!tipDegisimiMumkun(true, 2));
        QVERIFY(tipDegisimiMumkun(false, 9));
    }

    void batchSummary_data()
    {
        QTest::addColumn<int>("ok");
        QTest::addColumn<int>("failed");
        QTest::addColumn<QString>("title");
        QTest::newRow("all") << 3 << 0 << "tum_islemler_basarili";
        QTest::newRow("some") << 2 << 1 << "bazi_islemler_basarisiz";
        QTest::newRow("none") << 0 << 2 << "islemler_basarisiz";
    }
    void batchSummary()
    {
        QFETCH(int, ok);
        QFETCH(int, failed);
        QFETCH(QString, title);
        QCOMPARE((BatchSummary{ok, failed}.titleKey()), title);
    }
};

QTEST_MAIN(TestRutinRules)
#include "tst_rutin_rules.moc"
