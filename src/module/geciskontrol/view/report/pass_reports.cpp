/*
 * Shows turnstile passes as a report table, with one page class for several kinds of report.
 * passReportShape turns the kind into columns, filters and request settings, and the rest of the
 * page mostly follows that shape. The constructor builds the framework's page, sOnStart loads the
 * option lists and redraws the filters, and each query enters through sOnQuery, which picks a
 * paged request or a stream. A paged reply comes back as rows; a stream returns an empty page
 * first and adds its rows through queued signals, tied to their query by a generation number.
 */
#include "module/geciskontrol/view/report/pass_reports.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/geciskontrol/geciskontrol_constants.h"
#include "module/geciskontrol/model/turnike_record.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/model/report_row_model.h"
#include "report/view/report_table_view.h"
#include "shell/option_list_failure.h"
#include "template/template.h"
#include "widget/branch/branch_notifier.h"
#include "widget/display/visible_avatar_store.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/input.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/viewer/viewers.h"

#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLoggingCategory>
#include <QVBoxLayout>

namespace geciskontrol {

// Messages below info are off by default; prLog writes at info level, so its lines appear.
Q_LOGGING_CATEGORY(lcPassReports, "stravon.geciskontrol.passreports", QtInfoMsg)

namespace {

using report::TableSize;
using Lang = core::Lang;

QString prTxt(const QString &key)
{
    return Lang::txt(key);
}

QString prPermission(const QString &code)
{
    // Gives the module's name, a hyphen and the code, the form sAuthorities lists.
    return QString(kModuleName) + u'-' + code;
}

// The seven columns of the pass log; the flexible member column at least `memberMinimum`.
QList<PassReportColumn> prLogColumns(std::optional<double> memberMinimum, bool withPackage)
{
    // The list order is the order on screen. Without the package column six remain, and the later
    // ones move up by one, so code must find a column by its PassColumn and not by a fixed number.
    QList<PassReportColumn> columns{
        {PassColumn::Direction, QStringLiteral("yon"), TableSize(70), TableSize(70), true},
        {PassColumn::Turnstile, QStringLiteral("turnike"), TableSize(100), TableSize(100)},
        {PassColumn::Member, QStringLiteral("musteri"), TableSize(0, memberMinimum),
         TableSize(200)},
    };
    if (withPackage)
        columns.append(
            {PassColumn::Package, QStringLiteral("paket"), TableSize(250), TableSize(250)});
    columns.append({PassColumn::Error, QStringLiteral("hata"), TableSize(250), TableSize(250)});
    columns.append({PassColumn::Branch, QStringLiteral("sube"), TableSize(100), TableSize(100)});
    columns.append(
        {PassColumn::Date, QStringLiteral("tarih"), TableSize(120), TableSize(120), true});
    return columns;
}

report::CoreReportModel::Params prReportParams()
{
    // Common settings of the kinds that show a branch filter; UyeGecisler drops them and starts
    // again from the defaults.
    report::CoreReportModel::Params params;
    params.gelecekTarihSecimi = false;
    params.showMultiBranch = true;
    return params;
}

QJsonArray prRecordsJson(const QList<core::ServerRecord> &records)
{
    QJsonArray items;
    for (const core::ServerRecord &record : records)
        items.append(record.toJson());
    return items;
}

core::RestResult prPage(const QJsonArray &items, qint64 total)
{
    // Puts rows into the same form as a server reply, so paged and streamed queries hand the
    // framework one kind of result. The total is stored as a double, which holds whole numbers
    // exactly up to 2^53.
    core::RestResult result;
    result.success = true;
    result.result = QJsonObject{{QStringLiteral("items"), items},
                                {QStringLiteral("totalCount"), double(total)}};
    return result;
}

// Outside the coroutines: a logging category's guard must not live in a coroutine frame.
void prLog(const QString &line)
{
    qCInfo(lcPassReports).noquote() << line;
}

} // namespace

// Holds the differences between the reports in one place. A new kind needs its case here, and one
// in pagedQuery if the request with the extra filters does not suit it.
PassReportShape passReportShape(PassReportKind kind)
{
    PassReportShape shape;
    shape.kind = kind;
    shape.params = prReportParams();
    // The starting list for each kind; sAuthorities puts the module's "full" permission in front
    // of it.
    shape.permissions = {QStringLiteral("turnikeGecisleri")};
    switch (kind) {
    case PassReportKind::Gecisler:
        shape.key = QStringLiteral("tum_gecisler");
        shape.reportNameKey = QStringLiteral("gecisler");
        shape.columns = prLogColumns(250, true);
        shape.staffSwitch = true;
        // Allows streaming, which sOnQuery then uses when the limit is 0 and no output is being
        // prepared.
        shape.streams = true;
        shape.leavesStreamMode = true;
        break;
    case PassReportKind::Basarisiz:
        shape.key = QStringLiteral("basarisiz_gecis_denemeleri");
        shape.reportNameKey = QStringLiteral("basarisiz_gecisler");
        shape.columns = prLogColumns(std::nullopt, false);
        shape.staffSwitch = true;
        shape.printBranch = PassPrintBranch::BranchObject;
        // Sent with the extra filters by pagedQuery; the other kinds leave it as it is by default.
        shape.sadeceBasarizi = QStringLiteral("ok");
        break;
    case PassReportKind::Meslekler:
        shape.key = QStringLiteral("mesleklerden_gecisler");
        shape.reportNameKey = shape.key;
        shape.columns = prLogColumns(std::nullopt, true);
        shape.printBranch = PassPrintBranch::BranchObject;
        // A choice key has two effects: sExtraFilters adds the drop-down for it, and pagedQuery
        // refuses to ask the server until something is chosen, answering with the text of
        // choiceMissingKey.
        shape.choiceKey = QStringLiteral("meslek");
        shape.choiceMissingKey = QStringLiteral("meslek_secimi_yapin");
        break;
    case PassReportKind::Gruplar:
        shape.key = QStringLiteral("gruplardan_gecisler");
        shape.reportNameKey = shape.key;
        shape.columns = prLogColumns(std::nullopt, true);
        shape.printBranch = PassPrintBranch::BranchObject;
        shape.choiceKey = QStringLiteral("musteri_grubu");
        shape.choiceMissingKey = QStringLiteral("musteri_grubu_secin");
        break;
    case PassReportKind::Personel:
        shape.key = QStringLiteral("personel_gecisleri");
        shape.reportNameKey = shape.key;
        shape.columns = prLogColumns(std::nullopt, true);
        // Added to the common permission, so this kind lists three keys in all: "full",
        // "turnikeGecisleri" and "personelGecisler".
        shape.permissions.append(QStringLiteral("personelGecisler"));
        shape.printBranch = PassPrintBranch::BranchObject;
        shape.sadecePersonel = QStringLiteral("ok");
        break;
    case PassReportKind::UyeGecisler:
        shape.key = QStringLiteral("turnike_gecisleri");
        // Replaces the common settings set above the switch, so whatever this kind needs from them
        // has to be set again here.
        shape.params = report::CoreReportModel::Params();
        shape.params.gelecekTarihSecimi = false;
        shape.params.showBranch = false;
        shape.params.hideAllDateSelect = true;
        shape.leavesStreamMode = true;
        // There is no member column here, so press finds nothing to open in any cell.
        shape.columns = {
            {PassColumn::Direction, QStringLiteral("yon"), TableSize(70), TableSize(70), true},
            {PassColumn::Date, QStringLiteral("tarih"), TableSize(120), TableSize(100), true},
            {PassColumn::Turnstile, QStringLiteral("turnike"), TableSize(100), TableSize(250)},
            {PassColumn::Package, QStringLiteral("paket"), TableSize(0, 250), TableSize(250)},
            {PassColumn::Error, QStringLiteral("hata"), TableSize(250), TableSize(100)},
            {PassColumn::Branch, QStringLiteral("sube"), TableSize(100), TableSize(120)},
        };
        break;
    }
    // UyeGecisler sets no name key and keeps the default report name of its params.
    if (shape.reportNameKey)
        shape.params.reportName = prTxt(*shape.reportNameKey);
    return shape;
}

// Builds the page in a fixed order: shape, branch source, model and notice first, then the
// framework's page, whose callbacks read them, and last the delegate and the click handling on its
// table.
PassReportPage::PassReportPage(PassReportKind kind, core::ServerRecord member,
                               widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
    , m_shape(passReportShape(kind))
    , m_member(std::move(member))
{
    setObjectName(QStringLiteral("passReport_") + m_shape.key);
    // Without a given notifier the page follows the window's branch selection.
    setBranchSource(branches ? branches : branch::branchNotifier());
    m_model = std::make_shared<report::CoreReportModel>(m_shape.params);
    const PassPrintBranch printBranch = m_shape.printBranch;
    // The four callbacks supply the printout's title, widths, headings and rows. They capture no
    // page, just a copy of the print branch setting, so they stay valid for as long as the model
    // holds them, and the texts are translated when asked for.
    m_model->setAutoPrinterData(
        [] { return prTxt(QStringLiteral("turnike_gecisleri")); },
        [] {
            QList<TableSize> widths;
            for (const double width : passPrintWidths())
                widths.append(TableSize(width));
            return widths;
        },
        [] {
            QStringList headers;
            for (const QString &key : passPrintHeaderKeys())
                headers.append(prTxt(key));
            return headers;
        },
        [printBranch](const QJsonObject &row) {
            return passPrintRow(row, printBranch, [](const QString &key) { return prTxt(key); });
        });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Sits above the table and stays hidden until a stream ends with something to report.
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("passReportNotice"));
    m_notice->setWordWrap(true);
    m_notice->setContentsMargins(12, 6, 12, 6);
    m_notice->setStyleSheet(
        QStringLiteral("QLabel { background: #fff4e5; color: #8a4b00; border-radius: 4px; }"));
    m_notice->hide();
    layout->addWidget(m_notice);
    // Virtual calls made during construction reach the overrides of PassReportPage and not those
    // of a subclass, which is why the reports differ by shape and not by overriding.
    report::CoreReportPage *page = build(this);
    layout->addWidget(page, 1);
    report::ReportTableView *table = page->table();
    // Taken from the same list as headings, widths and cell texts, so one column number means the
    // same column to the table, the delegate and press.
    QList<PassColumn> cells;
    for (const PassReportColumn &column : std::as_const(m_shape.columns))
        cells.append(column.cell);
    // The members' photos of the rows on screen, fetched as they come into view.
    m_avatars = new widget::VisibleAvatarStore(PassCellDelegate::kAvatarSide, this);
    m_avatars->setCornerRadius(PassCellDelegate::kAvatarRadius);
    m_avatars->showRowsOf(table, [](const QModelIndex &row) {
        return readPassRow(row.data(report::ReportRowModel::RowRole).toJsonObject()).avatar;
    });
    table->setItemDelegate(new PassCellDelegate(cells, m_avatars, table));
    // A row of 48 leaves room for the full 35 pixel photo, as avatarRect limits it to the height
    // less 2.
    table->verticalHeader()->setDefaultSectionSize(48);
    connect(table, &QAbstractItemView::clicked, this, [this, table](const QModelIndex &index) {
        if (!index.isValid())
            return;
        // The clicked signal carries the cell but no position, so the position comes from the
        // cursor, mapped into the viewport where visualRect also measures.
        const QPoint at = table->viewport()->mapFromGlobal(QCursor::pos());
        const bool onAvatar =
            PassCellDelegate::avatarRect(table->visualRect(index), table->layoutDirection())
                .contains(at);
        // onAvatar is worked out for any column; press ignores it outside the member column.
        press(index.data(report::ReportRowModel::RowRole).toJsonObject(), index.column(), onAvatar);
    });
    connect(page, &report::ReportPageBase::backRequested, this,
            [this] { core::Navigator::popFrom(this); });
}

PassReportPage::~PassReportPage()
{
    // Closing the page ends its stream.
    stopStream();
}

// The filters stay across choices, so the control chosen in keeps the focus: a choice, made
// there or elsewhere, shows in the same control. Only a loaded option list builds them anew.
void PassReportPage::setDirection(std::optional<QString> direction)
{
    // Held even while no control exists; sExtraFilters starts the next control from it.
    m_direction = std::move(direction);
    if (!m_directionDrop)
        return;
    const std::optional<widget::SDropDownModel> shown = m_directionDrop->currentEntry();
    const QString wanted = m_direction.value_or(QString());
    // An unset direction and the entry with the empty id compare as equal. A choice made in the
    // control already matches and is not written back; one made elsewhere is.
    if ((shown ? shown->objectId : QString()) != wanted)
        m_directionDrop->setSelected(QVariant(wanted));
}

void PassReportPage::setExcludeStaff(bool on)
{
    // The box exists just for shapes with the staff switch, and a value it already shows is not
    // set again.
    m_excludeStaff = on;
    if (m_staffBox && m_staffBox->value() != on)
        m_staffBox->setValue(on);
}

void PassReportPage::selectTurnstile(std::optional<core::ServerRecord> turnstile)
{
    m_turnstile = std::move(turnstile);
    if (!m_turnstileBox)
        return;
    // Ids are compared and not records, so a reloaded list with new records for the same
    // turnstiles causes no change.
    const QString id = m_turnstile ? m_turnstile->objectId() : QString();
    const QString shownId =
        m_turnstileBox->currentIndex() >= 0 ? m_turnstileBox->currentData().toString() : QString();
    // With a turnstile the shown id must match it; without one nothing may be shown. Otherwise the
    // box is moved below.
    if (m_turnstile ? shownId == id : shownId.isEmpty())
        return;
    // Index -1 clears the box; findData gives the same -1 for an id that is not in the list.
    m_turnstileBox->setCurrentIndex(m_turnstile ? m_turnstileBox->findData(id) : -1);
}

void PassReportPage::choose(std::optional<core::ServerRecord> choice)
{
    // A choice made before the drop-down exists is kept and becomes its selected item when the
    // filters are built.
    m_choice = std::move(choice);
    if (m_choiceDrop)
        m_choiceDrop->setSelected(m_choice);
}

void PassReportPage::redrawFilters()
{
    // Builds new filter controls from the held values, so direction, staff switch, turnstile and
    // choice survive the change. Without a report page there is nothing to redraw.
    if (report::CoreReportPage *page = reportPage())
        page->filters()->setExtraFilters(sExtraFilters(page->engine()));
}

QList<report::ReportHeaderCell> PassReportPage::sTableHeader()
{
    QList<report::ReportHeaderCell> header;
    for (const PassReportColumn &column : std::as_const(m_shape.columns)) {
        report::ReportHeaderCell cell;
        cell.text = prTxt(column.headingKey);
        cell.centred = column.centred;
        header.append(cell);
    }
    return header;
}

QList<TableSize> PassReportPage::sColumnWidths()
{
    // Same order and length as the headings, since both walk the shape's columns.
    QList<TableSize> widths;
    for (const PassReportColumn &column : std::as_const(m_shape.columns))
        widths.append(column.wide);
    return widths;
}

QList<TableSize> PassReportPage::sMobileColumnWidths()
{
    // The narrow set of widths for the same columns, again one for each.
    QList<TableSize> widths;
    for (const PassReportColumn &column : std::as_const(m_shape.columns))
        widths.append(column.narrow);
    return widths;
}

QList<report::CellView> PassReportPage::sItemCells(const QJsonObject &row)
{
    // The texts of the cells (the view's display text); the delegate paints them.
    const PassRowView pass = readPassRow(row);
    QList<report::CellView> views;
    for (const PassReportColumn &column : std::as_const(m_shape.columns)) {
        report::CellView view;
        view.kind = report::CellKind::Text;
        switch (column.cell) {
        case PassColumn::Direction:
            if (pass.hasDirection)
                view.text = prTxt(pass.entry ? QStringLiteral("in") : QStringLiteral("out"));
            break;
        case PassColumn::Turnstile:
            view.text = pass.turnstileName;
            break;
        case PassColumn::Member:
            view.text = pass.memberName;
            break;
        case PassColumn::Package:
            view.text = pass.packageName;
            break;
        case PassColumn::Error:
            view.text = pass.errorText;
            break;
        case PassColumn::Branch:
            view.text = pass.branchName;
            break;
        case PassColumn::Date:
            view.text = passDateText(pass.createdAt);
            break;
        }
        views.append(view);
    }
    return views;
}

QStringList PassReportPage::printRow(const QJsonObject &row) const
{
    // A model with no print callback gives an empty row.
    return m_model->printRow ? m_model->printRow(row) : QStringList();
}

QStringList PassReportPage::sAuthorities()
{
    // For Gecisler the list is "full" and "turnikeGecisleri", each behind the module's name and a
    // hyphen.
    QStringList keys{prPermission(QStringLiteral("full"))};
    for (const QString &code : std::as_const(m_shape.permissions))
        keys.append(prPermission(code));
    return keys;
}

QCoro::Task<> PassReportPage::sOnStart(report::ReportModelPtr)
{
    // The page can be closed while the lists load, so it is checked before the filters are
    // redrawn. The redraw is needed because controls built earlier know nothing of the loaded
    // options.
    const QPointer<PassReportPage> self(this);
    QCoro::Task<> loading = loadOptions();
    co_await std::move(loading);
    if (self)
        redrawFilters();
}

// Loads the turnstiles and, for two kinds, the list behind the choice drop-down. It fills the
// members and leaves the drawing to its callers: sOnStart and the retry of the failure panel both
// redraw afterwards.
QCoro::Task<> PassReportPage::loadOptions()
{
    const QPointer<PassReportPage> self(this);
    // A QCoro task starts when it is created, so the second request below is under way before the
    // first is awaited.
    QCoro::Task<TurnikeListResult> turnstiles = m_turnstileApi.getAllTurnstile();
    std::optional<QCoro::Task<core::RestResult>> choices;
    if (m_shape.kind == PassReportKind::Meslekler)
        choices.emplace(m_customerApi.get(QStringLiteral("musteri"), QStringLiteral("meslekler")));
    else if (m_shape.kind == PassReportKind::Gruplar)
        choices.emplace(m_customerApi.get(QStringLiteral("musteri"), QStringLiteral("gruplar")));
    const TurnikeListResult list = co_await std::move(turnstiles);
    // After each wait the page may be gone, and no member may be touched before this check.
    if (!self)
        co_return;
    m_turnstiles = list.turnikeler;
    // Overwrites the earlier outcome, so a successful retry clears the old failure.
    m_optionsFailure = list.failure;
    if (choices) {
        const core::RestResult result = co_await std::move(*choices);
        if (!self)
            co_return;
        // A failed request leaves the earlier choices in place. One failure is kept for the panel,
        // and that of the turnstiles comes first.
        if (result.success)
            m_choices = result.items;
        else if (!m_optionsFailure)
            m_optionsFailure = result;
    }
}

// Creates the controls from the held values each time it is called and points the members at the
// newest ones, which is how the setters above find the control on screen.
QList<QWidget *> PassReportPage::sExtraFilters(report::ReportNotifier &)
{
    QList<QWidget *> filters;
    // A failure adds a panel in front of the other filters and does not replace them; its retry
    // runs loadOptions again and then redraws.
    if (m_optionsFailure) {
        shell::OptionListRetry retry;
        retry.page = this;
        retry.reload = [this] { return loadOptions(); };
        retry.reloaded = [this] { redrawFilters(); };
        retry.what = "reload a pass report's options";
        filters.append(shell::optionListFailureView(
            m_optionsErrorView, *m_optionsFailure, m_optionsFailure->messageOr({}),
            QStringLiteral("passReportOptionsError"), std::move(retry)));
    } else {
        // Once the lists have loaded, a panel left from an earlier failure is put away.
        shell::retireOptionListFailure(m_optionsErrorView);
    }
    if (!m_shape.choiceKey.isEmpty()) {
        widget::SParseDropDown::Options options;
        options.selectedItem = m_choice;
        // The callbacks belong to the controls, so they reach the page through a guarded pointer.
        const QPointer<PassReportPage> self(this);
        auto *choice = new widget::SParseDropDown(
            m_choices, QStringLiteral("name"),
            [self](std::optional<core::ServerRecord> record) {
                if (self)
                    self->choose(std::move(record));
            },
            options);
        choice->setObjectName(QStringLiteral("passReportChoice"));
        m_choiceDrop = choice;
        filters.append(new widget::SInputDecoration(choice, prTxt(m_shape.choiceKey), 125));
    }

    // The first entry has an empty id, which goes into the query as an empty direction; it is also
    // selected when no direction is held.
    QList<widget::SDropDownModel> directions{{QString(), prTxt(QStringLiteral("hepsi"))},
                                             {QStringLiteral("in"), prTxt(QStringLiteral("in"))},
                                             {QStringLiteral("out"), prTxt(QStringLiteral("out"))}};
    widget::SDropDown::Options directionOptions;
    directionOptions.emptyLabel = QStringLiteral(" - ");
    const QPointer<PassReportPage> self(this);
    auto *direction = new widget::SDropDown(
        directions,
        [self](std::optional<widget::SDropDownModel> entry) {
            // No entry gives an unset direction and "hepsi" an empty one; value_or turns both into
            // the same empty text for the query.
            if (self)
                self->setDirection(entry ? std::optional<QString>(entry->objectId) : std::nullopt);
        },
        m_direction ? QVariant(*m_direction) : QVariant(QString()), directionOptions);
    direction->setObjectName(QStringLiteral("passReportDirection"));
    m_directionDrop = direction;
    filters.append(new widget::SInputDecoration(direction, prTxt(QStringLiteral("yon")), 110));

    if (m_shape.staffSwitch) {
        // Other shapes get no box, and m_staffBox then stays null, which setExcludeStaff allows
        // for.
        auto *staff = new widget::SCheckbox(
            [self](bool on) {
                if (self)
                    self->setExcludeStaff(on);
            },
            m_excludeStaff, {.label = prTxt(QStringLiteral("personeli_haric_tut"))});
        staff->setObjectName(QStringLiteral("passReportExcludeStaff"));
        m_staffBox = staff;
        filters.append(new widget::SInputDecoration(staff, QString(), 200, 50));
    }

    // Starts from the held turnstile, so a redraw after loading keeps the selection.
    QComboBox *turnstile = widget::Input::parseItemsDropDown(
        m_turnstiles, QStringLiteral("nameSurname"),
        [self](std::optional<core::ServerRecord> record) {
            if (self)
                self->selectTurnstile(std::move(record));
        },
        m_turnstile);
    turnstile->setObjectName(QStringLiteral("passReportTurnstile"));
    m_turnstileBox = turnstile;
    filters.append(
        new widget::SInputDecoration(turnstile, prTxt(QStringLiteral("turnike")), 150, 50));
    return filters;
}

// Chooses the way to load. For Gecisler a limit of 0 streams; a limit of 50 leaves the stream mode
// and asks for a page; a limit of 0 during an export asks for a page and leaves the stream mode
// alone.
QCoro::Task<core::RestResult> PassReportPage::sOnQuery(report::ReportModelPtr model)
{
    // A new query ends the stream of the previous one first, so two streams do not feed the table
    // together, and the notice about the old one goes with it.
    stopStream();
    m_notice->hide();
    report::CoreReportPage *page = reportPage();
    // The export's and the printout's query reads every row the ordinary way.
    const bool exporting = page && page->engine().preparingOutput;
    if (m_shape.streams && model->limit == 0 && !exporting)
        return streamQuery(std::move(model));
    if (m_shape.leavesStreamMode && !exporting)
        streamMode(false);
    return pagedQuery(std::move(model));
}

// Checks what must be chosen, copies the filters into a PassLogQuery, sends it by the call that
// suits the kind and turns the reply into one page of rows.
QCoro::Task<core::RestResult> PassReportPage::pagedQuery(report::ReportModelPtr model)
{
    const QPointer<PassReportPage> self(this);
    // Answered before anything is sent, so the user reads which choice is missing.
    if (!m_shape.choiceKey.isEmpty() && !m_choice)
        co_return core::RestResult::failure(prTxt(m_shape.choiceMissingKey));
    // Both ends are dereferenced below, so a range lacking either stops here with a log line and
    // an empty result.
    if (!model->startDate || !model->endDate) {
        prLog(QStringLiteral("sOnQuery hatası: tarih aralığı eksik"));
        co_return core::RestResult();
    }
    PassLogQuery query;
    query.branch = model->getBranch().value_or(QString());
    query.createdUserId = model->createdUserId;
    query.direction = m_direction.value_or(QString());
    query.startDate = *model->startDate;
    query.endDate = *model->endDate;
    query.limit = int(model->limit);
    query.skip = int(model->skip);
    // Kinds without the staff switch send true whatever m_excludeStaff holds.
    query.personelHaric = m_shape.staffSwitch ? m_excludeStaff : true;
    query.turnstileId = m_turnstile ? m_turnstile->objectId() : QString();

    PassLogResult log;
    switch (m_shape.kind) {
    case PassReportKind::Gecisler: {
        QCoro::Task<PassLogResult> call = m_provider.turnikeGecisler(query);
        log = co_await std::move(call);
        break;
    }
    case PassReportKind::UyeGecisler: {
        QCoro::Task<PassLogResult> call =
            m_provider.prodfilTurnikeGecisler(query, m_member.objectId());
        log = co_await std::move(call);
        break;
    }
    // Basarisiz, Meslekler, Gruplar and Personel share this request and differ in the one extra
    // filter each fills; the id of a choice is sent for its own kind alone.
    default: {
        PassLogExtraFilter extra;
        extra.meslekId = m_shape.kind == PassReportKind::Meslekler && m_choice
                             ? std::optional<QString>(m_choice->objectId())
                             : std::nullopt;
        extra.grupId = m_shape.kind == PassReportKind::Gruplar && m_choice
                           ? std::optional<QString>(m_choice->objectId())
                           : std::nullopt;
        extra.sadecePersonel = m_shape.sadecePersonel;
        extra.sadeceBasarizi = m_shape.sadeceBasarizi;
        QCoro::Task<PassLogResult> call = m_provider.turnikeGecislerExtraFiltre(query, extra);
        log = co_await std::move(call);
        break;
    }
    }
    // The page may have been closed during the request; the reply is then dropped.
    if (!self)
        co_return core::RestResult();
    // A failed request is the framework's failure with its message, never an empty log.
    if (log.failed())
        co_return *log.failure;
    // The total is the reply's own count and not the number of rows in this page.
    co_return prPage(prRecordsJson(log.page.list), log.page.count);
}

// Opens a stream and returns as soon as the opening is settled, with the failure or with an empty
// page. The rows and the end arrive later in appendStreamed and streamEnded.
QCoro::Task<core::RestResult> PassReportPage::streamQuery(report::ReportModelPtr model)
{
    const QPointer<PassReportPage> self(this);
    report::CoreReportPage *page = reportPage();
    // Streamed rows are appended to the table, so those of the earlier query have to go first.
    clearItems();
    streamMode(true);
    streamStatus(true);
    m_rowCounter = 0;
    // Marks the rows of this query. The handlers compare it with the engine's current number and
    // drop what belongs to an older one.
    const quint64 generation = page ? page->engine().queryGeneration() : 0;

    PassStreamQuery query;
    query.createdUserId = model->createdUserId;
    query.personelHaric = m_excludeStaff;
    if (m_turnstile)
        query.turnstileId = m_turnstile->objectId();
    query.startDate = model->startDate.value_or(QDateTime());
    query.endDate = model->endDate.value_or(QDateTime());
    query.direction = m_direction.value_or(QString());
    query.branch = model->getBranch().value_or(QString());

    // The page is the stream's parent, and m_stream marks it as the current one for stopStream.
    auto *stream = new PassStream(m_provider.openPassLogStream(query, nullptr), this);
    m_stream = stream;
    // Queued: the framework takes this query's empty result before the first row lands in it.
    connect(
        stream, &PassStream::passes, this,
        [this, generation](const QList<QJsonObject> &records) {
            appendStreamed(records, generation);
        },
        Qt::QueuedConnection);
    // Queued like the batches, so the end keeps its place behind the batches already posted.
    connect(
        stream, &PassStream::ended, this,
        [this, generation](const PassStreamEnd &end) { streamEnded(end, generation); },
        Qt::QueuedConnection);

    QCoro::Task<std::optional<core::RestResult>> opening = stream->opened();
    const std::optional<core::RestResult> failure = co_await std::move(opening);
    if (!self)
        co_return core::RestResult();
    if (failure) {
        prLog(QStringLiteral("Hata: ") + failure->messageOr(QString()));
        // During the wait a newer query may have put its own stream in place; a late failure must
        // not stop that one.
        if (m_stream == stream)
            stopStream();
        streamStatus(false);
        co_return *failure;
    }
    co_return prPage(QJsonArray(), 0);
}

// Drops the current stream without reporting an end; does nothing when there is none. A new query,
// a failed opening and the closing page all come through here.
void PassReportPage::stopStream()
{
    if (!m_stream)
        return;
    PassStream *stream = m_stream;
    // Cleared before the cancel, so a call back into this method finds no stream and returns.
    m_stream.clear();
    // Read before cancel(), which may itself change the answer.
    const bool running = !stream->hasEnded();
    stream->cancel();
    // A batch already posted can still be delivered after this; the generation check turns it away
    // once a newer query has begun.
    stream->disconnect(this);
    // Deleted later and not at once, because the caller may have been resumed from inside the
    // stream, as streamQuery can be after opened().
    stream->deleteLater();
    // A stopped stream runs neither its end nor its error: its progress ends here.
    if (running)
        streamStatus(false);
}

void PassReportPage::appendStreamed(const QList<QJsonObject> &records, quint64 generation)
{
    report::CoreReportPage *page = reportPage();
    // Rows of a superseded query are dropped whole before they reach the table.
    if (!page || page->engine().queryGeneration() != generation)
        return;
    report::ReportNotifier &engine = page->engine();
    for (const QJsonObject &record : records) {
        engine.appendItem(record, generation);
        // The counter runs on across batches and repaints at the 1001st row since the last time.
        // With 2500 rows that is at 1001 and 2002; the last 498 show when streamEnded repaints.
        if (++m_rowCounter > 1000) {
            m_rowCounter = 0;
            rePaint();
        }
    }
}

void PassReportPage::streamEnded(const PassStreamEnd &end, quint64 generation)
{
    report::CoreReportPage *page = reportPage();
    // The end of an older stream must not switch off the progress of the query that replaced it.
    if (!page || page->engine().queryGeneration() != generation)
        return;
    streamStatus(false);
    // Shows the rows added since the last repaint in appendStreamed.
    rePaint();
    if (end.complete)
        prLog(QStringLiteral("Akış tamamlandı."));
    else
        prLog(QStringLiteral("Akış hatası: ") + end.failure);
    // At most one notice is shown, the gravest first: a broken stream, then unreadable records,
    // then an empty body. A complete stream with 3 unreadable records shows the second text with
    // 3; a normal end shows none.
    if (!end.complete)
        showNotice(prTxt(QStringLiteral("gecis_akisi_kesildi")).arg(end.unreadable));
    else if (end.unreadable > 0)
        showNotice(prTxt(QStringLiteral("gecis_akisi_eksik")).arg(end.unreadable));
    else if (end.emptyBody)
        showNotice(prTxt(QStringLiteral("gecis_akisi_bos")));
}

void PassReportPage::showNotice(const QString &text)
{
    // Stays until the next query hides it in sOnQuery.
    m_notice->setText(text);
    m_notice->show();
}

// Handles a click on a row: in the member cell the avatar opens the photo and the rest of the cell
// opens the profile; other columns do nothing.
void PassReportPage::press(const QJsonObject &row, int column, bool onAvatar)
{
    // The column number indexes the shape's list, so it is checked against the bounds before use.
    if (column < 0 || column >= m_shape.columns.size() ||
        m_shape.columns.at(column).cell != PassColumn::Member)
        return;
    const PassRowView pass = readPassRow(row);
    if (!pass.hasMember)
        return;
    if (onAvatar) {
        // A tap on the initials ends here and does not fall through to the profile.
        if (pass.avatar.isEmpty())
            return;
        // The viewer is a child of the top-level window and takes its whole area, so it covers
        // more than this report.
        QWidget *host = window();
        auto *viewer = new widget::HeroPhotoViewRouteWrapper(
            tmpl::Template::imageUrl(pass.avatar, false), false, host);
        viewer->setObjectName(QStringLiteral("passPhotoViewer"));
        viewer->setGeometry(host->rect());
        viewer->show();
        viewer->raise();
        return;
    }
    // Without an id there is no profile to ask for; the delegate draws such a name without the
    // underline.
    if (pass.memberId.isEmpty())
        return;
    // On the xs and sm sizes the profile opens under a fixed title, on larger ones under the
    // member's name.
    const bool narrow = tmpl::Template::isResponsiveSize(this, QStringLiteral("xs")) ||
                        tmpl::Template::isResponsiveSize(this, QStringLiteral("sm"));
    const QString title = narrow ? prTxt(QStringLiteral("profil_sayfasi")) : pass.memberName;
    core::fireAndForget(
        [](QPointer<QWidget> context, QString id, QString title) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, title);
            co_await std::move(opened);
        }(this, pass.memberId, title),
        "open a pass's member");
}

QWidget *createPassReport(PassReportKind kind, QWidget *parent)
{
    // The member stays empty, which suits the kinds other than UyeGecisler, as only that one reads
    // it. The null notifier makes the page follow the window's branch selection.
    return new PassReportPage(kind, {}, nullptr, parent);
}

} // namespace geciskontrol
