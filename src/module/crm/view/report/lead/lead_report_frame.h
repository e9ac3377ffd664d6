#pragma once

// The lead report frame: one report page for the lead column reports (new, active, unassigned,
// won, lost and removed leads, tasks and overdue tasks, the pipeline, the representatives'
// interactions), told apart
// by a `LeadReportShape`. The frame loads the branch's filter lists from "init-lead-pano" (the
// latest request wins; a failure is shown and empties the branch's lists), offers the source,
// category (with a branch chosen), representative and activity-type filters the shape names,
// sends the report's query through `LeadReportApi`, and opens the lead or the person behind a
// row, refreshing the report when that page closes. The pipeline at page size "all" is read
// into compact rows while it arrives.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/crm/api/lead/lead_api.h"
#include "module/crm/api/lead/lead_report_api.h"
#include "module/crm/view/report/lead/lead_report_columns.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"

#include <QWidget>
#include <optional>

namespace widget {
class BranchNotifier;
}

namespace crm {

//! What sets one lead column report apart.
struct LeadReportShape
{
    LeadReportKind kind = LeadReportKind::activeLeads;
    //! The page's object name, the page class it stands for ("AktifLeadReport").
    QString pageName;
    //! The report name's key (printouts and Excel files).
    QString reportNameKey;
    //! The report's own access key beside "crm-full".
    QString authorityKey;
    bool representativeFilter = true;
    //! The representative filter shows only while a branch is chosen.
    bool representativeNeedsBranch = false;
    bool activityTypeFilter = false;
    //! The date range: none (the filter panel shows no dates and none are sent), or the
    //! panel's range with or without future dates.
    bool dated = false;
    bool futureDates = true;
};

//! The shape of each lead column report.
LeadReportShape leadReportSpec(LeadReportKind kind);

//! The filter lists of a branch as "init-lead-pano" answers them.
struct LeadFilterLists
{
    QList<core::ServerRecord> representatives;
    QList<core::ServerRecord> categories;
    QList<core::ServerRecord> sources;
};

class LeadReportFrame : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    explicit LeadReportFrame(LeadReportShape shape, widget::BranchNotifier *branches = nullptr,
                             QWidget *parent = nullptr);

    const LeadReportShape &shape() const { return m_shape; }
    const QList<LeadReportColumn> &columns() const { return m_columns; }
    const LeadFilterLists &lists() const { return m_lists; }
    const std::optional<core::ServerRecord> &selectedRepresentative() const
    {
        return m_representative;
    }
    const std::optional<core::ServerRecord> &selectedCategory() const { return m_category; }
    const std::optional<core::ServerRecord> &selectedSource() const { return m_source; }
    const std::optional<QString> &selectedActivityType() const { return m_activityType; }

    //! A filter choice (none: "hepsi"); the report queries again with it.
    void chooseRepresentative(std::optional<core::ServerRecord> representative);
    void chooseCategory(std::optional<core::ServerRecord> category);
    void chooseSource(std::optional<core::ServerRecord> source);
    void chooseActivityType(std::optional<QString> type);

    //! How the filter lists are asked for (tests hold a reply back); unset: "init-lead-pano".
    using ListsCall = std::function<QCoro::Task<core::RestResult>(std::optional<QString> branch)>;
    void setListsCall(ListsCall call) { m_listsCall = std::move(call); }
    //! Loads the filter lists of `branchId`; a reply of an earlier call is dropped.
    QCoro::Task<> initBranch(std::optional<QString> branchId);
    //! The query the report sends for `model`.
    LeadReportFilters filtersFor(const report::ReportModelPtr &model) const;
    //! What a press on `column` of `row` does.
    void press(const QJsonObject &row, int column);
    //! The row's texts as the export and the printout write them.
    QStringList exportRow(const QJsonObject &row) const;

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;
    QStringList sAuthorities() override;
    QCoro::Task<> sOnStart(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    bool hasCompactQuery() const override;
    QCoro::Task<report::CompactReply> sOnCompactQuery(report::ReportModelPtr model) override;

private:
    void changed();
    void openProfile(const QString &userId, const QString &title);
    void applyLists(const core::RestResult &result);

    LeadReportShape m_shape;
    QList<LeadReportColumn> m_columns;
    report::ReportModelPtr m_model;
    LeadReportApi m_reportApi;
    LeadApi m_leadApi;
    core::LatestRequest m_listRequests;
    ListsCall m_listsCall;
    LeadFilterLists m_lists;
    std::optional<core::ServerRecord> m_representative;
    std::optional<core::ServerRecord> m_category;
    std::optional<core::ServerRecord> m_source;
    std::optional<QString> m_activityType;
};

//! After a filter choice of `page` (a lead report): its filters are drawn again and it queries
//! again, once the signal of the control that changed is over, never inside it.
void leadReportChoiceMade(QWidget *page, report::Report &report);

//! The lead column report of `kind` (not the target pool, which has its own page).
QWidget *createLeadReport(LeadReportKind kind, widget::BranchNotifier *branches = nullptr);

} // namespace crm
