// The rules of one sale and its closings, without a server: lines (gift and merged), discounts by
// rate and by amount with their bounds and kuruş rounding, totals and change, points and wallet
// payments against the balance (the whole balance may be used), merging, attaching and
// detaching a customer, permissions, the balance refresh, and the closings: what is sent
// (remainder, merged kinds, change taken back in order), that a refused remainder or post leaves
// the cart and its key as they were, and that two calls post once.

#include "module/norvikmarket/mixin/market_sale_mixin.h"
#include "support/await_within.h"

#include <QCoroTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUuid>
#include <memory>

using core::Money;
using core::RestResult;
using core::ServerRecord;
using namespace norvikmarket;
using namespace std::chrono_literals;
using testsupport::awaitWithin;

namespace {

// The argument is in kuruş, not lira: tl(3125) is 31.25.
Money tl(qint64 kurus)
{
    return Money::fromKurus(kurus);
}

// Name and barcode are derived from the id, so products with different ids differ in all three.
// The tax of 8 is there to be seen going to 0 on a gift line.
ProductModel product(const QString &id, qint64 priceKurus)
{
    ProductModel p;
    p.objectId = id;
    p.productName = QStringLiteral("Ürün ") + id;
    p.productBarcode = QStringLiteral("869") + id;
    p.price = tl(priceKurus);
    p.tax = 8;
    return p;
}

// The defaults give a customer without points, credit or discount. The model and its user record
// share the id u1, which the balance refresh test later sets against u2.
CariModel member(qint64 puanKurus = 0, qint64 creditKurus = 0, double rate = 0)
{
    CariModel c;
    c.objectId = QStringLiteral("u1");
    c.nameSurname = QStringLiteral("Ayşe Yılmaz");
    c.puan = tl(puanKurus);
    c.credit = tl(creditKurus);
    c.indirimOran = rate;
    c.user = ServerRecord(QStringLiteral("_User"),
                          QJsonObject{{QStringLiteral("objectId"), QStringLiteral("u1")}});
    return c;
}

// The rate is a raw JSON value because the tests pass it as a number, as text with a comma and as
// unreadable text.
KuponModel cartCoupon(const QJsonValue &rate)
{
    KuponModel k;
    k.objectId = QStringLiteral("kup-indirim");
    k.kod = QStringLiteral("IND10");
    k.type = QStringLiteral("cartdiscount");
    k.parametreler = QJsonObject{{QStringLiteral("rate"), rate}};
    return k;
}

// The direction keeps the default of the model, which the sale counts as incoming. A test that
// needs an outgoing payment sets it itself.
PaymentModel pay(const QString &type, qint64 kurus)
{
    PaymentModel p;
    p.type = type;
    p.price = tl(kurus);
    return p;
}

//! The payments as "kind amount" texts, to compare lists in one line.
QStringList described(const QList<PaymentModel> &payments)
{
    QStringList out;
    for (const PaymentModel &p : payments)
        out << QStringLiteral("%1 %2").arg(p.type).arg(p.price.kurus());
    return out;
}

// The session token and the lock password are recognisable marker texts; the RFID test searches
// the sent body for them. Whether the user is an administrator is decided in Till by its own
// callback, not by this record.
core::AccountModel staffAccount()
{
    core::AccountModel::Options options;
    options.accountName = QStringLiteral("Demo Kulüp");
    options.lockPassword = QStringLiteral("pbkdf2$LOCKVERIFIER");
    return core::AccountModel(
        QStringLiteral("1001"), QDateTime::currentDateTime(), QStringLiteral("r:SESSIONTOKEN"),
        ServerRecord(QStringLiteral("_User"),
                     QJsonObject{{QStringLiteral("objectId"), QStringLiteral("staff1")},
                                 {QStringLiteral("isAdmin"), false}}),
        options);
}

//! The stand-in for the sale endpoint: records every post and answers what it is told, at
//! once or when released.
struct SaleDesk
{
    // Sales are kept as they arrived, including those that are then refused or end in an
    // exception.
    QList<SaleModel> posted;
    RestResult reply = RestResult::ok();
    // While this is true a call stays suspended, which gives a test time to act in the middle of a
    // post or a balance refresh.
    bool hold = false;
    bool throwOnPost = false;
    int balanceCalls = 0;
    RestResult balanceReply = RestResult::ok();
};

// Both parameters are taken by value. They live in the coroutine frame, so they stay valid across
// the suspension even when the caller is gone.
QCoro::Task<RestResult> deskSatis(std::shared_ptr<SaleDesk> desk, SaleModel sale)
{
    // The sale is recorded before the throw and before the wait, so the number of entries is the
    // number of attempts and not of successes.
    desk->posted.append(sale);
    if (desk->throwOnPost)
        throw std::runtime_error("Bağlantı koptu");
    // The short sleep returns control to the event loop, so the test can run on and clear the
    // flag. With the flag off the answer comes without suspending.
    while (desk->hold)
        co_await QCoro::sleepFor(2ms);
    co_return desk->reply;
}

// The call is counted before the wait, so a test can tell that no request went out from a count of
// 0.
QCoro::Task<RestResult> deskBalance(std::shared_ptr<SaleDesk> desk, QString userId)
{
    Q_UNUSED(userId)
    ++desk->balanceCalls;
    while (desk->hold)
        co_await QCoro::sleepFor(2ms);
    co_return desk->balanceReply;
}

// This one always suspends once, so loading products is tested as a truly asynchronous step. The
// id shows which category was asked for: g1 gives g1-a.
QCoro::Task<QList<ProductModel>> deskProducts(QString categoryId)
{
    co_await QCoro::sleepFor(1ms);
    co_return QList<ProductModel>{product(categoryId + QStringLiteral("-a"), 100)};
}

//! One sale with its desk and what the screen was told.
struct Till
{
    // The desk is shared with the callbacks and the running coroutines, so it can outlive the sale
    // and even the Till.
    std::shared_ptr<SaleDesk> desk = std::make_shared<SaleDesk>();
    std::unique_ptr<MarketSaleMixin> sale;
    QStringList errors;
    int updates = 0;
    int totalBlinks = 0;
    int paymentBlinks = 0;
    int cancels = 0;
    QStringList messages;
    bool admin = false;

