#pragma once

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "report/api/report_api.h"
#include "report/filter/report_date_range.h"
#include "report/model/prepared_rows.h"
#include "report/model/report_row_model.h"
#include "report/view/report_cells_proxy.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dropdown/drop_down_model.h"

#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <memory>

class QHBoxLayout;
class QLayout;
class QLabel;
class QProgressBar;
class QStackedWidget;

namespace widget {
class TextController;
}

namespace report {

class ReportPageBar;
class ReportTableView;

//! The width of one column of the paged list table or its printout; 0 is flexible.
struct TableWidth
{
    TableWidth(double width = 0, std::optional<double> minWidth = std::nullopt)
        : width(width)
        , minWidth(minWidth)
    {}

    double width = 0;
    std::optional<double> minWidth;
};

//! A self-contained paged report for pages that keep their own report state: a filter bar
//! (branch, quick date ranges, date type and dates, staff, page size, print and Excel), the
//! table, the row count and sum, and a page bar. Only the latest load's answer is shown. A host
//! whose replies are long reads them as they arrive, straight into compact rows
//! (`setCompactQuery`).
class ReportDynamicListViewTable : public QWidget
{
    Q_OBJECT
public:
    //! Where the staff drop-down finds users for a search text.
    using StaffSource = std::function<QCoro::Task<QList<core::ServerRecord>>(QString text)>;
    //! A query whose reply is read while it arrives (`ReportApi::streamFunction`,
    //! `ReportApi::streamReport`); its result map is the one `query` gives, its rows come apart.
    using CompactQuery = std::function<QCoro::Task<CompactReply>()>;

    explicit ReportDynamicListViewTable(QWidget *parent = nullptr);
    ~ReportDynamicListViewTable() override;

    // The report state the page's query reads.
    //! The rows of the shown page; empty for a host with a compact query, whose rows are
    //! `compactItems`.
    QList<QJsonObject> items;
    CompactRowsPtr compactItems;
    bool loading = true;
    bool initialized = false;
    QString dateFilter = QStringLiteral("onedate");
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::shared_ptr<widget::TextController> startDateText;
    std::shared_ptr<widget::TextController> endDateText;
    QString selectedMount = QStringLiteral("1");
    QString orderFilter = QStringLiteral("az");
    qint64 skip = 0;
    qint64 limit = 0;
    QString listLimit = QStringLiteral("20");
    qint64 totalCount = 0;
    qint64 page = 0;
    qint64 pageCount = 0;
    double sum = 0;
    QList<core::ServerRecord> branchList;
    std::optional<core::ServerRecord> selectedBranch;
    QList<core::ServerRecord> staffList;
    QString selectedStaffId;
    QString reportName;
    bool printActive = false;
    bool gelecekTarihSecimi = true;
    bool hiddenPaginate = false;
    //! The last load's failure, shown until the next load.
    std::optional<QString> error;

    //! The clock of the date actions.
    void setClock(Clock clock) { m_clock = std::move(clock); }
    void setBranchSource(widget::BranchNotifier *branches) { m_branches = branches; }
    void setStaffSource(StaffSource source) { m_staffSource = std::move(source); }
    //! Every load runs `query` in place of `query()`: a page of any length is read into compact
    //! rows on worker threads while it arrives, so the interface never waits on it, and neither
    //! its text nor a parsed tree of it is held.
    void setCompactQuery(CompactQuery query) { m_compactQuery = std::move(query); }

    //! The rows shown, held either way.
    qsizetype shownRowCount() const;
    //! One shown row as an object.
    QJsonObject rowAt(qsizetype row) const;

    //! Lays the report out beside `leftPanel` (may be null) and, the first time, starts it.
    void getBuild(QWidget *leftPanel = nullptr);
    //! Loads the current page again.
    void refresh();
    //! The staff users matching `text` (the staff drop-down's search); they join `staffList`.
    //! A failed search is shown as an error.
    QCoro::Task<QList<widget::SDropModel>> searchStaff(QString text);
    //! One load; completes when its answer is shown or dropped for a later one.
    QCoro::Task<> loadItems();

    // What the filter bar's controls do.
    void pressQuickRange(const QString &key);
    void chooseDateKind(const QString &kind);
    void chooseMonth(const QString &month);
    void pickSingleDate(const QDateTime &picked);
    void pickStartDate(const QDateTime &picked);
    //! The picked day's end, 23:59:59.999.
    void pickEndDate(const QDateTime &picked);
    void chooseBranch(std::optional<core::ServerRecord> branch);
    void chooseStaff(const QString &staffId);
    void chooseListLimit(const QString &limit);
    void choosePage(qint64 index);

    ReportTableView *table() const { return m_table; }
    ReportPageBar *pageBar() const { return m_pageBar; }
    QAbstractItemModel *tableModel() const { return m_cells; }

signals:
    //! A load finished and its answer is shown (a dropped answer does not count).
    void loaded();

protected:
    virtual bool isAuthority() const { return true; }
    //! The permission keys the report asks for, named by the refusal panel.
    virtual QStringList permissionKeys() const { return {}; }
    //! The query; its result map holds "items" (or "results"), "totalCount" and "sum". A host
    //! with a compact query gives none (the default fails).
    virtual QCoro::Task<core::RestResult> query();
    virtual void onQueryResult(const QJsonObject &) {}
    virtual QStringList tableHeader() = 0;
    virtual QMap<int, TableWidth> columnWidths() = 0;
    virtual QMap<int, TableWidth> mobileColumnWidths() = 0;
    virtual QList<CellView> itemCells(const QJsonObject &row) = 0;
    virtual QStringList printTableHeader() { return tableHeader(); }
    virtual QStringList printerTableItem(const QJsonObject &) { return {}; }
    virtual QMap<int, TableWidth> a4Widths() { return {}; }
    virtual QCoro::Task<> getPackets();
    virtual QList<QWidget *> extraFilters() { return {}; }
    //! False for pages without a staff filter.
    virtual bool hasStaffFilter() const { return true; }
    //! A click on a cell of the shown rows.
    virtual void onCellPressed(const QJsonObject &, int) {}

private:
    QCoro::Task<> init();
    void initSkipLimit();
    void setItemsData(const QJsonObject &result, PreparedRows prepared);
    void setItemsData(const QJsonObject &result, CompactRowsPtr rows);
    void applyTotals(const QJsonObject &result);
    void initPaginator();
    void filtersChanged();
    void setRange(const DateRange &range, bool start, bool end);
    void updateView();
    void rebuildFilterBar();
    void dumpExcel();
    void print();

    Clock m_clock = systemNow;
    QPointer<widget::BranchNotifier> m_branches;
    StaffSource m_staffSource;
    CompactQuery m_compactQuery;
    core::LatestRequest m_loads;
    ReportRowModel m_rows;
    ReportCellsProxy *m_cells = nullptr;
    QWidget *m_filterBar = nullptr;
    QLayout *m_filterRow = nullptr;
    QProgressBar *m_progress = nullptr;
    QStackedWidget *m_content = nullptr;
    QLabel *m_noData = nullptr;
    ReportTableView *m_table = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_sum = nullptr;
    ReportPageBar *m_pageBar = nullptr;
    QList<QPointer<QWidget>> m_extraFilters;
    bool m_laidOut = false;
};

} // namespace report
