// The till's records: JSON round trips of a line and a whole cart, the readers' defaults and
// refusals, deep copies, the sale message's fixed keys and what its account part may carry
// (never the session token or the lock verifier), and amounts read from the wire as the
// amount they write.

#include "core/session/account_model.h"
#include "module/norvikmarket/model/sale_records.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using core::Money;
using core::ServerRecord;
using namespace norvikmarket;

namespace {

// Takes kurus, the hundredths that Money counts in, so tl(17000) is 170.00 and reaches the JSON as
// the number 170.0.
Money tl(qint64 kurus)
{
    return Money::fromKurus(kurus);
}

// The id goes into both objectId and the name, so product("p1", ...) is called "Su p1";
// copiesAreDeep checks for that exact text.
ProductModel product(const QString &id, qint64 priceKurus)
{
    ProductModel p;
    p.accountNo = QStringLiteral("1001");
    p.objectId = id;
    p.productName = QStringLiteral("Su ") + id;
    p.categoryId = QStringLiteral("grp1");
    p.imageUrl = QStringLiteral("su.png");
    p.productBarcode = QStringLiteral("8690001");
    p.price = tl(priceKurus);
    p.tax = 18;
    p.stockAmount = 12.5;
    p.remove = false;
    p.inSale = true;
    return p;
}

KuponModel coupon()
{
    KuponModel k;
    k.objectId = QStringLiteral("kup1");
    k.kod = QStringLiteral("HEDIYE");
    k.type = QStringLiteral("freeproduct");
    k.parametreler = QJsonObject{{QStringLiteral("rate"), 10}};
    k.fullData = QJsonObject{{QStringLiteral("objectId"), QStringLiteral("kup1")}};
    return k;
}

// The figures agree with each other: 15 percent of 200.00 is 30.00, which leaves 170.00. The uuid
// is a fixed text, so two calls give equal lines and a test can compare against a fresh one.
CartItemModel line()
{
    CartItemModel item;
    item.uuid = QStringLiteral("0b9e1c9e-6a0f-4f43-9d2a-5a1b2c3d4e5f");
    item.product = product(QStringLiteral("p1"), 20000);
    item.amount = 1.5;
    item.originalPrice = tl(20000);
    item.discount = tl(3000);
    item.price = tl(17000);
    item.discountRate = 15;
    item.tax = 18;
    item.giftProductId = QStringLiteral("p1");
    item.kupon = coupon();
    // Set so that the tests can see it go: the JSON carries just the objectId "d1", and the reader
    // leaves depo empty.
    item.depo = ServerRecord(QStringLiteral("Depo"),
                             QJsonObject{{QStringLiteral("objectId"), QStringLiteral("d1")}});
    return item;
}

// A member with a debt, a banned product, an expiry time and a user record. The user is there to
// show that neither the JSON round trip nor copyWith carries it over.
CariModel member()
{
    CariModel c;
    c.accountNo = QStringLiteral("1001");
    c.objectId = QStringLiteral("u1");
    c.nameSurname = QStringLiteral("Ayşe Yılmaz");
    c.balance = tl(-2550);
    c.credit = tl(10000);
    c.puan = tl(5000);
    c.indirimOran = 5;
    c.yasakliUrunIdListesi = {QStringLiteral("p9")};
    c.indirimOranExpiryDate = QDateTime(QDate(2027, 1, 31), QTime(23, 59));
    c.user = ServerRecord(QStringLiteral("_User"),
                          QJsonObject{{QStringLiteral("objectId"), QStringLiteral("u1")}});
    return c;
}

// Leaves depo out, because it does not survive reading. Products and coupons are compared through
// toJson, so a field their writer omits would go unnoticed here. A failing QCOMPARE returns from
// this helper alone: the test is marked as failed, but the caller carries on with its next check.
void compareLines(const CartItemModel &a, const CartItemModel &b)
{
    QCOMPARE(a.uuid, b.uuid);
    QCOMPARE(a.product.toJson(), b.product.toJson());
    QCOMPARE(a.amount, b.amount);
    QCOMPARE(a.price, b.price);
    QCOMPARE(a.tax, b.tax);
    QCOMPARE(a.discount, b.discount);
    QCOMPARE(a.originalPrice, b.originalPrice);
    QCOMPARE(a.discountRate, b.discountRate);
    QCOMPARE(a.giftProductId, b.giftProductId);
    QCOMPARE(a.isGift, b.isGift);
    // Must come before the contents are compared. If one side had no coupon, this fails and
    // returns before b.kupon is dereferenced.
    QCOMPARE(a.kupon.has_value(), b.kupon.has_value());
    if (a.kupon)
        QCOMPARE(a.kupon->toJson(), b.kupon->toJson());
}

} // namespace

