#pragma once

// The loyalty reports (loyal and risky customers) and the blacklist report: column reports that
// share the member's columns (avatar, branch, name, phone). A press on a name opens the member's
// profile; a press on a phone offers a chat with the member, built from the number by the
// click-to-chat rules and handed to the URL launcher (http and https only), or copies the number
// as stored.

#include "module/crm/api/sadakat/sadakat_apis.h"
#include "module/crm/model/sadakat/sadakat_rules.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"

#include <QWidget>
#include <optional>

namespace widget {
class BranchNotifier;
}

namespace crm {

//! `SadikMusteriler` (weekly visits and renewals from N up) and `RiskliMusteriler` (weekly
//! visits up to N, by subscription status): managers only, the thresholds sent as chosen.
class SadakatReport final : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    enum class Kind { sadik, riskli };
    explicit SadakatReport(Kind kind, widget::BranchNotifier *branches = nullptr,
                           QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    void chooseWeekly(std::optional<SadakatOption> option) { m_weekly = std::move(option); }
    void chooseRenewals(std::optional<SadakatOption> option) { m_renewals = std::move(option); }
    void chooseCondition(SadakatOption option) { m_condition = std::move(option); }
    void chooseStatus(std::optional<SadakatOption> option) { m_status = std::move(option); }
    const QList<SadakatOption> &weeklyOptions() const { return m_weeklyOptions; }
    //! The query the next list command sends.
    CrmSadakatApi::LoyalQuery loyalQuery(int limit, int skip, std::optional<QString> branch) const;
    CrmSadakatApi::RiskyQuery riskyQuery(int limit, int skip, std::optional<QString> branch) const;
    //! A press on the row's cell of `column` (a column key).
    void press(const QJsonObject &row, const QString &column);
    //! The phone cell's menu: copy the number as stored, or open the chat; none for no number.
    void offerPhone(const QJsonObject &row);

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return true; }
    QStringList sAuthorities() override { return {}; }
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;

private:
    Kind m_kind;
    report::ReportModelPtr m_model;
    CrmSadakatApi m_api;
    QList<SadakatOption> m_renewalOptions;
    QList<SadakatOption> m_weeklyOptions;
    std::optional<SadakatOption> m_weekly;
    std::optional<SadakatOption> m_renewals;
    QList<SadakatOption> m_statusOptions;
    std::optional<SadakatOption> m_status;
    QList<SadakatOption> m_conditionOptions;
    SadakatOption m_condition;
};

//! `KaraListePage`: the entries in force across the chosen branches, managers only; a member's
//! profile opened from a row, the report running again once it closes.
class KaraListeReport final : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    explicit KaraListeReport(widget::BranchNotifier *branches = nullptr, QWidget *parent = nullptr);
    void press(const QJsonObject &row, const QString &column);

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return false; }
    QStringList sAuthorities() override { return {}; }
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    report::ReportModelPtr m_model;
    KaraListeApi m_api;
};

} // namespace crm
