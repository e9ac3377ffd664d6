// Sales representatives and portfolios over the stand-in: the representatives and the branches
// they serve, a representative's customers a page at a time with their ledger balances, the
// definition and removal of a representative, a member's change of representative, the
// portfolio's segments and filters, the members nobody holds and the portfolio transfer. Every
// refusal leaves the store as it was.

#include "support/day_boundary.h"
#include "support/portfolio_seed.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"
#include "support/store_fingerprint.h"

#include <QJsonArray>
#include <QSet>
#include <QTest>

using namespace testsupport;

namespace {

// The account whose records the tests read straight from the store, past the routes.
const QString kDemo = StandinFixture::kDemoAccountNo;

// Keeps row order and gives an empty string for a missing key. The default suits lists of users;
// portfolio rows name their member under "userId", so those calls pass the key.
QStringList idsOf(const QJsonArray &rows, const char *key = "objectId")
{
    QStringList ids;
    for (const QJsonValue &row : rows)
        ids.append(row.toObject().value(QLatin1String(key)).toString());
    return ids;
}

// Returns the first row with this id, or an empty object when there is none. A check that a key is
// absent would pass on that empty object too, so such a check needs another one that shows the row
// is there.
QJsonObject rowOf(const QJsonArray &rows, const QString &id, const char *key = "userId")
{
    for (const QJsonValue &row : rows) {
        if (row.toObject().value(QLatin1String(key)).toString() == id)
            return row.toObject();
    }
    return {};
}

} // namespace

// Writes go through the routes, while their effect is mostly read from the store itself, so a
// route cannot pass by answering well and storing something else.
class TestCrmTemsilciRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Declared after the fixture and so destroyed before it, as it works on that fixture's
    // database.
    std::unique_ptr<StoreFingerprint> m_fingerprint;
    StandinClient m_admin;

    // The optional key goes along with the request. The transfer test sends the same one twice to
    // show that a repeated request is not carried out again.
    HttpResult send(const QByteArray &verb, const QString &path, const QJsonObject &body = {},
                    const QByteArray &key = {})
    {
        return m_admin.sendNow(verb, m_standin->tenantUrl(path), body, key);
    }
    QJsonObject result(const QString &path)
    {
        const HttpResult reply = send("GET", path);
        // QVERIFY2 leaves its function with a plain "return;", which would not compile in one that
        // returns an object, hence the lambda. A bad status is recorded as a failure, but this
        // function carries on and returns what the reply holds.
        [&] { QVERIFY2(reply.status == 200, reply.body.constData()); }();
        return reply.json.value("result").toObject();
    }
    // Reads the stored user, not a route's answer. An unknown id gives an empty object, so the
    // fields read from it come out empty or false.
    QJsonObject user(const QString &id)
    {
        const auto record = m_standin->store().get(kDemo, QStringLiteral("_User"), id);
        return record ? record->fields : QJsonObject();
    }
    // Sends a request that must be refused with `status` and write nothing.
    void refused(const QByteArray &verb, const QString &path, const QJsonObject &body, int status)
    {
        // The fingerprint is taken right before the request, so earlier writes in the same test do
        // not matter. Reads are checked this way as well: a refused GET may not write either.
        const QByteArray before = m_fingerprint->take();
        const HttpResult reply = send(verb, path, body);
        QVERIFY2(reply.status == status, qPrintable(path + u' ' + QString::fromUtf8(reply.body)));
        QCOMPARE(m_fingerprint->take(), before);
    }

