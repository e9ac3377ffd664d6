#pragma once

// `CrmWebFormlari`: the club's web lead-capture forms, page by page, as a column report. The
// extra filter area starts a new form; a row's pencil opens it in the designer and its globe
// opens its public page through the URL launcher, only under a configured http(s) root, saying
// why when it cannot. The list queries again whenever the designer closes, saved or not.

#include "module/crm/api/webform/web_form_api.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"

#include <QWidget>

namespace widget {
class BranchNotifier;
}

namespace crm {

class CrmWebFormlari : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    explicit CrmWebFormlari(widget::BranchNotifier *branches = nullptr, QWidget *parent = nullptr);

    //! Opens the designer for a new form (none) or the row's form.
    void openDesigner(std::optional<QJsonObject> row);
    //! Opens the row's public page; false (and said why) when it cannot.
    bool openPublicPage(const QJsonObject &row);

    QList<report::AutoReportColumn> sColumns() override;

protected:
    report::ReportModelPtr model() override { return m_model; }
    bool sIncludeServerColumns() const override { return true; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;

private:
    report::ReportModelPtr m_model;
    WebFormApi m_api;
    widget::BranchNotifier *m_branches = nullptr;
};

} // namespace crm
