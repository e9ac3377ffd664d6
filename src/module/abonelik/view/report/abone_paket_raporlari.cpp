/*
 * Builds two report pages: a column report of the packages frozen now and a dated row report of
 * package sales. Each constructor fills a CoreReportModel, sets the branch source and mounts the
 * page; taps come back through press, which opens a member profile or an order. The first page
 * derives its cells and values from sColumns, while the second keeps m_columns for the screen and
 * gives the model a separate printout. sOnQuery turns the model's branch, window and, for sales,
 * dates and staff choice into one AbonelikApi request.
 */
#include "module/abonelik/view/report/abone_paket_raporlari.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/page/navigator.h"
#include "module/abonelik/abonelik_constants.h"
#include "module/abonelik/model/report_texts.h"
#include "module/branch/public/branch_state.h"
#include "report/model/report_row_model.h"
#include "report/model/value_text.h"
#include "report/view/report_table_view.h"

#include <QPointer>
#include <QVBoxLayout>

namespace abonelik {

using core::Lang;
using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

namespace {

const QString kPrDay = QStringLiteral("dd-MM-yyyy");
const QString kPrMoment = QStringLiteral("dd-MM-yyyy HH:mm");

// Goes through valueText because QJsonValue::toString answers an empty string for a number, and
// fields such as the total or the remaining days may arrive as numbers.
QString prText(const QJsonObject &row, const char *key)
{
    return report::valueText(row.value(QLatin1String(key)));
}

// A flag that is false only as false or the text "false".
bool prUnlimited(const QJsonValue &value)
{
    // A missing or null field also counts as not unlimited, so a row without the key shows its
    // freeze end date instead of a dash.
    return !(value.isUndefined() || value.isNull() || (value.isBool() && !value.toBool()) ||
             (value.isString() && value.toString() == QLatin1String("false")));
}

// One text function feeds both the drawn cell and the column's value, so the two cannot drift
// apart. A caller may replace viewBuilder afterwards for a richer cell; valueBuilder then still
// gives the plain text.
AutoReportColumn prColumn(const char *key, const char *title,
                          std::function<QString(const QJsonObject &)> text, TableSize wide,
                          TableSize narrow, bool centred = false)
{
    // The key becomes the column's name, which is what press compares; the title is just the
    // translated heading.
    AutoReportColumn column = AutoReportColumn::named(QString::fromLatin1(key));
    column.title = Lang::txt(QString::fromLatin1(title));
    column.width = wide;
    column.mobileWidth = narrow;
    if (centred)
        column.align = Qt::AlignCenter;
    column.viewBuilder = [text](const QJsonObject &row, const QJsonValue &) {
        return rapor::textCell(text(row));
    };
    // The builder is handed a reader and a single value, but the text function wants the complete
    // row, so the row object is fetched back under kFullRowKey.
    column.valueBuilder = [text](const report::RowReader &row, const QJsonValue &) {
        return text(row(report::kFullRowKey).toObject());
    };
    return column;
}

AutoReportColumn prDateColumn(const char *key, const char *title,
                              std::function<bool(const QJsonObject &)> dash = {})
{
    // The lambda keeps the bare pointer, not a copy of the characters, so key has to be a string
    // literal or otherwise outlive the column.
    return prColumn(
        key, title,
        [key, dash](const QJsonObject &row) {
            // An empty std::function tests false, so columns built without a dash rule go straight
            // to the date.
            if (dash && dash(row))
                return QStringLiteral(" - ");
            return report::dateOrEmpty(row.value(QLatin1String(key)), kPrDay);
        },
        TableSize(120), TableSize(120));
}

// Shared by the screen cell and the printout, so both show the sale with its hour and minute.
QString prSaleDate(const QJsonObject &row)
{
    return report::dateOrEmpty(row.value(QStringLiteral("base_date")), kPrMoment);
}

} // namespace

// ---- frozen packages -------------------------------------------------------------------------

AboneDondurulmusPaketler::AboneDondurulmusPaketler(widget::BranchNotifier *branches,
                                                   QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("aboneRapor_dondurulmus_paketler"));
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("dondurulmus_paketler"));
    params.showMultiBranch = true;
    // The list is the state of this moment and sOnQuery sends no dates, so there is no period to
    // choose.
    params.disableTimeSelect = true;
    params.gelecekTarihSecimi = false;
    m_model = std::make_shared<report::CoreReportModel>(params);
    // Without a notifier from the caller the branch module's own one is used. It is set before
    // mount, so the page has its branch source from the start.
    setBranchSource(branches ? branches : branch::branchNotifier());
    report::CoreAutoReportPage *page = mount(this);
    // The page reports a column index while press works with names, so the index is looked up in a
    // fresh sColumns list. Index 2, for example, gives "nameSurname". An index past the end is
    // ignored.
    page->onCellPressed(this, [this](const QJsonObject &row, int column) {
        const QList<AutoReportColumn> columns = sColumns();
        if (column < columns.size())
            press(row, columns.at(column).name);
    });
}

