/*
 * Builds three customer tables on the shared report page: a representative's portfolio, the
 * members nobody holds, and the customers of one chosen representative. Each constructor fills a
 * `CoreReportModel`, mounts the widget as a report and then connects cell presses; the overrides
 * supply filters, queries, headers, widths and cells. A filter choice is stored in a member before
 * `rePaint()`, and the query code reads that member back. Column positions tie the code together:
 * headers, widths, cells and the numbers tested in `press` must change as one. Work that waits on
 * the server or on an opened page runs in coroutines that check a `QPointer` before touching the
 * page again.
 */
#include "module/crm/view/report/portfoy/portfoy_reports.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/crm/model/portfoy/portfoy_rules.h"
#include "module/crm/view/page/lead/lead_detail_page.h"
#include "module/crm/view/page/lead/yeni_mevcut_lead.h"
#include "report/api/report_api.h"
#include "report/column/cell_builders.h"
#include "report/model/core_report_model.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/style/style.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace crm {

using core::Lang;
using report::CellKind;
using report::CellView;
using report::TableSize;

namespace {

// Reads a field as text whether the server sent a number or a string: 42 gives "42", 3.5 gives
// "3.5". A missing key, null or a boolean gives an empty string, which is why callers test
// `isEmpty()` for "not there".
QString prValue(const QJsonObject &row, const char *key)
{
    const QJsonValue value = row.value(QLatin1String(key));
    if (value.isDouble())
        return QString::number(value.toDouble());
    return value.toString();
}

// The common base of the text cells at 13 pixels. Callers that want another size, colour or icon
// set it on the returned view, so a default added here reaches all of them.
CellView prText(const QString &text, int weight = 0)
{
    CellView view = report::textCell(text, true);
    view.pixelSize = 13;
    view.weight = weight;
    return view;
}

// A step smaller than the 13 pixels of `prText`; the text and the colour are decided by the
// portfolio rules, not here.
CellView prBadge(const PortfoyBadge &badge)
{
    CellView view = report::badgeCell(badge.text, badge.colour);
    view.pixelSize = 12;
    view.weight = QFont::Medium;
    return view;
}

// A phone number reads left to right in every language, also inside a right-to-left row.
void prLeftToRight(CellView &view)
{
    view.leftToRight = true;
    // U+2066 opens a left-to-right isolate and U+2069 closes it, so the leading plus of a number
    // stays in front of its digits inside right-to-left text. Empty text and the "-" placeholder
    // stay unwrapped. The cell text is then two characters longer than the number, so code that
    // needs the bare number has to read it from the row.
    if (!view.text.isEmpty() && view.text != u"-")
        view.text = QChar(0x2066) + view.text + QChar(0x2069);
}

// A drop-down with its caption above it, as the filter bar shows the page's own filters.
QWidget *prFilter(const QString &captionKey, QWidget *control, const char *name)
{
    // The box is made without a parent and belongs to whoever receives it. Adding `control` to its
    // layout makes the control a child of the box, so both are deleted together.
    auto *box = new QWidget;
    box->setObjectName(QLatin1String(name));
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new QLabel(Lang::txt(captionKey)));
    v->addWidget(control);
    return box;
}

// The last step of setting up a page: the three constructors call it once their model and export
// data are in place, and ask for `reportPage()` after it. With `branches` null the application's
// shared notifier is used.
void prMount(QWidget *host, report::Report &page, widget::BranchNotifier *branches)
{
    page.setBranchSource(branches ? branches : branch::branchNotifier());
    page.mount(host);
}

