/*
 * Collects the buttons of the modules into groups and keeps three views of them: the full list,
 * the search results and the favourites. A fetch fills the full list first, because search and
 * favourites both pick from it. Favourites are stored as label keys in the preferences and matched
 * to buttons by title, and each change to them is written back before listeners are told.
 */
#include "core/notifier/tum_islemler_notifier.h"

#include "core/app_context.h"
#include "core/module/module_manager.h"
#include "core/text/turkish_text.h"

#include <QSettings>

namespace core {

namespace {
const QString favoritesKey = QStringLiteral("tum_islemler_favoriler");
}

void TumIslemlerNotifier::fetch()
{
    m_groups.clear();
    m_allButtons.clear();
    const auto &modules = ModuleManager::extraModule();
    // The first module to declare a group key fixes its heading.
    for (const auto &module : modules) {
        for (const auto &group : module->tumIslemButtonGrubu()) {
            const bool known = std::any_of(m_groups.cbegin(), m_groups.cend(),
                                           [&](const auto &g) { return g.key == group.key; });
            if (!known)
                m_groups.append({group.key, group.title, {}});
        }
    }
    // A second pass over the modules, after all groups are known, lets a button sit under a group
    // that a later module declares.
    for (const auto &module : modules) {
        for (const auto &button : module->tumIslemButtonlari()) {
            auto group = std::find_if(m_groups.begin(), m_groups.end(),
                                      [&](const auto &g) { return g.key == button.groupKey; });
            // A button without a declared group is left out, as is one whose optional `isHide`
            // returns true. That test runs only here, so a changed answer shows after the next
            // fetch.
            if (group == m_groups.end() || (button.isHide && button.isHide()))
                continue;
            group->buttons.append(button);
            m_allButtons.append(button);
        }
    }
    loadFavorites();
}

QCoro::Task<> TumIslemlerNotifier::initFavoriler()
{
    loadFavorites();
    co_return;
}

void TumIslemlerNotifier::loadFavorites()
{
    m_favoriteKeys = AppContext::instance().preferences().value(favoritesKey).toStringList();
    // Buttons follow the module order, not the stored one: keys "b", "a" with buttons a, b give a,
    // b. A key without a button stays in the key list, so the next store does not lose it.
    m_favoriteButtons.clear();
    for (const auto &button : std::as_const(m_allButtons)) {
        if (m_favoriteKeys.contains(button.title))
            m_favoriteButtons.append(button);
    }
    notifyListeners();
}

bool TumIslemlerNotifier::isFavorite(const QString &labelKey) const
{
    return m_favoriteKeys.contains(labelKey);
}

QCoro::Task<> TumIslemlerNotifier::favoriEkle(QString labelKey)
{
    if (isFavorite(labelKey))
        co_return;
    m_favoriteKeys.append(labelKey);
    const auto button = std::find_if(m_allButtons.cbegin(), m_allButtons.cend(),
                                     [&](const auto &b) { return b.title == labelKey; });
    if (button != m_allButtons.cend())
        m_favoriteButtons.append(*button);
    storeFavorites();
    notifyListeners();
}

QCoro::Task<> TumIslemlerNotifier::favoriCikart(QString labelKey)
{
    m_favoriteKeys.removeAll(labelKey);
    m_favoriteButtons.removeIf([&](const auto &b) { return b.title == labelKey; });
    storeFavorites();
    notifyListeners();
    co_return;
}

void TumIslemlerNotifier::search(const QString &text)
{
    m_searchResults.clear();
    if (!text.trimmed().isEmpty()) {
        // Both sides are folded the same way, otherwise the comparison would depend on how the
        // user typed the letters.
        const QString needle = TurkishText::fold(text);
        for (const auto &button : std::as_const(m_allButtons)) {
            if (TurkishText::fold(button.title).contains(needle))
                m_searchResults.append(button);
        }
    }
    notifyListeners();
}

void TumIslemlerNotifier::storeFavorites()
{
    auto &preferences = AppContext::instance().preferences();
    preferences.setValue(favoritesKey, m_favoriteKeys);
    preferences.sync();
}

} // namespace core
