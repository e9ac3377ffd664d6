#include "module/plaka/view/pages/rapor/plaka_raporu.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_state.h"
#include "module/plaka/model/plaka_rules.h"
#include "module/plaka/notifier/plaka_notifier.h"
#include "module/plaka/plaka_constants.h"
#include "report/column/cell_builders.h"
#include "report/model/nested_items.h"
#include "widget/dialog/template_dialogs.h"

namespace plaka {

using core::Lang;
using report::CellKind;
using report::CellView;
using report::ReportHeaderCell;
using report::TableSize;

namespace {

const QColor kPlActive(0x4c, 0xaf, 0x50);
const QColor kPlDeleted(0xf4, 0x43, 0x36);

} // namespace

PlakaRaporu::PlakaRaporu(widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new PlakaNotifier(this))
{
    setObjectName(QStringLiteral("plakaRaporu"));
    m_notifier->setContext(this);
    m_notifier->setLoadingStatus(false);
    report::CoreReportModel::Params params;
    params.disableTimeSelect = true;
    params.gelecekTarihSecimi = false;
    params.showBranch = true;
    params.showMultiBranch = true;
    params.reportName = Lang::txt(QString(route::plakaRaporu));
    m_model = std::make_shared<report::CoreReportModel>(params);
    const QString title = Lang::txt(QString(route::plakaRaporu));
    QStringList headers;
    for (const char *key :
         {"plaka_no", "kullanici_adi", "kayit_tarihi", "guncelleme_tarihi", "durum"})
        headers << Lang::txt(QString::fromLatin1(key));
    const QList<TableSize> widths{TableSize(120), TableSize(0, 150), TableSize(120), TableSize(120),
                                  TableSize(80)};
    m_model->setAutoPrinterData([title] { return title; }, [widths] { return widths; },
                                [headers] { return headers; }, plakaPrintRow);
    setBranchSource(branches ? branches : branch::branchNotifier());
    report::CoreReportPage *page = mount(this);
    const QPointer<PlakaRaporu> self(this);
    page->onCellPressed(this, [self](const QJsonObject &row, int column) {
        if (!self)
            return;
        if (column == kMemberColumn)
            self->openMember(row);
        else if (column == kDeleteColumn && mayDelete())
            core::fireAndForget(self->deletePlate(row), "delete plate");
    });
}

bool PlakaRaporu::mayDelete()
{
    return !core::AccountService::yetkiHatasi(QString(kModuleName), QString(perm::plakaSil));
}

QList<ReportHeaderCell> PlakaRaporu::sTableHeader()
{
    QList<ReportHeaderCell> cells{
        report::headerCell("plaka_no", false), report::headerCell("kullanici_adi", false),
        report::headerCell("kayit_tarihi", true), report::headerCell("guncelleme_tarihi", true),
        report::headerCell("durum", true)};
    if (mayDelete())
        cells << report::headerCell("islemler", true);
    return cells;
}

QList<TableSize> PlakaRaporu::sColumnWidths()
{
    QList<TableSize> widths{TableSize(150), TableSize(0, 200), TableSize(150), TableSize(150),
                            TableSize(120)};
    if (mayDelete())
        widths << TableSize(150);
    return widths;
}

QList<TableSize> PlakaRaporu::sMobileColumnWidths()
{
    QList<TableSize> widths{TableSize(120), TableSize(150), TableSize(120), TableSize(120),
                            TableSize(100)};
    if (mayDelete())
        widths << TableSize(150);
    return widths;
}

QStringList PlakaRaporu::sAuthorities()
{
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + QStringLiteral("-") + QString(perm::plakalar)};
}

QCoro::Task<core::RestResult> PlakaRaporu::sOnQuery(report::ReportModelPtr model)
{
    return m_api.getPlakaList(int(model->limit), int(model->skip), model->getBranch());
}

QList<QJsonObject> PlakaRaporu::sOnQueryResult(report::ReportModelPtr, QList<QJsonObject> rows)
{
    return report::unwrapNestedItems(rows);
}

QList<CellView> PlakaRaporu::cellsOf(const QJsonObject &row) const
{
    const QJsonValue plate = row.value(QStringLiteral("plaka"));
    CellView plateCell =
        report::textCell(plate.isString() ? plate.toString() : QStringLiteral("-"), false);
    plateCell.bold = true;
    plateCell.leftToRight = true;
    const QJsonValue name = row.value(QStringLiteral("customername"));
    CellView member = report::textCell(QString(), false);
    if (!name.isString()) {
        member.text = QStringLiteral("-");
    } else if (name.toString().isEmpty()) {
        member.text = Lang::txt(QStringLiteral("atanmamis"));
        member.colour = QColor(0x9e, 0x9e, 0x9e);
    } else {
        member.text = name.toString();
        member.colour = QColor(0x21, 0x96, 0xf3);
    }
    member.weight = 500;
    const bool removed = isRemoved(row);
    CellView status = report::textCell(
        Lang::txt(removed ? QStringLiteral("silinmis") : QStringLiteral("aktif")), true);
    status.badge = true;
    status.bordered = true;
    status.icon = removed ? QStringLiteral("block") : QStringLiteral("verified");
    status.iconSize = 16;
    status.colour = removed ? kPlDeleted : kPlActive;
    QList<CellView> cells{
        plateCell, member,
        report::textCell(plakaTarihi(row.value(QStringLiteral("createdAt"))), true),
        report::textCell(plakaTarihi(row.value(QStringLiteral("updatedAt"))), true), status};
    if (mayDelete()) {
        CellView remove = report::textCell(QString(), true);
        remove.icon = QStringLiteral("delete");
        remove.colour = kPlDeleted;
        remove.toolTip = Lang::txt(QStringLiteral("plaka_sil"));
        cells << remove;
    }
    return cells;
}

void PlakaRaporu::openMember(const QJsonObject &row)
{
    const QString id = row.value(QStringLiteral("userId")).toString();
    if (id.isEmpty())
        return;
    const QString title = row.value(QStringLiteral("customername")).toString();
    core::fireAndForget(
        [](QPointer<QWidget> context, QString id, QString title) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, title);
            co_await std::move(opened);
        }(this, id, title),
        "open plate owner");
}

QCoro::Task<> PlakaRaporu::deletePlate(QJsonObject row, std::function<QCoro::Task<bool>()> confirm)
{
    const QPointer<PlakaRaporu> self(this);
    bool sure = false;
    if (confirm) {
        QCoro::Task<bool> asking = confirm();
        sure = co_await std::move(asking);
    } else {
        widget::ConfirmOptions options;
        options.title = Lang::txt(QStringLiteral("dikkat"));
        options.description = Lang::txt(QStringLiteral("plaka_silinecek_emin_misiniz"));
        options.destructive = true;
        QCoro::Task<bool> asking =
            widget::Template::confirmDialog(this, std::function<void()>(), options);
        sure = co_await std::move(asking);
    }
    if (!self || !sure)
        co_return;
    QCoro::Task<bool> deleting =
        self->m_notifier->plakaSil(row.value(QStringLiteral("objectId")).toString());
    co_await std::move(deleting);
    if (self)
        self->refresh();
}

QWidget *createPlakaRaporu(QWidget *parent)
{
    return new PlakaRaporu(nullptr, parent);
}

} // namespace plaka
