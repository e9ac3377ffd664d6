#include "template/theme/theme_access.h"

#include "template/theme/theme_notifier.h"

#include <QApplication>

namespace tmpl {

namespace {
std::unique_ptr<ActiveTheme> &slot()
{
    static std::unique_ptr<ActiveTheme> theme;
    return theme;
}
} // namespace

ActiveTheme &ActiveTheme::instance()
{
    auto &theme = slot();
    if (!theme)
        theme = std::make_unique<ActiveTheme>();
    return *theme;
}

void ActiveTheme::reset()
{
    slot().reset();
}

void ActiveTheme::setNotifier(ThemeNotifier *notifier)
{
    disconnect(m_connection);
    m_notifier = notifier;
    if (notifier)
        m_connection = connect(notifier, &ThemeNotifier::changed, this, &ActiveTheme::rebuild);
    rebuild();
}

const ThemeData &ActiveTheme::theme()
{
    if (!m_theme)
        m_theme = isDarkMode() ? ThemeDataHelper::darkTheme() : ThemeDataHelper::lightTheme();
    return *m_theme;
}

bool ActiveTheme::isDarkMode() const
{
    return m_notifier && m_notifier->isDarkMode();
}

void ActiveTheme::rebuild()
{
    m_theme.reset();
    const ThemeData &data = theme();
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QApplication::setPalette(data.palette());
        QApplication::setFont(data.font());
    }
    emit changed();
}

} // namespace tmpl
