/*
 * Implements three paged finance reports: the general income and expense flow, and the cash and
 * bank movements, which share one class switched by a flag. In each, the filters are gathered into
 * a query, the query goes to a function that was passed in or to the server by default, and each
 * returned row becomes a list of cells. Column order ties columns(), cells() and press() together,
 * since a press arrives as a column number. The cash-flow page also sums the rows into m_ozet,
 * which feeds its summary dialog and chart. The concrete constructors call start() as their last
 * step, after the print setup is in place.
 */
#include "module/finans/view/report/gelir_gider_raporlari.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/public/gelir_gider_report_filters.h"
#include "module/finans/view/page/payment_detail_page.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/model/value_text.h"
#include "template/template.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/style/style.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>

namespace finans {

using core::Lang;
using report::TableSize;

namespace gelir_gider_rapor {

namespace {

// Only a JSON string is accepted. A missing key, a null and a number all read as empty, so a
// caller can test for emptiness without caring which it was.
QString text(const QJsonObject &row, const char *key)
{
    const QJsonValue value = row.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

// "total" as its plain number text, the way the print shows amounts.
QString plainTotal(const QJsonObject &row)
{
    // The server's total may be a number or a string. The number 1250.5 prints as "1250.50", the
    // string "1250.5" prints unchanged, and a missing or null total prints as "0".
    const QJsonValue total = row.value(QLatin1String("total"));
    if (total.isDouble())
        return QString::number(total.toDouble(), 'f', 2);
    if (total.isString())
        return total.toString();
    return QStringLiteral("0");
}

QString dateText(const QJsonObject &row)
{
    return report::dateOrEmpty(row.value(QLatin1String("base_date")),
                               QStringLiteral("dd-MM-yyyy HH:mm"));
}

} // namespace

// Called twice per row, once for the income column and once for the expense column. A row with
// direction "out" gives "-" for income and its amount for expense; a row with any other or no
// direction gives "-" in both.
QString screenAmount(const QJsonObject &row, bool income)
{
    if (text(row, "direction") != (income ? QLatin1String("in") : QLatin1String("out")))
        return QStringLiteral("-");
    core::Money amount;
    // A missing or unreadable amount shows as zero; the summary names it.
    addServerAmount(amount, row.value(QLatin1String("total")));
    return core::Manager::toMoney(amount);
}

QString sourceText(const QJsonObject &row)
{
    // "cash" becomes the key "b_cash". An empty source is answered before the lookup, because the
    // bare prefix is not a label.
    const QString source = text(row, "source");
    // The source's label key is "b_cash", "b_bank".
    const QString labelKey = QLatin1String("b_") + source;
    return source.isEmpty() ? QString() : Lang::txt(labelKey);
}

// Each source keeps its account name under a different key. A source other than "bank" or "cash"
// has no account name here and leaves the cell empty.
QString accountText(const QJsonObject &row)
{
    const QString source = text(row, "source");
    if (source == QLatin1String("bank"))
        return text(row, "bankahesapadi");
    if (source == QLatin1String("cash"))
        return text(row, "kasaadi");
    return {};
}

// Ten values in the order of the print headers and widths set in the page's constructor, so the
// three lists must change together. A total appears in one of two neighbouring columns: 80 with
// direction "out" leaves income empty and prints "80.00" under expense.
QStringList printRow(const QJsonObject &row)
{
    const QString direction = text(row, "direction");
    return {dateText(row),
            text(row, "branchname"),
            text(row, "nameSurname"),
            text(row, "note"),
            text(row, "createdusername"),
            direction == QLatin1String("in") ? plainTotal(row) : QString(),
            direction == QLatin1String("out") ? plainTotal(row) : QString(),
            sourceText(row),
            accountText(row),
            text(row, "evrakNo")};
}

} // namespace gelir_gider_rapor

namespace {

report::CoreReportModel::Params cashFlowParams()
{
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("nakit_akisi"));
    params.gelecekTarihSecimi = false;
    params.showBranch = true;
    params.showMultiBranch = true;
    params.listLimit = QStringLiteral("all");
    return params;
}

QCoro::Task<core::RestResult> serverCashFlow(GelirGiderQuery query)
{
    // The provider lives in this coroutine's frame, so it exists until the awaited request has
    // finished. Returning the provider's task without awaiting it here would destroy the provider
    // first.
    FinanceProvider provider;
    co_return co_await provider.kasaGelirGiderRapor(std::move(query));
}

// Positions in columns() counted from zero: 5 is "musteri" and 11 is "goruntule". press() compares
// against them, so inserting or moving a column before either means changing these numbers.
constexpr int kNameColumn = 5;
constexpr int kEyeColumn = 11;

// Takes the first letter of the first two words, in upper case: "one two three" gives "OT", a
// single word gives one letter and an empty name gives nothing. Skipping empty parts matters,
// since part.at(0) needs at least one character and double spaces would otherwise produce empty
// words.
QString initialsOf(const QString &name)
{
    QString initials;
    for (const QString &part : name.split(u' ', Qt::SkipEmptyParts)) {
        initials += part.at(0).toUpper();
        if (initials.size() == 2)
            break;
    }
    return initials;
}

} // namespace

// An empty `query` falls back to the server call, so a caller can supply its own source of rows.
// m_ozet starts as the summary of no rows, which gives the summary button and the chart something
// valid to show before the first answer arrives.
GenelGelirGiderHareketleriRaporPage::GenelGelirGiderHareketleriRaporPage(
    widget::BranchNotifier *branches, QWidget *parent, Query query)
    : ListeRaporPage(cashFlowParams(), branches, parent)
    , m_query(query ? std::move(query) : Query(&serverCashFlow))
    , m_filter(std::make_shared<GelirGiderFilterModel>())
    , m_ozet(gelirGiderOzeti({}))
{
    setObjectName(QStringLiteral("genelGelirGiderHareketleriRaporPage"));
    const QStringList headers{
        Lang::txt(QStringLiteral("tarih")),   Lang::txt(QStringLiteral("sube")),
        Lang::txt(QStringLiteral("musteri")), Lang::txt(QStringLiteral("islem")),
        Lang::txt(QStringLiteral("yetkili")), Lang::txt(QStringLiteral("gelir")),
        Lang::txt(QStringLiteral("gider")),   Lang::txt(QStringLiteral("kaynak")),
        Lang::txt(QStringLiteral("hesap")),   Lang::txt(QStringLiteral("evrak_no"))};
    const QString title = Lang::txt(QStringLiteral("gelir_gider"));
    // The callbacks hold title and headers by value because they run later, when these locals are
    // gone. The texts are therefore in the language that was active when the page was made.
    m_model->setAutoPrinterData(
        [title] { return title; },
        [] {
            return QList<TableSize>{TableSize(60), TableSize(90), TableSize(90), TableSize(0),
                                    TableSize(90), TableSize(50), TableSize(70), TableSize(70),
                                    TableSize(70), TableSize(70)};
        },
        [headers] { return headers; },
        [](const QJsonObject &row) { return gelir_gider_rapor::printRow(row); });
    // Comes last so that the object name and the print setup are in place before the report
    // begins.
    start();
}

// Twelve columns in the same order as the cells returned by cells(). "kaynak" stands twice on
// purpose of layout: the first holds the source's label and the second the name of the account.
QList<ListeColumn> GenelGelirGiderHareketleriRaporPage::columns() const
{
    return {{"resim", TableSize(90), TableSize(90)},
            {"tarih", TableSize(130), TableSize(130)},
            {"sube", TableSize(120), TableSize(120)},
            {"kaynak", TableSize(90), TableSize(90)},
            {"kaynak", TableSize(130), TableSize(130)},
            {"musteri", TableSize(200), TableSize(200)},
            {"islem", TableSize(0, 200), TableSize(200), false},
            {"yetkili", TableSize(100), TableSize(100)},
            {"gelir", TableSize(100), TableSize(100)},
            {"gider", TableSize(100), TableSize(100)},
            {"evrak_no", TableSize(80), TableSize(80)},
            {"goruntule", TableSize(100), TableSize(100)}};
}

QList<QWidget *> GenelGelirGiderHareketleriRaporPage::sExtraFilters(report::ReportNotifier &)
{
    // The button's callback checks this guarded pointer, so a press that comes after the page is
    // destroyed does nothing. The filter widget shares m_filter with the page, and that is how a
    // choice made there reaches sOnQuery().
    QPointer<GenelGelirGiderHareketleriRaporPage> self(this);
    auto *summary = new widget::SButtonGrandient(Lang::txt(QStringLiteral("ozet_goster")), [self] {
        if (self)
            self->showOzet();
    });
    summary->setObjectName(QStringLiteral("ozetGoster"));
    return {summary, new GelirGiderReportFilters(m_filter)};
}

QCoro::Task<core::RestResult>
GenelGelirGiderHareketleriRaporPage::sOnQuery(report::ReportModelPtr model)
{
    // The filter is read at the moment of the query, not when a choice is made. The query is
    // copied into m_lastQuery before it is moved into m_query; the other way round the remembered
    // query could be empty.
    GelirGiderQuery query = gelirGiderQueryFor(*m_filter, takeArgs(model));
    m_lastQuery = query;
    co_return co_await m_query(std::move(query));
}

// Works in two steps. The outer function sums the rows without touching the page, and the function
// it returns stores the result in the page. m_ozet is also read by showOzet() and the chart on the
// GUI thread, so writing it in the first step would be a data race.
report::RowsDigest GenelGelirGiderHareketleriRaporPage::sRowsDigest()
{
    QPointer<GenelGelirGiderHareketleriRaporPage> self(this);
    return [self](const QList<QJsonObject> &rows) -> std::function<void()> {
        // On the engine's worker: only the rows are read here.
        auto ozet = std::make_shared<GelirGiderOzeti>(gelirGiderOzeti(rows));
        // The summary sits behind a shared pointer so that it can be moved out here: a value
        // captured directly would be const in this closure and std::move would copy it. After one
        // run the pointed-to summary is moved from, so the closure is meant to run once.
        return [self, ozet] {
            if (self)
                self->m_ozet = std::move(*ozet);
        };
    };
}

// Builds the twelve cells of one row in the order of columns(). Missing texts stay empty except
// for the name, which falls back to "-".
QList<WalletCell> GenelGelirGiderHareketleriRaporPage::cells(const QJsonObject &row) const
{
    const auto text = [&row](const char *key) {
        const QJsonValue value = row.value(QLatin1String(key));
        return value.isString() ? value.toString() : QString();
    };
    const QString name = text("nameSurname");
    // A row with a userId gets a name cell and one without gets plain text, since there is no
    // member behind it to open.
    WalletCell member =
        text("userId").isEmpty()
            ? listeText(name.isEmpty() ? QStringLiteral("-") : name)
            : listeName(name.isEmpty() ? QStringLiteral("-") : name, Qt::AlignHCenter);
    WalletCell when = listeAmount(report::dateOrEmpty(row.value(QLatin1String("base_date")),
                                                      QStringLiteral("dd-MM-yyyy HH:mm")));
    when.small = true;
    WalletCell note = listeText(text("note"), Qt::AlignLeading);
    note.maxLines = 2;
    WalletCell staff = listeText(text("createdusername"));
    staff.colour = QColor(0xef, 0x6c, 0x00);
    WalletCell document = listeText(text("evrakNo"));
    document.colour = QColor(0xef, 0x6c, 0x00);
    WalletCell eye;
    // yetkiHatasi() answers true when the permission is lacking, hence the negation. Without it
    // the cell is Empty but still takes its place, so the positions of the other cells do not
    // shift.
    if (!core::AccountService::yetkiHatasi(QStringLiteral("finans"),
                                           QStringLiteral("showPaymentInfo"))) {
        eye.kind = WalletCellKind::Icon;
        eye.icon = QStringLiteral("visibility");
        eye.colour = widget::style::scheme().primary;
        eye.action = true;
    } else {
        eye.kind = WalletCellKind::Empty;
    }
    // The first cell is a blank placeholder for the picture; sItemCells() replaces it with the
    // avatar.
    return {WalletCell{},
            when,
            listeText(text("branchname")),
            listeText(gelir_gider_rapor::sourceText(row)),
            listeText(gelir_gider_rapor::accountText(row)),
            member,
            note,
            staff,
            listeAmount(gelir_gider_rapor::screenAmount(row, true)),
            listeAmount(gelir_gider_rapor::screenAmount(row, false)),
            document,
            eye};
}

// Lets the base class turn cells() into views, then overwrites the view at index 0. A row without
// a name gets an empty view, because there are no initials to draw.
QList<report::CellView> GenelGelirGiderHareketleriRaporPage::sItemCells(const QJsonObject &row)
{
    QList<report::CellView> views = ListeRaporPage::sItemCells(row);
    // The picture is the member's initials: the movement carries no picture of its own.
    const QString name = row.value(QLatin1String("nameSurname")).toString();
    report::CellView avatar;
    avatar.kind = name.isEmpty() ? report::CellKind::Empty : report::CellKind::Avatar;
    avatar.initials = initialsOf(name);
    if (!views.isEmpty())
        views[0] = avatar;
    return views;
}

void GenelGelirGiderHareketleriRaporPage::press(const QJsonObject &row, int column)
{
    if (column == kNameColumn) {
        const QString userId = row.value(QLatin1String("userId")).toString();
        const QString name = row.value(QLatin1String("nameSurname")).toString();
        openProfile(userId, profileTitle(name.isEmpty() ? QStringLiteral("-") : name));
    } else if (column == kEyeColumn) {
        // The same permission that decides in cells() whether the eye is drawn is asked again
        // here, so the column does nothing for a user who lacks it even if a press is reported.
        if (core::AccountService::yetkiHatasi(QStringLiteral("finans"),
                                              QStringLiteral("showPaymentInfo")))
            return;
        core::fireAndForget(openPayment(row.value(QLatin1String("objectId")).toString()),
                            "open a cash-flow payment");
    }
}

// The id is taken by value because the coroutine outlives the call that started it. The page may
// be destroyed while the payment is open, so it is reached through `self` after the wait. A page
// closed without a result gives an invalid QVariant, which reads as false and causes no refresh.
QCoro::Task<> GenelGelirGiderHareketleriRaporPage::openPayment(QString paymentId)
{
    QPointer<GenelGelirGiderHareketleriRaporPage> self(this);
    core::PageOptions options;
    options.noAppBar = true;
    const QVariant closed = co_await openPage(createPaymentDetailPage(paymentId, true), options);
    // Only a payment changed in its page is worth asking the list again for.
    if (self && closed.toBool())
        self->refresh();
}

void GenelGelirGiderHareketleriRaporPage::showOzet()
{
    // The dialog receives its own copy, so a later refresh that replaces m_ozet does not change a
    // summary already on screen.
    openGelirGiderOzetDialog(this, m_ozet);
}

QWidget *GenelGelirGiderHareketleriRaporPage::sGetChartView(report::ReportNotifier &)
{
    return gelirGiderChart(m_ozet);
}

// ---- register and bank account movements ---------------------------------------------------

namespace hareket_rapor {

namespace {

QString rowText(const QJsonObject &row, const char *key)
{
    const QJsonValue value = row.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

// A missing or non-object parent needs no check of its own: toObject() then gives an empty object,
// the lookup finds nothing and the result is empty text.
QString nestedText(const QJsonObject &row, const char *object, const char *key)
{
    const QJsonValue value = row.value(QLatin1String(object)).toObject().value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

QString orDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// The account sits in a different nested object per report: "accountName" in "bankaccount" for the
// bank, "name" in "kasa" for cash.
QString accountOf(const QJsonObject &row, bool bank)
{
    return bank ? nestedText(row, "bankaccount", "accountName") : nestedText(row, "kasa", "name");
}

QString amountText(const QJsonObject &row)
{
    return tmpl::Template::toMoney(row.value(QLatin1String("amount")));
}

} // namespace

// An unrecognised direction is shown as the server sent it, which keeps the value visible, while a
// missing one reads as the "bilinmiyor" label. cells() and printRow() both use this, so screen and
// print agree.
QString directionLabel(const QJsonObject &row)
{
    const QString direction = rowText(row, "direction");
    if (direction == QLatin1String("in"))
        return Lang::txt(QStringLiteral("tahsilat"));
    if (direction == QLatin1String("out"))
        return Lang::txt(QStringLiteral("harcama"));
    return direction.isEmpty() ? Lang::txt(QStringLiteral("bilinmiyor")) : direction;
}

// Falls back like directionLabel(): known codes are translated, an unknown code such as "gift" is
// shown as "gift", and an empty one reads as the "bilinmiyor" label.
QString sourceLabel(const QJsonObject &row)
{
    const QString source = rowText(row, "source");
    if (source == QLatin1String("cash"))
        return Lang::txt(QStringLiteral("nakit"));
    if (source == QLatin1String("card"))
        return Lang::txt(QStringLiteral("kart"));
    if (source == QLatin1String("bank"))
        return Lang::txt(QStringLiteral("banka"));
    if (source == QLatin1String("other"))
        return Lang::txt(QStringLiteral("diger"));
    return source.isEmpty() ? Lang::txt(QStringLiteral("bilinmiyor")) : source;
}

// Seven values in the order of the headers and widths set in the HareketRaporu constructor. The
// reports differ in two of them: the bank print translates the source and adds the time to the
// date, while the cash print gives the source's code and the day alone.
QStringList printRow(const QJsonObject &row, bool bank)
{
    return {orDash(rowText(row, "customername")),
            orDash(accountOf(row, bank)),
            amountText(row),
            orDash(nestedText(row, "currency", "currencyName")),
            directionLabel(row),
            bank ? sourceLabel(row) : rowText(row, "source"),
            report::dateOrEmpty(row.value(QLatin1String("tarih")),
                                bank ? QStringLiteral("dd-MM-yyyy HH:mm")
                                     : QStringLiteral("dd-MM-yyyy"))};
}

} // namespace hareket_rapor

namespace {

// Zero-based positions in HareketRaporu::columns(), used by press(): 3 is the member, 7 the
// document number and 8 the detail icon. They hold for both reports because both return nine
// columns and nine cells.
constexpr int kMemberColumn = 3;
constexpr int kDocumentColumn = 7;
constexpr int kDetailColumn = 8;

report::CoreReportModel::Params movementParams(bool bank)
{
    report::CoreReportModel::Params params;
    params.reportName =
        Lang::txt(bank ? QStringLiteral("banka_hareketleri") : QStringLiteral("kasa_hareketleri"));
    params.showMultiBranch = true;
    params.disableTimeSelect = false;
    return params;
}

// The default query of both reports. Each api object is a local of the coroutine and is awaited
// here, so it stays alive until its request has finished.
QCoro::Task<core::RestResult> serverMovements(bool bank, MovementQuery query)
{
    if (bank) {
        BankaHareketleriApi api;
        co_return co_await api.getBankaHareketleri(std::move(query));
    }
    KasaHareketleriApi api;
    co_return co_await api.getKasaHareketleri(std::move(query));
}

// Loads what the source drop-down offers: bank accounts or cash registers. The objectId of the
// chosen record later travels as the query's accountId.
QCoro::Task<core::RestResult> serverSources(bool bank)
{
    if (bank) {
        BankaHareketleriApi api;
        co_return co_await api.getBankAccountList();
    }
    KasaHareketleriApi api;
    co_return co_await api.getKasaList();
}

// Wraps a fixed choice as a record so that directions can use the same drop-down type as the
// accounts from the server. The objectId, "in" or "out", is what sOnQuery() sends; the name is
// only what the user reads.
core::ServerRecord directionOption(const QString &id, const QString &nameKey)
{
    return core::ServerRecord(QStringLiteral("Direction"),
                              QJsonObject{{QStringLiteral("objectId"), id},
                                          {QStringLiteral("name"), Lang::txt(nameKey)}});
}

QWidget *decorated(QWidget *control, const QString &labelKey, int width)
{
    auto *field = new widget::SInputDecoration(control, Lang::txt(labelKey), width, 50);
    field->setObjectName(labelKey);
    return field;
}

} // namespace

// Sets up whatever the two reports share and leaves start() to the subclass constructors. The
// default functions and the print callbacks capture `bank` by value and not `this`, so they do not
// depend on the page's lifetime. The two direction options are translated once, here.
HareketRaporu::HareketRaporu(bool bank, widget::BranchNotifier *branches, QWidget *parent,
                             Query query, SourceList sourceList)
    : ListeRaporPage(movementParams(bank), branches, parent)
    , m_bank(bank)
    , m_query(query ? std::move(query) : Query([bank](MovementQuery q) {
        return serverMovements(bank, std::move(q));
    }))
    , m_sourceList(sourceList ? std::move(sourceList)
                              : SourceList([bank] { return serverSources(bank); }))
    , m_directions{directionOption(QStringLiteral("in"), QStringLiteral("tahsilat")),
                   directionOption(QStringLiteral("out"), QStringLiteral("harcama"))}
{
    const QString title = Lang::txt(bank ? QStringLiteral("banka_hareketleri_raporu")
                                         : QStringLiteral("kasa_hareketleri_raporu"));
    const QStringList headers{
        Lang::txt(QStringLiteral("musteri_adi")),
        Lang::txt(bank ? QStringLiteral("banka_hesap") : QStringLiteral("kasa_adi")),
        Lang::txt(QStringLiteral("meblağ")),
        Lang::txt(QStringLiteral("para_birimi")),
        Lang::txt(QStringLiteral("yön")),
        Lang::txt(QStringLiteral("kaynak")),
        Lang::txt(QStringLiteral("tarih"))};
    m_model->setAutoPrinterData(
        [title] { return title; },
        [bank] {
            return QList<TableSize>{TableSize(0, 150),
                                    TableSize(bank ? 140 : 120),
                                    TableSize(bank ? 100 : 160),
                                    TableSize(80),
                                    TableSize(80),
                                    TableSize(80),
                                    TableSize(120)};
        },
        [headers] { return headers; },
        [bank](const QJsonObject &row) { return hareket_rapor::printRow(row, bank); });
}

QString HareketRaporu::permissionKey() const
{
    return m_bank ? QStringLiteral("bankaHareketleri") : QStringLiteral("kasaHareketleri");
}

// Nine columns for both reports, in the order of cells(). What varies with m_bank is a width, a
// heading or a flag, not the number of entries, so the column constants fit both.
QList<ListeColumn> HareketRaporu::columns() const
{
    const TableSize account(m_bank ? 140 : 170);
    return {{nullptr, TableSize(50), TableSize(50)},
            {"sube", TableSize(120), TableSize(120), !m_bank},
            {"tarih", TableSize(120), TableSize(120)},
            {"musteri_adi", TableSize(0, 250), TableSize(m_bank ? 200 : 250), false},
            {m_bank ? "banka_hesap" : "kasa_adi", account, account},
            {"meblağ", TableSize(100), TableSize(100)},
            {"yön", TableSize(80), TableSize(80)},
            {"evrak_no", TableSize(80), TableSize(80)},
            {"detay", TableSize(80), TableSize(80)}};
}

QCoro::Task<> HareketRaporu::sOnStart(report::ReportModelPtr)
{
    // The source list may arrive after the page was closed, so the guarded pointer is tested
    // before any member is touched.
    QPointer<HareketRaporu> self(this);
    const core::RestResult result = co_await m_sourceList();
    if (!self)
        co_return;
    // Without the list the report still lists every source; the filter is simply not offered.
    m_sources = result.success ? result.items : QList<core::ServerRecord>();
    // The filter row may already stand without the source drop-down, so it is built anew now that
    // m_sources is known.
    redrawFilters();
}

// Makes new controls on each call and fills them from m_direction and m_source, so a choice
// survives a redraw. The drop-down members are pointed at the new controls, because
// chooseDirection() and chooseSource() update the display through them.
QList<QWidget *> HareketRaporu::sExtraFilters(report::ReportNotifier &)
{
    QPointer<HareketRaporu> self(this);
    QList<QWidget *> filters;
    widget::SParseDropDown::Options directionOptions;
    directionOptions.selectedItem = m_direction;
    auto *direction = new widget::SParseDropDown(
        m_directions, QStringLiteral("name"),
        [self](std::optional<core::ServerRecord> chosen) {
            if (self)
                self->chooseDirection(std::move(chosen));
        },
        directionOptions);
    direction->setObjectName(QStringLiteral("hareketYonuChoice"));
    m_directionDrop = direction;
    filters.append(decorated(direction, QStringLiteral("hareket_yonu"), 160));
    // Cleared first because no source control is made when the list is empty. Otherwise the member
    // could still point at a control from an earlier call.
    m_sourceDrop.clear();
    if (!m_sources.isEmpty()) {
        widget::SParseDropDown::Options sourceOptions;
        sourceOptions.selectedItem = m_source;
        auto *source = new widget::SParseDropDown(
            m_sources, m_bank ? QStringLiteral("accountName") : QStringLiteral("name"),
            [self](std::optional<core::ServerRecord> chosen) {
                if (self)
                    self->chooseSource(std::move(chosen));
            },
            sourceOptions);
        source->setObjectName(QStringLiteral("hareketKaynakChoice"));
        m_sourceDrop = source;
        filters.append(decorated(
            source, m_bank ? QStringLiteral("banka_hesap") : QStringLiteral("kasa_sec"), 200));
    }
    return filters;
}

void HareketRaporu::redrawFilters()
{
    report::CoreReportPage *page = reportPage();
    if (!page) {
        // A list answered at once arrives while the report page is still being made.
        QPointer<HareketRaporu> self(this);
        // Tries again from the event loop, after the current construction has returned. The retry
        // calls redrawFilters() only if the report page exists by then, so it cannot queue itself
        // over and over.
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self && self->reportPage())
                    self->redrawFilters();
            },
            Qt::QueuedConnection);
        return;
    }
    page->filters()->setExtraFilters(sExtraFilters(page->engine()));
}

