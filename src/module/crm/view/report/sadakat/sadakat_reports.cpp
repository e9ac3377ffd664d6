/*
 * Paints and exports two member lists, chosen by a Kind, and a blacklist. Each report describes
 * itself once as a list of AutoReportColumn, and that list serves the cells, the export and the
 * lookup that turns a pressed column index into a column name, so its order matters in one place.
 * Filter widgets only store their choice in the report's members; sOnQuery reads those members
 * when a query is made and passes them on with the model's branch, limit and skip. Presses lead to
 * a member's profile or, in the first two lists, to a phone menu. The constructors create the
 * model before anything is attached to it.
 */
#include "module/crm/view/report/sadakat/sadakat_reports.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/settings/setting_controller.h"
#include "module/branch/public/branch_state.h"
#include "module/crm/model/lead/lead_rules.h"
#include "report/column/cell_builders.h"
#include "report/model/core_report_model.h"
#include "report/model/value_text.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dropdown/s_drop_down.h"

#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

namespace crm {

using core::Lang;
using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

namespace {

// One column: its key, header (none: the framework's), alignment and width.
AutoReportColumn srColumn(const QString &name, std::optional<QString> title,
                          std::optional<Qt::Alignment> align, TableSize width)
{
    AutoReportColumn column = AutoReportColumn::named(name);
    column.title = std::move(title);
    column.align = align;
    column.width = width;
    return column;
}

// The member's picture without a header; its initial where there is none. Not exported.
AutoReportColumn srAvatar(const QString &key, const char *nameKey)
{
    // The empty QString is a title in its own right and gives a blank header; std::nullopt would
    // bring back the framework's header.
    AutoReportColumn avatar = srColumn(key, QString(), std::nullopt, TableSize(50));
    // The lambda keeps the bare nameKey pointer, so callers must pass text that outlives the
    // column, such as a string literal. A row without that key gives empty initials.
    avatar.viewBuilder = [nameKey](const QJsonObject &row, const QJsonValue &value) {
        CellView view;
        view.kind = CellKind::Avatar;
        view.avatar.url = value.toString();
        view.initials = row.value(QLatin1String(nameKey)).toString().left(1);
        return view;
    };
    // Returns empty text instead of leaving the column out, so the export's widths, headers and
    // row texts keep the same length and stay aligned.
    avatar.valueBuilder = [](const report::RowReader &, const QJsonValue &) { return QString(); };
    return avatar;
}

// The member's columns both loyalty reports show.
QList<AutoReportColumn> srMemberColumns()
{
    // The keys "uname" and "gsmNo" are also what SadakatReport::press() compares against; renaming
    // a column here silently disables its press.
    const AutoReportColumn avatar = srAvatar(QStringLiteral("avatarUrl"), "uname");
    AutoReportColumn branch =
        srColumn(QStringLiteral("sube"), std::nullopt, std::nullopt, TableSize(120));
    branch.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        return report::textOrEmptyCell(value.toString());
    };
    AutoReportColumn name =
        srColumn(QStringLiteral("uname"), std::nullopt, std::nullopt, TableSize(0, 200));
    name.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        CellView view = report::textOrEmptyCell(value.toString());
        view.colour = tmpl::getColors().primary;
        return view;
    };
    AutoReportColumn phone =
        srColumn(QStringLiteral("gsmNo"), std::nullopt, std::nullopt, TableSize(200));
    // An empty number returns before the icon and tooltip are set, so the cell offers no action.
    // This matches offerPhone(), which opens no menu for such a row.
    phone.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        const QString shown = shownPhone(value);
        CellView view = report::textOrEmptyCell(shown);
        if (shown.isEmpty())
            return view;
        view.bold = true;
        view.leftToRight = true;
        // U+2066 and U+2069 isolate the number as left-to-right text, so a leading plus sign and
        // the digit groups keep their order inside right-to-left text. The tooltip and the export
        // use the plain number, without these invisible characters.
        view.text = QChar(0x2066) + shown + QChar(0x2069);
        view.icon = QStringLiteral("turn_right");
        view.toolTip = shown;
        return view;
    };
    phone.valueBuilder = [](const report::RowReader &, const QJsonValue &value) {
        return shownPhone(value);
    };
    return {avatar, branch, name, phone};
}

