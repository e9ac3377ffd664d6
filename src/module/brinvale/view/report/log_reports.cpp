/*
 * Builds the log reports for sessions, permission changes and notices to authorised staff on a
 * common page class. A report's query copies dates, paging and branch from the model into a
 * LogQuery, notes its parameters and sends it. Each returned JSON row is turned by `cells` into a
 * list that serves the painting, the hand cursor and the text view alike, while `press` acts on a
 * column number. Headers, widths, cells and the numbers in `press` must therefore keep one column
 * order. A concrete constructor creates the model first and calls `start` last.
 */
#include "module/brinvale/view/report/log_reports.h"

#include "core/api/api_log.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/brinvale/brinvale_constants.h"
#include "page/overlay_dialog.h"
#include "report/api/report_api.h"
#include "report/column/cell_builders.h"
#include "report/model/report_row_model.h"
#include "report/view/report_table_view.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/style/style.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLoggingCategory>
#include <QVBoxLayout>

namespace brinvale {

// The warning threshold keeps debug output of this category off unless it is switched on by
// configuration.
Q_LOGGING_CATEGORY(lcLogReports, "stravon.brinvale.logreports", QtWarningMsg)

namespace {

using report::ReportHeaderCell;
using report::TableSize;

QString logTxt(const char *key)
{
    return core::Lang::txt(QString::fromLatin1(key));
}

// Prefixes the code with the module's name and a dash, the form in which the reports name their
// permissions.
QString logPermission(const char *code)
{
    return QString(kModuleName) + u'-' + QLatin1String(code);
}

QColor logPrimary()
{
    return widget::style::scheme().primary;
}

// Outside the coroutine: a logging category's guard must not live in a coroutine frame. The
// staff list is kept for nothing else; it names the club's staff, so it goes to the debug
// category only.
void logStaffList(const core::RestResult &users)
{
    // The arguments of qCDebug are evaluated only when the category is enabled, so normally the
    // list is not even turned into text.
    qCDebug(lcLogReports).noquote() << core::redactedJson(users.results);
}

// Marks a name without a link; the primary colour marks one with it.
const QColor kLogLinkGrey(0x9e, 0x9e, 0x9e);
const QColor kLogDarkBlue(0x0d, 0x47, 0xa1);
const QColor kLogWarningRed(0xe5, 0x39, 0x35);

// A name that opens a profile when its record carries the identifier.
LogCell logNameCell(const QString &name, bool linked, bool pressable)
{
    // Colour and action are decided separately. A linked name that is not pressable keeps the
    // primary colour but gets no underline and no hand cursor; an unlinked one is grey and never
    // pressable.
    return LogCell{.kind = LogCellKind::Text,
                   .text = name,
                   .colour = linked ? logPrimary() : kLogLinkGrey,
                   .action = linked && pressable};
}

LogCell logChip(const LogTypeLook &look)
{
    return LogCell{
        .kind = LogCellKind::Chip, .text = look.label, .colour = look.colour, .icon = look.icon};
}

LogCell logMomentCell(const QJsonObject &row, const QString &timePattern)
{
    // The date stands above the time. The caller picks the time's pattern: the session and
    // permission reports show seconds, the notices do not.
    return LogCell{.kind = LogCellKind::TwoLine,
                   .text = logMomentText(row, QStringLiteral("dd.MM.yyyy")),
                   .subText = logMomentText(row, timePattern)};
}

QString logPrintDateTime(const QJsonObject &row)
{
    return logMomentText(row, QStringLiteral("dd.MM.yyyy HH:mm"));
}

// Only a string with content counts. A missing key, null, an empty string and a number all count
// as absent, so an identifier sent as a number would give no link.
bool logPresent(const QJsonObject &row, const char *key)
{
    const QJsonValue value = row.value(QLatin1String(key));
    return value.isString() && !value.toString().isEmpty();
}

} // namespace

// ---------------------------------------------------------------------------------------------

LogReportPage::LogReportPage(widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
    , m_labels(LogLabels::translated())
{
    // A caller may pass its own branch source; with null, as the create functions at the end pass,
    // the branch module's notifier is used.
    setBranchSource(branches ? branches : branch::branchNotifier());
}

// Must run from a concrete constructor, once `m_model` is set. In the constructor of this base
// class, virtual calls would not yet reach the report's own overrides.
void LogReportPage::start()
{
    report::CoreReportPage *page = mount(this);
    report::ReportTableView *table = page->table();
    // Rows are painted from the record; two-line cells need the room.
    table->setItemDelegate(
        new LogCellDelegate([this](const QJsonObject &row) { return cells(row); }, table));
    // Tall enough for the two-line cells. With the delegate's inset of 2 at top and bottom, a full
    // 48 leaves 44 to draw in.
    table->verticalHeader()->setDefaultSectionSize(48);
    // Without tracking, the view's `entered` signal comes only while a mouse button is held, and
    // the cursor would not change on hovering.
    table->setMouseTracking(true);
    page->onCellPressed(this, [this](const QJsonObject &row, int column) { press(row, column); });
    // A hand over the cells that do something.
    connect(table, &QAbstractItemView::entered, this, [this, table](const QModelIndex &index) {
        bool action = false;
        if (index.isValid()) {
            // Asks the same function that feeds the painting, so the hand follows the cell's
            // `action` flag. An invalid index or a column past the list gives the arrow.
            const QList<LogCell> row =
                cells(index.data(report::ReportRowModel::RowRole).toJsonObject());
            action = index.column() < row.size() && row.at(index.column()).action;
        }
        table->viewport()->setCursor(action ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });
}

// Does nothing by default, so a report without pressable cells need not override it.
void LogReportPage::press(const QJsonObject &, int) {}

// The branch comes from the caller because the reports choose it differently; dates and paging are
// taken from the model as they stand.
LogQuery LogReportPage::queryOf(const report::ReportModelPtr &model, std::optional<QString> branch)
{
    return LogQuery{.branch = std::move(branch),
                    .endDate = model->endDate,
                    .limit = model->limit,
                    .skip = model->skip,
                    .startDate = model->startDate};
}

// Sends nothing itself: it keeps the parameters of the latest query and counts the queries.
// Callers must note the same query that they send.
void LogReportPage::noteQuery(QJsonObject parameters)
{
    m_lastQuery = std::move(parameters);
    ++m_queries;
}

void LogReportPage::openProfile(const QString &userId, const QString &title)
{
    // The `press` handlers pass on whatever the row holds, so a click on a name without an
    // identifier ends here.
    if (userId.isEmpty())
        return;
    // The lambda captures nothing and takes its values as parameters. Parameters are copied into
    // the coroutine's frame, while captures would die with the temporary lambda at the end of this
    // statement, possibly before the coroutine has finished.
    core::fireAndForget(
        [](QPointer<QWidget> context, QString id, QString name) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, name);
            co_await std::move(opened);
        }(this, userId, title),
        "open log profile");
}

QList<report::CellView> LogReportPage::sItemCells(const QJsonObject &row)
{
    // Reduces the painted cells to text, one view per cell so the columns stay aligned. Badges and
    // icons become text too: a badge without text gives an empty string, the details icon gives
    // its caption.
    QList<report::CellView> views;
    for (const LogCell &cell : cells(row)) {
        report::CellView view;
        view.kind =
            cell.kind == LogCellKind::Empty ? report::CellKind::Empty : report::CellKind::Text;
        view.text = logCellText(cell);
        views << view;
    }
    return views;
}

// ---------------------------------------------------------------------------------------------

OturumLogReport::OturumLogReport(Scope scope, widget::BranchNotifier *branches, QWidget *parent)
    : LogReportPage(branches, parent)
    , m_scope(scope)
{
    report::CoreReportModel::Params params;
    params.reportName = logTxt("oturum_loglari");
    params.allDateStart = true;
    params.gelecekTarihSecimi = false;
    params.disableTimeSelect = false;
    // The own sessions are queried without a branch, so offering a branch choice would have no
    // effect on the result.
    if (scope == Scope::Own) {
        params.showBranch = false;
        params.leadingButton = false;
    }
    m_model = std::make_shared<report::CoreReportModel>(params);
    QPointer<OturumLogReport> self(this);
    // Title, headers and labels are fetched now and captured by value below. The model is shared
    // and may outlive the page, so its print functions must not reach back into the page.
    const QString title = logTxt("oturum_loglari_raporu");
    const QStringList headers{QStringLiteral("id"), logTxt("kullanici_adi"), logTxt("islem_tipi"),
                              logTxt("tarih"),      logTxt("platform"),      logTxt("browser")};
    const LogLabels labels = m_labels;
    // Widths, headers and row values are three parallel lists of six and must change together. The
    // printout differs from the table on screen: it begins with the user's id in place of the
    // badge and has no details column.
    m_model->setAutoPrinterData(
        [title] { return title; },
        [] {
            return QList<TableSize>{TableSize(100), TableSize(0, 150), TableSize(100),
                                    TableSize(120), TableSize(100),    TableSize(120)};
        },
        [headers] { return headers; },
        [labels](const QJsonObject &row) {
            return QStringList{logText(row, "userId", QStringLiteral("-")),
                               logText(row, "username", QStringLiteral("-")),
                               sessionTypeLook(logText(row, "type"), labels).label,
                               logPrintDateTime(row),
                               platformText(row),
                               browserText(row)};
        });
}

QStringList OturumLogReport::printRow(const QJsonObject &row) const
{
    // Prints through the function held by the model; if none is set, the result is an empty list
    // and not a failing call.
    return m_model->printRow ? m_model->printRow(row) : QStringList();
}

QList<ReportHeaderCell> OturumLogReport::sTableHeader()
{
    // Seven columns in the order of oturumLogCells. The first has no heading, as it holds the
    // badge. Moving a column also means changing both width lists and the numbers 1 and 6 in
    // `press`.
    return {report::headerCell(nullptr, false),      report::headerCell("kullanici_adi", false),
            report::headerCell("islem_tipi", false), report::headerCell("tarih", false),
            report::headerCell("platform", false),   report::headerCell("browser", false),
            report::headerCell("detay", false)};
}

QList<TableSize> OturumLogReport::sColumnWidths()
{
    return {TableSize(50),  TableSize(0, 200), TableSize(220), TableSize(100),
            TableSize(120), TableSize(150),    TableSize(80)};
}

QList<TableSize> OturumLogReport::sMobileColumnWidths()
{
    return {TableSize(50),  TableSize(150), TableSize(100), TableSize(100),
            TableSize(100), TableSize(120), TableSize(60)};
}

QStringList OturumLogReport::sAuthorities()
{
    // Users reading their own sessions are asked for "free" instead of one of the module's
    // permissions.
    if (m_scope == Scope::Own)
        return {QStringLiteral("free")};
    return {logPermission("full"), logPermission("oturumLoglari")};
}

QCoro::Task<> OturumLogReport::sOnStart(report::ReportModelPtr)
{
    // The page may be closed while the staff list is loading, so it is tested after the wait. A
    // failed request ends quietly; the report does not depend on this list.
    QPointer<OturumLogReport> self(this);
    QCoro::Task<core::RestResult> call = m_api.getUserList();
    const core::RestResult users = co_await std::move(call);
    if (!self || !users.success)
        co_return;
    logStaffList(users);
}

QCoro::Task<core::RestResult> OturumLogReport::sOnQuery(report::ReportModelPtr model)
{
    // The scope decides the endpoint as well as the branch: own sessions come from a call of their
    // own, which is given no user id here.
    if (m_scope == Scope::Own) {
        // The own sessions of every branch: a branch would hide those in the others.
        const LogQuery query = queryOf(model, std::nullopt);
        noteQuery(BrinvaleOturumLogApi::parameters(query, std::nullopt));
        return m_api.getOturumLoglarim(query);
    }
    // With no branch selected the query carries none, instead of an empty identifier.
    const LogQuery query = queryOf(
        model, model->selectedBranch ? std::optional<QString>(model->selectedBranch->objectId())
                                     : std::nullopt);
    noteQuery(BrinvaleOturumLogApi::parameters(query, std::nullopt));
    return m_api.getOturumLoglari(query);
}

bool OturumLogReport::hasCompactQuery() const
{
    // The club's log grows by every sign-in of every desk: a million rows are held compactly.
    // A user's own sessions stay few.
    return m_scope == Scope::Club;
}

QCoro::Task<report::CompactReply> OturumLogReport::sOnCompactQuery(report::ReportModelPtr model)
{
    // Handles the club's log only and always applies the selected branch. It relies on
    // hasCompactQuery being false for the own sessions, which must not be narrowed that way.
    const LogQuery query = queryOf(
        model, model->selectedBranch ? std::optional<QString>(model->selectedBranch->objectId())
                                     : std::nullopt);
    QJsonObject parameters = BrinvaleOturumLogApi::parameters(query, std::nullopt);
    // Noted from the same object that is sent, so the record matches the request.
    noteQuery(parameters);
    return report::ReportApi().streamReport(QStringLiteral("session"),
                                            QStringLiteral("oturum-loglari"), parameters);
}

QList<LogCell> OturumLogReport::cells(const QJsonObject &row) const
{
    // In the own-sessions report the names are not pressable, in step with `press`, which ignores
    // that column there.
    return oturumLogCells(row, m_labels, m_scope == Scope::Club);
}

QList<LogCell> oturumLogCells(const QJsonObject &row, const LogLabels &labels, bool namesPressable)
{
    // One look, derived from the row's type, gives the badge and the chip the same colour and
    // icon. The seven cells below follow sTableHeader. The last is pressable in both scopes; its
    // text is not painted but is what the text view shows for the icon.
    const LogTypeLook look = sessionTypeLook(logText(row, "type"), labels);
    return {
        LogCell{.kind = LogCellKind::Badge, .colour = look.colour, .icon = look.icon},
        logNameCell(logText(row, "username", labels.bilinmiyor), logPresent(row, "userId"),
                    namesPressable),
        logChip(look),
        logMomentCell(row, QStringLiteral("HH:mm:ss")),
        LogCell{
            .kind = LogCellKind::TwoLine, .text = platformText(row), .subText = deviceText(row)},
        LogCell{
            .kind = LogCellKind::TwoLine, .text = browserText(row), .subText = versionText(row)},
        LogCell{.kind = LogCellKind::Icon,
                .text = labels.detaylariGoster,
                .colour = logPrimary(),
                .icon = QStringLiteral("info_outline"),
                .action = true},
    };
}

void OturumLogReport::press(const QJsonObject &row, int column)
{
    // Column numbers count from 0, so 1 is the user name and 6 the details icon. On an
    // own-sessions page a press on the name falls through and does nothing.
    if (column == 1 && m_scope == Scope::Club)
        openProfile(logText(row, "userId"), logText(row, "username"));
    else if (column == 6)
        showDetails(row);
}

QList<QPair<QString, QString>> OturumLogReport::detailRows(const QJsonObject &row) const
{
    const QJsonObject data = row.value(QStringLiteral("logData")).toObject();
    // `toObject` gives an empty object for a missing value as well as for one of another type, so
    // the presence of real data has to be asked separately.
    const bool hasData = row.value(QStringLiteral("logData")).isObject();
    // Undefined means the key is absent, which is not the same as a false value. A row without
    // logData shows "Hayır" for Mobil and "false" for Bot; if the key is there, its own value is
    // shown as text.
    const QJsonValue bot = data.value(QStringLiteral("isBot"));
    return {
        {QStringLiteral("Kullanıcı Adı"), logText(row, "username", QStringLiteral("-"))},
        {QStringLiteral("İşlem Tipi"), sessionTypeLook(logText(row, "type"), m_labels).label},
        {QStringLiteral("Tarih"), logMomentText(row, QStringLiteral("dd.MM.yyyy")) + u' ' +
                                      logMomentText(row, QStringLiteral("HH:mm:ss"))},
        {QStringLiteral("Platform"), platformText(row)},
        {QStringLiteral("Tarayıcı"), browserText(row) + u' ' + versionText(row)},
        {QStringLiteral("IP Adresi"), logText(row, "ipAdress")},
        {QStringLiteral("Mobil"),
         hasData && logFlag(data, "isMobile") ? QStringLiteral("Evet") : QStringLiteral("Hayır")},
        {QStringLiteral("Bot"),
         hasData && !bot.isUndefined() ? logValueText(bot) : QStringLiteral("false")},
    };
}

void OturumLogReport::showDetails(const QJsonObject &row)
{
    // All texts are worked out before the dialog opens. The builder below captures these copies,
    // because the reference to the row is only good for the length of this call.
    const QList<QPair<QString, QString>> rows = detailRows(row);
    const bool hasData = row.value(QStringLiteral("logData")).isObject();
    const QString technical = logDataText(row.value(QStringLiteral("logData")).toObject());
    core::DialogOptions options;
    options.title = logTxt("oturum_log_detaylari");
    options.constraints = QSize(560, 600);
    // The close button in the theme's colour needs a light footer to show.
    options.footerStyle = core::DialogHeaderStyle::minimal;
    options.onBottomWidget = [](core::Context context, core::DialogRefresh) -> QWidget * {
        // The button's handler may run when the widget it starts from has gone; a cleared pointer
        // simply ends the search below.
        QPointer<QWidget> guard(context);
        auto *close = new widget::SButton(
            logTxt("kapat"), {.onTab = [guard] {
                // Finds the nearest dialog above the given context and closes it with an empty
                // result. Returning at once keeps dialogs further out open.
                for (QObject *object = guard; object; object = object->parent()) {
                    if (auto *dialog = qobject_cast<core::OverlayDialog *>(object)) {
                        dialog->closeWith(QVariant());
                        return;
                    }
                }
            }});
        close->setObjectName(QStringLiteral("kapat"));
        return close;
    };
    // Captures values only and not the page, so the body can be built whatever has become of the
    // page by then.
    const auto body = [rows, hasData, technical](core::Context, core::DialogRefresh) -> QWidget * {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("oturumLogDetay"));
        box->setMinimumWidth(440);
        auto *grid = new QGridLayout(box);
        grid->setColumnMinimumWidth(0, 100);
        grid->setColumnStretch(1, 1);
        int line = 0;
        for (const auto &[label, value] : rows) {
            auto *name = new QLabel(label + u':');
            QFont bold = name->font();
            bold.setBold(true);
            name->setFont(bold);
            // At least 100 wide; a longer label is not cut.
            name->setMinimumWidth(100);
            auto *shown = new QLabel(value);
            shown->setWordWrap(true);
            shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
            grid->addWidget(name, line, 0, Qt::AlignTop);
            grid->addWidget(shown, line, 1);
            ++line;
        }
        if (hasData) {
            auto *heading = new QLabel(QStringLiteral("Teknik Detaylar:"));
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            grid->addWidget(heading, line++, 0, 1, 2);
            auto *panel = new QLabel(technical);
            panel->setObjectName(QStringLiteral("teknikDetay"));
            panel->setWordWrap(true);
            panel->setTextInteractionFlags(Qt::TextSelectableByMouse);
            panel->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
            // Background and text colour are both fixed, so the text stays readable whichever
            // theme is active.
            panel->setStyleSheet(QStringLiteral("QLabel { background: #eeeeee; color: #212121; "
                                                "padding: 8px; border-radius: 6px; }"));
            grid->addWidget(panel, line++, 0, 1, 2);
        }
        return box;
    };
    // As in openProfile, body, context and options go in as parameters so that they live in the
    // coroutine's frame for as long as the dialog is open.
    core::fireAndForget(
        [](core::DialogBodyBuilder body, QPointer<QWidget> context,
           core::DialogOptions options) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> shown = core::Manager::openDialog(body, context, options);
            co_await std::move(shown);
        }(body, this, options),
        "session log details");
}

