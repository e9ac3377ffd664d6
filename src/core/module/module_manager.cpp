/*
 * Keeps the list of business modules and gathers what they contribute to the shell. The state sits
 * in the one AppContext, so these functions share the same module list and lookup tables. Modules
 * are appended first; prepare() then adds the base modules, sets ranks, fills the context and
 * indexes the dynamic functions, and run() goes on to initApp(). Bars and hooks are collected from
 * the modules afresh on each call.
 */
#include "core/module/module_manager.h"

#include "core/app/init_app.h"
#include "core/app_context.h"
#include "core/settings/setting_controller.h"

#include <QLoggingCategory>

namespace core {

Q_LOGGING_CATEGORY(lcModules, "stravon.modules")

namespace {
AppContext &ctx()
{
    return AppContext::instance();
}

// Collects a bar's items in module order and, when an ordering list is set, orders them by it.
template <typename Item, typename Accessor>
QList<Item> orderedBarItems(Accessor accessor, const QStringList &ordering)
{
    QList<Item> collected;
    for (const auto &module : ctx().extraModule) {
        for (const Item &item : ((*module).*accessor)()) {
            if (!item.isHide || !item.isHide())
                collected.append(item);
        }
    }
    if (ordering.isEmpty())
        return collected;
    // The ordering list also filters: items a, b, c with the list c, x, a give c, a.
    QList<Item> ordered;
    for (const QString &key : ordering) {
        for (const Item &item : collected) {
            if (item.key == key)
                ordered.append(item);
        }
    }
    return ordered;
}
} // namespace

// Belongs before prepare(): appending sets no rank and updates neither the function index nor the
// route index.
void ModuleManager::append(std::unique_ptr<AppModule> module)
{
    ctx().extraModule.push_back(std::move(module));
}

const std::vector<std::unique_ptr<AppModule>> &ModuleManager::extraModule()
{
    return ctx().extraModule;
}

QCoro::Task<> ModuleManager::run(RunOptions options)
{
    RunOptions rest = prepare(std::move(options));
    co_await initApp(std::move(rest.templates), std::move(rest.beforeStart),
                     std::move(rest.locales));
}

RunOptions ModuleManager::prepare(RunOptions options)
{
    AppContext &c = ctx();
    c.panelName = QStringLiteral("Stravon");
    c.sessionPanelName = QStringLiteral("stravonvexa");
    c.appVersion = 11.8;

    // The base modules register their workflow entries now, after every other module.
    auto &modules = c.extraModule;
    // With A and B appended and both creators set, the order becomes base, branch, A, B. The
    // std::min covers an empty list, where position 1 would lie past the end.
    if (options.createBaseModule)
        modules.insert(modules.begin(), options.createBaseModule());
    if (options.createBranchModule)
        modules.insert(modules.begin() + std::min<std::ptrdiff_t>(1, std::ssize(modules)),
                       options.createBranchModule());

    // Ranks are only recorded here, the list is not sorted by them; a module missing from the map
    // keeps the priority it had.
    for (const auto &module : modules) {
        const auto it = options.priorityMap.constFind(module->moduleName());
        if (it != options.priorityMap.constEnd())
            module->priority = it.value();
    }

    if (options.loginPage)
        c.getLoginPage = std::move(options.loginPage);
    if (options.profileHomePage)
        c.getUserProfileHomePage = std::move(options.profileHomePage);
    c.primaryApiUrl = SettingController::configuredPrimaryApiUrl();
    c.accountListKey = QStringLiteral("stravon_vexa_accountList");
    c.appTitle = QStringLiteral("Stravon");
    c.logoLight = QStringLiteral("assets/png/logo-beyaz.png");
    c.logoDark = QStringLiteral("assets/png/logo-beyaz.png");

    // Copied rather than moved, because run() still hands the locales to initApp().
    c.langList = options.locales;

    // Has to follow the insertions above, or the base modules' functions would be missing from the
    // index.
    buildFunctionIndex();
    c.namedRoutesStale = true;
    return options;
}

// The first match in list order wins. The list keeps ownership; the pointer survives later
// insertions, since those move the owning pointers and not the modules.
AppModule *ModuleManager::getModuleFromName(const QString &name)
{
    for (const auto &module : ctx().extraModule) {
        if (module->moduleName() == name)
            return module.get();
    }
    return nullptr;
}

std::optional<CoreNamedRouter> ModuleManager::getNamedPage(const QString &name)
{
    if (ctx().namedRoutesStale)
        buildNamedRoutesIndex();
    const auto &index = ctx().namedRoutesIndex;
    const auto it = index.constFind(name);
    if (it == index.constEnd())
        return std::nullopt;
    // Visibility is asked at each lookup instead of being stored, so a route can appear or vanish
    // without a rebuild. The caller cannot tell a hidden route from an unknown name.
    if (it->isHide && it->isHide())
        return std::nullopt;
    return *it;
}

// The name and arguments are taken by value so that they live in the coroutine frame across
// suspensions. An unknown name yields an invalid QVariant, which a handler may return as well;
// issetFunction() tells the two apart.
QCoro::Task<QVariant> ModuleManager::execFunction(Context context, QString name,
                                                  QVariantMap arguments)
{
    const auto &index = ctx().functionIndex;
    const auto it = index.constFind(name);
    if (it == index.constEnd())
        co_return QVariant();
    // Copy the handler: the index must not be touched while the function runs.
    DynamicFunction handler = it.value();
    co_return co_await handler(context, std::move(arguments));
}

bool ModuleManager::issetFunction(const QString &name)
{
    return ctx().functionIndex.contains(name);
}

QList<QWidget *> ModuleManager::getHookWidgets(Context context, const QString &hookKey,
                                               const QVariantMap &data,
                                               const HookCallback &callback)
{
    QList<QWidget *> widgets;
    for (const auto &module : ctx().extraModule) {
        for (const HookWidgetModel &hook : module->hookWidgets()) {
            if (hook.key != hookKey || (hook.isHide && hook.isHide()))
                continue;
            widgets.append(hook.builder(context, data, callback));
        }
    }
    return widgets;
}

QList<QVariant> ModuleManager::getHookItems(Context context, const QString &hookKey)
{
    QList<QVariant> items;
    for (const auto &module : ctx().extraModule) {
        for (const HookItemModel &hook : module->hookItems()) {
            if (hook.key != hookKey || (hook.isHide && hook.isHide()))
                continue;
            items.append(hook.builder(context, QVariant()));
        }
    }
    return items;
}

QList<RightBarItem> ModuleManager::getRightBar()
{
    return orderedBarItems<RightBarItem>(&AppModule::rightBarItems, ctx().rightBarItemList);
}

// Stops at the first visible item and does not consult the ordering list that getRightBar()
// applies.
bool ModuleManager::issetRightBar()
{
    for (const auto &module : ctx().extraModule) {
        for (const RightBarItem &item : module->rightBarItems()) {
            if (!item.isHide || !item.isHide())
                return true;
        }
    }
    return false;
}

QList<AppModuleAppBarButonModel> ModuleManager::getAppBatItems()
{
    return orderedBarItems<AppModuleAppBarButonModel>(&AppModule::appBarItems,
                                                      ctx().appBarItemList);
}

std::optional<bool> ModuleManager::isCustomerMode()
{
    return ctx().isCustomerMode;
}

// Unset is a third state, so going from unset to false counts as a change. The field is written
// before the notifier, so code reacting to it already reads the new mode.
void ModuleManager::setIsCustomerMode(std::optional<bool> value)
{
    AppContext &c = ctx();
    if (value == c.isCustomerMode)
        return;
    c.isCustomerMode = value;
    c.isCustomerModeNotifier.setValue(value);
    qCInfo(lcModules).noquote() << QStringLiteral("ModuleManager.isCustomerMode changed to: ") +
                                       (value ? (*value ? QStringLiteral("true")
                                                        : QStringLiteral("false"))
                                              : QStringLiteral("null"));
}

QHash<QString, BannerCache> &ModuleManager::bannerItems()
{
    return ctx().bannerItems;
}

// An empty clock means system time, so setBannerClock({}) restores it.
QDateTime ModuleManager::bannerNow()
{
    return ctx().bannerClock ? ctx().bannerClock() : QDateTime::currentDateTime();
}

void ModuleManager::setBannerClock(BannerClock clock)
{
    ctx().bannerClock = std::move(clock);
}

// When two modules offer a function of the same name, the later one in the list replaces the
// earlier.
void ModuleManager::buildFunctionIndex()
{
    auto &index = ctx().functionIndex;
    index.clear();
    for (const auto &module : ctx().extraModule) {
        for (const DynamicFunctionModel &function : module->dynamicFunctions())
            index.insert(function.name, function.handler);
    }
}

void ModuleManager::buildNamedRoutesIndex()
{
    auto &index = ctx().namedRoutesIndex;
    index.clear();
    // Cleared before the modules are asked, so a namedRouterList() that itself calls
    // getNamedPage() meets a partly filled index instead of starting the build again without end.
    ctx().namedRoutesStale = false;
    for (const auto &module : ctx().extraModule) {
        for (const CoreNamedRouter &route : module->namedRouterList())
            index.insert(route.name, route);
    }
}

} // namespace core
