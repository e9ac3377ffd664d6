// The total discount and the coupons of the sale screen: the figures the total discount dialog
// shows and applies (rate or amount, limits, the texts it opens with), the dialog driven by its
// keypad, "temizle" keeping the cart's discount coupon, every refusal of a coupon query, gift
// lines of free-product coupons (one per coupon), cart-discount rates given as numbers or texts,
// the code sent upper-cased and trimmed, and both coupon kinds over the stand-in. With
// STRAVON_RENDER_DIR set the layout case writes PNG files of both dialogs.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/norvikmarket/model/norvik_market_helper.h"
#include "module/norvikmarket/notifier/market_notifier.h"
#include "module/norvikmarket/view/page/sale_body_page.h"
#include "module/norvikmarket/view/page/sale_discounts.h"
#include "module/norvikmarket/view/page/sale_style.h"
#include "module/norvikmarket/view/widget/numeric_keyboard.h"
#include "page/framed_dialog.h"
#include "support/await_within.h"
#include "support/language_scope.h"
#include "support/recording_routes.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "websocket/manual_scheduler.h"
#include "widget/button/s_button.h"
#include "widget/dialog/toast.h"
#include "widget/display/busy_spinner.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QCoroSignal>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using core::Money;
using namespace norvikmarket;
using namespace Qt::StringLiterals;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {

// Upper bound in milliseconds, not a delay: each wait returns as soon as its condition holds, so
// only a failing case spends the full ten seconds.
constexpr int kWait = 10000;

//! Holds a fake coupon answer until the test lets it go.
class DiscGate : public QObject
{
    Q_OBJECT
signals:
    // One emit resumes every query that is parked on it at that moment. A query that has not
    // reached its wait yet misses the signal and stays held.
    void released();
};

//! The fake server of a screen: coupon answers by code and the products it knows.
struct DiscFakes
{
    // Keyed by the exact text the screen sends. A code sent untrimmed or upper-cased in another
    // way finds no entry and ends as an answer without a coupon.
    QHash<QString, core::RestResult> replies;
    // When set, the query throws this text instead of answering, whatever `replies` holds.
    std::optional<QString> failure;
    // Each query in the order asked: the code as sent and the customer id, which is nullopt when
    // the cart has no customer.
    QList<std::pair<QString, std::optional<QString>>> asked;
    QHash<QString, ProductModel> products;
    DiscGate gate;
    // Read once by each query as it starts. Setting it back to false lets later queries through
    // but does not free those already waiting; they need `released`.
    bool hold = false;
};

// The shared pointer and the strings are taken by value so that they live in the coroutine frame.
// References could dangle while the query is held at the gate.
QCoro::Task<core::RestResult> discFakeQuery(std::shared_ptr<DiscFakes> fakes, QString kod,
                                            std::optional<QString> cari)
{
    // Recorded before the gate. Nothing suspends between this line and the wait, so a test that
    // sees the entry while `hold` is set knows the query is already parked and can emit.
    fakes->asked.append({kod, cari});
    if (fakes->hold)
        co_await qCoro(&fakes->gate, &DiscGate::released);
    // Failure and reply are both looked up after the gate, so a held query gets what is set at its
    // release, not what was set when it was asked.
    if (fakes->failure)
        throw std::runtime_error(fakes->failure->toStdString());
    // An unknown code is a successful call without a coupon in it, not a failed call.
    co_return fakes->replies.value(kod, core::RestResult::ok());
}

// An unknown id gives nullopt, which is how the case of a missing gift product is set up: it
// simply registers no product.
QCoro::Task<std::optional<ProductModel>> discFakeProduct(std::shared_ptr<DiscFakes> fakes,
                                                         QString id)
{
    if (fakes->products.contains(id))
        co_return fakes->products.value(id);
    co_return std::nullopt;
}

SaleScreenCalls discCalls(const std::shared_ptr<DiscFakes> &fakes)
{
    SaleScreenCalls calls;
    // The lambdas are plain functions that hand the shared pointer to a coroutine as a parameter.
    // If they were coroutines themselves, they would read their captures through the lambda
    // object, which may be gone after a suspension.
    calls.kuponSorgula = [fakes](QString kod, std::optional<QString> cari) {
        return discFakeQuery(fakes, std::move(kod), std::move(cari));
    };
    calls.productWithId = [fakes](QString id) { return discFakeProduct(fakes, std::move(id)); };
    return calls;
}

// Prices are in kurus, a hundredth of the lira: 1500 is 15.00. The id doubles as barcode and as
// part of the name, so the product "su" is shown as "Ürün su".
ProductModel discProduct(const QString &id, qint64 kurus)
{
    ProductModel product;
    product.objectId = id;
    product.productName = u"Ürün "_s + id;
    product.price = Money::fromKurus(kurus);
    product.productBarcode = id;
    product.inSale = true;
    return product;
}

//! A successful coupon answer; without a coupon map when `kupon` is empty.
core::RestResult discReply(const QJsonObject &kupon)
{
    core::RestResult reply = core::RestResult::ok();
    // The result is an object in both cases. An empty `kupon` only leaves its key out, which gives
    // the successful answer that found no coupon.
    QJsonObject result;
    if (!kupon.isEmpty())
        result.insert(u"kupon"_s, kupon);
    reply.result = result;
    return reply;
}

QJsonObject discCoupon(const QString &id, const QString &type, const QJsonObject &extra = {})
{
    QJsonObject kupon{{"__className", "MarketKupon"},
                      {"objectId", id},
                      {"kod", id.toUpper()},
                      {"type", type},
                      {"parametreler", QJsonObject()}};
    // Merged last, so `extra` replaces the defaults: a `parametreler` given there takes the place
    // of the empty object, and a null one overrides it as well.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        kupon.insert(it.key(), it.value());
    return kupon;
}

// `rate` is the customer's own discount in per cent. With the default of 0 the customer serves
// only as a possible coupon owner.
CariModel discCustomer(const QString &id, double rate = 0)
{
    CariModel cari;
    cari.objectId = id;
    cari.nameSurname = u"Üye "_s + id;
    cari.indirimOran = rate;
    return cari;
}

//! A screen with fake calls, a hand-driven clock and its own window.
struct DiscScreen
{
    // Returns with the page started and the window shown, so a case can fill the cart and open
    // dialogs at once.
    explicit DiscScreen(QSize size = QSize(1366, 768))
        : fakes(std::make_shared<DiscFakes>())
        , scheduler(std::make_shared<ManualScheduler>())
    {
        window.resize(size);
        // The application-wide context points at this object's own window, so each new screen has
        // to set it again, here before the page is built.
        core::AppContext::instance().mainContext = &window;
        SaleScreenSeams seams;
        seams.calls = discCalls(fakes);
        seams.scheduler = scheduler;
        seams.catalogue = &catalogue;
        seams.saleCalls = MarketSaleMixin::localCalls();
        SaleBodyPageArgs args;
        args.uuid = u"tab-1"_s;
        args.isActive = [](const QString &) { return true; };
        args.settings = &settings;
        // The page is given the window as its parent, which is why there is no delete for it here.
        // Both `args` and `seams` are moved from and must not be used below.
        page = new SaleBodyPage(std::move(args), std::move(seams), &window);
        page->resize(window.size());
        window.show();
        // Runs an event loop until the start has finished. Without it the cases would work on a
        // half-started page.
        QCoro::waitFor(page->start());
    }

    //! Adds `amount` of a product at `kurus`, with a line discount of `rate` per cent.
    void line(const QString &id, qint64 kurus, double amount, double rate = 0)
    {
        page->sale().addToCart(std::nullopt, discProduct(id, kurus), amount);
        // With a rate of 0 the line keeps the rate that adding it gave, which is how a case can
        // see a cart coupon reach a later line. For other rates this relies on the new line being
        // the last one.
        if (rate > 0)
            MarketSaleMixin::useItemDiscountWithRate(page->sale().cart().items.last(), rate);
    }

    // Searches the whole widget tree below the window, so the texts come in tree order and not by
    // time. The cases only ask whether a text is there or whether the list is empty.
    QStringList toasts() const
    {
        QStringList texts;
        for (widget::Toast *toast : window.findChildren<widget::Toast *>())
            texts.append(toast->text());
        return texts;
    }

    //! The dialog of the screen that is open now.
    core::FramedDialog *dialog() const
    {
        // A closed dialog can still be a child of the window for a while, so hidden ones are
        // passed over. Were two visible, the first one found would be returned.
        for (core::FramedDialog *open : window.findChildren<core::FramedDialog *>()) {
            if (open->isVisible())
                return open;
        }
        return nullptr;
    }

    // Processes events until a dialog shows and returns null once `kWait` has passed, so callers
    // check the result before using it.
    core::FramedDialog *waitForDialog() const
    {
        core::FramedDialog *found = nullptr;
        // The predicate stores the dialog it found, which saves a second search after the wait.
        const bool shown = QTest::qWaitFor([&] { return (found = dialog()) != nullptr; }, kWait);
        Q_UNUSED(shown) // `found` says it
        return found;
    }

    // Searches the open dialog afresh at each call, as its content can be exchanged while it is
    // open. Null means either no open dialog or no such child, so a check for absence needs
    // another check that the dialog is still there.
    template <typename T> T *in(const QString &name) const
    {
        core::FramedDialog *open = dialog();
        return open ? open->findChild<T *>(name) : nullptr;
    }

    QWidget window;
    std::shared_ptr<DiscFakes> fakes;
    std::shared_ptr<ManualScheduler> scheduler;
    NorvikMarketHelper catalogue;
    MarketNotifier settings;
    SaleBodyPage *page = nullptr;
};

//! Runs a dialog's task until the test closes it.
struct DiscRun
{
    // Shared between the test and the coroutine, so it stays valid whichever of them lets go
    // first.
    bool done = false;
};

// Takes the task by value to keep it alive in this frame while it is awaited.
QCoro::Task<> discRunDialog(QCoro::Task<> dialog, std::shared_ptr<DiscRun> run)
{
    co_await std::move(dialog);
    // Reached only when the dialog's task ends normally. If that task throws, the flag stays false
    // and `closed()` runs into its time limit.
    run->done = true;
}

void discClick(QWidget *button)
{
    // A failed check here returns from this helper only. The case goes on with the failure
    // recorded, so a missing button usually shows up again at the next wait.
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {},
                      QPoint(button->width() / 2, button->height() / 2));
}

