// The sale page and what it gives each sale: tabs numbered, closed and selected by the page's
// rules (the selection after a close, the only tab replaced, an unknown id ignored, the bar only
// with two tabs), the start (catalogue emptied, then loaded, then the switches) and a reset from a
// screen, a failed load with its retry, leaving through the navigator; the cashier cards, the
// selection view with and without accounts, the preselection over the stand-in (one account in
// every tab, a choice carried to the next tab), a change that asks before it empties a cart; and
// the settings dialog writing the preferences and the page's settings. With STRAVON_RENDER_DIR
// set the layout case writes PNG files.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/norvikmarket/model/norvik_market_helper.h"
#include "module/norvikmarket/notifier/market_notifier.h"
#include "module/norvikmarket/view/page/market_sale_page.h"
#include "module/norvikmarket/view/page/sale_body_page.h"
#include "module/norvikmarket/view/page/sale_cashier.h"
#include "module/norvikmarket/view/page/sale_settings_dialog.h"
#include "page/framed_dialog.h"
#include "page/overlay_dialog.h"
#include "shell/api_error_widget.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "template/theme/s_alert.h"
#include "websocket/manual_scheduler.h"
#include "widget/input/s_date_input.h"
#include "widget/theme_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace norvikmarket;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using core::Lang;
using testsupport::laidOut;
using testsupport::SignedInApp;
using testsupport::SignInAs;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

// Milliseconds. The waits that take it end as soon as their condition holds, so a high value costs
// time only when a case fails.
constexpr int kLimit = 10000;

// The class name and id are inserted last, so they win over entries of the same key in `fields`.
// With no extra fields the result is a bare account: no names, no depot, no permissions.
QJsonObject pageAccount(const QString &id, QJsonObject fields = {})
{
    fields.insert("__className", "MarketKasiyer");
    fields.insert("objectId", id);
    return fields;
}

// An account with the names, the depot and the permission flags filled in. The depot id is built
// from the account id, so "k1" gets "depo-k1" and two accounts never share a depot by accident.
QJsonObject pageFullAccount(const QString &id, const QString &branch)
{
    return pageAccount(
        id, {{"subeAdi", branch},
             {"kasaAdi", "Kasa 1"},
             {"depoAdi", "Ana Depo"},
             {"bankaHesapAdi", "Ziraat Bankası"},
             {"depo", QJsonObject{{"__className", "Depo"}, {"objectId", QString("depo-" + id)}}},
             {"nakitTahsilat", true},
             {"kkTahsilat", true},
             {"sanalCuzdanTahsilat", true},
             {"cariTahsilat", true},
             {"kuponKullanimi", true},
             {"aboneArama", true},
             {"indirimYapabilir", true}});
}

//! The start-up reply of the fake catalogue.
struct PageStartup
{
    // Read when the load runs, not when the fake is installed, so a case may replace the accounts
    // up to the moment it opens the page.
    QJsonArray kasiyer;
    // While set, the fake load fails with this text; resetting it lets the next load succeed.
    std::optional<QString> failure;
    // Counts failed loads too: a failure followed by a good retry gives 2.
    int calls = 0;
};

// The price is in kurus: 1500 stands for 15.00.
ProductModel pageProduct()
{
    ProductModel product;
    product.objectId = "urun1";
    product.productName = u"Su 0,5 lt"_s;
    product.productBarcode = "8690000000017";
    product.price = core::Money::fromKurus(1500);
    product.inSale = true;
    return product;
}

// Numbers in tab order. A number belongs to a tab for its life, while its position shifts when an
// earlier tab closes.
QList<int> pageNumbers(const MarketSalePage *page)
{
    QList<int> numbers;
    for (const PageTabModel &tab : page->pages())
        numbers.append(tab.number);
    return numbers;
}

// Turns a tab number into its current position: with tabs 1 and 3 open, number 3 is at position 1.
// Returns -1 for a number that is not open, which the callers check before using it as an index.
int pagePosition(const MarketSalePage *page, int number)
{
    for (int i = 0; i < page->pages().size(); ++i) {
        if (page->pages().at(i).number == number)
            return i;
    }
    return -1;
}

// The expected title goes through the same text key with the number as its parameter, so the
// comparison holds in whatever language is loaded.
QString pageTabTitle(int number)
{
    return Lang::txt("satis_sekmesi", {{"no", QString::number(number)}});
}

//! The visible dialog holding a child named `name`.
template <typename T> T *openDialogWith(QWidget *window, const QString &name)
{
    // Searches all descendants, so hidden dialogs turn up as well and have to be skipped. A
    // visible dialog without the named child is passed over and the search goes on.
    for (core::OverlayDialog *dialog : window->findChildren<core::OverlayDialog *>()) {
        if (dialog->isVisible()) {
            if (T *found = dialog->findChild<T *>(name))
                return found;
        }
    }
    return nullptr;
}

// Dialogs nested in other dialogs are counted too: the cart question open over the change dialog
// gives 2.
QList<core::OverlayDialog *> visibleDialogs(QWidget *window)
{
    QList<core::OverlayDialog *> open;
    for (core::OverlayDialog *dialog : window->findChildren<core::OverlayDialog *>()) {
        if (dialog->isVisible())
            open.append(dialog);
    }
    return open;
}

// `holder` must not be null. Cards that are hidden, or whose parent is hidden, are not matched, so
// a card of a view that has been left cannot be tapped by mistake.
QWidget *cardOf(QWidget *holder, const QString &objectId)
{
    for (QWidget *card : holder->findChildren<QWidget *>("kasiyerCard")) {
        if (card->property("objectId").toString() == objectId && card->isVisible())
            return card;
    }
    return nullptr;
}

// Unlike the lookup of a single card, this takes hidden cards too. An empty list therefore means
// that no card was built at all.
QStringList cardIds(QWidget *holder)
{
    QStringList ids;
    for (QWidget *card : holder->findChildren<QWidget *>("kasiyerCard"))
        ids.append(card->property("objectId").toString());
    return ids;
}

