/*
 * Shows the shop's cash movements as a fixed-column report with a summary of income and expense.
 * The filter widgets and queryFor share one filter object, which together with the report model
 * forms each query. When rows arrive, the digest computes the summary on the worker and stores it
 * on the interface thread, where the summary button reads it. Screen and print have separate
 * column sets, each kept in step by position across headers, widths and cells. Presses open a
 * member's profile or a payment, and a changed payment reloads the report.
 */
#include "module/market/view/report/market_nakit_akis_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/public/gelir_gider_report_filters.h"
#include "module/finans/public/payment_detail_page.h"
#include "report/column/cell_builders.h"
#include "report/model/core_report_model.h"
#include "report/model/report_row_model.h"
#include "report/model/value_text.h"
#include "report/view/report_table_view.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace market {

namespace {

using core::Lang;
using report::CellKind;
using report::CellView;
using report::TableSize;

// Zero-based positions in sTableHeader, the width lists and sItemCells: the member is the fifth
// column, the eye the eleventh. Inserting a column before them means changing these too, or
// presses act on the wrong cell.
constexpr int kNaMemberColumn = 4;
constexpr int kNaEyeColumn = 10;

// The register's or the bank account's name of a movement.
QString naAccount(const QJsonObject &row)
{
    // The source decides which field holds the name; any other source, or none, gives an empty
    // text.
    const QString source = report::valueText(row.value(QStringLiteral("source")));
    if (source == QLatin1String("bank"))
        return report::valueText(row.value(QStringLiteral("bankahesapadi")));
    if (source == QLatin1String("cash"))
        return report::valueText(row.value(QStringLiteral("kasaadi")));
    return QString();
}

// "b_cash", "b_bank": the source's name; nothing for a movement without one.
QString naSourceText(const QJsonObject &row)
{
    const QString source = report::valueText(row.value(QStringLiteral("source")));
    if (source.isEmpty())
        return QString();
    const QString key = QLatin1String("b_") + source;
    return Lang::txt(key);
}

// The amount as money; one the summary cannot read shows as it came, never as a silent 0.
QString naMoney(const QJsonValue &value)
{
    // An absent amount counts as zero and is shown as money, unlike an unreadable one.
    if (value.isUndefined() || value.isNull())
        return core::Manager::toMoney(core::Money());
    // Starts at zero, so adding the one value yields that value.
    core::Money amount;
    if (!finans::addServerAmount(amount, value))
        return report::valueText(value);
    return core::Manager::toMoney(amount);
}

// The account service reports the missing right, hence the negation. Asked both when the eye is
// drawn and when it is pressed, so the two follow the same rule.
bool naPaymentInfo()
{
    return !core::AccountService::yetkiHatasi(QStringLiteral("finans"),
                                              QStringLiteral("showPaymentInfo"));
}

} // namespace