BrinvaleOturumLoglariRaporu::BrinvaleOturumLoglariRaporu(widget::BranchNotifier *branches,
                                                         QWidget *parent)
    : OturumLogReport(Scope::Club, branches, parent)
{
    setObjectName(QStringLiteral("oturumLoglariRaporu"));
    // Called here and not in OturumLogReport, whose constructor also serves the own-sessions page
    // and runs before this class is complete.
    start();
}

OturumLoglarim::OturumLoglarim(widget::BranchNotifier *branches, QWidget *parent)
    : OturumLogReport(Scope::Own, branches, parent)
{
    // Each of the two session pages sets its own object name before starting, so they can be told
    // apart in the widget tree.
    setObjectName(QStringLiteral("oturumLoglarim"));
    start();
}

// ---------------------------------------------------------------------------------------------

BrinvaleYetkiGuncellemeLogRaporu::BrinvaleYetkiGuncellemeLogRaporu(widget::BranchNotifier *branches,
                                                                   QWidget *parent)
    : LogReportPage(branches, parent)
{
    setObjectName(QStringLiteral("yetkiGuncellemeLogRaporu"));
    report::CoreReportModel::Params params;
    params.reportName = logTxt("yetki_guncelleme_loglari");
    params.allDateStart = true;
    params.gelecekTarihSecimi = false;
    params.disableTimeSelect = false;
    m_model = std::make_shared<report::CoreReportModel>(params);
    const QString title = logTxt("yetki_guncelleme_loglari_raporu");
    const QStringList headers{logTxt("kullanici_adi"), logTxt("yetki_adi"), logTxt("islem_tipi"),
                              logTxt("tarih"), logTxt("islem_yapan")};
    // Copied for the print functions, which, as in the session report, hold values and not the
    // page.
    const LogLabels labels = m_labels;
    // Five printed columns against six on screen: the permission group is left out. Missing values
    // print as a dash, where the table shows the "unknown" label for names.
    m_model->setAutoPrinterData(
        [title] { return title; },
        [] {
            return QList<TableSize>{TableSize(0, 150), TableSize(150), TableSize(100),
                                    TableSize(120), TableSize(150)};
        },
        [headers] { return headers; },
        [labels](const QJsonObject &row) {
            return QStringList{logText(row, "user", QStringLiteral("-")),
                               logText(row, "roleName", QStringLiteral("-")),
                               changeTypeLook(logText(row, "type"), labels).label,
                               logPrintDateTime(row),
                               logText(row, "createduser", QStringLiteral("-"))};
        });
    // Must stay last: the model and its print functions have to be in place before the page is
    // mounted.
    start();
}

