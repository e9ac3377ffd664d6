/*
 * Builds two finance reports on one base that owns the model, mounts the framework page and routes
 * painting and presses to the subclass. A subclass constructor passes its filter settings to the
 * base and then calls `start()`, after which the callbacks reach its `cellAt` and `press`.
 * `sOnQuery` reads the model through `takeArgs`, which also records the query, and awaits the
 * finance service. Columns are known by position alone: the order in `sColumns`, the cases of
 * `cellAt` and the indexes in `press` have to change together. The text helpers feed both the
 * columns' plain text and the painted cells, so the two agree.
 */
#include "module/finans/view/report/odeme_masraf_raporlari.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/finans_constants.h"
#include "module/finans/view/page/finans_page_links.h"
#include "module/finans/view/page/payment_detail_page.h"
#include "report/model/report_row_model.h"
#include "report/model/value_text.h"
#include "template/template.h"

#include <QPointer>
#include <QVBoxLayout>

namespace finans {

using core::Lang;
using report::AutoReportColumn;
using report::TableSize;

namespace {

// Joins the module name, a hyphen and `code`, so "full" becomes the module name followed by
// "-full".
QString finansKey(const char *code)
{
    return QString(kModuleName) + u'-' + QString::fromLatin1(code);
}

// A missing, null or non-object field gives an empty object, so callers can chain further lookups
// without testing for presence.
QJsonObject objectOf(const QJsonObject &row, const char *key)
{
    return row.value(QLatin1String(key)).toObject();
}

// Builds a picture column with one width for wide and narrow windows. A null `title` becomes a
// single space instead of a translated text.
AutoReportColumn avatarKolon(const char *name, const char *title, TableSize size)
{
    AutoReportColumn column = AutoReportColumn::named(QString::fromLatin1(name));
    column.title = title ? Lang::txt(QString::fromUtf8(title)) : QStringLiteral(" ");
    column.width = size;
    column.mobileWidth = size;
    // The picture has no text form, so the column's value is empty whatever the row holds.
    column.valueBuilder = [](const report::RowReader &, const QJsonValue &) { return QString(); };
    column.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        report::CellView view;
        // Without a person record the view keeps its default kind and no avatar is set up.
        if (!value.isObject())
            return view;
        const QJsonObject map = value.toObject();
        view.kind = report::CellKind::Avatar;
        view.avatar.url = map.value(QStringLiteral("avatarUrl")).toString();
        // `uname` wins over `nameSurname`, which is used only when `uname` is missing or not a
        // string; an empty `uname` string is kept as it is.
        view.avatar.nameSurname =
            map.value(QStringLiteral("uname"))
                .toString(map.value(QStringLiteral("nameSurname")).toString());
        view.avatar.isWoman = map.value(QStringLiteral("isWoman")).toBool(false);
        return view;
    };
    return column;
}

} // namespace

// ---- the shared page --------------------------------------------------------------------------

