/*
 * Runs two movement reports that take different routes to the table. The postings report is
 * positional: columns(), cells() and press() share column indexes, and start() mounts it. The
 * account listing is keyed by column name: sColumns() gives the plain text, cellOf() paints the
 * cell and press() acts on it, with dokumAmountColumns() and the helpers in `liste` shared between
 * them. Both turn the report model into arguments for their query. Opening a payment or an order
 * from the listing runs as a coroutine that refreshes the listing if the awaited result is true.
 */
#include "module/finans/view/report/hesap_hareket_raporlari.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/finans_constants.h"
#include "module/finans/view/page/finans_page_links.h"
#include "module/finans/view/page/payment_detail_page.h"
#include "page/overlay_dialog.h"
#include "report/model/report_row_model.h"
#include "report/model/value_text.h"
#include "template/template.h"
#include "widget/style/style.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace finans {

using core::Lang;
using report::AutoReportColumn;
using report::TableSize;

// ---- debit and credit postings ----------------------------------------------------------------

namespace {

report::CoreReportModel::Params postingParams()
{
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("borclandir_alacaklandir_hareketleri"));
    params.showMultiBranch = true;
    params.showBranch = true;
    params.disableTimeSelect = true;
    params.useStandartDate = false;
    return params;
}

// A count that numberText() renders as empty becomes "0", so the print and the pill both show a
// figure.
QString instalmentCount(const QJsonObject &row)
{
    const QString count = report::numberText(row.value(QStringLiteral("taksitSayisi")));
    return count.isEmpty() ? QStringLiteral("0") : count;
}

QString postingMoney(const QJsonObject &row, const char *key)
{
    return liste::moneyText(row.value(QLatin1String(key)));
}

} // namespace

BorclandirAlacaklandirHareketleri::BorclandirAlacaklandirHareketleri(
    widget::BranchNotifier *branches, QWidget *parent)
    : ListeRaporPage(postingParams(), branches, parent)
{
    setObjectName(QStringLiteral("borclandirAlacaklandirHareketleri"));
    m_model->setAutoPrinterData(
        [] { return Lang::txt(QStringLiteral("borclandir_alacaklandir_hareketleri")); },
        [] {
            // Three widths plus eight from the loop make eleven, matching the eleven headers and
            // eleven row values below; a column added to one list has to be added to all three.
            QList<TableSize> widths{TableSize(80), TableSize(80), TableSize(0, 50)};
            for (int i = 0; i < 8; ++i)
                widths.append(TableSize(60));
            return widths;
        },
        [] {
            QStringList headers;
            for (const char *key :
                 {"sube", "tarih", "musteri", "siparis_tutari", "toplam_siparis_tutari", "indirim",
                  "kalan", "yon", "taksit_sayisi", "kalan_taksit_tutari", "urunler"})
                headers.append(Lang::txt(QString::fromLatin1(key)));
            return headers;
        },
        [](const QJsonObject &row) {
            return QStringList{liste::text(row, "branchName"),
                               report::dateOrEmpty(row.value(QStringLiteral("tarih")),
                                                   QStringLiteral("dd-MM-yyyy")),
                               liste::text(row, "musteriadi"),
                               postingMoney(row, "orderPrice"),
                               postingMoney(row, "orderTotal"),
                               postingMoney(row, "discount"),
                               postingMoney(row, "remainder"),
                               liste::postingDirectionWord(row),
                               instalmentCount(row),
                               postingMoney(row, "kalanTaksitTutari"),
                               liste::text(row, "urunler")};
        });
    // Comes after the printer data is set. The class is final, so virtual calls made from here on
    // already reach the overrides below.
    start();
}

