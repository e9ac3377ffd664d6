#pragma once

// Two column reports over the shown period: the payments recorded on another day than their
// payment date (with the time between the two), and the club's purchases and expenses with what
// was paid, what remains and their instalments. The people in a row open their profiles; a
// payment row opens the payment.

#include "module/finans/api/finans_clients.h"
#include "module/finans/view/report/liste_rapor_page.h"
#include "report/page/core_auto_report_page.h"

namespace finans {

//! What the two column reports share: the page, its cells painted by `WalletCellDelegate`, the
//! last query, the profile and page openers.
class ListeKolonRaporu : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    report::ReportModelPtr reportModel() const { return m_model; }
    const std::optional<FinansReportArgs> &lastArgs() const { return m_lastArgs; }
    int queryCount() const { return m_queries; }
    //! The painted cell of column `index`.
    virtual WalletCell cellAt(const QJsonObject &row, int index) const = 0;
    //! What a press on column `index` does.
    virtual void press(const QJsonObject &row, int index) = 0;
    void setPageOpener(ListeRaporPage::PageOpener opener) { m_pageOpener = std::move(opener); }

signals:
    void profileOpened(const QString &userId, const std::optional<QString> &title);

protected:
    ListeKolonRaporu(report::CoreReportModel::Params params, widget::BranchNotifier *branches,
                     QWidget *parent);
    void start();
    FinansReportArgs takeArgs(const report::ReportModelPtr &model);
    //! The profile of a person map ({"objectId", "nameSurname"}); nothing without an id.
    void openPerson(const QJsonValue &person);
    QCoro::Task<QVariant> openPage(QWidget *page, core::PageOptions options);

    report::ReportModelPtr model() override { return m_model; }
    bool sIncludeServerColumns() const override { return false; }

    report::ReportModelPtr m_model;

private:
    std::optional<FinansReportArgs> m_lastArgs;
    int m_queries = 0;
    ListeRaporPage::PageOpener m_pageOpener;
};

class IslemTarihiPaymentTarihiFarkliOlanlar final : public ListeKolonRaporu
{
    Q_OBJECT
public:
    explicit IslemTarihiPaymentTarihiFarkliOlanlar(widget::BranchNotifier *branches = nullptr,
                                                   QWidget *parent = nullptr);
    WalletCell cellAt(const QJsonObject &row, int index) const override;
    void press(const QJsonObject &row, int index) override;

protected:
    QList<report::AutoReportColumn> sColumns() override;
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
};

class MasrafRaporPage final : public ListeKolonRaporu
{
    Q_OBJECT
public:
    explicit MasrafRaporPage(widget::BranchNotifier *branches = nullptr, QWidget *parent = nullptr);
    WalletCell cellAt(const QJsonObject &row, int index) const override;
    void press(const QJsonObject &row, int index) override;

protected:
    QList<report::AutoReportColumn> sColumns() override;
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
};

} // namespace finans
