// Lost-property notices over the stand-in: the seeded notices listed by branch and status with
// the branch's counts (lost and found by their stored type, delivered by a recorded receiver),
// a notice added with a stored picture and handed over, the counts moving with it, each
// refusal writing nothing, the counts alone for the home page's right, and a staff user kept to
// the branches granted.

#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;

namespace {

QJsonObject notice(const QJsonObject &changes = {})
{
    QJsonObject body{
        {"type", "kayip"}, {"description", "Kırmızı spor çantası"}, {"dosyaId", QJsonValue()}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

QJsonObject handOver(const QJsonObject &changes = {})
{
    QJsonObject body = notice({{"type", "bulundu"},
                               {"branch", "subeMerkez"},
                               {"teslimAlanKisiAdi", "Zeynep Kaya"},
                               {"teslimNotu", "Kimlikle teslim edildi."}});
    for (auto it = changes.begin(); it != changes.end(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

QStringList idsOf(const HttpResult &list)
{
    QStringList ids;
    for (const QJsonValue &item : list.json.value("result").toObject().value("items").toArray())
        ids << item.toObject().value("objectId").toString();
    ids.sort();
    return ids;
}

} // namespace

class TestKayipEsyaRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    HttpResult send(const QByteArray &verb, const QString &path, const QJsonObject &body = {})
    {
        return m_admin.sendNow(verb, path, body);
    }

private slots:
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    void listByBranchAndStatus_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QList<int>>("counts"); // lost, found, delivered, all of the branch
        const QList<int> kadikoy{1, 2, 1, 3};
        const QList<int> everyBranch{2, 3, 2, 6};
        QTest::newRow("Kadıköy") << "branch=subeMerkez"
                                 << QStringList{"ilanKdkBulundu1", "ilanKdkKayip1",
                                                "ilanKdkTeslim1"}
                                 << kadikoy;
        QTest::newRow("every branch, the one without a branch too")
            << "branch" << QStringList{"ilanAtsKayip1", "ilanAtsTeslim1", "ilanKdkBulundu1",
                                       "ilanKdkKayip1", "ilanKdkTeslim1", "ilanSubesiz1"}
            << everyBranch;
        QTest::newRow("found in Kadıköy, the handed-over one among them")
            << "branch=subeMerkez&type=bulundu" << QStringList{"ilanKdkBulundu1", "ilanKdkTeslim1"}
            << kadikoy;
        QTest::newRow("handed over: a receiver, whatever the type")
            << "type=teslim_edildi" << QStringList{"ilanAtsTeslim1", "ilanKdkTeslim1"}
            << everyBranch;
        QTest::newRow("cancelled matches nothing") << "type=iptal" << QStringList() << everyBranch;
        QTest::newRow("two branches as a list")
            << "branch=%5B%22subeMerkez%22%2C%22subeAtashr%22%5D&type=kayip"
            << QStringList{"ilanAtsKayip1", "ilanKdkKayip1"} << QList<int>{2, 2, 2, 5};
    }
    void listByBranchAndStatus()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, ids);
        QFETCH(QList<int>, counts);
        const HttpResult list = send("GET", "kayipesya/ilanlar?" + query + "&limit=10&skip=0");
        QVERIFY2(list.status == 200, list.body.constData());
        QCOMPARE(idsOf(list), ids);
        const QJsonObject result = list.json.value("result").toObject();
        QCOMPARE(result.value("totalCount").toInt(), int(ids.size()));
        QCOMPARE(result.value("kayipEsya").toInt(), counts.at(0));
        QCOMPARE(result.value("bulunanEsya").toInt(), counts.at(1));
        QCOMPARE(result.value("teslimEdilen").toInt(), counts.at(2));
        QCOMPARE(result.value("toplamIlan").toInt(), counts.at(3));
        // Branch names come with the notices that have a branch.
        for (const QJsonValue &item : result.value("items").toArray()) {
            const QJsonObject row = item.toObject();
            QCOMPARE(row.contains("branchName"), row.contains("branchId"));
        }
    }

    void pagedNewestFirst()
    {
        const HttpResult added = send("POST", "kayipesya/ilan-ekle", notice());
        QVERIFY2(added.status == 200, added.body.constData());
        const HttpResult first = send("GET", "kayipesya/ilanlar?branch&limit=2&skip=0");
        const QJsonArray items = first.json.value("result").toObject().value("items").toArray();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.first().toObject().value("objectId"),
                 added.json.value("result").toObject().value("objectId"));
        QCOMPARE(first.json.value("result").toObject().value("totalCount").toInt(), 7);
        // "limit" 0, what a report's print of all records sends: every notice from "skip" on.
        const HttpResult rest = send("GET", "kayipesya/ilanlar?branch&limit=0&skip=1");
        QVERIFY2(rest.status == 200, rest.body.constData());
        QCOMPARE(rest.json.value("result").toObject().value("items").toArray().size(), 6);
    }

