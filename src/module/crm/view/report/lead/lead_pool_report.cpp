/*
 * Shows the member pool of the chosen branches as a table with a status filter and two day
 * filters. A choice is stored by its choose method, which then calls changed(); sOnQuery gathers
 * the choices through filtersFor and sends them with the model's limit and skip.
 * poolFilterVisibility decides both which day filters sExtraFilters shows and which ones the query
 * marks as sent, so the two stay in step. Header, widths, cells and the column numbers that press
 * switches on all follow one order, that of PoolColumn.
 */
#include "module/crm/view/report/lead/lead_pool_report.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/text/turkish_text.h"
#include "module/branch/public/branch_state.h"
#include "module/crm/view/page/lead/yeni_mevcut_lead.h"
#include "module/crm/view/report/lead/lead_report_columns.h"
#include "module/crm/view/report/lead/lead_report_frame.h"
#include "report/column/cell_builders.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/model/core_report_model.h"
#include "report/model/value_text.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/style/style.h"

#include <QPointer>

namespace crm {

namespace {

using core::Lang;
using report::CellView;
using report::TableSize;

// The order is a contract: sTableHeader, both width lists and sItemCells give ten entries in this
// order, and press compares the pressed column with these numbers. A column added in one place
// only shifts the rest, and a press on column 9 would no longer mean the new lead.
enum PoolColumn {
    representative,
    member,
    phone,
    package,
    remaining,
    passed,
    expiry,
    branchName,
    segment,
    newLead
};

CellView lpText(const QString &text, bool centred = true)
{
    CellView view = report::textCell(text, centred);
    view.pixelSize = 13;
    return view;
}

QString lpValue(const QJsonObject &row, const char *key)
{
    return leadReportText(row.value(QLatin1String(key)));
}

// Used by the table and by printRow, so a missing expiry date reads as "-" in both.
QString lpDate(const QJsonObject &row)
{
    const QString text =
        report::dateOrEmpty(row.value(QStringLiteral("expiryDate")), QStringLiteral("dd-MM-yyyy"));
    return text.isEmpty() ? QStringLiteral("-") : text;
}

} // namespace

// An empty segment, meaning no status chosen, shows both filters. "azalan" leaves only the
// remaining days, "pasif" only the passed days, and "potansiyel" neither. The comparison is exact,
// as the callers pass ids from `m_statuses`.
PoolFilterVisibility poolFilterVisibility(const QString &segment)
{
    return {.remainingDays = segment != u"pasif" && segment != u"potansiyel",
            .passedDays = segment != u"azalan" && segment != u"potansiyel"};
}

// Lower-cases first, so "AZALAN" and "azalan" get the same orange. "pasif", an empty text and an
// unknown segment share the grey at the end.
QColor poolSegmentColour(const QString &segment)
{
    const QString lower = segment.toLower();
    if (lower == u"azalan")
        return QColor(0xFF9800);
    if (lower == u"potansiyel")
        return QColor(0x2196F3);
    if (lower == u"yeni")
        return QColor(0x4CAF50);
    return QColor(0x9E9E9E);
}

LeadMusteriHavuzuRapor::LeadMusteriHavuzuRapor(widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LeadMusteriHavuzuRapor"));
    // The first entry has an empty id, which filtersFor reads as no status at all.
    m_statuses = {{QString(), QString()},
                  {QStringLiteral("azalan"), Lang::txt(QStringLiteral("azalan"))},
                  {QStringLiteral("potansiyel"), Lang::txt(QStringLiteral("potansiyel"))},
                  {QStringLiteral("pasif"), Lang::txt(QStringLiteral("pasif"))}};
    const QString left = Lang::txt(QStringLiteral("gun_alti"));
    const QString ago = Lang::txt(QStringLiteral("gun_once"));
    // Only the passed days get an entry for all, with an empty id. So day N stands at index N in
    // `m_passed` but at N - 1 in `m_remaining`, which sOnStart relies on.
    m_passed.append({QString(), Lang::txt(QStringLiteral("hepsi"))});
    for (int day = 1; day <= 365; ++day) {
        m_remaining.append({QString::number(day), QString::number(day) + u' ' + left});
        m_passed.append({QString::number(day), QString::number(day) + u' ' + ago});
    }
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("musteri_havuzu"));
    params.showBranch = true;
    params.showMultiBranch = true;
    params.disableTimeSelect = true;
    m_model = std::make_shared<report::CoreReportModel>(params);
    // The printed table has seven columns of its own: the widths and headers given here and the
    // texts from printRow must keep the same count and order.
    m_model->setAutoPrinterData(
        [] { return Lang::txt(QStringLiteral("musteri_havuzu")); },
        [] {
            return QList<TableSize>{TableSize(200), TableSize(120), TableSize(150), TableSize(120),
                                    TableSize(150), TableSize(100), TableSize(120)};
        },
        [] {
            QStringList headers;
            for (const char *key :
                 {"musteri_adi", "telefon", "paket", "bitis_tarihi", "sube", "durum", "islemler"})
                headers.append(Lang::txt(QLatin1String(key)));
            return headers;
        },
        [this](const QJsonObject &row) { return printRow(row); });
    setBranchSource(branches ? branches : branch::branchNotifier());
    mount(this);
    reportPage()->onCellPressed(this,
                                [this](const QJsonObject &row, int column) { press(row, column); });
}

