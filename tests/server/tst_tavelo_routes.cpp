// The trainer sessions over the stand-in ("tavelo", "tavelo/seans"): who may do what, the
// calendar with the weekly class expanded into occurrences, the first change that gives a
// weekly occurrence a record of its own, session creation with one record per date and every
// refusal writing nothing, the participant operations and approvals, the credit outlook from the
// seeded packages, and the participant reports.

#include "standin/record_store.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>
#include <QUrlQuery>
#include <functional>

using namespace testsupport;

namespace {

// The account whose records the tests count and list straight from the store, beside what the
// routes answer.
const QString kDemo = StandinFixture::kDemoAccountNo;

// The text carries no offset, so a moment travels as local wall time. MM is the month and mm the
// minute, and zzz pads milliseconds to three digits: 18:00 ends in "T18:00:00.000".
QString localText(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// Dates hang on the current day so that they keep their distance from the seeded sessions.
// Negative days go back: today(-3, 0) is midnight three days ago, and addDays carries over month
// ends.
QString today(int days, int hour, int minute = 0)
{
    return localText(QDateTime(QDate::currentDate().addDays(days), QTime(hour, minute)));
}

// A body the creation route accepts: capacity 2, one participant and two dates of 60 and 45
// minutes. The refusal rows start from it and spoil one thing, so the refusal can be put down to
// that change.
QJsonObject groupBody()
{
    return {{"branchId", "subeMerkez"},
            {"coachId", "antrenorKdk1"},
            {"kategoriId", "katGrup"},
            {"hizmetId", "hzPilates"},
            {"odaId", "odaSalonA"},
            {"isPt", false},
            {"isFree", false},
            {"title", "Yeni Pilates"},
            {"description", ""},
            {"kontenjan", 2},
            {"customerIds", QJsonArray{"musteri001"}},
            {"zamanlar", QJsonArray{QJsonObject{{"baslangic", today(5, 9)}, {"sure", 60}},
                                    QJsonObject{{"baslangic", today(6, 9)}, {"sure", 45}}}}};
}

// Gives an empty object when the user is not listed, so callers test presence with isEmpty(). A
// field read from that empty object is undefined and turns into false or empty text.
QJsonObject participantOf(const QJsonObject &detail, const QString &userId)
{
    for (const QJsonValue &p : detail.value("katilimcilar").toArray()) {
        if (p.toObject().value("userId").toString() == userId)
            return p.toObject();
    }
    return {};
}

} // namespace

class TestTaveloRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Outlives the fixture that cleanup drops; init passes it to startStandinWithAdmin together
    // with the new fixture before a test uses it again.
    StandinClient m_admin;

    // setQuery replaces any query the address already has, so parameters go in through the second
    // argument and not as text in the endpoint.
    QUrl url(const QString &endpoint, const QUrlQuery &query = {}) const
    {
        QUrl address = m_standin->tenantUrl(endpoint);
        address.setQuery(query);
        return address;
    }

    // For windows that must answer 200. On another status the test is marked failed, yet the
    // helper still returns, with an empty array if the reply has no results. The last argument
    // narrows the rows: "iptal" to cancelled sessions, "kapali" to closed ones.
    QJsonArray calendar(const QString &from, const QString &to, const QString &gosterim = "hepsi")
    {
        QUrlQuery query;
        query.addQueryItem("startDate", from);
        query.addQueryItem("endDate", to);
        query.addQueryItem("gosterim", gosterim);
        const HttpResult reply = m_admin.getNow(url("tavelo/takvim/seanslar", query));
        // QVERIFY2 leaves its function with a bare return, which would not compile in one that
        // returns a value. Inside the lambda it only ends the lambda; the failure is still
        // recorded.
        [&] { QVERIFY2(reply.status == 200, reply.body.constData()); }();
        return reply.json.value("results").toArray();
    }

