// The sale screen as a whole: which action buttons show, the default payment kind, the scanner
// on a hand-driven clock (gap, Enter, keypad Enter, letters, hidden tabs), a code that names
// members, and a till sale over the stand-in from scan to receipt and customer display.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/norvikmarket/controller/norvik_market_ws_server.h"
#include "module/norvikmarket/model/norvik_market_helper.h"
#include "module/norvikmarket/notifier/market_notifier.h"
#include "module/norvikmarket/view/page/sale_actions.h"
#include "module/norvikmarket/view/page/sale_body_page.h"
#include "standin/record_store.h"
#include "support/recording_routes.h"
#include "support/signed_in_app.h"
#include "support/visible_widgets.h"
#include "websocket/manual_scheduler.h"
#include "widget/dialog/toast.h"
#include "widget/model/text_controller.h"
#include "widget/print/document_printer.h"
#include "widget/print/print_seams.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QNetworkRequest>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>

using core::Money;
using namespace norvikmarket;
using namespace Qt::StringLiterals;
using testsupport::awaitOutcome;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::visibleWidgets;

// Declared before the first data table names it: an optimised build instantiates the type's
// meta-type id at its first use, and a declaration after that does not compile.
Q_DECLARE_METATYPE(SaleActionState)

namespace {

// Upper limit in milliseconds for the waits below. The QTRY macros go on as soon as their
// condition holds, so a passing run seldom spends this long.
constexpr int kWait = 10000;

// The id doubles as the barcode, so a test can follow a scanned code into the cart. The price is
// given in kuruş: 1250 is 12.50 lira.
ProductModel screenProduct(const QString &id, qint64 kurus)
{
    ProductModel product;
    product.objectId = id;
    product.productName = u"Ürün "_s + id;
    product.price = Money::fromKurus(kurus);
    product.productBarcode = id;
    product.inSale = true;
    return product;
}

// The flags are laid over the two base fields. Inserting an existing key replaces its value, so a
// flag named objectId would override "k1".
core::ServerRecord screenCashier(const QJsonObject &flags)
{
    QJsonObject fields{{"objectId", "k1"}, {"subeAdi", "Merkez"}};
    for (auto it = flags.begin(); it != flags.end(); ++it)
        fields.insert(it.key(), it.value());
    return core::ServerRecord(u"MarketKasiyer"_s, fields);
}

//! A screen with fake calls, a hand-driven clock and its own window; the catalogue is empty so
//! no cashier is preselected.
struct ScreenFixture
{
    //! `tune` changes the sale's own calls (a post that fails its own way).
    explicit ScreenFixture(SaleScreenCalls calls, bool active = true,
                           const std::function<void(MarketSaleMixin::Calls &)> &tune = {})
        : scheduler(std::make_shared<ManualScheduler>())
    {
        window.resize(1366, 768);
        // The context points at the window of the fixture built last, which matters where one test
        // builds two of them.
        core::AppContext::instance().mainContext = &window;
        SaleScreenSeams seams;
        seams.calls = std::move(calls);
        // The fixture keeps its own reference to the scheduler because key() has to advance the
        // same clock the page measures its gaps on.
        seams.scheduler = scheduler;
        seams.catalogue = &catalogue;
        // The sale starts from the local calls and `tune` overrides just those it assigns. It has
        // to run before the copy into the seams, since later changes to saleCalls would not reach
        // the page.
        MarketSaleMixin::Calls saleCalls = MarketSaleMixin::localCalls();
        if (tune)
            tune(saleCalls);
        seams.saleCalls = saleCalls;
        SaleBodyPageArgs args;
        args.uuid = u"tab-1"_s;
        // The flag is read when the page asks, not when the page is built, so a test can send the
        // tab to the back by changing activeTab. The capture of `this` ties the page to this
        // fixture's address.
        args.isActive = [this](const QString &) { return activeTab; };
        args.onClose = [this](const QString &uuid) { closed.append(uuid); };
        args.settings = &settings;
        activeTab = active;
        // The window is the parent and deletes the page; the pointer kept here does not own it.
        page = new SaleBodyPage(std::move(args), std::move(seams), &window);
        page->resize(window.size());
        window.show();
        // Waiting here runs the event loop until start() is done, so every test begins with a
        // started page.
        QCoro::waitFor(page->start());
        // Set after start(), because the empty catalogue offers nobody to select. This cashier may
        // take cash and card and search customers, but has no wallet flag; tests about permissions
        // replace the record.
        page->sale().setSelectedKasiyer(
            screenCashier({{"nakitTahsilat", true}, {"kkTahsilat", true}, {"aboneArama", true}}));
    }

