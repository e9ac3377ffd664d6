// The main shell: width classes and sidebar, page keys, pushed pages, right panel, badges and
// the settings entry.
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/module/module_nav_manager.h"
#include "core/notifier/app_notifiers.h"
#include "core/notifier/tum_islemler_notifier.h"
#include "core/page/navigator.h"
#include "core/session/account_model.h"
#include "shell/app_root.h"
#include "shell/core_tum_islemler_page.h"
#include "shell/left_nav_page.h"
#include "shell/manager_home_page.h"
#include "shell/not_built_panel.h"
#include "support/paint_counter.h"
#include "support/render.h"
#include "support/widget_waits.h"
#include "template/theme/theme_notifier.h"
#include "widget/theme_fixture.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace core;
using shell::ManagerHomePage;
using shell::ShellFlags;

namespace {

// A module whose navigation, operations and right bar are plain public fields, so a case can shape
// it through a raw pointer even after it has been registered. Each override hands back the field
// as it stands at the time of the call.
class TestModule final : public AppModule
{
public:
    explicit TestModule(QString name)
        : m_name(std::move(name))
    {}
    QString moduleName() const override { return m_name; }
    QList<AppModuleNavButonModel> mainNavButonlari() const override { return nav; }
    QList<AppModuleTumIslemButonModel> tumIslemButtonlari() const override { return ops; }
    QList<RightBarItem> rightBarItems() const override { return right; }
    bool hasHomePage() const override { return home; }
    // Returns a fresh label with no parent, so the receiver has to take it over. The object name
    // carries the module's name, such as homeOf_second, which tells a case whose home was built.
    QWidget *getHomePage(Context) const override
    {
        auto *page = new QLabel(QStringLiteral("home of ") + m_name);
        page->setObjectName(QStringLiteral("homeOf_") + m_name);
        return page;
    }

    // The lists are filled before ModuleNavManager::initMainNav() runs; a case that replaces nav
    // afterwards calls it again.
    QList<AppModuleNavButonModel> nav;
    QList<AppModuleTumIslemButonModel> ops;
    QList<RightBarItem> right;
    // Off by default, so with both modules untouched the key "anasayfa" has no page to show.
    bool home = false;

private:
    QString m_name;
};

// Text and object name are the same string, so findChild() on the name proves which builder ran.
// The label has no parent.
QWidget *named(const QString &name)
{
    auto *w = new QLabel(name);
    w->setObjectName(name);
    return w;
}

// The key doubles as the title. Without a pageName, getNavPage stays unset, which makes an entry
// that is listed but has no page of its own.
AppModuleNavButonModel entry(const QString &key, const QString &pageName = {})
{
    AppModuleNavButonModel model{key, QStringLiteral("menu"), key};
    // The name is captured by value because the builder runs long after this call's arguments are
    // gone.
    if (!pageName.isEmpty())
        model.getNavPage = [pageName](Context) { return named(pageName); };
    return model;
}

} // namespace

// The cases share process-wide state: AppContext, the registered modules and the static
// ShellFlags. init() therefore sets the context up again before each case and each data row, and a
// case changes it before it builds the widget that reads it.
class TstShell : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Replaced in every resetContext(), so each case starts from a new fixture.
    std::unique_ptr<ThemeFixture> m_theme;
    // Not owned: ModuleManager holds the modules. Both pointers are set again in resetContext()
    // and refer to the modules registered for the current case.
    TestModule *m_first = nullptr;
    TestModule *m_second = nullptr;

    void resetContext()
    {
        // The old fixture is destroyed before the new one is made. With the assignment alone, the
        // new one would be constructed first and the old one's destructor would run after it.
        m_theme.reset();
        m_theme = std::make_unique<ThemeFixture>();
        auto &c = AppContext::instance();
        // The path points into the temporary directory before the preferences are opened here. The
        // file name is the same for every case, so clear() is what drops a value an earlier case
        // stored, such as "right_bar".
        c.preferencesPath = m_dir.filePath(QStringLiteral("prefs.ini"));
        c.preferences().clear();
        auto first = std::make_unique<TestModule>(QStringLiteral("first"));
        auto second = std::make_unique<TestModule>(QStringLiteral("second"));
        // Taken before the move below, which leaves the unique_ptr empty.
        m_first = first.get();
        m_second = second.get();
        // Two keys are shared by both modules on purpose: "uyeler" has a page in each, while
        // "nopage" has one in the second module only. "chat" belongs to the first alone.
        m_first->nav = {entry(QStringLiteral("uyeler"), QStringLiteral("firstPage")),
                        entry(QStringLiteral("chat"), QStringLiteral("chatPage")),
                        entry(QStringLiteral("nopage"))};
        m_second->nav = {entry(QStringLiteral("uyeler"), QStringLiteral("secondPage")),
                         entry(QStringLiteral("nopage"), QStringLiteral("secondNoPage"))};
        // One operation that is not hidden, which is enough for the settings entry to appear in
        // the navigation.
        m_first->ops = {AppModuleTumIslemButonModel{
            .groupKey = QStringLiteral("g"), .title = QStringLiteral("op"), .builder = [](Context) {
                return new QWidget;
            }}};
        // The order of registration matters: on a shared key the first module's page is the one
        // expected.
        ModuleManager::append(std::move(first));
        ModuleManager::append(std::move(second));
        // Runs last, once both modules are registered with their lists filled.
        ModuleNavManager::initMainNav();
    }

    // The height stays at 800, so the width alone decides the layout. On a shell that is not shown
    // yet, Qt holds the resize event back until show(); on a visible one the events run here let
    // the new layout settle.
    static void resizeTo(ManagerHomePage &home, int width)
    {
        home.resize(width, 800);
        QCoreApplication::processEvents();
    }