    // Takes either {"id"} or {"weeklyId", "day"}, the second for an occurrence that has no id of
    // its own yet. The const result makes detail(...)["title"] pick the reading operator[], which
    // yields an undefined value for a missing key instead of inserting one.
    const QJsonObject detail(const QJsonObject &keys)
    {
        QUrlQuery query;
        // toString() gives empty text for anything but a string, so a null key would be sent as an
        // empty parameter.
        for (const QString &key : keys.keys())
            query.addQueryItem(key, keys.value(key).toString());
        const HttpResult reply = m_admin.getNow(url("tavelo/seans/detay", query));
        [&] { QVERIFY2(reply.status == 200, reply.body.constData()); }();
        return reply.json.value("result").toObject();
    }

    // Hands back the whole reply without checking it, since many callers expect a refusal. It can
    // only POST; the edit route takes PATCH and is called through m_admin.send.
    HttpResult op(const QString &endpoint, QJsonObject body)
    {
        return m_admin.postNow(url("tavelo/seans/" + endpoint), body);
    }

    // Counts stored records, not calendar rows: an expanded occurrence of the weekly class adds
    // nothing here until a change stores it.
    qint64 sessions() const { return m_standin->store().count(kDemo, "TaveloSeans"); }

private slots:
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    void guards_data()
    {
        // The rows hold plain paths, so the two queries are written into the path text here rather
        // than passed to url().
        QUrlQuery range;
        range.addQueryItem("startDate", today(0, 0));
        range.addQueryItem("endDate", today(1, 0));
        QUrlQuery report = range;
        // The report names its end expiryDate where the calendar says endDate. Without it the
        // report route answers 400, and the rows that expect 200 would fail for the wrong reason.
        report.removeAllQueryItems("endDate");
        report.addQueryItem("expiryDate", today(1, 0));
        const auto query = [](const QUrlQuery &items) -> QString {
            return QStringLiteral("?") + items.toString(QUrl::FullyEncoded);
        };
        // The matrix has a line for each caller and a column for each route, in the order listed
        // above. The third line reads {200, 200, 403}: the whole-module key opens the calendar and
        // creation but not the breakdown, which only the manager gets.
        addRouteRightsRows(
            {RouteCaller::holding("nothing granted", {}),
             RouteCaller::holdingKey("calendar key", "tavelo-dersler"),
             RouteCaller::holdingKey("whole module", "tavelo-full"),
             {"manager", {{"isManager", true}}}},
            {{"calendar", "GET", "tavelo/takvim/seanslar" + query(range)},
             {"create", "POST", "tavelo/seans/ders-olustur", groupBody()},
             {"breakdown", "GET",
              "tavelo/report/antrenor-seans-katilimci-dokumu/seansDokum" + query(report)}},
            {{403, 403, 403}, {200, 403, 403}, {200, 200, 403}, {200, 200, 200}});
    }
    // A refused class creation names the key it lacks.
    void guards()
    {
        // checkRouteRight handles the current row and hands its reply back, so the error text can
        // be looked at without sending the request again.
        HttpResult reply;
        m_standin->checkRouteRight(&reply);
        QFETCH(QString, path);
        // Only the first two callers get here, those refused with 403 on creation. For the other
        // two the route answers 200 and there is no error to read.
        if (reply.status == 403 && path.endsWith(QStringLiteral("ders-olustur")))
            QVERIFY(reply.json.value("error").toString().contains("tavelo-seansOlustur"));
    }

