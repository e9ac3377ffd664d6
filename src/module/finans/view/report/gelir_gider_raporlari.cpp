#include "module/finans/view/report/gelir_gider_raporlari.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/public/gelir_gider_report_filters.h"
#include "module/finans/view/page/payment_detail_page.h"
#include "template/template.h"
#include "widget/button/s_button.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QPointer>

namespace finans {

using core::Lang;
using report::TableSize;

namespace gelir_gider_rapor {

namespace {

QString text(const QJsonObject &row, const char *key)
{
    const QJsonValue value = row.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

// "total" as its plain number text, the way the print shows amounts.
QString plainTotal(const QJsonObject &row)
{
    const QJsonValue total = row.value(QLatin1String("total"));
    if (total.isDouble())
        return QString::number(total.toDouble(), 'f', 2);
    if (total.isString())
        return total.toString();
    return QStringLiteral("0");
}

QString dateText(const QJsonObject &row)
{
    return wallet_report::dateText(row.value(QLatin1String("base_date")),
                                   QStringLiteral("dd-MM-yyyy HH:mm"));
}

} // namespace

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
    const QString source = text(row, "source");
    // The source's label key is "b_cash", "b_bank".
    const QString labelKey = QLatin1String("b_") + source;
    return source.isEmpty() ? QString() : Lang::txt(labelKey);
}

QString accountText(const QJsonObject &row)
{
    const QString source = text(row, "source");
    if (source == QLatin1String("bank"))
        return text(row, "bankahesapadi");
    if (source == QLatin1String("cash"))
        return text(row, "kasaadi");
    return {};
}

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
    FinanceProvider provider;
    co_return co_await provider.kasaGelirGiderRapor(std::move(query));
}

constexpr int kNameColumn = 5;
constexpr int kEyeColumn = 11;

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
    m_model->setAutoPrinterData(
        [title] { return title; },
        [] {
            return QList<TableSize>{TableSize(60), TableSize(90), TableSize(90), TableSize(0),
                                    TableSize(90), TableSize(50), TableSize(70), TableSize(70),
                                    TableSize(70), TableSize(70)};
        },
        [headers] { return headers; },
        [](const QJsonObject &row) { return gelir_gider_rapor::printRow(row); });
    start();
}

QList<report::ReportHeaderCell> GenelGelirGiderHareketleriRaporPage::sTableHeader()
{
    return {listeHeader("resim"),        listeHeader("tarih"),    listeHeader("sube"),
            listeHeader("kaynak"),       listeHeader("kaynak"),   listeHeader("musteri"),
            listeHeader("islem", false), listeHeader("yetkili"),  listeHeader("gelir"),
            listeHeader("gider"),        listeHeader("evrak_no"), listeHeader("goruntule")};
}

QList<TableSize> GenelGelirGiderHareketleriRaporPage::sColumnWidths()
{
    return {TableSize(90),  TableSize(130), TableSize(120),    TableSize(90),
            TableSize(130), TableSize(200), TableSize(0, 200), TableSize(100),
            TableSize(100), TableSize(100), TableSize(80),     TableSize(100)};
}

QList<TableSize> GenelGelirGiderHareketleriRaporPage::sMobileColumnWidths()
{
    return {TableSize(90),  TableSize(130), TableSize(120), TableSize(90),
            TableSize(130), TableSize(200), TableSize(200), TableSize(100),
            TableSize(100), TableSize(100), TableSize(80),  TableSize(100)};
}

QList<QWidget *> GenelGelirGiderHareketleriRaporPage::sExtraFilters(report::ReportNotifier &)
{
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
    GelirGiderQuery query = gelirGiderQueryFor(*m_filter, takeArgs(model));
    m_lastQuery = query;
    co_return co_await m_query(std::move(query));
}

report::RowsDigest GenelGelirGiderHareketleriRaporPage::sRowsDigest()
{
    QPointer<GenelGelirGiderHareketleriRaporPage> self(this);
    return [self](const QList<QJsonObject> &rows) -> std::function<void()> {
        // On the engine's worker: only the rows are read here.
        auto ozet = std::make_shared<GelirGiderOzeti>(gelirGiderOzeti(rows));
        return [self, ozet] {
            if (self)
                self->m_ozet = std::move(*ozet);
        };
    };
}

QList<WalletCell> GenelGelirGiderHareketleriRaporPage::cells(const QJsonObject &row) const
{
    const auto text = [&row](const char *key) {
        const QJsonValue value = row.value(QLatin1String(key));
        return value.isString() ? value.toString() : QString();
    };
    const QString name = text("nameSurname");
    WalletCell member =
        text("userId").isEmpty()
            ? listeText(name.isEmpty() ? QStringLiteral("-") : name)
            : listeName(name.isEmpty() ? QStringLiteral("-") : name, Qt::AlignHCenter);
    WalletCell when = listeAmount(wallet_report::dateText(row.value(QLatin1String("base_date")),
                                                          QStringLiteral("dd-MM-yyyy HH:mm")));
    WalletCell note = listeText(text("note"), Qt::AlignLeading);
    note.maxLines = 2;
    WalletCell staff = listeText(text("createdusername"));
    staff.colour = QColor(0xef, 0x6c, 0x00);
    WalletCell document = listeText(text("evrakNo"));
    document.colour = QColor(0xef, 0x6c, 0x00);
    WalletCell eye;
    if (!core::AccountService::yetkiHatasi(QStringLiteral("finans"),
                                           QStringLiteral("showPaymentInfo"))) {
        eye.kind = WalletCellKind::Icon;
        eye.icon = QStringLiteral("visibility");
        eye.colour = widget::style::scheme().primary;
        eye.action = true;
    } else {
        eye.kind = WalletCellKind::Empty;
    }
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

QList<report::CellView> GenelGelirGiderHareketleriRaporPage::sItemCells(const QJsonObject &row)
{
    QList<report::CellView> views = ListeRaporPage::sItemCells(row);
    // The picture is the member's initials: the movement carries no picture of its own.
    const QString name = row.value(QLatin1String("nameSurname")).toString();
    report::CellView avatar;
    avatar.kind = report::CellKind::Avatar;
    avatar.avatar.nameSurname = name;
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
        if (core::AccountService::yetkiHatasi(QStringLiteral("finans"),
                                              QStringLiteral("showPaymentInfo")))
            return;
        core::fireAndForget(openPayment(row.value(QLatin1String("objectId")).toString()),
                            "open a cash-flow payment");
    }
}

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
    openGelirGiderOzetDialog(this, m_ozet);
}

QWidget *GenelGelirGiderHareketleriRaporPage::sGetChartView(report::ReportNotifier &)
{
    return gelirGiderChart(m_ozet);
}

QWidget *createGelirGiderRapor(const QString &key)
{
    if (key == u"gelir_gider")
        return new GenelGelirGiderHareketleriRaporPage();
    return nullptr;
}

} // namespace finans
