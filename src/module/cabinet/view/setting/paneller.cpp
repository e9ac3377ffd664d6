#include "module/cabinet/view/setting/paneller.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/cabinet/cabinet_constants.h"
#include "module/cabinet/view/setting/kilitler.h"
#include "module/cabinet/view/setting/panel_forms.h"
#include "module/cabinet/view/setting/v1_to_v3_panel.h"
#include "report/model/report_row_model.h"
#include "report/view/report_table_view.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"

#include <QVBoxLayout>

namespace cabinet {

namespace {

using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

const QString kName = QStringLiteral("name");
const QString kAyarlar = QStringLiteral("ayarlar");
const QString kKilitler = QStringLiteral("kilitler");
const QString kDuzenle = QStringLiteral("duzenle");
const QString kSil = QStringLiteral("sil");
// The icon font's "refresh" glyph, which the shared icon list does not name.
constexpr widget::IconData kRefreshIcon{0xe5d5};

// A cell that reads as a button: the translated label, whatever the row holds, and nothing in
// the export.
AutoReportColumn actionColumn(const QString &name, int width, const QString &labelKey)
{
    AutoReportColumn column = AutoReportColumn::named(name);
    column.title = QStringLiteral(" ");
    column.width = TableSize(width);
    column.align = Qt::AlignCenter;
    column.viewBuilder = [label = core::Lang::txt(labelKey)](const QJsonObject &,
                                                             const QJsonValue &) {
        CellView view;
        view.kind = CellKind::Text;
        view.text = label;
        return view;
    };
    column.valueBuilder = [](const report::RowReader &, const QJsonValue &) { return QString(); };
    return column;
}

widget::SButton *filterButton(const QString &key, widget::IconData icon, std::function<void()> tap)
{
    widget::SButton::Options options;
    options.iconData = icon;
    options.height = 40;
    options.width = 180;
    options.onTab = std::move(tap);
    auto *button = new widget::SButton(core::Lang::txt(key), options);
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

Paneller::Paneller(bool teknikMod, widget::BranchNotifier *branches, QWidget *parent)
    : Paneller(teknikMod, defaultPanelPages(), branches, parent)
{}

Paneller::Paneller(bool teknikMod, PanelPages pages, widget::BranchNotifier *branches,
                   QWidget *parent)
    : QWidget(parent)
    , m_teknikMod(teknikMod)
    , m_pages(std::move(pages))
{
    setObjectName(teknikMod ? QStringLiteral("panellerTeknik") : QStringLiteral("paneller"));
    report::CoreReportModel::Params params;
    params.disableTimeSelect = true;
    params.showMultiBranch = true;
    m_model = std::make_shared<report::CoreReportModel>(params);

    setBranchSource(branches ? branches : branch::branchNotifier());
    report::CoreAutoReportPage *page = mount(this);
    page->onColumnPressed(
        this, [this](const QJsonObject &row, const QString &column) { cellPressed(row, column); });
}

QStringList Paneller::sAuthorities()
{
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + u'-' + QString(perm::panelDuzenleme)};
}

QList<AutoReportColumn> Paneller::sColumns()
{
    AutoReportColumn name = AutoReportColumn::named(kName);
    name.width = TableSize(0, 200);
    QList<AutoReportColumn> columns{name,
                                    actionColumn(kAyarlar, 125, QStringLiteral("panel_ayarlar")),
                                    actionColumn(kKilitler, 120, QStringLiteral("kilitler"))};
    if (m_teknikMod) {
        // Two cells rather than one with two icons: the table paints its cells and holds no
        // widget per row, so each action gets a cell of its own to be pressed.
        columns.append(actionColumn(kDuzenle, 90, QStringLiteral("duzenle")));
        columns.append(actionColumn(kSil, 60, QStringLiteral("sil")));
    }
    return columns;
}

QCoro::Task<core::RestResult> Paneller::sOnQuery(report::ReportModelPtr model)
{
    m_lastBranch = model->getBranch();
    // The client lives in the call: a page closed while the panels are on their way leaves the
    // reply nothing of its own to touch.
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [branch = m_lastBranch]() -> QCoro::Task<core::RestResult> {
            CabinetPanelApi api;
            co_return co_await api.getKontrolPanelleri(branch);
        });
    const core::CallOutcome outcome = co_await std::move(waiting);
    co_return outcome.reply();
}

QList<QWidget *> Paneller::sExtraFilters(report::ReportNotifier &)
{
    if (!m_teknikMod)
        return {};
    QPointer<Paneller> self(this);
    return {filterButton(QStringLiteral("panel_ekle"), widget::Icons::add,
                         [self] {
                             if (self)
                                 self->openCreate();
                         }),
            filterButton(QStringLiteral("v1_panel_guncelle"), kRefreshIcon, [self] {
                if (self)
                    self->openConversion();
            })};
}

void Paneller::cellPressed(const QJsonObject &row, const QString &name)
{
    if (name == kAyarlar)
        openSettings(row);
    else if (name == kKilitler)
        openLocks(row);
    else if (m_teknikMod && name == kDuzenle)
        openEdit(row);
    else if (m_teknikMod && name == kSil)
        core::fireAndForget(deletePanel(row), "panel delete");
}

void Paneller::openThenRefresh(QWidget *page, const QString &titleKey, bool noAppBar)
{
    core::PageOptions options;
    options.title = core::Lang::txt(titleKey);
    if (noAppBar)
        options.noAppBar = true;
    core::fireAndForget(
        [](QPointer<Paneller> self, QWidget *page, core::PageOptions options) -> QCoro::Task<> {
            if (!self)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, self, options);
            co_await std::move(opened);
            // Saved or not, the list shows the panels as the server has them now.
            if (self)
                self->refresh();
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

QCoro::Task<> Paneller::deletePanel(QJsonObject panel)
{
    if (!m_teknikMod)
        co_return;
    QPointer<Paneller> self(this);
    const std::function<void()> onConfirm;
    QCoro::Task<bool> asked = widget::Template::confirmDialog(this, onConfirm, {});
    const bool confirmed = co_await std::move(asked);
    if (!self || !confirmed)
        co_return;
    const QString id = panel.value(QStringLiteral("objectId")).toString();
    core::LoaderDialogOptions options;
    // The dialog may retry after the list is gone: the call holds its own client.
    options.onExec = [id]() -> QCoro::Task<core::RestResult> {
        CabinetPanelApi api;
        co_return co_await api.panelSil(id);
    };
    QCoro::Task<bool> loader = core::Manager::loaderDialog(this, options);
    co_await std::move(loader);
    if (self)
        self->refresh();
}

} // namespace cabinet
