/*
 * Builds the report page whose rows are drawn from cells the host describes, and forwards the
 * host's operations to it. Report::build wraps the virtual methods in callbacks, and the page's
 * constructor passes them to the engine, puts a cells proxy over the engine's rows and then starts
 * the report. A start-up hook goes through a guard that logs its exceptions. The guard is shared
 * with other report pages.
 */
#include "report/page/core_report_page.h"

#include "report/report_log.h"

namespace report {

namespace {

// Both parameters are taken by value, so the coroutine frame owns them across every suspension,
// even if the callback that started it is gone. Awaiting inside the try also catches what the hook
// throws after it resumes.
QCoro::Task<> runGuarded(StartUpCallback onStart, ReportModelPtr model)
{
    try {
        co_await onStart(std::move(model));
    } catch (const std::exception &error) {
        qCDebug(lcReport).noquote() << "sOnStart hatası: " + QString::fromUtf8(error.what());
    } catch (...) {
        qCDebug(lcReport).noquote() << "sOnStart hatası: unknown";
    }
}

} // namespace

StartUpCallback guardedStartUp(StartUpCallback onStart)
{
    // An empty hook stays empty, so a test of the callback still reports none. Wrapped, it would
    // look set and throw std::bad_function_call when run.
    if (!onStart)
        return {};
    return [onStart](ReportModelPtr model) { return runGuarded(onStart, std::move(model)); };
}

CoreReportPage::CoreReportPage(ReportHooks hooks, widget::BranchNotifier *branches, QWidget *parent)
    : ReportPageBase(hooks.model ? hooks.model() : std::make_shared<CoreReportModel>(),
                     hooks.sExtraFilters, branches, parent)
{
    // Rows are painted from the host's cells by the table's delegate, not built as widgets.
    engine().init(hooks.sAuthorities, guardedStartUp(hooks.sOnStart), hooks.sGetChartView,
                  hooks.sOnQueryResult,
                  hooks.sTableHeader ? hooks.sTableHeader() : QList<ReportHeaderCell>(), {},
                  hooks.sOnQuery, hooks.sColumnWidths ? hooks.sColumnWidths() : QList<TableSize>(),
                  hooks.sMobileColumnWidths ? hooks.sMobileColumnWidths() : QList<TableSize>());
    // The digest and compact query must be in place before startReport, since the first query's
    // reply already depends on them.
    engine().setRowsDigest(hooks.sRowsDigest);
    if (hooks.sOnCompactQuery)
        engine().setCompactQuery(hooks.sOnCompactQuery);
    m_cells = new ReportCellsProxy(hooks.sItemCells, this);
    m_cells->setSourceModel(engine().rowModel());
    // A host that changed what its cells show redraws through the engine.
    connect(&engine(), &ReportNotifier::changed, m_cells, &ReportCellsProxy::invalidateCells);
    startReport(m_cells);
}

CoreReportPage *Report::mount(QWidget *host)
{
    CoreReportPage *page = build(host);
    page->showIn(host);
    return page;
}

CoreReportPage *Report::build(QWidget *parent)
{
    if (m_pageKey) {
        m_pageKey->setExtraFiltersBuilder(
            [this](ReportNotifier &engine) { return sExtraFilters(engine); });
        return m_pageKey;
    }
    ReportHooks hooks;
    hooks.model = [this] { return model(); };
    // The page's constructor calls this and the two width hooks once, so a changed header or width
    // shows only on a newly built page.
    hooks.sTableHeader = [this] { return sTableHeader(); };
    hooks.sColumnWidths = [this] { return sColumnWidths(); };
    hooks.sMobileColumnWidths = [this] { return sMobileColumnWidths(); };
    hooks.sAuthorities = [this] { return sAuthorities(); };
    hooks.sOnStart = [this](ReportModelPtr model) { return sOnStart(std::move(model)); };
    hooks.sExtraFilters = [this](ReportNotifier &engine) { return sExtraFilters(engine); };
    hooks.sOnQuery = [this](ReportModelPtr model) { return sOnQuery(std::move(model)); };
    // The engine takes the mere presence of this callback as the switch to compact rows, so it is
    // left unset for an ordinary report.
    if (hasCompactQuery()) {
        hooks.sOnCompactQuery = [this](ReportModelPtr model) {
            return sOnCompactQuery(std::move(model));
        };
    }
    hooks.sOnQueryResult = [this](ReportModelPtr model, QList<QJsonObject> rows) {
        return sOnQueryResult(std::move(model), std::move(rows));
    };
    hooks.sItemCells = [this](const QJsonObject &row) { return sItemCells(row); };
    if (hasChartView())
        hooks.sGetChartView = [this](ReportNotifier &engine) { return sGetChartView(engine); };
    hooks.sRowsDigest = sRowsDigest();
    m_pageKey = new CoreReportPage(std::move(hooks), m_branches, parent);
    return m_pageKey;
}

void Report::refresh()
{
    if (m_pageKey)
        m_pageKey->refreshReport();
}

void Report::rePaint()
{
    if (m_pageKey)
        m_pageKey->repaintReport();
}

void Report::streamMode(bool on)
{
    if (m_pageKey)
        m_pageKey->streamMode(on);
}

void Report::streamStatus(bool running)
{
    if (m_pageKey)
        m_pageKey->setStreamStatus(running);
}

void Report::appendItem(QJsonObject row)
{
    // Without a live page the row is dropped, not kept for a page built later.
    if (m_pageKey)
        m_pageKey->appendItem(std::move(row));
}

void Report::clearItems()
{
    if (m_pageKey)
        m_pageKey->clearItems();
}

QCoro::Task<> Report::sOnStart(ReportModelPtr)
{
    co_return;
}

QList<QWidget *> Report::sExtraFilters(ReportNotifier &)
{
    return {};
}

QCoro::Task<CompactReply> Report::sOnCompactQuery(ReportModelPtr model)
{
    CompactReply reply;
    reply.result = co_await sOnQuery(std::move(model));
    // A result that is no object, or has no "items" array, leaves `rows` as default-built:
    // {"items": null} sets nothing, while {"items": []} still gives a CompactRows object. The
    // envelope in `reply.result` is kept either way.
    const QJsonValue items = reply.result.result.toObject().value(QLatin1String("items"));
    if (items.isArray())
        reply.rows = std::make_shared<const CompactRows>(CompactRows::fromArray(items.toArray()));
    co_return reply;
}

QList<QJsonObject> Report::sOnQueryResult(ReportModelPtr, QList<QJsonObject> rows)
{
    return rows;
}

QWidget *Report::sGetChartView(ReportNotifier &)
{
    return nullptr;
}

} // namespace report