// The summary starts as that of an empty row list over the shop's kinds, so the dialog has a valid
// one to show before the first rows arrive.
MarketNakitAkisPage::MarketNakitAkisPage(widget::BranchNotifier *branches, Query query,
                                         QWidget *parent)
    : QWidget(parent)
    , m_filter(std::make_shared<finans::GelirGiderFilterModel>())
    , m_ozet(finans::gelirGiderOzeti({}, finans::marketGelirOzetKinds()))
    , m_query(std::move(query))
{
    setObjectName(QStringLiteral("marketNakitAkisPage"));
    // An empty query falls back to the shop's API, so sOnQuery can call m_query without a test.
    if (!m_query)
        m_query = [](NakitAkisiQuery q) { return MarketApi().marketNakitAkisi(std::move(q)); };
    m_openProfile = [this](QString id, QString title) {
        core::fireAndForget(
            [](QPointer<QWidget> context, QString id, QString title) -> QCoro::Task<> {
                if (!context)
                    co_return;
                QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, title);
                co_await std::move(opened);
            }(this, std::move(id), std::move(title)),
            "cash flow profile");
    };
    // Whatever needs the page is read before the await; afterwards only the local result is used,
    // because the page may be closed while the payment is open.
    m_openPayment = [this](QString id) -> QCoro::Task<bool> {
        const QPointer<QWidget> context(this);
        core::PageOptions options;
        options.noAppBar = true;
        QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(
            finans::createPaymentDetailPage(std::move(id)), context, options);
        const QVariant result = co_await std::move(opened);
        // Only a bool that is true counts as a change. A page closed without a result, or with a
        // value of another type, gives false and no reload.
        co_return result.typeId() == QMetaType::Bool &&result.toBool();
    };
    report::CoreReportModel::Params params;
    params.gelecekTarihSecimi = false;
    // Every row of the range in one page, so that the summary covers the whole range.
    params.listLimit = QStringLiteral("all");
    m_model = std::make_shared<report::CoreReportModel>(params);
    // The print set has ten columns to the screen's eleven: it has no eye, and source and account
    // follow the amounts. These headers, printWidths and printRow must agree in number and order.
    m_model->setAutoPrinterData(
        [] { return Lang::txt(QStringLiteral("gelir_gider")); }, &MarketNakitAkisPage::printWidths,
        [] {
            QStringList headers;
            for (const char *key : {"tarih", "sube", "musteri", "islem", "yetkili", "gelir",
                                    "gider", "kaynak", "hesap", "evrak_no"})
                headers.append(Lang::txt(QLatin1String(key)));
            return headers;
        },
        &MarketNakitAkisPage::printRow);
    // The caller's notifier is preferred, the branch module's is the default. The model is already
    // in place, as the page is mounted on it next.
    setBranchSource(branches ? branches : branch::branchNotifier());
    report::CoreReportPage *page = mount(this);
    page->onCellPressed(this, [this](const QJsonObject &row, int column) { press(row, column); });
}

MarketNakitAkisPage::~MarketNakitAkisPage() = default;

QList<TableSize> MarketNakitAkisPage::printWidths()
{
    // Ten printed columns, the document number's too.
    return {TableSize(60), TableSize(90), TableSize(90), TableSize(0),  TableSize(90),
            TableSize(50), TableSize(70), TableSize(70), TableSize(70), TableSize(60)};
}

// Prints the amount as its plain text, not formatted as money like on screen. With direction "in"
// and total 250 the income column gets "250" and the expense column stays blank; "out" swaps them,
// and any other direction leaves both blank.
QStringList MarketNakitAkisPage::printRow(const QJsonObject &row)
{
    const QString direction = report::valueText(row.value(QStringLiteral("direction")));
    const QJsonValue total = row.value(QStringLiteral("total"));
    // A missing total prints as "0", but still only in the column of its direction.
    const QString amount =
        total.isUndefined() || total.isNull() ? QStringLiteral("0") : report::valueText(total);
    return {report::dateTimeOrEmpty(row.value(QStringLiteral("base_date"))),
            report::valueText(row.value(QStringLiteral("branchname"))),
            report::valueText(row.value(QStringLiteral("nameSurname"))),
            report::valueText(row.value(QStringLiteral("note"))),
            report::valueText(row.value(QStringLiteral("createdusername"))),
            direction == QLatin1String("in") ? amount : QString(),
            direction == QLatin1String("out") ? amount : QString(),
            naSourceText(row),
            naAccount(row),
            report::valueText(row.value(QStringLiteral("evrakNo")))};
}

QStringList MarketNakitAkisPage::sAuthorities()
{
    return {QStringLiteral("market-full"), QStringLiteral("market-marketNakitAkisi")};
}

QList<QWidget *> MarketNakitAkisPage::sExtraFilters(report::ReportNotifier &)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("nakitAkisFiltreleri"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    // The button's callback may outlive the page, so it holds a guarded pointer.
    const QPointer<MarketNakitAkisPage> self(this);
    auto *summary = new widget::SButtonGrandient(Lang::txt(QStringLiteral("ozet_goster")), [self] {
        if (self)
            self->showSummary();
    });
    summary->setObjectName(QStringLiteral("ozetGoster"));
    line->addWidget(summary, 0, Qt::AlignTop);
    // Gets the same filter object that queryFor reads, so a choice made here reaches the next
    // query. The stretch of 1 gives the filters the width the button leaves.
    line->addWidget(new finans::GelirGiderReportFilters(m_filter), 1);
    return {row};
}