    //! A key as a keyboard-wedge scanner sends it, `gapMs` after the previous one.
    void key(int code, const QString &text, int gapMs = 10,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The clock moves before the press, so the gap lies in front of this key, the first one
        // included. No real time passes.
        scheduler->advance(std::chrono::milliseconds(gapMs));
        QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
        // sendEvent delivers at once and does not take ownership, which is why the events can live
        // on the stack and why whatever the handler does directly is visible when key() returns.
        QCoreApplication::sendEvent(page->keyListener(), &press);
        QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
        QCoreApplication::sendEvent(page->keyListener(), &release);
    }

    // Takes digits only: the offset from '0' is added to Key_0, so '7' gives Key_7. A letter would
    // give a wrong code, as 'a' lands on 0x61 while Key_A is 0x41.
    void type(const QString &digits, int gapMs = 10)
    {
        for (const QChar c : digits)
            key(Qt::Key_0 + (c.unicode() - '0'), QString(c), gapMs);
    }

    void enter(int gapMs = 10) { key(Qt::Key_Return, u"\r"_s, gapMs); }

    // The search goes through all descendants of the window and does not ask for visibility, so it
    // returns the text of each toast that still exists.
    QStringList toasts() const
    {
        QStringList texts;
        for (widget::Toast *toast : window.findChildren<widget::Toast *>())
            texts.append(toast->text());
        return texts;
    }

    QWidget window;
    std::shared_ptr<ManualScheduler> scheduler;
    NorvikMarketHelper catalogue;
    MarketNotifier settings;
    SaleBodyPage *page = nullptr;
    bool activeTab = true;
    // Ids handed to onClose, in the order the page reported them. Nothing is destroyed on a close;
    // the fixture only records it.
    QStringList closed;
};

} // namespace

