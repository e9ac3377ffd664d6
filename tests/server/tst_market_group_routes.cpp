// The stand-in's product groups of the shop ("market/urun-kategori-..."): the live groups with
// their branch, the group form's refusals in their order (a bad body before an unknown group),
// and a removed group that is neither listed nor changed.

#include "standin/record_store.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;
using namespace standin;

class TestMarketGroupRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    // Looks the group up in the list route, so an empty object means that the group is not listed.
    QJsonObject groupOf(const QString &id)
    {
        for (const QJsonValue &group :
             m_admin.sendNow("GET", "market/urun-kategori-listesi").json["results"].toArray()) {
            if (group["objectId"].toString() == id)
                return group.toObject();
        }
        return {};
    }

private slots:
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    void groups()
    {
        const HttpResult added =
            m_admin.sendNow("POST", "market/urun-kategori-ekle",
                            {{"grupAdi", "  Kahvaltılık "}, {"branch", "subeMerkez"}});
        QCOMPARE(added.status, 200);
        const QJsonObject group = added.json["result"].toObject();
        QCOMPARE(group["groupName"].toString(), QStringLiteral("Kahvaltılık"));
        QCOMPARE(group["branchId"].toString(), QStringLiteral("subeMerkez"));
        QVERIFY(group["branch"].isObject());
        const QString id = group["objectId"].toString();
        // The list must give the same branch object as the reply to the adding request.
        QCOMPARE(groupOf(id)["branch"], group["branch"]);

        const QString path = "market/urun-kategori-guncelle/" + id;
        // An empty branch takes the group off its branch: `branchId` becomes empty and the
        // `branch` object disappears from the reply.
        const HttpResult changed =
            m_admin.sendNow("PATCH", path, {{"grupAdi", "Kahvaltı"}, {"branch", ""}});
        QCOMPARE(changed.status, 200);
        QCOMPARE(changed.json["result"]["groupName"].toString(), QStringLiteral("Kahvaltı"));
        QCOMPARE(changed.json["result"]["branchId"].toString(), QString());
        QVERIFY(!changed.json["result"].toObject().contains("branch"));

        // The two PATCH rows name the same unknown group. Without a name the answer is 400, with
        // one it is 404, which shows that the body is checked first.
        const struct
        {
            QByteArray verb;
            QString path;
            QJsonObject body;
            int status;
            QString error;
        } refusals[] = {
            {"POST", "market/urun-kategori-ekle", {{"grupAdi", " "}}, 400, "Grup adı boş olamaz."},
            {"POST",
             "market/urun-kategori-ekle",
             {{"grupAdi", "G"}, {"branch", "subeYok"}},
             404,
             "Şube bulunamadı."},
            {"PATCH", "market/urun-kategori-guncelle/grupYok", {}, 400, "Grup adı boş olamaz."},
            {"PATCH",
             "market/urun-kategori-guncelle/grupYok",
             {{"grupAdi", "G"}},
             404,
             "Ürün grubu bulunamadı."},
        };
        for (const auto &refusal : refusals) {
            const HttpResult reply = m_admin.sendNow(refusal.verb, refusal.path, refusal.body);
            QCOMPARE(reply.status, refusal.status);
            QCOMPARE(reply.json["error"].toString(), refusal.error);
        }

        // Sets the `remove` flag on the record instead of calling a route.
        m_standin->store().update(StandinFixture::kDemoAccountNo, "UrunGrubu", id,
                                  {{"remove", true}});
        QVERIFY(groupOf(id).isEmpty());
        // The same path and name were accepted above, so the 404 comes from the removal and not
        // from the body.
        const HttpResult removed = m_admin.sendNow("PATCH", path, {{"grupAdi", "Kahvaltı"}});
        QCOMPARE(removed.status, 404);
        QCOMPARE(removed.json["error"].toString(), QStringLiteral("Ürün grubu bulunamadı."));
    }
};

QTEST_MAIN(TestMarketGroupRoutes)
#include "tst_market_group_routes.moc"
