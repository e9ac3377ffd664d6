#pragma once

// The account movement reports: the debit and credit postings of members' accounts (a pill per
// figure, the direction in green or red, the products in a dialog) and the club's account
// listing, one row per payment or order with its amount sorted into sales, income, purchases or
// expenses, the wallet share, and the payment or the order behind it.

#include "module/finans/api/finans_clients.h"
#include "module/finans/view/report/liste_rapor_page.h"
#include "report/page/core_auto_report_page.h"

class QDialog;

namespace finans {

class BorclandirAlacaklandirHareketleri final : public ListeRaporPage
{
    Q_OBJECT
public:
    explicit BorclandirAlacaklandirHareketleri(widget::BranchNotifier *branches = nullptr,
                                               QWidget *parent = nullptr);

    QList<WalletCell> cells(const QJsonObject &row) const override;
    void press(const QJsonObject &row, int column) override;
    //! The products dialog of a posting ("Ürünler", its products or "-", "Kapat"); shown and
    //! returned, it closes itself.
    QDialog *openProducts(const QJsonObject &row);

protected:
    QList<ListeColumn> columns() const override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QString permissionKey() const override
    {
        return QStringLiteral("borclandirAlacaklandirHareketler");
    }
};

//! The club's account listing, a column report; the server's further columns are shown after
//! the page's own.
class HesapDokumPage final : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    //! `hasOrderFunction` none: whether a module registered the function "order", read now.
    explicit HesapDokumPage(widget::BranchNotifier *branches = nullptr,
                            std::optional<bool> hasOrderFunction = std::nullopt,
                            QWidget *parent = nullptr);

    report::ReportModelPtr reportModel() const { return m_model; }
    const std::optional<FinansReportArgs> &lastArgs() const { return m_lastArgs; }
    int queryCount() const { return m_queries; }
    //! The painted cell of the column `name`.
    WalletCell cellOf(const QJsonObject &row, const QString &name) const;
    //! What a press on the column `name` does.
    void press(const QJsonObject &row, const QString &name);
    void setPageOpener(ListeRaporPage::PageOpener opener) { m_pageOpener = std::move(opener); }
    //! Opens the payment; queries again when it closes saying it changed.
    QCoro::Task<> openPayment(QString paymentId);

signals:
    void profileOpened(const QString &userId, const std::optional<QString> &title);
    void orderOpened(const QString &orderId);

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return true; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    bool hasChartView() const override { return true; }
    QWidget *sGetChartView(report::ReportNotifier &engine) override;

private:
    bool paymentDetailAllowed() const;
    QCoro::Task<> openOrder(QString orderId);

    report::ReportModelPtr m_model;
    bool m_hasOrderFunction;
    std::optional<FinansReportArgs> m_lastArgs;
    int m_queries = 0;
    ListeRaporPage::PageOpener m_pageOpener;
};

} // namespace finans
