/*
 * Turns recorded ordering requests into the ordered button maps behind the main navigation and the
 * member profile, and opens pages through replaceable factories. The shared AppContext holds all
 * the state: the sort and to-end calls only append keys there, and the two init methods later
 * combine those keys with the buttons that the modules supply. The list getters read the built
 * maps, so a request recorded after an init takes effect only when that init runs again.
 */
#include "core/module/module_nav_manager.h"

#include "core/app_context.h"

#include <QSet>

namespace core {

namespace {
AppContext &ctx()
{
    return AppContext::instance();
}

// The three passes shared by both orders: the named keys first, then every other entry in
// module order, then the keys sent to the end in the order of their calls.
template <typename Record, typename Accessor, typename Find>
void buildOrderedMap(OrderedMap<Record> &map, const QStringList &sorted, const QStringList &toEnd,
                     const QStringList &hiddenKeys, Accessor accessor, Find find)
{
    // With entries a, b, c from the modules, c sorted and a sent to the end, the passes give c,
    // then c a b, then c b a.
    map.clear();
    const QSet<QString> hidden(hiddenKeys.cbegin(), hiddenKeys.cend());
    QSet<QString> placed;
    for (const QString &key : sorted) {
        if (hidden.contains(key) || placed.contains(key))
            continue;
        if (auto record = find(key)) {
            placed.insert(key);
            map.insert(key, *record);
        }
    }
    for (const auto &module : ctx().extraModule) {
        for (const Record &record : ((*module).*accessor)()) {
            // The first record with a key wins, the same one that find returns, so a duplicate in
            // a later module does not replace it.
            if (hidden.contains(record.key) || placed.contains(record.key))
                continue;
            placed.insert(record.key);
            map.insert(record.key, record);
        }
    }
    for (const QString &key : toEnd) {
        if (hidden.contains(key))
            continue;
        if (auto record = find(key)) {
            // Removing the key first lets the insert put it last although an earlier pass placed
            // it; a key sent twice ends where its last call puts it.
            map.remove(key);
            map.insert(key, *record);
            placed.insert(key);
        }
    }
}

template <typename Record, typename Accessor>
std::optional<Record> findIn(Accessor accessor, const QString &key)
{
    for (const auto &module : ctx().extraModule) {
        for (const Record &record : ((*module).*accessor)()) {
            if (record.key == key)
                return record;
        }
    }
    return std::nullopt;
}

template <typename Record> QList<Record> valuesOf(const OrderedMap<Record> &map)
{
    QList<Record> values;
    values.reserve(map.size());
    for (const QString &key : map.keys())
        values.append(map.value(key));
    return values;
}
} // namespace

void ModuleNavManager::sortMainNavItem(const QString &key)
{
    ctx().navReShort.append(NavShortItem{key, false});
}

void ModuleNavManager::mainNavToEnd(const QString &key)
{
    ctx().navReShort.append(NavShortItem{key, true});
}

void ModuleNavManager::sortProfileNavItem(const QString &key)
{
    // An empty key is dropped here and never reaches the list.
    if (!key.isEmpty())
        ctx().profileShort.append(key);
}

void ModuleNavManager::profileNavToEnd(const QString &key)
{
    ctx().profileToEnd.append(key);
}

void ModuleNavManager::initMainNav()
{
    QStringList sorted;
    QStringList toEnd;
    // One list holds both kinds of request, and splitting it keeps the call order within each
    // kind. A key in both lands at the end, since that pass runs last.
    for (const NavShortItem &item : ctx().navReShort)
        (item.toEnd ? toEnd : sorted).append(item.key);
    buildOrderedMap(ctx().mainNavButtonMap, sorted, toEnd, {}, &AppModule::mainNavButonlari,
                    &ModuleNavManager::findMainNavButton);
}

// The profile also has a list of hidden keys, which overrides both a sort and a to-end request.
void ModuleNavManager::initProfileButtons()
{
    buildOrderedMap(ctx().profileButtonMap, ctx().profileShort, ctx().profileToEnd,
                    ctx().profileToHide, &AppModule::aboneProfilButtonlari,
                    &ModuleNavManager::findProfileButton);
}

// Searches the modules themselves and not the built map, so it does not depend on initMainNav
// having run.
std::optional<AppModuleNavButonModel> ModuleNavManager::findMainNavButton(const QString &key)
{
    return findIn<AppModuleNavButonModel>(&AppModule::mainNavButonlari, key);
}

// Finds a button even when its key is hidden, because the hidden list applies only while the map
// is built.
std::optional<AppModuleAboneProfileButonModel>
ModuleNavManager::findProfileButton(const QString &key)
{
    return findIn<AppModuleAboneProfileButonModel>(&AppModule::aboneProfilButtonlari, key);
}

QList<AppModuleNavButonModel> ModuleNavManager::mainNavButtons()
{
    return valuesOf(ctx().mainNavButtonMap);
}

QList<AppModuleAboneProfileButonModel> ModuleNavManager::profileButtons()
{
    return valuesOf(ctx().profileButtonMap);
}

QStringList ModuleNavManager::mainNavKeys()
{
    return ctx().mainNavButtonMap.keys();
}
QStringList ModuleNavManager::profileButtonKeys()
{
    return ctx().profileButtonMap.keys();
}

// Calls the factory each time and gives null while none is set, so callers must expect null; the
// other page getters work the same way.
QWidget *ModulePageManager::getLoginPage()
{
    return ctx().getLoginPage ? ctx().getLoginPage() : nullptr;
}

QWidget *ModulePageManager::getUserProfileHomePage(const ServerRecord &member)
{
    return ctx().getUserProfileHomePage ? ctx().getUserProfileHomePage(member) : nullptr;
}

QWidget *ModulePageManager::getUserProfilePageNavPage()
{
    return ctx().getUserProfilePageNavPage ? ctx().getUserProfilePageNavPage() : nullptr;
}

QWidget *ModulePageManager::getUserPage(const QString &objectId)
{
    return ctx().getUserPage ? ctx().getUserPage(objectId) : nullptr;
}

QWidget *ModulePageManager::getTumIslemlerPage()
{
    return ctx().getTumIslemlerPage ? ctx().getTumIslemlerPage() : nullptr;
}

} // namespace core