private slots:
    void init() { resetContext(); }
    // Runs once after the last case; until then the fixture is replaced, not released.
    void cleanupTestCase() { m_theme.reset(); }

    // The window opens at the size the client is laid out for where the screen has room, and
    // never larger than the screen's free area, so a small screen shows all of it.
    void windowOpensWithinItsScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        // Centred in the free area: (1920 - 1366) / 2 = 277 and (1040 - 768) / 2 = 136.
        QTest::newRow("full HD") << QRect(0, 0, 1920, 1040) << QRect(277, 136, 1366, 768);
        QTest::newRow("exactly the laid-out size")
            << QRect(0, 0, 1366, 768) << QRect(0, 0, 1366, 768);
        // The axes are treated separately. The width is cut to 700 and starts at 0, while the
        // height keeps its 768 and is centred below the panel: 32 + (868 - 768) / 2 = 82.
        QTest::newRow("700 by 900, a panel at the top")
            << QRect(0, 32, 700, 868) << QRect(0, 82, 700, 768);
        // Both sides are too small, so the window takes the whole free area, and x stays at 1920
        // so that it opens on that screen and not on the first.
        QTest::newRow("1280 by 720, second screen to the right")
            << QRect(1920, 0, 1280, 680) << QRect(1920, 0, 1280, 680);
        // A null rectangle gives the full size at the origin instead of an empty window.
        QTest::newRow("no screen known") << QRect() << QRect(0, 0, 1366, 768);
    }
    void windowOpensWithinItsScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(shell::openingGeometry(available), expected);
    }

    void widthClassesSetFlagsAndSidebar_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("sidebarShown");
        QTest::addColumn<int>("contentOffset");
        for (const QString &lang : {QStringLiteral("tr"), QStringLiteral("ar")}) {
            // The row's tag is made of width and language, such as "992 ar", which keeps the
            // sixteen rows apart.
            const auto row = [&](int w, const char *flag, bool shown, int offset) {
                QTest::addRow("%d %s", w, qPrintable(lang))
                    << w << lang << QString::fromLatin1(flag) << shown << offset;
            };
            // The widths sit on both sides of each step. The class changes between 767 and 768 and
            // between 991 and 992; 575/576 and 1199/1200 are steps at which nothing may change.
            row(575, "mobile", false, 0);
            row(576, "mobile", false, 0);
            row(767, "mobile", false, 0);
            row(768, "tablet", false, 0);
            row(991, "tablet", false, 0);
            // 47 is the width of the narrow rail, which takes its room from the content. Below 992
            // the sidebar is away and the content starts at the edge.
            row(992, "desktop", true, 47);
            row(1199, "desktop", true, 47);
            row(1200, "desktop", true, 47);
        }
    }
    void widthClassesSetFlagsAndSidebar()
    {
        QFETCH(int, width);
        QFETCH(QString, language);
        QFETCH(QString, flag);
        QFETCH(bool, sidebarShown);
        QFETCH(int, contentOffset);
        // Set before the shell is built, since its direction is checked against this language.
        AppContext::instance().translationsLanguage = language;
        const bool rtl = language == QLatin1String("ar");
        ManagerHomePage home;
        resizeTo(home, width);
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        // All three flags are compared, so a flag left on from another width class fails as well.
        QCOMPARE(ShellFlags::isMobile, flag == QLatin1String("mobile"));
        QCOMPARE(ShellFlags::isTablet, flag == QLatin1String("tablet"));
        QCOMPARE(ShellFlags::isDesktop, flag == QLatin1String("desktop"));
        QCOMPARE(home.isRtl(), rtl);
        QCOMPARE(home.sidebarShown(), sidebarShown);
        // Kept to be compared again once the rail is widened. QRect::right() is the last column
        // inside the rectangle, hence the extra -1 in the mirrored sum: at 992 in Arabic the
        // content ends at column 944, and 992 - 944 - 1 = 47.
        const QRect content = home.contentNavigator()->geometry();
        // The content is offset from the start edge: the left in Turkish, the right in Arabic.
        QCOMPARE(rtl ? width - content.right() - 1 : content.left(), contentOffset);
        // The account tile names the club and the user only in the wide sidebar.
        auto *account = home.findChild<QLabel *>(QStringLiteral("clubAccount"));
        auto *user = home.findChild<QLabel *>(QStringLiteral("accountUserName"));
        auto *switcher = home.findChild<QToolButton *>(QStringLiteral("switchAccountButton"));
        QVERIFY(account && user && switcher);
        // True only if club, user name and the switcher's text all agree with the argument.
        // tileNamed(false) is thus stricter than !tileNamed(true): it fails when even one of the
        // three still shows.
        const auto tileNamed = [&](bool named) {
            return account->isVisible() == named && user->isVisible() == named &&
                   switcher->text().isEmpty() == !named;
        };
        if (sidebarShown) {
            // The width is polled because it may reach its final value only after further events.
            QTRY_COMPARE_WITH_TIMEOUT(home.sidebar()->width(), 47, 2000);
            QCOMPARE(rtl ? width - home.sidebar()->geometry().right() - 1 : home.sidebar()->x(), 0);
            QVERIFY(tileNamed(false));
            // Hovering widens it to 200 over the content; leaving narrows it again.
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            // The events are sent straight to the sidebar, so the result does not hang on where
            // the real pointer is.
            QCoreApplication::sendEvent(home.sidebar(), &enter);
            QTRY_VERIFY_WITH_TIMEOUT(!home.templates().leftNavSmall(), 2000);
            QTRY_COMPARE_WITH_TIMEOUT(home.sidebar()->width(), 200, 2000);
            QCOMPARE(rtl ? width - home.sidebar()->geometry().right() - 1 : home.sidebar()->x(), 0);
            // The content must not move or shrink: the widened rail lies over it.
            QCOMPARE(home.contentNavigator()->geometry(), content);
            QVERIFY(tileNamed(true));
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(home.sidebar(), &leave);
            QTRY_COMPARE_WITH_TIMEOUT(home.sidebar()->width(), 47, 2000);
            QVERIFY(tileNamed(false));
        } else {
            // The menu button opens the sidebar at 200, expanded, at the start edge.
            home.templates().setLeftNavMobileToogle();
            // Checked without waiting: the sidebar counts as shown as soon as the toggle returns,
            // and only its width may take time.
            QVERIFY(home.sidebarShown());
            QTRY_COMPARE_WITH_TIMEOUT(home.sidebar()->width(), 200, 2000);
            QCOMPARE(rtl ? width - home.sidebar()->geometry().right() - 1 : home.sidebar()->x(), 0);
            QVERIFY(!home.leftNav()->button(QStringLiteral("anasayfa"))->isCollapsed());
            QVERIFY(tileNamed(true));
        }
    }

    // A user name longer than the widened rail's tile is elided to the tile and read whole in
    // its tooltip; a short one is shown as it is, with no tooltip.
    void railUserNameElidesWithItsTooltip()
    {
        // Far wider than a rail of 200 can show, while "ayse" below fits with room to spare.
        const QString longName = QStringLiteral("mehmet.karaosmanoglu.yonetici@kadikoymerkez");
        for (const QString &name : {longName, QStringLiteral("ayse")}) {
            AppContext::instance().currentAccount = core::AccountModel(
                QStringLiteral("12345"), QDateTime::currentDateTime(), QString(),
                core::ServerRecord(QStringLiteral("_User"),
                                   QJsonObject{{QStringLiteral("username"), name}}));
            // A new shell for each name, built after the account is set, so the tile starts out
            // with that name.
            ManagerHomePage home;
            resizeTo(home, 1366);
            home.show();
            QVERIFY(QTest::qWaitForWindowExposed(&home));
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QCoreApplication::sendEvent(home.sidebar(), &enter);
            QTRY_COMPARE_WITH_TIMEOUT(home.sidebar()->width(), 200, 2000);
            auto *user = home.findChild<QLabel *>(QStringLiteral("accountUserName"));
            QVERIFY(user);
            QTRY_VERIFY(user->isVisible());
            // The room inside the label's margins, measured once the rail is wide; the text as
            // shown has to fit into it.
            const int room = user->contentsRect().width();
            QTRY_VERIFY2(user->fontMetrics().horizontalAdvance(user->text()) <= room,
                         qPrintable(user->text()));
            // Text that fits its label could still be cut off if the label itself ran past the
            // rail, so the label's rectangle is checked in the sidebar's coordinates too.
            QVERIFY(home.sidebar()->rect().contains(
                QRect(user->mapTo(home.sidebar(), QPoint()), user->size())));
            if (name == longName) {
                QVERIFY(user->text() != name);
                QCOMPARE(user->toolTip(), name);
                testsupport::saveRender(&home, QStringLiteral("rail_user_name_1366"));
            } else {
                QCOMPARE(user->text(), name);
                QVERIFY(user->toolTip().isEmpty());
            }
        }
        // The account lives in the shared context and would otherwise show up in the cases that
        // follow.
        AppContext::instance().currentAccount.reset();
    }

    void pageKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // Both modules declare "uyeler" with a page; the one registered first is opened. The
        // shell's key is the entry's key with "extra-" in front.
        QTest::newRow("first module wins") << "extra-uyeler"
                                           << "firstPage";
        // The first module's "nopage" has no builder, so the search goes on to the second module's
        // entry with the same key.
        QTest::newRow("entry without page passed over") << "extra-nopage"
                                                        << "secondNoPage";
        // Without the "extra-" prefix the key is not taken for a module's entry, even though a
        // module declares "uyeler".
        QTest::newRow("bare key") << "uyeler"
                                  << "notYetAvailable";
        QTest::newRow("unknown key") << "extra-yok"
                                     << "notYetAvailable";
        QTest::newRow("settings") << "ayarlar"
                                  << "tumIslemler";
        QTest::newRow("home without a home module") << "anasayfa"
                                                    << "notYetAvailable";
    }
    void pageKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // Replaces the builder of the settings page with a marked label, so the case checks which
        // builder the key leads to and not the page's content.
        AppContext::instance().getTumIslemlerPage = [] {
            return named(QStringLiteral("tumIslemler"));
        };
        ManagerHomePage home;
        home.selectPage(key);
        // The navigator's top page is a holder around the built page, so the page is looked for
        // among its children.
        QWidget *holder = home.contentNavigator()->topPage();
        QVERIFY(holder->findChild<QWidget *>(expected));
        if (expected == QLatin1String("notYetAvailable"))
            QCOMPARE(holder->findChild<QLabel *>(expected)->text(),
                     Lang::txt(QStringLiteral("bolum_henuz_hazir_degil")));
    }

    void homeComesFromTheFirstModuleDeclaringIt()
    {
        // The first module keeps home at false and has to be passed over. The flag is set before
        // the shell is built, because the shell opens on its home page without any selectPage().
        m_second->home = true;
        ManagerHomePage home;
        QVERIFY(home.contentNavigator()->topPage()->findChild<QLabel *>(
            QStringLiteral("homeOf_second")));
    }

    void choosingAnEntryClosesPushedPages()
    {
        ManagerHomePage home;
        resizeTo(home, 1366);
        auto *nav = home.contentNavigator();
        // push() returns a task for the page's result. The tasks are collected and not awaited, so
        // the three pages end up on top of one another.
        std::vector<QCoro::Task<QVariant>> pushed;
        for (int i = 0; i < 3; ++i)
            pushed.push_back(nav->push(new QWidget));
        // The page the shell opened with plus the three pushed ones.
        QCOMPARE(nav->depth(), 4);
        QTest::mouseClick(home.leftNav()->button(QStringLiteral("extra-chat")), Qt::LeftButton);
        // The entry's page takes the place of the whole stack instead of going on top of it, which
        // would give 2 or 5.
        QCOMPARE(nav->depth(), 1);
        QVERIFY(nav->topPage()->findChild<QLabel *>(QStringLiteral("chatPage")));
        QVERIFY(home.leftNav()->button(QStringLiteral("extra-chat"))->isSelected());
        QVERIFY(!home.leftNav()->button(QStringLiteral("anasayfa"))->isSelected());
    }

    // The menu button's glyph is drawn only while the button shows: a shell started at desktop
    // width and narrowed to a phone's must still show it, and the close glyph once open.
    void menuButtonShowsItsGlyphOnceNarrowed()
    {
        ManagerHomePage home;
        resizeTo(home, 1366);
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        auto *menu = home.findChild<QPushButton *>(QStringLiteral("menuButton"));
        QVERIFY(menu);
        QVERIFY(!menu->isVisible());
        resizeTo(home, 575);
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 2000);
        QVERIFY(!menu->icon().isNull());
        // The glyphs are compared as rendered images, since QIcon has no comparison of its own.
        // This one is the reference for both toggles below.
        const QImage closed = menu->icon().pixmap(28).toImage();
        home.templates().setLeftNavMobileToogle();
        QTRY_VERIFY_WITH_TIMEOUT(menu->icon().pixmap(28).toImage() != closed, 2000);
        home.templates().setLeftNavMobileToogle();
        QTRY_COMPARE_WITH_TIMEOUT(menu->icon().pixmap(28).toImage(), closed, 2000);
    }

    void narrowingPutsTheRightPanelAwayOnlyAtPhoneWidth_data()
    {
        QTest::addColumn<int>("narrowTo");
        QTest::addColumn<bool>("shown");
        // 800 falls in the tablet class and 700 in the phone class, so the two rows lie on either
        // side of 768.
        QTest::newRow("md keeps it") << 800 << true;
        QTest::newRow("sm puts it away") << 700 << false;
    }
    // Phone width once closed the panel for good (and saved that as the user's choice): after
    // narrowing to 700 and widening again it stayed hidden until its switch was pressed. It
    // comes back once the width allows, and stays closed only when the user closed it.
    void narrowingPutsTheRightPanelAwayOnlyAtPhoneWidth()
    {
        QFETCH(int, narrowTo);
        QFETCH(bool, shown);
        // The item is set before the shell is built. Its first builder makes the small "R" label
        // and its second the panel's content.
        m_first->right = {RightBarItem{
            QStringLiteral("r"), [](Context) { return new QLabel(QStringLiteral("R")); },
            [](Context) { return named(QStringLiteral("rightContent")); }}};
        ManagerHomePage home;
        resizeTo(home, 1920);
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        QVERIFY(home.rightPanel());
        // At desktop width the rail and the panel both take their room from the content: 1920 - 47
        // - 250 = 1623.
        QCOMPARE(home.contentNavigator()->width(), 1920 - 47 - 250);
        resizeTo(home, narrowTo);
        // rightPanel() is null while the panel is put away.
        QTRY_COMPARE_WITH_TIMEOUT(bool(home.rightPanel()), shown, 2000);
        // The user's choice is held apart from what is on screen: rightNav() stays true even when
        // the width hides the panel, and nothing is written to the preferences. Widening relies on
        // this to bring the panel back.
        QVERIFY(home.templates().rightNav());
        QVERIFY(!AppContext::instance().preferences().contains(QStringLiteral("right_bar")));
        if (shown)
            QCOMPARE(home.contentNavigator()->width(), narrowTo); // laid over the content
        resizeTo(home, 1366);
        QTRY_VERIFY_WITH_TIMEOUT(home.rightPanel(), 2000);
        QCOMPARE(home.contentNavigator()->width(), 1366 - 47 - 250);
    }

    // The sidebar lies over the right panel, which lies over the content. A relayout that leaves
    // them where they are paints neither again: raising each in turn moved the other in the
    // stack on every relayout, and a widget that moves there is painted again whole.
    void relayoutInPlacePaintsNothingAgain()
    {
        m_first->right = {RightBarItem{
            QStringLiteral("r"), [](Context) { return new QLabel(QStringLiteral("R")); },
            [](Context) { return named(QStringLiteral("rightContent")); }}};
        ManagerHomePage home;
        resizeTo(home, 1366);
        home.show();
        QVERIFY(testsupport::laidOut(&home));
        QVERIFY(home.rightPanel());
        // Counting starts after the first layout and paint, which would otherwise be included.
        const testsupport::PaintCounter paints;
        // resize() to the size a widget already has sends no event, so one with equal old and new
        // sizes is sent by hand to force a relayout.
        QResizeEvent same(home.size(), home.size());
        QCoreApplication::sendEvent(&home, &same);
        // Handling a posted event may post another, such as a layout request leading to an update,
        // so the queue is emptied several times before the counts are read.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::sendPostedEvents();
        QCOMPARE(paints.count(home.sidebar()), 0);
        QCOMPARE(paints.count(home.rightPanel()), 0);
        // Qt keeps sibling widgets in stacking order in children(), the topmost last. The sidebar
        // must be last and the right panel directly below it.
        const QObjectList stack = home.sidebar()->parentWidget()->children();
        QCOMPARE(stack.constLast(), home.sidebar());
        QCOMPARE(stack.indexOf(home.rightPanel()), stack.size() - 2);
    }

    // At phone width the switch opens the panel that the width put away; closing it there is the
    // user's choice, which widening keeps and the preference stores.
    void rightPanelClosedAtPhoneWidthStaysClosed()
    {
        m_first->right = {RightBarItem{
            QStringLiteral("r"), [](Context) { return new QLabel(QStringLiteral("R")); },
            [](Context) { return named(QStringLiteral("rightContent")); }}};
        ManagerHomePage home;
        resizeTo(home, 1366);
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        // Here the width puts the panel away, not the user; the two clicks that follow are what
        // make it a choice.
        resizeTo(home, 700);
        QTRY_VERIFY_WITH_TIMEOUT(!home.rightPanel(), 2000);
        auto *toggle = home.appBar()->findChild<QPushButton *>(QStringLiteral("rightPanelSwitch"));
        QVERIFY(toggle);
        toggle->click();
        QTRY_VERIFY_WITH_TIMEOUT(home.rightPanel(), 2000);
        // Looked up again, so the case does not rely on the bar keeping the same button once the
        // panel has opened.
        toggle = home.appBar()->findChild<QPushButton *>(QStringLiteral("rightPanelSwitch"));
        toggle->click();
        QTRY_VERIFY_WITH_TIMEOUT(!home.rightPanel(), 2000);
        QCOMPARE(AppContext::instance().preferences().value(QStringLiteral("right_bar")).toBool(),
                 false);
        resizeTo(home, 1366);
        // Nothing is expected to change, so there is no condition to wait for. The events are run
        // first so that a panel coming back would be noticed.
        QCoreApplication::processEvents();
        QVERIFY(!home.rightPanel());
        QVERIFY(!home.templates().rightNav());
    }

    // The narrow rail's headings were shorter than the widened rail's, so widening the rail under
    // the pointer put another entry there: the "Dersler" icon opened "Rutin Dersler". Both forms
    // are one list with the same rows and the same scroll position.
    void railEntryUnderThePointerOpensThatEntry_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("widen");
        for (const char *lang : {"tr", "ar"}) {
            QTest::addRow("narrow %s", lang) << QString::fromLatin1(lang) << false;
            QTest::addRow("wide %s", lang) << QString::fromLatin1(lang) << true;
        }
    }
    void railEntryUnderThePointerOpensThatEntry()
    {
        QFETCH(QString, language);
        QFETCH(bool, widen);
        AppContext::instance().translationsLanguage = language;
        // Unlike entry(), the title differs from the key, so headings can vary in length while
        // their keys stay unique.
        const auto heading = [](const QString &key, const QString &title) {
            AppModuleNavButonModel model{title, QStringLiteral("menu"), key};
            model.isTitle = true;
            return model;
        };
        QStringList keys;
        QList<AppModuleNavButonModel> nav;
        // Three sections of one heading and three entries: twelve rows, of which the nine entries
        // go into keys to be clicked. Any difference in heading height between the two forms would
        // add up towards the last section.
        for (int section = 0; section < 3; ++section) {
            // A blank heading, a short one and one far wider than the narrow rail.
            const QString titles[] = {QStringLiteral("para"), QStringLiteral(" "),
                                      QStringLiteral("Sicak Satis ve Diger Islemler")};
            nav << heading(QStringLiteral("h%1").arg(section), titles[section]);
            for (int row = 0; row < 3; ++row) {
                const QString key = QStringLiteral("e%1_%2").arg(section).arg(row);
                nav << entry(key, QStringLiteral("page_") + key);
                keys << key;
            }
        }
        m_first->nav = nav;
        m_second->nav.clear();
        // The navigation was already built in init() from the old lists, so it has to be built
        // again before the shell reads it.
        ModuleNavManager::initMainNav();

        ManagerHomePage home;
        home.resize(1366, 500); // short enough for the list to scroll
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        QTRY_COMPARE_WITH_TIMEOUT(home.sidebar()->width(), 47, 2000);
        QScrollBar *scroll = home.navigationScroll()->verticalScrollBar();
        QTRY_VERIFY_WITH_TIMEOUT(scroll->maximum() > 0, 2000);
        for (const QString &key : std::as_const(keys)) {
            shell::LeftNavButton *icon = home.leftNav()->button(QStringLiteral("extra-") + key);
            QVERIFY(icon);
            // With no margins the list scrolls just far enough, so an entry may end up at the very
            // edge of the view, where a small shift would already put another row under the
            // pointer.
            home.navigationScroll()->ensureWidgetVisible(icon, 0, 0);
            QCoreApplication::processEvents();
            const int scrolled = scroll->value();
            // The narrow list fits the rail: its icons sit in the rail's middle, not cut off.
            QVERIFY2(home.sidebar()->rect().contains(
                         QRect(icon->mapTo(home.sidebar(), QPoint(0, 0)), icon->size())),
                     qPrintable(key));
            // Taken in screen coordinates while the rail is narrow and used unchanged after
            // widening, as a pointer that stays still would be.
            const QPoint pointer = icon->mapToGlobal(icon->rect().center());
            if (widen) {
                QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(pointer));
                QCoreApplication::sendEvent(home.sidebar(), &enter);
                QTRY_COMPARE_WITH_TIMEOUT(home.sidebar()->width(), 200, 2000);
                QCoreApplication::processEvents();
                QCOMPARE(scroll->value(), scrolled);
            }
            // childAt() returns the innermost widget at that point, which may be a part of a
            // button, so the loop climbs until it meets the button or runs out of parents.
            QWidget *hit = home.sidebar()->childAt(home.sidebar()->mapFromGlobal(pointer));
            while (hit && !qobject_cast<shell::LeftNavButton *>(hit))
                hit = hit->parentWidget();
            QVERIFY2(hit, qPrintable(key));
            QCOMPARE(static_cast<shell::LeftNavButton *>(hit)->isCollapsed(), !widen);
            // The click goes to whatever was found under the pointer, not to the icon remembered
            // from above; otherwise a shifted row would go unnoticed.
            QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFromGlobal(pointer));
            QVERIFY2(home.contentNavigator()->topPage()->findChild<QLabel *>(
                         QStringLiteral("page_") + key),
                     qPrintable(key));
            // Narrows the rail again, because the next key measures its icon in the narrow form.
            if (widen) {
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(home.sidebar(), &leave);
                QTRY_COMPARE_WITH_TIMEOUT(home.sidebar()->width(), 47, 2000);
            }
        }
    }

    // A page of a later version named itself twice: in its title bar and again as the heading of
    // the note under it, which read as a doubled title bar. The bar (its own or the frame's)
    // names it; the note does not repeat it.
    void notBuiltPageNamesItsTitleOnce_data()
    {
        QTest::addColumn<bool>("ownAppBar");
        QTest::addColumn<int>("titlesShown");
        QTest::newRow("own app bar") << true << 1;
        // Without a bar of its own the page must not show the title at all, since the frame's bar
        // does.
        QTest::newRow("in the frame's bar") << false << 0;
    }
    void notBuiltPageNamesItsTitleOnce()
    {
        QFETCH(bool, ownAppBar);
        QFETCH(int, titlesShown);
        const QString title = QStringLiteral("Alım Raporu");
        std::unique_ptr<QWidget> page(shell::notBuiltPage(title, ownAppBar, QStringLiteral("p")));
        page->resize(900, 600);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        int shown = 0;
        // Labels and buttons are counted when their text is exactly the title. isVisible() needs
        // the page to be on screen, which is why it was shown first; hidden widgets do not count.
        for (const QWidget *child : page->findChildren<QWidget *>()) {
            if (!child->isVisible())
                continue;
            if (const auto *label = qobject_cast<const QLabel *>(child))
                shown += label->text() == title ? 1 : 0;
            else if (const auto *button = qobject_cast<const QAbstractButton *>(child))
                shown += button->text() == title ? 1 : 0;
        }
        QCOMPARE(shown, titlesShown);
        QVERIFY(page->findChild<QLabel *>(QStringLiteral("notYetAvailable"))->isVisible());
        // Still the page's title for whoever reads it.
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("notBuiltTitle"))->text(), title);
    }

    void badges_data()
    {
        QTest::addColumn<QString>("badge");
        QTest::addColumn<int>("expected");
        QTest::newRow("twelve") << "12" << 12;
        // -1 stands for an entry without a badge, which is not the same as a badge of 0.
        QTest::newRow("zero shows none") << "0" << -1;
    }
    void badges()
    {
        QFETCH(QString, badge);
        QFETCH(int, expected);
        // The page gets plain pointers to these three, so they are declared before it and outlive
        // it.
        MenuNotifier menu;
        SelectedPageNotifier selection;
        tmpl::TemplateNotifier templates;
        // Set before the page is built, so the page has to pick up the present value and cannot
        // rely on a later change.
        menu.setMenuBadge(badge);
        for (bool collapsed : {true, false}) {
            shell::LeftNavPage page(collapsed, {}, &menu, &selection, &templates);
            auto *chat = page.button(QStringLiteral("extra-chat"));
            QVERIFY(chat);
            QCOMPARE(chat->badge().value_or(-1), expected);
            // The badge belongs to the chat entry alone.
            QCOMPARE(page.button(QStringLiteral("extra-uyeler"))->badge().has_value(), false);
        }
    }

    void settingsEntryOnlyWithAVisibleOperation()
    {
        MenuNotifier menu;
        SelectedPageNotifier selection;
        tmpl::TemplateNotifier templates;
        {
            // "uyeler" and "nopage" are each declared by both modules and still appear once. Home
            // comes first, then the entries in the order of their first declaration, then
            // settings.
            shell::LeftNavPage page(false, {}, &menu, &selection, &templates);
            // The navigation map holds one entry per key.
            QCOMPARE(page.pageKeys(), (QStringList{"anasayfa", "extra-uyeler", "extra-chat",
                                                   "extra-nopage", "ayarlar"}));
        }
        // Hides the only operation there is. The page is then built anew, and the divider has to
        // go together with the entry.
        m_first->ops.first().isHide = [] { return true; };
        shell::LeftNavPage page(false, {}, &menu, &selection, &templates);
        QVERIFY(!page.button(QStringLiteral("ayarlar")));
        QVERIFY(!page.findChild<QWidget *>(QStringLiteral("settingsDivider")));
    }
    void favouritesAndCollapsedSectionsSurviveReopening()
    {
        AppModuleTumGroupModel group{QStringLiteral("Tanımlar"), QStringLiteral("g")};
        auto *module = m_first;
        // A second operation in the same group, so that starring "op2" can be told apart from
        // starring the whole group.
        module->ops.append(
            AppModuleTumIslemButonModel{.groupKey = QStringLiteral("g"),
                                        .title = QStringLiteral("op2"),
                                        .builder = [](Context) { return new QWidget; }});
        // Declares the group "g" that the operations name as their groupKey; the section
        // "section_group_g" is looked up by that key.
        struct Groups final : AppModule
        {
            QString moduleName() const override { return QStringLiteral("groups"); }
            QList<AppModuleTumGroupModel> tumIslemButtonGrubu() const override
            {
                return {AppModuleTumGroupModel{QStringLiteral("Tanımlar"), QStringLiteral("g")}};
            }
        };
        ModuleManager::append(std::make_unique<Groups>());
        // Finds the star of a titled tile within one section, because a favourite is shown in its
        // group and among the favourites alike. The section must exist; a title that is not there
        // gives null. The casts give both returns the same type, which the lambda needs.
        const auto star = [](shell::CoreTumIslemlerPage &page, const QString &section,
                             const QString &title) {
            for (auto *tile :
                 page.findChild<QWidget *>(section)->findChildren<shell::CoreTumIslemItem *>())
                if (tile->button().title == title)
                    return static_cast<QAbstractButton *>(tile->star());
            return static_cast<QAbstractButton *>(nullptr);
        };
        {
            // Lives in its own block, so it is gone before the page is opened again and nothing
            // can carry over through the object itself.
            shell::CoreTumIslemlerPage page;
            QVERIFY(page.findChild<QWidget *>(QStringLiteral("section_group_g")));
            QVERIFY(!page.findChild<QWidget *>(QStringLiteral("section_ayar_favoriler")));
            QSignalSpy changed(&page.notifier(), &ChangeNotifier::changed);
            // The star rebuilds the list it sits in and outlives its own click.
            QPointer<QAbstractButton> tapped(
                star(page, QStringLiteral("section_group_g"), QStringLiteral("op2")));
            tapped->click();
            QVERIFY(tapped);
            // The page is never shown, so isVisible() would be false for everything; isVisibleTo()
            // tells whether the old star would show if the page did.
            QVERIFY(!tapped->isVisibleTo(&page));
            QTRY_VERIFY_WITH_TIMEOUT(
                page.findChild<QWidget *>(QStringLiteral("section_ayar_favoriler")), 2000);
            // Fetched again, since the rebuilt list has a new star, and that one carries the
            // favourite mark.
            QVERIFY(star(page, QStringLiteral("section_group_g"), QStringLiteral("op2"))
                        ->property("favorite")
                        .toBool());
            // Collapsing the search section hides the field, which keeps its text.
            page.searchField()->setText(QStringLiteral("zzz"));
            page.findChild<QWidget *>(QStringLiteral("section_ayar_arama"))
                ->findChild<QAbstractButton *>(QStringLiteral("sectionToggle"))
                ->click();
            QTRY_VERIFY_WITH_TIMEOUT(!page.searchField()->isVisibleTo(&page), 2000);
            QCOMPARE(page.searchField()->text(), QStringLiteral("zzz"));
        }
        shell::CoreTumIslemlerPage reopened;
        // The collapsed state is asked of the class, not of a page, and so outlasts the first
        // page.
        QVERIFY(shell::CoreTumIslemlerPage::isCollapsed(QStringLiteral("ayar_arama")));
        // While its section is collapsed the field exists but sits in no parent, so it is not part
        // of the page's widget tree.
        QVERIFY(!reopened.searchField()->parent());
        auto *favourites = reopened.findChild<QWidget *>(QStringLiteral("section_ayar_favoriler"));
        QVERIFY(favourites);
        const auto tiles = favourites->findChildren<shell::CoreTumIslemItem *>();
        // Exactly one tile: "op" was not starred, and "op2" is listed once.
        QCOMPARE(tiles.size(), 1);
        QCOMPARE(tiles.first()->button().title, QStringLiteral("op2"));
    }
};

// Supplies main() with the QApplication that widgets need. The include after it must follow the
// class, because it holds the meta-object code for a Q_OBJECT class defined in a source file.
QTEST_MAIN(TstShell)
#include "tst_shell.moc"