// Twelve columns, one more than the print, because the untitled first one has no printed
// counterpart. cells() must return its twelve in this order, and press() counts on 3 being the
// member and 11 the products.
QList<ListeColumn> BorclandirAlacaklandirHareketleri::columns() const
{
    return {{nullptr, TableSize(50), TableSize(50)},
            {"sube", TableSize(100), TableSize(100)},
            {"tarih", TableSize(120), TableSize(100)},
            {"musteri", TableSize(0, 100), TableSize(200), false},
            {"siparis_tutari", TableSize(120), TableSize(100)},
            {"toplam_siparis_tutari", TableSize(120), TableSize(100)},
            {"indirim", TableSize(80), TableSize(80)},
            {"kalan", TableSize(100), TableSize(100)},
            {"yon", TableSize(100), TableSize(100)},
            {"taksit_sayisi", TableSize(100), TableSize(100)},
            {"kalan_taksit_tutari", TableSize(100), TableSize(100)},
            {"urunler", TableSize(100), TableSize(100)}};
}

QCoro::Task<core::RestResult>
BorclandirAlacaklandirHareketleri::sOnQuery(report::ReportModelPtr model)
{
    const FinansReportArgs args = takeArgs(model);
    FinanceProvider provider;
    co_return co_await provider.getBorclandirAlacaklandirHareketleri(branchPageFor(args));
}

QList<WalletCell> BorclandirAlacaklandirHareketleri::cells(const QJsonObject &row) const
{
    WalletCell branch = listeText(liste::text(row, "branchName"), Qt::AlignLeading);
    branch.medium = true;
    WalletCell date;
    date.kind = WalletCellKind::IconText;
    date.icon = QStringLiteral("calendar_today");
    date.text =
        report::dateOrEmpty(row.value(QStringLiteral("tarih")), QStringLiteral("dd-MM-yyyy"));
    date.small = true;
    // The user id decides, not the name: a posting without one shows a plain "-" even if
    // musteriadi is filled, and press() makes the same test before it opens a profile.
    const WalletCell member = liste::text(row, "userId").isEmpty()
                                  ? listeText(QStringLiteral("-"), Qt::AlignLeading)
                                  : listeName(liste::text(row, "musteriadi"));
    // Green needs the exact text "in"; any other direction is painted red.
    const bool in = liste::text(row, "direction") == QLatin1String("in");
    WalletCell products = listePill(liste::text(row, "urunler"), QColor(0x00, 0x83, 0x8f));
    // listePill() sets left-to-right, which suits figures; it is undone here because the products
    // are free text. The action flag goes with column 11 in press().
    products.action = true;
    products.leftToRight = false;
    return {WalletCell{},
            branch,
            date,
            member,
            listePill(postingMoney(row, "orderPrice"), QColor(0x3f, 0x51, 0xb5)),
            listePill(postingMoney(row, "orderTotal"), QColor(0x00, 0x79, 0x6b)),
            listePill(postingMoney(row, "discount"), QColor(0xef, 0x6c, 0x00)),
            listePill(postingMoney(row, "remainder"), QColor(0x8e, 0x24, 0xaa)),
            listePill(liste::postingDirectionWord(row),
                      in ? tmpl::Template::colorGreen() : tmpl::Template::colorRed()),
            listePill(instalmentCount(row), QColor(0x5d, 0x40, 0x37)),
            listePill(postingMoney(row, "kalanTaksitTutari"), QColor(0x45, 0x5a, 0x64)),
            products};
}

void BorclandirAlacaklandirHareketleri::press(const QJsonObject &row, int column)
{
    if (column == 3) {
        if (!liste::text(row, "userId").isEmpty())
            openProfile(liste::text(row, "userId"), liste::text(row, "musteriadi"));
    } else if (column == 11) {
        openProducts(row);
    }
}

