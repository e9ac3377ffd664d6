/*
 * Builds two kinds of call report on the shared report page: AramaRaporu for positive, negative or
 * all calls, chosen by AramaReport, and AramaListesiRapor for the calls of one selected group.
 * Each constructor fills a report model with its filters and printer data, mounts the page and
 * connects cell presses; the methods starting with `s` then supply rights, query, headers, widths
 * and cells. Columns are matched by position alone, so the header, both width lists, the cells and
 * the column numbers in press() must change together. The printer data has its own column order,
 * kept in step separately.
 */
#include "module/crm/view/report/arama/arama_reports.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/crm/crm_constants.h"
#include "module/crm/view/page/lead/lead_widgets.h"
#include "module/crm/view/report/takip/takip_report_cells.h"
#include "report/model/core_report_model.h"
#include "report/model/value_text.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace crm {

namespace {

using core::Lang;
using report::TableSize;

// Fills gaps in printed rows and in the called-number cell; name cells on screen use the
// translated `bilinmiyor` instead.
const QString kArDash = QStringLiteral("-");

// What differs between the three AramaRaporu variants: title, permission and the width of the
// details column. On narrow screens detailsNarrowFixed wins when it is set, and detailsNarrowMin
// counts only without it.
struct ArKindLook
{
    const char *titleKey;
    const char *permission;
    int detailsWide;
    std::optional<int> detailsNarrowFixed;
    int detailsNarrowMin;
};

// `tum` leaves the switch and gets the values after it, so the function returns a complete look on
// every path. Its narrow details column is fixed at 250, which is why its minimum of 0 is never
// used.
ArKindLook arLook(AramaReport kind)
{
    switch (kind) {
    case AramaReport::olumlu:
        return {"olumlu_aramalar_raporu", "crm-olumluAramalar", 150, std::nullopt, 150};
    case AramaReport::olumsuz:
        return {"olumsuz_aramalar_raporu", "crm-olumsuzAramalar", 250, std::nullopt, 250};
    case AramaReport::tum:
        break;
    }
    return {"tum_aramalar", "crm-tumAramalar", 300, 250, 0};
}

report::CellView arChip(const QString &text, const QColor &color, const QString &icon = {})
{
    report::CellView view = report::badgeCell(text, color);
    view.bordered = true;
    view.icon = icon;
    view.iconSize = 16;
    view.weight = 600;
    return view;
}

// Builds one titled text box for the details dialog. The icon and the tinted frame appear only
// when `framed`; otherwise `color` and `icon` have no effect. The widgets created without a parent
// get one when their layout is installed in the box.
QWidget *arBox(const QColor &color, const char *icon, const char *titleKey, const QString &text,
               bool framed)
{
    auto *box = new QFrame;
    box->setObjectName(QString::fromLatin1(titleKey) + QStringLiteral("Kutu"));
    if (framed) {
        QColor fill = color;
        fill.setAlphaF(0.1);
        QColor border = color;
        border.setAlphaF(0.3);
        // The selector carries the object name because QLabel is itself a QFrame: a bare `QFrame`
        // rule would also draw the border around the labels inside. The name must therefore be set
        // before this point. HexArgb keeps the alpha of the two tints, which the default colour
        // name would drop.
        box->setStyleSheet(
            QStringLiteral("QFrame#%1{background:%2;border:1px solid %3;"
                           "border-radius:8px;}")
                .arg(box->objectName(), fill.name(QColor::HexArgb), border.name(QColor::HexArgb)));
    }
    auto *column = new QVBoxLayout(box);
    auto *head = new QHBoxLayout;
    if (framed) {
        auto *glyph = new QLabel;
        glyph->setPixmap(tmpl::MaterialIcon::icon(QString::fromLatin1(icon), color).pixmap(18, 18));
        head->addWidget(glyph);
    }
    head->addWidget(widget::textLabel(Lang::txt(QString::fromLatin1(titleKey)), 14, true,
                                      tmpl::getColors().onSurface, box));
    head->addStretch(1);
    column->addLayout(head);
    auto *body = new QLabel(text);
    body->setWordWrap(true);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(body);
    return box;
}

} // namespace

