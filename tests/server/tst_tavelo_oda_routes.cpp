// The rooms of the trainer assistant over the stand-in ("tavelo/oda"): a branch's list with the
// keys the rooms page reads beside the stored ones, adding and editing a room (moving it to
// another branch included) and every refusal of a write, which leaves the rooms as they were.

#include "standin/record_store.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>
#include <QUrlQuery>

using namespace testsupport;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

// A value that is undefined leaves its key out of the body, while null is inserted as JSON null.
// The parameters are plain QJsonValue so that a case can send the wrong type on purpose, such as a
// text for the flag.
QJsonObject roomBody(const QJsonValue &name, const QJsonValue &branch, const QJsonValue &single)
{
    QJsonObject body;
    if (!name.isUndefined())
        body.insert("odaAdi", name);
    if (!branch.isUndefined())
        body.insert("branch", branch);
    if (!single.isUndefined())
        body.insert("ayniAndaTekSeans", single);
    return body;
}

} // namespace

class TestTaveloOdaRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    // With an empty branch no query is added at all, which the list route answers with the rooms
    // of every branch; rooms({}) relies on this.
    QUrl url(const QString &endpoint, const QString &branch = {}) const
    {
        QUrl address = m_standin->tenantUrl(endpoint);
        if (!branch.isEmpty())
            address.setQuery(QUrlQuery{{"branch", branch}});
        return address;
    }

    QJsonArray rooms(const QString &branch)
    {
        const HttpResult reply = m_admin.getNow(url("tavelo/oda/liste", branch));
        // The check sits in a lambda because the macro's bare return does not fit a function with
        // a result. After a failure the caller still gets an array, possibly an empty one.
        [&] { QVERIFY2(reply.status == 200, reply.body.constData()); }();
        return reply.json.value("results").toArray();
    }

    // Fetches the list anew on every call, so it shows the state after the latest write. The first
    // room of that name wins, and no match gives an empty object, which the tests use to show that
    // a room is not in a branch.
    QJsonObject roomNamed(const QString &branch, const QString &name)
    {
        for (const QJsonValue &room : rooms(branch)) {
            if (room["studioName"].toString() == name)
                return room.toObject();
        }
        return {};
    }

    // Counts in the store and not over the route, which gives the unfiltered list an independent
    // number to be compared with.
    qint64 stored() const { return m_standin->store().count(kDemo, "TaveloOda"); }