// The portfolio's export, which the members nobody holds share: nine columns, the
// representative first.
void prPortfolioExport(report::CoreReportModel &model, const QString &titleKey)
{
    // The title and header texts are looked up when the export asks for them, not when the page is
    // built, so they follow the language in force at that moment.
    model.setAutoPrinterData(
        [titleKey] { return Lang::txt(titleKey); },
        [] {
            // Widths pair with the header keys below by position: the first 120 belongs to
            // "temsilci", the 150 after it to "musteri_adi". `portfoyExportRow` has to return its
            // texts in the same order, so a new column means a change in all three places.
            return QList<TableSize>{TableSize(120), TableSize(150), TableSize(120),
                                    TableSize(100), TableSize(120), TableSize(120),
                                    TableSize(100), TableSize(120), TableSize(100)};
        },
        [] {
            QStringList header;
            for (const char *key : {"temsilci", "musteri_adi", "telefon", "lead_durumu",
                                    "lead_kategori", "paket", "bitis_tarihi", "sube", "segment"})
                header.append(Lang::txt(QLatin1String(key)));
            return header;
        },
        [](const QJsonObject &row) { return portfoyExportRow(row); });
}

// Takes the records already parsed into `items` and parses the raw `results` when there are none.
// An answer with no records at all takes the second path too.
QList<core::ServerRecord> prRecords(const core::RestResult &result)
{
    if (!result.items.isEmpty())
        return result.items;
    return core::ProviderController::toParseItemsList(result.results);
}

} // namespace

// ---- cells --------------------------------------------------------------------------------------

namespace portfoycells {

// The primary colour marks the cells that open something when pressed: this one, the member and
// the action. A cell that becomes pressable should wear it as well.
CellView representative(const QJsonObject &row)
{
    CellView view = prText(dashText(row.value(QStringLiteral("temsilciAdi"))));
    view.colour = widget::style::scheme().primary;
    return view;
}

// Starts from a bare `CellView` instead of `prText`, so the 13 pixel size is not set here. A row
// without a name shows the "bilinmiyor" text.
CellView member(const QJsonObject &row)
{
    const QString name = prValue(row, "nameSurname");
    CellView view;
    view.kind = CellKind::Avatar;
    view.avatar.nameSurname = name.isEmpty() ? Lang::txt(QStringLiteral("bilinmiyor")) : name;
    view.colour = widget::style::scheme().primary;
    return view;
}

// `leadStatusBadge` may return nothing; the cell then shows a plain "-" rather than an empty
// badge.
CellView leadState(const QJsonObject &row)
{
    const std::optional<PortfoyBadge> badge =
        leadStatusBadge(row.value(QStringLiteral("leadStatus")));
    return badge ? prBadge(*badge) : prText(QStringLiteral("-"));
}

CellView segment(const QJsonObject &row)
{
    return prBadge(segmentBadge(row.value(QStringLiteral("segmentTipi"))));
}

// Makes the same test on `leadId` as `openLeadOrCreate`, so the label promises what the press
// does: a row with a lead shows "lead_detay" and opens it, a row without one shows "yeni_lead" and
// opens the form. Change the two conditions together.
CellView action(const QJsonObject &row)
{
    const bool hasLead = !prValue(row, "leadId").isEmpty();
    CellView view =
        prText(Lang::txt(hasLead ? QStringLiteral("lead_detay") : QStringLiteral("yeni_lead")));
    view.icon = hasLead ? QStringLiteral("visibility") : QStringLiteral("add");
    view.colour = widget::style::scheme().primary;
    return view;
}

CellView plain(const QJsonObject &row, const char *key, bool medium)
{
    CellView view = prText(dashText(row.value(QLatin1String(key))), medium ? QFont::Medium : 0);
    // `qstrcmp` compares the characters; `==` on two `const char *` would compare addresses. The
    // phone number is the one plain field that needs its reading direction fixed.
    if (qstrcmp(key, "gsmNo") == 0)
        prLeftToRight(view);
    return view;
}

CellView expiry(const QJsonObject &row)
{
    return prText(exportDate(row.value(QStringLiteral("expiryDate"))));
}

// The order of these eleven cells is what `PortfoyPage::press` counts on: 0 is the representative,
// 1 the member and 10 the action. The header and both width lists of that page follow it too.
QList<CellView> portfolioRow(const QJsonObject &row)
{
    return {representative(row),
            member(row),
            plain(row, "gsmNo"),
            leadState(row),
            plain(row, "leadCategory", true),
            plain(row, "paketAdi", true),
            expiry(row),
            plain(row, "kalanGun"),
            plain(row, "branchName"),
            segment(row),
            action(row)};
}

} // namespace portfoycells

