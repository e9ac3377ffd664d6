#pragma once

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/notifier/change_notifier.h"
#include "report/api/report_api.h"
#include "report/model/core_report_model.h"
#include "report/model/report_row_model.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace report {

class ReportNotifier;

//! One header cell of a report table: its text, style and alignment.
struct ReportHeaderCell
{
    QString text;
    std::optional<Qt::Alignment> align{};
    std::optional<QFont> style{};
    //! The header sits centred in its cell (a centre-aligned column header).
    bool centred = false;
};

using ReportModelPtr = std::shared_ptr<CoreReportModel>;
using AuthoritiesCallback = std::function<QStringList()>;
using StartUpCallback = std::function<QCoro::Task<>(ReportModelPtr model)>;
using ChartBuilder = std::function<QWidget *(ReportNotifier &engine)>;
using QueryResultCallback =
    std::function<QList<QJsonObject>(ReportModelPtr model, QList<QJsonObject> rows)>;
using RowBuilder = std::function<QList<QWidget *>(QWidget *context, const QJsonObject &row)>;
using QueryCallback = std::function<QCoro::Task<core::RestResult>(ReportModelPtr model)>;
//! Condenses a reply's rows into figures (a summary, a chart's data) off the interface thread:
//! called with the rows as they came, on the worker that prepares a large reply (in place for a
//! small one), so it may read only the rows and what it captured by value. What it returns runs
//! on the interface thread when that reply's rows are applied, before the page is told; it never
//! runs for a reply that a later query made stale. A failed query applies the digest of no rows,
//! so that no figure of an earlier query stays shown as current.
using RowsDigest = std::function<std::function<void()>(const QList<QJsonObject> &rows)>;
//! The query of a report that reads its replies into compact rows (`ReportApi::streamReport`).
using CompactQueryCallback = std::function<QCoro::Task<CompactReply>(ReportModelPtr model)>;

//! The engine behind every report page: runs the page's query with its filters and paging,
//! applies the access rule, holds rows, totals and page counts, builds the columns of column
//! reports and takes streamed rows. Only the latest query's answer is applied.
class ReportNotifier : public core::ChangeNotifier
{
    Q_OBJECT
public:
    explicit ReportNotifier(QObject *parent = nullptr);
    ~ReportNotifier() override;

    // State read by the report pages.
    bool showCheckItems = false;
    bool streamMode = false;
    bool streamRunning = false;
    QList<ReportHeaderCell> tableHeader;
    //! Rows of the current page, as the result transform returned them.
    QList<QJsonObject> items;
    //! Every row fetched for export and printing.
    QList<QJsonObject> printItems;
    //! The rows of a report with a compact query (`setCompactQuery`), in place of `items` and
    //! `printItems`, which stay empty then.
    CompactRowsPtr compactItems;
    CompactRowsPtr compactPrintItems;
    qint64 totalCount = 0;
    qint64 page = 0;
    qint64 pageCount = 0;
    bool loading = true;
    bool preparingOutput = false;
    bool ready = false;
    bool chartMode = false;
    std::optional<QString> error;
    //! The report's permission keys when it refused the signed-in user; `error` then holds the
    //! refusal's text.
    std::optional<QStringList> refusal;
    bool initStarted = false;
    ChartBuilder chartBuilder;

    const ReportModelPtr &model() const { return m_model; }
    //! The rows of the current page, held either way.
    qsizetype shownRowCount() const { return compactItems ? compactItems->size() : items.size(); }
    const QList<TableSize> &columnWidths() const { return m_columnWidths; }
    const QList<TableSize> &mobileColumnWidths() const { return m_mobileColumnWidths; }
    const RowBuilder &rowBuilder() const { return m_onItem; }
    //! The rows as a table model; kept in step with `items`.
    ReportRowModel *rowModel() { return &m_rowModel; }

