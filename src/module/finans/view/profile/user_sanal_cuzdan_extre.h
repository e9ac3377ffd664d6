#pragma once

// The member's wallet statement: every movement of the member's virtual wallet as a paged
// column report. Shown as a member-profile tab and as the wallet operations page's movements view.

#include "core/model/server_record.h"
#include "module/finans/api/sanal_cuzdan_api.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"

#include <QJsonObject>
#include <QWidget>

namespace finans {

struct WalletCell;

//! The wallet movements of one member, in or out, with who made them, when, what and how much
//! (money going out shows negative).
class UserSanalCuzdanExtre : public QWidget, public report::AutoReport
{
    Q_OBJECT
public:
    //! Only the member's objectId is used; `modulePath` is the wallet's.
    explicit UserSanalCuzdanExtre(const core::ServerRecord &member,
                                  QString modulePath = path::sanalCuzdan,
                                  QWidget *parent = nullptr);

    const QString &userId() const { return m_userId; }
    const PageWindow &lastWindow() const { return m_lastWindow; }
    int queryCount() const { return m_queries; }
    //! The painted cell of column `name` of `row`.
    WalletCell cellOf(const QJsonObject &row, const QString &name) const;

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return false; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    QString m_userId;
    report::ReportModelPtr m_model;
    SanalCuzdanApi m_api;
    PageWindow m_lastWindow;
    int m_queries = 0;
};

namespace wallet_report {
//! The statement's amount: the row's "amount" as money text, negated when "direction" is "out".
QString statementAmount(const QJsonObject &row);
} // namespace wallet_report

//! The wallet statement of `member` (only its objectId is used).
QWidget *createUserSanalCuzdanExtre(const core::ServerRecord &member, QWidget *parent = nullptr);

} // namespace finans