// Opens the profile of whichever person the two keys point at, so one method serves the
// representative and the member columns. A row without that id, such as a member no representative
// holds, is ignored.
void PortfoyRowActions::openProfile(QWidget *context, const QJsonObject &row, const char *idKey,
                                    const char *nameKey)
{
    const QString id = prValue(row, idKey);
    if (id.isEmpty())
        return;
    // The values go in as parameters, not captures. A coroutine copies its parameters into its own
    // frame, while captures stay in the lambda object, which is gone at the end of this statement
    // although the coroutine may still be suspended.
    core::fireAndForget(
        [](QPointer<QWidget> context, QString id, QString name) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, name);
            co_await std::move(opened);
        }(QPointer<QWidget>(context), id, prValue(row, nameKey)),
        "portfoy profile");
}

// Opens the row's lead, or the new lead form for its member when the row has none, and refreshes
// the report once that page is closed.
void PortfoyRowActions::openLeadOrCreate(QWidget *context, const QJsonObject &row,
                                         report::Report &report)
{
    const QString leadId = prValue(row, "leadId");
    const QString memberId = prValue(row, "userId");
    // `report` travels as a raw pointer, so its lifetime is judged by `context`. That holds
    // because both callers pass the same page as context and as report; a caller with two separate
    // objects would need its own guard.
    core::fireAndForget(
        [](QPointer<QWidget> context, QString leadId, QString memberId,
           report::Report *report) -> QCoro::Task<> {
            if (!context)
                co_return;
            if (!leadId.isEmpty()) {
                QCoro::Task<QVariant> opened = openLeadDetail(context, leadId);
                co_await std::move(opened);
            } else {
                core::PageOptions options;
                options.title = Lang::txt(QStringLiteral("yeni_lead"));
                QCoro::Task<QVariant> opened =
                    core::Manager::openExtrenalPage(new YeniMevcutLead(memberId), context, options);
                co_await std::move(opened);
            }
            // The page may have been destroyed while the lead was open. The check must stay after
            // the awaits, since the one at the top says nothing about this moment.
            if (context)
                report->refresh();
        }(QPointer<QWidget>(context), leadId, memberId, &report),
        "portfoy lead");
}

// ---- portfolio ----------------------------------------------------------------------------------

PortfoyPage::PortfoyPage(widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("portfoyPage"));
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("portfoyum"));
    params.showBranch = true;
    params.showMultiBranch = true;
    params.disableTimeSelect = true;
    params.branchAlwaysFirst = true;
    // The branch callback is stored in the model's parameters, and the model is shared, so it can
    // outlive the page. The callback therefore holds a `QPointer` instead of `this`.
    const QPointer<PortfoyPage> self(this);
    params.onBranchChange = [self] {
        if (!self)
            return;
        // The model does not exist yet when this lambda is written, so it is reached through the
        // page at call time. Capturing the shared pointer would also make the model keep itself
        // alive.
        const std::optional<core::ServerRecord> branch = self->m_model->selectedBranch;
        // `true` drops the chosen representative once the new branch's list has arrived, as that
        // person came from the list being replaced. Without a branch the list is asked for with no
        // branch id.
        core::fireAndForget(
            self->loadRepresentatives(
                branch ? std::optional<QString>(branch->objectId()) : std::nullopt, true),
            "portfoy representatives");
    };
    m_model = std::make_shared<report::CoreReportModel>(params);
    prPortfolioExport(*m_model, QStringLiteral("portfoy"));
    prMount(this, *this, branches);
    reportPage()->onCellPressed(this,
                                [this](const QJsonObject &row, int column) { press(row, column); });
}

