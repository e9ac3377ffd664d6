// The module home frame: permission check, menu hooks of other modules, the responsive spans
// with the right-panel rule, the title block, navigation entries, accordions and the
// not-authorised placeholder body.
#include "core/app_context.h"
#include "core/module/module_manager.h"
#include "core/notifier/app_notifiers.h"
#include "core/page/navigator.h"
#include "core/session/account_model.h"
#include "page/page_mixin.h"
#include "shell/app_root.h"
#include "shell/core_page.h"
#include "support/signed_in_app.h"
#include "template/theme/theme_notifier.h"
#include "widget/button/page_nav_button.h"
#include "widget/display/network_image.h"
#include "widget/display/shrink_label.h"
#include "widget/theme_fixture.h"

#include <QLabel>
#include <QtTest>

using namespace core;
using shell::AccordionMenu;
using shell::CorePage;
using shell::CorePageNavItem;
using testsupport::signInLocally;
using testsupport::Staff;

namespace {

// Builds real CorePage frames and checks what a user would find in them: which widgets exist,
// where they sit and what a press does. args() fills a CorePageArgs whose builders return widgets
// with fixed object names, and the tests look those names up and measure positions inside the
// navigation card. Entries from other modules come from HookModule objects handed to
// ModuleManager, which is shared state, as are the signed-in account and the preferences. A test
// therefore sets up modules, account and notifiers first and constructs its page last. init() and
// cleanup() put a theme and a local sign-in around every data row.
class HookModule final : public AppModule
{
public:
    explicit HookModule(QString name)
        : m_name(std::move(name))
    {}
    QString moduleName() const override { return m_name; }
    QList<PageHookButton> menuKancalari() const override { return hooks; }

    // Public so that a test can fill it before the module is moved into ModuleManager; after the
    // move the test's own pointer is empty.
    QList<PageHookButton> hooks;

private:
    QString m_name;
};

// Makes one menu entry that the module named in the arguments is to show on the given page. The
// page builder captures the title by value because it runs only when the entry is pressed, long
// after this function has returned.
PageHookButton hook(const QString &module, const QString &page, const QString &title,
                    bool hidden = false)
{
    PageHookButton button{module, page, title, QStringLiteral("person"), [title](Context) {
                              auto *page = new QLabel(title);
                              page->setObjectName(QStringLiteral("hookPage"));
                              return page;
                          }};
    // The frame asks a predicate and not a stored flag, so the value is captured by copy to stay
    // valid for the entry's lifetime.
    button.isHide = [hidden] { return hidden; };
    return button;
}

// The label doubles as the object name, which is how the tests find an entry again with findChild.
// The button is created without a parent, so whoever receives it has to place it in a layout or a
// parent widget.
QWidget *navButton(const QString &label)
{
    auto *button = new widget::SPageNavButton(label, {}, [](bool, const QString &) {});
    button->setObjectName(label);
    return button;
}

// Counts the builder calls, so that a refused user is shown to build nothing.
struct BuildCounter
{
    int navigation = 0;
    int body = 0;
};

// Gives a complete set of arguments that a test may then change field by field. Without a
// permission key the page asks for no particular right, and with an empty counter the builders
// simply do not count. The builders hold the counter through a shared pointer, so copies of the
// arguments still add to the same numbers.
CorePageArgs args(const QString &module, std::shared_ptr<BuildCounter> counter = {},
                  std::optional<QString> permissionKey = {})
{
    CorePageArgs a;
    a.moduleName = module;
    a.pageKey = QStringLiteral("home");
    a.title = QStringLiteral("Müşteriler");
    a.permissionKey = std::move(permissionKey);
    // Each call creates new buttons, so a second run of the builder would show up as a count of 2.
    a.navigation = [counter](Context) {
        if (counter)
            ++counter->navigation;
        return QList<QWidget *>{navButton(QStringLiteral("own1")),
                                navButton(QStringLiteral("own2"))};
    };
    a.body = [counter](Context, BranchSelectorKey) -> QWidget * {
        if (counter)
            ++counter->body;
        auto *body = new QLabel(QStringLiteral("body"));
        body->setObjectName(QStringLiteral("moduleBody"));
        body->setMinimumHeight(600);
        return body;
    };
    return a;
}

// Gives the widget's top edge in the ancestor's coordinates, so entries nested at different depths
// can be compared. The ancestor must really be a parent, direct or not, of the widget, as mapTo
// requires.
int topIn(QWidget *widget, QWidget *ancestor)
{
    return widget->mapTo(ancestor, QPoint(0, 0)).y();
}

} // namespace

