// The money side of the sale screen: the finance summary (figures, looks, which rows show, a
// blink that outlives the redraw), the total entry (a typed total as one discount rate; an empty
// text changes nothing; no entry without the discount permission), the payment row (offered
// kinds, quick-money tiles, refusals) and the payments dialog (paid list, keypad and typed entry,
// removal, amount edits that must pass the wallet's balance check). With STRAVON_RENDER_DIR set
// the render case writes the summary column and the dialog as PNG files.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/norvikmarket/model/norvik_market_helper.h"
#include "module/norvikmarket/notifier/market_notifier.h"
#include "module/norvikmarket/view/page/sale_body_page.h"
#include "module/norvikmarket/view/page/sale_cashier.h"
#include "module/norvikmarket/view/page/sale_finance.h"
#include "module/norvikmarket/view/page/sale_payments.h"
#include "module/norvikmarket/view/page/sale_style.h"
#include "module/norvikmarket/view/widget/blink_indicator.h"
#include "module/norvikmarket/view/widget/numeric_keyboard.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "websocket/manual_scheduler.h"
#include "widget/dialog/toast.h"
#include "widget/display/shrink_label.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using core::Lang;
using core::Money;
using namespace norvikmarket;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using testsupport::laidOut;
using testsupport::Staff;
using testsupport::TestApp;
using testsupport::visible;
using testsupport::waitVisible;

namespace {

// Upper limit in milliseconds for waits on the event loop. The QTRY macros return as soon as their
// condition holds, so a passing run does not spend this time; it bounds how long a failing one
// hangs.
constexpr int kWait = 5000;

// The conversion result is dereferenced without a test, so pass only plain amounts that are known
// to convert.
Money tl(double amount)
{
    return *Money::fromDouble(amount);
}

// The id also serves as barcode and as the end of the name, so two lines with different ids are
// different products in the cart.
ProductModel moneyProduct(const QString &id, double price)
{
    ProductModel product;
    product.objectId = id;
    product.productName = u"Ürün "_s + id;
    product.price = tl(price);
    product.productBarcode = id;
    product.inSale = true;
    return product;
}

// The flags are inserted after the two fixed fields, and QJsonObject::insert replaces an existing
// key, so a flag set may also override "objectId" or "subeAdi".
core::ServerRecord moneyCashier(const QJsonObject &flags)
{
    QJsonObject fields{{"objectId", "k1"}, {"subeAdi", "Merkez"}};
    for (auto it = flags.begin(); it != flags.end(); ++it)
        fields.insert(it.key(), it.value());
    return core::ServerRecord(u"MarketKasiyer"_s, fields);
}

// The default account of MoneyScreen. A test withholds a permission by passing a smaller object
// that leaves the key out, not by setting it to false.
const QJsonObject kAllFlags{{"nakitTahsilat", true},
                            {"kkTahsilat", true},
                            {"sanalCuzdanTahsilat", true},
                            {"aboneArama", true},
                            {"indirimYapabilir", true}};

// The credit is the limit that wallet payments are measured against: with 100, wallet lines of 30
// and 70 fit exactly.
CariModel moneyCustomer(double credit)
{
    CariModel cari;
    cari.objectId = u"m1"_s;
    cari.nameSurname = u"Ayşe Yılmaz"_s;
    cari.credit = tl(credit);
    return cari;
}

//! A sale screen with no server behind it, in its own window, with a chosen cashier account.
struct MoneyScreen
{
    // Builds the page in a fixed order: window, seams, page, start, cashier, redraw. When the
    // constructor returns, the screen is shown and drawn for the given account. A test that later
    // changes a setting or the customer has to redraw or update the page itself.
    explicit MoneyScreen(QSize size = QSize(1366, 768), const QJsonObject &flags = kAllFlags)
        : scheduler(std::make_shared<ManualScheduler>())
    {
        window.resize(size);
        // The window is made the main context before the page exists. The lookups below search
        // this same window for toasts and keypads.
        core::AppContext::instance().mainContext = &window;
        SaleScreenSeams seams;
        seams.calls = SaleScreenCalls{};
        seams.scheduler = scheduler;
        // The page gets the address of the fixture's own member here, and likewise for the
        // settings below, so a test can change screen.settings and have the page see it.
        seams.catalogue = &catalogue;
        seams.saleCalls = MarketSaleMixin::localCalls();
        SaleBodyPageArgs args;
        args.uuid = u"tab-1"_s;
        // The page counts as the active tab whatever id it asks about.
        args.isActive = [](const QString &) { return true; };
        args.settings = &settings;
        // Both argument structs are moved from and must not be used after this line. The window is
        // the parent and owns the page.
        page = new SaleBodyPage(std::move(args), std::move(seams), &window);
        page->resize(size);
        window.show();
        // start() is a coroutine. waitFor runs a nested event loop until it has finished, so the
        // cashier below is set on a page that has completed its start.
        QCoro::waitFor(page->start());
        // The account is set after the start and then applied by initKasiyer; the redraw that
        // follows brings the rows and payment kinds in line with its permissions.
        page->sale().setSelectedKasiyer(moneyCashier(flags));
        initKasiyer(*page);
        page->redraw();
    }

    FinansOzetDurum *summary() const { return page->financeSummary(); }

    // Searches the whole tree below the window on each call and returns null when no child has
    // that name and type. Looking up afresh keeps tests from holding a widget that a redraw has
    // replaced.
    template <typename T = QWidget> T *part(const QString &name) const
    {
        return window.findChild<T *>(name);
    }
    QString figure(const QString &name) const
    {
        auto *label = part<widget::ShrinkLabel>(name);
        return label ? label->text() : u"<none>"_s;
    }
    // Asks whether the widget would be seen if the window were, so the result does not depend on
    // the window itself being exposed. A missing widget counts as not shown: a negative check also
    // passes when the name does not exist.
    bool shown(const QString &name) const
    {
        QWidget *widget = part(name);
        return widget && widget->isVisibleTo(&window);
    }

