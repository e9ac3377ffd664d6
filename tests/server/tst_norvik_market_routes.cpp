// The stand-in's till routes ("norvik-market-panel"): the start-up data of each demo cashier,
// product lookups by barcode (a product without one is found by no code), a sale booked once
// per order key with its stock, money and ledger, an RFID close paid by the card holder, the
// coupons, the customer balance in the server's sign, the refusals that write nothing, a basket
// paid with the mobile QR, a wallet in debit that stops only wallet shares, the wallet share on
// the sale's statement row, and a posted session token that is stored nowhere.

#include "standin/ledger.h"
#include "standin/record_store.h"
#include "standin/texts.h"
#include "standin/wallet_ledger.h"
#include "standin/write_transaction.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace testsupport;
using namespace standin;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kMp = QStringLiteral("norvik-market-panel/");
const QString kAdminKasiyer = QStringLiteral("kasiyerAdmin1");
const QString kStaffKasiyer = QStringLiteral("kasiyerPersonel1");
const QString kCardNumber = QStringLiteral("0009876543");

const QStringList kWrittenClasses{
    QStringLiteral("MarketSatis"),       QStringLiteral("StokHareket"),
    QStringLiteral("UrunSatis"),         QStringLiteral("FinansHareket"),
    QStringLiteral("LedgerPosting"),     QStringLiteral("WalletPosting"),
    QStringLiteral("MarketPuanHareket"), QStringLiteral("MarketKupon"),
};

QJsonObject line(const QString &productId, double amount, double price,
                 const QJsonValue &kupon = QJsonValue::Null, bool gift = false)
{
    return {{"uuid", QString("u-" + productId)},
            {"product", QJsonObject{{"objectId", productId}}},
            {"amount", amount},
            {"price", price},
            {"tax", 10},
            {"discount", 0},
            {"originalPrice", price},
            {"discountRate", 0},
            {"giftProductId", productId},
            {"isGift", gift},
            {"kupon", kupon},
            {"branch", QJsonValue::Null},
            {"depo", QJsonValue::Null}};
}

QJsonObject payment(const QString &type, double price)
{
    return {{"type", type},
            {"price", price},
            {"subType", ""},
            {"direction", "in"},
            {"kupon", QJsonValue::Null}};
}

struct Sale
{
    QString orderKey = QStringLiteral("order-1");
    QString kasiyer = kAdminKasiyer;
    QJsonArray items;
    QJsonArray payments;
    QString cari;
    QString op = QStringLiteral("complete");
    QString rfidNo;
    QString indirimKuponu;
    QJsonObject accountModel{
        {"accountNo", kDemo}, {"accountName", "Demo"}, {"userData", QJsonObject()}};

    QJsonObject body() const
    {
        const QJsonValue cariJson = cari.isEmpty() ? QJsonValue(QJsonValue::Null)
                                                   : QJsonValue(QJsonObject{{"objectId", cari}});
        const QJsonValue kupon =
            indirimKuponu.isEmpty()
                ? QJsonValue(QJsonValue::Null)
                : QJsonValue(QJsonObject{
                      {"objectId", indirimKuponu}, {"kod", "X"}, {"type", "cartdiscount"}});
        return {{"accountModel", accountModel},
                {"accountNo", kDemo},
                {"cartModel", QJsonObject{{"items", items},
                                          {"payments", payments},
                                          {"cari", cariJson},
                                          {"branch", QJsonValue::Null},
                                          {"urunKuponlari", QJsonArray()},
                                          {"indirimKuponu", kupon}}},
                {"time", "2026-12-18T10:00:00.000"},
                {"op", op},
                {"source", "market"},
                {"staffId", "userAdmin1"},
                {"orderKey", orderKey},
                {"rfidNo", rfidNo.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(rfidNo)},
                {"sunucuDurumu", "no"},
                {"backgroundToken", QJsonValue::Null},
                {"selectedKasiyerId", kasiyer}};
    }
};

} // namespace

class TestNorvikMarketRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;
    StandinClient m_staff;

    RecordStore &store() { return m_standin->store(); }

    QUrl url(const QString &path) const { return m_standin->tenantUrl(path); }
    HttpResult get(StandinClient &client, const QString &path)
    {
        return client.sendNow("GET", url(kMp + path));
    }
    HttpResult post(StandinClient &client, const QString &path, const QJsonObject &body)
    {
        return client.sendNow("POST", url(kMp + path), body);
    }
    HttpResult sell(const Sale &sale, StandinClient *client = nullptr)
    {
        return post(client ? *client : m_admin, QStringLiteral("satis"), sale.body());
    }

    QHash<QString, qint64> counts()
    {
        QHash<QString, qint64> result;
        for (const QString &className : kWrittenClasses)
            result.insert(className, store().count(kDemo, className));
        return result;
    }
    double depoCount(const QString &productId, const QString &depoId)
    {
        const HttpResult reply =
            m_admin.sendNow("GET", url("stock/report/depo-durumlari/" + productId));
        for (const QJsonValue &depo : reply.json.value("results").toArray()) {
            if (depo["objectId"].toString() == depoId)
                return depo["netStok"].toDouble();
        }
        return -1;
    }
    //! The demo club's card of `musteri007` (seeded, its number stored only as a hash).
    void defineCard()
    {
        QVERIFY(!store()
                     .list(kDemo, QStringLiteral("RfidKart"),
                           {.equals = {{QStringLiteral("userId"), QStringLiteral("musteri007")},
                                       {QStringLiteral("active"), true}}})
                     .isEmpty());
    }
    qint64 debt(const QString &memberId)
    {
        return ledger::memberDebtKurus(store(), kDemo, memberId);
    }

