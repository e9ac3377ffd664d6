// Trainers' weekly hours over the stand-in ("tavelo/antrenor-saatleri"): the seeded hours as
// the page reads them (numbers and texts, a deleted one, one on no weekday), add, change and
// delete, and every refusal writing nothing: an unknown trainer or hour, a day outside 1–7, bad
// times, an end not after the start, and an hour overlapping another of the trainer's day.

#include "standin/record_store.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kSaat = QStringLiteral("TaveloAntrenorSaat");

// Raw values go into the body as given, so a test can send numbers, words or fractions. Plain int
// arguments pick the other overload, which pads them and then forwards its texts here.
QJsonObject hour(int day, QJsonValue startHour, QJsonValue startMinute, QJsonValue endHour,
                 QJsonValue endMinute)
{
    return {{"startTimeHour", startHour},
            {"startTimeMinute", startMinute},
            {"expiryTimeHour", endHour},
            {"expiryTimeMinute", endMinute},
            {"dayNo", day}};
}

// The page's own body: two-digit texts.
QJsonObject hour(int day, int startHour, int startMinute, int endHour, int endMinute)
{
    // Pads to at least two digits with zeros: 9 becomes "09" and 0 becomes "00", while 14 stays
    // "14".
    const auto pad = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QChar('0')); };
    return hour(day, pad(startHour), pad(startMinute), pad(endHour), pad(endMinute));
}

// Works on its own copy, so one body can serve several rows. The PATCH bodies name the trainer
// through this key, whereas an add names the trainer in the route.
QJsonObject withCoach(QJsonObject body, const QString &coachId)
{
    body.insert("coachId", coachId);
    return body;
}

// An id that is not in the list gives an empty object, so a following field comparison fails the
// test instead of reading some other row.
QJsonObject rowOf(const QJsonArray &rows, const QString &id)
{
    for (const QJsonValue &row : rows) {
        if (row.toObject().value("objectId").toString() == id)
            return row.toObject();
    }
    return {};
}

} // namespace

// init() and cleanup() run around each test function and also around each data row. Every row
// therefore starts from the seeded hours, and nothing one row adds can collide with the next.
class TestTaveloSaatRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    HttpResult call(const QByteArray &verb, const QString &route, const QJsonObject &body = {})
    {
        return m_admin.sendNow(verb, m_standin->tenantUrl("tavelo/antrenor-saatleri/" + route),
                               body);
    }

    QJsonArray list(const QString &coach)
    {
        const HttpResult reply = call("GET", "liste/" + coach);
        // QVERIFY2 expands to a bare return, which would not compile in a function returning an
        // array, hence the lambda. A failure is recorded but leaves only the lambda, so the caller
        // still goes on with whatever "results" holds.
        [&] { QVERIFY2(reply.status == 200, reply.body.constData()); }();
        return reply.json.value("results").toArray();
    }

    // Every stored hour of the club, as the store holds it.
    QJsonArray stored()
    {
        // The limit is set explicitly and high because a list cut short could hide a record that a
        // refused request had written.
        standin::ListQuery all;
        all.limit = 100000;
        QJsonArray records;
        for (const standin::Record &record : m_standin->store().list(kDemo, kSaat, all))
            records.append(record.toJson());
        return records;
    }