QList<AutoReportColumn> AboneDondurulmusPaketler::sColumns()
{
    AutoReportColumn avatar = prColumn(
        "avatarUrl", "resim", [](const QJsonObject &row) { return prText(row, "nameSurname"); },
        TableSize(80), TableSize(80), true);
    // Replaces just the drawing: the cell becomes a picture with initials, while the column's
    // value stays the member's name from prColumn.
    avatar.viewBuilder = [](const QJsonObject &row, const QJsonValue &) {
        return rapor::avatarCell(prText(row, "nameSurname"), prText(row, "avatarUrl"),
                                 row.value(QStringLiteral("isWoman")).toBool(false));
    };
    AutoReportColumn name = prColumn(
        "nameSurname", "abone_adi",
        [](const QJsonObject &row) { return prText(row, "nameSurname"); }, TableSize(0, 200),
        TableSize(120));
    // The link is blue under the same test that lets press open a profile, a non-empty text in
    // "userid", so a grey name is one that does not react.
    name.viewBuilder = [](const QJsonObject &row, const QJsonValue &) {
        return rapor::linkCell(prText(row, "nameSurname"),
                               !row.value(QStringLiteral("userid")).toString().isEmpty());
    };
    // Used twice below: for the text of the "sinirsiz" column and to put " - " in place of the
    // freeze end, which an unlimited freeze does not have.
    const auto unlimited = [](const QJsonObject &row) {
        return prUnlimited(row.value(QStringLiteral("unlimited")));
    };
    // The order here is the order on screen. Columns can be moved without touching press, since
    // taps are matched by name.
    return {prColumn(
                "subeadi", "sube", [](const QJsonObject &row) { return prText(row, "subeadi"); },
                TableSize(120), TableSize(120)),
            avatar,
            name,
            prColumn(
                "gsmNo", "telefon", [](const QJsonObject &row) { return prText(row, "gsmNo"); },
                TableSize(120), TableSize(120)),
            prColumn(
                "packname", "paket_adi",
                [](const QJsonObject &row) { return prText(row, "packname"); }, TableSize(0, 200),
                TableSize(120)),
            prColumn(
                "paketKalanGun", "kalan_gun",
                [](const QJsonObject &row) { return prText(row, "paketKalanGun"); }, TableSize(120),
                TableSize(120)),
            prColumn(
                "unlimited", "sinirsiz",
                [unlimited](const QJsonObject &row) {
                    return unlimited(row) ? Lang::txt(QStringLiteral("sinirsiz"))
                                          : QStringLiteral(" - ");
                },
                TableSize(120), TableSize(120)),
            prDateColumn("dondurmabaslama", "dondurma_baslama"),
            prDateColumn("dondurmabitis", "dondurma_bitis", unlimited),
            prDateColumn("packStartDate", "paket_baslangic"),
            prDateColumn("packExpiryDate", "paket_bitis")};
}

QStringList AboneDondurulmusPaketler::sAuthorities()
{
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + QStringLiteral("-st_dondurma_liste")};
}