// Stores the choice first and repaints second, as the other `choose` methods do: the filters are
// rebuilt from the members, so repainting first would show the old choice.
void PortfoyPage::chooseSegment(std::optional<QString> segment)
{
    m_segment = std::move(segment);
    rePaint();
}

// The day count is kept even while the segment hides its filter, so it is back when a segment that
// shows the filter is chosen. `query` decides whether it is sent.
void PortfoyPage::chooseDays(std::optional<QString> days)
{
    m_days = std::move(days);
    rePaint();
}

void PortfoyPage::chooseRepresentative(std::optional<core::ServerRecord> representative)
{
    m_representative = std::move(representative);
    rePaint();
}

// The one place where the page's filters become request values. The normal and the compact query
// both go through it, so a filter added here reaches both and their rows cannot differ in what was
// asked.
PortfoyApi::Query PortfoyPage::query(int limit, int skip, std::optional<QString> branch) const
{
    PortfoyApi::Query q;
    q.limit = limit;
    q.skip = skip;
    q.branch = std::move(branch);
    if (m_representative)
        q.ownerId = m_representative->objectId();
    q.segment = m_segment;
    // A day count chosen before a segment that hides its filter narrows nothing.
    q.gun = sentDays(m_segment, m_days);
    return q;
}

// The numbers are positions in `portfolioRow`, counted from 0, so 10 is the eleventh and last
// column. Presses on the other columns do nothing.
void PortfoyPage::press(const QJsonObject &row, int column)
{
    if (column == 0)
        openProfile(this, row, "temsilciId", "temsilciAdi");
    else if (column == 1)
        openProfile(this, row, "userId", "nameSurname");
    else if (column == 10)
        openLeadOrCreate(this, row, *this);
}

QStringList PortfoyPage::sAuthorities()
{
    return {QStringLiteral("crm-full"), QStringLiteral("crm-portfoy")};
}

// Loads the representatives of a branch for the filter. A failed answer leaves the present list
// and choice as they are.
QCoro::Task<> PortfoyPage::loadRepresentatives(std::optional<QString> branchId, bool clearChoice)
{
    const QPointer<PortfoyPage> self(this);
    // The number is taken before the request goes out. If branch A is load 1 and branch B load 2,
    // a late answer for A finds that 1 is no longer current and is dropped, so B's list stays.
    const quint64 load = m_representativeLoads.next();
    auto call = m_representativeApi->getSubeTemsilcileri(std::move(branchId));
    const core::RestResult result = co_await std::move(call);
    // `self` has to be tested first: after the await the page may be gone, and the next test
    // already reads one of its members.
    if (!self || !m_representativeLoads.isCurrent(load) || !result.success)
        co_return;
    m_representatives = prRecords(result);
    if (clearChoice)
        m_representative.reset();
    rePaint();
}

QCoro::Task<> PortfoyPage::sOnStart(report::ReportModelPtr model)
{
    // Kept out of the co_await expression: GCC 12 mishandles temporaries made inside one.
    std::optional<QString> branchId;
    if (model->selectedBranch)
        branchId = model->selectedBranch->objectId();
    // `false` keeps a representative that was chosen before the start, unlike a branch change,
    // which clears the choice.
    QCoro::Task<> loading = loadRepresentatives(std::move(branchId), false);
    co_await std::move(loading);
}

