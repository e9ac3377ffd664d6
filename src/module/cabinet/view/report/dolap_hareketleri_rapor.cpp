#include "module/cabinet/view/report/dolap_hareketleri_rapor.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/cabinet/cabinet_constants.h"
#include "module/cabinet/model/door_rules.h"
#include "module/cabinet/view/widget/own_cell_delegate.h"
#include "report/column/cell_builders.h"
#include "report/model/report_row_model.h"
#include "report/view/report_cell_delegate.h"
#include "report/view/report_table_view.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QVBoxLayout>

namespace cabinet {

namespace {

using report::CellKind;
using report::CellView;
using report::ReportHeaderCell;
using report::TableSize;

const QString kUnknown = QStringLiteral("Bilinmiyor");

QString lineText(const QJsonObject &line, const char *key)
{
    return line.value(QLatin1String(key)).toString();
}

//! A chip: `flag` picks its colour (the first of the column's pair when true).
CellView movementChip(QString text, bool flag)
{
    CellView view = report::textCell(std::move(text));
    view.flag = flag;
    return view;
}

// How a column of a movement report is painted beyond the plain text.
enum class MovementCell { Plain, TwoLines, Link, GenderChip, StatusChip };

// Paints the date over the time, the member's name as a link and the two chips; the avatar and
// the rest as the report draws them.
class MovementCellDelegate final : public OwnCellDelegate
{
public:
    MovementCellDelegate(QList<MovementCell> kinds, QObject *parent)
        : OwnCellDelegate(parent)
        , m_kinds(std::move(kinds))
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const MovementCell kind = m_kinds.value(index.column(), MovementCell::Plain);
        if (kind == MovementCell::Plain) {
            report::ReportCellDelegate::paint(painter, option, index);
            return;
        }
        const CellView view = paintBackground(painter, option, index);
        const QRect area = option.rect.adjusted(6, 2, -6, -2);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (kind == MovementCell::TwoLines) {
            painter->setPen(option.palette.color(QPalette::Text));
            painter->drawText(area, Qt::AlignCenter, view.text);
        } else if (kind == MovementCell::Link) {
            painter->setPen(option.palette.color(QPalette::Link));
            painter->drawText(
                area, int(Qt::AlignVCenter | Qt::AlignLeading),
                option.fontMetrics.elidedText(view.text, Qt::ElideRight, area.width()));
        } else {
            QColor colour;
            if (kind == MovementCell::GenderChip)
                colour = view.flag ? QColor(0xd8, 0x1b, 0x60) : QColor(0x1e, 0x88, 0xe5);
            else
                colour = view.flag ? QColor(0xc6, 0x28, 0x28) : QColor(0x2e, 0x7d, 0x32);
            QFont bold = option.font;
            bold.setBold(true);
            bold.setPixelSize(10);
            const QFontMetrics metrics(bold);
            const int width = qMin(area.width(), metrics.horizontalAdvance(view.text) + 20);
            const QRect chip(area.center().x() - width / 2, area.center().y() - 12, width, 24);
            QColor fill = colour;
            fill.setAlphaF(0.1);
            painter->setPen(Qt::NoPen);
            painter->setBrush(fill);
            painter->drawRoundedRect(chip, 12, 12);
            painter->setFont(bold);
            painter->setPen(colour.darker(140));
            painter->drawText(chip, Qt::AlignCenter, view.text);
        }
        painter->restore();
    }

private:
    QList<MovementCell> m_kinds;
};

QString genderText(bool woman)
{
    return core::Lang::txt(woman ? QStringLiteral("kadin") : QStringLiteral("erkek"));
}

} // namespace

QString movementTypeText(const QJsonValue &type)
{
    // The Turkish texts come from the catalogue, so the other languages read their own.
    static const QHash<QString, QString> keys{
        {QStringLiteral("cabinetReserved"), QStringLiteral("dolap_rezerve_edildi")},
        {QStringLiteral("cabinetUnReserved"), QStringLiteral("dolap_rezervasyonu_kaldirildi")},
        {QStringLiteral("cabinetOpenDoorResult"), QStringLiteral("kapi_acma_sonucu")},
        {QStringLiteral("cabinetOpenDoorRequest"), QStringLiteral("kapi_acma_istegi")},
        {QStringLiteral("cabinetRequestLog"), QStringLiteral("dolap_istek_kaydi")}};
    return core::Lang::txt(keys.value(type.toString(), QStringLiteral("bilinmeyen_durum")));
}

QString movementStatusText(const QJsonObject &line)
{
    return core::Lang::txt(line.value(QStringLiteral("isError")).toBool(false)
                               ? QStringLiteral("hareket_hata")
                               : QStringLiteral("hareket_basarili"));
}

QString movementTime(const QJsonValue &createdAt, const QString &separator)
{
    const std::optional<QDateTime> at = readDateValue(createdAt);
    if (!at)
        return {};
    return at->toString(QStringLiteral("dd-MM-yyyy")) + separator +
           at->toString(QStringLiteral("HH:mm"));
}

QStringList movementPrintRow(const QJsonObject &line, bool memberLog)
{
    const QString when = movementTime(line.value(QStringLiteral("createdAt")), QStringLiteral(" "));
    const QString panel = lineText(line, "paneladi");
    const QString type = movementTypeText(line.value(QStringLiteral("type")));
    if (memberLog)
        return {when, panel, type, movementStatusText(line)};
    return {when,
            lineText(line, "uname"),
            panel,
            type,
            movementStatusText(line),
            genderText(line.value(QStringLiteral("iswoman")).toBool(false)).toUpper()};
}

// --- shared -----------------------------------------------------------------------------------

