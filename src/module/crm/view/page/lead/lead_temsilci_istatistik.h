#pragma once

// `LeadTemsilciIstatistik`: each sales representative's leads by status for one branch (or every
// branch), with the win rate and the share still open. The branch list is the branch state's,
// read once; with exactly one branch it is chosen at once. Each load shows only a progress view
// until its reply; a reply of an earlier branch choice is dropped (the latest wins), and a
// failure is shown and leaves no cards.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/crm/api/lead/lead_api.h"

#include <QWidget>
#include <functional>
#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace widget {
class BranchNotifier;
class SParseDropDown;
} // namespace widget

namespace crm {

class LeadTemsilciIstatistik : public QWidget
{
    Q_OBJECT
public:
    explicit LeadTemsilciIstatistik(widget::BranchNotifier *branches = nullptr,
                                    QWidget *parent = nullptr);

    const std::optional<core::ServerRecord> &selectedBranch() const { return m_branch; }
    const QList<core::ServerRecord> &rows() const { return m_rows; }
    bool isLoading() const { return m_loading; }
    //! The cards shown, one per row.
    int cardCount() const;

    //! A branch chosen in the drop-down; the statistics load again.
    void chooseBranch(std::optional<core::ServerRecord> branch);
    //! How the statistics are asked for (tests hold a reply back); unset: the server.
    using StatisticsCall =
        std::function<QCoro::Task<core::RestResult>(std::optional<QString> branch)>;
    void setStatisticsCall(StatisticsCall call) { m_call = std::move(call); }
    QCoro::Task<> load();

signals:
    void loaded();

private:
    void showRows();

    LeadApi m_api;
    core::LatestRequest m_requests;
    StatisticsCall m_call;
    QList<core::ServerRecord> m_branches;
    std::optional<core::ServerRecord> m_branch;
    QList<core::ServerRecord> m_rows;
    bool m_loading = false;
    QStackedWidget *m_stack = nullptr;
    widget::SParseDropDown *m_branchDrop = nullptr;
    QWidget *m_cards = nullptr;
    QVBoxLayout *m_cardLayout = nullptr;
};

} // namespace crm
