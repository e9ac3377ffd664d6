#pragma once

// The member-package records the membership routes share: abone_routes.cpp (the package sale,
// upgrade and its preparation) and abone_paket_routes.cpp (the operations on a member's package).

#include "standin/router.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace standin::abone {

//! True for a record kept with "remove": true, which the routes no longer show.
bool isRemoved(const Record &record);
//! Every record of `className` in the caller's club whose fields equal `equals`.
QList<Record> listAll(const RequestContext &context, const QString &className,
                      const QJsonObject &equals = {});
//! A seeded member package (and its freeze) is dated relative to the day it was seeded
//! ("startDaysFromSeed", "expiryDaysFromSeed", "cancelDaysFromSeed", "atDaysFromSeed"), so that
//! the demo packages keep their states; this gives the dates as the ISO texts every other
//! package has, counted from `seeded`.
QJsonObject withSeedDates(QJsonObject object, const QDateTime &seeded);
//! A record as the routes answer it: its JSON with the seeded dates resolved.
QJsonObject presented(const Record &record);

} // namespace standin::abone