// The controls are made anew on each call and take their selected value from the members, so
// nothing may be kept only in a control. Their callbacks hold a `QPointer`, as a control may still
// report a choice when the page is going away.
QList<QWidget *> PortfoyPage::sExtraFilters(report::ReportNotifier &)
{
    const QPointer<PortfoyPage> self(this);
    QList<widget::SDropDownModel> segments;
    for (const PortfoyOption &option : segmentOptions())
        segments.append({option.id, option.label});
    auto *segment = new widget::SDropDown(
        segments,
        [self](std::optional<widget::SDropDownModel> chosen) {
            // Clearing this drop-down stores a segment that is set but empty, which differs from
            // the "no value" that `chooseSegment(std::nullopt)` leaves behind.
            if (self)
                self->chooseSegment(chosen ? std::optional<QString>(chosen->objectId)
                                           : std::optional<QString>(QString()));
        },
        m_segment ? QVariant(*m_segment) : QVariant());
    segment->setObjectName(QStringLiteral("portfoySegmentFilter"));

    widget::SParseDropDown::Options options;
    options.selectedItem = m_representative;
    options.emptyLabel = QString();
    auto *representative = new widget::SParseDropDown(
        m_representatives, QStringLiteral("nameSurname"),
        [self](std::optional<core::ServerRecord> chosen) {
            if (self)
                self->chooseRepresentative(std::move(chosen));
        },
        options);
    representative->setObjectName(QStringLiteral("portfoyTemsilciFilter"));
    representative->setFixedWidth(160);

    QList<QWidget *> filters{
        prFilter(QStringLiteral("durum"), segment, "portfoyDurum"),
        prFilter(QStringLiteral("temsilci"), representative, "portfoyTemsilci")};
    // The day filter depends on the segment, so choosing a segment can add or remove this control
    // at the next repaint.
    if (dayFilterShown(m_segment)) {
        QList<widget::SDropDownModel> days;
        for (const PortfoyOption &option : dayOptions())
            days.append({option.id, option.label});
        auto *day = new widget::SDropDown(
            days,
            [self](std::optional<widget::SDropDownModel> chosen) {
                // An empty choice is ignored here, so the earlier day count stays, whereas the
                // segment filter turns an empty choice into a value.
                if (self && chosen)
                    self->chooseDays(chosen->objectId);
            },
            m_days ? QVariant(*m_days) : QVariant());
        day->setObjectName(QStringLiteral("portfoyKalanGunFilter"));
        filters.append(prFilter(QStringLiteral("kalan_gun"), day, "portfoyKalanGun"));
    }
    return filters;
}

QCoro::Task<core::RestResult> PortfoyPage::sOnQuery(report::ReportModelPtr model)
{
    return m_api->portfoy(query(int(model->limit), int(model->skip), model->getBranch()));
}

// Asks for the same list as `sOnQuery` but reads it as a stream into compact rows.
// `PortfoyApi::parameters` turns the shared query into the request's parameters, so paging, branch
// and filters match the normal path.
QCoro::Task<report::CompactReply> PortfoyPage::sOnCompactQuery(report::ReportModelPtr model)
{
    return report::ReportApi().streamReport(
        QStringLiteral("crm/portfoy"), QStringLiteral("list"),
        PortfoyApi::parameters(query(int(model->limit), int(model->skip), model->getBranch())));
}

// Eleven keys in the order of `portfolioRow`; "sure" stands above the `kalanGun` cell.
QList<report::ReportHeaderCell> PortfoyPage::sTableHeader()
{
    return report::headerCells({"temsilci", "musteri_adi", "telefon", "lead_durumu",
                                "lead_kategori", "paket", "bitis_tarihi", "sure", "sube", "segment",
                                "islemler"},
                               true);
}

QList<TableSize> PortfoyPage::sColumnWidths()
{
    return {TableSize(150), TableSize(0, 200), TableSize(130), TableSize(150),
            TableSize(150), TableSize(150),    TableSize(120), TableSize(80),
            TableSize(150), TableSize(120),    TableSize(150)};
}

// Differs from the desktop widths in the name column alone, which has a plain 200 here in place of
// the two-value size.
QList<TableSize> PortfoyPage::sMobileColumnWidths()
{
    return {TableSize(150), TableSize(200), TableSize(130), TableSize(150),
            TableSize(150), TableSize(150), TableSize(120), TableSize(80),
            TableSize(150), TableSize(120), TableSize(150)};
}

QList<CellView> PortfoyPage::sItemCells(const QJsonObject &row)
{
    return portfoycells::portfolioRow(row);
}

// ---- members nobody holds -----------------------------------------------------------------------

