#pragma once

// The accounting orders of the stand-in ("MuhasebeSiparis" with their "MuhasebeSiparisKalem"
// lines), read by the "muhasebe/siparis" routes and the accounting home page's figures.

#include "standin/record_store.h"
#include "standin/router.h"

#include <QString>
#include <algorithm>
#include <optional>

namespace standin::muhasebe {

inline const QString kSiparis = QStringLiteral("MuhasebeSiparis");
inline const QString kSiparisDurum = QStringLiteral("MuhasebeSiparisDurum");

//! An order counts as active until it is closed or cancelled.
bool mhOrderActive(const Record &order);
//! Whether a line of the sales order still has something that no invoice holds.
bool mhOrderUninvoiced(const RequestContext &context, const Record &order);

//! An order's money, in kuruş of the main currency, read from the ledger and the links: what
//! its sale debited (the stored net total for an order booked without a debit), what paid it
//! (payments linked to it and the wallet credit spent on it), the wallet share alone, and the
//! open part of its live instalments. A cancelled order owes nothing more: the credit that
//! reversed its open debt counts as paid.
struct MhOrderFigures
{
    qint64 totalKurus = 0;
    qint64 paidKurus = 0;
    qint64 creditKurus = 0;
    qint64 scheduledKurus = 0;
    qint64 remainderKurus() const { return totalKurus - paidKurus; }
    qint64 unscheduledKurus() const
    {
        return std::max<qint64>(0, remainderKurus() - scheduledKurus);
    }
};
MhOrderFigures mhOrderFigures(const RequestContext &context, const Record &order);
//! "MuhasebeSiparis/<id>", the source of the order's postings.
QString mhOrderSource(const Record &order);
//! The ledger kind of the credit that reverses a cancelled order's open debt.
inline const QString kOrderCancelKind = QStringLiteral("siparis_iptal");
//! A cancelled order ("remove", or the status "cancelled").
bool mhOrderCancelled(const Record &order);
//! The sales order `id` while money may still be taken on it (not cancelled or closed, not a
//! purchase); none otherwise. The finance routes collect and schedule on it.
std::optional<Record> mhCollectableOrder(const RequestContext &context, const QString &id);

} // namespace standin::muhasebe
