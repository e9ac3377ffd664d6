// The meeting-note and reminder routes of the stand-in ("crm/gorusme/*", "crm/hatirlatma/*"): a
// note with a reminder seen in the member's records, the all-notes list, the customer list's last
// contact, the branch reminders and the writer's own; every refusal writing nothing; the seeded
// reminders dated around the seeding, in UTC and all day.

#include "standin/standin_server.h"
#include "support/day_boundary.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;
using namespace standin;

namespace {

// Gives local clock time without an offset, such as "2026-03-02T10:00:00.000". The moment is
// converted first, so a UTC value would not end in "Z" here.
QString localText(const QDateTime &moment)
{
    return moment.toLocalTime().toString(Qt::ISODateWithMs);
}

// With `at` left out, "hatirlatmaTarih" is sent as null. That is fine for a note without a
// reminder and is the refused case when `reminder` is true.
QJsonObject note(const QString &message, bool reminder, const QJsonValue &at = QJsonValue())
{
    return {{"message", message},
            {"tarih", localText(QDateTime::currentDateTime())},
            {"aktifHatirlatmaIptal", false},
            {"hatirlamaEkle", reminder},
            {"hatirlatmaTarih", at}};
}

// Differs from note() in that "aktifHatirlatmaIptal" is true, so posting it also closes the
// member's open reminders, and in that it has no "hatirlamaEkle" flag.
QJsonObject reminder(const QString &message, const QJsonValue &at)
{
    return {{"message", message},
            {"tarih", localText(QDateTime::currentDateTime())},
            {"aktifHatirlatmaIptal", true},
            {"hatirlatmaTarih", at}};
}

// Returns the first row whose `key` holds `value`; the key may be any text member, such as
// "customerId" or "type". No match gives an empty object, which the tests use to prove an absence;
// read further, it yields empty texts, so a comparison with an expected text fails.
QJsonObject byId(const QJsonArray &rows, const QString &key, const QString &value)
{
    for (const QJsonValue &row : rows)
        if (row.toObject().value(key).toString() == value)
            return row.toObject();
    return {};
}

} // namespace

class TestCrmGorusmeRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    // Takes a path relative to the tenant and needs the running fixture to complete it, so it may
    // be called only between init() and cleanup().
    HttpResult send(const QByteArray &verb, const QString &path, const QJsonObject &body = {})
    {
        return m_admin.sendNow(verb, m_standin->tenantUrl(path), body);
    }
    // A refused request does not fail the test here: it logs the answer and gives an empty array,
    // so the warning explains the comparison that fails later in the caller.
    QJsonArray items(const QString &path)
    {
        const HttpResult reply = send("GET", path);
        if (reply.status != 200)
            qWarning() << path << reply.status << reply.body;
        return reply.json.value("result").toObject().value("items").toArray();
    }