    // Today's 07:30 yoga class is an occurrence of the weekly class: its id is the class's.
    void calendarExpandsTheWeeklyClass()
    {
        // The window runs from today's midnight to 23:59 two days on, which is three calendar days
        // and so three occurrences of a daily class.
        const QJsonArray rows = calendar(today(0, 0), today(2, 23, 59));
        int weekly = 0;
        bool pilates = false;
        for (const QJsonValue &value : rows) {
            const QJsonObject row = value.toObject();
            // Rows are picked by weeklySeansId because an occurrence with a record of its own
            // keeps that field while its id changes. The id check below therefore also shows that
            // nothing has been stored for these days.
            if (row.value("weeklySeansId").toString() == "rutinYoga") {
                ++weekly;
                QCOMPARE(row.value("id").toString(), QStringLiteral("rutinYoga"));
                QCOMPARE(row.value("type").toString(), QStringLiteral("routine"));
                QCOMPARE(row.value("kontenjan").toInt(), 8);
            }
            // The comparisons inside this branch run only if the session is in the answer; the
            // flag checked after the loop makes a missing row fail.
            if (row.value("id").toString() == "seansPilates") {
                pilates = true;
                QCOMPARE(row.value("katilimciSayisi").toInt(), 7);
                QCOMPARE(row.value("coachName").toString(), QStringLiteral("Cem Yücel"));
            }
        }
        QCOMPARE(weekly, 3);
        QVERIFY(pilates);
        // Eight days around today hold a single cancelled session. The size is compared first, so
        // first() is not reached on an empty array.
        const QJsonArray cancelled = calendar(today(-3, 0), today(5, 0), "iptal");
        QCOMPARE(cancelled.size(), 1);
        QCOMPARE(cancelled.first()["id"].toString(), QStringLiteral("seansIptal"));
        // A row without the closed field reads as false and fails, so the field has to be present
        // as well as true.
        for (const QJsonValue &row : calendar(today(-3, 0), today(5, 0), "kapali"))
            QCOMPARE(row["closed"].toBool(), true);
    }

    void creditOutlookFromThePackages()
    {
        // The two hours around the 18:00 class are enough, and the session is then found by its id
        // in case others fall in the window.
        const QJsonArray rows = calendar(today(0, 17), today(0, 19));
        QJsonObject pilates;
        for (const QJsonValue &row : rows) {
            if (row["id"].toString() == "seansPilates")
                pilates = row.toObject();
        }
        // The participants are looked up by the name the calendar shows. A name that is absent
        // gives an empty object, on which the checks below fail.
        QHash<QString, QJsonObject> byName;
        for (const QJsonValue &p : pilates.value("participants").toArray())
            byName.insert(p["customerName"].toString(), p.toObject());
        const QJsonObject zeynep = byName.value("Zeynep Kaya"); // monthly time package
        // isNull() holds for an explicit JSON null only; a missing field is undefined and would
        // fail. A time package must say that there is no number to count down.
        QVERIFY(zeynep.value("simulatedRemainingCredits").isNull());
        QCOMPARE(zeynep["usedPacket"]["unlimited"].toBool(), true);
        QCOMPARE(zeynep["canAttend"].toBool(), true);
        const QJsonObject emre = byName.value("Emre Şahin"); // 6 sessions left
        // The outlook takes this class off the package: creditBefore is 6, one session is used, 5
        // remain, and that is still no reason for a warning.
        QCOMPARE(emre["simulatedRemainingCredits"].toInt(), 5);
        QCOMPARE(emre["usedPacket"]["creditBefore"].toInt(), 6);
        QCOMPARE(emre["warningLevel"].toString(), QStringLiteral("none"));
        // Cancelled, not started yet and one with no session left: none pays.
        const QJsonObject selin = byName.value("Elif Öztürk");
        // The default of true makes a missing canAttend fail; with the usual default it would look
        // like the expected false.
        QCOMPARE(selin["canAttend"].toBool(true), false);
        QCOMPARE(selin["warningLevel"].toString(), QStringLiteral("depleted"));
    }