private slots:
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    // The list answers the trainer's records as stored, the deleted one and the one on day 8
    // included (the page leaves them out); times as numbers and as texts.
    void listsTheSeededHours()
    {
        const QJsonArray rows = list("userCoach1");
        QCOMPARE(rows.size(), 6);
        for (const QJsonValue &row : rows)
            QCOMPARE(row["coachId"].toString(), QStringLiteral("userCoach1"));
        // QJsonValue comparison is strict about type: the text "09" does not equal the number 9.
        // This line and the next thus show that reading leaves both stored forms as they are.
        QCOMPARE(rowOf(rows, "saatBurakPzt")["startTimeHour"], QJsonValue("09"));
        QCOMPARE(rowOf(rows, "saatBurakPer")["startTimeHour"], QJsonValue(14));
        QCOMPARE(rowOf(rows, "saatBurakSilinmis")["remove"], QJsonValue(true));
        QCOMPARE(rowOf(rows, "saatBurakGun8")["dayNo"], QJsonValue(8));
        QCOMPARE(list("antrenorKdk1").size(), 5);
        QCOMPARE(list("antrenorAts1").size(), 4);
        // A trainer without hours still answers 200, which list() checks, with an empty array. The
        // 404s below are for ids that are no trainer's.
        QVERIFY(list("antrenorAts2").isEmpty());

        QCOMPARE(call("GET", "liste/yok").status, 404);
        QCOMPARE(call("GET", "liste/musteri001").status, 404);
    }

    // The page's trainer chips draw each trainer's figure from the trainers list.
    void trainersTellTheirFigure()
    {
        const HttpResult reply =
            m_admin.sendNow("GET", m_standin->tenantUrl("tavelo/antrenorler"), {});
        QCOMPARE(reply.status, 200);
        const QJsonArray rows = reply.json.value("results").toArray();
        // Both values are checked, so an answer with the same flag for everyone would fail.
        QCOMPARE(rowOf(rows, "antrenorAts1")["isWoman"], QJsonValue(true));
        QCOMPARE(rowOf(rows, "antrenorKdk1")["isWoman"], QJsonValue(false));
    }

    void addsChangesAndDeletes()
    {
        // 10:30 to 12:00 lies clear of the trainer's Monday hour, 09:00 to 10:00. The id in the
        // reply drives the changes and deletes that follow.
        const HttpResult added = call("POST", "ekle/userCoach1", hour(1, 10, 30, 12, 0));
        QVERIFY2(added.status == 200, added.body.constData());
        const QString id = added.json["result"]["objectId"].toString();
        QVERIFY(!id.isEmpty());
        QJsonObject row = rowOf(list("userCoach1"), id);
        QCOMPARE(row["dayNo"], QJsonValue(1));
        QCOMPARE(row["startTimeHour"], QJsonValue("10"));
        QCOMPARE(row["expiryTimeMinute"], QJsonValue("00"));
        // Numbers are taken too and kept as the page's two-digit texts.
        const HttpResult numbers =
            call("POST", "ekle/userCoach1",
                 hour(5, QJsonValue(9), QJsonValue(5), QJsonValue(17), QJsonValue(0)));
        QVERIFY2(numbers.status == 200, numbers.body.constData());
        QCOMPARE(numbers.json["result"]["startTimeHour"], QJsonValue("09"));
        QCOMPARE(numbers.json["result"]["startTimeMinute"], QJsonValue("05"));

        // Moved to Wednesday under the same id; saving it unchanged does not meet itself.
        const QJsonObject moved = withCoach(hour(3, 10, 30, 12, 0), "userCoach1");
        QCOMPARE(call("PATCH", "guncelle/" + id, moved).status, 200);
        QCOMPARE(call("PATCH", "guncelle/" + id, moved).status, 200);
        row = rowOf(list("userCoach1"), id);
        QCOMPARE(row["dayNo"], QJsonValue(3));
        QCOMPARE(row["coachId"].toString(), QStringLiteral("userCoach1"));

        // A delete keeps the record marked; it is then no longer found.
        QCOMPARE(call("DELETE", "sil/" + id).status, 200);
        QCOMPARE(rowOf(list("userCoach1"), id)["remove"], QJsonValue(true));
        QCOMPARE(call("DELETE", "sil/" + id).status, 404);
        // The same body was accepted twice above, so this 404 can only come from the delete.
        QCOMPARE(call("PATCH", "guncelle/" + id, moved).status, 404);
    }

    // Hours meeting end to start, a deleted hour, one on day 8 and another trainer's hours
    // leave room.
    void leavesRoomWhereNothingOverlaps_data()
    {
        QTest::addColumn<QString>("coach");
        QTest::addColumn<QJsonObject>("body");
        // Touching ends do not overlap. In minutes the new hour is 480 to 540 and the stored one
        // 540 to 600, and overlap would need 540 to be less than 540.
        QTest::newRow("ends where Monday's 09:00 starts") << "userCoach1" << hour(1, 8, 0, 9, 0);
        QTest::newRow("starts where Monday's ends at 10:00")
            << "userCoach1" << hour(1, 10, 0, 11, 0);
        QTest::newRow("Saturday's 07:30 - 09:00 held in numbers")
            << "userCoach1" << hour(6, 9, 0, 10, 0);
        QTest::newRow("where the deleted hour stood") << "userCoach1" << hour(2, 10, 0, 11, 0);
        // If day 8 were folded back into the week (8 - 7 = 1), its hours would land on Monday and
        // block this add.
        QTest::newRow("the hours of the record on day 8") << "userCoach1" << hour(1, 12, 0, 13, 0);
        // The same slot is refused for userCoach1 in the filled week below, so the overlap check
        // has to be kept per trainer.
        QTest::newRow("another trainer's Monday 09:00") << "antrenorKdk1" << hour(1, 9, 0, 10, 0);
        QTest::newRow("after Wednesday's unpadded 9:30 - 11:0")
            << "antrenorKdk1" << hour(3, 11, 0, 11, 45);
    }
    void leavesRoomWhereNothingOverlaps()
    {
        QFETCH(QString, coach);
        QFETCH(QJsonObject, body);
        const HttpResult reply = call("POST", "ekle/" + coach, body);
        QVERIFY2(reply.status == 200, reply.body.constData());
    }

    void refusesAndWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        // Valid and free for userCoach1, as the filled week below shows for Tuesday at 14:00. Each
        // row built from it therefore fails for its one altered part.
        const QJsonObject good = hour(2, 14, 0, 15, 0);
        const auto changed = [](const char *key, QJsonValue value) {
            QJsonObject body = hour(2, 14, 0, 15, 0);
            // Undefined stands for a key left out altogether, which is how the "no day" and "no
            // end minute" rows are made.
            if (value.isUndefined())
                body.remove(key);
            else
                body.insert(key, value);
            return body;
        };
        // The verb column is a QByteArray, while a bare literal streamed into a row is stored as a
        // QString. The types must match the column, so the verbs need typed constants; the route
        // literals can stay bare.
        const QByteArray post = "POST";
        const QByteArray patch = "PATCH";
        const QString add = "ekle/userCoach1";

        QTest::newRow("unknown trainer") << post << "ekle/yok" << good << 404;
        QTest::newRow("a member, not a trainer") << post << "ekle/musteri001" << good << 404;
        QTest::newRow("day 0") << post << add << changed("dayNo", 0) << 400;
        QTest::newRow("day 8") << post << add << changed("dayNo", 8) << 400;
        QTest::newRow("no day") << post << add << changed("dayNo", QJsonValue::Undefined) << 400;
        QTest::newRow("day as a word") << post << add << changed("dayNo", "Salı") << 400;
        // The first value past the range 0 to 23. It also means that midnight cannot be written as
        // 24:00 to close a day.
        QTest::newRow("hour 24") << post << add << changed("expiryTimeHour", "24") << 400;
        QTest::newRow("minute 60") << post << add << changed("startTimeMinute", "60") << 400;
        QTest::newRow("negative hour") << post << add << changed("startTimeHour", -1) << 400;
        QTest::newRow("hour as a word") << post << add << changed("startTimeHour", "x") << 400;
        // Cut down to 9, this would make a valid 09:00 to 15:00, so the fraction has to be refused
        // before any conversion to whole hours.
        QTest::newRow("fraction of an hour") << post << add << changed("startTimeHour", 9.5) << 400;
        // Read as 0, the missing minute would give the valid 14:00 to 15:00, so absence must not
        // count as zero.
        QTest::newRow("no end minute")
            << post << add << changed("expiryTimeMinute", QJsonValue::Undefined) << 400;
        QTest::newRow("end equal to start") << post << add << hour(2, 10, 0, 10, 0) << 400;
        QTest::newRow("end before start") << post << add << hour(2, 10, 0, 9, 30) << 400;
        // The end is compared within the same day: 01:00 is minute 60, before 23:00 at minute
        // 1380.
        QTest::newRow("across midnight") << post << add << hour(2, 23, 0, 1, 0) << 400;
        QTest::newRow("overlaps Monday's texts 09 - 10")
            << post << add << hour(1, 9, 30, 10, 30) << 409;
        QTest::newRow("inside Thursday's numbers 14 - 15")
            << post << add << hour(4, 14, 15, 14, 45) << 409;
        // Neither 13:00 nor 16:00 falls inside 14:00 to 15:00, so a check that only looked for the
        // new ends within the stored hour would miss this.
        QTest::newRow("around Thursday's hour") << post << add << hour(4, 13, 0, 16, 0) << 409;
        // One minute of overlap is enough: 10:59 is minute 659 and the stored end is 660. Starting
        // at 11:00 is accepted in the rows above.
        QTest::newRow("overlaps unpadded 9:30 - 11:0")
            << post << "ekle/antrenorKdk1" << hour(3, 10, 59, 12, 0) << 409;

        const QJsonObject move = withCoach(good, "userCoach1");
        QTest::newRow("change of an unknown hour") << patch << "guncelle/yok" << move << 404;
        QTest::newRow("change of a deleted hour")
            << patch << "guncelle/saatBurakSilinmis" << move << 404;
        QTest::newRow("change onto Thursday's hour")
            << patch << "guncelle/saatBurakCar" << withCoach(hour(4, 14, 30, 15, 30), "userCoach1")
            << 409;
        QTest::newRow("change to a bad day") << patch << "guncelle/saatBurakCar"
                                             << withCoach(changed("dayNo", 9), "userCoach1") << 400;
        QTest::newRow("change with the end before the start")
            << patch << "guncelle/saatBurakCar" << withCoach(hour(3, 19, 0, 18, 0), "userCoach1")
            << 400;
        // An hour stays with its trainer: naming another known trainer gets 409, and an unknown
        // one gets 404 in the next row.
        QTest::newRow("change naming another trainer")
            << patch << "guncelle/saatBurakCar" << withCoach(good, "antrenorKdk1") << 409;
        QTest::newRow("change naming an unknown trainer")
            << patch << "guncelle/saatBurakCar" << withCoach(good, "yok") << 404;
        QTest::newRow("delete of an unknown hour")
            << QByteArray("DELETE") << "sil/yok" << QJsonObject() << 404;
        QTest::newRow("delete of a deleted hour")
            << QByteArray("DELETE") << "sil/saatBurakSilinmis" << QJsonObject() << 404;
    }
    void refusesAndWritesNothing()
    {
        QFETCH(QByteArray, verb);
        QFETCH(QString, route);
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        // Taken before the request, since array equality covers every field and also the order of
        // the records. A changed, added or newly marked record would all show.
        const QJsonArray before = stored();
        const HttpResult reply = call(verb, route, body);
        QVERIFY2(reply.status == status, reply.body.constData());
        QVERIFY(!reply.json.value("error").toString().isEmpty());
        QCOMPARE(stored(), before);
    }

    // The overlap names the hour it meets, in the page's clock form.
    void overlapNamesTheHourItMeets()
    {
        // 08:00 to 10:00 runs into the hour stored unpadded as 9:30 - 11:0. The message must
        // therefore pad the times itself and not echo the stored values.
        const HttpResult reply = call("POST", "ekle/antrenorKdk1", hour(3, 8, 0, 10, 0));
        QCOMPARE(reply.status, 409);
        QVERIFY2(reply.json.value("error").toString().contains(QStringLiteral("09:30 - 11:00")),
                 reply.body.constData());
    }

    // A week filled hour by hour from 09:00 to 18:00 meets the first trainer's two seeded
    // hours in that window, and only those.
    void aFilledWeekMeetsTheSeededHours()
    {
        int added = 0;
        QStringList refused;
        for (int day = 1; day <= 7; ++day) {
            for (int start = 9; start < 18; ++start) {
                // Accepted hours stay in the store, so each later slot of a day also starts where
                // the one before it ended.
                const HttpResult reply =
                    call("POST", "ekle/userCoach1", hour(day, start, 0, start + 1, 0));
                if (reply.status == 200)
                    ++added;
                else if (reply.status == 409)
                    refused << QStringLiteral("%1 %2").arg(day).arg(start);
                else
                    QFAIL(reply.body.constData());
            }
        }
        // Seven days of nine slots make 63, less the two refused.
        QCOMPARE(added, 61);
        QCOMPARE(refused, (QStringList{"1 9", "4 14"}));
    }
};

QTEST_MAIN(TestTaveloSaatRoutes)
#include "tst_tavelo_saat_routes.moc"
