#pragma once

#include "module/notification/api/notification_api.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"

#include <QJsonObject>
#include <QWidget>

namespace notification {

//! Every notification of the signed-in user, read and unread, as a paged report: the date in
//! local time, the title and the message. Opens on all dates; the server picks the user from the
//! session, so anyone signed in may open it.
class TumBildirimlerContent : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    explicit TumBildirimlerContent(QWidget *parent = nullptr);

    //! The query sent last: "limit", "skip", "startDate", "expiryDate".
    const QJsonObject &lastQuery() const { return m_lastQuery; }
    report::ReportModelPtr reportModel() const { return m_model; }

    //! The "createdAt" cell's text: "dd-MM-yyyy HH:mm" in local time; empty for no date.
    static QString dateText(const QJsonValue &value);

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return false; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    report::ReportModelPtr m_model;
    NotificationApi m_api;
    QJsonObject m_lastQuery;
};

} // namespace notification