//! Taps the visible card of `objectId` under `holder`; false when there is none.
bool tapCard(QWidget *holder, const QString &objectId)
{
    QWidget *card = holder ? cardOf(holder, objectId) : nullptr;
    if (!card)
        return false;
    // Without a position the click lands in the middle of the card.
    QTest::mouseClick(card, Qt::LeftButton);
    return true;
}

// No choice comes back as nullopt rather than as an empty string, so a comparison can tell "nobody
// chosen" from an account without an id.
std::optional<QString> selectedId(SaleBodyPage *screen)
{
    const auto kasiyer = screen->sale().selectedKasiyer();
    return kasiyer ? std::optional(kasiyer->objectId()) : std::nullopt;
}

//! The selection view of a screen when it is the one shown.
QScrollArea *shownSelection(SaleBodyPage *screen)
{
    // A view that exists but is hidden gives null just like a missing one, so callers can wait on
    // the result in both directions: until it appears, or until it is gone.
    QScrollArea *view = screen->findChild<QScrollArea *>("kasiyerSecimi");
    return view && view->isVisible() ? view : nullptr;
}

} // namespace

class TestSalePage : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    // The page gets this as a raw pointer and still empties it while being destroyed, so the
    // catalogue has to outlive the window. Plain member destruction would run the other way round,
    // which is why cleanup() resets them by hand.
    std::unique_ptr<NorvikMarketHelper> m_catalogue;
    std::shared_ptr<PageStartup> m_startup;
    // One clock handed to the screens of a case; no case here advances it.
    std::shared_ptr<ManualScheduler> m_clock;
    // Goes null by itself when the window, or a case, deletes the page.
    QPointer<NorvikMarketSalePage> m_page;
    // The coroutine a case has started but not waited for. Keeping its Task here lets the case go
    // on and click in the dialog that the coroutine is waiting for.
    std::optional<QCoro::Task<>> m_running;

    //! The page in a window of `size`; `local` takes the fake catalogue and no server calls.
    MarketSalePage *open(QSize size = QSize(1366, 768), bool local = true)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *column = new QVBoxLayout(m_window.get());
        column->setContentsMargins(0, 0, 0, 0);
        // Each opening makes a new window, so the context is pointed at it before the page is
        // built and can look for it.
        core::AppContext::instance().mainContext = m_window.get();
        MarketSalePageSeams seams;
        const std::shared_ptr<ManualScheduler> clock = m_clock;
        // Captures by value because the page calls this for screens opened later, long after
        // open() has returned; a captured reference to `local` would dangle by then.
        seams.screenSeams = [clock, local](const QString &) {
            SaleScreenSeams screen;
            screen.scheduler = clock;
            // Only the local variant replaces the calls of the sale and the screen. Otherwise the
            // defaults stay in place and the requests go to the server the case signed in to.
            if (local) {
                screen.saleCalls = MarketSaleMixin::localCalls();
                screen.calls = SaleScreenCalls{};
            }
            return screen;
        };
        if (local)
            seams.catalogue = m_catalogue.get();
        m_page = new NorvikMarketSalePage(std::move(seams), m_window.get());
        column->addWidget(m_page);
        m_window->show();
        // Loading also ends when it fails, so a page returned from here may hold an error and no
        // tabs. Null means the load never finished in time; callers check for it before touching
        // the page.
        if (!QTest::qWaitFor([this] { return !m_page->page()->isLoading(); }, kLimit))
            return nullptr;
        return m_page->page();
    }