// The filters stay across choices, so the drop-down chosen in keeps the focus: a choice shows in
// the same control.
void HareketRaporu::chooseDirection(std::optional<core::ServerRecord> direction)
{
    // An empty optional means that no direction is chosen. The choice is stored before the control
    // is updated, so both show the same value, and sOnQuery() reads it at the next query.
    m_direction = std::move(direction);
    if (m_directionDrop)
        m_directionDrop->setSelected(m_direction);
}

void HareketRaporu::chooseSource(std::optional<core::ServerRecord> source)
{
    // Works like chooseDirection(), except that the control may be absent when there was no source
    // list to offer.
    m_source = std::move(source);
    if (m_sourceDrop)
        m_sourceDrop->setSelected(m_source);
}

// Joins the page's own arguments with the two choices. Whatever is not set goes out as an empty
// string: with direction "out" chosen and no source, accountId is empty and direction is "out".
// The copy in m_lastQuery is taken before the query is moved away.
QCoro::Task<core::RestResult> HareketRaporu::sOnQuery(report::ReportModelPtr model)
{
    const FinansReportArgs args = takeArgs(model);
    MovementQuery query;
    query.window = args.window;
    query.branch = args.branch;
    query.accountId = m_source ? m_source->objectId() : QString();
    query.direction = m_direction ? m_direction->objectId() : QString();
    query.startDate = args.startDate.value_or(QString());
    query.endDate = args.endDate.value_or(QString());
    m_lastQuery = query;
    co_return co_await m_query(std::move(query));
}

