/*
 * Builds the sales table and the cancellation tables, on screen and for print, from JSON rows. A
 * query leaves through sOnQuery(), which turns the model's filters into arguments with takeArgs();
 * cells() shapes each row for the screen, and the lambdas given to setAutoPrinterData() shape it
 * for print. A click comes back to press() as a column number, so columns(), cells() and press()
 * have to agree on the order. The cancellation reports run the same code, with m_orders choosing
 * the fields, the columns and the service call. The final classes call start() last, once the
 * print data is set.
 */
#include "module/finans/view/report/satis_iptal_raporlari.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/finans/view/page/finans_page_links.h"
#include "module/finans/view/page/payment_detail_page.h"
#include "report/model/value_text.h"

#include <QPointer>

namespace finans {

using core::Lang;
using report::TableSize;

namespace {

// Day first, with a 24-hour clock. Sales rows use it on screen and in print alike, so a moment
// reads the same in both.
const QString kMinutePattern = QStringLiteral("dd-MM-yyyy HH:mm");

// Gives one text per key, in the order of the keys, so a heading list lines up with the texts of a
// print row. The print lambdas call it, so headings are looked up when they are asked for, not
// when the page is built.
QStringList translated(std::initializer_list<const char *> keys)
{
    QStringList texts;
    for (const char *key : keys)
        texts.append(Lang::txt(QString::fromUtf8(key)));
    return texts;
}

WalletCell dateCell(QString text)
{
    WalletCell cell = listeText(std::move(text));
    // Keeps day, month and year in this order in a right-to-left table.
    cell.leftToRight = true;
    cell.small = true;
    return cell;
}

// A text that may run long: smaller and on up to four lines.
WalletCell fittedText(QString text)
{
    WalletCell cell = listeText(std::move(text), Qt::AlignLeading);
    cell.small = true;
    cell.maxLines = 4;
    return cell;
}

} // namespace

// ---- sales ------------------------------------------------------------------------------------

namespace {

report::CoreReportModel::Params salesParams()
{
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("satislar"));
    params.showMultiBranch = true;
    params.gelecekTarihSecimi = false;
    return params;
}

// The customer as shown in the cell and used for the profile title. An empty name becomes "-"
// here, while the print row reads nameSurname without this fallback.
QString saleMember(const QJsonObject &row)
{
    const QString name = liste::text(row, "nameSurname");
    return name.isEmpty() ? QStringLiteral("-") : name;
}

} // namespace

SatislarRaporPage::SatislarRaporPage(widget::BranchNotifier *branches, QWidget *parent)
    : ListeRaporPage(salesParams(), branches, parent)
{
    setObjectName(QStringLiteral("satislarRaporPage"));
    // Widths, headings and row texts are parallel lists of six, matched by position: a column
    // added to one must be added to the others at the same place. They are separate from
    // columns(), which has seven entries because the screen also shows the avatar.
    m_model->setAutoPrinterData(
        [] { return Lang::txt(QStringLiteral("satislar")); },
        [] {
            return QList<TableSize>{TableSize(60), TableSize(100), TableSize(100),
                                    TableSize(0),  TableSize(70),  TableSize(70)};
        },
        [] {
            return translated({"tarih", "sube", "musteri", "islem", "yetkili", "tutar"});
        },
        [](const QJsonObject &row) {
            // The total is printed with its currency: a number text of 250 and a currencyName of
            // TL give "250 TL". The screen cell is built from the total alone.
            return QStringList{
                report::dateOrEmpty(row.value(QStringLiteral("base_date")), kMinutePattern),
                liste::text(row, "branchname"),
                liste::text(row, "nameSurname"),
                liste::text(row, "itemName"),
                liste::text(row, "createdusername"),
                report::numberText(row.value(QStringLiteral("total"))) + u' ' +
                    liste::text(row, "currencyName")};
        });
    start();
}

QList<ListeColumn> SatislarRaporPage::columns() const
{
    // The position here is the column number that cells() fills and press() receives: 0 is the
    // avatar, without a heading, and 3 is the customer, the one that opens a profile.
    return {{nullptr, TableSize(50), TableSize(50)},
            {"tarih", TableSize(140), TableSize(140)},
            {"sube", TableSize(200), TableSize(200)},
            {"musteri", TableSize(0, 200), TableSize(500), false},
            {"islem", TableSize(0, 200), TableSize(100), false},
            {"yetkili", TableSize(100), TableSize(100)},
            {"tutar", TableSize(100), TableSize(100)}};
}

QList<report::CellView> SatislarRaporPage::sItemCells(const QJsonObject &row)
{
    // Keeps the base class's views and changes the first alone. cells() leaves column 0 as a
    // Default cell, which the framework paints from this view.
    QList<report::CellView> views = ListeRaporPage::sItemCells(row);
    // The avatar is the name's initials: a sale carries no picture.
    if (!views.isEmpty()) {
        views[0].kind = report::CellKind::Avatar;
        views[0].avatar.nameSurname = liste::text(row, "nameSurname");
    }
    return views;
}

