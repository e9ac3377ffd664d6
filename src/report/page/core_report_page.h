#pragma once

#include "report/page/report_page_base.h"
#include "report/view/report_cells_proxy.h"

#include <QPointer>

namespace report {

//! The hooks of a report whose page describes each row's cells.
struct ReportHooks
{
    std::function<ReportModelPtr()> model;
    std::function<QList<ReportHeaderCell>()> sTableHeader;
    std::function<QList<TableSize>()> sColumnWidths;
    std::function<QList<TableSize>()> sMobileColumnWidths;
    AuthoritiesCallback sAuthorities;
    StartUpCallback sOnStart;
    ExtraFiltersBuilder sExtraFilters;
    QueryCallback sOnQuery;
    //! Set for a report that reads its replies into compact rows (`ReportNotifier::
    //! setCompactQuery`); then asked in place of `sOnQuery`.
    CompactQueryCallback sOnCompactQuery;
    QueryResultCallback sOnQueryResult;
    //! The cells of one row, one per column, painted by the table's delegate.
    CellBuilder sItemCells;
    ChartBuilder sGetChartView;
    //! Figures condensed from every reply's rows off the interface thread; none by default.
    RowsDigest sRowsDigest;
};

//! Wraps a start-up hook so that its failure is logged ("sOnStart hatası: ") and never stops
//! the report.
StartUpCallback guardedStartUp(StartUpCallback onStart);

//! A report page over a host's query and cell builder: filter panel, table, totals and pages.
class CoreReportPage : public ReportPageBase
{
    Q_OBJECT
public:
    //! Takes the hooks once; the first query starts at once.
    explicit CoreReportPage(ReportHooks hooks, widget::BranchNotifier *branches = nullptr,
                            QWidget *parent = nullptr);

    //! The table's model: the engine's rows with the host's cells.
    ReportCellsProxy *cellsModel() const { return m_cells; }

    void streamMode(bool on) { engine().setStreamMode(on); }
    void setStreamStatus(bool running) { engine().setStreamStatus(running); }
    void appendItem(QJsonObject row) { engine().appendItem(std::move(row)); }
    void clearItems() { engine().clearItems(); }

private:
    ReportCellsProxy *m_cells = nullptr;
};

//! Mixin of a host page whose report draws each row: the host answers the hooks, `build`
//! makes the report page, and the operations reach it while it is shown.
class Report
{
public:
    virtual ~Report() = default;

    //! The report page: the live one (taking the newest filter controls) or a new one.
    CoreReportPage *build(QWidget *parent = nullptr);
    //! The page built into `host`, which it fills edge to edge; its "back" leaves the
    //! navigator the host is on (`ReportPageBase::showIn`).
    CoreReportPage *mount(QWidget *host);
    //! The live page, or null when none is shown.
    CoreReportPage *reportPage() const { return m_pageKey.data(); }
    //! The app-wide branch state the page takes an empty branch list from.
    void setBranchSource(widget::BranchNotifier *branches) { m_branches = branches; }

    void refresh();
    void rePaint();
    void streamMode(bool on);
    void streamStatus(bool running);
    void appendItem(QJsonObject row);
    void clearItems();

protected:
    virtual ReportModelPtr model() = 0;
    virtual QList<ReportHeaderCell> sTableHeader() = 0;
    virtual QList<TableSize> sColumnWidths() = 0;
    virtual QList<TableSize> sMobileColumnWidths() = 0;
    virtual QStringList sAuthorities() = 0;
    virtual QCoro::Task<> sOnStart(ReportModelPtr model);
    virtual QList<QWidget *> sExtraFilters(ReportNotifier &engine);
    virtual QCoro::Task<core::RestResult> sOnQuery(ReportModelPtr model) = 0;
    //! Whether the report reads its replies into compact rows through `sOnCompactQuery`, for
    //! reports of very many rows; such a report's `sOnQueryResult` is never asked.
    virtual bool hasCompactQuery() const { return false; }
    virtual QCoro::Task<CompactReply> sOnCompactQuery(ReportModelPtr model);
    virtual QList<QJsonObject> sOnQueryResult(ReportModelPtr model, QList<QJsonObject> rows);
    virtual QList<CellView> sItemCells(const QJsonObject &row) = 0;
    //! Whether the report has a chart (`sGetChartView`).
    virtual bool hasChartView() const { return false; }
    virtual QWidget *sGetChartView(ReportNotifier &engine);
    //! The digest of every reply's rows (`RowsDigest`): asked for once, when the page is built;
    //! none by default.
    virtual RowsDigest sRowsDigest() { return {}; }

private:
    QPointer<CoreReportPage> m_pageKey;
    QPointer<widget::BranchNotifier> m_branches;
};

} // namespace report
