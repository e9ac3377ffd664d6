#pragma once

#include "core/notifier/change_notifier.h"

#include <QHash>
#include <QString>
#include <optional>

namespace core {

//! The selected shell page: "anasayfa", "ayarlar" or "extra-" + a navigation key.
class SelectedPageNotifier : public ChangeNotifier
{
    Q_OBJECT
public:
    using ChangeNotifier::ChangeNotifier;
    QString selectedPage() const { return m_page; }
    void selectPage(const QString &key);
    //! Back to "anasayfa" without notifying (every sign-in, before the shell is built).
    void clear();

private:
    QString m_page = QStringLiteral("anasayfa");
};

//! The left-menu selection and the menu badges.
class MenuNotifier : public ChangeNotifier
{
    Q_OBJECT
public:
    using ChangeNotifier::ChangeNotifier;
    QString selectedMenu() const { return m_selected; }
    //! Marks the selected entry without notifying; the navigation list rebuilds itself.
    void setSelectedMenu(const QString &key) { m_selected = key; }
    //! Stores `badge` as the badge of "chat" (the unread count; "0" clears it).
    void setMenuBadge(const QString &badge);
    std::optional<QString> getBadge(const QString &menuKey) const;
    //! No badges and "anasayfa" selected, without notifying.
    void clear();

private:
    QString m_selected = QStringLiteral("anasayfa");
    QHash<QString, QString> m_badges;
};

//! The open state of one accordion menu.
class AccordionMenuNotifier : public ChangeNotifier
{
    Q_OBJECT
public:
    using ChangeNotifier::ChangeNotifier;
    bool isOpen() const { return m_open; }
    //! Stores and notifies when a value is given; nothing happens without one.
    void init(std::optional<bool> open = {});
    void toggle();

private:
    bool m_open = false;
};

//! The hovered row of one table.
class TableHoverNotifier : public ChangeNotifier
{
    Q_OBJECT
public:
    using ChangeNotifier::ChangeNotifier;
    std::optional<int> hoveredIndex() const { return m_index; }
    //! Stores and notifies, also for the same index.
    void setHoveredIndex(int index);
    void clearHoveredIndex();

private:
    std::optional<int> m_index;
};

} // namespace core