// Qt Test runs the private slots as separate tests, in the order they are declared. They share no
// state: each builds its own records from the helpers above, so one can be changed or run alone.
class TestSaleRecords : public QObject
{
    Q_OBJECT

private slots:
    void lineRoundTripKeepsAllButTheWarehouse()
    {
        const CartItemModel item = line();
        const QJsonObject json = item.toJson();
        QCOMPARE(json.value(QStringLiteral("depo")).toString(), QStringLiteral("d1"));
        QVERIFY(json.contains(QStringLiteral("branch")));
        // For an absent key value() gives Undefined, for which isNull() is false. This therefore
        // asks for a branch key that is present and holds null.
        QVERIFY(json.value(QStringLiteral("branch")).isNull());
        QCOMPARE(json.value(QStringLiteral("price")).toDouble(), 170.0);

        // Through text too, as the wire carries it.
        const QJsonObject wire = QJsonDocument::fromJson(QJsonDocument(json).toJson()).object();
        const CartItemModel back = CartItemModel::fromJson(wire);
        compareLines(back, item);
        QVERIFY(!back.depo);
        // Writing the line again gives null where the first JSON had "d1". cartRoundTrip has to
        // allow for this one difference when it compares whole maps.
        QVERIFY(back.toJson().value(QStringLiteral("depo")).isNull());
    }

    void cartRoundTrip()
    {
        CartModel cart;
        cart.items = {line()};
        // Starts as a full line, so the coupon, the discount rate and the gift product id stay set
        // next to the zeroed amounts and must come back as well.
        CartItemModel gift = line();
        gift.isGift = true;
        gift.price = gift.originalPrice = gift.discount = Money();
        gift.tax = 0;
        // With no warehouse to lose, this line is written identically both times, and just the
        // first item needs adjusting in the comparison below.
        gift.depo.reset();
        cart.items.append(gift);
        PaymentModel cash;
        cash.type = QStringLiteral("nakit");
        // 100.10 has no exact binary form, and the 0.01 of the card payment is the smallest step
        // there is. Both pass through a JSON double and must return as the same whole number of
        // kurus.
        cash.price = tl(10010);
        PaymentModel card;
        card.type = QStringLiteral("kk");
        card.price = tl(1);
        cart.payments = {cash, card};
        cart.cari = member();
        cart.indirimKuponu = coupon();

        const QJsonObject json = cart.toJson();
        QVERIFY(json.value(QStringLiteral("branch")).isNull());
        QCOMPARE(json.value(QStringLiteral("urunKuponlari")).toArray().size(), 0);
        const CartModel back =
            CartModel::fromJson(QJsonDocument::fromJson(QJsonDocument(json).toJson()).object());
        QCOMPARE(back.items.size(), 2);
        compareLines(back.items.at(1), gift);
        QCOMPARE(back.payments.size(), 2);
        QCOMPARE(back.payments.at(0).price, tl(10010));
        QCOMPARE(back.payments.at(1).price, tl(1));
        // The test never sets a direction, yet "in" must be in the JSON, since the reader refuses
        // a payment without one.
        QCOMPARE(back.payments.at(1).direction, QStringLiteral("in"));
        QVERIFY(back.cari);
        QCOMPARE(back.cari->toJson(), member().toJson());
        // Checked on the field itself: the toJson comparison above would also hold if the writer
        // dropped the balance. The value is negative, so the sign is tested too.
        QCOMPARE(back.cari->balance, tl(-2550));
        QCOMPARE(back.cari->indirimOranExpiryDate, member().indirimOranExpiryDate);
        // The user is lost in reading, though the JSON of a member with a user and of one without
        // it has just compared equal. That is why the map comparison below needs no adjustment for
        // it.
        QVERIFY(!back.cari->user);
        QCOMPARE(back.indirimKuponu->toJson(), coupon().toJson());
        // Everything but the warehouse comes back, so a second trip writes the same map.
        QJsonObject firstWithoutDepo = json;
        // Qt's JSON getters return copies. The changed line must be put back into the array and
        // the array back into the map, or the edit would be lost.
        QJsonArray items = firstWithoutDepo.value(QStringLiteral("items")).toArray();
        QJsonObject first = items.at(0).toObject();
        first.insert(QStringLiteral("depo"), QJsonValue::Null);
        items[0] = first;
        firstWithoutDepo.insert(QStringLiteral("items"), items);
        QCOMPARE(back.toJson(), firstWithoutDepo);
    }