QStringList BrinvaleYetkiGuncellemeLogRaporu::printRow(const QJsonObject &row) const
{
    return m_model->printRow ? m_model->printRow(row) : QStringList();
}

QList<ReportHeaderCell> BrinvaleYetkiGuncellemeLogRaporu::sTableHeader()
{
    // The order is that of `cells`. Columns 0 and 4, the changed user and the one who made the
    // change, are the ones `press` answers to.
    return {report::headerCell("kullanici_adi", false), report::headerCell("yetki_adi", false),
            report::headerCell("islem_tipi", false),    report::headerCell("tarih", false),
            report::headerCell("islem_yapan", false),   report::headerCell("yetki_grubu", false)};
}

QList<TableSize> BrinvaleYetkiGuncellemeLogRaporu::sColumnWidths()
{
    return {TableSize(0, 180), TableSize(250), TableSize(120),
            TableSize(120),    TableSize(120), TableSize(120)};
}

QList<TableSize> BrinvaleYetkiGuncellemeLogRaporu::sMobileColumnWidths()
{
    return {TableSize(140), TableSize(120), TableSize(100),
            TableSize(100), TableSize(120), TableSize(120)};
}

QStringList BrinvaleYetkiGuncellemeLogRaporu::sAuthorities()
{
    // Names the full permission beside the one for this log, in the same pattern as the other club
    // reports.
    return {logPermission("full"), logPermission("showAuthLog")};
}

