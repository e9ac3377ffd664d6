/*
 * Keeps a running total per product and warehouse, in whole thousandths, beside the movements it
 * is derived from. The counter record decides the path: while it is missing, all() and of() add up
 * the movements on each call and record() first runs rebuild(); once it exists, they use the
 * stored figures. Reading never builds anything. Record ids are fixed, kCounterId for the counter
 * and countId() for a figure, so one get() finds either of them.
 */
#include "standin/stock_counts.h"

#include "standin/record_store.h"

#include <QCryptographicHash>
#include <QJsonObject>

namespace standin::stockcounts {

namespace {

const QString kCounterId = QStringLiteral("hareketler");
const QString kThousandths = QStringLiteral("thousandths");
const QString kSeq = QStringLiteral("seq");
// A batch of a walk over a class (RecordStore::listAfter).
constexpr int kBatch = 5000;

// The figure's objectId: the same for the same product and warehouse, whatever their ids hold.
QString countId(const QString &productId, const QString &depoId)
{
    // The newline keeps the two ids apart: without it "ab" with "c" and "a" with "bc" would hash
    // the same bytes and share one figure.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(productId.toUtf8());
    hash.addData(QByteArrayView("\n"));
    hash.addData(depoId.toUtf8());
    return QString::fromLatin1(hash.result().toHex());
}

template <typename Visit>
void walk(const RecordStore &store, const QString &tenant, const QString &className,
          const Visit &visit)
{
    QString after;
    for (;;) {
        const QList<Record> batch = store.listAfter(tenant, className, after, kBatch);
        for (const Record &record : batch)
            visit(record);
        // A short batch is the last one. With exactly 5000 records a second, empty batch ends the
        // walk here, before last() would be called on an empty list.
        if (batch.size() < kBatch)
            return;
        after = batch.last().objectId;
    }
}

CountKey keyOf(const QJsonObject &fields)
{
    return {fields.value(QStringLiteral("productId")).toString(),
            fields.value(QStringLiteral("depoId")).toString()};
}

QHash<CountKey, qint64> sumOfMovements(const RecordStore &store, const QString &tenant)
{
    QHash<CountKey, qint64> counts;
    walk(store, tenant, kMovementClass, [&counts](const Record &movement) {
        counts[keyOf(movement.fields)] += signedThousandths(movement.fields);
    });
    return counts;
}

} // namespace

qint64 signedThousandths(const QJsonObject &movement)
{
    // Rounding each movement to an integer keeps the sums free of floating-point drift: 1.25 "out"
    // gives -1250. A missing quantity counts as 0, and a direction other than "out" adds.
    const qint64 quantity =
        qRound64(movement.value(QStringLiteral("quantity")).toDouble() * 1000.0);
    return movement.value(QStringLiteral("direction")).toString() == u"out" ? -quantity : quantity;
}

bool built(const RecordStore &store, const QString &tenant)
{
    return store.get(tenant, kCounterClass, kCounterId).has_value();
}

QHash<CountKey, qint64> all(const RecordStore &store, const QString &tenant)
{
    if (!built(store, tenant))
        return sumOfMovements(store, tenant);
    QHash<CountKey, qint64> counts;
    walk(store, tenant, kCountClass, [&counts](const Record &figure) {
        counts.insert(keyOf(figure.fields), figure.fields.value(kThousandths).toInteger());
    });
    return counts;
}

qint64 of(const RecordStore &store, const QString &tenant, const QString &productId,
          const QString &depoId)
{
    // value() gives 0 for a pair without movements, the same answer as a missing figure below.
    if (!built(store, tenant))
        return sumOfMovements(store, tenant).value({productId, depoId});
    const std::optional<Record> figure = store.get(tenant, kCountClass, countId(productId, depoId));
    return figure ? figure->fields.value(kThousandths).toInteger() : 0;
}

Recorded record(RecordStore &store, const QString &tenant, const QString &productId,
                const QString &depoId, qint64 delta)
{
    std::optional<Record> counter = store.get(tenant, kCounterClass, kCounterId);
    // rebuild() sums the movements already stored and delta is added after it, so the new movement
    // must not be stored yet, or it would count twice here. With 12 stored, the counter starts at
    // 12 and this one gets number 13.
    if (!counter) {
        rebuild(store, tenant);
        counter = store.get(tenant, kCounterClass, kCounterId);
    }
    Recorded recorded;
    recorded.seq = counter->fields.value(kSeq).toInteger() + 1;
    store.update(tenant, kCounterClass, kCounterId, {{kSeq, recorded.seq}});

    const QString id = countId(productId, depoId);
    const std::optional<Record> figure = store.get(tenant, kCountClass, id);
    recorded.thousandths = (figure ? figure->fields.value(kThousandths).toInteger() : 0) + delta;
    if (figure) {
        store.update(tenant, kCountClass, id, {{kThousandths, recorded.thousandths}});
    } else {
        store.create(tenant, kCountClass,
                     {{QStringLiteral("productId"), productId},
                      {QStringLiteral("depoId"), depoId},
                      {kThousandths, recorded.thousandths}},
                     id);
    }
    return recorded;
}

void rebuild(RecordStore &store, const QString &tenant)
{
    // The ids are gathered first, so that no figure is removed while the walk is still paging
    // through them.
    QStringList stale;
    walk(store, tenant, kCountClass,
         [&stale](const Record &figure) { stale.append(figure.objectId); });
    for (const QString &id : std::as_const(stale))
        store.remove(tenant, kCountClass, id);

    const QHash<CountKey, qint64> counts = sumOfMovements(store, tenant);
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        store.create(tenant, kCountClass,
                     {{QStringLiteral("productId"), it.key().first},
                      {QStringLiteral("depoId"), it.key().second},
                      {kThousandths, it.value()}},
                     countId(it.key().first, it.key().second));
    }
    // Written even when there are 0 movements, so that a club without any counts as built.
    const qint64 movements = store.count(tenant, kMovementClass);
    if (store.get(tenant, kCounterClass, kCounterId))
        store.update(tenant, kCounterClass, kCounterId, {{kSeq, movements}});
    else
        store.create(tenant, kCounterClass, {{kSeq, movements}}, kCounterId);
}

} // namespace standin::stockcounts