private slots:
    void init()
    {
        QVERIFY(startStandinWithAdmin(m_standin, m_admin));
        m_staff.setSessionToken(m_standin->createSession(kDemo, StandinFixture::kStaffUserId));
    }
    void cleanup() { m_standin.reset(); }

    // Each demo user gets the cashier accounts it may use (the administrator every one), with
    // names and the warehouse; products carry their group, a product without a barcode has no
    // barcode key, and the group links name real products.
    void startup()
    {
        HttpResult reply = get(m_admin, "device-startup?lastQueryDate=&allProduct=true");
        QCOMPARE(reply.status, 200);
        QJsonObject result = reply.json.value("result").toObject();
        QCOMPARE(
            objectIds(result["kasiyer"].toArray()),
            (QStringList{kAdminKasiyer, kStaffKasiyer, "kasiyerSubeMerkez", "kasiyerSubeBostnc"}));
        const QJsonObject own = result["kasiyer"].toArray().first().toObject();
        QCOMPARE(own["kasaAdi"].toString(), QStringLiteral("Merkez Kasa"));
        QCOMPARE(own["depo"]["objectId"].toString(), QStringLiteral("depoKdkAna"));
        QCOMPARE(own["__className"].toString(), QStringLiteral("MarketKasiyer"));
        QVERIFY(own["kkTahsilat"].toBool());
        // Every flag the back office stores is listed, "puanKullanimi" too (it was left out).
        QCOMPARE(own["puanKullanimi"], QJsonValue(true));
        for (const QJsonValue &entry : result["kasiyer"].toArray()) {
            if (entry["objectId"].toString() == QLatin1String("kasiyerSubeMerkez")) {
                QCOMPARE(entry["puanKullanimi"], QJsonValue(true));
                QCOMPARE(entry["sanalCuzdanTahsilat"], QJsonValue(false));
            }
        }

        QHash<QString, QJsonObject> products;
        for (const QJsonValue &row : result["products"].toArray())
            products.insert(row["objectId"].toString(), row.toObject());
        QVERIFY(products.contains("urunSu05lt"));
        QCOMPARE(products["urunSu05lt"]["productGroupId"].toString(), QStringLiteral("grupIcecek"));
        QCOMPARE(products["urunSu05lt"]["productPrice"].toDouble(), 15.0);
        QVERIFY(products.contains("urunKuruyms"));
        QVERIFY(!products["urunKuruyms"].contains("productBarcode"));
        QVERIFY(!result["groups"].toArray().isEmpty());
        for (const QJsonValue &link : result["kategoriProducts"].toArray())
            QVERIFY(products.contains(link["productId"].toString()));

        reply = get(m_staff, "device-startup?lastQueryDate=&allProduct=false");
        QCOMPARE(reply.status, 200);
        result = reply.json.value("result").toObject();
        QCOMPARE(objectIds(result["kasiyer"].toArray()), QStringList{kStaffKasiyer});
        const QJsonObject cashOnly = result["kasiyer"].toArray().first().toObject();
        QVERIFY(cashOnly["nakitTahsilat"].toBool());
        QVERIFY(!cashOnly["kkTahsilat"].toBool());
        QCOMPARE(cashOnly["puanKullanimi"], QJsonValue(false));
    }

    // Points are paid under the account's own points flag, whatever its wallet flag says: a
    // cashier with the wallet but not the points is refused (and nothing is written), one with
    // the points but not the wallet sells.
    void pointsNeedThePointsFlag()
    {
        const auto sale = [this](const QString &orderKey) {
            Sale points;
            points.orderKey = orderKey;
            points.kasiyer = kStaffKasiyer;
            points.cari = QStringLiteral("musteri001");
            points.items = {line("urunSu05lt", 1, 15)};
            points.payments = {payment("puan", 5), payment("nakit", 10)};
            return sell(points, &m_staff);
        };
        store().update(kDemo, QStringLiteral("MarketKasiyer"), kStaffKasiyer,
                       {{"sanalCuzdanTahsilat", true}, {"puanKullanimi", false}});
        const auto before = counts();
        HttpResult reply = sale(QStringLiteral("puan-1"));
        QCOMPARE(reply.status, 403);
        QCOMPARE(reply.json.value("error").toString(),
                 QStringLiteral("Puan ile tahsilat yetkiniz yok."));
        QCOMPARE(counts(), before);

        store().update(kDemo, QStringLiteral("MarketKasiyer"), kStaffKasiyer,
                       {{"sanalCuzdanTahsilat", false}, {"puanKullanimi", true}});
        reply = sale(QStringLiteral("puan-2"));
        QVERIFY2(reply.status == 200, reply.body.constData());
    }

    // A code finds its product with its count; "non" and codes nobody carries find nothing,
    // so a product without a barcode is never sold by scanning.
    void barcodeLookup()
    {
        HttpResult reply = get(m_admin, "get-product-with-barcode/8690000000017");
        QCOMPARE(reply.status, 200);
        const QJsonObject product = reply.json.value("result").toObject();
        QCOMPARE(product["objectId"].toString(), QStringLiteral("urunSu05lt"));
        QVERIFY(product["netStokSayisi"].isDouble());
        QCOMPARE(product["productBarcode"].toString(), QStringLiteral("8690000000017"));
        for (const QString &code :
             {QStringLiteral("non"), QStringLiteral("123"), QStringLiteral("a%2Fb")}) {
            reply = get(m_admin, "get-product-with-barcode/" + code);
            QCOMPARE(reply.status, 404);
            QVERIFY(!reply.json.value("error").toString().isEmpty());
        }
        reply = get(m_admin, "get-product-with-id/urunKuruyms");
        QCOMPARE(reply.status, 200);
        QVERIFY(!reply.json.value("result").toObject().contains("productBarcode"));
    }

    // The same order key twice books once and answers the first result; the goods leave the
    // cashier's warehouse and the cash goes to its register.
    void oneKeyBooksOnce()
    {
        Sale sale;
        sale.orderKey = QStringLiteral("tekrar-1");
        sale.items = {line("urunSu05lt", 2, 15)};
        sale.payments = {payment("nakit", 30)};
        const double before = depoCount("urunSu05lt", "depoKdkAna");
        const auto start = counts();

        const HttpResult first = sell(sale);
        QVERIFY2(first.status == 200, first.body.constData());
        const HttpResult second = sell(sale);
        QCOMPARE(second.status, 200);
        QCOMPARE(second.json.value("result")["objectId"], first.json.value("result")["objectId"]);

        const auto after = counts();
        QCOMPARE(after["MarketSatis"], start["MarketSatis"] + 1);
        QCOMPARE(after["StokHareket"], start["StokHareket"] + 1);
        QCOMPARE(after["FinansHareket"], start["FinansHareket"] + 1);
        QCOMPARE(depoCount("urunSu05lt", "depoKdkAna"), before - 2);
        const QList<Record> movements =
            store().list(kDemo, "FinansHareket",
                         {.equals = {{"source", "market"},
                                     {"saleId", first.json.value("result")["objectId"].toString()}},
                          .limit = 100});
        QCOMPARE(movements.size(), 1);
        QCOMPARE(movements.first().fields["kasaId"].toString(), QStringLiteral("kasaMerkez1"));
        QCOMPARE(movements.first().fields["meblag"].toDouble(), 30.0);
    }

    // A card read at the till pays from its holder: the answer names the holder and the balance
    // left; the holder's wallet being empty, the sale stays on the holder's account.
    void rfidClose()
    {
        defineCard();
        const qint64 debtBefore = debt("musteri007");
        Sale sale;
        sale.orderKey = QStringLiteral("rfid-1");
        sale.op = QStringLiteral("rfid");
        sale.rfidNo = kCardNumber;
        sale.items = {line("urunPrtBar", 1, 85.5)};
        const HttpResult reply = sell(sale);
        QVERIFY2(reply.status == 200, reply.body.constData());
        const QJsonObject result = reply.json.value("result").toObject();
        QCOMPARE(result["customer"]["nameSurname"].toString(), QStringLiteral("Selin Koç"));
        QCOMPARE(result["bakiye"].toDouble(), 0.0);
        QCOMPARE(debt("musteri007") - debtBefore, qint64(8550));

        sale.orderKey = QStringLiteral("rfid-2");
        sale.rfidNo = QStringLiteral("111");
        QCOMPARE(sell(sale).status, 404);
    }

    // Coupons: the query answers an unused one and refuses a used or unknown code; an owned
    // coupon goes with its owner only and is used once.
    void coupons()
    {
        HttpResult reply =
            post(m_admin, "kupon-sorgula", {{"kod", "indirim10"}, {"cari", QJsonValue::Null}});
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.json.value("result")["kupon"]["type"].toString(),
                 QStringLiteral("cartdiscount"));
        QCOMPARE(reply.json.value("result")["kupon"]["parametreler"]["rate"].toDouble(), 10.0);
        reply = post(m_admin, "kupon-sorgula", {{"kod", "HEDIYESU"}, {"cari", QJsonValue::Null}});
        QCOMPARE(reply.json.value("result")["kupon"]["product"].toString(),
                 QStringLiteral("urunSu05lt"));
        QCOMPARE(post(m_admin, "kupon-sorgula", {{"kod", "ESKI20"}}).status, 409);
        QCOMPARE(post(m_admin, "kupon-sorgula", {{"kod", "YOK"}}).status, 404);

        Sale sale;
        sale.orderKey = QStringLiteral("kupon-1");
        sale.items = {line("urunSu05lt", 1, 12.75)};
        sale.payments = {payment("nakit", 12.75)};
        sale.indirimKuponu = QStringLiteral("kuponZeynep15");
        const HttpResult notOwner = sell(sale);
        QCOMPARE(notOwner.status, 409);
        QVERIFY(!notOwner.json.value("error").toString().isEmpty());

        sale.orderKey = QStringLiteral("kupon-2");
        sale.cari = QStringLiteral("musteri001");
        QCOMPARE(sell(sale).status, 200);
        QVERIFY(store().get(kDemo, "MarketKupon", "kuponZeynep15")->fields["used"].toBool());
        QCOMPARE(post(m_admin, "kupon-sorgula", {{"kod", "ZEYNEP15"}}).status, 409);

        // A gift line needs its free-product coupon and costs nothing.
        Sale gift;
        gift.orderKey = QStringLiteral("kupon-3");
        gift.items = {line("urunSu05lt", 1, 0, QJsonObject{{"objectId", "kuponHediyeSu"}}, true)};
        QCOMPARE(sell(gift).status, 200);
        gift.orderKey = QStringLiteral("kupon-4");
        gift.items = {line("urunPrtBar", 1, 0, QJsonObject{{"objectId", "kuponIndirim10"}}, true)};
        QCOMPARE(sell(gift).status, 400);
    }

    // Every refusal is a 4xx with a Turkish text, and writes nothing.
    void refusals_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("status");
        QTest::newRow("another's cashier account") << 0 << 403;
        QTest::newRow("card without its flag") << 1 << 403;
        QTest::newRow("walk-in sale not covered") << 2 << 400;
        QTest::newRow("wallet above the credit") << 3 << 400;
        QTest::newRow("points above the balance") << 4 << 400;
        QTest::newRow("wallet without a customer") << 5 << 400;
        QTest::newRow("no cashier account") << 6 << 400;
        QTest::newRow("empty cart") << 7 << 400;
        QTest::newRow("rest on account without its flag") << 8 << 403;
        QTest::newRow("more paid than owed") << 9 << 400;
    }
    void refusals()
    {
        QFETCH(int, which);
        QFETCH(int, status);
        Sale sale;
        sale.orderKey = QStringLiteral("red-%1").arg(which);
        sale.items = {line("urunSu05lt", 1, 15)};
        sale.payments = {payment("nakit", 15)};
        StandinClient *client = &m_admin;
        const qint64 credit = wallet::balanceKurus(store(), kDemo, "musteri001");
        switch (which) {
        case 0:
            client = &m_staff;
            break;
        case 1:
            client = &m_staff;
            sale.kasiyer = kStaffKasiyer;
            sale.payments = {payment("kk", 15)};
            break;
        case 2:
            sale.payments = {payment("nakit", 14.99)};
            break;
        case 3:
            sale.cari = "musteri001";
            sale.items = {line("urunHavlu1", 2, 250)};
            sale.payments = {payment("sanal_kredi", double(credit + 1) / 100)};
            break;
        case 4:
            sale.cari = "musteri001";
            sale.items = {line("urunHavlu1", 1, 250)};
            sale.payments = {payment("puan", 100.01)};
            break;
        case 5:
            sale.payments = {payment("sanal_kredi", 15)};
            break;
        case 6:
            sale.kasiyer.clear();
            break;
        case 7:
            sale.items = {};
            break;
        case 8:
            client = &m_staff;
            sale.kasiyer = kStaffKasiyer;
            sale.cari = "musteri003";
            sale.payments = {payment("nakit", 5)};
            break;
        case 9:
            sale.payments = {payment("nakit", 20)};
            break;
        }
        const auto before = counts();
        const HttpResult reply = sell(sale, client);
        QCOMPARE(reply.status, status);
        QVERIFY(reply.json.value("error").toString().size() > 5);
        QVERIFY(!reply.json.value("success").toBool(true));
        QCOMPARE(counts(), before);
    }

    // A list of the cart of another type was read as none: a sale on a customer's account
    // dropped its payments and booked its whole total as the customer's debt.
    void aListOfAnotherTypeIsRefused_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("debtKurus");
        QTest::newRow("payments as a list, the rest on account")
            << "payments" << QJsonValue(QJsonArray{payment("nakit", 5)}) << 200 << qint64(1000);
        QTest::newRow("payments as an object")
            << "payments" << QJsonValue(payment("nakit", 5)) << 400 << qint64(0);
        QTest::newRow("payments as a text") << "payments" << QJsonValue("5") << 400 << qint64(0);
        QTest::newRow("payments as a number") << "payments" << QJsonValue(5) << 400 << qint64(0);
        QTest::newRow("items as an object")
            << "items" << QJsonValue(line("urunSu05lt", 1, 15)) << 400 << qint64(0);
    }
    void aListOfAnotherTypeIsRefused()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(int, status);
        QFETCH(qint64, debtKurus);
        Sale sale;
        sale.orderKey = QStringLiteral("liste-") + QString::fromUtf8(QTest::currentDataTag());
        sale.cari = QStringLiteral("musteri003");
        sale.items = {line("urunSu05lt", 1, 15)};
        QJsonObject body = sale.body();
        QJsonObject cart = body.value("cartModel").toObject();
        cart.insert(key, value);
        body.insert("cartModel", cart);
        const qint64 debtBefore = debt("musteri003");
        const auto before = counts();
        const HttpResult reply = post(m_admin, QStringLiteral("satis"), body);
        QVERIFY2(reply.status == status, reply.body.constData());
        QCOMPARE(debt("musteri003"), debtBefore + debtKurus);
        if (status == 200)
            return;
        QCOMPARE(reply.json.value("error").toString(), texts::fieldNotList(key));
        QCOMPARE(counts(), before);
    }

    // The whole balance may be spent: wallet credit and points used exactly are taken, and the
    // cash-only cashier sells for cash.
    void exactBalancesAreTaken()
    {
        const qint64 credit = wallet::balanceKurus(store(), kDemo, "musteri001");
        QVERIFY(credit > 0);
        Sale sale;
        sale.orderKey = QStringLiteral("tam-1");
        sale.cari = QStringLiteral("musteri001");
        sale.items = {line("urunHavlu1", 2, 250)};
        const double walletLira = double(credit) / 100;
        sale.payments = {payment("sanal_kredi", walletLira), payment("puan", 100),
                         payment("nakit", 500 - walletLira - 100)};
        const qint64 debtBefore = debt("musteri001");
        const HttpResult reply = sell(sale);
        QVERIFY2(reply.status == 200, reply.body.constData());
        QCOMPARE(wallet::balanceKurus(store(), kDemo, "musteri001"), qint64(0));
        QCOMPARE(debt("musteri001"), debtBefore);
        const HttpResult balance = get(m_admin, "musteri-bakiye-al/musteri001");
        QCOMPARE(balance.json.value("result")["puan"].toDouble(), 0.0);
        QCOMPARE(balance.json.value("result")["credit"].toDouble(), 0.0);

        Sale cash;
        cash.orderKey = QStringLiteral("tam-2");
        cash.kasiyer = kStaffKasiyer;
        cash.items = {line("urunSu05lt", 1, 15)};
        cash.payments = {payment("nakit", 15)};
        const HttpResult staffSale = sell(cash, &m_staff);
        QVERIFY2(staffSale.status == 200, staffSale.body.constData());
    }

    // The server counts a member's debt positive; the search and the balance call answer it so
    // (the till turns the sign). The search needs the cashier's search flag.
    void balanceSign()
    {
        HttpResult reply =
            get(m_admin, "musteri-ara?str=selin%20ko%C3%A7&kasiyerId=" + kAdminKasiyer +
                             "&onlySelectedBranch=false");
        QCOMPARE(reply.status, 200);
        const QJsonArray rows = reply.json.value("results").toArray();
        QCOMPARE(objectIds(rows), QStringList{"musteri007"});
        QCOMPARE(rows.first()["__className"].toString(), QStringLiteral("_User"));
        QCOMPARE(rows.first()["balance"].toDouble(), double(debt("musteri007")) / 100);
        QVERIFY(rows.first()["balance"].toDouble() > 0);
        QCOMPARE(rows.first()["indirimOran"].toDouble(), 10.0);

        reply = get(m_admin, "musteri-bakiye-al/musteri007");
        QCOMPARE(reply.json.value("result")["balance"].toDouble(),
                 double(debt("musteri007")) / 100);

        reply = get(m_admin, "musteri-ara?str=zeynep%20kaya&kasiyerId=" + kAdminKasiyer +
                                 "&onlySelectedBranch=false");
        const QJsonObject zeynep = reply.json.value("results").toArray().first().toObject();
        QCOMPARE(zeynep["puan"].toDouble(), 100.0);
        QCOMPARE(zeynep["indirimOran"].toDouble(), 5.0);
        QVERIFY(zeynep["credit"].toDouble() > 0);

        reply = get(m_staff, "musteri-ara?str=selin&kasiyerId=" + kStaffKasiyer +
                                 "&onlySelectedBranch=true");
        QCOMPARE(reply.status, 403);
    }

    // Regression: a basket the member paid with the mobile QR became the member's debt when
    // the till closed it.
    void aQrPaidBasketIsPaid()
    {
        const QJsonArray items{line("urunSu05lt", 2, 15)};
        HttpResult reply =
            post(m_admin, "qr-sepet-hazirla", {{"items", items}, {"kalanTutar", 20}});
        QCOMPARE(reply.status, 200);
        const QString basketId = reply.json.value("result")["id"].toString();
        reply = m_admin.postNow(
            m_standin->controlUrl("market-qr-pay"),
            {{"accountNo", kDemo}, {"basketId", basketId}, {"memberId", "musteri003"}});
        QVERIFY2(reply.status == 200, reply.body.constData());
        const qint64 debtBefore = debt("musteri003");
        Sale sale;
        sale.orderKey = QStringLiteral("qr-1");
        sale.cari = QStringLiteral("musteri003");
        sale.items = items;
        sale.payments = {payment("nakit", 10)};
        reply = sell(sale);
        QVERIFY2(reply.status == 200, reply.body.constData());
        QCOMPARE(debt("musteri003"), debtBefore);
        QCOMPARE(store().get(kDemo, "MarketQrSepet", basketId)->fields.value("saleId").toString(),
                 reply.json.value("result")["objectId"].toString());
        // The basket pays one sale only.
        sale.orderKey = QStringLiteral("qr-2");
        QCOMPARE(sell(sale).status, 200);
        QCOMPARE(debt("musteri003"), debtBefore + 2000);
    }

    // Regression: the wallet share of a till sale stood in the statement as a collection row of
    // its own; it is the wallet part ("kreditutar") of the sale's row.
    void theWalletShareStandsOnTheSaleRow()
    {
        QVERIFY(wallet::balanceKurus(store(), kDemo, "musteri001") >= 500);
        Sale sale;
        sale.orderKey = QStringLiteral("cuzdan-satir-1");
        sale.cari = QStringLiteral("musteri001");
        sale.items = {line("urunHavlu1", 2, 250)};
        sale.payments = {payment("sanal_kredi", 5), payment("nakit", 495)};
        const HttpResult reply = sell(sale);
        QVERIFY2(reply.status == 200, reply.body.constData());
        const HttpResult shown = m_admin.sendNow("GET", url("finans/hesap-extresi/musteri001"));
        const QJsonArray rows = shown.json.value("result")["items"].toArray();
        QVERIFY(rows.size() >= 2);
        QJsonObject saleRow;
        for (const QJsonValue &row : rows) {
            if (row["islem_turu"].toString() == QLatin1String("siparis")) {
                saleRow = row.toObject();
                break;
            }
            // Newer than the sale: its cash collection only.
            QCOMPARE(row["meblag"].toDouble(), 495.0);
        }
        QCOMPARE(saleRow["meblag"].toDouble(), 500.0);
        QCOMPARE(saleRow["kreditutar"].toDouble(), 5.0);
        // The row says what was sold.
        QVERIFY(!saleRow["aciklama"].toString().isEmpty());
    }

    // Regression: a cash sale to a member whose wallet is in debit was refused as if it were
    // paid from the wallet.
    void aWalletInDebitStopsOnlyWalletShares()
    {
        const qint64 credit = wallet::balanceKurus(store(), kDemo, "musteri003");
        {
            WriteTransaction transaction(store());
            wallet::Posting deduction;
            deduction.memberId = QStringLiteral("musteri003");
            deduction.branchId = QStringLiteral("subeMerkez");
            deduction.kind = wallet::Kind::Deduction;
            deduction.amountKurus = credit + 500;
            deduction.date = QDateTime::currentDateTimeUtc();
            wallet::append(store(), transaction, kDemo, deduction);
            transaction.commit();
        }
        Sale sale;
        sale.orderKey = QStringLiteral("eksi-1");
        sale.cari = QStringLiteral("musteri003");
        sale.items = {line("urunSu05lt", 1, 15)};
        sale.payments = {payment("nakit", 15)};
        HttpResult reply = sell(sale);
        QVERIFY2(reply.status == 200, reply.body.constData());
        sale.orderKey = QStringLiteral("eksi-2");
        sale.payments = {payment("sanal_kredi", 5), payment("nakit", 10)};
        reply = sell(sale);
        QCOMPARE(reply.status, 400);
        QVERIFY(reply.body.contains("yetersiz"));
    }

    // Regression: 4 294 967,296 × 42 949 672,96 was booked as 0,00.
    void aWrappingLineIsRefused()
    {
        const auto before = counts();
        Sale sale;
        sale.orderKey = QStringLiteral("tasma-1");
        sale.cari = QStringLiteral("musteri003");
        sale.items = {line("urunSu05lt", 4294967.296, 42949672.96)};
        const HttpResult reply = sell(sale);
        QCOMPARE(reply.status, 400);
        QVERIFY(reply.body.contains("sınırı"));
        QCOMPARE(counts(), before);
    }

    // Whatever the posted account data holds, nothing of it is stored.
    void noSessionTokenStored()
    {
        Sale sale;
        sale.orderKey = QStringLiteral("gizli-1");
        sale.items = {line("urunSu05lt", 1, 15)};
        sale.payments = {payment("nakit", 15)};
        sale.accountModel.insert("sessionToken", "r:gizliOturumAnahtari42");
        sale.accountModel.insert("lockPassword", "kilitDogrulayici42");
        QCOMPARE(sell(sale).status, 200);
        for (const QString &className :
             kWrittenClasses + QStringList{"IdempotencyKey", "MarketQrSepet"}) {
            for (const Record &record :
                 store().list(kDemo, className, {.equals = {}, .limit = 100000})) {
                const QByteArray text = QJsonDocument(record.fields).toJson(QJsonDocument::Compact);
                QVERIFY2(!text.contains("gizliOturumAnahtari42"), qPrintable(className));
                QVERIFY2(!text.contains("kilitDogrulayici42"), qPrintable(className));
            }
        }
    }
};

QTEST_MAIN(TestNorvikMarketRoutes)
#include "tst_norvik_market_routes.moc"