ListeKolonRaporu::ListeKolonRaporu(report::CoreReportModel::Params params,
                                   widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
    , m_model(std::make_shared<report::CoreReportModel>(std::move(params)))
{
    // A null `branches` falls back to the application's shared notifier; passing one ties the
    // report to another source.
    setBranchSource(branches ? branches : branch::branchNotifier());
}

// Runs from the subclass constructors and not from the base one, because while the base is being
// constructed virtual calls do not reach the subclass, whose `cellAt` is still pure here.
void ListeKolonRaporu::start()
{
    report::CoreAutoReportPage *page = mount(this);
    // The callbacks are handed to the page and may be called when this report is gone. The guarded
    // pointer then reads null: painting gets a blank cell and a press does nothing.
    QPointer<ListeKolonRaporu> self(this);
    installWalletCells(
        page,
        [self](const QJsonObject &row, int column) {
            return self ? self->cellAt(row, column) : WalletCell{};
        },
        [self](const QJsonObject &row, int column) {
            if (self)
                self->press(row, column);
        });
}

// Takes one snapshot of the model's filters, keeps it for `lastArgs()` and returns the same values
// for the request. The count rises before anything is sent, so a query that later fails is counted
// too.
FinansReportArgs ListeKolonRaporu::takeArgs(const report::ReportModelPtr &model)
{
    FinansReportArgs args = finansReportArgs(*model);
    m_lastArgs = args;
    ++m_queries;
    return args;
}

// Takes the raw field of a row. Null, a missing field or a non-object turns into an empty map, so
// its id is empty and the press ends without a signal or a page.
void ListeKolonRaporu::openPerson(const QJsonValue &person)
{
    const QJsonObject map = person.toObject();
    const QString id = map.value(QStringLiteral("objectId")).toString();
    if (id.isEmpty())
        return;
    const QString title =
        reportProfileTitle(this, map.value(QStringLiteral("nameSurname")).toString());
    // The signal goes out before the profile opens, with the same id and title that the opening
    // gets.
    emit profileOpened(id, title);
    openReportProfile(this, id, title, "open finance column report profile");
}

QCoro::Task<QVariant> ListeKolonRaporu::openPage(QWidget *page, core::PageOptions options)
{
    // Only one branch of the conditional runs, so `options` is moved once. An opener that was set
    // replaces the framework's full page opening, and both give a task of the same type to await.
    QCoro::Task<QVariant> shown =
        m_pageOpener ? m_pageOpener(page, this, std::move(options))
                     : core::Manager::openExtrenalPage(page, this, std::move(options));
    co_return co_await std::move(shown);
}

// ---- payment date mismatches ------------------------------------------------------------------

namespace {

// Filter settings of the report: several branches can be shown, there is no gender filter, time
// selection stays enabled and future dates are not offered.
report::CoreReportModel::Params mismatchParams()
{
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("odeme_tarihi_farkli_olanlar"));
    params.showMultiBranch = true;
    params.showGenderFilter = false;
    params.disableTimeSelect = false;
    params.useStandartDate = true;
    params.gelecekTarihSecimi = false;
    return params;
}

// A missing or null amount is replaced with 0 before formatting. The currency sign comes from the
// row's own record, so rows in different currencies can stand side by side.
QString mismatchAmount(const QJsonObject &row)
{
    const QJsonValue amount = row.value(QStringLiteral("amount"));
    return liste::moneyTextOrZero(amount.isUndefined() || amount.isNull() ? QJsonValue(0)
                                                                          : amount) +
           u' ' + objectOf(row, "parabirimi").value(QStringLiteral("currencyIcon")).toString();
}

QString mismatchInterval(const QJsonObject &row)
{
    return liste::intervalText(row.value(QStringLiteral("diffInterval")),
                               Lang::txt(QStringLiteral("gun")), Lang::txt(QStringLiteral("saat")),
                               Lang::txt(QStringLiteral("dakika")));
}

// A row without a `kasa` record and one whose record has an empty name both show "-".
QString mismatchRegister(const QJsonObject &row)
{
    const QString name = objectOf(row, "kasa").value(QStringLiteral("name")).toString();
    return name.isEmpty() ? QStringLiteral("-") : name;
}

QString personName(const QJsonObject &row, const char *key)
{
    return objectOf(row, key).value(QStringLiteral("nameSurname")).toString();
}

// Only the exact value "in" counts as incoming; anything else, a missing field included, gets the
// "cikis" text. The colour in `cellAt` uses the same test and has to stay in step with it.
QString directionText(const QJsonObject &row)
{
    return Lang::txt(liste::text(row, "direction") == QLatin1String("in")
                         ? QStringLiteral("giris")
                         : QStringLiteral("cikis"));
}

} // namespace

IslemTarihiPaymentTarihiFarkliOlanlar::IslemTarihiPaymentTarihiFarkliOlanlar(
    widget::BranchNotifier *branches, QWidget *parent)
    : ListeKolonRaporu(mismatchParams(), branches, parent)
{
    setObjectName(QStringLiteral("islemTarihiPaymentTarihiFarkliOlanlar"));
    start();
}

QStringList IslemTarihiPaymentTarihiFarkliOlanlar::sAuthorities()
{
    return {finansKey("full"), finansKey("tarihFarkiOlanlar")};
}

