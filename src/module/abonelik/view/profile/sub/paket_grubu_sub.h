#pragma once

// `PaketGrubuGuncelleSub`: moves a member package into another package group. It loads the
// package and the club's package groups side by side, lets staff narrow the groups by a search
// text, the gender and the time limit, marks the package's current group and, after a
// confirmation, sends the chosen group ("paket-grubu-guncelle"); the package is then read back
// and the detail page told once.
//
// A group list that could not be loaded is said so, with a retry; it never reads as a club
// without groups.

#include "module/abonelik/view/profile/sub/package_sub_page.h"

#include <QFrame>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <memory>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace widget {
class SDropDown;
class STextInput;
class TextController;
} // namespace widget

namespace abonelik {

class PacketGroupApi;

//! One package group as a card to tap: the gender badge, the name, the gender and time-limit
//! tags and, on the package's current group, a check mark.
class PackageGroupCard : public QFrame
{
    Q_OBJECT
public:
    PackageGroupCard(const QJsonObject &group, bool selected, QWidget *parent = nullptr);

    const QJsonObject &group() const { return m_group; }
    bool isSelected() const { return m_selected; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QJsonObject m_group;
    bool m_selected;
};

class PaketGrubuGuncelleSub : public PackageSubPage
{
    Q_OBJECT
public:
    PaketGrubuGuncelleSub(QString userPackId, OnChanged onChanged, QWidget *parent = nullptr);
    ~PaketGrubuGuncelleSub() override;

    //! Loads the group list; a failure keeps the groups shown so far and, while none has been
    //! loaded, shows the reason with "tekrar_dene".
    QCoro::Task<> loadGroups();
    //! The change flow for one group: nothing for a group without an id, the current group or
    //! while no package is held; otherwise the confirmation, the request, the reload and the
    //! on-changed call.
    QCoro::Task<> selectGroup(QJsonObject group);

    // What is shown now, for tests and renders.
    //! The package's current group ("packetGroupId" of the record held); none without one.
    const std::optional<QString> &currentGroupId() const { return m_currentGroupId; }
    //! Every loaded group, in the server's order.
    const QList<QJsonObject> &groups() const { return m_groups; }
    bool isLoadingGroups() const { return m_groupsLoading; }
    //! Why the group list could not be loaded, while none has been; none otherwise.
    const std::optional<QString> &groupsError() const { return m_groupsError; }
    //! The groups the search and filters let through, in list order.
    QList<QJsonObject> shownGroups() const;
    //! The group cards shown now, in order.
    QList<PackageGroupCard *> cards() const;
    widget::TextController *searchController() const { return m_search; }
    widget::SDropDown *genderFilter() const { return m_genderDrop; }
    widget::SDropDown *timeLimitFilter() const { return m_timeDrop; }
    //! The retry of a failed group list, or null.
    QWidget *retryButton() const { return m_retry; }
    //! The text of the banner shown in place of the cards ("" when the cards are shown).
    QString noticeText() const;
    //! The centred text while no package is held ("" when the page is shown).
    QString placeholderText() const;

protected:
    void recordFetched() override;
    //! The first show starts the group list beside the package's fetch.
    void showEvent(QShowEvent *event) override;

private:
    void setGenderFilter(std::optional<QString> gender);
    void setTimeLimitFilter(std::optional<bool> timeLimit);
    //! Shows the placeholder or the page as the record and the flags stand.
    void syncFrame();
    //! Builds the group part again: spinner, error, cards or notice.
    void rebuildList();

    std::unique_ptr<PacketGroupApi> m_groupApi;
    QList<QJsonObject> m_groups;
    bool m_groupsLoading = true;
    bool m_groupsStarted = false;
    bool m_groupsInFlight = false;
    std::optional<QString> m_groupsError;
    std::optional<QString> m_currentGroupId;
    std::optional<QString> m_genderFilter;
    std::optional<bool> m_timeLimitFilter;

    widget::TextController *m_search = nullptr;
    widget::SDropDown *m_genderDrop = nullptr;
    widget::SDropDown *m_timeDrop = nullptr;
    QLabel *m_placeholder = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_listHost = nullptr;
    QVBoxLayout *m_listColumn = nullptr;
    QPointer<QWidget> m_listContent;
    QPointer<QWidget> m_retry;
    QPointer<QLabel> m_notice;
    QList<QPointer<PackageGroupCard>> m_cards;
};

} // namespace abonelik
