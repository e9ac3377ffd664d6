#pragma once

// The debtors and creditors reports: the members whose account is not settled, with the balance
// turned round for the table (a debt shows as a positive amount owed) and the server's sign in
// the print. A name opens the member's profile.

#include "module/finans/api/finans_clients.h"
#include "module/finans/view/report/liste_rapor_page.h"

namespace finans {

//! What the twins share; `debtors` chooses the report.
class AboneBakiyeRaporu : public ListeRaporPage
{
    Q_OBJECT
public:
    bool debtors() const { return m_debtors; }
    QList<WalletCell> cells(const QJsonObject &row) const override;
    void press(const QJsonObject &row, int column) override;

protected:
    AboneBakiyeRaporu(bool debtors, widget::BranchNotifier *branches, QWidget *parent);

    QList<ListeColumn> columns() const override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QString permissionKey() const override;

private:
    bool m_debtors;
};

class AboneBorclularPage final : public AboneBakiyeRaporu
{
    Q_OBJECT
public:
    explicit AboneBorclularPage(widget::BranchNotifier *branches = nullptr,
                                QWidget *parent = nullptr);
};

class AboneAlacaklilarPage final : public AboneBakiyeRaporu
{
    Q_OBJECT
public:
    explicit AboneAlacaklilarPage(widget::BranchNotifier *branches = nullptr,
                                  QWidget *parent = nullptr);
};

} // namespace finans
