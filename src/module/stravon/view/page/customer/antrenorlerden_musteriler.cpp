/*
 * Shows customers by coach in a filterable report whose name and coach cells open profiles and
 * whose phone cell copies the number. The constructor sets up the model, export and branch source,
 * mounts the report and puts the delegate on its table; the `s...` hooks then supply headers,
 * filters, queries and cells. The chosen coach and customer type live in `m_coach` and
 * `m_customerType`: the filter callbacks store them and rebuild, `sExtraFilters` shows them again
 * and `sOnQuery` sends them. Cells and presses read the same row JSON through `CoachCustomerRow`.
 */
#include "module/stravon/view/page/customer/antrenorlerden_musteriler.h"

#include "core/async/coroutine_log.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/stravon/stravon_constants.h"
#include "module/stravon/view/page/customer/coach_customer_delegate.h"
#include "report/column/cell_builders.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/model/report_row_model.h"
#include "report/view/report_table_view.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/visible_avatar_store.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QHeaderView>
#include <QLabel>
#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcCoachCustomers, "stravon.stravon.coachcustomers", QtInfoMsg)

namespace stravon {

namespace {

using report::ReportHeaderCell;
using report::TableSize;

QString coachTxt(const char *key)
{
    return core::Lang::txt(QString::fromLatin1(key));
}

} // namespace

AntrenorlerdenMusteriler::AntrenorlerdenMusteriler(QWidget *parent)
    : AntrenorlerdenMusteriler(Seams{}, parent)
{}

AntrenorlerdenMusteriler::AntrenorlerdenMusteriler(Seams seams, QWidget *parent)
    : QWidget(parent)
    , m_customers(seams.customerPath)
    , m_coaches(seams.coachPath)
    , m_noCoachText(coachTxt("antrenor_yok"))
{
    setObjectName(QStringLiteral("antrenorlerdenMusteriler"));
    report::CoreReportModel::Params params;
    params.disableTimeSelect = true;
    params.showBranch = true;
    params.showMultiBranch = true;
    params.gelecekTarihSecimi = false;
    params.reportName = coachTxt("antronorden_musteriler");
    m_model = std::make_shared<report::CoreReportModel>(params);
    // Translated here, once: the export reads the rows on a worker thread.
    const QString title = coachTxt("musteriler_raporu");
    const QStringList headers{QStringLiteral("id"), coachTxt("ad_soyad"), coachTxt("antrenor_adi"),
                              coachTxt("telefon")};
    // Headers and widths pair by position: id 100, name (0, 200), coach 200, phone (0, 150). The
    // export has these four columns, not the five of the screen. The closures hold copies and no
    // `this`, so they do not touch the widget from the worker thread.
    m_model->setAutoPrinterData([title] { return title; },
                                [] {
                                    return QList<TableSize>{TableSize(100), TableSize(0, 200),
                                                            TableSize(200), TableSize(0, 150)};
                                },
                                [headers] { return headers; }, &CoachCustomerRow::printRow);

    // The program's own branch notifier serves unless the seams bring one. The source is set
    // before `mount`, and `installCells` comes after it because it needs the mounted report's
    // table.
    setBranchSource(seams.branches ? seams.branches : branch::branchNotifier());
    mount(this);
    installCells();
}

void AntrenorlerdenMusteriler::installCells()
{
    report::CoreReportPage *page = reportPage();
    report::ReportTableView *table = page->table();
    m_avatars = new widget::VisibleAvatarStore(CoachCustomerDelegate::kPictureSide - 6, this);
    m_avatars->showRowsOf(table, [](const QModelIndex &row) {
        return CoachCustomerDelegate::rowAt(row.siblingAtColumn(CoachCustomerDelegate::Picture))
            .avatarUrl;
    });
    // `setItemDelegate` takes no ownership; the table, as parent, deletes the delegate.
    m_delegate = new CoachCustomerDelegate({m_noCoachText, coachTxt("musteri")}, m_avatars, table);
    table->setItemDelegate(m_delegate);
    table->verticalHeader()->setDefaultSectionSize(CoachCustomerDelegate::kRowHeight);
    // Without mouse tracking the view sends `entered` only while a button is held, and the hand
    // cursor below would not follow the pointer.
    table->setMouseTracking(true);
    connect(table, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (m_delegate->acts(index))
            press(index.data(report::ReportRowModel::RowRole).toJsonObject(), index.column());
    });
    connect(table, &QAbstractItemView::entered, this, [this, table](const QModelIndex &index) {
        // The cursor stays until it is set again, so cells that do nothing have to set the arrow
        // back.
        table->viewport()->setCursor(m_delegate->acts(index) ? Qt::PointingHandCursor
                                                             : Qt::ArrowCursor);
    });
}