    void firstChangeGivesAWeeklyOccurrenceItsRecord()
    {
        // Tomorrow at the class's start time. Class and start together name one occurrence while
        // it has no id.
        const QString day = today(1, 7, 30);
        const QJsonObject keys{{"weeklyId", "rutinYoga"}, {"day", day}};
        const QJsonObject before = detail(keys);
        QCOMPARE(before.value("type").toString(), QStringLiteral("weekly"));
        QCOMPARE(before.value("weeklyId").toString(), QStringLiteral("rutinYoga"));
        QVERIFY(participantOf(before, "musteri001").value("isFromRoutine").toBool());
        // Selin takes part from next week on: listed, starting later.
        QVERIFY(!participantOf(before, "musteri007").value("startDate").toString().isEmpty());

        // Taken just before the change, so the later count + 1 means one record for this day and
        // none for the other days of the class.
        const qint64 count = sessions();
        QJsonObject body = keys;
        body.insert("customerId", "musteri002");
        // The id goes as null because the occurrence has none yet; weeklyId and day have to
        // identify it.
        body.insert("id", QJsonValue::Null);
        const HttpResult added = op("katilimci-ekle", body);
        QVERIFY2(added.status == 200, added.body.constData());
        QCOMPARE(sessions(), count + 1);
        const QString id = added.json["result"]["id"].toString();
        QVERIFY(!id.isEmpty() && id != "rutinYoga");

        // The stored record must take the place of the expanded occurrence. If both were shown,
        // this one-hour window would hold two rows.
        const QJsonArray rows = calendar(today(1, 7), today(1, 8));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first()["id"].toString(), id);
        QCOMPARE(rows.first()["weeklySeansId"].toString(), QStringLiteral("rutinYoga"));
        const QJsonObject after = detail({{"id", id}});
        QCOMPARE(after.value("katilimciSayisi").toInt(), 3);
        QVERIFY(!participantOf(after, "musteri002").isEmpty());
        // The same occurrence asked by class and day is the stored one now.
        QCOMPARE(detail(keys).value("katilimciSayisi").toInt(), 3);
    }

    void createsOneRecordPerDate()
    {
        const qint64 count = sessions();
        // The body has two entries in zamanlar, so the count must grow by two.
        const HttpResult created = op("ders-olustur", groupBody());
        QVERIFY2(created.status == 200, created.body.constData());
        QCOMPARE(sessions(), count + 2);
        // The window covers both days whole and can hold other sessions too, so the new ones are
        // told apart by their title.
        const QJsonArray rows = calendar(today(5, 0), today(6, 23, 59));
        int found = 0;
        for (const QJsonValue &row : rows) {
            if (row["title"].toString() == "Yeni Pilates") {
                ++found;
                QCOMPARE(row["kontenjan"].toInt(), 2);
                QCOMPARE(row["katilimciSayisi"].toInt(), 1);
            }
        }
        QCOMPARE(found, 2);
    }

    // The what column is a small instruction that creationRefusals turns into one change of the
    // body. A word it does not know would leave the body valid, and the row would fail on the
    // status.
    void creationRefusals_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("no dates") << "zamanlar=[]" << 400 << "tarih";
        // 4 and 181 lie just outside the allowed 5 to 180 minutes, one on each side.
        QTest::newRow("4 minutes") << "sure=4" << 400 << "5 ile 180";
        QTest::newRow("181 minutes") << "sure=181" << 400 << "5 ile 180";
        QTest::newRow("capacity 0") << "kontenjan=0" << 400 << "Kontenjan";
        QTest::newRow("capacity 1.5") << "kontenjan=1.5" << 400 << "Kontenjan";
        // Three members against the capacity of 2 in groupBody.
        QTest::newRow("over capacity") << "customerIds=3" << 400 << "kontenjan";
        QTest::newRow("PT without customer") << "pt" << 400 << "müşteri";
        QTest::newRow("unknown service") << "hizmetId" << 404 << "Hizmet";
        QTest::newRow("unknown member") << "member" << 404 << "Üye";
        QTest::newRow("one-session room taken") << "overlap" << 409 << "oda";
    }
    void creationRefusals()
    {
        QFETCH(QString, what);
        QFETCH(int, status);
        QFETCH(QString, text);
        QJsonObject body = groupBody();
        if (what == "zamanlar=[]")
            body["zamanlar"] = QJsonArray();
        else if (what.startsWith("sure=")) {
            // JSON arrays and objects are copied on reading, so the changed entry is put back step
            // by step. Only the second date is spoiled; the first stays valid, and a record
            // written for it would show in the count.
            QJsonArray times = body["zamanlar"].toArray();
            QJsonObject last = times.last().toObject();
            // "sure=" is five characters long, so mid(5) of "sure=181" leaves 181.
            last["sure"] = what.mid(5).toInt();
            times.replace(1, last);
            // The array is a copy too; without this assignment the body would still carry the
            // valid 45 minutes.
            body["zamanlar"] = times;
        } else if (what.startsWith("kontenjan="))
            body["kontenjan"] = what.mid(10).toDouble();
        else if (what == "customerIds=3")
            body["customerIds"] = QJsonArray{"musteri001", "musteri002", "musteri005"};
        else if (what == "pt")
            body["isPt"] = true;
        else if (what == "hizmetId")
            body["hizmetId"] = "hzYok";
        else if (what == "member")
            body["customerIds"] = QJsonArray{"musteriYok"};
        else if (what == "overlap") {
            // The clash sits on the second date, tomorrow from 10:30 to 11:00. A route that wrote
            // date by date would leave a record for the first one before it met the taken room.
            body["odaId"] = "odaPtKdk";
            body["zamanlar"] =
                QJsonArray{QJsonObject{{"baslangic", today(5, 9)}, {"sure", 30}},
                           QJsonObject{{"baslangic", today(1, 10, 30)}, {"sure", 30}}};
        }
        const qint64 count = sessions();
        const HttpResult refused = op("ders-olustur", body);
        QCOMPARE(refused.status, status);
        // Compared without regard to case, so "Kontenjan" and "kontenjan" match wherever the word
        // stands in the sentence.
        QVERIFY2(refused.json.value("error").toString().contains(text, Qt::CaseInsensitive),
                 refused.body.constData());
        QCOMPARE(sessions(), count);
    }

    // The sessions left on a member's session packages.
    qint64 sessionsLeft(const QString &userId)
    {
        qint64 left = 0;
        // Read from the store and not from a route, summed over all the member's packages so that
        // it does not matter which one pays. The high limit keeps packages from being cut off.
        for (const standin::Record &pack : m_standin->store().list(
                 kDemo, "GymUserPackets", {.equals = {{"userId", userId}}, .limit = 100000})) {
            // Time packages have no sessions to count and are left out.
            if (pack.fields.value("isCreditable").toBool())
                left += pack.fields.value("creditCount").toVariant().toInt();
        }
        return left;
    }

    // Regression: an attendance that used a session right left the package's sessions as
    // they were; and taking the participant out with a refund kept the right used.
    void attendanceLowersTheSessionsLeft_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("refund");
        // Holds the difference from the starting number, not the number itself: 0 when the session
        // comes back, -1 when it stays used.
        QTest::addColumn<int>("leftAfterRemoval");
        QTest::newRow("attended, removed with refund") << "katildi-yap" << true << 0;
        QTest::newRow("burned, removed with refund") << "hak-yak" << true << 0;
        QTest::newRow("attended, removed without refund") << "katildi-yap" << false << -1;
    }
    void attendanceLowersTheSessionsLeft()
    {
        QFETCH(QString, operation);
        QFETCH(bool, refund);
        QFETCH(int, leftAfterRemoval);
        QJsonObject pilates{{"id", "seansPilates"},
                            {"weeklyId", QJsonValue::Null},
                            {"day", today(0, 18)},
                            {"customerId", "tahsilatOrnek"}};
        const qint64 before = sessionsLeft("tahsilatOrnek");
        // With no session to begin with there would be nothing to use up, and the comparisons
        // below would mean nothing.
        QVERIFY(before > 0);
        QCOMPARE(op("katilimci-ekle", pilates).status, 200);
        QCOMPARE(op(operation, pilates).status, 200);
        // Adding and attending together take exactly one session.
        QCOMPARE(sessionsLeft("tahsilatOrnek"), before - 1);
        QVERIFY(!participantOf(detail({{"id", "seansPilates"}}), "tahsilatOrnek")["usedPacketId"]
                     .toString()
                     .isEmpty());
        pilates.insert("refund", refund);
        QCOMPARE(op("dersten-cikar", pilates).status, 200);
        // Starting from 6, the attendance leaves 5; removal with a refund brings back 6, without
        // one it stays at 5.
        QCOMPARE(sessionsLeft("tahsilatOrnek"), before + leftAfterRemoval);
        // Once only: the participant is gone.
        QCOMPARE(op("dersten-cikar", pilates).status, 404);
        QCOMPARE(sessionsLeft("tahsilatOrnek"), before + leftAfterRemoval);
    }

    // The calls build on each other within one session: attendance, excuse and removal come first
    // because closing it ends all changes to participants.
    void participantOperations()
    {
        const QJsonObject pilates{
            {"id", "seansPilates"}, {"weeklyId", QJsonValue::Null}, {"day", today(0, 18)}};
        // Copies the shared keys for each call, so one member's id or extra fields do not leak
        // into the next request.
        const auto with = [&pilates](const char *customer) {
            QJsonObject body = pilates;
            body.insert("customerId", customer);
            return body;
        };
        QCOMPARE(op("katildi-yap", with("musteri001")).status, 200);
        QCOMPARE(op("katildi-yap", with("musteri001")).status, 409); // settled already
        QJsonObject excuse = with("musteri007");
        // Sent with spaces around it; the stored message is expected without them.
        excuse.insert("mesaj", "  Trafik  ");
        excuse.insert("isFreeExec", true);
        QCOMPARE(op("katilimci-mazeret-ekle", excuse).status, 200);
        const QJsonObject state = detail({{"id", "seansPilates"}});
        QCOMPARE(participantOf(state, "musteri001")["onaylandi"].toBool(), true);
        // Attending sets two things, the approval and the mark that a session right was used.
        QCOMPARE(participantOf(state, "musteri001")["usedCreditStatus"].toBool(), true);
        QCOMPARE(participantOf(state, "musteri007")["mazeretMesaj"].toString(),
                 QStringLiteral("Trafik"));

        QCOMPARE(op("dersten-cikar", with("musteriBulk01")).status, 200);
        QCOMPARE(op("dersten-cikar", with("musteriBulk01")).status, 404);
        QCOMPARE(op("ders-onayla", pilates).status, 200);
        const QJsonObject closed = detail({{"id", "seansPilates"}});
        QCOMPARE(closed["data"]["closed"].toBool(), true);
        // Nobody stays without a record of attendance.
        for (const QJsonValue &p : closed.value("katilimcilar").toArray()) {
            const QJsonObject participant = p.toObject();
            // One of four outcomes is enough: attended, excused, right burned or ignored for the
            // day.
            QVERIFY(participant["onaylandi"].toBool() || participant["mazeretli"].toBool() ||
                    participant["bugunHakYak"].toBool() || participant["bugunYokSay"].toBool());
        }
        QCOMPARE(op("katilimci-ekle", with("musteriBulk02")).status, 409); // closed
        QCOMPARE(op("ders-cezali-onayla", pilates).status, 409);
    }

    void refusalsOfTheOperations()
    {
        const auto occurrence = [](const char *id, int days, int hour) {
            return QJsonObject{
                {"id", id}, {"weeklyId", QJsonValue::Null}, {"day", today(days, hour)}};
        };
        QJsonObject cancelled = occurrence("seansIptal", 2, 12);
        cancelled.insert("customerId", "musteri002");
        const HttpResult toCancelled = op("katilimci-ekle", cancelled);
        QCOMPARE(toCancelled.status, 409);
        QVERIFY(toCancelled.json.value("error").toString().contains("iptal"));
        QJsonObject pt = occurrence("seansPtYarin", 1, 10);
        pt.insert("customerId", "musteri001");
        // Only the reason is checked here: a personal session that already has its member is
        // refused for lack of capacity.
        QVERIFY(op("katilimci-ekle", pt).json.value("error").toString().contains("kontenjan"));
        QJsonObject blank = occurrence("seansPilates", 0, 18);
        blank.insert("message", "   ");
        // Three spaces count as no message. The refused cancellation leaves the session open, so
        // the same body can be sent again at the end with a real text.
        QCOMPARE(op("ders-iptal", blank).status, 400);
        QJsonObject free = occurrence("seansUcretsiz", 3, 11);
        free.insert("customerId", "musteri001");
        // A free session uses no right, so there is none to burn.
        QCOMPARE(op("hak-yak", free).status, 409);
        QJsonObject unknown = occurrence("seansYok", 0, 9);
        unknown.insert("customerId", "musteri001");
        QCOMPARE(op("katildi-yap", unknown).status, 404);
        // Neither an id nor a class with a day: the request names no session at all, which is 400
        // and not 404.
        const HttpResult noKeys = op("ders-onayla", QJsonObject{});
        QCOMPARE(noKeys.status, 400);
        blank["message"] = "  Salon bakımda ";
        QCOMPARE(op("ders-iptal", blank).status, 200);
        QCOMPARE(detail({{"id", "seansPilates"}})["parseData"]["cancelMessage"].toString(),
                 QStringLiteral("Salon bakımda"));
    }

    void editKeepsTheRulesOfCreation()
    {
        QJsonObject body{{"id", "seansPilates"},    {"weeklyId", QJsonValue::Null},
                         {"day", today(0, 18)},     {"title", " Akşam "},
                         {"description", ""},       {"coachId", "antrenorKdk1"},
                         {"studioId", "odaSalonA"}, {"isFree", false},
                         {"hizmetId", "hzPilates"}, {"userLimit", 0},
                         {"kategoriId", "katGrup"}};
        // waitFor blocks until the PATCH has finished, because the next steps depend on its
        // outcome.
        QCOMPARE(QCoro::waitFor(m_admin.send("PATCH", url("tavelo/seans/guncelle"), body)).status,
                 400);
        body["userLimit"] = 12;
        const HttpResult prepared =
            m_admin.getNow(url("tavelo/seans/duzenle-hazirla", QUrlQuery("id=seansPilates")));
        // Still the seeded capacity of 10, read after the refusal and before the accepted edit to
        // 12.
        QCOMPARE(prepared.json["result"]["ders"]["kontenjan"].toInt(), 10);
        QVERIFY(!prepared.json["result"]["antrenorler"].toArray().isEmpty());
        QCOMPARE(QCoro::waitFor(m_admin.send("PATCH", url("tavelo/seans/guncelle"), body)).status,
                 200);
        QCOMPARE(detail({{"id", "seansPilates"}})["kontenjan"].toInt(), 12);
        QCOMPARE(detail({{"id", "seansPilates"}})["title"].toString(), QStringLiteral("Akşam"));
    }

    void reports()
    {
        QUrlQuery query;
        // A limit of 0 does not mean an empty page: the items are read below with this same query.
        query.addQueryItem("limit", "0");
        query.addQueryItem("skip", "0");
        query.addQueryItem("startDate", today(-2, 0));
        query.addQueryItem("expiryDate", today(4, 0));
        const HttpResult demo = m_admin.getNow(url("tavelo/report/demo-katilimcilar", query));
        QCOMPARE(demo.status, 200);
        QCOMPARE(demo.json["result"]["totalCount"].toInt(), 1);
        QCOMPARE(demo.json["result"]["items"].toArray().first()["nameSurname"].toString(),
                 QStringLiteral("Hakan Yurt"));
        const HttpResult ignored =
            m_admin.getNow(url("tavelo/report/yok-sayilan-katilimcilar", query));
        QCOMPARE(ignored.json["result"]["items"].toArray().first()["userId"].toString(),
                 QStringLiteral("musteri003"));
        const HttpResult breakdown =
            m_admin.getNow(url("tavelo/report/antrenor-seans-katilimci-dokumu/seansDokum", query));
        QVERIFY(breakdown.json["result"]["totalCount"].toInt() > 5);
        // The last part of the path chooses the breakdown, and an unknown one is not found.
        QCOMPARE(
            m_admin.getNow(url("tavelo/report/antrenor-seans-katilimci-dokumu/yok", query)).status,
            404);
        // The end date is required; the query that worked above is refused once it is gone.
        query.removeAllQueryItems("expiryDate");
        QCOMPARE(m_admin.getNow(url("tavelo/report/demo-katilimcilar", query)).status, 400);
    }
};

// QTEST_MAIN supplies main(). The moc output is included below because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(TestTaveloRoutes)
#include "tst_tavelo_routes.moc"
