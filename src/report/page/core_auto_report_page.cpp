/*
 * Turns a host's column hooks into a live report page and keeps one such page per AutoReport. The
 * first build packs the virtual methods into callbacks, and the page's constructor copies the
 * column settings into the model, hands the callbacks to the engine and starts the report. Later
 * builds reuse the page while it lives. Because the callbacks capture the host, it must outlive
 * any call the page makes.
 */
#include "report/page/core_auto_report_page.h"

#include "report/page/core_report_page.h"

namespace report {

CoreAutoReportPage::CoreAutoReportPage(AutoReportHooks hooks, widget::BranchNotifier *branches,
                                       QWidget *parent)
    : ReportPageBase(hooks.model ? hooks.model() : std::make_shared<CoreReportModel>(),
                     hooks.sExtraFilters, branches, parent)
{
    // The settings go into the engine's own model before startReport, so the first query already
    // finds them.
    CoreReportModel &model = *engine().model();
    model.definedColumns = hooks.sColumns;
    model.includeServerColumns = hooks.sIncludeServerColumns;
    model.fixColumns = hooks.sFixColumn;
    model.autoColumns = true;
    engine().initAuto(hooks.sAuthorities, guardedStartUp(hooks.sOnStart), hooks.sGetChartView,
                      hooks.sOnQueryResult, hooks.sOnQuery);
    startReport(engine().rowModel());
}

std::optional<QString> CoreAutoReportPage::columnName(int column)
{
    // Looked up at each press, so columns added by a reply are found too. With 3 columns, 0 to 2
    // give a name; -1 and 3 give none.
    const QList<AutoReportColumn> &columns = engine().rowModel()->columns();
    if (column < 0 || column >= columns.size())
        return std::nullopt;
    return columns.at(column).name;
}

void CoreAutoReportPage::onColumnPressed(
    QObject *context, std::function<void(const QJsonObject &row, const QString &column)> press)
{
    onCellPressed(context, [this, press = std::move(press)](const QJsonObject &row, int column) {
        if (const std::optional<QString> name = columnName(column))
            press(row, *name);
    });
}

CoreAutoReportPage *AutoReport::mount(QWidget *host)
{
    CoreAutoReportPage *page = build(host);
    page->showIn(host);
    return page;
}

CoreAutoReportPage *AutoReport::build(QWidget *parent)
{
    // The QPointer clears itself when the page is destroyed, so the next call builds afresh. While
    // the page lives, `parent` is ignored.
    if (m_pageKey) {
        m_pageKey->setExtraFiltersBuilder(
            [this](ReportNotifier &engine) { return sExtraFilters(engine); });
        return m_pageKey;
    }
    AutoReportHooks hooks;
    hooks.sAuthorities = [this] { return sAuthorities(); };
    if (hasChartView())
        hooks.sGetChartView = [this](ReportNotifier &engine) { return sGetChartView(engine); };
    hooks.model = [this] { return model(); };
    hooks.sOnStart = [this](ReportModelPtr model) { return sOnStart(std::move(model)); };
    hooks.sIncludeServerColumns = sIncludeServerColumns();
    hooks.sOnQuery = [this](ReportModelPtr model) { return sOnQuery(std::move(model)); };
    hooks.sOnQueryResult = [this](ReportModelPtr model, QList<QJsonObject> rows) {
        return sOnQueryResult(std::move(model), std::move(rows));
    };
    // Columns are read once here, as values; a host whose answer changes later needs a new page.
    hooks.sColumns = sColumns();
    hooks.sFixColumn = sFixColumn();
    hooks.sExtraFilters = [this](ReportNotifier &engine) { return sExtraFilters(engine); };
    m_pageKey = new CoreAutoReportPage(std::move(hooks), m_branches, parent);
    return m_pageKey;
}

void AutoReport::refresh()
{
    if (m_pageKey)
        m_pageKey->refreshReport();
}

void AutoReport::rePaint()
{
    if (m_pageKey)
        m_pageKey->repaintReport();
}

QCoro::Task<> AutoReport::sOnStart(ReportModelPtr)
{
    co_return;
}

QList<QJsonObject> AutoReport::sOnQueryResult(ReportModelPtr, QList<QJsonObject> rows)
{
    return rows;
}

QList<QWidget *> AutoReport::sExtraFilters(ReportNotifier &)
{
    return {};
}

QWidget *AutoReport::sGetChartView(ReportNotifier &)
{
    return nullptr;
}

} // namespace report