private slots:
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    // Each room carries the page's keys: its branch's id and name and the flag as a boolean.
    void listOfABranch()
    {
        const QJsonArray merkez = rooms("subeMerkez");
        // Without this lower bound an empty list would let the loop below pass without checking a
        // single room.
        QVERIFY(merkez.size() >= 2);
        for (const QJsonValue &room : merkez) {
            QCOMPARE(room["branchId"].toString(), QStringLiteral("subeMerkez"));
            QCOMPARE(room["branch"].toString(), QStringLiteral("subeMerkez"));
            QCOMPARE(room["subeadi"].toString(), QStringLiteral("Kadıköy Merkez Şube"));
            QVERIFY(room["onlySingleSeans"].isBool());
            // The flag is answered under two names. Together with the isBool() check above, this
            // comparison proves that both carry the same boolean and not a 0 or 1 under one of
            // them.
            QCOMPARE(room["onlySingleSeans"], room["ayniAndaTekSeans"]);
        }
        const QJsonObject pt = roomNamed("subeMerkez", "PT Odası");
        QCOMPARE(pt["onlySingleSeans"].toBool(), true);
        QCOMPARE(roomNamed("subeMerkez", "Stüdyo A")["onlySingleSeans"].toBool(), false);
        for (const QJsonValue &room : rooms("subeAtashr"))
            QCOMPARE(room["branchId"].toString(), QStringLiteral("subeAtashr"));
        // A room of this name exists in the other branch, so finding none here shows that the name
        // lookup is bound to the branch asked for.
        QVERIFY(roomNamed("subeAtashr", "PT Odası").isEmpty());
        // Without a branch every room of the club.
        QCOMPARE(rooms({}).size(), qsizetype(stored()));
    }

    // A room is stored under the keys the session routes read; a move to another branch takes
    // it out of the first branch's list.
    void addAndMove()
    {
        // The padded name and the number 1 are sent on purpose: the checks below expect "Yoga
        // Odası" without the outer spaces and the flag turned into the boolean true.
        const HttpResult added =
            m_admin.postNow(url("tavelo/oda/olustur"), roomBody("  Yoga Odası ", "subeMerkez", 1));
        QVERIFY2(added.status == 200, added.body.constData());
        const QString id = added.json["result"]["objectId"].toString();
        QVERIFY(!id.isEmpty());
        const auto record = m_standin->store().get(kDemo, "TaveloOda", id);
        // Must come before the lines that dereference the record; QVERIFY ends the test here when
        // the room was not stored.
        QVERIFY(record);
        QCOMPARE(record->fields.value("studioName").toString(), QStringLiteral("Yoga Odası"));
        QCOMPARE(record->fields.value("branch").toString(), QStringLiteral("subeMerkez"));
        QCOMPARE(record->fields.value("ayniAndaTekSeans"), QJsonValue(true));
        QCOMPARE(roomNamed("subeMerkez", "Yoga Odası")["onlySingleSeans"].toBool(), true);

        const HttpResult moved = m_admin.sendNow("PATCH", url("tavelo/oda/guncelle/" + id),
                                                 roomBody("Yoga Odası 2", "subeAtashr", 0));
        QVERIFY2(moved.status == 200, moved.body.constData());
        QCOMPARE(moved.json["result"]["subeadi"].toString(), QStringLiteral("Ataşehir Şube"));
        // Looks for the new name in the old branch, so a rename that was stored without the move
        // would be caught.
        QVERIFY(roomNamed("subeMerkez", "Yoga Odası 2").isEmpty());
        const QJsonObject there = roomNamed("subeAtashr", "Yoga Odası 2");
        // The id is unchanged, so the move edits the same room and does not make a second one.
        QCOMPARE(there["objectId"].toString(), id);
        QCOMPARE(there["onlySingleSeans"], QJsonValue(false));
        QCOMPARE(m_standin->store().get(kDemo, "TaveloOda", id)->fields.value("ayniAndaTekSeans"),
                 QJsonValue(false));
    }

    // The route column also decides the verb in refusals(). Each body is meant to have one thing
    // wrong, so the expected text can be tied to that field.
    void refusals_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        const QString add = "olustur";
        const QString edit = "guncelle/odaSalonA";
        QTest::newRow("blank name") << add << roomBody("   ", "subeMerkez", 0) << 400 << "Oda adı";
        QTest::newRow("no name") << add << roomBody({}, "subeMerkez", 0) << 400 << "Oda adı";
        QTest::newRow("blank name on edit")
            << edit << roomBody("", "subeMerkez", 0) << 400 << "Oda adı";
        // This row and the next ones fence in the flag: only the numbers 0 and 1 are taken. So 2,
        // 0.5 and -1 are refused, and so are true and the text "1", although the flag is stored
        // and answered as a boolean.
        QTest::newRow("flag 2") << add << roomBody("X", "subeMerkez", 2) << 400 << "tek seans";
        QTest::newRow("flag true")
            << add << roomBody("X", "subeMerkez", true) << 400 << "tek seans";
        QTest::newRow("flag text") << add << roomBody("X", "subeMerkez", "1") << 400 << "tek seans";
        QTest::newRow("flag 0.5") << add << roomBody("X", "subeMerkez", 0.5) << 400 << "tek seans";
        QTest::newRow("flag missing")
            << add << roomBody("X", "subeMerkez", {}) << 400 << "tek seans";
        QTest::newRow("flag on edit")
            << edit << roomBody("X", "subeMerkez", -1) << 400 << "tek seans";
        QTest::newRow("no branch") << add << roomBody("X", {}, 0) << 400 << "Şube";
        QTest::newRow("unknown branch") << add << roomBody("X", "subeYok", 0) << 400 << "Şube";
        // The body is valid, so the 404 rests on the room id alone.
        QTest::newRow("unknown room")
            << "guncelle/odaYok" << roomBody("X", "subeMerkez", 0) << 404 << "Oda bulunamadı";
    }
    void refusals()
    {
        QFETCH(QString, route);
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        QFETCH(QString, text);
        // Taken over all branches and before the request. The arrays are compared whole, so a room
        // that was added, edited, moved or put in another order would fail the last check.
        const QJsonArray before = rooms({});
        // Any route other than "olustur" is sent as a PATCH, which a new data row has to allow
        // for.
        const HttpResult reply = m_admin.sendNow(route == "olustur" ? "POST" : "PATCH",
                                                 url("tavelo/oda/" + route), body);
        QCOMPARE(reply.status, status);
        QVERIFY2(reply.json.value("error").toString().contains(text), reply.body.constData());
        QCOMPARE(rooms({}), before);
    }

    // Rooms are never removed or read one by one here.
    void noRemove()
    {
        // odaSalonA is a seeded room, as the next check confirms, so the 404 is not the answer to
        // an unknown id.
        QCOMPARE(m_admin.sendNow("DELETE", url("tavelo/oda/sil/odaSalonA")).status, 404);
        QVERIFY(m_standin->store().get(kDemo, "TaveloOda", "odaSalonA"));
    }
};

QTEST_MAIN(TestTaveloOdaRoutes)
#include "tst_tavelo_oda_routes.moc"
