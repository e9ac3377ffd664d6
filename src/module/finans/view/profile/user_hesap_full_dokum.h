#pragma once

// The member's full account listing: every instalment, order and payment of one member as the
// server lists it, with its status, dates, amount, paid and open parts and a button that opens
// the instalment page, the order or the payment page. A member-profile tab.

#include "core/model/server_record.h"
#include "module/finans/api/finans_clients.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QWidget>
#include <functional>

namespace finans {

struct WalletCell;

//! What the listing's view buttons open; each completes with true when the opened page changed
//! something (the listing then loads again). Tests replace them.
struct HesapDokumOpeners
{
    //! The instalment page of a "PLAN" row.
    std::function<QCoro::Task<bool>(QWidget *context, QString taksitId)> instalment;
    //! The payment page of a "PAYMENT" row.
    std::function<QCoro::Task<bool>(QWidget *context, QString paymentId)> payment;
    //! The dynamic function "order" for an "ORDER" row.
    std::function<QCoro::Task<bool>(QWidget *context, QString orderId)> order;

    //! The instalment page, the payment page (its instalments open the instalment page) and the
    //! module registry's "order" function.
    static HesapDokumOpeners defaults();
};

//! The full account listing of one member.
class UserHesapFullDokum : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    //! Only the member's objectId is used. `hasOrderFunction`: whether some module provides the
    //! dynamic function "order"; none: asked of the module registry once, now.
    explicit UserHesapFullDokum(const core::ServerRecord &member,
                                HesapDokumOpeners openers = HesapDokumOpeners::defaults(),
                                std::optional<bool> hasOrderFunction = std::nullopt,
                                QWidget *parent = nullptr);

    const QString &userId() const { return m_userId; }
    //! The paging window sent last.
    const PageWindow &lastWindow() const { return m_lastWindow; }
    int queryCount() const { return m_queries; }

    //! The painted cell of column `name` of `row`.
    WalletCell cellOf(const QJsonObject &row, const QString &name) const;
    //! True when the row's view button is shown.
    bool hasViewButton(const QJsonObject &row) const;
    //! What the view button of `row` does; completes when the opened page closed (and the
    //! listing was asked to load again when it answered true).
    QCoro::Task<> openRow(QJsonObject row);

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return false; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    QString m_userId;
    HesapDokumOpeners m_openers;
    bool m_hasOrderFunction = false;
    report::ReportModelPtr m_model;
    FinanceProvider m_provider;
    PageWindow m_lastWindow;
    int m_queries = 0;
};

//! The listing of `member` as the profile tab shows it.
QWidget *createUserHesapFullDokum(const core::ServerRecord &member, QWidget *parent = nullptr);

} // namespace finans
