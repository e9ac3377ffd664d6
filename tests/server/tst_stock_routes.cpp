// The stand-in's stock routes ("stock", "stock/report", "stock/all/report"): the seeded club
// (products and services, two warehouses per branch, counts that add up to their movements),
// each route's own permission key, the refusals that write nothing, counts per warehouse with a
// movement per operation and its running total (also below 0), transfers, price-change rows,
// branch prices in the list rows, product creation with openings and branch prices, warehouse
// upkeep, paging with "totalCount", and the stored count of each product in each warehouse,
// which every path that moves stock keeps equal to the sum of the movements.

#include "standin/record_store.h"
#include "standin/stock_counts.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <algorithm>
#include <tuple>

using namespace testsupport;
using namespace standin;

namespace {

// The account whose records the helpers below read and count directly in the store. The tests pass
// it as the club to every store and stockcounts call they make themselves.
const QString kDemo = StandinFixture::kDemoAccountNo;
// The classes that counts() measures before and after a request. A new stock route that adds
// records of another class needs that class here, or a refused write of it would not show in the
// comparison.
const QStringList kWrittenClasses{
    QStringLiteral("Urun"),          QStringLiteral("Depo"),
    QStringLiteral("StokHareket"),   QStringLiteral("StokFiyatDegisim"),
    QStringLiteral("SubeOzelFiyat"),
};

// One request, as an aggregate, so a test can write {"GET", path} in place. The body defaults to
// an empty object, which GET and DELETE calls leave out; the permission tests rely on an empty
// body too.
struct Call
{
    QByteArray verb;
    QString path;
    QJsonObject body = {};
};

// A complete product form that the routes accept, with `changes` laid over it by key. A refusal
// row therefore has one wrong field: productBody({{"vergiOran", "7"}}) stays valid in everything
// else, so the answer can only be about the VAT rate.
QJsonObject productBody(const QJsonObject &changes = {})
{
    // The figures agree with each other: at 10 percent tax, 20 becomes 22 and 40 becomes 44.
    // Overriding one field leaves the others as they are, so a test that changes the rate or one
    // price sends a form whose prices no longer follow from each other.
    QJsonObject body{{"vergiOran", "10"},           {"vergiDahilFiyatlar", true},
                     {"urunAdi", "Enerji İçeceği"}, {"stokKodu", "STK-900"},
                     {"barkod", "8690000000900"},   {"ozelKod", ""},
                     {"vergiDahilAlisFiyat", 22},   {"vergiDahilSatisFiyat", 44},
                     {"vergiHaricAlisFiyat", 20},   {"vergiHaricSatisFiyat", 40},
                     {"kategoriId", "grupIcecek"},  {"markaId", QJsonValue::Null},
                     {"alisKurId", "dovizTRY"},     {"satisKurId", "dovizTRY"},
                     {"urunTipiId", "alsat"},       {"usingModules", QJsonArray{"market"}},
                     {"stokTakip", true},           {"unitCode", "C62"},
                     {"tahakkukTurId", ""}};
    // QJsonObject::insert() replaces the value of a key that is already there, so an override
    // takes the place of the default. A key the form lacks, such as "depolar" or "subeler", is
    // added.
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

// The form's "depolar" and "subeler" fields are strings that hold a JSON list, not nested arrays.
// This makes that string, so the list is encoded once here and again as text within the request
// body.
QString jsonText(const QJsonArray &list)
{
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// A sale at the till of the demo administrator's cashier account (Kadıköy's main warehouse):
// `lines` of {productId, amount, price}, paid `paid` of `type`, to the customer `cari` if any.
QJsonObject tillSale(const QString &orderKey,
                     const QList<std::tuple<QString, double, double>> &lines, double paid,
                     const QString &type = QStringLiteral("nakit"), const QString &cari = {})
{
    // Nothing here adds up the lines, so the caller has to work out `paid`. Two of urunSu05lt at
    // 15 and half of urunHavlu1 at 100 come to 30 + 50 = 80; paying 99 for a total of 15 is how
    // one step below gets its refusal.
    QJsonArray items;
    for (const auto &[productId, amount, price] : lines)
        items.append(QJsonObject{{"product", QJsonObject{{"objectId", productId}}},
                                 {"amount", amount},
                                 {"price", price}});
    // Without a customer the key is still sent, as an explicit null. Both branches are wrapped in
    // QJsonValue because the conditional operator needs one common type.
    const QJsonValue customer =
        cari.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(QJsonObject{{"objectId", cari}});
    // The order key identifies the sale. Sending "sayim-1" a second time is answered 200 but moves
    // no stock, so each sale that is meant to count needs a key of its own.
    return {{"op", "complete"},
            {"orderKey", orderKey},
            {"selectedKasiyerId", "kasiyerAdmin1"},
            {"cartModel",
             QJsonObject{{"items", items},
                         {"payments", QJsonArray{QJsonObject{
                                          {"type", type}, {"price", paid}, {"direction", "in"}}}},
                         {"cari", customer}}}};
}

} // namespace

class TestStockRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    // Direct access to the records, past the routes and their permission checks. It is usable only
    // between init() and cleanup(), because m_standin is null outside them.
    RecordStore &store() { return m_standin->store(); }

    QUrl url(const QString &path) const { return m_standin->tenantUrl(path); }
    // Paths may carry their query, as in "stock/urunler?limit=50&skip=0". Values with characters
    // that a query cannot hold must be percent-encoded by the caller.
    HttpResult send(StandinClient &client, const Call &call)
    {
        return client.sendNow(call.verb, url(call.path), call.body);
    }
    HttpResult send(const Call &call) { return send(m_admin, call); }
    // Returns the "result" object of an answer that has to be 200. The const return type makes a
    // chained ["key"] use the const operator, which gives Undefined for a missing key and does not
    // try to insert it into the temporary.
    const QJsonObject result(const Call &call)
    {
        const HttpResult reply = send(call);
        // QVERIFY2 contains a plain `return;`, which does not compile in a function that returns a
        // value, so it sits in a lambda. A failure is recorded, but only the lambda is left: the
        // caller goes on with whatever "result" the answer holds, often an empty object.
        [&] { QVERIFY2(reply.status == 200, reply.body.constData()); }();
        return reply.json.value("result").toObject();
    }
    // For the paged lists, which put their rows in result.items beside "totalCount". The 200 check
    // of result() applies here as well.
    const QJsonArray items(const QString &path) { return result({"GET", path})["items"].toArray(); }
    // For the routes that answer a plain list under "results". The status is not checked, so an
    // answer without that key reads as an empty list; compare a size or an id where the difference
    // matters.
    const QJsonArray results(const QString &path)
    {
        return send({"GET", path}).json.value("results").toArray();
    }

    // A snapshot of the number of records per class, taken before a request and compared after it.
    // It shows records added or removed; a record changed in place leaves it the same.
    QHash<QString, qint64> counts()
    {
        QHash<QString, qint64> result;
        for (const QString &className : kWrittenClasses)
            result.insert(className, store().count(kDemo, className));
        return result;
    }

    // Finds a row by its objectId, so the checks do not depend on the list's order. An unknown id
    // gives an empty object whose fields read as 0, false or an empty string, and a comparison
    // with a non-zero value is what proves the row is there.
    QJsonObject row(const QJsonArray &rows, const QString &id)
    {
        for (const QJsonValue &value : rows) {
            if (value["objectId"].toString() == id)
                return value.toObject();
        }
        return {};
    }

    //! The movements summed per product and warehouse, in thousandths.
    QHash<stockcounts::CountKey, qint64> sumsOfMovements()
    {
        QHash<stockcounts::CountKey, qint64> sums;
        for (const Record &movement :
             store().list(kDemo, QStringLiteral("StokHareket"), {.limit = 100000})) {
            // Whole thousandths add up exactly where doubles may drift: 12.5 becomes 12500 and 0.5
            // becomes 500. The rounding removes the binary error of the multiplication before the
            // value becomes an integer.
            const qint64 quantity = qRound64(movement.fields["quantity"].toDouble() * 1000);
            // Quantities are stored without a sign and the direction decides: "out" subtracts,
            // everything else adds. A pair whose movements cancel out stays in the hash with 0,
            // which matters when the hashes are compared key by key.
            sums[{movement.fields["productId"].toString(), movement.fields["depoId"].toString()}] +=
                movement.fields["direction"].toString() == "out" ? -quantity : quantity;
        }
        return sums;
    }

    //! The stored figures equal the sums of the movements, the routes answer them, and the
    //! movements are numbered 1, 2, ... in writing order after the seeded ones.
    void figuresMatchTheMovements(const QString &after)
    {
        // Named so that the bytes live as long as the function, since each check below takes a raw
        // pointer to them. The text tells which step of a longer test broke the rule.
        const QByteArray step = after.toUtf8();
        // A failing check leaves only this helper, not the test that called it. The test is marked
        // as failed but runs on, so a later message may be a consequence of the first one.
        QVERIFY2(stockcounts::built(store(), kDemo), step.constData());
        const QHash<stockcounts::CountKey, qint64> sums = sumsOfMovements();
        QHash<stockcounts::CountKey, qint64> figures;
        for (const Record &figure :
             store().list(kDemo, QStringLiteral("StokSayim"), {.limit = 100000}))
            figures.insert(
                {figure.fields["productId"].toString(), figure.fields["depoId"].toString()},
                figure.fields["thousandths"].toInteger());
        // The hashes must have the same keys as well as the same values. A figure without any
        // movement fails, and so does a product and warehouse pair whose movements cancel out but
        // which has no figure of 0.
        QVERIFY2(figures == sums, step.constData());
        QSet<QString> products;
        for (auto it = sums.constBegin(); it != sums.constEnd(); ++it)
            products.insert(it.key().first);
        // The loop goes over the warehouses that the route answers, not over the sums, because a
        // deleted warehouse leaves the answer while its movements stay. A warehouse the product
        // never entered has no sum, and value() then gives the 0 it should be answered with.
        for (const QString &productId : std::as_const(products)) {
            const QHash<QString, double> answered = depoCounts(productId);
            for (auto it = answered.constBegin(); it != answered.constEnd(); ++it)
                QVERIFY2(qRound64(it.value() * 1000) == sums.value({productId, it.key()}),
                         qPrintable(after + " " + productId + " " + it.key()));
        }
        const QList<Record> movements =
            store().list(kDemo, QStringLiteral("StokHareket"), {.limit = 100000});
        // Seeded movements carry no "seq" and are only counted; the later ones go on from that
        // count. With 20 unnumbered movements and three written since, the numbers have to be 21,
        // 22 and 23.
        qint64 seeded = 0;
        QList<qint64> numbers;
        for (const Record &movement : movements) {
            if (movement.fields.contains("seq"))
                numbers.append(movement.fields["seq"].toInteger());
            else
                ++seeded;
        }
        // Sorting makes the check independent of the order that list() returns. What is left to
        // prove is an unbroken run: a number used twice, or one lost to a sale that was refused
        // after its goods left, shifts an entry and fails.
        std::sort(numbers.begin(), numbers.end());
        for (qsizetype i = 0; i < numbers.size(); ++i)
            QVERIFY2(numbers.at(i) == seeded + i + 1, step.constData());
    }

    //! The product's count in each warehouse, by warehouse id.
    QHash<QString, double> depoCounts(const QString &productId)
    {
        // Asks the route, not the store, so it sees what a screen would. value() on the returned
        // hash gives 0 for a warehouse that is not listed, so use contains() to tell a missing one
        // from an empty one.
        QHash<QString, double> byDepo;
        for (const QJsonValue &depo : results("stock/report/depo-durumlari/" + productId))
            byDepo.insert(depo["objectId"].toString(), depo["netStok"].toDouble());
        return byDepo;
    }

private slots:
    // Qt Test calls this before each data row too, so every row of a table starts from the
    // untouched seed. When the check fails, the test function is not run.
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    // The demo club: six products and services, the counts of the seeded movements, branch
    // prices in the rows of one branch, the sale-channel filter and paging.
    void seededCatalogue()
    {
        const QJsonObject all = result({"GET", "stock/urunler?limit=50&skip=0"});
        // "totalCount" and the rows are checked apart, since the first counts the matches and the
        // second is one page of them. The 240 of urunSu05lt is split up further down: 150 + 50 in
        // Kadıköy and 40 in Ataşehir.
        QCOMPARE(all["totalCount"].toInt(), 6);
        const QJsonArray rows = all["items"].toArray();
        QCOMPARE(row(rows, "urunSu05lt")["quantity"].toDouble(), 240.0);
        QCOMPARE(row(rows, "urunKuruyms")["quantity"].toDouble(), 12.5);
        QCOMPARE(row(rows, "urunKuruyms")["unitCode"].toString(), QStringLiteral("KGM"));
        QCOMPARE(row(rows, "urunPtSeans")["productType"].toString(), QStringLiteral("hizmet"));
        QVERIFY(row(rows, "urunAylikPk")["gymPacket"].isObject());
        QCOMPARE(row(rows, "urunKuruyms")["productBarcode"].toString(), QString());
        for (const QJsonValue &product : rows) {
            // Only the presence of each key is checked; contains() is true for a null value too.
            // Without a branch in the query, "samebranchprice" is true even for urunPrtBar, which
            // has a price of its own in Ataşehir.
            for (const char *key :
                 {"objectId", "createdAt", "productName", "stokKontrol", "quantity", "unitCode",
                  "tax", "productAlisFiyat", "productPrice", "samebranchprice", "branchPrice",
                  "productCode", "enable", "hizmet"})
                QVERIFY2(product.toObject().contains(QLatin1String(key)), key);
            QVERIFY(product["samebranchprice"].toBool());
        }

        // One branch: its warehouses' counts and its own price.
        const QJsonArray atasehir = items("stock/urunler?limit=50&skip=0&branch=subeAtashr");
        // The quantity is now the branch's share, 40 of the 240. For urunPrtBar the row keeps the
        // product's price of 85.5 and carries 90 as the branch's; urunSu05lt has no price there,
        // so "branchPrice" repeats its normal 15.
        QCOMPARE(row(atasehir, "urunSu05lt")["quantity"].toDouble(), 40.0);
        QCOMPARE(row(atasehir, "urunPrtBar")["samebranchprice"].toBool(), false);
        QCOMPARE(row(atasehir, "urunPrtBar")["branchPrice"].toDouble(), 90.0);
        QCOMPARE(row(atasehir, "urunPrtBar")["productPrice"].toDouble(), 85.5);
        QCOMPARE(row(atasehir, "urunSu05lt")["branchPrice"].toDouble(), 15.0);
        // Several branches (the JSON list): no single branch price applies.
        const QJsonArray both =
            items("stock/urunler?limit=50&skip=0&branch=" +
                  QString::fromLatin1(QUrl::toPercentEncoding("[\"subeAtashr\",\"subeMerkez\"]")));
        // Both branches together hold all of it, 200 + 40. The brackets and quotes of the JSON
        // list are percent-encoded above so that they survive in the query.
        QCOMPARE(row(both, "urunSu05lt")["quantity"].toDouble(), 240.0);
        QVERIFY(row(both, "urunPrtBar")["samebranchprice"].toBool());

        // Sale channel: the service and the package are sold by "market" only.
        QCOMPARE(result({"GET", "stock/urunler?limit=50&skip=0&saleSource=otomat"})["totalCount"]
                     .toInt(),
                 4);
        // An empty saleSource means no filter, not a channel that nothing is sold through: all six
        // come back, against the four that "otomat" sells.
        QCOMPARE(result({"GET", "stock/urunler?limit=50&skip=0&saleSource="})["totalCount"].toInt(),
                 6);
        // Paging.
        const QJsonObject last = result({"GET", "stock/urunler?limit=4&skip=4"});
        // The total is counted before paging. Skipping 4 of 6 leaves two rows although the limit
        // would allow four, and "totalCount" still says 6.
        QCOMPARE(last["totalCount"].toInt(), 6);
        QCOMPARE(last["items"].toArray().size(), 2);
        // A report's "all" (its page size "Hepsi", its export of every row) asks for limit 0:
        // every row, where it used to be refused.
        QCOMPARE(items("stock/urunler?limit=0&skip=0").size(), 6);
        // The unlimited list is held against a page of 100 and not against a fixed number, so the
        // seed may change. The comparison holds as long as the seed has no more than 100
        // movements.
        QCOMPARE(items("stock/all/report/stok-gecmisleri?limit=0&skip=0").size(),
                 items("stock/all/report/stok-gecmisleri?limit=100&skip=0").size());

        // Two warehouses per branch, with their branch's name.
        const QJsonArray depolar = results("stock/depo/list");
        QCOMPARE(depolar.size(), 6);
        for (const char *branch : {"subeMerkez", "subeAtashr", "subeBostnc"}) {
            int inBranch = 0;
            for (const QJsonValue &depo : depolar)
                inBranch += depo["branchId"].toString() == QLatin1String(branch) ? 1 : 0;
            QCOMPARE(inBranch, 2);
        }
        QCOMPARE(row(depolar, "depoAtsAna")["subeadi"].toString(), QStringLiteral("Ataşehir Şube"));

        // Counts per warehouse are the sums of the seeded movements.
        const auto su = depoCounts("urunSu05lt");
        // Together with the 50 and 40 below this gives the 240 of the product list, so the list
        // and the warehouse report have to agree on the same movements.
        QCOMPARE(su.value("depoKdkAna"), 150.0);
        QCOMPARE(su.value("depoKdkKafe"), 50.0);
        QCOMPARE(su.value("depoAtsAna"), 40.0);
        QCOMPARE(su.value("depoBstAna"), 0.0);
        QCOMPARE(result({"GET", "stock/detay/urunHavlu1"})["product"]["netStokSayisi"].toDouble(),
                 25.0);
    }

    // Each route takes the key of the screen or button that calls it; plain staff are refused,
    // "stock-full", managers and administrators pass. A permitted empty write is refused by its
    // checks instead (4xx other than 401/403).
    void permissionKeys_data()
    {
        // Each entry is a verb, a path and a key without its "stock-" prefix. The warehouse list
        // appears twice because either of two keys opens it. The DELETE paths name records that do
        // not exist: they have no body whose checks could refuse a permitted caller, so the
        // missing record has to.
        const QList<std::tuple<const char *, const char *, const char *>> table{
            {"GET", "stock/detay/urunSu05lt", "stokDetay"},
            {"PATCH", "stock/stok-barkod-guncelle/urunSu05lt", "stokDuzenle"},
            {"PATCH", "stock/stok-resim-guncelle/urunSu05lt", "stokDuzenle"},
            {"GET", "stock/depodaki-urunler?depoId=depoKdkAna", "urunler"},
            {"POST", "stock/stok-adet-duzenle/urunSu05lt", "stokDepoAdetDuzenleme"},
            {"POST", "stock/stok-adet-ekle/urunSu05lt", "stokDepoAdetEkleme"},
            {"POST", "stock/stok-adet-cikar/urunSu05lt", "stokDepoAdetCikartma"},
            {"POST", "stock/depolar-arasi-transfer/urunSu05lt", "depolarArasiTransfer"},
            {"GET", "stock/stok-sube-fiyatlari/urunPrtBar", "stokSubeOzelFiyatlar"},
            {"POST", "stock/sube-ozel-fiyat-ekle/urunSu05lt", "stokSubeOzelFiyatDuzenle"},
            {"DELETE", "stock/sube-ozel-fiyat-sil/yok", "stokSubeOzelFiyatDuzenle"},
            {"GET", "stock/add-prepare", "stokEkle"},
            {"POST", "stock/add", "stokEkle"},
            {"GET", "stock/edit-prepare/urunSu05lt", "stokDuzenle"},
            {"PATCH", "stock/edit/urunSu05lt", "stokDuzenle"},
            {"GET", "stock/depo/list", "depolar"},
            {"GET", "stock/depo/list", "depoDurumlari"},
            {"POST", "stock/depo/ekle", "depoDuzenleme"},
            {"PATCH", "stock/depo/guncelle/depoKdkAna", "depoDuzenleme"},
            {"DELETE", "stock/depo/sil/depoYok", "depoDuzenleme"},
            {"GET", "stock/report/depo-durumlari/urunSu05lt", "depoDurumlari"},
            {"GET", "stock/report/alislar/urunPrtBar", "alislar"},
            {"GET", "stock/report/satislar/urunSu05lt", "satislar"},
            {"GET", "stock/report/fiyat-gecmisi/urunSu05lt", "fiyatDegisimleri"},
            {"GET", "stock/report/stok-gecmisi/urunSu05lt", "stokGecmisi"},
            {"GET", "stock/all/report/stok-fiyat-degisimleri", "fiyatDegisimleri"},
            {"GET", "stock/all/report/stok-gecmisleri", "stokGecmisi"},
        };
        constexpr int past = RouteRight::kPastTheGuard;
        QList<RouteRight> rights;
        for (const auto &[verb, path, code] : table) {
            // The key is part of the label, which keeps the two entries for the warehouse list
            // apart in the row names.
            const RouteRequest request{QStringLiteral("%1 %2 (%3)").arg(verb, path, code), verb,
                                       QString::fromLatin1(path)};
            // Every route is tried by seven callers: three with keys that must not open it (403),
            // one without a session (401), and three who must get past the permission check.
            // "stock-urunlerX" starts like the real key "stock-urunler", so comparing only the
            // beginning of a key would let it in and fail here.
            rights << RouteRight{RouteCaller::holding("no key", {}), request, 403}
                   << RouteRight{RouteCaller::holdingKey("an unknown key", "stock-urunlerX"),
                                 request, 403}
                   << RouteRight{RouteCaller::holdingKey("another module's", "branch-full"),
                                 request, 403}
                   << RouteRight{RouteCaller::nobody(), request, 401}
                   << RouteRight{RouteCaller::holdingKey("its key", "stock-" + QLatin1String(code)),
                                 request, past}
                   << RouteRight{RouteCaller::holdingKey("the whole module", "stock-full"), request,
                                 past}
                   << RouteRight{{"manager", {{"isManager", true}}}, request, past};
        }
        addRouteRightsRows(rights);
    }
    // A write with an empty body, whoever sends it, writes nothing.
    void permissionKeys()
    {
        // Taken before the request that checkRouteRight() sends for the current row. The
        // comparison after it covers permitted callers as well as refused ones: an empty body must
        // not create a product, a warehouse or a movement for anyone.
        const auto before = counts();
        m_standin->checkRouteRight();
        QFETCH(QByteArray, verb);
        if (verb != "GET")
            QCOMPARE(counts(), before);
    }

    // The product search and list stay open to every staff user (other modules read them).
    void searchAndListForAnyStaff()
    {
        // A staff user with no permission key at all. The requests go through send() with this
        // client, since result() and items() would ask as the administrator and prove nothing
        // about staff.
        auto plain = m_standin->newStaffClient({});
        QCOMPARE(send(*plain, {"GET", "stock/urunler"}).status, 200);
        const QJsonArray found =
            send(*plain, {"GET", "stock/urun-ara?str=kuruyem"}).json["results"].toArray();
        QCOMPARE(testsupport::objectIds(found), QStringList{"urunKuruyms"});
        const HttpResult all = send(*plain, {"GET", "stock/urunler"});
        QCOMPARE(all.json["result"]["items"].toArray().size(), 6);
    }

    // Refusals answer 4xx JSON with a Turkish text and write nothing.
    void refusals_data()
    {
        // Each row is one request that is wrong in one way, with the status and the exact text it
        // must get. Where the record named in the path is missing the answer is 404, an unusable
        // value in the body gives 400, and a clash with what is stored or sent twice gives 409.
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        const QString ekle = "stock/stok-adet-ekle/urunSu05lt";
        // Builds the body of the count routes for one product and warehouse, so that the rows
        // differ only in the quantity. It takes a QJsonValue because a form sends the quantity as
        // text, including text that is not a number.
        const auto count = [](const QJsonValue &adet) {
            return QJsonObject{{"stokId", "urunSu05lt"}, {"depoId", "depoKdkAna"}, {"adet", adet}};
        };
        // Spaces alone do not make a name: the text is judged after trimming. The warehouse name
        // further down is held to the same rule.
        QTest::newRow("empty name")
            << QByteArray("POST") << "stock/add" << productBody({{"urunAdi", "   "}}) << 400
            << "Ürün adı boş olamaz.";
        QTest::newRow("empty name on edit")
            << QByteArray("PATCH") << "stock/edit/urunSu05lt" << productBody({{"urunAdi", ""}})
            << 400 << "Ürün adı boş olamaz.";
        QTest::newRow("unknown unit")
            << QByteArray("POST") << "stock/add" << productBody({{"unitCode", "XYZ"}}) << 400
            << "Birim bulunamadı: XYZ";
        QTest::newRow("unknown VAT rate")
            << QByteArray("POST") << "stock/add" << productBody({{"vergiOran", "7"}}) << 400
            << "Geçersiz KDV oranı: 7";
        QTest::newRow("no VAT rate")
            << QByteArray("PATCH") << "stock/edit/urunSu05lt"
            << productBody({{"vergiOran", QJsonValue::Null}}) << 400 << "KDV oranı seçilmelidir.";
        // A number must not be read as "no barcode" and clear the stored one.
        QTest::newRow("barcode as a number")
            << QByteArray("PATCH") << "stock/stok-barkod-guncelle/urunSu05lt"
            << QJsonObject{{"productBarcode", 8690000000024.0}} << 400
            << "\"productBarcode\" metin olmalıdır.";
        // This barcode belongs to urunSu05lt, which priceChangeRows() saves with the same one. The
        // clash is therefore only with other products; saving a product with its own barcode is
        // allowed.
        QTest::newRow("barcode of another product")
            << QByteArray("POST") << "stock/add" << productBody({{"barkod", "8690000000017"}})
            << 409 << "Bu barkod başka bir üründe kullanılıyor.";
        // The product's own fields are valid and only an opening is wrong. The refusal has to undo
        // or precede the product itself, which the unchanged number of Urun records shows.
        QTest::newRow("unknown warehouse in the openings")
            << QByteArray("POST") << "stock/add"
            << productBody({{"depolar", jsonText({QJsonObject{{"objectId", "depoYok"},
                                                              {"baslangicStokAdeti", "3"}}})}})
            << 400 << "Depo bulunamadı.";
        QTest::newRow("unknown warehouse")
            << QByteArray("POST") << ekle << QJsonObject{{"depoId", "depoYok"}, {"adet", "1"}}
            << 400 << "Depo bulunamadı.";
        // Adding or taking out needs a quantity above 0. Setting a count is different: there 0 is
        // allowed, as countsAndRunningTotals() shows, and only a value below 0 is refused.
        QTest::newRow("quantity 0")
            << QByteArray("POST") << ekle << count("0") << 400 << "Adet 0'dan büyük olmalıdır.";
        QTest::newRow("quantity below 0")
            << QByteArray("POST") << "stock/stok-adet-cikar/urunSu05lt" << count("-2") << 400
            << "Adet 0'dan büyük olmalıdır.";
        QTest::newRow("quantity not a number") << QByteArray("POST") << ekle << count("iki") << 400
                                               << "Adet geçerli bir sayı olmalıdır.";
        QTest::newRow("quantity empty")
            << QByteArray("POST") << ekle << count("") << 400 << "Adet geçerli bir sayı olmalıdır.";
        // Comma and point are each read as the decimal mark, so a text that has both is refused.
        // Guessing which one groups the digits could turn 1234.5 into 1.234.
        QTest::newRow("quantity with grouping") << QByteArray("POST") << ekle << count("1.234,5")
                                                << 400 << "Adet geçerli bir sayı olmalıdır.";
        // Only a typed count may not be negative. Taking out more than there is remains allowed
        // and leaves the running total below 0.
        QTest::newRow("count below 0") << QByteArray("POST") << "stock/stok-adet-duzenle/urunSu05lt"
                                       << count("-1") << 400 << "Adet 0'dan küçük olamaz.";
        QTest::newRow("another product in the body")
            << QByteArray("POST") << ekle
            << QJsonObject{{"stokId", "urunPrtBar"}, {"depoId", "depoKdkAna"}, {"adet", "1"}} << 400
            << "Ürün numarası adresteki ürünle uyuşmuyor.";
        QTest::newRow("unknown product")
            << QByteArray("POST") << "stock/stok-adet-ekle/urunYok"
            << QJsonObject{{"depoId", "depoKdkAna"}, {"adet", "1"}} << 404 << "Ürün bulunamadı.";
        QTest::newRow("transfer to the same warehouse")
            << QByteArray("POST") << "stock/depolar-arasi-transfer/urunSu05lt"
            << QJsonObject{{"kaynakDepoId", "depoKdkAna"},
                           {"hedefDepoId", "depoKdkAna"},
                           {"adet", "1"}}
            << 400 << "Kaynak ve hedef depo aynı olamaz.";
        QTest::newRow("second price for one branch")
            << QByteArray("POST") << "stock/sube-ozel-fiyat-ekle/urunPrtBar"
            << QJsonObject{{"fiyat", 95}, {"branchId", "subeAtashr"}} << 409
            << "Bu şube için zaten özel fiyat tanımlı.";
        QTest::newRow("branch price for an unknown branch")
            << QByteArray("POST") << "stock/sube-ozel-fiyat-ekle/urunSu05lt"
            << QJsonObject{{"fiyat", 16}, {"branchId", "subeYok"}} << 400 << "Şube bulunamadı.";
        // The branch has no price for the new product yet; the two entries of the same request
        // clash with each other. Neither the product nor the first of the two prices may remain.
        QTest::newRow("second price for one branch on create")
            << QByteArray("POST") << "stock/add"
            << productBody({{"subeler", jsonText({QJsonObject{{"objectId", "subeMerkez"},
                                                              {"subeOzelFiyat", true},
                                                              {"subeOzelFiyatDeger", "40"}},
                                                  QJsonObject{{"objectId", "subeMerkez"},
                                                              {"subeOzelFiyat", true},
                                                              {"subeOzelFiyatDeger", "41"}}})}})
            << 409 << "Bu şube için zaten özel fiyat tanımlı.";
        QTest::newRow("empty warehouse name")
            << QByteArray("POST") << "stock/depo/ekle"
            << QJsonObject{{"name", " "}, {"branch", "subeMerkez"}} << 400
            << "Depo adı boş olamaz.";
        // The stored name is "Kadıköy Ana Depo", so names are compared without regard to case, and
        // the Turkish dotless ı has to match the capital I.
        QTest::newRow("warehouse name taken in the branch")
            << QByteArray("POST") << "stock/depo/ekle"
            << QJsonObject{{"name", "KADIKÖY ANA DEPO"}, {"branch", "subeMerkez"}} << 409
            << "Bu şubede aynı adlı bir depo var.";
        QTest::newRow("deleting a warehouse that holds stock")
            << QByteArray("DELETE") << "stock/depo/sil/depoKdkAna" << QJsonObject() << 409
            << "Stok bulunan depo silinemez.";
    }
    void refusals()
    {
        QFETCH(QByteArray, verb);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        QFETCH(QString, error);
        const auto before = counts();
        const HttpResult reply = send({verb, path, body});
        QCOMPARE(reply.status, status);
        // The default of true makes a missing "success" fail: the key has to be present and false,
        // not merely absent.
        QCOMPARE(reply.json["success"].toBool(true), false);
        QCOMPARE(reply.json["error"].toString(), error);
        QCOMPARE(counts(), before);
    }

    // Every operation leaves one movement with the warehouse's count after it; a count may go
    // below 0; comma and point read alike; the history lists them newest first.
    void countsAndRunningTotals()
    {
        const QString id = "urunKuruyms";
        // Runs one count operation on the product in Kadıköy's main warehouse and returns the
        // movement it answers. The quantity stays text, so that the tests can send it the way a
        // user types it.
        const auto op = [&](const char *endpoint, const char *adet) {
            return result({"POST",
                           "stock/" + QLatin1String(endpoint) + "/" + id,
                           {{"stokId", id}, {"depoId", "depoKdkAna"}, {"adet", adet}}});
        };
        // The seed leaves 12.5 here, so the totals run 15, 17.5 and then -2.5 after 20 are taken
        // out. "2,5" and "2.5" must add the same amount.
        QCOMPARE(op("stok-adet-ekle", "2,5")["totalMiktar"].toDouble(), 15.0);
        QCOMPARE(op("stok-adet-ekle", "2.5")["totalMiktar"].toDouble(), 17.5);
        const QJsonObject removed = op("stok-adet-cikar", "20");
        QCOMPARE(removed["totalMiktar"].toDouble(), -2.5);
        QCOMPARE(removed["direction"].toString(), QStringLiteral("out"));
        // Purchase price 200 a kilogram: 20 kg are worth 4 000.
        QCOMPARE(removed["totalPrice"].toDouble(), 4000.0);
        // Setting a count writes the difference as the movement: from -2.5 to 7.25 is 9.75
        // inwards. The spaces around the number are ignored.
        const QJsonObject set = op("stok-adet-duzenle", " 7,25 ");
        QCOMPARE(set["direction"].toString(), QStringLiteral("in"));
        QCOMPARE(set["quantity"].toDouble(), 9.75);
        QCOMPARE(set["totalMiktar"].toDouble(), 7.25);
        // Setting the count to what it already is still writes a movement, with quantity 0. It is
        // one of the seven that the history lists below.
        QCOMPARE(op("stok-adet-duzenle", "7.25")["quantity"].toDouble(), 0.0);
        QCOMPARE(op("stok-adet-duzenle", "0")["totalMiktar"].toDouble(), 0.0);
        QCOMPARE(depoCounts(id).value("depoKdkAna"), 0.0);
        QCOMPARE(result({"GET", "stock/detay/" + id})["product"]["netStokSayisi"].toDouble(), 0.0);

        const QJsonObject history =
            result({"GET", "stock/report/stok-gecmisi/" + id + "?limit=10&skip=0"});
        // The opening movement plus the six operations above. Each of them must appear, the one
        // that changed nothing included.
        QCOMPARE(history["totalCount"].toInt(), 7);
        QList<double> totals;
        QStringList types;
        // Collects the totals and types in the order of the answer, so the two comparisons below
        // also prove that the newest movement comes first. Read from the end, the totals retell
        // the test: 12.5, 15, 17.5, -2.5, 7.25, 7.25, 0.
        for (const QJsonValue &movement : history["items"].toArray()) {
            totals.append(movement["totalMiktar"].toDouble());
            types.append(movement["type"].toString());
            QCOMPARE(movement["depoAdi"].toString(), QStringLiteral("Kadıköy Ana Depo"));
            QCOMPARE(movement["nameSurname"].toString(), QStringLiteral("Ayşe Yılmaz"));
            QVERIFY(!movement["tarih"].toString().isEmpty());
        }
        QCOMPARE(totals, (QList<double>{0, 7.25, 7.25, -2.5, 17.5, 15, 12.5}));
        QCOMPARE(types, (QStringList{"set", "set", "set", "remove", "add", "add", "start"}));
        // Paging with the total.
        const QJsonObject second =
            result({"GET", "stock/report/stok-gecmisi/" + id + "?limit=3&skip=3"});
        // The total stays 7 on a later page. Skipping three leaves four, of which the limit takes
        // three, and the first of them is the removal that went to -2.5.
        QCOMPARE(second["totalCount"].toInt(), 7);
        QCOMPARE(second["items"].toArray().size(), 3);
        QCOMPARE(second["items"][0]["totalMiktar"].toDouble(), -2.5);
    }

    // A transfer writes the source's out and the target's in; the product's total stays.
    void transferBetweenWarehouses()
    {
        const QJsonObject moved = result({"POST",
                                          "stock/depolar-arasi-transfer/urunHavlu1",
                                          {{"stokId", "urunHavlu1"},
                                           {"kaynakDepoId", "depoKdkAna"},
                                           {"hedefDepoId", "depoAtsKafe"},
                                           {"adet", "3"}}});
        // The source goes from 20 to 17 and the target from nothing to 3. With the 5 already in
        // Ataşehir's main warehouse this is still 25, the total from before the transfer.
        QCOMPARE(moved["kaynak"]["totalMiktar"].toDouble(), 17.0);
        QCOMPARE(moved["hedef"]["totalMiktar"].toDouble(), 3.0);
        const auto byDepo = depoCounts("urunHavlu1");
        QCOMPARE(byDepo.value("depoKdkAna"), 17.0);
        QCOMPARE(byDepo.value("depoAtsKafe"), 3.0);
        QCOMPARE(byDepo.value("depoAtsAna"), 5.0);
        QCOMPARE(result({"GET", "stock/detay/urunHavlu1"})["product"]["netStokSayisi"].toDouble(),
                 25.0);
        // Ataşehir's movements: the seeded transfer-in and this one.
        const QJsonArray atasehir =
            items("stock/all/report/stok-gecmisleri?limit=50&skip=0&branchId=subeAtashr");
        // The newest movement of the branch is the incoming half of the transfer. The outgoing
        // half belongs to Kadıköy and must not show under this filter, which the loop below checks
        // for every row.
        QCOMPARE(atasehir.first()["depoAdi"].toString(), QStringLiteral("Ataşehir Kafe Deposu"));
        QCOMPARE(atasehir.first()["product"]["productName"].toString(),
                 QStringLiteral("Kulüp Havlusu"));
        for (const QJsonValue &movement : atasehir)
            QCOMPARE(movement["branchId"].toString(), QStringLiteral("subeAtashr"));
        // The products in the target warehouse.
        const QJsonArray inDepo =
            items("stock/depodaki-urunler?limit=20&skip=0&depoId=depoAtsKafe");
        QCOMPARE(testsupport::objectIds(inDepo), QStringList{"urunHavlu1"});
        // What came in, what went out and their difference are counted for this warehouse alone: 3
        // in, 0 out, 3 left. The product's stock elsewhere plays no part.
        QCOMPARE(inDepo[0]["girisStok"].toDouble(), 3.0);
        QCOMPARE(inDepo[0]["cikisStok"].toDouble(), 0.0);
        QCOMPARE(inDepo[0]["quantity"].toDouble(), 3.0);
    }

    // A price edit writes one row per price that moved; an unchanged save writes none; a branch
    // price writes its own row, seen under its branch only.
    void priceChangeRows()
    {
        const QString id = "urunSu05lt";
        // The return type is written out because a deduced one would drop the const, and
        // history(...)[0] would then use the array's non-const operator on a temporary.
        const auto history = [&](const QString &query) -> const QJsonArray {
            return items("stock/report/fiyat-gecmisi/" + id + "?limit=50&skip=0" + query);
        };
        const int seeded = history({}).size();
        QCOMPARE(seeded, 1);
        // Saves the product with its own barcode and a new sale price. The purchase price of 6 is
        // the one it already has, so just one row may follow, under the code "satis". The sale
        // price is sent as text with a comma and has to be read as 18.
        QJsonObject body = productBody({{"urunAdi", "Su 0,5 L"},
                                        {"barkod", "8690000000017"},
                                        {"vergiDahilSatisFiyat", "18,00"},
                                        {"vergiDahilAlisFiyat", 6}});
        QCOMPARE(send({"PATCH", "stock/edit/" + id, body}).status, 200);
        const QJsonArray rows = history({});
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0]["fiyat"].toDouble(), 18.0);
        QCOMPARE(rows[0]["oldPrice"].toDouble(), 15.0);
        // The change in percent of the old price: from 15 to 18 is 3 / 15, which is 20.
        QCOMPARE(rows[0]["oran"].toDouble(), 20.0);
        QCOMPARE(rows[0]["yon"].toString(), QStringLiteral("up"));
        QCOMPARE(rows[0]["code"].toString(), QStringLiteral("satis"));
        QCOMPARE(rows[0]["type"].toString(), QStringLiteral("update"));
        QCOMPARE(result({"GET", "stock/detay/" + id})["product"]["productPrice"].toDouble(), 18.0);
        // The same body again. A row is written when a price differs from the stored one, not
        // whenever the form is saved, so the history keeps its two rows.
        QCOMPARE(send({"PATCH", "stock/edit/" + id, body}).status, 200);
        QCOMPARE(history({}).size(), 2);

