// The home button grid: the default list from the registry, the merge of a stored arrangement
// (and every way a stored text can be wrong), the stored form, search, reorder, the page and
// row geometry, colours, the edit mode's controls, the pickers it opens, taps, and the save
// against the stand-in (success, refusal, and the session confirmation that brings it back).

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "module/brinvale/public/home_button_grid.h"
#include "module/brinvale/view/widget/color_picker_dialog.h"
#include "module/brinvale/view/widget/home_button_views.h"
#include "module/brinvale/view/widget/icon_picker_dialog.h"
#include "support/await_within.h"
#include "support/event_waits.h"
#include "support/test_app.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace brinvale;
using namespace std::chrono_literals;
using testsupport::Staff;
using testsupport::TestApp;

namespace {

//! A module that contributes named routes only.
class RouteModule final : public core::AppModule
{
public:
    RouteModule(QString name, QList<core::CoreNamedRouter> routes)
        : m_name(std::move(name))
        , m_routes(std::move(routes))
    {}
    QString moduleName() const override { return m_name; }
    // Returns every route, hidden ones too; leaving those out is the work of the code that reads
    // the registry.
    QList<core::CoreNamedRouter> namedRouterList() const override { return m_routes; }

private:
    QString m_name;
    QList<core::CoreNamedRouter> m_routes;
};

// An empty title becomes a null string. The default icon "people" is what mergedFieldValues()
// expects when a button falls back to its route's icon.
core::CoreNamedRouter route(const QString &code, const QString &title = {},
                            const QString &icon = QStringLiteral("people"))
{
    core::CoreNamedRouter named;
    named.name = code;
    named.title = title.isEmpty() ? QString() : title;
    named.icon = icon;
    // Each call makes a new widget without a parent, so the caller of the builder has to take it
    // over.
    named.builder = [](core::Context) { return new QWidget; };
    return named;
}

//! Routes "b1" ... "b<count>" titled "Button 1" ... in one module.
QList<core::CoreNamedRouter> numberedRoutes(int count)
{
    QList<core::CoreNamedRouter> routes;
    // Numbers are not padded, so "button 1" matches both the first and the tenth title;
    // pagesAndRows() relies on that.
    for (int i = 1; i <= count; ++i)
        routes.append(route(QStringLiteral("b%1").arg(i), QStringLiteral("Button %1").arg(i)));
    return routes;
}

// The index is rebuilt after each append, so that the new names can be found. Modules registered
// one after the other keep that order in the default list.
void registerModule(const QString &name, QList<core::CoreNamedRouter> routes)
{
    core::ModuleManager::append(std::make_unique<RouteModule>(name, std::move(routes)));
    core::ModuleManager::buildNamedRoutesIndex();
}

// Follows the position in the list and ignores the order field. Tests compare it together with
// ordersOf() to catch a list that was moved but not renumbered.
QStringList codesOf(const HomeGridButtons &buttons)
{
    QStringList codes;
    for (const HomeGridButton &button : buttons)
        codes.append(button.code);
    return codes;
}

QList<int> ordersOf(const HomeGridButtons &buttons)
{
    QList<int> orders;
    for (const HomeGridButton &button : buttons)
        orders.append(button.order);
    return orders;
}

// The base for the merge and search tests, with orders 0, 1 and 2. The titles matter: all three
// contain an "a", but only one contains "bet" and only one "gam".
HomeGridButtons threeDefaults()
{
    return defaultHomeButtons({route("a", "Alpha"), route("b", "Beta"), route("c", "Gamma")});
}

// Needs a signed-in account and is called before a grid is built. Text that is not a JSON list
// becomes an empty array here, so broken texts are tested through loadFromJson() instead.
void setStoredArrangement(const QString &json)
{
    core::AppContext::instance().currentAccount->vexaHomeButtons =
        QJsonDocument::fromJson(json.toUtf8()).array();
}

} // namespace

// init() signs in a fresh app without a server before each test and each data row, and cleanup()
// drops it. Only saveOnLeavingEditMode() replaces it with one that has a server.
class TestHomeButtonGrid : public QObject
{
    Q_OBJECT

    TestApp m_app;

    // Returns nothing because QVERIFY leaves the function with a plain return. A failure here
    // therefore ends only this helper, not the test that called it.
    void themedApp(bool withServer)
    {
        QVERIFY(
            m_app.signIn({.staff = Staff::admin(), .startServer = withServer}, {.language = {}}));
    }

    //! A shown grid of `size` whose pager has laid its buttons out.
    std::unique_ptr<HomeButtonGrid> shownGrid(QSize size = {640, 560})
    {
        auto grid = std::make_unique<HomeButtonGrid>();
        grid->resize(size);
        grid->show();
        // Delivers the pending show, resize and layout events; before that the pager has no usable
        // geometry. Pages past the first may still be missing afterwards, see laterPages().
        QCoreApplication::processEvents();
        return grid;
    }

private slots:
    void init() { themedApp(false); }
    void cleanup() { m_app.reset(); }

