// The sale screen's customer search, customer area and product search, driven through their
// dialogs with searches the test answers by hand: replies arrive in the order the test chooses,
// so a slow early reply can land after a later one. Failed searches must say so (a red toast),
// never look like "nobody found". One case searches and attaches a member over the stand-in.
// With STRAVON_RENDER_DIR set the layout case writes PNG files of both dialogs and the area.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/norvikmarket/model/norvik_market_helper.h"
#include "module/norvikmarket/notifier/market_notifier.h"
#include "module/norvikmarket/view/page/sale_body_page.h"
#include "module/norvikmarket/view/page/sale_customer.h"
#include "module/norvikmarket/view/page/sale_product_search.h"
#include "module/norvikmarket/view/widget/numeric_keyboard.h"
#include "support/await_within.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "template/template.h"
#include "websocket/manual_scheduler.h"
#include "widget/dialog/toast.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <coroutine>

using namespace norvikmarket;
using namespace Qt::StringLiterals;
using core::Money;
using testsupport::Staff;
using testsupport::TestApp;

namespace {

// Upper bound in milliseconds for the waits below. They return as soon as their condition holds,
// so the size of it costs time only when a test is failing.
constexpr int kWait = 10000;

//! Searches that wait until the test answers them, each by its position in the order of calls;
//! an answer resumes its caller at once, inside the answering call.
class SearchDesk
{
public:
    // One recorded call. Product searches carry no cashier or branch, so they are stored with
    // `std::nullopt` and `false`.
    struct Asked
    {
        QString text;
        std::optional<QString> kasiyerId;
        bool branchOnly = false;
    };

    // Entries are appended and not removed, so a position stays valid as the key into the three
    // hashes below. Customer and product searches share this one numbering.
    QList<Asked> asked;

    // Not copyable, because the functions from `calls()` and the suspended searches hold this
    // object's address.
    SearchDesk() = default;
    SearchDesk(const SearchDesk &) = delete;
    SearchDesk &operator=(const SearchDesk &) = delete;
    //! A search nobody answered gets its reply now, after the screen has gone, as a real
    //! search's reply would still arrive; a waiter left suspended would never be freed.
    ~SearchDesk()
    {
        // `keys()` returns a separate list, so `resume()` can take entries out of the hash during
        // the loop. The desk does not record which kind of search is waiting, so both kinds of
        // reply are stored and the coroutine reads the one it needs.
        for (const int index : m_waiting.keys()) {
            m_customers.insert(index, CariSearchResult::failure(u"late"_s));
            m_products.insert(index, ProductSearchResult::failure(u"late"_s));
            resume(index);
        }
    }

    void answerCustomers(int index, CariSearchResult result)
    {
        // The reply is stored before resuming, because the coroutine reads it during `resume()`.
        // In the other order the caller would receive a default-constructed result.
        m_customers.insert(index, std::move(result));
        resume(index);
    }
    void answerProducts(int index, ProductSearchResult result)
    {
        // Same order as for customers: store first, then wake the coroutine that looks the reply
        // up.
        m_products.insert(index, std::move(result));
        resume(index);
    }
    QStringList texts() const
    {
        // Gives the searched texts in call order, so comparing the whole list also catches an
        // extra or repeated search.
        QStringList all;
        for (const Asked &one : asked)
            all.append(one.text);
        return all;
    }

    // The lambdas capture `this`, so the desk has to outlive the screen that calls them. They pass
    // the desk on as an argument to a static coroutine: arguments are kept in the coroutine frame,
    // whereas a lambda's captures live in the lambda object and could be gone by the time a
    // suspended search resumes.
    SaleScreenCalls calls()
    {
        SaleScreenCalls calls;
        calls.searchUser = [this](QString text, std::optional<QString> kasiyerId, bool branchOnly) {
            return customers(this, std::move(text), std::move(kasiyerId), branchOnly);
        };
        calls.productSearch = [this](QString text) { return products(this, std::move(text)); };
        return calls;
    }

private:
    // The awaitable behind both kinds of search: it parks the caller under its index until an
    // answer for that index is stored.
    struct Answer
    {
        SearchDesk *desk;
        int index;
        bool await_ready() const
        {
            // An index answered in advance does not suspend at all. Looking in both hashes is
            // unambiguous because the two kinds of search share one numbering.
            return desk->m_customers.contains(index) || desk->m_products.contains(index);
        }
        void await_suspend(std::coroutine_handle<> waiting) { desk->m_waiting[index] = waiting; }
        void await_resume() const {}
    };