// Makes nine cells in the order of columns(). The flag changes colours, weight and where the
// account name is read, but not the number of cells.
QList<WalletCell> HareketRaporu::cells(const QJsonObject &row) const
{
    using hareket_rapor::directionLabel;
    const auto text = [&row](const char *key) {
        const QJsonValue value = row.value(QLatin1String(key));
        return value.isString() ? value.toString() : QString();
    };
    const QJsonObject branch = row.value(QLatin1String("branch")).toObject();
    WalletCell member = listeText(text("uname"), Qt::AlignLeading);
    member.medium = true;
    member.action = true;
    if (m_bank)
        member.colour = widget::style::scheme().primary;
    const QString account =
        m_bank ? row.value(QLatin1String("bankaccount")).toObject().value("accountName").toString()
               : row.value(QLatin1String("kasa")).toObject().value("name").toString();
    WalletCell amount = listeAmount(tmpl::Template::toMoney(row.value(QLatin1String("amount"))));
    amount.bold = !m_bank;
    const QString direction = text("direction");
    // Green for money in, red for money out and grey for everything else, which matches
    // directionLabel() falling back to the raw code or the "bilinmiyor" label.
    const QColor directionColour = direction == QLatin1String("in")    ? QColor(0x2e, 0x7d, 0x32)
                                   : direction == QLatin1String("out") ? QColor(0xc6, 0x28, 0x28)
                                                                       : QColor(0x75, 0x75, 0x75);
    const QString evrakNo = text("evrakNo");
    WalletCell document = listeText(evrakNo.isEmpty() ? QStringLiteral("-") : evrakNo);
    document.small = true;
    document.leftToRight = true;
    document.colour =
        evrakNo.isEmpty() ? QColor(0x9e, 0x9e, 0x9e) : widget::style::scheme().primary;
    // A row without a document number shows a grey dash that cannot be pressed, since there would
    // be nothing to copy.
    document.action = !evrakNo.isEmpty();
    WalletCell detail;
    detail.kind = WalletCellKind::Icon;
    detail.icon = QStringLiteral("edit");
    detail.colour = m_bank ? widget::style::scheme().primary : QColor();
    detail.action = true;
    detail.text = Lang::txt(QStringLiteral("detaylari_goster"));
    // The leading blank cell belongs to the column without a heading and has to stay, or each
    // later cell would move one column to the left.
    return {WalletCell{},
            listeText(branch.value(QLatin1String("branchName")).toString()),
            listeAmount(report::dateOrEmpty(row.value(QLatin1String("tarih")),
                                            QStringLiteral("dd-MM-yyyy  HH:mm"))),
            member,
            listeText(account.isEmpty() ? QStringLiteral("-") : account),
            amount,
            listePill(directionLabel(row), directionColour),
            document,
            detail};
}

