/*
 * Three shop reports run on one shared base that owns the product list, the ticked products and
 * the report model. A subclass constructor builds its model with the print callbacks and then
 * calls mount, which wires the check-list, the branch source and the cell presses to the report
 * page. At start sOnStart fills the check-list; later ticks go through applyProductCheck into
 * m_selected, and sOnQuery sends those ids with the dates and the branch. The rows that come back
 * are turned into cells by sItemCells and into printed texts by the model's row callback. A press
 * on a sales or purchase row opens the order or the member's profile, and the lines are asked
 * again after the order.
 */
#include "module/market/view/report/market_urun_raporlari.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/page/navigator.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_state.h"
#include "report/column/cell_builders.h"
#include "report/model/core_report_model.h"
#include "report/model/report_row_model.h"
#include "report/model/value_text.h"
#include "report/view/report_table_view.h"
#include "template/template.h"
#include "template/theme/theme_access.h"

#include <QPointer>
#include <QVBoxLayout>

namespace market {

namespace {

using core::Lang;
using report::CellKind;
using report::CellView;
using report::TableSize;

// Both indexes are positions in MarketSatisRaporu::sTableHeader: 0 is the column with the empty
// heading, 3 is "musteri". Moving a column there means changing these too, or press reacts to the
// wrong cell.
constexpr int kMurOrderColumn = 0;
constexpr int kMurMemberColumn = 3;

QCoro::Task<> murOpenOrder(QPointer<QWidget> context, QString id)
{
    // The pointer is empty if the page was destroyed before this ran; execFunction then has no
    // widget to open over.
    if (!context)
        co_return;
    QCoro::Task<QVariant> call = core::ModuleManager::execFunction(context, QStringLiteral("order"),
                                                                   {{QStringLiteral("id"), id}});
    co_await std::move(call);
}

// One width per printed heading of the sales report, in the same order: 60 for "tarih", 100 for
// "sube", up to 70 for "tutar". The stock summary cuts its own widths from the front of this list,
// so a change to the first three entries alters both printouts.
QList<TableSize> murSalesPrintWidths()
{
    return {TableSize(60), TableSize(100), TableSize(100),
            TableSize(0),  TableSize(70),  TableSize(70)};
}

} // namespace

// ----- The product filter ----------------------------------------------------------------------

void applyProductCheck(QList<core::ServerRecord> &selected,
                       const QList<core::ServerRecord> &products,
                       const report::CoreReportCheckItem &item)
{
    // Products are compared by object id alone, because a check-list item carries an id and a
    // label but no record.
    const auto has = [&item](const core::ServerRecord &product) {
        return product.objectId() == item.id;
    };
    // Clearing looks only at the selection, so it works even when the product is no longer in
    // `products`.
    if (!item.checked) {
        selected.removeIf(has);
        return;
    }
    // A second tick must not add the id twice to the query. Order follows the ticks: ticking A,
    // then B, clearing A and ticking it again leaves B, A.
    if (std::any_of(selected.cbegin(), selected.cend(), has))
        return;
    const auto found = std::find_if(products.cbegin(), products.cend(), has);
    if (found != products.cend())
        selected.append(*found);
}

MarketUrunRaporBase::MarketUrunRaporBase(QWidget *parent)
    : QWidget(parent)
{
    // This is only the default; sOnStart calls whatever is stored when it runs, so a replacement
    // must be set before the report starts.
    m_productSource = [] { return MarketApi().getAllProducts(); };
}

// Built anew from m_selected at each call, so a query sees the ticks of that moment. With nothing
// ticked the list is empty.
QStringList MarketUrunRaporBase::selectedIds() const
{
    QStringList ids;
    for (const core::ServerRecord &product : m_selected)
        ids.append(product.objectId());
    return ids;
}

// Needs m_model, which it dereferences at once, so the base constructor can't call it. Subclasses
// call it as their last step, when virtual calls already resolve to their own overrides.
void MarketUrunRaporBase::mount(widget::BranchNotifier *branches)
{
    // The callback is stored in the model, which is shared and may outlive this widget, so it
    // holds a guarded pointer instead of `this`.
    const QPointer<MarketUrunRaporBase> self(this);
    m_model->setLeftFilter([self](const report::CoreReportCheckItem &item) {
        if (self)
            applyProductCheck(self->m_selected, self->m_products, item);
    });
    // A caller that passes no notifier gets the one of the branch module.
    setBranchSource(branches ? branches : branch::branchNotifier());
    report::CoreReportPage *page = report::Report::mount(this);
    // press is virtual and is resolved when a cell is pressed, so this one connection serves each
    // subclass.
    page->onCellPressed(this, [this](const QJsonObject &row, int column) { press(row, column); });
}

QCoro::Task<> MarketUrunRaporBase::sOnStart(report::ReportModelPtr model)
{
    // The report can be closed while the product list loads; after the await no member may be
    // touched until this pointer is checked.
    const QPointer<MarketUrunRaporBase> self(this);
    QCoro::Task<QList<core::ServerRecord>> loading = m_productSource();
    const QList<core::ServerRecord> products = co_await std::move(loading);
    if (!self)
        co_return;
    // Stored before the check-list is filled, since applyProductCheck looks up a ticked id in
    // m_products and ignores one it can't find.
    m_products = products;
    // An empty list leaves the model's check items as they were.
    if (products.isEmpty())
        co_return;
    // The items start unticked and carry the product's object id, which is what the left filter
    // hands back on a tick.
    QList<report::CoreReportCheckItem> items;
    for (const core::ServerRecord &product : products)
        items.append(
            {product.objectId(), product.get(QStringLiteral("productName")).toString(), false});
    model->checkItems = items;
}

// Presses do nothing by default; the stock summary keeps this, the sales and purchase reports
// override it.
void MarketUrunRaporBase::press(const QJsonObject &, int) {}

// ----- Sales and purchases ---------------------------------------------------------------------

MarketSatisRaporu::MarketSatisRaporu(Kind kind, widget::BranchNotifier *branches, QWidget *parent)
    : MarketUrunRaporBase(parent)
    , m_kind(kind)
{
    setObjectName(kind == Kind::satislar ? QStringLiteral("marketSatislari")
                                         : QStringLiteral("marketAlislari"));
    // The order page opens over this report.
    m_openOrder = [this](QString id) {
        // The order coroutine gets a guarded pointer because it may still be suspended when this
        // report is destroyed.
        return murOpenOrder(QPointer<QWidget>(this), std::move(id));
    };
    m_openProfile = [this](QString id, QString title) {
        // The coroutine lambda captures nothing and takes its data as parameters. Parameters are
        // copied into the coroutine's frame, while captures would live in the temporary closure,
        // which is gone once the coroutine suspends.
        core::fireAndForget(
            [](QPointer<QWidget> context, QString id, QString title) -> QCoro::Task<> {
                if (!context)
                    co_return;
                QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, title);
                co_await std::move(opened);
            }(this, std::move(id), std::move(title)),
            "shop report profile");
    };
    report::CoreReportModel::Params params;
    params.gelecekTarihSecimi = false;
    m_model = std::make_shared<report::CoreReportModel>(params);
    // The widths, headings and row texts must stay the same length and in the same order, six
    // each. The printout leaves out the unit price and the quantity that the table on screen
    // shows.
    m_model->setAutoPrinterData(
        [] { return Lang::txt(QStringLiteral("satislar")); }, &murSalesPrintWidths,
        [] {
            QStringList headers;
            for (const char *key : {"tarih", "sube", "musteri", "islem", "yetkili", "tutar"})
                headers.append(Lang::txt(QLatin1String(key)));
            return headers;
        },
        [](const QJsonObject &row) {
            // The currency is joined to the total in the last printed column: a total of 150 with
            // the currency name "TL" prints as "150 TL".
            const QString currency = report::valueText(row.value(QStringLiteral("currencyName")));
            return QStringList{report::dateTimeOrEmpty(row.value(QStringLiteral("base_date"))),
                               report::valueText(row.value(QStringLiteral("branchname"))),
                               report::valueText(row.value(QStringLiteral("nameSurname"))),
                               report::valueText(row.value(QStringLiteral("itemName"))),
                               report::valueText(row.value(QStringLiteral("createdusername"))),
                               report::valueText(row.value(QStringLiteral("total"))) + u' ' +
                                   currency};
        });
    mount(branches);
}

