#pragma once

// The target customer pool (`LeadMusteriHavuzuRapor`): the members the server proposes for new
// leads, by segment and by days left or passed, over one or several branches. The day filters
// follow the chosen segment, and only the filters shown go with the query, so a hidden one never
// narrows the pool. From a row the user opens the member, the representative, or a new lead for
// the member (when the row names one); closing the new lead refreshes the report.

#include "module/crm/api/lead/lead_report_api.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"
#include "widget/dropdown/drop_down_model.h"

#include <QColor>
#include <QWidget>
#include <optional>

namespace widget {
class BranchNotifier;
}

namespace crm {

//! Which day filters a segment shows: the days left with none or "azalan", the days passed with
//! none or "pasif", neither with "potansiyel".
struct PoolFilterVisibility
{
    bool remainingDays = true;
    bool passedDays = true;
    bool operator==(const PoolFilterVisibility &) const = default;
};
PoolFilterVisibility poolFilterVisibility(const QString &segment);

//! The segment badge's colour by the lower-cased segment; grey for another or none.
QColor poolSegmentColour(const QString &segment);

class LeadMusteriHavuzuRapor final : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    explicit LeadMusteriHavuzuRapor(widget::BranchNotifier *branches = nullptr,
                                    QWidget *parent = nullptr);

    const QList<widget::SDropDownModel> &statusList() const { return m_statuses; }
    const QList<widget::SDropDownModel> &remainingDaysList() const { return m_remaining; }
    const QList<widget::SDropDownModel> &passedDaysList() const { return m_passed; }
    const std::optional<widget::SDropDownModel> &selectedStatus() const { return m_status; }

    //! A choice of the status or a day filter (none: the entry without an identifier).
    void chooseStatus(std::optional<widget::SDropDownModel> status);
    void chooseRemainingDays(std::optional<widget::SDropDownModel> entry);
    void choosePassedDays(std::optional<widget::SDropDownModel> entry);

    LeadReportFilters filtersFor(const report::ReportModelPtr &model) const;
    void press(const QJsonObject &row, int column);
    QStringList printRow(const QJsonObject &row) const;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QStringList sAuthorities() override;
    QCoro::Task<> sOnStart(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    void changed();

    report::ReportModelPtr m_model;
    LeadReportApi m_api;
    QList<widget::SDropDownModel> m_statuses;
    QList<widget::SDropDownModel> m_remaining;
    QList<widget::SDropDownModel> m_passed;
    std::optional<widget::SDropDownModel> m_status;
    std::optional<widget::SDropDownModel> m_remainingDays;
    std::optional<widget::SDropDownModel> m_passedDays;
};

} // namespace crm
