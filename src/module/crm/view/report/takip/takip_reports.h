#pragma once

// The follow-up reports: the followed customers (`TakipEdilenlerRapor`: state change, release
// and history per row), the won, lost and cancelled follow-ups (`TakipSonucRapor`, one page per
// `TakipOutcome`), the target pool with each customer's follow button (`MusteriHavuzuRapor`) and
// the wishes and suggestions (`DilekOnerilerRapor`). Cells show record times in local time, as
// the prints do.

#include "core/model/server_record.h"
#include "module/crm/api/takip/takip_api.h"
#include "module/crm/view/report/crm_reports.h"

#include <QJsonObject>
#include <QWidget>
#include <memory>
#include <optional>

namespace widget {
class BranchNotifier;
}

namespace crm {

class TakipEdilenlerRapor final : public CrmAnalysisBase
{
    Q_OBJECT
public:
    explicit TakipEdilenlerRapor(widget::BranchNotifier *branches = nullptr,
                                 QWidget *parent = nullptr);

    //! A tap on a row's cell: profiles, the state dialog, the release, the history.
    void press(const QJsonObject &row, int column);
    //! The state dialog of a row; true when the state was changed (the report reloads).
    QCoro::Task<bool> openStateDialog(QJsonObject row);
    //! Asks to release the row's customer; true when the release was confirmed and sent.
    QCoro::Task<bool> openReleaseDialog(QJsonObject row);
    //! The states the state dialogs offer, once one has loaded them.
    const QList<core::ServerRecord> &stateCache() const { return m_states; }
    report::ReportModelPtr reportModel() const { return m_model; }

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
    std::shared_ptr<TakipSistemiApi> m_api = std::make_shared<TakipSistemiApi>();
    QList<core::ServerRecord> m_states;
};

//! The won, lost or cancelled follow-ups, with the representative filter.
class TakipSonucRapor final : public CrmAnalysisBase
{
    Q_OBJECT
public:
    explicit TakipSonucRapor(TakipOutcome outcome, widget::BranchNotifier *branches = nullptr,
                             QWidget *parent = nullptr);

    TakipOutcome outcome() const { return m_outcome; }
    void press(const QJsonObject &row, int column);
    report::ReportModelPtr reportModel() const { return m_model; }

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

protected:
    report::ReportModelPtr model() override { return m_model; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    TakipOutcome m_outcome;
    report::ReportModelPtr m_model;
    std::shared_ptr<TakipSistemiApi> m_api = std::make_shared<TakipSistemiApi>();
};

class MusteriHavuzuRapor final : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    explicit MusteriHavuzuRapor(widget::BranchNotifier *branches = nullptr,
                                QWidget *parent = nullptr);

    //! Profiles, and the follow dialog of the operations cell (the report reloads after a
    //! change).
    void press(const QJsonObject &row, int column);
    report::ReportModelPtr reportModel() const { return m_model; }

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
    std::shared_ptr<TakipSistemiApi> m_api = std::make_shared<TakipSistemiApi>();
};

class DilekOnerilerRapor final : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    explicit DilekOnerilerRapor(widget::BranchNotifier *branches = nullptr,
                                QWidget *parent = nullptr);

    void press(const QJsonObject &row, int column);
    report::ReportModelPtr reportModel() const { return m_model; }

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
    std::shared_ptr<DilekOneriProvider> m_api = std::make_shared<DilekOneriProvider>();
};

} // namespace crm