// A counter column whose header key may differ from its data key, as with "toplamAbonelikYenileme"
// under "yenileme". Where numberText() yields nothing, both the cell and the export say "0", so
// the two builders must keep the same fallback. Both pointers are turned into QStrings here and
// are not kept.
AutoReportColumn srNumber(const char *key, const char *titleKey)
{
    AutoReportColumn column = srColumn(QLatin1String(key), Lang::txt(QLatin1String(titleKey)),
                                       Qt::AlignCenter, TableSize(100));
    column.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        const QString text = report::numberText(value);
        return report::textOrEmptyCell(text.isEmpty() ? QStringLiteral("0") : text, true);
    };
    column.valueBuilder = [](const report::RowReader &, const QJsonValue &value) {
        const QString text = report::numberText(value);
        return text.isEmpty() ? QStringLiteral("0") : text;
    };
    return column;
}

// Puts a caption above a control. The layout reparents the label and the control to the box, so
// deleting the box deletes both; the box itself has no parent yet and belongs to whoever receives
// it.
QWidget *srFilter(const QString &captionKey, QWidget *control, const QString &name)
{
    auto *box = new QWidget;
    box->setObjectName(name);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new QLabel(Lang::txt(captionKey)));
    v->addWidget(control);
    return box;
}

// The option's id becomes the model's objectId, which srChosen() later compares to find the option
// again; the order of the two fields must not be swapped.
QList<widget::SDropDownModel> srModels(const QList<SadakatOption> &options)
{
    QList<widget::SDropDownModel> models;
    for (const SadakatOption &option : options)
        models.append({option.id, option.label});
    return models;
}

// The drop-down's own "" entry ("fark_etmez") reaches the page as no choice: it stands for the
// first option, which sends an empty text.
std::optional<SadakatOption> srChosen(const QList<SadakatOption> &options,
                                      const std::optional<widget::SDropDownModel> &chosen)
{
    // Without a choice the id is a null QString, which Qt treats as equal to an empty one, so the
    // loop finds an option with an empty id if the list has one. std::nullopt comes back only when
    // no id matches.
    const QString id = chosen ? chosen->objectId : QString();
    for (const SadakatOption &option : options) {
        if (option.id == id)
            return option;
    }
    return std::nullopt;
}

// The coroutine lambda takes everything as parameters and captures nothing. Parameters are copied
// into the coroutine frame, while the lambda object dies at the end of this statement, so a
// capture would dangle after the first suspension. The QPointer turns null if the widget is
// destroyed.
void srOpenProfile(QWidget *context, const QJsonObject &row, const char *idKey, const char *nameKey)
{
    core::fireAndForget(
        [](QPointer<QWidget> context, QString id,
           QString name) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, name);
            co_await std::move(opened);
        }(context, row.value(QLatin1String(idKey)).toString(),
                         row.value(QLatin1String(nameKey)).toString()),
        "loyalty report profile");
}

// Does nothing when the row has no number to show or when no chat address can be built from the
// configured base URL.
void srOpenChat(const QJsonObject &row)
{
    const QString shown = shownPhone(row.value(QStringLiteral("gsmNo")));
    if (shown.isEmpty())
        return;
    const QUrl address =
        whatsappAddress(core::SettingController::configuredChatLinkBaseUrl(), shown);
    if (!address.isEmpty())
        widget::UrlLauncher::open(address);
}

// Registers title, widths, headers and row texts. The last three call columns() anew each time, so
// header texts are looked up at export time, while the title is fixed when this is called. All
// three walk the list in the same order, which keeps a text under its header. The callers'
// function captures the report itself, so the callbacks must not run after the report is gone.
void srExport(report::CoreReportModel &model, std::function<QList<AutoReportColumn>()> columns,
              QString title)
{
    model.setAutoPrinterData(
        [title] { return title; },
        [columns] {
            QList<TableSize> widths;
            for (const AutoReportColumn &column : columns())
                widths.append(column.wideWidth());
            return widths;
        },
        [columns] {
            QStringList headers;
            for (const AutoReportColumn &column : columns())
                headers.append(column.headerText());
            return headers;
        },
        [columns](const QJsonObject &row) {
            QStringList texts;
            for (const AutoReportColumn &column : columns())
                texts.append(column.itemValue(column.name, row, row.value(column.name)));
            return texts;
        });
}

// Position in the result equals the pressed column's index. Every column counts, including the
// picture at 0.
QStringList srNames(const QList<AutoReportColumn> &columns)
{
    QStringList names;
    for (const AutoReportColumn &column : columns)
        names.append(column.name);
    return names;
}

} // namespace