private slots:
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    // A note asking for a reminder: listed first in the member's records with its writer, in
    // the all-notes list, as the member's last contact in the customer list, and as the
    // writer's own "gorusme" reminder in both reminder lists.
    void noteWithReminderIsSeenEverywhere()
    {
        // The test works out its dates from the current day and the server has its own idea of
        // today, so the day must not change between the two.
        stayClearOfMidnight();
        // Tomorrow at 10:00 is never before today, whatever the hour of the run, and has no odd
        // milliseconds, so it can be compared exactly after its way through the server.
        const QDateTime at(QDate::currentDate().addDays(1), QTime(10, 0));
        // The spaces around the message are deliberate: each check below expects the trimmed text.
        QCOMPARE(send("POST", "crm/gorusme/kayit-ekle/musteri001",
                      note("  Yıllık paketi düşünüyor  ", true, localText(at)))
                     .status,
                 200);

        const HttpResult records = send("GET", "crm/gorusme/kayitlar/musteri001");
        QCOMPARE(records.status, 200);
        // The new note must be the first row, ahead of the records the member already has.
        const QJsonObject first = records.json.value("results").toArray().first().toObject();
        QCOMPARE(first.value("__className").toString(), QStringLiteral("Gorusme"));
        QCOMPARE(first.value("message").toString(), QStringLiteral("Yıllık paketi düşünüyor"));
        QVERIFY(!first.value("staffname").toString().isEmpty());
        QVERIFY(QDateTime::fromString(first.value("gorusmeTarihi").toString(), Qt::ISODateWithMs)
                    .isValid());

        // "branch" without a value and an empty "createdUserId" filter nothing, so the member's
        // row must be there.
        const QJsonObject listed =
            byId(items("crm/gorusme/kayitlar?limit=50&skip=0&branch&createdUserId="), "userId",
                 "musteri001");
        QCOMPARE(listed.value("customername").toString(), QStringLiteral("Zeynep Kaya"));
        QCOMPARE(listed.value("message").toString(), QStringLiteral("Yıllık paketi düşünüyor"));

        const QJsonObject customer =
            byId(items("musteri/tumu?limit=100&skip=0"), "objectId", "musteri001");
        QCOMPARE(customer.value("songorusmekayitmesaji").toString(),
                 QStringLiteral("Yıllık paketi düşünüyor"));
        QVERIFY(!customer.value("songorusmekayitusername").toString().isEmpty());
        QVERIFY(!customer.value("gorusmetarih").toString().isEmpty());

        // The same day is sent as start and end, and the reminder at 10:00 must still be found, so
        // the end day counts in full and not only up to its midnight.
        const QString day = at.date().toString(Qt::ISODate);
        const QJsonObject branchRow = byId(
            items("crm/hatirlatma/liste?limit&skip&branch&startDate=" + day + "&expiryDate=" + day),
            "customerId", "musteri001");
        QCOMPARE(branchRow.value("type").toString(), QStringLiteral("gorusme"));
        QCOMPARE(branchRow.value("csName").toString(), QStringLiteral("Zeynep Kaya"));
        // Compares moments, not texts: the answer may be written in UTC or in local time, and both
        // give the same value after toLocalTime().
        QCOMPARE(QDateTime::fromString(branchRow.value("startDate").toString(), Qt::ISODateWithMs)
                     .toLocalTime(),
                 at);
        const QJsonObject mine = byId(items("crm/hatirlatma/hatirlatmalarim?limit=30&skip=0"),
                                      "customerId", "musteri001");
        QCOMPARE(mine.value("hatirlatmaMesaj").toString(),
                 QStringLiteral("Yıllık paketi düşünüyor"));
        QCOMPARE(mine.value("uname").toString(), QStringLiteral("Zeynep Kaya"));
    }

    // A reminder with "aktifHatirlatmaIptal" closes the member's open reminders, and the badge
    // the session confirmation gives counts only what is open.
    void cancelActiveClosesOpenReminders()
    {
        stayClearOfMidnight();
        // Both reminders get the same moment, so the second post differs from the first in its
        // text only.
        const QString today = localText(QDateTime(QDate::currentDate(), QTime(23, 0)));
        QCOMPARE(send("POST", "crm/gorusme/kayit-ekle/musteri002", reminder("İlk", today)).status,
                 200);
        // Asks the server anew at each call. A missing member reads as -1 and not as 0, so it
        // cannot pass for an empty badge.
        const auto count = [this] {
            return send("GET", "session/become")
                .json.value("result")
                .toObject()
                .value("hatirlatmaSayisi")
                .toInt(-1);
        };
        // Taken after the first reminder, so that one is already in the number. The second post
        // closes it and adds itself: before - 1 + 1 is `before` again.
        const int before = count();
        QCOMPARE(
            send("POST", "crm/gorusme/kayit-ekle/musteri002", reminder("İkinci", today)).status,
            200);
        QCOMPARE(count(), before);
        // A note that asks for no reminder still closes the open one.
        QJsonObject closing = note("Kapatılsın", false);
        // note() sets this flag to false, so it is switched on here. With "hatirlamaEkle" false
        // nothing is added in exchange, and the badge falls by one.
        closing.insert("aktifHatirlatmaIptal", true);
        QCOMPARE(send("POST", "crm/gorusme/kayit-ekle/musteri002", closing).status, 200);
        QCOMPARE(count(), before - 1);
    }

    // What the reminder dialog collects for the team and the member reaches the server.
    void wholeTeamGetsTheReminder()
    {
        stayClearOfMidnight();
        const QDateTime at(QDate::currentDate().addDays(2), QTime(9, 0));
        QJsonObject body = reminder("Kampanya hatırlat", localText(at));
        // The extra members are added to an ordinary reminder, which without them is the writer's
        // own.
        body.insert("tumEkibeHatirlat", true);
        body.insert("musteriyeHatirlat", true);
        body.insert("musteriMesaji", "Kampanya yarın bitiyor");
        const HttpResult added = send("POST", "crm/gorusme/kayit-ekle/musteri003", body);
        QCOMPARE(added.status, 200);
        QVERIFY(added.json.value("result").toObject().value("hatirlatmaSayisi").toInt() > 1);
        // A staff user who wrote nothing has it among their own.
        StandinClient staff;
        // A second client with its own session on the same server, so the answer is the staff
        // user's list while m_admin stays signed in as before.
        staff.setSessionToken(
            m_standin->createSession(StandinFixture::kDemoAccountNo, "userStaff1"));
        // items() sends as the admin, so the staff user's list has to be taken out of the reply by
        // hand.
        const QJsonArray own =
            staff.sendNow("GET", m_standin->tenantUrl("crm/hatirlatma/hatirlatmalarim"))
                .json.value("result")
                .toObject()
                .value("items")
                .toArray();
        QVERIFY(!byId(own, "customerId", "musteri003").isEmpty());
    }

    void refusalsWriteNothing_data()
    {
        // The rows built with note() and reminder() have one fault each in a request that is
        // otherwise accepted, so the status answers for that fault alone.
        const RouteCaller admin = RouteCaller::admin(QString()); // rows named by their requests
        const QString tomorrow =
            localText(QDateTime(QDate::currentDate().addDays(1), QTime(10, 0)));
        // Worked out once, when the rows are built and before they run. A midnight in between does
        // no harm: yesterday is then two days back and still before today.
        const QString yesterday =
            localText(QDateTime(QDate::currentDate().addDays(-1), QTime(10, 0)));
        const QString add = QStringLiteral("crm/gorusme/kayit-ekle/");
        // "yok" is no one's id, while "userStaff1" is a real user who is not a member; both answer
        // 404. A fault in the body answers 400.
        addRouteRightsRows({
            {admin, {"blank note", "POST", add + "musteri001", note("   ", false)}, 400},
            {admin, {"blank reminder", "POST", add + "musteri001", reminder(" ", tomorrow)}, 400},
            {admin, {"note of an unknown member", "POST", add + "yok", note("Not", false)}, 404},
            {admin, {"note on a staff user", "POST", add + "userStaff1", note("Not", false)}, 404},
            {admin,
             {"undated reminder", "POST", add + "musteri001", reminder("Ara", QJsonValue())},
             400},
            {admin,
             {"reminder before today", "POST", add + "musteri001", reminder("Ara", yesterday)},
             400},
            {admin,
             {"reminder of an unreadable date", "POST", add + "musteri001",
              reminder("Ara", "yarın")},
             400},
            {admin,
             {"note asking for an undated reminder", "POST", add + "musteri001", note("Not", true)},
             400},
            {admin,
             {"note asking for a reminder before today", "POST", add + "musteri001",
              note("Not", true, yesterday)},
             400},
            {admin,
             {"note with a text for its flag", "POST", add + "musteri001",
              QJsonObject{{"message", "Not"}, {"hatirlamaEkle", "true"}}},
             400},
        });
    }

    void refusalsWriteNothing()
    {
        stayClearOfMidnight();
        m_standin->checkRouteRight();
    }

    // The calendar: only the caller's own entries; each refusal writes nothing.
    void calendarRefusalsWriteNothing_data()
    {
        const RouteCaller admin = RouteCaller::admin(QString()); // rows named by their requests
        const QString start = localText(QDateTime(QDate::currentDate(), QTime(10, 0)));
        const QString end = localText(QDateTime(QDate::currentDate(), QTime(11, 0)));
        // Builds an appointment from 10:00 to 11:00 today. The customer is null unless given,
        // which is how an entry without a customer is sent.
        const auto entry = [&](const QJsonValue &message, const QString &type,
                               const QJsonValue &customer = QJsonValue()) {
            return QJsonObject{{"startDate", start}, {"expiryDate", end},      {"tumGun", false},
                               {"message", message}, {"customerId", customer}, {"type", type}};
        };
        const QByteArray post = "POST", patch = "PATCH", remove = "DELETE";
        // The start stays at 10:00 and the end moves to 09:00 of the same day, so only the order
        // of the two is wrong.
        QJsonObject backwards = entry("Toplantı", "appointment");
        backwards.insert("expiryDate", localText(QDateTime(QDate::currentDate(), QTime(9, 0))));
        // Here the start is a word and not a date; the end remains readable.
        QJsonObject unreadable = entry("Toplantı", "appointment");
        unreadable.insert("startDate", "bugün");
        // Faults in an entry answer 400. An entry of another user answers 404 to a change, a move
        // and a deletion alike. A deletion names the kind in the path ahead of the id, and an
        // unknown kind is refused with 400.
        addRouteRightsRows({
            {admin,
             {"blank text", post, "crm/calendar/add-appointment", entry("  ", "appointment")},
             400},
            {admin,
             {"unknown kind", post, "crm/calendar/add-appointment", entry("Toplantı", "ziyaret")},
             400},
            {admin, {"end before the start", post, "crm/calendar/add-appointment", backwards}, 400},
            {admin,
             {"a date that does not read", post, "crm/calendar/add-appointment", unreadable},
             400},
            {admin,
             {"a staff user as the customer", post, "crm/calendar/add-appointment",
              entry("Toplantı", "appointment", "userStaff1")},
             400},
            {admin,
             {"another user's appointment changed", patch,
              "crm/calendar/update-appointment/takvimPersonel", entry("Benim", "appointment")},
             404},
            {admin,
             {"another user's appointment moved", patch,
              "crm/calendar/time-change-appointment/takvimPersonel", entry("Benim", "appointment")},
             404},
            {admin,
             {"another user's appointment deleted", remove,
              "crm/calendar/delete-appointment/appointment/takvimPersonel"},
             404},
            {admin,
             {"a deletion of an unknown kind", remove,
              "crm/calendar/delete-appointment/ziyaret/takvimPzt"},
             400},
        });
    }

    void calendarRefusalsWriteNothing()
    {
        stayClearOfMidnight();
        m_standin->checkRouteRight();
    }

    // A meeting reminder is the caller's calendar entry: a move changes the reminder, a change of
    // its text is refused, a deletion removes it.
    void reminderEntriesFollowTheCalendar()
    {
        stayClearOfMidnight();
        const QDateTime at(QDate::currentDate().addDays(1), QTime(10, 0));
        QCOMPARE(send("POST", "crm/gorusme/kayit-ekle/musteri001", reminder("Ara", localText(at)))
                     .status,
                 200);
        // The query runs from 00:00:00 to 23:59:59 local time of the reminder's day, so the entry
        // is still inside after it is moved by an hour.
        const QString day = localText(QDateTime(at.date(), QTime(0, 0)));
        const QString dayEnd = localText(QDateTime(at.date(), QTime(23, 59, 59)));
        // Sends the query at each call, so every use sees the state after the step before it. The
        // dates are percent-encoded: the colons of the time go as %3A.
        const auto entries = [&] {
            return send("GET", QStringLiteral("crm/calendar/query?startDate=") +
                                   QString::fromLatin1(QUrl::toPercentEncoding(day)) +
                                   QStringLiteral("&expiryDate=") +
                                   QString::fromLatin1(QUrl::toPercentEncoding(dayEnd)))
                .json.value("results")
                .toArray();
        };
        // Looked up by kind because the id is not known yet; the customer's name then confirms
        // that it is the reminder posted above. From here on the id is used.
        const QJsonObject entry = byId(entries(), "type", "gorusme");
        QCOMPARE(entry.value("csName").toString(), QStringLiteral("Zeynep Kaya"));
        const QString id = entry.value("objectId").toString();
        // One hour later than posted: start 11:00 and end 12:00 for a reminder made at 10:00.
        const QJsonObject moved{{"startDate", localText(at.addSecs(3600))},
                                {"expiryDate", localText(at.addSecs(7200))},
                                {"type", "gorusme"}};
        QCOMPARE(send("PATCH", "crm/calendar/time-change-appointment/" + id, moved).status, 200);
        QCOMPARE(
            QDateTime::fromString(byId(entries(), "objectId", id).value("startDate").toString(),
                                  Qt::ISODateWithMs)
                .toLocalTime(),
            at.addSecs(3600));
        // The text is "Başka" where the reminder says "Ara". The caller owns this entry, so the
        // answer is 409 and not the 404 given for another user's appointment.
        QJsonObject retitled{
            {"startDate", localText(at)}, {"expiryDate", localText(at)}, {"tumGun", false},
            {"message", "Başka"},         {"customerId", "musteri001"},  {"type", "gorusme"}};
        QCOMPARE(send("PATCH", "crm/calendar/update-appointment/" + id, retitled).status, 409);
        // The kind in the path must be the entry's own, "gorusme" here and not "appointment".
        QCOMPARE(send("DELETE", "crm/calendar/delete-appointment/gorusme/" + id).status, 200);
        QVERIFY(byId(entries(), "objectId", id).isEmpty());
    }

    void readRefusals()
    {
        // An unknown member answers 404, while a filter that cannot be read answers 400 and not an
        // empty list. "%7Bx" decodes to "{x", which starts like JSON and does not parse.
        QCOMPARE(send("GET", "crm/gorusme/kayitlar/yok").status, 404);
        QCOMPARE(send("GET", "crm/hatirlatma/liste?startDate=dün").status, 400);
        QCOMPARE(send("GET", "crm/hatirlatma/liste?branch=%7Bx").status, 400);
    }

    // The seeded reminders: the meeting one today, the call one written in UTC tomorrow, the
    // all-day one from 00:01 to 23:59 of its day; a day's query lists only that day's.
    void seededRemindersByDay()
    {
        stayClearOfMidnight();
        const QDate today = QDate::currentDate();
        // Asks for a single day by sending it as both bounds, which is how the tests below tell
        // today's reminders from those of the next two days.
        const auto dayRows = [this](const QDate &day) {
            const QString text = day.toString(Qt::ISODate);
            return items("crm/hatirlatma/liste?branch&startDate=" + text + "&expiryDate=" + text);
        };
        const QJsonObject meeting = byId(dayRows(today), "objectId", "hatirlatmaGorusme1");
        QCOMPARE(meeting.value("type").toString(), QStringLiteral("gorusme"));
        // The same id is looked for on both days: it has to be absent today and present tomorrow,
        // so a list that ignored the dates would fail.
        QVERIFY(byId(dayRows(today), "objectId", "hatirlatmaAramaUtc").isEmpty());
        const QJsonObject call = byId(dayRows(today.addDays(1)), "objectId", "hatirlatmaAramaUtc");
        // The stored text has to be UTC, and the moment 11:30 on the local clock. In a zone three
        // hours ahead of UTC, for example, the text reads 08:30 with a "Z".
        QVERIFY(call.value("startDate").toString().endsWith(u'Z'));
        QCOMPARE(QDateTime::fromString(call.value("startDate").toString(), Qt::ISODateWithMs)
                     .toLocalTime()
                     .time(),
                 QTime(11, 30));
        const QJsonObject allDay = byId(dayRows(today.addDays(2)), "objectId", "hatirlatmaTumGun");
        QVERIFY(allDay.value("tumGun").toBool());
        // No toLocalTime() here: the clock time written in the text itself has to be 00:01, and
        // 23:59 for the end.
        QCOMPARE(
            QDateTime::fromString(allDay.value("startDate").toString(), Qt::ISODateWithMs).time(),
            QTime(0, 1));
        QCOMPARE(
            QDateTime::fromString(allDay.value("expiryDate").toString(), Qt::ISODateWithMs).time(),
            QTime(23, 59));
        // Without dates or a page every reminder of the branches comes.
        QVERIFY(items("crm/hatirlatma/liste?limit&skip&branch").size() >= 3);
        // Ataşehir's list holds only its own.
        const QJsonArray atasehir = items("crm/hatirlatma/liste?branch=subeAtashr");
        // Checked first, because the loop below would pass on an empty list without comparing a
        // row.
        QVERIFY(!atasehir.isEmpty());
        for (const QJsonValue &row : atasehir)
            QCOMPARE(row.toObject().value("customerId").toString(), QStringLiteral("musteri006"));
    }
};

// Runs with a QCoreApplication, so the test needs no display but still has the event loop that
// network requests depend on.
QTEST_GUILESS_MAIN(TestCrmGorusmeRoutes)
#include "tst_crm_gorusme_routes.moc"
