#pragma once

#include "module/brinvale/api/brinvale_profile_rfid_api.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"

#include <QJsonObject>
#include <QWidget>

namespace widget {
class BranchNotifier;
}

namespace brinvale {

//! The club's RFID card movements: which card was defined for or cancelled from which member,
//! with the server's message; filtered by branch and gender. Pressing a member's name opens the
//! member's profile.
class RfidHareketleriRapor : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    //! `branches` is the report's branch source; none: the window's branch state.
    explicit RfidHareketleriRapor(widget::BranchNotifier *branches = nullptr,
                                  QWidget *parent = nullptr);

    //! The query sent last: "limit", "skip", "branch" and "gender".
    const QJsonObject &lastQuery() const { return m_lastQuery; }
    //! Opens the profile of the row's member.
    void openMember(const QJsonObject &row);

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return false; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    void cellPressed(const QJsonObject &row, const QString &column);

    report::ReportModelPtr m_model;
    RfidHareketleriApi m_api;
    QJsonObject m_lastQuery;
};

//! The movements report of the system home page's entry "rfid_kart_hareketleri".
QWidget *createRfidHareketleriRapor(QWidget *parent = nullptr);

} // namespace brinvale