bool MarketSatisRaporu::orderButtonShown()
{
    // yetkiHatasi reports a refusal, hence the negation. sItemCells and press both ask this, so a
    // cell drawn without the button doesn't react either.
    return !core::AccountService::yetkiHatasi(QStringLiteral("muhasebe"),
                                              QStringLiteral("siparisDetayGoruntule")) &&
           core::ModuleManager::issetFunction(QStringLiteral("order"));
}

QString MarketSatisRaporu::orderIdOf(const QJsonObject &row) const
{
    return report::valueText(row.value(m_kind == Kind::satislar ? QStringLiteral("orderId")
                                                                : QStringLiteral("objectId")));
}

QStringList MarketSatisRaporu::sAuthorities()
{
    // The purchase right is spelled "marketAlimlari", unlike the object name "marketAlislari"; the
    // two strings are not interchangeable.
    return {QStringLiteral("market-full"), m_kind == Kind::satislar
                                               ? QStringLiteral("market-marketSatislari")
                                               : QStringLiteral("market-marketAlimlari")};
}

QList<report::ReportHeaderCell> MarketSatisRaporu::sTableHeader()
{
    // The order of these nine headings is shared by both width lists, by sItemCells and by the
    // column indexes used in press.
    return {report::alignedHeaderCell(""),
            report::alignedHeaderCell("tarih"),
            report::alignedHeaderCell("sube"),
            report::alignedHeaderCell("musteri"),
            report::alignedHeaderCell("urun", false),
            report::alignedHeaderCell("yetkili"),
            report::alignedHeaderCell("birim"),
            report::alignedHeaderCell("adet"),
            report::alignedHeaderCell("tutar")};
}