QList<AutoReportColumn> IslemTarihiPaymentTarihiFarkliOlanlar::sColumns()
{
    // Ten columns, numbered 0 to 9 in this order; `cellAt` and `press` rely on those numbers.
    // Inserting one before `cari`, for example, would move it from 5 to 6 and make presses open
    // the wrong thing. The last column has no text function, so it exports as empty and shows only
    // an icon on screen.
    return {
        avatarKolon("avatar", nullptr, TableSize(50)),
        listeColumn("sube", "sube", TableSize(100), TableSize(100),
                    [](const QJsonObject &row) {
                        return objectOf(row, "sube").value(QStringLiteral("branchName")).toString();
                    }),
        listeColumn("tarih", "tarih", TableSize(100), TableSize(150),
                    [](const QJsonObject &row) {
                        return report::dateOrEmpty(row.value(QStringLiteral("tarih")),
                                                   QStringLiteral("dd-MM-yyyy HH:mm"));
                    }),
        listeColumn("kasa", "kasa", TableSize(100), TableSize(100), mismatchRegister),
        listeColumn("olusturan", "yetkili", TableSize(120), TableSize(200),
                    [](const QJsonObject &row) { return personName(row, "olusturan"); }),
        listeColumn("cari", "cari", TableSize(0, 250), TableSize(250),
                    [](const QJsonObject &row) { return personName(row, "cari"); }),
        listeColumn("direction", "islem_yonu", TableSize(90), TableSize(90), directionText),
        listeColumn("amount", "tutar", TableSize(120), TableSize(120), mismatchAmount),
        listeColumn("diffInterval", "tarih_farki", TableSize(100), TableSize(100),
                    mismatchInterval),
        listeColumn("objectId", "islemi_goster", TableSize(90), TableSize(90), nullptr),
    };
}

QCoro::Task<core::RestResult>
IslemTarihiPaymentTarihiFarkliOlanlar::sOnQuery(report::ReportModelPtr model)
{
    const FinansReportArgs args = takeArgs(model);
    // `api` is a local of the coroutine, so it lives in the coroutine's frame and outlasts the
    // suspended request. `takeArgs` runs before the suspension, and nothing after it touches the
    // page.
    PaymentApi api;
    co_return co_await api.getTarihFarkiOlanlar(datedBranchPageFor(args));
}

WalletCell IslemTarihiPaymentTarihiFarkliOlanlar::cellAt(const QJsonObject &row, int index) const
{
    switch (index) {
    // The picture is described by `avatarKolon`, so no painted content is set here.
    case 0:
        return {};
    case 1: {
        WalletCell cell = listeText(
            objectOf(row, "sube").value(QStringLiteral("branchName")).toString(), Qt::AlignLeading);
        cell.medium = true;
        return cell;
    }
    case 2: {
        WalletCell cell = listeText(report::dateOrEmpty(row.value(QStringLiteral("tarih")),
                                                        QStringLiteral("dd-MM-yyyy HH:mm")));
        cell.leftToRight = true;
        cell.small = true;
        return cell;
    }
    case 3:
        return listeText(mismatchRegister(row));
    case 4: {
        WalletCell cell = listeName(personName(row, "olusturan"), Qt::AlignHCenter);
        // The name reacts to a press only if the person has an id, the same condition under which
        // `openPerson` opens anything. A name without an id stays visible as text.
        cell.action =
            !objectOf(row, "olusturan").value(QStringLiteral("objectId")).toString().isEmpty();
        return cell;
    }
    case 5: {
        WalletCell cell = listeName(personName(row, "cari"));
        cell.action = !objectOf(row, "cari").value(QStringLiteral("objectId")).toString().isEmpty();
        return cell;
    }
    case 6: {
        WalletCell cell = listeText(directionText(row));
        cell.colour = liste::text(row, "direction") == QLatin1String("in")
                          ? tmpl::Template::colorGreen()
                          : tmpl::Template::colorRed();
        return cell;
    }
    case 7:
        return listeAmount(mismatchAmount(row));
    case 8: {
        WalletCell cell = listeText(mismatchInterval(row));
        cell.small = true;
        cell.colour = QColor(0x61, 0x61, 0x61);
        return cell;
    }
    case 9: {
        WalletCell cell;
        // Without a payment id there is nothing to open, so the cell is blank instead of showing
        // an icon that would not respond.
        if (liste::text(row, "objectId").isEmpty()) {
            cell.kind = WalletCellKind::Empty;
            return cell;
        }
        cell.kind = WalletCellKind::Icon;
        cell.icon = QStringLiteral("info");
        cell.action = true;
        return cell;
    }
    default:
        return {};
    }
}