    void resume(int index)
    {
        // `take()` removes the handle while reading it, so a second answer to the same index
        // cannot resume a finished coroutine. With no waiter it yields a null handle and the
        // answer merely stays stored.
        if (const std::coroutine_handle<> waiting = m_waiting.take(index))
            waiting.resume();
    }

    // The desk is a parameter rather than `this`, and the texts are taken by value, so that they
    // live in the coroutine frame across the suspension.
    static QCoro::Task<CariSearchResult>
    customers(SearchDesk *desk, QString text, std::optional<QString> kasiyerId, bool branchOnly)
    {
        // The size before appending is the new entry's position: the first search gets 0, the next
        // 1. Taking it after the append would shift the indexes the tests answer by.
        const int index = int(desk->asked.size());
        desk->asked.append({text, kasiyerId, branchOnly});
        co_await Answer{desk, index};
        co_return desk->m_customers.value(index);
    }
    // Works as `customers()` does, but reads its reply from the product hash.
    static QCoro::Task<ProductSearchResult> products(SearchDesk *desk, QString text)
    {
        const int index = int(desk->asked.size());
        desk->asked.append({text, std::nullopt, false});
        co_await Answer{desk, index};
        co_return desk->m_products.value(index);
    }

    QHash<int, CariSearchResult> m_customers;
    QHash<int, ProductSearchResult> m_products;
    QHash<int, std::coroutine_handle<>> m_waiting;
};

// Builds a customer with amounts in kuruş, so 150000 stands for 1500.00. The defaults give zero
// balance, zero credit and no discount rate.
CariModel member(const QString &id, const QString &name, qint64 balance = 0, qint64 credit = 0,
                 double rate = 0)
{
    CariModel cari;
    cari.objectId = id;
    cari.nameSurname = name;
    cari.gsmNo = u"0532 111 22 33"_s;
    cari.balance = Money::fromKurus(balance);
    cari.credit = Money::fromKurus(credit);
    cari.indirimOran = rate;
    return cari;
}

// Builds a product that is on sale, with its id doubling as barcode. The price is in kuruş: 1500
// is 15.00.
ProductModel product(const QString &id, const QString &name, qint64 kurus)
{
    ProductModel item;
    item.objectId = id;
    item.productName = name;
    item.price = Money::fromKurus(kurus);
    item.productBarcode = id;
    item.inSale = true;
    return item;
}

// Reads the rows through their accessible names, keeping the order of the list, so comparisons
// check order as well as content.
QStringList rowNames(const QList<QPushButton *> &rows)
{
    QStringList names;
    for (QPushButton *row : rows)
        names.append(row->accessibleName());
    return names;
}

} // namespace

