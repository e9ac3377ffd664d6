/*
 * Runs the lead reports through one widget: a shape chosen by kind says which filters, dates and
 * authority apply, and the column list says what is shown. The constructor sets up the model and
 * mounts the page, and `sOnStart` then loads the filter lists for the branch. A choice in a filter
 * is stored in a member first and then leads to a queued rebuild and refresh, after which
 * `filtersFor` turns the model and the stored choices into the query. A press looks up its
 * column's action, opens a page and refreshes the report once that page closes. The widget can be
 * destroyed during any of these waits, so the coroutines hold it by `QPointer` and test it again
 * after each one.
 */
#include "module/crm/view/report/lead/lead_report_frame.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/crm/model/crm_home_rules.h"
#include "module/crm/model/lead/lead_rules.h"
#include "module/crm/view/page/lead/lead_detail_page.h"
#include "module/crm/view/report/lead/lead_activity_dialog.h"
#include "page/message_dialog.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/model/core_report_model.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QPointer>

namespace crm {

namespace {

using core::Lang;

// Keeps "nothing chosen" as `nullopt`, apart from a record whose identifier is empty.
std::optional<QString> lfId(const std::optional<core::ServerRecord> &record)
{
    if (!record)
        return std::nullopt;
    return record->objectId();
}

//! The 32 activity types the type filter offers, in the reports' order.
const QStringList &lfActivityTypes()
{
    // Built once, at the first call. The keys are also what the query sends as the type, so they
    // must stay as the server writes them; only their labels are translated.
    static const QStringList types{QStringLiteral("note"),
                                   QStringLiteral("call_in"),
                                   QStringLiteral("call_out"),
                                   QStringLiteral("social_media"),
                                   QStringLiteral("sms"),
                                   QStringLiteral("email"),
                                   QStringLiteral("whatsapp"),
                                   QStringLiteral("meeting"),
                                   QStringLiteral("appointment"),
                                   QStringLiteral("visit"),
                                   QStringLiteral("follow_up"),
                                   QStringLiteral("trial"),
                                   QStringLiteral("status_change"),
                                   QStringLiteral("category_change"),
                                   QStringLiteral("priority_change"),
                                   QStringLiteral("owner_change"),
                                   QStringLiteral("assignment"),
                                   QStringLiteral("converted"),
                                   QStringLiteral("lead_deleted"),
                                   QStringLiteral("task_created"),
                                   QStringLiteral("task_completed"),
                                   QStringLiteral("task_canceled"),
                                   QStringLiteral("task_updated"),
                                   QStringLiteral("lead_created"),
                                   QStringLiteral("lead_merged"),
                                   QStringLiteral("form_created"),
                                   QStringLiteral("form_submitted"),
                                   QStringLiteral("auto_status"),
                                   QStringLiteral("auto_assign"),
                                   QStringLiteral("imported"),
                                   QStringLiteral("duplicate_found"),
                                   QStringLiteral("converted_order_updated")};
    return types;
}

} // namespace

// A case sets only what differs from the defaults of `LeadReportShape`. The constructor, the
// filters and the query all read the result, so a flag set here acts in several places at once.
LeadReportShape leadReportSpec(LeadReportKind kind)
{
    LeadReportShape shape;
    shape.kind = kind;
    switch (kind) {
    case LeadReportKind::activeLeads:
        shape.pageName = QStringLiteral("AktifLeadReport");
        shape.reportNameKey = QStringLiteral("aktif_leadler");
        shape.authorityKey = QStringLiteral("crm-aktifLeadler");
        break;
    case LeadReportKind::unassignedLeads:
        shape.pageName = QStringLiteral("AtanmamisLeadReport");
        shape.reportNameKey = QStringLiteral("atanmamis_leadler");
        shape.authorityKey = QStringLiteral("crm-atanmamisLeadler");
        // Besides hiding the filter, this keeps the staff list from being stored and the
        // representative out of the query.
        shape.representativeFilter = false;
        break;
    case LeadReportKind::tasks:
        shape.pageName = QStringLiteral("LeadTaskReport");
        shape.reportNameKey = QStringLiteral("gorevler");
        shape.authorityKey = QStringLiteral("crm-gorevler");
        // `dated` opens the time choice in the model and lets `filtersFor` send the start and end
        // dates; without it neither happens.
        shape.dated = true;
        break;
    case LeadReportKind::overdueTasks:
        shape.pageName = QStringLiteral("LeadOverDueTaskReport");
        // The overdue report prints and names its files as the tasks report does.
        shape.reportNameKey = QStringLiteral("gorevler");
        shape.authorityKey = QStringLiteral("crm-overDueGorevler");
        break;
    case LeadReportKind::pipeline:
    // The two share the name, authority, filters and date rules. They differ in the page name, in
    // the columns, and in the compact query that only the pipeline has.
    case LeadReportKind::interactions:
        shape.pageName = kind == LeadReportKind::pipeline
                             ? QStringLiteral("LeadPipilneReport")
                             : QStringLiteral("LeadTemsilciEtkilesimReport");
        shape.reportNameKey = QStringLiteral("lead_activity_pipline");
        shape.authorityKey = QStringLiteral("crm-leadPipline");
        shape.activityTypeFilter = true;
        shape.dated = true;
        shape.futureDates = false;
        break;
    case LeadReportKind::newLeads:
        shape.pageName = QStringLiteral("YeniLeadReport");
        shape.reportNameKey = QStringLiteral("yeni_leadler");
        shape.authorityKey = QStringLiteral("crm-yeniLeadler");
        break;
    case LeadReportKind::wonLeads:
        shape.pageName = QStringLiteral("WonLeadReport");
        shape.reportNameKey = QStringLiteral("kazanilan_leadler");
        shape.authorityKey = QStringLiteral("crm-kazanilanLeadler");
        shape.dated = true;
        shape.futureDates = false;
        break;
    case LeadReportKind::lostLeads:
        // No date choice: the query carries both date keys without a value.
        shape.pageName = QStringLiteral("LostLeadReport");
        shape.reportNameKey = QStringLiteral("kayip_leadler");
        shape.authorityKey = QStringLiteral("crm-kaybedilenLeadler");
        break;
    case LeadReportKind::removedLeads:
        shape.pageName = QStringLiteral("RemovedLeadReport");
        shape.reportNameKey = QStringLiteral("silinmis_leadler");
        shape.authorityKey = QStringLiteral("crm-removedLeads");
        // The representative filter appears here only once a branch is selected; see the condition
        // in `sExtraFilters`.
        shape.representativeNeedsBranch = true;
        break;
    // No shape is set for the target pool, which has a page of its own: only the kind is filled
    // in.
    case LeadReportKind::targetPool:
        break;
    }
    return shape;
}

// `m_columns` is made from `m_shape.kind`, and members are initialised in the order the class
// declares them, so `m_shape` must stay declared before `m_columns`. The `shape` parameter is
// moved from and must not be read in the body.
LeadReportFrame::LeadReportFrame(LeadReportShape shape, widget::BranchNotifier *branches,
                                 QWidget *parent)
    : QWidget(parent)
    , m_shape(std::move(shape))
    , m_columns(leadReportColumns(m_shape.kind))
{
    setObjectName(m_shape.pageName);
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(m_shape.reportNameKey);
    // The flag is turned round: a dated shape leaves the time choice enabled.
    params.disableTimeSelect = !m_shape.dated;
    params.gelecekTarihSecimi = m_shape.futureDates;
    params.showMultiBranch = false;
    params.branchAlwaysFirst = true;
    const QPointer<LeadReportFrame> self(this);
    // The model is shared and holds this callback, so the callback takes a guarded pointer and not
    // the widget itself.
    params.onBranchChange = [self] {
        if (!self)
            return;
        // The coroutine lambda captures nothing and takes the frame as a parameter. Parameters are
        // copied into the coroutine's state, while captures belong to the lambda object, which is
        // gone by the time the wait ends.
        core::fireAndForget(
            [](QPointer<LeadReportFrame> frame) -> QCoro::Task<> {
                if (!frame)
                    co_return;
                const std::optional<QString> branch = lfId(frame->m_model->selectedBranch);
                // The lists must be in before `build()` makes the filter controls from them, and
                // the widget may have gone during the wait, hence the second test.
                co_await frame->initBranch(branch);
                if (frame)
                    frame->build();
            }(self),
            "lead report branch");
    };
    m_model = std::make_shared<report::CoreReportModel>(params);
    // Widths, headers and exported rows all walk `m_columns` in the same order, which keeps a
    // printed value under its own header. The lambdas read the columns when the printout asks, not
    // now.
    m_model->setAutoPrinterData([key = m_shape.reportNameKey] { return Lang::txt(key); },
                                [this] { return sColumnWidths(); },
                                [this] {
                                    QStringList headers;
                                    for (const report::ReportHeaderCell &cell : sTableHeader())
                                        headers.append(cell.text);
                                    return headers;
                                },
                                [this](const QJsonObject &row) { return exportRow(row); });
    // Without a notifier from the caller the report follows the one of the branch module.
    setBranchSource(branches ? branches : branch::branchNotifier());
    mount(this);
    // The column number of a press is used as an index into `m_columns`, so the cells must keep a
    // one-to-one match with that list.
    reportPage()->onCellPressed(this,
                                [this](const QJsonObject &row, int column) { press(row, column); });
}

// `nullopt` clears the choice. The member is set before `changed()`, because the refresh that
// follows reads it through `filtersFor`.
void LeadReportFrame::chooseRepresentative(std::optional<core::ServerRecord> representative)
{
    m_representative = std::move(representative);
    changed();
}

void LeadReportFrame::chooseCategory(std::optional<core::ServerRecord> category)
{
    m_category = std::move(category);
    changed();
}

void LeadReportFrame::chooseSource(std::optional<core::ServerRecord> source)
{
    m_source = std::move(source);
    changed();
}

void LeadReportFrame::chooseActivityType(std::optional<QString> type)
{
    m_activityType = std::move(type);
    changed();
}

void leadReportChoiceMade(QWidget *page, report::Report &report)
{
    // Queued, so the drop-down that reported the choice can finish its callback before `build()`
    // replaces the filter controls. `page` is the context object: if it is destroyed first, the
    // call is dropped. `report` is held by reference and must therefore live as long as `page`.
    QMetaObject::invokeMethod(
        page,
        [&report] {
            // The live page takes the newest filter controls.
            report.build();
            // Comes after the choice has been stored, so the new query already carries it.
            report.refresh();
        },
        Qt::QueuedConnection);
}

void LeadReportFrame::changed()
{
    leadReportChoiceMade(this, *this);
}

QCoro::Task<> LeadReportFrame::initBranch(std::optional<QString> branchId)
{
    const QPointer<LeadReportFrame> self(this);
    // Each call takes a new number, which makes earlier calls stale. If the user goes from branch
    // A to branch B and the reply for A comes last, it is dropped and the lists of B stay.
    const quint64 request = m_listRequests.next();
    LeadApi *api = &m_leadApi;
    // The call and the API pointer are copied into locals for the lambda to capture.
    // `m_listsCall`, when set, takes the place of the API request.
    const ListsCall call = m_listsCall;
    auto task = core::awaitLatestCall(this, m_listRequests, request, [api, call, branchId] {
        return call ? call(branchId) : api->initLeadPano(branchId);
    });
    const core::CallOutcome outcome = co_await std::move(task);
    // Has to come before any member is touched: the widget may be gone, or a newer request may own
    // the lists by now.
    if (!outcome.ownerAlive || !self || !outcome.latest)
        co_return;
    applyLists(outcome.reply());
}

void LeadReportFrame::applyLists(const core::RestResult &result)
{
    if (!result.success) {
        // The lists of another branch would filter this one's leads: they go, and the user
        // learns why the filters are empty.
        core::MessageDialog::show(result);
        // Sources, the chosen source and the activity type stay, as they don't depend on the
        // branch. The chosen representative and category go with their lists, so the next query
        // doesn't filter by a choice the user can no longer see.
        m_lists.representatives.clear();
        m_lists.categories.clear();
        m_representative.reset();
        m_category.reset();
        return;
    }
    const QJsonObject lists = result.result.toObject();
    // A report without the representative filter ignores the staff list even when the reply has
    // one.
    if (m_shape.representativeFilter)
        m_lists.representatives = recordsOf(lists.value(QStringLiteral("staffList")));
    m_lists.categories = recordsOf(lists.value(QStringLiteral("categories")));
    // The choices are checked after the lists have been replaced, since they are to be held
    // against the new branch's records. The helper serves categories as well, despite its name.
    m_category = keptRepresentative(m_category, m_lists.categories);
    if (m_shape.representativeFilter)
        m_representative = keptRepresentative(m_representative, m_lists.representatives);
    // Sources are the club's: loaded once for the page's life.
    if (m_lists.sources.isEmpty())
        m_lists.sources = recordsOf(lists.value(QStringLiteral("sources")));
}

LeadReportFilters LeadReportFrame::filtersFor(const report::ReportModelPtr &model) const
{
    LeadReportFilters filters;
    filters.limit = model->limit;
    filters.skip = model->skip;
    filters.branch = lfId(model->selectedBranch);
    // A filter the shape leaves out is left out of the query too, so it can't narrow the report
    // unseen. The activity type below follows the same rule.
    if (m_shape.representativeFilter)
        filters.ownerId = lfId(m_representative);
    filters.categoryId = lfId(m_category);
    filters.sourceId = lfId(m_source);
    if (m_shape.activityTypeFilter)
        filters.type = m_activityType;
    // The model can hold dates even when the report offers no date choice; an undated report
    // leaves both fields of the filters unset.
    if (m_shape.dated) {
        filters.start = model->startDate;
        filters.end = model->endDate;
    }
    return filters;
}

QList<report::ReportHeaderCell> LeadReportFrame::sTableHeader()
{
    QList<report::ReportHeaderCell> cells;
    for (const LeadReportColumn &column : m_columns) {
        // A single blank marks a column without a title and is passed on untouched. Any other key
        // is translated, so "h_branch" becomes its text.
        cells.append(
            {.text = column.titleKey == u" " ? column.titleKey : Lang::txt(column.titleKey),
             .centred = column.centred});
    }
    return cells;
}

QList<report::TableSize> LeadReportFrame::sColumnWidths()
{
    QList<report::TableSize> widths;
    for (const LeadReportColumn &column : m_columns)
        widths.append(column.width);
    return widths;
}

// One entry per column, as in the wide layout; only the width taken from the column differs.
QList<report::TableSize> LeadReportFrame::sMobileColumnWidths()
{
    QList<report::TableSize> widths;
    for (const LeadReportColumn &column : m_columns)
        widths.append(column.narrowWidth);
    return widths;
}

QList<report::CellView> LeadReportFrame::sItemCells(const QJsonObject &row)
{
    QList<report::CellView> cells;
    cells.reserve(m_columns.size());
    for (const LeadReportColumn &column : m_columns)
        cells.append(column.cell(row));
    return cells;
}

// The printable counterpart of `sItemCells`: it runs each column's `text` instead of its `cell`,
// and a column without printable text adds an empty string, so positions don't shift.
QStringList LeadReportFrame::exportRow(const QJsonObject &row) const
{
    QStringList texts;
    texts.reserve(m_columns.size());
    for (const LeadReportColumn &column : m_columns)
        texts.append(column.text(row));
    return texts;
}

QStringList LeadReportFrame::sAuthorities()
{
    // The general CRM key stands in each report's list, followed by the key of the report's own
    // shape.
    return {QStringLiteral("crm-full"), m_shape.authorityKey};
}

// Waits until the lists are applied or dropped. The build is then queued rather than called, so it
// runs after this coroutine has returned to the event loop, and only if the widget is still there.
QCoro::Task<> LeadReportFrame::sOnStart(report::ReportModelPtr model)
{
    const QPointer<LeadReportFrame> self(this);
    co_await initBranch(lfId(model->selectedBranch));
    // The filters offer the lists once the report stands.
    if (self)
        QMetaObject::invokeMethod(
            self, [self] { self->build(); }, Qt::QueuedConnection);
}

QList<QWidget *> LeadReportFrame::sExtraFilters(report::ReportNotifier &)
{
    // The controls are made anew at each call from the current lists and choices, which is why a
    // changed list or choice shows only after a `build()`.
    QList<QWidget *> filters;
    const QPointer<LeadReportFrame> self(this);
    // This helper captures by reference because it is used only while `sExtraFilters` runs. The
    // drop-down's own callback lives longer and therefore copies `self` and `choose`.
    const auto recordFilter =
        [&](const QString &labelKey, const QList<core::ServerRecord> &items, const QString &field,
            const std::optional<core::ServerRecord> &selected,
            void (LeadReportFrame::*choose)(std::optional<core::ServerRecord>)) {
            widget::SParseDropDown::Options options;
            options.selectedItem = selected;
            auto *drop = new widget::SParseDropDown(
                items, field,
                [self, choose](std::optional<core::ServerRecord> chosen) {
                    // The widget may be gone when the choice arrives. `QPointer` has no `->*`
                    // operator, so the member function is called through the raw pointer.
                    if (self)
                        (self.data()->*choose)(std::move(chosen));
                },
                options);
            filters.append(report::labelledFilter(labelKey, drop, {.width = 160}));
        };
    if (m_shape.activityTypeFilter) {
        QList<widget::SDropDownModel> types;
        // Each entry carries the type key as its identifier and the translated label as its text.
        // The key is what `chooseActivityType` stores and the query sends.
        for (const QString &type : lfActivityTypes())
            types.append({type, leadActivityTypeText(type)});
        widget::SDropDown::Options options;
        // Adds an entry for no type. An empty choice reaches the callback as `nullopt`, which
        // takes the type out of the query.
        options.bosEkle = true;
        options.emptyLabel = Lang::txt(QStringLiteral("hepsi"));
        options.useBorder = false;
        auto *drop = new widget::SDropDown(
            types,
            [self](std::optional<widget::SDropDownModel> chosen) {
                if (self)
                    self->chooseActivityType(chosen ? std::optional<QString>(chosen->objectId)
                                                    : std::nullopt);
            },
            m_activityType ? QVariant(*m_activityType) : QVariant(), options);
        filters.append(
            report::labelledFilter(QStringLiteral("aktivite_tipi"), drop, {.width = 200}));
    }
    // Offered with or without a branch, because the sources are not tied to one.
    recordFilter(QStringLiteral("kaynak"), m_lists.sources, QStringLiteral("name"), m_source,
                 &LeadReportFrame::chooseSource);
    if (m_model->selectedBranch) {
        recordFilter(QStringLiteral("kategori"), m_lists.categories, QStringLiteral("name"),
                     m_category, &LeadReportFrame::chooseCategory);
    }
    // With no branch selected, the removed leads report hides this filter while the other reports
    // that have it still show it. Once a branch is selected, they all do.
    if (m_shape.representativeFilter &&
        (!m_shape.representativeNeedsBranch || m_model->selectedBranch)) {
        recordFilter(QStringLiteral("temsilci"), m_lists.representatives,
                     QStringLiteral("nameSurname"), m_representative,
                     &LeadReportFrame::chooseRepresentative);
    }
    return filters;
}

QCoro::Task<core::RestResult> LeadReportFrame::sOnQuery(report::ReportModelPtr model)
{
    return m_reportApi.query(m_shape.kind, filtersFor(model));
}

bool LeadReportFrame::hasCompactQuery() const
{
    // Only the pipeline takes the compact path; the other kinds are read through `sOnQuery`.
    return m_shape.kind == LeadReportKind::pipeline;
}

QCoro::Task<report::CompactReply> LeadReportFrame::sOnCompactQuery(report::ReportModelPtr model)
{
    // Built before the model is moved away below.
    const LeadReportFilters filters = filtersFor(model);
    // A limit of 0 goes to the streaming request. Any other limit takes the base class's route,
    // called by its qualified name so that it doesn't come back into this override.
    if (filters.limit == 0)
        co_return co_await m_reportApi.streamPipline(filters);
    co_return co_await report::Report::sOnCompactQuery(std::move(model));
}

void LeadReportFrame::press(const QJsonObject &row, int column)
{
    // A press outside the known columns is ignored, which also guards the `at()` below.
    if (column < 0 || column >= m_columns.size())
        return;
    // A missing identifier, or one that isn't a string, comes back empty, and the checks further
    // down then open nothing.
    const auto text = [&row](const char *key) { return row.value(QLatin1String(key)).toString(); };
    switch (m_columns.at(column).action) {
    case LeadRowAction::none:
        return;
    case LeadRowAction::lead:
    case LeadRowAction::leadActivities: {
        const bool activities = m_columns.at(column).action == LeadRowAction::leadActivities;
        // The presence of the key decides, not its content: a row with "leadId" never falls back
        // to "objectId". With "leadId" "L1" and "objectId" "T9" it opens "L1"; with an empty
        // "leadId" it opens nothing.
        const QString lead =
            row.contains(QStringLiteral("leadId")) ? text("leadId") : text("objectId");
        if (lead.isEmpty())
            return;
        const QPointer<LeadReportFrame> self(this);
        // The frame, the identifier and the tab choice are passed as parameters, so the coroutine
        // keeps its own copies while the lead page is open, long after `press` has returned.
        core::fireAndForget(
            [](QPointer<LeadReportFrame> frame, QString lead, bool activities) -> QCoro::Task<> {
                QCoro::Task<QVariant> opened = openLeadDetail(
                    frame, lead, Lang::txt(QStringLiteral("lead")),
                    activities ? std::optional<QString>(QStringLiteral("aktiviteler"))
                               : std::nullopt);
                co_await std::move(opened);
                // The lead may have been changed on its page, so the rows are read again, unless
                // the report was closed in the meantime.
                if (frame)
                    frame->refresh();
            }(self, lead, activities),
            "lead report lead");
        return;
    }
    case LeadRowAction::owner:
        // The identifier decides whether anything opens; the name is only the title, and a row
        // without one gives "-".
        openProfile(text("ownerId"), leadReportText(row.value(QStringLiteral("ownername"))));
        return;
    case LeadRowAction::customer:
        openProfile(text("userId"), leadReportText(row.value(QStringLiteral("customername"))));
        return;
    case LeadRowAction::activities:
        // The dialog is filled from the row itself, with no request here, and the report is not
        // refreshed after it.
        openLeadActivitiesDialog(this, leadRowActivities(row));
        return;
    }
}

// Shared by the representative and customer columns. An empty identifier, as in a row without an
// owner, ends it before any page is opened.
void LeadReportFrame::openProfile(const QString &userId, const QString &title)
{
    if (userId.isEmpty())
        return;
    const QPointer<LeadReportFrame> self(this);
    core::fireAndForget(
        [](QPointer<LeadReportFrame> frame, QString id, QString title) -> QCoro::Task<> {
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(frame, id, title);
            // Resumes when the profile page is done. The guarded pointer is tested afterwards, as
            // the report may have been closed while the profile was open.
            co_await std::move(opened);
            if (frame)
                frame->refresh();
        }(self, userId, title),
        "lead report profile");
}

QWidget *createLeadReport(LeadReportKind kind, widget::BranchNotifier *branches)
{
    // The widget is made without a parent, so the caller owns it until it is placed in one. A null
    // `branches` is allowed, as the constructor then takes the branch module's notifier.
    return new LeadReportFrame(leadReportSpec(kind), branches);
}

} // namespace crm