// Columns 4 and 5 open a person and column 9 opens the payment; a press elsewhere is ignored. The
// id is tested again here, so the method does not depend on which cells were painted as pressable.
void IslemTarihiPaymentTarihiFarkliOlanlar::press(const QJsonObject &row, int index)
{
    if (index == 4) {
        openPerson(row.value(QStringLiteral("olusturan")));
    } else if (index == 5) {
        openPerson(row.value(QStringLiteral("cari")));
    } else if (index == 9) {
        const QString id = liste::text(row, "objectId");
        if (id.isEmpty())
            return;
        core::PageOptions options;
        options.noAppBar = true;
        // The lambda captures nothing and takes its data as by-value parameters. A coroutine
        // copies its parameters into its own frame, whereas captures would live in the temporary
        // lambda object, which is gone once this statement ends while the page may still be open.
        core::fireAndForget(
            [](QPointer<IslemTarihiPaymentTarihiFarkliOlanlar> self, QString id,
               core::PageOptions options) -> QCoro::Task<> {
                // The page belongs to the report as its context, so nothing is created once the
                // report has been destroyed.
                if (!self)
                    co_return;
                co_await self->openPage(createPaymentDetailPage(id, false, linkedPaymentOpeners()),
                                        options);
            }(this, id, options),
            "open mismatched payment");
    }
}

// ---- expenses ---------------------------------------------------------------------------------

namespace {

report::CoreReportModel::Params expenseParams()
{
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("alim_rapor"));
    params.showMultiBranch = true;
    params.showGenderFilter = false;
    params.disableTimeSelect = false;
    params.useStandartDate = true;
    params.gelecekTarihSecimi = false;
    return params;
}

// Shows the day without a time and puts "-" where there is no date, for instance on a row without
// `vadeTarih`.
QString expenseDate(const QJsonObject &row, const char *key)
{
    const QString text =
        report::dateOrEmpty(row.value(QLatin1String(key)), QStringLiteral("dd-MM-yyyy"));
    return text.isEmpty() ? QStringLiteral("-") : text;
}

QString expenseMoney(const QJsonObject &row, const char *key)
{
    return liste::moneyTextOrZero(row.value(QLatin1String(key)));
}

// Makes a column text function for one money field. The closure keeps the bare pointer and not a
// copy of the text, so `key` must outlive the columns; string literals, as used in `sColumns`, do.
std::function<QString(const QJsonObject &)> moneyOf(const char *key)
{
    return [key](const QJsonObject &row) { return expenseMoney(row, key); };
}

// The counterpart for plain values such as counts, with the same demand on the lifetime of `key`.
std::function<QString(const QJsonObject &)> valueOf(const char *key)
{
    return
        [key](const QJsonObject &row) { return report::numberText(row.value(QLatin1String(key))); };
}

} // namespace

MasrafRaporPage::MasrafRaporPage(widget::BranchNotifier *branches, QWidget *parent)
    : ListeKolonRaporu(expenseParams(), branches, parent)
{
    setObjectName(QStringLiteral("masrafRaporPage"));
    start();
}

QStringList MasrafRaporPage::sAuthorities()
{
    return {finansKey("full"), finansKey("masraflar")};
}

