#pragma once

#include <QMainWindow>
#include <QRect>
#include <memory>
#include <vector>

namespace core {
class ChangeNotifier;
class MenuNotifier;
class Navigator;
class SelectedPageNotifier;
} // namespace core
namespace tmpl {
class ThemeNotifier;
class TemplateNotifier;
} // namespace tmpl

namespace shell {

//! The app-wide change notifiers of the window, created in their fixed order and kept for the
//! window's life: the core's (account counters and WebSocket live in the application context),
//! the template layer's two, then each module's `getProviders` in module order.
class AppNotifiers
{
public:
    AppNotifiers();
    ~AppNotifiers();
    AppNotifiers(const AppNotifiers &) = delete;
    AppNotifiers &operator=(const AppNotifiers &) = delete;

    //! The set of the running window; null before one exists (tests without a window).
    static AppNotifiers *current();

    core::MenuNotifier &menu() { return *m_menu; }
    tmpl::TemplateNotifier &templates() { return *m_template; }
    tmpl::ThemeNotifier &theme() { return *m_theme; }
    core::SelectedPageNotifier &selectedPage() { return *m_selectedPage; }

private:
    std::unique_ptr<core::MenuNotifier> m_menu;
    std::unique_ptr<tmpl::TemplateNotifier> m_template;
    std::unique_ptr<tmpl::ThemeNotifier> m_theme;
    std::unique_ptr<core::SelectedPageNotifier> m_selectedPage;
    std::vector<std::unique_ptr<core::ChangeNotifier>> m_moduleProviders;
    AppNotifiers *m_previous = nullptr;
};

//! Where the window opens on a screen whose free area is `available`: the size the client is
//! laid out for (1366 by 768) where it fits, else shrunk to the free area, centred there.
QRect openingGeometry(const QRect &available);

//! The program's window: the app-wide notifiers and the root navigator, whose first route is
//! `AppStart`.
class AppWindow final : public QMainWindow
{
    Q_OBJECT
public:
    explicit AppWindow(QWidget *parent = nullptr);
    ~AppWindow() override;

    core::Navigator *navigator() const { return m_navigator; }

private:
    AppNotifiers m_notifiers;
    core::Navigator *m_navigator = nullptr;
};

//! Removes every route of the window's navigator and shows a new `AppStart` as the only one.
void restartAtAppStart();

} // namespace shell