QCoro::Task<core::RestResult> SatislarRaporPage::sOnQuery(report::ReportModelPtr model)
{
    const FinansReportArgs args = takeArgs(model);
    if (!args.startDate || !args.endDate) {
        // The sales are listed over a range: without both ends nothing is asked.
        co_return core::RestResult::failure(Lang::txt(QStringLiteral("tarih_araligi_secin")));
    }
    // The provider is a local of the coroutine, so it lives until the awaited answer is in.
    // Returning its task from a plain function instead would destroy the provider first.
    FinanceProvider provider;
    co_return co_await provider.satislar(salesQueryFor(args));
}

QList<WalletCell> SatislarRaporPage::cells(const QJsonObject &row) const
{
    // The cells follow columns() by position. The customer goes through saleMember(), as in
    // press(), so the profile title starts from the name the cell shows.
    WalletCell staff = listeText(liste::text(row, "createdusername"));
    staff.small = true;
    return {WalletCell{},
            dateCell(report::dateOrEmpty(row.value(QStringLiteral("base_date")), kMinutePattern)),
            listeText(liste::text(row, "branchname")),
            listeName(saleMember(row)),
            listeText(liste::text(row, "itemName"), Qt::AlignLeading),
            staff,
            listeAmount(liste::moneyText(row.value(QStringLiteral("total"))))};
}

void SatislarRaporPage::press(const QJsonObject &row, int column)
{
    // Column 3 is the customer; clicks on the other columns do nothing.
    if (column != 3)
        return;
    const QString userId = liste::text(row, "userId");
    // A sale without a member has no profile to open: "-" named nobody.
    if (userId.isEmpty() || userId == QLatin1String("-")) {
        warn(QStringLiteral("musteri_profili_bulunamadi"));
        return;
    }
    openProfile(userId, profileTitle(saleMember(row)));
}

// ---- cancellations ----------------------------------------------------------------------------

namespace {

report::CoreReportModel::Params cancelParams(bool orders)
{
    report::CoreReportModel::Params params;
    // The orders report is named by one key here and by another, silinen_siparisler, in its print
    // title; the other report uses the same key for both.
    params.reportName = Lang::txt(orders ? QStringLiteral("iptal_siparisler")
                                         : QStringLiteral("iptal_gelir_gider"));
    params.showBranch = true;
    params.showMultiBranch = true;
    params.hiddenPaginate = false;
    params.gelecekTarihSecimi = false;
    params.disableTimeSelect = true;
    return params;
}

// Serves the print rows of both reports and the payments table. The orders table formats
// cancelDate itself, without the time of day.
QString cancelMoment(const QJsonObject &row)
{
    return report::dateOrEmpty(row.value(QStringLiteral("cancelDate")), kMinutePattern);
}

} // namespace

IptalRaporu::IptalRaporu(bool orders, widget::BranchNotifier *branches, QWidget *parent)
    : ListeRaporPage(cancelParams(orders), branches, parent)
    , m_orders(orders)
{
    // The lambdas capture the flag by value and not the page, so they do not depend on the page's
    // lifetime. Both reports print six columns; the fifth is urunler for orders and note for
    // payments, and the amount is orderTotal or amount. An order's print row holds more than its
    // screen row: who cancelled it, and the time of day.
    m_model->setAutoPrinterData(
        [orders] {
            return Lang::txt(orders ? QStringLiteral("silinen_siparisler")
                                    : QStringLiteral("iptal_gelir_gider"));
        },
        [] {
            return QList<TableSize>{TableSize(100), TableSize(200), TableSize(200),
                                    TableSize(0),   TableSize(0),   TableSize(120)};
        },
        [orders] {
            return orders ? translated({"iptal_tarihi", "iptal_eden", "musteri", "mesaj", "urunler",
                                        "tutar"})
                          : translated({"iptal_tarihi", "iptal_eden", "musteri", "mesaj", "icerik",
                                        "tutar"});
        },
        [orders](const QJsonObject &row) {
            return QStringList{
                cancelMoment(row),
                liste::text(row, "iptalusername"),
                liste::text(row, "musteriadi"),
                liste::text(row, "cancelMessage"),
                liste::text(row, orders ? "urunler" : "note"),
                liste::moneyTextOrZero(
                    row.value(orders ? QStringLiteral("orderTotal") : QStringLiteral("amount")))};
        });
}

QString IptalRaporu::permissionKey() const
{
    return m_orders ? QStringLiteral("iptalSiparislerGoruntule")
                    : QStringLiteral("iptalGelirGiderGoruntule");
}