QList<TableSize> MarketSatisRaporu::sColumnWidths()
{
    return {TableSize(50),  TableSize(130), TableSize(120), TableSize(200), TableSize(0, 200),
            TableSize(100), TableSize(120), TableSize(80),  TableSize(120)};
}

QList<TableSize> MarketSatisRaporu::sMobileColumnWidths()
{
    // Differs from sColumnWidths in the item column alone, which is 500 here instead of (0, 200).
    return {TableSize(50),  TableSize(130), TableSize(120), TableSize(200), TableSize(500),
            TableSize(100), TableSize(120), TableSize(80),  TableSize(120)};
}

QList<CellView> MarketSatisRaporu::sItemCells(const QJsonObject &row)
{
    // Without the button the cell stays default but is still returned, so the other eight cells
    // keep their columns.
    CellView order;
    if (orderButtonShown()) {
        order.kind = CellKind::Text;
        order.icon = QStringLiteral("edit");
        order.colour = tmpl::getColors().primary;
    }
    const QString name = report::valueText(row.value(QStringLiteral("nameSurname")));
    CellView member = report::textOrEmptyCell(name.isEmpty() ? QStringLiteral("-") : name, true);
    member.colour = tmpl::getColors().primary;
    const QString amount = report::valueText(row.value(QStringLiteral("amount")));
    // The cells follow the headings one for one. A missing quantity is shown as "0", and the unit
    // price is formatted with two decimals.
    return {
        order,
        report::textOrEmptyCell(report::dateTimeOrEmpty(row.value(QStringLiteral("base_date"))),
                                true),
        report::textOrEmptyCell(report::valueText(row.value(QStringLiteral("branchname"))), true),
        member,
        report::textOrEmptyCell(report::valueText(row.value(QStringLiteral("itemName"))), false),
        report::textOrEmptyCell(report::valueText(row.value(QStringLiteral("createdusername"))),
                                true),
        report::textOrEmptyCell(
            tmpl::Template::toMoney(row.value(QStringLiteral("birimTutar")), {.decimalDigits = 2}),
            true),
        report::textOrEmptyCell(amount.isEmpty() ? QStringLiteral("0") : amount, true),
        report::textOrEmptyCell(
            core::Manager::toMoney(row.value(QStringLiteral("total")).toVariant()), true)};
}

void MarketSatisRaporu::press(const QJsonObject &row, int column)
{
    // When the button is hidden, a press on column 0 falls through to the next check and is
    // dropped there, because 0 is not the member column.
    if (column == kMurOrderColumn && orderButtonShown()) {
        core::fireAndForget(openOrder(orderIdOf(row)), "shop report order");
        return;
    }
    if (column != kMurMemberColumn)
        return;
    // A line without a member opens nothing (a profile for "-" is no one's).
    const QString id = report::valueText(row.value(QStringLiteral("userId")));
    if (id.isEmpty())
        return;
    // A row with a user id but no name still opens the profile, titled "-".
    const QString name = report::valueText(row.value(QStringLiteral("nameSurname")));
    m_openProfile(id, name.isEmpty() ? QStringLiteral("-") : name);
}

QCoro::Task<> MarketSatisRaporu::openOrder(QString id)
{
    // Taken before the await, as the report may be closed while the order page is open; refresh
    // then has no object to run on.
    const QPointer<MarketSatisRaporu> self(this);
    QCoro::Task<> opening = m_openOrder(std::move(id));
    co_await std::move(opening);
    // Whatever the order page did, the lines are asked again.
    if (self)
        refresh();
}

