#pragma once

// The member-package records the membership routes share: abone_routes.cpp (the package sale,
// upgrade and its preparation) and abone_paket_routes.cpp (the operations on a member's package).

#include "standin/router.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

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

// What the dashboard and the membership reports count. `pack` is a member package as
// presented() gives it.

//! A member package that counts as sold to its member: neither removed, cancelled nor handed on
//! to another member.
bool isCountedPack(const QJsonObject &pack);
//! The package's "startDate" or "expiryDate"; none when missing or unreadable.
std::optional<QDateTime> packMoment(const QJsonObject &pack, const QString &key);
//! A counted package running at `moment`: begun and not yet ended (a frozen one still runs).
bool isRunningAt(const QJsonObject &pack, const QDateTime &moment);
//! Whether the package is in one of `branches` (every package when there is no filter).
bool inBranches(const QJsonObject &pack, const std::optional<QSet<QString>> &branches);
//! The member's recorded gender ("isWoman"): true a woman, false a man, none when not recorded.
std::optional<bool> memberIsWoman(const QJsonObject &member);

} // namespace standin::abone