QCoro::Task<core::RestResult>
BrinvaleYetkiGuncellemeLogRaporu::sOnQuery(report::ReportModelPtr model)
{
    // Takes the one selected branch, or none at all when nothing is selected.
    const LogQuery query = queryOf(
        model, model->selectedBranch ? std::optional<QString>(model->selectedBranch->objectId())
                                     : std::nullopt);
    noteQuery(BrinvaleYetkiLogApi::parameters(query, std::nullopt));
    return m_api.getYetkiLoglari(query);
}

QList<LogCell> BrinvaleYetkiGuncellemeLogRaporu::cells(const QJsonObject &row) const
{
    // Each of the two names takes its link from its own identifier, `userId` or `createdUserId`,
    // so one may be a link while the other is grey. The permission's chip has no icon, so the
    // delegate draws its text alone on the pill.
    return {
        logNameCell(logText(row, "user", m_labels.bilinmiyor), logPresent(row, "userId"), true),
        LogCell{.kind = LogCellKind::Chip,
                .text = logText(row, "roleName", QStringLiteral("-")),
                .colour = kLogDarkBlue},
        logChip(changeTypeLook(logText(row, "type"), m_labels)),
        logMomentCell(row, QStringLiteral("HH:mm:ss")),
        logNameCell(logText(row, "createduser", m_labels.bilinmiyor),
                    logPresent(row, "createdUserId"), true),
        LogCell{.kind = LogCellKind::Text, .text = logText(row, "roleGroupName")},
    };
}

