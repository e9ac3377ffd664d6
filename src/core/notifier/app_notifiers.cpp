/*
 * Setters here store the value first and then emit the base class's change signal, so a listener
 * that reads the getter during the signal sees the new state.
 */
#include "core/notifier/app_notifiers.h"

namespace core {

void SelectedPageNotifier::selectPage(const QString &key)
{
    m_page = key;
    notifyListeners();
}

void SelectedPageNotifier::clear()
{
    m_page = QStringLiteral("anasayfa");
}

void MenuNotifier::setMenuBadge(const QString &badge)
{
    m_badges.insert(QStringLiteral("chat"), badge);
    notifyListeners();
}

std::optional<QString> MenuNotifier::getBadge(const QString &menuKey) const
{
    // One lookup serves both the test and the read. A key with no entry gives nullopt, which stays
    // distinct from a stored empty string.
    const auto it = m_badges.constFind(menuKey);
    if (it == m_badges.constEnd())
        return std::nullopt;
    return *it;
}

void MenuNotifier::clear()
{
    m_badges.clear();
    m_selected = QStringLiteral("anasayfa");
}

void AccordionMenuNotifier::init(std::optional<bool> open)
{
    if (!open)
        return;
    m_open = *open;
    notifyListeners();
}

void AccordionMenuNotifier::toggle()
{
    m_open = !m_open;
    notifyListeners();
}

void TableHoverNotifier::setHoveredIndex(int index)
{
    m_index = index;
    notifyListeners();
}

void TableHoverNotifier::clearHoveredIndex()
{
    m_index.reset();
    notifyListeners();
}

} // namespace core