TemsilcisizUyeler::TemsilcisizUyeler(widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("temsilcisizUyeler"));
    // No `onBranchChange` is set, because this page has no filter list that depends on the branch.
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("potansiyeller"));
    params.showBranch = true;
    params.showMultiBranch = true;
    params.disableTimeSelect = true;
    m_model = std::make_shared<report::CoreReportModel>(params);
    prPortfolioExport(*m_model, QStringLiteral("potansiyeller"));
    prMount(this, *this, branches);
    reportPage()->onCellPressed(this,
                                [this](const QJsonObject &row, int column) { press(row, column); });
}

// This table lacks the representative and the remaining days, so the positions shift against the
// portfolio: the member moves from 1 to 0 and the action from 10 to 8.
void TemsilcisizUyeler::press(const QJsonObject &row, int column)
{
    if (column == 0)
        openProfile(this, row, "userId", "nameSurname");
    else if (column == 8)
        openLeadOrCreate(this, row, *this);
}

QStringList TemsilcisizUyeler::sAuthorities()
{
    return {QStringLiteral("crm-full"), QStringLiteral("crm-temsilcisizUyeler")};
}

// The page adds no filter of its own, so paging and the branch are all that is sent.
QCoro::Task<core::RestResult> TemsilcisizUyeler::sOnQuery(report::ReportModelPtr model)
{
    return m_api->temsilcisizUyeler(int(model->limit), int(model->skip), model->getBranch());
}

QList<report::ReportHeaderCell> TemsilcisizUyeler::sTableHeader()
{
    return report::headerCells({"musteri_adi", "telefon", "lead_durumu", "lead_kategori", "paket",
                                "bitis_tarihi", "sube", "segment", "islemler"},
                               true);
}

QList<TableSize> TemsilcisizUyeler::sColumnWidths()
{
    return {TableSize(0, 200), TableSize(130), TableSize(150), TableSize(150), TableSize(150),
            TableSize(120),    TableSize(150), TableSize(120), TableSize(150)};
}

QList<TableSize> TemsilcisizUyeler::sMobileColumnWidths()
{
    return {TableSize(200), TableSize(130), TableSize(150), TableSize(150), TableSize(150),
            TableSize(120), TableSize(150), TableSize(120), TableSize(150)};
}

QList<CellView> TemsilcisizUyeler::sItemCells(const QJsonObject &row)
{
    using namespace portfoycells;
    // The cells of `portfolioRow` without `representative` and `kalanGun`, nine in all. They share
    // the builders, so a change to one of those shows in both tables.
    return {member(row),
            plain(row, "gsmNo"),
            leadState(row),
            plain(row, "leadCategory", true),
            plain(row, "paketAdi", true),
            expiry(row),
            plain(row, "branchName"),
            segment(row),
            action(row)};
}

// ---- one representative's customers -------------------------------------------------------------

SatisTemsilcilerindenMusterilerContent::SatisTemsilcilerindenMusterilerContent(
    widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("satisTemsilcilerindenMusteriler"));
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("satis_temsilcilerinden_musteriler"));
    params.showBranch = true;
    params.showMultiBranch = true;
    params.useStandartDate = true;
    params.disableTimeSelect = true;
    params.gelecekTarihSecimi = false;
    m_model = std::make_shared<report::CoreReportModel>(params);
    // The export callback lives in the shared model and may run after the page is gone; the row is
    // then written with an empty representative name.
    const QPointer<SatisTemsilcilerindenMusterilerContent> self(this);
    m_model->setAutoPrinterData(
        [] { return Lang::txt(QStringLiteral("satis_temsilcilerinden_musteriler")); },
        [] {
            return QList<TableSize>{TableSize(130), TableSize(130), TableSize(130),
                                    TableSize(250), TableSize(150), TableSize(50)};
        },
        [] {
            QStringList header;
            for (const char *key :
                 {"kayit_tarihi", "satis_temsilcisi", "telefon", "musteri_adi", "tc", "cinsiyet"})
                header.append(Lang::txt(QLatin1String(key)));
            return header;
        },
        [self](const QJsonObject &row) {
            // The representative's name is handed in from the page, since the one query asked for
            // a single person and the name is not taken from the row.
            return customersExportRow(row, self ? self->listedName() : QString());
        });
    prMount(this, *this, branches);
    reportPage()->onCellPressed(this,
                                [this](const QJsonObject &row, int column) { press(row, column); });
}

