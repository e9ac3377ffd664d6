// The module registry's lookups and the navigation orders, over small fake modules.
#include "core/module/module_manager.h"
#include "core/module/module_nav_manager.h"
#include "fake_module.h"
#include "fresh_context.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

using namespace core;

namespace {
// Fake modules are handed to the static ModuleManager, and the tests then ask it, or
// ModuleNavManager, for what the modules contribute: functions, routes, hook items, bars and
// navigation entries. addFake() returns a reference, so a test can fill in a module after the
// manager has taken ownership of it. Functions, routes and navigation need a build or init call
// once the modules are filled, while hook items and bars are asked for directly. The tests expect
// exact lists, so each one runs with a FreshContext of its own.
FakeModule &addFake(const QString &name)
{
    auto module = std::make_unique<FakeModule>(name);
    // Taken before the move, which leaves the pointer null. The module itself does not change its
    // address, so the reference holds for as long as the manager keeps the module.
    FakeModule &ref = *module;
    ModuleManager::append(std::move(module));
    return ref;
}

// The coroutine reads answer from the lambda object, not from its own frame, so the lambda must
// live until the coroutine ends. It does here, because the coroutine starts at once and never
// suspends.
DynamicFunctionModel function(const QString &name, const QString &answer)
{
    return {name, [answer](Context, QVariantMap) -> QCoro::Task<QVariant> { co_return answer; }};
}

template <typename T> T awaitSync(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}
} // namespace