    // The readers fall into two groups. Member and coupon accept an empty object and fill in
    // defaults; product, line, payment and cart throw SaleRecordError when a required key is not
    // usable.
    void readersDefaultsAndRefusals()
    {
        const CariModel empty = CariModel::fromJson(QJsonObject());
        QVERIFY(empty.objectId.isEmpty() && empty.nameSurname.isEmpty() && empty.gsmNo.isEmpty());
        QVERIFY(empty.balance.isZero() && empty.credit.isZero() && empty.puan.isZero());
        QCOMPARE(empty.indirimOran, 0.0);
        QVERIFY(!empty.indirimOranExpiryDate);
        QVERIFY(empty.yasakliUrunIdListesi.isEmpty());

        // Null counts as not given for the balance. The integer 40 means 40.00, so 4000 kurus, and
        // the number 7 among the banned ids is turned into the text "7" instead of being dropped.
        const CariModel nulls = CariModel::fromJson(QJsonObject{
            {QStringLiteral("balance"), QJsonValue::Null},
            {QStringLiteral("nameSurname"), QJsonValue::Null},
            {QStringLiteral("credit"), 40},
            {QStringLiteral("yasakliUrunIdListesi"), QJsonArray{QStringLiteral("a"), 7}},
        });
        QVERIFY(nulls.balance.isZero());
        QCOMPARE(nulls.credit, tl(4000));
        QCOMPARE(nulls.yasakliUrunIdListesi,
                 (QStringList{QStringLiteral("a"), QStringLiteral("7")}));

        const KuponModel bare = KuponModel::fromJson(QJsonObject());
        QVERIFY(bare.objectId.isEmpty() && bare.kod.isEmpty() && bare.type.isEmpty());
        // With nothing to read, these stay null and are written as null, not as an empty object.
        QVERIFY(bare.parametreler.isNull());
        QVERIFY(bare.toJson().value(QStringLiteral("fullData")).isNull());

        // product() sets inSale to true, so the false read below can come only from the reader's
        // default.
        QJsonObject productJson = product(QStringLiteral("p1"), 100).toJson();
        productJson.remove(QStringLiteral("inSale"));
        QVERIFY(!ProductModel::fromJson(productJson).inSale);

        // A required key missing or of the wrong kind is refused, never read as a default.
        const auto refuses = [](auto read, QJsonObject json, const QString &key,
                                const QJsonValue &replacement) {
            if (replacement.isUndefined())
                json.remove(key);
            else
                json.insert(key, replacement);
            // The map was passed by value, so the shared samples below stay intact from one case
            // to the next. Just SaleRecordError counts as a refusal; another exception would
            // escape and fail the test.
            try {
                read(json);
            } catch (const SaleRecordError &) {
                return true;
            }
            return false;
        };
        // These wrappers let one helper drive four readers. The record read is thrown away, since
        // all that matters is whether reading threw.
        const auto readProduct = [](const QJsonObject &j) { ProductModel::fromJson(j); };
        const auto readLine = [](const QJsonObject &j) { CartItemModel::fromJson(j); };
        const auto readPayment = [](const QJsonObject &j) { PaymentModel::fromJson(j); };
        const auto readCart = [](const QJsonObject &j) { CartModel::fromJson(j); };
        const QJsonObject p = product(QStringLiteral("p1"), 100).toJson();
        const QJsonObject l = line().toJson();
        // Filled by position: type, price, a third member left empty, direction, coupon.
        // Reordering the members of PaymentModel would shift these values, here and in
        // copiesAreDeep.
        const QJsonObject pay =
            PaymentModel{QStringLiteral("kk"), tl(5), {}, QStringLiteral("in"), {}}.toJson();
        const QJsonObject c = CartModel().toJson();
        const QJsonValue missing;
        QVERIFY(refuses(readProduct, p, QStringLiteral("objectId"), missing));
        QVERIFY(refuses(readProduct, p, QStringLiteral("price"), missing));
        QVERIFY(refuses(readProduct, p, QStringLiteral("price"), QStringLiteral("on iki")));
        // remove is strict where inSale is lenient: a null here is refused, while a product
        // without inSale reads as not on sale.
        QVERIFY(refuses(readProduct, p, QStringLiteral("remove"), QJsonValue::Null));
        QVERIFY(refuses(readProduct, p, QStringLiteral("productName"), 5));
        QVERIFY(refuses(readLine, l, QStringLiteral("product"), missing));
        QVERIFY(refuses(readLine, l, QStringLiteral("amount"), QJsonValue::Null));
        QVERIFY(refuses(readLine, l, QStringLiteral("discountRate"), missing));
        QVERIFY(refuses(readPayment, pay, QStringLiteral("direction"), missing));
        QVERIFY(refuses(readPayment, pay, QStringLiteral("price"), true));
        QVERIFY(refuses(readCart, c, QStringLiteral("items"), missing));
        QVERIFY(refuses(readCart, c, QStringLiteral("urunKuponlari"), QJsonObject()));
        // The key holds an array, as it should, but its element is a number and not a payment
        // object, so the check has to reach inside the list.
        QVERIFY(refuses(readCart, c, QStringLiteral("payments"), QJsonArray{1}));
        // Optional keys: a line without uuid or gift flag still reads.
        QVERIFY(!refuses(readLine, l, QStringLiteral("uuid"), missing));
        QVERIFY(!refuses(readLine, l, QStringLiteral("isGift"), QJsonValue::Null));
    }