QCoro::Task<core::RestResult> AboneDondurulmusPaketler::sOnQuery(report::ReportModelPtr model)
{
    // Counts requests as they are sent, before the answer is known, so a failed request is counted
    // as well.
    ++m_sent;
    co_return co_await m_api.aktifDondurmalar(model->getBranch(),
                                              ReportWindow{int(model->limit), int(model->skip)});
}

void AboneDondurulmusPaketler::press(const QJsonObject &row, const QString &column)
{
    // The name is the data key, so renaming the key in sColumns without changing it here would
    // leave the link dead.
    if (column != QLatin1String("nameSurname"))
        return;
    rapor::openMember(this, row.value(QStringLiteral("userid")).toString(),
                      prText(row, "nameSurname"));
}

// ---- package sales ---------------------------------------------------------------------------

SatislarAbonelikRaporPage::SatislarAbonelikRaporPage(widget::BranchNotifier *branches,
                                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("aboneRapor_paket_satislari"));
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("satislar"));
    params.showMultiBranch = true;
    params.gelecekTarihSecimi = false;
    // The sales are listed over a period: both ends are needed.
    params.hideAllDateSelect = true;
    m_model = std::make_shared<report::CoreReportModel>(params);
    // The printout has six columns, one fewer than the screen, because the "goruntule" link has no
    // use on paper. Widths, headers and row texts are three separate lists matched by position, so
    // a new column must be added to all three at the same place.
    m_model->setAutoPrinterData(
        [] { return Lang::txt(QStringLiteral("satislar")); },
        [] {
            return QList<TableSize>{TableSize(60), TableSize(100), TableSize(100),
                                    TableSize(0),  TableSize(70),  TableSize(70)};
        },
        [] {
            QStringList headers;
            for (const char *key : {"tarih", "sube", "musteri", "islem", "yetkili", "tutar"})
                headers << Lang::txt(QString::fromLatin1(key));
            return headers;
        },
        [](const QJsonObject &row) {
            // The last text joins amount and currency: a total of 250 with the currency name "TL"
            // prints as "250 TL". The screen cell formats the total through toMoney instead.
            return QStringList{prSaleDate(row),
                               prText(row, "branchname"),
                               prText(row, "nameSurname"),
                               prText(row, "itemName"),
                               prText(row, "createdusername"),
                               prText(row, "total") + u' ' + prText(row, "currencyName")};
        });

    const auto column = [](const char *header, TableSize wide, TableSize narrow, bool centred,
                           std::function<CellView(const QJsonObject &)> cell) {
        return rapor::Column{
            Lang::txt(QString::fromLatin1(header)), centred, true, wide, narrow, std::move(cell)};
    };
    // Positions count from 0 and are tied to the header's constants: "musteri" must stay at
    // kMemberColumn (2) and "goruntule" at kOrderColumn (6). Inserting a column before either one
    // means changing the constant too.
    m_columns = {
        column("tarih", TableSize(130), TableSize(130), true,
               [](const QJsonObject &row) { return rapor::textCell(prSaleDate(row), true); }),
        column("sube", TableSize(120), TableSize(120), true,
               [](const QJsonObject &row) {
                   return rapor::textCell(prText(row, "branchname"), true);
               }),
        column("musteri", TableSize(200), TableSize(200), true,
               [](const QJsonObject &row) {
                   const QString name = prText(row, "nameSurname");
                   // A sale without a name shows "-", and without a "userId" it is grey. The two
                   // are independent: a nameless sale that has an id is still a blue link.
                   return rapor::linkCell(name.isEmpty() ? QStringLiteral("-") : name,
                                          !prText(row, "userId").isEmpty());
               }),
        column("islem", TableSize(0, 200), TableSize(500), false,
               [](const QJsonObject &row) { return rapor::textCell(prText(row, "itemName")); }),
        column("yetkili", TableSize(100), TableSize(100), true,
               [](const QJsonObject &row) {
                   CellView view = rapor::textCell(prText(row, "createdusername"), true);
                   view.pixelSize = 10;
                   view.colour = QColor(0xff, 0x98, 0x00);
                   return view;
               }),
        column("tutar", TableSize(100), TableSize(100), true,
               [](const QJsonObject &row) {
                   return rapor::textCell(
                       core::Manager::toMoney(row.value(QStringLiteral("total")).toVariant()),
                       true);
               }),
        column("goruntule", TableSize(100), TableSize(100), true,
               [](const QJsonObject &) {
                   // Without the order function the cell is left blank but the column stays, so
                   // headers, widths and cells keep the same count.
                   if (!core::ModuleManager::issetFunction(QStringLiteral("order")))
                       return CellView{};
                   return rapor::linkCell(Lang::txt(QStringLiteral("goruntule")), true);
               }),
    };
    // Comes last because the table methods answer from m_columns, which must be filled by the time
    // the page asks for them.
    rapor::mount(this, *this, branches,
                 [this](const QJsonObject &row, int column) { press(row, column); });
}