        // A branch price: listed with its branch record, a row under that branch only.
        QCOMPARE(send({"POST",
                       "stock/sube-ozel-fiyat-ekle/" + id,
                       {{"fiyat", 16.5}, {"branchId", "subeAtashr"}}})
                     .status,
                 200);
        const QJsonArray prices = results("stock/stok-sube-fiyatlari/" + id);
        QCOMPARE(prices.size(), 1);
        QCOMPARE(prices[0]["branchPrice"].toDouble(), 16.5);
        QCOMPARE(prices[0]["branch"]["branchName"].toString(), QStringLiteral("Ataşehir Şube"));
        // Under Ataşehir the history shows the product's two rows and the branch's own row; under
        // the other branch only the two. The product's price changes concern every branch, a
        // branch price only its own.
        QCOMPARE(history("&branchId=subeAtashr").size(), 3);
        QCOMPARE(history("&branchId=subeMerkez").size(), 2);
        QCOMPARE(row(items("stock/urunler?limit=50&skip=0&branch=subeAtashr"), id)["branchPrice"]
                     .toDouble(),
                 16.5);
        const QJsonArray club = items("stock/all/report/stok-fiyat-degisimleri?limit=50&skip=0");
        // Five seeded rows in the whole club, plus the sale price and the branch price written
        // above. The newest row comes first and carries the name that the edit gave the product.
        QCOMPARE(club.size(), 5 + 2);
        QCOMPARE(club[0]["product"]["productName"].toString(), QStringLiteral("Su 0,5 L"));
        QCOMPARE(items("stock/all/report/stok-fiyat-degisimleri?limit=50&skip=0&branch=subeMerkez")
                     .size(),
                 5); // the seeded Ataşehir price and the new one are left out

