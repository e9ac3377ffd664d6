/*
 * Shows the control panels of the chosen branches as a paged table and opens the pages that act on
 * them. panelsDescriptor tells the record list how to load, delete and draw panels, and the
 * Paneller constructor joins that list with its paging and strip. Each load asks branchValue for
 * what to send, and the loaded records feed the table, the count and the export. Presses lead to
 * an open method, and openThenRefresh loads the list again when that page closes. Technical mode
 * decides which controls are offered and is checked once more before editing, creating, converting
 * or deleting.
 */
#include "module/cabinet/view/list/paneller.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/cabinet/api/cabinet_api.h"
#include "module/cabinet/cabinet_constants.h"
#include "module/cabinet/public/locker_lists.h"
#include "module/cabinet/view/list/kilitler.h"
#include "module/cabinet/view/list/list_paging.h"
#include "module/cabinet/view/list/list_strip.h"
#include "module/cabinet/view/list/table_row_delegate.h"
#include "module/cabinet/view/setting/panel_forms.h"
#include "module/cabinet/view/setting/v1_to_v3_panel.h"
#include "page/page_shell.h"
#include "page/record_list/record_filter_model.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/model/core_report_model.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dropdown/s_drop_down.h"

#include <QJsonArray>
#include <QPushButton>
#include <QVBoxLayout>

