#pragma once

// The accrual error reports: the payments whose accrual record (or collection accrual record) the
// accrual service did not take, with the error it gave. A row opens the payment or sends the
// record again behind the loader dialog, after which the report queries again.

#include "module/finans/api/finans_clients.h"
#include "module/finans/view/report/liste_rapor_page.h"

namespace finans {

class TahakkukHataRaporu : public ListeRaporPage
{
    Q_OBJECT
public:
    //! True for the collection accrual report.
    bool collection() const { return m_collection; }
    QList<WalletCell> cells(const QJsonObject &row) const override;
    //! The name opens the member (or warns); the first button of the last cell opens the payment.
    void press(const QJsonObject &row, int column) override;
    //! The second button of the last cell sends the record again.
    void pressSecond(const QJsonObject &row, int column) override;
    //! Sends the payment's record again behind the loader dialog, then queries again.
    QCoro::Task<> resend(QString paymentId);
    //! Opens the payment with its own title bar.
    QCoro::Task<> openPayment(QString paymentId);

protected:
    TahakkukHataRaporu(bool collection, widget::BranchNotifier *branches, QWidget *parent);

    QList<ListeColumn> columns() const override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QString permissionKey() const override { return QStringLiteral("tahakkukHatalari"); }

private:
    bool m_collection;
};

class TahakkukHatalariRaporPage final : public TahakkukHataRaporu
{
    Q_OBJECT
public:
    explicit TahakkukHatalariRaporPage(widget::BranchNotifier *branches = nullptr,
                                       QWidget *parent = nullptr);
};

class TahakkukTahsilatHatalariRaporPage final : public TahakkukHataRaporu
{
    Q_OBJECT
public:
    explicit TahakkukTahsilatHatalariRaporPage(widget::BranchNotifier *branches = nullptr,
                                               QWidget *parent = nullptr);
};

} // namespace finans
