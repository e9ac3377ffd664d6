#pragma once

// `LeadPanoNotifier`: the lead board's state. The filters (branch, category, representative,
// source), the choices offered for them, and the leads grouped by status in one pass. Of
// overlapping loads (or preparations) only the latest is applied; a failed one keeps what is
// shown and says why. A board of thousands of leads shows its first ones at once (its counts
// open, still loading) while a worker groups the whole reply; the load ends when that shows.

#include "core/async/latest_request.h"
#include "core/model/server_record.h"
#include "core/page/base_notifier.h"
#include "module/crm/api/lead/lead_api.h"
#include "module/crm/model/crm_home_rules.h"

#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>

namespace crm {

class LeadPanoNotifier final : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! `branches`: the user's branches; with exactly one it is the branch filter from the start.
    LeadPanoNotifier(QList<core::ServerRecord> branches,
                     std::optional<core::ServerRecord> currentBranch, QObject *parent = nullptr);

    const QList<core::ServerRecord> &branches() const { return m_branches; }
    const QList<core::ServerRecord> &staffList() const { return m_staffList; }
    const QList<core::ServerRecord> &categories() const { return m_categories; }
    const QList<core::ServerRecord> &sources() const { return m_sources; }
    const std::optional<core::ServerRecord> &selectedBranch() const { return m_branch; }
    const std::optional<core::ServerRecord> &selectedCategory() const { return m_category; }
    const std::optional<core::ServerRecord> &selectedOwner() const { return m_owner; }
    const std::optional<core::ServerRecord> &selectedSource() const { return m_source; }
    const BoardGroups &groups() const { return m_groups; }
    //! The text of the last failed preparation or load; empty once one succeeds.
    const QString &failure() const { return m_failure; }

    //! A branch choice loads its representatives and categories; clearing it also clears the
    //! category, whose filter is hidden without a branch.
    void setBranch(std::optional<core::ServerRecord> branch);
    void setCategory(std::optional<core::ServerRecord> category);
    void setOwner(std::optional<core::ServerRecord> owner);
    void setSource(std::optional<core::ServerRecord> source);

    //! Loads the filter choices for the branch filter.
    QCoro::Task<> init();
    //! Loads the columns and leads for the current filters.
    QCoro::Task<> load();

    //! Tests and the benchmark answer in place of the server.
    using Seam = std::function<QCoro::Task<core::RestResult>(
        std::function<QCoro::Task<core::RestResult>()> call, bool boardLoad)>;
    static void setSeam(Seam seam);

signals:
    //! A load's reply was applied, or its failure noted.
    void loadFinished();

private:
    QCoro::Task<core::RestResult> call(std::function<QCoro::Task<core::RestResult>()> request,
                                       bool boardLoad);
    void setBusy(int delta);
    //! Takes a board reply's columns and leads; for a long board its first leads only, the
    //! whole of it grouped on a worker, which ends the load (true then).
    bool applyBoard(const QJsonObject &result, quint64 request);

    std::shared_ptr<LeadApi> m_api = std::make_shared<LeadApi>();
    QList<core::ServerRecord> m_branches;
    std::optional<core::ServerRecord> m_branch;
    std::optional<core::ServerRecord> m_category;
    std::optional<core::ServerRecord> m_owner;
    std::optional<core::ServerRecord> m_source;
    QList<core::ServerRecord> m_staffList;
    QList<core::ServerRecord> m_categories;
    QList<core::ServerRecord> m_sources;
    BoardGroups m_groups;
    QString m_failure;
    core::LatestRequest m_initRequests;
    core::LatestRequest m_loadRequests;
    int m_busy = 0;
};

} // namespace crm