void BrinvaleYetkiGuncellemeLogRaporu::press(const QJsonObject &row, int column)
{
    // No check for a missing identifier is needed, as openProfile ignores an empty one.
    if (column == 0)
        openProfile(logText(row, "userId"), logText(row, "user"));
    else if (column == 4)
        openProfile(logText(row, "createdUserId"), logText(row, "createduser"));
}

// ---------------------------------------------------------------------------------------------

BrinvaleYetkiliBildirimleriRaporu::BrinvaleYetkiliBildirimleriRaporu(
    widget::BranchNotifier *branches, QWidget *parent)
    : LogReportPage(branches, parent)
{
    setObjectName(QStringLiteral("yetkiliBildirimleriRaporu"));
    report::CoreReportModel::Params params;
    params.reportName = logTxt("yetkili_bilgilendirme_loglari");
    params.showBranch = true;
    // Set only in this report; its query accordingly takes the branch from `getBranch` and not
    // from `selectedBranch`.
    params.showMultiBranch = true;
    params.gelecekTarihSecimi = false;
    params.disableTimeSelect = false;
    params.allDateStart = true;
    m_model = std::make_shared<report::CoreReportModel>(params);
    const QString title = logTxt("yetkili_bilgilendirme_loglari_raporu");
    const QStringList headers{logTxt("tarih"),       logTxt("sube_adi"),   logTxt("kullanici_adi"),
                              logTxt("islem_yapan"), logTxt("islem_tipi"), logTxt("mesaj")};
    const LogLabels labels = m_labels;
    // The printout has the type of operation as a column, which the table on screen lacks; the
    // table has the warning sign instead, which is not printed. Dates are printed without the
    // time.
    m_model->setAutoPrinterData(
        [title] { return title; },
        [] {
            return QList<TableSize>{TableSize(0, 150), TableSize(150), TableSize(100),
                                    TableSize(120),    TableSize(150), TableSize(150)};
        },
        [headers] { return headers; },
        [labels](const QJsonObject &row) {
            return QStringList{logMomentText(row, QStringLiteral("dd.MM.yyyy")),
                               logText(row, "subeadi", QStringLiteral("-")),
                               logText(row, "customername", QStringLiteral("-")),
                               logText(row, "cretaedusername", QStringLiteral("-")),
                               changeTypeLook(logText(row, "type"), labels).label,
                               logText(row, "message", QStringLiteral("-"))};
        });
    start();
}