    // What the desk does: a found item with its picture, listed by status, handed back, and the
    // counts of the branch following it.
    void addWithPictureThenHandOver()
    {
        const HttpResult added = send("POST", "kayipesya/ilan-ekle",
                                      notice({{"type", "bulundu"},
                                              {"description", "  Mavi termos, kapağı çizik  "},
                                              {"dosyaId", "dosyaSalon1"},
                                              {"branch", "subeMerkez"}}));
        QVERIFY2(added.status == 200, added.body.constData());
        const QJsonObject stored = added.json.value("result").toObject();
        QCOMPARE(stored.value("description"), QJsonValue("Mavi termos, kapağı çizik"));
        QCOMPARE(stored.value("dosyaId"), QJsonValue("dosyaSalon1"));
        const QString id = stored.value("objectId").toString();
        const HttpResult found = send("GET", "kayipesya/ilanlar?branch=subeMerkez&type=bulundu");
        QVERIFY(idsOf(found).contains(id));
        QCOMPARE(found.json.value("result").toObject().value("teslimEdilen").toInt(), 1);

        const HttpResult handed = send(
            "PATCH", "kayipesya/ilan-guncelle/" + id,
            handOver({{"dosyaId", "dosyaSalon1"}, {"description", "Mavi termos, kapağı çizik"}}));
        QVERIFY2(handed.status == 200, handed.body.constData());
        const HttpResult delivered =
            send("GET", "kayipesya/ilanlar?branch=subeMerkez&type=teslim_edildi");
        QVERIFY(idsOf(delivered).contains(id));
        QCOMPARE(delivered.json.value("result").toObject().value("teslimEdilen").toInt(), 2);

        // Clearing the receiver makes it await its owner again.
        const HttpResult undone = send("PATCH", "kayipesya/ilan-guncelle/" + id,
                                       handOver({{"teslimAlanKisiAdi", "   "}}));
        QVERIFY2(undone.status == 200, undone.body.constData());
        QVERIFY(!undone.json.value("result").toObject().contains("teslimAlanKisiAdi") ||
                undone.json.value("result").toObject().value("teslimAlanKisiAdi").isNull());
        QVERIFY(!idsOf(send("GET", "kayipesya/ilanlar?type=teslim_edildi")).contains(id));
    }

    void refusalsWriteNothing_data()
    {
        const RouteCaller admin = RouteCaller::admin(QString()); // rows named by their requests
        const QString add = QStringLiteral("kayipesya/ilan-ekle");
        const QString change = QStringLiteral("kayipesya/ilan-guncelle/ilanKdkKayip1");
        addRouteRightsRows({
            {admin, {"a fourth type", "POST", add, notice({{"type", "iptal"}})}, 400},
            {admin,
             {"nine characters with spaces around", "POST", add,
              notice({{"description", "  123456789  "}})},
             400},
            {admin, {"no description", "POST", add, notice({{"description", QJsonValue()}})}, 400},
            {admin, {"an unknown branch", "POST", add, notice({{"branch", "subeYok"}})}, 400},
            {admin, {"a file of no record", "POST", add, notice({{"dosyaId", "dosyaYok"}})}, 400},
            {admin, {"a file id that is a path", "POST", add, notice({{"dosyaId", "../x"}})}, 400},
            {admin,
             {"an unknown notice", "PATCH", "kayipesya/ilan-guncelle/ilanYok", handOver()},
             404},
            {admin,
             {"an update's short description", "PATCH", change,
              handOver({{"description", "kısa"}})},
             400},
            {admin,
             {"an update into an unknown branch", "PATCH", change,
              handOver({{"branch", "subeYok"}})},
             400},
        });
    }
    void refusalsWriteNothing() { m_standin->checkRouteRight(); }

    // The home page's right reads the counts alone; the list's right the notices.
    void rightsOfTheList_data()
    {
        const RouteRequest list{"list", "GET", "kayipesya/ilanlar?branch=subeMerkez"};
        addRouteRightsRows({
            {RouteCaller::holding("none", {}), list, 403},
            {RouteCaller::holdingKey("home content", "kayipesya-homeContent"), list, 200},
            {RouteCaller::holdingKey("the list", "kayipesya-ilanlar"), list, 200},
            {RouteCaller::holdingKey("the whole module", "kayipesya-full"), list, 200},
        });
    }
    void rightsOfTheList()
    {
        HttpResult reply;
        m_standin->checkRouteRight(&reply);
        if (reply.status != 200)
            return;
        QFETCH(QJsonObject, fields);
        const bool homeOnly = fields.value("authorities")
                                  .toObject()
                                  .contains(QStringLiteral("kayipesya-homeContent"));
        const QJsonObject result = reply.json.value("result").toObject();
        QCOMPARE(result.value("items").toArray().size(), homeOnly ? 0 : 3);
        QCOMPARE(result.value("kayipEsya").toInt(), 1);
        QCOMPARE(result.value("teslimEdilen").toInt(), 1);
    }

    // A staff user of Kadıköy lists and writes Kadıköy's notices only.
    void aStaffUserKeepsToTheBranch()
    {
        auto staff = m_standin->newStaffClient(
            {{"authorities",
              QJsonObject{{"kayipesya-full", true}, {"branch-ac-subeMerkez", true}}}});
        const HttpResult own = staff->sendNow("GET", "kayipesya/ilanlar?branch", {});
        QCOMPARE(own.status, 200);
        QCOMPARE(idsOf(own), (QStringList{"ilanKdkBulundu1", "ilanKdkKayip1", "ilanKdkTeslim1"}));
        QCOMPARE(staff->sendNow("GET", "kayipesya/ilanlar?branch=subeAtashr", {}).status, 403);
        QCOMPARE(staff->sendNow("POST", "kayipesya/ilan-ekle", notice({{"branch", "subeAtashr"}}))
                     .status,
                 403);
        QCOMPARE(staff
                     ->sendNow("PATCH", "kayipesya/ilan-guncelle/ilanAtsKayip1",
                               handOver({{"type", "kayip"}}))
                     .status,
                 403);
        QCOMPARE(staff->sendNow("POST", "kayipesya/ilan-ekle", notice({{"branch", "subeMerkez"}}))
                     .status,
                 200);
    }
};

QTEST_MAIN(TestKayipEsyaRoutes)
#include "tst_kayipesya_routes.moc"
