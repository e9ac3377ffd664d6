#pragma once

// The member-package records the membership routes share: abone_routes.cpp (the package sale,
// upgrade and its preparation), abone_paket_routes.cpp (the operations on a member's package)
// and abone_rapor_routes.cpp (the membership reports).

#include "standin/router.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace standin::abone {

//! The class of the package movement log.
inline const QString kMovementClass = QStringLiteral("GymUserPacketHareket");

//! Every kind of package movement the routes write. Each has one fixed `type`, direction and
//! wording (movementWording): the reports select movements by type and read the amounts back
//! out of the wording ("30 gün", "1500.50 try", "15 Gün Eklendi", "3 Gün Düşürüldü").
enum class Movement {
    Created,         //!< %1 days, %2 sessions, %3 price ("1500.50")
    Cancelled,       //!< %1 debit postings cancelled
    Frozen,          //!< %1 start, %2 end, %3 days
    FrozenOpenEnded, //!< %1 start
    Unfrozen,        //!< %1 days kept frozen
    FreezeRights,    //!< %1 / %2 before, %3 / %4 after
    TimeAdded,       //!< %1 old span, %2 start, %3 end, %4 days
    TimeRemoved,     //!< as TimeAdded
    TimeUpdated,     //!< %1 old span, %2 start, %3 end
    CreditAdded,     //!< %1 before, %2 after, %3 difference
    CreditRemoved,   //!< as CreditAdded
    CreditSet,       //!< %1 before, %2 after
    CreditUsed,      //!< %1 what used it
    Price,           //!< %1 before, %2 after
    Description,     //!< %1 the text
    DescriptionCleared,
    Group,          //!< %1 group name
    TransferredOut, //!< %1 member, %2 span (and sessions)
    TransferredIn,  //!< %1 member, %2 span (and sessions)
    FamilyHolder,   //!< %1 member, %2 joined, %3 capacity
    FamilyJoined,
};

struct MovementWording
{
    //! The movement's kind on the wire ("create", "cancel", "freeze", "unfreeze", "addtime",
    //! "removetime", "updateTime", "credit", "decredit", "update", "transfer", "family").
    const char *type;
    //! "in", "out" or "bilgi".
    const char *direction;
    //! The message with %1, %2, ... for the arguments.
    const char *text;
};
const MovementWording &movementWording(Movement kind);
//! The message of a movement with its arguments put in place.
QString movementMessage(Movement kind, const QStringList &arguments);
//! Writes one movement of the member package `userPackId` made by the caller: its type,
//! direction, `creditCount` (credits or days moved, 0 for none) and message.
void writeMovement(const RequestContext &context, const QString &userPackId, Movement kind,
                   qint64 creditCount, const QStringList &arguments);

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
//! Whether a running package ending at `candidateEnd` (milliseconds) replaces the one ending
//! at `keptEnd` as the package its member is an active member of: each active member counts
//! once, under the running package that ends last (the first of those ending together), in the
//! dashboard's package counts and in the active members report alike.
inline bool replacesActivePack(qint64 keptEnd, qint64 candidateEnd)
{
    return candidateEnd > keptEnd;
}

} // namespace standin::abone
