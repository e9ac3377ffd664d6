/*
 * Runs a report's queries and passes their rows to the table model, the public lists and the
 * page's digest. A fetch checks the user's rights, takes a generation number, runs the start-up
 * once, works out skip and limit, and then executes the query. After a wait it goes on only while
 * the notifier lives and its generation is current, so a late reply cannot overwrite a newer one.
 * Exports query a copy of the model and fill lists of their own, while streamed rows collect until
 * a timer hands them to the table. A model must be set before the first fetch.
 */
#include "report/notifier/report_notifier.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "report/report_log.h"
#include "template/template.h"
#include "widget/model/text_controller.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

namespace report {

namespace {

// Text that is no whole number gives 0: " 20 " reads as 20, while "all", "12.5" and an empty text
// read as 0. `calculateCounts` relies on this to spot a page size it cannot use.
qint64 parseInteger(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

// "totalCount" read as an integer: a whole number or a whole-number text; anything else is 0.
qint64 totalCountOf(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        return std::trunc(number) == number ? static_cast<qint64>(number) : 0;
    }
    if (value.isString())
        return parseInteger(value.toString());
    return 0;
}

// A JSON document holds a list or an object at its top, so a bare value is wrapped in a list and
// the brackets are cut off again: 12.5 becomes "[12.5]", then "12.5". A text is returned without
// quotes.
QString jsonText(const QJsonValue &value)
{
    return value.isString()
               ? value.toString()
               : QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
                     .mid(1)
                     .chopped(1);
}

// A reply's rows prepared on a worker, with what the page's digest made of them there.
struct DigestedRows
{
    PreparedRows rows;
    // Made by the digest on the worker and called later on the interface thread; empty when there
    // is no digest.
    std::function<void()> applyDigest;