// Leaves out the representative and both day counts. The last text is empty because the print has
// a column for the actions but nothing to put in it.
QStringList LeadMusteriHavuzuRapor::printRow(const QJsonObject &row) const
{
    return {lpValue(row, "nameSurname"),
            lpValue(row, "gsmNo"),
            lpValue(row, "paketAdi"),
            lpDate(row),
            lpValue(row, "branchName"),
            lpValue(row, "segmentTipi"),
            QString()};
}

void LeadMusteriHavuzuRapor::changed()
{
    // The day filters follow the status.
    leadReportChoiceMade(this, *this);
}

// The choice is stored before changed(), so whatever that sets off reads the new one. The day
// choices are left as they are and show again once a status that offers them is chosen.
void LeadMusteriHavuzuRapor::chooseStatus(std::optional<widget::SDropDownModel> status)
{
    m_status = std::move(status);
    changed();
}

void LeadMusteriHavuzuRapor::chooseRemainingDays(std::optional<widget::SDropDownModel> entry)
{
    m_remainingDays = std::move(entry);
    changed();
}

void LeadMusteriHavuzuRapor::choosePassedDays(std::optional<widget::SDropDownModel> entry)
{
    m_passedDays = std::move(entry);
    changed();
}

// An unset status and the empty first entry are treated alike: `durum` stays unset. The day values
// are filled in even when their filter is hidden, and the send flags tell the difference. With
// "pasif" chosen, `gun` can still hold "30" while `sendGun` is false.
LeadReportFilters LeadMusteriHavuzuRapor::filtersFor(const report::ReportModelPtr &model) const
{
    LeadReportFilters filters;
    filters.limit = model->limit;
    filters.skip = model->skip;
    filters.branch = model->getBranch();
    const QString status = m_status ? m_status->objectId : QString();
    if (!status.isEmpty())
        filters.durum = status;
    const PoolFilterVisibility shown = poolFilterVisibility(status);
    filters.sendGun = shown.remainingDays;
    filters.sendPasifGun = shown.passedDays;
    if (m_remainingDays)
        filters.gun = m_remainingDays->objectId;
    if (m_passedDays)
        filters.pasifGun = m_passedDays->objectId;
    return filters;
}

QStringList LeadMusteriHavuzuRapor::sAuthorities()
{
    return {QStringLiteral("crm-full"), QStringLiteral("crm-musteriHavuzu")};
}