    // Registry order, hidden routes left out, "home" and "notification" in front, a missing
    // title from the catalogue, the route's app-bar flag, orders renumbered.
    void defaultListFromRegistry()
    {
        core::CoreNamedRouter hidden = route("gizli", "Gizli");
        // Hiding is a function and not a flag, so it can give another answer later;
        // tapOpensTheNamedPage() makes use of that.
        hidden.isHide = [] { return true; };
        core::CoreNamedRouter till = route("kasa", "Kasa");
        till.noAppBar = true;
        // The registry order is uyeler, gizli, notification, kasa, home. "home" comes from the
        // last module and must still end up first, and "gizli" must vanish without leaving a gap
        // in the orders.
        registerModule("first", {route("uyeler", "Üyeler"), hidden, route("notification")});
        registerModule("second", {till, route("home", "Ana Sayfa")});

        const HomeGridButtons buttons = buildFromModules();
        QCOMPARE(codesOf(buttons), (QStringList{"home", "notification", "uyeler", "kasa"}));
        QCOMPARE(ordersOf(buttons), (QList<int>{0, 1, 2, 3}));
        // This route was registered without a title, so its label has to come from the catalogue.
        QCOMPARE(buttons.at(1).label, core::Lang::txt(QStringLiteral("an_notification")));
        QCOMPARE(buttons.at(2).label, QStringLiteral("Üyeler"));
        QVERIFY(buttons.at(3).noAppBar);
        QVERIFY(!buttons.at(2).noAppBar);
        for (const HomeGridButton &button : buttons) {
            QVERIFY(button.isVisible);
            // An empty string stands for the default colour; no colour value is filled in.
            QVERIFY(button.color.isEmpty() && button.textColor.isEmpty());
            QVERIFY(!button.displayIcon().isCustom());
        }

        // Without a stored arrangement the grid shows exactly that list.
        setStoredArrangement(QStringLiteral("[]"));
        HomeButtonGrid grid;
        // Compares whole buttons and not just codes, so labels, icons and flags have to match as
        // well.
        QCOMPARE(grid.allButtons(), buttons);
        QCOMPARE(grid.shownButtons(), buttons);
    }