// Each test builds its own screen with `screen()`, opens a dialog through one of the helpers and
// answers the searches through `m_desk`. `init()` and `cleanup()` run around each data row too, so
// rows share no window, desk or cart.
class TestSaleSearch : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Released explicitly in `cleanup()`. Plain member destruction runs in reverse order of
    // declaration and would drop the desk, catalogue and settings before the window that uses
    // them.
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<SearchDesk> m_desk;
    std::unique_ptr<NorvikMarketHelper> m_catalogue;
    std::unique_ptr<MarketNotifier> m_settings;
    // Not owned here: the page is created with `m_window` as its parent, so this pointer is
    // cleared once the window is gone.
    SaleBodyPage *m_page = nullptr;
    // Keeps the task of the dialog opened last. It is not awaited, because the test has to type
    // and click while the dialog is still open.
    std::optional<QCoro::Task<>> m_running;

    //! A screen with the desk's searches in a shown window of `size`.
    SaleBodyPage *screen(QSize size = QSize(1366, 768), bool serverCalls = false)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        core::AppContext::instance().mainContext = m_window.get();
        m_settings = std::make_unique<MarketNotifier>();
        SaleScreenSeams seams;
        seams.scheduler = std::make_shared<ManualScheduler>();
        // With `serverCalls` set, the seams for searches, catalogue and sale keep their defaults.
        // No desk is created then, so such a test must not touch `m_desk`.
        if (!serverCalls) {
            m_desk = std::make_unique<SearchDesk>();
            m_catalogue = std::make_unique<NorvikMarketHelper>();
            // Needs the desk created just above, since the returned functions point at it.
            seams.calls = m_desk->calls();
            seams.catalogue = m_catalogue.get();
            seams.saleCalls = MarketSaleMixin::localCalls();
        }
        SaleBodyPageArgs args;
        args.uuid = u"tab-1"_s;
        // The page is told that its tab is the active one, whichever id it asks about.
        args.isActive = [](const QString &) { return true; };
        args.settings = m_settings.get();
        m_page = new SaleBodyPage(std::move(args), std::move(seams), m_window.get());
        m_page->resize(size);
        m_window->show();
        // Runs an event loop until the page's start has finished, so callers receive a page that
        // is ready for use.
        QCoro::waitFor(m_page->start());
        return m_page;
    }

    // Starts the customer search and polls until its dialog is visible. The outcome of the wait is
    // discarded because `QVERIFY` cannot be used in a function that returns a value; callers check
    // the returned pointer instead.
    CustomerSearchDialog *openCustomers(std::optional<QString> str = {})
    {
        m_running = musteriAra(*m_page, std::move(str));
        CustomerSearchDialog *dialog = nullptr;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                // Looked up again on each poll, since the dialog may not exist yet when the
                // coroutine first suspends.
                dialog = m_window->findChild<CustomerSearchDialog *>();
                return dialog && dialog->isVisible();
            },
            kWait));
        return dialog;
    }

    // The product counterpart of `openCustomers()`. It takes no text: the dialog starts from the
    // text and results held in the page's `texts()`.
    ProductSearchDialog *openProducts()
    {
        m_running = urunAra(*m_page);
        ProductSearchDialog *dialog = nullptr;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                dialog = m_window->findChild<ProductSearchDialog *>();
                return dialog && dialog->isVisible();
            },
            kWait));
        return dialog;
    }

    // Waits for the quantity keypad below the given widget, so a keypad elsewhere in the window is
    // not picked up by mistake.
    NumericKeyboardDialog *keypad(QWidget *over)
    {
        NumericKeyboardDialog *found = nullptr;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                found = over->findChild<NumericKeyboardDialog *>();
                return found && found->isVisible();
            },
            kWait));
        return found;
    }

    // Collects the texts of the toasts at any depth below the window. An empty list therefore
    // means no toast exists there at that moment.
    QStringList toasts() const
    {
        QStringList texts;
        for (widget::Toast *toast : m_window->findChildren<widget::Toast *>())
            texts.append(toast->text());
        return texts;
    }