// Qt Test runs the private slots on one instance, and a slot ending in _data supplies the rows for
// the slot it is named after. Members therefore survive from row to row unless init() or cleanup()
// replaces them.
class TstCorePage : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;

private slots:
    // Runs before every row. Tests that say nothing about rights work with this administrator;
    // pageMixinBuildsTheFrame depends on it, because its page does ask for a permission key.
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        signInLocally(Staff::admin());
    }
    void cleanup()
    {
        // Widgets released with deleteLater() are destroyed here, while the theme still exists.
        // Resetting the theme first would leave them to be destroyed after it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_theme.reset();
    }

    // The expected titles leave out two of the hooks registered below: the one for the page
    // "liste" and the one that reports itself hidden. Their absence is checked because the whole
    // list is compared.
    void hooksFollowTheModulesOwnEntries_data()
    {
        QTest::addColumn<QString>("frameModule");
        QTest::addColumn<QStringList>("hookTitles");
        QTest::newRow("customer home gets its hooks, in registry order")
            << "musteri" << QStringList{"Antrenörlerden", "Ödemelerden"};
        QTest::newRow("another module's home gets only its own")
            << "finans" << QStringList{"Finans kancası"};
        QTest::newRow("a module nobody hooks into") << "sms" << QStringList{};
    }
    void hooksFollowTheModulesOwnEntries()
    {
        QFETCH(QString, frameModule);
        QFETCH(QStringList, hookTitles);
        auto trainer = std::make_unique<HookModule>(QStringLiteral("stravon"));
        // Only the first of these three may appear on the customer home: the second has the right
        // module but another page, and the third has the right target but hides itself.
        trainer->hooks = {
            hook(QStringLiteral("musteri"), QStringLiteral("home"),
                 QStringLiteral("Antrenörlerden")),
            hook(QStringLiteral("musteri"), QStringLiteral("liste"), QStringLiteral("Başka sayfa")),
            hook(QStringLiteral("musteri"), QStringLiteral("home"), QStringLiteral("Gizli"), true)};
        auto finance = std::make_unique<HookModule>(QStringLiteral("finans"));
        finance->hooks = {
            hook(QStringLiteral("musteri"), QStringLiteral("home"), QStringLiteral("Ödemelerden")),
            hook(QStringLiteral("finans"), QStringLiteral("home"),
                 QStringLiteral("Finans kancası"))};
        // The order of these two calls is the order expected on screen, so "Antrenörlerden" comes
        // before "Ödemelerden". Both modules are appended again for every row, and the exact
        // comparison below holds only if the registry starts each row without leftovers.
        ModuleManager::append(std::move(trainer));
        ModuleManager::append(std::move(finance));

        // The frame is placed in a Navigator because pressing a hook opens a page on top of it,
        // which is measured through the navigator's depth.
        Navigator navigator(new CorePage(args(frameModule)));
        navigator.resize(1366, 768);
        navigator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&navigator));
        auto *page = qobject_cast<CorePage *>(navigator.topPage());
        QVERIFY(page);

        QStringList shown;
        // The cast is unchecked: it relies on a hook entry always wrapping a button derived from
        // PageNavButtonBase.
        for (CorePageNavItem *item : page->hookItems())
            shown.append(static_cast<widget::PageNavButtonBase *>(item->child())->label()->text());
        QCOMPARE(shown, hookTitles);
        // The steps below take the first hook, which does not exist for a module nobody hooks
        // into.
        if (hookTitles.isEmpty())
            return;

        // After the module's own entries, inside the navigation card.
        QWidget *card = page->navigationCard();
        // "own2" is the last entry args() creates, so its top is the position every hook has to
        // lie below.
        QWidget *lastOwn = card->findChild<QWidget *>(QStringLiteral("own2"));
        QVERIFY(lastOwn);
        int previous = topIn(lastOwn, card);
        for (CorePageNavItem *item : page->hookItems()) {
            QVERIFY(card->isAncestorOf(item));
            // Strictly greater, so two entries at the same height fail as well as two in the wrong
            // order.
            QVERIFY(topIn(item, card) > previous);
            previous = topIn(item, card);
        }

        // A press opens the hook's page over the frame.
        auto *first = page->hookItems().constFirst()->child();
        // The click goes to the wrapped button and not to the item around it, whose area also
        // includes the gap below the button.
        QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
        QTRY_COMPARE_WITH_TIMEOUT(navigator.depth(), 2, 2000);
        auto *opened = navigator.topPage()->findChild<QLabel *>(QStringLiteral("hookPage"));
        QVERIFY(opened);
        QCOMPARE(opened->text(), hookTitles.constFirst());
    }

    // Every row opens a page of the module "crm". The key "home" is matched as "crm-home" in the
    // user's authorities, "crm-full" covers it too, and administrators and managers need neither.
    void permission_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QString>("permissionKey"); // empty: none
        QTest::addColumn<bool>("denied");
        // Holds the full right for a different module instead of nothing at all, so the first row
        // also shows that "finans-full" does not open "crm". The last row uses the same user to
        // show that a page without a key lets them in.
        const QJsonObject noRights{
            {QStringLiteral("authorities"), QJsonObject{{QStringLiteral("finans-full"), true}}}};
        QTest::newRow("staff without the module's key") << noRights << "home" << true;
        QTest::newRow("staff with the key")
            << QJsonObject{{QStringLiteral("authorities"),
                            QJsonObject{{QStringLiteral("crm-home"), true}}}}
            << "home" << false;
        QTest::newRow("staff with the module's full permission")
            << QJsonObject{{QStringLiteral("authorities"),
                            QJsonObject{{QStringLiteral("crm-full"), true}}}}
            << "home" << false;
        QTest::newRow("administrator without any key")
            << QJsonObject{{QStringLiteral("isAdmin"), true}} << "home" << false;
        QTest::newRow("manager without any key")
            << QJsonObject{{QStringLiteral("isManager"), true}} << "home" << false;
        QTest::newRow("page without a key") << noRights << "" << false;
    }
    void permission()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(QString, permissionKey);
        QFETCH(bool, denied);
        // Replaces the administrator from init(), and must come before the page is constructed,
        // since the constructor already decides on the refusal.
        signInLocally(staff);
        auto counter = std::make_shared<BuildCounter>();
        CorePage page(
            args(QStringLiteral("crm"), counter,
                 permissionKey.isEmpty() ? std::nullopt : std::optional<QString>(permissionKey)));
        page.resize(1366, 768);
        page.show();
        QCOMPARE(page.permissionDenied(), denied);
        QWidget *refusal = page.findChild<QWidget *>(QStringLiteral("yetkisizIslem"));
        QCOMPARE(refusal != nullptr, denied);
        // A refused user gets neither the card nor the body: neither builder even runs.
        QCOMPARE(page.navigationCard() != nullptr, !denied);
        // Exactly one call is expected for an admitted user, so showing and resizing the page must
        // not run the builders a second time.
        QCOMPARE(counter->navigation, denied ? 0 : 1);
        QCOMPARE(counter->body, denied ? 0 : 1);
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("moduleBody")) != nullptr, !denied);
    }

    // The page has no permission key here, which would admit any signed-in staff member, yet
    // without an account it is still refused. It is never shown, so the refusal must be complete
    // once the constructor returns.
    void nobodySignedInIsRefused()
    {
        AppContext::instance().currentAccount.reset();
        CorePage page(args(QStringLiteral("crm")));
        QVERIFY(page.permissionDenied());
        QVERIFY(page.findChild<QWidget *>(QStringLiteral("yetkisizIslem")));
    }

    // The open panel matters only up to 1300 pixels: at 1290 it turns 2 and 10 into 3 and 9, while
    // at 1366 the spans equal those of a closed panel. At 900 the panel makes no difference, and
    // at 500 both parts take the full row.
    void spansFollowTheRightPanel_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("rightNavOpen");
        QTest::addColumn<int>("navigation");
        QTest::addColumn<int>("body");
        QTest::newRow("xs stacks") << 500 << true << 12 << 12;
        QTest::newRow("md, panel open") << 900 << true << 4 << 8;
        QTest::newRow("md, panel closed") << 900 << false << 4 << 8;
        QTest::newRow("lg, panel open") << 1100 << true << 4 << 8;
        QTest::newRow("lg, panel closed") << 1100 << false << 3 << 9;
        QTest::newRow("xl up to 1300, panel open") << 1290 << true << 3 << 9;
        QTest::newRow("xl above 1300, panel open") << 1366 << true << 2 << 10;
        QTest::newRow("xl, panel closed") << 1290 << false << 2 << 10;
    }
    void spansFollowTheRightPanel()
    {
        QFETCH(int, width);
        QFETCH(bool, rightNavOpen);
        QFETCH(int, navigation);
        QFETCH(int, body);
        // Declared before the page so that it exists when the page is built and is destroyed only
        // after it. The panel state is set before construction too, so the first layout already
        // uses it.
        shell::AppNotifiers notifiers;
        notifiers.templates().setRightNav(rightNavOpen);
        CorePage page(args(QStringLiteral("musteri")));
        page.resize(width, 768);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_COMPARE_WITH_TIMEOUT(page.navigationSegments(), navigation, 2000);
        QCOMPARE(page.bodySegments(), body);
        // The grid lays the card out at its span: a third of the row at 4 of 12, and so on.
        QWidget *card = page.navigationCard();
        const QWidget *row = card->parentWidget();
        // When stacked, each part fills a row of its own and the two spans would add up to 24, so
        // the sum is taken only for the side-by-side layouts.
        const int columns = navigation == 12 ? 12 : navigation + body;
        QCOMPARE(columns, 12);
        const QRect area = row->contentsRect().marginsRemoved(row->layout()->contentsMargins());
        // Twelve columns have eleven gaps of 15 between them. A row 1365 wide leaves 1200 after
        // the gaps, so a column is 100; a span of 4 then covers 4 columns and 3 inner gaps, 445 in
        // all. The tolerance of 2 below allows for rounding to whole pixels.
        const double column = (area.width() - 11 * 15) / 12.0;
        const double expected = navigation * column + (navigation - 1) * 15;
        QVERIFY2(qAbs(card->width() - expected) <= 2,
                 qPrintable(QStringLiteral("%1 vs %2").arg(card->width()).arg(expected)));
        QCOMPARE(card->y() <= page.body()->y(), true);

        // Closing or opening the panel changes the spans at once.
        notifiers.templates().setRightNav(!rightNavOpen);
        // The expected value is worked out from the width of the content widget, as the rule is
        // about the space available there and not about the window. The row that starts closed at
        // 1100, for example, goes from a span of 3 to 4 once the panel opens.
        const auto spans = CorePage::spansFor(CorePage::rightPanelCounts(
            !rightNavOpen, page.findChild<QWidget *>(QStringLiteral("corePageContent"))->width()));
        QTRY_COMPARE_WITH_TIMEOUT(page.navigationSegments(),
                                  spans.navigation.at(widget::widthClassOf(width)), 2000);
    }

    // The 1300 rule on its own: only the panel open and at most 1300 available counts.
    void rightPanelRule_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("lgSpan");
        QTest::newRow("open, 1300") << true << 1300 << 4;
        QTest::newRow("open, 1301") << true << 1301 << 3;
        QTest::newRow("closed, 1000") << false << 1000 << 3;
    }
    void rightPanelRule()
    {
        QFETCH(bool, open);
        QFETCH(int, available);
        QFETCH(int, lgSpan);
        // Both functions are static, so the rule is tested without a page. The lg span tells the
        // outcomes apart, 4 when the panel counts and 3 when it does not, which makes the step
        // from 1300 to 1301 visible.
        const auto spans = CorePage::spansFor(CorePage::rightPanelCounts(open, available));
        QCOMPARE(spans.navigation.at(widget::WidthClass::lg), lgSpan);
        QCOMPARE(spans.navigation.at(widget::WidthClass::lg) +
                     spans.body.at(widget::WidthClass::lg),
                 12);
    }

    void titleBlock_data()
    {
        QTest::addColumn<bool>("withSubTitle");
        QTest::newRow("title only") << false;
        QTest::newRow("with second title") << true;
    }
    void titleBlock()
    {
        QFETCH(bool, withSubTitle);
        CorePageArgs a = args(QStringLiteral("crm"));
        if (withSubTitle)
            a.subTitle = QStringLiteral("Müşteri ilişkileri");
        CorePage page(a);
        page.resize(1366, 768);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QWidget *card = page.navigationCard();
        auto *title = card->findChild<widget::ShrinkLabel *>(QStringLiteral("corePageTitle"));
        auto *subTitle = card->findChild<widget::ShrinkLabel *>(QStringLiteral("corePageSubTitle"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("Müşteriler"));
        QCOMPARE(subTitle != nullptr, withSubTitle);
        // The lowest widget of the title block, from which the gap is measured. With a title at 20
        // and 30 high, the second title must start at 50; if that one is 20 high, the first entry
        // starts at 85.
        QWidget *above = withSubTitle ? static_cast<QWidget *>(subTitle) : title;
        QWidget *firstEntry = card->findChild<QWidget *>(QStringLiteral("own1"));
        // The gap of 15 sits right under the title block.
        QCOMPARE(topIn(firstEntry, card) - (topIn(above, card) + above->height()), 15);
        if (withSubTitle)
            QCOMPARE(topIn(subTitle, card), topIn(title, card) + title->height());
    }

    void navItemHidesByPredicate()
    {
        bool hidden = true;
        CorePageArgs a = args(QStringLiteral("crm"));
        // Replaces the builder from args(). The flag is captured by reference so that the test can
        // change it later; it is declared before the page and so outlives the predicates that read
        // it.
        a.navigation = [&hidden](Context) {
            return QList<QWidget *>{new CorePageNavItem(navButton(QStringLiteral("maybe")),
                                                        [&hidden] { return hidden; }),
                                    new CorePageNavItem(navButton(QStringLiteral("always")))};
        };
        shell::AppNotifiers notifiers;
        CorePage page(a);
        page.resize(1366, 768);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The items come back in the order in which the builder returned them.
        auto *maybe = qobject_cast<CorePageNavItem *>(page.navigationItems().at(0));
        auto *always = qobject_cast<CorePageNavItem *>(page.navigationItems().at(1));
        QVERIFY(!maybe->isVisible());
        QVERIFY(always->isVisible());
        // A shown entry carries a gap of 15 under its child.
        QCOMPARE(always->height(), always->child()->height() + 15);
        // The predicate is asked again when the frame rebuilds.
        hidden = false;
        // Changing the flag alone does nothing; switching the right panel is what makes the frame
        // rebuild. The old pointer is used again afterwards, so the rebuild has to keep the
        // existing items and not replace them.
        notifiers.templates().setRightNav(!notifiers.templates().rightNav());
        QTRY_VERIFY_WITH_TIMEOUT(maybe->isVisible(), 2000);
    }

    void accordionStartsFromItsFlag_data()
    {
        QTest::addColumn<int>("flag"); // -1: absent
        QTest::addColumn<bool>("open");
        QTest::newRow("flag absent") << -1 << false;
        QTest::newRow("flag true") << 1 << true;
        QTest::newRow("flag false") << 0 << false;
    }
    void accordionStartsFromItsFlag()
    {
        QFETCH(int, flag);
        QFETCH(bool, open);
        // One int column carries three states: -1 becomes an empty optional, 0 becomes false and 1
        // becomes true. An empty optional must behave like false.
        const std::optional<bool> initiallyOpen =
            flag < 0 ? std::nullopt : std::optional<bool>(flag == 1);
        int pressed = 0;
        // The predicate of an accordion item answers whether it is visible, so returning false
        // hides it. This is the reverse of the predicates given to CorePageNavItem and to hooks,
        // where true hides.
        QList<widget::AccordionMenuItem> items{
            {QStringLiteral("Birinci"), {}, [&pressed] { ++pressed; }},
            {QStringLiteral("Gizli"), {}, {}, [] { return false; }},
            {QStringLiteral("İkinci"), {}, {}}};
        QWidget host;
        auto *column = new QVBoxLayout(&host);
        auto *accordion = new AccordionMenu(QStringLiteral("Grup"), {}, {}, items, initiallyOpen);
        column->addWidget(new CorePageNavItem(accordion));
        host.resize(400, 500);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        QCOMPARE(accordion->isOpen(), open);
        QCOMPARE(accordion->itemButtons().size(), 2); // the hidden item is not drawn
        // The item buttons exist even while the accordion is closed; closing only makes them
        // invisible, which is why the count above is the same for every row.
        QCOMPARE(accordion->itemButtons().constFirst()->isVisible(), open);
        QVERIFY(accordion->heading()->isVisible());

        // The heading toggles; an item's press calls its action.
        QTest::mouseClick(accordion->heading(), Qt::LeftButton, {},
                          accordion->heading()->rect().center());
        // The state flips within the click itself, whereas the buttons' visibility is polled
        // because it may follow later.
        QCOMPARE(accordion->isOpen(), !open);
        QTRY_COMPARE_WITH_TIMEOUT(accordion->itemButtons().constFirst()->isVisible(), !open, 2000);
        // Here "open" is still the starting state, so only a row that began closed now shows its
        // items and has something to click.
        if (!open) {
            QWidget *first = accordion->itemButtons().constFirst();
            QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
            QCOMPARE(pressed, 1);
        }
    }

    void accordionWithoutVisibleItemsDrawsNothing_data()
    {
        QTest::addColumn<bool>("noItemsAtAll");
        QTest::newRow("every item hidden") << false;
        QTest::newRow("no items") << true;
    }
    void accordionWithoutVisibleItemsDrawsNothing()
    {
        QFETCH(bool, noItemsAtAll);
        QList<widget::AccordionMenuItem> items;
        if (!noItemsAtAll)
            items = {{QStringLiteral("Gizli"), {}, {}, [] { return false; }}};
        QWidget host;
        auto *column = new QVBoxLayout(&host);
        // With spacing and margins at zero, any distance between the two outer buttons can only
        // come from the entry between them. Those buttons are not wrapped in a CorePageNavItem
        // either, since that would add its own gap.
        column->setSpacing(0);
        column->setContentsMargins(0, 0, 0, 0);
        auto *before = navButton(QStringLiteral("before"));
        auto *after = navButton(QStringLiteral("after"));
        // Asked to start open, so that being empty, and not being closed, is what keeps it from
        // drawing.
        auto *accordion = new AccordionMenu(QStringLiteral("Boş"), {}, {}, items, true);
        auto *entry = new CorePageNavItem(accordion);
        column->addWidget(before);
        column->addWidget(entry);
        column->addWidget(after);
        // Takes up the spare height at the bottom, so that the layout does not share it out among
        // the entries.
        column->addStretch(1);
        host.resize(400, 500);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(!accordion->hasVisibleItems());
        // No heading is created in this case, so callers of heading() have to expect a null
        // pointer.
        QVERIFY(!accordion->heading());
        QVERIFY(!accordion->isVisible());
        // Not even its margin: the next entry follows the one before directly.
        QCOMPARE(after->y(), before->y() + before->height());
    }

    void noAuthContentShowsThePlaceholderWithoutAnAddress()
    {
        // Built before the setting is written further down, so it has no address; image() is then
        // the placeholder itself and no network widget is created.
        shell::NoAuthContent empty;
        QCOMPARE(empty.image()->objectName(), QStringLiteral("noAuthPlaceholder"));
        QVERIFY(!empty.findChild<widget::NetworkImage *>());

        // A configured address that cannot load falls back to the same placeholder.
        AppContext::instance().preferences().setValue(
            shell::NoAuthContent::imageSettingKey(), QStringLiteral("http://127.0.0.1:1/logo.png"));
        // A new instance, made once the address is in the preferences. Its image() is a
        // NetworkImage, and the placeholder becomes a separate child that is looked up by name.
        shell::NoAuthContent configured;
        configured.resize(800, 600);
        configured.show();
        auto *image = qobject_cast<widget::NetworkImage *>(configured.image());
        QVERIFY(image);
        QVERIFY(configured.image()->maximumHeight() <= 500);
        // The failure is reported asynchronously, so it is awaited before the placeholder is
        // expected to be visible. The address points at the local machine, so the result does not
        // depend on an outside network.
        QTRY_COMPARE_WITH_TIMEOUT(image->state(), widget::NetworkImage::State::Failed, 10000);
        auto *placeholder = configured.findChild<QLabel *>(QStringLiteral("noAuthPlaceholder"));
        QVERIFY(placeholder);
        QTRY_VERIFY_WITH_TIMEOUT(placeholder->isVisible(), 2000);
    }

    void pageMixinBuildsTheFrame()
    {
        // Has to come before build(), which returns only a plain QWidget pointer; the cast below
        // checks that the result is the shell's CorePage.
        shell::installPageFactories();
        struct Home final : PageMixin
        {
            QString moduleName() const override { return QStringLiteral("crm"); }
            QString titleKey() const override { return QStringLiteral("anasayfa"); }
            std::optional<QString> pagePermissionKey() const override
            {
                return QStringLiteral("home");
            }
            QList<QWidget *> navigationItems(Context) override { return {}; }
            QWidget *body(Context, BranchSelectorKey) override { return new QLabel; }
        } home;
        // The caller owns the widget that build() returns. The mixin object is declared first and
        // so outlives the frame, which matters if the frame calls back into its methods.
        std::unique_ptr<QWidget> built(home.build());
        auto *page = qobject_cast<CorePage *>(built.get());
        QVERIFY(page);
        // Home overrides nothing for the page key, so this value is filled in by PageMixin.
        QCOMPARE(page->args().pageKey, QStringLiteral("home"));
        QCOMPARE(page->args().permissionKey, std::optional<QString>(QStringLiteral("home")));
        QVERIFY(!page->permissionDenied());
    }
};

// Creates the application object that widgets need. Many tests wait for a window to be exposed, so
// the platform in use must be able to show windows.
QTEST_MAIN(TstCorePage)
#include "tst_core_page.moc"