// Shows the summary of the last digested rows; it neither queries nor computes anew.
void MarketNakitAkisPage::showSummary()
{
    finans::openGelirGiderOzetDialog(this, m_ozet);
}

// Takes range, creating user, order, paging and branch from the report model and the rest from the
// shared filter. A choice that is not made becomes an empty id or a null date, not a missing
// field.
NakitAkisiQuery MarketNakitAkisPage::queryFor(const report::CoreReportModel &model) const
{
    NakitAkisiQuery query;
    query.start = model.startDate.value_or(QDateTime());
    query.end = model.endDate.value_or(QDateTime());
    query.kasaId = m_filter->kasa ? m_filter->kasa->objectId() : QString();
    query.bankaId = m_filter->banka ? m_filter->banka->objectId() : QString();
    query.bankaHesapId = m_filter->bankaHesap ? m_filter->bankaHesap->objectId() : QString();
    query.staffId = model.createdUserId;
    query.yon = m_filter->yon;
    query.source = m_filter->source;
    // Only "az" sorts ascending; any other value, an empty one included, means descending.
    query.ascending = model.orderFilter == QLatin1String("az");
    query.skip = model.skip;
    query.limit = model.limit;
    query.branch = model.selectedBranch ? model.selectedBranch->objectId() : QString();
    query.extraKaynak = m_filter->extraKaynak;
    return query;
}

QCoro::Task<core::RestResult> MarketNakitAkisPage::sOnQuery(report::ReportModelPtr model)
{
    // The query is put together at each call, so it carries the filter as it stands then. The
    // model is dereferenced and must not be null.
    return m_query(queryFor(*model));
}

report::RowsDigest MarketNakitAkisPage::sRowsDigest()
{
    const QPointer<MarketNakitAkisPage> self(this);
    // On the worker: the finance module's summary of the rows over the shop's own kinds; then, on
    // the interface thread, stored with the rows it belongs to.
    return [self](const QList<QJsonObject> &rows) -> std::function<void()> {
        // This part only passes the guarded pointer along and touches no member, since the page
        // belongs to the interface thread. The shared pointer carries the result over and keeps
        // the returned function copyable, as std::function requires.
        auto ozet = std::make_shared<finans::GelirGiderOzeti>(
            finans::gelirGiderOzeti(rows, finans::marketGelirOzetKinds()));
        return [self, ozet] {
            if (!self)
                return;
            // Stored before the signal, so a listener that reads the summary gets the new one. The
            // result is moved out, so the function is meant to run once.
            self->m_ozet = std::move(*ozet);
            emit self->summaryChanged();
        };
    };
}

// Eleven headers in the order of sItemCells. Two titles occur twice: "kaynak" stands over the
// source and over the account, "islem" over the note and over the eye.
QList<report::ReportHeaderCell> MarketNakitAkisPage::sTableHeader()
{
    QList<report::ReportHeaderCell> cells;
    int index = 0;
    for (const char *key : {"tarih", "sube", "kaynak", "kaynak", "musteri", "islem", "yetkili",
                            "gelir", "gider", "evrak_no", "islem"}) {
        report::ReportHeaderCell cell;
        cell.text = Lang::txt(QLatin1String(key));
        // The sixth column, the note, is the only one not centred, matching its cell in
        // sItemCells.
        cell.centred = index != 5;
        if (index == 5)
            cell.align = Qt::AlignLeading | Qt::AlignVCenter;
        cells.append(cell);
        ++index;
    }
    return cells;
}