// ---- positive, negative and all calls -----------------------------------------------------------

AramaRaporu::AramaRaporu(AramaReport kind, widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("aramaRaporu"));
    const ArKindLook look = arLook(kind);
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QString::fromLatin1(look.titleKey));
    // The all-calls list is never narrowed by branch: it offers no branch choice.
    params.showBranch = kind != AramaReport::tum;
    params.showMultiBranch = kind != AramaReport::tum;
    params.disableTimeSelect = true;
    m_model = std::make_shared<report::CoreReportModel>(params);
    const QString title = QString::fromLatin1(look.titleKey);
    // The printout has five columns, leaving out the details and the called number shown on
    // screen. Widths, headings and row values are three separate lists that must keep the same
    // order and length. The texts are translated inside the callbacks, so they are looked up when
    // asked for, not when the report is built.
    m_model->setAutoPrinterData(
        [title] { return Lang::txt(title); },
        [] {
            return QList<TableSize>{TableSize(150), TableSize(200), TableSize(150), TableSize(150),
                                    TableSize(200)};
        },
        [] {
            QStringList texts;
            for (const char *key :
                 {"arama_tarihi", "musteri_adi", "arama_turu", "arama_durumu", "arayan"})
                texts.append(Lang::txt(QString::fromLatin1(key)));
            return texts;
        },
        [](const QJsonObject &row) {
            const QString caller = trNested(row, "arayan", "nameSurname");
            return QStringList{
                report::dateTimeOrEmpty(row.value(QStringLiteral("createdAt"))),
                rowText(row, "uname", kArDash),
                aramaCodeText(aramaTuruKeys(), row.value(QStringLiteral("arama_turu"))),
                aramaCodeText(aramaDurumuKeys(), row.value(QStringLiteral("arama_durumu"))),
                caller.isEmpty() ? kArDash : caller};
        });
    trMount(this, *this, branches);
    reportPage()->onCellPressed(this,
                                [this](const QJsonObject &row, int column) { press(row, column); });
}

// The second name follows the report kind, so the positive calls name `crm-olumluAramalar` and the
// full list `crm-tumAramalar`.
QStringList AramaRaporu::sAuthorities()
{
    return {QStringLiteral("crm-full"), QString::fromLatin1(arLook(m_kind).permission)};
}

// Not a coroutine itself: it passes on the task of the matching API call. Only the positive and
// negative queries take a branch, in line with the branch choice that the constructor turns off
// for `tum`.
QCoro::Task<core::RestResult> AramaRaporu::sOnQuery(report::ReportModelPtr model)
{
    const int limit = int(model->limit);
    const int skip = int(model->skip);
    switch (m_kind) {
    case AramaReport::olumlu:
        return m_api->olumluAramalar(model->getBranch(), limit, skip);
    case AramaReport::olumsuz:
        return m_api->olumsuzAramalar(model->getBranch(), limit, skip);
    case AramaReport::tum:
        break;
    }
    return m_api->tumAramalar(limit, skip);
}

QList<report::ReportHeaderCell> AramaRaporu::sTableHeader()
{
    return trHeader({QStringLiteral("arama_tarihi"), QStringLiteral("musteri_adi"),
                     QStringLiteral("arama_turu"), QStringLiteral("arama_durumu"),
                     QStringLiteral("detaylar"), QStringLiteral("arayan"),
                     QStringLiteral("aranan_numara")});
}

// Seven widths in header order. The fifth, for the details, is given as 0 with a second value that
// depends on the kind: 150 for positive, 250 for negative and 300 for all calls.
QList<TableSize> AramaRaporu::sColumnWidths()
{
    return {TableSize(150),
            TableSize(250),
            TableSize(150),
            TableSize(150),
            TableSize(0, arLook(m_kind).detailsWide),
            TableSize(200),
            TableSize(150)};
}

