/*
 * Builds the two vending sales reports and the product check list both put beside their table.
 * Ticks live in `UrunCheckList`; each toggle sends `changed`, the page refreshes, and
 * `raporSorgusu` turns the frame's filters and the current ticks into a fresh query. The sales
 * page receives its rows through a compact query set in its constructor, the summary page through
 * `query()`, and both pass the reply through `raporCevabi`. Header, width, cell and print lists
 * are matched by position, so a column added or moved in one has to follow in the others.
 */
#include "module/otomat/view/report/otomat_satis_raporlari.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_state.h"
#include "report/column/cell_builders.h"
#include "report/model/value_text.h"
#include "template/template.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/input/s_date_input.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QJsonArray>
#include <QPointer>
#include <QVBoxLayout>

namespace otomat {

namespace {

QString txt(const char *key)
{
    return core::Lang::txt(QString::fromLatin1(key));
}

QString textOf(const QJsonObject &row, const char *key)
{
    return report::valueText(row.value(QLatin1String(key)));
}

//! A sale's customer: a reference that is there and not empty.
bool hasCustomer(const QJsonObject &row)
{
    const QJsonValue user = row.value(QLatin1String("user"));
    if (user.isObject())
        return !user.toObject().isEmpty();
    if (user.isString())
        return !user.toString().isEmpty();
    // By now the value is neither object nor string: a number counts as a customer, while a
    // missing or null field does not. Earlier, `{}` and `""` were both refused.
    return !user.isNull() && !user.isUndefined();
}

// An amount in the money form; a row without one shows none rather than a made-up zero.
QString moneyOf(const QJsonObject &row, const char *key)
{
    const QJsonValue value = row.value(QLatin1String(key));
    return value.isDouble() || value.isString() ? tmpl::Template::toMoney(value) : QString();
}

QString amountText(const QJsonObject &row)
{
    return moneyOf(row, "total") + u' ' + textOf(row, "currencyName");
}

} // namespace

QStringList satisRaporuKeys()
{
    return {QStringLiteral("st_sales_page"), QStringLiteral("otomat-otomatSatislari")};
}

QStringList satisOzetiKeys()
{
    return {QStringLiteral("st_sales_page"), QStringLiteral("otomat-otomatSatisOzeti")};
}

SatisSorgu raporSorgusu(const report::ReportDynamicListViewTable &frame,
                        const QList<core::ServerRecord> &ticked)
{
    SatisSorgu query;
    // An open bound (date kind "all") goes as the empty text.
    query.startDate = frame.startDate.value_or(QDateTime());
    query.expiryDate = frame.endDate.value_or(QDateTime());
    for (const core::ServerRecord &product : ticked)
        query.urunIdList << product.objectId();
    // Without a chosen branch the field keeps its default value.
    if (frame.selectedBranch)
        query.branch = frame.selectedBranch->objectId();
    query.staffId = frame.selectedStaffId;
    // Only "az" asks for ascending order; any other value, such as the "za" the sales page starts
    // with, gives descending.
    query.ascending = frame.orderFilter == QLatin1String("az");
    query.skip = int(frame.skip);
    query.limit = int(frame.limit);
    return query;
}

core::RestResult raporCevabi(const QJsonValue &reply)
{
    core::RestResult result;
    // Failure here means no reply at all: an empty object or array still counts as success and is
    // handed on as it is.
    if (reply.isUndefined() || reply.isNull()) {
        result.message = txt("islem_basarisiz_oldu");
        return result;
    }
    result.success = true;
    result.result = reply;
    return result;
}

report::CompactReply raporCevabi(report::CompactReply reply)
{
    if (!reply.result.success) {
        // The null value takes the other overload's failure path, so both reports fail with the
        // same text.
        reply.result = raporCevabi(QJsonValue());
        // An empty row set replaces whatever had been read, and the pointer stays non-null for
        // whoever dereferences it.
        reply.rows = std::make_shared<const report::CompactRows>();
    }
    return reply;
}

// ---- the product check list ------------------------------------------------------------------

UrunCheckList::UrunCheckList(QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("urunCheckList"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFixedWidth(220);
    m_body = new QWidget(this);
    m_column = new QVBoxLayout(m_body);
    m_column->setContentsMargins(0, 10, 10, 10);
    m_column->setSpacing(6);
    m_column->addStretch(1);
    setWidget(m_body);
}

void UrunCheckList::setProducts(QList<core::ServerRecord> products)
{
    m_products = std::move(products);
    QList<core::ServerRecord> kept;
    // The outer loop runs over the ticks, which preserves their order, and the record kept is the
    // newly loaded one. With B and A ticked and new products A and C, only A stays ticked, now
    // holding the new A.
    for (const core::ServerRecord &tick : std::as_const(m_ticked)) {
        for (const core::ServerRecord &product : std::as_const(m_products)) {
            if (product.objectId() == tick.objectId())
                kept << product;
        }
    }
    m_ticked = kept;
    // Runs after `m_ticked` is settled, since each new box takes its initial state from it.
    rebuild();
}

bool UrunCheckList::getInputValue(const QString &objectId) const
{
    // Compares by `objectId`, so a record loaded again still matches its earlier tick.
    return std::any_of(m_ticked.cbegin(), m_ticked.cend(),
                       [&](const core::ServerRecord &tick) { return tick.objectId() == objectId; });
}

void UrunCheckList::addOrDeleteInputValue(const core::ServerRecord &product)
{
    // The size tells whether the removal found anything. With A and B ticked, toggling A leaves
    // one tick, so nothing is added; toggling C leaves two, so C is appended. A product unticked
    // and ticked again therefore moves to the end.
    const qsizetype before = m_ticked.size();
    m_ticked.removeIf(
        [&](const core::ServerRecord &tick) { return tick.objectId() == product.objectId(); });
    if (m_ticked.size() == before)
        m_ticked << product;
    // The boxes show their own new state; only the report follows.
    for (auto *box : m_body->findChildren<widget::SCheckbox *>()) {
        // `m_ticked` decides what the box shows, also when the toggle came from code and not from
        // a click. The box is found by the `productId` property that `rebuild()` gives it.
        if (box->property("productId").toString() == product.objectId())
            box->setValue(getInputValue(product.objectId()));
    }
    emit changed();
}

void UrunCheckList::rebuild()
{
    // Boxes report from their own signals: the old ones go on the next turn.
    widget::clearLayout(m_column);
    for (const core::ServerRecord &product : std::as_const(m_products)) {
        widget::SCheckboxOptions options;
        options.label = product.get(QStringLiteral("productName")).toString();
        // The product is captured by value because the handler outlives this loop and `m_products`
        // may be replaced. The box's own new state is ignored, as the toggle is worked out from
        // `m_ticked`. With the list as context object, a queued call is dropped if the list is
        // destroyed first.
        auto *box = new widget::SCheckbox(
            [this, product](bool) {
                // Toggled after the box's own signal has finished.
                QMetaObject::invokeMethod(
                    this, [this, product] { addOrDeleteInputValue(product); },
                    Qt::QueuedConnection);
            },
            getInputValue(product.objectId()), options);
        box->setObjectName(QStringLiteral("urun_") + product.objectId());
        box->setProperty("productId", product.objectId());
        m_column->addWidget(new widget::SInputContainer(box, {.width = 200}));
    }
    // Takes up the spare height below the boxes, so a short list gathers at the top.
    m_column->addStretch(1);
}

QCoro::Task<> UrunCheckList::load()
{
    // The list can be destroyed while the request is out, so after the wait `self` is tested
    // before any member is touched. The API object is a local of the coroutine and lives until it
    // ends.
    QPointer<UrunCheckList> self(this);
    OtomatProductGroupApi api;
    QList<core::ServerRecord> products;
    try {
        const core::RestResult result = co_await api.getAllProducts();
        products = result.items;
    } catch (const std::exception &failure) {
        if (self)
            widget::Template::showSystemError(this, failure);
        co_return;
    }
    if (self)
        setProducts(std::move(products));
}

// ---- the sales report --------------------------------------------------------------------------

OtomatSatislarRaporPage::OtomatSatislarRaporPage(QWidget *parent)
    : report::ReportDynamicListViewTable(parent)
    , m_urunler(new UrunCheckList(this))
{
    setObjectName(QStringLiteral("otomatSatislarRaporPage"));
    // Makes `raporSorgusu` ask for descending order, so the report opens with the newest sales.
    orderFilter = QStringLiteral("za");
    printActive = true;
    gelecekTarihSecimi = false;
    reportName = txt("otomat_satislari");
    setBranchSource(branch::branchNotifier());
    setCompactQuery([this]() -> QCoro::Task<report::CompactReply> {
        // The query is read now; the provider lives as long as the call.
        return [](std::shared_ptr<OtomatProvider> provider,
                  SatisSorgu query) -> QCoro::Task<report::CompactReply> {
            // Provider and query come in as parameters, which the coroutine keeps in its own
            // frame. Captures would belong to the temporary lambda object, which is gone once the
            // call has been suspended. Shared ownership keeps the provider alive even if the page
            // closes meanwhile.
            co_return raporCevabi(co_await provider->otomatSatislariAkisi(std::move(query)));
        }(m_provider, raporSorgusu(*this, m_urunler->ticked()));
    });
    // Each toggle asks for the report again, and the query then reads the ticks as they stand.
    connect(m_urunler, &UrunCheckList::changed, this, [this] { refresh(); });
    getBuild(m_urunler);
}

bool OtomatSatislarRaporPage::isAuthority() const
{
    core::Manager probe;
    return probe.yetkili(satisRaporuKeys());
}

QString OtomatSatislarRaporPage::satisZamani(const QJsonValue &createdAt)
{
    // The 24-hour clock, as the print and the sheet show it.
    return report::dateTimeOrEmpty(createdAt);
}

QStringList OtomatSatislarRaporPage::tableHeader()
{
    // The order is shared with `columnWidths()`, `mobileColumnWidths()` and `cellsOf()`;
    // `onCellPressed()` also relies on the customer being column 2.
    return {txt("tarih"),  txt("sube"), txt("musteri"), txt("islem"),
            txt("otomat"), txt("raf"),  txt("tutar")};
}

QMap<int, report::TableWidth> OtomatSatislarRaporPage::columnWidths()
{
    return {{0, {130}}, {1, {120}}, {2, {200}}, {3, {0, 100}}, {4, {100}}, {5, {100}}, {6, {100}}};
}

QMap<int, report::TableWidth> OtomatSatislarRaporPage::mobileColumnWidths()
{
    return {{0, {130}}, {1, {120}}, {2, {200}}, {3, {500}}, {4, {100}}, {5, {100}}, {6, {100}}};
}

QList<report::CellView> OtomatSatislarRaporPage::cellsOf(const QJsonObject &row)
{
    report::CellView date =
        report::textOrEmptyCell(satisZamani(row.value(QLatin1String("createdAt"))), true);
    date.small = true;
    // Stays a default cell when the sale has no customer, even if the row carries a `nameSurname`.
    report::CellView customer;
    if (hasCustomer(row)) {
        customer = report::textOrEmptyCell(textOf(row, "nameSurname"), true);
        // Drawn as the text button that opens the profile.
        customer.colour = widget::style::scheme().primary;
    }
    report::CellView machine = report::textOrEmptyCell(textOf(row, "devicename"), true);
    machine.small = true;
    machine.colour = tmpl::Template::colorOrange();
    // An amount and its currency read "12,50 TL" in every language.
    report::CellView amount = report::textOrEmptyCell(amountText(row), true);
    amount.leftToRight = true;
    date.leftToRight = true;
    return {date,     report::textOrEmptyCell(textOf(row, "branchname"), true),
            customer, report::textOrEmptyCell(textOf(row, "itemName"), false),
            machine,  report::textOrEmptyCell(textOf(row, "otomatRafKod"), true),
            amount};
}

QStringList OtomatSatislarRaporPage::printTableHeader()
{
    // Print differs from the screen in positions 4 and 5: `yetkili` and `adet` stand where the
    // table has machine and shelf. `printRowOf()` and `a4Widths()` follow this order, not that of
    // `tableHeader()`.
    return {txt("tarih"),   txt("sube"), txt("musteri"), txt("islem"),
            txt("yetkili"), txt("adet"), txt("tutar")};
}

QStringList OtomatSatislarRaporPage::printRowOf(const QJsonObject &row)
{
    return {satisZamani(row.value(QLatin1String("createdAt"))),
            textOf(row, "branchname"),
            textOf(row, "nameSurname"),
            textOf(row, "itemName"),
            textOf(row, "createdusername"),
            tmpl::Template::toNumber(row.value(QLatin1String("amount"))),
            amountText(row)};
}

QMap<int, report::TableWidth> OtomatSatislarRaporPage::a4Widths()
{
    return {{0, {60}}, {1, {70}}, {2, {100}}, {3, {0}}, {4, {100}}, {5, {40}}, {6, {40}}};
}

QCoro::Task<> OtomatSatislarRaporPage::getPackets()
{
    // Waits until the check list has been filled, or its failure shown; `load()` handles request
    // exceptions itself.
    co_await m_urunler->load();
}

void OtomatSatislarRaporPage::onCellPressed(const QJsonObject &row, int column)
{
    const QString userId = textOf(row, "userId");
    // Only the customer column opens a profile, and only when the sale has a customer and a user
    // id to open.
    if (column != 2 || !hasCustomer(row) || userId.isEmpty())
        return;
    // A narrow window gets the general page title, a wider one the customer's name.
    const QString title =
        core::Manager::isNarrowWindow(this) ? txt("profil_sayfasi") : textOf(row, "nameSurname");
    // The coroutine owns copies of the id and title, because `row` is a reference that need not
    // outlast this handler.
    core::fireAndForget(
        [](QPointer<QWidget> context, QString id, QString title) -> QCoro::Task<> {
            if (context)
                co_await core::Manager::openProfilePage(context, std::move(id), std::move(title));
        }(this, userId, title),
        "vending sale profile");
}

// ---- the stock summary -------------------------------------------------------------------------

OtomatStokOzetRaporPage::OtomatStokOzetRaporPage(QWidget *parent)
    : report::ReportDynamicListViewTable(parent)
    , m_urunler(new UrunCheckList(this))
{
    setObjectName(QStringLiteral("otomatStokOzetRaporPage"));
    printActive = true;
    gelecekTarihSecimi = false;
    hiddenPaginate = true;
    reportName = txt("market_satislari");
    setBranchSource(branch::branchNotifier());
    connect(m_urunler, &UrunCheckList::changed, this, [this] { refresh(); });
    getBuild(m_urunler);
}

bool OtomatStokOzetRaporPage::isAuthority() const
{
    core::Manager probe;
    return probe.yetkili(satisOzetiKeys());
}

QCoro::Task<core::RestResult> OtomatStokOzetRaporPage::query()
{
    // This local copy keeps the provider alive if the page is destroyed during the wait. The query
    // is built before the suspension, and nothing after it touches the page.
    const std::shared_ptr<OtomatProvider> provider = m_provider;
    const QJsonValue reply =
        co_await provider->otomatStokOzet(raporSorgusu(*this, m_urunler->ticked()));
    co_return raporCevabi(reply);
}

QStringList OtomatStokOzetRaporPage::tableHeader()
{
    // Three columns, in the order used by the widths, `cellsOf()` and `printRowOf()`; the print
    // has no header override here.
    return {txt("urun"), txt("adet"), txt("tutar")};
}

QMap<int, report::TableWidth> OtomatStokOzetRaporPage::columnWidths()
{
    return {{0, {0, 200}}, {1, {200}}, {2, {200}}};
}

QMap<int, report::TableWidth> OtomatStokOzetRaporPage::mobileColumnWidths()
{
    return {{0, {250}}, {1, {200}}, {2, {200}}};
}

QList<report::CellView> OtomatStokOzetRaporPage::cellsOf(const QJsonObject &row)
{
    // `total_sales_amount` is the quantity under `adet` and is formatted as a number;
    // `total_sales_value` is the money under `tutar`. The similar names are easy to swap.
    return {report::textOrEmptyCell(textOf(row, "productName"), false),
            report::textOrEmptyCell(
                tmpl::Template::toNumber(row.value(QLatin1String("total_sales_amount"))), true),
            report::textOrEmptyCell(moneyOf(row, "total_sales_value"), true)};
}

QStringList OtomatStokOzetRaporPage::printRowOf(const QJsonObject &row)
{
    // The same formatting as in `cellsOf()`, so paper and screen agree; a row without a
    // `total_sales_value` prints an empty amount.
    return {textOf(row, "productName"),
            tmpl::Template::toNumber(row.value(QLatin1String("total_sales_amount"))),
            moneyOf(row, "total_sales_value")};
}

QMap<int, report::TableWidth> OtomatStokOzetRaporPage::a4Widths()
{
    // Keyed by the same three positions as `printRowOf()`.
    return {{0, {0}}, {1, {80}}, {2, {80}}};
}

QCoro::Task<> OtomatStokOzetRaporPage::getPackets()
{
    co_await m_urunler->load();
}

} // namespace otomat
