#pragma once

#include "module/brinvale/api/brinvale_log_api.h"
#include "module/brinvale/model/log_records.h"
#include "module/brinvale/view/report/log_cell_delegate.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"

#include <QJsonObject>
#include <QWidget>

namespace widget {
class BranchNotifier;
}

namespace brinvale {

//! The cells of a session log record (the session log report and the own sessions): type
//! badge, user name (a link when `namesPressable` and the record names a user), type chip,
//! date and time, platform and device, browser and version, the detail button.
QList<LogCell> oturumLogCells(const QJsonObject &row, const LogLabels &labels, bool namesPressable);

//! What the three log reports share: a report page whose rows are painted from the record by
//! `LogCellDelegate`, the query sent last (for the tests), the back button that closes the
//! page, and a press on a cell handed to the page.
class LogReportPage : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    //! The parameters of the query sent last.
    const QJsonObject &lastQuery() const { return m_lastQuery; }
    //! How many queries were sent.
    int queryCount() const { return m_queries; }
    //! The cells of one record, one per column.
    virtual QList<LogCell> cells(const QJsonObject &row) const = 0;
    //! What a press on `column` of `row` does; nothing by default.
    virtual void press(const QJsonObject &row, int column);

protected:
    LogReportPage(widget::BranchNotifier *branches, QWidget *parent);
    //! Builds the report page; the subclass calls it last in its constructor.
    void start();
    //! The model's query arguments: branch value, dates, paging.
    static LogQuery queryOf(const report::ReportModelPtr &model, std::optional<QString> branch);
    //! Notes the parameters of a query about to be sent.
    void noteQuery(QJsonObject parameters);
    //! Opens the profile page of `userId` (nothing without one).
    void openProfile(const QString &userId, const QString &title);

    report::ReportModelPtr model() override { return m_model; }
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

    report::ReportModelPtr m_model;
    LogLabels m_labels;

private:
    QJsonObject m_lastQuery;
    int m_queries = 0;
};

//! The session logs of the club's staff (`Club`, the system home page's "oturum_loglari") or
//! of the signed-in user (`Own`, the account page's "oturum" section): type, user, moment,
//! platform and browser, and a detail dialog per record.
class OturumLogReport : public LogReportPage
{
    Q_OBJECT
public:
    enum class Scope { Club, Own };

    QList<LogCell> cells(const QJsonObject &row) const override;
    void press(const QJsonObject &row, int column) override;
    //! The detail dialog of a record.
    void showDetails(const QJsonObject &row);
    //! The detail dialog's label and value rows.
    QList<QPair<QString, QString>> detailRows(const QJsonObject &row) const;
    //! The print and spreadsheet row of a record.
    QStringList printRow(const QJsonObject &row) const;

protected:
    OturumLogReport(Scope scope, widget::BranchNotifier *branches, QWidget *parent);

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QStringList sAuthorities() override;
    QCoro::Task<> sOnStart(report::ReportModelPtr model) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    bool hasCompactQuery() const override;
    QCoro::Task<report::CompactReply> sOnCompactQuery(report::ReportModelPtr model) override;

private:
    Scope m_scope;
    BrinvaleOturumLogApi m_api;
};

//! The club's session log report.
class BrinvaleOturumLoglariRaporu final : public OturumLogReport
{
    Q_OBJECT
public:
    explicit BrinvaleOturumLoglariRaporu(widget::BranchNotifier *branches = nullptr,
                                         QWidget *parent = nullptr);
};

//! The signed-in user's own sessions: every signed-in user ("free"), no branch sent (a branch
//! would hide the user's sessions in other branches), no back button, names not pressable.
class OturumLoglarim final : public OturumLogReport
{
    Q_OBJECT
public:
    explicit OturumLoglarim(widget::BranchNotifier *branches = nullptr, QWidget *parent = nullptr);
};

//! The permission-change log: whose permission, which, granted or withdrawn, when and by whom.
class BrinvaleYetkiGuncellemeLogRaporu final : public LogReportPage
{
    Q_OBJECT
public:
    explicit BrinvaleYetkiGuncellemeLogRaporu(widget::BranchNotifier *branches = nullptr,
                                              QWidget *parent = nullptr);

    QList<LogCell> cells(const QJsonObject &row) const override;
    void press(const QJsonObject &row, int column) override;
    QStringList printRow(const QJsonObject &row) const;

protected:
    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    BrinvaleYetkiLogApi m_api;
};

//! The notices for authorised staff, over one or several branches.
class BrinvaleYetkiliBildirimleriRaporu final : public LogReportPage
{
    Q_OBJECT
public:
    explicit BrinvaleYetkiliBildirimleriRaporu(widget::BranchNotifier *branches = nullptr,
                                               QWidget *parent = nullptr);

    QList<LogCell> cells(const QJsonObject &row) const override;
    void press(const QJsonObject &row, int column) override;
    //! The message dialog of a record.
    void showMessage(const QJsonObject &row);
    QStringList printRow(const QJsonObject &row) const;

protected:
    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    BrinvaleYetkiliBildirimleriLogApi m_api;
};

//! The pages of the system home page's log entries and the account page's own sessions.
QWidget *createOturumLoglariRaporu(QWidget *parent = nullptr);
QWidget *createYetkiGuncellemeLogRaporu(QWidget *parent = nullptr);
QWidget *createYetkiliBildirimleriRaporu(QWidget *parent = nullptr);
QWidget *createOturumLoglarim(QWidget *parent = nullptr);

} // namespace brinvale
