#pragma once

// `ProfilePacketInfo`: the page of one member package. Its title is the package's name; a
// navigation lists the operations the package's state and the user's permissions allow
// (package_detail::navigationItems) and, beside it, the chosen operation page runs. One
// operation page lives at a time: it is built when its entry is chosen and destroyed when
// another is, so an answer for a page that is gone changes nothing. On narrow windows the page
// fills the width and the navigation moves into a drawer opened from the app bar.
//
// The page starts with the record it is given and fetches it once; when an operation page
// reports a change the page takes the record it reports, so the navigation (a freeze hides the
// entries that need an unfrozen package) and the title follow at once, and it closes with true.
// The cancellation is the page's own: confirmed, sent, and on success the page closes with true.

#include "module/abonelik/model/member_package.h"
#include "module/abonelik/view/profile/sub/package_sub_page.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QHBoxLayout;
class QVBoxLayout;

namespace widget {
class BusyLayer;
}

namespace abonelik {

class AbonelikApi;

class ProfilePacketInfo : public QWidget
{
    Q_OBJECT
public:
    //! Builds the operation page of a page key.
    using SubFactory = std::function<PackageSubPage *(const QString &key, const QString &userPackId,
                                                      const PackageSubPage::OnChanged &onChanged)>;
    //! The operation page of `key` ("hareketler" and any unknown key: the movements).
    static PackageSubPage *buildSubPage(const QString &key, const QString &userPackId,
                                        const PackageSubPage::OnChanged &onChanged);

    //! `packet`: the member package ("GymUserPackets") the page opens with. `webView`: opened by
    //! the web-view route, without an app bar. `factory` replaces buildSubPage (tests).
    explicit ProfilePacketInfo(QJsonObject packet, bool webView = false, SubFactory factory = {},
                               QWidget *parent = nullptr);
    ~ProfilePacketInfo() override;

    //! Opens the page for `packet` as a full page without the frame's app bar; true when it
    //! closed after a change or a cancellation.
    static QCoro::Task<bool> open(QWidget *context, QJsonObject packet);

    //! The member package id every operation is sent with: the given record's.
    const QString &userPackId() const { return m_userPackId; }
    //! The record shown: the given one, then the fetched or reported one.
    const std::optional<MemberPackage> &record() const { return m_record; }
    QString title() const;
    const QString &pageKey() const { return m_pageKey; }
    //! The translated label of the current page key.
    QString currentPageLabel() const;
    bool isLoading() const { return m_loading; }
    bool isBusy() const { return m_busy; }
    bool changed() const { return m_changed; }
    //! The operation page shown now.
    QWidget *currentSub() const { return m_sub; }
    //! The navigation beside the page (wide windows) and the drawer's (narrow windows).
    QWidget *sideNavigation() const { return m_sidePanel; }
    QWidget *drawer() const { return m_drawer; }
    bool isDrawerOpen() const;
    bool isNarrow() const { return m_narrow; }
    QWidget *menuButton() const { return m_menuButton; }
    QWidget *closeButton() const { return m_closeButton; }

    //! Shows the page of `key` (nothing when it is the current one).
    void setPage(const QString &key);
    void openDrawer();
    void closeDrawer();
    //! Asks and cancels the package, as the cancellation entry does.
    QCoro::Task<> cancelPackage();
    //! Closes the page with the changed flag, as the close button does.
    void closeWithChanged();

signals:
    //! The page asks to be closed with `result` (then leaves its route).
    void closeRequested(bool result);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> initialFetch();
    void onSubChanged(const MemberPackage &record);
    void buildSub();
    void rebuildNav();
    QWidget *buildNav(bool closeDrawerOnTap);
    void syncFrame();
    void updateNarrow();
    void requestClose(bool result);

    QJsonObject m_packet;
    bool m_webView = false;
    SubFactory m_factory;
    QString m_userPackId;
    std::unique_ptr<AbonelikApi> m_api;
    std::optional<MemberPackage> m_record;
    bool m_loading = true;
    bool m_busy = false;
    bool m_changed = false;
    bool m_narrow = false;
    QString m_pageKey;

    QWidget *m_appBar = nullptr;
    QWidget *m_closeButton = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_pageLabel = nullptr;
    QWidget *m_menuButton = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_sidePanel = nullptr;
    QVBoxLayout *m_sideColumn = nullptr;
    QWidget *m_subHost = nullptr;
    QVBoxLayout *m_subColumn = nullptr;
    QPointer<QWidget> m_sub;
    QLabel *m_notFound = nullptr;
    widget::BusyLayer *m_busyLayer = nullptr;
    QWidget *m_drawer = nullptr;
    QWidget *m_drawerPanel = nullptr;
    QLabel *m_drawerTitle = nullptr;
    QLabel *m_drawerPage = nullptr;
    QVBoxLayout *m_drawerColumn = nullptr;
};

} // namespace abonelik