// "DEL" is one key and removes one character; other text is pressed key by key, so "120" is three
// clicks. Clearing "15" therefore takes two calls with "DEL".
void discPress(NumericKeyboardWidget *keypad, const QString &keys)
{
    QVERIFY(keypad);
    if (keys == u"DEL"_s) {
        QTest::mouseClick(keypad->keyButton(keys), Qt::LeftButton);
        return;
    }
    for (const QChar key : keys)
        QTest::mouseClick(keypad->keyButton(QString(key)), Qt::LeftButton);
}

// Rates in cart order with gift lines included, so an expected list needs an entry for every line.
QList<double> discRates(const CartModel &cart)
{
    QList<double> rates;
    for (const CartItemModel &line : cart.items)
        rates.append(line.discountRate);
    return rates;
}

} // namespace

// Lets the enum travel as a column type of the data tables.
Q_DECLARE_METATYPE(TotalDiscountMode)

class TestSaleDiscounts : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;
    // Keeps the task of the dialog being tested. Opening another one replaces it, so the cases
    // wait for `closed()` before they open the next.
    std::optional<QCoro::Task<>> m_running;
    // A new flag for each opening; a reused one would still say done from the dialog before.
    std::shared_ptr<DiscRun> m_run;

    //! Opens a dialog of the screen and waits until it shows.
    core::FramedDialog *open(DiscScreen &screen, QCoro::Task<> dialog)
    {
        // A QCoro task starts running when it is called, so the dialog may be up before this line.
        // The flag therefore only tracks the end of the task, and the wait below accepts a dialog
        // that already shows.
        m_run = std::make_shared<DiscRun>();
        m_running = discRunDialog(std::move(dialog), m_run);
        return screen.waitForDialog();
    }

    // False when nothing was opened or when the task has not ended within `kWait`. It waits for
    // the whole task, not just for the dialog to disappear.
    bool closed()
    {
        return QTest::qWaitFor([this] { return m_run && m_run->done; }, kWait);
    }

