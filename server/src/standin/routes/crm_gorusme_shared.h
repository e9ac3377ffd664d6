#pragma once

// What the meeting-note routes (crm_gorusme_routes.cpp, "crm/gorusme") and the reminder routes
// (crm_hatirlatma_routes.cpp, "crm/hatirlatma") share.
//
// Classes:
// - "Gorusme": a meeting note on a member ("user" the member, "guser" the staff user who wrote
//   it, "branchId" the member's branch when written, "message"). The member profile's home tab
//   shows the latest (musteri_profile_reply.cpp).
// - "CrmHatirlatma": a staff user's reminder ("userId" whose it is, "done", "message"); one made
//   on a member also holds "customerId", "branchId", "type" ("gorusme" for one a note or the
//   reminder dialog asked for, "arama" for a call's), "startDate" and "expiryDate" (wire
//   texts), "tumGun", and what the reminder dialog asked for the member ("musteriyeHatirlat",
//   "musteriMesaji"). The session's badge counts the caller's reminders not done.
//
// A seeded reminder is dated from its seeding: "startDaysFromSeed" days after it at the local
// clock time "startTime", lasting "durationMinutes" (an all-day one from 00:01 to 23:59);
// "seedUtc" writes its times as UTC texts, the others as local texts without a zone, as the
// client sends them.

#include "standin/router.h"

#include <QDateTime>
#include <QJsonObject>

namespace standin {
namespace crm {

inline const QString kGorusmeClass = QStringLiteral("Gorusme");

//! A reminder's start and end (its stored texts, or its seeded day and clock); invalid when it
//! has none.
QDateTime gorusmeReminderStart(const Record &reminder);
QDateTime gorusmeReminderEnd(const Record &reminder);
//! The wire texts of a reminder's start and end: as stored, or the seeded ones resolved.
QString gorusmeReminderStartText(const Record &reminder);
QString gorusmeReminderEndText(const Record &reminder);

} // namespace crm
} // namespace standin