    // A text is taken whole or not at all. Most of the broken rows therefore begin with a valid
    // "c" at order 0: if only the bad part were skipped, the result would be c, a, b and not the
    // defaults.
    void mergeStoredArrangement_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("codes");
        const QStringList defaults{"a", "b", "c"};
        QTest::newRow("empty") << "" << defaults;
        QTest::newRow("spaces") << "  \n " << defaults;
        QTest::newRow("empty list") << "[]" << defaults;
        // Well formed up to the point where it breaks off, before the closing brace and bracket.
        QTest::newRow("not JSON") << R"([{"code":"b")" << defaults;
        QTest::newRow("object, not list") << R"({"code":"b"})" << defaults;
        QTest::newRow("element not object") << R"([{"code":"c","order":0},1])" << defaults;
        QTest::newRow("code not text") << R"([{"code":"c","order":0},{"code":5}])" << defaults;
        QTest::newRow("code missing") << R"([{"code":"c","order":0},{"order":1}])" << defaults;
        // Has no order on purpose: any stored button goes ahead of the others, so accepting this
        // one would already put "c" first.
        QTest::newRow("flag of wrong type") << R"([{"code":"c","isVisible":"no"}])" << defaults;
        QTest::newRow("fractional order") << R"([{"code":"c","order":0.5}])" << defaults;
        // 1e12 is a whole number but lies above 2147483647, so it must be rejected and not cut
        // down to some other order.
        QTest::newRow("order beyond int") << R"([{"code":"c","order":1e12}])" << defaults;
        QTest::newRow("icon of wrong type")
            << R"([{"code":"c","iconCodePoint":"e318"}])" << defaults;
        // "gone" has no route and is dropped. "c" and "a" follow their stored orders 1 and 2, and
        // "b", which has no stored object, is added at the end.
        QTest::newRow("unknown dropped, new route last")
            << R"([{"code":"gone","order":0},{"code":"c","order":1},{"code":"a","order":2}])"
            << QStringList{"c", "a", "b"};
        // The second "b" replaces order 9 by 1, which puts it before "a" at 3. If the first one
        // won, the result would be a, b, c and look like the defaults.
        QTest::newRow("later duplicate wins")
            << R"([{"code":"b","order":9},{"code":"a","order":3},{"code":"b","order":1}])"
            << QStringList{"b", "a", "c"};
        // "c" keeps its default index 2 and so comes after "a" with its stored 1; "b" is not
        // stored and goes last.
        QTest::newRow("absent order keeps the default index")
            << R"([{"code":"c"},{"code":"a","order":1}])" << QStringList{"a", "c", "b"};
        // "b" keeps its default order 1 but still leads, because stored buttons come before those
        // without a stored object.
        QTest::newRow("null counts as absent")
            << R"([{"code":"b","order":null,"color":null,"isVisible":null}])"
            << QStringList{"b", "a", "c"};
    }
    void mergeStoredArrangement()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, codes);
        const HomeGridButtons defaults = threeDefaults();
        const HomeGridButtons merged = loadFromJson(defaults, stored);
        QCOMPARE(codesOf(merged), codes);
        // Where the default codes are expected, the text was empty or rejected, so the buttons
        // must be equal in every field and not only in sequence.
        if (codes == QStringList{"a", "b", "c"})
            QCOMPARE(merged, defaults);
        for (const HomeGridButton &button : merged)
            QVERIFY(button.isVisible); // no case above hides one
    }

    // What a stored object sets, what its absence keeps, and the iOS font's package.
    void mergedFieldValues()
    {
        core::CoreNamedRouter b = route("b", "Beta");
        // Only this route has the flag set, so the stored "b" without "noAppBar" can show that the
        // route's value survives.
        b.noAppBar = true;
        const HomeGridButtons defaults =
            defaultHomeButtons({route("a", "Alpha"), b, route("c", "Gamma")});
        // JSON has no hexadecimal numbers, so the code points are decimal: 62334 is 0xF37E, 58138
        // is 0xE31A and 57882 is 0xE21A.
        const HomeGridButtons merged = loadFromJson(defaults, QStringLiteral(R"([
            {"code":"a","color":"#112233","textColor":"#000000","isVisible":false,
             "noAppBar":true,"order":0,"iconCodePoint":62334,"iconFontFamily":"CupertinoIcons"},
            {"code":"b","order":1,"iconCodePoint":58138,"iconFontFamily":"CupertinoIcons",
             "iconFontPackage":"elsewhere"},
            {"code":"c","order":2,"iconCodePoint":57882}])"));
        QCOMPARE(codesOf(merged), (QStringList{"a", "b", "c"}));
        const HomeGridButton &a = merged.at(0);
        QCOMPARE(a.color, QStringLiteral("#112233"));
        QCOMPARE(a.textColor, QStringLiteral("#000000"));
        QVERIFY(!a.isVisible);
        QVERIFY(a.noAppBar);
        QCOMPARE(a.customIconCodePoint, std::optional(0xF37E));
        // The stored object names no package; it is derived from the font family.
        QCOMPARE(a.customIconFontPackage, std::optional(iconfont::kCupertinoPackage));
        // Absent "noAppBar" keeps the route's flag, absent colours are the defaults.
        QVERIFY(merged.at(1).noAppBar);
        QVERIFY(merged.at(1).color.isEmpty());
        // The text says "elsewhere", yet the family decides here too, so a stored package cannot
        // point this font at another place.
        QCOMPARE(merged.at(1).customIconFontPackage, std::optional(iconfont::kCupertinoPackage));
        // No family: drawn from the Material font, no package.
        const DisplayIcon c = merged.at(2).displayIcon();
        QCOMPARE(c.fontFamily, iconfont::kMaterialFamily);
        QCOMPARE(c.fontPackage, std::nullopt);
        QCOMPARE(c.glyphName(), QStringLiteral("edit"));
        // A code point the catalogue does not know draws the route's icon.
        const HomeGridButton unknown = a.copyWith(
            {.customIconCodePoint = 0x1234, .customIconFontFamily = QStringLiteral("X")});
        // "people" is the icon that route() gives when none is passed.
        QCOMPARE(unknown.displayIcon().glyphName(), QStringLiteral("people"));
    }

    // The stored form: keys in their order, icon keys only when set, and read back unchanged.
    void storedFormRoundTrip()
    {
        // The three buttons cover the three icon shapes: "a" gets code point, family and package,
        // "b" has no icon of its own, and "c" gets a family without a package.
        HomeGridButtons buttons = threeDefaults();
        buttons[0] = buttons[0].copyWith({.color = QStringLiteral("#3d9ccc"),
                                          .customIconCodePoint = 0xF37E,
                                          .customIconFontFamily = iconfont::kCupertinoFamily,
                                          .customIconFontPackage = iconfont::kCupertinoPackage,
                                          .isVisible = false,
                                          .textColor = QStringLiteral("#ffffff")});
        buttons[2] = buttons[2].copyWith(
            {.customIconCodePoint = 0xE21A, .customIconFontFamily = iconfont::kMaterialFamily});
        // Compared as text, so a change in the sequence of the keys fails although the JSON would
        // mean the same.
        QCOMPARE(toJson(buttons[0]),
                 QStringLiteral(R"({"code":"a","color":"#3d9ccc","textColor":"#ffffff",)"
                                R"("isVisible":false,"noAppBar":false,"order":0,)"
                                R"("iconCodePoint":62334,"iconFontFamily":"CupertinoIcons",)"
                                R"("iconFontPackage":"cupertino_icons"})"));
        // Default colours are written as empty strings, while unset icon keys are left out
        // altogether.
        QCOMPARE(toJson(buttons[1]),
                 QStringLiteral(R"({"code":"b","color":"","textColor":"","isVisible":true,)"
                                R"("noAppBar":false,"order":1})"));
        // The text has to end right after the family, which shows that no package key follows.
        QCOMPARE(toJson(buttons[2]).endsWith(QLatin1String(R"("iconFontFamily":"MaterialIcons"})")),
                 true);

        const HomeGridButtons reversed{buttons[2], buttons[0], buttons[1]};
        // Moving 0 to 0 changes no position but numbers the buttons anew. Without it they would
        // still carry the orders 2, 0, 1, and reading back would sort them into a, b, c again.
        const HomeGridButtons renumbered = reorderButtons(reversed, 0, 0);
        // Merges over fresh defaults, so each colour, flag and icon that comes back can only have
        // come from the text.
        const HomeGridButtons back = loadFromJson(threeDefaults(), exportJson(renumbered));
        QCOMPARE(back, renumbered);

        // clearCustomIcon wins over icon fields passed with it.
        const HomeGridButton cleared =
            buttons[0].copyWith({.clearCustomIcon = true, .customIconCodePoint = 1});
        QVERIFY(!cleared.customIconCodePoint && !cleared.customIconFontFamily &&
                !cleared.customIconFontPackage);
        // Clearing the icon must leave the other changed fields as they were.
        QCOMPARE(cleared.color, QStringLiteral("#3d9ccc"));
    }

    void searchFilter()
    {
        HomeGridButtons buttons = threeDefaults();
        buttons[1] = buttons[1].copyWith({.isVisible = false});
        // A search of spaces only counts as no search, so the hidden "b" stays out.
        QCOMPARE(codesOf(shownButtons(buttons, QStringLiteral("   "))), (QStringList{"a", "c"}));
        // A search also finds hidden buttons, whatever the case.
        QCOMPARE(codesOf(shownButtons(buttons, QStringLiteral(" BET "))), QStringList{"b"});
        // All three titles contain an "a", and the hidden "b" is found with them.
        QCOMPARE(codesOf(shownButtons(buttons, QStringLiteral("a"))), (QStringList{"a", "b", "c"}));
        // Edit mode lists hidden buttons without a search too; otherwise they could not be
        // switched on again.
        QCOMPARE(codesOf(editButtons(buttons, QStringLiteral(" "))), (QStringList{"a", "b", "c"}));
        QCOMPARE(codesOf(editButtons(buttons, QStringLiteral("gam"))), QStringList{"c"});
        for (HomeGridButton &button : buttons)
            button = button.copyWith({.isVisible = false});
        QVERIFY(shownButtons(buttons, QString()).isEmpty());
    }

    // "to" is a gap in the list as it was before the button is taken out. When moving down, the
    // removal shifts the target by one.
    void reorder_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("codes");
        // Gap 5 lies behind the last of five buttons; once b1 is taken out, that is position 4.
        QTest::newRow("first to the end") << 0 << 5 << QStringList{"b2", "b3", "b4", "b5", "b1"};
        QTest::newRow("last to the front") << 4 << 0 << QStringList{"b5", "b1", "b2", "b3", "b4"};
        // Gap 3 is the lower edge of the button at 2 itself, so 3 - 1 = 2 leaves it where it was.
        QTest::newRow("dropped in place") << 2 << 3 << QStringList{"b1", "b2", "b3", "b4", "b5"};
        // Gap 3 becomes position 2 after b2 is removed, so b2 lands behind b3.
        QTest::newRow("one down") << 1 << 3 << QStringList{"b1", "b3", "b2", "b4", "b5"};
    }
    void reorder()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, codes);
        const HomeGridButtons moved =
            reorderButtons(defaultHomeButtons(numberedRoutes(5)), from, to);
        QCOMPARE(codesOf(moved), codes);
        // The orders must follow the new positions, because reading a stored arrangement sorts by
        // them.
        QCOMPARE(ordersOf(moved), (QList<int>{0, 1, 2, 3, 4}));
    }

    void rowGeometry_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("wideFirst");
        QTest::addColumn<QList<qreal>>("widths");
        // (618 - 18) / 4 = 150; wide = 306; a full row fills 618 with two gaps of 6.
        QTest::newRow("full, wide first") << 3 << true << QList<qreal>{306, 150, 150};
        QTest::newRow("full, wide last") << 3 << false << QList<qreal>{150, 150, 306};
        // 150 + 6 + 306 = 462, so a row of two is not stretched to the full 618.
        QTest::newRow("two, wide last") << 2 << false << QList<qreal>{150, 306};
        // A single button is wide even though the flag is false.
        QTest::newRow("one is wide") << 1 << false << QList<qreal>{306};
    }
    void rowGeometry()
    {
        QFETCH(int, count);
        QFETCH(bool, wideFirst);
        QFETCH(QList<qreal>, widths);
        QCOMPARE(rowWidths(618, count, wideFirst), widths);
    }

    // Ten buttons: three full rows on the first page, one wide button on the second. Four:
    // a wide and two narrow buttons, then one wide button.
    void pagesAndRows()
    {
        registerModule("many", numberedRoutes(10));
        setStoredArrangement(QStringLiteral("[]"));
        std::unique_ptr<HomeButtonGrid> grid = shownGrid();
        HomeButtonPager *pager = grid->pager();
        QCOMPARE(pager->pageCount(), 2);
        const QList<HomeGridButtonView *> views = pager->buttonViews();
        QCOMPARE(views.size(), 10);
        const qreal width = pager->width();
        // A row is four narrow units with three gaps of 6 between them, hence the 18; a wide
        // button takes two units and the gap between.
        const qreal narrow = (width - 18) / 4;
        const int height = pager->height() - pager->indicatorHeight();
        // Three rows share the height left above the page indicator, less two gaps of 6; the
        // result is cut to whole pixels.
        QCOMPARE(views.at(0)->height(), int((height - 12) / 3));
        // The wide button changes sides from row to row: first, last, first. The tenth stands
        // alone on its page and is wide for that reason.
        const QList<bool> wide{true, false, false, false, false, true, true, false, false, true};
        for (int i = 0; i < views.size(); ++i)
            QCOMPARE(views.at(i)->isWide(), wide.at(i));
        // Widget sizes are whole pixels while the computed width may have a fraction, hence the
        // tolerance of one.
        QVERIFY(std::abs(views.at(0)->width() - (2 * narrow + 6)) <= 1);
        QVERIFY(std::abs(views.at(1)->width() - narrow) <= 1);
        // The tenth starts the second page, one page width plus the gap further on.
        QCOMPARE(views.at(9)->x(), int(width) + 10);
        QCOMPARE(views.at(9)->y(), 0);

        // Written in lower case although the titles start with a capital, so this also covers the
        // case-blind match in the grid.
        grid->searchField()->setText(QStringLiteral("button 1"));
        QVERIFY(pager->isSearching());
        QCOMPARE(codesOf(grid->shownButtons()), (QStringList{"b1", "b10"}));
        QCOMPARE(pager->buttonViews().at(0)->height(), 72);

        grid->searchField()->clear();
        // Hides b5 to b10 and leaves four buttons, which fit one page again.
        for (int i = 5; i <= 10; ++i)
            grid->toggleVisible(QStringLiteral("b%1").arg(i));
        QCOMPARE(pager->pageCount(), 1);
        const QList<HomeGridButtonView *> four = pager->buttonViews();
        QCOMPARE(four.size(), 4);
        QCOMPARE((QList<bool>{four[0]->isWide(), four[1]->isWide(), four[2]->isWide(),
                              four[3]->isWide()}),
                 (QList<bool>{true, false, false, true}));
        // The fourth button opens the second row, one row height and a gap of 6 further down.
        QCOMPARE(four[3]->y(), four[0]->height() + 6);
    }

    // Thirty buttons, four pages: the pages past the first follow the first paint, or come at
    // once when a page turn asks for them before it; either way they stand where a page turn
    // shows them and Tab goes through them in order.
    void laterPages()
    {
        registerModule("many", numberedRoutes(30));
        setStoredArrangement(QStringLiteral("[]"));
        // Checks all thirty buttons in both ways of building the pages. A failed check leaves only
        // this lambda, but the failure is still recorded for the test.
        const auto placed = [](HomeButtonPager *pager) {
            // findChildren gives the views in child order, so index i being "Button i+1" also
            // fixes the order in which the pages are created.
            const QList<HomeGridButtonView *> views = pager->findChildren<HomeGridButtonView *>();
            QCOMPARE(views.size(), 30);
            const int step = pager->width() + 10;
            for (int i = 0; i < views.size(); ++i) {
                const HomeGridButtonView *view = views.at(i);
                QCOMPARE(view->text(), QStringLiteral("Button %1").arg(i + 1));
                // Nine buttons make a page, so i / 9 is the page number. For example, index 9 has
                // to lie between one and two steps.
                QVERIFY2(view->x() >= (i / 9) * step && view->x() < (i / 9 + 1) * step,
                         qPrintable(QString::number(i)));
                // (i % 9) / 3 is the row on the page. The middle row has its wide button in column
                // 2, the others in column 0: index 5 is wide (row 1, column 2), and so is index 27
                // (row 0, column 0).
                QCOMPARE(view->isWide(), i % 3 == ((i % 9) / 3 == 1 ? 2 : 0));
                if (i > 0)
                    QCOMPARE(views.at(i - 1)->nextInFocusChain(), view);
            }
        };

        std::unique_ptr<HomeButtonGrid> shown = shownGrid();
        // Asks for the children themselves and does not turn a page, so it waits for the pages
        // that are built on their own after the first paint.
        QTRY_COMPARE_WITH_TIMEOUT(shown->pager()->findChildren<HomeGridButtonView *>().size(), 30,
                                  5000);
        placed(shown->pager());

        // Is never shown, so no paint can trigger the later pages; only the page turn below can
        // bring them.
        HomeButtonGrid unpainted;
        unpainted.resize(640, 560);
        HomeButtonPager *pager = unpainted.pager();
        // Sized by hand, because a grid that was never shown cannot be relied on to have laid out
        // its pager.
        pager->resize(620, 480);
        pager->setCurrentPage(3, false);
        placed(pager);
        // Index 27 is the first button of the fourth page, which begins three steps to the right.
        QCOMPARE(pager->buttonViews().at(27)->x(), 3 * (pager->width() + 10));
    }

    // Colours that `Template.getHexColor` rejects draw the default; good ones draw themselves.
    void storedColours_data()
    {
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("textColor");
        QTest::addColumn<bool>("ownBackground");
        QTest::addColumn<QColor>("foreground");
        QTest::newRow("valid") << "#112233"
                               << "#000000" << true << QColor(Qt::black);
        QTest::newRow("short") << "#12345"
                               << "" << false << QColor(Qt::white);
        // "red" is a name that QColor itself would accept; white is expected, so colour names are
        // not taken from stored text.
        QTest::newRow("no hash") << "112233"
                                 << "red" << false << QColor(Qt::white);
        // The rejected background does not touch the text colour, which is valid here and happens
        // to equal the default.
        QTest::newRow("not hex") << "#zz2233"
                                 << "#ffffff" << false << QColor(Qt::white);
    }
    void storedColours()
    {
        QFETCH(QString, color);
        QFETCH(QString, textColor);
        QFETCH(bool, ownBackground);
        QFETCH(QColor, foreground);
        registerModule("one", {route("a", "Alpha"), route("b", "Beta")});
        // Both buttons get the same background, but only "a" gets the text colour. The
        // two-argument arg() fills %1 in both places in one pass.
        setStoredArrangement(QStringLiteral(R"([{"code":"a","color":"%1","textColor":"%2"},)"
                                            R"({"code":"b","color":"%1"}])")
                                 .arg(color, textColor));
        std::unique_ptr<HomeButtonGrid> grid = shownGrid();
        const QList<HomeGridButtonView *> views = grid->pager()->buttonViews();
        QCOMPARE(views.size(), 2);
        const widget::SchemeColors scheme = widget::style::scheme();
        QVERIFY(views[0]->isWide() && !views[1]->isWide());
        // The default background depends on the shape: a wide button takes the scheme's secondary
        // colour, a narrow one its primary.
        QCOMPARE(views[0]->background(),
                 ownBackground ? QColor(0x11, 0x22, 0x33) : scheme.secondary);
        QCOMPARE(views[1]->background(), ownBackground ? QColor(0x11, 0x22, 0x33) : scheme.primary);
        QCOMPARE(views[0]->foreground(), foreground);
        // The label fits two lines in the shrinking range.
        QVERIFY(views[0]->labelFontSize() <= 14 && views[0]->labelFontSize() >= 7);
        QVERIFY(views[0]->labelLines().size() <= 2);
    }

    // Edit mode lists hidden buttons too; its switches flip one or all; an all-hidden grid
    // shows "sonuc_bulunamadi" once edit mode is left.
    void editModeControls()
    {
        registerModule("one", {route("a", "Alpha"), route("b", "Beta"), route("c", "Gamma")});
        setStoredArrangement(QStringLiteral(R"([{"code":"b","isVisible":false,"order":1}])"));
        std::unique_ptr<HomeButtonGrid> grid = shownGrid();
        QCOMPARE(codesOf(grid->shownButtons()), (QStringList{"a", "c"}));
        // isHidden() asks for the button's own flag; !isVisible() would also be true if only a
        // parent were not shown.
        QVERIFY(grid->saveButton()->isHidden());

        QTest::mouseClick(grid->editButton(), Qt::LeftButton);
        QVERIFY(grid->isEditMode());
        QVERIFY(grid->editButton()->isHidden());
        QVERIFY(grid->saveButton()->isVisible());
        HomeButtonEditList *list = grid->editView();
        QCOMPARE(list->tileCount(), 3);
        QVERIFY(list->isReorderable());
        // b, hidden, is stored first (it has a stored object); a and c follow.
        QCOMPARE(codesOf(grid->allButtons()), (QStringList{"b", "a", "c"}));
        // The tooltip names what a click will do and not the present state: "goster" on a hidden
        // button, "gizle" once it is visible.
        QCOMPARE(list->control(0, QStringLiteral("visibility"))->toolTip(),
                 core::Lang::txt(QStringLiteral("goster")));
        QCOMPARE(list->control(0, QStringLiteral("icon"))->toolTip(),
                 core::Lang::txt(QStringLiteral("ikon_sec")));

        QTest::mouseClick(list->control(0, QStringLiteral("visibility")), Qt::LeftButton);
        QTRY_VERIFY(grid->allButtons().at(0).isVisible);
        QCOMPARE(list->control(0, QStringLiteral("visibility"))->toolTip(),
                 core::Lang::txt(QStringLiteral("gizle")));

        // Searching lists the matches without drag handles.
        grid->searchField()->setText(QStringLiteral("gam"));
        QCOMPARE(list->tileCount(), 1);
        QVERIFY(!list->isReorderable());
        // A missing handle comes back as null, so a search result cannot be dragged to a position
        // that means nothing in the full list.
        QVERIFY(!list->control(0, QStringLiteral("drag")));
        grid->searchField()->clear();

        // A drag from the first tile's handle to below the last moves it to the end.
        list->beginDrag(0);
        // dragTo() takes list coordinates, so the tile's corner is mapped first. Two pixels above
        // the lower edge of the last tile already count as the gap behind it.
        list->dragTo(
            QPoint(10, list->tile(2)->mapTo(list, QPoint(0, 0)).y() + list->tile(2)->height() - 2));
        list->endDrag();
        QTRY_COMPARE(codesOf(grid->allButtons()), (QStringList{"a", "c", "b"}));
        // The move has to renumber the whole list, not only the button that was dragged.
        QCOMPARE(ordersOf(grid->allButtons()), (QList<int>{0, 1, 2}));

        QTest::mouseClick(grid->hideAllButton(), Qt::LeftButton);
        for (const HomeGridButton &button : grid->allButtons())
            QVERIFY(!button.isVisible);
        // Hiding all changes flags only; the edit list still shows the three tiles, so the step
        // can be undone.
        QCOMPARE(grid->editView()->tileCount(), 3);
        QTest::mouseClick(grid->showAllButton(), Qt::LeftButton);
        // Showing all keeps the sequence made by the drag.
        QCOMPARE(codesOf(grid->shownButtons()), (QStringList{"a", "c", "b"}));
        QTest::mouseClick(grid->hideAllButton(), Qt::LeftButton);
    }

    // The pickers start from the button and write back into it.
    void pickersChangeTheButton()
    {
        registerModule("one", {route("a", "Alpha", QStringLiteral("home")), route("b", "Beta")});
        // "b" gets a black text colour, so the picker can be seen to start from the stored choice
        // and not from its default.
        setStoredArrangement(QStringLiteral(R"([{"code":"b","textColor":"#000000","order":1}])"));
        std::unique_ptr<HomeButtonGrid> grid = shownGrid();
        grid->toggleEditMode();

        // The pointer turns null when the dialog is deleted, which is how the test sees that it
        // has closed.
        QPointer<ColorPickerDialog> color = grid->showColorPicker(QStringLiteral("a"));
        QVERIFY(color);
        // A button without a colour of its own opens at hue 200 with white text; saving without
        // touching anything stores exactly that start as "#3d9ccc".
        QCOMPARE(color->hue(), 200.0);
        QVERIFY(color->whiteText());
        QTest::mouseClick(color->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!color);
        // Returns a copy from the grid's present list on each call, so no reference is left behind
        // when the list is replaced. An unknown code gives an empty button.
        const auto find = [&](const QString &code) {
            for (const HomeGridButton &button : grid->allButtons()) {
                if (button.code == code)
                    return button;
            }
            return HomeGridButton{};
        };
        QCOMPARE(find("a").color, QStringLiteral("#3d9ccc"));
        QCOMPARE(find("a").textColor, QStringLiteral("#ffffff"));

        color = grid->showColorPicker(QStringLiteral("b"));
        QVERIFY(!color->whiteText());
        QVERIFY(color->blackChip()->isSelected());
        QTest::mouseClick(color->resetButton(), Qt::LeftButton);
        QTRY_VERIFY(!color);
        // Reset writes empty strings, which mean the default, and not the colour the picker
        // started with.
        QVERIFY(find("b").color.isEmpty() && find("b").textColor.isEmpty());

        // The route's "home" icon is the catalogue's "ev": it shows highlighted.
        QPointer<IconPickerDialog> icons = grid->showIconPicker(QStringLiteral("a"));
        // value(0) gives an empty entry when nothing is highlighted, so the comparison fails
        // cleanly where at(0) would assert.
        QCOMPARE(icons->highlightedIcons().value(0).name, QStringLiteral("ev"));
        icons->searchField()->setText(QStringLiteral("kalem cupertino"));
        QTest::mouseClick(icons->tile(0), Qt::LeftButton);
        QTRY_VERIFY(!icons);
        // The code point, family and package have to be written together, since the code point
        // alone would be looked up in the Material font.
        QCOMPARE(find("a").customIconCodePoint, std::optional(0xF37E));
        QCOMPARE(find("a").customIconFontFamily, std::optional(iconfont::kCupertinoFamily));
        QCOMPARE(find("a").customIconFontPackage, std::optional(iconfont::kCupertinoPackage));

        icons = grid->showIconPicker(QStringLiteral("a"));
        QCOMPARE(icons->highlightedIcons().value(0).name, QStringLiteral("kalem cupertino"));
        QTest::mouseClick(icons->resetButton(), Qt::LeftButton);
        QTRY_VERIFY(!icons);
        QVERIFY(!find("a").displayIcon().isCustom());
        // There is no button to start from, so no dialog is opened and the result is null.
        QVERIFY(!grid->showIconPicker(QStringLiteral("unknown")));
    }

    // A tap opens the button's named page; a route hidden since opens nothing.
    void tapOpensTheNamedPage()
    {
        // Shared pointers captured by value, because the registry holds the two functions and may
        // call them after this test's locals are gone.
        auto built = std::make_shared<int>(0);
        auto hidden = std::make_shared<bool>(false);
        core::CoreNamedRouter page = route("a", "Alpha");
        page.builder = [built](core::Context) {
            ++*built;
            return new QWidget;
        };
        page.isHide = [hidden] { return *hidden; };
        registerModule("one", {page});
        std::unique_ptr<HomeButtonGrid> grid = shownGrid();
        QTest::mouseClick(grid->pager()->buttonViews().at(0), Qt::LeftButton);
        QTRY_COMPARE(*built, 1);
        *hidden = true;
        // The button still stands on the page, since the grid was built while the route was
        // visible; the tap itself must ask isHide again.
        QTest::mouseClick(grid->pager()->buttonViews().at(0), Qt::LeftButton);
        // Nothing happening gives no signal to wait for, so the counter is watched for a while and
        // must not pass the first build.
        QVERIFY(testsupport::expectNothingFor(100ms, [&] { return *built > 1; }));
    }

    // Leaving edit mode saves, also without a change; the session confirmation brings the
    // arrangement back; a refused save keeps the edit on screen and in the account.
    void saveOnLeavingEditMode()
    {
        // Drops the app that init() made without a server before signing in again with one.
        m_app.reset();
        themedApp(true);
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        registerModule("one", {route("a", "Alpha"), route("b", "Beta"), route("c", "Gamma")});
        std::unique_ptr<HomeButtonGrid> grid = shownGrid();
        // Connected before edit mode is used, so the first save cannot finish unseen.
        QSignalSpy finished(grid.get(), &HomeButtonGrid::saveFinished);

        grid->toggleEditMode();
        // Gap 3 is the end of the list, so a, b, c becomes b, c, a. The next toggle leaves edit
        // mode and with that starts the save.
        grid->reorder(0, 3);
        grid->toggleEditMode();
        // Checked before any event is processed, so the flag must be set as the save starts and
        // not when the reply comes.
        QVERIFY(grid->isSaving());
        QTRY_VERIFY(!finished.isEmpty());
        // takeFirst() also empties the spy, so each later wait for a signal sees the next save and
        // not this one.
        QCOMPARE(finished.takeFirst().value(0).toBool(), true);
        QVERIFY(!grid->isSaving());
        const QString expected = exportJson(grid->allButtons());
        // The account holds a parsed list and not text, so the export is parsed before the two are
        // compared.
        QCOMPARE(core::AppContext::instance().currentAccount->vexaHomeButtons,
                 std::optional(QJsonDocument::fromJson(expected.toUtf8()).array()));

        // Asks the server for the session again. The arrangement in the reply shows that it was
        // stored there and not only kept in the client.
        core::ApiRequest api;
        std::optional<core::RestResult> become =
            testsupport::awaitWithin(api.get(QStringLiteral("session"), QStringLiteral("become")));
        QVERIFY(become && become->success);
        QCOMPARE(become->result.toObject().value(QStringLiteral("vexaHomeButtons")).toArray(),
                 QJsonDocument::fromJson(expected.toUtf8()).array());

        // A new grid of this session starts from the saved arrangement.
        HomeButtonGrid again;
        QCOMPARE(codesOf(again.allButtons()), (QStringList{"b", "c", "a"}));

        // No change, still a save.
        m_app->standin().store().remove(testsupport::StandinFixture::kDemoAccountNo,
                                        QStringLiteral("_UserHomePage"),
                                        testsupport::StandinFixture::kAdminUserId);
        grid->toggleEditMode();
        grid->toggleEditMode();
        QTRY_VERIFY(!finished.isEmpty());
        QVERIFY(finished.takeFirst().value(0).toBool());
        QVERIFY(m_app->standin().store().get(testsupport::StandinFixture::kDemoAccountNo,
                                             QStringLiteral("_UserHomePage"),
                                             testsupport::StandinFixture::kAdminUserId));

        // Refused: the edit stays on screen and in the account.
        standin::Injection refusal;
        // Makes only this POST path fail with status 500. It is set up after the successful saves,
        // so those are not affected.
        refusal.method = "POST";
        refusal.path = QStringLiteral("/api/") + testsupport::StandinFixture::kDemoAccountNo +
                       QStringLiteral("/user/home-button-save");
        refusal.status = 500;
        m_app->standin().server().inject(refusal);
        grid->toggleEditMode();
        // This is the edit that must survive the refusal; with every button hidden, the empty
        // notice shows it on screen as well.
        grid->setAllVisible(false);
        grid->toggleEditMode();
        QTRY_VERIFY(!finished.isEmpty());
        // The signal comes on failure too and carries false, and the saving flag is cleared in
        // both cases.
        QCOMPARE(finished.takeFirst().value(0).toBool(), false);
        QVERIFY(!grid->isSaving());
        QVERIFY(grid->shownButtons().isEmpty());
        QVERIFY(grid->emptyNotice()->isVisible());
        QCOMPARE(grid->emptyNotice()->text(), core::Lang::txt(QStringLiteral("sonuc_bulunamadi")));
        // A new grid reads from the account, so an empty result shows that the refused edit was
        // kept there and not rolled back.
        HomeButtonGrid fromAccount;
        QVERIFY(fromAccount.shownButtons().isEmpty());
    }
};

QTEST_MAIN(TestHomeButtonGrid)
#include "tst_home_button_grid.moc"