    // Collects the texts of all toasts that still exist under the window, visible or not, so
    // several refusals in a row can be counted.
    QStringList toasts() const
    {
        QStringList texts;
        for (widget::Toast *toast : window.findChildren<widget::Toast *>())
            texts.append(toast->text());
        return texts;
    }

    // Null when no payments dialog is visible, which is how the tests detect that closing it has
    // finished.
    QWidget *paymentsDialog() const { return visible<QWidget>(u"paymentsDialog"_s); }

    // Goes through the real button of the payment row, so that row must be showing, which needs
    // retail mode.
    QWidget *openPayments()
    {
        QTest::mouseClick(page->paymentRow()->openButton(), Qt::LeftButton);
        // Null when it did not open in time; the callers check.
        return waitVisible<QWidget>(u"paymentsDialog"_s, kWait);
    }

    // Skips hidden dialogs, so null means that no keypad is open, even if a closed one still
    // exists as a child of the window.
    NumericKeyboardDialog *keypad() const
    {
        for (NumericKeyboardDialog *dialog : window.findChildren<NumericKeyboardDialog *>()) {
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    // The amount is the quantity, not money: a price of 45.5 with amount 2 makes a line of 91. No
    // customer or server is involved.
    void addLine(const QString &id, double price, double amount = 1)
    {
        page->sale().addToCart(std::nullopt, moneyProduct(id, price), amount);
    }

    QWidget window;
    std::shared_ptr<ManualScheduler> scheduler;
    NorvikMarketHelper catalogue;
    MarketNotifier settings;
    // Deleted by the window as its child; the fixture must not delete it.
    SaleBodyPage *page = nullptr;
};

// Clicks the keypad's own buttons by label, "DEL" being the one that removes the last character.
// QVERIFY2 returns from this helper only: on an unknown label the failure is recorded, the
// remaining keys are skipped and the calling test goes on.
void pressKeys(NumericKeyboardWidget *panel, const QStringList &keys)
{
    for (const QString &key : keys) {
        QPushButton *button = panel->keyButton(key);
        QVERIFY2(button, qPrintable(key));
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

// A null widget becomes a recorded failure instead of a crash, so lookups can be passed in
// directly. As in pressKeys, the calling test continues after that failure.
void tap(QWidget *widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Writes each payment as kind and amount, such as "nakit 50,00", in cart order. One comparison
// then covers kind, amount, order and whether equal payments were merged.
QStringList payments(const MarketSaleMixin &sale)
{
    QStringList out;
    for (const PaymentModel &payment : sale.cart().payments)
        out.append(payment.type + u' ' + payment.price.toString());
    return out;
}

} // namespace

// QtTest runs the private slots one by one, and a slot named with _data supplies the rows of the
// test it is named after. The application object is shared by all of them, so init and cleanup
// have to give each row a fresh sign-in.
class TestSaleMoney : public QObject
{
    Q_OBJECT

    TestApp m_app;

private slots:
    // Runs before each data row. The administrator is the default; tests about cashiers sign in
    // again before they build their screen.
    void init() { QVERIFY(m_app.signIn(Staff::admin(), {.language = {}})); }
    // Also runs after a failed row, when a test may have returned with windows still open. They
    // are closed before the application state is reset, so that they do not stay on screen for the
    // next row.
    void cleanup()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible())
                widget->close();
        }
        m_app.reset();
    }

    // ----- Finance summary -------------------------------------------------------------------

    void discountPercent_data()
    {
        QTest::addColumn<double>("undiscounted");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("text");
        // (110 - 100) / 110 is 0.0909..., shown as 9.09: the percentage is taken from the
        // undiscounted sum, not from the total, which would give 10.00.
        QTest::newRow("110 on 100") << 110.0 << 100.0 << u"9.09"_s;
        QTest::newRow("no discount") << 100.0 << 100.0 << u"0.00"_s;
        // With nothing in the cart the divisor would be 0; the text must still be a plain 0.00.
        QTest::newRow("empty cart") << 0.0 << 0.0 << u"0.00"_s;
        QTest::newRow("all free") << 40.0 << 0.0 << u"100.00"_s;
        // A total above the undiscounted sum must not show as a negative discount; it is held at
        // 0.00.
        QTest::newRow("total above undiscounted") << 100.0 << 120.0 << u"0.00"_s;
        QTest::newRow("third") << 3.0 << 2.0 << u"33.33"_s;
    }
    void discountPercent()
    {
        // Checks the text function on its own, without a screen. The percent sign and brackets are
        // not part of its result; summaryFigures covers them.
        QFETCH(double, undiscounted);
        QFETCH(double, total);
        QFETCH(QString, text);
        QCOMPARE(discountPercentText(tl(undiscounted), tl(total)), text);
    }

    // The figures of a cart whose lines cost 110 before and 100 after their discount, for what
    // has been paid: the total's look, what remains and the change.
    void summaryFigures_data()
    {
        QTest::addColumn<double>("paid");
        QTest::addColumn<QColor>("totalColour");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<double>("change");
        // An invalid colour stands for the template's default text colour.
        const QColor plain;
        // The columns follow from a total of 100: nothing paid leaves 100, 40 leaves 60, 100
        // leaves the dash, and 150 leaves the dash with 50 in change.
        QTest::newRow("nothing paid") << 0.0 << plain << salestyle::money(tl(100)) << 0.0;
        QTest::newRow("part paid") << 40.0 << plain << salestyle::money(tl(60)) << 0.0;
        QTest::newRow("paid exactly")
            << 100.0 << QColor(tmpl::Template::colorGreen()) << u" - "_s << 0.0;
        // Overpayment has its own colour, so green on the total means paid to the exact amount.
        QTest::newRow("paid more") << 150.0 << QColor(0xe9, 0x1e, 0x63) << u" - "_s << 50.0;
    }
    void summaryFigures()
    {
        QFETCH(double, paid);
        QFETCH(QColor, totalColour);
        QFETCH(QString, remaining);
        QFETCH(double, change);
        MoneyScreen screen;
        // One line of 110 with a fixed 10 off gives the total of 100, and 10 / 110 gives the 9.09
        // percent checked below.
        screen.addLine(u"p1"_s, 110);
        // This changes the cart item directly, without going through the screen, so the figures
        // are brought up to date by the onUpdate below.
        MarketSaleMixin::useItemDiscountWithFixedPrice(screen.page->sale().cart().items[0], tl(10));
        // With 0 no payment is added at all, so the first row tests an empty payment list and not
        // a payment of 0,00.
        if (paid > 0)
            screen.page->sale().addToPayment(u"in"_s, {}, u"nakit"_s, tl(paid));
        screen.page->onUpdate();

        QCOMPARE(screen.figure(u"financeTotalValue"_s), salestyle::money(tl(100)));
        QVERIFY(screen.shown(u"financeUndiscounted"_s));
        QCOMPARE(screen.part<QLabel>(u"financeUndiscounted"_s)->text(), salestyle::money(tl(110)));
        QVERIFY(screen.part<QLabel>(u"financeUndiscounted"_s)->font().strikeOut());
        QCOMPARE(screen.part<QLabel>(u"financeDiscountPercent"_s)->text(), u" (%9.09) "_s);
        QCOMPARE(screen.figure(u"financeDiscountValue"_s), salestyle::money(tl(10)));
        auto *total = screen.part<widget::ShrinkLabel>(u"financeTotalValue"_s);
        // The default colour is read here from the theme, because the data function marks it with
        // an invalid QColor.
        QCOMPARE(total->color(),
                 totalColour.isValid() ? totalColour : tmpl::getTextTheme().displayLarge.color);
        QCOMPARE(screen.figure(u"financeRemainingValue"_s), remaining);
        QCOMPARE(screen.figure(u"financePaidValue"_s), salestyle::money(tl(paid)));
        QCOMPARE(screen.figure(u"financeChangeValue"_s), salestyle::money(tl(change)));
        // The colour of the change is checked just for the overpaid row; the other rows expect a
        // change of 0 and leave its look open.
        if (change > 0) {
            QCOMPARE(screen.part<widget::ShrinkLabel>(u"financeChangeValue"_s)->color(),
                     QColor(tmpl::Template::colorGreen()));
        }

        // The panel of the payments dialog shows the same figures.
        std::unique_ptr<QWidget> panel(finansOzetDurumPopupWidget(*screen.page));
        QCOMPARE(panel->findChild<QLabel *>(u"financePanelTotalValue"_s)->text(),
                 salestyle::money(tl(100)));
        QCOMPARE(panel->findChild<QLabel *>(u"financePanelDiscountPercent"_s)->text(),
                 u" (%9.09) "_s);
        QCOMPARE(panel->findChild<QLabel *>(u"financePanelRemainingValue"_s)->text(), remaining);
        QCOMPARE(panel->findChild<QLabel *>(u"financePanelChangeValue"_s)->text(),
                 salestyle::money(tl(change)));
    }

    // An empty cart: 0 in the default look, no struck-through figure or percentage, " - " left
    // to pay; pressing the total opens nothing.
    void emptyCartSummary()
    {
        MoneyScreen screen;
        // Money() is zero, so total and change are written as a formatted 0, while the remaining
        // amount uses the dash that also stands for a paid sale.
        QCOMPARE(screen.figure(u"financeTotalValue"_s), salestyle::money(Money()));
        QVERIFY(!screen.shown(u"financeUndiscounted"_s));
        QVERIFY(!screen.shown(u"financeDiscountPercent"_s));
        QCOMPARE(screen.figure(u"financeRemainingValue"_s), u" - "_s);
        QCOMPARE(screen.figure(u"financeChangeValue"_s), salestyle::money(Money()));
        tap(screen.summary()->totalButton());
        // The keypad opens through the event loop, so a check right after the tap would prove
        // nothing. The wait gives it 50 ms in which to appear wrongly.
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return screen.keypad() != nullptr; }));
        // Key capture is switched off while a keypad is open; finding it still on confirms that
        // the tap started nothing.
        QVERIFY(screen.page->keyCapture());
    }

    // Which rows show: retail mode and the cashier's permissions decide in the summary, retail
    // mode alone in the panel; without retail mode there is no payment row either.
    void summaryRows_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QJsonObject>("flags");
        QTest::addColumn<bool>("retail");
        QTest::addColumn<bool>("discountRow");
        QTest::addColumn<bool>("paymentRow");
        QTest::addColumn<bool>("panelPaymentRow");
        QTest::addColumn<bool>("tiles");
        // The administrator's flags are empty on purpose: the role alone must bring up the rows,
        // without permissions on the cashier account.
        QTest::newRow("admin, retail")
            << true << QJsonObject{} << true << true << true << true << true;
        QTest::newRow("admin, no retail")
            << true << QJsonObject{} << false << false << false << false << false;
        // The row where summary and panel differ: the account may take no payment kind, so the
        // summary hides its payment row and the tiles, while the panel still lists the payment row
        // because retail mode is on.
        QTest::newRow("discount only") << false << QJsonObject{{"indirimYapabilir", true}} << true
                                       << true << false << true << false;
        // The reverse case: a payment kind but no discount permission, so the discount row is
        // missing and the tiles are there.
        QTest::newRow("cash only") << false << QJsonObject{{"nakitTahsilat", true}} << true << false
                                   << true << true << true;
    }
    void summaryRows()
    {
        QFETCH(bool, admin);
        QFETCH(QJsonObject, flags);
        QFETCH(bool, retail);
        QFETCH(bool, discountRow);
        QFETCH(bool, paymentRow);
        QFETCH(bool, panelPaymentRow);
        QFETCH(bool, tiles);
        // Replaces the administrator signed in by init. It comes before the screen is built, so
        // the page starts with the right user.
        m_app->signIn(admin ? Staff::admin() : Staff().flag(u"isCashier"_s));
        MoneyScreen screen(QSize(1366, 768), flags);
        // Retail mode is changed on a finished page, so a redraw is needed before the rows can be
        // checked.
        screen.settings.setPerakendeSatis(retail);
        screen.page->redraw();
        QVERIFY(screen.shown(u"financeTotal"_s));
        QCOMPARE(screen.shown(u"financeDiscountRow"_s), discountRow);
        QCOMPARE(screen.shown(u"financePaymentRow"_s), paymentRow);
        // The payment row as a whole follows retail mode alone; its tiles also need a payment
        // permission, which is why they are checked separately.
        QCOMPARE(screen.page->paymentRow()->isVisibleTo(&screen.window), retail);
        QCOMPARE(screen.shown(u"quickMoney"_s), retail && tiles);
        std::unique_ptr<QWidget> panel(finansOzetDurumPopupWidget(*screen.page));
        // The panel leaves a row out instead of hiding it, so the test is for a null child. Its
        // discount row must agree with the summary's in all four cases, including the cashier in
        // retail mode without the permission.
        QCOMPARE(panel->findChild<QWidget *>(u"financePanelDiscountRow"_s) != nullptr, discountRow);
        QCOMPARE(panel->findChild<QWidget *>(u"financePanelPaymentRow"_s) != nullptr,
                 panelPaymentRow);
    }

    // The sale rules blink the total and then redraw the screen: the redraw keeps the blinking
    // figure, so the blink is seen to its end.
    void blinkSurvivesRedraw()
    {
        MoneyScreen screen;
        // Both pointers are taken before the cart changes. Comparing them again afterwards shows
        // that the redraw kept the very same objects; a rebuilt summary would have new ones that
        // are not blinking.
        SingleBlinkItem *total = screen.summary()->totalBlink();
        SingleBlinkItem *paid = screen.summary()->paymentBlink();
        // The spy is connected before the blink starts, so the end signal cannot slip past it.
        QSignalSpy ended(total, &SingleBlinkItem::blinkFinished);
        screen.addLine(u"p1"_s, 25); // blinks the total, then redraws
        QCOMPARE(screen.summary()->totalBlink(), total);
        QVERIFY(total->isBlinking());
        screen.page->sale().addToPayment(u"in"_s, {}, u"nakit"_s, tl(5));
        QCOMPARE(screen.summary()->paymentBlink(), paid);
        QVERIFY(paid->isBlinking());
        // Keeping the widget must not keep its old text: the blinking figure already shows the new
        // total of 25.
        QCOMPARE(screen.figure(u"financeTotalValue"_s), salestyle::money(tl(25)));
        // The signal can arrive only while the event loop runs, which wait() does. A blink cut off
        // by the redraw would let this time out.
        QVERIFY(ended.wait(kWait));
    }

    // ----- Total entry -----------------------------------------------------------------------

    // A typed total becomes one rate on every non-gift line; an empty or unreadable text keeps
    // the discounts as they were (no line becomes free while the cashier corrects a digit).
    void typedTotal_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("total");
        // The rate is worked out from the undiscounted 100, not from the 90 the cart stands at:
        // (100 - 80) / 100 gives 20 percent.
        QTest::newRow("80 on 100") << u"80"_s << true << 20.0 << 80.0;
        // A total above the undiscounted sum is accepted as rate 0. It clears the 10 percent set
        // before and does not raise prices, so the cart goes back to 100 and not to 120.
        QTest::newRow("120 removes the discount") << u"120"_s << true << 0.0 << 100.0;
        QTest::newRow("99.5") << u"99.5"_s << true << 0.5 << 99.5;
        // A typed 0 is a readable amount and means 100 percent off. It has to stay distinct from
        // the empty text in the next row.
        QTest::newRow("0 makes it free") << u"0"_s << true << 100.0 << 0.0;
        // The rows that are not applied expect the starting state of the cart, 10 percent and 90.
        QTest::newRow("empty changes nothing") << QString() << false << 10.0 << 90.0;
        QTest::newRow("1.2.3 changes nothing") << u"1.2.3"_s << false << 10.0 << 90.0;
        QTest::newRow("12a changes nothing") << u"12a"_s << false << 10.0 << 90.0;
    }
    void typedTotal()
    {
        QFETCH(QString, typed);
        QFETCH(bool, applied);
        QFETCH(double, rate);
        QFETCH(double, total);
        // The calculation is tested alone first. An empty optional means "no readable total",
        // which differs from a rate of 0, meaning "remove the discount".
        const std::optional<double> pure = typedTotalRate(tl(100), typed);
        QCOMPARE(pure.has_value(), applied);
        if (pure)
            QCOMPARE(*pure, rate);

        MoneyScreen screen;
        screen.addLine(u"a"_s, 60);
        screen.addLine(u"b"_s, 40);
        // The last argument makes this line a gift. Its price of 15 counts neither towards the 100
        // the rate is based on nor towards the total.
        screen.page->sale().addToCart(std::nullopt, moneyProduct(u"g"_s, 15), 1, true);
        // A starting discount of 10 percent, 60 to 54 and 40 to 36, makes the two outcomes
        // distinguishable: an ignored text leaves 90, an applied one replaces the rate and does
        // not add to it.
        for (CartItemModel &line : screen.page->sale().cart().items) {
            if (!line.isGift)
                MarketSaleMixin::useItemDiscountWithRate(line, 10);
        }
        screen.page->onUpdate();
        // For "80" both lines get 20 percent, 48 + 32 = 80. The return value tells whether the
        // text was used.
        QCOMPARE(applyTypedTotal(*screen.page, typed), applied);
        const CartModel &cart = screen.page->sale().cart();
        QCOMPARE(screen.page->sale().getTotalPrice(), tl(total));
        QCOMPARE(cart.items.at(0).discountRate, rate);
        QCOMPARE(cart.items.at(1).discountRate, rate);
        QVERIFY(cart.items.at(2).isGift);
        // The gift keeps rate 0 in all rows, even when the typed total makes the other lines free.
        QCOMPARE(cart.items.at(2).discountRate, 0.0);
        QCOMPARE(screen.figure(u"financeTotalValue"_s), salestyle::money(tl(total)));
    }

    // Pressing the total opens the keypad with the total; the cart follows key by key, deleting
    // every digit leaves it as it was, and key capture is off until the keypad closes.
    void totalEntryFollowsKeys()
    {
        MoneyScreen screen;
        screen.addLine(u"a"_s, 60);
        screen.addLine(u"b"_s, 40);
        tap(screen.summary()->totalButton());
        NumericKeyboardDialog *keypad = nullptr;
        // The pointer is assigned inside the polled condition, so once the wait succeeds it refers
        // to the keypad that was found.
        QTRY_VERIFY_WITH_TIMEOUT((keypad = screen.keypad()) != nullptr, kWait);
        // The keypad starts with a bare number, without currency or decimals, so the three
        // deletions below empty it.
        QCOMPARE(keypad->panel()->text(), u"100"_s);
        QVERIFY(!screen.page->keyCapture());
        // There is nothing to confirm, because each key press already changes the cart.
        QVERIFY(!keypad->confirmButton());

        // "10", "1", then nothing: the last readable total stays, no line becomes free.
        pressKeys(keypad->panel(), {u"DEL"_s, u"DEL"_s, u"DEL"_s});
        QCOMPARE(keypad->panel()->text(), QString());
        // The last readable text was "1", so the lines carry 99 percent off: 0.60 + 0.40 = 1.
        // Emptying the field must not change that.
        QCOMPARE(screen.page->sale().getTotalPrice(), tl(1));
        // Typing goes through "8" first, which is applied as a total of 8, and then "80". The
        // final rate of 20 shows that each step starts again from the undiscounted 100.
        pressKeys(keypad->panel(), {u"8"_s, u"0"_s});
        QCOMPARE(screen.page->sale().getTotalPrice(), tl(80));
        for (const CartItemModel &line : screen.page->sale().cart().items)
            QCOMPARE(line.discountRate, 20.0);
        QCOMPARE(screen.figure(u"financeTotalValue"_s), salestyle::money(tl(80)));

        tap(keypad->closeButton());
        // Closing is not immediate, and key capture comes back separately, so each has its own
        // wait. The keypad pointer must not be used after this point.
        QTRY_VERIFY_WITH_TIMEOUT(screen.keypad() == nullptr, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(screen.page->keyCapture(), kWait);
        // Closing the keypad keeps the last total; it does not restore the one from before it was
        // opened.
        QCOMPARE(screen.page->sale().getTotalPrice(), tl(80));
    }

    // Typing a total is a discount: a cashier who may not discount gets no total entry.
    void totalEntryNeedsDiscountPermission()
    {
        m_app->signIn(Staff().flag(u"isCashier"_s));
        MoneyScreen screen(QSize(1366, 768), QJsonObject{{"nakitTahsilat", true}});
        // The line is needed: with an empty cart the total opens nothing for anyone, and the test
        // would pass without touching the permission.
        screen.addLine(u"a"_s, 60);
        // Confirms the starting condition, so that the missing keypad below can be put down to the
        // permission.
        QVERIFY(!screen.page->sale().indirimIzin());
        tap(screen.summary()->totalButton());
        QVERIFY(testsupport::expectNothingFor(100ms, [&] { return screen.keypad() != nullptr; }));
        QVERIFY(screen.page->keyCapture());
        QCOMPARE(screen.page->sale().getTotalPrice(), tl(60));
    }

    // ----- Payment row -----------------------------------------------------------------------

    // The kinds offered and the default kind: an administrator takes cash and card, and the
    // wallet once a customer is attached; a wallet-only cashier without a customer sees no kind,
    // yet the tiles, which take the wallet and are refused.
    void paymentKinds_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QJsonObject>("flags");
        QTest::addColumn<bool>("customer");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("selected");
        // Without a customer there is no wallet to charge, so even the administrator is offered
        // just cash and card.
        QTest::newRow("admin") << true << QJsonObject{} << false << QStringList{u"nakit"_s, u"kk"_s}
                               << u"nakit"_s;
        QTest::newRow("admin with customer")
            << true << QJsonObject{} << true << QStringList{u"nakit"_s, u"kk"_s, u"sanal_kredi"_s}
            << u"nakit"_s;
        // Offered and selected differ here: the list is empty, yet the selected kind falls back to
        // the wallet, which the tiles then use.
        QTest::newRow("wallet-only cashier") << false << QJsonObject{{"sanalCuzdanTahsilat", true}}
                                             << false << QStringList{} << u"sanal_kredi"_s;
        // Attaching a customer does not add the wallet by itself; the cashier needs that
        // permission as well.
        QTest::newRow("card-only cashier with customer")
            << false << QJsonObject{{"kkTahsilat", true}} << true << QStringList{u"kk"_s}
            << u"kk"_s;
    }
    void paymentKinds()
    {
        QFETCH(bool, admin);
        QFETCH(QJsonObject, flags);
        QFETCH(bool, customer);
        QFETCH(QStringList, offered);
        QFETCH(QString, selected);
        m_app->signIn(admin ? Staff::admin() : Staff().flag(u"isCashier"_s));
        MoneyScreen screen(QSize(1366, 768), flags);
        // The customer is attached after the page was drawn, so the redraw below is what brings
        // the wallet button in.
        if (customer)
            screen.page->sale().setActiveCari(moneyCustomer(100));
        screen.page->redraw();
        QCOMPARE(offeredPaymentKinds(screen.page->sale()), offered);
        QCOMPARE(screen.page->selectedPaymentKind(), selected);
        ParaButonlari *row = screen.page->paymentRow();
        // The row contains all three buttons and hides those not offered, so existence and
        // visibility are checked separately. The checked button may be a hidden one, as for the
        // wallet-only cashier.
        for (const QString &kind : {u"nakit"_s, u"kk"_s, u"sanal_kredi"_s}) {
            QRadioButton *radio = row->kindButton(kind);
            QVERIFY(radio);
            QCOMPARE(radio->isVisibleTo(&screen.window), offered.contains(kind));
            QCOMPARE(radio->isChecked(), kind == selected);
        }
        QVERIFY(screen.shown(u"quickMoney"_s));

        // The dialog's kinds are the same; its kind starts at cash when cash is offered.
        QWidget *dialog = screen.openPayments();
        QVERIFY(dialog);
        // Unlike the payment row, the dialog creates buttons just for the offered kinds. The call
        // to first() is reached only when a button exists, and then the list cannot be empty.
        for (const QString &kind : {u"nakit"_s, u"kk"_s, u"sanal_kredi"_s}) {
            auto *radio = dialog->findChild<QRadioButton *>(u"paymentsKind_"_s + kind);
            QCOMPARE(radio != nullptr, offered.contains(kind));
            if (radio)
                QCOMPARE(radio->isChecked(), kind == offered.first());
        }
    }

    void walletOnlyCashierTilesRefused()
    {
        m_app->signIn(Staff().flag(u"isCashier"_s));
        MoneyScreen screen(QSize(1366, 768), QJsonObject{{"sanalCuzdanTahsilat", true}});
        screen.addLine(u"a"_s, 300);
        // Taps all the tiles, so the refusal is shown to hold for every amount on offer, not just
        // for those above some limit.
        for (const Money amount : quickMoneyAmounts())
            tap(screen.page->paymentRow()->quickMoneyTile(amount));
        QVERIFY(screen.page->sale().cart().payments.isEmpty());
        const QStringList toasts = screen.toasts();
        // One message per tap: refusals are neither merged nor dropped.
        QCOMPARE(toasts.size(), quickMoneyAmounts().size());
        for (const QString &text : toasts)
            QCOMPARE(text, Lang::txt(u"puan_icin_cari_secimi_yapilmali"_s));
        QCOMPARE(screen.figure(u"financePaidValue"_s), salestyle::money(Money()));
    }

    // Each tap is its own payment in the selected kind; the kind radio switches the kind for
    // the next taps.
    void quickMoneyTiles()
    {
        // The cart of 200 leaves room for all three taps: 50 + 50 + 0.50 is 100.50 paid and 99.50
        // remaining.
        MoneyScreen screen;
        screen.addLine(u"a"_s, 200);
        ParaButonlari *row = screen.page->paymentRow();
        tap(row->quickMoneyTile(tl(50)));
        tap(row->quickMoneyTile(tl(50)));
        tap(row->kindButton(u"kk"_s));
        QCOMPARE(screen.page->selectedPaymentKind(), u"kk"_s);
        QVERIFY(row->kindButton(u"kk"_s)->isChecked());
        QVERIFY(!row->kindButton(u"nakit"_s)->isChecked());
        // The smallest amount used here checks that a tile below one whole unit keeps its
        // decimals.
        tap(row->quickMoneyTile(tl(0.5)));
        QCOMPARE(payments(screen.page->sale()),
                 (QStringList{u"nakit 50,00"_s, u"nakit 50,00"_s, u"kk 0,50"_s}));
        QCOMPARE(screen.figure(u"financePaidValue"_s), salestyle::money(tl(100.5)));
        QCOMPARE(screen.figure(u"financeRemainingValue"_s), salestyle::money(tl(99.5)));
    }

    // ----- Payments dialog -------------------------------------------------------------------

    // The list: empty text, one line per payment unmerged, removal renumbers; opening the dialog
    // leaves key capture alone and closing it runs the focus routine.
    void paidList()
    {
        MoneyScreen screen;
        screen.addLine(u"a"_s, 200);
        QWidget *dialog = screen.openPayments();
        QVERIFY(dialog);
        // The payments dialog leaves key capture on, in contrast to the numeric keypad, which
        // turns it off while open.
        QVERIFY(screen.page->keyCapture());
        QVERIFY(dialog->findChild<QLabel *>(u"paymentsEmpty"_s));
        QCOMPARE(dialog->findChild<QLabel *>(u"paymentsEmpty"_s)->text(),
                 Lang::txt(u"odeme_ekleyin"_s));
        tap(dialog->findChild<QToolButton *>(u"paymentsClose"_s));
        // The dialog has to be gone before the tiles behind it are tapped and before openPayments
        // looks for a visible dialog again; otherwise it could find the old one.
        QTRY_VERIFY_WITH_TIMEOUT(!screen.paymentsDialog(), kWait);

        tap(screen.page->paymentRow()->quickMoneyTile(tl(50)));
        tap(screen.page->paymentRow()->quickMoneyTile(tl(50)));
        screen.page->sale().addToPayment(u"in"_s, {}, u"kk"_s, tl(20));
        dialog = screen.openPayments();
        QVERIFY(dialog);
        const auto line = [&](int index) -> QString {
            const QString n = QString::number(index);
            auto *number = dialog->findChild<QLabel *>(u"paidNumber_"_s + n);
            auto *kind = dialog->findChild<QLabel *>(u"paidKind_"_s + n);
            auto *amount = dialog->findChild<QPushButton *>(u"paidAmount_"_s + n);
            if (!number || !kind || !amount || !number->isVisibleTo(dialog))
                return u"<none>"_s;
            return number->text() + u' ' + kind->text() + u' ' + amount->text();
        };
        // Waits for the middle row to be filled; the other two are then compared directly.
        QTRY_COMPARE_WITH_TIMEOUT(
            line(1), u"2 "_s + Lang::txt(u"nakit"_s) + u' ' + salestyle::money(tl(50)), kWait);
        QCOMPARE(line(0), u"1 "_s + Lang::txt(u"nakit"_s) + u' ' + salestyle::money(tl(50)));
        QCOMPARE(line(2), u"3 "_s + Lang::txt(u"kk"_s) + u' ' + salestyle::money(tl(20)));
        // Either way of clearing the empty text is accepted: the label may be deleted or merely
        // hidden.
        QVERIFY(!dialog->findChild<QLabel *>(u"paymentsEmpty"_s) ||
                !dialog->findChild<QLabel *>(u"paymentsEmpty"_s)->isVisibleTo(dialog));

        // Removes the first of two equal cash payments. The list shrinks to two, and the card
        // payment moves from number 3 to number 2, which shows that rows are renumbered and not
        // just hidden.
        tap(dialog->findChild<QToolButton *>(u"paidRemove_0"_s));
        QCOMPARE(payments(screen.page->sale()), (QStringList{u"nakit 50,00"_s, u"kk 20,00"_s}));
        QTRY_COMPARE_WITH_TIMEOUT(
            line(1), u"2 "_s + Lang::txt(u"kk"_s) + u' ' + salestyle::money(tl(20)), kWait);
        QCOMPARE(line(2), u"<none>"_s);
        // The screen behind follows at once.
        QCOMPARE(screen.figure(u"financePaidValue"_s), salestyle::money(tl(70)));

        tap(dialog->findChild<QToolButton *>(u"paymentsClose"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!screen.paymentsDialog(), kWait);
    }

    // The entry column: keyed "1.2.3" is no amount and adds 0; a typed letter is refused; the
    // dialog's kind is its own; the text is emptied after each add.
    void amountEntry()
    {
        // A wide window, in which the amount field accepts the physical keyboard; narrowDialog
        // covers the read-only case.
        MoneyScreen screen;
        screen.addLine(u"a"_s, 200);
        QWidget *dialog = screen.openPayments();
        QVERIFY(dialog);
        auto *panel = dialog->findChild<NumericKeyboardWidget *>();
        auto *field = dialog->findChild<QLineEdit *>(u"paymentsAmountField"_s);
        QWidget *add = dialog->findChild<QWidget *>(u"paymentsAdd"_s);
        QVERIFY(panel && field && add);
        QVERIFY(!field->isReadOnly());

        // The keypad writes into the field without filtering, so a text with two dots can come
        // about. It is read as no amount and still adds a payment of 0,00.
        pressKeys(panel, {u"1"_s, u"."_s, u"2"_s, u"."_s, u"3"_s});
        QCOMPARE(field->text(), u"1.2.3"_s);
        tap(add);
        QCOMPARE(payments(screen.page->sale()), (QStringList{u"nakit 0,00"_s}));
        QCOMPARE(field->text(), QString());

        field->setFocus();
        // Typed characters are filtered instead: the letter never reaches the field and the digits
        // stay.
        QTest::keyClicks(field, u"12a"_s);
        QCOMPARE(field->text(), u"12"_s);
        tap(dialog->findChild<QRadioButton *>(u"paymentsKind_kk"_s));
        tap(add);
        QCOMPARE(payments(screen.page->sale()), (QStringList{u"nakit 0,00"_s, u"kk 12,00"_s}));
        // Choosing card in the dialog leaves the kind of the payment row at cash, so quick-money
        // taps after closing would still be cash.
        QCOMPARE(screen.page->selectedPaymentKind(), u"nakit"_s);

        pressKeys(panel, {u"7"_s, u"."_s, u"5"_s});
        tap(add);
        // Card is still chosen after the previous add: adding empties the text but does not reset
        // the kind.
        QCOMPARE(payments(screen.page->sale()).last(), u"kk 7,50"_s);
        // 0 + 12 + 7.50 = 19.50, the payment of 0,00 included.
        QCOMPARE(screen.figure(u"financePaidValue"_s), salestyle::money(tl(19.5)));
    }

    // Editing an amount goes through the same balance check as a new payment: a wallet line
    // cannot be raised above the customer's credit (the old amount stays and the refusal shows);
    // up to the credit, and any cash line, it is written.
    void editAmount_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("refusal");
        // The refused row expects the old 60. The keys pass through "1" and "15", which would fit
        // the credit, so the result also shows that no intermediate value is left behind.
        QTest::newRow("wallet above credit")
            << u"sanal_kredi"_s << QStringList{u"DEL"_s, u"DEL"_s, u"1"_s, u"5"_s, u"0"_s} << 60.0
            << u"sanal_kredi_yetersiz"_s;
        // With the other wallet line of 30 this reaches the credit of 100 exactly, which is
        // allowed. The old 60 of the edited line must not count as well, or 30 + 60 + 70 would be
        // refused.
        QTest::newRow("wallet up to the credit")
            << u"sanal_kredi"_s << QStringList{u"DEL"_s, u"DEL"_s, u"7"_s, u"0"_s} << 70.0
            << QString();
        QTest::newRow("cash") << u"nakit"_s << QStringList{u"DEL"_s, u"DEL"_s, u"2"_s, u"5"_s}
                              << 25.0 << QString();
        // The keys turn "60" into "60..", which is unreadable and is written as 0. This differs
        // from the total entry, where an unreadable text changes nothing.
        QTest::newRow("unreadable counts as 0")
            << u"nakit"_s << QStringList{u"."_s, u"."_s} << 0.0 << QString();
    }
    void editAmount()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, keys);
        QFETCH(double, expected);
        QFETCH(QString, refusal);
        MoneyScreen screen;
        // The customer comes before the payments, because a wallet payment without one is refused.
        screen.page->sale().setActiveCari(moneyCustomer(100));
        screen.addLine(u"a"_s, 200);
        // This line stays untouched throughout. It uses up 30 of the credit and shows that the
        // edit changes the chosen index alone.
        screen.page->sale().addToPayment(u"in"_s, {}, u"sanal_kredi"_s, tl(30));
        screen.page->sale().addToPayment(u"in"_s, {}, kind, tl(60));
        QWidget *dialog = screen.openPayments();
        QVERIFY(dialog);
        tap(dialog->findChild<QPushButton *>(u"paidAmount_1"_s));
        NumericKeyboardDialog *keypad = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((keypad = screen.keypad()) != nullptr, kWait);
        QCOMPARE(keypad->panel()->text(), u"60"_s);
        QVERIFY(!screen.page->keyCapture());
        pressKeys(keypad->panel(), keys);
        // The edit has no separate confirmation in this test: the amount is entered by closing the
        // keypad.
        tap(keypad->closeButton());
        QTRY_VERIFY_WITH_TIMEOUT(screen.keypad() == nullptr, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(screen.page->keyCapture(), kWait);

        // A reference to the live list in the cart, not a copy, read once the keypad has closed.
        const QList<PaymentModel> &list = screen.page->sale().cart().payments;
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).price, tl(30));
        QCOMPARE(list.at(1).type, kind);
        QCOMPARE(list.at(1).price, tl(expected));
        // An accepted edit must stay silent, and a refused one must show exactly one message.
        if (refusal.isEmpty())
            QVERIFY(screen.toasts().isEmpty());
        else
            QCOMPARE(screen.toasts(), QStringList{Lang::txt(refusal)});
        // The button is looked up again on each poll, so the check also works if the dialog
        // rebuilds its rows after the edit.
        QTRY_COMPARE_WITH_TIMEOUT(dialog->findChild<QPushButton *>(u"paidAmount_1"_s)->text(),
                                  salestyle::money(tl(expected)), kWait);
        QCOMPARE(screen.figure(u"financePaidValue"_s), salestyle::money(tl(30 + expected)));
    }

    // In a narrow window the entry column comes first and the field takes only the keypad.
    void narrowDialog()
    {
        // A window of 700 pixels selects the narrow layout, while the default of 1366 gives the
        // wide one used by amountEntry.
        MoneyScreen screen(QSize(700, 900));
        screen.addLine(u"a"_s, 20);
        QWidget *dialog = screen.openPayments();
        QVERIFY(dialog);
        auto *field = dialog->findChild<QLineEdit *>(u"paymentsAmountField"_s);
        QVERIFY(field);
        // The switch to read-only is waited for, since the dialog may take its narrow form only
        // after its first layout.
        QTRY_VERIFY_WITH_TIMEOUT(field->isReadOnly(), kWait);
        QWidget *entry = dialog->findChild<QWidget *>(u"paymentsEntry"_s);
        QWidget *list = dialog->findChild<QWidget *>(u"paymentsList"_s);
        QWidget *side = dialog->findChild<QWidget *>(u"paymentsCustomerSide"_s);
        // geometry() is relative to the parent, so these comparisons rely on the three parts
        // sharing one. The required order from top to bottom is entry, list, customer side.
        QTRY_VERIFY_WITH_TIMEOUT(entry->geometry().bottom() < list->geometry().top(), kWait);
        QVERIFY(list->geometry().bottom() < side->geometry().top());
        // With the field read-only, the keypad has to remain a working way to enter an amount.
        pressKeys(dialog->findChild<NumericKeyboardWidget *>(), {u"5"_s});
        tap(dialog->findChild<QWidget *>(u"paymentsAdd"_s));
        QCOMPARE(payments(screen.page->sale()), QStringList{u"nakit 5,00"_s});
    }

    // ----- Renders ---------------------------------------------------------------------------

    void render_data() { testsupport::addScreenRows(); }
    void render()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Set before the screen is built, so that its texts are created in the language of the
        // row, and kept until the end of the test.
        const testsupport::LanguageScope scope(language);
        MoneyScreen screen(size);
        screen.page->sale().setActiveCari(moneyCustomer(250));
        // The sale is chosen to fill every part: 110 less 10, plus 2 times 45.5, makes 191. The
        // three payments add up to 100, so 91 remains, and the wallet part of 30 is within the
        // credit of 250.
        screen.addLine(u"a"_s, 110);
        screen.addLine(u"b"_s, 45.5, 2);
        MarketSaleMixin::useItemDiscountWithFixedPrice(screen.page->sale().cart().items[0], tl(10));
        screen.page->sale().addToPayment(u"in"_s, {}, u"nakit"_s, tl(50));
        screen.page->sale().addToPayment(u"in"_s, {}, u"kk"_s, tl(20));
        screen.page->sale().addToPayment(u"in"_s, {}, u"sanal_kredi"_s, tl(30));
        screen.page->onUpdate();
        QWidget *summary = screen.part(u"saleSummary"_s);
        QVERIFY(summary);
        // Every summary part stays inside the column.
        for (const QString &name :
             {u"financeTotal"_s, u"financeDiscount"_s, u"financeChange"_s, u"quickMoney"_s}) {
            QWidget *part = screen.part(name);
            QVERIFY2(part, qPrintable(name));
            // Maps the part's corner into the coordinates of the column, because parts may be
            // nested at different depths. Only the horizontal extent is checked.
            const QRect box(part->mapTo(summary, QPoint()), part->size());
            QVERIFY2(box.left() >= 0 && box.right() <= summary->width(), qPrintable(name));
        }
        QWidget *dialog = screen.openPayments();
        QVERIFY(dialog);
        QVERIFY(laidOut(dialog));
        // The layout checks above run in every case. Without a render directory the test ends here
        // as passed, and no picture is written.
        const QString renders = testsupport::renderDir();
        if (renders.isEmpty())
            return;
        // Size and language go into the file name, so the rows do not overwrite one another's
        // pictures.
        const QString suffix = u"%1x%2-%3.png"_s.arg(size.width()).arg(size.height()).arg(language);
        screen.window.grab().save(renders + u"/sale-money-screen-"_s + suffix);
        summary->grab().save(renders + u"/sale-money-summary-"_s + suffix);
        dialog->grab().save(renders + u"/sale-money-dialog-"_s + suffix);
    }
};

// Creates the QApplication the widgets need and runs the slots. The moc file is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestSaleMoney)
#include "tst_sale_money.moc"