QStringList BrinvaleYetkiliBildirimleriRaporu::printRow(const QJsonObject &row) const
{
    return m_model->printRow ? m_model->printRow(row) : QStringList();
}

QList<ReportHeaderCell> BrinvaleYetkiliBildirimleriRaporu::sTableHeader()
{
    // The last column has no heading because it holds only the warning sign.
    return {report::headerCell("tarih", false),         report::headerCell("sube_adi", false),
            report::headerCell("kullanici_adi", false), report::headerCell("islem_yapan", false),
            report::headerCell("mesaj", false),         report::headerCell(nullptr, false)};
}

QList<TableSize> BrinvaleYetkiliBildirimleriRaporu::sColumnWidths()
{
    return {TableSize(100), TableSize(150),    TableSize(150),
            TableSize(150), TableSize(0, 200), TableSize(50)};
}

QList<TableSize> BrinvaleYetkiliBildirimleriRaporu::sMobileColumnWidths()
{
    // The same widths serve both layouts, so a change to sColumnWidths applies to the mobile table
    // too.
    return sColumnWidths();
}

QStringList BrinvaleYetkiliBildirimleriRaporu::sAuthorities()
{
    return {logPermission("full"), logPermission("yetkiliBilgilendirmeleri")};
}

QCoro::Task<core::RestResult>
BrinvaleYetkiliBildirimleriRaporu::sOnQuery(report::ReportModelPtr model)
{
    // The branch value comes ready from the model, where the other reports build it from a single
    // selected branch.
    const LogQuery query = queryOf(model, model->getBranch());
    noteQuery(BrinvaleYetkiliBildirimleriLogApi::parameters(query));
    return m_api.getYetkiliBildirimleri(query);
}

