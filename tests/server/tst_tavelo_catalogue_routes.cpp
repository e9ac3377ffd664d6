// The studio's service catalogue over the stand-in ("tavelo/kategori", "tavelo/hizmet"): the
// seeded lists with their answered keys, every refusal of a write leaving the store as it was,
// the service count following live services, and a removed record leaving the lists.

#include "standin/record_store.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

// This is a body the create route is expected to accept, so a case that changes one key can put
// the refusal down to that key alone. The empty branch stands for a category tied to no branch.
QJsonObject categoryBody()
{
    return {{"name", "Fonksiyonel"}, {"type", "grup"}, {"showOnline", true}, {"branch", ""}};
}

// A complete service with whole minutes and real booleans. The two excuse limits and the branch
// are sent as JSON null, which the routes take as "not set" and do not refuse.
QJsonObject serviceBody()
{
    return {{"name", "Kettlebell"},
            {"branch", QJsonValue()},
            {"showOnline", true},
            {"anlikTekSeans", false},
            {"onlineMazeret", true},
            {"pesinDus", false},
            {"otomatikMazeret", false},
            {"onlineBaslamaDk", 1440},
            {"onlineBitisDk", 60},
            {"mazeretSaat", QJsonValue()},
            {"ucretsizMazeretSaatLimit", QJsonValue()}};
}

// An id that is not in the list gives an empty object, so isEmpty() on the result doubles as the
// check that a removed record has left the list.
QJsonObject byId(const QJsonArray &list, const QString &id)
{
    for (const QJsonValue &value : list) {
        if (value.toObject().value("objectId").toString() == id)
            return value.toObject();
    }
    return {};
}

} // namespace

// Requests go out through send() and list(), while fingerprint() looks into the store behind the
// routes, so a test can compare what a route answered with what was kept. Qt Test runs init() and
// cleanup() around every test function and every data row, so each starts from the seed and may
// change or remove records freely.
class TestTaveloCatalogueRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    // Takes a path without its "tavelo/" prefix and hands back the reply unjudged, because the
    // refusal cases need the 400 and 404 answers as much as the good ones.
    HttpResult send(const QByteArray &verb, const QString &path, const QJsonObject &body = {})
    {
        return m_admin.sendNow(verb, m_standin->tenantUrl("tavelo/" + path), body);
    }

    QJsonArray list(const QString &path)
    {
        const HttpResult reply = send("GET", path);
        // QVERIFY2 leaves its function with a bare return, which would not compile in one that
        // returns an array, hence the lambda. A failure is recorded against the test, but list()
        // itself carries on and returns whatever "results" holds.
        [&] { QVERIFY2(reply.status == 200, reply.body.constData()); }();
        return reply.json.value("results").toArray();
    }

    // Joins the id and fields of every listed category and service into one byte string, so an
    // added, removed or edited record changes the result. QJsonObject keeps its keys sorted, so
    // equal fields give equal bytes. It is only meaningful compared with another fingerprint from
    // the same test.
    QByteArray fingerprint()
    {
        QByteArray all;
        // Only the classes named here are watched; a further class written by these routes has to
        // be added for the refusal cases to notice a change in it.
        for (const QString &className :
             {QStringLiteral("TaveloKategori"), QStringLiteral("TaveloHizmet")}) {
            standin::ListQuery query;
            query.limit = 100000;
            for (const standin::Record &r : m_standin->store().list(kDemo, className, query))
                all += r.objectId.toUtf8() + QJsonDocument(r.fields).toJson(QJsonDocument::Compact);
        }
        return all;
    }

