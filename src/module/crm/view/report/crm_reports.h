#pragma once

// The CRM history report and the performance and portfolio analyses on the report framework.
// The history lists every journal entry of the chosen branches, paged; the performance analysis
// lists a period's sales, optionally of one representative, and charts first sales and renewals
// from amounts read once (in kuruş) for cells and totals alike; the portfolio analysis has no
// request yet and always ends in the framework's error state.

#include "core/model/server_record.h"
#include "module/crm/api/crm_api.h"
#include "module/crm/model/crm_home_rules.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"

#include <QJsonObject>
#include <QWidget>
#include <memory>
#include <optional>

namespace widget {
class BranchNotifier;
}

namespace crm {

class CrmHistoryPage final : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    explicit CrmHistoryPage(widget::BranchNotifier *branches = nullptr, QWidget *parent = nullptr);
    //! The detail cell's text: a meeting's note, else the call's status, note and result.
    static QString detailText(const QJsonObject &row);
    //! A tap on a row's member or staff cell opens that person's profile.
    void press(const QJsonObject &row, int column);

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

protected:
    report::ReportModelPtr model() override { return m_model; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    report::ReportModelPtr m_model;
    std::shared_ptr<HistoryApi> m_api = std::make_shared<HistoryApi>();
};

//! The representative filter both analyses share: loaded at start for users who may see it.
class CrmAnalysisBase : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    const QList<core::ServerRecord> &representatives() const { return m_representatives; }
    const std::optional<core::ServerRecord> &selectedRepresentative() const { return m_selected; }
    void selectRepresentative(std::optional<core::ServerRecord> representative);

protected:
    explicit CrmAnalysisBase(QWidget *parent);
    QCoro::Task<> sOnStart(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;

    std::shared_ptr<CrmTemsilciApi> m_representativeApi = std::make_shared<CrmTemsilciApi>();
    QList<core::ServerRecord> m_representatives;
    std::optional<core::ServerRecord> m_selected;
    bool m_loadingRepresentatives = true;
};

class CrmPerformansAnaliz final : public CrmAnalysisBase
{
    Q_OBJECT
public:
    explicit CrmPerformansAnaliz(widget::BranchNotifier *branches = nullptr,
                                 QWidget *parent = nullptr);
    const AnalysisTotals &totals() const { return m_totals; }

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

protected:
    report::ReportModelPtr model() override { return m_model; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QList<QJsonObject> sOnQueryResult(report::ReportModelPtr model,
                                      QList<QJsonObject> rows) override;
    bool hasChartView() const override { return true; }
    QWidget *sGetChartView(report::ReportNotifier &engine) override;

private:
    report::ReportModelPtr m_model;
    std::shared_ptr<CrmAnalizApi> m_api = std::make_shared<CrmAnalizApi>();
    AnalysisTotals m_totals;
};

class CrmPortfoyAnaliz final : public CrmAnalysisBase
{
    Q_OBJECT
public:
    explicit CrmPortfoyAnaliz(widget::BranchNotifier *branches = nullptr,
                              QWidget *parent = nullptr);

    QList<report::ReportHeaderCell> sTableHeader() override { return {}; }
    QList<report::TableSize> sColumnWidths() override { return {}; }
    QList<report::TableSize> sMobileColumnWidths() override { return {}; }
    QList<report::CellView> sItemCells(const QJsonObject &) override { return {}; }

protected:
    report::ReportModelPtr model() override { return m_model; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    report::ReportModelPtr m_model;
};

} // namespace crm
