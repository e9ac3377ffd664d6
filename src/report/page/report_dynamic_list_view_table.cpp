/*
 * Runs a paged report: the filter bar's controls change the shared filter state, a load queries
 * with it, and the answer fills the table, the totals and the page bar. getBuild lays the widgets
 * out once and starts init, which sets today's range and the branches before the first load.
 * Filter handlers end in filtersChanged, which goes back to the first page, rebuilds the bar and
 * reloads; choosePage only reloads. Each load takes a generation number, and an answer whose
 * number is no longer current is dropped. Rows are held either as JSON objects or as compact rows,
 * and shownRowCount and rowAt hide which.
 */
#include "report/page/report_dynamic_list_view_table.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "core/session/core_user_provider.h"
#include "report/export/report_export.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/model/prepared_rows.h"
#include "report/page/report_page_base.h"
#include "report/print/report_pdf_painter.h"
#include "report/report_log.h"
#include "report/view/report_page_bar.h"
#include "report/view/report_table_view.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/layout/flow_layout.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QApplication>
#include <QCoroFuture>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace report {

namespace {

QString txt(const char *key)
{
    return core::Lang::txt(QString::fromLatin1(key));
}

// A key made from data ("f_" + date kind or month, "fil_" + column name).
QString formedText(QLatin1String prefix, const QString &value)
{
    const QString key = prefix + value;
    return core::Lang::txt(key);
}

// The text is taken by value and the provider is a local, so both live in the coroutine's frame
// until the reply is in. The thrown ApiException is caught in searchStaff.
QCoro::Task<QList<core::ServerRecord>> searchStaffUsers(QString text)
{
    core::CoreUserProvider provider;
    const core::RestResult result = co_await provider.searchUser(std::move(text));
    // A failure is raised, so the staff drop-down shows it rather than an empty list.
    if (!result.success)
        throw core::ApiException(
            result.messageOr(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu"))));
    co_return result.items;
}

// Takes its arguments by value because dumpExcel starts it and returns without waiting: references
// to that caller's locals would dangle after the first suspension. The QPointer turns null if the
// widget is destroyed while the export runs.
QCoro::Task<> writeExcel(QPointer<QWidget> context, ReportOutput output)
{
    co_await ReportExport::dumpExcel(context, std::move(output));
}

QCoro::Task<> printOutput(QPointer<QWidget> context, ReportOutput output)
{
    co_await ReportExport::print(context, std::move(output));
}

// A whole number from a JSON number or text; 0 otherwise.
qint64 wholeNumberOf(const QJsonValue &value)
{
    bool ok = false;
    // Going through text accepts both 42 and "42". A missing key gives an empty text and so 0, and
    // a fraction such as 12.5 does not parse as a whole number and also gives 0.
    const qint64 number = value.toVariant().toString().toLongLong(&ok);
    return ok ? number : 0;
}

double realNumberOf(const QJsonValue &value)
{
    bool ok = false;
    const double number = value.toVariant().toString().toDouble(&ok);
    return ok ? number : 0;
}

// Sizes come out in ascending key order with gaps closed up: keys 0 and 2 fill entries 0 and 1, so
// a host should number its columns from 0 without holes. In the wide layout a flexible column
// without a minimum gets one of 100; the narrow layout passes both values on unchanged.
QList<TableSize> tableSizes(const QMap<int, TableWidth> &widths, bool wide)
{
    QList<TableSize> sizes;
    for (const TableWidth &width : widths) {
        if (wide && width.width == 0)
            sizes << TableSize(0, width.minWidth.value_or(100));
        else
            sizes << TableSize(width.width, width.minWidth);
    }
    return sizes;
}

QWidget *labelled(const QString &labelKey, QWidget *control, int width)
{
    return labelledFilter(labelKey, control, {.width = width, .smallLabel = false});
}

} // namespace

ReportDynamicListViewTable::ReportDynamicListViewTable(QWidget *parent)
    : QWidget(parent)
    , startDateText(std::make_shared<widget::TextController>())
    , endDateText(std::make_shared<widget::TextController>())
    , m_staffSource(searchStaffUsers)
{
    // The cells are asked for through a lambda, so the virtual itemCells is reached when a row is
    // rendered and resolves to the host's override; the override does not exist yet while this
    // constructor runs.
    m_cells = new ReportCellsProxy([this](const QJsonObject &row) { return itemCells(row); }, this);
    m_cells->setSourceModel(&m_rows);
}

ReportDynamicListViewTable::~ReportDynamicListViewTable()
{
    // Answers still on their way find a stale generation.
    m_loads.invalidate();
}

// A hook for hosts that must fetch something before the first query: init awaits it once, ahead of
// loadItems. Later loads do not run it again.
QCoro::Task<> ReportDynamicListViewTable::getPackets()
{
    co_return;
}

// Reached only when a host neither overrides it nor sets a compact query; loadItems then shows the
// failure text like that of any failed reply.
QCoro::Task<core::RestResult> ReportDynamicListViewTable::query()
{
    co_return core::RestResult::failure(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
}

qsizetype ReportDynamicListViewTable::shownRowCount() const
{
    // A non-null compactItems decides, even when it holds no rows. loadItems empties both holders
    // before it stores an answer, so rows of an earlier load never mix with the new ones.
    return compactItems ? compactItems->size() : items.size();
}

QJsonObject ReportDynamicListViewTable::rowAt(qsizetype row) const
{
    // Out-of-range rows give an empty object, so callers need not guard against a list that has
    // just been emptied.
    if (row < 0 || row >= shownRowCount())
        return {};
    return compactItems ? compactItems->object(row) : items.at(row);
}

// May be called repeatedly: the layout is made on the first call only, so a leftPanel passed later
// is ignored, and each further call with authority just brings the view up to date. Without
// authority neither the filter bar nor the table is made and no load starts.
void ReportDynamicListViewTable::getBuild(QWidget *leftPanel)
{
    if (!isAuthority()) {
        if (!m_laidOut) {
            m_laidOut = true;
            auto *layout = new QVBoxLayout(this);
            // The installed refusal panel, else the refusal's text alone.
            QWidget *refusal = ReportPageBase::refusalPanel(this, permissionKeys());
            if (!refusal) {
                auto *label = new QLabel(core::Lang::txt(QStringLiteral("yetkisiz_islem")));
                label->setObjectName(QStringLiteral("unauthorised"));
                label->setAlignment(Qt::AlignCenter);
                refusal = label;
            }
            layout->addWidget(refusal);
        }
        return;
    }
    if (!m_laidOut) {
        m_laidOut = true;
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(15, 0, 15, 0);
        if (leftPanel) {
            leftPanel->setParent(this);
            // The whole height beside the report: a long list scrolls inside it.
            row->addWidget(leftPanel);
        }
        auto *content = new QWidget(this);
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 10, 0, 20);
        column->setSpacing(10);
        m_filterBar = new QWidget(content);
        m_filterBar->setObjectName(QStringLiteral("listFilterBar"));
        // As tall as its lines of filters: where the width is short they wrap instead of
        // scrolling out of a low strip, so every field and the print and export buttons stay
        // whole and inside the window.
        m_filterBar->setMinimumHeight(60);
        m_filterBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto *bar = new QHBoxLayout(m_filterBar);
        bar->setContentsMargins(5, 5, 0, 5);
        auto *rowWidget = new QWidget(m_filterBar);
        rowWidget->setObjectName(QStringLiteral("listFilterRow"));
        m_filterRow = new widget::FlowLayout(rowWidget, 20, 5);
        bar->addWidget(rowWidget, 1);
        auto *list = new QPushButton(QStringLiteral("\u21BB ") + txt("listele"), m_filterBar);
        list->setObjectName(QStringLiteral("listele"));
        connect(list, &QPushButton::clicked, this, [this] { refresh(); });
        bar->addWidget(list);
        column->addWidget(m_filterBar);

        // Over the room under the filter bar, not in the layout: every query shows and hides
        // it, which in the layout moved the table by its height and repainted it twice.
        m_progress = widget::busyBar(QString(), content, widget::kNativeBusyBar.withHeight(5));
        widget::overlayUnder(m_progress, m_filterBar);

        m_content = new QStackedWidget(content);
        m_noData = new QLabel(m_content);
        m_noData->setObjectName(QStringLiteral("noData"));
        m_noData->setAlignment(Qt::AlignCenter);
        // Server messages may be long: they wrap instead of widening the page.
        m_noData->setWordWrap(true);
        m_noData->setFixedHeight(150);
        m_content->addWidget(m_noData);
        auto *tableArea = new QWidget(m_content);
        auto *tableColumn = new QVBoxLayout(tableArea);
        tableColumn->setContentsMargins(0, 0, 0, 0);
        m_table = new ReportTableView(tableArea);
        m_table->setModel(m_cells);
        connect(m_table, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
            // loadItems empties the row lists before the model gets its new rows, so for a moment
            // the table can still show rows that are no longer held; the range check drops clicks
            // on them. The view's row number is used directly as the position in the held rows, so
            // the models in between must keep the rows in order.
            if (index.row() >= 0 && index.row() < shownRowCount())
                onCellPressed(rowAt(index.row()), index.column());
        });
        tableColumn->addWidget(m_table, 1);
        auto *totals = new QHBoxLayout;
        m_count = new QLabel(tableArea);
        m_count->setObjectName(QStringLiteral("totalCount"));
        m_sum = new QLabel(tableArea);
        m_sum->setObjectName(QStringLiteral("sum"));
        QFont sumFont = m_sum->font();
        sumFont.setPointSize(18);
        sumFont.setBold(true);
        m_sum->setFont(sumFont);
        // Empty until the first rows: an empty label still states a minimum width (thousands of
        // pixels with some fallback fonts), and the stack counts its hidden pages.
        m_count->hide();
        m_sum->hide();
        totals->addWidget(m_count, 1);
        totals->addWidget(m_sum);
        totals->addSpacing(15);
        tableColumn->addLayout(totals);
        // The table area has to be the second page of the stack, after the message label:
        // updateView selects it by index 1.
        m_content->addWidget(tableArea);
        column->addWidget(m_content, 1);

        m_pageBar = new ReportPageBar([this](qint64 index) { choosePage(index); }, content,
                                      ReportPageBar::Look::Secondary);
        column->addWidget(m_pageBar);
        row->addWidget(content, 1);

        // extraFilters is asked once. The widgets it gives are kept and put back at each rebuild
        // of the bar, so they hold their own state, unlike the built-in controls, which are made
        // anew.
        for (QWidget *filter : extraFilters())
            m_extraFilters << filter;
        rebuildFilterBar();
    }
    if (!initialized) {
        // Set before init starts, because init runs at once up to its first suspension, and a
        // getBuild call made meanwhile must not start it a second time.
        initialized = true;
        core::fireAndForget(init(), "report list start");
    }
    updateView();
}

// Besides giving the drop-down its rows, it adds users not yet held to staffList, compared by
// object id. rebuildFilterBar looks selectedStaffId up in that list, so a chosen user who was
// missing from it would lose the name shown after the next rebuild.
QCoro::Task<QList<widget::SDropModel>> ReportDynamicListViewTable::searchStaff(QString text)
{
    QPointer<ReportDynamicListViewTable> self(this);
    QList<core::ServerRecord> found;
    try {
        if (m_staffSource)
            found = co_await m_staffSource(text);
    } catch (const std::exception &failure) {
        if (self)
            widget::Template::showSystemError(this, failure);
        co_return {};
    }
    // The widget may have been destroyed during the search; staffList must not be touched then.
    if (!self)
        co_return {};
    QList<widget::SDropModel> rows;
    for (const core::ServerRecord &user : std::as_const(found)) {
        rows << widget::SDropModel{user.get(QStringLiteral("nameSurname")).toString(),
                                   user.objectId()};
        const bool known = std::any_of(
            staffList.cbegin(), staffList.cend(),
            [&user](const core::ServerRecord &held) { return held.objectId() == user.objectId(); });
        if (!known)
            staffList << user;
    }
    co_return rows;
}

QCoro::Task<> ReportDynamicListViewTable::init()
{
    QPointer<ReportDynamicListViewTable> self(this);
    const QDate today = m_clock().date();
    // The range has to be set before the first load, since the host's query reads startDate and
    // endDate. Today as a whole day agrees with the initial date kind "onedate".
    setRange({startOfDay(today), endOfDay(today)}, true, true);
    // Users who are neither admin nor manager are tied to their own branch, and rebuildFilterBar
    // offers them no branch drop-down. For the others a branchList already filled by the host is
    // kept, and the branch source is asked only when it is empty.
    if (!core::AccountService::isAdmin() && !core::AccountService::isManager()) {
        selectedBranch = core::AccountService::getStaffBranch();
        if (selectedBranch)
            branchList = {*selectedBranch};
    } else if (branchList.isEmpty() && m_branches) {
        branchList = m_branches->tesisler();
    }
    // The bar was first built before the branches were known, so it is made again here; otherwise
    // the branch drop-down would lack its entries.
    rebuildFilterBar();
    co_await getPackets();
    if (!self)
        co_return;
    co_await loadItems();
}

// Turns the page and page size into the window the query asks for: size "20" on page 2, counted
// from 0, gives skip 40 and limit 20. "all" does not parse as a number and leaves both at 0.
void ReportDynamicListViewTable::initSkipLimit()
{
    bool ok = false;
    const qint64 size = listLimit.toLongLong(&ok);
    skip = 0;
    limit = ok ? size : 0;
    if (listLimit != QLatin1String("all") && ok) {
        skip = size * page;
        limit = size;
    }
}

// Errors end up in the view and do not leave the coroutine as std::exception from the query. The
// widget can die or a newer load can start at each co_await, so both are checked again after it
// and before any member is touched.
QCoro::Task<> ReportDynamicListViewTable::loadItems()
{
    QPointer<ReportDynamicListViewTable> self(this);
    // Taking a new number makes the loads still under way stale. It is taken before the first
    // suspension, so the load started last wins, whatever order the replies arrive in.
    const quint64 generation = m_loads.next();
    sum = 0;
    initSkipLimit();
    if (!isAuthority()) {
        // No query was sent, so the busy state is ended here; loaded() is not emitted.
        loading = false;
        updateView();
        co_return;
    }
    loading = true;
    // Shows the busy bar while the previous rows stay in place. An earlier error also stays
    // visible, as it is cleared only by a successful answer.
    updateView();
    core::RestResult result;
    CompactRowsPtr compact;
    std::optional<QString> failure;
    try {
        if (m_compactQuery) {
            CompactReply reply = co_await m_compactQuery();
            result = std::move(reply.result);
            compact = std::move(reply.rows);
        } else {
            result = co_await query();
        }
    } catch (const std::exception &thrown) {
        // Only a local is written here, because the widget may already be gone when the exception
        // arrives; the check below comes before members are used.
        failure = QString::fromUtf8(thrown.what());
    }
    // A later load (another page, another filter) owns the table now.
    if (!self || !m_loads.isCurrent(generation))
        co_return;
    // A reply that arrived but reports no success joins the path of a thrown failure, with the
    // server's message if it gave one.
    if (!failure && !result.success)
        failure = result.message.value_or(core::Lang::txt(QStringLiteral("hata")));
    items.clear();
    compactItems.reset();
    if (failure) {
        // Stored before updateView, which shows it in place of the table now that no rows are
        // held. The page number is left alone, so a refresh tries the same page again.
        error = failure;
        m_rows.clear();
        totalCount = 0;
        pageCount = 0;
        loading = false;
        updateView();
        widget::Template::showSystemError(this, *failure);
        emit loaded();
        co_return;
    }
    error.reset();
    // A result that is not an object becomes an empty map, which gives no rows and zero totals.
    // For the rows below, the key "items" wins over "results" whenever it is present, even with an
    // empty list.
    const QJsonObject map = result.result.toObject();
    // Runs before setItemsData, so whatever a host keeps from the map is in place when
    // tableHeader, columnWidths and itemCells are asked for.
    onQueryResult(map);
    if (m_compactQuery) {
        // Read on workers while it arrived: the interface thread only takes the rows over.
        setItemsData(map, compact ? std::move(compact) : std::make_shared<const CompactRows>());
        emit loaded();
        co_return;
    }
    // The rows of a long reply ("all") and their index are made on a worker: the interface
    // thread only swaps the lists.
    QJsonArray rows = map.contains(QLatin1String("items"))
                          ? map.value(QLatin1String("items")).toArray()
                          : map.value(QLatin1String("results")).toArray();
    PreparedRows prepared;
    if (rows.size() >= kWorkerRowThreshold) {
        QFuture<PreparedRows> making = QtConcurrent::run(&PreparedRows::fromArray, rows);
        prepared = co_await making;
        // The wait for the worker is a second suspension, so the earlier check no longer holds:
        // another page may have been chosen while the rows were being prepared.
        if (!self || !m_loads.isCurrent(generation))
            co_return;
    } else {
        prepared = PreparedRows::fromArray(rows);
    }
    setItemsData(map, std::move(prepared));
    emit loaded();
}

// Shared by both ways of holding rows, and called before the model gets them, so its plain columns
// are set when the rows come in. totalCount must be read first, as initPaginator works from it.
void ReportDynamicListViewTable::applyTotals(const QJsonObject &result)
{
    totalCount = wholeNumberOf(result.value(QLatin1String("totalCount")));
    initPaginator();
    sum = realNumberOf(result.value(QLatin1String("sum")));
    m_rows.setPlainColumns(tableHeader());
}

void ReportDynamicListViewTable::setItemsData(const QJsonObject &result, PreparedRows prepared)
{
    // The list is copied before prepared is moved into the model; after the move it could no
    // longer be relied on. QList shares its data, so the copy does not duplicate the rows.
    items = prepared.rows;
    applyTotals(result);
    m_rows.setRows(std::move(prepared));
    loading = false;
    updateView();
}

void ReportDynamicListViewTable::setItemsData(const QJsonObject &result, CompactRowsPtr rows)
{
    compactItems = rows;
    applyTotals(result);
    m_rows.setRows(std::move(rows));
    loading = false;
    updateView();
}

// pageCount is 0 when everything fits on one page, and updateView then hides the page bar. The
// page number also falls back to 0 in that case, so that a later load does not skip past the rows.
void ReportDynamicListViewTable::initPaginator()
{
    if (listLimit != QLatin1String("all")) {
        bool ok = false;
        const qint64 size = listLimit.toLongLong(&ok);
        if (ok && size > 0 && totalCount != 0 && size < totalCount) {
            // Rounds up: 41 rows at 20 a page give (41 + 19) / 20 = 3 pages. Exactly 20 rows do
            // not get here, since the size must be smaller than the total.
            pageCount = (totalCount + size - 1) / size;
            return;
        }
    }
    pageCount = 0;
    page = 0;
}

void ReportDynamicListViewTable::refresh()
{
    loading = true;
    core::fireAndForget(loadItems(), "report list load");
}

void ReportDynamicListViewTable::filtersChanged()
{
    // Another filter means another set of rows: start again on its first page.
    page = 0;
    // Which controls the bar holds depends on dateFilter, and the drop-downs take their choice
    // when they are made, so the new state has to be set before this.
    rebuildFilterBar();
    refresh();
}

// The flags choose which ends change; an end whose flag is set but which is empty in the range
// clears the date and its field. Dates and field texts are written together here so that they
// cannot drift apart.
void ReportDynamicListViewTable::setRange(const DateRange &range, bool start, bool end)
{
    if (start) {
        startDate = range.start;
        startDateText->setText(range.start ? dateFieldText(*range.start) : QString());
    }
    if (end) {
        endDate = range.end;
        endDateText->setText(range.end ? dateFieldText(*range.end) : QString());
    }
}

void ReportDynamicListViewTable::pressQuickRange(const QString &key)
{
    const std::optional<DateRange> range = quickRange(key, m_clock());
    if (!range)
        return;
    // A quick range can span several days, so the kind becomes "twodate", for which the bar shows
    // both a start and an end field.
    dateFilter = QStringLiteral("twodate");
    setRange(*range, true, true);
    filtersChanged();
}

void ReportDynamicListViewTable::chooseDateKind(const QString &kind)
{
    if (kind != QLatin1String("all") && kind != QLatin1String("twodate") &&
        kind != QLatin1String("onedate") && kind != QLatin1String("mounth"))
        return;
    // The clock is read once, so the selected month and the range come from the same instant even
    // around midnight at a month's end.
    const QDateTime now = m_clock();
    dateFilter = kind;
    if (kind == QLatin1String("mounth"))
        selectedMount = QString::number(now.date().month());
    setRange(dateKindRange(kind, now), true, true);
    filtersChanged();
}

void ReportDynamicListViewTable::chooseMonth(const QString &month)
{
    bool ok = false;
    const int number = month.toInt(&ok);
    if (!ok || number < 1 || number > 12)
        return;
    selectedMount = month;
    // The month is taken in the clock's current year. dateFilter stays as it is, so the month list
    // and both date fields remain in the bar.
    setRange(monthRange(number, m_clock().date().year()), true, true);
    filtersChanged();
}

void ReportDynamicListViewTable::pickSingleDate(const QDateTime &picked)
{
    if (!picked.isValid())
        return;
    setRange({startOfDay(picked.date()), endOfDay(picked.date())}, true, true);
    filtersChanged();
}

void ReportDynamicListViewTable::pickStartDate(const QDateTime &picked)
{
    if (!picked.isValid())
        return;
    // Only the start flag is set, so the empty end in this range is ignored and the current
    // endDate stays.
    setRange({startOfDay(picked.date()), std::nullopt}, true, false);
    filtersChanged();
}

void ReportDynamicListViewTable::pickEndDate(const QDateTime &picked)
{
    if (!picked.isValid())
        return;
    setRange({std::nullopt, endOfDay(picked.date())}, false, true);
    filtersChanged();
}

void ReportDynamicListViewTable::chooseBranch(std::optional<core::ServerRecord> branch)
{
    // An empty value means all branches.
    selectedBranch = std::move(branch);
    filtersChanged();
}

void ReportDynamicListViewTable::chooseStaff(const QString &staffId)
{
    selectedStaffId = staffId;
    filtersChanged();
}

void ReportDynamicListViewTable::chooseListLimit(const QString &size)
{
    if (size.isEmpty())
        return;
    listLimit = size;
    filtersChanged();
}

void ReportDynamicListViewTable::choosePage(qint64 index)
{
    // The index counts from 0, as initSkipLimit multiplies it by the page size. The filters are
    // unchanged, so the bar is not rebuilt.
    page = index;
    refresh();
}

// Brings the widgets in line with the state and can be called at any time: before the layout, or
// for a refused user, there is no content and it does nothing.
void ReportDynamicListViewTable::updateView()
{
    if (!m_content)
        return;
    m_progress->setVisible(loading);
    if (shownRowCount() == 0) {
        m_noData->setText(error.value_or(txt("veri_bulunamadi")));
        m_content->setCurrentWidget(m_noData);
        // With no rows, the "no data" text is held back while the first answer is awaited; only an
        // error stays visible during loading.
        m_content->setVisible(!loading || error.has_value());
    } else {
        m_content->setVisible(true);
        m_content->setCurrentIndex(1);
        m_table->setWidths(tableSizes(columnWidths(), true),
                           tableSizes(mobileColumnWidths(), false));
        m_count->setText(core::Lang::txt(QStringLiteral("toplam_veri"),
                                         {{QStringLiteral("adet"), QString::number(totalCount)}}));
        m_sum->setText(QString::number(sum, 'f', 2));
        m_count->show();
        m_sum->show();
    }
    m_pageBar->setVisible(!hiddenPaginate && pageCount > 0);
    m_pageBar->setPages(hiddenPaginate ? 0 : pageCount, page);
}

void ReportDynamicListViewTable::rebuildFilterBar()
{
    // There is no bar before the layout or for a refused user, yet init and the filter handlers
    // may still call this.
    if (!m_filterRow)
        return;
    // Controls report from their own signals; the old ones go on the next turn.
    QList<QWidget *> kept;
    for (const QPointer<QWidget> &filter : std::as_const(m_extraFilters))
        kept.append(filter.data());
    widget::clearLayout(m_filterRow, kept);
    QLayout *row = m_filterRow;
    for (const QPointer<QWidget> &filter : std::as_const(m_extraFilters)) {
        if (!filter)
            continue;
        row->addWidget(filter);
        filter->show();
    }
    if (core::AccountService::isAdmin() || core::AccountService::isManager()) {
        // The first entry has an empty id, which matches no branch that has one, so choosing it
        // passes an empty record on and removes the branch filter.
        QList<widget::SDropDownModel> entries{{QString(), txt("hepsi")}};
        for (const core::ServerRecord &branch : std::as_const(branchList))
            entries << widget::SDropDownModel{branch.objectId(),
                                              branch.get(QStringLiteral("branchName")).toString()};
        // The handler keeps its own copy of the list, so a choice is looked up among the very
        // branches the entries were made from, even if branchList has changed since.
        const QList<core::ServerRecord> branches = branchList;
        auto *dropDown = new widget::SDropDown(
            entries,
            [this, branches](std::optional<widget::SDropDownModel> chosen) {
                std::optional<core::ServerRecord> record;
                for (const core::ServerRecord &branch : branches) {
                    if (chosen && branch.objectId() == chosen->objectId)
                        record = branch;
                }
                chooseBranch(record);
            },
            selectedBranch ? QVariant(selectedBranch->objectId()) : QVariant(QString()));
        row->addWidget(labelled(QStringLiteral("subeler"), dropDown, 200));
    }
    QStringList quick{QStringLiteral("gecmis_7_gun"), QStringLiteral("dun"),
                      QStringLiteral("bugun")};
    if (gelecekTarihSecimi)
        quick << QStringLiteral("yarin") << QStringLiteral("gelecek_7_gun");
    for (const QString &key : quick) {
        auto *button = new QPushButton(core::Lang::txt(key));
        button->setObjectName(key);
        button->setFlat(true);
        // Text buttons in the theme's primary colour, not the pale text of a flat push button;
        // on a dark page a dark primary is lightened until it reads.
        const auto restyle = [button] {
            QPalette palette = button->palette();
            palette.setColor(QPalette::ButtonText,
                             tmpl::legibleOn(widget::style::scheme().primary,
                                             QApplication::palette().color(QPalette::Window)));
            button->setPalette(palette);
        };
        restyle();
        widget::style::followTheme(button, restyle);
        connect(button, &QPushButton::clicked, this, [this, key] { pressQuickRange(key); });
        row->addWidget(button);
    }
    QList<widget::SDropDownModel> kinds;
    for (const char *kind : {"all", "twodate", "onedate", "mounth"})
        kinds << widget::SDropDownModel{QString::fromLatin1(kind),
                                        formedText(QLatin1String("f_"), QString::fromLatin1(kind))};
    row->addWidget(labelled(QStringLiteral("tarih_turu"),
                            new widget::SDropDown(
                                kinds,
                                [this](std::optional<widget::SDropDownModel> chosen) {
                                    if (chosen)
                                        chooseDateKind(chosen->objectId);
                                },
                                dateFilter),
                            160));
    // The text controllers belong to this object and outlive each field, so a date text survives
    // the rebuild that replaces its field. The single date and the start date share one
    // controller, since both show startDate.
    const auto dateField = [this, row](const QString &key, widget::TextController *controller,
                                       widget::SDateInput::OnChange onPick) {
        widget::SDateInputOptions options;
        options.type = QStringLiteral("date");
        options.controller = controller;
        options.firstDate = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        options.lastDate = QDateTime(QDate(2030, 12, 31), QTime(0, 0));
        row->addWidget(labelled(key, new widget::SDateInput(std::move(onPick), options), 150));
    };
    if (dateFilter == QLatin1String("onedate"))
        dateField(QStringLiteral("tarih"), startDateText.get(),
                  [this](const QDateTime &picked) { pickSingleDate(picked); });
    if (dateFilter == QLatin1String("mounth")) {
        QList<widget::SDropDownModel> months;
        for (int month = 1; month <= 12; ++month)
            months << widget::SDropDownModel{
                QString::number(month), formedText(QLatin1String("f_"), QString::number(month))};
        auto *dropDown = new widget::SDropDown(
            months,
            [this](std::optional<widget::SDropDownModel> chosen) {
                if (chosen)
                    chooseMonth(chosen->objectId);
            },
            selectedMount);
        dropDown->setFixedSize(120, 35);
        row->addWidget(dropDown);
    }
    // A month choice also shows both date fields, filled with that month's range, so either end
    // can still be moved.
    if (dateFilter == QLatin1String("twodate") || dateFilter == QLatin1String("mounth")) {
        dateField(QStringLiteral("baslama_tarih"), startDateText.get(),
                  [this](const QDateTime &picked) { pickStartDate(picked); });
        dateField(QStringLiteral("bitis_tarih"), endDateText.get(),
                  [this](const QDateTime &picked) { pickEndDate(picked); });
    }
    if (hasStaffFilter()) {
        QList<widget::SDropModel> staff;
        std::optional<widget::SDropModel> chosen;
        for (const core::ServerRecord &user : std::as_const(staffList)) {
            const widget::SDropModel entry{user.get(QStringLiteral("nameSurname")).toString(),
                                           user.objectId()};
            staff << entry;
            // An empty selectedStaffId means no staff filter; without the second test a user
            // record without an id would appear as the choice.
            if (entry.objectId == selectedStaffId && !selectedStaffId.isEmpty())
                chosen = entry;
        }
        auto *search = new widget::SDropDownSearch(
            staff, chosen, [this](QString text) { return searchStaff(std::move(text)); },
            [this](widget::SDropModel row) { chooseStaff(row.objectId); });
        search->setObjectName(QStringLiteral("staffSearch"));
        search->setHint(txt("personel_secim"));
        row->addWidget(labelled(QStringLiteral("personel"), search, 200));
    }
    if (!hiddenPaginate) {
        QList<widget::SDropDownModel> sizes;
        for (const char *size : {"1", "10", "20", "30", "50", "75", "100", "all"}) {
            const QString value = QString::fromLatin1(size);
            sizes << widget::SDropDownModel{
                value, value == QLatin1String("all") ? txt("hepsi") : value + u' ' + txt("adet")};
        }
        row->addWidget(labelled(QStringLiteral("sayfada_goster"),
                                new widget::SDropDown(
                                    sizes,
                                    [this](std::optional<widget::SDropDownModel> chosen) {
                                        if (chosen)
                                            chooseListLimit(chosen->objectId);
                                    },
                                    listLimit),
                                120));
    }
    if (printActive) {
        auto *printButton = new QPushButton(txt("yazdir"));
        printButton->setObjectName(QStringLiteral("yazdir"));
        connect(printButton, &QPushButton::clicked, this, [this] { print(); });
        auto *excelButton = new QPushButton(txt("excel"));
        excelButton->setObjectName(QStringLiteral("excel"));
        connect(excelButton, &QPushButton::clicked, this, [this] { dumpExcel(); });
        row->addWidget(printButton);
        row->addWidget(excelButton);
    }
}

// Exports the rows held now, that is the shown page and not all pages, unless the page size is
// "all". A row whose text list is empty is left out, so a host that does not override
// printerTableItem gets only the header.
void ReportDynamicListViewTable::dumpExcel()
{
    ReportOutput output;
    output.title = reportName;
    output.header = printTableHeader();
    for (qsizetype at = 0; at < shownRowCount(); ++at) {
        QStringList texts = printerTableItem(rowAt(at));
        if (!texts.isEmpty())
            output.rows << texts;
    }
    core::fireAndForget(writeExcel(this, std::move(output)), "report list excel");
}

// Covers the shown page like the Excel export, but passes each text through fixLang first and
// keeps rows whose text list is empty.
void ReportDynamicListViewTable::print()
{
    ReportOutput output;
    output.title = fixLang(reportName);
    for (const QString &text : printTableHeader())
        output.header << fixLang(text);
    for (qsizetype at = 0; at < shownRowCount(); ++at) {
        QStringList texts;
        for (const QString &text : printerTableItem(rowAt(at)))
            texts << fixLang(text);
        output.rows << texts;
    }
    const QMap<int, TableWidth> widths = a4Widths();
    // There is one size per header column, looked up by column number: a column missing from
    // a4Widths gets 0, which means flexible. Minimum widths are not passed on to the printout.
    for (int column = 0; column < output.header.size(); ++column)
        output.columnSizes << widths.value(column).width;
    core::fireAndForget(printOutput(this, std::move(output)), "report list print");
}

} // namespace report
