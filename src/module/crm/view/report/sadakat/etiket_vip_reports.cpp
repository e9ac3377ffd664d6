/*
 * Builds three CRM report pages on the shared report framework: VIP customers, the pool of tags,
 * and the customers carrying one tag. Each constructor fills a parameter set, creates the model
 * with its export callbacks, mounts the widget and routes cell presses to its press method, which
 * decides by column index. A query turns the model's state into an API call, and each returned row
 * becomes screen cells in sItemCells and text in the export callback, so header, widths, cells and
 * press indexes must keep one column order. The pool leads to the third page: pressing its last
 * column opens the customer list for that row's tag and kind. Profiles, pages and dialogs open in
 * detached coroutines that hold the widget through a QPointer.
 */
#include "module/crm/view/report/sadakat/etiket_vip_reports.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/crm/model/sadakat/sadakat_rules.h"
#include "module/crm/view/widget/takip/takip_widget.h"
#include "report/api/report_api.h"
#include "report/column/cell_builders.h"
#include "report/model/core_report_model.h"
#include "report/model/value_text.h"
#include "template/theme/theme_access.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace crm {

using core::Lang;
using report::CellKind;
using report::CellView;
using report::TableSize;

namespace {

// Shared by the VIP report and the tag's customer list. A row without an id does nothing when
// pressed, so callers may pass the field's toString() result unchecked.
void evOpenProfile(QWidget *context, const QString &id, const QString &name)
{
    if (id.isEmpty())
        return;
    // The lambda captures nothing and takes its values as parameters. Parameters are copied into
    // the coroutine frame, whereas captures would live in the temporary lambda and be gone once
    // the coroutine resumes after a suspension.
    core::fireAndForget(
        [](QPointer<QWidget> context, QString id, QString name) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, name);
            co_await std::move(opened);
        }(context, id, name),
        "tag or vip report profile");
}

// A tag kind's look: its label, glyph and colour.
struct EvKind
{
    QString label;
    QString icon;
    QColor colour;
};

// Maps a raw kind value to its look after passing it through etiketKind. A kind that is neither of
// the two known ones still gets a usable look, a grey label glyph with "-" as text, so callers
// need no separate check.
EvKind evKind(const QJsonValue &kind)
{
    const QString known = etiketKind(kind);
    if (known == kEtiketHobi)
        return {etiketKindLabel(kind), QStringLiteral("sports_soccer"), QColor(0x1E, 0x88, 0xE5)};
    if (known == kEtiketIlgiAlani)
        return {etiketKindLabel(kind), QStringLiteral("interests"), QColor(0xFB, 0x8C, 0x00)};
    return {QStringLiteral("-"), QStringLiteral("label"), QColor(0x75, 0x75, 0x75)};
}

// Sets the glyph after badgeCell has built the label and colour, so the badge matches the tag cell
// and the banner, which take their look from evKind too.
CellView evKindBadge(const QJsonValue &kind)
{
    const EvKind look = evKind(kind);
    CellView view = report::badgeCell(look.label, look.colour);
    view.icon = look.icon;
    view.iconSize = 14;
    return view;
}

// Gives exports and cells a visible "-" where valueText yields nothing, so a missing field does
// not look like a lost column.
QString evOrDash(const QJsonValue &value)
{
    const QString text = report::valueText(value);
    return text.isEmpty() ? QStringLiteral("-") : text;
}

} // namespace

// ---- VIP customers
// -------------------------------------------------------------------------------

VipMusterilerRapor::VipMusterilerRapor(widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vipMusterilerRapor"));
    report::CoreReportModel::Params params;
    params.showBranch = true;
    params.showMultiBranch = true;
    params.useStandartDate = true;
    params.disableTimeSelect = true;
    params.gelecekTarihSecimi = false;
    params.reportName = Lang::txt(QStringLiteral("vip_musteriler"));
    m_model = std::make_shared<report::CoreReportModel>(params);
    // Title and header are looked up when the model calls these lambdas, while reportName above
    // keeps the text of the language active at construction. The export has its own column order,
    // with the representative second instead of last as on screen, so widths, header keys and
    // exportRow must be changed together.
    m_model->setAutoPrinterData([] { return Lang::txt(QStringLiteral("vip_musteriler")); },
                                [] {
                                    return QList<TableSize>{TableSize(130), TableSize(250),
                                                            TableSize(130), TableSize(250),
                                                            TableSize(250)};
                                },
                                [] {
                                    QStringList header;
                                    for (const char *key : {"kayit_tarihi", "satis_temsilcisi",
                                                            "musteri_adi", "vip_level", "message"})
                                        header.append(Lang::txt(QLatin1String(key)));
                                    return header;
                                },
                                &VipMusterilerRapor::exportRow);
    // Without a notifier from the caller, the page follows the common one from
    // branch::branchNotifier().
    setBranchSource(branches ? branches : branch::branchNotifier());
    mount(this);
    reportPage()->onCellPressed(this,
                                [this](const QJsonObject &row, int column) { press(row, column); });
}