void SatisTemsilcilerindenMusterilerContent::chooseRepresentative(
    std::optional<core::ServerRecord> representative)
{
    // `m_chosen` is the filter's value and says nothing yet about the rows on screen.
    // `m_listedFor` names the person those rows belong to and changes in `sOnQuery`.
    m_chosen = std::move(representative);
    rePaint();
}

QString SatisTemsilcilerindenMusterilerContent::listedName() const
{
    return m_listedFor ? m_listedFor->get(QStringLiteral("nameSurname")).toString() : QString();
}

// Column 1 opens the representative, 3 the customer, and 2 copies the phone number. The remaining
// columns leave `id` empty and stop at the check below. The customer's id is `objectId` in these
// rows, not `userId` as in the portfolio.
void SatisTemsilcilerindenMusterilerContent::press(const QJsonObject &row, int column)
{
    QString id;
    QString name;
    if (column == 1) {
        id = prValue(row, "satisTemsilciId");
        name = listedName();
    } else if (column == 3) {
        id = prValue(row, "objectId");
        name = prValue(row, "nameSurname");
    } else if (column == 2) {
        // Read from the row, not from the cell, so the copied number is free of the direction
        // marks the cell text carries.
        const QString phone = prValue(row, "gsmNo");
        if (!phone.isEmpty())
            widget::Template::copy(this, phone);
        return;
    }
    if (id.isEmpty())
        return;
    core::fireAndForget(
        [](QPointer<QWidget> context, QString id, QString name) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, name);
            co_await std::move(opened);
        }(QPointer<QWidget>(this), id, name),
        "satis temsilcisi profile");
}

QStringList SatisTemsilcilerindenMusterilerContent::sAuthorities()
{
    return {QStringLiteral("crm-full"), QStringLiteral("crm-temsilcilerdenMusteriler")};
}

// The list is asked for without a branch, so a branch change does not load it again. On failure
// the filter keeps the list it had.
QCoro::Task<> SatisTemsilcilerindenMusterilerContent::sOnStart(report::ReportModelPtr)
{
    const QPointer<SatisTemsilcilerindenMusterilerContent> self(this);
    auto call = m_provider->loadData();
    const core::RestResult result = co_await std::move(call);
    if (!self || !result.success)
        co_return;
    m_representatives = prRecords(result);
    rePaint();
}

QList<QWidget *> SatisTemsilcilerindenMusterilerContent::sExtraFilters(report::ReportNotifier &)
{
    const QPointer<SatisTemsilcilerindenMusterilerContent> self(this);
    widget::SParseDropDown::Options options;
    options.selectedItem = m_chosen;
    options.emptyLabel = QString();
    auto *drop = new widget::SParseDropDown(
        m_representatives, QStringLiteral("nameSurname"),
        [self](std::optional<core::ServerRecord> chosen) {
            if (self)
                self->chooseRepresentative(std::move(chosen));
        },
        options);
    drop->setObjectName(QStringLiteral("satisTemsilcisiFilter"));
    drop->setFixedWidth(125);
    return {prFilter(QStringLiteral("satis_temsilcisi"), drop, "satisTemsilcisi")};
}

QCoro::Task<core::RestResult>
SatisTemsilcilerindenMusterilerContent::sOnQuery(report::ReportModelPtr model)
{
    // The report needs a representative. Without one no request is sent, the page shows the prompt
    // as a failed result, and the listed name is cleared so that no earlier person stays attached
    // to the table.
    if (!m_chosen) {
        m_listedFor.reset();
        co_return core::RestResult::failure(Lang::txt(QStringLiteral("satis_temsilcisi_secin")));
    }
    // A copy, because the choice can change while the request runs. If A is asked for and B is
    // picked before the answer comes, A's rows are still labelled A; reading `m_chosen` after the
    // await would label them B.
    const core::ServerRecord chosen = *m_chosen;
    const QPointer<SatisTemsilcilerindenMusterilerContent> self(this);
    auto call = m_provider->loadSatiscilardanMusteriler(chosen.objectId(), int(model->limit),
                                                        int(model->skip), model->getBranch());
    core::RestResult result = co_await std::move(call);
    // The rows name the representative they were asked for.
    if (self)
        m_listedFor = chosen;
    co_return result;
}