    // copyWith() gives a cart whose lines and payments can be edited without touching the source.
    // The copied member comes without its user, while the source keeps it.
    void copiesAreDeep()
    {
        CartModel cart;
        cart.items = {line()};
        cart.cari = member();
        cart.payments = {
            PaymentModel{QStringLiteral("nakit"), tl(500), {}, QStringLiteral("in"), coupon()}};

        CartModel copy = cart.copyWith();
        QVERIFY(copy.cari);
        QVERIFY(!copy.cari->user);
        QVERIFY(cart.cari->user);
        // The edits go to different depths: a field of the line, a field of the product inside it,
        // and a payment. The source must still show 1.5, "Su p1" and 5.00.
        copy.items[0].amount = 9;
        copy.items[0].product.productName = QStringLiteral("changed");
        copy.payments[0].price = tl(1);
        QCOMPARE(cart.items.at(0).amount, 1.5);
        QCOMPARE(cart.items.at(0).product.productName, QStringLiteral("Su p1"));
        QCOMPARE(cart.payments.at(0).price, tl(500));

        const PaymentModel &payment = cart.payments.at(0);
        const PaymentModel same = payment.copyWith();
        QCOMPARE(same.toJson(), payment.toJson());
        // A zero passed on purpose must replace the price of 5.00, while the call without
        // arguments above keeps it. Treating zero as "not given" would break this.
        const PaymentModel zero = payment.copyWith(Money());
        QVERIFY(zero.price.isZero());
        QCOMPARE(zero.type, QStringLiteral("nakit"));
        QCOMPARE(zero.kupon->toJson(), coupon().toJson());
    }