DolapHareketleriBase::DolapHareketleriBase(bool memberLog, widget::BranchNotifier *branches,
                                           QWidget *parent)
    : QWidget(parent)
    , m_memberLog(memberLog)
{
    report::CoreReportModel::Params params;
    params.gelecekTarihSecimi = false;
    params.showBranch = !memberLog;
    params.reportName = core::Lang::txt(QStringLiteral("dolap_hareketleri"));
    m_model = std::make_shared<report::CoreReportModel>(params);
    const QString title = core::Lang::txt(QStringLiteral("dolap_hareketleri"));
    QStringList headers{core::Lang::txt(QStringLiteral("islem_tarihi"))};
    QList<TableSize> widths{TableSize(100)};
    if (!memberLog) {
        headers << core::Lang::txt(QStringLiteral("kullanici_adi"));
        widths << TableSize(250);
    }
    for (const char *key : {"dolap", "islem_tipi", "durum"}) {
        headers << core::Lang::txt(QString::fromLatin1(key));
        widths << TableSize(100);
    }
    if (!memberLog) {
        headers << core::Lang::txt(QStringLiteral("cinsiyet"));
        widths << TableSize(100);
    }
    m_model->setAutoPrinterData(
        [title] { return title; }, [widths] { return widths; }, [headers] { return headers; },
        [memberLog](const QJsonObject &line) { return movementPrintRow(line, memberLog); });
    setBranchSource(branches ? branches : branch::branchNotifier());
}

void DolapHareketleriBase::start()
{
    report::CoreReportPage *page = mount(this);
    report::ReportTableView *table = page->table();
    QList<MovementCell> kinds{MovementCell::TwoLines};
    if (!m_memberLog)
        kinds << MovementCell::Plain << MovementCell::Link << MovementCell::GenderChip;
    kinds << MovementCell::Plain << MovementCell::Plain << MovementCell::StatusChip;
    table->setItemDelegate(new MovementCellDelegate(kinds, table));
    // Two-line dates and the 50-pixel avatars need the room.
    table->verticalHeader()->setDefaultSectionSize(m_memberLog ? 48 : 56);
    page->onCellPressed(this, [this](const QJsonObject &row, int column) { press(row, column); });
}

QStringList DolapHareketleriBase::sAuthorities()
{
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + QStringLiteral("-komutListeleri")};
}

// --- the branch-wide log ----------------------------------------------------------------------

DolapHareketleriRapor::DolapHareketleriRapor(widget::BranchNotifier *branches, QWidget *parent)
    : DolapHareketleriBase(false, branches, parent)
{
    setObjectName(QStringLiteral("dolapHareketleriRapor"));
    start();
}

QList<ReportHeaderCell> DolapHareketleriRapor::sTableHeader()
{
    return {report::headerCell("islem_tarihi", true),   report::headerCell("resim", true),
            report::headerCell("kullanici_adi", false), report::headerCell("cinsiyet", true),
            report::headerCell("dolap", false),         report::headerCell("islem_tipi", false),
            report::headerCell("durum", true)};
}

QList<TableSize> DolapHareketleriRapor::sColumnWidths()
{
    return {TableSize(150), TableSize(100), TableSize(0, 250), TableSize(120),
            TableSize(150), TableSize(200), TableSize(120)};
}

QList<CellView> DolapHareketleriRapor::sItemCells(const QJsonObject &row)
{
    const QString name = lineText(row, "uname");
    const QString panel = lineText(row, "paneladi");
    const bool woman = row.value(QStringLiteral("iswoman")).toBool(false);
    CellView avatar;
    avatar.kind = CellKind::Avatar;
    avatar.avatar.url = lineText(row, "cusavatarurl");
    // The initials: the full name has its own column beside.
    for (const QString &part : name.split(u' ', Qt::SkipEmptyParts))
        avatar.avatar.nameSurname += part.left(1).toUpper();
    avatar.avatar.isWoman = woman;
    return {
        report::textCell(
            movementTime(row.value(QStringLiteral("createdAt")), QStringLiteral("\n"))),
        avatar,
        report::textCell(name.isEmpty() ? kUnknown : name),
        movementChip(genderText(woman), woman),
        report::textCell(panel.isEmpty() ? kUnknown : panel),
        report::textCell(movementTypeText(row.value(QStringLiteral("type")))),
        movementChip(movementStatusText(row), row.value(QStringLiteral("isError")).toBool(false))};
}

QCoro::Task<core::RestResult> DolapHareketleriRapor::sOnQuery(report::ReportModelPtr model)
{
    const std::optional<QString> branch = model->getBranch();
    const QDateTime start = model->startDate.value_or(QDateTime());
    const QDateTime end = model->endDate.value_or(QDateTime());
    m_lastQuery =
        QJsonObject{{QStringLiteral("limit"), model->limit},
                    {QStringLiteral("skip"), model->skip},
                    {QStringLiteral("branch"), branch ? QJsonValue(*branch) : QJsonValue()}};
    return m_api.getPanelKomutListesi(int(model->limit), int(model->skip), branch, start, end);
}

void DolapHareketleriRapor::press(const QJsonObject &line, int column)
{
    if (column == 2)
        openMember(line);
}

void DolapHareketleriRapor::openMember(const QJsonObject &line)
{
    const QString id = lineText(line, "customerId");
    if (id.isEmpty())
        return;
    const QString title = core::Manager::isNarrowWindow(this)
                              ? core::Lang::txt(QStringLiteral("profil_sayfasi"))
                              : lineText(line, "uname");
    core::fireAndForget(
        [](QPointer<QWidget> context, QString id, QString title) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, title);
            co_await std::move(opened);
        }(this, id, title),
        "open locker log profile");
}

QWidget *createDolapHareketleriRapor(QWidget *parent)
{
    return new DolapHareketleriRapor(nullptr, parent);
}

} // namespace cabinet
