#pragma once

// The sales report (every sale of a period: when, where, to whom, what, by whom, for how much)
// and the cancellation reports (cancelled collections and payments, which open the payment, and
// cancelled orders). A name opens that person's profile; a row without one warns instead.

#include "module/finans/api/finans_clients.h"
#include "module/finans/view/report/liste_rapor_page.h"

namespace finans {

class SatislarRaporPage final : public ListeRaporPage
{
    Q_OBJECT
public:
    explicit SatislarRaporPage(widget::BranchNotifier *branches = nullptr,
                               QWidget *parent = nullptr);

    QList<WalletCell> cells(const QJsonObject &row) const override;
    void press(const QJsonObject &row, int column) override;

protected:
    QList<ListeColumn> columns() const override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QString permissionKey() const override { return QStringLiteral("satislar"); }
};

//! What the two cancellation reports share; `orders` chooses the report.
class IptalRaporu : public ListeRaporPage
{
    Q_OBJECT
public:
    bool orders() const { return m_orders; }
    QList<WalletCell> cells(const QJsonObject &row) const override;
    void press(const QJsonObject &row, int column) override;
    //! Opens the cancelled payment under the report's title bar.
    QCoro::Task<> openPayment(QString paymentId);

protected:
    IptalRaporu(bool orders, widget::BranchNotifier *branches, QWidget *parent);

    QList<ListeColumn> columns() const override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QString permissionKey() const override;

private:
    void openPerson(const QJsonObject &row, const char *idKey, const char *nameKey);

    bool m_orders;
};

class IptalGelirGider final : public IptalRaporu
{
    Q_OBJECT
public:
    explicit IptalGelirGider(widget::BranchNotifier *branches = nullptr, QWidget *parent = nullptr);
};

class IptalSiparisler final : public IptalRaporu
{
    Q_OBJECT
public:
    explicit IptalSiparisler(widget::BranchNotifier *branches = nullptr, QWidget *parent = nullptr);
};

} // namespace finans
