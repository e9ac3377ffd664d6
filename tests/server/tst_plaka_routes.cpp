// Licence plates over the stand-in: the seeded plates listed by the member's branch with the
// active, unassigned and deleted counts, a plate added (trimmed, lower case, inner spaces
// kept) for a member and without one, looked up through its index whatever case and spaces at
// its ends the desk typed, deleted and still found as deleted, each refusal writing nothing,
// and the rights of the list, the lookup and the delete.

#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace testsupport;

namespace {

// Returns the plate texts sorted by character code, so callers can compare against a fixed list
// whatever order the route answered in. Expected lists must be written in that same order: a space
// comes before letters, hence "34 de 456" ahead of "34abc123". A reply without "result" or "items"
// yields an empty list.
QStringList platesOf(const HttpResult &list)
{
    QStringList plates;
    for (const QJsonValue &item : list.json.value("result").toObject().value("items").toArray())
        plates << item.toObject().value("plaka").toString();
    plates.sort();
    return plates;
}

// The client sends it percent-encoded; the test client encodes the path it is given.
QString lookup(const QString &plate)
{
    return QStringLiteral("plakatakip/sorgula/") + plate;
}

} // namespace

class TestPlakaRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    // Every request made through here goes out as the admin that init set up. The tests of rights
    // and refusals go through checkRouteRight instead, because their caller is part of the data
    // row.
    HttpResult send(const QByteArray &verb, const QString &path, const QJsonObject &body = {})
    {
        return m_admin.sendNow(verb, path, body);
    }

