// The stand-in's branch and product routes: who may read and change branches, what a body must
// hold, and the product list and search the branch page and the product field read.
#include "standin/record_store.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>
#include <QUrlQuery>

using testsupport::HttpResult;
using testsupport::RouteCaller;
using testsupport::RouteRequest;
using testsupport::RouteRight;
using testsupport::StandinClient;
using testsupport::StandinFixture;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kBranchClass = QStringLiteral("Sube");

// The list checks compare whole QStringLists, so the order of the rows counts as well as which ids
// are there.
QStringList ids(const QJsonArray &rows)
{
    return testsupport::objectIds(rows);
}

} // namespace

class TestBranchRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;

    // A staff user of the demo club with exactly these fields, on a fresh session.
    std::unique_ptr<StandinClient> staff(const QJsonObject &fields)
    {
        return m_standin->newStaffClient(fields);
    }

    std::unique_ptr<StandinClient> admin()
    {
        auto client = std::make_unique<StandinClient>();
        m_standin->signInAdmin(*client);
        return client;
    }

    // Only for requests that need a full QUrl, such as the search with its query; the others hand
    // sendNow a bare route path.
    QUrl url(const QString &path) const { return m_standin->tenantUrl(path); }

    // Reads the saved record past the routes, so a check sees what was stored rather than what a
    // reply claims. An unknown id gives an empty object, in which every "does not contain" check
    // would pass; pair such a check with one for a field that must be there.
    QJsonObject stored(const QString &id)
    {
        const auto record = m_standin->store().get(kDemo, kBranchClass, id);
        return record ? record->fields : QJsonObject();
    }