QList<LogCell> BrinvaleYetkiliBildirimleriRaporu::cells(const QJsonObject &row) const
{
    // Text and colour depend on the name itself, the action on the flag passed in, which for
    // persons says whether an identifier is there. A person with a name but no identifier is thus
    // in the primary colour without an underline, unlike in logNameCell, where a missing
    // identifier turns the name grey.
    const auto named = [this, &row](const char *key, bool pressable) {
        const bool present = logPresent(row, key);
        return LogCell{.kind = LogCellKind::Text,
                       .text = logText(row, key, m_labels.bilinmiyor),
                       .colour = present ? logPrimary() : kLogLinkGrey,
                       .action = present && pressable};
    };
    // The message has an action but no colour, so it shows the hand cursor without looking like a
    // link, and takes up to two lines. The warning needs the JSON value true: the string "true" or
    // the number 1 leaves the cell empty.
    return {
        logMomentCell(row, QStringLiteral("HH:mm")),
        named("subeadi", false),
        named("customername", logPresent(row, "customerId")),
        named("cretaedusername", logPresent(row, "createdUserId")),
        LogCell{.kind = LogCellKind::Text,
                .text = logText(row, "message"),
                .maxLines = 2,
                .action = true},
        row.value(QStringLiteral("tehlikeli")) == QJsonValue(true)
            ? LogCell{.kind = LogCellKind::Icon,
                      .colour = kLogWarningRed,
                      .icon = QStringLiteral("warning")}
            : LogCell{},
    };
}