QList<report::ReportHeaderCell> SatisTemsilcilerindenMusterilerContent::sTableHeader()
{
    return report::headerCells(
        {"kayit_tarihi", "satis_temsilcisi", "telefon", "musteri_adi", "tc", "cinsiyet"}, true);
}

QList<TableSize> SatisTemsilcilerindenMusterilerContent::sColumnWidths()
{
    return {TableSize(130),    TableSize(200), TableSize(130),
            TableSize(0, 250), TableSize(130), TableSize(100)};
}

// The customer column keeps its two-value size on mobile too, unlike the name column of the other
// two tables.
QList<TableSize> SatisTemsilcilerindenMusterilerContent::sMobileColumnWidths()
{
    return {TableSize(130),    TableSize(130), TableSize(130),
            TableSize(0, 250), TableSize(150), TableSize(100)};
}

QList<CellView> SatisTemsilcilerindenMusterilerContent::sItemCells(const QJsonObject &row)
{
    // One timestamp fills two lines of the cell: the date as its text and the time as the grey
    // detail.
    const DateCell date = recordDateCell(row.value(QStringLiteral("createdAt")));
    CellView created = prText(date.date, QFont::Medium);
    created.pixelSize = 12;
    created.detail = date.time;
    created.detailColour = QColor(0x9E, 0x9E, 0x9E);

    // The name is the same in every row, as the rows come from a query for one person;
    // "bilinmiyor" stands in when none is known.
    const QString listed = listedName();
    CellView representative =
        prText(listed.isEmpty() ? Lang::txt(QStringLiteral("bilinmiyor")) : listed, QFont::Medium);
    representative.pixelSize = 14;
    representative.colour = widget::style::scheme().primary;

    CellView phone = prText(prValue(row, "gsmNo"));
    phone.pixelSize = 14;
    prLeftToRight(phone);

    const QString name = prValue(row, "nameSurname");
    CellView customer =
        prText(name.isEmpty() ? Lang::txt(QStringLiteral("bilinmiyor")) : name, QFont::Medium);
    customer.pixelSize = 14;
    customer.colour = widget::style::scheme().primary;

    CellView identity = prText(prValue(row, "vatandaslikNo"));
    identity.pixelSize = 14;

    // Icon and colour have two outcomes, so a value `isWomanValue` turns down gets the male icon
    // and blue. The text is worked out separately by `genderText` from the same field.
    const bool woman = isWomanValue(row.value(QStringLiteral("isWoman")));
    CellView gender = prText(genderText(row.value(QStringLiteral("isWoman"))));
    gender.pixelSize = 14;
    gender.icon = woman ? QStringLiteral("female") : QStringLiteral("male");
    gender.colour = woman ? QColor(0xE9, 0x1E, 0x63) : QColor(0x21, 0x96, 0xF3);
    // `press` relies on this order for positions 1 to 3, and the export header lists the same six
    // columns.
    return {created, representative, phone, customer, identity, gender};
}

// Wraps the report in a plain widget without margins. The wrapper has no parent, so the caller
// owns it, and the report inside is deleted with it through the layout's parenting. A null
// `branches` is fine, as `prMount` falls back to the shared notifier.
QWidget *createSatisTemsilcilerindenMusterilerRapor(widget::BranchNotifier *branches)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("satisTemsilcilerindenMusterilerRapor"));
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new SatisTemsilcilerindenMusterilerContent(branches));
    return page;
}

} // namespace crm
