#pragma once

#include "core/model/server_record.h"
#include "core/module/app_module.h"
#include "core/notifier/profile_nav_notifier.h"
#include "page/manager.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace widget {
class StorageUploadWidget;
} // namespace widget

namespace shell {

class ProfileContent;

//! The member profile as every module opens it: whatever the registry's profile factory builds
//! for the member's identifier (a `CoreProfilePage` unless replaced).
class ProfilePage final : public QWidget
{
    Q_OBJECT
public:
    explicit ProfilePage(QString objectId, QWidget *parent = nullptr);
    QWidget *page() const { return m_page; }

private:
    QWidget *m_page = nullptr;
};

//! The default profile page: owns the profile's `ProfileNavNotifier`, starts loading the member
//! and shows the `ProfileContent` that follows it.
class CoreProfilePage final : public QWidget
{
    Q_OBJECT
public:
    explicit CoreProfilePage(QString objectId, QWidget *parent = nullptr);
    ~CoreProfilePage() override;

    core::ProfileNavNotifier &notifier() { return *m_notifier; }
    ProfileContent *content() const { return m_content; }

private:
    std::unique_ptr<core::ProfileNavNotifier> m_notifier;
    ProfileContent *m_content = nullptr;
};

//! One chosen profile page: the home page for "home", else the page of the first profile
//! button with the selected key, else the text "Bilinmeyen Alan".
class ProfileSubPage final : public QWidget
{
    Q_OBJECT
public:
    ProfileSubPage(core::ProfileNavNotifier *notifier, QWidget *parent = nullptr);
    //! What was built; null when no button has the key.
    QWidget *page() const { return m_page; }

private:
    QWidget *m_page = nullptr;
};

//! Loading, error and the two-column profile: the navigation column beside the chosen page, or
//! below 992 logical pixels the column alone with the chosen page laid over it.
class ProfileContent final : public QWidget
{
    Q_OBJECT
public:
    enum class View { loading, error, layout };

    explicit ProfileContent(core::ProfileNavNotifier *notifier, QWidget *parent = nullptr);

    //! The notifier of the profile that holds `widget`; null outside a profile. Navigation
    //! columns built by a replaced factory find their profile this way.
    static core::ProfileNavNotifier *notifierOf(const QWidget *widget);

    core::ProfileNavNotifier *notifier() const { return m_notifier; }
    View view() const { return m_view; }
    QLabel *errorLabel() const { return m_errorLabel; }
    QWidget *retryButton() const { return m_retry; }
    //! The scroll view around the navigation column.
    QScrollArea *navigationColumn() const { return m_navigationScroll; }
    //! The column beside it; hidden in mobile view.
    QWidget *contentColumn() const { return m_contentColumn; }
    //! The page laid over the column in mobile view; null when none is open.
    QWidget *mobileOverlay() const { return m_overlay; }
    ProfileSubPage *subPage() const { return m_subPage; }
    bool isMobileLayout() const { return m_mobile; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void sync();
    void buildLayout();
    void placeSubPage();
    void dropOverlay();
    void showView(View view);

    QPointer<core::ProfileNavNotifier> m_notifier;
    View m_view = View::loading;
    bool m_layoutStale = true;
    bool m_mobile = false;
    QString m_subPageKey;
    QWidget *m_loading = nullptr;
    QWidget *m_error = nullptr;
    QLabel *m_errorLabel = nullptr;
    QWidget *m_retry = nullptr;
    QWidget *m_layout = nullptr;
    QScrollArea *m_navigationScroll = nullptr;
    QWidget *m_contentColumn = nullptr;
    QWidget *m_overlay = nullptr;
    ProfileSubPage *m_subPage = nullptr;
};

//! Holds whatever the registry's navigation-column factory builds (a `CoreProfileNavPage`
//! unless replaced) and hands it the profile's notifier.
class ProfileNavPage final : public QWidget
{
    Q_OBJECT
public:
    explicit ProfileNavPage(core::ProfileNavNotifier *notifier, QWidget *parent = nullptr);
    QWidget *navigation() const { return m_navigation; }

private:
    QWidget *m_navigation = nullptr;
};

class ProfileAvatarWidget;

//! The member profile's navigation column: the top card with the avatar and the member's
//! facts, the home button and the modules' profile buttons in their fixed order, each selecting
//! its page through the profile's notifier.
class CoreProfileNavPage final : public QWidget, public core::Manager
{
    Q_OBJECT
public:
    explicit CoreProfileNavPage(QWidget *parent = nullptr);
    //! Attaches the open profile's state; the column follows it from now on.
    void setNotifier(core::ProfileNavNotifier *notifier);
    core::ProfileNavNotifier *navModel() const { return m_navModel; }

    //! The page for a key: the home page for "home", else the page of the first profile button
    //! with the key in module order; null when no module has one.
    static QWidget *mobileViewPageSelector(const core::ServerRecord &member, core::Context context,
                                           const QString &key);

    //! The keys of the buttons shown, "home" first.
    QStringList buttonKeys() const;
    //! The button of a key (object name "profileNav_" + key); null when not shown.
    QWidget *button(const QString &key) const;
    QWidget *topCard() const { return m_topCard; }
    ProfileAvatarWidget *avatar() const { return m_avatar; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    //! Draws the buttons again when the window crossed into or out of mobile view.
    void followMobileView();
    void rebuildTopCard(const core::ServerRecord &member);
    void rebuildButtons(const core::ServerRecord &member);

    void placeCard();

    QPointer<core::ProfileNavNotifier> m_navModel;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_inner = nullptr;
    QWidget *m_card = nullptr;
    QWidget *m_topCard = nullptr;
    ProfileAvatarWidget *m_avatar = nullptr;
    QWidget *m_buttons = nullptr;
    bool m_buttonsForMobile = false;
    std::optional<core::ServerRecord> m_shownMember;
};

//! The member's picture (a placeholder without one), opening the full-size picture on a tap,
//! and, for users allowed to, the control that uploads a new one.
class ProfileAvatarWidget final : public QWidget, public core::Manager
{
    Q_OBJECT
public:
    ProfileAvatarWidget(core::ProfileNavNotifier *notifier, const core::ServerRecord &member,
                        QWidget *parent = nullptr);

    //! The picture element or the placeholder box.
    QWidget *picture() const { return m_picture; }
    //! Null for users without the upload permission.
    widget::StorageUploadWidget *upload() const { return m_upload; }
    //! The full-size viewer opened by the last tap; null before one.
    QWidget *openedViewer() const { return m_viewer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openViewer();

    QPointer<core::ProfileNavNotifier> m_notifier;
    QString m_avatarUrl;
    QWidget *m_picture = nullptr;
    widget::StorageUploadWidget *m_upload = nullptr;
    QPointer<QWidget> m_viewer;
};

//! The default home page of the member profile: an empty placeholder box, which the program
//! replaces with the customer module's home tab.
class CoreProfileHomePage final : public QWidget
{
    Q_OBJECT
public:
    explicit CoreProfileHomePage(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {400, 400}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace shell
