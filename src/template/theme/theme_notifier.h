#pragma once

#include "core/notifier/change_notifier.h"

#include <QStringList>
#include <optional>

namespace tmpl {

//! Dark mode and the active template, loaded from and saved to the preferences.
class ThemeNotifier final : public core::ChangeNotifier
{
    Q_OBJECT
public:
    //! Starts light and loads the stored choices on the next turn of the event loop; the load
    //! ends with `changed()`.
    explicit ThemeNotifier(QObject *parent = nullptr);

    bool isDarkMode() const { return m_isDarkMode; }
    //! Inverts dark mode, stores it under "isDarkMode" and notifies.
    void toggleTheme();
    //! Applies the template, stores the key under "activeTemplateName" (even an unknown one) and
    //! notifies.
    void applyTemplate(const QString &name);
    std::optional<QString> activeTemplateName() const;
    QStringList availableThemes() const;

private:
    void loadStoredChoices();

    bool m_isDarkMode = false;
};

//! The shell's three layout flags: narrow left navigation, its overlay on small screens, and
//! the right bar.
class TemplateNotifier final : public core::ChangeNotifier
{
    Q_OBJECT
public:
    using core::ChangeNotifier::ChangeNotifier;

    bool leftNavMobile() const { return m_leftNavMobile; }
    bool leftNavSmall() const { return m_leftNavSmall; }
    bool rightNav() const { return m_rightNav; }

    void setLeftNavSmallStatus(bool value);
    //! Opens or closes the overlay navigation; the narrow form follows the overlay's new state.
    void setLeftNavMobileToogle();
    //! Shows or hides the right bar, stores it under "right_bar" and notifies; the current value
    //! does nothing.
    void setRightNav(bool value);
    //! Restores the right bar from the stored value without notifying (the main screen at start).
    void restoreRightNav();

private:
    bool m_leftNavMobile = false;
    bool m_leftNavSmall = true;
    bool m_rightNav = true;
};

} // namespace tmpl