QCoro::Task<> LeadMusteriHavuzuRapor::sOnStart(report::ReportModelPtr)
{
    // Index 29 is day 30, as this list starts at day 1; the passed days start at the entry for
    // all. The status is not touched here.
    m_remainingDays = m_remaining.at(29);
    m_passedDays = m_passed.first();
    // The filters show the choices once the report stands.
    QMetaObject::invokeMethod(
        this, [this] { build(); }, Qt::QueuedConnection);
    co_return;
}

QList<QWidget *> LeadMusteriHavuzuRapor::sExtraFilters(report::ReportNotifier &)
{
    // The callbacks hold a guarded pointer, so a choice reported after the report is gone does
    // nothing.
    const QPointer<LeadMusteriHavuzuRapor> self(this);
    const auto drop = [](const QList<widget::SDropDownModel> &items,
                         const std::optional<widget::SDropDownModel> &selected,
                         widget::SDropDown::OnChange onChange) {
        return new widget::SDropDown(items, std::move(onChange),
                                     selected ? QVariant(selected->objectId) : QVariant());
    };
    QList<QWidget *> filters;
    filters.append(report::labelledFilter(QStringLiteral("durum"),
                                          drop(m_statuses, m_status, [self](auto chosen) {
                                              if (self)
                                                  self->chooseStatus(std::move(chosen));
                                          })));
    // Worked out from the current status on each call. A hidden filter is simply not made, while
    // its last choice stays in the member.
    const PoolFilterVisibility shown =
        poolFilterVisibility(m_status ? m_status->objectId : QString());
    if (shown.remainingDays) {
        filters.append(report::labelledFilter(
            QStringLiteral("kalan_gun"), drop(m_remaining, m_remainingDays, [self](auto chosen) {
                if (self)
                    self->chooseRemainingDays(std::move(chosen));
            })));
    }
    if (shown.passedDays) {
        filters.append(report::labelledFilter(QStringLiteral("gecen_gun"),
                                              drop(m_passed, m_passedDays, [self](auto chosen) {
                                                  if (self)
                                                      self->choosePassedDays(std::move(chosen));
                                              })));
    }
    return filters;
}

QCoro::Task<core::RestResult> LeadMusteriHavuzuRapor::sOnQuery(report::ReportModelPtr model)
{
    return m_api.musteriHavuzu(filtersFor(model));
}

QList<report::ReportHeaderCell> LeadMusteriHavuzuRapor::sTableHeader()
{
    QList<report::ReportHeaderCell> cells;
    for (const char *key : {"temsilci", "musteri_adi", "telefon", "paket", "kalan_gun", "gecen_gun",
                            "bitis_tarihi", "sube", "durum", "islemler"})
        cells.append({.text = Lang::txt(QLatin1String(key)), .centred = true});
    return cells;
}

QList<report::TableSize> LeadMusteriHavuzuRapor::sColumnWidths()
{
    return {TableSize(200), TableSize(0, 200), TableSize(140), TableSize(180), TableSize(140),
            TableSize(120), TableSize(100),    TableSize(180), TableSize(120), TableSize(150)};
}

QList<report::TableSize> LeadMusteriHavuzuRapor::sMobileColumnWidths()
{
    return {TableSize(200), TableSize(200), TableSize(120), TableSize(150), TableSize(120),
            TableSize(120), TableSize(100), TableSize(150), TableSize(100), TableSize(130)};
}