    // Qt Test calls this before amountsFromTheWire and runs that test once per row. The column
    // names and types must match the QFETCH lines there.
    void amountsFromTheWire_data()
    {
        QTest::addColumn<QJsonValue>("value");
        // Because -1 is the marker for a refusal, a row cannot expect an amount of minus one
        // kurus.
        QTest::addColumn<qint64>("kurus"); // -1: not an amount

        QTest::newRow("number") << QJsonValue(12.5) << qint64(1250);
        QTest::newRow("integer") << QJsonValue(40) << qint64(4000);
        // The sum is slightly above 0.3 in binary. It must be rounded to 30 kurus, not refused for
        // having too many decimals.
        QTest::newRow("binary 0.1+0.2") << QJsonValue(0.1 + 0.2) << qint64(30);
        QTest::newRow("comma") << QJsonValue(QStringLiteral("12,50")) << qint64(1250);
        QTest::newRow("point") << QJsonValue(QStringLiteral("12.50")) << qint64(1250);
        QTest::newRow("comma one digit") << QJsonValue(QStringLiteral("12,5")) << qint64(1250);
        // A single point is a decimal point, even with three digits after it: 1.23 with the rest
        // rounded off, not one thousand two hundred and thirty-four.
        QTest::newRow("three decimals") << QJsonValue(QStringLiteral("1.234")) << qint64(123);
        // 0,125 is 12.5 kurus and becomes 13. The next row is -2550.5 and becomes -2551, so halves
        // move away from zero on both sides.
        QTest::newRow("half away up") << QJsonValue(QStringLiteral("0,125")) << qint64(13);
        QTest::newRow("half away negative")
            << QJsonValue(QStringLiteral("-25,505")) << qint64(-2551);
        // When both signs appear, the point groups thousands and the comma marks the decimals,
        // which gives 1234.56.
        QTest::newRow("grouped") << QJsonValue(QStringLiteral("1.234,56")) << qint64(123456);
        QTest::newRow("blanks") << QJsonValue(QStringLiteral(" 7 ")) << qint64(700);
        QTest::newRow("words") << QJsonValue(QStringLiteral("on iki")) << qint64(-1);
        QTest::newRow("empty text") << QJsonValue(QString()) << qint64(-1);
        QTest::newRow("two commas") << QJsonValue(QStringLiteral("1,2,3")) << qint64(-1);
        QTest::newRow("bool") << QJsonValue(true) << qint64(-1);
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << qint64(-1);
    }

    void amountsFromTheWire()
    {
        QFETCH(QJsonValue, value);
        QFETCH(qint64, kurus);
        const std::optional<Money> amount = moneyOf(value);
        if (kurus == -1) {
            QVERIFY(!amount);
            return;
        }
        QVERIFY(amount);
        QCOMPARE(amount->kurus(), kurus);
    }

    // The product reader takes both spellings as text. It starts from a price of 0, so 1250 can
    // come only from the inserted text, and writing the product again gives the number 12.5
    // instead of a string.
    void productPriceWrittenWithADecimalComma()
    {
        QJsonObject json = product(QStringLiteral("p1"), 0).toJson();
        json.insert(QStringLiteral("price"), QStringLiteral("12,50"));
        QCOMPARE(ProductModel::fromJson(json).price, tl(1250));
        json.insert(QStringLiteral("price"), QStringLiteral("12.5"));
        QCOMPARE(ProductModel::fromJson(json).price, tl(1250));
        QCOMPARE(ProductModel::fromJson(json).toJson().value(QStringLiteral("price")).toDouble(),
                 12.5);
    }

