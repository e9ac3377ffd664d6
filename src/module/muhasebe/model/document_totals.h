#pragma once

// The document figures of the editors, as sums of the lines' kuruş: no total is computed from
// unrounded line figures, so the screen, the saved body and the server's PDF agree. Stopaj is
// rounded once, on the gross total. The temporary instalment plan splits its amount in kuruş
// with the remainder on the last share; every due date keeps the first due's day of the month,
// clamped to the month's end, so a short month never shifts the dues after it.

#include "core/money/money.h"
#include "module/muhasebe/model/fis_fatura_item.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace muhasebe {

//! A payment taken with the document.
struct PaymentEntry
{
    QString type; //!< "nakit", "kk" or "eft"
    core::Money meblag;
    std::optional<QJsonObject> kasa;
    std::optional<QJsonObject> hesap;
};

//! An instalment of the document or of the temporary plan.
struct InstalmentEntry
{
    QDateTime vadeTarih;
    core::Money vadeTutar;
    bool operator==(const InstalmentEntry &) const = default;
};

//! The totals of a document.
struct DocumentTotals
{
    core::Money faturaAraToplam;
    core::Money satirIndirimToplam;
    core::Money genelIndirimToplam;
    core::Money burutToplam;
    core::Money faturaOtvToplam;
    core::Money kdvToplam;
    core::Money tevkifatToplam;
    core::Money konaklamaToplam;
    core::Money stopajTutar;
    core::Money toplamFaturaTutari;
    core::Money netOdenecekTutar;
    core::Money odenenToplam;
    core::Money taksitToplam;
    core::Money aciktaMeblag;
    //! Withheld VAT per share text ("5/10"), in the order the shares first appear; "all" is
    //! not grouped.
    QList<QPair<QString, core::Money>> tevkifatGruplari;
    //! The first line whose figures were refused, when one was.
    std::optional<LineRefusal> refusal;
};

//! Recomputes every line forward and sums the document.
DocumentTotals calculateDocument(QList<FisFaturaItemModel> &lines, Fixed4 stopajOrani,
                                 core::Money kullanilanKredi,
                                 const QList<PaymentEntry> &tahsilatlar,
                                 const QList<InstalmentEntry> &taksitler);
//! The sums of lines whose figures are current (each computed since its last change): a line
//! edit recomputes its own line and sums the rest as they stand.
DocumentTotals sumDocument(const QList<FisFaturaItemModel> &lines, Fixed4 stopajOrani,
                           core::Money kullanilanKredi, const QList<PaymentEntry> &tahsilatlar,
                           const QList<InstalmentEntry> &taksitler);

//! The temporary plan: `countText` instalments over the amount of `amountText` (an unreadable
//! amount counts as 0) from `firstDue`. None when the count is not a whole number, so the
//! previous plan stays; an empty plan for a count below 1.
std::optional<QList<InstalmentEntry>>
instalmentPlan(const QString &countText, const QString &amountText, const QDateTime &firstDue);

} // namespace muhasebe