QList<report::CellView> LeadMusteriHavuzuRapor::sItemCells(const QJsonObject &row)
{
    QList<CellView> cells;
    const QString representativeName = row.value(QStringLiteral("temcilsiadi")).toString();
    // This is the one text cell that is not centred, and a missing name leaves a blank in it.
    cells.append(
        lpText(representativeName.isEmpty() ? QStringLiteral(" ") : representativeName, false));
    CellView member;
    const QString name = row.value(QStringLiteral("nameSurname")).toString();
    member.kind = report::CellKind::Avatar;
    member.avatar.nameSurname = name.isEmpty() ? Lang::txt(QStringLiteral("bilinmiyor")) : name;
    member.colour = widget::style::scheme().primary;
    cells.append(member);
    CellView phone = lpText(lpValue(row, "gsmNo"));
    // Keeps the digits in reading order when the interface runs right to left.
    phone.leftToRight = true;
    cells.append(phone);
    CellView package = lpText(lpValue(row, "paketAdi"));
    package.weight = 500;
    cells.append(package);
    cells.append(lpText(lpValue(row, "kalanGun")));
    cells.append(lpText(lpValue(row, "pasifGecenGun")));
    cells.append(lpText(lpDate(row)));
    cells.append(lpText(lpValue(row, "branchName")));
    const QString segmentText = row.value(QStringLiteral("segmentTipi")).toString();
    // The label is upper-cased for show, while the colour is picked from the row's own text, so
    // changing the label does not change the colour.
    CellView badge = lpText(segmentText.isEmpty() ? QStringLiteral("-")
                                                  : core::TurkishText::toUpper(segmentText));
    badge.badge = true;
    badge.colour = poolSegmentColour(segmentText);
    badge.pixelSize = 12;
    badge.weight = 500;
    cells.append(badge);
    // A row that names no member offers no new lead: one would be made for nobody.
    const bool hasMember = !row.value(QStringLiteral("userId")).toString().isEmpty();
    // press tests the same `userId`, so a cell showing "-" does nothing when pressed.
    CellView action =
        lpText(hasMember ? Lang::txt(QStringLiteral("yeni_lead")) : QStringLiteral("-"));
    if (hasMember) {
        action.colour = widget::style::scheme().primary;
        action.weight = 600;
    }
    cells.append(action);
    return cells;
}

// Three columns react, each by its own id: the representative by `temsilciId`, the member by
// `objectId` and the new lead by `userId`. A row without that id ignores the press.
void LeadMusteriHavuzuRapor::press(const QJsonObject &row, int column)
{
    const QPointer<LeadMusteriHavuzuRapor> self(this);
    const auto profile = [self](QString id, std::optional<QString> title) {
        // The coroutine takes its data as parameters because its frame keeps those, whereas
        // captures would end with the temporary lambda.
        core::fireAndForget(
            [](QPointer<LeadMusteriHavuzuRapor> page, QString id,
               std::optional<QString> title) -> QCoro::Task<> {
                if (!page)
                    co_return;
                QCoro::Task<QVariant> opened = core::Manager::openProfilePage(page, id, title);
                co_await std::move(opened);
            }(self, std::move(id), std::move(title)),
            "pool profile");
    };
    switch (column) {
    case representative: {
        const QString id = row.value(QStringLiteral("temsilciId")).toString();
        if (!id.isEmpty())
            profile(id, std::nullopt);
        return;
    }
    case member: {
        const QString id = row.value(QStringLiteral("objectId")).toString();
        if (!id.isEmpty())
            profile(id, row.value(QStringLiteral("nameSurname")).toString());
        return;
    }
    case newLead: {
        const QString id = row.value(QStringLiteral("userId")).toString();
        if (id.isEmpty())
            return;
        core::fireAndForget(
            [](QPointer<LeadMusteriHavuzuRapor> page, QString id) -> QCoro::Task<> {
                // Checked before the form is created, so none is made for a report that is gone.
                if (!page)
                    co_return;
                QCoro::Task<QVariant> opened =
                    core::Manager::openExtrenalPage(new YeniMevcutLead(id), page);
                co_await std::move(opened);
                // The report may have been closed while the form was open. It is refreshed
                // whatever the form returned, as the result is not looked at.
                if (page)
                    page->refresh();
            }(self, id),
            "pool new lead");
        return;
    }
    default:
        return;
    }
}

} // namespace crm
