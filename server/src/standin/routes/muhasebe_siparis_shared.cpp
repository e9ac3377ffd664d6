/*
 * Decides what state an order is in and adds up its money from the ledger, payment links and
 * instalments. The status tests work on the record alone, while the collectable lookup loads an
 * order by id and applies them before handing it out. The figures are built from ledger rows found
 * through the order's source key, then topped up from records that carry its orderId. Amounts are
 * integer kuruş.
 */
#include "standin/routes/muhasebe_siparis_shared.h"

#include "standin/body_readers.h"
#include "standin/ledger.h"
#include "standin/ledger_queries.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/routes/muhasebe_shared.h"

namespace standin::muhasebe {

bool mhOrderActive(const Record &order)
{
    // A missing status reads as an empty string, so such an order counts as active.
    const QString status = order.fields.value(QStringLiteral("status")).toString();
    return status != QLatin1String("closed") && status != QLatin1String("cancelled");
}

bool mhOrderUninvoiced(const RequestContext &context, const Record &order)
{
    if (order.fields.value(QStringLiteral("direction")).toString() == QLatin1String("in"))
        return false;
    // One item with a positive remainder settles it; an order with no items yields false.
    for (const Record &item :
         mhAll(context, kSiparisKalem, {{QStringLiteral("orderId"), order.objectId}}))
        if (mhRemaining(context, item) > 0)
            return true;
    return false;
}

QString mhOrderSource(const Record &order)
{
    return ledger::sourceOf(kSiparis, order.objectId);
}

bool mhOrderCancelled(const Record &order)
{
    // The remove flag cancels an order whatever its status says, which mhOrderActive does not
    // check.
    return order.fields.value(QStringLiteral("remove")).toBool(false) ||
           order.fields.value(QStringLiteral("status")).toString() == QLatin1String("cancelled");
}

std::optional<Record> mhCollectableOrder(const RequestContext &context, const QString &id)
{
    // Malformed ids are rejected before the store is queried.
    if (!isPlainId(id))
        return std::nullopt;
    std::optional<Record> order = context.store->get(context.accountNo, kSiparis, id);
    if (!order || mhOrderCancelled(*order) || !mhOrderActive(*order) ||
        order->fields.value(QStringLiteral("direction")).toString() == QLatin1String("in"))
        return std::nullopt;
    return order;
}

MhOrderFigures mhOrderFigures(const RequestContext &context, const Record &order)
{
    MhOrderFigures figures;
    const QString source = mhOrderSource(order);
    const qint64 debited = ledger::sourceTotalKurus(*context.store, context.accountNo, source,
                                                    ledger::Direction::Debit);
    // Ledger debits take precedence over the order's own net: debits of 11800 against netKurus
    // 12000 give 11800, while zero debits give 12000.
    figures.totalKurus = debited > 0 ? debited : mhKurus(order, "netKurus");
    figures.creditKurus =
        ledger::sourceTotalKurus(*context.store, context.accountNo, source,
                                 ledger::Direction::Credit, ledger::kWalletShareKind);
    figures.paidKurus = ledger::sourceTotalKurus(*context.store, context.accountNo, source,
                                                 ledger::Direction::Credit);
    // Live links add to the ledger credits already in paidKurus.
    for (const Record &link :
         tahsilat::liveLinks(context, QStringLiteral("orderId"), order.objectId))
        figures.paidKurus += link.fields.value(QStringLiteral("amountKurus")).toInteger();
    for (const Record &instalment :
         mhAll(context, tahsilat::kInstalmentClass, {{QStringLiteral("orderId"), order.objectId}}))
        if (!tahsilat::isCancelled(instalment))
            figures.scheduledKurus += tahsilat::instalmentFigures(instalment).openKurus();
    return figures;
}

} // namespace standin::muhasebe