private slots:
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    void listByBranch_data()
    {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QStringList>("plates");
        // Active takes in the unassigned ones, so active plus deleted gives the number of plates:
        // 4 + 1 = 5 in the first row, where the one unassigned plate is among the four active.
        QTest::addColumn<QList<int>>("counts"); // active, unassigned, deleted
        // An empty branch leaves the parameter out of the request. 35kl0101 shows up in this row
        // alone: it is the active plate without a member, which is why the branch rows below all
        // count 0 unassigned.
        QTest::newRow("every branch")
            << "" << QStringList{"06fgh789", "16mn2020", "34 de 456", "34abc123", "35kl0101"}
            << QList<int>{4, 1, 1};
        QTest::newRow("Kadıköy") << "subeMerkez" << QStringList{"34 de 456", "34abc123"}
                                 << QList<int>{2, 0, 0};
        QTest::newRow("Ataşehir, its deleted plate too")
            << "subeAtashr" << QStringList{"06fgh789", "16mn2020"} << QList<int>{1, 0, 1};
        // Several branches travel in the one parameter as a percent-encoded JSON array, here
        // ["subeMerkez","subeAtashr"]. The counts are the sums of the two rows above: 2 + 1
        // active, 0 + 1 deleted.
        QTest::newRow("both as a list")
            << "%5B%22subeMerkez%22%2C%22subeAtashr%22%5D"
            << QStringList{"06fgh789", "16mn2020", "34 de 456", "34abc123"} << QList<int>{3, 0, 1};
    }
    void listByBranch()
    {
        QFETCH(QString, branch);
        QFETCH(QStringList, plates);
        QFETCH(QList<int>, counts);
        // The limit of 20 is above the five seeded plates, so the page holds the whole list and
        // totalCount can be compared with the number of plates expected.
        const HttpResult list =
            send("GET", "plakatakip/liste?limit=20&skip=0" +
                            (branch.isEmpty() ? QString() : QStringLiteral("&branch=") + branch));
        QVERIFY2(list.status == 200, list.body.constData());
        QCOMPARE(platesOf(list), plates);
        const QJsonObject result = list.json.value("result").toObject();
        QCOMPARE(result.value("totalCount").toInt(), int(plates.size()));
        QCOMPARE(result.value("aktifPlaka").toInt(), counts.at(0));
        QCOMPARE(result.value("beklemePlaka").toInt(), counts.at(1));
        QCOMPARE(result.value("silinmisPlaka").toInt(), counts.at(2));
        for (const QJsonValue &item : result.value("items").toArray()) {
            const QJsonObject row = item.toObject();
            // The key has to be present on active plates too; reading its value alone would not
            // tell a missing key from false.
            QVERIFY(row.contains("remove"));
            // Compares two booleans: a row has a member's name exactly when it has a member's id.
            QCOMPARE(row.value("customername").toString().isEmpty(),
                     row.value("userId").toString().isEmpty());
        }
    }

    // A page is cut from the plates of the branches asked for in the order they were stored, and
    // the counts are the branches' whole; "limit" 0 (a report's print of all records) answers
    // every plate from "skip" on.
    void pagesOfALargerClub_data()
    {
        QTest::addColumn<QStringList>("branches");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("skip");
        QTest::newRow("every branch, every plate") << QStringList() << 0 << 0;
        QTest::newRow("every branch, a page") << QStringList() << 10 << 25;
        QTest::newRow("every branch, every plate after a skip") << QStringList() << 0 << 30;
        QTest::newRow("Kadıköy, a page") << QStringList{"subeMerkez"} << 3 << 2;
        QTest::newRow("Kadıköy, every plate") << QStringList{"subeMerkez"} << 0 << 0;
        QTest::newRow("two branches, a page") << QStringList{"subeMerkez", "subeAtashr"} << 4 << 4;
        // The branches are named in the opposite order to the row above, while the expected ids
        // still follow the order of storing.
        QTest::newRow("two branches, every plate")
            << QStringList{"subeAtashr", "subeMerkez"} << 0 << 0;
    }
    void pagesOfALargerClub()
    {
        QFETCH(QStringList, branches);
        QFETCH(int, limit);
        QFETCH(int, skip);
        const HttpResult filled =
            m_admin.postNow(m_standin->controlUrl("plaka-synthetic"),
                            {{"accountNo", StandinFixture::kDemoAccountNo}, {"count", 70}});
        QVERIFY2(filled.status == 200, filled.body.constData());
        // What the branches hold, read from the store in the order of storing.
        standin::ListQuery all;
        // Set far above the number of plates stored, so that the expected list is not itself cut
        // to a page.
        all.limit = 100'000;
        QStringList expected;
        int active = 0, unassigned = 0, removed = 0;
        for (const standin::Record &record :
             m_standin->store().list(StandinFixture::kDemoAccountNo, "Plaka", all)) {
            if (!branches.isEmpty() &&
                !branches.contains(record.fields.value("branchId").toString()))
                continue;
            // Deleted plates stay in the expected list and in its total; only the counts below
            // tell them apart.
            expected << record.objectId;
            const bool gone = record.fields.value("remove").toBool();
            removed += gone ? 1 : 0;
            active += gone ? 0 : 1;
            // A deleted plate without a member counts as removed only, never as unassigned as
            // well.
            unassigned += !gone && record.fields.value("userId").toString().isEmpty() ? 1 : 0;
        }
        // Makes sure that records remain beyond the page. For limit 10 and skip 25 there must be
        // more than 35, otherwise a page cut short by the end of the list could pass for one cut
        // by its limit.
        QVERIFY(expected.size() > skip + limit);
        QString branch;
        // One branch is sent as its bare id, several as a compact JSON array whose brackets,
        // quotes and commas must be percent-encoded to stand in a query.
        if (branches.size() == 1)
            branch = "&branch=" + branches.first();
        else if (!branches.isEmpty())
            branch = "&branch=" + QString::fromUtf8(QUrl::toPercentEncoding(QString::fromUtf8(
                                      QJsonDocument(QJsonArray::fromStringList(branches))
                                          .toJson(QJsonDocument::Compact))));
        const HttpResult page =
            send("GET",
                 QStringLiteral("plakatakip/liste?limit=%1&skip=%2").arg(limit).arg(skip) + branch);
        QVERIFY2(page.status == 200, page.body.constData());
        const QJsonObject result = page.json.value("result").toObject();
        QStringList ids;
        for (const QJsonValue &item : result.value("items").toArray())
            ids << item.toObject().value("objectId").toString();
        // Limit 0 needs its own case, since mid(skip, 0) would give an empty list instead of the
        // rest. With limit 3 and skip 2 the ids at indexes 2, 3 and 4 are expected.
        QCOMPARE(ids, limit == 0 ? expected.mid(skip) : expected.mid(skip, limit));
        QCOMPARE(result.value("totalCount").toInt(), int(expected.size()));
        QCOMPARE(result.value("aktifPlaka").toInt(), active);
        QCOMPARE(result.value("beklemePlaka").toInt(), unassigned);
        QCOMPARE(result.value("silinmisPlaka").toInt(), removed);
    }

    // What the gate does with a plate: added for a member, looked up typed any way, deleted,
    // looked up again as deleted, added anew, and the counts following each step.
    void addLookUpDeleteAndAddAgain()
    {
        const HttpResult added =
            send("POST", "plakatakip/ekle/musteri005", {{"plaka", "  34 XY 987  "}});
        QVERIFY2(added.status == 200, added.body.constData());
        const QJsonObject plate = added.json.value("result").toObject();
        QCOMPARE(plate.value("plaka"), QJsonValue("34 xy 987"));
        // The request names no branch; the plate takes it from the member it is added for.
        QCOMPARE(plate.value("branchId"), QJsonValue("subeMerkez"));
        QCOMPARE(plate.value("customername"), QJsonValue("Deniz Aydın"));

        const HttpResult found = send("GET", lookup(QStringLiteral("34 xy 987")));
        QVERIFY2(found.status == 200, found.body.constData());
        QCOMPARE(found.json.value("result").toObject().value("userId"), QJsonValue("musteri005"));
        QCOMPARE(found.json.value("result").toObject().value("remove"), QJsonValue(false));
        // The lookup answers the plate as the add did, to the byte: its times, its member's name.
        QCOMPARE(found.body, added.body);
        QCOMPARE(send("GET", lookup(QStringLiteral(" 34 XY 987 "))).status, 200);
        // Inner spaces are part of the plate, so "34xy987" is a different text from "34 xy 987". A
        // plate that isn't found answers 200 with an empty result, not 404.
        const HttpResult unknown = send("GET", lookup(QStringLiteral("34xy987")));
        QCOMPARE(unknown.status, 200);
        QCOMPARE(unknown.json.value("result").toObject(), QJsonObject());

        const QString id = plate.value("objectId").toString();
        // Deleting goes by objectId, not by plate text, as several records may share one text.
        QCOMPARE(send("DELETE", "plakatakip/sil/" + id).status, 200);
        const HttpResult gone = send("GET", lookup(QStringLiteral("34 xy 987")));
        QCOMPARE(gone.status, 200);
        QCOMPARE(gone.json.value("result").toObject().value("remove"), QJsonValue(true));
        QCOMPARE(send("DELETE", "plakatakip/sil/" + id).status, 400);

        // A deleted plate does not hold its text: it is added again, and then found active.
        QCOMPARE(send("POST", "plakatakip/ekle", {{"plaka", "34 xy 987"}}).status, 200);
        const HttpResult again = send("GET", lookup(QStringLiteral("34 xy 987")));
        QCOMPARE(again.json.value("result").toObject().value("remove"), QJsonValue(false));
        QVERIFY(again.json.value("result").toObject().value("userId").toString().isEmpty());
        // From the seeded 4 active, 1 unassigned and 1 deleted: the first add makes 5, 1, 1, its
        // delete 4, 1, 2, and the second add, without a member, 5, 2, 2. A limit of 1 is enough,
        // as the counts don't depend on the page.
        const QJsonObject counts =
            send("GET", "plakatakip/liste?limit=1").json.value("result").toObject();
        QCOMPARE(counts.value("aktifPlaka").toInt(), 5);
        QCOMPARE(counts.value("beklemePlaka").toInt(), 2);
        QCOMPARE(counts.value("silinmisPlaka").toInt(), 2);

        // Two deleted records of the text: the one stored last is found.
        const QString second = again.json.value("result").toObject().value("objectId").toString();
        QCOMPARE(send("DELETE", "plakatakip/sil/" + second).status, 200);
        const QJsonObject last =
            send("GET", lookup(QStringLiteral("34 xy 987"))).json.value("result").toObject();
        QCOMPARE(last.value("objectId").toString(), second);
        QCOMPARE(last.value("remove"), QJsonValue(true));
        // The older deleted record belongs to Deniz Aydın, so the empty name also shows that the
        // newer one was answered. The comparison asks for an empty string; an absent key would
        // fail.
        QCOMPARE(last.value("customername"), QJsonValue(""));
    }

    void seededDeletedPlateIsFound()
    {
        // Typed in upper case though listed as 16mn2020. A deleted plate keeps its member's name.
        const HttpResult found = send("GET", lookup(QStringLiteral("16MN2020")));
        QCOMPARE(found.status, 200);
        QCOMPARE(found.json.value("result").toObject().value("remove"), QJsonValue(true));
        QCOMPARE(found.json.value("result").toObject().value("customername"),
                 QJsonValue("Kerem Arslan"));
        // A path value that is no plate finds nothing.
        QCOMPARE(send("GET", lookup(QStringLiteral("..%2Fx"))).json.value("result").toObject(),
                 QJsonObject());
    }

    void refusalsWriteNothing_data()
    {
        const RouteCaller admin = RouteCaller::admin(QString()); // rows named by their requests
        // Lengths are counted after trimming: "   34abc1   " is 12 characters as sent but 6 as a
        // plate. The rows about members use "34abc12", whose 7 characters are a valid length, so
        // that the member is what gets refused. The number 3412345 likewise has seven digits and
        // fails for not being a string.
        addRouteRightsRows({
            {admin, {"six characters", "POST", "plakatakip/ekle", {{"plaka", "34abc1"}}}, 400},
            {admin, {"ten characters", "POST", "plakatakip/ekle", {{"plaka", "34abc12345"}}}, 400},
            {admin,
             {"six within spaces", "POST", "plakatakip/ekle", {{"plaka", "   34abc1   "}}},
             400},
            {admin, {"no plate", "POST", "plakatakip/ekle"}, 400},
            {admin, {"a number", "POST", "plakatakip/ekle", {{"plaka", 3412345}}}, 400},
            {admin,
             {"active in the club, typed otherwise",
              "POST",
              "plakatakip/ekle/musteri002",
              {{"plaka", " 34ABC123 "}}},
             400},
            {admin,
             {"an unknown member", "POST", "plakatakip/ekle/musteriYok", {{"plaka", "34abc12"}}},
             400},
            {admin,
             {"a staff user is no member",
              "POST",
              "plakatakip/ekle/userAdmin1",
              {{"plaka", "34abc12"}}},
             400},
            {admin, {"deleting a deleted plate", "DELETE", "plakatakip/sil/plakaSilinmis1"}, 400},
            {admin, {"deleting an unknown plate", "DELETE", "plakatakip/sil/plakaYok"}, 404},
        });
    }
    void refusalsWriteNothing() { m_standin->checkRouteRight(); }

    void nineWithTwoInnerSpacesIsAPlate()
    {
        // Inner spaces count towards the length: "34 abc 12" is nine characters, though only seven
        // without them, and nine is still accepted.
        const HttpResult added = send("POST", "plakatakip/ekle", {{"plaka", "34 abc 12"}});
        QVERIFY2(added.status == 200, added.body.constData());
        QCOMPARE(added.json.value("result").toObject().value("plaka"), QJsonValue("34 abc 12"));
    }

    void rights_data()
    {
        // Each pair of statuses belongs to the caller at the same position, and within a pair the
        // first is for the list, the second for the lookup. The home content right thus gets {200,
        // 403}: the list answers, the lookup refuses.
        addRouteRightsRows({RouteCaller::holding("none", {}),
                            RouteCaller::holdingKey("home content", "plaka-homeContent"),
                            RouteCaller::holdingKey("plates", "plaka-plakalar"),
                            RouteCaller::holdingKey("the whole module", "plaka-full"),
                            RouteCaller::holdingKey("another module's", "kayipesya-full")},
                           {{"list", "GET", "plakatakip/liste?limit=20"},
                            {"lookup", "GET", ::lookup(QStringLiteral("34abc123"))}},
                           {{403, 403}, {200, 403}, {200, 200}, {200, 200}, {403, 403}});
    }
    // The home page's right reads the counts alone; the plates' right the plates too.
    void rights()
    {
        HttpResult reply;
        m_standin->checkRouteRight(&reply);
        QFETCH(QJsonObject, fields);
        QFETCH(QString, path);
        // Refused requests and lookups are finished once their status is checked; what follows
        // reads a list's body.
        if (reply.status != 200 || !path.startsWith(QStringLiteral("plakatakip/liste")))
            return;
        const bool homeOnly =
            fields.value("authorities").toObject().contains(QStringLiteral("plaka-homeContent"));
        const QJsonObject result = reply.json.value("result").toObject();
        // The five items are the four active plates and the deleted one. A caller with the home
        // content right gets no items, yet the active count below is 4 for both.
        QCOMPARE(result.value("items").toArray().size(), homeOnly ? 0 : 5);
        QCOMPARE(result.value("aktifPlaka").toInt(), 4);
    }
};

// Supplies main() with the application object Qt's event handling needs. The .moc include after it
// is required because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestPlakaRoutes)
#include "tst_plaka_routes.moc"