QList<TableSize> AramaRaporu::sMobileColumnWidths()
{
    // The details column takes one of two forms here: all calls give TableSize(250), while
    // positive calls give TableSize(0, 150) and negative ones TableSize(0, 250).
    const ArKindLook look = arLook(m_kind);
    const TableSize details = look.detailsNarrowFixed ? TableSize(*look.detailsNarrowFixed)
                                                      : TableSize(0, look.detailsNarrowMin);
    return {TableSize(150), TableSize(200), TableSize(150), TableSize(150),
            details,        TableSize(180), TableSize(150)};
}

// Returns the seven cells in header order. The details cell gets its colour and tooltip only when
// aramaHasDetails() agrees, the same test press() makes before opening the dialog, so a
// highlighted cell is one that responds. The outcome chip of the negative report goes without its
// icon.
QList<report::CellView> AramaRaporu::sItemCells(const QJsonObject &row)
{
    const QString unknown = Lang::txt(QStringLiteral("bilinmiyor"));
    const QJsonValue type = row.value(QStringLiteral("arama_turu"));
    const QJsonValue outcome = row.value(QStringLiteral("arama_durumu"));
    const OutcomeLook look = aramaDurumuLook(m_kind, outcome);
    report::CellView details = report::textCell(aramaDetailText(row), true);
    details.toolTip = aramaHasDetails(row) ? aramaDetailText(row) : QString();
    if (aramaHasDetails(row))
        details.colour = tmpl::getColors().primary;
    const QString caller = trNested(row, "arayan", "nameSurname");
    report::CellView number = report::textCell(rowText(row, "arananNumara", kArDash), true);
    // Keeps the digits of a phone number in reading order even where the layout runs right to
    // left.
    number.leftToRight = true;
    return {trDateCell(row.value(QStringLiteral("createdAt"))),
            report::linkCell(rowText(row, "uname", unknown)),
            arChip(aramaCodeText(aramaTuruKeys(), type), aramaTuruColor(type)),
            arChip(aramaCodeText(aramaDurumuKeys(), outcome), look.color,
                   m_kind == AramaReport::olumsuz ? QString() : look.icon),
            details,
            report::linkCell(caller.isEmpty() ? unknown : caller),
            number};
}

// Columns count from 0 as in sItemCells(): 1 is the customer, 4 the details and 5 the caller. A
// press on another column, or on details that are empty, does nothing.
void AramaRaporu::press(const QJsonObject &row, int column)
{
    if (column == 1) {
        trOpenProfile(this, rowText(row, "customerId"));
    } else if (column == 5) {
        trOpenProfile(this, trNested(row, "arayan", "objectId"));
    } else if (column == 4 && aramaHasDetails(row)) {
        // The page and the row are passed as parameters, not captured. A coroutine keeps its
        // parameters in its own frame, whereas captures live in the lambda object, a temporary
        // that is gone while the dialog is still open.
        core::fireAndForget(
            [](QPointer<AramaRaporu> page, QJsonObject row) -> QCoro::Task<> {
                if (!page)
                    co_return;
                QCoro::Task<> shown = page->openDetails(row);
                co_await std::move(shown);
            }(QPointer<AramaRaporu>(this), row),
            "crm call details");
    }
}