namespace cabinet {

namespace {

using core::Lang;

// Column names rather than labels: panelColumns gives them to the cells, cellPressed compares
// against them, and the last two tell the row delegate which cells edit and delete. A name changed
// in one place only would leave its cell without an action.
const QString kAyarlar = QStringLiteral("ayarlar");
const QString kKilitler = QStringLiteral("kilitler");
const QString kDuzenle = QStringLiteral("duzenle");
const QString kSil = QStringLiteral("sil");
// The icon font's "refresh" glyph, which the shared icon list does not name.
constexpr widget::IconData kRefreshIcon{0xe5d5};

// A cell that reads as a button: the translated label, whatever the row holds.
RowColumn actionColumn(const QString &name, int width, const QString &labelKey)
{
    // The label is translated once, when the column is built, and the lambda keeps it for every
    // row.
    return {.name = name,
            .title = QStringLiteral(" "),
            .width = width,
            .text = [label = Lang::txt(labelKey)](const QJsonObject &) { return label; },
            .button = true};
}

// The name column has a least width of 200 and the action columns fixed ones: 200 + 125 + 120 =
// 445 in all, and 90 + 60 more in technical mode, so 595.
QList<RowColumn> panelColumns(bool teknikMod)
{
    QList<RowColumn> columns{{.name = QStringLiteral("name"),
                              .title = Lang::txt(QStringLiteral("h_name")),
                              .least = 200},
                             actionColumn(kAyarlar, 125, QStringLiteral("panel_ayarlar")),
                             actionColumn(kKilitler, 120, QStringLiteral("kilitler"))};
    if (teknikMod) {
        // The edit and the delete each a cell of their own to be pressed.
        columns.append(actionColumn(kDuzenle, 90, QStringLiteral("duzenle")));
        columns.append(actionColumn(kSil, 60, QStringLiteral("sil")));
    }
    return columns;
}

// `key` serves twice, as the translation key of the label and as the object name by which the
// button can be found.
widget::SButton *barButton(const QString &key, widget::IconData icon, std::function<void()> tap)
{
    widget::SButton::Options options;
    options.iconData = icon;
    options.height = 40;
    options.width = 180;
    options.onTab = std::move(tap);
    auto *button = new widget::SButton(Lang::txt(key), options);
    button->setObjectName(key);
    return button;
}

} // namespace

PanelPages defaultPanelPages()
{
    // Every row action reads the row as the panel record the forms take.
    const auto device = [](const QJsonObject &row) {
        return core::ServerRecord(QStringLiteral("Device"), row);
    };
    // Each function builds a new page without a parent when it is called, so nothing is
    // constructed until a row or a button asks for it. openThenRefresh hands the page on to be
    // shown.
    return {
        .settings = [device](const QJsonObject &panel) -> QWidget * {
            return new PanelAyarGuncelle(device(panel));
        },
        .locks = [](const QJsonObject &panel, bool teknikMod) -> QWidget * {
            return new Kilitler(panel, teknikMod);
        },
        .edit = [device](const QJsonObject &panel) -> QWidget * {
            return new PanelGuncelle(device(panel));
        },
        .create = []() -> QWidget * { return new PanelEkle; },
        .conversion = []() -> QWidget * { return new V1ToV3Panel; },
    };
}

// `teknikMod` has to steer three things alike here: the remove call, the columns, and the names of
// the edit and delete cells given to the delegate.
recordlist::Descriptor panelsDescriptor(bool teknikMod,
                                        std::function<std::optional<QString>()> branch)
{
    recordlist::Descriptor d;
    d.topic = QStringLiteral("panel");
    d.logName = QStringLiteral("paneller");
    d.module = QString(kModuleName);
    d.permission = QString(perm::panelDuzenleme);
    d.nameKey = QStringLiteral("name");
    d.icon = QStringLiteral("developer_board");
    d.emptyKey = QStringLiteral("veri_bulunamadi");
    d.notices.removed = QStringLiteral("silindi");
    // In the server's order, as the table showed them.
    d.sort = recordlist::asServed;
    d.calls.list = [branch = std::move(branch)]() -> QCoro::Task<core::RestResult> {
        // Asked at the moment of the load, so the latest choice of branches counts; without a
        // function no branch is sent. It is read before the first wait, since the closure that
        // holds `branch` need not outlive one.
        const std::optional<QString> sent = branch ? branch() : std::nullopt;
        // The client lives in the call: a page closed while the panels are on their way leaves
        // the reply nothing of its own to touch.
        CabinetPanelApi api;
        core::RestResult reply = co_await api.getKontrolPanelleri(sent);
        // The panels come as a page of "items".
        if (reply.results.isEmpty())
            reply.results = reply.result.toObject().value(QStringLiteral("items")).toArray();
        // A reply with `items` [a, b] and no results leaves with results [a, b]. Where `items` is
        // missing too, the conversion gives an empty array and so an empty list. The rest of the
        // reply goes on unchanged.
        co_return reply;
    };
    // Outside technical mode the descriptor gets no remove call of its own, in line with the
    // missing delete column.
    if (teknikMod) {
        d.calls.remove = [](QString id) -> QCoro::Task<core::RestResult> {
            CabinetPanelApi api;
            co_return co_await api.panelSil(id);
        };
    }
    // Without technical mode the edit and delete names are empty, as panelColumns has no such
    // cells then. Paneller::rows() casts the result to TableRowDelegate without a check, so this
    // must keep building that type.
    d.cards = [teknikMod](QListView *list) -> recordlist::CardDelegate * {
        return new TableRowDelegate(panelColumns(teknikMod), teknikMod ? kDuzenle : QString(),
                                    teknikMod ? kSil : QString(), list);
    };
    return d;
}

Paneller::Paneller(bool teknikMod, widget::BranchNotifier *branches, QWidget *parent)
    : Paneller(teknikMod, defaultPanelPages(), branches, {}, parent)
{}

Paneller::Paneller(bool teknikMod, PanelPages pages, widget::BranchNotifier *branches,
                   recordlist::Calls calls, QWidget *parent)
    : QWidget(parent)
    , m_teknikMod(teknikMod)
    , m_pages(std::move(pages))
    , m_branches(branches ? branches : branch::branchNotifier())
{
    setObjectName(teknikMod ? QStringLiteral("panellerTeknik") : QStringLiteral("paneller"));
    // The current branch starts out ticked. This comes before the list is created, because the
    // list's branch callback reads m_branches and m_chosen as soon as it loads.
    if (m_branches && m_branches->tesis())
        m_chosen.append(*m_branches->tesis());

    QPointer<Paneller> self(this);
    m_list = createPanelListPage(
        teknikMod,
        [self]() -> std::optional<QString> {
            if (!self)
                return std::nullopt;
            self->m_lastBranch = self->branchValue();
            return self->m_lastBranch;
        },
        std::move(calls));
    const QPointer<Paneller> own(this);
    // This handler and the next replace the empty ones of composeLockerList. Edits and removals
    // arrive through them, while cellPressed deals with settings and locks only.
    m_list->setEditHandler([own](const QJsonObject &panel) {
        if (own)
            own->openEdit(panel);
    });
    m_list->setRemoveHandler([own](const QJsonObject &panel) {
        if (own)
            core::fireAndForget(own->deletePanel(panel), "panel delete");
    });
    // `row` counts in the model, which holds the rows shown, and not in the notifier's full list;
    // looking it up there would open the wrong panel on a later page. An index outside the model
    // is ignored.
    connect(rows(), &TableRowDelegate::cellPressed, this, [this](int row, const QString &column) {
        const QList<QJsonObject> &records = m_list->model()->records();
        if (row >= 0 && row < records.size())
            cellPressed(records.at(row), column);
    });

    // Must come before the strip, because barControls() already asks m_paging for its size
    // control.
    m_paging = new ListPaging(*m_list);
    m_strip = new ListStrip(barControls(), [self] {
        if (self)
            core::fireAndForget(self->m_list->notifier().load(), "panel list");
    });
    // With 75 panels loaded and the first page of 30 shown, All exports the notifier's 75 and the
    // other scope the model's 30. If the page has gone by then, the output is empty.
    m_strip->addExport([self](report::RowScope scope) {
        if (!self)
            return report::ReportOutput();
        return self->rows()->output(scope == report::RowScope::All
                                        ? self->m_list->notifier().records()
                                        : self->m_list->model()->records());
    });
    connect(m_strip, &ListStrip::backRequested, this, [this] { core::Navigator::popFrom(this); });
    // layOutList returns its column, so the page buttons land under the count line.
    layOutList(*this, m_strip, rows()->table(m_list), *m_list)->addWidget(m_paging->bar());
}

TableRowDelegate *Paneller::rows() const
{
    return static_cast<TableRowDelegate *>(m_list->cards());
}

// Worked out anew at each load from the ticks of that moment. m_branches is a QPointer and turns
// null if the notifier is deleted, which then counts as no branch.
std::optional<QString> Paneller::branchValue() const
{
    if (!m_branches)
        return std::nullopt;
    return report::branchQueryValue(m_branches->tesisler(), m_chosen, m_branches->tesis(), true);
}

// The choice is stored first because both later steps read it: barControls() for the text of the
// branch box, and the load through branchValue(). An empty list is a valid choice.
void Paneller::chooseBranches(QList<core::ServerRecord> branches)
{
    m_chosen = std::move(branches);
    m_strip->setControls(barControls());
    core::fireAndForget(m_list->notifier().load(), "panel list");
}

// Builds a new set of widgets at each call, as setControls deletes the old set. What they show
// must therefore come from members such as m_chosen and m_paging, not from the earlier widgets.
QList<QWidget *> Paneller::barControls()
{
    QPointer<Paneller> self(this);
    QList<QWidget *> controls;
    if (m_teknikMod) {
        controls << barButton(QStringLiteral("panel_ekle"), widget::Icons::add, [self] {
            if (self)
                self->openCreate();
        });
        controls << barButton(QStringLiteral("v1_panel_guncelle"), kRefreshIcon, [self] {
            if (self)
                self->openConversion();
        });
    }
    const QList<core::ServerRecord> offered =
        m_branches ? m_branches->tesisler() : QList<core::ServerRecord>();
    // Two or more branches give a box with ticks, exactly one gives a drop-down, and none gives no
    // branch control.
    if (offered.size() > 1) {
        // Several branches: a box that opens their ticks.
        QPushButton *box =
            report::dropBoxButton(QStringLiteral("branchBox"), report::branchBoxText(m_chosen));
        // `offered` is copied into the handlers, so the positions in the dialog's answer still
        // match this list if the notifier's branches change while the dialog is open.
        connect(box, &QPushButton::clicked, this, [self, offered] {
            if (!self)
                return;
            QStringList labels;
            QList<bool> ticked;
            for (const core::ServerRecord &branch : offered) {
                labels << branch.get(QStringLiteral("branchName")).toString();
                // Compared by objectId, as the chosen and the offered branches are separate record
                // objects.
                bool on = false;
                for (const core::ServerRecord &chosen : std::as_const(self->m_chosen))
                    on = on || chosen.objectId() == branch.objectId();
                ticked << on;
            }
            report::openTickDialog(self, Lang::txt(QStringLiteral("sube_filtresi")), labels, ticked,
                                   [self, offered](QList<bool> state) {
                                       if (!self)
                                           return;
                                       QList<core::ServerRecord> chosen;
                                       // Ticks are matched by position: A, B, C with true, false,
                                       // true gives A and C. A position missing from a shorter
                                       // answer counts as not ticked. A branch chosen earlier but
                                       // no longer offered drops out here.
                                       for (qsizetype i = 0; i < offered.size(); ++i) {
                                           if (i < state.size() && state.at(i))
                                               chosen << offered.at(i);
                                       }
                                       self->chooseBranches(chosen);
                                   });
        });
        controls << labelledControl(QStringLiteral("sube_filtresi"), box, 130);
    } else if (offered.size() == 1) {
        const core::ServerRecord &only = offered.first();
        // A single branch leaves nothing to choose, so the callback is empty. m_branches needs no
        // check here, since `offered` has an entry only when it is set.
        auto *dropDown = new widget::SDropDown(
            {widget::SDropDownModel{only.objectId(),
                                    only.get(QStringLiteral("branchName")).toString()}},
            [](std::optional<widget::SDropDownModel>) {},
            m_branches->tesis() ? QVariant(m_branches->tesis()->objectId()) : QVariant());
        controls << labelledControl(QStringLiteral("sube_filtresi"), dropDown, 200);
    }
    controls << m_paging->sizeControl();
    return controls;
}

// Names other than these two, such as the edit and delete cells or the name itself, do nothing
// here.
void Paneller::cellPressed(const QJsonObject &row, const QString &name)
{
    if (name == kAyarlar)
        openSettings(row);
    else if (name == kKilitler)
        openLocks(row);
}

void Paneller::openThenRefresh(QWidget *page, const QString &titleKey, bool noAppBar)
{
    core::PageOptions options;
    options.title = Lang::txt(titleKey);
    // Set only when asked for, so that the default of PageOptions stands otherwise.
    if (noAppBar)
        options.noAppBar = true;
    // The values go in as parameters so that they live in the coroutine's frame. `self` is a
    // QPointer because this list may be closed while the opened page is still up, and it is tested
    // again before the reload.
    core::fireAndForget(
        [](QPointer<Paneller> self, QWidget *page, core::PageOptions options) -> QCoro::Task<> {
            if (!self)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, self, options);
            co_await std::move(opened);
            // Saved or not, the list shows the panels as the server has them now.
            if (self) {
                QCoro::Task<> loading = self->m_list->notifier().load();
                co_await std::move(loading);
            }
        }(this, page, options),
        "open panel page");
}