// Dispatches on the column number; a press on any column other than the three named ones does
// nothing.
void HareketRaporu::press(const QJsonObject &row, int column)
{
    const auto text = [&row](const char *key) {
        const QJsonValue value = row.value(QLatin1String(key));
        return value.isString() ? value.toString() : QString();
    };
    if (column == kMemberColumn) {
        // A movement without a member, or with an empty one, has no profile to open: both
        // reports say so and open nothing.
        const QString userId = text("userId");
        // The cash report also needs a name, while the bank report is content with the id. For a
        // row with a userId and an empty uname, cash shows the warning and emits profileMissing(),
        // and bank opens the profile.
        if (userId.isEmpty() || (!m_bank && text("uname").isEmpty())) {
            widget::Template::showToastAlert(this, QStringLiteral("musteri_profili_bulunamadi"),
                                             {.type = QStringLiteral("warning")});
            emit profileMissing();
            return;
        }
        openProfile(userId, profileTitle(text("uname")));
    } else if (column == kDocumentColumn) {
        const QString evrakNo = text("evrakNo");
        // An empty number leaves the clipboard as it was, so a press on the dash does not wipe
        // what the user had copied.
        if (evrakNo.isEmpty())
            return;
        QGuiApplication::clipboard()->setText(evrakNo);
        widget::Template::showToastAlert(this, QStringLiteral("kopyalandi"),
                                         {.type = QStringLiteral("success")});
    } else if (column == kDetailColumn) {
        core::fireAndForget(openPayment(text("objectId")), "open a movement's payment");
    }
}

