#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QListWidget;

namespace core {
class Navigator;
class SelectedPageNotifier;
} // namespace core

namespace shell {

//! The shell: the main navigation in its fixed order beside the content area, the club's
//! account number (green while the server WebSocket is connected, red otherwise) and the
//! account switch. The selected page "anasayfa" or "extra-" + key shows that entry's module
//! page in the content area's own navigator.
class ManagerHomePage final : public QWidget
{
    Q_OBJECT
public:
    explicit ManagerHomePage(QWidget *parent = nullptr);
    ~ManagerHomePage() override;

    //! The navigation keys as listed, "anasayfa" first.
    QStringList navigationKeys() const;
    //! Selects "anasayfa" or "extra-" + a navigation key and shows its page.
    void selectPage(const QString &page);
    core::Navigator *contentNavigator() const { return m_content; }
    QLabel *accountLabel() const { return m_account; }

private:
    void showSelectedPage();
    void updateAccountState();

    std::unique_ptr<core::SelectedPageNotifier> m_ownSelection; // without a window's notifiers
    core::SelectedPageNotifier *m_selection = nullptr;
    QListWidget *m_navigation = nullptr;
    QLabel *m_account = nullptr;
    core::Navigator *m_content = nullptr;
};

} // namespace shell