private slots:
    // Signs in as administrator before each test; tests that need other rights or a server sign in
    // again themselves.
    void init() { QVERIFY(m_app.signIn(Staff::admin(), {.language = {}})); }
    void cleanup()
    {
        // The order matters. The task and the window go first, and only then the desk, whose
        // destructor answers searches still waiting. The catalogue and settings were handed to the
        // page as raw pointers, so they must outlast the window.
        m_running.reset();
        m_window.reset();
        m_page = nullptr;
        m_desk.reset();
        m_catalogue.reset();
        m_settings.reset();
        m_app.reset();
    }

    // Three letters search three times; only the last keystroke's reply is shown, also when the
    // earlier replies arrive after it. Key capture is off while the dialog is open.
    void typingShowsOnlyTheLatestReply()
    {
        screen();
        CustomerSearchDialog *dialog = openCustomers();
        QVERIFY(dialog);
        QVERIFY(!m_page->keyCapture());
        QCOMPARE(dialog->titleLabel()->text(), core::Lang::txt(u"bir_uye_secin"_s));
        QVERIFY(dialog->hintLabel()->text().contains(u" / "_s));
        // `isVisibleTo(dialog)` asks whether the button itself is hidden within the dialog,
        // independent of whether the window is on screen.
        QVERIFY(!dialog->searchButton()->isVisibleTo(dialog));

        // Each letter starts a search, giving indexes 0 to 2 for S, SE and SEL. The input is typed
        // in lower case to show that both field and search use upper case.
        QTest::keyClicks(dialog->lineEdit(), u"sel"_s);
        QCOMPARE(dialog->lineEdit()->text(), u"SEL"_s);
        QCOMPARE(m_desk->texts(), (QStringList{u"S"_s, u"SE"_s, u"SEL"_s}));
        // The search passes no cashier id, and its branch limit follows the page's setting.
        QVERIFY(!m_desk->asked.last().kasiyerId);
        QCOMPARE(m_desk->asked.last().branchOnly, m_page->branchOnlySearch());
        QVERIFY(dialog->isLoading());
        QVERIFY(dialog->searchButton()->isVisibleTo(dialog));
        QVERIFY(dialog->clearButton()->isVisibleTo(dialog));

        // The newest search is answered first. The late replies that follow would be noticeable if
        // accepted: index 0 would bring two rows, and index 1 a toast.
        m_desk->answerCustomers(2, CariSearchResult::found({member(u"m1"_s, u"Selin Koç"_s)}));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isLoading(), kWait);
        QCOMPARE(rowNames(dialog->resultButtons()), QStringList{u"Selin Koç"_s});
        m_desk->answerCustomers(
            0, CariSearchResult::found({member(u"m2"_s, u"Sena"_s), member(u"m3"_s, u"Selim"_s)}));
        m_desk->answerCustomers(1, CariSearchResult::failure(u"Zaman aşımı"_s));
        // Gives a wrongly accepted reply the chance to reach the screen; without it the checks for
        // "nothing changed" could pass too early.
        QCoreApplication::processEvents();
        QCOMPARE(rowNames(dialog->resultButtons()), QStringList{u"Selin Koç"_s});
        // The list kept by the page is checked as well as the buttons, since a later dialog is
        // filled from it.
        QCOMPARE(m_page->texts().customerResults.size(), 1);
        QVERIFY(toasts().isEmpty());

        // Clearing drops a search still on its way.
        QTest::keyClicks(dialog->lineEdit(), u"i"_s);
        // The added letter is the fourth search, so its reply is index 3 below.
        QCOMPARE(m_desk->asked.size(), 4);
        QTest::mouseClick(dialog->clearButton(), Qt::LeftButton);
        QCOMPARE(dialog->lineEdit()->text(), QString());
        QVERIFY(!dialog->isLoading());
        m_desk->answerCustomers(3, CariSearchResult::found({member(u"m2"_s, u"Sena"_s)}));
        QCoreApplication::processEvents();
        QVERIFY(dialog->resultButtons().isEmpty());
        QVERIFY(!dialog->searchButton()->isVisibleTo(dialog));

        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        // Key capture returning is the sign that the dialog's coroutine has finished. That can
        // take some turns of the event loop, hence the retrying check.
        QTRY_VERIFY_WITH_TIMEOUT(m_page->keyCapture(), kWait);
    }

    // Which entries search: digits only on Enter or the search button, one character only on
    // the search button (trimmed); the buttons show while the trimmed text is not empty.
    void whatSearches_data()
    {
        // An empty `action` means typing alone; `searched` is the complete list of searches
        // expected afterwards.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("searched");
        QTest::newRow("phone typed") << u"0532"_s << QString() << QStringList();
        QTest::newRow("phone on Enter") << u"0532"_s << u"enter"_s << QStringList{u"0532"_s};
        QTest::newRow("phone on button") << u" 0532 "_s << u"button"_s << QStringList{u"0532"_s};
        QTest::newRow("one digit on Enter") << u"5"_s << u"enter"_s << QStringList();
        QTest::newRow("one digit on button") << u"5"_s << u"button"_s << QStringList{u"5"_s};
        QTest::newRow("blank") << u"  "_s << QString() << QStringList();
        // The single search comes from typing the letter. Enter adds no second one, so the
        // expected list has one entry.
        QTest::newRow("letter then Enter") << u"a"_s << u"enter"_s << QStringList{u"A"_s};
    }
    void whatSearches()
    {
        QFETCH(QString, typed);
        QFETCH(QString, action);
        QFETCH(QStringList, searched);
        screen();
        CustomerSearchDialog *dialog = openCustomers();
        QVERIFY(dialog);
        QTest::keyClicks(dialog->lineEdit(), typed);
        QCOMPARE(dialog->searchButton()->isVisibleTo(dialog), !typed.trimmed().isEmpty());
        if (action == u"enter")
            QTest::keyClick(dialog->lineEdit(), Qt::Key_Return);
        else if (action == u"button")
            QTest::mouseClick(dialog->searchButton(), Qt::LeftButton);
        // Comparing the full list also proves that no search ran: "5" with Enter must leave it
        // empty.
        QCOMPARE(m_desk->texts(), searched);
        // A single character's Enter drops the typed search's reply as well.
        if (!searched.isEmpty()) {
            // The last search is the one answered; with one expected text that is index 0. Rows
            // that expect no search have nothing to answer and skip this block.
            m_desk->answerCustomers(int(searched.size()) - 1,
                                    CariSearchResult::found({member(u"m1"_s, u"Ali"_s)}));
            QCoreApplication::processEvents();
            // "a" with Enter has length 1, so no row is expected. "0532" with Enter has length 4
            // and "5" goes through the button, so both expect one row.
            const bool shown = action != u"enter" || typed.trimmed().size() > 1;
            QCOMPARE(dialog->resultButtons().size(), shown ? 1 : 0);
        }
    }

    // A failed search says why in a red toast whichever way it started, with no rows and no
    // spinner left behind.
    void failureIsShown_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("typing") << u"typing"_s;
        QTest::newRow("Enter") << u"enter"_s;
        QTest::newRow("search button") << u"button"_s;
    }
    void failureIsShown()
    {
        QFETCH(QString, action);
        screen();
        // An old result is put in place first, so that the empty list at the end shows the failure
        // removed it, not that there was nothing to begin with.
        m_page->texts().customerResults = {member(u"m9"_s, u"Eski Sonuç"_s)};
        CustomerSearchDialog *dialog = openCustomers();
        QVERIFY(dialog);
        QCOMPARE(dialog->resultButtons().size(), 1);
        // Letters search while being typed; digits wait for Enter or the button, so in those rows
        // the search comes from the chosen action.
        QTest::keyClicks(dialog->lineEdit(), action == u"typing" ? u"ab"_s : u"05"_s);
        if (action == u"enter")
            QTest::keyClick(dialog->lineEdit(), Qt::Key_Return);
        else if (action == u"button")
            QTest::mouseClick(dialog->searchButton(), Qt::LeftButton);
        // Guards the index below, which would be -1 if no search had started.
        QVERIFY(!m_desk->asked.isEmpty());
        const QString message = u"Sunucuya ulaşılamadı"_s;
        // Answers the newest search. Typing "ab" makes two, so index 1 is answered and index 0
        // stays waiting until the desk is destroyed.
        m_desk->answerCustomers(int(m_desk->asked.size()) - 1, CariSearchResult::failure(message));
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(message), kWait);
        QVERIFY(!dialog->isLoading());
        QVERIFY(dialog->resultButtons().isEmpty());
    }

    // The barcode input hands a letter or a code: it stands in the field and nothing is
    // searched; matches the caller left in the results are offered.
    void handedTextStartsNoSearch()
    {
        screen();
        // "A" would be searched if it were typed, so an empty list of searches shows that handed
        // text is treated differently.
        CustomerSearchDialog *dialog = openCustomers(u"A"_s);
        QVERIFY(dialog);
        QCOMPARE(dialog->lineEdit()->text(), u"A"_s);
        // Retried because focus depends on window activation, which arrives through the event
        // loop.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->lineEdit()->hasFocus(), kWait);
        QVERIFY(m_desk->asked.isEmpty());
        QVERIFY(dialog->resultButtons().isEmpty());
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_page->keyCapture(), kWait);

        // Set while the dialog is closed, as a caller would leave matches behind before opening
        // it.
        m_page->texts().customerResults = {member(u"m1"_s, u"Selin Koç"_s, 0, 0, 10),
                                           member(u"m2"_s, u"Selin Aksoy"_s)};
        dialog = openCustomers(u"0009876543"_s);
        QVERIFY(dialog);
        QCOMPARE(dialog->lineEdit()->text(), u"0009876543"_s);
        QCOMPARE(rowNames(dialog->resultButtons()),
                 (QStringList{u"Selin Koç"_s, u"Selin Aksoy"_s}));
        QVERIFY(m_desk->asked.isEmpty());
        // Picking one attaches it and closes the dialog.
        QTest::mouseClick(dialog->resultButtons().first(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_page->keyCapture(), kWait);
        QVERIFY(m_page->sale().cart().cari);
        QCOMPARE(m_page->sale().cart().cari->objectId, u"m1"_s);
        // The closed dialog may be deleted already or merely hidden; either counts as closed.
        QVERIFY(!m_window->findChild<CustomerSearchDialog *>() ||
                !m_window->findChild<CustomerSearchDialog *>()->isVisible());
    }

    // Without the cashier's search right nothing opens.
    void noRightNoDialog()
    {
        // Replaces the administrator from `init()` with a default staff member, before the screen
        // is built.
        m_app->signIn(Staff());
        screen();
        QVERIFY(!m_page->sale().aboneArama());
        // Called directly instead of through `openCustomers()`, which would wait the full time for
        // a dialog that is not expected.
        m_running = musteriAra(*m_page, u"A"_s);
        QCoreApplication::processEvents();
        QVERIFY(!m_window->findChild<CustomerSearchDialog *>());
        QVERIFY(m_page->keyCapture());
        // The handed "A" must not be left in the search field either.
        QVERIFY(m_page->texts().customerSearch->text().isEmpty());
    }

    // The customer area: the rate line (shortest decimal with a fraction), the colours of the
    // figures, and the clear cross only where asked for.
    void customerArea_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("rateText");
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<QColor>("balanceColour");
        const QColor green = tmpl::Template::colorGreen();
        const QColor red = tmpl::Template::colorRed();
        // Balances are in kuruş: 150000 is 1500.00 and green, 0 is black, -2000 is -20.00 and red.
        // An empty `rateText` means that no rate label is expected.
        QTest::newRow("ten, positive") << 10.0 << u"10.0"_s << qint64(150000) << green;
        QTest::newRow("no rate, zero") << 0.0 << QString() << qint64(0) << QColor(Qt::black);
        QTest::newRow("fraction, negative") << 12.5 << u"12.5"_s << qint64(-2000) << red;
    }
    void customerArea()
    {
        QFETCH(double, rate);
        QFETCH(QString, rateText);
        QFETCH(qint64, balance);
        QFETCH(QColor, balanceColour);
        screen();
        // With no customer attached there is no area, even when the clear cross is requested.
        QVERIFY(!cariAlani(*m_page, true));
        // The credit is -500 in each row, so its colour is expected to be red whatever the
        // balance.
        m_page->sale().setActiveCari(member(u"m1"_s, u"Selin Koç"_s, balance, -500, rate));
        // Created without a parent, so the test has to own it.
        std::unique_ptr<QWidget> area(cariAlani(*m_page, false));
        QVERIFY(area);
        QCOMPARE(area->findChild<QLabel *>(u"cariName"_s)->text(), u"Selin Koç"_s);
        auto *rateLabel = area->findChild<QLabel *>(u"cariRate"_s);
        QCOMPARE(rateLabel != nullptr, !rateText.isEmpty());
        // For a rate of 10 the label reads " ( %10.0 ) " followed by the translated discount text.
        if (rateLabel)
            QCOMPARE(rateLabel->text(),
                     u" ( %"_s + rateText + u" ) "_s + core::Lang::txt(u"ozel_indirim"_s));
        const auto colourOf = [&area](const QString &name) {
            return area->findChild<QLabel *>(name)->styleSheet();
        };
        // Colours are compared in `#AARRGGBB` form, so the style sheet must spell them with the
        // alpha part included.
        QVERIFY(colourOf(u"cariBalance"_s).contains(balanceColour.name(QColor::HexArgb)));
        QVERIFY(
            colourOf(u"cariCredit"_s).contains(tmpl::Template::colorRed().name(QColor::HexArgb)));
        QVERIFY(!area->findChild<QToolButton *>(u"cariClear"_s));

        // With the cross: tapping it detaches the customer and restores the payment kind.
        m_page->setSelectedPaymentKind(u"kk"_s);
        // This one belongs to the window. A child added to a window that is already visible stays
        // hidden until `show()`, and the click needs it shown.
        auto *withClear = cariAlani(*m_page, true, m_window.get());
        withClear->show();
        QTest::mouseClick(withClear->findChild<QToolButton *>(u"cariClear"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->sale().cart().cari, kWait);
        QCOMPARE(m_page->selectedPaymentKind(), u"nakit"_s);
    }

    // Every change searches the upper-cased text; a late reply for an older text is dropped; a
    // failure keeps the list and says why; reopening shows the last text and list.
    void productSearchReplies()
    {
        screen();
        ProductSearchDialog *dialog = openProducts();
        QVERIFY(dialog);
        QVERIFY(!m_page->keyCapture());
        QTest::keyClicks(dialog->lineEdit(), u"su"_s);
        // Unlike digits in the customer search, a single letter and the longer text both search at
        // once, as indexes 0 and 1.
        QCOMPARE(m_desk->texts(), (QStringList{u"S"_s, u"SU"_s}));
        QVERIFY(dialog->isLoading());
        m_desk->answerProducts(1,
                               ProductSearchResult::found({product(u"p1"_s, u"Su 0,5 L"_s, 1500)}));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isLoading(), kWait);
        // Arrives after the newer reply, so its row "Sakız" must not replace the one shown.
        m_desk->answerProducts(0, ProductSearchResult::found({product(u"p2"_s, u"Sakız"_s, 500)}));
        QCoreApplication::processEvents();
        QCOMPARE(rowNames(dialog->resultButtons()), QStringList{u"Su 0,5 L"_s});

        // A trailing space counts as a change and starts search 2. The field keeps the space, as
        // the check for "SU " below shows.
        QTest::keyClicks(dialog->lineEdit(), u" "_s);
        const QString message = u"Ürün araması başarısız"_s;
        m_desk->answerProducts(2, ProductSearchResult::failure(message));
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(message), kWait);
        QVERIFY(!dialog->isLoading());
        QCOMPARE(rowNames(dialog->resultButtons()), QStringList{u"Su 0,5 L"_s});
        QCOMPARE(dialog->lineEdit()->text(), u"SU "_s);

        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_page->keyCapture(), kWait);
        dialog = openProducts();
        QVERIFY(dialog);
        QCOMPARE(dialog->lineEdit()->text(), u"SU "_s);
        QCOMPARE(rowNames(dialog->resultButtons()), QStringList{u"Su 0,5 L"_s});
        QTest::mouseClick(dialog->clearButton(), Qt::LeftButton);
        QVERIFY(dialog->resultButtons().isEmpty());
        QVERIFY(!dialog->clearButton()->isVisibleTo(dialog));
        // Still the three searches from typing: neither reopening the dialog nor clearing the
        // field started another.
        QCOMPARE(m_desk->asked.size(), 3);
    }

    // A product row asks the quantity: the cross adds nothing and the search stays; an empty
    // entry confirmed adds one piece and closes the search.
    void productQuantity()
    {
        screen();
        // Filling the results beforehand gives the dialog a row to click without a search.
        m_page->texts().productResults = {product(u"p1"_s, u"Su 0,5 L"_s, 1500)};
        ProductSearchDialog *dialog = openProducts();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->resultButtons().first(), Qt::LeftButton);
        NumericKeyboardDialog *keys = keypad(dialog);
        QVERIFY(keys);
        QCOMPARE(keys->titleLabel()->text(), core::Lang::txt(u"urun_adet"_s));
        QCOMPARE(keys->confirmButton()->text(), u"Onayla"_s);
        QTest::mouseClick(keys->closeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!keys->isVisible(), kWait);
        // Lets the code that waits on the keypad run on after it has closed, so a wrongly added
        // item would be in the cart before the check.
        QCoreApplication::processEvents();
        QVERIFY(m_page->sale().cart().items.isEmpty());
        QVERIFY(dialog->isVisible());

        QTest::mouseClick(dialog->resultButtons().first(), Qt::LeftButton);
        keys = keypad(dialog);
        QVERIFY(keys);
        // The second keypad must open empty, because the next step confirms without typing and
        // expects the amount 1.0.
        QCOMPARE(keys->panel()->lineEdit()->text(), QString());
        QTest::mouseClick(keys->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_page->sale().cart().items.size(), 1, kWait);
        QCOMPARE(m_page->sale().cart().items.first().amount, 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(m_page->keyCapture(), kWait);
        QVERIFY(!m_window->findChild<ProductSearchDialog *>() ||
                !m_window->findChild<ProductSearchDialog *>()->isVisible());
    }

    // Over the stand-in, as the administrator on the cashier account "kasiyerAdmin1": a member
    // found by name is attached with the discount the shop gives them.
    void memberOverTheStandin()
    {
        // Drops the sign-in made by `init()` so that the application can be started again together
        // with the server.
        m_app.reset();
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}, {.language = {}}));
        NorvikMarketHelper &catalogue = NorvikMarketHelper::current();
        // The catalogue is loaded before the screen is built, since the cashier picked below comes
        // from it.
        const auto loaded = testsupport::awaitWithin(catalogue.init());
        QVERIFY(loaded);
        screen(QSize(1366, 768), true);
        for (const core::ServerRecord &kasiyer : catalogue.kasiyer()) {
            if (kasiyer.objectId() == u"kasiyerAdmin1")
                m_page->sale().setSelectedKasiyer(kasiyer);
        }
        // On failure the message gives the number of cashiers, which tells an empty catalogue from
        // one lacking this account.
        QVERIFY2(m_page->sale().selectedKasiyer(),
                 qPrintable(QString::number(catalogue.kasiyer().size())));
        CustomerSearchDialog *dialog = openCustomers();
        QVERIFY(dialog);
        // Sets the whole name at once and lets Enter start the search, instead of typing letter by
        // letter.
        m_page->texts().customerSearch->setText(u"SELİN KOÇ"_s);
        QTest::keyClick(dialog->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isLoading(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->resultButtons().isEmpty(), kWait);
        QPushButton *selin = nullptr;
        // The row is found by name, not by position, so further matches or another order do not
        // disturb the test.
        for (QPushButton *row : dialog->resultButtons()) {
            if (row->accessibleName() == u"Selin Koç")
                selin = row;
        }
        QVERIFY2(selin, qPrintable(rowNames(dialog->resultButtons()).join(u", "_s)));
        QTest::mouseClick(selin, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_page->sale().cart().cari.has_value(), kWait);
        QCOMPARE(m_page->sale().cart().cari->objectId, u"musteri007"_s);
        QCOMPARE(m_page->sale().cart().cari->indirimOran, 10.0);
        QTRY_VERIFY_WITH_TIMEOUT(m_page->keyCapture(), kWait);
        // This is the shared current catalogue, not `m_catalogue`, so `cleanup()` does not reset
        // it.
        catalogue.dispose();
    }

    // Both dialogs and the area fit a laptop and a narrow window, also in Arabic (mirrored).
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Held in a named variable so that it lasts until the end of the test; its direction is
        // applied to the window below and inherited by the child widgets.
        const testsupport::LanguageScope scope(language);
        screen(size);
        m_window->setLayoutDirection(scope.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        const QString renders = testsupport::renderDir();
        const auto save = [&](QWidget *what, const char *name) {
            if (renders.isEmpty())
                return;
            // For the customer dialog at 1366 by 768 the name starts with
            // `market-customer-search-1366x768-`, followed by the language. The placeholders are
            // filled before the directory is prepended, so a percent sign in the path is left
            // alone.
            what->grab().save(renders + u"/market-%1-%2x%3-%4.png"_s.arg(QLatin1String(name))
                                            .arg(size.width())
                                            .arg(size.height())
                                            .arg(language));
        };

        // One ordinary customer with a discount, and one with a long name and a negative balance,
        // to put strain on the row width.
        m_page->texts().customerResults = {
            member(u"m1"_s, u"Selin Koç"_s, 120000, 5000, 10),
            member(u"m2"_s, u"Mehmet Demir Uzunsoyadlıoğlu"_s, -2050, 0)};
        CustomerSearchDialog *customers = openCustomers(u"SEL"_s);
        QVERIFY(customers);
        QCoreApplication::processEvents();
        // The card's rectangle is mapped into the dialog's coordinates first; its own geometry is
        // relative to its parent and could not be compared directly.
        QVERIFY(customers->rect().contains(
            QRect(customers->card()->mapTo(customers, QPoint()), customers->card()->size())));
        QPushButton *first = customers->resultButtons().first();
        QVERIFY(first->width() > 200);
        const int faceX = first->mapTo(customers, QPoint()).x();
        const int profileX = customers->profileButtons().first()->mapTo(customers, QPoint()).x();
        // Positions are compared in the dialog's coordinates: the profile button lies left of the
        // row's main button exactly when the layout is mirrored.
        QCOMPARE(profileX < faceX, scope.rightToLeft());
        save(customers, "customer-search");
        // Also attaches the customer, which the area pictures below depend on: without one
        // `cariAlani()` returns null.
        QTest::mouseClick(first, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_page->keyCapture(), kWait);

        QWidget *area = m_page->findChild<QWidget *>(u"cariAlani"_s);
        if (area && area->isVisible())
            save(area->parentWidget(), "customer-area");
        std::unique_ptr<QWidget> loose(cariAlani(*m_page, true));
        // A widget without a parent does not inherit the window's direction, so it is copied by
        // hand.
        loose->setLayoutDirection(m_window->layoutDirection());
        loose->resize(320, loose->sizeHint().height());
        save(loose.get(), "customer-area-alone");

        m_page->texts().productResults = {product(u"p1"_s, u"Su 0,5 L"_s, 1500),
                                          product(u"p2"_s, u"Enerji İçeceği"_s, 8550)};
        // Set before opening, so the picture shows the dialog with text and matching rows.
        m_page->texts().productSearch->setText(u"SU"_s);
        ProductSearchDialog *products = openProducts();
        QVERIFY(products);
        QCoreApplication::processEvents();
        QCOMPARE(products->resultButtons().size(), 2);
        save(products, "product-search");
        QTest::mouseClick(products->closeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_page->keyCapture(), kWait);
    }
};

QTEST_MAIN(TestSaleSearch)
#include "tst_sale_search.moc"