    // Runs on a worker with its own copies of the array and the digest, and does not reach into
    // the notifier, which may be gone by then. The digest is called here too, so whatever must
    // happen on the interface thread belongs in the function it returns.
    static std::shared_ptr<DigestedRows> shared(QJsonArray items, RowsDigest digest)
    {
        auto done = std::make_shared<DigestedRows>();
        done->rows = PreparedRows::fromArray(items);
        if (digest)
            done->applyDigest = digest(done->rows.rows);
        return done;
    }
    //! The rows without their id index, which an export never looks up.
    static std::shared_ptr<DigestedRows> unindexed(QJsonArray items, RowsDigest digest)
    {
        auto done = std::make_shared<DigestedRows>();
        done->rows.rows = PreparedRows::objectsOf(items);
        if (digest)
            done->applyDigest = digest(done->rows.rows);
        return done;
    }
};

// Builds an object for each compact row, which gives up what the compact form saves; it is called
// only when a digest wants the rows.
QList<QJsonObject> objectsOf(const CompactRows &rows)
{
    QList<QJsonObject> objects;
    objects.reserve(rows.size());
    for (qsizetype row = 0; row < rows.size(); ++row)
        objects.append(rows.object(row));
    return objects;
}

QString standardText(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace

ReportNotifier::ReportNotifier(QObject *parent)
    : core::ChangeNotifier(parent)
{
    // Rows streamed within 50 ms reach the table as one insertion instead of one for each row.
    m_streamFlush.setSingleShot(true);
    m_streamFlush.setInterval(std::chrono::milliseconds(50));
    connect(&m_streamFlush, &QTimer::timeout, this, &ReportNotifier::flushStreamRows);
}

ReportNotifier::~ReportNotifier()
{
    // A large report closes without freeing its rows on the interface thread.
    if (items.size() >= kWorkerRowThreshold) {
        // The table shares its row list with `items`, so its share is dropped first; otherwise the
        // hand-over would leave the rows to be freed here with the model.
        m_rowModel.clear();
        releaseOnWorker(std::move(items));
    }
}

void ReportNotifier::setModel(ReportModelPtr model)
{
    m_model = std::move(model);
    // Called again after every filter change: the new filter starts on its first page.
    page = 0;
    if (m_model && m_model->hiddenPaginate) {
        m_model->listLimit = QStringLiteral("all");
        pageCount = 0;
    }
    // Only announces the change: the rows of the former filter stay until the next fetch.
    notifyListeners();
}

// For a report whose host draws its rows: the table model gets header texts and widths but no
// column definitions, so views take the whole row from it.
void ReportNotifier::init(AuthoritiesCallback authorities, StartUpCallback startUp,
                          ChartBuilder chart, QueryResultCallback onQueryResult,
                          QList<ReportHeaderCell> header, RowBuilder onItem, QueryCallback onQuery,
                          QList<TableSize> columnWidths, QList<TableSize> mobileColumnWidths)
{
    m_authorities = std::move(authorities);
    m_startUpQuery = std::move(startUp);
    chartBuilder = std::move(chart);
    m_onQueryResult = std::move(onQueryResult);
    tableHeader = std::move(header);
    m_onItem = std::move(onItem);
    m_onQuery = std::move(onQuery);
    m_columnWidths = std::move(columnWidths);
    m_mobileColumnWidths = std::move(mobileColumnWidths);
    QStringList headers;
    for (const ReportHeaderCell &cell : tableHeader)
        headers.append(cell.text);
    m_rowModel.setPlainColumns(headers);
    m_rowModel.setWidths(m_columnWidths, m_mobileColumnWidths);
}

// For a report whose columns come with the data: headers and widths start empty and are filled by
// `buildColumns` once a reply has arrived.
void ReportNotifier::initAuto(AuthoritiesCallback authorities, StartUpCallback startUp,
                              ChartBuilder chart, QueryResultCallback onQueryResult,
                              QueryCallback onQuery)
{
    m_authorities = std::move(authorities);
    m_startUpQuery = std::move(startUp);
    chartBuilder = std::move(chart);
    m_onQueryResult = std::move(onQueryResult);
    m_onQuery = std::move(onQuery);
    tableHeader.clear();
    m_columnWidths.clear();
    m_mobileColumnWidths.clear();
    m_onItem = [](QWidget *, const QJsonObject &) { return QList<QWidget *>(); };
}

void ReportNotifier::fetch()
{
    core::fireAndForget(fetchAndWait(), "fetch");
}

// Puts the missing rights both into the error text and, as a list, into `refusal`. It does not
// notify; the callers do so afterwards.
void ReportNotifier::refuse(const QString &key)
{
    const QStringList keys = m_authorities ? m_authorities() : QStringList();
    loading = false;
    error = core::Lang::txt(key) + u' ' + keys.join(u',');
    refusal = keys;
}

// The order of the tests decides. Without an account the answer is no, even for a "free" report;
// managers and admins pass whatever the keys are; "free" opens the report to any other account;
// what remains is decided by the account's roles.
bool ReportNotifier::isAuthority() const
{
    const auto &account = core::AppContext::instance().currentAccount;
    if (!account)
        return false;
    if (core::AccountService::isManager() || core::AccountService::isAdmin())
        return true;
    const QStringList keys = m_authorities ? m_authorities() : QStringList();
    if (keys.contains(QLatin1String("free")))
        return true;
    return core::AccountService::issetRemoteUserRoleMultiple(account->userData, keys);
}

QCoro::Task<> ReportNotifier::fetchAndWait()
{
    // The notifier can be destroyed while the coroutine waits, so `self` is tested after a wait
    // before any member is touched.
    QPointer<ReportNotifier> self(this);
    if (!isAuthority()) {
        // A refused user sends nothing; a query still running for an earlier user is void.
        m_generation = m_latest.next();
        refuse(QStringLiteral("yetkisiz_islem"));
        notifyListeners();
        co_return;
    }
    // Taking a new number makes a running fetch stale: if fetch 1 still waits when fetch 2 starts,
    // the reply to 1 finds its number outdated and is dropped.
    const quint64 generation = m_latest.next();
    m_generation = generation;
    loading = true;
    error.reset();
    refusal.reset();
    notifyListeners();

    if (!initStarted) {
        // Set before the wait, so that a fetch arriving meanwhile does not run the start-up a
        // second time.
        initStarted = true;
        co_await startUp();
        if (!self)
            co_return;
        // Comes before the generation check: the start-up is done even when a newer fetch has
        // taken over.
        ready = true;
    }
    if (!m_latest.isCurrent(generation))
        co_return;

    // Done after the start-up, which is given the model and can change its page size.
    initSkipLimit();
    try {
        co_await execQuery(generation);
    } catch (const std::exception &failure) {
        if (!self)
            co_return;
        // `execQuery` handles its own failures; what arrives here was thrown while it was handling
        // one, for instance by the digest of the emptied rows.
        qCWarning(lcReport).noquote() << "fetchExec" << failure.what();
        if (m_latest.isCurrent(generation))
            error = QString::fromUtf8(failure.what());
    }
    // A stale fetch leaves `loading` alone, since the newer one still needs it and clears it at
    // its own end.
    if (!self || !m_latest.isCurrent(generation))
        co_return;
    loading = false;
    notifyListeners();
}

QCoro::Task<> ReportNotifier::startUp()
{
    QPointer<ReportNotifier> self(this);
    if (!isAuthority())
        co_return;
    // A local copy of the pointer, so that the steps after the wait work on the model the start-up
    // query was given, even if `setModel` has replaced it.
    ReportModelPtr model = m_model;
    if (m_startUpQuery)
        co_await m_startUpQuery(model);
    if (!self)
        co_return;
    // The default period is the whole current day, 00:00:00 to 23:59:59. It is set after the
    // host's start-up query and so replaces dates that query chose.
    if (model->useStandartDate) {
        const QDate today = QDate::currentDate();
        model->startDate = QDateTime(today, QTime(0, 0, 0));
        model->endDate = QDateTime(today, QTime(23, 59, 59));
        if (model->startDateText)
            model->startDateText->setText(standardText(*model->startDate));
        if (model->endDateText)
            model->endDateText->setText(standardText(*model->endDate));
    }
    // Runs last and therefore wins over the default day: both dates and their texts are emptied.
    // The filter is switched to "all" only where the user can select a time at all.
    if (model->disableTimeSelect || model->allDateStart) {
        if (!model->disableTimeSelect)
            model->dateFilter = QStringLiteral("all");
        model->startDate.reset();
        model->endDate.reset();
        if (model->startDateText)
            model->startDateText->clear();
        if (model->endDateText)
            model->endDateText->clear();
    }
}

// Page numbers start at 0: page 2 with a page size of "20" gives limit 20 and skip 40. For "all"
// both end up 0.
void ReportNotifier::initSkipLimit()
{
    m_model->skip = 0;
    m_model->limit = parseInteger(m_model->listLimit);
    if (m_model->listLimit == QLatin1String("all"))
        return;
    m_model->skip = m_model->limit * page;
}

void ReportNotifier::calculateCounts()
{
    if (m_model->listLimit == QLatin1String("all")) {
        pageCount = 0;
        page = 0;
        return;
    }
    const qint64 limit = parseInteger(m_model->listLimit);
    // A page size that is no positive number cannot page (and must not divide by zero).
    if (limit <= 0 || totalCount == 0 || totalCount <= limit) {
        pageCount = 0;
        page = 0;
        return;
    }
    // Rounds up: 41 rows at 20 a page give 60 / 20 = 3 pages. Rows that fit on one page were given
    // a count of 0 above, not 1.
    pageCount = (totalCount + limit - 1) / limit;
}

// Fills `items` or `compactItems`, then the totals and columns, then the table model, and calls
// the digest's function last. Results for an outdated `generation` are dropped without touching
// any of these.
QCoro::Task<> ReportNotifier::execQuery(quint64 generation)
{
    QPointer<ReportNotifier> self(this);
    const auto fail = [this](const QString &text) {
        items.clear();
        compactItems.reset();
        m_pendingStreamRows.clear();
        m_rowModel.clear();
        qCWarning(lcReport).noquote() << "execQuery" << text;
        error = text;
        // The digest is run on an empty list as well, so the page's figures do not keep showing
        // the rows just removed.
        if (m_rowsDigest) {
            if (const std::function<void()> apply = m_rowsDigest({}))
                apply();
        }
    };
    try {
        CompactReply reply = co_await askQuery(m_model);
        // `m_latest` is a member, so whether the notifier lives has to be settled before the
        // generation is compared.
        if (!self)
            co_return;
        core::RestResult &result = reply.result;
        // Compact rows count only when a compact query is set. Where this is non-null, "items" of
        // the reply is not turned into rows.
        const CompactRowsPtr compact = m_onCompactQuery ? reply.rows : CompactRowsPtr();
        // The reply itself, once read, is freed where it cannot stall the interface.
        struct ReleaseReply
        {
            core::RestResult &result;
            ~ReleaseReply()
            {
                // Runs on each way out of the block, exceptions included. `map` and `itemsValue`
                // are declared later and so destroyed earlier; they no longer share the reply when
                // it is handed to the worker.
                if (result.result.toObject().value(QLatin1String("items")).toArray().size() >=
                    kWorkerRowThreshold)
                    releaseOnWorker(std::exchange(result, core::RestResult()));
            }
        } releaseReply{result};
        if (!m_latest.isCurrent(generation))
            co_return;
        if (!result.success) {
            const QString message = result.messageOr(QString());
            items.clear();
            calculateCounts();
            fail(message);
            co_return;
        }
        const QJsonObject map = result.result.toObject();
        const QJsonValue itemsValue = map.value(QLatin1String("items"));
        // A missing or null "items" is an empty report. Any other type is reported, because
        // `toArray` would quietly turn it into an empty list.
        if (!itemsValue.isUndefined() && !itemsValue.isNull() && !itemsValue.isArray()) {
            fail(QStringLiteral("\"items\" is not a list"));
            co_return;
        }
        PreparedRows prepared;
        std::function<void()> applyDigest;
        if (compact) {
            // Compact rows are digested right here on the interface thread, whatever their number;
            // only object rows go through the worker.
            if (m_rowsDigest)
                applyDigest = m_rowsDigest(objectsOf(*compact));
        } else if (itemsValue.toArray().size() >= kWorkerRowThreshold) {
            // Made before the co_await: GCC 12 mishandles a capturing temporary inside one.
            QFuture<std::shared_ptr<DigestedRows>> pending =
                QtConcurrent::run(&DigestedRows::shared, itemsValue.toArray(), m_rowsDigest);
            const std::shared_ptr<DigestedRows> shared = co_await pending;
            // A second wait has passed, so both conditions are tested again before the rows are
            // used.
            if (!self || !m_latest.isCurrent(generation))
                co_return;
            prepared = std::exchange(shared->rows, {});
            applyDigest = std::move(shared->applyDigest);
        } else {
            prepared = PreparedRows::fromArray(itemsValue.toArray());
            if (m_rowsDigest)
                applyDigest = m_rowsDigest(prepared.rows);
        }

        // The digest has already seen the rows as the server sent them; this transform changes
        // what the table and `items` get. Compact rows skip it.
        if (m_onQueryResult && !compact) {
            try {
                QList<QJsonObject> transformed = m_onQueryResult(m_model, prepared.rows);
                // Rows handed back as they came keep the index built with them (on the worker
                // for a large reply): indexing 100,000 rows again would stall the interface.
                if (!transformed.isSharedWith(prepared.rows))
                    prepared.rowById = PreparedRows::indexOf(transformed);
                prepared.rows = std::move(transformed);
            } catch (const std::exception &failure) {
                // A failing transform does not fail the query: the rows and their index stay as
                // they came.
                qCWarning(lcReport).noquote() << "onQueryResult" << failure.what();
            }
        }
        // `items` and the table model share one list, so this copies no rows. In the compact form
        // `prepared` is empty, and `items` becomes empty with it.
        QList<QJsonObject> replaced = std::exchange(items, prepared.rows);
        if (replaced.size() >= kWorkerRowThreshold)
            releaseOnWorker(std::move(replaced));
        compactItems = compact;
        // Streamed rows still waiting belong to the replaced list; the next flush would add them
        // below the new rows.
        m_pendingStreamRows.clear();
        totalCount = totalCountOf(map.value(QLatin1String("totalCount")));
        // The sum may be a number or a text; `jsonText` makes a text of either before it is
        // formatted as money. Without a sum the former one is removed.
        const QJsonValue sum = map.value(QLatin1String("sum"));
        if (!sum.isUndefined() && !sum.isNull())
            m_model->sum = tmpl::Template::toMoney(QJsonValue(jsonText(sum)));
        else
            m_model->sum.reset();
        if (m_model->autoColumns) {
            m_model->columns.clear();
            for (const QJsonValue name : map.value(QLatin1String("columns")).toArray())
                m_model->columns.append(name.isString() ? name.toString() : jsonText(name));
            buildColumns();
        }
        calculateCounts();
        if (compact)
            m_rowModel.setRows(compact);
        else
            m_rowModel.setRows(std::move(prepared));
        // Called last, when `items`, the totals and the table already hold the new rows.
        if (applyDigest)
            applyDigest();
    } catch (const std::exception &failure) {
        // A failure of an outdated query must not empty the rows of the newer one.
        if (!self || !m_latest.isCurrent(generation))
            co_return;
        fail(QString::fromUtf8(failure.what()));
    }
}

// A compact query takes precedence over the plain one. The plain reply is wrapped without compact
// rows, so callers handle one type.
QCoro::Task<CompactReply> ReportNotifier::askQuery(ReportModelPtr model)
{
    if (m_onCompactQuery)
        co_return co_await m_onCompactQuery(std::move(model));
    CompactReply reply;
    reply.result = co_await m_onQuery(std::move(model));
    co_return reply;
}

// Collects the defined columns and then the server's further ones, keeps the selected, puts in the
// fixed definitions, and derives headers, widths and print data from the result. With a and b
// defined, b and c sent by the server and nothing selected before, `allColumns` is a, b, c and the
// first table shows a and b.
void ReportNotifier::buildColumns()
{
    CoreReportModel &model = *m_model;
    model.allColumns.clear();
    model.visibleColumns.clear();
    m_columnWidths.clear();
    m_mobileColumnWidths.clear();
    tableHeader.clear();

    QSet<QString> defined;
    for (const AutoReportColumn &column : std::as_const(model.definedColumns)) {
        defined.insert(column.name);
        model.visibleColumns.append(column);
        model.allColumns.append(column);
    }
    if (model.includeServerColumns) {
        for (const QString &name : std::as_const(model.columns)) {
            if (defined.contains(name))
                continue;
            defined.insert(name);
            model.visibleColumns.append(AutoReportColumn::named(name));
            model.allColumns.append(AutoReportColumn::named(name));
        }
    }
    // Done once, so that later replies keep the user's selection.
    if (!model.columnsInitialized) {
        model.columnsInitialized = true;
        for (const AutoReportColumn &column : std::as_const(model.definedColumns))
            model.selectedColumns.append(column.name);
    }
    // An empty selection means no filter: every column collected so far stays visible.
    if (!model.selectedColumns.isEmpty()) {
        QList<AutoReportColumn> kept;
        for (const AutoReportColumn &column : std::as_const(model.visibleColumns)) {
            if (model.selectedColumns.contains(column.name))
                kept.append(column);
        }
        model.visibleColumns = kept;
    }
    // Replaces by name after the selection, so a fixed definition does not bring back a hidden
    // column. `allColumns` keeps the definition it had.
    for (const AutoReportColumn &fixed : std::as_const(model.fixColumns)) {
        for (AutoReportColumn &column : model.visibleColumns) {
            if (column.name == fixed.name)
                column = fixed;
        }
    }
    QStringList headers;
    for (const AutoReportColumn &column : std::as_const(model.visibleColumns)) {
        const QString text = column.headerText();
        headers.append(text);
        tableHeader.append(
            {text, column.align, column.style, column.align && (*column.align & Qt::AlignHCenter)});
        m_columnWidths.append(column.wideWidth());
        m_mobileColumnWidths.append(column.narrowWidth());
    }
    // Columns go first, because `setWidths` announces a header change for the columns the model
    // has at that moment.
    m_rowModel.setColumns(model.visibleColumns);
    m_rowModel.setWidths(m_columnWidths, m_mobileColumnWidths);

    const QString title = model.reportName.value_or(QString());
    const QList<TableSize> widths = m_columnWidths;
    const QList<AutoReportColumn> visible = model.visibleColumns;
    // The functions hold copies of the title, widths, headers and columns, so a print matches this
    // reply's columns even after the model's lists are rebuilt.
    model.setAutoPrinterData(
        [title] { return title; }, [widths] { return widths; }, [headers] { return headers; },
        [visible](const QJsonObject &row) {
            QStringList texts;
            for (const AutoReportColumn &column : visible)
                texts.append(column.itemValue(column.name, row, row.value(column.name)));
            return texts;
        });
}

// A chart is drawn from all rows, not from one page. Switching back sets 20 rows a page, whatever
// size was chosen before the chart.
void ReportNotifier::setChartView(bool on)
{
    chartMode = on;
    m_model->listLimit = on ? QStringLiteral("all") : QStringLiteral("20");
    page = 0;
    notifyListeners();
    fetch();
}

void ReportNotifier::toggleExtraCheckItems()
{
    showCheckItems = !showCheckItems;
    notifyListeners();
}

// Fetches all rows for an export into `printItems` or `compactPrintItems`; the table's rows stay
// as they are. It takes no generation number, so a running fetch remains current.
QCoro::Task<> ReportNotifier::printPage()
{
    QPointer<ReportNotifier> self(this);
    if (!isAuthority()) {
        refuse(QStringLiteral("yetkisizi_islem"));
        notifyListeners();
        co_return;
    }
    loading = false;
    preparingOutput = true;
    error.reset();
    refusal.reset();
    notifyListeners();
    // The last export's rows go on a worker: freeing a hundred thousand held the interface.
    if (printItems.size() >= kWorkerRowThreshold)
        releaseOnWorker(std::exchange(printItems, {}));
    printItems.clear();
    compactPrintItems.reset();

    // The limits are changed on a copy, so the table's own page and page size survive the export.
    auto copy = std::make_shared<CoreReportModel>(*m_model);
    copy->listLimit = QStringLiteral("all");
    copy->skip = 0;
    copy->limit = 0;
    try {
        const CompactReply reply = co_await askQuery(copy);
        if (!self)
            co_return;
        const core::RestResult &result = reply.result;
        // A refused reply is thrown, so that it takes the same way to `error` as a failed query.
        if (!result.success)
            throw std::runtime_error(result.messageOr(QString()).toStdString());
        const QJsonValue itemsValue = result.result.toObject().value(QLatin1String("items"));
        if (!itemsValue.isUndefined() && !itemsValue.isNull() && !itemsValue.isArray())
            throw std::runtime_error("\"items\" is not a list");
        if (m_onCompactQuery) {
            if (m_rowsDigest) {
                if (const std::function<void()> apply = m_rowsDigest(objectsOf(*reply.rows)))
                    apply();
            }
            compactPrintItems = reply.rows;
            preparingOutput = false;
            notifyListeners();
            co_return;
        }
        // Unlike a fetch, an export uses the worker for any number of rows, and builds no id
        // index.
        QFuture<std::shared_ptr<DigestedRows>> pending =
            QtConcurrent::run(&DigestedRows::unindexed, itemsValue.toArray(), m_rowsDigest);
        const std::shared_ptr<DigestedRows> prepared = co_await pending;
        QList<QJsonObject> rows = std::move(prepared->rows.rows);
        if (!self)
            co_return;
        if (prepared->applyDigest)
            prepared->applyDigest();
        // The transform receives the copy, and so sees the unpaged query the rows belong to.
        printItems = m_onQueryResult ? m_onQueryResult(copy, std::move(rows)) : std::move(rows);
    } catch (const std::exception &failure) {
        if (!self)
            co_return;
        qCWarning(lcReport).noquote() << "printPage" << failure.what();
        error = QString::fromUtf8(failure.what());
        preparingOutput = false;
        notifyListeners();
    }
    preparingOutput = false;
    notifyListeners();
}

void ReportNotifier::setStreamMode(bool on)
{
    streamMode = on;
    notifyListeners();
}

void ReportNotifier::setStreamStatus(bool running)
{
    streamRunning = running;
    notifyListeners();
}

// A row carrying the number of an outdated query is dropped; one without a number is always taken.
// `items` and `totalCount` grow at once, the table at the next flush.
void ReportNotifier::appendItem(QJsonObject row, std::optional<quint64> generation)
{
    if (generation && !m_latest.isCurrent(*generation))
        return;
    items.append(row);
    m_pendingStreamRows.append(std::move(row));
    ++totalCount;
    // A running timer is not restarted: in a steady stream each row would otherwise push the flush
    // further away.
    if (!m_streamFlush.isActive())
        m_streamFlush.start();
}

void ReportNotifier::clearItems()
{
    items.clear();
    compactItems.reset();
    m_pendingStreamRows.clear();
    m_streamFlush.stop();
    totalCount = 0;
    m_rowModel.clear();
    notifyListeners();
}

void ReportNotifier::flushStreamRows()
{
    m_streamFlush.stop();
    // The waiting list is emptied before the model signals the insertion, so a row appended in
    // response joins the next batch. An empty batch is ignored by the model.
    const QList<QJsonObject> batch = std::exchange(m_pendingStreamRows, {});
    m_rowModel.appendRows(batch);
}

void ReportNotifier::repaint()
{
    // Flushes first, so that listeners find the table level with `items`.
    flushStreamRows();
    notifyListeners();
}

void ReportNotifier::setStreamFlushInterval(std::chrono::milliseconds interval)
{
    m_streamFlush.setInterval(interval);
}

void ReportNotifier::dispose()
{
    // The model may outlive the notifier, so its text controllers are let go here; `startUp` tests
    // them for null before writing.
    if (m_model) {
        m_model->startDateText.reset();
        m_model->endDateText.reset();
    }
    m_streamFlush.stop();
}

} // namespace report