// Returns without waiting for the dialog to close. WA_DeleteOnClose makes the dialog delete
// itself, so the returned pointer holds until then, and the caller must neither delete it nor keep
// it longer.
QDialog *BorclandirAlacaklandirHareketleri::openProducts(const QJsonObject &row)
{
    auto *dialog = new core::OverlayDialog(window(), true);
    dialog->setObjectName(QStringLiteral("urunlerDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *title = new QLabel(QStringLiteral("Ürünler"), dialog->card());
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    const QString products = liste::text(row, "urunler");
    auto *content = new QLabel(products.isEmpty() ? QStringLiteral("-") : products, dialog->card());
    content->setObjectName(QStringLiteral("urunlerText"));
    content->setWordWrap(true);
    auto *close = new QPushButton(QStringLiteral("Kapat"), dialog->card());
    close->setObjectName(QStringLiteral("urunlerKapat"));
    // The dialog is also the context object of the connection, so the lambda that captures it
    // cannot run once the dialog is gone.
    QObject::connect(close, &QPushButton::clicked, dialog,
                     [dialog] { dialog->closeWith(QVariant()); });
    dialog->cardLayout()->addWidget(title);
    dialog->cardLayout()->addWidget(content);
    dialog->cardLayout()->addWidget(close, 0, Qt::AlignTrailing);
    dialog->setCardMaximumSize(QSize(480, 400));
    dialog->open();
    return dialog;
}

// ---- account listing ------------------------------------------------------------------------

namespace {

report::CoreReportModel::Params dokumParams()
{
    report::CoreReportModel::Params params;
    params.showMultiBranch = true;
    params.gelecekTarihSecimi = false;
    return params;
}

// Gives the amount to one column and an empty text to the others. A row that dokumColumn() sorts
// under gelir with a meblag of 50 yields the money text for gelir and nothing for satis, alis and
// gider, which is how one figure lands in one of four columns.
QString dokumAmount(const QJsonObject &row, liste::DokumColumn column)
{
    return liste::dokumColumn(row) == column
               ? liste::moneyTextOrZero(row.value(QStringLiteral("meblag")))
               : QString();
}

// One list serves both sColumns(), which adds the columns in this order, and cellOf(), which looks
// a cell up by name, so the two cannot disagree on the kind behind a name.
const QList<std::pair<const char *, liste::DokumColumn>> &dokumAmountColumns()
{
    static const QList<std::pair<const char *, liste::DokumColumn>> columns{
        {"satis", liste::DokumColumn::satis},
        {"gelir", liste::DokumColumn::gelir},
        {"alis", liste::DokumColumn::alis},
        {"gider", liste::DokumColumn::gider}};
    return columns;
}

} // namespace

// Whether orders can be opened is settled once, here: a function "order" registered after
// construction goes unnoticed by this page. The argument of value_or() is evaluated even when
// hasOrderFunction has a value, so issetFunction() is called either way.
HesapDokumPage::HesapDokumPage(widget::BranchNotifier *branches,
                               std::optional<bool> hasOrderFunction, QWidget *parent)
    : QWidget(parent)
    , m_model(std::make_shared<report::CoreReportModel>(dokumParams()))
    , m_hasOrderFunction(
          hasOrderFunction.value_or(core::ModuleManager::issetFunction(QStringLiteral("order"))))
{
    setObjectName(QStringLiteral("hesapDokumPage"));
    setBranchSource(branches ? branches : branch::branchNotifier());
    // Cells and presses are routed by column name, not by index, so the position of a column,
    // including one that comes from the server, does not matter to cellOf() and press().
    installWalletColumnCells(
        mount(this), this,
        [this](const QJsonObject &row, const QString &column) { return cellOf(row, column); },
        [this](const QJsonObject &row, const QString &column) { press(row, column); });
}

QStringList HesapDokumPage::sAuthorities()
{
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + QStringLiteral("-hesapDokumu")};
}

// The names given here are the keys that cellOf() and press() compare, so a rename has to be made
// there as well. The lambdas supply a column's plain text; icons, colours and actions are added in
// cellOf().
QList<AutoReportColumn> HesapDokumPage::sColumns()
{
    AutoReportColumn avatar = AutoReportColumn::named(QStringLiteral("avatar"));
    avatar.title = QString();
    avatar.width = TableSize(50);
    avatar.mobileWidth = TableSize(50);
    QList<AutoReportColumn> columns{
        avatar,
        listeColumn("sube_adi", "sube", TableSize(120), TableSize(120),
                    [](const QJsonObject &row) { return liste::text(row, "sube_adi"); }),
        listeColumn(
            "uname", "name_surname", TableSize(0, 250), TableSize(250),
            [](const QJsonObject &row) {
                // Blank without a user id, just as in cellOf(), so the column's text does not name
                // someone the painted cell leaves out.
                return liste::text(row, "userId").isEmpty() ? QString() : liste::text(row, "uname");
            },
            false),
        listeColumn(
            "aciklama", "urun_aciklama", TableSize(0, 250), TableSize(250),
            [](const QJsonObject &row) { return liste::text(row, "aciklama"); }, false),
        listeColumn("islem_turu", "islem", TableSize(120), TableSize(120),
                    [](const QJsonObject &row) {
                        return report::numberText(row.value(QStringLiteral("islem_turu")));
                    }),
        listeColumn("kreditutar", "sanal_cuzdan", TableSize(100), TableSize(100),
                    [](const QJsonObject &row) { return liste::dokumWallet(row).text; }),
    };
    for (const auto &[name, kind] : dokumAmountColumns()) {
        // The lambda is called after the loop has ended, so it keeps its own copy of the kind; a
        // structured binding can be captured directly only from C++20 on.
        const liste::DokumColumn routed = kind;
        columns.append(
            listeColumn(name, name, TableSize(100), TableSize(100),
                        [routed](const QJsonObject &row) { return dokumAmount(row, routed); }));
    }
    // This column carries no text: its icon comes from cellOf(), which decides row by row whether
    // there is something to open.
    columns.append(listeColumn(
        "detay", "detay", TableSize(80), TableSize(80),
        [](const QJsonObject &) { return QString(); }, false));
    return columns;
}

QCoro::Task<core::RestResult> HesapDokumPage::sOnQuery(report::ReportModelPtr model)
{
    const FinansReportArgs args = finansReportArgs(*model);
    m_lastArgs = args;
    ++m_queries;
    // The object is a local of the coroutine and stays alive in its frame until the awaited reply
    // is in. The arguments and the count are recorded before that, so they also cover a query that
    // is still running or has failed.
    FinansApi api;
    co_return co_await api.getHesapDokum(datedBranchPageFor(args));
}

QWidget *HesapDokumPage::sGetChartView(report::ReportNotifier &)
{
    // The framework offers its chart toggle; this report has no chart, so the area stays empty.
    return new QWidget;
}

// The result of yetkiHatasi() is negated: when it returns true, payment rows lose their detail
// icon and can no longer be opened by a press.
bool HesapDokumPage::paymentDetailAllowed() const
{
    return !core::AccountService::yetkiHatasi(QString(kModuleName),
                                              QStringLiteral("showPaymentInfo"));
}

// Picks the cell by a chain of name tests. A name that matches none of them, "avatar" for one,
// falls through to a default-built WalletCell at the end.
WalletCell HesapDokumPage::cellOf(const QJsonObject &row, const QString &name) const
{
    if (name == QLatin1String("uname")) {
        if (liste::text(row, "userId").isEmpty())
            return listeText(QString());
        return listeName(liste::text(row, "uname"));
    }
    if (name == QLatin1String("sube_adi"))
        return listeText(liste::text(row, "sube_adi"));
    if (name == QLatin1String("aciklama")) {
        WalletCell cell = listeText(liste::text(row, "aciklama"), Qt::AlignLeading);
        cell.maxLines = 2;
        return cell;
    }
    if (name == QLatin1String("islem_turu"))
        return listeText(report::numberText(row.value(QStringLiteral("islem_turu"))));
    if (name == QLatin1String("kreditutar")) {
        const liste::DokumWallet wallet = liste::dokumWallet(row);
        WalletCell cell;
        // A row with no wallet share to show gets an empty cell, not a text cell with nothing in
        // it. Otherwise icon and colour go together: a credit is a green "add", anything else a
        // red "remove".
        if (!wallet.shown) {
            cell.kind = WalletCellKind::Empty;
            return cell;
        }
        cell.kind = WalletCellKind::IconText;
        cell.icon = wallet.credit ? QStringLiteral("add") : QStringLiteral("remove");
        cell.colour = wallet.credit ? tmpl::Template::colorGreen() : tmpl::Template::colorRed();
        cell.text = wallet.text;
        cell.leftToRight = true;
        return cell;
    }
    for (const auto &[column, kind] : dokumAmountColumns()) {
        if (name == QLatin1String(column))
            return listeAmount(dokumAmount(row, kind));
    }
    if (name == QLatin1String("detay")) {
        const QString table = liste::text(row, "tablo_adi");
        // Two separate conditions open a row: a payment needs the permission, an order needs the
        // registered function. With m_hasOrderFunction false, an "order" row has no icon even for
        // a user who may see payments, and a row from any other table never has one.
        const bool shown = (table == QLatin1String("payment") && paymentDetailAllowed()) ||
                           (table == QLatin1String("order") && m_hasOrderFunction);
        WalletCell cell;
        if (!shown) {
            cell.kind = WalletCellKind::Empty;
            return cell;
        }
        cell.kind = WalletCellKind::Icon;
        cell.icon = QStringLiteral("edit");
        cell.colour = widget::style::scheme().primary;
        cell.action = true;
        return cell;
    }
    return {};
}

void HesapDokumPage::press(const QJsonObject &row, const QString &name)
{
    if (name == QLatin1String("uname")) {
        const QString userId = liste::text(row, "userId");
        if (userId.isEmpty())
            return;
        // The signal and the profile page get the same title, which on a narrow window is the
        // general page title and not the member's name.
        const QString title = reportProfileTitle(this, liste::text(row, "uname"));
        emit profileOpened(userId, title);
        openReportProfile(this, userId, title, "open account listing member");
        return;
    }
    // The rule on permission and order function is asked of cellOf() and not repeated here, so the
    // icon and the press cannot drift apart.
    if (name != QLatin1String("detay") || !cellOf(row, name).action)
        return;
    const QString id = liste::text(row, "islem_id");
    if (id.isEmpty())
        return;
    // cellOf() sets the action flag on this column for "payment" and "order" rows, so a row that
    // gets this far and is not a payment is an order.
    if (liste::text(row, "tablo_adi") == QLatin1String("payment"))
        core::fireAndForget(openPayment(id), "open account listing payment");
    else
        core::fireAndForget(openOrder(id), "open account listing order");
}

QCoro::Task<> HesapDokumPage::openPayment(QString paymentId)
{
    // The page may be destroyed while the payment is open. The QPointer then reads null and the
    // refresh is skipped instead of running on a dead `this`. The id is taken by value for a like
    // reason: the coroutine can outlive the call that started it.
    QPointer<HesapDokumPage> self(this);
    core::PageOptions options;
    options.noAppBar = true;
    QWidget *page = createPaymentDetailPage(paymentId, false, linkedPaymentOpeners());
    // An opener set through setPageOpener() takes the place of the default one; both receive the
    // same page, parent and options.
    QCoro::Task<QVariant> shown = m_pageOpener
                                      ? m_pageOpener(page, this, options)
                                      : core::Manager::openExtrenalPage(page, this, options);
    const QVariant result = co_await std::move(shown);
    // An invalid QVariant converts to false, so a page that closes without a result causes no new
    // query.
    if (self && result.toBool())
        self->refresh();
}

QCoro::Task<> HesapDokumPage::openOrder(QString orderId)
{
    QPointer<HesapDokumPage> self(this);
    // Emitted before the function runs, so listeners hear of the order whatever comes of it. The
    // QPointer guards the wait below as it does in openPayment().
    emit orderOpened(orderId);
    const QVariantMap arguments{{QStringLiteral("id"), orderId}};
    QCoro::Task<QVariant> shown =
        core::ModuleManager::execFunction(this, QStringLiteral("order"), arguments);
    const QVariant result = co_await std::move(shown);
    if (self && result.toBool())
        self->refresh();
}

} // namespace finans