private slots:
    // Runs before every case and every data row, so no row sees the session of another.
    void init() { m_app = SignedInApp::local(Staff::admin()); }
    void cleanup()
    {
        // The screen is a local of the case and has already gone when this runs. What is left of
        // the dialog's task is dropped before the signed-in application.
        m_running.reset();
        m_run.reset();
        m_app.reset();
    }

    // ----- Figures ------------------------------------------------------------------------

    void figures_data()
    {
        // `total` and `amount` are in kurus and `rate` is in per cent, whichever mode the text is
        // typed in.
        QTest::addColumn<qint64>("total");
        QTest::addColumn<TotalDiscountMode>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("rate");
        QTest::addColumn<qint64>("amount");
        const auto oran = TotalDiscountMode::Oran;
        const auto sabit = TotalDiscountMode::SabitDeger;
        // A fixed amount is typed in lira: 50 is 5000 kurus, and 5000 of 20000 gives a rate of 25.
        QTest::newRow("amount 50 of 200") << 20000LL << sabit << u"50"_s << 25.0 << 5000LL;
        // The rate is cut to 100 before the amount is worked out, so the discount stops at the
        // total of 20000 and the new total is 0.
        QTest::newRow("rate 120 limited") << 20000LL << oran << u"120"_s << 100.0 << 20000LL;
        QTest::newRow("rate 12.5") << 20000LL << oran << u"12.5"_s << 12.5 << 2500LL;
        QTest::newRow("rate empty") << 20000LL << oran << QString() << 0.0 << 0LL;
        // Text that is not a number counts as no discount; it does not fall back to the part that
        // could be read.
        QTest::newRow("rate two points") << 20000LL << oran << u"1.."_s << 0.0 << 0LL;
        // Ten per cent of 5 kurus is half a kurus, which rounds up to 1 and leaves a new total of
        // 4.
        QTest::newRow("rate on half a kurus") << 5LL << oran << u"10"_s << 10.0 << 1LL;
        // A point with nothing after it yet is still a number: 12 lira are 1200 kurus, and 1200 of
        // 20000 is 6 per cent. The figures thus do not jump to zero in the middle of typing.
        QTest::newRow("amount being typed 12.") << 20000LL << sabit << u"12."_s << 6.0 << 1200LL;
        QTest::newRow("amount 12.5") << 20000LL << sabit << u"12.5"_s << 6.25 << 1250LL;
        // The amount is limited to the total: 300.00 of 200.00 becomes 200.00, and the rate
        // follows as 100.
        QTest::newRow("amount above total") << 20000LL << sabit << u"300"_s << 100.0 << 20000LL;
        QTest::newRow("amount no number") << 20000LL << sabit << u"1..2"_s << 0.0 << 0LL;
        // With a total of 0 the amount is limited to 0 and the rate is given as 0, so there is no
        // division by the total.
        QTest::newRow("amount on empty cart") << 0LL << sabit << u"50"_s << 0.0 << 0LL;
        // Unlike an amount, a typed rate is kept on an empty cart; only the amount it leads to is
        // 0.
        QTest::newRow("rate on empty cart") << 0LL << oran << u"50"_s << 50.0 << 0LL;
    }
    void figures()
    {
        QFETCH(qint64, total);
        QFETCH(TotalDiscountMode, mode);
        QFETCH(QString, text);
        QFETCH(double, rate);
        QFETCH(qint64, amount);
        const TotalDiscountFigures figures =
            totalDiscountFigures(Money::fromKurus(total), mode, text);
        QCOMPARE(figures.rate, rate);
        QCOMPARE(figures.amount, Money::fromKurus(amount));
        // The new total is worked out here from the expected amount, so the three figures have to
        // agree to the kurus after rounding and limiting.
        QCOMPARE(figures.newTotal, Money::fromKurus(total - amount));
    }

    void startTexts_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("discount");
        QTest::addColumn<QString>("rateText");
        QTest::addColumn<QString>("amountText");
        QTest::newRow("a quarter") << 20000LL << 5000LL << u"25.00"_s << u"50.00"_s;
        // 10000 of 30000 is 33.333… per cent and is cut to two decimals, so the rate text alone
        // cannot give back the exact amount.
        QTest::newRow("a third") << 30000LL << 10000LL << u"33.33"_s << u"100.00"_s;
        // 5 of 1000 kurus is half a per cent; the amount text is in lira, hence 0.05.
        QTest::newRow("kurus") << 1000LL << 5LL << u"0.50"_s << u"0.05"_s;
        // Zero gives empty texts and not "0.00", so the field opens blank.
        QTest::newRow("no discount") << 20000LL << 0LL << QString() << QString();
        QTest::newRow("empty cart") << 0LL << 0LL << QString() << QString();
        // A negative discount means the lines cost more than their original price. The rate text
        // stays empty while the amount text keeps its sign.
        QTest::newRow("price above original") << 20000LL << -500LL << QString() << u"-5.00"_s;
    }
    void startTexts()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, discount);
        QFETCH(QString, rateText);
        QFETCH(QString, amountText);
        const TotalDiscountStart start =
            totalDiscountStartTexts(Money::fromKurus(total), Money::fromKurus(discount));
        QCOMPARE(start.rateText, rateText);
        QCOMPARE(start.amountText, amountText);
    }

    void couponRates_data()
    {
        // The column holds a raw JSON value because the type is part of the case: 15 can come as a
        // number or as a text.
        QTest::addColumn<QJsonValue>("rate");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("shown");
        QTest::newRow("number 10") << QJsonValue(10) << true << u"10.0"_s;
        QTest::newRow("text 15") << QJsonValue(u"15"_s) << true << u"15.0"_s;
        QTest::newRow("number 12.5") << QJsonValue(12.5) << true << u"12.5"_s;
        // Spaces around the text are ignored and a comma serves as the decimal separator, so " 7,5
        // " reads as 7.5.
        QTest::newRow("text with comma") << QJsonValue(u" 7,5 "_s) << true << u"7.5"_s;
        QTest::newRow("text no number") << QJsonValue(u"on"_s) << false << QString();
        // A bool is refused and not taken as 1, which would otherwise become a discount of one per
        // cent.
        QTest::newRow("bool") << QJsonValue(true) << false << QString();
        QTest::newRow("null") << QJsonValue() << false << QString();
    }
    void couponRates()
    {
        QFETCH(QJsonValue, rate);
        QFETCH(bool, readable);
        QFETCH(QString, shown);
        const std::optional<double> read = kuponRateOf(rate);
        // Readability is compared first; the shown text is checked only when there is a value to
        // format.
        QCOMPARE(read.has_value(), readable);
        if (read)
            QCOMPARE(fullNumberText(*read), shown);
    }

    // ----- Total discount dialog ----------------------------------------------------------

    // A cart with item discounts opens with their combined rate and amount; each mode keeps its
    // own text; "uygula" gives every line, the gift too, one common rate; the total follows.
    void totalDiscountDialog()
    {
        DiscScreen screen;
        screen.line(u"a"_s, 10000, 1, 20); // 100 → 80
        screen.line(u"b"_s, 5000, 2, 10);  // 100 → 90
        // The last argument makes this a gift line. Its price of 900 stays out of both totals
        // below, but the line still takes part when a common rate is applied.
        screen.page->sale().addToCart(std::nullopt, discProduct(u"g"_s, 900), 1, true);
        // 8000 for the first line plus 9000 for the second; the gift adds nothing.
        QCOMPARE(screen.page->sale().getTotalPrice(), Money::fromKurus(17000));

        core::FramedDialog *dialog = open(screen, totalIndirimPopup(*screen.page));
        QVERIFY(dialog);
        // The page stops capturing keys while the dialog is open, so that typed digits do not
        // reach the sale screen behind it.
        QVERIFY(!screen.page->keyCapture());
        QCOMPARE(dialog->titleLabel()->text(), core::Lang::txt(u"indirim"_s));
        auto *keypad = screen.in<NumericKeyboardWidget>(u"numericKeyboardWidget"_s);
        QVERIFY(keypad);
        QCOMPARE(keypad->size(), QSize(300, 450));
        // The discount is 3000 of 20000, which is 15 per cent. The keypad drops the zero decimals
        // that the label below shows as "%15.00".
        QCOMPARE(keypad->lineEdit()->text(), u"15"_s);
        QCOMPARE(screen.in<QLabel>(u"discAmount"_s)->text(),
                 salestyle::money(Money::fromKurus(3000)));
        QCOMPARE(screen.in<QLabel>(u"discRate"_s)->text(), u"%15.00"_s);
        QCOMPARE(screen.in<QLabel>(u"discTotalBefore"_s)->text(),
                 salestyle::money(Money::fromKurus(20000)));
        QCOMPARE(screen.in<QLabel>(u"discTotalAfter"_s)->text(),
                 salestyle::money(Money::fromKurus(17000)));

        // The amount mode has its own opening text, 30 lira, and not the 15 that stands in the
        // rate mode.
        screen.in<QRadioButton>(u"discAmountMode"_s)->click();
        QCOMPARE(keypad->lineEdit()->text(), u"30"_s);
        discPress(keypad, u"DEL"_s);
        discPress(keypad, u"DEL"_s);
        discPress(keypad, u"50"_s);
        // The rate follows the typed amount at once: 5000 of 20000 is 25 per cent.
        QCOMPARE(screen.in<QLabel>(u"discRate"_s)->text(), u"%25.00"_s);
        QCOMPARE(screen.in<QLabel>(u"discAmount"_s)->text(),
                 salestyle::money(Money::fromKurus(5000)));
        QCOMPARE(screen.in<QLabel>(u"discTotalAfter"_s)->text(),
                 salestyle::money(Money::fromKurus(15000)));
        // Back in rate mode the old 15 and its figures return, although 50 was typed in the other
        // mode. The switch after it shows that the typed 50 was kept as well.
        screen.in<QRadioButton>(u"discRateMode"_s)->click();
        QCOMPARE(keypad->lineEdit()->text(), u"15"_s);
        QCOMPARE(screen.in<QLabel>(u"discRate"_s)->text(), u"%15.00"_s);
        screen.in<QRadioButton>(u"discAmountMode"_s)->click();
        QCOMPARE(keypad->lineEdit()->text(), u"50"_s);

        // Applies the mode chosen last, here the amount of 50 lira, and not the 15 per cent left
        // in the rate mode.
        discClick(screen.in<QWidget>(u"discApply"_s));
        QVERIFY(closed());
        // One rate for all lines replaces their own 20 and 10, and the gift line carries it too
        // although its price does not count.
        QCOMPARE(discRates(screen.page->sale().cart()), (QList<double>{25, 25, 25}));
        QCOMPARE(screen.page->sale().getTotalPrice(), Money::fromKurus(15000));
        QTRY_VERIFY_WITH_TIMEOUT(screen.page->keyCapture(), kWait);

        // The next opening starts from the new discount; 120 % is taken as 100.
        dialog = open(screen, totalIndirimPopup(*screen.page));
        QVERIFY(dialog);
        keypad = screen.in<NumericKeyboardWidget>(u"numericKeyboardWidget"_s);
        // 5000 of 20000 from the first round. The rate is taken from the cart again at each
        // opening, not from the text typed last.
        QCOMPARE(keypad->lineEdit()->text(), u"25"_s);
        discPress(keypad, u"DEL"_s);
        discPress(keypad, u"DEL"_s);
        discPress(keypad, u"120"_s);
        QCOMPARE(screen.in<QLabel>(u"discRate"_s)->text(), u"%100.00"_s);
        discClick(screen.in<QWidget>(u"discApply"_s));
        QVERIFY(closed());
        // The whole 20000 is taken off, so the total is exactly zero and not below it.
        QCOMPARE(screen.page->sale().getTotalPrice(), Money());

        // Closed without a button: nothing changes.
        dialog = open(screen, totalIndirimPopup(*screen.page));
        QVERIFY(dialog);
        // Changes the text before closing, so the check after it shows that an edit without
        // "uygula" does not reach the cart.
        discPress(screen.in<NumericKeyboardWidget>(u"numericKeyboardWidget"_s), u"DEL"_s);
        dialog->closeButton()->click();
        QVERIFY(closed());
        QCOMPARE(discRates(screen.page->sale().cart()), (QList<double>{100, 100, 100}));
        QTRY_VERIFY_WITH_TIMEOUT(screen.page->keyCapture(), kWait);
    }

    // "temizle" takes every line discount away, the coupon's too, but the coupon stays on the
    // cart: a second discount coupon is still refused.
    void clearKeepsDiscountCoupon()
    {
        DiscScreen screen;
        screen.line(u"a"_s, 10000, 1);
        // The line's own 30 per cent makes the next check tell more: the coupon's 10 replaces it
        // and is not added to it.
        screen.line(u"b"_s, 5000, 2, 30);
        screen.fakes->replies.insert(
            u"INDIRIM10"_s, discReply(discCoupon(u"indirim10"_s, u"cartdiscount"_s,
                                                 {{"parametreler", QJsonObject{{"rate", 10}}}})));
        screen.fakes->replies.insert(
            u"INDIRIM20"_s, discReply(discCoupon(u"indirim20"_s, u"cartdiscount"_s,
                                                 {{"parametreler", QJsonObject{{"rate", 20}}}})));
        auto applied = testsupport::awaitWithin(kuponSorgula(*screen.page, u"INDIRIM10"_s));
        // The first test says that the query ended in time, the second that it applied the coupon.
        // The result may be read only after the first.
        QVERIFY(applied && applied->applied());
        QCOMPARE(discRates(screen.page->sale().cart()), (QList<double>{10, 10}));

        QVERIFY(open(screen, totalIndirimPopup(*screen.page)));
        // The coupon's discount is spread over the lines, so the dialog sees it as an ordinary 10
        // per cent: 2000 of 20000.
        QCOMPARE(screen.in<NumericKeyboardWidget>(u"numericKeyboardWidget"_s)->lineEdit()->text(),
                 u"10"_s);
        discClick(screen.in<QWidget>(u"discClear"_s));
        QVERIFY(closed());
        QCOMPARE(discRates(screen.page->sale().cart()), (QList<double>{0, 0}));
        QCOMPARE(screen.page->sale().getTotalPrice(), Money::fromKurus(20000));
        // Only the line rates went back to 0; the coupon record itself is still on the cart.
        QVERIFY(screen.page->sale().cart().indirimKuponu);
        QCOMPARE(screen.page->sale().cart().indirimKuponu->objectId, u"indirim10"_s);

        auto second = testsupport::awaitWithin(kuponSorgula(*screen.page, u"INDIRIM20"_s));
        QVERIFY(second);
        QCOMPARE(second->message, core::Lang::txt(u"sadece_1_indirim_kuponu"_s));
        QCOMPARE(screen.page->sale().cart().indirimKuponu->objectId, u"indirim10"_s);
        // The refused query does not bring the rate of the first coupon back to the cleared lines
        // either.
        QCOMPARE(discRates(screen.page->sale().cart()), (QList<double>{0, 0}));
    }

    // ----- Coupons ------------------------------------------------------------------------

    // Two codes asked one after the other: the answer to the latest is the one applied. The
    // till once applied whichever answer came first, and the later code was then refused.
    void latestCouponQueryWins()
    {
        DiscScreen screen;
        screen.line(u"a"_s, 10000, 1);
        screen.fakes->replies.insert(
            u"INDIRIM10"_s, discReply(discCoupon(u"indirim10"_s, u"cartdiscount"_s,
                                                 {{"parametreler", QJsonObject{{"rate", 10}}}})));
        screen.fakes->replies.insert(
            u"INDIRIM20"_s, discReply(discCoupon(u"indirim20"_s, u"cartdiscount"_s,
                                                 {{"parametreler", QJsonObject{{"rate", 20}}}})));
        // Set before either code is asked, so that both queries are pending together; otherwise
        // the first could be applied before the second is sent.
        screen.fakes->hold = true;
        QCoro::Task<KuponOutcome> first = kuponSorgula(*screen.page, u"INDIRIM10"_s);
        QCoro::Task<KuponOutcome> second = kuponSorgula(*screen.page, u"INDIRIM20"_s);
        // Two entries mean that both queries are parked at the gate. Emitting earlier could leave
        // one of them waiting for good.
        QTRY_COMPARE_WITH_TIMEOUT(screen.fakes->asked.size(), 2, kWait);
        screen.fakes->hold = false;
        // Both answers arrive, the first asked first.
        emit screen.fakes->gate.released();
        const auto late = testsupport::awaitWithin(std::move(first));
        const auto latest = testsupport::awaitWithin(std::move(second));
        QVERIFY(late && latest);
        // The overtaken query ends as ignored and not as refused, so the cashier gets no message
        // about a code that was replaced.
        QCOMPARE(late->kind, KuponOutcome::Kind::Ignored);
        QVERIFY(latest->applied());
        QVERIFY(screen.page->sale().cart().indirimKuponu);
        QCOMPARE(screen.page->sale().cart().indirimKuponu->objectId, u"indirim20"_s);
        // The rate is 20 and not 30: the first answer left nothing behind on the line.
        QCOMPARE(discRates(screen.page->sale().cart()), (QList<double>{20}));
    }

    // Every way a query ends without a coupon: the text shown, the cart untouched.
    void couponRefusals_data()
    {
        QTest::addColumn<QJsonObject>("kupon");
        QTest::addColumn<QString>("answer");   // "ok", a refusal's message, or "throw:<text>"
        QTest::addColumn<QString>("customer"); // the cart's customer, empty for none
        QTest::addColumn<bool>("cartHasCoupon");
        QTest::addColumn<QString>("shown"); // a key, or the server's text
        QTest::addColumn<bool>("ignored");

        // Belongs to the customer "uye1" and is valid in every other way, so only the choice of
        // customer decides the outcome.
        const QJsonObject owned =
            discCoupon(u"k1"_s, u"cartdiscount"_s,
                       {{"parametreler", QJsonObject{{"rate", 10}}}, {"user", "uye1"}});
        const QJsonObject rated =
            discCoupon(u"k2"_s, u"cartdiscount"_s, {{"parametreler", QJsonObject{{"rate", 5}}}});
        QTest::newRow("no coupon")
            << QJsonObject() << u"ok"_s << QString() << false << u"kupon_bulunamadi"_s << false;
        QTest::newRow("owned, no customer")
            << owned << u"ok"_s << QString() << false << u"kupon_icin_sahibi_secilmeli"_s << false;
        QTest::newRow("owned, other customer") << owned << u"ok"_s << u"uye2"_s << false
                                               << u"secili_kisi_kuponun_sahibi_degil"_s << false;
        // The owner may also come as a pointer object instead of a plain id; the id inside it has
        // to be compared in the same way.
        QJsonObject pointerOwner = owned;
        pointerOwner.insert(u"user"_s, QJsonObject{{"__type", "Pointer"}, {"objectId", "uye1"}});
        QTest::newRow("owner as pointer, other customer")
            << pointerOwner << u"ok"_s << u"uye2"_s << false
            << u"secili_kisi_kuponun_sahibi_degil"_s << false;
        // No product is registered in the fake, so the lookup of "yok" gives nullopt.
        QTest::newRow("gift product unknown")
            << discCoupon(u"k3"_s, u"freeproduct"_s, {{"product", "yok"}}) << u"ok"_s << QString()
            << false << u"hediye_urun_bulunamadi"_s << false;
        // Null parameters, missing rate and unreadable rate are separate rows because the reading
        // stops at a different point in each, while the cashier sees the same text.
        QTest::newRow("discount without parameters")
            << discCoupon(u"k4"_s, u"cartdiscount"_s, {{"parametreler", QJsonValue()}}) << u"ok"_s
            << QString() << false << u"hatali_kupon_parametresi"_s << false;
        QTest::newRow("discount without rate")
            << discCoupon(u"k5"_s, u"cartdiscount"_s) << u"ok"_s << QString() << false
            << u"hatali_kupon_parametresi"_s << false;
        QTest::newRow("discount rate no number")
            << discCoupon(u"k6"_s, u"cartdiscount"_s,
                          {{"parametreler", QJsonObject{{"rate", "on"}}}})
            << u"ok"_s << QString() << false << u"hatali_kupon_parametresi"_s << false;
        // The coupon itself is valid; it is refused only because the cart already holds a discount
        // coupon.
        QTest::newRow("second discount coupon")
            << rated << u"ok"_s << QString() << true << u"sadece_1_indirim_kuponu"_s << false;
        // The one row that ends silently: a kind the till does not know is ignored, with no text
        // shown.
        QTest::newRow("unknown kind") << discCoupon(u"k7"_s, u"cashback"_s) << u"ok"_s << QString()
                                      << false << QString() << true;
        QTest::newRow("server refuses") << QJsonObject() << u"Kupon bulunamadı."_s << QString()
                                        << false << u"Kupon bulunamadı."_s << false;
        QTest::newRow("call fails") << QJsonObject() << u"throw:Sunucuya ulaşılamadı"_s << QString()
                                    << false << u"Sunucuya ulaşılamadı"_s << false;
    }
    void couponRefusals()
    {
        QFETCH(QJsonObject, kupon);
        QFETCH(QString, answer);
        QFETCH(QString, customer);
        QFETCH(bool, cartHasCoupon);
        QFETCH(QString, shown);
        QFETCH(bool, ignored);

        DiscScreen screen;
        // The line has a discount of its own, so a refused coupon that still touched the rates
        // would show in the comparison.
        screen.line(u"a"_s, 10000, 1, 20);
        if (!customer.isEmpty())
            screen.page->sale().setActiveCari(discCustomer(customer));
        if (cartHasCoupon) {
            // Put straight on the cart without a query, so the answer for "KOD" is the first thing
            // the screen asks for.
            KuponModel first;
            first.objectId = u"ilk"_s;
            first.type = u"cartdiscount"_s;
            first.parametreler = QJsonObject{{"rate", 20}};
            screen.page->sale().cart().indirimKuponu = first;
        }
        if (answer == u"ok"_s)
            screen.fakes->replies.insert(u"KOD"_s, discReply(kupon));
        else if (answer.startsWith(u"throw:"_s))
            screen.fakes->failure = answer.mid(6);
        else
            screen.fakes->replies.insert(u"KOD"_s, core::RestResult::failure(answer));
        // Taken after the customer and the coupon are set, as both change the cart themselves.
        // Only what the query does can make a difference from here on.
        const QJsonObject before = screen.page->sale().cart().toJson();

        const auto outcome = testsupport::awaitWithin(kuponSorgula(*screen.page, u"KOD"_s));
        QVERIFY(outcome);
        QCOMPARE(screen.page->sale().cart().toJson(), before);
        if (ignored) {
            QCOMPARE(outcome->kind, KuponOutcome::Kind::Ignored);
            QVERIFY(screen.toasts().isEmpty());
            return;
        }
        QCOMPARE(outcome->kind, KuponOutcome::Kind::Refused);
        // The expected text goes through the translation in both cases, for a key and for a text
        // that came from the server.
        const QString text = core::Lang::txt(shown);
        QCOMPARE(outcome->message, text);
        QTRY_VERIFY_WITH_TIMEOUT(screen.toasts().contains(text), kWait);
    }

    // A cart-discount rate as a number or a text: every paid line takes it (the gift line
    // not); with a customer the customer's own rate adds to it. The message ends " %" + the
    // rate with one decimal at least.
    void cartDiscountCoupon_data()
    {
        QTest::addColumn<QJsonValue>("rate");
        // Minus one stands for no customer, because 0 is a valid rate for a customer who has no
        // discount.
        QTest::addColumn<double>("customerRate"); // below 0: no customer
        QTest::addColumn<double>("lineRate");
        QTest::addColumn<double>("giftRate"); // attaching a customer rates every line
        QTest::addColumn<QString>("ending");
        QTest::newRow("number 10") << QJsonValue(10) << -1.0 << 10.0 << 0.0 << u" %10.0"_s;
        QTest::newRow("text 15") << QJsonValue(u"15"_s) << -1.0 << 15.0 << 0.0 << u" %15.0"_s;
        QTest::newRow("number 12.5") << QJsonValue(12.5) << -1.0 << 12.5 << 0.0 << u" %12.5"_s;
        // The customer's 10 and the coupon's 15 add up to 25 on the lines, while the message names
        // only the coupon's 15.0.
        QTest::newRow("text 15, customer 10")
            << QJsonValue(u"15"_s) << 10.0 << 25.0 << 25.0 << u" %15.0"_s;
    }
    void cartDiscountCoupon()
    {
        QFETCH(QJsonValue, rate);
        QFETCH(double, customerRate);
        QFETCH(double, lineRate);
        QFETCH(double, giftRate);
        QFETCH(QString, ending);

        DiscScreen screen;
        // The 50 per cent given by hand is lost: with the first row this line ends at 10, not at
        // 60.
        screen.line(u"a"_s, 10000, 1, 50);
        screen.line(u"b"_s, 2000, 3);
        screen.page->sale().addToCart(std::nullopt, discProduct(u"g"_s, 900), 1, true);
        // Attached before the query, since the customer's id is sent with the code and the
        // customer's rate has to be there when the coupon is added to it.
        if (customerRate >= 0)
            screen.page->sale().setActiveCari(discCustomer(u"uye1"_s, customerRate));
        const QJsonObject kupon = discCoupon(u"oran"_s, u"cartdiscount"_s,
                                             {{"parametreler", QJsonObject{{"rate", rate}}}});
        screen.fakes->replies.insert(u"ORAN"_s, discReply(kupon));

        const auto outcome = testsupport::awaitWithin(kuponSorgula(*screen.page, u"ORAN"_s));
        QVERIFY(outcome);
        QCOMPARE(outcome->kind, KuponOutcome::Kind::Applied);
        const QString message = core::Lang::txt(u"indirim_kupon_uygulandi"_s) + ending;
        QCOMPARE(outcome->message, message);
        QTRY_VERIFY_WITH_TIMEOUT(screen.toasts().contains(message), kWait);
        // A reference to the live cart, so the line added further down is seen through it.
        const CartModel &cart = screen.page->sale().cart();
        QCOMPARE(discRates(cart), (QList<double>{lineRate, lineRate, giftRate}));
        QVERIFY(cart.indirimKuponu);
        QCOMPARE(cart.indirimKuponu->objectId, u"oran"_s);
        // The coupon keeps the server's whole object, not just the fields the till reads.
        QCOMPARE(cart.indirimKuponu->fullData.toObject(), kupon);
        if (customerRate >= 0)
            QCOMPARE(screen.fakes->asked.last().second.value_or(QString()), u"uye1"_s);
        // A line added afterwards takes the coupon's rate too.
        screen.line(u"c"_s, 1000, 1);
        // `line` was called without a rate and so set none; the value comes from adding to a cart
        // that has a coupon.
        QCOMPARE(cart.items.last().discountRate, lineRate);
    }

    // A free product already sold in the cart comes as a separate gift line; the paid line
    // keeps its quantity. The same coupon again is refused.
    void freeProductCoupon()
    {
        DiscScreen screen;
        screen.line(u"su"_s, 1500, 2);
        // The gift is looked up as a product in its own right. That the same product is already in
        // the cart does not replace this lookup.
        screen.fakes->products.insert(u"su"_s, discProduct(u"su"_s, 1500));
        const QJsonObject kupon =
            discCoupon(u"hediye"_s, u"freeproduct"_s, {{"product", "su"}, {"user", "uye1"}});
        // The key has the dotted capital İ: the screen has to turn " hediye " into exactly this,
        // trimmed and upper-cased the Turkish way, or the fake finds no coupon.
        screen.fakes->replies.insert(u"HEDİYE"_s, discReply(kupon));
        screen.page->sale().setActiveCari(discCustomer(u"uye1"_s));

        const auto outcome = testsupport::awaitWithin(kuponSorgula(*screen.page, u" hediye "_s));
        QVERIFY(outcome);
        QCOMPARE(outcome->kind, KuponOutcome::Kind::Applied);
        const QString message = core::Lang::txt(u"hediye_urun_eklendi"_s) + u" :"_s + u"Ürün su"_s;
        QCOMPARE(outcome->message, message);
        const CartModel &cart = screen.page->sale().cart();
        QCOMPARE(cart.items.size(), 2);
        // The paid line still has two pieces; the gift was not merged into it as a third.
        QCOMPARE(cart.items.first().amount, 2.0);
        QVERIFY(!cart.items.first().isGift);
        const CartItemModel &gift = cart.items.last();
        QVERIFY(gift.isGift);
        QCOMPARE(gift.amount, 1.0);
        // The gift costs nothing although its product is priced at 1500, so the total remains 2 ×
        // 1500 = 3000.
        QCOMPARE(gift.price, Money());
        QVERIFY(gift.kupon);
        // The gift line carries its own coupon, unlike a discount coupon, which sits on the cart.
        QCOMPARE(gift.kupon->objectId, u"hediye"_s);
        QCOMPARE(screen.page->sale().getTotalPrice(), Money::fromKurus(3000));

        const auto again = testsupport::awaitWithin(kuponSorgula(*screen.page, u"hediye"_s));
        QVERIFY(again);
        QCOMPARE(again->kind, KuponOutcome::Kind::Refused);
        QCOMPARE(again->message, core::Lang::txt(u"kupon_kullanilmis"_s));
        QCOMPARE(cart.items.size(), 2);
    }

    // The dialog: the field emptied at each opening, typed text upper-cased the Turkish way,
    // sent trimmed; a kind the till does not know leaves it open and shows nothing; while the
    // answer is awaited only a spinner shows; an applied coupon closes it.
    void couponDialog()
    {
        DiscScreen screen;
        screen.line(u"a"_s, 10000, 1);
        // Text left from an earlier use. The opening has to clear the controller, which belongs to
        // the page and outlives the dialog.
        screen.page->texts().coupon->setText(u"ESKİ"_s);
        core::FramedDialog *dialog = open(screen, kuponKullan(*screen.page));
        QVERIFY(dialog);
        QVERIFY(!screen.page->keyCapture());
        QCOMPARE(dialog->titleLabel()->text(), core::Lang::txt(u"kupon_kulanimi"_s));
        QCOMPARE(screen.in<QLabel>(u"couponCaption"_s)->text(),
                 core::Lang::txt(u"kupon_kodunu_yazin"_s) + u' ');
        auto *field = screen.in<widget::STextInput>(u"couponField"_s);
        QVERIFY(field);
        QCOMPARE(field->lineEdit()->text(), QString());
        // Focus arrives only once the window system has activated the dialog, so it is polled;
        // keys typed before that could be lost.
        QTRY_VERIFY_WITH_TIMEOUT(field->lineEdit()->hasFocus(), kWait);
        QTest::keyClicks(field->lineEdit(), u" indirim10 "_s);
        // The spaces stay in the field and are taken off only when the code is sent. The letter i
        // becomes İ, not I.
        QCOMPARE(field->lineEdit()->text(), u" İNDİRİM10 "_s);
        QCOMPARE(screen.page->texts().coupon->text(), u" İNDİRİM10 "_s);
        QWidget *use = screen.in<QWidget>(u"couponUse"_s);
        QCOMPARE(use->height(), 50);

        screen.fakes->replies.insert(u"İNDİRİM10"_s, discReply(discCoupon(u"x"_s, u"cashback"_s)));
        // Return starts the query here; the second query below goes through the button, so both
        // ways are covered.
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(screen.fakes->asked.size(), 1, kWait);
        QCOMPARE(screen.fakes->asked.first().first, u"İNDİRİM10"_s);
        // Without a customer on the cart the query carries none, rather than an empty id.
        QVERIFY(!screen.fakes->asked.first().second.has_value());
        // Polled, since the field is away while the answer is awaited and has to come back after
        // an unknown kind. The checks after it confirm that the dialog's task is still running.
        QTRY_VERIFY_WITH_TIMEOUT(screen.in<widget::STextInput>(u"couponField"_s), kWait);
        QVERIFY(screen.toasts().isEmpty());
        QVERIFY(!m_run->done);
        QCOMPARE(screen.page->sale().cart().items.first().discountRate, 0.0);

        screen.fakes->hold = true;
        // Replaces the earlier answer under the same key, so the same text, still in the field,
        // now leads to a valid coupon.
        screen.fakes->replies.insert(
            u"İNDİRİM10"_s, discReply(discCoupon(u"indirim10"_s, u"cartdiscount"_s,
                                                 {{"parametreler", QJsonObject{{"rate", 10}}}})));
        discClick(screen.in<QWidget>(u"couponUse"_s));
        QTRY_VERIFY_WITH_TIMEOUT(screen.in<widget::BusySpinner>(u"couponLoading"_s), kWait);
        // The spinner found just before proves that the dialog is open, so a null here means that
        // the field was taken out of it.
        QTRY_VERIFY_WITH_TIMEOUT(!screen.in<widget::STextInput>(u"couponField"_s), kWait);
        QCOMPARE(screen.fakes->asked.size(), 2);
        // The second query has been recorded, so it is parked and this signal reaches it.
        emit screen.fakes->gate.released();
        QVERIFY(closed());
        QCOMPARE(screen.page->sale().cart().items.first().discountRate, 10.0);
        QTRY_VERIFY_WITH_TIMEOUT(screen.page->keyCapture(), kWait);

        // The next opening starts empty.
        QVERIFY(open(screen, kuponKullan(*screen.page)));
        QCOMPARE(screen.in<widget::STextInput>(u"couponField"_s)->lineEdit()->text(), QString());
        screen.dialog()->closeButton()->click();
        QVERIFY(closed());
    }

    // Both coupon kinds of the demo club, typed into the dialog of a screen over the stand-in.
    void couponsOverTheStandin()
    {
        // Takes the place of the local session that `init` made. The new application is created
        // before the assignment destroys the old one.
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        NorvikMarketHelper &catalogue = NorvikMarketHelper::current();
        // The catalogue is loaded before the page is built, because the cashiers chosen below come
        // from it.
        const auto loaded = testsupport::awaitOutcome(catalogue.init());
        // A load that ran out of time and one that threw are told apart; either of them ends the
        // case here.
        QVERIFY(loaded.finished && !loaded.thrown);

        QWidget window;
        window.resize(1366, 768);
        core::AppContext::instance().mainContext = &window;
        MarketNotifier settings;
        SaleBodyPageArgs args;
        args.uuid = u"tab-1"_s;
        args.isActive = [](const QString &) { return true; };
        args.settings = &settings;
        // Empty seams: the page uses its own calls and clock, so the coupon queries go to the
        // server behind the application.
        auto *page = new SaleBodyPage(std::move(args), {}, &window);
        page->resize(window.size());
        window.show();
        QCoro::waitFor(page->start());
        for (const core::ServerRecord &kasiyer : catalogue.kasiyer()) {
            if (kasiyer.objectId() == u"kasiyerAdmin1"_s && !page->sale().selectedKasiyer()) {
                page->sale().setSelectedKasiyer(kasiyer);
                // Taken after the cashier is set and put on the sale explicitly; the product is
                // added with it further down.
                page->sale().setDepo(page->sale().getDepo());
            }
        }
        QVERIFY(page->sale().selectedKasiyer());
        QCOMPARE(page->sale().selectedKasiyer()->objectId(), u"kasiyerAdmin1"_s);
        QVERIFY(page->sale().depo());
        const auto water = testsupport::awaitWithin(page->calls().productWithId(u"urunSu05lt"_s));
        // The outer value says that the call ended in time, the inner one that the product was
        // found; hence the double dereference below.
        QVERIFY(water && *water);
        page->sale().addToCart(page->sale().depo(), **water, 2);

        // Returns a bool because QVERIFY needs a function without a return value. `open` is of no
        // use here, as it expects a DiscScreen.
        const auto use = [&](const QString &typed) -> bool {
            m_run = std::make_shared<DiscRun>();
            m_running = discRunDialog(kuponKullan(*page), m_run);
            widget::STextInput *field = nullptr;
            const bool shown = QTest::qWaitFor(
                [&] {
                    // Looks only into visible dialogs, so the coupon dialog of the previous use,
                    // if it still exists, does not supply its old field.
                    for (auto *open : window.findChildren<core::FramedDialog *>()) {
                        if (open->isVisible())
                            field = open->findChild<widget::STextInput *>(u"couponField"_s);
                    }
                    return field != nullptr;
                },
                kWait);
            if (!shown || !field)
                return false;
            QTest::keyClicks(field->lineEdit(), typed);
            QTest::keyClick(field->lineEdit(), Qt::Key_Return);
            // The dialog closes by itself only for an applied coupon, so true also means that the
            // code was accepted.
            return closed();
        };
        QVERIFY(use(u"hediyesu"_s));
        const CartModel &cart = page->sale().cart();
        QCOMPARE(cart.items.size(), 2);
        QCOMPARE(cart.items.first().amount, 2.0);
        QVERIFY(cart.items.last().isGift);
        QCOMPARE(cart.items.last().product.objectId, u"urunSu05lt"_s);
        QCOMPARE(cart.items.last().kupon->objectId, u"kuponHediyeSu"_s);

        QVERIFY(use(u"indirim10"_s));
        QVERIFY(cart.indirimKuponu);
        QCOMPARE(cart.indirimKuponu->objectId, u"kuponIndirim10"_s);
        QCOMPARE(cart.items.first().discountRate, 10.0);
        QCOMPARE(cart.items.last().discountRate, 0.0);
        // Two bottles at 1500 make 3000, less 10 per cent is 2700. The gift counts neither with
        // its price nor with a discount.
        QCOMPARE(page->sale().getTotalPrice(), Money::fromKurus(2700));
        QVERIFY(page->keyCapture());
        // The locals go in reverse order, so `settings` would be destroyed before `window` and the
        // page in it. Deleting the page here ends its use of them in time.
        delete page;
    }

    // Both dialogs fit a laptop and a narrow window, in Turkish and Arabic.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Declared before the screen, so the screen is built in this language and is gone again
        // before the language is restored.
        const testsupport::LanguageScope scope(language);
        DiscScreen screen(size);
        screen.window.setLayoutDirection(scope.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        screen.line(u"a"_s, 12550, 2, 10);
        screen.line(u"b"_s, 4000, 1);
        const QString renders = testsupport::renderDir();
        // Shared by both dialogs. It returns nothing, so a failed check leaves only this lambda
        // and the case continues with the next dialog.
        const auto check = [&](const QString &name) {
            core::FramedDialog *dialog = screen.waitForDialog();
            QVERIFY(dialog);
            // Lets pending layout work finish; positions read earlier could be those from before
            // the first layout.
            QCoreApplication::processEvents();
            QWidget *card = dialog->card();
            // The card's rectangle is moved into the dialog's coordinates and must lie wholly
            // inside, so a card too large for the window fails even if it is centred.
            QVERIFY(dialog->rect().contains(QRect(card->mapTo(dialog, QPoint()), card->size())));
            const int closeX = dialog->closeButton()->mapTo(card, QPoint()).x();
            const int titleX = dialog->titleLabel()->mapTo(card, QPoint()).x();
            // Comparing with the direction covers both cases in one line: the close button is left
            // of the title in Arabic and must not be left of it in Turkish.
            QCOMPARE(closeX < titleX, scope.rightToLeft());
            if (!renders.isEmpty()) {
                dialog->grab().save(renders + u"/sale-%1-%2x%3-%4.png"_s.arg(name)
                                                  .arg(size.width())
                                                  .arg(size.height())
                                                  .arg(language));
            }
            // Each dialog is closed before the next opens, as `waitForDialog` takes the first
            // visible one and could return the old dialog again.
            dialog->closeButton()->click();
            QVERIFY(closed());
        };
        // Set by hand instead of through `open`, because `check` waits for the dialog itself and
        // then reads this flag through `closed()`.
        m_run = std::make_shared<DiscRun>();
        m_running = discRunDialog(totalIndirimPopup(*screen.page), m_run);
        check(u"total-discount"_s);
        m_run = std::make_shared<DiscRun>();
        m_running = discRunDialog(kuponKullan(*screen.page), m_run);
        check(u"coupon"_s);
    }
};

// The classes with Q_OBJECT are defined in this source file and not in a header, so the moc
// include that follows has to stay; without it their meta-object code is missing at link time.
QTEST_MAIN(TestSaleDiscounts)
#include "tst_sale_discounts.moc"