private slots:
    void init()
    {
        // The tests compare exact day counts, such as 3 days left. Seeding before midnight and
        // reading after it would shift them by one, so this comes before anything is seeded.
        stayClearOfMidnight();
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        QString seedError;
        // The seed goes into the store of a started fixture, and the fingerprint needs the path of
        // its database, so both have to follow start().
        QVERIFY2(testsupport::seedPortfolioClub(m_standin->store(), &seedError),
                 qPrintable(seedError));
        m_fingerprint = std::make_unique<StoreFingerprint>(m_standin->databasePath());
        m_admin.setSessionToken(m_standin->createAdminSession());
    }

    void representativesAndTheirBranches()
    {
        const HttpResult all = send("GET", "crm/temsilci/satis-temsilcileri");
        QCOMPARE(all.status, 200);
        // These rows carry the user's id under "objectId", not under the helper's default key.
        const QJsonObject both =
            rowOf(all.json.value("results").toArray(), "temsilciIkiSube", "objectId");
        QCOMPARE(both.value("branchIds").toArray(), (QJsonArray{"subeMerkez", "subeAtashr"}));

        const HttpResult atasehir =
            send("GET", "crm/temsilci/subenin-satis-temsilcileri?branch=subeAtashr");
        const QStringList ids = idsOf(atasehir.json.value("results").toArray());
        // A representative of two branches has to appear under each of them, while one who serves
        // only another branch must not.
        QVERIFY(ids.contains("temsilciAts1") && ids.contains("temsilciIkiSube"));
        QVERIFY(!ids.contains("temsilciKdk1"));
        // Without a branch nothing is filtered, so the representative missing above is listed
        // here. An unknown branch is refused with 400 and does not give an empty list.
        QVERIFY(idsOf(send("GET", "crm/temsilci/subenin-satis-temsilcileri")
                          .json.value("results")
                          .toArray())
                    .contains("temsilciKdk1"));
        refused("GET", "crm/temsilci/subenin-satis-temsilcileri?branch=subeYok", {}, 400);
    }

    void customersComeAPageAtATimeWithTheirBalances()
    {
        QSet<QString> seen;
        // Reads at skip 0, 50 and 100 return 50, 50 and 20 rows, and "totalCount" stays at 120 on
        // every page, since it counts all customers and not the rows returned.
        for (int skip = 0; skip < 150; skip += 50) {
            const QJsonObject page = result(
                QStringLiteral("crm/temsilci/temsilcilerin-musterileri?temsilciId=temsilciIkiSube"
                               "&limit=50&skip=%1")
                    .arg(skip));
            QCOMPARE(page.value("totalCount").toInt(), 120);
            const QJsonArray items = page.value("items").toArray();
            QCOMPARE(items.size(), skip < 100 ? 50 : 20);
            for (const QString &id : idsOf(items))
                seen.insert(id);
        }
        // 120 rows were read in all, so 120 different ids prove that no customer was repeated or
        // lost between two pages.
        QCOMPARE(seen.size(), 120);

        // The club's side of the ledger: a debt negative, a credit positive, none without a
        // posting; settled postings give zero.
        QJsonArray items = result("crm/temsilci/temsilcilerin-musterileri?temsilciId="
                                  "temsilciIkiSube&limit=200&skip=0")
                               .value("items")
                               .toArray();
        QCOMPARE(rowOf(items, "portfoyUye001", "objectId").value("balance").toDouble(), -350.0);
        QCOMPARE(rowOf(items, "portfoyUye002", "objectId").value("balance").toDouble(), 125.5);
        // No posting means no "balance" key. The branch check on the same row proves that the row
        // exists, since an absent row would also have no such key.
        QVERIFY(!rowOf(items, "portfoyUye003", "objectId").contains("balance"));
        QCOMPARE(rowOf(items, "portfoyUye003", "objectId")
                     .value("branch")
                     .toObject()
                     .value("branchName")
                     .toString(),
                 QStringLiteral("Ataşehir Şube"));
        items = result("crm/temsilci/temsilcilerin-musterileri?temsilciId=temsilciKdk1")
                    .value("items")
                    .toArray();
        const QJsonObject settled = rowOf(items, "portfoySifir", "objectId");
        // Checked before the value because a missing key would read as 0.0 too. This is what tells
        // settled postings apart from no postings.
        QVERIFY(settled.contains("balance"));
        QCOMPARE(settled.value("balance").toDouble(), 0.0);

        // One branch, or a list of branches, narrows the customers.
        QCOMPARE(result("crm/temsilci/temsilcilerin-musterileri?temsilciId=temsilciIkiSube"
                        "&branch=subeAtashr")
                     .value("totalCount")
                     .toInt(),
                 40);
        // The parameter decodes to ["subeAtashr","subeMerkez"]. The two branches together give
        // back all 120 customers, of whom subeAtashr alone has 40.
        QCOMPARE(result("crm/temsilci/temsilcilerin-musterileri?temsilciId=temsilciIkiSube"
                        "&branch=%5B%22subeAtashr%22%2C%22subeMerkez%22%5D")
                     .value("totalCount")
                     .toInt(),
                 120);
        // The representative is required: leaving it out is an error and does not list everyone's
        // customers.
        refused("GET", "crm/temsilci/temsilcilerin-musterileri", {}, 400);
        refused("GET", "crm/temsilci/temsilcilerin-musterileri?temsilciId=x&branch=%5Bx", {}, 400);
    }

    void definitionRefusals_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        // The branch is a QJsonValue so that a row can also send the wrong type, such as a bare
        // string in place of a list.
        const auto body = [](const QString &user, const QJsonValue &branch) {
            return QJsonObject{{"userId", user}, {"branch", branch}};
        };
        QTest::newRow("no branch") << body("userSube01", QJsonArray()) << 400;
        QTest::newRow("branch not a list") << body("userSube01", "subeMerkez") << 400;
        QTest::newRow("unknown branch") << body("userSube01", QJsonArray{"subeYok"}) << 400;
        // A closed branch is refused just as an unknown one is.
        QTest::newRow("closed branch") << body("userSube01", QJsonArray{"subeBostnc"}) << 400;
        // The member exists, yet the answer is the same 404 as for an unknown user, because only
        // staff can be defined. Leaving the user out altogether is a malformed request and gives
        // 400.
        QTest::newRow("a member") << body("musteri001", QJsonArray{"subeMerkez"}) << 404;
        QTest::newRow("unknown user") << body("kimseYok", QJsonArray{"subeMerkez"}) << 404;
        QTest::newRow("no user") << QJsonObject{{"branch", QJsonArray{"subeMerkez"}}} << 400;
    }
    void definitionRefusals()
    {
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        refused("POST", "crm/temsilci/temsilci-olarak-tanimla", body, status);
    }

    // The staff record's mark and branches follow every change.
    void defineTickUntickAndRemove()
    {
        QCOMPARE(send("POST", "crm/temsilci/temsilci-olarak-tanimla",
                      {{"userId", "userSube01"}, {"branch", QJsonArray{"subeMerkez"}}})
                     .status,
                 200);
        QVERIFY(user("userSube01").value("isTemsilci").toBool());
        // The request sends plain branch ids, but the record keeps them as objects with a
        // "branchId".
        QCOMPARE(user("userSube01").value("temsilciSubeler").toArray(),
                 (QJsonArray{QJsonObject{{"branchId", "subeMerkez"}}}));
        // Defining the same person again is a conflict, even with the same branch. Further
        // branches are added through the route used next.
        refused("POST", "crm/temsilci/temsilci-olarak-tanimla",
                {{"userId", "userSube01"}, {"branch", QJsonArray{"subeMerkez"}}}, 409);

        // This adds to the branches and does not replace them: subeMerkez was there, subeAtashr is
        // sent, and the record then holds 2.
        QCOMPARE(send("PATCH", "crm/temsilci/temsilci-sube-tanimla/userSube01",
                      {{"branchIdList", QJsonArray{"subeAtashr"}}})
                     .status,
                 200);
        QCOMPARE(user("userSube01").value("temsilciSubeler").toArray().size(), 2);
        QCOMPARE(
            send("DELETE", "crm/temsilci/temsilci-sube-sil/userSube01?branchId=subeMerkez").status,
            200);
        QCOMPARE(user("userSube01").value("temsilciSubeler").toArray(),
                 (QJsonArray{QJsonObject{{"branchId", "subeAtashr"}}}));
        // The record also carries "branchIds", a plain list that has to match "temsilciSubeler"
        // after the removal.
        QCOMPARE(user("userSube01").value("branchIds").toArray(), (QJsonArray{"subeAtashr"}));

        // The record now holds one branch, and each of these refusals must leave it so: an unknown
        // branch, a string in place of the list, a removal that names no branch, and a member who
        // is no representative.
        refused("PATCH", "crm/temsilci/temsilci-sube-tanimla/userSube01",
                {{"branchIdList", QJsonArray{"subeYok"}}}, 400);
        refused("PATCH", "crm/temsilci/temsilci-sube-tanimla/userSube01",
                {{"branchIdList", "subeAtashr"}}, 400);
        refused("DELETE", "crm/temsilci/temsilci-sube-sil/userSube01", {}, 400);
        refused("PATCH", "crm/temsilci/temsilci-sube-tanimla/musteri001",
                {{"branchIdList", QJsonArray{"subeAtashr"}}}, 404);

        QCOMPARE(send("DELETE", "crm/temsilci/temsilci-tanimla-kaldir/userSube01").status, 200);
        // Removal clears both the mark and the branches. Removing the same person a second time
        // gives 404, as there is no representative left to remove.
        QVERIFY(!user("userSube01").value("isTemsilci").toBool());
        QVERIFY(user("userSube01").value("temsilciSubeler").toArray().isEmpty());
        refused("DELETE", "crm/temsilci/temsilci-tanimla-kaldir/userSube01", {}, 404);
    }

    void memberChangesRepresentative()
    {
        const QJsonObject preparation =
            result("crm/temsilci/profil-temsilci-degisim-sorgula/portfoySifir");
        QCOMPARE(preparation.value("temsilciId").toString(), QStringLiteral("temsilciKdk1"));
        // The choice includes the present representative and leaves out the one who does not serve
        // the member's branch.
        const QStringList offered = idsOf(preparation.value("temsilciler").toArray());
        QVERIFY(offered.contains("temsilciKdk1") && offered.contains("temsilciIkiSube"));
        QVERIFY(!offered.contains("temsilciAts1"));
        // A member without a representative must get an explicit JSON null. A missing key would
        // fail here, since QJsonValue tells undefined from null.
        QVERIFY(result("crm/temsilci/profil-temsilci-degisim-sorgula/portfoyTemsilcisiz1")
                    .value("temsilciId")
                    .isNull());
        refused("GET", "crm/temsilci/profil-temsilci-degisim-sorgula/kimseYok", {}, 404);

        const auto change = [](const char *member, const char *to, bool leads) {
            return QJsonObject{{"userId", member}, {"temsilciId", to}, {"aktifLeadAktar", leads}};
        };
        const QString path = QStringLiteral("crm/temsilci/profil-temsilci-guncelle");
        // The representative who was not offered is refused with 400, and so is a member given as
        // representative. Choosing the present one gives 409, and an unknown member 404.
        refused("PATCH", path, change("portfoySifir", "temsilciAts1", true), 400);
        refused("PATCH", path, change("portfoySifir", "musteri001", true), 400);
        refused("PATCH", path, change("portfoySifir", "temsilciKdk1", true), 409);
        refused("PATCH", path, change("kimseYok", "temsilciKdk1", true), 404);

        // Without the leads: the member moves, its open lead stays with the old owner.
        QCOMPARE(send("PATCH", path, change("portfoySifir", "temsilciIkiSube", false)).status, 200);
        // The member's record holds the representative as a nested object, not as a bare id.
        QCOMPARE(user("portfoySifir").value("temsilci").toObject().value("objectId").toString(),
                 QStringLiteral("temsilciIkiSube"));
        // Reads the store anew at each call, so the same lambda shows the owner before and after a
        // move.
        const auto lead = [this] {
            return m_standin->store()
                .get(kDemo, QStringLiteral("CrmLead"), QStringLiteral("leadPortfoyNazli"))
                ->fields.value("ownerId")
                .toString();
        };
        QCOMPARE(lead(), QStringLiteral("temsilciKdk1"));
        // With them: the open lead follows, and its timeline says so.
        const qint64 activities = m_standin->store().count(kDemo, QStringLiteral("LeadActivity"));
        // The member goes back to temsilciKdk1, who still owns the lead from the first move, so
        // nothing changes for the lead.
        QCOMPARE(send("PATCH", path, change("portfoySifir", "temsilciKdk1", true)).status, 200);
        QCOMPARE(send("PATCH", path, change("portfoySifir", "temsilciIkiSube", true)).status, 200);
        QCOMPARE(lead(), QStringLiteral("temsilciIkiSube"));
        // Two moves asked for the leads, but only the second changed an owner. One new activity,
        // not two, shows that a lead already with its new owner gets no timeline entry.
        QCOMPARE(m_standin->store().count(kDemo, QStringLiteral("LeadActivity")), activities + 1);
    }

    void portfolioSegmentsAndFilters()
    {
        const QJsonArray rows = result("crm/portfoy/list?limit=500&skip=0&ownerId=temsilciKdk1")
                                    .value("items")
                                    .toArray();
        // An absent member gives an empty segment, which matches none of the expected names.
        const auto segment = [&rows](const char *member) {
            return rowOf(rows, member).value("segmentTipi").toString();
        };
        QCOMPARE(segment("portfoyAzalan"), QStringLiteral("azalan"));
        QCOMPARE(segment("portfoyAktif"), QStringLiteral("aktif"));
        QCOMPARE(segment("portfoyPasif"), QStringLiteral("pasif"));
        // This member's open lead decides the segment; its status is checked a few lines below.
        QCOMPARE(segment("portfoySifir"), QStringLiteral("aktif_lead"));
        QCOMPARE(rowOf(rows, "portfoyAzalan").value("kalanGun").toInt(), 3);
        // Days left go below zero once the end has passed: -10 is ten days ago.
        QCOMPARE(rowOf(rows, "portfoyPasif").value("kalanGun").toInt(), -10);
        QCOMPARE(rowOf(rows, "portfoySifir").value("leadStatus").toString(),
                 QStringLiteral("contacted"));
        QCOMPARE(rowOf(rows, "portfoyAzalan").value("temsilciAdi").toString(),
                 QStringLiteral("Nazlı Güneş"));
        QVERIFY(!idsOf(rows, "userId").contains("portfoyTemsilcisiz1"));

        // Each query is added to the same owner's list, so the results can be compared with the
        // unfiltered rows above.
        const auto members = [this](const QString &query) {
            return idsOf(result("crm/portfoy/list?limit=500&skip=0&ownerId=temsilciKdk1&" + query)
                             .value("items")
                             .toArray(),
                         "userId");
        };
        QCOMPARE(members("segment=pasif"), QStringList{"portfoyPasif"});
        // The window starts at today and runs forward: with gun=5 the member with 3 days left is
        // in, and the one at -10 is out although -10 is below 5. Widening it to 21 adds the active
        // member and still leaves the expired one out.
        QCOMPARE(members("gun=5"), QStringList{"portfoyAzalan"});
        QCOMPARE(members("gun=21"), (QStringList{"portfoyAzalan", "portfoyAktif"}));
        // An empty segment and the literal text "null" both count as no filter, so every row comes
        // back.
        QCOMPARE(members("segment=&gun=null").size(), rows.size());
        QCOMPARE(members("branch=subeAtashr"), QStringList());

        // 0 and 366 days are out of range and "abc" is no number. The last query decodes to [1], a
        // branch list without ids.
        for (const char *query : {"gun=0", "gun=366", "gun=abc", "segment=x", "branch=%5B1%5D"})
            refused("GET", QStringLiteral("crm/portfoy/list?") + QLatin1String(query), {}, 400);
    }

    void membersNobodyHolds()
    {
        const QJsonArray rows =
            result("crm/portfoy/temsilcisiz-uyeler?limit=500&skip=0").value("items").toArray();
        const QStringList ids = idsOf(rows, "userId");
        QVERIFY(ids.contains("portfoyTemsilcisiz1") && ids.contains("portfoyTemsilcisiz2"));
        QVERIFY(!ids.contains("portfoyAktif"));
        // The name is left out when nobody holds the member, not sent blank.
        QVERIFY(!rowOf(rows, "portfoyTemsilcisiz1").contains("temsilciAdi"));
        // The branch filter applies here as well; this member belongs to another branch.
        QCOMPARE(idsOf(result("crm/portfoy/temsilcisiz-uyeler?branch=subeAtashr&limit=500")
                           .value("items")
                           .toArray(),
                       "userId")
                     .contains("portfoyTemsilcisiz1"),
                 false);
    }

    void transferRefusals_data()
    {
        QTest::addColumn<QJsonObject>("body");
        // Everything but the branch and the two representatives is valid and the same in each row,
        // so a row is refused for the one thing its name states. All rows expect 400, so there is
        // no status column.
        const auto body = [](const QJsonValue &branch, const char *from, const char *to) {
            return QJsonObject{{"branchId", branch},     {"eskiTemsilciId", from},
                               {"yeniTemsilciId", to},   {"tumLeadAktar", false},
                               {"aktifLeadAktar", true}, {"temsilcilikleriAktar", true}};
        };
        QTest::newRow("no branch") << body(QJsonValue(), "temsilciKdk1", "temsilciIkiSube");
        QTest::newRow("unknown branch") << body("subeYok", "temsilciKdk1", "temsilciIkiSube");
        QTest::newRow("the same") << body("subeMerkez", "temsilciKdk1", "temsilciKdk1");
        // Both representatives must serve the branch being transferred. This row breaks that for
        // the receiver, the next one for the giver.
        QTest::newRow("target elsewhere") << body("subeMerkez", "temsilciKdk1", "temsilciAts1");
        QTest::newRow("source elsewhere") << body("subeMerkez", "temsilciAts1", "temsilciKdk1");
        QTest::newRow("no target") << body("subeMerkez", "temsilciKdk1", "");
        QJsonObject noFlag = body("subeMerkez", "temsilciKdk1", "temsilciIkiSube");
        // A missing flag must be refused and not read as false, which would quietly leave leads
        // behind.
        noFlag.remove("tumLeadAktar");
        QTest::newRow("a flag missing") << noFlag;
    }
    void transferRefusals()
    {
        QFETCH(QJsonObject, body);
        refused("POST", "crm/portfoy/portfoy-aktar", body, 400);
        // The preparation needs its branch too. This does not depend on the row and is repeated
        // with each one.
        refused("GET", "crm/portfoy/portfoy-aktarim-hazirlik", {}, 400);
    }

    void transferMovesMembersAndLeadsOnce_data()
    {
        QTest::addColumn<bool>("allLeads");
        QTest::addColumn<bool>("openLeads");
        // The leads expected to change owner. The lost lead, crmLeadKaybedildi, moves only when
        // all leads are asked for; with both flags set, "all" wins over "open".
        QTest::addColumn<QStringList>("moved");
        QTest::newRow("no leads") << false << false << QStringList();
        QTest::newRow("open leads")
            << false << true << QStringList{"crmLeadYeni", "leadPortfoyNazli"};
        QTest::newRow("all leads")
            << true << false << QStringList{"crmLeadYeni", "crmLeadKaybedildi", "leadPortfoyNazli"};
        QTest::newRow("both flags")
            << true << true << QStringList{"crmLeadYeni", "crmLeadKaybedildi", "leadPortfoyNazli"};
    }
    void transferMovesMembersAndLeadsOnce()
    {
        QFETCH(bool, allLeads);
        QFETCH(bool, openLeads);
        QFETCH(QStringList, moved);
        // The preparation must offer both sides of the transfer before it is made.
        const QStringList ready =
            idsOf(send("GET", "crm/portfoy/portfoy-aktarim-hazirlik?branchId=subeMerkez")
                      .json.value("results")
                      .toArray());
        QVERIFY(ready.contains("temsilciKdk1") && ready.contains("temsilciIkiSube"));

        const QJsonObject body{{"branchId", "subeMerkez"},
                               {"eskiTemsilciId", "temsilciKdk1"},
                               {"yeniTemsilciId", "temsilciIkiSube"},
                               {"tumLeadAktar", allLeads},
                               {"aktifLeadAktar", openLeads},
                               {"temsilcilikleriAktar", true}};
        const HttpResult first = send("POST", "crm/portfoy/portfoy-aktar", body, "aktar-1");
        QCOMPARE(first.status, 200);
        // Taken after the first transfer. The same body with the same key must answer 200 again
        // and leave the store exactly like this, so a repeated send cannot move anything or write
        // history twice.
        const QByteArray after = m_fingerprint->take();
        QCOMPARE(send("POST", "crm/portfoy/portfoy-aktar", body, "aktar-1").status, 200);
        QCOMPARE(m_fingerprint->take(), after);

        // One member from each segment, the expired one included. They move in every row, even in
        // the one that moves no leads.
        for (const char *member : {"portfoyAzalan", "portfoyAktif", "portfoyPasif", "portfoySifir"})
            QCOMPARE(user(member).value("temsilci").toObject().value("objectId").toString(),
                     QStringLiteral("temsilciIkiSube"));
        // Nazlı's members elsewhere stay hers (she serves Kadıköy only, so none here).
        for (const QString &id :
             {QStringLiteral("crmLeadYeni"), QStringLiteral("crmLeadKaybedildi"),
              QStringLiteral("leadPortfoyNazli")}) {
            const QString owner = m_standin->store()
                                      .get(kDemo, QStringLiteral("CrmLead"), id)
                                      ->fields.value("ownerId")
                                      .toString();
            // All three leads are checked in every row, so a lead that moved without being asked
            // for fails just like one that stayed behind.
            QCOMPARE(owner, moved.contains(id) ? QStringLiteral("temsilciIkiSube")
                                               : QStringLiteral("temsilciKdk1"));
        }
        // The reply reports how many leads moved: 0, 2, 3 and 3 for the four rows. With both flags
        // set a lead is counted once.
        QCOMPARE(first.json.value("result").toObject().value("aktarilanLead").toInt(),
                 moved.size());
    }
};

// Runs with a core application and no GUI; the tests need an event loop for their requests but no
// window system.
QTEST_GUILESS_MAIN(TestCrmTemsilciRoutes)
#include "tst_crm_temsilci_routes.moc"