// Returns five texts in the order of the export header, not of the screen. The level goes out as
// the row's plain value, where the screen draws stars, and a createdAt that cannot be formatted
// becomes "-".
QStringList VipMusterilerRapor::exportRow(const QJsonObject &row)
{
    const QString date =
        report::dateOrEmpty(row.value(QStringLiteral("createdAt")), QStringLiteral("dd-MM-yyyy"));
    return {date.isEmpty() ? QStringLiteral("-") : date,
            evOrDash(row.value(QStringLiteral("temsilciadi"))),
            evOrDash(row.value(QStringLiteral("customername"))),
            evOrDash(row.value(QStringLiteral("vipLevel"))),
            evOrDash(row.value(QStringLiteral("message")))};
}

// Only stores the choice; nothing is requested here. The next sOnQuery reads it, and nullopt lifts
// the restriction to one representative.
void VipMusterilerRapor::chooseRepresentative(std::optional<core::ServerRecord> representative)
{
    m_representative = std::move(representative);
}

// The indexes follow sTableHeader: 1 is the customer and 4 the representative, the two cells drawn
// as links. Moving a column there means changing these numbers as well.
void VipMusterilerRapor::press(const QJsonObject &row, int column)
{
    if (column == 1)
        evOpenProfile(this, row.value(QStringLiteral("userId")).toString(),
                      row.value(QStringLiteral("customername")).toString());
    else if (column == 4)
        evOpenProfile(this, row.value(QStringLiteral("satisTemsilciId")).toString(),
                      row.value(QStringLiteral("temsilciadi")).toString());
}

QStringList VipMusterilerRapor::sAuthorities()
{
    return {QStringLiteral("crm-vipMusteriler"), QStringLiteral("crm-full")};
}

// Loads the representatives that sExtraFilters offers. A failed reply leaves the list as it was,
// so the report still works, just without new names to filter by.
QCoro::Task<> VipMusterilerRapor::sOnStart(report::ReportModelPtr)
{
    QPointer<VipMusterilerRapor> self = this;
    QCoro::Task<core::RestResult> call = m_representativeApi.loadData();
    const core::RestResult reply = co_await std::move(call);
    // The page may be closed while the call is pending, so self is tested before the member is
    // written. If the reply carries no parsed items, they are read from the "items" array of the
    // raw result instead.
    if (self && reply.success)
        m_representatives =
            reply.items.isEmpty()
                ? core::ApiRequest::toParseItemsList(
                      reply.result.toObject().value(QStringLiteral("items")).toArray())
                : reply.items;
}

// Takes its choices from m_representatives, so it has names to offer only once sOnStart has filled
// that list. The returned box has no parent yet; the label and the dropdown become its children
// through the layout.
QList<QWidget *> VipMusterilerRapor::sExtraFilters(report::ReportNotifier &)
{
    const QPointer<VipMusterilerRapor> self(this);
    widget::SParseDropDown::Options options;
    // Passing the stored choice back in keeps the dropdown in step with what sOnQuery sends when
    // the filters are built again.
    options.selectedItem = m_representative;
    options.emptyLabel = QString();
    auto *representative = new widget::SParseDropDown(
        m_representatives, QStringLiteral("nameSurname"),
        [self](std::optional<core::ServerRecord> chosen) {
            if (self)
                self->chooseRepresentative(std::move(chosen));
        },
        options);
    representative->setObjectName(QStringLiteral("vipTemsilciFilter"));
    representative->setFixedWidth(125);
    auto *box = new QWidget;
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new QLabel(Lang::txt(QStringLiteral("satis_temsilcisi"))));
    v->addWidget(representative);
    return {box};
}

// Asks for one page, given by limit and skip, within the model's branch. Without a chosen
// representative nullopt is passed rather than an empty id.
QCoro::Task<core::RestResult> VipMusterilerRapor::sOnQuery(report::ReportModelPtr model)
{
    return m_api.loadData(int(model->limit), int(model->skip), model->getBranch(),
                          m_representative ? std::optional<QString>(m_representative->objectId())
                                           : std::nullopt);
}