private slots:
    // When init() fails, Qt Test skips the test function, so the helpers can use m_standin without
    // testing it for null.
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    void seededListsCarryTheKeysThePagesRead()
    {
        const QJsonArray categories = list("kategori/liste");
        QCOMPARE(byId(categories, "katGrup").value("hizmetSayisi").toInt(), 2);
        // A category tied to no branch reads back with an empty branchId, in contrast to katDiyet
        // below, which names its branch.
        QCOMPARE(byId(categories, "katGrup").value("branchId").toString(), QString());
        QCOMPARE(byId(categories, "katDiyet").value("branchId").toString(), "subeMerkez");
        QCOMPARE(byId(categories, "katYoga").value("type").toString(), "yoga");
        const QJsonArray services = list("hizmet/liste/katPt");
        QCOMPARE(services.size(), 2);
        // contains() is used and not isNull(), since a limit that was never set is expected to be
        // missing from the answer altogether.
        QVERIFY(!byId(services, "hzPtDeneme").contains("mazeretSaat"));
        // An unknown category is an error here, not an empty list, so a caller can tell it from a
        // category without services.
        QCOMPARE(send("GET", "hizmet/liste/katYok").status, 404);
    }

    void writesRefusedStoreNothing_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");

        // insert() replaces the value of a key that is already there, so category("type", "yoga")
        // still carries the name "Fonksiyonel" and differs from a valid body in its type only.
        const auto category = [](const char *key, const QJsonValue &value) {
            QJsonObject body = categoryBody();
            body.insert(QString::fromLatin1(key), value);
            return body;
        };
        const auto service = [](const char *key, const QJsonValue &value) {
            QJsonObject body = serviceBody();
            body.insert(QString::fromLatin1(key), value);
            return body;
        };
        QTest::newRow("category name blank") << QByteArray("POST") << "kategori/olustur"
                                             << category("name", "   ") << 400 << "Kategori adı";
        // The seed does hold a category of type "yoga", as the list test shows, yet one cannot be
        // created through this route.
        QTest::newRow("category type yoga") << QByteArray("POST") << "kategori/olustur"
                                            << category("type", "yoga") << 400 << "Kategori tipi";
        // The id is a seeded one, so the 400 comes from the type and not from a category that was
        // not found.
        QTest::newRow("category type in capitals")
            << QByteArray("PATCH") << "kategori/guncelle/katGrup" << category("type", "PT") << 400
            << "Kategori tipi";
        QTest::newRow("unknown category update")
            << QByteArray("PATCH") << "kategori/guncelle/katYok" << categoryBody() << 404
            << "Kategori";
        QTest::newRow("unknown category remove")
            << QByteArray("DELETE") << "kategori/sil/katYok" << QJsonObject() << 404 << "Kategori";
        QTest::newRow("service name blank") << QByteArray("POST") << "hizmet/ekle/katGrup"
                                            << service("name", "") << 400 << "Hizmet adı";
        // The body is valid, so the unknown category in the path is the only ground for the 404.
        QTest::newRow("service in unknown category")
            << QByteArray("POST") << "hizmet/ekle/katYok" << serviceBody() << 404 << "Kategori";
        QTest::newRow("negative minutes") << QByteArray("POST") << "hizmet/ekle/katGrup"
                                          << service("onlineBitisDk", -5) << 400 << "onlineBitisDk";
        QTest::newRow("fractional minutes")
            << QByteArray("POST") << "hizmet/ekle/katGrup" << service("onlineBaslamaDk", 1.5) << 400
            << "onlineBaslamaDk";
        QTest::newRow("excuse hours as a word")
            << QByteArray("PATCH") << "hizmet/guncelle/hzPilates" << service("mazeretSaat", "abc")
            << 400 << "mazeretSaat";
        QTest::newRow("negative free excuse limit")
            << QByteArray("PATCH") << "hizmet/guncelle/hzPilates"
            << service("ucretsizMazeretSaatLimit", -1) << 400 << "ucretsizMazeretSaatLimit";
        // The text "true" must not be taken for the boolean true.
        QTest::newRow("flag as a text") << QByteArray("POST") << "hizmet/ekle/katGrup"
                                        << service("pesinDus", "true") << 400 << "pesinDus";
        QTest::newRow("unknown service update")
            << QByteArray("PATCH") << "hizmet/guncelle/hzYok" << serviceBody() << 404 << "Hizmet";
        QTest::newRow("unknown service remove")
            << QByteArray("DELETE") << "hizmet/sil/hzYok" << QJsonObject() << 404 << "Hizmet";
    }
    // The expected text is searched for in the raw reply decoded as UTF-8, so Turkish letters such
    // as the one in "Kategori adı" have to arrive unescaped. The first fingerprint must be taken
    // before the request, or a wrongly stored change would be in both.
    void writesRefusedStoreNothing()
    {
        QFETCH(QByteArray, verb);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        QFETCH(QString, text);
        const QByteArray before = fingerprint();
        const HttpResult reply = send(verb, path, body);
        QVERIFY2(reply.status == status, reply.body.constData());
        QVERIFY2(QString::fromUtf8(reply.body).contains(text), reply.body.constData());
        QCOMPARE(fingerprint(), before);
    }

    // Follows one service from adding through editing to removal, then does the same with a
    // category. The order matters, since each step uses the id or the count the step before it
    // left.
    void countsFollowLiveServicesAndRemovalsLeaveTheLists()
    {
        const HttpResult added = send("POST", "hizmet/ekle/katDiyet", serviceBody());
        QVERIFY2(added.status == 200, added.body.constData());
        const QString id = added.json.value("result").toObject().value("objectId").toString();
        // The seed has one service in katDiyet, so the count goes from 1 to 2 here and is back at
        // 1 after the removal below.
        QCOMPARE(byId(list("kategori/liste"), "katDiyet").value("hizmetSayisi").toInt(), 2);
        const QJsonObject stored = byId(list("hizmet/liste/katDiyet"), id);
        QCOMPARE(stored.value("onlineBaslamaDk").toInt(), 1440);
        // Both forms of "not set" are accepted. A missing key gives an undefined value, for which
        // isNull() is false, so the second half is needed.
        QVERIFY(stored.value("mazeretSaat").isNull() || !stored.contains("mazeretSaat"));

        QJsonObject change = serviceBody();
        change["mazeretSaat"] = 12;
        // The branch is sent as "branch" but read back as "branchId".
        change["branch"] = "subeAtashr";
        QCOMPARE(send("PATCH", "hizmet/guncelle/" + id, change).status, 200);
        const QJsonObject changed = byId(list("hizmet/liste/katDiyet"), id);
        QCOMPARE(changed.value("mazeretSaat").toInt(), 12);
        QCOMPARE(changed.value("branchId").toString(), "subeAtashr");
        // The body names no category, so an edit has to leave the service in the one it was added
        // to.
        QCOMPARE(changed.value("kategoriId").toString(), "katDiyet");

        QCOMPARE(send("DELETE", "hizmet/sil/" + id).status, 200);
        QVERIFY(byId(list("hizmet/liste/katDiyet"), id).isEmpty());
        QCOMPARE(byId(list("kategori/liste"), "katDiyet").value("hizmetSayisi").toInt(), 1);
        // The same request succeeded before the removal, so the 404 can only come from the service
        // being gone.
        QCOMPARE(send("PATCH", "hizmet/guncelle/" + id, change).status, 404);

        QJsonObject all = categoryBody();
        // "hepsi" is accepted as a branch on writing and reads back as an empty branchId, the same
        // as a category sent with no branch.
        all["branch"] = "hepsi";
        const HttpResult category = send("POST", "kategori/olustur", all);
        QVERIFY2(category.status == 200, category.body.constData());
        const QString categoryId =
            category.json.value("result").toObject().value("objectId").toString();
        QCOMPARE(byId(list("kategori/liste"), categoryId).value("branchId").toString(), QString());
        QCOMPARE(send("DELETE", "kategori/sil/" + categoryId).status, 200);
        QVERIFY(byId(list("kategori/liste"), categoryId).isEmpty());
        // A removed category also closes the routes beneath it: its services can no longer be
        // listed, nor new ones added.
        QCOMPARE(send("GET", "hizmet/liste/" + categoryId).status, 404);
        QCOMPARE(send("POST", "hizmet/ekle/" + categoryId, serviceBody()).status, 404);
    }
};

QTEST_GUILESS_MAIN(TestTaveloCatalogueRoutes)
#include "tst_tavelo_catalogue_routes.moc"
