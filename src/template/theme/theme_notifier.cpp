/*
 * Turns choices about mode, template and side bars into state, stored preferences and
 * notifications. ThemeNotifier changes the state first and notifies last, because ActiveTheme
 * rebuilds from that state as soon as it is told. TemplateNotifier keeps the navigation flags, of
 * which only the right one is stored.
 */
#include "template/theme/theme_notifier.h"

#include "core/app_context.h"
#include "template/theme/theme_manager.h"

#include <QSettings>
#include <QTimer>

namespace tmpl {

namespace {
const QString darkModeKey = QStringLiteral("isDarkMode");
const QString activeTemplateKey = QStringLiteral("activeTemplateName");
const QString rightBarKey = QStringLiteral("right_bar");

QSettings &preferences()
{
    return core::AppContext::instance().preferences();
}
} // namespace

ThemeNotifier::ThemeNotifier(QObject *parent)
    : core::ChangeNotifier(parent)
{
    // The window exists before the stored choices arrive; until then it shows light mode and the
    // template registered at start.
    QTimer::singleShot(0, this, &ThemeNotifier::loadStoredChoices);
}

void ThemeNotifier::loadStoredChoices()
{
    const core::AppContext &c = core::AppContext::instance();
    // A web view asks for its own mode and must not overwrite the desktop user's choice.
    m_isDarkMode = c.webViewMode ? c.webViewDark : preferences().value(darkModeKey, false).toBool();

    QString name = preferences().value(activeTemplateKey).toString();
    // An empty or unregistered name falls back to this key; if that is not registered either, the
    // manager logs it and keeps the current template.
    if (!availableThemes().contains(name))
        name = QStringLiteral("standart");
    ThemeManager::instance().applyTemplate(name);
    notifyListeners();
}

void ThemeNotifier::toggleTheme()
{
    m_isDarkMode = !m_isDarkMode;
    preferences().setValue(darkModeKey, m_isDarkMode);
    notifyListeners();
}

void ThemeNotifier::applyTemplate(const QString &name)
{
    ThemeManager::instance().applyTemplate(name);
    preferences().setValue(activeTemplateKey, name);
    notifyListeners();
}

std::optional<QString> ThemeNotifier::activeTemplateName() const
{
    return ThemeManager::instance().activeTemplateName();
}

QStringList ThemeNotifier::availableThemes() const
{
    return ThemeManager::instance().availableThemes();
}

void TemplateNotifier::setLeftNavSmallStatus(bool value)
{
    m_leftNavSmall = value;
    notifyListeners();
}

void TemplateNotifier::setLeftNavMobileToogle()
{
    m_leftNavMobile = !m_leftNavMobile;
    // Both flags end equal whatever the small one was: with mobile off and small on, one call
    // leaves both on and the next both off.
    m_leftNavSmall = m_leftNavMobile;
    notifyListeners();
}

void TemplateNotifier::setRightNav(bool value)
{
    // An unchanged value neither writes the preference nor wakes the listeners.
    if (value == m_rightNav)
        return;
    m_rightNav = value;
    preferences().setValue(rightBarKey, value);
    notifyListeners();
}

void TemplateNotifier::restoreRightNav()
{
    // Sets the field directly, so nothing is written back and no listener is told; with nothing
    // stored the flag is true.
    m_rightNav = preferences().value(rightBarKey, true).toBool();
}

} // namespace tmpl