void Paneller::openSettings(const QJsonObject &panel)
{
    openThenRefresh(m_pages.settings(panel), QStringLiteral("panel_ayarlari"));
}

void Paneller::openLocks(const QJsonObject &panel)
{
    // The locks page brings its own bar.
    openThenRefresh(m_pages.locks(panel, m_teknikMod), QStringLiteral("kilitler"), true);
}

void Paneller::openEdit(const QJsonObject &panel)
{
    // Checked before the page is built, so outside technical mode the page function is not even
    // called. openCreate and openConversion do the same.
    if (m_teknikMod)
        openThenRefresh(m_pages.edit(panel), QStringLiteral("panel_guncelle"));
}

void Paneller::openCreate()
{
    if (m_teknikMod)
        openThenRefresh(m_pages.create(), QStringLiteral("panel_ekle"));
}

void Paneller::openConversion()
{
    if (m_teknikMod)
        openThenRefresh(m_pages.conversion(), QStringLiteral("v1_panel_guncelle"));
}

// Takes the panel by value: the caller's row may be gone once the question is answered, and the id
// is read only after that.
QCoro::Task<> Paneller::deletePanel(QJsonObject panel)
{
    if (!m_teknikMod)
        co_return;
    QPointer<Paneller> self(this);
    // Left empty because the answer is taken from the awaited bool, which keeps the removal in
    // this coroutine.
    const std::function<void()> onConfirm;
    QCoro::Task<bool> asked = widget::Template::confirmDialog(this, onConfirm, {});
    const bool confirmed = co_await std::move(asked);
    // The page may have been closed while the question was open, so `self` is tested before m_list
    // is used.
    if (!self || !confirmed)
        co_return;
    // The kit's removal: its busy bar, its notice of the outcome and the list loaded again
    // whatever the server answered.
    QCoro::Task<core::RestResult> removing =
        self->m_list->notifier().remove(panel.value(QStringLiteral("objectId")).toString());
    // Nothing after this wait touches the page, so `self` needs no further test.
    co_await std::move(removing);
}

} // namespace cabinet