// m_condition copies the first condition option, so conditionOptions() must not be empty and
// m_conditionOptions must be declared before m_condition in the class, because members are
// initialised in declaration order. The kind also selects the caption key of the weekly
// thresholds.
SadakatReport::SadakatReport(Kind kind, widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_renewalOptions(thresholdOptions(QStringLiteral("defa_ve_uzeri")))
    , m_weeklyOptions(thresholdOptions(kind == Kind::sadik ? QStringLiteral("gun_ve_uzeri")
                                                           : QStringLiteral("gun_ve_alti")))
    , m_statusOptions(subscriptionOptions())
    , m_conditionOptions(conditionOptions())
    , m_condition(m_conditionOptions.first())
{
    setObjectName(kind == Kind::sadik ? QStringLiteral("sadikMusteriler")
                                      : QStringLiteral("riskliMusteriler"));
    report::CoreReportModel::Params params;
    params.showMultiBranch = true;
    params.disableTimeSelect = true;
    m_model = std::make_shared<report::CoreReportModel>(params);
    srExport(
        *m_model, [this] { return sColumns(); },
        Lang::txt(kind == Kind::sadik ? QStringLiteral("sadik_musteriler")
                                      : QStringLiteral("riskli_musteriler")));
    // A caller may supply its own branch source; without one the report follows the shared
    // notifier.
    setBranchSource(branches ? branches : branch::branchNotifier());
    report::CoreAutoReportPage *page = mount(this);
    // The page reports an index, press() wants a name. With the columns starting avatarUrl, sube,
    // uname, gsmNo, index 2 becomes "uname" and opens the profile, while -1 or an index past the
    // end is dropped.
    page->onCellPressed(this, [this](const QJsonObject &row, int column) {
        const QStringList names = srNames(sColumns());
        if (column >= 0 && column < names.size())
            press(row, names.at(column));
    });
}

// Copies the present filter choices into a query. Designated initialisers must follow the struct's
// declaration order, so a new field goes in its declared place, not at the end.
CrmSadakatApi::LoyalQuery SadakatReport::loyalQuery(int limit, int skip,
                                                    std::optional<QString> branch) const
{
    return {.branch = std::move(branch),
            .haftalik = chosenValue(m_weekly),
            .limit = limit,
            .skip = skip,
            .whereType = m_condition.id,
            .yenileme = chosenValue(m_renewals)};
}

// Until a status is chosen the query asks for "hepsi". The renewal choice has no counterpart here,
// which is why its drop-down is built for the other kind alone.
CrmSadakatApi::RiskyQuery SadakatReport::riskyQuery(int limit, int skip,
                                                    std::optional<QString> branch) const
{
    return {.abonelikKosul = m_status ? m_status->id : QStringLiteral("hepsi"),
            .branch = std::move(branch),
            .haftalik = chosenValue(m_weekly),
            .limit = limit,
            .skip = skip,
            .whereType = m_condition.id};
}

// Presses on columns other than these two are ignored.
void SadakatReport::press(const QJsonObject &row, const QString &column)
{
    if (column == u"uname")
        srOpenProfile(this, row, "userId", "uname");
    else if (column == u"gsmNo")
        offerPhone(row);
}

// Tests the number as shown, the same test the phone cell uses, so a cell painted without a number
// opens no menu.
void SadakatReport::offerPhone(const QJsonObject &row)
{
    if (shownPhone(row.value(QStringLiteral("gsmNo"))).isEmpty())
        return;
    // Both of the cell's ways to reach the member: the number copied exactly as stored, or the
    // chat built from it.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("sadakatTelefonMenusu"));
    // The menu is a child of the report and a new one is made per press; without this attribute
    // they would pile up until the report is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString stored = row.value(QStringLiteral("gsmNo")).toString();
    const QPointer<SadakatReport> self(this);
    menu->addAction(
        tmpl::MaterialIcon::icon(QStringLiteral("content_copy"), tmpl::getColors().primary),
        Lang::txt(QStringLiteral("kopyala")), this, [self, stored] {
            if (self)
                widget::Template::copy(self, stored);
        });
    // The row is captured by value because the action runs after this method, and possibly the
    // caller's row, is gone.
    menu->addAction(
        tmpl::MaterialIcon::icon(QStringLiteral("turn_right"), tmpl::getColors().primary),
        Lang::txt(QStringLiteral("whatsapp_sohbet")), this, [row] { srOpenChat(row); });
    // popup() returns at once, unlike exec(), so the actions above may hold only copies or guarded
    // pointers.
    menu->popup(QCursor::pos());
}

// Both kinds begin with the four member columns, so those keep the same indexes. Kind::sadik adds
// five counters and returns early; the other kind adds the last package, its end date and four
// counters. "haftalikZiyaretOrtalamasi" appears in both, under a different header key in each.
QList<AutoReportColumn> SadakatReport::sColumns()
{
    QList<AutoReportColumn> columns = srMemberColumns();
    if (m_kind == Kind::sadik) {
        columns << srNumber("toplamAbonelikYenileme", "yenileme")
                << srNumber("toplamAktifGunSayisi", "toplamAktifGunSayisi")
                << srNumber("son7GunZiyaret", "son7GunZiyaret")
                << srNumber("toplamZiyaretGunu", "toplamZiyaretGunu")
                << srNumber("haftalikZiyaretOrtalamasi", "haftalik_ortalama");
        return columns;
    }
    AutoReportColumn package =
        srColumn(QStringLiteral("sonPaketAdi"), Lang::txt(QStringLiteral("sonPaketAdi")),
                 Qt::AlignCenter, TableSize(0, 200));
    package.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        const QString text = report::valueText(value);
        return report::textOrEmptyCell(text.isEmpty() ? QStringLiteral("0") : text, true);
    };
    AutoReportColumn ends = srColumn(QStringLiteral("sonAbonelikBitisTarihi"),
                                     Lang::txt(QStringLiteral("sonAbonelikBitisTarihi")),
                                     Qt::AlignCenter, TableSize(100));
    // Painted and exported with one format, so 5 March 2024 reads 05-03-2024 in both. Change the
    // two builders together.
    ends.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        return report::textOrEmptyCell(report::dateOrEmpty(value, QStringLiteral("dd-MM-yyyy")),
                                       true);
    };
    ends.valueBuilder = [](const report::RowReader &, const QJsonValue &value) {
        return report::dateOrEmpty(value, QStringLiteral("dd-MM-yyyy"));
    };
    columns << package << ends << srNumber("abonelikBiteligiGunSayisi", "abonelikBiteligiGunSayisi")
            << srNumber("toplamAktifGunSayisi", "toplamAktifGunSayisi")
            << srNumber("toplamZiyaretGunu", "toplamZiyaretGunu")
            << srNumber("haftalikZiyaretOrtalamasi", "haftalikZiyaretOrtalamasi");
    return columns;
}