class TestRegistry : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_context.emplace(); }
    void cleanup() { m_context.reset(); }

    // The base and branch modules are created by prepare(), after the other two were appended, and
    // still have to come first in the list.
    void prepareBuildsBaseModulesFirstAndAppliesPriorities()
    {
        addFake("musteri");
        addFake("kayipesya");
        RunOptions options;
        // "nobody" matches no module and has no effect; "kayipesya" is not named, so its priority
        // stays unset.
        options.priorityMap = {{"musteri", 3}, {"nobody", 7}};
        options.createBaseModule = [] { return std::make_unique<FakeModule>("brinvale"); };
        options.createBranchModule = [] { return std::make_unique<FakeModule>("branch"); };
        ModuleManager::prepare(std::move(options));

        QStringList names;
        for (const auto &module : ModuleManager::extraModule())
            names.append(module->moduleName());
        QCOMPARE(names, QStringList({"brinvale", "branch", "musteri", "kayipesya"}));
        QCOMPARE(ModuleManager::getModuleFromName("musteri")->priority, std::optional<int>(3));
        QVERIFY(!ModuleManager::getModuleFromName("kayipesya")->priority);
        QCOMPARE(AppContext::instance().accountListKey, QStringLiteral("stravon_vexa_accountList"));
        QCOMPARE(AppContext::instance().sessionPanelName, QStringLiteral("stravonvexa"));
    }

    void laterModuleWinsAFunctionName()
    {
        addFake("a").functions = {function("order", "first")};
        addFake("b").functions = {function("order", "second")};
        // Called after both modules have their functions. The name "order" exists twice, and the
        // module appended last answers.
        ModuleManager::buildFunctionIndex();
        QVERIFY(ModuleManager::issetFunction("order"));
        QCOMPARE(awaitSync(ModuleManager::execFunction(nullptr, "order", {})).toString(),
                 QStringLiteral("second"));
        QVERIFY(!ModuleManager::issetFunction("leadshow"));
        // Running an unknown name does not throw; it gives an invalid QVariant.
        QVERIFY(!awaitSync(ModuleManager::execFunction(nullptr, "leadshow", {})).isValid());
    }

    void hiddenRouteFollowsTheCurrentAnswerWithoutRebuild()
    {
        // Shared, because the route is copied into the module: the test changes the value that the
        // copy's closure reads.
        auto hidden = std::make_shared<bool>(true);
        CoreNamedRouter route{"hesabim", "Hesabım", "person", {}, [hidden] { return *hidden; }};
        addFake("brinvale").routes = {route};
        ModuleManager::buildNamedRoutesIndex();
        // The route is in the index although it is hidden. The closure is asked at each lookup, so
        // the change below takes effect with no second build.
        QVERIFY(!ModuleManager::getNamedPage("hesabim"));
        *hidden = false;
        QCOMPARE(ModuleManager::getNamedPage("hesabim")->name, QStringLiteral("hesabim"));
        QVERIFY(!ModuleManager::getNamedPage("yok"));
    }

    // Both flags have three states. The route's own flag decides if it is set, even when it is
    // false; otherwise the caller's does, and with neither set the app bar stays.
    void namedRouteAppBarFlag_data()
    {
        QTest::addColumn<std::optional<bool>>("routeFlag");
        QTest::addColumn<std::optional<bool>>("callerFlag");
        QTest::addColumn<bool>("withoutAppBar");
        QTest::newRow("neither") << std::optional<bool>() << std::optional<bool>() << false;
        QTest::newRow("caller true") << std::optional<bool>() << std::optional<bool>(true) << true;
        QTest::newRow("route wins")
            << std::optional<bool>(false) << std::optional<bool>(true) << false;
        QTest::newRow("route true") << std::optional<bool>(true) << std::optional<bool>() << true;
    }
    void namedRouteAppBarFlag()
    {
        QFETCH(std::optional<bool>, routeFlag);
        QFETCH(std::optional<bool>, callerFlag);
        QFETCH(bool, withoutAppBar);
        CoreNamedRouter route{"x", "X", "menu", {}};
        route.noAppBar = routeFlag;
        QCOMPARE(route.opensWithoutAppBar(callerFlag), withoutAppBar);
    }

    void hookItemsAndBars()
    {
        auto &finance = addFake("finans");
        // Both items hang on the same key; the second says it is hidden, so only "satis" comes
        // back.
        finance.items = {{"finans-satis-buton-accordion", neverHidden,
                          [](Context, const QVariant &) { return QVariant("satis"); }},
                         {"finans-satis-buton-accordion", [] { return true; },
                          [](Context, const QVariant &) { return QVariant("gizli"); }}};
        QCOMPARE(ModuleManager::getHookItems(nullptr, "finans-satis-buton-accordion"),
                 QList<QVariant>{QVariant("satis")});
        QVERIFY(ModuleManager::getHookItems(nullptr, "yok").isEmpty());

        QVERIFY(ModuleManager::getRightBar().isEmpty());
        QVERIFY(!ModuleManager::issetRightBar());
        // "a" reports itself hidden and "b" has no such closure, which counts as visible. That
        // leaves one.
        finance.rightBar = {{"a", {}, {}, [] { return true; }}, {"b", {}, {}}};
        QVERIFY(ModuleManager::issetRightBar());
        QCOMPARE(ModuleManager::getRightBar().size(), 1);

        // An ordering list keeps only the keys it names, in its order.
        finance.appBar = {{"x", {}}, {"y", {}}, {"z", {}}};
        // "y" is not named and drops out; "x" and "z" change places.
        AppContext::instance().appBarItemList = {"z", "x"};
        const auto items = ModuleManager::getAppBatItems();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0).key, QStringLiteral("z"));
        QCOMPARE(items.at(1).key, QStringLiteral("x"));
    }

    void customerModeNotifiesOnlyOnChange()
    {
        QSignalSpy spy(&AppContext::instance().isCustomerModeNotifier, &ChangeNotifier::changed);
        // The mode is unset at the start, so setting it to no value is not a change and sends no
        // signal.
        ModuleManager::setIsCustomerMode(std::nullopt);
        QCOMPARE(spy.count(), 0);
        ModuleManager::setIsCustomerMode(true);
        ModuleManager::setIsCustomerMode(true);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(ModuleManager::isCustomerMode(), std::optional<bool>(true));
    }

    // The sorted keys come first, then the remaining entries in module order, then those sent to
    // the end. Here "b" leads and takes one place although it is sorted twice, "c", "dup" and "a"
    // follow, and "end" closes. "missing", the empty key and "ai" match no entry and add nothing.
    void mainNavigationPasses()
    {
        auto &first = addFake("first");
        first.nav = {FakeModule::navEntry("c"), FakeModule::navEntry("dup"),
                     FakeModule::navEntry("end")};
        auto &second = addFake("second");
        second.nav = {FakeModule::navEntry("a"), FakeModule::navEntry("dup"),
                      FakeModule::navEntry("b")};
        // Gives the second "dup" a title of its own, so the check further down can tell which
        // entry was kept: the first module's, unlike with function names, where the later module
        // wins.
        second.nav[1].title = QStringLiteral("second-dup");
        ModuleNavManager::sortMainNavItem("b");
        ModuleNavManager::sortMainNavItem("missing"); // contributes nothing, leaves no gap
        ModuleNavManager::sortMainNavItem("");
        ModuleNavManager::sortMainNavItem("end"); // sorted and sent to the end: ends last
        ModuleNavManager::sortMainNavItem("b");
        ModuleNavManager::mainNavToEnd("end");
        ModuleNavManager::mainNavToEnd("ai");

        ModuleNavManager::initMainNav();
        const QStringList expected = {"b", "c", "dup", "a", "end"};
        QCOMPARE(ModuleNavManager::mainNavKeys(), expected);
        QCOMPARE(ModuleNavManager::mainNavButtons().at(2).title, QStringLiteral("dup"));

        ModuleNavManager::initMainNav(); // cleared first, so the same map again
        QCOMPARE(ModuleNavManager::mainNavKeys(), expected);
    }

    void profilePasses()
    {
        auto &module = addFake("m");
        module.profile = {FakeModule::profileButton("abone_sil"), FakeModule::profileButton("x"),
                          FakeModule::profileButton("finans")};
        // An empty key is not stored, as the check of profileShort shows.
        ModuleNavManager::sortProfileNavItem("");
        ModuleNavManager::sortProfileNavItem("finans");
        ModuleNavManager::profileNavToEnd("abone_sil");
        QVERIFY(AppContext::instance().profileShort == QStringList{"finans"});
        // Set before the buttons are built. "x" is left out, "finans" is sorted to the front and
        // "abone_sil" goes last, although the module lists it first.
        AppContext::instance().profileToHide = {"x"};
        ModuleNavManager::initProfileButtons();
        QCOMPARE(ModuleNavManager::profileButtonKeys(), QStringList({"finans", "abone_sil"}));
    }

private:
    std::optional<FreshContext> m_context;
};

QTEST_MAIN(TestRegistry)
#include "tst_registry.moc"