private slots:
    void initTestCase()
    {
        // Started once, because the cases that use it share the same server. If it does not start,
        // QtTest runs none of the test functions.
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }

    // Runs before every data row as well as every plain case, so nothing a row does to the
    // catalogue reaches the next one.
    void init()
    {
        m_clock = std::make_shared<ManualScheduler>();
        m_startup = std::make_shared<PageStartup>();
        // One account by default, which a tab takes without asking. Cases about the selection view
        // replace the list with two accounts or none.
        m_startup->kasiyer = {pageFullAccount("k1", u"Merkez Şube"_s)};
        m_catalogue = std::make_unique<NorvikMarketHelper>();
        // The fake holds the shared start-up state itself and not `this`; a case changes the same
        // object through m_startup and the next load sees the change.
        const std::shared_ptr<PageStartup> startup = m_startup;
        m_catalogue->setCalls({.startup = [startup](bool) -> QCoro::Task<core::RestResult> {
                                   // Counted before the failure is looked at, so the counter tells
                                   // how often the page asked, not how often it got an answer.
                                   ++startup->calls;
                                   if (startup->failure)
                                       co_return core::RestResult::failure(*startup->failure);
                                   core::RestResult reply = core::RestResult::ok();
                                   // Shaped like a successful reply: the account list sits under
                                   // "kasiyer" in the result object. An empty array is a valid
                                   // reply and means that no account is defined.
                                   reply.result = QJsonObject{{"kasiyer", startup->kasiyer}};
                                   co_return reply;
                               },
                               .getProductWithId = {},
                               .getProductWithBarcode = {}});
    }

    void cleanup()
    {
        // The order matters. The task goes first, then the window with the page in it, and the
        // catalogue only after the page, which still writes to it on its way out. The signed-in
        // context is reset last, when nothing that was built on it is left.
        m_running.reset();
        m_window.reset();
        // Objects released with deleteLater() normally wait for the event loop. Sending the
        // deferred deletes here destroys them while the catalogue is still there, not in the
        // middle of the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_catalogue.reset();
        m_app.reset();
    }

    // ----- Tabs --------------------------------------------------------------------------------

    void tabRules_data()
    {
        // Steps run from left to right on a page that starts with tab 1. "close:" and "select:"
        // take a tab number, and so does the expected selection; none of them is a position.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<int>("selected");
        // Two new tabs give 1, 2, 3 with 3 selected. Closing 2 leaves 1 and 3, and the selection
        // stays with tab 3 although its position drops from 2 to 1.
        QTest::newRow("three, close 2")
            << QStringList{"new", "new", "close:2"} << QList<int>{1, 3} << 3;
        // The number of a closed tab is not handed out again: after 1 and 3 the new tab is 4, not
        // 2.
        QTest::newRow("three, close 2, next is 4")
            << QStringList{"new", "new", "close:2", "new"} << QList<int>{1, 3, 4} << 4;
        // The page is never left without a sale: closing tab 1 when it stands alone brings up a
        // fresh tab 2 in its place.
        QTest::newRow("close the only tab") << QStringList{"close:1"} << QList<int>{2} << 2;
        // The selection follows the tab and not the position: 3 stays selected while it moves one
        // place to the left.
        QTest::newRow("close before the selected")
            << QStringList{"new", "new", "close:1"} << QList<int>{2, 3} << 3;
        // With no neighbour on the left the selection goes to the right: 1 closes and 2 takes
        // over.
        QTest::newRow("close the selected first")
            << QStringList{"new", "new", "select:1", "close:1"} << QList<int>{2, 3} << 2;
        // With neighbours on both sides the left one is taken: closing 2 selects 1, not 3.
        QTest::newRow("close the selected middle")
            << QStringList{"new", "new", "select:2", "close:2"} << QList<int>{1, 3} << 1;
        // Closing a tab behind the selected one leaves both the selection and its position alone.
        QTest::newRow("close after the selected")
            << QStringList{"new", "new", "select:1", "close:3"} << QList<int>{1, 2} << 1;
        QTest::newRow("switch after a close")
            << QStringList{"new", "new", "close:2", "select:1"} << QList<int>{1, 3} << 1;
        // Going from two tabs back to one also has to hide the bar again, which tabRules() checks
        // from the length of the expected list.
        QTest::newRow("back to one tab") << QStringList{"new", "close:2"} << QList<int>{1} << 1;
        // The unknown id must change neither the tabs nor the selection, so the result is that of
        // "new" alone.
        QTest::newRow("unknown id") << QStringList{"new", "unknown"} << QList<int>{1, 2} << 2;
    }
    void tabRules()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, numbers);
        QFETCH(int, selected);
        m_app.signIn(Staff::admin(), {.language = {}});
        MarketSalePage *page = open();
        QVERIFY(page);
        // The starting point that the rows count on: one tab with number 1 and no bar.
        QCOMPARE(pageNumbers(page), QList<int>{1});
        QVERIFY(!page->tabBar()->isVisible());

        QList<QPointer<SaleBodyPage>> closed;
        for (const QString &step : steps) {
            if (step == "new") {
                page->currentPage()->openNewTab();
            } else if (step == "unknown") {
                // Goes straight to the page, since no screen exists that could ask to close itself
                // under this id.
                page->closeWithUuid("no-such-tab");
            } else if (step.startsWith("close:")) {
                // Looked up anew for each step, because earlier closes shift the positions.
                const int position = pagePosition(page, step.mid(6).toInt());
                QVERIFY(position >= 0);
                // Noted before the close, as the page forgets the tab afterwards. The pointer
                // turns null once the screen is really destroyed.
                closed.append(page->pages().at(position).page);
                // The screen closes itself, as its close button does.
                page->pages().at(position).page->closeThisTab();
            } else if (step.startsWith("select:")) {
                const int position = pagePosition(page, step.mid(7).toInt());
                // A tab can only be clicked while the bar shows, so a "select:" step needs at
                // least two open tabs at that point.
                QVERIFY(page->tabBar()->isVisible());
                // A real click in the middle of the tab, so the way from the bar to the page's
                // selection is covered as well.
                QTest::mouseClick(page->tabBar(), Qt::LeftButton, {},
                                  page->tabBar()->tabRect(position).center());
                QCOMPARE(page->currentIndex(), position);
            }
        }

        // The tab models, the title list and the bar each hold the tabs in their own form; the
        // checks from here on make sure that they agree in count, order and text.
        QCOMPARE(pageNumbers(page), numbers);
        QCOMPARE(page->tabBar()->count(), int(numbers.size()));
        for (int i = 0; i < numbers.size(); ++i) {
            QCOMPARE(page->tabs().at(i), pageTabTitle(numbers.at(i)));
            QCOMPARE(page->tabBar()->tabText(i), page->tabs().at(i));
        }
        QCOMPARE(page->pages().at(page->currentIndex()).number, selected);
        QCOMPARE(page->tabBar()->isVisible(), numbers.size() >= 2);
        // Every screen knows whether it is the one in front, and only that one is shown.
        for (const PageTabModel &tab : page->pages()) {
            QVERIFY(tab.page);
            QCOMPARE(tab.page->pageIsEnable(), tab.number == selected);
            QCOMPARE(tab.page->isVisible(), tab.number == selected);
        }
        // The number of open tabs is also kept in the page's settings and in the catalogue, and
        // both have to follow every opening and closing.
        QCOMPARE(m_page->settings().tabCount(), int(numbers.size()));
        QCOMPARE(m_catalogue->openTabCount(), int(numbers.size()));
        // The screens are not necessarily destroyed at the moment of closing, so the check waits.
        // A closed screen that was merely hidden would fail here.
        for (const QPointer<SaleBodyPage> &gone : closed)
            QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), kLimit);
    }

    // The start empties the catalogue (the shared cashier and the tab count with it), loads it,
    // reads the switches and opens tab 1; a reset from a screen drops every tab and starts again;
    // the page empties the catalogue when it goes.
    void startAndReset()
    {
        m_app.signIn(Staff::admin(), {.language = {}});
        m_startup->kasiyer = {pageFullAccount("k1", "Merkez"), pageFullAccount("k2", "Kadıköy")};
        // Leftovers of an earlier page, planted on purpose. If the start did not empty the
        // catalogue first, tab 1 would take k2 without asking and the tab count would not come out
        // as 1.
        m_catalogue->setSharedKasiyer(core::ServerRecord("MarketKasiyer", pageAccount("k2")));
        m_catalogue->setOpenTabCount(7);
        // Written before the page opens, because the start reads the switches. The two other
        // switches checked below are not written here and so show the values used for a missing
        // key.
        QSettings &preferences = core::AppContext::instance().preferences();
        preferences.setValue("market_barkodaAdetSor", true);
        preferences.setValue("perakendeSatis", false);

        MarketSalePage *page = open();
        QVERIFY(page);
        QCOMPARE(m_startup->calls, 1);
        QCOMPARE(pageNumbers(page), QList<int>{1});
        QCOMPARE(m_catalogue->openTabCount(), 1);
        QCOMPARE(m_catalogue->kasiyer().size(), 2);
        // The shared cashier of an earlier page is gone: two accounts, so tab 1 asks.
        QVERIFY(!m_catalogue->sharedKasiyer());
        QVERIFY(!selectedId(page->currentPage()));
        QVERIFY(m_page->settings().barkodaAdetSor());
        QVERIFY(!m_page->settings().perakendeSatis());
        // Neither key was written by this case: the branch search is on by default, the RFID
        // fallback off.
        QVERIFY(m_page->settings().onlySearchSelectedBranch());
        QVERIFY(!m_page->settings().urunYoksaRfid());

        // Choose on tab 1; tabs 2 and 3 start with the choice.
        QTRY_VERIFY_WITH_TIMEOUT(shownSelection(page->currentPage()), kLimit);
        // The tap stores the choice for the page as well as for the tab, which is why the two tabs
        // opened next have k2 without showing the selection.
        QVERIFY(tapCard(page->currentPage(), "k2"));
        QCOMPARE(selectedId(page->currentPage()), std::optional<QString>("k2"));
        page->currentPage()->openNewTab();
        page->currentPage()->openNewTab();
        QCOMPARE(selectedId(page->currentPage()), std::optional<QString>("k2"));
        // One of the three screens that the reset has to destroy, held weakly so that its end can
        // be seen.
        const QPointer<SaleBodyPage> old = page->currentPage();

        // Set up before the reset. The wait below counts only a signal that arrives while it runs,
        // and the two checks in between show that the new load is still under way.
        QSignalSpy finished(page, &MarketSalePage::loadFinished);
        page->currentPage()->resetPage();
        QVERIFY(page->isLoading());
        QVERIFY(page->pages().isEmpty());
        QVERIFY(finished.wait(kLimit));
        QCOMPARE(m_startup->calls, 2);
        // Numbering starts over as well: after tabs 1 to 3 the page is back at 1, and the earlier
        // choice of k2 is forgotten.
        QCOMPARE(pageNumbers(page), QList<int>{1});
        QCOMPARE(m_catalogue->openTabCount(), 1);
        QVERIFY(!selectedId(page->currentPage()));
        QTRY_VERIFY_WITH_TIMEOUT(old.isNull(), kLimit);

        // Deleted directly, so the effects on the catalogue can be read at once. The window drops
        // the page from its children, and cleanup() does not meet it a second time.
        delete m_page.data();
        QCOMPARE(m_catalogue->openTabCount(), 0);
        QVERIFY(m_catalogue->kasiyer().isEmpty());
    }

    // A failed load shows its text under the page's own app bar with "tekrar_dene"; the retry
    // loads again. The app bar's close and a screen's back button both leave through the
    // navigator.
    void failedLoadRetryAndLeave()
    {
        m_app.signIn(Staff::admin(), {.language = {}});
        // Has to be set before the page is built, since the page starts loading on its own.
        m_startup->failure = u"Sunucuya ulaşılamadı"_s;
        // The window is built by hand because the page has to be pushed on a navigator; open()
        // would put it straight into the layout and there would be nothing to leave to.
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        core::AppContext::instance().mainContext = m_window.get();
        auto *column = new QVBoxLayout(m_window.get());
        column->setContentsMargins(0, 0, 0, 0);
        // The label is the bottom entry, so the depth is 1 before the push and 2 with the sale
        // page on top.
        auto *navigator = new core::Navigator(new QLabel("home"), m_window.get());
        column->addWidget(navigator);
        m_window->show();
        const std::shared_ptr<ManualScheduler> clock = m_clock;
        MarketSalePageSeams seams{.screenSeams =
                                      [clock](const QString &) {
                                          return SaleScreenSeams{.saleCalls =
                                                                     MarketSaleMixin::localCalls(),
                                                                 .calls = SaleScreenCalls{},
                                                                 .scheduler = clock};
                                      },
                                  .catalogue = m_catalogue.get()};
        m_page = new NorvikMarketSalePage(seams);
        // The navigator and the page are passed as parameters and not captured: parameters are
        // kept in the coroutine's own frame, while captures would die with the temporary lambda at
        // the first suspension.
        m_running = [](core::Navigator *nav, QWidget *page) -> QCoro::Task<> {
            QCoro::Task<QVariant> pushed = nav->push(page);
            co_await std::move(pushed);
        }(navigator, m_page);
        MarketSalePage *page = m_page->page();
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);

        // The page keeps the failure text, and no tab is opened after a failed load.
        QCOMPARE(page->error(), std::optional<QString>(u"Sunucuya ulaşılamadı"_s));
        QVERIFY(page->pages().isEmpty());
        QWidget *appBar = page->findChild<QWidget *>("salePageAppBar");
        QVERIFY(appBar && appBar->isVisible());
        QCOMPARE(page->findChild<QLabel *>("salePageTitle")->text(), Lang::txt("norvik_market"));
        auto *failure = page->findChild<shell::ApiErrorWidget *>("salePageError");
        QVERIFY(failure && failure->isVisible());
        QCOMPARE(failure->messageLabel()->text(), u"Sunucuya ulaşılamadı"_s);
        QWidget *retry = page->findChild<QWidget *>("salePageRetry");
        QVERIFY(retry && retry->isVisible());
        QVERIFY(!page->tabBar()->isVisible());

        // Cleared before the click, so the second load is the one that succeeds.
        m_startup->failure.reset();
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(!page->pages().isEmpty(), kLimit);
        // One failed load and one retry.
        QCOMPARE(m_startup->calls, 2);
        QVERIFY(!page->error());
        // The page's own app bar belongs to the error state. It is hidden and not deleted, so the
        // pointer from before the retry is still valid.
        QVERIFY(!appBar->isVisible());

        // One tab: the screen's back button leaves at once.
        QCOMPARE(navigator->depth(), 2);
        // Placed before the click to count the requests: a single press must ask to leave exactly
        // once, even though the depth alone would look right.
        QSignalSpy leaving(page, &MarketSalePage::leaveRequested);
        auto *back = page->currentPage()->findChild<QToolButton *>("saleBack");
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(navigator->depth(), 1, kLimit);
        QCOMPARE(leaving.size(), 1);
    }

    // ----- Cashier cards and views -------------------------------------------------------------

    void accountCard_data()
    {
        // The expected texts are compared as whole lists, so the order of the info lines and of
        // the permission chips is checked along with their content.
        QTest::addColumn<QJsonObject>("account");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QStringList>("infos");
        QTest::addColumn<QStringList>("permissions");
        QTest::newRow("everything")
            << pageFullAccount("k1", u"Merkez Şube"_s) << u"Merkez Şube"_s
            << QStringList{"Kasa 1", "Ana Depo", u"Ziraat Bankası"_s}
            << QStringList{"nakit", "kredi_karti", "sanal_cuzdan", "cari", "kupon"};
        QTest::newRow("nothing") << pageAccount("k2") << Lang::txt("sube_belirtilmemis")
                                 << QStringList{Lang::txt("kasa_yok"), Lang::txt("depo_yok"),
                                                Lang::txt("hesap_yok")}
                                 << QStringList{};
        // Search and discount permissions have no chip; a blank name counts as none.
        QTest::newRow("some flags")
            << pageAccount("k3", {{"subeAdi", "  "},
                                  {"depoAdi", "Raf"},
                                  {"kuponKullanimi", true},
                                  {"kkTahsilat", true},
                                  {"nakitTahsilat", false},
                                  {"aboneArama", true},
                                  {"indirimYapabilir", true}})
            << Lang::txt("sube_belirtilmemis")
            << QStringList{Lang::txt("kasa_yok"), "Raf", Lang::txt("hesap_yok")}
            << QStringList{"kredi_karti", "kupon"};
    }
    void accountCard()
    {
        QFETCH(QJsonObject, account);
        QFETCH(QString, branch);
        QFETCH(QStringList, infos);
        QFETCH(QStringList, permissions);
        ThemeFixture theme;
        // Declared before the card, whose callback holds a reference to it, so it is still there
        // when the card is destroyed.
        int taps = 0;
        // The card has no parent here, so the pointer is its sole owner.
        std::unique_ptr<QWidget> card(kasiyerCard(core::ServerRecord::fromJson(account),
                                                  KasiyerMark::ticked, [&] { ++taps; }));
        // heightForWidth() gives -1 for a widget whose height does not depend on its width; 200 is
        // used in that case.
        card->resize(600, card->heightForWidth(600) > 0 ? card->heightForWidth(600) : 200);
        card->show();
        QCOMPARE(card->findChild<QLabel *>("kasiyerSubeAdi")->text(), branch);
        QStringList shownInfos;
        for (QLabel *label : card->findChildren<QLabel *>("kasiyerInfoText"))
            shownInfos.append(label->text());
        QCOMPARE(shownInfos, infos);
        QStringList shownPermissions;
        for (QWidget *chip : card->findChildren<QWidget *>("kasiyerPermissionChip"))
            shownPermissions.append(chip->property("permission").toString());
        QCOMPARE(shownPermissions, permissions);
        QVERIFY(card->property("ticked").toBool());
        // The card as a whole is the button: a click in its middle must reach the callback once,
        // not once for every child under the cursor.
        QTest::mouseClick(card.get(), Qt::LeftButton);
        QCOMPARE(taps, 1);
    }

    // No account: a warning, and for an administrator the panel that defines one.
    void noAccount_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::newRow("staff") << false;
        QTest::newRow("administrator") << true;
    }
    void noAccount()
    {
        QFETCH(bool, admin);
        m_app.signIn(admin ? Staff::admin() : Staff().flag("isCashier"), {.language = {}});
        // The load itself succeeds, only with an empty list, so the page opens tab 1 as usual and
        // the screen has to say what is missing.
        m_startup->kasiyer = {};
        MarketSalePage *page = open();
        QVERIFY(page);
        SaleBodyPage *screen = page->currentPage();
        QTRY_VERIFY_WITH_TIMEOUT(shownSelection(screen), kLimit);
        QWidget *block = screen->findChild<QWidget *>("kasiyerYok");
        QVERIFY(block && block->isVisible());
        QVERIFY(cardIds(screen).isEmpty());
        auto *message = block->findChild<QLabel *>("kasiyerYokMesaj");
        QWidget *panel = block->findChild<QWidget *>("hesapBilgileriFix");
        // Exactly one of the two is built: staff get the message, an administrator the panel.
        QCOMPARE(message != nullptr, !admin);
        QCOMPARE(panel != nullptr, admin);
        if (message)
            QCOMPARE(message->text(), Lang::txt("hesap_bilgileri_tanimlanmamis"));
    }

    // Over the stand-in, a cashier with one account: every tab starts with it, never asking.
    void oneAccountEveryTab()
    {
        m_app.signIn({.staff = Staff().flag("isCashier"),
                      .as = {.userId = StandinFixture::kStaffUserId},
                      .sharedServer = m_standin.get()},
                     {.language = {}});
        MarketSalePage *page = open(QSize(1366, 768), false);
        QVERIFY(page);
        QCOMPARE(NorvikMarketHelper::current().kasiyer().size(), 1);
        // The second pass looks at the tab opened at the end of the first, so both the
        // preselection at the start and the one on a new tab are covered.
        for (int tab = 1; tab <= 2; ++tab) {
            SaleBodyPage *screen = page->currentPage();
            QCOMPARE(selectedId(screen), std::optional<QString>("kasiyerPersonel1"));
            // The account brings its depot with it, and adding to the cart takes that depot.
            QVERIFY(screen->sale().depo());
            QCOMPARE(screen->selectedPaymentKind(), QStringLiteral("nakit"));
            // Waited for first: before the screen has loaded, a missing selection view would prove
            // nothing.
            QTRY_VERIFY_WITH_TIMEOUT(screen->isLoaded(), kLimit);
            QVERIFY(!shownSelection(screen));
            if (tab == 1)
                screen->openNewTab();
        }
    }

    // Over the stand-in an administrator has two accounts: tab 1 asks; the choice carries to the
    // next tab; a change with lines in the cart asks first and only "uygula" changes and empties
    // it; the selected account's card does nothing; an empty cart changes without asking.
    void twoAccountsChooseAndChange()
    {
        m_app.signIn({.staff = Staff::admin(), .sharedServer = m_standin.get()}, {.language = {}});
        MarketSalePage *page = open(QSize(1366, 768), false);
        QVERIFY(page);
        SaleBodyPage *first = page->currentPage();
        QTRY_VERIFY_WITH_TIMEOUT(shownSelection(first), kLimit);
        // Compares the full list, so a missing card, an extra one or a different order fails.
        QCOMPARE(cardIds(shownSelection(first)),
                 (QStringList{"kasiyerAdmin1", "kasiyerPersonel1", "kasiyerSubeMerkez",
                              "kasiyerSubeBostnc"}));
        QVERIFY(tapCard(first, "kasiyerAdmin1"));
        QCOMPARE(selectedId(first), std::optional<QString>("kasiyerAdmin1"));
        QTRY_VERIFY_WITH_TIMEOUT(!shownSelection(first), kLimit);
        // The choice is also kept in the catalogue as the shared cashier, and the next tab starts
        // with that one.
        QCOMPARE(NorvikMarketHelper::current().sharedKasiyer()->objectId(), u"kasiyerAdmin1"_s);

        first->openNewTab();
        SaleBodyPage *screen = page->currentPage();
        QVERIFY(screen != first);
        QCOMPARE(selectedId(screen), std::optional<QString>("kasiyerAdmin1"));
        QVERIFY(!shownSelection(screen));

        // A line in the cart, then the change dialog.
        screen->sale().addToCart(screen->sale().depo(), pageProduct(), 2);
        QCOMPARE(screen->sale().cart().items.size(), 1);
        // Started and not awaited: the coroutine goes on only when the dialog is answered, and the
        // case has to do the answering.
        m_running = openKasiyerDegistir(*screen);
        QWidget *mine = nullptr;
        // The expression is evaluated again until it yields a card, so `mine` keeps the card of
        // the last try. Looking inside dialogs only leaves out the cards of the screen behind
        // them.
        QTRY_VERIFY_WITH_TIMEOUT((mine = [&]() -> QWidget * {
                                     for (core::OverlayDialog *dialog :
                                          visibleDialogs(m_window.get()))
                                         if (QWidget *card = cardOf(dialog, "kasiyerAdmin1"))
                                             return card;
                                     return nullptr;
                                 }()) != nullptr,
                                 kLimit);
        // While a dialog is open the screen must not take key presses, otherwise typing or
        // scanning would still reach the sale behind it.
        QVERIFY(!screen->keyCapture());
        auto *change = qobject_cast<core::FramedDialog *>(salestyleDialog(mine));
        QVERIFY(change);
        QCOMPARE(change->titleLabel()->text(), Lang::txt("hesap_secimi"));
        QVERIFY(cardOf(change, "kasiyerAdmin1")->property("ticked").toBool());
        QVERIFY(!cardOf(change, "kasiyerPersonel1")->property("ticked").toBool());

        // The selected account: nothing happens.
        QVERIFY(tapCard(change, "kasiyerAdmin1"));
        // One visible dialog is the right state. Both wrong outcomes change the number: a closed
        // change dialog gives 0, a question gives 2.
        QVERIFY(testsupport::expectNothingFor(
            100ms, [&] { return visibleDialogs(m_window.get()).size() != 1; }));
        QVERIFY(change->isVisible());

        // Another account asks; declined, nothing changes and the change dialog stays.
        QVERIFY(tapCard(change, "kasiyerPersonel1"));
        core::FramedDialog *ask = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((ask = askDialog()) != nullptr, kLimit);
        QCOMPARE(ask->findChild<tmpl::SAlert *>("dangerMessage")->message(),
                 Lang::txt("sepet_sifirlanacak"));
        QVERIFY(ask->findChild<QWidget *>("dangerConfirm"));
        // Closing the question with its cross counts as declining.
        QTest::mouseClick(ask->closeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!askDialog(), kLimit);
        QVERIFY(change->isVisible());
        QCOMPARE(selectedId(screen), std::optional<QString>("kasiyerAdmin1"));
        QCOMPARE(screen->sale().cart().items.size(), 1);

        // Asked again and applied: the cashier changes, the cart empties, the dialog closes.
        QVERIFY(tapCard(change, "kasiyerPersonel1"));
        QTRY_VERIFY_WITH_TIMEOUT((ask = askDialog()) != nullptr, kLimit);
        QWidget *apply = ask->findChild<QWidget *>("dangerConfirm");
        QTest::mouseClick(apply, Qt::LeftButton, {}, apply->rect().center());
        // Applying closes two dialogs, the question and the change dialog below it; the state is
        // read only after both are gone.
        QTRY_VERIFY_WITH_TIMEOUT(visibleDialogs(m_window.get()).isEmpty(), kLimit);
        QCOMPARE(selectedId(screen), std::optional<QString>("kasiyerPersonel1"));
        QVERIFY(screen->sale().cart().items.isEmpty());
        QCOMPARE(NorvikMarketHelper::current().sharedKasiyer()->objectId(), u"kasiyerPersonel1"_s);
        // Waited for because capture comes back when the suspended coroutine resumes, which may be
        // after the dialogs have disappeared.
        QTRY_VERIFY_WITH_TIMEOUT(screen->keyCapture(), kLimit);
        // The other tab keeps its own cashier.
        QCOMPARE(selectedId(first), std::optional<QString>("kasiyerAdmin1"));

        // An empty cart: the change is made without a question.
        m_running = openKasiyerDegistir(*screen);
        QTRY_VERIFY_WITH_TIMEOUT(visibleDialogs(m_window.get()).size() == 1, kLimit);
        QWidget *back = cardOf(visibleDialogs(m_window.get()).first(), "kasiyerAdmin1");
        QVERIFY(back);
        // The cart was emptied by the change before. All dialogs closing without another click
        // shows that no question was put.
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(visibleDialogs(m_window.get()).isEmpty(), kLimit);
        QCOMPARE(selectedId(screen), std::optional<QString>("kasiyerAdmin1"));
    }

    // Asked on the screen itself (no dialog of the caller's): key capture is off while asking.
    void setKasiyerAsksOnTheScreen()
    {
        m_app.signIn(Staff::admin(), {.language = {}});
        m_startup->kasiyer = {pageFullAccount("k1", "Merkez"), pageFullAccount("k2", "Kadıköy")};
        MarketSalePage *page = open();
        QVERIFY(page);
        SaleBodyPage *screen = page->currentPage();
        // Can be waited for directly: the cart is still empty, so the account is set without a
        // question that would need an answer.
        QCoro::waitFor(
            setKasiyer(*screen, core::ServerRecord::fromJson(m_startup->kasiyer.at(0).toObject())));
        screen->sale().addToCart(screen->sale().depo(), pageProduct(), 1);

        // Three states: unset while the question is open, then true or false. The coroutine shares
        // ownership, so it can still write the answer if the case ends early on a failed check.
        auto asked = std::make_shared<std::optional<bool>>();
        // Again without captures; the screen, the account and the result are parameters and stay
        // alive while the coroutine is suspended.
        m_running = [](SaleBodyPage *on, core::ServerRecord to,
                       std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
            QCoro::Task<bool> setting = setKasiyer(*on, std::move(to));
            *out = co_await std::move(setting);
        }(screen, core::ServerRecord::fromJson(m_startup->kasiyer.at(1).toObject()), asked);
        core::FramedDialog *ask = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((ask = askDialog()) != nullptr, kLimit);
        QVERIFY(!screen->keyCapture());
        QTest::mouseClick(ask->closeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(asked->has_value(), kLimit);
        // The result tells the caller that the account was not changed, and the checks below
        // confirm that account and cart are as before.
        QCOMPARE(**asked, false);
        QVERIFY(screen->keyCapture());
        QCOMPARE(selectedId(screen), std::optional<QString>("k1"));
        QCOMPARE(screen->sale().cart().items.size(), 1);
    }

    // ----- Settings dialog ---------------------------------------------------------------------

    void settingsDialog_data()
    {
        // The label is the part of the checkbox's object name after "ayar_"; the preference is the
        // key it is stored under. The two are listed apart because the stored key often has a
        // "market_" prefix.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("preference");
        QTest::newRow("kioskmode") << "kioskmode"
                                   << "kioskmode";
        QTest::newRow("perakendeSatis") << "perakendeSatis"
                                        << "perakendeSatis";
        QTest::newRow("urunYoksaRfid") << "urunYoksaRfid"
                                       << "market_urunYoksaRfid";
        QTest::newRow("rfidGeldimiSatisKapat") << "rfidGeldimiSatisKapat"
                                               << "market_rfidGeldimiSatisKapat";
        QTest::newRow("barkodaAdetSor") << "barkodaAdetSor"
                                        << "market_barkodaAdetSor";
        QTest::newRow("siparisKapatildigindaFisBas") << "siparisKapatildigindaFisBas"
                                                     << "market_siparisKapatildigindaFisBas";
        // The stored key differs from the label in more than the prefix, so it cannot be derived
        // from it.
        QTest::newRow("acilistaTumBarkodluUrunlerCache") << "acilistaTumBarkodluUrunlerCache"
                                                         << "market_startUpTumBarkodluUrunlerYukle";
        // Another renamed key; this switch also steers the branch search of the open screen, which
        // settingsDialog() checks separately.
        QTest::newRow("seciliSubeCariAra") << "seciliSubeCariAra"
                                           << "market_onlySearchSelectedBranch";
    }
    void settingsDialog()
    {
        QFETCH(QString, label);
        QFETCH(QString, preference);
        using Getter = bool (MarketNotifier::*)() const;
        // The switches that the page's settings expose. "kioskmode" is missing on purpose of the
        // checks below: it is read from the preferences alone.
        const QHash<QString, Getter> getters{
            {"perakendeSatis", &MarketNotifier::perakendeSatis},
            {"urunYoksaRfid", &MarketNotifier::urunYoksaRfid},
            {"rfidGeldimiSatisKapat", &MarketNotifier::rfidGeldimiSatisKapat},
            {"barkodaAdetSor", &MarketNotifier::barkodaAdetSor},
            {"siparisKapatildigindaFisBas", &MarketNotifier::siparisKapatildigindaFisBas},
            {"acilistaTumBarkodluUrunlerCache", &MarketNotifier::startUpTumUrunlerYukle},
            {"seciliSubeCariAra", &MarketNotifier::onlySearchSelectedBranch},
        };
        m_app.signIn(Staff::admin(), {.language = {}});
        MarketSalePage *page = open();
        QVERIFY(page);
        SaleBodyPage *screen = page->currentPage();
        MarketNotifier &settings = m_page->settings();
        QSettings &preferences = core::AppContext::instance().preferences();
        // The value before the click is read and not assumed, so a row works the same whether its
        // switch is on or off by default.
        const bool before = getters.contains(label)
                                ? (settings.*getters.value(label))()
                                : preferences.value("kioskmode", false).toBool();

        m_running = marketAyarlari(*screen);
        widget::SCheckbox *box = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (box = openDialogWith<widget::SCheckbox>(m_window.get(), "ayar_" + label)) != nullptr,
            kLimit);
        QVERIFY(!screen->keyCapture());
        QStringList order;
        // The boxes share one parent, so the list found there is the dialog's full set in its
        // order, whichever row is running.
        for (widget::SCheckbox *each : box->parentWidget()->findChildren<widget::SCheckbox *>())
            order.append(each->objectName());
        QCOMPARE(order,
                 (QStringList{"ayar_kioskmode", "ayar_perakendeSatis", "ayar_urunYoksaRfid",
                              "ayar_rfidGeldimiSatisKapat", "ayar_barkodaAdetSor",
                              "ayar_siparisKapatildigindaFisBas",
                              "ayar_acilistaTumBarkodluUrunlerCache", "ayar_seciliSubeCariAra"}));
        QCOMPARE(box->value(), before);
        // Created after the dialog has opened, so notifications from opening it are not counted.
        QSignalSpy notified(&settings, &core::ChangeNotifier::changed);

        QTest::mouseClick(box->box(), Qt::LeftButton);
        // The click writes the preference at once; there is no separate step for saving.
        QCOMPARE(preferences.value(preference).toBool(), !before);
        QCOMPARE(box->value(), !before);
        if (getters.contains(label)) {
            QCOMPARE((settings.*getters.value(label))(), !before);
            QCOMPARE(notified.size(), 1);
        } else {
            // Stored without going through the page's settings, so nobody listening to them is
            // told.
            QCOMPARE(notified.size(), 0);
        }
        if (label == "seciliSubeCariAra")
            QCOMPARE(screen->branchOnlySearch(), !before);

        // Closed with the cross: the change stays, key capture is back.
        auto *close = openDialogWith<QToolButton>(m_window.get(), "popupClose");
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(visibleDialogs(m_window.get()).isEmpty(), kLimit);
        QVERIFY(screen->keyCapture());
        // Read once more after closing: the cross does not take the change back.
        QCOMPARE(preferences.value(preference).toBool(), !before);
    }

    // ----- Layout ------------------------------------------------------------------------------

    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        // The sign-in starts a fresh context: the language is loaded again after it.
        m_app.signIn(Staff::admin(), {.language = language});
        // Lacks the branch, depot and bank names, so the layout is tried with the texts for
        // missing values next to a fully filled card.
        QJsonObject bare = pageAccount("k2", {{"kasaAdi", "Kasa 2"}, {"nakitTahsilat", true}});
        // Two accounts keep the page from choosing one itself; with a single one the selection
        // view measured here would not appear.
        m_startup->kasiyer = {pageFullAccount("k1", u"Merkez Şube"_s), bare};
        MarketSalePage *page = open(size);
        QVERIFY(page);
        // Nothing has been chosen yet, so the third tab still asks. Three tabs also make sure the
        // bar is there to be measured.
        page->currentPage()->openNewTab();
        page->currentPage()->openNewTab();
        SaleBodyPage *screen = page->currentPage();
        QTRY_VERIFY_WITH_TIMEOUT(shownSelection(screen), kLimit);
        QVERIFY(page->tabBar()->isVisible());
        // The bar spans the page, at its bottom, and the cards fit the width.
        QCOMPARE(page->tabBar()->width(), page->width());
        // The bar's lower edge, translated into the page's coordinates, has to coincide with the
        // page's height.
        QCOMPARE(page->tabBar()->mapTo(page, QPoint(0, page->tabBar()->height())).y(),
                 page->height());
        for (QWidget *card : shownSelection(screen)->findChildren<QWidget *>("kasiyerCard")) {
            // QRect::right() is the last pixel inside, left + width - 1. A card from 0 with a
            // width of 600 ends at 599, so it fits a window of 600 and the comparison is a strict
            // one.
            const QRect box(card->mapTo(m_window.get(), QPoint()), card->size());
            QVERIFY(box.left() >= 0 && box.right() < m_window->width());
        }
        // Two cards fit: no scroll bar, and the column is as wide as the view.
        QScrollArea *selection = shownSelection(screen);
        QVERIFY(!selection->verticalScrollBar()->isVisible());
        QCOMPARE(selection->widget()->width(), selection->viewport()->width());
        const QString renders = testsupport::renderDir();
        const QString suffix =
            QStringLiteral("%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(language);
        // Without a render folder the case still makes its measurements and just writes no
        // pictures.
        if (!renders.isEmpty()) {
            m_window->grab().save(renders + "/sale-page-cashiers-" + suffix);
        }

        QVERIFY(tapCard(screen, "k1"));
        // The cart is empty, so the dialog opens and closes here without a question getting in
        // between.
        m_running = openKasiyerDegistir(*screen);
        QTRY_VERIFY_WITH_TIMEOUT(visibleDialogs(m_window.get()).size() == 1, kLimit);
        core::OverlayDialog *change = visibleDialogs(m_window.get()).first();
        QVERIFY(laidOut(change));
        for (QWidget *card : change->findChildren<QWidget *>("kasiyerCard"))
            QVERIFY(card->width() <= change->width());
        if (!renders.isEmpty())
            change->grab().save(renders + "/sale-page-change-" + suffix);
        change->reject();
        // The next dialog is recognised by being the single visible one, so this one has to be
        // gone first.
        QTRY_VERIFY_WITH_TIMEOUT(visibleDialogs(m_window.get()).isEmpty(), kLimit);

        m_running = marketAyarlari(*screen);
        QTRY_VERIFY_WITH_TIMEOUT(visibleDialogs(m_window.get()).size() == 1, kLimit);
        QVERIFY(laidOut(visibleDialogs(m_window.get()).first()));
        if (!renders.isEmpty())
            visibleDialogs(m_window.get())
                .first()
                ->grab()
                .save(renders + "/sale-page-settings-" + suffix);
        visibleDialogs(m_window.get()).first()->reject();
        QTRY_VERIFY_WITH_TIMEOUT(visibleDialogs(m_window.get()).isEmpty(), kLimit);
    }

private:
    static QWidget *salestyleDialog(QWidget *widget)
    {
        // Starts with the widget itself and climbs through its parents, so the nearest enclosing
        // dialog is returned. A null widget or one outside any dialog gives null.
        for (QObject *object = widget; object; object = object->parent()) {
            if (auto *dialog = qobject_cast<core::OverlayDialog *>(object))
                return dialog;
        }
        return nullptr;
    }

    //! The open danger question ("sepet_sifirlanacak").
    core::FramedDialog *askDialog() const
    {
        for (core::FramedDialog *dialog : m_window->findChildren<core::FramedDialog *>()) {
            // Its own button: the question opens over the change dialog, as its child.
            QWidget *confirm = dialog->findChild<QWidget *>("dangerConfirm");
            // Example: the change dialog holds the question, which holds the button. Searching
            // from the change dialog finds that button too, but its nearest dialog is the
            // question, so the change dialog is skipped and the question returned.
            if (dialog->isVisible() && confirm && salestyleDialog(confirm) == dialog)
                return dialog;
        }
        return nullptr;
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(TestSalePage)
#include "tst_sale_page.moc"