// Not a coroutine itself: the query is filled from the filters before the API's task is returned,
// so a filter changed while a request is running takes effect with the next query.
QCoro::Task<core::RestResult> SadakatReport::sOnQuery(report::ReportModelPtr model)
{
    if (m_kind == Kind::sadik)
        return m_api.sadikMusteriler(
            loyalQuery(int(model->limit), int(model->skip), model->getBranch()));
    return m_api.riskliMusteriler(
        riskyQuery(int(model->limit), int(model->skip), model->getBranch()));
}

// The drop-downs are built from the stored choices, so building them again keeps what was
// selected. Their callbacks only store the new choice and start no query. They hold a QPointer
// because a drop-down could report a choice after the report is gone. The two kinds return their
// boxes in different orders.
QList<QWidget *> SadakatReport::sExtraFilters(report::ReportNotifier &)
{
    const QPointer<SadakatReport> self(this);
    // No stored option becomes an invalid QVariant, which is distinct from an option whose id is
    // empty text.
    const auto selected = [](const std::optional<SadakatOption> &option) {
        return option ? QVariant(option->id) : QVariant();
    };
    auto *weekly = new widget::SDropDown(
        srModels(m_weeklyOptions),
        [self](std::optional<widget::SDropDownModel> chosen) {
            if (self)
                self->m_weekly = srChosen(self->m_weeklyOptions, chosen);
        },
        selected(m_weekly));
    weekly->setObjectName(QStringLiteral("sadakatHaftalik"));
    // A condition must always be set, since both queries read m_condition.id directly. A cleared
    // choice is therefore ignored and the previous condition stays. Dereferencing srChosen()
    // relies on the drop-down being filled from the very list that is searched.
    auto *condition = new widget::SDropDown(
        srModels(m_conditionOptions),
        [self](std::optional<widget::SDropDownModel> chosen) {
            if (self && chosen)
                self->m_condition = *srChosen(self->m_conditionOptions, chosen);
        },
        QVariant(m_condition.id));
    condition->setObjectName(QStringLiteral("sadakatKosul"));
    QWidget *weeklyBox =
        srFilter(QStringLiteral("haftalik_ziyaret"), weekly, QStringLiteral("sadakatHaftalikKutu"));
    QWidget *conditionBox =
        srFilter(QStringLiteral("kosul"), condition, QStringLiteral("sadakatKosulKutu"));
    if (m_kind == Kind::sadik) {
        auto *renewals = new widget::SDropDown(
            srModels(m_renewalOptions),
            [self](std::optional<widget::SDropDownModel> chosen) {
                if (self)
                    self->m_renewals = srChosen(self->m_renewalOptions, chosen);
            },
            selected(m_renewals));
        renewals->setObjectName(QStringLiteral("sadakatYenileme"));
        return {weeklyBox, conditionBox,
                srFilter(QStringLiteral("toplam_yenileme_sayisi"), renewals,
                         QStringLiteral("sadakatYenilemeKutu"))};
    }
    // A cleared choice is ignored here too, so once a status has been picked this callback can
    // replace it but not unset it.
    auto *status = new widget::SDropDown(
        srModels(m_statusOptions),
        [self](std::optional<widget::SDropDownModel> chosen) {
            if (self && chosen)
                self->m_status = srChosen(self->m_statusOptions, chosen);
        },
        selected(m_status));
    status->setObjectName(QStringLiteral("sadakatAbonelik"));
    return {
        srFilter(QStringLiteral("abonelik_durumu"), status, QStringLiteral("sadakatAbonelikKutu")),
        conditionBox, weeklyBox};
}

