// The first screen over the stand-in server: which page the main screen shows for each answer
// of the session confirmation, the modules' start-up hooks, the WebSocket hand-off, the
// saved-logins page's password form up to the shell, the shell's resistance to a module that
// throws while it paints, and the web-view router.
#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/module/module_nav_manager.h"
#include "core/page/navigator.h"
#include "core/session/saved_login_list.h"
#include "core/websocket/websocket_notifier.h"
#include "shell/api_error_widget.h"
#include "shell/app_start.h"
#include "shell/custom_hesaplar_page.h"
#include "shell/custom_login_page.h"
#include "shell/main_screen.h"
#include "shell/manager_home_page.h"
#include "shell/router_screen.h"
#include "shell/simple_pages.h"
#include "startup_fixture.h"
#include "support/every_turn.h"
#include "support/log_capture.h"
#include "support/paint_counter.h"
#include "support/standin_fixture.h"
#include "template/theme/theme_access.h"
#include "template/theme/theme_manager.h"
#include "template/visual_templates.h"
#include "widget/dialog/template_dialogs.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace core;
using shell::MainScreen;
using testsupport::LogCapture;
using testsupport::PaintCounter;
using testsupport::StandinFixture;

namespace {

constexpr int kLimit = 15000;
const QString kDemo = StandinFixture::kDemoAccountNo;

// Builds an account as a finished login would leave it, without asking the server. The token is
// taken as it is, so a made-up one such as "r:not-a-session" gives an account whose session the
// server refuses. The objectId is inserted last and wins over one in the staff fields.
AccountModel demoAccount(const QString &token, const QJsonObject &staff = {})
{
    QJsonObject fields = staff;
    fields.insert(QStringLiteral("objectId"), StandinFixture::kAdminUserId);
    return AccountModel(kDemo, QDateTime::currentDateTime(), token,
                        ServerRecord(QStringLiteral("_User")).fill(fields));
}

// Gives the text of a label, or the texts of all labels inside another widget joined with "|". A
// page with the labels a and b gives "a|b", so comparing with a single text also shows that there
// is no second label.
QString labelText(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    const auto labels = widget->findChildren<QLabel *>();
    QStringList texts;
    for (const QLabel *label : labels)
        texts.append(label->text());
    return texts.join(u'|');
}

} // namespace

// Holds what one test needs and the helpers for reaching the current screen. The members are made
// in init() or startScreen() and taken down in cleanup() in a fixed order, because the screens use
// the context and the server for as long as they live.
class TestMainScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupContext> m_context;
    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<Navigator> m_root;
    // The hook modules write into this list through a pointer, and some tests add entries of their
    // own. The order of the entries is the order of the calls.
    QStringList m_calls;

    // The program's shell pieces on a fresh context pointed at the stand-in.
    void prepareContext()
    {
        auto &c = AppContext::instance();
        c.primaryApiUrl = m_standin->apiUrl().toString();
        c.backupApiUrl = c.primaryApiUrl;
        c.updateChecked = true;
        c.getLoginPage = [] { return new shell::CustomHesaplarPage; };
        Lang::load(QStringLiteral("tr"));
    }

    // The ModuleManager takes the module over. The bare pointer that comes back is for setting
    // delays, errors, menu entries or routers, which has to happen before the screen that uses
    // them is started.
    HookModule *addModule(const QString &name)
    {
        auto module = std::make_unique<HookModule>(name, &m_calls);
        HookModule *raw = module.get();
        ModuleManager::append(std::move(module));
        return raw;
    }

    //! Shows a new first screen in the root navigator and returns its main screen.
    MainScreen *startScreen()
    {
        // Takes the place of an earlier navigator, if there is one. The result is null when the
        // main screen is not there at once, as while the update check runs. Nothing is shown:
        // tests that need visible or painted widgets call show() on the root themselves.
        m_root = std::make_unique<Navigator>(new shell::AppStart);
        Navigator::setRoot(m_root.get());
        m_root->resize(1280, 800);
        return currentScreen();
    }

    // Null while a page other than AppStart lies on top, for example the login form, and while
    // AppStart holds no main screen. Callers that wait can simply ask again.
    MainScreen *currentScreen() const
    {
        auto *start = qobject_cast<shell::AppStart *>(m_root->topPage());
        return start ? qobject_cast<MainScreen *>(start->screen()) : nullptr;
    }

    //! The page the current main screen shows.
    QWidget *shownPage() const
    {
        // Looks through the direct children for the first visible one. Null stands for no main
        // screen as well as for no visible page, so this can be polled from the start.
        MainScreen *screen = currentScreen();
        const auto pages = screen ? screen->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)
                                  : QList<QWidget *>();
        const auto shown = std::find_if(pages.begin(), pages.end(),
                                        [](const QWidget *page) { return page->isVisible(); });
        return shown == pages.end() ? nullptr : *shown;
    }

    // Fetches the screen anew in each round, because a logout can put another MainScreen in place
    // of the one the test started with. It returns at once if the state is already reached, so a
    // test that waits for the same state again has to make sure that it was left in between.
    bool waitForState(MainScreen::State state)
    {
        return QTest::qWaitFor(
            [this, state] { return currentScreen() && currentScreen()->state() == state; }, kLimit);
    }