void BrinvaleYetkiliBildirimleriRaporu::press(const QJsonObject &row, int column)
{
    // Column 1, the branch, has no action. Column 4 opens the message in full, since the table may
    // have cut it after two lines.
    if (column == 2)
        openProfile(logText(row, "customerId"), logText(row, "customername"));
    else if (column == 3)
        openProfile(logText(row, "createdUserId"), logText(row, "cretaedusername"));
    else if (column == 4)
        showMessage(row);
}

void BrinvaleYetkiliBildirimleriRaporu::showMessage(const QJsonObject &row)
{
    // Copied out of the row, because the dialog's body is built from it after this reference may
    // have ended.
    const QString message = logText(row, "message");
    core::DialogOptions options;
    options.title = logTxt("mesaj_detay");
    options.constraints = QSize(560, 500);
    const auto body = [message](core::Context, core::DialogRefresh) -> QWidget * {
        auto *text = new QLabel(message);
        text->setObjectName(QStringLiteral("mesajDetay"));
        text->setWordWrap(true);
        // Lets the user mark and copy the text with the mouse.
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->setContentsMargins(8, 8, 8, 8);
        return text;
    };
    // The same pattern as in showDetails: the values travel as parameters, and a page already gone
    // opens nothing.
    core::fireAndForget(
        [](core::DialogBodyBuilder body, QPointer<QWidget> context,
           core::DialogOptions options) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> shown = core::Manager::openDialog(body, context, options);
            co_await std::move(shown);
        }(body, this, options),
        "notice message");
}

// ---------------------------------------------------------------------------------------------

QWidget *createOturumLoglariRaporu(QWidget *parent)
{
    // The null branch source makes the page use the branch module's notifier. As usual in Qt the
    // parent owns the page; without one, the caller does.
    return new BrinvaleOturumLoglariRaporu(nullptr, parent);
}

QWidget *createYetkiGuncellemeLogRaporu(QWidget *parent)
{
    return new BrinvaleYetkiGuncellemeLogRaporu(nullptr, parent);
}

QWidget *createYetkiliBildirimleriRaporu(QWidget *parent)
{
    return new BrinvaleYetkiliBildirimleriRaporu(nullptr, parent);
}

QWidget *createOturumLoglarim(QWidget *parent)
{
    // The only one of these create functions that opens a report in the Own scope, limited to the
    // user's own sessions.
    return new OturumLoglarim(nullptr, parent);
}

} // namespace brinvale
