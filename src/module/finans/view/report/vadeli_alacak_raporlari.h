#pragma once

// The instalment receivables reports: the instalments due within the chosen period, each marked
// overdue or active against the page's clock, opening the instalment (the report queries again
// when it closes); and the instalments the server counts as overdue, with how often each was
// postponed. A name opens the member's profile.

#include "module/finans/api/finans_clients.h"
#include "module/finans/view/report/liste_rapor_page.h"

namespace finans {

class VadeliAlacaklarRaporPage final : public ListeRaporPage
{
    Q_OBJECT
public:
    explicit VadeliAlacaklarRaporPage(widget::BranchNotifier *branches = nullptr,
                                      QWidget *parent = nullptr);

    QList<WalletCell> cells(const QJsonObject &row) const override;
    void press(const QJsonObject &row, int column) override;
    //! Opens the instalment's page and queries again once it closed, whatever it returned.
    QCoro::Task<> openInstalment(QString taksitId);

protected:
    QList<ListeColumn> columns() const override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QString permissionKey() const override { return QStringLiteral("st_vadeli_alacaklar"); }
};

class VadesiGecenVadeliAlacaklar final : public ListeRaporPage
{
    Q_OBJECT
public:
    explicit VadesiGecenVadeliAlacaklar(widget::BranchNotifier *branches = nullptr,
                                        QWidget *parent = nullptr);

    QList<WalletCell> cells(const QJsonObject &row) const override;
    void press(const QJsonObject &row, int column) override;

protected:
    QList<ListeColumn> columns() const override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QString permissionKey() const override { return QStringLiteral("st_vadeli_alacaklar"); }
};

} // namespace finans