QList<AutoReportColumn> MasrafRaporPage::sColumns()
{
    // Fourteen columns, numbered 0 to 13, that `cellAt` and `press` address by position.
    // `customer` feeds two of them, the picture at 1 and the name at 2, so the field name alone
    // does not identify a column. Headers are left uncentred where the cells are aligned to the
    // leading edge; the two date columns keep the centred default.
    const TableSize size = report::defaultColumnWidth();
    return {
        listeColumn("tarih", "islem_tarihi", size, size,
                    [](const QJsonObject &row) { return expenseDate(row, "tarih"); }),
        avatarKolon("customer", "musteri_fotografi", TableSize(60)),
        listeColumn(
            "customer", "musteri_adi", size, size,
            [](const QJsonObject &row) { return personName(row, "customer"); }, false),
        listeColumn(
            "createdUser", "personel_adi", size, size,
            [](const QJsonObject &row) { return personName(row, "createdUser"); }, false),
        listeColumn("type", "tür", size, size, valueOf("type"), false),
        listeColumn("orderPrice", "siparis_tutari", size, size, moneyOf("orderPrice"), false),
        listeColumn("productCount", "adet", size, size, valueOf("productCount"), false),
        listeColumn("paidTotal", "toplam_odenen", size, size, moneyOf("paidTotal"), false),
        listeColumn("remainder", "kalan", size, size, moneyOf("remainder"), false),
        listeColumn("discount", "indirim", size, size, moneyOf("discount"), false),
        listeColumn("vadeTarih", "vade_tarihi", size, size,
                    [](const QJsonObject &row) { return expenseDate(row, "vadeTarih"); }),
        listeColumn("kalanTaksitTutari", "kalan_taksit_tutari", size, size,
                    moneyOf("kalanTaksitTutari"), false),
        listeColumn("taksitSayisi", "taksit_sayisi", size, size, valueOf("taksitSayisi"), false),
        listeColumn("totalTax", "toplam_Vergi", size, size, moneyOf("totalTax"), false),
    };
}

QCoro::Task<core::RestResult> MasrafRaporPage::sOnQuery(report::ReportModelPtr model)
{
    // The filters are read and recorded before the request suspends, so changes made in the model
    // meanwhile do not alter the request under way.
    const FinansReportArgs args = takeArgs(model);
    FinansApi api;
    co_return co_await api.getMasraflar(datedBranchPageFor(args));
}

WalletCell MasrafRaporPage::cellAt(const QJsonObject &row, int index) const
{
    switch (index) {
    case 0:
    case 10: {
        // Both date columns share this branch: index 0 reads `tarih`, and the only other index
        // that arrives here, 10, reads `vadeTarih`.
        WalletCell cell = listeText(expenseDate(row, index == 0 ? "tarih" : "vadeTarih"));
        cell.leftToRight = true;
        return cell;
    }
    case 1: {
        // The framework's avatar of the customer record.
        WalletCell cell;
        // `Default` leaves the drawing to the column's own avatar view. The object test matches
        // the one in `avatarKolon`, so a row without a customer gets a blank cell.
        cell.kind = row.value(QStringLiteral("customer")).isObject() ? WalletCellKind::Default
                                                                     : WalletCellKind::Empty;
        return cell;
    }
    case 2:
    case 3: {
        const char *key = index == 2 ? "customer" : "createdUser";
        WalletCell cell = listeName(personName(row, key));
        // A person without an id is shown but cannot be pressed, in line with `openPerson`.
        cell.action = !objectOf(row, key).value(QStringLiteral("objectId")).toString().isEmpty();
        return cell;
    }
    case 4:
        return listeText(report::numberText(row.value(QStringLiteral("type"))), Qt::AlignLeading);
    case 6:
    case 12:
        return listeText(report::numberText(row.value(index == 6 ? QStringLiteral("productCount")
                                                                 : QStringLiteral("taksitSayisi"))),
                         Qt::AlignLeading);
    case 5:
    case 7:
    case 8:
    case 9:
    case 11:
    case 13: {
        // Maps a column index straight to its row field: index 8 gives "remainder", index 13
        // "totalTax". The null entries belong to columns handled by other cases, and a null must
        // never reach `expenseMoney`. A new money column therefore needs both its case label and
        // its entry at the same index.
        static const char *const keys[] = {nullptr,     nullptr,      nullptr, nullptr,
                                           nullptr,     "orderPrice", nullptr, "paidTotal",
                                           "remainder", "discount",   nullptr, "kalanTaksitTutari",
                                           nullptr,     "totalTax"};
        WalletCell cell = listeAmount(expenseMoney(row, keys[index]));
        // Replaces the alignment set by `listeAmount` so the figures line up with their uncentred
        // headers.
        cell.align = Qt::AlignLeading;
        return cell;
    }
    default:
        return {};
    }
}

void MasrafRaporPage::press(const QJsonObject &row, int index)
{
    // Only the two name columns respond; a press on the customer's picture at index 1 does nothing
    // here.
    if (index == 2)
        openPerson(row.value(QStringLiteral("customer")));
    else if (index == 3)
        openPerson(row.value(QStringLiteral("createdUser")));
}

} // namespace finans