// Shows the customer's answer and the note of one call, each in a box that is left out when its
// text is empty. The negative report shows plain boxes and no title icon. The texts are read out
// of the row first and copied into the content callback, so it needs neither the row nor the page.
QCoro::Task<> AramaRaporu::openDetails(QJsonObject row)
{
    const bool framed = m_kind != AramaReport::olumsuz;
    const QString answer = report::valueText(row.value(QStringLiteral("customerResult")));
    const QString note = report::valueText(row.value(QStringLiteral("message")));
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("arama_detaylari"));
    if (framed)
        options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("check_circle"), Qt::white);
    options.constraints = QSize(500, 500);
    options.onBottomWidget = [](core::Context where, core::DialogRefresh) -> QWidget * {
        auto *box = new QWidget;
        auto *line = new QHBoxLayout(box);
        auto *close = new QPushButton(Lang::txt(QStringLiteral("kapat")), box);
        close->setObjectName(QStringLiteral("aramaDetayKapat"));
        // A guarded pointer, so a click that arrives after the dialog is gone does nothing.
        const QPointer<QWidget> dialog(where);
        QObject::connect(close, &QPushButton::clicked, box, [dialog] {
            if (dialog)
                closeLeadDialog(dialog);
        });
        line->addStretch(1);
        line->addWidget(close);
        return box;
    };
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [framed, answer, note](core::Context, core::DialogRefresh) -> QWidget * {
            auto *box = new QWidget;
            box->setObjectName(QStringLiteral("aramaDetaylari"));
            auto *column = new QVBoxLayout(box);
            if (!answer.isEmpty())
                column->addWidget(
                    arBox(QColor(0xFF4CAF50), "person", "musteri_sonucu", answer, framed));
            if (!note.isEmpty())
                column->addWidget(arBox(QColor(0xFF2196F3), "message", "mesaj", note, framed));
            column->addStretch(1);
            return box;
        },
        this, std::move(options));
    co_await std::move(dialog);
}

// ---- call list ----------------------------------------------------------------------------------

AramaListesiRapor::AramaListesiRapor(widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("aramaListesiRapor"));
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("arama_listesi_raporu"));
    params.showBranch = true;
    params.showMultiBranch = true;
    params.useStandartDate = true;
    params.disableTimeSelect = true;
    params.gelecekTarihSecimi = false;
    m_model = std::make_shared<report::CoreReportModel>(params);
    // Three printed columns in the same order as on screen, though with their own widths. The date
    // is formatted without a time, so a last call on 5 March 2024 prints as 05-03-2024.
    m_model->setAutoPrinterData(
        [] { return Lang::txt(QStringLiteral("arama_listesi_raporu")); },
        [] {
            return QList<TableSize>{TableSize(130), TableSize(250), TableSize(250)};
        },
        [] {
            return QStringList{Lang::txt(QStringLiteral("son_arama_tarihi")),
                               Lang::txt(QStringLiteral("musteri_adi")),
                               Lang::txt(QStringLiteral("mesaj"))};
        },
        [](const QJsonObject &row) {
            return QStringList{report::dateOrEmpty(row.value(QStringLiteral("lastCallAt")),
                                                   QStringLiteral("dd-MM-yyyy")),
                               rowText(row, "customerName", kArDash),
                               rowText(row, "lastMessage", kArDash)};
        });
    trMount(this, *this, branches);
    reportPage()->onCellPressed(this,
                                [this](const QJsonObject &row, int column) { press(row, column); });
}

// Keeps the groups whose name matches the text, in the order they were loaded. It serves both the
// first fill of the drop-down and the search typed into it, and being independent of the page it
// can work on a copied list.
QList<widget::SDropModel> AramaListesiRapor::searchGroups(const QList<QJsonObject> &groups,
                                                          const QString &text)
{
    QList<widget::SDropModel> found;
    for (const QJsonObject &group : groups) {
        const QString name = rowText(group, "name");
        if (containsFolded(name, text))
            found.append({.name = name, .objectId = rowText(group, "objectId")});
    }
    return found;
}

// The group to query: the user's choice if there is one, else the first loaded group, else an
// empty string, which sOnQuery() treats as having no group. With groups A and B and no choice
// made, the result is the id of A.
QString AramaListesiRapor::queryGroup() const
{
    if (m_selectedGroup)
        return *m_selectedGroup;
    return m_groups.isEmpty() ? QString() : rowText(m_groups.first(), "objectId");
}

QStringList AramaListesiRapor::sAuthorities()
{
    return {QStringLiteral("crm-full"), QStringLiteral("crm-aramaListeleri")};
}

