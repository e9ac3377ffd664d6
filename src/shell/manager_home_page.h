#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QPropertyAnimation;
class QPushButton;
class QToolButton;
class QScrollArea;

namespace core {
class MenuNotifier;
class Navigator;
class SelectedPageNotifier;
} // namespace core
namespace tmpl {
class TemplateNotifier;
}

namespace shell {

class LeftNavPage;

//! The run-wide layout flags the shell sets on every layout pass; exactly one is true.
struct ShellFlags
{
    static inline bool isMobile = false;
    static inline bool isTablet = false;
    static inline bool isDesktop = true;
};

//! The sidebar of the shell: the navigation list, the account block and the account switch.
//! On a wide screen it widens while the mouse is over it.
class ShellSidebar final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int animatedWidth READ width WRITE setAnimatedWidth)
public:
    explicit ShellSidebar(QWidget *parent = nullptr);
    void setAnimatedWidth(int value);

signals:
    void hovered(bool inside);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

//! The shell of a signed-in staff user: the sidebar with the main navigation, the app bar,
//! the content area showing the selected page key and the optional right panel.
class ManagerHomePage final : public QWidget
{
    Q_OBJECT
public:
    explicit ManagerHomePage(QWidget *parent = nullptr);
    ~ManagerHomePage() override;

    //! The navigation keys as listed, "anasayfa" first; the settings entry is not one.
    QStringList navigationKeys() const;
    //! Selects a shell page key ("anasayfa", "ayarlar" or "extra-" + a key) and shows it.
    void selectPage(const QString &page);
    //! The content for a shell page key; a calm "not available in this version yet" note, with
    //! the section's name, when nothing supplies it.
    QWidget *getPageContent(const QString &key);
    //! Pops every page pushed in the content area; the selected page stays.
    void closeOldCurrentState();

    core::Navigator *contentNavigator() const { return m_content; }
    QLabel *accountLabel() const { return m_account; }
    ShellSidebar *sidebar() const { return m_sidebar; }
    LeftNavPage *leftNav() const { return m_leftNav; }
    //! The scrolling area of the navigation list, above the account block.
    QScrollArea *navigationScroll() const { return m_navScroll; }
    //! The account block (number, user name) that shows the connection colour.
    QWidget *accountTile() const { return m_accountTile; }
    QWidget *rightPanel() const { return m_rightPanel; }
    //! Whether the right panel is shown: the user wants it, the width has not put it away, and
    //! some module has an item for it.
    bool rightPanelWanted() const;
    //! The app bar's right-panel switch.
    void toggleRightPanel();
    QWidget *appBar() const { return m_appBar; }
    //! The sidebar width the current flags ask for (the animation runs towards it).
    int sidebarTargetWidth() const { return m_sidebarTarget; }
    //! Whether the sidebar is drawn at all.
    bool sidebarShown() const;
    bool isRtl() const { return m_isRtl; }
    tmpl::TemplateNotifier &templates() const { return *m_templates; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void applyResponsiveFlags();
    void relayout();
    void rebuildLeftNav();
    void rebuildAppBarActions();
    void showSelectedPage();
    void updateAccountState();
    //! Shows the fades at the ends of the navigation list where more entries lie beyond.
    void updateNavFades();

    std::unique_ptr<core::SelectedPageNotifier> m_ownSelection;
    std::unique_ptr<core::MenuNotifier> m_ownMenu;
    std::unique_ptr<tmpl::TemplateNotifier> m_ownTemplates;
    core::SelectedPageNotifier *m_selection = nullptr;
    core::MenuNotifier *m_menu = nullptr;
    tmpl::TemplateNotifier *m_templates = nullptr;

    QWidget *m_appBar = nullptr;
    QPushButton *m_menuButton = nullptr;
    QLabel *m_logo = nullptr;
    QWidget *m_actions = nullptr;
    //! What the app bar's buttons were last built for (colours, theme, template, language): a
    //! resize or a change of the rail leaves them as they are.
    QString m_appBarBuiltFor;
    QWidget *m_body = nullptr;
    core::Navigator *m_content = nullptr;
    QWidget *m_pageHolder = nullptr;
    QWidget *m_shownPage = nullptr;
    QWidget *m_rightPanel = nullptr;
    ShellSidebar *m_sidebar = nullptr;
    QScrollArea *m_navScroll = nullptr;
    QWidget *m_navFadeTop = nullptr;
    QWidget *m_navFadeBottom = nullptr;
    LeftNavPage *m_leftNav = nullptr;
    QWidget *m_accountTile = nullptr;
    QLabel *m_accountIcon = nullptr;
    QLabel *m_account = nullptr;
    QLabel *m_userName = nullptr;
    QToolButton *m_switchButton = nullptr;
    QPropertyAnimation *m_widthAnimation = nullptr;
    int m_sidebarTarget = 47;
    bool m_isRtl = false;
    std::optional<bool> m_previousMobile;
    //! Phone width hid the right panel; the user's choice stays as it was.
    bool m_rightPanelPutAway = false;
};

} // namespace shell