    void saleMessage()
    {
        core::AccountModel::Options options;
        options.accountName = QStringLiteral("Kulüp");
        options.lockPassword = QStringLiteral("pbkdf2$verifier");
        options.lockPasswordEnable = true;
        // The account number has blanks around it, and the message must carry "1001" without them.
        // The token is planted twice, as the account's own argument and inside the user record, so
        // the search of the body below covers both ways it could leak.
        const core::AccountModel account(
            QStringLiteral(" 1001 "), QDateTime::currentDateTime(), QStringLiteral("r:SECRETTOKEN"),
            ServerRecord(
                QStringLiteral("_User"),
                QJsonObject{{QStringLiteral("objectId"), QStringLiteral("staff1")},
                            {QStringLiteral("nameSurname"), QStringLiteral("Kasa Bir")},
                            {QStringLiteral("sessionToken"), QStringLiteral("r:SECRETTOKEN")}}),
            options);

        SaleModel sale;
        sale.setAccount(account);
        sale.cartModel.items = {line()};
        sale.time = QDateTime(QDate(2026, 12, 18), QTime(14, 5, 6, 7));
        sale.op = QStringLiteral("complete");
        sale.orderKey = QStringLiteral("key-1");
        const QJsonObject json = sale.toJson();

        QCOMPARE(json.value(QStringLiteral("accountNo")).toString(), QStringLiteral("1001"));
        QCOMPARE(json.value(QStringLiteral("staffId")).toString(), QStringLiteral("staff1"));
        QVERIFY(json.value(QStringLiteral("selectedKasiyerId")).isNull());
        // Unset values are sent as null under their key instead of being left out, so the message
        // has the same keys whether or not they are filled.
        QVERIFY(json.contains(QStringLiteral("selectedKasiyerId")));
        QVERIFY(json.value(QStringLiteral("backgroundToken")).isNull());
        QVERIFY(json.contains(QStringLiteral("backgroundToken")));
        QVERIFY(json.value(QStringLiteral("rfidNo")).isNull());
        QCOMPARE(json.value(QStringLiteral("source")).toString(), QStringLiteral("market"));
        QCOMPARE(json.value(QStringLiteral("sunucuDurumu")).toString(), QStringLiteral("no"));
        // Milliseconds are padded to three digits, 7 becoming 007, and no zone or offset follows
        // the time.
        QCOMPARE(json.value(QStringLiteral("time")).toString(),
                 QStringLiteral("2026-12-18T14:05:06.007"));
        QCOMPARE(json.value(QStringLiteral("cartModel")).toObject(), sale.cartModel.toJson());

        const QJsonObject accountJson = json.value(QStringLiteral("accountModel")).toObject();
        // keys() returns a sorted list, so this is an exact match: one more key in the account
        // part, whatever it is, fails the test.
        QCOMPARE(accountJson.keys(),
                 (QStringList{QStringLiteral("accountName"), QStringLiteral("accountNo"),
                              QStringLiteral("userData")}));
        QCOMPARE(accountJson.value(QStringLiteral("accountName")).toString(),
                 QStringLiteral("Kulüp"));
        QCOMPARE(accountJson.value(QStringLiteral("userData"))
                     .toObject()
                     .value(QStringLiteral("nameSurname"))
                     .toString(),
                 QStringLiteral("Kasa Bir"));
        // Searches the text of the whole message, not just the account part, so a secret copied in
        // elsewhere is caught. The search for "lockPassword" also matches longer names such as
        // lockPasswordEnable.
        const QByteArray body = QJsonDocument(json).toJson();
        QVERIFY(!body.contains("SECRETTOKEN"));
        QVERIFY(!body.contains("verifier"));
        QVERIFY(!body.contains("lockPassword"));

        // The same sale is changed and written again, so toJson must work from the current fields.
        // The chosen record is reduced to its objectId, as the staff member's is.
        sale.selectedKasiyer =
            ServerRecord(QStringLiteral("Kasiyer"),
                         QJsonObject{{QStringLiteral("objectId"), QStringLiteral("k1")}});
        // The card number is text all the way, which keeps its leading zeros.
        sale.rfidNo = QStringLiteral("0012345678");
        sale.op = QStringLiteral("rfid");
        const QJsonObject rfid = sale.toJson();
        QCOMPARE(rfid.value(QStringLiteral("selectedKasiyerId")).toString(), QStringLiteral("k1"));
        QCOMPARE(rfid.value(QStringLiteral("rfidNo")).toString(), QStringLiteral("0012345678"));
    }
};

// Runs on QCoreApplication, so no display is needed. The moc include below has to stay, because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSaleRecords)
#include "tst_sale_records.moc"