    //! Takes the model (kept for the engine's life) or re-applies it after a filter change:
    //! `hiddenPaginate` forces "all", and the report returns to the first page.
    void setModel(ReportModelPtr model);
    //! Callbacks of a report whose host draws each row.
    void init(AuthoritiesCallback authorities, StartUpCallback startUp, ChartBuilder chart,
              QueryResultCallback onQueryResult, QList<ReportHeaderCell> header, RowBuilder onItem,
              QueryCallback onQuery, QList<TableSize> columnWidths,
              QList<TableSize> mobileColumnWidths);
    //! Sets the digest every reply's rows pass through (see `RowsDigest`); none by default. An
    //! all-records print or export run passes its rows through it too.
    void setRowsDigest(RowsDigest digest) { m_rowsDigest = std::move(digest); }
    //! Reads every reply of the report (its pages and its all-records print or export) through
    //! `query` into compact rows, in place of the query given to `init`: a report of a million
    //! rows then holds a fraction of their memory. Such a report's rows pass through no result
    //! transform; a digest, if one is set, gets them read back as objects.
    void setCompactQuery(CompactQueryCallback query) { m_onCompactQuery = std::move(query); }
    bool hasCompactQuery() const { return bool(m_onCompactQuery); }
    //! Callbacks of a column report; header and widths come from the column definitions.
    void initAuto(AuthoritiesCallback authorities, StartUpCallback startUp, ChartBuilder chart,
                  QueryResultCallback onQueryResult, QueryCallback onQuery);

    //! Starts a query cycle and returns once it is on its way.
    void fetch();
    //! The whole query cycle; completes when its answer is applied or dropped as stale.
    QCoro::Task<> fetchAndWait();
    //! The access rule for the signed-in user and the report's permission keys.
    bool isAuthority() const;
    //! Shows the chart with every row ("all") or goes back to the table with 20 rows a page.
    void setChartView(bool on);
    void toggleExtraCheckItems();
    //! Fetches every matching row into `printItems` for export and printing; never fails.
    QCoro::Task<> printPage();

    // Stream mode.
    void setStreamMode(bool on);
    void setStreamStatus(bool running);
    //! Adds a streamed row and raises `totalCount` without notifying; the table gets the rows
    //! in batches. A row of a feed started for an earlier query (`generation`) is dropped.
    void appendItem(QJsonObject row, std::optional<quint64> generation = std::nullopt);
    void clearItems();
    //! The generation of the query now running; a streaming host tags its rows with it.
    quint64 queryGeneration() const { return m_generation; }
    //! Hands the streamed rows to the table at once and notifies (the page's repaint).
    void repaint();
    //! How long streamed rows gather before the table gets them in one insertion.
    void setStreamFlushInterval(std::chrono::milliseconds interval);

    //! Releases the model's date text controllers.
    void dispose();

private:
    QCoro::Task<> runCycle();
    QCoro::Task<> startUp();
    QCoro::Task<> execQuery(quint64 generation);
    void initSkipLimit();
    void calculateCounts();
    void buildColumns();
    void applyRows(QList<QJsonObject> rows);
    //! The rows and envelope of one reply, from the compact query when there is one.
    QCoro::Task<CompactReply> askQuery(ReportModelPtr model);
    void flushStreamRows();
    //! Refuses the signed-in user: `refusal` and its text (`key` and the permission keys).
    void refuse(const QString &key);

    ReportModelPtr m_model;
    RowBuilder m_onItem;
    QueryCallback m_onQuery;
    CompactQueryCallback m_onCompactQuery;
    QList<TableSize> m_mobileColumnWidths;
    QList<TableSize> m_columnWidths;
    StartUpCallback m_startUpQuery;
    QueryResultCallback m_onQueryResult;
    AuthoritiesCallback m_authorities;
    RowsDigest m_rowsDigest;

    core::LatestRequest m_latest;
    quint64 m_generation = 0;
    ReportRowModel m_rowModel;
    QList<QJsonObject> m_pendingStreamRows;
    QTimer m_streamFlush;
};

} // namespace report