// The id is taken by value so that it lasts as long as the coroutine. No member is touched after
// the wait; a refresh added there would first need a guarded pointer like the one in the cash-flow
// page's openPayment().
QCoro::Task<> HareketRaporu::openPayment(QString paymentId)
{
    core::PageOptions options;
    options.noAppBar = true;
    // The list stays as it is, whatever the payment page changed.
    co_await openPage(createPaymentDetailPage(paymentId, true), options);
}

KasaHareketleriRaporu::KasaHareketleriRaporu(widget::BranchNotifier *branches, QWidget *parent,
                                             Query query, SourceList sourceList)
    : HareketRaporu(false, branches, parent, std::move(query), std::move(sourceList))
{
    setObjectName(QStringLiteral("kasaHareketleriRaporu"));
    // Called once the base class has set up the query, the choices and the print data, which it
    // leaves unstarted.
    start();
}

BankaHareketleriRaporu::BankaHareketleriRaporu(widget::BranchNotifier *branches, QWidget *parent,
                                               Query query, SourceList sourceList)
    : HareketRaporu(true, branches, parent, std::move(query), std::move(sourceList))
{
    // Named before start(), as in the cash report; the `true` given to the base is what selects
    // the bank's api, columns and labels.
    setObjectName(QStringLiteral("bankaHareketleriRaporu"));
    start();
}

// Maps a report key to a new page. No parent is passed, so the caller takes over the widget, and
// an unknown key gives a null pointer that the caller has to test for.
QWidget *createGelirGiderRapor(const QString &key)
{
    if (key == u"gelir_gider")
        return new GenelGelirGiderHareketleriRaporPage();
    if (key == u"kasa_hareketleri_rapor")
        return new KasaHareketleriRaporu();
    if (key == u"banka_hareketleri_rapor")
        return new BankaHareketleriRaporu();
    return nullptr;
}

} // namespace finans