void AntrenorlerdenMusteriler::setCustomerType(const QString &type)
{
    m_customerType = type;
    // The filter shows the new choice; the next query sends it.
    build();
}

void AntrenorlerdenMusteriler::setCoach(std::optional<core::ServerRecord> coach)
{
    // No coach clears the filter; `sOnQuery` then sends an empty identifier.
    m_coach = std::move(coach);
    build();
}

// The order picture, branch, name, coach, phone is a contract: both width lists and `sItemCells`
// follow it, and the delegate's column numbers, which `press` switches on, have to match. A new or
// moved column must be changed in all of them.
QList<ReportHeaderCell> AntrenorlerdenMusteriler::sTableHeader()
{
    return {report::alignedHeaderCell("resim", true), report::alignedHeaderCell("sube", true),
            report::alignedHeaderCell("ad_soyad", false),
            report::alignedHeaderCell("antrenor_adi", false),
            report::alignedHeaderCell("telefon", true)};
}

QList<TableSize> AntrenorlerdenMusteriler::sColumnWidths()
{
    return {TableSize(50), TableSize(150), TableSize(0, 200), TableSize(200), TableSize(150)};
}

QList<TableSize> AntrenorlerdenMusteriler::sMobileColumnWidths()
{
    return {TableSize(50), TableSize(100), TableSize(200), TableSize(200), TableSize(150)};
}

QStringList AntrenorlerdenMusteriler::sAuthorities()
{
    // With the module's name in front the keys are "stravon-full" and
    // "stravon-antrenorlerdenMusteriler".
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + u'-' + kCoachCustomersPermission};
}

QCoro::Task<> AntrenorlerdenMusteriler::sOnStart(report::ReportModelPtr)
{
    // The page can be closed while the server answers; the guard is null then, so it has to be
    // tested after the wait before a member is used.
    QPointer<AntrenorlerdenMusteriler> self(this);
    QCoro::Task<core::RestResult> asked = m_coaches.getCoachList();
    const core::RestResult result = co_await std::move(asked);
    if (!self)
        co_return;
    if (!result.success) {
        // The report runs for every coach; the drop-down keeps its empty choice alone.
        core::logInfo(lcCoachCustomers).noquote()
            << "[AntrenorlerdenMusteriler] coach list failed:" << result.messageOr(QString());
        co_return;
    }
    result.dumpResult();
    m_coachChoices = result.items;
    core::logDebug(lcCoachCustomers).noquote()
        << "[AntrenorlerdenMusteriler] coaches:" << m_coachChoices.size();
    build();
}