QList<report::ReportHeaderCell> VipMusterilerRapor::sTableHeader()
{
    return report::headerCells(
        {"kayit_tarihi", "musteri_adi", "vip_level", "mesaj", "satis_temsilcisi"}, true);
}

QList<TableSize> VipMusterilerRapor::sColumnWidths()
{
    return {TableSize(130), TableSize(0, 250), TableSize(80), TableSize(500), TableSize(250)};
}

QList<TableSize> VipMusterilerRapor::sMobileColumnWidths()
{
    return {TableSize(130), TableSize(0, 250), TableSize(200), TableSize(80), TableSize(250)};
}

QList<CellView> VipMusterilerRapor::sItemCells(const QJsonObject &row)
{
    // The record moment on screen in local time, as the export writes it.
    const QJsonValue created = row.value(QStringLiteral("createdAt"));
    const QString day = report::dateOrEmpty(created, QStringLiteral("dd.MM.yyyy"));
    // A missing or unreadable createdAt leaves "-" both as the day and as the time in the detail.
    CellView date = report::textCell(day.isEmpty() ? QStringLiteral("-") : day, true);
    const QString time = report::dateOrEmpty(created, QStringLiteral("HH:mm"));
    date.detail = time.isEmpty() ? QStringLiteral("-") : time;
    date.detailColour = QColor(Qt::gray);
    const QString name = row.value(QStringLiteral("customername")).toString();
    const int level = vipLevel(row);
    // Filled stars for the level and hollow ones for the rest up to five: level 3 gives three
    // filled and two hollow. QString makes an empty string from a count of zero or less, so level
    // 0 gives five hollow stars and level 5 no hollow one.
    CellView stars =
        report::textCell(QString(level, QChar(0x2605)) + QString(5 - level, QChar(0x2606)), true);
    stars.colour = QColor(0xFF, 0xB3, 0x00);
    CellView note = report::textCell(row.value(QStringLiteral("message")).toString(), false);
    // The tooltip repeats the whole message, so a text longer than the column can still be read.
    note.toolTip = note.text;
    const QString representative = row.value(QStringLiteral("temsilciadi")).toString();
    return {date, report::linkCell(name.isEmpty() ? Lang::txt(QStringLiteral("bilinmiyor")) : name),
            stars, note,
            report::linkCell(representative.isEmpty() ? Lang::txt(QStringLiteral("bilinmiyor"))
                                                      : representative)};
}

// ---- the tag pool
// --------------------------------------------------------------------------------

EtiketHavuzuRapor::EtiketHavuzuRapor(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("etiketHavuzuRapor"));
    report::CoreReportModel::Params params;
    // The pool is not split by branch: no branch source is set for this page, and its query passes
    // none.
    params.showBranch = false;
    params.disableTimeSelect = true;
    params.reportName = Lang::txt(QStringLiteral("etiket_havuzu"));
    m_model = std::make_shared<report::CoreReportModel>(params);
    m_model->setAutoPrinterData(
        [] { return Lang::txt(QStringLiteral("etiket_havuzu")); },
        [] {
            return QList<TableSize>{TableSize(250), TableSize(150), TableSize(150), TableSize(150)};
        },
        [] {
            QStringList header;
            for (const char *key : {"etiket", "etiket_tipi", "musteri_sayisi", "islemler"})
                header.append(Lang::txt(QLatin1String(key)));
            return header;
        },
        [](const QJsonObject &row) {
            // A row without a count is exported as "0", the same fallback the screen uses. The
            // last text stays empty because that column holds only the link, but it must be there
            // to keep four texts under four headers.
            const QString count = report::numberText(row.value(QStringLiteral("musteriSayisi")));
            return QStringList{evOrDash(row.value(QStringLiteral("etiket"))),
                               evKind(row.value(QStringLiteral("etiketTipi"))).label,
                               count.isEmpty() ? QStringLiteral("0") : count, QString()};
        });
    mount(this);
    reportPage()->onCellPressed(this,
                                [this](const QJsonObject &row, int column) { press(row, column); });
}

// Column 3 is the link cell that sItemCells puts last; presses elsewhere are ignored. The tag and
// the raw kind are read from the row before the coroutine starts, so it does not depend on the row
// afterwards.
void EtiketHavuzuRapor::press(const QJsonObject &row, int column)
{
    if (column != 3)
        return;
    core::fireAndForget(
        [](QPointer<EtiketHavuzuRapor> self, QString etiket,
           QString kind) -> QCoro::Task<> {
            if (!self)
                co_return;
            // The customer page is created only after self has been checked, so none is allocated
            // when the pool page is already gone. It gets no branch notifier and therefore falls
            // back to the common one.
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(
                new EtiketMusterileriRapor(etiket, kind), self, core::PageOptions());
            co_await std::move(opened);
        }(this, row.value(QStringLiteral("etiket")).toString(),
                         row.value(QStringLiteral("etiketTipi")).toString()),
        "tag customers");
}