    // The callbacks replace the server, the clock and the account; the screen functions just count
    // or collect what they are told. Several of them capture `this`, so a Till has to stay where
    // it was built.
    Till()
    {
        MarketSaleMixin::Calls calls;
        // The lambdas copy this pointer instead of reaching through `this`, so a post still under
        // way holds on to its desk.
        const std::shared_ptr<SaleDesk> d = desk;
        calls.satis = [d](SaleModel s) { return deskSatis(d, std::move(s)); };
        calls.refreshUser = [d](QString id) { return deskBalance(d, std::move(id)); };
        calls.account = [] { return std::optional<core::AccountModel>(staffAccount()); };
        calls.isAdmin = [this] { return admin; };
        // The clock stands still at a fixed moment, which the RFID test finds again in the `time`
        // of the sent sale.
        calls.now = [] { return QDateTime(QDate(2026, 12, 18), QTime(14, 0)); };
        // Identifiers are real and random, so the tests can check that a line or an order gets a
        // new one, but not its value.
        calls.newUuid = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
        // Two categories are returned so that choosing the first is a real choice; init() is
        // expected to select g1.
        calls.categoriesWithProducts = [] {
            ProductCategoryModel a;
            a.objectId = QStringLiteral("g1");
            ProductCategoryModel b;
            b.objectId = QStringLiteral("g2");
            return QList<ProductCategoryModel>{a, b};
        };
        calls.productsOfCategory = [](QString id) { return deskProducts(std::move(id)); };
        MarketSaleMixin::Screen screen;
        screen.onUpdate = [this] { ++updates; };
        screen.onError = [this](QString key) { errors << key; };
        screen.blinkTotal = [this] { ++totalBlinks; };
        screen.blinkPayment = [this] { ++paymentBlinks; };
        screen.onCancel = [this] { ++cancels; };
        screen.showMessage = [this](QString key) { messages << key; };
        sale = std::make_unique<MarketSaleMixin>(std::move(calls), std::move(screen));
    }

    //! `count` pieces of a product of `priceKurus`, one line.
    void add(const QString &id, qint64 priceKurus, double count = 1)
    {
        // The first argument is the warehouse, left empty here. Adding the same id again goes
        // through the merging rule of addToCart().
        sale->addToCart(std::nullopt, product(id, priceKurus), count);
    }

    // Maps the operation name of a data row to its closing method and waits for it; a name that is
    // not matched goes to the wallet close.
    SaleCloseResult close(const QString &op)
    {
        QCoro::Task<SaleCloseResult> task = op == QLatin1String("complete") ? sale->satisKapat()
                                            : op == QLatin1String("nakit") ? sale->nakitSatisKapat()
                                            : op == QLatin1String("kk")
                                                ? sale->kkSatisKapat()
                                                : sale->sanalCuzdanSatisKapat();
        // An empty optional means that the close did not finish in three seconds. A stuck close
        // then fails one test instead of blocking the whole run.
        const std::optional<SaleCloseResult> result = awaitWithin(std::move(task), 3s);
        if (result)
            return *result;
        SaleCloseResult hung; // fails every check of the caller
        hung.error = QStringLiteral("the close did not complete");
        return hung;
    }
};

} // namespace

class TestMarketSaleMixin : public QObject
{
    Q_OBJECT

private slots:
    // ----- Lines -----------------------------------------------------------------------------