// Makes new drop-downs at each call, so the current choices are put back from `m_coach` and
// `m_customerType`. The callbacks hold a guarded pointer, so a choice arriving after the page is
// gone is dropped.
QList<QWidget *> AntrenorlerdenMusteriler::sExtraFilters(report::ReportNotifier &)
{
    QPointer<AntrenorlerdenMusteriler> self(this);
    widget::SParseDropDownOptions coachOptions;
    coachOptions.selectedItem = m_coach;
    auto *coaches = new widget::SParseDropDown(
        m_coachChoices, QStringLiteral("nameSurname"),
        [self](std::optional<core::ServerRecord> chosen) {
            if (self)
                self->setCoach(std::move(chosen));
        },
        coachOptions);
    coaches->setObjectName(QStringLiteral("coachFilter"));

    const QList<widget::SDropDownModel> types{
        {QStringLiteral("all"), coachTxt("tumu")},
        {QStringLiteral("musteri"), coachTxt("musteri")},
        {QStringLiteral("potansiyel"), coachTxt("potansiyel")},
    };
    widget::SDropDownOptions typeOptions;
    typeOptions.isExpanded = true;
    auto *type = new widget::SDropDown(
        types,
        [self](std::optional<widget::SDropDownModel> chosen) {
            // The customer type has no empty state, so an empty choice is ignored, while an empty
            // coach choice above is passed on and clears the filter.
            if (self && chosen)
                self->setCustomerType(chosen->objectId);
        },
        QVariant(m_customerType), typeOptions);
    type->setObjectName(QStringLiteral("customerTypeFilter"));
    // Of the height of the framework's own filters.
    return {report::labelledFilter(QStringLiteral("antrenorler"), coaches,
                                   {.width = 220, .panelHeight = true}),
            report::labelledFilter(QStringLiteral("musteri_tipi"), type,
                                   {.width = 160, .panelHeight = true})};
}

QCoro::Task<core::RestResult> AntrenorlerdenMusteriler::sOnQuery(report::ReportModelPtr model)
{
    return m_customers.getAntronorlerdenMusteriler(model->getBranch(),
                                                   m_coach ? m_coach->objectId() : QString(),
                                                   m_customerType, model->limit, model->skip);
}

QList<report::CellView> AntrenorlerdenMusteriler::sItemCells(const QJsonObject &json)
{
    // What the table's roles (and a screen reader) give; the delegate paints the cells.
    const CoachCustomerRow row = CoachCustomerRow::read(json);
    report::CellView picture;
    picture.kind = report::CellKind::Avatar;
    picture.avatar = {row.avatarUrl, row.nameSurname, row.isWoman};
    // In the order of `sTableHeader`. An empty coach name becomes the no-coach text, and a phone
    // that `copiesPhone` refuses becomes "-", which `press` will not copy.
    return {picture, report::textCell(row.branchName), report::textCell(row.nameSurname),
            report::textCell(row.coachName.isEmpty() ? m_noCoachText : row.coachName),
            report::textCell(row.copiesPhone() ? row.phone : QStringLiteral("-"))};
}

void AntrenorlerdenMusteriler::press(const QJsonObject &json, int column)
{
    const CoachCustomerRow row = CoachCustomerRow::read(json);
    switch (column) {
    case CoachCustomerDelegate::Name:
        if (row.opensMember())
            core::fireAndForget(openProfile(row.objectId, row.nameSurname), "open member");
        break;
    case CoachCustomerDelegate::Coach:
        // A coach's name without an identifier has no profile to open: the press is ignored.
        if (row.opensCoach(m_noCoachText))
            core::fireAndForget(openProfile(row.coachId, row.coachName), "open coach");
        break;
    case CoachCustomerDelegate::Phone:
        if (row.copiesPhone())
            widget::Template::copy(this, row.phone);
        break;
    // The picture and branch cells do nothing.
    default:
        break;
    }
}

// Both texts are taken by value: the row in `press` is gone once the call has been started, while
// this coroutine still waits for the profile.
QCoro::Task<> AntrenorlerdenMusteriler::openProfile(QString userId, QString title)
{
    // Nothing of the page is used once the profile is open: it may close meanwhile.
    QCoro::Task<QVariant> opened = core::Manager::openProfilePage(this, userId, title);
    co_await std::move(opened);
}

} // namespace stravon