        // Deleting it: the branch sells at the product's price again.
        QCOMPARE(send({"DELETE", "stock/sube-ozel-fiyat-sil/" + prices[0]["objectId"].toString()})
                     .status,
                 200);
        QVERIFY(results("stock/stok-sube-fiyatlari/" + id).isEmpty());
        // The newest row under the branch reads 18, the product's price, and no longer the 16.5 of
        // the deleted branch price.
        QCOMPARE(history("&branchId=subeAtashr")[0]["fiyat"].toDouble(), 18.0);
        // `prices` was read before the deletion, so it still holds the old id. Deleting the same
        // price twice is answered 404, not as a second success.
        QCOMPARE(send({"DELETE", "stock/sube-ozel-fiyat-sil/" + prices[0]["objectId"].toString()})
                     .status,
                 404);
    }

    // The create form: prepare lists, a product with openings and a branch price, then its
    // detail, warehouses and prices.
    void createWithOpeningsAndBranchPrices()
    {
        const QJsonObject prepare = result({"GET", "stock/add-prepare"});
        // An empty list would leave the form without a choice, so each one needs at least one
        // entry, and every entry has to name its class.
        for (const char *list : {"categories", "brands", "currencyItems", "units", "depolar"}) {
            QVERIFY2(!prepare[QLatin1String(list)].toArray().isEmpty(), list);
            for (const QJsonValue &entry : prepare[QLatin1String(list)].toArray())
                QVERIFY2(entry.toObject().contains("__className"), list);
        }
        QCOMPARE(row(prepare["units"].toArray(), "C62")["primary"].toBool(), true);
        QCOMPARE(row(prepare["currencyItems"].toArray(), "dovizTRY")["currencyIcon"].toString(),
                 QStringLiteral("₺"));
        QVERIFY(row(prepare["currencyItems"].toArray(), "dovizTRY")["mainCurrency"].toBool());

        // Two entries are meant to be passed over: the warehouse with an empty opening gets no
        // movement, and the branch with "subeOzelFiyat" false gets no price. The checks below
        // therefore expect two movements and one price from five entries.
        const QJsonObject body = productBody(
            {{"unitCode", "KGM"},
             {"vergiOran", "1"},
             {"depolar",
              jsonText({QJsonObject{{"objectId", "depoKdkAna"}, {"baslangicStokAdeti", "4,5"}},
                        QJsonObject{{"objectId", "depoAtsAna"}, {"baslangicStokAdeti", ""}},
                        QJsonObject{{"objectId", "depoAtsKafe"}, {"baslangicStokAdeti", "2"}}})},
             {"subeler",
              jsonText({QJsonObject{{"objectId", "subeMerkez"}, {"subeOzelFiyat", false}},
                        QJsonObject{{"objectId", "subeAtashr"},
                                    {"subeOzelFiyat", true},
                                    {"subeOzelFiyatDeger", "47,5"}}})}});
        const QString id = result({"POST", "stock/add", body})["objectId"].toString();
        QVERIFY(!id.isEmpty());
        const QJsonObject product = result({"GET", "stock/detay/" + id})["product"].toObject();
        QCOMPARE(product["productName"].toString(), QStringLiteral("Enerji İçeceği"));
        QCOMPARE(product["unitCode"].toString(), QStringLiteral("KGM"));
        QCOMPARE(product["tax"].toInt(), 1);
        // The price is kept as it was sent. The rate was changed to 1 percent, and a value worked
        // out from the 40 without tax would have been 40.4.
        QCOMPARE(product["productPrice"].toDouble(), 44.0);
        // The openings 4.5 and 2 added up. "baslangicStokAdet" is the same sum here because
        // nothing has moved since the product was created.
        QCOMPARE(product["netStokSayisi"].toDouble(), 6.5);
        QCOMPARE(product["baslangicStokAdet"].toDouble(), 6.5);
        QCOMPARE(product["usingModules"].toArray(), QJsonArray{"market"});
        const auto byDepo = depoCounts(id);
        QCOMPARE(byDepo.value("depoKdkAna"), 4.5);
        QCOMPARE(byDepo.value("depoAtsAna"), 0.0);
        QCOMPARE(byDepo.value("depoAtsKafe"), 2.0);
        const QJsonArray prices = results("stock/stok-sube-fiyatlari/" + id);
        QCOMPARE(prices.size(), 1);
        QCOMPARE(prices[0]["branchId"].toString(), QStringLiteral("subeAtashr"));
        QCOMPARE(prices[0]["branchPrice"].toDouble(), 47.5);
        const QJsonArray history = items("stock/report/stok-gecmisi/" + id + "?limit=10&skip=0");
        // One "start" movement per opening that was filled in; the warehouse left empty has none.
        QCOMPARE(history.size(), 2);
        for (const QJsonValue &movement : history)
            QCOMPARE(movement["type"].toString(), QStringLiteral("start"));
        // The search field finds it at once.
        QCOMPARE(testsupport::objectIds(results("stock/urun-ara?str=enerji")), QStringList{id});
        QCOMPARE(result({"GET", "stock/edit-prepare/" + id})["product"]["objectId"].toString(), id);
    }

    // A search row carries what a document line takes over, and a branch's own price when the
    // search names the branch.
    void searchRowsCarryTheLinesPrices_data()
    {
        // "branchPrice" is filled in every case: it falls back to the product's 85.5 when no
        // branch is named or the branch has no price of its own. "samePrice" says which of the two
        // it is.
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("samePrice");
        QTest::addColumn<double>("branchPrice");
        QTest::newRow("no branch") << "str=protein" << true << 85.5;
        QTest::newRow("a branch without its own price")
            << "str=protein&branch=subeMerkez" << true << 85.5;
        QTest::newRow("a branch with its own price")
            << "str=protein&branch=subeAtashr" << false << 90.0;
    }
    void searchRowsCarryTheLinesPrices()
    {
        QFETCH(QString, query);
        QFETCH(bool, samePrice);
        QFETCH(double, branchPrice);
        const QJsonArray rows = results("stock/urun-ara?" + query);
        QCOMPARE(testsupport::objectIds(rows), QStringList{"urunPrtBar"});
        // This local hides the helper row() for the rest of the test. The objectIds check before
        // it makes sure that there is a first row to take.
        const QJsonObject row = rows.first().toObject();
        QCOMPARE(row["productPrice"].toDouble(), 85.5);
        QCOMPARE(row["productAlisFiyat"].toDouble(), 42.0);
        QCOMPARE(row["tax"].toDouble(), 10.0);
        QCOMPARE(row["currency"].toString(), QStringLiteral("dovizTRY"));
        QCOMPARE(row["stokKontrol"].toBool(), true);
        QCOMPARE(row["unitCode"].toString(), QStringLiteral("C62"));
        QCOMPARE(row["samebranchprice"].toBool(), samePrice);
        QCOMPARE(row["branchPrice"].toDouble(), branchPrice);
    }

    // Warehouse upkeep: add, rename, delete an empty one (it leaves the lists, its history keeps
    // its name).
    void warehouseUpkeep()
    {
        const QString id =
            result({"POST",
                    "stock/depo/ekle",
                    {{"name", "Havuz Deposu"}, {"branch", "subeMerkez"}}})["objectId"]
                .toString();
        // The six seeded warehouses and the new one.
        QCOMPARE(results("stock/depo/list").size(), 7);
        // One save changes both the name and the branch, and the list has to show the name of the
        // new branch afterwards.
        QCOMPARE(send({"PATCH",
                       "stock/depo/guncelle/" + id,
                       {{"name", "Havuz Yedek"}, {"branch", "subeAtashr"}}})
                     .status,
                 200);
        QCOMPARE(row(results("stock/depo/list"), id)["subeadi"].toString(),
                 QStringLiteral("Ataşehir Şube"));
        result({"POST", "stock/stok-adet-ekle/urunSu05lt", {{"depoId", id}, {"adet", "1"}}});
        // One piece of stock is enough to block the deletion. After it is taken out the warehouse
        // counts as empty, although its two movements remain.
        QCOMPARE(send({"DELETE", "stock/depo/sil/" + id}).status, 409);
        result({"POST", "stock/stok-adet-cikar/urunSu05lt", {{"depoId", id}, {"adet", "1"}}});
        QCOMPARE(send({"DELETE", "stock/depo/sil/" + id}).status, 200);
        QCOMPARE(results("stock/depo/list").size(), 6);
        QVERIFY(!depoCounts("urunSu05lt").contains(id));
        // A deleted warehouse is answered like one that never existed, with the same text. Nothing
        // is written, so the newest movement in the check after this is still the removal from
        // before the deletion.
        QCOMPARE(send({"POST", "stock/stok-adet-ekle/urunSu05lt", {{"depoId", id}, {"adet", "1"}}})
                     .json["error"]
                     .toString(),
                 QStringLiteral("Depo bulunamadı."));
        QCOMPARE(
            items("stock/report/stok-gecmisi/urunSu05lt?limit=1&skip=0")[0]["depoAdi"].toString(),
            QStringLiteral("Havuz Yedek"));
    }

    // Each path that moves stock keeps the stored figure of the product in the warehouse equal
    // to the sum of its movements, in the movement's transaction: the seeding, the count routes,
    // a transfer, a product's openings and the till's sales; a refused or repeated sale changes
    // nothing. The routes answer the same counts.
    void storedCountsFollowEveryMovement()
    {
        // The seeded figures have to be right before any step, or a later failure would be blamed
        // on the wrong operation.
        figuresMatchTheMovements(QStringLiteral("seeding"));
        const auto countCall = [](const char *endpoint, const QString &id, const char *depo,
                                  const char *adet) {
            return Call{"POST", "stock/" + QLatin1String(endpoint) + "/" + id,
                        QJsonObject{{"stokId", id}, {"depoId", depo}, {"adet", adet}}};
        };
        // One operation with the status and the number of movements it must add. A refused or
        // repeated sale adds 0, and a transfer or a sale with two lines adds 2.
        struct Step
        {
            const char *name;
            Call call;
            int status;
            qint64 newMovements;
        };
        const QJsonObject opening = productBody(
            {{"depolar",
              jsonText({QJsonObject{{"objectId", "depoKdkAna"}, {"baslangicStokAdeti", "4,5"}},
                        QJsonObject{{"objectId", "depoAtsKafe"}, {"baslangicStokAdeti", "2"}}})}});
        const QList<Step> steps{
            {"an added count", countCall("stok-adet-ekle", "urunKuruyms", "depoKdkAna", "2,5"), 200,
             1},
            {"a count taken below zero",
             countCall("stok-adet-cikar", "urunSu05lt", "depoKdkAna", "1000"), 200, 1},
            {"a set count", countCall("stok-adet-duzenle", "urunHavlu1", "depoKdkAna", "7,25"), 200,
             1},
            {"a count set to what it is",
             countCall("stok-adet-duzenle", "urunHavlu1", "depoKdkAna", "7.25"), 200, 1},
            {"a transfer",
             {"POST",
              "stock/depolar-arasi-transfer/urunHavlu1",
              {{"stokId", "urunHavlu1"},
               {"kaynakDepoId", "depoKdkAna"},
               {"hedefDepoId", "depoAtsKafe"},
               {"adet", "3"}}},
             200,
             2},
            {"a product with openings", {"POST", "stock/add", opening}, 200, 2},
            {"a till sale",
             {"POST", "norvik-market-panel/satis",
              tillSale("sayim-1", {{"urunSu05lt", 2, 15}, {"urunHavlu1", 0.5, 100}}, 80)},
             200,
             2},
            {"the same sale again",
             {"POST", "norvik-market-panel/satis",
              tillSale("sayim-1", {{"urunSu05lt", 2, 15}, {"urunHavlu1", 0.5, 100}}, 80)},
             200,
             0},
            {"a sale refused after its goods left (an empty wallet)",
             {"POST", "norvik-market-panel/satis",
              tillSale("sayim-2", {{"urunSu05lt", 1, 15}}, 15, "sanal_kredi", "musteri007")},
             400,
             0},
            {"a sale of a product that is not there",
             {"POST", "norvik-market-panel/satis",
              tillSale("sayim-3", {{"urunSu05lt", 1, 15}, {"urunYok", 1, 10}}, 25)},
             404,
             0},
            {"a sale paid over its total",
             {"POST", "norvik-market-panel/satis",
              tillSale("sayim-5", {{"urunSu05lt", 1, 15}}, 99)},
             400,
             0},
            {"one product on two lines",
             {"POST", "norvik-market-panel/satis",
              tillSale("sayim-4", {{"urunSu05lt", 1, 15}, {"urunSu05lt", 3, 15}}, 60)},
             200,
             2},
        };
        for (const Step &step : steps) {
            // Measured anew for each step, so the expected number is what this step adds and not a
            // running count.
            const qint64 before = store().count(kDemo, QStringLiteral("StokHareket"));
            const HttpResult reply = send(step.call);
            // The outer QByteArray turns the joined text into a real byte array, whatever type the
            // + yields, so that constData() can be called on it. The first wrong status ends the
            // test, because the steps after it depend on this one.
            QVERIFY2(reply.status == step.status,
                     QByteArray(QByteArray(step.name) + " " + reply.body).constData());
            QCOMPARE(store().count(kDemo, QStringLiteral("StokHareket")) - before,
                     step.newMovements);
            // Checked after refused sales too: a sale that fails halfway has to give back its
            // goods, its figure and its movement number, or the sums or the numbering no longer
            // fit.
            figuresMatchTheMovements(QString::fromLatin1(step.name));
        }
    }

    // A club stored before the figures existed (or whose figures were lost) answers the sums of
    // its movements; its first movement writes the figures, numbered on from its movements.
    void countsOfAClubFromBeforeTheFigures()
    {
        // Writes one numbered movement first. The movement after the figures are gone must then
        // continue from that number, not only from the seeded ones.
        QVERIFY(result({"POST",
                        "stock/stok-adet-ekle/urunSu05lt",
                        {{"depoId", "depoKdkAna"}, {"adet", "5"}}})
                    .contains("totalMiktar"));
        // The counts as answered from the stored figures. They are compared below with those
        // answered once the figures have been removed.
        const QHash<QString, double> counted = depoCounts("urunSu05lt");
        for (const QString &className :
             {QStringLiteral("StokSayim"), QStringLiteral("StokSayac")}) {
            for (const Record &record : store().list(kDemo, className, {.limit = 100000}))
                QVERIFY(store().remove(kDemo, className, record.objectId));
        }
        // Makes sure that the removal worked. If the figures were still there, the comparison
        // after it would not reach the case of a club without them.
        QVERIFY(!stockcounts::built(store(), kDemo));
        QCOMPARE(depoCounts("urunSu05lt"), counted);
        // The 240 of the seed and the 5 just added, now summed from the movements. The product
        // list and the warehouse report both have to manage without figures.
        QCOMPARE(row(items("stock/urunler?limit=50&skip=0"), "urunSu05lt")["quantity"].toDouble(),
                 240.0 + 5);

        const QJsonObject moved = result({"POST",
                                          "stock/stok-adet-cikar/urunSu05lt",
                                          {{"depoId", "depoKdkAna"}, {"adet", "1"}}});
        // The running total starts from the summed movements and not from 0: 150 + 5 is 155, and
        // taking out one leaves 154.
        QCOMPARE(moved["totalMiktar"].toDouble(), counted.value("depoKdkAna") - 1);
        // Also proves that the figures exist again, for every product and warehouse and not only
        // for the one that moved.
        figuresMatchTheMovements(QStringLiteral("the first movement after"));
    }

    // Purchases and sales of a product, with the branch and the person named, filtered by the
    // branch under the key each report uses.
    void purchasesAndSales()
    {
        // The sales report takes the branch as "branch", the purchases report as "branchId". The
        // empty answer for Ataşehir below shows that the filter is applied and not ignored.
        const QJsonArray sales =
            items("stock/report/satislar/urunSu05lt?limit=20&skip=0&branch=subeMerkez");
        QCOMPARE(sales.size(), 1);
        QCOMPARE(sales[0]["adet"].toDouble(), 10.0);
        QCOMPARE(sales[0]["subeAdi"].toString(), QStringLiteral("Kadıköy Merkez Şube"));
        QVERIFY(!sales[0]["uname"].toString().isEmpty());
        QVERIFY(
            items("stock/report/satislar/urunSu05lt?limit=20&skip=0&branch=subeAtashr").isEmpty());
        QCOMPARE(
            items("stock/report/alislar/urunPrtBar?limit=20&skip=0&branchId=subeAtashr").size(), 1);
        // A date that cannot be read is refused. Ignoring it would return the whole history as if
        // it were the period asked for.
        QCOMPARE(send({"GET", "stock/report/alislar/urunPrtBar?startDate=gecersiz"}).status, 400);
    }
};

// Supplies main() with an application object and runs the private slots as tests. The include
// after it is needed because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TestStockRoutes)
#include "tst_stock_routes.moc"
