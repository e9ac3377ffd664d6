#pragma once

#include "core/model/server_record.h"
#include "page/manager.h"
#include "page/record_list/record_list_descriptor.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace widget {
class BranchNotifier;
}

namespace cabinet {

class ListPaging;
class ListStrip;
class TableRowDelegate;

//! The pages the panels list opens, each built for one panel row (the create and conversion
//! pages for none). Tests replace them to see what was opened without building real forms.
struct PanelPages
{
    std::function<QWidget *(const QJsonObject &panel)> settings;
    std::function<QWidget *(const QJsonObject &panel, bool teknikMod)> locks;
    std::function<QWidget *(const QJsonObject &panel)> edit;
    std::function<QWidget *()> create;
    std::function<QWidget *()> conversion;
};

//! The control panels of the chosen branches, a record list whose rows read as a table. Every
//! row reaches the panel's settings and locks; in technical mode also its editing and
//! deletion, and the bar over the list adds the new panel and the v1 conversion. The list is
//! loaded again whenever an opened page closes.
class Paneller final : public QWidget, public core::Manager
{
    Q_OBJECT
public:
    explicit Paneller(bool teknikMod = false, widget::BranchNotifier *branches = nullptr,
                      QWidget *parent = nullptr);
    //! The same opening `pages`, its list over the calls `calls` has in place of the server's.
    Paneller(bool teknikMod, PanelPages pages, widget::BranchNotifier *branches,
             recordlist::Calls calls = {}, QWidget *parent = nullptr);

    bool teknikMod() const { return m_teknikMod; }
    //! The branch value the last load sent (none: no branch).
    const std::optional<QString> &lastBranch() const { return m_lastBranch; }
    //! The kit's page under the bar and the header, and what paints its rows.
    recordlist::RecordListPage *list() const { return m_list; }
    TableRowDelegate *rows() const;
    //! The page-size choice and the page buttons over the loaded panels.
    ListPaging *paging() const { return m_paging; }
    ListStrip *strip() const { return m_strip; }
    //! The branches the list shows when several are offered (none ticked: all allowed ones).
    const QList<core::ServerRecord> &chosenBranches() const { return m_chosen; }
    void chooseBranches(QList<core::ServerRecord> branches);

    //! The row actions, as the cells start them.
    void openSettings(const QJsonObject &panel);
    void openLocks(const QJsonObject &panel);
    void openEdit(const QJsonObject &panel);
    void openCreate();
    void openConversion();
    //! Asks, deletes the panel behind a loader dialog and queries the list again whatever the
    //! outcome; a declined question sends and refreshes nothing.
    QCoro::Task<> deletePanel(QJsonObject panel);

private:
    void cellPressed(const QJsonObject &row, const QString &column);
    //! Opens `page` full-screen under the translated `titleKey` and loads the list again once
    //! it closes.
    void openThenRefresh(QWidget *page, const QString &titleKey, bool noAppBar = false);
    //! What the load sends for the branches: a JSON list of the ticked ones where several are
    //! offered, the current one's id where one is, none without a branch.
    std::optional<QString> branchValue() const;
    QList<QWidget *> barControls();

    bool m_teknikMod;
    PanelPages m_pages;
    QPointer<widget::BranchNotifier> m_branches;
    QList<core::ServerRecord> m_chosen;
    std::optional<QString> m_lastBranch;
    ListPaging *m_paging = nullptr;
    ListStrip *m_strip = nullptr;
    recordlist::RecordListPage *m_list = nullptr;
};

//! The real pages.
PanelPages defaultPanelPages();

} // namespace cabinet
