/*
 * Builds the program's window together with the app-wide notifiers it holds. AppWindow has the
 * notifiers as a member, so they exist before its constructor body creates the navigator and the
 * first AppStart. The navigator then becomes the global root, which restartAtAppStart works on,
 * and g_current points at the notifier set made last.
 */
#include "shell/app_root.h"

#include "core/app_context.h"
#include "core/notifier/app_notifiers.h"
#include "core/page/navigator.h"
#include "core/websocket/websocket_notifier.h"
#include "shell/app_start.h"
#include "template/theme/theme_access.h"
#include "template/theme/theme_notifier.h"

#include <QGuiApplication>
#include <QScreen>

namespace shell {

namespace {
AppNotifiers *g_current = nullptr;
} // namespace

AppNotifiers::AppNotifiers()
{
    auto &context = core::AppContext::instance();
    context.accountNotifier.resetSilently();
    m_menu = std::make_unique<core::MenuNotifier>();
    m_template = std::make_unique<tmpl::TemplateNotifier>();
    m_theme = std::make_unique<tmpl::ThemeNotifier>();
    core::WebSocketNotifier::instance(); // created now, in its place in the order
    m_selectedPage = std::make_unique<core::SelectedPageNotifier>();
    m_previous = g_current;
    for (const auto &module : context.extraModule) {
        // Ownership of the returned pointers moves here, so getProviders has to hand out objects
        // that nobody else deletes.
        for (core::ChangeNotifier *provider : module->getProviders())
            m_moduleProviders.emplace_back(provider);
    }
    tmpl::ActiveTheme::instance().setNotifier(m_theme.get());
    g_current = this;
}

AppNotifiers::~AppNotifiers()
{
    // Steps back to the set that was current before, unless a newer one has taken over.
    if (g_current == this)
        g_current = m_previous;
}

AppNotifiers *AppNotifiers::current()
{
    return g_current;
}

QRect openingGeometry(const QRect &available)
{
    constexpr QSize kLaidOutFor(1366, 768);
    if (!available.isValid())
        return QRect(QPoint(0, 0), kLaidOutFor);
    // Each side is bounded by itself: a free area of 1280 by 1000 gives a window of 1280 by 768.
    QRect geometry(QPoint(0, 0), kLaidOutFor.boundedTo(available.size()));
    geometry.moveCenter(available.center());
    return geometry;
}

AppWindow::AppWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(core::AppContext::instance().appTitle);
    // A window larger than a small screen would open half off it, its bottom bar out of reach.
    const QScreen *opensOn = screen() ? screen() : QGuiApplication::primaryScreen();
    setGeometry(openingGeometry(opensOn ? opensOn->availableGeometry() : QRect()));
    m_navigator = new core::Navigator(new AppStart, this);
    core::Navigator::setRoot(m_navigator);
    setCentralWidget(m_navigator);
}

AppWindow::~AppWindow()
{
    // A root set since then by another window is left alone.
    if (core::Navigator::root() == m_navigator)
        core::Navigator::setRoot(nullptr);
}

void restartAtAppStart()
{
    if (core::Navigator *root = core::Navigator::root())
        root->replaceAll(new AppStart);
}

} // namespace shell