    void giftAndMergedLines()
    {
        // Three ordinary additions of p1 become one line of 1 + 1 + 0.5 = 2.5 pieces, while the
        // two gifts of the same product stay separate lines.
        Till till;
        till.add(QStringLiteral("p1"), 1250);
        till.add(QStringLiteral("p1"), 1250);
        KuponModel gift;
        gift.objectId = QStringLiteral("kup-hediye");
        gift.type = QStringLiteral("freeproduct");
        till.sale->addToCart(std::nullopt, product(QStringLiteral("p1"), 1250), 1, true, gift);
        till.sale->addToCart(std::nullopt, product(QStringLiteral("p1"), 1250), 1, true, gift);
        till.add(QStringLiteral("p1"), 1250, 0.5);

        // This is a reference to the live list, so the removals further down show in it without
        // asking for the cart again.
        const QList<CartItemModel> &items = till.sale->cart().items;
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0).amount, 2.5);
        QVERIFY(!items.at(0).isGift);
        for (int i = 1; i < 3; ++i) {
            QVERIFY(items.at(i).isGift);
            // A gift has zero as its original price too, so it adds nothing to the total, the
            // original total or the discount.
            QVERIFY(items.at(i).price.isZero());
            QVERIFY(items.at(i).originalPrice.isZero());
            QCOMPARE(items.at(i).tax, 0.0);
            QCOMPARE(items.at(i).kupon->objectId, QStringLiteral("kup-hediye"));
            QCOMPARE(items.at(i).giftProductId, QStringLiteral("p1"));
        }
        // Two gift lines with the same product and coupon can be told apart by their own
        // identifiers.
        QVERIFY(items.at(1).uuid != items.at(2).uuid);
        // 2.5 pieces at 12.50 are 31.25; the gifts add nothing.
        QCOMPARE(till.sale->getTotalPrice(), tl(3125));
        QCOMPARE(till.updates, 5);
        QCOMPARE(till.totalBlinks, 5);

        // An index past the end or below zero is ignored: the list stays as it is and the screen
        // gets no update.
        till.sale->removeCartById(7);
        till.sale->removeCartById(-1);
        QCOMPARE(items.size(), 3);
        QCOMPARE(till.updates, 5);
        till.sale->removeCartById(1);
        QCOMPARE(items.size(), 2);
        QCOMPARE(till.updates, 6);
    }

    void couponAndMemberRatesOnNewLines()
    {
        Till till;
        // Coupon and customer are set while the cart is empty, so this tests the discount given
        // when a line is created, not the recalculation of existing lines.
        till.sale->cart().indirimKuponu = cartCoupon(10);
        till.sale->setActiveCari(member(0, 0, 5));
        till.add(QStringLiteral("p1"), 20000);
        const CartItemModel &line = till.sale->cart().items.at(0);
        // The rates are added, not applied one after the other: 10 + 5 = 15 percent, so 200.00
        // loses 30.00 and costs 170.00. In sequence the price would be 171.00.
        QCOMPARE(line.discountRate, 15.0);
        QCOMPARE(line.discount, tl(3000));
        QCOMPARE(line.price, tl(17000));
        QCOMPARE(line.originalPrice, tl(20000));

        // More of the same product joins the line and keeps its discount.
        till.add(QStringLiteral("p1"), 20000);
        QCOMPARE(till.sale->cart().items.size(), 1);
        // `line` refers into the cart list and shows the merged quantity. It is not read after the
        // gift is added below, since an append may move the elements.
        QCOMPARE(line.amount, 2.0);
        QCOMPARE(line.price, tl(17000));
        QCOMPARE(till.sale->getTotalPrice(), tl(34000));
        QCOMPARE(till.sale->getTotalOriginalPrice(), tl(40000));
        // The discount total also counts the quantity: 2 x 30.00 = 60.00, the gap between 400.00
        // and 340.00.
        QCOMPARE(till.sale->getTotalDiscount(), tl(6000));

        // A gift gets no discount.
        till.sale->addToCart(std::nullopt, product(QStringLiteral("p2"), 500), 1, true);
        QCOMPARE(till.sale->cart().items.at(1).discountRate, 0.0);

        // The coupon rate as text, with a comma; an unreadable rate counts as none.
        till.sale->cart().indirimKuponu = cartCoupon(QStringLiteral("12,5"));
        QCOMPARE(till.sale->indirimKuponOran(), 12.5);
        till.sale->cart().indirimKuponu = cartCoupon(QStringLiteral("on"));
        QCOMPARE(till.sale->indirimKuponOran(), 0.0);
        // A coupon whose parameters are not an object at all counts as no discount, like a rate
        // that cannot be read.
        till.sale->cart().indirimKuponu->parametreler = QJsonValue();
        QCOMPARE(till.sale->indirimKuponOran(), 0.0);
    }

    void rateDiscount_data()
    {
        QTest::addColumn<qint64>("original");
        QTest::addColumn<double>("rate");
        // `storedRate` is what the line keeps after clamping; it differs from the given rate when
        // that lies outside 0 to 100 or is not finite.
        QTest::addColumn<double>("storedRate");
        QTest::addColumn<qint64>("discount");
        QTest::addColumn<qint64>("price");

        QTest::newRow("15 of 200")
            << qint64(20000) << 15.0 << 15.0 << qint64(3000) << qint64(17000);
        QTest::newRow("150 clamps to 100")
            << qint64(20000) << 150.0 << 100.0 << qint64(20000) << qint64(0);
        QTest::newRow("-5 clamps to 0")
            << qint64(20000) << -5.0 << 0.0 << qint64(0) << qint64(20000);
        // Values that are not finite become 0 percent. Infinity is therefore not clamped to 100,
        // which would give the goods away.
        QTest::newRow("not a number")
            << qint64(20000) << qQNaN() << 0.0 << qint64(0) << qint64(20000);
        QTest::newRow("infinite") << qint64(20000) << qInf() << 0.0 << qint64(0) << qint64(20000);
        // Half of 5 kuruş is 2.5, rounded to a discount of 3. The price is the rest, 5 - 3 = 2, so
        // the two always add up to the original.
        QTest::newRow("half kurus rounds away: 0.05 at 50")
            << qint64(5) << 50.0 << 50.0 << qint64(3) << qint64(2);
        // The discount is 57.5, rounded to 58, which leaves 57. Rounding both parts on their own
        // would give 58 + 58 = 116.
        QTest::newRow("half kurus rounds away: 1.15 at 50")
            << qint64(115) << 50.0 << 50.0 << qint64(58) << qint64(57);
        // Ten percent of 33 kuruş is 3.3, which rounds down to 3 and leaves 30.
        QTest::newRow("below half: 0.33 at 10")
            << qint64(33) << 10.0 << 10.0 << qint64(3) << qint64(30);
        // On a price of zero the rate is still stored, though it takes nothing off.
        QTest::newRow("on 0") << qint64(0) << 30.0 << 30.0 << qint64(0) << qint64(0);
    }

    void rateDiscount()
    {
        QFETCH(qint64, original);
        QFETCH(double, rate);
        QFETCH(double, storedRate);
        QFETCH(qint64, discount);
        QFETCH(qint64, price);

        CartItemModel line;
        line.originalPrice = line.price = tl(original);
        line.discount = tl(999); // any earlier discount is replaced
        // The function changes the line in place and returns that same line, which the address
        // comparison proves.
        CartItemModel &same = MarketSaleMixin::useItemDiscountWithRate(line, rate);
        QCOMPARE(&same, &line);
        QCOMPARE(line.discountRate, storedRate);
        QCOMPARE(line.discount.kurus(), discount);
        QCOMPARE(line.price.kurus(), price);
        // The original price must stay untouched, because later discounts are calculated from it
        // again.
        QCOMPARE(line.originalPrice.kurus(), original);
    }

    void fixedDiscount_data()
    {
        QTest::addColumn<qint64>("original");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<double>("storedRate");
        QTest::addColumn<qint64>("price");

        // With an original price of zero the rate cannot come from a division, so it is 0, and the
        // price does not go below zero.
        QTest::newRow("30 on 0") << qint64(0) << qint64(3000) << 0.0 << qint64(0);
        // 30.00 of 200.00 is stored as 15 percent as well, so an amount and a rate describe the
        // same discount.
        QTest::newRow("30 on 200") << qint64(20000) << qint64(3000) << 15.0 << qint64(17000);
        // 250 of 200 would be 125 percent and a price of -50.00; the rate stops at 100 and the
        // price at 0.
        QTest::newRow("250 on 200") << qint64(20000) << qint64(25000) << 100.0 << qint64(0);
        // A negative amount works as a surcharge: 200.00 becomes 210.00, while the stored rate
        // stops at 0 instead of going to -5.
        QTest::newRow("negative raises the price")
            << qint64(20000) << qint64(-1000) << 0.0 << qint64(21000);
    }

    void fixedDiscount()
    {
        QFETCH(qint64, original);
        QFETCH(qint64, amount);
        QFETCH(double, storedRate);
        QFETCH(qint64, price);

        CartItemModel line;
        line.originalPrice = line.price = tl(original);
        MarketSaleMixin::useItemDiscountWithFixedPrice(line, tl(amount));
        // The amount is kept as it was given, even when it is larger than the price; the limits
        // apply to the rate and the price.
        QCOMPARE(line.discount.kurus(), amount);
        QCOMPARE(line.discountRate, storedRate);
        QCOMPARE(line.price.kurus(), price);
    }

    // ----- Totals ----------------------------------------------------------------------------

    void totalsRoundEachLineToTheKurus()
    {
        Till till;
        // Three different ids are used so that the products do not merge, which gives three lines
        // to round and add.
        for (const QString &id : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
            till.add(id, 10);
        // addToPayment() returns an error key when it refuses, so an empty result means that the
        // payment was taken.
        QVERIFY(
            !till.sale->addToPayment(QStringLiteral("in"), {}, QStringLiteral("nakit"), tl(30)));
        QCOMPARE(till.sale->getTotalPrice(), tl(30));
        // Whole kuruş make this exact: 10 + 10 + 10 - 30 is 0. Binary fractions of a lira could
        // leave a tiny remainder here.
        QVERIFY(till.sale->getRemainingPayment().isZero());
        QVERIFY(till.sale->getParaUstu().isZero());

        // 1.5 pieces at 0.15 is 0.225: 0.23 (half away from zero).
        Till half;
        half.add(QStringLiteral("a"), 15, 1.5);
        QCOMPARE(half.sale->getTotalPrice(), tl(23));
        // Rounding mirrors for returns: -22.5 becomes -23, so a return takes back exactly what the
        // sale of the same line added.
        QCOMPARE(MarketSaleMixin::lineAmount(tl(15), -1.5), tl(-23));
        // A quantity that is not a number counts as an amount of zero instead of spoiling the
        // total.
        QCOMPARE(MarketSaleMixin::lineAmount(tl(15), qQNaN()), Money());
    }

    void changeAndRemaining()
    {
        Till till;
        till.add(QStringLiteral("a"), 12000);
        // The direction "out" and the sub type "x" are passed on purpose: for this cash payment
        // the cart must store "in" and no sub type.
        till.sale->addToPayment(QStringLiteral("out"), QStringLiteral("x"), QStringLiteral("nakit"),
                                tl(15000));
        QCOMPARE(till.sale->cart().payments.at(0).direction, QStringLiteral("in"));
        QVERIFY(till.sale->cart().payments.at(0).subType.isEmpty());
        QCOMPARE(till.sale->getParaUstu(), tl(3000));
        // The remainder is signed. When 150.00 is paid on 120.00 it is -30.00, the same sum that
        // getParaUstu() reports as positive change.
        QCOMPARE(till.sale->getRemainingPayment(), tl(-3000));

        // Only incoming payments count.
        PaymentModel out = pay(QStringLiteral("nakit"), 5000);
        out.direction = QStringLiteral("out");
        // The payment is put straight into the list because addToPayment() stored "in" above even
        // when told "out".
        till.sale->cart().payments.append(out);
        QCOMPARE(till.sale->getTotalPayment(), tl(15000));

        // There is no payment at index 5, so nothing is removed.
        till.sale->removePaymentById(5);
        QCOMPARE(till.sale->cart().payments.size(), 2);
        till.sale->removePaymentById(0);
        // What remains is the outgoing payment alone. Nothing counts as paid, so the change is
        // zero, not negative, and the full 120.00 is open again.
        QCOMPARE(till.sale->getParaUstu(), Money());
        QCOMPARE(till.sale->getRemainingPayment(), tl(12000));
        QCOMPARE(till.paymentBlinks, 2);
    }

    // ----- Payments --------------------------------------------------------------------------

    void pointsAndWallet_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("withCustomer");
        // `already` is money of the same kind that is in the cart before the tested payment; the
        // check has to add it to the new amount.
        QTest::addColumn<qint64>("already"); // paid before in the same kind
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("refusal"); // empty: taken

        const QString puan = QStringLiteral("puan");
        const QString wallet = QStringLiteral("sanal_kredi");
        // The customer holds 100 points and 100 of wallet credit.
        QTest::newRow("100 points pay 100")
            << puan << true << qint64(0) << qint64(10000) << QString();
        // One kuruş above the balance is refused, while the row before it shows that the exact
        // balance is accepted.
        QTest::newRow("100.01 points refused")
            << puan << true << qint64(0) << qint64(10001) << QStringLiteral("puan_yetersiz");
        QTest::newRow("99.99 points taken")
            << puan << true << qint64(0) << qint64(9999) << QString();
        QTest::newRow("points 60 then 40")
            << puan << true << qint64(6000) << qint64(4000) << QString();
        // 60.00 + 40.01 is 100.01 and exceeds the 100 points, although the new payment alone would
        // fit.
        QTest::newRow("points 60 then 40.01")
            << puan << true << qint64(6000) << qint64(4001) << QStringLiteral("puan_yetersiz");
        QTest::newRow("wallet exactly")
            << wallet << true << qint64(0) << qint64(10000) << QString();
        QTest::newRow("wallet beyond") << wallet << true << qint64(5000) << qint64(5001)
                                       << QStringLiteral("sanal_kredi_yetersiz");
        QTest::newRow("points without customer")
            << puan << false << qint64(0) << qint64(1)
            << QStringLiteral("puan_icin_cari_secimi_yapilmali");
        // The wallet answers with the same error key as points when no customer is chosen.
        QTest::newRow("wallet without customer")
            << wallet << false << qint64(0) << qint64(1)
            << QStringLiteral("puan_icin_cari_secimi_yapilmali");
        // Cash needs no customer and has no upper limit, even far above the total of the cart.
        QTest::newRow("cash is never checked")
            << QStringLiteral("nakit") << false << qint64(0) << qint64(99999999) << QString();
    }

    void pointsAndWallet()
    {
        QFETCH(QString, kind);
        QFETCH(bool, withCustomer);
        QFETCH(qint64, already);
        QFETCH(qint64, amount);
        QFETCH(QString, refusal);

        Till till;
        till.add(QStringLiteral("a"), 50000);
        if (withCustomer)
            till.sale->setActiveCari(member(10000, 10000));
        // The earlier payment goes straight into the list, so it raises no error and no update
        // before the counters are read.
        if (already > 0)
            till.sale->cart().payments.append(pay(kind, already));
        // Payments are compared as texts, taken before the call, to prove that a refusal leaves
        // the list as it was.
        const QStringList before = described(till.sale->cart().payments);
        const int updates = till.updates;

        const std::optional<QString> result =
            till.sale->addToPayment(QStringLiteral("in"), {}, kind, tl(amount));
        if (refusal.isEmpty()) {
            QVERIFY(!result);
            QCOMPARE(till.sale->cart().payments.size(), before.size() + 1);
            QCOMPARE(till.sale->cart().payments.last().price, tl(amount));
            QVERIFY(till.errors.isEmpty());
            // A payment that is taken updates the screen exactly once.
            QCOMPARE(till.updates, updates + 1);
        } else {
            QCOMPARE(result.value_or(QString()), refusal);
            // A refusal is reported in two ways, as the return value and through the error
            // callback of the screen, with the same key.
            QCOMPARE(till.errors, QStringList{refusal});
            QCOMPARE(described(till.sale->cart().payments), before);
            QCOMPARE(till.updates, updates);
        }
    }

    void mergingByKind()
    {
        const QList<PaymentModel> payments{pay(QStringLiteral("nakit"), 5000),
                                           pay(QStringLiteral("kk"), 2000),
                                           pay(QStringLiteral("nakit"), 3000)};
        // The cash amounts meet at the place of the first one: 50.00 + 30.00 = 80.00 stays in
        // front of the card payment. This order matters for the closings, which take change back
        // from the front.
        QCOMPARE(described(MarketSaleMixin::mergePaymentsByType(payments)),
                 (QStringList{QStringLiteral("nakit 8000"), QStringLiteral("kk 2000")}));
        // Merging works on a copy; the list passed in still has its three entries.
        QCOMPARE(described(payments).size(), 3);
        QVERIFY(MarketSaleMixin::mergePaymentsByType({}).isEmpty());
    }

    // ----- Customer account ------------------------------------------------------------------

    void attachAndDetach()
    {
        Till till;
        till.sale->cart().indirimKuponu = cartCoupon(10);
        till.add(QStringLiteral("a"), 20000);
        till.add(QStringLiteral("b"), 10000);
        // Before the customer comes, b costs 50.00 through a discount by hand, which replaced the
        // 10 percent of the coupon.
        MarketSaleMixin::useItemDiscountWithFixedPrice(till.sale->cart().items[1], tl(5000));
        till.sale->addToCart(std::nullopt, product(QStringLiteral("g"), 700), 1, true);

        // Attaching recalculates the lines from their original prices with 10 + 5 = 15 percent:
        // 200.00 becomes 170.00 and 100.00 becomes 85.00.
        till.sale->setActiveCari(member(5000, 5000, 5));
        QCOMPARE(till.sale->cart().items.at(0).price, tl(17000));
        QCOMPARE(till.sale->cart().items.at(1).price, tl(8500)); // the hand discount gives way
        QVERIFY(till.sale->cart().items.at(2).price.isZero());
        QVERIFY(till.sale->cart().cari->user);

        QVERIFY(!till.sale->addToPayment(QStringLiteral("in"), {}, QStringLiteral("sanal_kredi"),
                                         tl(2000)));
        QVERIFY(
            !till.sale->addToPayment(QStringLiteral("in"), {}, QStringLiteral("puan"), tl(1000)));
        QVERIFY(
            !till.sale->addToPayment(QStringLiteral("in"), {}, QStringLiteral("nakit"), tl(500)));
        // This puts a by hand at 199.00, so the check after detaching can tell a recalculated
        // price from one left over.
        MarketSaleMixin::useItemDiscountWithFixedPrice(till.sale->cart().items[0], tl(100));

        const int updates = till.updates;
        till.sale->clearActiveCari();
        QVERIFY(!till.sale->cart().cari);
        // Detaching removes the sanal_kredi payment, which belonged to the wallet of the customer;
        // the other two stay in their order.
        QCOMPARE(described(till.sale->cart().payments),
                 (QStringList{QStringLiteral("puan 1000"), QStringLiteral("nakit 500")}));
        for (const CartItemModel &line : till.sale->cart().items) {
            if (!line.isGift)
                QCOMPARE(line.discountRate, 10.0);
        }
        // The 5 percent of the customer is gone and the coupon stays: 200.00 less 10 percent is
        // 180.00, and the discount by hand is replaced again.
        QCOMPARE(till.sale->cart().items.at(0).price, tl(18000));
        // Customer, payments and prices all change, yet the screen is told once.
        QCOMPARE(till.updates, updates + 1);

        // Without coupon or member rate the lines keep what they have.
        Till plain;
        plain.add(QStringLiteral("a"), 20000);
        MarketSaleMixin::useItemDiscountWithFixedPrice(plain.sale->cart().items[0], tl(1000));
        plain.sale->setActiveCari(member());
        // The combined rate is 0 here. Recalculating with it would wipe out the 10.00 given by
        // hand, so the price has to stay at 190.00.
        QCOMPARE(plain.sale->cart().items.at(0).price, tl(19000));
    }

    void clearCartKeepsTheObject()
    {
        Till till;
        till.add(QStringLiteral("a"), 100);
        till.sale->setActiveCari(member());
        till.sale->cart().indirimKuponu = cartCoupon(5);
        till.sale->cart().urunKuponlari.append(cartCoupon(1));
        till.sale->addToPayment(QStringLiteral("in"), {}, QStringLiteral("nakit"), tl(100));
        // The address is kept because callers may hold a reference to the cart; clearing must
        // empty the object and not replace it.
        const CartModel *cart = &till.sale->cart();
        const QString key = till.sale->orderKey();
        const int updates = till.updates;

        till.sale->clearCart();
        QCOMPARE(&till.sale->cart(), cart);
        QVERIFY(cart->items.isEmpty() && cart->payments.isEmpty() && cart->urunKuponlari.isEmpty());
        QVERIFY(!cart->cari && !cart->indirimKuponu);
        // An emptied cart is a new order and needs a key of its own, or the next sale would go out
        // under the old one.
        QVERIFY(till.sale->orderKey() != key);
        QVERIFY(!QUuid::fromString(till.sale->orderKey()).isNull());
        // clearCart() does not tell the screen by itself, so a caller that needs a redraw has to
        // ask for it.
        QCOMPARE(till.updates, updates);

        till.sale->cancelSale();
        // Cancelling is passed on to the screen through onCancel.
        QCOMPARE(till.cancels, 1);
    }

    void refreshBalance()
    {
        Till till;
        // The star reads the optional that awaitWithin() returns; the negation is on the answer of
        // refreshUser() itself.
        QVERIFY(!*awaitWithin(till.sale->refreshUser(), 5s)); // no customer: no call
        QCOMPARE(till.desk->balanceCalls, 0);

        till.sale->setActiveCari(member());
        // The credit arrives as text with a decimal comma and the balance as a number; both forms
        // have to be understood.
        till.desk->balanceReply.result =
            QJsonObject{{QStringLiteral("credit"), QStringLiteral("45,5")},
                        {QStringLiteral("balance"), -12.25}};
        QVERIFY(*awaitWithin(till.sale->refreshUser(), 5s));
        const CariModel &cari = *till.sale->cart().cari;
        QCOMPARE(cari.credit, tl(4550));
        QCOMPARE(cari.balance, tl(-1225)); // kept in its sign
        // The new values are also written into the user record of the customer, as numbers, so the
        // record and the model agree.
        QCOMPARE(cari.user->get(QStringLiteral("credit")).toDouble(), 45.5);
        QCOMPARE(cari.user->get(QStringLiteral("balance")).toDouble(), -12.25);
        QVERIFY(!till.sale->processing());

        // Refused: nothing changes, and the refusal is said (it once showed the old balance
        // without a word, as if it were fresh).
        till.desk->balanceReply = RestResult::failure(QStringLiteral("Yetkisiz"));
        QVERIFY(!*awaitWithin(till.sale->refreshUser(), 5s));
        QCOMPARE(till.sale->cart().cari->credit, tl(4550));
        QCOMPARE(till.messages, QStringList{QStringLiteral("Yetkisiz")});
        till.messages.clear();

        // An answer that is no map is shown as a message.
        till.desk->balanceReply = RestResult::ok();
        till.desk->balanceReply.result = QJsonArray{1};
        QVERIFY(!*awaitWithin(till.sale->refreshUser(), 5s));
        // A successful reply without an object in it counts as a failure and shows a general
        // message, since the reply carries no text of its own.
        QCOMPARE(till.messages, QStringList{QStringLiteral("islem_basarisiz_oldu")});
        QVERIFY(!till.sale->processing());

        // A customer detached while the answer travels keeps nothing of it.
        till.desk->balanceReply.result = QJsonObject{{QStringLiteral("credit"), 1}};
        till.desk->hold = true;
        QCoro::Task<bool> pending = till.sale->refreshUser();
        // The call runs up to its first suspension at once, so the sale is already marked as busy
        // here.
        QVERIFY(till.sale->processing());
        till.sale->clearActiveCari();
        // The new customer has another id. Just checking that some customer is attached would
        // credit u2 with the answer meant for u1.
        till.sale->setActiveCari([] {
            CariModel c = member();
            c.objectId = QStringLiteral("u2");
            return c;
        }());
        till.desk->hold = false;
        QVERIFY(!*awaitWithin(std::move(pending), 5s));
        // The reply carried a credit of 1; it must not show up on the customer who is attached
        // now.
        QVERIFY(till.sale->cart().cari->credit.isZero());
    }

    // ----- Start and cashier -----------------------------------------------------------------

    void initLoadsTheFirstCategory()
    {
        Till till;
        const QString key = till.sale->orderKey();
        // The wrapper turns a task without a result into one that returns true, so a timeout can
        // be told apart. The sale is a parameter and not a capture, because captures of a
        // temporary lambda are gone when the coroutine resumes.
        QVERIFY(awaitWithin(
            [](MarketSaleMixin *s) -> QCoro::Task<bool> {
                co_await s->init();
                co_return true;
            }(till.sale.get()),
            5s));
        // Starting a sale renews the order key, as clearing the cart does.
        QVERIFY(till.sale->orderKey() != key);
        QCOMPARE(till.sale->categories().size(), 2);
        QCOMPARE(till.sale->selectedCategory()->objectId, QStringLiteral("g1"));
        QCOMPARE(till.sale->products().size(), 1);
        QCOMPARE(till.sale->products().at(0).objectId, QStringLiteral("g1-a"));

        // Without a selected category the product list is emptied; the products of the former
        // category must not stay on the screen.
        till.sale->setSelectedCategory(std::nullopt);
        QVERIFY(awaitWithin(
            [](MarketSaleMixin *s) -> QCoro::Task<bool> {
                co_await s->loadProductsFromSelectedCategory();
                co_return true;
            }(till.sale.get()),
            5s));
        QVERIFY(till.sale->products().isEmpty());
    }

    void permissions_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QJsonObject>("kasiyer"); // empty: none chosen
        // Each letter stands for one permission, in the order in which the test asks for them:
        // nakit, kk, sanalCuzdan, aboneArama, indirimIzin.
        QTest::addColumn<QString>("allowed");     // of n k s a i

        const QJsonObject all{{QStringLiteral("objectId"), QStringLiteral("k1")},
                              {QStringLiteral("nakitTahsilat"), true},
                              {QStringLiteral("kkTahsilat"), true},
                              {QStringLiteral("sanalCuzdanTahsilat"), true},
                              {QStringLiteral("aboneArama"), true},
                              {QStringLiteral("indirimYapabilir"), true}};
        // Two flags are missing and one is the text "true". A missing flag and a text both count
        // as not allowed, so just the cash flag remains.
        const QJsonObject cashOnly{{QStringLiteral("objectId"), QStringLiteral("k2")},
                                   {QStringLiteral("nakitTahsilat"), true},
                                   {QStringLiteral("kkTahsilat"), false},
                                   {QStringLiteral("indirimYapabilir"), QStringLiteral("true")}};
        // An administrator has all five permissions even when no cashier is chosen.
        QTest::newRow("administrator, no cashier")
            << true << QJsonObject() << QStringLiteral("nksai");
        QTest::newRow("no cashier") << false << QJsonObject() << QString();
        QTest::newRow("all flags") << false << all << QStringLiteral("nksai");
        QTest::newRow("cash only; a text is no flag") << false << cashOnly << QStringLiteral("n");
    }

    void permissions()
    {
        QFETCH(bool, admin);
        QFETCH(QJsonObject, kasiyer);
        QFETCH(QString, allowed);

        Till till;
        till.admin = admin;
        // An empty object in the row means that no cashier is selected at all, which differs from
        // a cashier without flags.
        if (!kasiyer.isEmpty())
            till.sale->setSelectedKasiyer(ServerRecord(QStringLiteral("Kasiyer"), kasiyer));
        QString got;
        if (till.sale->nakit())
            got += QLatin1Char('n');
        if (till.sale->kk())
            got += QLatin1Char('k');
        if (till.sale->sanalCuzdan())
            got += QLatin1Char('s');
        if (till.sale->aboneArama())
            got += QLatin1Char('a');
        if (till.sale->indirimIzin())
            got += QLatin1Char('i');
        QCOMPARE(got, allowed);
    }

    void cashierWarehouseAndBranch()
    {
        Till till;
        // Without a cashier there is no warehouse and the branch name is empty, so callers have to
        // expect both.
        QVERIFY(!till.sale->getDepo());
        QVERIFY(till.sale->subeAdi().isEmpty());
        // The warehouse is an object nested in the cashier record; its class name comes from the
        // __className entry.
        const QJsonObject depo{{QStringLiteral("__className"), QStringLiteral("Depo")},
                               {QStringLiteral("objectId"), QStringLiteral("d1")},
                               {QStringLiteral("depoAdi"), QStringLiteral("Ana Depo")}};
        till.sale->setSelectedKasiyer(
            ServerRecord(QStringLiteral("Kasiyer"),
                         QJsonObject{{QStringLiteral("objectId"), QStringLiteral("k1")},
                                     {QStringLiteral("subeAdi"), QStringLiteral("Merkez")},
                                     {QStringLiteral("depo"), depo}}));
        QCOMPARE(till.sale->subeAdi(), QStringLiteral("Merkez"));
        QCOMPARE(till.sale->getDepo()->objectId(), QStringLiteral("d1"));
        QCOMPARE(till.sale->getDepo()->className(), QStringLiteral("Depo"));

        // getDepo() reads the warehouse of the cashier, while depo() returns the one set for the
        // sale. Setting one from the other is a separate step, and the cart line then carries it.
        till.sale->setDepo(till.sale->getDepo());
        till.sale->addToCart(till.sale->depo(), product(QStringLiteral("a"), 100), 1);
        QCOMPARE(till.sale->cart().items.at(0).depo->objectId(), QStringLiteral("d1"));
    }

    // ----- Closing ---------------------------------------------------------------------------

    void closing_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QList<qint64>>("lines");  // unit prices, one piece each
        QTest::addColumn<QStringList>("payments"); // "kind kurus"
        QTest::addColumn<qint64>("credit");        // customer's wallet; -1: no customer
        QTest::addColumn<QStringList>("sent");     // payments of the sale sent

        // The helper gives the braced prices the exact type QList<qint64>, which the column
        // demands.
        const auto l = [](std::initializer_list<qint64> prices) { return QList<qint64>(prices); };
        // Paid 150.00 on 120.00 leaves 30.00 change. It is taken from the first kind in the list,
        // the card: 50.00 - 30.00 = 20.00, and the cash stays whole.
        QTest::newRow("card 50 and cash 100 on 120")
            << QStringLiteral("complete") << l({12000}) << QStringList{"kk 5000", "nakit 10000"}
            << qint64(-1) << QStringList{"kk 2000", "nakit 10000"};
        // Equal kinds are merged before the change is taken: 100.00 + 50.00 - 30.00 = 120.00 in
        // one cash payment.
        QTest::newRow("cash 100 and cash 50 on 120")
            << QStringLiteral("complete") << l({12000}) << QStringList{"nakit 10000", "nakit 5000"}
            << qint64(-1) << QStringList{"nakit 12000"};
        // The change is 160.00 - 100.00 = 60.00 and comes off the cash, as that is the first kind
        // here.
        QTest::newRow("cash 150 and card 10 on 100")
            << QStringLiteral("complete") << l({10000}) << QStringList{"nakit 15000", "kk 1000"}
            << qint64(-1) << QStringList{"nakit 9000", "kk 1000"};
        // The change of 30.00 uses up the whole card payment, and a payment emptied this way is
        // not sent.
        QTest::newRow("change empties the first kind")
            << QStringLiteral("complete") << l({10000}) << QStringList{"kk 3000", "nakit 10000"}
            << qint64(-1) << QStringList{"nakit 10000"};
        // Nothing has to be taken back here, so the payment of zero that was already there is left
        // alone and sent.
        QTest::newRow("zero payment stays without change")
            << QStringLiteral("complete") << l({10000}) << QStringList{"kk 0", "nakit 10000"}
            << qint64(-1) << QStringList{"kk 0", "nakit 10000"};
        // 50.00 is already paid, so the remaining 50.00 is added as cash and merged with the
        // earlier 20.00.
        QTest::newRow("cash close pays the rest in cash")
            << QStringLiteral("nakit") << l({10000}) << QStringList{"kk 3000", "nakit 2000"}
            << qint64(-1) << QStringList{"kk 3000", "nakit 7000"};
        QTest::newRow("card close pays the rest by card")
            << QStringLiteral("kk") << l({10000}) << QStringList{"nakit 2000"} << qint64(-1)
            << QStringList{"nakit 2000", "kk 8000"};
        // The lines are covered to the kuruş, so no card payment is added, not even one of zero.
        QTest::newRow("three lines of 0.10 paid with 0.30")
            << QStringLiteral("kk") << l({10, 10, 10}) << QStringList{"nakit 30"} << qint64(-1)
            << QStringList{"nakit 30"};
        // The remainder may use the whole credit; the limit itself is still allowed.
        QTest::newRow("wallet pays its whole credit")
            << QStringLiteral("sanal_kredi") << l({10000}) << QStringList{} << qint64(10000)
            << QStringList{"sanal_kredi 10000"};
        // The open 50.00 joins the earlier 40.00 of the wallet. The sum of 90.00 is what has to
        // fit into the credit of 100.00.
        QTest::newRow("wallet rest after earlier wallet")
            << QStringLiteral("sanal_kredi") << l({10000})
            << QStringList{"sanal_kredi 4000", "nakit 1000"} << qint64(10000)
            << QStringList{"sanal_kredi 9000", "nakit 1000"};
    }

    void closing()
    {
        QFETCH(QString, op);
        QFETCH(QList<qint64>, lines);
        QFETCH(QStringList, payments);
        QFETCH(qint64, credit);
        QFETCH(QStringList, sent);

        Till till;
        int n = 0;
        // Every line gets an id of its own, otherwise equal prices such as 10, 10, 10 would merge
        // into one line.
        for (qint64 price : lines)
            till.add(QStringLiteral("p%1").arg(++n), price);
        if (credit >= 0)
            till.sale->setActiveCari(member(0, credit));
        for (const QString &p : payments) {
            const QStringList parts = p.split(QLatin1Char(' '));
            // The payments are appended directly, past the checks of addToPayment(), so the list
            // is exactly what the row says, including a payment of zero.
            till.sale->cart().payments.append(pay(parts.at(0), parts.at(1).toLongLong()));
        }
        // The cart is captured as JSON so that one comparison covers lines, customer, coupons and
        // payments together.
        const QJsonObject cartBefore = till.sale->cart().toJson();
        const QString key = till.sale->orderKey();

        const SaleCloseResult result = till.close(op);
        QVERIFY2(result.posted(), qPrintable(result.error));
        QCOMPARE(till.desk->posted.size(), 1);
        const SaleModel &posted = till.desk->posted.at(0);
        QCOMPARE(described(posted.cartModel.payments), sent);
        // The operation name of the row is also what the sale must carry to the server.
        QCOMPARE(posted.op, op);
        QCOMPARE(posted.orderKey, key);
        QVERIFY(!posted.rfidNo);
        // The result hands back the very sale that was sent, with its merged payments, and not the
        // content of the cart.
        QCOMPARE(result.sale->toJson(), posted.toJson());
        // The cart stays for the receipt, the remainder not added to it.
        QCOMPARE(till.sale->cart().toJson(), cartBefore);
        QCOMPARE(till.sale->orderKey(), key);
        QVERIFY(!till.sale->processing());
    }

    void refusedBeforeSending_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<qint64>("credit"); // -1: no customer
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<QString>("error");

        // The cash of 10.00 leaves 90.00 to pay from a credit of 50.00, so the close is refused.
        QTest::newRow("wallet rest beyond credit")
            << QStringLiteral("sanal_kredi") << qint64(5000) << true
            << QStringLiteral("sanal_kredi_yetersiz");
        QTest::newRow("wallet without customer")
            << QStringLiteral("sanal_kredi") << qint64(-1) << true
            << QStringLiteral("puan_icin_cari_secimi_yapilmali");
        // An empty cart is refused even though it holds a payment of 10.00.
        QTest::newRow("empty cart") << QStringLiteral("complete") << qint64(-1) << false
                                    << QStringLiteral("sepette_urun_yok");
        QTest::newRow("empty cart, cash")
            << QStringLiteral("nakit") << qint64(-1) << false << QStringLiteral("sepette_urun_yok");
    }

    void refusedBeforeSending()
    {
        QFETCH(QString, op);
        QFETCH(qint64, credit);
        QFETCH(bool, withLines);
        QFETCH(QString, error);

        Till till;
        if (withLines)
            till.add(QStringLiteral("a"), 10000);
        if (credit >= 0)
            till.sale->setActiveCari(member(0, credit));
        // A payment is present in every row, so the later comparison would notice if a refused
        // close merged or dropped it.
        till.sale->cart().payments.append(pay(QStringLiteral("nakit"), 1000));
        const QJsonObject before = till.sale->cart().toJson();
        const QString key = till.sale->orderKey();

        const SaleCloseResult result = till.close(op);
        QCOMPARE(result.status, SaleCloseResult::Status::Failed);
        QCOMPARE(result.error, error);
        // The refusal is decided at the till; the desk must not have seen any sale.
        QVERIFY(till.desk->posted.isEmpty());
        QCOMPARE(till.sale->cart().toJson(), before);
        QCOMPARE(till.sale->orderKey(), key);
        QVERIFY(!till.sale->processing());
    }

    void twoCallsPostOnce()
    {
        Till till;
        till.add(QStringLiteral("a"), 10000);
        till.sale->setActiveCari(member());
        // Holding the desk keeps the first close in the middle of its post while the other calls
        // are tried.
        till.desk->hold = true;
        QCoro::Task<SaleCloseResult> first = till.sale->nakitSatisKapat();
        QVERIFY(till.sale->processing());

        // These calls return at once with Busy and do not wait for the first close; waiting would
        // run into the time limit, as the desk is still held.
        QCOMPARE(till.close(QStringLiteral("complete")).status, SaleCloseResult::Status::Busy);
        QCOMPARE(till.close(QStringLiteral("kk")).status, SaleCloseResult::Status::Busy);
        const std::optional<SaleCloseResult> rfid =
            awaitWithin(till.sale->rfidSatisKapat(QStringLiteral("0001")), 5s);
        // The RFID close reports the same situation differently: as Failed with an error key, not
        // as Busy.
        QCOMPARE(rfid->status, SaleCloseResult::Status::Failed);
        QCOMPARE(rfid->error, QStringLiteral("islem_devam_diyor"));
        // A balance refresh is turned away by the same lock, although a customer is attached, and
        // sends no request.
        QVERIFY(!*awaitWithin(till.sale->refreshUser(), 5s));
        QCOMPARE(till.desk->balanceCalls, 0);

        till.desk->hold = false;
        const std::optional<SaleCloseResult> done = awaitWithin(std::move(first), 5s);
        QVERIFY(done && done->posted());
        // The refused calls were not queued either: after the release there is still one sale.
        QCOMPARE(till.desk->posted.size(), 1);
        QVERIFY(!till.sale->processing());
    }

    void refusedPostKeepsTheKey()
    {
        Till till;
        till.add(QStringLiteral("a"), 10000);
        till.sale->cart().payments.append(pay(QStringLiteral("kk"), 3000));
        const QJsonObject before = till.sale->cart().toJson();
        const QString key = till.sale->orderKey();

        // The desk answers but refuses, so the error of the result has to be the text of the
        // server, and the reply itself is kept with it.
        till.desk->reply = RestResult::failure(QStringLiteral("Kasa hesabı bulunamadı"));
        SaleCloseResult result = till.close(QStringLiteral("nakit"));
        QCOMPARE(result.status, SaleCloseResult::Status::Failed);
        QCOMPARE(result.error, QStringLiteral("Kasa hesabı bulunamadı"));
        QVERIFY(result.result && !result.result->success);
        QCOMPARE(till.sale->cart().toJson(), before); // no cash rest left behind
        QCOMPARE(till.sale->orderKey(), key);
        QVERIFY(!till.sale->processing());

        // Now the post ends in an exception instead of an answer. It must become an ordinary
        // failed result with the text of the exception, and the lock must be released.
        till.desk->throwOnPost = true;
        result = till.close(QStringLiteral("nakit"));
        QCOMPARE(result.error, QStringLiteral("Bağlantı koptu"));
        QVERIFY(!till.sale->processing());

        till.desk->throwOnPost = false;
        till.desk->reply = RestResult::ok();
        result = till.close(QStringLiteral("nakit"));
        QVERIFY(result.posted());
        // The refusal, the exception and the success are three attempts, each recorded by the desk
        // on arrival.
        QCOMPARE(till.desk->posted.size(), 3);
        for (const SaleModel &sale : till.desk->posted) {
            // The key is the same in all attempts, so they can be recognised as one and the same
            // order.
            QCOMPARE(sale.orderKey, key);
            // The remainder is calculated afresh each time: 100.00 - 30.00 = 70.00. If it were
            // left in the cart, a repeated close would find the sale already paid.
            QCOMPARE(described(sale.cartModel.payments),
                     (QStringList{QStringLiteral("kk 3000"), QStringLiteral("nakit 7000")}));
        }
    }

    void rfidCloseEmptiesTheCart()
    {
        Till till;
        till.add(QStringLiteral("a"), 2500);
        till.sale->setSelectedKasiyer(
            ServerRecord(QStringLiteral("Kasiyer"),
                         QJsonObject{{QStringLiteral("objectId"), QStringLiteral("k1")}}));
        till.desk->reply.result =
            QJsonObject{{QStringLiteral("bakiye"), 75},
                        {QStringLiteral("customer"),
                         QJsonObject{{QStringLiteral("nameSurname"), QStringLiteral("Ali")}}}};
        // The key is read before the close, because a successful RFID close starts a new order.
        const QString key = till.sale->orderKey();
        const std::optional<SaleCloseResult> result =
            awaitWithin(till.sale->rfidSatisKapat(QStringLiteral("00AB12")), 5s);
        QVERIFY(result && result->posted());
        // The reply of the server is passed on whole, so the caller can show the remaining balance
        // after the cart is gone.
        QCOMPARE(result->result->result.toObject().value(QStringLiteral("bakiye")).toInt(), 75);
        const SaleModel &sent = till.desk->posted.at(0);
        QCOMPARE(sent.op, QStringLiteral("rfid"));
        QCOMPARE(sent.rfidNo.value_or(QString()), QStringLiteral("00AB12"));
        QCOMPARE(sent.orderKey, key);
        // No payment is added for the open 25.00; the card number goes out in its place.
        QVERIFY(sent.cartModel.payments.isEmpty());
        // Unlike the other closings, this one empties the cart itself and renews the key once the
        // post succeeds.
        QVERIFY(till.sale->cart().items.isEmpty());
        QVERIFY(till.sale->orderKey() != key);

        // What went out names the seller, never the session.
        const QJsonObject json = sent.toJson();
        QCOMPARE(json.value(QStringLiteral("selectedKasiyerId")).toString(), QStringLiteral("k1"));
        // The staff id comes from the user record of the account, while the cashier id comes from
        // the cashier chosen at the till.
        QCOMPARE(json.value(QStringLiteral("staffId")).toString(), QStringLiteral("staff1"));
        QCOMPARE(json.value(QStringLiteral("accountNo")).toString(), QStringLiteral("1001"));
        // This is the fixed time of the Till clock, written with milliseconds and without a time
        // zone.
        QCOMPARE(json.value(QStringLiteral("time")).toString(),
                 QStringLiteral("2026-12-18T14:00:00.000"));
        const QByteArray body = QJsonDocument(json).toJson();
        // The search runs over the complete JSON text, so the markers would also be found deep
        // inside a nested object.
        QVERIFY(!body.contains("SESSIONTOKEN"));
        QVERIFY(!body.contains("LOCKVERIFIER"));
    }

    void saleGoneWhileItPosts()
    {
        Till till;
        till.add(QStringLiteral("a"), 100);
        // The desk has to hold the post, otherwise the close would be finished before the sale
        // could be destroyed.
        till.desk->hold = true;
        QCoro::Task<SaleCloseResult> pending = till.sale->satisKapat();
        // The coroutine is still suspended here. From now on it must not touch the members of the
        // sale, and it still has to deliver its result.
        till.sale.reset(); // the tab closed
        till.desk->hold = false;
        const std::optional<SaleCloseResult> result = awaitWithin(std::move(pending), 5s);
        QVERIFY(result && result->posted());
    }
};

// No window is needed, but the timers behind the sleeps need an event loop, which the core
// application provides.
QTEST_GUILESS_MAIN(TestMarketSaleMixin)
#include "tst_market_sale_mixin.moc"