private slots:
    // A failed start ends init with the fixture's own error text, and QTest then skips the test
    // function instead of running it against no server.
    void init()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanup() { m_standin.reset(); }

    // Every change and the system list: the branch editors only (the client's own rule).
    void whoMayManageBranches_data()
    {
        // Builds a user with a single authority. With `on` false the key is still present but
        // holds false, which lets a row show that the value decides and not the key's presence.
        const auto grant = [](const char *key, bool on = true) {
            return QJsonObject{
                {QStringLiteral("authorities"), QJsonObject{{QLatin1String(key), on}}}};
        };
        // The bool says whether the caller may manage branches; the expected status of every
        // managing route is derived from it below.
        const QList<std::pair<RouteCaller, bool>> callers{
            {{"plain staff", {}}, false},
            {{"branch grant false", grant("branch-branchEdit", false)}, false},
            {{"another module's full grant", grant("stock-full")}, false},
            {{"branchEdit", grant("branch-branchEdit")}, true},
            {{"branch-full", grant("branch-full")}, true},
            {{"manager", {{QStringLiteral("isManager"), true}}}, true},
            {{"administrator", {{QStringLiteral("isAdmin"), true}}}, true},
        };
        // All bodies are valid and aim at an existing branch, so the caller's right is the only
        // thing that can turn the 200 into a 403.
        const QList<RouteRequest> changes{
            {"update",
             "PATCH",
             "branch/update/subeAtashr",
             {{QStringLiteral("branchName"), QStringLiteral("Ataşehir")}}},
            {"status change",
             "PATCH",
             "branch/status-change/subeAtashr",
             {{QStringLiteral("remove"), false}}},
            {"card product",
             "PATCH",
             "branch/kart-urun-guncelle/subeAtashr",
             {{QStringLiteral("productId"), QStringLiteral("urunSu05lt")}}},
            {"QR product",
             "PATCH",
             "branch/qr-urun-guncelle/subeAtashr",
             {{QStringLiteral("productId"), QStringLiteral("urunSu05lt")}}},
        };
        // Whoever may sign in reads the active branches and the products.
        const QList<RouteRequest> reads{{"active branches", "GET", "branch"},
                                        {"products", "GET", "stock/urunler"},
                                        {"product search", "GET", "stock/urun-ara?str=su"}};
        // Every caller is crossed with nine requests: the system list, a create, four changes and
        // three reads. Seven callers make 63 rows, and the caller without a sign-in adds one more.
        QList<RouteRight> rights;
        for (const auto &[caller, manages] : callers) {
            const int status = manages ? 200 : 403;
            // Gives each caller a branch code of its own, for example "branch grant false" becomes
            // "branchgrantfalse". A code already in use would answer 409 and hide the result about
            // rights.
            const QString code = QString(caller.name).remove(u' ');
            rights << RouteRight{caller, {"system list", "GET", "branch/system-list"}, status}
                   << RouteRight{caller,
                                 {"create",
                                  "POST",
                                  "branch/create",
                                  {{QStringLiteral("branchCode"), code},
                                   {QStringLiteral("branchName"), code}}},
                                 status};
            for (const RouteRequest &change : changes)
                rights << RouteRight{caller, change, status};
            // Reads expect 200 whatever `manages` says, so "plain staff" gets 403 on the system
            // list but 200 on the active branches.
            for (const RouteRequest &read : reads)
                rights << RouteRight{caller, read, 200};
        }
        // Picks the product list by its position in `reads`, so reordering that list changes the
        // route tested here. The expected 401 differs from the 403 given to signed-in users who
        // lack the right.
        rights << RouteRight{RouteCaller::nobody(), reads.at(1), 401};
        testsupport::addRouteRightsRows(rights);
    }
    // The row's columns are declared by addRouteRightsRows and consumed by the fixture, so neither
    // side can change its columns alone.
    void whoMayManageBranches() { m_standin->checkRouteRight(); }

    void createRefusesBadBodies_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        // A body that would be accepted as it is; each row made from it differs in one key, so the
        // status can be traced to that key.
        const QJsonObject good{{QStringLiteral("branchCode"), QStringLiteral("YNI")},
                               {QStringLiteral("branchName"), QStringLiteral("Yeni Şube")}};
        // Works on a copy of `good`. An existing key such as branchCode is replaced, while one
        // such as prefixCode is added. It cannot take a key away, so the "code missing" row writes
        // out its own body.
        const auto with = [good](const char *key, const QJsonValue &value) {
            QJsonObject body = good;
            body.insert(QLatin1String(key), value);
            return body;
        };
        QTest::newRow("code of spaces") << with("branchCode", QStringLiteral("   ")) << 400;
        QTest::newRow("code missing")
            << QJsonObject{{QStringLiteral("branchName"), QStringLiteral("X")}} << 400;
        QTest::newRow("empty name") << with("branchName", QString()) << 400;
        // "KDK" belongs to subeMerkez, so codes are compared without regard to case. The body
        // itself is well formed, hence 409 for the conflict and not 400.
        QTest::newRow("code taken, other case") << with("branchCode", QStringLiteral("kdk")) << 409;
        QTest::newRow("prefix with a letter") << with("prefixCode", QStringLiteral("3a")) << 400;
        // The prefix is text made of digits, so leading zeros are allowed.
        QTest::newRow("prefix of digits") << with("prefixCode", QStringLiteral("0042")) << 200;
        QTest::newRow("negative capacity") << with("salonKapasitesi", -1) << 400;
        QTest::newRow("fractional capacity") << with("salonKapasitesi", 1.5) << 400;
        QTest::newRow("capacity text") << with("salonKapasitesi", QStringLiteral("abc")) << 400;
        // A default QJsonValue is JSON null, so the key is sent with no value. That is accepted,
        // unlike the text "abc".
        QTest::newRow("capacity null") << with("salonKapasitesi", QJsonValue()) << 200;
        // Zero is the lowest capacity accepted; -1 above is refused.
        QTest::newRow("capacity zero") << with("salonKapasitesi", 0) << 200;
    }

    void createRefusesBadBodies()
    {
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        auto client = admin();
        // Counted before the request because the check below is on the difference: one more branch
        // after a 200, the same number after a refusal. A request that was refused but still saved
        // something would fail there.
        const int before = int(m_standin->store().count(kDemo, kBranchClass));
        const HttpResult reply = client->sendNow("POST", QStringLiteral("branch/create"), body);
        QCOMPARE(reply.status, status);
        QCOMPARE(m_standin->store().count(kDemo, kBranchClass), before + (status == 200 ? 1 : 0));
        if (status != 200)
            QVERIFY(reply.isRefusal());
    }

    // The client names the whole path in the endpoint: "<club>//branch/create".
    void createOverAnEmptySegmentAndListIt()
    {
        auto client = admin();
        // The address is put together by hand because the empty segment between the two slashes
        // has to reach the server. It is sent with send, which takes a full URL, and waitFor runs
        // the event loop until the reply is in.
        QUrl doubled = m_standin->baseUrl();
        doubled.setPath(QStringLiteral("/api/") + kDemo + QStringLiteral("//branch/create"));
        const HttpResult created =
            QCoro::waitFor(client->send("POST", doubled,
                                        {{QStringLiteral("branchCode"), QStringLiteral(" MDA ")},
                                         {QStringLiteral("branchName"), QStringLiteral(" Moda ")},
                                         {QStringLiteral("description"), QString()},
                                         {QStringLiteral("salonKapasitesi"), 40}}));
        QCOMPARE(created.status, 200);
        // A single record comes under "result", while the lists further down come under "results".
        const QJsonObject branch = created.json.value(QStringLiteral("result")).toObject();
        QCOMPARE(branch.value(QStringLiteral("branchCode")).toString(), QStringLiteral("MDA"));
        QCOMPARE(branch.value(QStringLiteral("branchName")).toString(), QStringLiteral("Moda"));
        QCOMPARE(branch.value(QStringLiteral("salonKapasitesi")).toInt(), 40);
        // An emptied optional text is left out of the record altogether; it does not come back as
        // "".
        QVERIFY(!branch.contains(QStringLiteral("description")));
        // The default of true makes a missing key fail too: a new branch has to say outright that
        // it is not removed.
        QCOMPARE(branch.value(QStringLiteral("remove")).toBool(true), false);

        // Active branches for everyone, the system list with the passive one, server order.
        const QString id = branch.value(QStringLiteral("objectId")).toString();
        // subeBostnc must be absent here and present in the system list below. The branch just
        // created comes last in both.
        const QStringList active = ids(client->sendNow("GET", QStringLiteral("branch"))
                                           .json.value(QStringLiteral("results"))
                                           .toArray());
        QCOMPARE(active,
                 (QStringList{QStringLiteral("subeMerkez"), QStringLiteral("subeAtashr"), id}));
        const QJsonArray all = client->sendNow("GET", QStringLiteral("branch/system-list"))
                                   .json.value(QStringLiteral("results"))
                                   .toArray();
        QCOMPARE(ids(all), (QStringList{QStringLiteral("subeBostnc"), QStringLiteral("subeMerkez"),
                                        QStringLiteral("subeAtashr"), id}));
        // A fixture's opening day is the branch's creation moment.
        QCOMPARE(all.at(0).toObject().value(QStringLiteral("createdAt")).toString(),
                 QStringLiteral("2021-05-10T09:00:00.000Z"));
    }

    void updateClearsEmptiedFieldsAndKeepsCodes()
    {
        auto client = admin();
        const QString path = QStringLiteral("branch/update/subeMerkez");
        // One request covers four cases: a plain replacement, an empty text that clears its field,
        // a text to be trimmed, and a null that clears a number.
        HttpResult reply =
            client->sendNow("PATCH", path,
                            {{QStringLiteral("branchName"), QStringLiteral("Merkez")},
                             {QStringLiteral("description"), QString()},
                             {QStringLiteral("iletisimNo"), QStringLiteral(" 0216 555 ")},
                             {QStringLiteral("salonKapasitesi"), QJsonValue()}});
        QCOMPARE(reply.status, 200);
        QJsonObject fields = stored(QStringLiteral("subeMerkez"));
        QCOMPARE(fields.value(QStringLiteral("branchName")).toString(), QStringLiteral("Merkez"));
        QVERIFY(!fields.contains(QStringLiteral("description")));
        QVERIFY(!fields.contains(QStringLiteral("salonKapasitesi")));
        // Only the outer spaces go; the one inside the number stays.
        QCOMPARE(fields.value(QStringLiteral("iletisimNo")).toString(), QStringLiteral("0216 555"));
        // Keys left out stay as they were.
        QVERIFY(fields.contains(QStringLiteral("calismaSaatleri")));
        QCOMPARE(fields.value(QStringLiteral("branchCode")).toString(), QStringLiteral("KDK"));

        // Clearing by an empty value does not extend to the name. A single space is trimmed to
        // nothing and refused, where an empty description was accepted.
        QCOMPARE(
            client->sendNow("PATCH", path, {{QStringLiteral("branchName"), QStringLiteral(" ")}})
                .status,
            400);
        // The name alone would be fine; the presence of branchCode gets the whole request refused,
        // as a code is fixed once the branch exists.
        QCOMPARE(client
                     ->sendNow("PATCH", path,
                               {{QStringLiteral("branchName"), QStringLiteral("X")},
                                {QStringLiteral("branchCode"), QStringLiteral("NEW")}})
                     .status,
                 400);
        // The body is valid, so the 404 can only come from the unknown id.
        QCOMPARE(client
                     ->sendNow("PATCH", QStringLiteral("branch/update/subeYok000"),
                               {{QStringLiteral("branchName"), QStringLiteral("X")}})
                     .status,
                 404);
    }

    void statusAndProductBindings()
    {
        auto client = admin();
        // The steps build on each other: the branch is made passive, checked in the store and in
        // the active list, and made active again before the product bindings.
        QCOMPARE(client
                     ->sendNow("PATCH", QStringLiteral("branch/status-change/subeAtashr"),
                               {{QStringLiteral("remove"), true}})
                     .status,
                 200);
        QCOMPARE(stored(QStringLiteral("subeAtashr")).value(QStringLiteral("remove")).toBool(),
                 true);
        // The caller is an administrator, so the active list leaves out passive branches even for
        // those who may see the system list.
        QVERIFY(!ids(client->sendNow("GET", QStringLiteral("branch"))
                         .json.value(QStringLiteral("results"))
                         .toArray())
                     .contains(QStringLiteral("subeAtashr")));
        // The text "false" is not taken for the boolean. The branch is still passive at this
        // point, so the valid request that follows is a real change back.
        QCOMPARE(client
                     ->sendNow("PATCH", QStringLiteral("branch/status-change/subeAtashr"),
                               {{QStringLiteral("remove"), QStringLiteral("false")}})
                     .status,
                 400);
        QCOMPARE(client
                     ->sendNow("PATCH", QStringLiteral("branch/status-change/subeAtashr"),
                               {{QStringLiteral("remove"), false}})
                     .status,
                 200);

        // The card and QR routes get different products on purpose: the check below would notice
        // if one wrote to the other's field.
        QCOMPARE(client
                     ->sendNow("PATCH", QStringLiteral("branch/kart-urun-guncelle/subeAtashr"),
                               {{QStringLiteral("productId"), QStringLiteral("urunPrtBar")}})
                     .status,
                 200);
        QCOMPARE(client
                     ->sendNow("PATCH", QStringLiteral("branch/qr-urun-guncelle/subeAtashr"),
                               {{QStringLiteral("productId"), QStringLiteral("urunSu05lt")}})
                     .status,
                 200);
        // Read once both bindings are made, which also shows that the second one left the first in
        // place.
        const QJsonObject fields = stored(QStringLiteral("subeAtashr"));
        QCOMPARE(fields.value(QStringLiteral("rfidProductId")).toString(),
                 QStringLiteral("urunPrtBar"));
        QCOMPARE(fields.value(QStringLiteral("qrProductId")).toString(),
                 QStringLiteral("urunSu05lt"));

        // Not a product of this club: 404, and the binding stays.
        m_standin->store().create(QStringLiteral("999999"), QStringLiteral("Urun"),
                                  {{QStringLiteral("productName"), QStringLiteral("Yabancı")}},
                                  QStringLiteral("urunBaska1"));
        // The first id names a product that was never created here, the second one that exists
        // under another account. Both get the same 404, so the reply does not tell them apart.
        for (const char *productId : {"urunYok000", "urunBaska1"}) {
            QCOMPARE(client
                         ->sendNow("PATCH", QStringLiteral("branch/qr-urun-guncelle/subeAtashr"),
                                   {{QStringLiteral("productId"), QLatin1String(productId)}})
                         .status,
                     404);
        }
        QCOMPARE(
            stored(QStringLiteral("subeAtashr")).value(QStringLiteral("qrProductId")).toString(),
            QStringLiteral("urunSu05lt"));
        // A missing productId is a fault of the body and gives 400, in contrast to the 404 for an
        // id that finds nothing.
        QCOMPARE(client->sendNow("PATCH", QStringLiteral("branch/qr-urun-guncelle/subeAtashr"), {})
                     .status,
                 400);
        // Here the product is valid and the branch is unknown, the reverse of the loop above.
        QCOMPARE(client
                     ->sendNow("PATCH", QStringLiteral("branch/kart-urun-guncelle/subeYok000"),
                               {{QStringLiteral("productId"), QStringLiteral("urunPrtBar")}})
                     .status,
                 404);
    }

    void productListAndSearch()
    {
        // A user without any authority is enough for the product list and the search.
        auto client = staff({});
        const QJsonArray items = client->sendNow("GET", QStringLiteral("stock/urunler"))
                                     .json.value(QStringLiteral("result"))
                                     .toObject()
                                     .value(QStringLiteral("items"))
                                     .toArray();
        // Tied to the fixture's number of products, so adding one there means changing this. It
        // also keeps the loop below from passing on an empty list.
        QCOMPARE(items.size(), 6);
        for (const QJsonValue &item : items) {
            const QJsonObject product = item.toObject();
            // Only the presence of the keys is checked, so false or null values pass. The key is
            // the failure message, which names the one that is missing.
            for (const char *key :
                 {"objectId", "productName", "productCode", "productPrice", "enable", "hizmet"})
                QVERIFY2(product.contains(QLatin1String(key)), key);
        }
        // The text goes through QUrlQuery so that letters such as "İ" and spaces are encoded
        // properly in the address.
        const auto search = [&](const QString &text) {
            QUrl address = url(QStringLiteral("stock/urun-ara"));
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("str"), text);
            address.setQuery(query);
            return ids(QCoro::waitFor(client->get(address))
                           .json.value(QStringLiteral("results"))
                           .toArray());
        };
        // The capital dotted İ must still match, which a plain ASCII case comparison would not
        // manage.
        QCOMPARE(search(QStringLiteral("PROTEİN")), QStringList{QStringLiteral("urunPrtBar")});
        // Typed without Turkish letters, this has to lead to the same product as "HVL" on the next
        // line.
        QCOMPARE(search(QStringLiteral("kulup")), QStringList{QStringLiteral("urunHavlu1")});
        QCOMPARE(search(QStringLiteral("HVL")), QStringList{QStringLiteral("urunHavlu1")});
        // A blank text finds nothing; it does not stand for the whole list.
        QCOMPARE(search(QStringLiteral("  ")), QStringList());
        QCOMPARE(search(QStringLiteral("zzz")), QStringList());
    }
};

// Supplies main. The moc file has to be included below because the Q_OBJECT class is defined in a
// .cpp and not in a header.
QTEST_MAIN(TestBranchRoutes)
#include "tst_branch_routes.moc"