// Loads the groups that the filter and the query depend on. The API object is held by a shared
// pointer, so it stays alive during the call even if the page goes. When the call fails, m_groups
// is left as it was and the filter is not rebuilt.
QCoro::Task<> AramaListesiRapor::sOnStart(report::ReportModelPtr)
{
    const QPointer<AramaListesiRapor> self(this);
    const std::shared_ptr<AramaGruplariApi> api = m_groupsApi;
    QCoro::Task<core::CallOutcome> loading =
        core::awaitCall(this, [api] { return api->loadAramaGruplari(); });
    const core::CallOutcome outcome = co_await std::move(loading);
    if (!self || !outcome.ok())
        co_return;
    m_groups = core::resultObjects(
        outcome.result.result.toObject().value(QStringLiteral("items")).toArray());
    // The first group is preselected on each successful load, replacing an earlier choice.
    if (!m_groups.isEmpty())
        m_selectedGroup = rowText(m_groups.first(), "objectId");
    // The group filter is built again over the loaded groups.
    build();
}

QList<QWidget *> AramaListesiRapor::sExtraFilters(report::ReportNotifier &)
{
    QList<widget::SDropModel> items = searchGroups(m_groups, QString());
    std::optional<widget::SDropModel> selected;
    // Preselects the entry that queryGroup() would ask for, so the drop-down and the table agree.
    // With no match `selected` stays empty.
    for (const widget::SDropModel &item : items) {
        if (item.objectId == queryGroup())
            selected = item;
    }
    // The search callback gets its own copy of the groups and so does not depend on the page. A
    // later load reaches the drop-down only because build() creates it anew.
    const QList<QJsonObject> groups = m_groups;
    const QPointer<AramaListesiRapor> self(this);
    auto *drop = new widget::SDropDownSearch(
        items, selected,
        [groups](QString text) -> QCoro::Task<QList<widget::SDropModel>> {
            co_return searchGroups(groups, text);
        },
        [self](widget::SDropModel chosen) {
            if (self)
                self->selectGroup(chosen.objectId);
        });
    drop->setObjectName(QStringLiteral("aramaGrubuSecimi"));
    auto *frame = new widget::SInputDecoration(drop, Lang::txt(QStringLiteral("arama_grubu")), 300);
    frame->setObjectName(QStringLiteral("aramaGrubuFiltresi"));
    return {frame};
}

// The group and the paging values are read before the request is awaited, so a choice made during
// the wait does not affect this query.
QCoro::Task<core::RestResult> AramaListesiRapor::sOnQuery(report::ReportModelPtr model)
{
    const QString group = queryGroup();
    // Without a group there is nothing to ask for: the table says so instead.
    if (group.isEmpty())
        co_return core::RestResult::failure(Lang::txt(QStringLiteral("arama_grubu_bulunamadi")));
    AramaListesiApi::Options options;
    options.branchId = model->getBranch();
    options.limit = int(model->limit);
    options.skip = int(model->skip);
    QCoro::Task<core::RestResult> loading = m_api->loadAramaListesi(group, options);
    co_return co_await std::move(loading);
}

QList<report::ReportHeaderCell> AramaListesiRapor::sTableHeader()
{
    return trHeader({QStringLiteral("son_arama_tarihi"), QStringLiteral("musteri_adi"),
                     QStringLiteral("mesaj")});
}

QList<TableSize> AramaListesiRapor::sColumnWidths()
{
    return {TableSize(130), TableSize(0, 250), TableSize(500)};
}

// Narrow screens use the same widths, so a change to sColumnWidths() applies to both.
QList<TableSize> AramaListesiRapor::sMobileColumnWidths()
{
    return sColumnWidths();
}

QList<report::CellView> AramaListesiRapor::sItemCells(const QJsonObject &row)
{
    report::CellView note = report::textCell(rowText(row, "lastMessage"), true);
    note.toolTip = rowText(row, "lastMessage");
    return {trDateCell(row.value(QStringLiteral("lastCallAt"))),
            report::linkCell(rowText(row, "customerName", Lang::txt(QStringLiteral("bilinmiyor")))),
            note};
}

// Column 1 opens the customer's profile and column 2 shows the whole last message; the date in
// column 0 does not react.
void AramaListesiRapor::press(const QJsonObject &row, int column)
{
    if (column == 1)
        trOpenProfile(this, rowText(row, "customerId"));
    else if (column == 2)
        trShowText(this, rowText(row, "lastMessage"));
}

} // namespace crm