// One width per column, in the order of the headers; a new column needs an entry here and in the
// mobile list.
QList<TableSize> MarketNakitAkisPage::sColumnWidths()
{
    return {TableSize(150), TableSize(120),    TableSize(90),  TableSize(130),
            TableSize(200), TableSize(0, 200), TableSize(100), TableSize(100),
            TableSize(100), TableSize(80),     TableSize(100)};
}

// Differs from the list above only in the note's column, which is TableSize(200) here instead of
// TableSize(0, 200).
QList<TableSize> MarketNakitAkisPage::sMobileColumnWidths()
{
    return {TableSize(150), TableSize(120), TableSize(90),  TableSize(130),
            TableSize(200), TableSize(200), TableSize(100), TableSize(100),
            TableSize(100), TableSize(80),  TableSize(100)};
}

// Gives eleven cells for any row. The amount goes to the income or the expense column by direction
// and the other shows "-"; with an unknown direction both show "-".
QList<CellView> MarketNakitAkisPage::sItemCells(const QJsonObject &row)
{
    const QString direction = report::valueText(row.value(QStringLiteral("direction")));
    const QJsonValue total = row.value(QStringLiteral("total"));
    const QString name = report::valueText(row.value(QStringLiteral("nameSurname")));
    CellView member = report::textOrEmptyCell(name.isEmpty() ? QStringLiteral("-") : name, true);
    // The member is coloured as a link only with a "userId", the same condition under which press
    // opens the profile.
    if (!report::valueText(row.value(QStringLiteral("userId"))).isEmpty())
        member.colour = tmpl::getColors().primary;
    // Without the right the cell stays empty but is still returned, so the column count does not
    // change.
    CellView eye;
    if (naPaymentInfo()) {
        eye.kind = CellKind::Text;
        eye.icon = QStringLiteral("visibility");
        eye.colour = tmpl::getColors().primary;
    }
    return {
        report::textOrEmptyCell(report::dateTimeOrEmpty(row.value(QStringLiteral("base_date"))),
                                true),
        report::textOrEmptyCell(report::valueText(row.value(QStringLiteral("branchname"))), true),
        report::textOrEmptyCell(naSourceText(row), true),
        report::textOrEmptyCell(naAccount(row), true),
        member,
        report::textOrEmptyCell(report::valueText(row.value(QStringLiteral("note"))), false),
        report::textOrEmptyCell(report::valueText(row.value(QStringLiteral("createdusername"))),
                                true),
        report::textOrEmptyCell(
            direction == QLatin1String("in") ? naMoney(total) : QStringLiteral("-"), true),
        report::textOrEmptyCell(
            direction == QLatin1String("out") ? naMoney(total) : QStringLiteral("-"), true),
        report::textOrEmptyCell(report::valueText(row.value(QStringLiteral("evrakNo"))), true),
        eye};
}

void MarketNakitAkisPage::press(const QJsonObject &row, int column)
{
    if (column == kNaMemberColumn) {
        const QString id = report::valueText(row.value(QStringLiteral("userId")));
        // A movement without a member's id has no profile to open.
        if (id.isEmpty())
            return;
        const QString name = report::valueText(row.value(QStringLiteral("nameSurname")));
        // The title falls back to "-" like the cell does.
        m_openProfile(id, name.isEmpty() ? QStringLiteral("-") : name);
        return;
    }
    // The right is tested again here, because a press on the empty cell also reports this column.
    if (column == kNaEyeColumn && naPaymentInfo())
        core::fireAndForget(openPayment(report::valueText(row.value(QStringLiteral("objectId")))),
                            "cash flow payment");
}

QCoro::Task<> MarketNakitAkisPage::openPayment(QString id)
{
    // Taken before the await: the page may be destroyed while the payment is open, and then
    // refresh must not be called.
    const QPointer<MarketNakitAkisPage> self(this);
    QCoro::Task<bool> opening = m_openPayment(std::move(id));
    const bool changed = co_await std::move(opening);
    // Reloads only after a reported change, so merely looking at a payment keeps the loaded rows.
    if (self && changed)
        refresh();
}

} // namespace market
