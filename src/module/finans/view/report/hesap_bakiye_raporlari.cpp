/*
 * Builds two balance reports from one class, with m_debtors picking the title, filter, query,
 * column sizes and permission. takeArgs() turns the report model into arguments, FinanceProvider
 * fetches the rows, and cells() paints a row while the printer lambdas format the same row for
 * paper. columns() and cells() describe the table by position, so both lists and the index tested
 * in press() have to change together. The two page classes fix the flag and then call start().
 */
#include "module/finans/view/report/hesap_bakiye_raporlari.h"

#include "core/i18n/lang.h"

namespace finans {

using core::Lang;
using report::TableSize;

namespace {

report::CoreReportModel::Params bakiyeParams(bool debtors)
{
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(debtors ? QStringLiteral("borclu_hesaplar")
                                          : QStringLiteral("abone_alacaklilar"));
    // The gender filter is offered for debtors alone, since sOnQuery() passes args.gender to
    // borcluHesaplar() and nothing like it to alacakliHesaplar().
    params.showGenderFilter = debtors;
    params.showMultiBranch = true;
    params.disableTimeSelect = true;
    params.useStandartDate = false;
    return params;
}

} // namespace

AboneBakiyeRaporu::AboneBakiyeRaporu(bool debtors, widget::BranchNotifier *branches,
                                     QWidget *parent)
    : ListeRaporPage(bakiyeParams(debtors), branches, parent)
    , m_debtors(debtors)
{
    const QString titleKey =
        debtors ? QStringLiteral("borcu_bulunan_aboneler") : QStringLiteral("alacakli_hesaplar");
    const QString amountKey = debtors ? QStringLiteral("borc") : QStringLiteral("bakiye");
    // Titles and headers are translated when a lambda runs, not here, and the lambdas hold copies
    // of the keys instead of `this`. Widths, headers and row values are three lists of three
    // entries that match by position.
    m_model->setAutoPrinterData(
        [titleKey] { return Lang::txt(titleKey); },
        [] {
            return QList<TableSize>{TableSize(200), TableSize(0), TableSize(300)};
        },
        [amountKey] {
            return QStringList{Lang::txt(QStringLiteral("musteri")),
                               Lang::txt(QStringLiteral("sube")), Lang::txt(amountKey)};
        },
        [](const QJsonObject &row) {
            return QStringList{liste::text(row, "nameSurname"), liste::printedBranch(row),
                               liste::printedBalance(row.value(QStringLiteral("balance")),
                                                     Lang::txt(QStringLiteral("para")))};
        });
}

QList<ListeColumn> AboneBakiyeRaporu::columns() const
{
    const TableSize amount(m_debtors ? 120 : 200);
    return {{" ", TableSize(50), TableSize(50)},
            {"musteri", m_debtors ? TableSize(0) : TableSize(0, 200), TableSize(250), false},
            {"gsmNo", TableSize(120), TableSize(120)},
            {"sube", TableSize(200), TableSize(200)},
            {m_debtors ? "borc" : "bakiye", amount, amount}};
}

QString AboneBakiyeRaporu::permissionKey() const
{
    return m_debtors ? QStringLiteral("st_borclu_hesaplar_rapor")
                     : QStringLiteral("alacakliHesaplar");
}

QCoro::Task<core::RestResult> AboneBakiyeRaporu::sOnQuery(report::ReportModelPtr model)
{
    const FinansReportArgs args = takeArgs(model);
    FinanceProvider provider;
    if (m_debtors)
        co_return co_await provider.borcluHesaplar(branchPageFor(args), args.gender,
                                                   args.ascending);
    co_return co_await provider.alacakliHesaplar(branchPageFor(args), args.ascending);
}

QList<WalletCell> AboneBakiyeRaporu::cells(const QJsonObject &row) const
{
    WalletCell phone = listeText(liste::text(row, "gsmNo"));
    phone.leftToRight = true;
    return {WalletCell{}, listeName(liste::text(row, "nameSurname")), phone,
            listeText(liste::text(row, "branchName")),
            listeAmount(liste::displayedBalance(row.value(QStringLiteral("balance"))))};
}

void AboneBakiyeRaporu::press(const QJsonObject &row, int column)
{
    // Column 1 is the name, the second entry of columns() and cells(); presses on other columns
    // are ignored.
    if (column != 1)
        return;
    openProfile(liste::text(row, "objectId"), profileTitle(liste::text(row, "nameSurname")));
}

AboneBorclularPage::AboneBorclularPage(widget::BranchNotifier *branches, QWidget *parent)
    : AboneBakiyeRaporu(true, branches, parent)
{
    setObjectName(QStringLiteral("aboneBorclularPage"));
    // Called here because m_debtors and the overrides of AboneBakiyeRaporu are ready by now;
    // during the ListeRaporPage constructor a virtual call would not reach them.
    start();
}

AboneAlacaklilarPage::AboneAlacaklilarPage(widget::BranchNotifier *branches, QWidget *parent)
    : AboneBakiyeRaporu(false, branches, parent)
{
    setObjectName(QStringLiteral("aboneAlacaklilarPage"));
    start();
}

} // namespace finans
