/*
 * Sums line figures into document totals and, separately, splits an amount into dated instalments.
 * calculateDocument recomputes the lines in place and hands them to sumDocument, which only reads
 * the amounts each line already holds. The open balance comes last, because it needs the net
 * payable, the instalments and the payments.
 */
#include "module/muhasebe/model/document_totals.h"

namespace muhasebe {

DocumentTotals calculateDocument(QList<FisFaturaItemModel> &lines, Fixed4 stopajOrani,
                                 core::Money kullanilanKredi,
                                 const QList<PaymentEntry> &tahsilatlar,
                                 const QList<InstalmentEntry> &taksitler)
{
    for (FisFaturaItemModel &line : lines)
        line.calculateItem();
    return sumDocument(lines, stopajOrani, kullanilanKredi, tahsilatlar, taksitler);
}

DocumentTotals sumDocument(const QList<FisFaturaItemModel> &lines, Fixed4 stopajOrani,
                           core::Money kullanilanKredi, const QList<PaymentEntry> &tahsilatlar,
                           const QList<InstalmentEntry> &taksitler)
{
    DocumentTotals totals;
    // Kept apart from tevkifatToplam because only purchase lines still have the withheld part
    // inside their VAT. With 100,00 net, VAT 20,00 and 10,00 withheld, a purchase gives 100 + 20 -
    // 10 and a sale 100 + 10, both 110,00.
    core::Money purchaseWithheld;
    for (const FisFaturaItemModel &line : lines) {
        if (line.refusal() != LineRefusal::None && !totals.refusal)
            totals.refusal = line.refusal();
        const LineAmounts &a = line.amounts();
        totals.faturaAraToplam += a.araToplam;
        totals.burutToplam += a.burutTutar;
        totals.satirIndirimToplam += a.toplamIndirimTutar;
        totals.genelIndirimToplam += a.toplamIndirimTutar;
        totals.faturaOtvToplam += a.otvToplam;
        totals.kdvToplam += a.kdvTutar;
        totals.tevkifatToplam += a.tevkifatTutar;
        totals.konaklamaToplam += a.konaklamaTutar;
        if (line.evrakTipi == FaturaType::alis)
            purchaseWithheld += a.tevkifatTutar;
        // Shares are matched by their text, so "5/10" and "1/2" form separate groups. An active
        // line opens its group even when nothing was withheld on it.
        if (line.tevkifatAktif && line.tevkifatOrani != QLatin1String("all")) {
            auto group =
                std::find_if(totals.tevkifatGruplari.begin(), totals.tevkifatGruplari.end(),
                             [&](const auto &g) { return g.first == line.tevkifatOrani; });
            if (group == totals.tevkifatGruplari.end())
                totals.tevkifatGruplari.append({line.tevkifatOrani, a.tevkifatTutar});
            else
                group->second += a.tevkifatTutar;
        }
    }
    // Sales lines already hold their VAT net of what is withheld; purchase lines do not.
    totals.toplamFaturaTutari = totals.faturaOtvToplam + totals.burutToplam + totals.kdvToplam +
                                totals.konaklamaToplam - purchaseWithheld;
    totals.stopajTutar = percentOf(totals.burutToplam, stopajOrani);
    totals.netOdenecekTutar = totals.toplamFaturaTutari - totals.stopajTutar;
    for (const PaymentEntry &payment : tahsilatlar)
        totals.odenenToplam += payment.meblag;
    for (const InstalmentEntry &instalment : taksitler)
        totals.taksitToplam += instalment.vadeTutar;
    // Not clamped at zero: 110,00 payable less 10,00 credit, 60,00 instalments and 50,00 paid
    // gives -10,00.
    totals.aciktaMeblag =
        totals.netOdenecekTutar - kullanilanKredi - totals.taksitToplam - totals.odenenToplam;
    return totals;
}

std::optional<QList<InstalmentEntry>>
instalmentPlan(const QString &countText, const QString &amountText, const QDateTime &firstDue)
{
    bool ok = false;
    // Empty text, "2,5" and a number beyond int all fail here, unlike "0", which gives the empty
    // plan below.
    const int count = countText.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    QList<InstalmentEntry> plan;
    if (count < 1)
        return plan;
    const core::Money amount =
        core::Money::parse(amountText.trimmed()).value.value_or(core::Money{});
    const QList<core::Money> shares = amount.split(count);
    // The first due keeps its time of day and the later ones fall at midnight.
    for (int i = 0; i < count; ++i) {
        // QDate::addMonths clamps the day to the end of a shorter month.
        const QDateTime due =
            i == 0 ? firstDue : QDateTime(firstDue.date().addMonths(i), QTime(0, 0));
        plan.append({due, shares.at(i)});
    }
    return plan;
}

} // namespace muhasebe
