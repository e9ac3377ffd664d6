#pragma once

// The stock of a product in a warehouse as a stored figure: one record of class "StokSayim" per
// product and warehouse ("productId", "depoId", "thousandths"), written in the transaction of
// each stock movement ("StokHareket"), so that a sale at the till reads one record, not the
// warehouse's whole history. The figure is always the sum of the movements ("in" adds, "out"
// takes away).
//
// One record of class "StokSayac" per club holds the number of movements written so far
// ("seq", the next movement's number less one). Its presence says the figures are built: a club
// seeded, or stored by an older server, before the figures existed gets them from its movements
// on the first movement written (rebuild()); until then readers sum the movements.

#include <QHash>
#include <QJsonObject>
#include <QPair>
#include <QString>

namespace standin {

class RecordStore;

namespace stockcounts {

inline const QString kMovementClass = QStringLiteral("StokHareket");
inline const QString kCountClass = QStringLiteral("StokSayim");
inline const QString kCounterClass = QStringLiteral("StokSayac");

//! Counts per product and warehouse, in thousandths.
using CountKey = QPair<QString, QString>; // product id, warehouse id

//! A movement's effect on its warehouse's count, in thousandths: "out" negative.
qint64 signedThousandths(const QJsonObject &movement);

//! The club's counts: the stored figures, or the sum of the movements while they are not built.
QHash<CountKey, qint64> all(const RecordStore &store, const QString &tenant);
//! The count of one product in one warehouse (0 when it never moved there).
qint64 of(const RecordStore &store, const QString &tenant, const QString &productId,
          const QString &depoId);

//! What recording a movement gives: the warehouse's count after it and the movement's number.
struct Recorded
{
    qint64 thousandths = 0;
    qint64 seq = 0;
};
//! Adds a movement of `delta` thousandths to the figure of the product in the warehouse and
//! counts the movement. Inside the write transaction that writes the movement.
Recorded record(RecordStore &store, const QString &tenant, const QString &productId,
                const QString &depoId, qint64 delta);

//! Writes the club's figures again from its movements (seeding, a club from before them).
//! Inside a write transaction.
void rebuild(RecordStore &store, const QString &tenant);
//! The figures are built for the club.
bool built(const RecordStore &store, const QString &tenant);

} // namespace stockcounts
} // namespace standin