QStringList EtiketHavuzuRapor::sAuthorities()
{
    return {QStringLiteral("crm-etikettenMusteriler"), QStringLiteral("crm-full")};
}

QCoro::Task<core::RestResult> EtiketHavuzuRapor::sOnQuery(report::ReportModelPtr)
{
    return m_api.getEtiketHavuzu();
}

QCoro::Task<report::CompactReply> EtiketHavuzuRapor::sOnCompactQuery(report::ReportModelPtr)
{
    // The pool is unpaged: the same request whatever page the framework is on.
    return report::ReportApi().streamReport(QStringLiteral("crm"),
                                            QString(CrmMusteriEtiketApi::kPoolPath));
}

QList<report::ReportHeaderCell> EtiketHavuzuRapor::sTableHeader()
{
    return report::headerCells({"etiket", "etiket_tipi", "musteri_sayisi", "islemler"}, true);
}

QList<TableSize> EtiketHavuzuRapor::sColumnWidths()
{
    return {TableSize(0, 300), TableSize(180), TableSize(150), TableSize(180)};
}

QList<TableSize> EtiketHavuzuRapor::sMobileColumnWidths()
{
    return {TableSize(0, 250), TableSize(150), TableSize(120), TableSize(150)};
}

QList<CellView> EtiketHavuzuRapor::sItemCells(const QJsonObject &row)
{
    const EvKind look = evKind(row.value(QStringLiteral("etiketTipi")));
    // The tag borrows glyph and colour from its kind, so the first two cells of a row look
    // related: a hobby shows the same ball and blue in both.
    CellView tag = report::textCell(evOrDash(row.value(QStringLiteral("etiket"))), false);
    tag.icon = look.icon;
    tag.colour = look.colour;
    const QString count = report::numberText(row.value(QStringLiteral("musteriSayisi")));
    CellView customers = report::textCell(count.isEmpty() ? QStringLiteral("0") : count, true);
    customers.colour = tmpl::getColors().primary;
    customers.icon = QStringLiteral("people");
    CellView open = report::linkCell(Lang::txt(QStringLiteral("musterileri_gor")));
    open.icon = QStringLiteral("visibility");
    return {tag, evKindBadge(row.value(QStringLiteral("etiketTipi"))), customers, open};
}

// ---- the customers of one tag ----------------------------------------------------------------