// A slot ending in _data fills a table and its namesake runs once per row. init() and cleanup()
// surround each of these runs, so no row inherits the signed-in app of the one before.
class TestSaleScreen : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_app = SignedInApp::local(Staff::admin()); }
    // The printer seam is static state, so it is reset here and not at the end of the test that
    // sets it: a failed check returns from the test early, but cleanup() still runs.
    void cleanup()
    {
        m_app.reset();
        widget::PrintSeams::reset();
    }

    // The buttons of the summary column for the states a till meets.
    void actionButtons_data()
    {
        QTest::addColumn<SaleActionState>("state");
        QTest::addColumn<QStringList>("keys");
        // Spans are in twelfths of a row, so each expected list fills whole rows: 6+6, 12, 6+6
        // makes three.
        QTest::addColumn<QList<int>>("mdSpans");
        // Grants the four permissions and leaves `retail` at its default, on which the rows named
        // "retail" rely.
        SaleActionState all;
        all.nakit = all.kk = all.sanalCuzdan = all.aboneArama = true;
        // A working copy that is changed step by step: a customer row builds on the row before it,
        // and assigning `all` again starts over. Streaming stores a copy, so later changes do not
        // touch rows already added.
        SaleActionState s = all;
        s.hasLines = true;
        QTest::newRow("retail, lines, no customer")
            << s
            << QStringList{"nakit_kapat", "kredi_karti_kapat", "mobil_odeme", "satis_iptal",
                           "satis_tamamla"}
            << QList<int>{6, 6, 12, 6, 6};
        // Attaching a customer swaps mobil_odeme for sanal_kredi_ile_ode in the same place and
        // width; the other four buttons stay.
        s.hasCustomer = true;
        QTest::newRow("retail, lines, customer")
            << s
            << QStringList{"nakit_kapat", "kredi_karti_kapat", "sanal_kredi_ile_ode", "satis_iptal",
                           "satis_tamamla"}
            << QList<int>{6, 6, 12, 6, 6};
        s = all;
        s.retail = false;
        s.hasLines = true;
        QTest::newRow("no retail, lines, no customer")
            << s << QStringList{"cari_secin", "mobil_odeme", "satis_iptal"} << QList<int>{6, 6, 12};
        // Without retail a customer brings satis_tamamla back, but cash and card stay hidden even
        // though the account allows both.
        s.hasCustomer = true;
        QTest::newRow("no retail, lines, customer")
            << s << QStringList{"sanal_kredi_ile_ode", "satis_iptal", "satis_tamamla"}
            << QList<int>{12, 6, 6};
        QTest::newRow("retail, empty") << all << QStringList{} << QList<int>{};
        s = all;
        s.retail = false;
        QTest::newRow("no retail, empty") << s << QStringList{"cari_secin"} << QList<int>{12};
        s = all;
        // There are no lines here, so only the payment separates this state from the "retail,
        // empty" row. It still needs satis_iptal.
        s.hasPayment = true;
        QTest::newRow("a payment left over") << s << QStringList{"satis_iptal"} << QList<int>{12};
    }
    void actionButtons()
    {
        QFETCH(SaleActionState, state);
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, mdSpans);
        QStringList shown;
        QList<int> spans;
        // Keys and spans are collected in the order returned, and the list comparison checks that
        // order too, not only which buttons are present.
        for (const SaleActionButton &button : saleActionButtons(state)) {
            shown.append(button.key);
            spans.append(button.mdSpan);
        }
        QCOMPARE(shown, keys);
        QCOMPARE(spans, mdSpans);
    }

    // Administrators start in cash; a cashier with the first kind the account allows; an
    // account that allows none leaves the kind alone.
    void defaultPaymentKind_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QJsonObject>("flags");
        QTest::addColumn<QString>("kind");
        QTest::newRow("admin without flags") << true << QJsonObject{} << u"nakit"_s;
        QTest::newRow("card only") << false << QJsonObject{{"kkTahsilat", true}} << u"kk"_s;
        QTest::newRow("wallet only")
            << false << QJsonObject{{"sanalCuzdanTahsilat", true}} << u"sanal_kredi"_s;
        // Both kinds are allowed, so this row fixes the precedence: cash comes before card.
        QTest::newRow("cash and card")
            << false << QJsonObject{{"nakitTahsilat", true}, {"kkTahsilat", true}} << u"nakit"_s;
        // The expected "kk" is the value the test sets beforehand, which shows that the call left
        // the kind alone.
        QTest::newRow("nothing") << false << QJsonObject{} << u"kk"_s;
    }
    void defaultPaymentKind()
    {
        QFETCH(bool, admin);
        QFETCH(QJsonObject, flags);
        QFETCH(QString, kind);
        m_app = SignedInApp::local(admin ? Staff::admin() : Staff().set(u"isCashier"_s, true));
        ScreenFixture screen{SaleScreenCalls{}};
        // A known starting kind other than cash, so that a row expecting "nakit" can pass only if
        // the default was really applied.
        screen.page->setSelectedPaymentKind(u"kk"_s);
        // Replaces the fixture's cashier, whose cash and card flags would otherwise decide the
        // result.
        screen.page->sale().setSelectedKasiyer(screenCashier(flags));
        screen.page->setSelectedOptionDefault();
        QCOMPARE(screen.page->selectedPaymentKind(), kind);
    }

    // The scanner on the injected clock: keys typed by hand (300 ms apart) are forgotten, a
    // burst ended by Return is looked up once and whole, the keypad's Enter ends nothing, and
    // a tab that is not in front ignores what it hears.
    void scannerTiming()
    {
        QStringList looked;
        SaleScreenCalls calls;
        // The call records the code and returns without suspending. A QCoro task starts running
        // when it is called, so the checks can follow enter() directly without a wait.
        calls.productWithBarcode =
            [&looked](QString code) -> QCoro::Task<std::optional<ProductModel>> {
            looked.append(code);
            co_return screenProduct(code, 1250);
        };
        ScreenFixture screen{calls};
        screen.settings.setTabCount(1);

        // Each 300 ms gap drops what was typed before it, and the Return comes 300 ms late as
        // well, so no code is left to look up.
        screen.type(u"869000"_s, 300);
        screen.enter(300);
        QVERIFY(looked.isEmpty());
        QCOMPARE(screen.page->sale().cart().items.size(), 0);

        // Thirteen digits and a Return at 10 ms each take 140 ms on the clock. The list must hold
        // the full code once, with nothing left from the slow typing.
        screen.type(u"8690000000024"_s);
        screen.enter();
        QCOMPARE(looked, QStringList{u"8690000000024"_s});
        QCOMPARE(screen.page->sale().cart().items.size(), 1);

        // The keypad Enter must neither look up nor clear: the count stays at 1, and the Return 10
        // ms later still finds "123" in the buffer.
        screen.type(u"123"_s);
        screen.key(Qt::Key_Enter, u"\r"_s, 10, Qt::KeypadModifier);
        QCOMPARE(looked.size(), 1);
        screen.enter();
        QCOMPARE(looked.last(), u"123"_s);

        // An Enter with an empty buffer does nothing.
        screen.enter();
        QCOMPARE(looked.size(), 2);

        screen.activeTab = false;
        screen.type(u"5555"_s);
        screen.enter();
        QCOMPARE(looked.size(), 2);
        // The digits must not even be collected, or they would be put in front of the next scan
        // once the tab is active again.
        QVERIFY(screen.page->scannerBuffer().isEmpty());
    }

    // A buffer that starts with an ASCII letter goes to the customer search at once, upper-cased
    // the Turkish way; without the customer permission nothing happens.
    void letterOpensCustomerSearch()
    {
        ScreenFixture screen{SaleScreenCalls{}};
        // A lower-case "i" tells the two rules apart: Turkish upper-casing gives the dotted "İ",
        // the plain one gives "I".
        screen.key(Qt::Key_I, u"i"_s);
        QCOMPARE(screen.page->texts().customerSearch->text(), u"İ"_s);
        QVERIFY(screen.page->scannerBuffer().isEmpty());
        // Counts visible dialogs afresh on every retry. The cast gives QTRY_COMPARE the same type
        // as the literal 0 it is compared with.
        const auto dialogs = [] { return int(visibleWidgets<QDialog>().size()); };
        QTRY_VERIFY_WITH_TIMEOUT(dialogs() > 0, kWait);
        // The dialog has to be closed from here, as no user is there to do it. topLevelWidgets()
        // returns a list of its own, so closing windows does not disturb the loop.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->inherits("QDialog"))
                top->close();
        }
        QTRY_COMPARE_WITH_TIMEOUT(dialogs(), 0, kWait);
        // The page has to take keys again after the dialog has gone, otherwise the next scan would
        // be lost.
        QTRY_VERIFY_WITH_TIMEOUT(screen.page->keyCapture(), kWait);

        m_app = SignedInApp::local(Staff().set(u"isCashier"_s, true));
        ScreenFixture refused{SaleScreenCalls{}};
        // The record replaces the fixture's cashier and leaves out aboneArama, the permission the
        // search depends on.
        refused.page->sale().setSelectedKasiyer(screenCashier({{"nakitTahsilat", true}}));
        // Starts the field empty, so that the check below can only fail because of the key that
        // follows.
        refused.page->texts().customerSearch->clear();
        refused.key(Qt::Key_A, u"a"_s);
        QVERIFY(refused.page->texts().customerSearch->text().isEmpty());
        QVERIFY(refused.page->scannerBuffer().isEmpty());
    }

    // A code that is no product names a member: exactly one match is attached, several go to
    // the customer search with the code, a failed lookup says so.
    void codeNamesMember_data()
    {
        QTest::addColumn<int>("matches");
        QTest::addColumn<bool>("fails");
        QTest::newRow("one") << 1 << false;
        QTest::newRow("two") << 2 << false;
        QTest::newRow("none") << 0 << false;
        QTest::newRow("failed") << 0 << true;
    }
    void codeNamesMember()
    {
        QFETCH(int, matches);
        QFETCH(bool, fails);
        SaleScreenCalls calls;
        // No code is ever a product here, which forces every scan on to the member lookup.
        calls.productWithBarcode = [](QString) -> QCoro::Task<std::optional<ProductModel>> {
            co_return std::nullopt;
        };
        // Builds as many members as the row asks for, with the ids uye0, uye1 and so on. A failure
        // is a result with a message of its own, distinct from an empty list.
        calls.searchUser = [matches, fails](QString code, std::optional<QString>,
                                            bool) -> QCoro::Task<CariSearchResult> {
            if (fails)
                co_return CariSearchResult::failure(u"Sunucuya ulaşılamadı"_s);
            QList<CariModel> found;
            for (int i = 0; i < matches; ++i) {
                CariModel cari;
                cari.objectId = u"uye%1"_s.arg(i);
                cari.nameSurname = code;
                found.append(cari);
            }
            co_return CariSearchResult::found(found);
        };
        ScreenFixture screen{calls};
        // The first switch lets an unknown barcode be tried as a member. The second stays off so
        // that a match is only attached and does not also close the sale.
        screen.settings.setUrunYoksaRfid(true);
        screen.settings.setRfidGeldimiSatisKapat(false);
        screen.type(u"0009876543"_s);
        screen.enter();
        // The cart and the search field are final only when the lookup is over, so the checks wait
        // for that.
        QTRY_VERIFY_WITH_TIMEOUT(!screen.page->cardLookup(), kWait);
        const std::optional<CariModel> &cari = screen.page->sale().cart().cari;
        if (matches == 1) {
            QVERIFY(cari);
            QCOMPARE(cari->objectId, u"uye0"_s);
            return;
        }
        QVERIFY(!cari);
        if (matches == 2) {
            QCOMPARE(screen.page->texts().customerResults.size(), 2);
            QCOMPARE(screen.page->texts().customerSearch->text(), u"0009876543"_s);
            return;
        }
        // Both cases attach nobody and differ only in the message: a failed lookup shows the
        // server's text, an empty result the translated "not found" text.
        const QString expected = fails ? u"Sunucuya ulaşılamadı"_s
                                       : core::Lang::txt(u"barkod_yada_musteri_bulunamadi"_s);
        QTRY_VERIFY_WITH_TIMEOUT(screen.toasts().contains(expected), kWait);
    }

    // One till sale over the stand-in: a scan, a cash close booked once, the receipt printed,
    // "success" on a paired customer display, and the next sale starting empty with a new key.
    void saleOverTheStandin()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        core::AppContext &context = core::AppContext::instance();
        // Must be set before loadFromPreferences() below, since the notifier of this test gets its
        // receipt switch from there.
        context.preferences().setValue(MarketNotifier::kSiparisKapatildigindaFisBasKey, true);
        NorvikMarketHelper &catalogue = NorvikMarketHelper::current();
        const auto loaded = awaitOutcome(catalogue.init());
        QVERIFY(loaded.finished && !loaded.thrown);

        QTemporaryDir receipts;
        // Receipts become PDF files in a temporary directory, which disappears with the test. The
        // printer has to be in place before the sale closes.
        widget::PrintSeams::setPrinter(
            std::make_shared<widget::PdfFileDocumentPrinter>(receipts.path()));
        NorvikMarketWsServer display;
        NorvikMarketWsServer::Options options;
        // Port 0 lets the system pick a free port, so the address can be built only after run(),
        // from display.port().
        options.port = 0;
        options.pairingToken = u"screen-test-token-0123456789"_s;
        QVERIFY(display.run(options));
        QWebSocket socket;
        QList<QJsonObject> received;
        connect(&socket, &QWebSocket::textMessageReceived, this, [&received](const QString &t) {
            received.append(QJsonDocument::fromJson(t.toUtf8()).object());
        });
        QNetworkRequest request(QUrl(u"ws://127.0.0.1:%1/"_s.arg(display.port())));
        request.setRawHeader("Authorization", "Bearer " + options.pairingToken.toUtf8());
        socket.open(request);
        // The display must be connected before the sale, or the "success" message could be sent
        // with nobody listening.
        QTRY_VERIFY_WITH_TIMEOUT(socket.state() == QAbstractSocket::ConnectedState, kWait);

        QWidget window;
        window.resize(1366, 768);
        context.mainContext = &window;
        MarketNotifier settings;
        settings.loadFromPreferences();
        settings.setTabCount(1);
        catalogue.setOpenTabCount(1);
        SaleBodyPageArgs args;
        args.uuid = u"tab-1"_s;
        args.isActive = [](const QString &) { return true; };
        args.settings = &settings;
        SaleScreenSeams seams;
        seams.display = &display;
        auto *page = new SaleBodyPage(std::move(args), std::move(seams), &window);
        page->resize(window.size());
        window.show();
        QCoro::waitFor(page->start());
        // start() may already have chosen a cashier; only when it has not is one picked by id. The
        // depot and the redraw come after that, so both see the cashier in place.
        if (!page->sale().selectedKasiyer()) {
            for (const core::ServerRecord &kasiyer : catalogue.kasiyer()) {
                if (kasiyer.objectId() == u"kasiyerAdmin1")
                    page->sale().setSelectedKasiyer(kasiyer);
            }
            page->sale().setDepo(page->sale().getDepo());
            page->redraw();
        }
        QVERIFY2(page->sale().selectedKasiyer(),
                 qPrintable(u"accounts: %1"_s.arg(catalogue.kasiyer().size())));
        // Taken before the close, for comparison with the key of the next sale.
        const QString firstKey = page->sale().orderKey();

        // No scheduler is injected here, so the digits are sent back to back to stay within the
        // scanner's gap.
        for (const QChar c : u"8690000000024"_s) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier,
                            QString(c));
            QCoreApplication::sendEvent(page->keyListener(), &press);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
        QCoreApplication::sendEvent(page->keyListener(), &enter);
        QTRY_COMPARE_WITH_TIMEOUT(page->sale().cart().items.size(), 1, kWait);
        QVERIFY(!page->busy());

        auto &store = m_app->standin().store();
        // The check uses the difference and not a fixed total, so sales already in the store do
        // not matter. Exactly one more also rules out a double booking.
        const qint64 salesBefore = store.count(StandinFixture::kDemoAccountNo, u"MarketSatis"_s);
        auto *cash = qobject_cast<QWidget *>(page->actionButtons()->button(u"nakit_kapat"_s));
        QVERIFY(cash);
        QTest::mouseClick(cash, Qt::LeftButton);
        // The emptied cart marks the end of the close, so the busy flag, the store and the new
        // order key are read only after it.
        QTRY_VERIFY_WITH_TIMEOUT(page->sale().cart().items.isEmpty(), kWait);
        QVERIFY(!page->busy());
        QCOMPARE(store.count(StandinFixture::kDemoAccountNo, u"MarketSatis"_s), salesBefore + 1);
        QVERIFY(page->sale().orderKey() != firstKey);
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(receipts.path()).entryList({u"*.pdf"_s}).isEmpty(), kWait);
        // Other messages may reach the display as well, so any one with op "success" is enough.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(received.cbegin(), received.cend(),
                                             [](const QJsonObject &m) {
                                                 return m.value(u"op"_s).toString() == u"success"_s;
                                             }),
                                 kWait);
        // The page holds pointers to `settings` and `display`. Locals are destroyed in reverse
        // order, so leaving it to the window would let it outlive both.
        delete page;
        display.stop();
    }

    // The other closings over the stand-in: with two tabs open a closed sale closes its tab;
    // a wallet close for an attached member; a member's card read at the till pays the sale and
    // closes the tab with the member's balance.
    // A post that throws something other than a standard exception gives the till back: the
    // screen is not left busy, the cart stays, the failure is said, and the next close is sent.
    void aThrowingPostGivesTheTillBack()
    {
        int posts = 0;
        ScreenFixture screen({}, true, [&posts](MarketSaleMixin::Calls &calls) {
            // Only the post is replaced; the rest of the sale keeps its local calls.
            calls.satis = [&posts](SaleModel) -> QCoro::Task<core::RestResult> {
                ++posts;
                // An int does not derive from std::exception, so a handler for that type alone
                // would miss it.
                throw 42;
                // Never reached, but a co_return makes the lambda a coroutine. The exception is
                // therefore stored in the task and appears when it is awaited, instead of leaving
                // the call itself.
                co_return core::RestResult::ok();
            };
        });
        ProductModel product;
        product.objectId = u"p1"_s;
        product.productName = u"Su"_s;
        product.price = Money::fromKurus(1500);
        product.inSale = true;
        screen.page->sale().addToCart(std::nullopt, product, 1);
        // The second round shows that the first left nothing locked: the counter goes from 1 to 2
        // while the cart still holds its one line.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            // The page is passed as an argument and not captured. Arguments are copied into the
            // coroutine frame, while captures live in the temporary lambda object.
            QVERIFY(awaitOutcome([](SaleBodyPage *page) -> QCoro::Task<bool> {
                        co_await runSaleClose(*page, SaleCloseKind::Nakit);
                        co_return true;
                    }(screen.page))
                        .finished);
            QCOMPARE(posts, attempt);
            QVERIFY(!screen.page->busy());
            QCOMPARE(screen.page->sale().cart().items.size(), 1);
        }
    }

    // Two pages run one after the other on a shared window, notifier and catalogue. The first pays
    // from the member's credit by button, the second by reading the card.
    void closingsOverTheStandin()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        NorvikMarketHelper &catalogue = NorvikMarketHelper::current();
        QVERIFY(awaitOutcome(catalogue.init()).finished);
        QWidget window;
        window.resize(1366, 768);
        core::AppContext::instance().mainContext = &window;
        MarketNotifier settings;
        // Two tabs are what makes a finished sale close its tab; with one, as in
        // saleOverTheStandin(), the page stays and starts afresh. The count remains 2 after the
        // first close, because onClose only notes the id.
        settings.setTabCount(2);
        catalogue.setOpenTabCount(2);
        QStringList closed;
        // Returns a started page with the cashier set. The caller deletes it, and `settings`,
        // `catalogue` and `closed` must outlive it.
        const auto screen = [&](const QString &uuid) {
            SaleBodyPageArgs args;
            args.uuid = uuid;
            args.isActive = [](const QString &) { return true; };
            args.onClose = [&closed](const QString &tab) { closed.append(tab); };
            args.settings = &settings;
            auto *page = new SaleBodyPage(std::move(args), SaleScreenSeams{}, &window);
            page->resize(window.size());
            QCoro::waitFor(page->start());
            for (const core::ServerRecord &kasiyer : catalogue.kasiyer()) {
                if (kasiyer.objectId() == u"kasiyerAdmin1")
                    page->sale().setSelectedKasiyer(kasiyer);
            }
            page->sale().setDepo(page->sale().getDepo());
            page->redraw();
            return page;
        };
        window.show();
        // Sends the digits and a Return without delay and comes back before a server lookup has to
        // be finished, so the caller waits for the effect it expects.
        const auto scan = [](SaleBodyPage *page, const QString &code) {
            for (const QChar c : code) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier,
                                QString(c));
                QCoreApplication::sendEvent(page->keyListener(), &press);
            }
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
            QCoreApplication::sendEvent(page->keyListener(), &enter);
        };
        // QVERIFY2 returns from this lambda only: a missing button marks the test as failed, but
        // the caller carries on.
        const auto click = [](SaleBodyPage *page, const QString &key) {
            QWidget *button = page->actionButtons()->button(key);
            QVERIFY2(button, qPrintable(key));
            QTest::mouseClick(button, Qt::LeftButton);
        };

        // A wallet close for Zeynep Kaya, who has credit; two tabs: the tab goes.
        SaleBodyPage *wallet = screen(u"tab-wallet"_s);
        const auto members =
            awaitOutcome(wallet->calls().searchUser(u"Zeynep Kaya"_s, u"kasiyerAdmin1"_s, false));
        QVERIFY(members.value && members.value->items.size() == 1);
        wallet->sale().setActiveCari(members.value->items.first());
        QVERIFY(wallet->sale().cart().cari->credit > Money::fromKurus(1500));
        scan(wallet, u"8690000000017"_s);
        QTRY_COMPARE_WITH_TIMEOUT(wallet->sale().cart().items.size(), 1, kWait);
        // Brings the buttons in line with the attached member and the new line before one of them
        // is clicked.
        wallet->redraw();
        click(wallet, u"sanal_kredi_ile_ode"_s);
        QTRY_COMPARE_WITH_TIMEOUT(closed, QStringList{u"tab-wallet"_s}, kWait);
        QVERIFY(!wallet->busy());

        // The member's card pays the whole sale; the tab closes.
        settings.setUrunYoksaRfid(true);
        // Both switches are turned on before the second page is built: an unknown code is tried as
        // a member, and a member's card closes the sale.
        settings.setRfidGeldimiSatisKapat(true);
        SaleBodyPage *card = screen(u"tab-card"_s);
        scan(card, u"0009876543"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!card->busy(), kWait);
        QVERIFY(closed.size() == 1); // an empty cart is not paid
        scan(card, u"8690000000017"_s);
        QTRY_COMPARE_WITH_TIMEOUT(card->sale().cart().items.size(), 1, kWait);
        // The same card as before, but the cart now holds a line, so this time it pays and the tab
        // reports its close.
        scan(card, u"0009876543"_s);
        QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 2, kWait);
        QCOMPARE(closed.last(), u"tab-card"_s);
        // Both pages use `settings` and `closed`, which are destroyed before the window, so they
        // have to go first.
        delete wallet;
        delete card;
    }

private:
    std::unique_ptr<SignedInApp> m_app;
};

// Supplies main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSaleScreen)
#include "tst_sale_screen.moc"
