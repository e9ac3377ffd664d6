#pragma once

// The club's workflows as a column report: kind, name, schedule, event and status, with a button
// for a new workflow and, for a user who may edit, buttons to edit and delete each row. The
// status button starts a stopped workflow and stops a running one; every operation asks first,
// runs behind the loader dialog and lists again.

#include "module/intelligence/api/workflow/workflow_api.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"

#include <QWidget>
#include <optional>

namespace intelligence::workflow {

class WorkflowPage final : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    explicit WorkflowPage(QWidget *parent = nullptr);

    enum class Operation { start, stop, remove };
    //! Asks, runs the operation on the row's id behind the loader dialog, then lists again
    //! (after a cancelled question too). A row without an id runs nothing.
    QCoro::Task<> run(Operation operation, QJsonObject row);
    //! Opens the editor on the row (a stored workflow) or on a new one, then lists again.
    QCoro::Task<> openEditor(std::optional<QJsonObject> row);
    //! Administrators, managers and holders of "workflowEdit" or the module's full right.
    static bool mayEdit();
    //! The columns this user gets: the last two only for one who may edit.
    QList<report::AutoReportColumn> shownColumns() { return sColumns(); }

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return false; }
    //! None: managers and administrators only.
    QStringList sAuthorities() override { return {}; }
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;

private:
    WorkflowApi m_api;
    report::ReportModelPtr m_model;
};

//! Installs the list as the home's "workflow" page.
void installWorkflowPage();

} // namespace intelligence::workflow