EtiketMusterileriRapor::EtiketMusterileriRapor(QString etiket, QString kind,
                                               widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
    , m_etiket(std::move(etiket))
    , m_kind(std::move(kind))
{
    setObjectName(QStringLiteral("etiketMusterileriRapor"));
    report::CoreReportModel::Params params;
    params.showBranch = true;
    params.showMultiBranch = true;
    params.disableTimeSelect = true;
    params.reportName = m_etiket + QStringLiteral(" - ") + evKind(m_kind).label;
    m_model = std::make_shared<report::CoreReportModel>(params);
    // Title and kind label are computed once and captured by value, so the export callbacks held
    // by the shared model never reach back into this widget.
    const QString title = m_etiket + u' ' + Lang::txt(QStringLiteral("etiketindeki_musteriler"));
    const QString kindLabel = evKind(m_kind).label;
    m_model->setAutoPrinterData(
        [title] { return title; },
        [] {
            return QList<TableSize>{TableSize(250), TableSize(150), TableSize(150), TableSize(150)};
        },
        [] {
            QStringList header;
            for (const char *key : {"musteri_adi", "telefon", "etiket_tipi", "islemler"})
                header.append(Lang::txt(QLatin1String(key)));
            return header;
        },
        [kindLabel](const QJsonObject &row) {
            // The kind text is the same in each exported row, since the page lists a single tag.
            // The action column is exported empty to keep the row as long as the header.
            return QStringList{evOrDash(row.value(QStringLiteral("nameSurname"))),
                               evOrDash(row.value(QStringLiteral("gsmNo"))), kindLabel, QString()};
        });
    setBranchSource(branches ? branches : branch::branchNotifier());
    mount(this);
    reportPage()->onCellPressed(this,
                                [this](const QJsonObject &row, int column) { press(row, column); });
}

// Column 0 opens the profile and column 3 the follow dialog. The follow press repeats the
// visibleFor test of sItemCells, so a cell left blank there does not react here either, and a row
// without an id cannot open the dialog.
void EtiketMusterileriRapor::press(const QJsonObject &row, int column)
{
    const QString id = row.value(QStringLiteral("userId")).toString();
    QString name = row.value(QStringLiteral("nameSurname")).toString();
    if (name.isEmpty())
        name = Lang::txt(QStringLiteral("bilinmiyor"));
    if (column == 0) {
        evOpenProfile(this, id, name);
        return;
    }
    if (column != 3 || id.isEmpty() ||
        !TakipWidget::visibleFor(TakipWidget::followedBy(row.value(QStringLiteral("takipData")))))
        return;
    core::fireAndForget(
        [](QPointer<EtiketMusterileriRapor> self, QString id, QString name) -> QCoro::Task<> {
            if (!self)
                co_return;
            const bool changed = co_await TakipWidget::openFollowDialog(self, id, name);
            // A follow or a release shows at once.
            if (changed && self)
                self->refresh();
        }(this, id, name),
        "tag customer follow");
}

// The same two names as for the pool, which is the page that opens this one; if they drift apart,
// a user could see a tag but not its customers.
QStringList EtiketMusterileriRapor::sAuthorities()
{
    return {QStringLiteral("crm-etikettenMusteriler"), QStringLiteral("crm-full")};
}

// Uses the filter area for a heading instead of a control, so the user sees which tag and kind the
// rows belong to.
QList<QWidget *> EtiketMusterileriRapor::sExtraFilters(report::ReportNotifier &)
{
    const EvKind look = evKind(m_kind);
    auto *banner = new QLabel(m_etiket + QStringLiteral("  ·  ") + look.label);
    banner->setObjectName(QStringLiteral("etiketBaslik"));
    QFont bold = banner->font();
    bold.setBold(true);
    banner->setFont(bold);
    // QColor::name() gives the colour as #rrggbb, so the hobby blue becomes "color: #1e88e5;".
    banner->setStyleSheet(QStringLiteral("color: %1;").arg(look.colour.name()));
    return {banner};
}

// Requests one page of the tag's customers and adjusts the total before the framework receives the
// reply. A failed reply, or one lacking "items" or "totalCount", is passed on unchanged.
QCoro::Task<core::RestResult> EtiketMusterileriRapor::sOnQuery(report::ReportModelPtr model)
{
    QPointer<EtiketMusterileriRapor> self = this;
    QCoro::Task<core::RestResult> call = m_api.getEtiketMusteriler(
        model->getBranch(), m_etiket, int(model->limit), int(model->skip));
    core::RestResult reply = co_await std::move(call);
    QJsonObject answer = reply.result.toObject();
    if (reply.success && answer.contains(QStringLiteral("items")) &&
        answer.contains(QStringLiteral("totalCount"))) {
        // The object is a copy of the reply's content, so the corrected total takes effect only
        // when the whole object is assigned back. The test above also keeps insert from adding a
        // total the server never sent.
        answer.insert(QStringLiteral("totalCount"),
                      wholeCount(answer.value(QStringLiteral("totalCount"))));
        reply.result = answer;
    }
    co_return reply;
}

QList<report::ReportHeaderCell> EtiketMusterileriRapor::sTableHeader()
{
    return report::headerCells({"musteri_adi", "telefon", "etiket_tipi", "islemler"}, true);
}

QList<TableSize> EtiketMusterileriRapor::sColumnWidths()
{
    return {TableSize(300), TableSize(180), TableSize(150), TableSize(180)};
}

QList<TableSize> EtiketMusterileriRapor::sMobileColumnWidths()
{
    return {TableSize(250), TableSize(150), TableSize(120), TableSize(150)};
}

QList<CellView> EtiketMusterileriRapor::sItemCells(const QJsonObject &row)
{
    QString name = row.value(QStringLiteral("nameSurname")).toString();
    if (name.isEmpty())
        name = Lang::txt(QStringLiteral("bilinmiyor"));
    CellView member = report::linkCell(name);
    member.centred = false;
    CellView phone = report::textCell(evOrDash(row.value(QStringLiteral("gsmNo"))), true);
    // Keeps the digits of the number in order when the interface runs right to left.
    phone.leftToRight = true;
    const bool followed = TakipWidget::followedBy(row.value(QStringLiteral("takipData")));
    // An empty CellView holds the fourth place when following is not open to this user, so the row
    // still has one cell per header.
    CellView follow =
        TakipWidget::visibleFor(followed) ? TakipWidget::cellView(followed) : CellView();
    return {member, phone, evKindBadge(row.value(QStringLiteral("etiketTipi"))), follow};
}

} // namespace crm
