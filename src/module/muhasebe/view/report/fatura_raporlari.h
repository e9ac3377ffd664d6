#pragma once

// The invoice lists on the report framework: the club's sales invoices (several branches), the
// drafts (one branch) and a member's invoices (the profile tab, with a summary by status).
// Times come zoned from the server and are shown in local time; amounts are read with
// `core::Money` and written in the Turkish form; the spreadsheet carries the cells' texts. The cell
// texts and the summary are plain functions, so they are checked without a page.

#include "core/money/money.h"
#include "module/muhasebe/api/fatura_api.h"
#include "module/muhasebe/api/satis_fatura_api.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"

#include <QJsonObject>
#include <QWidget>
#include <functional>

namespace muhasebe {

//! The fields of a report row that the invoice lists' cells read, for the export's cell texts.
QJsonObject rowFields(const report::RowReader &row);
//! A zoned ISO-8601 time in local time, in `pattern`; "-" for a missing or unreadable one.
QString localTimeText(const QJsonValue &value, const QString &pattern);
//! A server amount as "1.234,50 ₺"; "0,00 ₺" when missing.
QString liraText(const QJsonValue &value);

//! The status of a sales invoice: its label key (or the text itself) and its colour.
struct StatusChip
{
    QString label;
    QColor color;
};
StatusChip saleStatusChip(const QString &status);
//! The payment state of a member's invoice ("paid", "pending", "overdue", "draft").
StatusChip memberStatusChip(const QString &status);

//! The member tab's summary: per status label (in first-seen order) the count and the amount,
//! and the totals.
struct MemberInvoiceSummary
{
    struct Group
    {
        QString label;
        QColor color;
        int count = 0;
        core::Money amount;
    };
    QList<Group> groups;
    int count = 0;
    core::Money total;
};
MemberInvoiceSummary memberInvoiceSummary(const QList<QJsonObject> &rows);

class SatisFaturaRaporu final : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    enum class Mode { satis, taslak };
    //! Opens the invoice view for an id and completes when it closes; the default pushes
    //! `FaturaGoruntule`.
    using OpenInvoice = std::function<QCoro::Task<>(QWidget *context, QString id)>;

    explicit SatisFaturaRaporu(Mode mode, QWidget *parent = nullptr);
    void setOpenInvoice(OpenInvoice open) { m_openInvoice = std::move(open); }
    Mode mode() const { return m_mode; }
    //! The row actions, as the cells run them.
    void openInvoice(const QJsonObject &row);
    void openCustomer(const QJsonObject &row);

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return false; }
    QStringList sAuthorities() override { return {}; }
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    void cellPressed(const QJsonObject &row, const QString &column);

    Mode m_mode;
    report::ReportModelPtr m_model;
    SatisFaturaApi m_api;
    OpenInvoice m_openInvoice;
};

//! The member profile's invoices tab. Its filter panel offers no date and no branch: the list
//! is the member's, whatever they would be.
class ProfilFaturalari final : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    explicit ProfilFaturalari(QJsonObject member, QWidget *parent = nullptr);

    //! The detail dialog of one row.
    QCoro::Task<> showDetails(QJsonObject row);

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return false; }
    QStringList sAuthorities() override { return {}; }
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    bool hasChartView() const override { return true; }
    QWidget *sGetChartView(report::ReportNotifier &engine) override;

private:
    void cellPressed(const QJsonObject &row, const QString &column);

    QJsonObject m_member;
    report::ReportModelPtr m_model;
    FaturaApi m_api;
};

} // namespace muhasebe