// Keep the order: srExport() dereferences m_model, so the model has to exist by then. The columns
// are fetched through a lambda at export time, not stored.
KaraListeReport::KaraListeReport(widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("karaListePage"));
    report::CoreReportModel::Params params;
    params.showMultiBranch = true;
    params.disableTimeSelect = true;
    m_model = std::make_shared<report::CoreReportModel>(params);
    srExport(
        *m_model, [this] { return sColumns(); }, Lang::txt(QStringLiteral("karaliste")));
    setBranchSource(branches ? branches : branch::branchNotifier());
    report::CoreAutoReportPage *page = mount(this);
    page->onCellPressed(this, [this](const QJsonObject &row, int column) {
        const QStringList names = srNames(sColumns());
        if (column >= 0 && column < names.size())
            press(row, names.at(column));
    });
}

// Only the name column reacts. The report may be closed while the profile is open, so the guarded
// pointer is tested again after the await, before refresh(). The profile's result is dropped, so
// the refresh happens whatever it returned.
void KaraListeReport::press(const QJsonObject &row, const QString &column)
{
    if (column != u"customername")
        return;
    core::fireAndForget(
        [](QPointer<KaraListeReport> self, QString id,
           QString name) -> QCoro::Task<> {
            if (!self)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(self, id, name);
            co_await std::move(opened);
            // What was changed on the profile shows at once.
            if (self)
                self->refresh();
        }(this, row.value(QStringLiteral("userId")).toString(),
                         row.value(QStringLiteral("customername")).toString()),
        "blacklist report profile");
}

// The column order here is what the press handler's index refers to, and "customername" is the key
// press() waits for. The picture falls back to the first letter of that same field.
QList<AutoReportColumn> KaraListeReport::sColumns()
{
    const AutoReportColumn avatar = srAvatar(QStringLiteral("customeravatar"), "customername");
    AutoReportColumn branch =
        srColumn(QStringLiteral("branch"), std::nullopt, Qt::AlignCenter, TableSize(200));
    // The branch arrives as a nested object: {"branchName": "Merkez"} gives "Merkez". A value that
    // is not an object, or lacks the key, gives empty text. Cell and export share this lambda so
    // they cannot differ.
    const auto branchName = [](const QJsonValue &value) {
        return value.toObject().value(QStringLiteral("branchName")).toString();
    };
    branch.viewBuilder = [branchName](const QJsonObject &, const QJsonValue &value) {
        return report::textOrEmptyCell(branchName(value), true);
    };
    branch.valueBuilder = [branchName](const report::RowReader &, const QJsonValue &value) {
        return branchName(value);
    };
    AutoReportColumn name =
        srColumn(QStringLiteral("customername"), std::nullopt, Qt::AlignCenter, TableSize(200));
    name.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        CellView view = report::textOrEmptyCell(value.toString(), true);
        view.colour = tmpl::getColors().primary;
        return view;
    };
    AutoReportColumn reason =
        srColumn(QStringLiteral("reason"), std::nullopt, std::nullopt, TableSize(0, 200));
    reason.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        return report::textOrEmptyCell(value.toString());
    };
    return {avatar, branch, name, reason};
}

// Limit and skip are both passed as int, so swapping them would still compile; the order is
// branch, limit, skip.
QCoro::Task<core::RestResult> KaraListeReport::sOnQuery(report::ReportModelPtr model)
{
    return m_api.getAll(model->getBranch(), int(model->limit), int(model->skip));
}

} // namespace crm