private slots:
    void initTestCase()
    {
        // The internet check must never leave the machine: a closed loopback port answers it.
        qputenv("STRAVON_INTERNET_PROBES", "127.0.0.1:9:closed");
    }

    // The order matters: the server is started before prepareContext() reads its address, and the
    // templates are registered before any screen is built.
    void init()
    {
        m_calls.clear();
        // All tests share one process, and the page keeps something for the whole run. Without the
        // reset, a test that counts on the page's first showing would depend on the tests before
        // it.
        shell::CustomHesaplarPage::resetRunState();
        m_context = std::make_unique<StartupContext>();
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        tmpl::ThemeManager::reset();
        tmpl::ActiveTheme::reset();
        finishWithin(tmpl::ThemeManager::instance().registerTemplates(tmpl::allTemplates()));
        prepareContext();
    }

    // Also runs after a failed test, so it must cope with a root navigator that was never made.
    void cleanup()
    {
        // The global pointer is cleared before the navigator is destroyed, so nothing finds a dead
        // root during the teardown.
        Navigator::setRoot(nullptr);
        m_root.reset();
        // Widgets given to deleteLater() are destroyed here, while the context and the server they
        // may use still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_context.reset();
        m_standin.reset();
        tmpl::ActiveTheme::reset();
        tmpl::ThemeManager::reset();
    }

    void noSavedAccountShowsTheSavedLoginsPageWithoutARequest()
    {
        AppContext::instance().updateChecked = false; // through the update check first
        m_root = std::make_unique<Navigator>(new shell::AppStart);
        Navigator::setRoot(m_root.get());
        // Waits for the main screen instead of calling startScreen(): it appears only after the
        // update check, so currentScreen() is null at first.
        QVERIFY(QTest::qWaitFor([this] { return currentScreen() != nullptr; }, kLimit));
        QVERIFY(AppContext::instance().updateChecked);
        QVERIFY(waitForState(MainScreen::State::loggedOut));
        auto *page = qobject_cast<shell::CustomHesaplarPage *>(currentScreen()->content());
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QLabel *>(QStringLiteral("noSavedLogins")),
                                 kLimit);
        QVERIFY(page->accounts().isEmpty());
        // Neither the check nor the reading of the saved logins may have reached the server.
        QVERIFY(m_standin->requestLog().isEmpty());
    }

    void sessionAnswerChoosesThePage_data()
    {
        QTest::addColumn<QJsonObject>("flags");
        QTest::addColumn<bool>("verifiedThisRun");
        QTest::addColumn<MainScreen::State>("expected");
        // The first rows set two flags at once to show which one wins: ilkKullanimIste over
        // duyuruVar here, needAdminValidate over duyuruVar in the next row.
        QTest::newRow("first start wins over announcement")
            << QJsonObject{{"ilkKullanimIste", true}, {"duyuruVar", true}} << false
            << MainScreen::State::firstStart;
        QTest::newRow("administrator check")
            << QJsonObject{{"needAdminValidate", true}, {"duyuruVar", true}} << false
            << MainScreen::State::adminValidate;
        // The same flags as in the row before. Only the verification done in this run differs, and
        // the choice falls through to the announcement.
        QTest::newRow("administrator already verified")
            << QJsonObject{{"needAdminValidate", true}, {"duyuruVar", true}} << true
            << MainScreen::State::duyuruVar;
        QTest::newRow("nothing pending") << QJsonObject{} << false << MainScreen::State::ready;
    }
    void sessionAnswerChoosesThePage()
    {
        QFETCH(QJsonObject, flags);
        QFETCH(bool, verifiedThisRun);
        QFETCH(MainScreen::State, expected);
        // Writes all three flags out, since a flag missing from the row reads as false. The empty
        // object of "nothing pending" goes to the server as three explicit false values.
        flags.insert(QStringLiteral("ilkKullanimIste"),
                     flags.value(QStringLiteral("ilkKullanimIste")).toBool());
        flags.insert(QStringLiteral("duyuruVar"),
                     flags.value(QStringLiteral("duyuruVar")).toBool());
        flags.insert(QStringLiteral("needAdminValidate"),
                     flags.value(QStringLiteral("needAdminValidate")).toBool());
        QString error;
        QVERIFY2(m_standin->server().setClubFlags(kDemo, flags, &error), qPrintable(error));
        auto &c = AppContext::instance();
        // Set for both outcomes before the start, because the decision is made from this mark and
        // the server's flags together.
        c.adminValidated = verifiedThisRun;
        c.currentAccount = demoAccount(m_standin->createAdminSession());
        startScreen();
        QVERIFY(waitForState(expected));
        QVERIFY(currentScreen()->content());
        // The type of the page is checked for two states. For the others the state and some
        // content are enough here.
        if (expected == MainScreen::State::firstStart)
            QVERIFY(qobject_cast<shell::FirstStartPage *>(currentScreen()->content()));
        if (expected == MainScreen::State::ready)
            QVERIFY(qobject_cast<shell::ManagerHomePage *>(currentScreen()->content()));
    }

    void administratorVerificationContinuesToTheShell()
    {
        QVERIFY(m_standin->server().setClubFlags(kDemo, {{"needAdminValidate", true}}));
        AppContext::instance().currentAccount = demoAccount(m_standin->createAdminSession());
        startScreen();
        QVERIFY(waitForState(MainScreen::State::adminValidate));
        // "daha_sonra_dogrulayacagim" appears once the page's first check has answered.
        QPushButton *next = nullptr;
        // The assignment inside the condition is repeated in every round, so the pointer is set as
        // soon as the button exists.
        QTRY_VERIFY_WITH_TIMEOUT((next = currentScreen()->content()->findChild<QPushButton *>(
                                      QStringLiteral("laterButton"))),
                                 kLimit);
        QTest::mouseClick(next, Qt::LeftButton);
        // Checked without a turn of the event loop after the click, so the mark has to be set by
        // the click itself. The test leaves the server's flag as it was: going on rests on this
        // mark.
        QVERIFY(AppContext::instance().adminValidated);
        QVERIFY(waitForState(MainScreen::State::ready));
    }

    void throwingSyncHookStillOpensTheShell()
    {
        // The slower module comes first and throws, the quicker one ends normally. One hook that
        // breaks may stop neither the other hook nor the way to the shell.
        HookModule *broken = addModule(QStringLiteral("broken"));
        broken->throwInSync = true;
        broken->syncDelayMs = 30;
        HookModule *fine = addModule(QStringLiteral("fine"));
        fine->syncDelayMs = 10;
        fine->throwInAsync = true;
        LogCapture log;
        AppContext::instance().currentAccount = demoAccount(m_standin->createAdminSession());
        startScreen();
        QVERIFY(waitForState(MainScreen::State::ready));
        // Both hooks were started before either finished: they run interleaved.
        QCOMPARE(m_calls.mid(0, 2), (QStringList{"broken:sync-start", "fine:sync-start"}));
        // The hook that throws leaves no end entry, while the one beside it ran to its end.
        QVERIFY(m_calls.contains(QStringLiteral("fine:sync-end")));
        QVERIFY(!m_calls.contains(QStringLiteral("broken:sync-end")));
        QVERIFY(log.contains(QStringLiteral("Module startUpFunctionSync error: sync hook broke")));
        // The asynchronous hooks start once the shell's first frame is on screen.
        QTRY_COMPARE_WITH_TIMEOUT(m_calls.count(QStringLiteral("broken:async")), 1, kLimit);
        // This hook throws as well, yet its call is counted, and the error turns up in the log.
        QTRY_COMPARE_WITH_TIMEOUT(m_calls.count(QStringLiteral("fine:async")), 1, kLimit);
        QVERIFY(
            log.contains(QStringLiteral("Module startUpFunctionAsync error: async hook broke")));
    }

    // A load shows its busy view only once it has lasted a glance: a session confirmation and
    // hooks done within a few turns go on to the shell without it, a slow hook shows the text
    // and the busy bar until it ends.
    void busyViewWaitsForALoadThatLasts_data()
    {
        QTest::addColumn<int>("hookMs");
        QTest::addColumn<bool>("shown");
        // The two delays lie well on either side of the wait before the busy view, so the rows do
        // not hang on its exact length.
        QTest::newRow("quick") << 10 << false;
        QTest::newRow("slow") << 600 << true;
    }

    void busyViewWaitsForALoadThatLasts()
    {
        QFETCH(int, hookMs);
        QFETCH(bool, shown);
        addModule(QStringLiteral("loader"))->syncDelayMs = hookMs;
        AppContext::instance().currentAccount = demoAccount(m_standin->createAdminSession());
        QString shownText;
        bool barShown = false;
        {
            // The view is gone again by the time waitForState() returns, so it has to be looked at
            // while the loop turns. The inner block ends the watch before the results are
            // compared.
            const testsupport::EveryTurn watch([this, &shownText, &barShown] {
                // The watch begins before startScreen() has made the navigator, so there may be no
                // root yet.
                MainScreen *screen = m_root ? currentScreen() : nullptr;
                if (!screen || screen->state() != MainScreen::State::loading)
                    return;
                const auto *text = screen->findChild<QLabel *>(QStringLiteral("loadingText"));
                // Keeps the last text that was visible during the load. The bar below is latched:
                // once seen, it stays true.
                if (text && text->isVisible())
                    shownText = text->text();
                const auto *bar = screen->findChild<QProgressBar *>();
                barShown = barShown || (bar && bar->isVisible());
            });
            startScreen();
            // isVisible() is true only when the window above is shown as well. Without this the
            // slow row would never see the text or the bar.
            m_root->show();
            QVERIFY(waitForState(MainScreen::State::ready));
        }
        QCOMPARE(barShown, shown);
        QCOMPARE(shownText, shown ? Lang::txt(QStringLiteral("sistem_hazirlaniyor")) : QString());
    }

    // A page that takes the place of another is painted once. Each of its widgets asks for a
    // repaint as it is shown; a repaint still waiting for the page before painted the new one
    // first, and those requests then had it all painted again at the same geometry.
    void aNewPageIsPaintedOnce()
    {
        // The refused session's error page takes the place of the loading view.
        AppContext::instance().currentAccount = demoAccount(QStringLiteral("r:not-a-session"));
        // Made before the screen, so that the first paint is counted too.
        const PaintCounter paints;
        startScreen();
        m_root->show();
        QVERIFY(waitForState(MainScreen::State::sessionError));
        QWidget *page = nullptr;
        // The page is looked up again in every round, since the loading view is the visible one at
        // first. The check for null comes before the count.
        QTRY_VERIFY_WITH_TIMEOUT((page = shownPage()) && paints.count(page) > 0, kLimit);
        // A repaint still to come is posted by now.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::sendPostedEvents();
        // Exactly one: zero is ruled out by the wait above, and two would be a repaint of the
        // whole page.
        QCOMPARE(paints.count(page), 1);
        // Its widgets once at most: one covered by another it holds gets none.
        const auto widgets = page->findChildren<QWidget *>();
        for (const QWidget *widget : widgets)
            QVERIFY2(paints.count(widget) <= 1, widget->metaObject()->className());
    }

    // The socket and the modules' asynchronous hooks wait for the shell's first frame.
    void asynchronousHooksStartAfterTheFirstFrame()
    {
        addModule(QStringLiteral("watcher"));
        AppContext::instance().currentAccount = demoAccount(m_standin->createAdminSession());
        // The signal writes into the same list as the hooks, which makes the order of frame and
        // hook readable from the positions.
        const QMetaObject::Connection shown =
            connect(&AppContext::instance().firstScreen, &core::FirstScreenNotifier::shown, this,
                    [this] { m_calls.append(QStringLiteral("first screen")); });
        startScreen();
        m_root->show();
        QVERIFY(waitForState(MainScreen::State::ready));
        QTRY_VERIFY_WITH_TIMEOUT(m_calls.contains(QStringLiteral("watcher:async")), kLimit);
        // The receiver is the test object, which outlives this test, so the connection is not
        // ended by it and is cut by hand.
        disconnect(shown);
        const qsizetype frame = m_calls.indexOf(QStringLiteral("first screen"));
        // indexOf() gives -1 for a missing entry, and -1 would pass the comparison below, so the
        // entry has to be there first.
        QVERIFY(frame >= 0);
        QVERIFY(frame < m_calls.indexOf(QStringLiteral("watcher:async")));
    }

    void leavingAndReenteringReadyHandsTheWebSocketOver()
    {
        addModule(QStringLiteral("watcher"));
        AppContext::instance().currentAccount = demoAccount(m_standin->createAdminSession());
        // The account is put in directly and no login has run, so the tenant for the socket is set
        // by hand.
        AppContext::instance().wsTenantId = kDemo;
        auto &hub = m_standin->server().wsHub();
        startScreen();
        QVERIFY(waitForState(MainScreen::State::ready));
        // Asked on both ends: the server has accepted the connection, and the notifier knows that
        // it is connected.
        QTRY_COMPARE_WITH_TIMEOUT(hub.acceptedCount(kDemo), 1, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(WebSocketNotifier::instance().isConnected(), kLimit);

        // Opened only after the first connection stands, so the count below covers the second
        // start alone.
        LogCapture log;
        MainScreen *screen = currentScreen();
        QList<MainScreen::State> states;
        // The screen is still ready from the first start, so its state alone could not tell the
        // second arrival from the first. The list starts empty and holds only what follows.
        connect(screen, &MainScreen::stateChanged, this,
                [&states](MainScreen::State state) { states.append(state); });
        screen->start(); // the start steps again, as after a retry
        QVERIFY(QTest::qWaitFor([&states] { return states.contains(MainScreen::State::ready); },
                                kLimit));
        QVERIFY(states.first() == MainScreen::State::loading);
        const QStringList lines = log.lines();
        const auto offline = std::count_if(lines.begin(), lines.end(), [](const QString &l) {
            return l.contains(QStringLiteral("[WebSocket] Mod değişti: offline"));
        });
        // Once and not twice: the hand-over takes the old socket down a single time.
        QCOMPARE(offline, 1);
        // Going through the start again calls the asynchronous hooks again, so the total for the
        // two starts is 2.
        QTRY_COMPARE_WITH_TIMEOUT(m_calls.count(QStringLiteral("watcher:async")), 2, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(WebSocketNotifier::instance().isConnected(), kLimit);
        // One accepted connection here and two "connect" entries below belong together: the second
        // socket took the place of the first and did not stay open beside it.
        QTRY_COMPARE_WITH_TIMEOUT(hub.acceptedCount(kDemo), 1, kLimit);
        const auto received = hub.received();
        QCOMPARE(
            std::count_if(received.begin(), received.end(),
                          [](const auto &entry) { return entry.op == QLatin1String("connect"); }),
            2);
    }

    void refusedSessionShowsTheErrorAndRetriesFromTheStart()
    {
        AppContext::instance().currentAccount = demoAccount(QStringLiteral("r:not-a-session"));
        startScreen();
        QVERIFY(waitForState(MainScreen::State::sessionError));
        MainScreen *screen = currentScreen();
        QVERIFY(screen->content()->findChild<shell::ApiErrorWidget *>());
        auto *retry = screen->content()->findChild<QPushButton *>(QStringLiteral("retryButton"));
        QVERIFY(retry);
        QCOMPARE(retry->text(), Lang::txt(QStringLiteral("tekrar_dene")));
        QVERIFY(screen->content()->findChild<QPushButton *>(QStringLiteral("logoutButton")));
        // Remembered so that the retry can be measured by the requests it adds.
        const int before = int(m_standin->requestLog().size());

        QStringList texts;
        // The text is read at the moment of the change, as the next step of the start replaces it.
        connect(screen, &MainScreen::stateChanged, this, [&texts, screen](MainScreen::State state) {
            if (state == MainScreen::State::loading)
                texts.append(screen->loadingText());
        });
        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY(waitForState(MainScreen::State::sessionError));
        // Only the first two texts are compared: the retry begins at the connection details and
        // then asks for the session, so it does not jump to the step that failed.
        QCOMPARE(texts.mid(0, 2),
                 (QStringList{Lang::txt(QStringLiteral("baglanti_bilgileri_aliniyor")),
                              Lang::txt(QStringLiteral("oturum_sorgulaniyor"))}));
        // One more request in all. The retry asks for the session once and does not repeat the
        // refused question by itself.
        QCOMPARE(int(m_standin->requestLog().size()), before + 1);
    }

    void sessionErrorLogoutRestartsAtTheSavedLogins()
    {
        AppContext::instance().currentAccount = demoAccount(QStringLiteral("r:not-a-session"));
        startScreen();
        QVERIFY(waitForState(MainScreen::State::sessionError));
        auto *logout =
            currentScreen()->content()->findChild<QPushButton *>(QStringLiteral("logoutButton"));
        QTest::mouseClick(logout, Qt::LeftButton);
        // The logout has to work although the server does not accept the session. Without an
        // account the restart ends at the saved logins.
        QVERIFY(waitForState(MainScreen::State::loggedOut));
        QVERIFY(!AppContext::instance().currentAccount);
    }

    // The real program's modules and navigation order; the user types into the real form.
    void passwordLoginReachesTheShellInNavigationOrder()
    {
        auto &c = AppContext::instance();
        // The set-up runs in steps that build on each other: the modules are there before their
        // order is recorded and they are prepared, and the menu is put together last.
        app::appendModules();
        app::recordNavigationOrder();
        ModuleManager::prepare(app::runOptions());
        app::installShell();
        ModuleNavManager::initMainNav();
        prepareContext();
        c.getLoginPage = [] { return new shell::CustomHesaplarPage; };

        startScreen();
        QVERIFY(waitForState(MainScreen::State::loggedOut));
        auto *page = qobject_cast<shell::CustomHesaplarPage *>(currentScreen()->content());
        QVERIFY(page);
        // The page is built once the saved logins are read.
        QPushButton *add = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (add = page->findChild<QPushButton *>(QStringLiteral("addLoginButton"))), kLimit);
        QTest::mouseClick(add, Qt::LeftButton);
        shell::CustomLoginPage *form = nullptr;
        // The form lies on top of the start page in the same navigator. Until it is gone
        // currentScreen() gives null, so the later wait for the ready state also proves that the
        // form was closed.
        QTRY_VERIFY_WITH_TIMEOUT((form = qobject_cast<shell::CustomLoginPage *>(m_root->topPage())),
                                 kLimit);
        QTest::keyClicks(form->facilityInput(), kDemo);
        QTest::keyClicks(form->usernameInput(), StandinFixture::kAdminEmail);
        QTest::keyClicks(form->passwordInput(), QStringLiteral("wrong-password"));
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("submitButton")),
                          Qt::LeftButton);
        // Asked before the event loop turns. The click alone must make the form busy, otherwise
        // the wait below could end before the attempt had begun.
        QVERIFY(form->isBusy());
        QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy(), kLimit);
        // A refused password must leave no account behind.
        QVERIFY(!c.currentAccount);

        // keyClicks() adds to what the field holds, so without clearing it the wrong password
        // would stand in front of the right one.
        form->passwordInput()->clear();
        QTest::keyClicks(form->passwordInput(), StandinFixture::kDemoPassword);
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("submitButton")),
                          Qt::LeftButton);
        QVERIFY(waitForState(MainScreen::State::ready));
        auto *shellPage = qobject_cast<shell::ManagerHomePage *>(currentScreen()->content());
        QVERIFY(shellPage);
        QCOMPARE(c.wsTenantId, kDemo);
        QCOMPARE(shellPage->accountLabel()->text(), kDemo);

        // The expected menu is worked out from the manager's entries: the home page first, then
        // every entry that is neither a title nor hidden. isHide may be an empty function, which
        // counts as not hidden; calling it unchecked would throw.
        QStringList expected{QStringLiteral("anasayfa")};
        for (const auto &entry : ModuleNavManager::mainNavButtons()) {
            if (!entry.isTitle && !(entry.isHide && entry.isHide()))
                expected.append(entry.key);
        }
        QCOMPARE(shellPage->navigationKeys(), expected);
        // The fixed order: the sorted keys first, in their order.
        const QStringList keys = shellPage->navigationKeys();
        QVERIFY(keys.indexOf(QStringLiteral("musteriler")) <
                keys.indexOf(QStringLiteral("abonelik")));
        QVERIFY(keys.indexOf(QStringLiteral("abonelik")) <
                keys.indexOf(QStringLiteral("finansal")));
        // The label follows the socket, which connects some time after the shell is ready, so this
        // waits. The colour and the bold type are read only afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(shellPage->accountLabel()->property("connected").toBool(), kLimit);
        QCOMPARE(shellPage->accountLabel()->palette().color(QPalette::WindowText),
                 QColor(0x2e, 0x7d, 0x32));
        QVERIFY(shellPage->accountLabel()->font().bold());

        // The lambda is a coroutine and gets the target as an argument, not by capture. Arguments
        // are copied into the coroutine's frame, while captures stay in the lambda object, which
        // is a temporary and may be gone when the coroutine resumes.
        const auto saved = [] {
            std::optional<QList<AccountModel>> out;
            finishWithin([](std::optional<QList<AccountModel>> *target) -> QCoro::Task<> {
                *target = co_await SavedLoginList::accounts();
            }(&out));
            return *out;
        }();
        // One entry after two attempts: the refused one was not saved.
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().accountNo, kDemo);
    }

    void savedLoginIsPickedAndRemoved()
    {
        // The account is only written to the saved list. currentAccount stays empty, so the start
        // has to go through the page.
        auto &c = AppContext::instance();
        // A saved login as the last run left it.
        finishWithin(SavedLoginList::save(demoAccount(m_standin->createAdminSession())));
        startScreen();
        // The only saved login, without a lock, signs in by itself on the first showing.
        QVERIFY(waitForState(MainScreen::State::ready));
        // Set here by the automatic sign-in, as the test itself sets no tenant.
        QCOMPARE(c.wsTenantId, kDemo);

        // Switch account: back to the list, then remove the entry (its session ends too).
        auto *home = qobject_cast<shell::ManagerHomePage *>(currentScreen()->content());
        QTest::mouseClick(home->findChild<QAbstractButton *>(QStringLiteral("switchAccountButton")),
                          Qt::LeftButton);
        QVERIFY(waitForState(MainScreen::State::loggedOut));
        auto *page = qobject_cast<shell::CustomHesaplarPage *>(currentScreen()->content());
        // Switching the account keeps the saved entry. The page does not sign in by itself this
        // time, as this is no longer its first showing in the run.
        QTRY_COMPARE_WITH_TIMEOUT(page->accounts().size(), 1, kLimit);
        // Made after the first load has arrived, so the single signal expected below is the reload
        // after the removal.
        QSignalSpy reloaded(page, &shell::CustomHesaplarPage::accountsLoaded);
        page->removeAt(0);
        widget::ConfirmDialog *confirm = nullptr;
        // removeAt() comes back before the question is answered. The dialog is looked for in the
        // whole window, as it need not be a child of the page.
        QTRY_VERIFY_WITH_TIMEOUT((confirm = page->window()->findChild<widget::ConfirmDialog *>()),
                                 kLimit);
        confirm->confirmButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(reloaded.size(), 1, kLimit);
        QVERIFY(page->accounts().isEmpty());
        const auto log = m_standin->requestLog();
        // Compared by the end of the path, so the address in front of it does not matter.
        QVERIFY(std::any_of(log.begin(), log.end(), [](const auto &entry) {
            return entry.path.endsWith(QLatin1String("/session/logout"));
        }));
    }

    void shellSurvivesAModuleThatThrowsWhilePainting()
    {
        HookModule *module = addModule(QStringLiteral("paint"));
        auto entry = [](const QString &key) {
            return AppModuleNavButonModel{key, QStringLiteral("menu"), key};
        };
        // Three entries for three cases: a is sound, b fails when it is asked whether it is
        // hidden, c fails when its page is built.
        module->nav = {entry(QStringLiteral("a")), entry(QStringLiteral("b")),
                       entry(QStringLiteral("c"))};
        module->nav[1].isHide = []() -> bool { throw std::runtime_error("predicate broke"); };
        module->nav[2].getNavPage = [](Context) -> QWidget * {
            throw std::runtime_error("builder broke");
        };
        // Called once the entries and their functions are in place, because the menu is made from
        // them here.
        ModuleNavManager::initMainNav();
        AppContext::instance().currentAccount = demoAccount(QStringLiteral("r:unused"));

        LogCapture log;
        shell::ManagerHomePage home;
        // b is left out, as a predicate that throws counts as hidden. c stays in the menu, because
        // its builder has not been called yet.
        QCOMPARE(home.navigationKeys(), (QStringList{"anasayfa", "a", "c"}));
        QVERIFY(
            log.contains(QStringLiteral("isHide of navigation entry b failed: predicate broke")));
        // The page key is "extra-" followed by the key of the entry, so this opens c and calls the
        // builder that throws.
        home.selectPage(QStringLiteral("extra-c"));
        QVERIFY(log.contains(QStringLiteral("page of navigation entry c failed: builder broke")));
        // The selection still leads somewhere: a placeholder stands where the failed page would
        // have been.
        QVERIFY(home.contentNavigator()->topPage()->findChild<QLabel *>(
            QStringLiteral("notYetAvailable")));
    }

    void routerShowsTheDeclaredPage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("panelRight");
        QTest::addColumn<QString>("expected");
        const QString noRight =
            QStringLiteral("Yeni Yetkilerden Panel Görüntüleme Yetkisi Verilmeli!");
        // Both modules declare p, and the one appended first supplies the page.
        QTest::newRow("earlier module wins") << "p" << true << "first:p";
        // The second module has a visible router for the same key, but the search ends at the
        // hidden one of the first, so the refusal is shown.
        QTest::newRow("hidden router, later one ignored")
            << "hidden" << true << "goruntuleme_yetkisi_bulunmuyor";
        QTest::newRow("empty key") << "" << true << "Aradığınız Sayfa Bulunamadı!";
        // The page p exists, so it is the missing right alone that brings this text.
        QTest::newRow("no panel right") << "p" << false << noRight;
    }
    void routerShowsTheDeclaredPage()
    {
        QFETCH(QString, page);
        QFETCH(bool, panelRight);
        QFETCH(QString, expected);
        // Translated here and not in the row, because the data function runs before init() has
        // loaded the language.
        if (expected == QLatin1String("goruntuleme_yetkisi_bulunmuyor"))
            expected = Lang::txt(expected);
        // The functions capture by copy, since they are called long after this helper has
        // returned.
        auto router = [](const QString &key, const QString &text, bool hidden = false) {
            WebViewRouter r;
            r.page = key;
            r.isHide = [hidden] { return hidden; };
            r.builder = [text](Context, const QVariantMap &) { return new QLabel(text); };
            return r;
        };
        addModule(QStringLiteral("first"))->routers = {router("p", "first:p"),
                                                       router("hidden", "x", true)};
        addModule(QStringLiteral("second"))->routers = {router("p", "second:p"),
                                                        router("hidden", "second:hidden")};
        auto &c = AppContext::instance();
        // Everything the router reads is set before the screen is constructed. isAdmin is what
        // gives the account the right to the panel.
        c.webViewMode = true;
        c.webViewPage = page;
        c.currentAccount = demoAccount(QStringLiteral("r:remote"),
                                       panelRight ? QJsonObject{{"isAdmin", true}} : QJsonObject{});

        shell::RouterScreen screen;
        // The spy is connected after the constructor and still catches the signal, so the page is
        // loaded only once the event loop runs.
        QSignalSpy loaded(&screen, &shell::RouterScreen::loaded);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, kLimit);
        QCOMPARE(labelText(screen.content()), expected);
    }

    // Each build of the routed page used to start the modules' asynchronous hooks again.
    void routerStartsAsyncHooksOnceAcrossRebuilds()
    {
        addModule(QStringLiteral("web"));
        auto &c = AppContext::instance();
        c.webViewMode = true;
        // No module declares this key. The hooks are expected all the same, so they do not depend
        // on a page being found.
        c.webViewPage = QStringLiteral("none");
        c.currentAccount = demoAccount(QStringLiteral("r:remote"), {{"isAdmin", true}});
        shell::RouterScreen screen;
        QSignalSpy loaded(&screen, &shell::RouterScreen::loaded);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, kLimit);
        // Compared as a whole list: the synchronous hook has ended before the asynchronous one
        // starts, and nothing was called twice.
        QCOMPARE(m_calls, (QStringList{"web:sync-start", "web:sync-end", "web:async"}));
        emit tmpl::ActiveTheme::instance().changed(); // rebuilds the screen
        emit tmpl::ActiveTheme::instance().changed();
        // Two theme changes later the count is still 1, so the rebuilds did not start the hook
        // again.
        QCOMPARE(m_calls.count(QStringLiteral("web:async")), 1);
    }
};

// Makes the QApplication that the widgets, key clicks and paints of these tests need.
QTEST_MAIN(TestMainScreen)
#include "tst_main_screen.moc"
