#pragma once

// Entry control of the stand-in: the simulated turnstiles and the records their passes leave.
// Shared by gecis_kontrol_routes.cpp (the entry-control service) and turnstile_routes.cpp
// (turnstile upkeep, commands and the member-app pass).
//
// Classes:
// - "GymTurnstile": a v3 device ("name", "token", "branchId", "code", "modelCode",
//   "connectionType", "remove", "publicToken", "updateToken", "data" settings map, "online").
// - "GymTurnstileV1": a v1 device ("nameSurname", "branchId", "online").
// - "GymTurnstileCommand": one recorded command ("turnstileId", "version", "command", "userId"
//   for a member's pass, "createdUserId").
// - "GymTurnstilePass": one pass or refused attempt (see gkMakePass); a refused one carries
//   its reason as "error_message" both in its "data" and on the record itself.
// - "GecisIceride": a member's inside flag, objectId = the member ("isInside", "branchId",
//   "lastPass"); mirrored into the member's "_User" record as "isInside".
// - "GecisEngel": a pass block ("userId", "branchId": empty for every branch, "message",
//   "createdUserId", "remove", "cancelMessage" once lifted).
// - "MisafirGecis": a guest pass ("userId", "referansUserId", "branchId", "startDate", "cancel").
// - "MobilGecisIstegi": a member-app pass request ("userId", "secureCode", "used").
//
// Seeded records carry "minutesFromSeed" in place of their own time; gkPassTime resolves it.

#include "standin/router.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

namespace standin {
namespace geciskontrol {

inline const QString kModule = QStringLiteral("geciskontrol");
inline const QString kV3Class = QStringLiteral("GymTurnstile");
inline const QString kV1Class = QStringLiteral("GymTurnstileV1");
inline const QString kCommandClass = QStringLiteral("GymTurnstileCommand");
inline const QString kPassClass = QStringLiteral("GymTurnstilePass");
inline const QString kInsideClass = QStringLiteral("GecisIceride");
inline const QString kBlockClass = QStringLiteral("GecisEngel");
inline const QString kGuestClass = QStringLiteral("MisafirGecis");
inline const QString kMobileRequestClass = QStringLiteral("MobilGecisIstegi");
inline const QString kUserClass = QStringLiteral("_User");
inline const QString kBranchClass = QStringLiteral("Sube");
//! The module key of the pushed pass message.
inline const QString kPushModule = QStringLiteral("geciskontrol-update");

//! Every record of a class (up to the store's large limit), optionally narrowed by `equals`.
QList<Record> gkAll(const RequestContext &context, const QString &className,
                    const QJsonObject &equals = {});
//! A record by id; none for a malformed id or a missing record.
std::optional<Record> gkGet(const RequestContext &context, const QString &className,
                            const QString &id);
//! The member `id` names (trimmed): 400 for none, 404 for an unknown one.
Record gkMember(const RequestContext &context, const QString &id);

//! The time of a pass, guest pass or inside flag: its "minutesFromSeed" resolved against the
//! seeding, else its "at" text, else when it was stored.
QDateTime gkTime(const Record &record);
//! The stored picture of a member or staff user: "avatarUrl", else the older "avatar".
QString gkAvatarOf(const Record &user);
//! The record's wire form with the resolved "createdAt".
QJsonObject gkPresented(const Record &record);
//! The records passes refer to, kept by a reader that presents many passes (a streamed log):
//! by class and id, a missing record as none.
using GkRelatedCache = QHash<QString, std::optional<Record>>;

//! A pass in the wire form the pass lists read: the record with "personData",
//! "turnsitledata", "deviceData", "createdUserData" and "packetData" beside it, and its branch
//! as "branch" ({"objectId", "branchName"}; null for a pass without one). With `cache`, each
//! referred record is read once.
QJsonObject gkPassJson(const RequestContext &context, const Record &pass,
                       GkRelatedCache *cache = nullptr);

//! The branch's name, empty when there is none.
QString gkBranchName(const RequestContext &context, const QString &branchId);

//! A member's packages that allow a pass now (started, not ended, not closed, not frozen).
QList<Record> gkActivePacks(const RequestContext &context, const QString &memberId);
//! A member's live pass blocks; with `atBranch`, only those that hold there (the branch's own
//! and those of every branch).
QList<Record> gkBlocks(const RequestContext &context, const QString &memberId,
                       const std::optional<QString> &atBranch = std::nullopt);
//! A block's branch: "branchId", or the "branch" of records stored before it was named so;
//! empty for every branch.
QString gkBlockBranch(const Record &block);

//! What a simulated device did.
struct PassOutcome
{
    Record pass;
    bool refused = false;
    QString reason; //!< the refusal's text
};

//! Makes one pass through `device` (a v1 or v3 record) and keeps it: for a member (`member`
//! set) the block and package rules decide between a pass and a refused attempt; a pass sets
//! the member's inside flag. Without a member it is a pass the staff opened. Call inside a
//! write transaction; push the result with gkPush once it is committed.
PassOutcome gkMakePass(const RequestContext &context, const Record &device,
                       const std::optional<Record> &member, const QString &direction);

//! Sets the member's inside flag (and its "_User" mirror).
void gkSetInside(const RequestContext &context, const Record &member, bool inside,
                 const QString &branchId);

//! Pushes "geciskontrol-update" with the pass to the club's WebSocket connections.
void gkPush(const RequestContext &context, const QJsonObject &passJson);

//! Runs `write` in one write transaction, once per "x-idempotency-key" (idempotency.h).
Reply gkChange(const RequestContext &context, const QString &route,
               const std::function<Reply()> &write);

//! Refuses (400) an empty or missing text of the body.
QString gkRequireText(const QJsonObject &body, const QString &key, const QString &refusal);

} // namespace geciskontrol
} // namespace standin