QCoro::Task<core::RestResult> MarketSatisRaporu::sOnQuery(report::ReportModelPtr model)
{
    SatisQuery query;
    // A date that isn't set is sent as an invalid QDateTime, and no selected branch as an empty
    // string.
    query.start = model->startDate.value_or(QDateTime());
    query.end = model->endDate.value_or(QDateTime());
    query.staffId = model->createdUserId;
    // Only the value "az" gives ascending order; any other leaves it false.
    query.ascending = model->orderFilter == QLatin1String("az");
    query.skip = model->skip;
    query.limit = model->limit;
    query.urunIdList = selectedIds();
    query.branch = model->selectedBranch ? model->selectedBranch->objectId() : QString();
    // Both kinds send the same query fields; the kind picks only the server call.
    return m_kind == Kind::satislar ? m_api.marketSatislari(query) : m_api.marketAlimlari(query);
}

// ----- Stock summary ---------------------------------------------------------------------------

MarketStokOzetRapor::MarketStokOzetRapor(widget::BranchNotifier *branches, QWidget *parent)
    : MarketUrunRaporBase(parent)
{
    setObjectName(QStringLiteral("marketStokOzetRapor"));
    report::CoreReportModel::Params params;
    params.gelecekTarihSecimi = false;
    m_model = std::make_shared<report::CoreReportModel>(params);
    // The printout and the file carry the sales figures only.
    m_model->setAutoPrinterData(
        [] { return Lang::txt(QStringLiteral("satislar")); },
        [] { return murSalesPrintWidths().mid(0, 3); },
        [] {
            return QStringList{Lang::txt(QStringLiteral("urun")), Lang::txt(QStringLiteral("adet")),
                               Lang::txt(QStringLiteral("tutar"))};
        },
        [](const QJsonObject &row) {
            // Three texts for the three headings above, with the widths 60, 100 and 100 cut from
            // the sales list. The sales value is printed as plain text, whereas the table formats
            // it as money.
            return QStringList{report::valueText(row.value(QStringLiteral("productName"))),
                               report::valueText(row.value(QStringLiteral("total_sales_amount"))),
                               report::valueText(row.value(QStringLiteral("total_sales_value")))};
        });
    mount(branches);
}

QStringList MarketStokOzetRapor::sAuthorities()
{
    return {QStringLiteral("market-full"), QStringLiteral("market-marketStokOzet")};
}

QList<report::ReportHeaderCell> MarketStokOzetRapor::sTableHeader()
{
    // Purchases come before sales, quantity before value; the widths and sItemCells keep this
    // order of five.
    return {report::alignedHeaderCell("urun", false), report::alignedHeaderCell("alis_adet"),
            report::alignedHeaderCell("alis_toplam_tutar"), report::alignedHeaderCell("satis_adet"),
            report::alignedHeaderCell("satis_toplam_tutar")};
}

QList<TableSize> MarketStokOzetRapor::sColumnWidths()
{
    return {TableSize(0, 200), TableSize(200), TableSize(200), TableSize(200), TableSize(200)};
}

QList<TableSize> MarketStokOzetRapor::sMobileColumnWidths()
{
    return {TableSize(250), TableSize(200), TableSize(200), TableSize(200), TableSize(200)};
}

QList<CellView> MarketStokOzetRapor::sItemCells(const QJsonObject &row)
{
    // The quantities are shown as plain text and the two values as money with two decimals.
    return {
        report::textOrEmptyCell(report::valueText(row.value(QStringLiteral("productName"))), false),
        report::textOrEmptyCell(
            report::valueText(row.value(QStringLiteral("total_purchase_amount"))), true),
        report::textOrEmptyCell(
            tmpl::Template::toMoney(row.value(QStringLiteral("total_purchase_value")),
                                    {.decimalDigits = 2}),
            true),
        report::textOrEmptyCell(report::valueText(row.value(QStringLiteral("total_sales_amount"))),
                                true),
        report::textOrEmptyCell(
            tmpl::Template::toMoney(row.value(QStringLiteral("total_sales_value")),
                                    {.decimalDigits = 2}),
            true)};
}

QCoro::Task<core::RestResult> MarketStokOzetRapor::sOnQuery(report::ReportModelPtr model)
{
    // This request carries no skip, limit, order or staff, so those model fields have no effect on
    // the stock summary.
    return m_api.marketStokOzet(
        model->startDate.value_or(QDateTime()), model->endDate.value_or(QDateTime()), selectedIds(),
        model->selectedBranch ? model->selectedBranch->objectId() : QString());
}

} // namespace market
