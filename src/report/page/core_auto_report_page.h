#pragma once

#include "report/page/report_page_base.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

namespace report {

//! The hooks of a column report.
struct AutoReportHooks
{
    AuthoritiesCallback sAuthorities;
    ChartBuilder sGetChartView;
    std::function<ReportModelPtr()> model;
    StartUpCallback sOnStart;
    bool sIncludeServerColumns = false;
    QueryCallback sOnQuery;
    QueryResultCallback sOnQueryResult;
    QList<AutoReportColumn> sColumns;
    QList<AutoReportColumn> sFixColumn;
    ExtraFiltersBuilder sExtraFilters;
};

//! A column report page: the page says what to query and which columns to show; the table
//! shows the declared columns (and the server's, where asked) from the engine's row model.
class CoreAutoReportPage : public ReportPageBase
{
    Q_OBJECT
public:
    explicit CoreAutoReportPage(AutoReportHooks hooks, widget::BranchNotifier *branches = nullptr,
                                QWidget *parent = nullptr);

    //! The name of the engine's column `column` (the engine may add the server's own columns to
    //! the declared ones); none out of range.
    std::optional<QString> columnName(int column);
    //! Tells `press` the row and the column name of every valid cell pressed in the table while
    //! `context` lives; a cell of a column the engine does not hold is not told.
    void onColumnPressed(QObject *context,
                         std::function<void(const QJsonObject &row, const QString &column)> press);
};

//! Mixin of a host page whose report is described by columns.
class AutoReport
{
public:
    virtual ~AutoReport() = default;

    //! The report page: the live one (taking the newest filter controls) or a new one.
    CoreAutoReportPage *build(QWidget *parent = nullptr);
    //! The page built into `host`, which it fills edge to edge (as `Report::mount`).
    CoreAutoReportPage *mount(QWidget *host);
    CoreAutoReportPage *reportPage() const { return m_pageKey.data(); }
    void setBranchSource(widget::BranchNotifier *branches) { m_branches = branches; }

    //! A new query with the current filters and page (after the page changed data).
    void refresh();
    //! Draws again from the rows held, without a query.
    void rePaint();

protected:
    virtual ReportModelPtr model() = 0;
    virtual QList<AutoReportColumn> sColumns() { return {}; }
    virtual QList<AutoReportColumn> sFixColumn() { return {}; }
    virtual bool sIncludeServerColumns() const = 0;
    virtual QStringList sAuthorities() = 0;
    virtual QCoro::Task<> sOnStart(ReportModelPtr model);
    virtual QCoro::Task<core::RestResult> sOnQuery(ReportModelPtr model) = 0;
    virtual QList<QJsonObject> sOnQueryResult(ReportModelPtr model, QList<QJsonObject> rows);
    virtual QList<QWidget *> sExtraFilters(ReportNotifier &engine);
    virtual bool hasChartView() const { return false; }
    virtual QWidget *sGetChartView(ReportNotifier &engine);

private:
    QPointer<CoreAutoReportPage> m_pageKey;
    QPointer<widget::BranchNotifier> m_branches;
};

} // namespace report