void SatislarAbonelikRaporPage::press(const QJsonObject &row, int column)
{
    if (column == kMemberColumn) {
        // A sale without a member opens nothing (not the profile of "-").
        rapor::openMember(this, prText(row, "userId"), prText(row, "nameSurname"));
        return;
    }
    // The function is tested again here, since a tap on the blank cell of a build without the
    // order module still arrives with this column index. The coroutine is started detached because
    // press cannot wait for it.
    if (column == kOrderColumn && core::ModuleManager::issetFunction(QStringLiteral("order")))
        core::fireAndForget(openOrder(prText(row, "orderId")), "package sale order");
}

// The id is taken by value so that it lives in the coroutine frame; press has long returned when
// the order page closes.
QCoro::Task<> SatislarAbonelikRaporPage::openOrder(QString orderId)
{
    // The page may be closed while the order is open. The guarded pointer turns null then, and the
    // code after the wait must test it before touching any member.
    const QPointer<SatislarAbonelikRaporPage> self(this);
    QCoro::Task<QVariant> shown = core::ModuleManager::execFunction(
        this, QStringLiteral("order"),
        {{QStringLiteral("id"), orderId}, {QStringLiteral("noAppBar"), true}});
    const QVariant answer = co_await std::move(shown);
    // The list is loaded again just for a real boolean true. No answer, a text or a number leaves
    // it as it is and spares a request.
    if (self && answer.typeId() == QMetaType::Bool && answer.toBool())
        refresh();
}

QList<report::ReportHeaderCell> SatislarAbonelikRaporPage::sTableHeader()
{
    return rapor::headerCells(m_columns);
}

QList<TableSize> SatislarAbonelikRaporPage::sColumnWidths()
{
    return rapor::columnWidths(m_columns, true);
}

QList<TableSize> SatislarAbonelikRaporPage::sMobileColumnWidths()
{
    return rapor::columnWidths(m_columns, false);
}

QList<CellView> SatislarAbonelikRaporPage::sItemCells(const QJsonObject &row)
{
    return rapor::rowCells(m_columns, row);
}

QStringList SatislarAbonelikRaporPage::sAuthorities()
{
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + QStringLiteral("-paketSatislari")};
}

QCoro::Task<core::RestResult> SatislarAbonelikRaporPage::sOnQuery(report::ReportModelPtr model)
{
    // Both dates are optionals, dereferenced below, so a missing one ends here with a message as
    // the result. Nothing is sent, and neither m_lastQuery nor the counter changes.
    if (!model->startDate || !model->endDate)
        co_return core::RestResult::failure(Lang::txt(QStringLiteral("tarih_araligi_secin")));
    PackageSalesQuery query;
    query.branch = model->getBranch();
    query.startDate = *model->startDate;
    query.expiryDate = *model->endDate;
    query.window = ReportWindow{int(model->limit), int(model->skip)};
    // "az" is the one filter value that asks for ascending order; all others leave the flag false.
    query.ascending = model->orderFilter == QLatin1String("az");
    // Without a chosen staff member staffId stays unset, which is different from sending an empty
    // id.
    if (!model->createdUserId.isEmpty())
        query.staffId = model->createdUserId;
    // The copy has to be taken before the query is moved into the request, or lastQuery would
    // answer a moved-from object.
    m_lastQuery = query;
    ++m_sent;
    co_return co_await m_api.satislar(std::move(query));
}

} // namespace abonelik