QList<ListeColumn> IptalRaporu::columns() const
{
    // Column 1, the customer, is the one press() acts on in this layout.
    if (m_orders)
        return {{" ", TableSize(50), TableSize(50)},
                {"musteri", TableSize(200), TableSize(100)},
                {"tarih", TableSize(200), TableSize(100), false},
                {"mesaj", TableSize(0, 200), TableSize(100), false},
                {"urunler", TableSize(0, 200), TableSize(400), false},
                {"tutar", TableSize(120), TableSize(200), false}};
    // Eight columns against six for orders, so one number means different things: column 2 is the
    // date there and the person who cancelled here. Any change of order has to be carried over to
    // cells() and press().
    return {{" ", TableSize(50), TableSize(50)},
            {"iptal_tarihi", TableSize(100), TableSize(100), false},
            {"iptal_eden", TableSize(100), TableSize(100), false},
            {"musteri", TableSize(200), TableSize(100)},
            {"mesaj", TableSize(0, 200), TableSize(100), false},
            {"icerik", TableSize(0, 200), TableSize(200), false},
            {"tutar", TableSize(120), TableSize(200), false},
            {"goruntule", TableSize(120), TableSize(120)}};
}

QCoro::Task<core::RestResult> IptalRaporu::sOnQuery(report::ReportModelPtr model)
{
    const FinansReportArgs args = takeArgs(model);
    // Both calls take the same branch and page arguments; only the service method differs.
    FinanceProvider provider;
    if (m_orders)
        co_return co_await provider.iptalSiparisler(branchPageFor(args));
    co_return co_await provider.iptalGelirGider(branchPageFor(args));
}

QList<WalletCell> IptalRaporu::cells(const QJsonObject &row) const
{
    // Cells common to both layouts are built once and placed by each list: the customer is column
    // 1 for orders and 3 for payments, the message 3 and 4.
    const WalletCell customer = listeName(liste::text(row, "musteriadi"), Qt::AlignHCenter);
    const WalletCell message = fittedText(liste::text(row, "cancelMessage"));
    if (m_orders) {
        // A missing cancellation date shows as nothing: today would date it wrongly.
        return {WalletCell{},
                customer,
                dateCell(report::dateOrEmpty(row.value(QStringLiteral("cancelDate")),
                                             QStringLiteral("dd-MM-yyyy"))),
                message,
                fittedText(liste::text(row, "urunler")),
                listeAmount(liste::moneyTextOrZero(row.value(QStringLiteral("orderTotal"))))};
    }
    // An icon without text; `action` marks it as pressable, and press() handles it as column 7.
    WalletCell eye;
    eye.kind = WalletCellKind::Icon;
    eye.icon = QStringLiteral("visibility");
    eye.action = true;
    return {WalletCell{},
            dateCell(cancelMoment(row)),
            listeName(liste::text(row, "iptalusername")),
            customer,
            message,
            fittedText(liste::text(row, "note")),
            listeAmount(liste::moneyTextOrZero(row.value(QStringLiteral("amount")))),
            eye};
}

// Opens one person's profile, or warns when the row has no id for them. The keys come in pairs
// because a payment row names two people: the customer (user, musteriadi) and the one who
// cancelled (cancelUserId, iptalusername).
void IptalRaporu::openPerson(const QJsonObject &row, const char *idKey, const char *nameKey)
{
    const QString id = liste::text(row, idKey);
    if (id.isEmpty()) {
        warn(QStringLiteral("musteri_profili_bulunamadi"));
        return;
    }
    // Titled with the name tapped, whatever the window's width.
    openProfile(id, liste::text(row, nameKey));
}

void IptalRaporu::press(const QJsonObject &row, int column)
{
    // The layout is settled before the column is read, and orders return here, so a click on their
    // date in column 2 cannot fall through to the payment branches.
    if (m_orders) {
        if (column == 1)
            openPerson(row, "user", "musteriadi");
        return;
    }
    if (column == 2)
        openPerson(row, "cancelUserId", "iptalusername");
    else if (column == 3)
        openPerson(row, "user", "musteriadi");
    else if (column == 7)
        core::fireAndForget(openPayment(liste::text(row, "objectId")), "open cancelled payment");
}

// The id is taken by value because the coroutine goes on after the click and its row are gone. A
// true result from the payment page reloads the table; an empty or false one leaves it as it is.
QCoro::Task<> IptalRaporu::openPayment(QString paymentId)
{
    // The report can be destroyed while the payment is open. The guarded pointer is taken before
    // the wait and tested after it, where using `this` unchecked could touch a deleted object.
    QPointer<IptalRaporu> self(this);
    core::PageOptions options;
    options.title = Lang::txt(QStringLiteral("gelir_gider"));
    const QVariant changed = co_await openPage(
        createPaymentDetailPage(paymentId, true, linkedPaymentOpeners()), options);
    if (self && changed.toBool())
        self->refresh();
}

// IptalRaporu does not call start(), so this class does, after the base constructor has set
// m_orders and the print data.
IptalGelirGider::IptalGelirGider(widget::BranchNotifier *branches, QWidget *parent)
    : IptalRaporu(false, branches, parent)
{
    setObjectName(QStringLiteral("iptalGelirGider"));
    start();
}

// Built in the same sequence as IptalGelirGider, with true selecting the order fields and columns.
IptalSiparisler::IptalSiparisler(widget::BranchNotifier *branches, QWidget *parent)
    : IptalRaporu(true, branches, parent)
{
    setObjectName(QStringLiteral("iptalSiparisler"));
    start();
}

} // namespace finans
