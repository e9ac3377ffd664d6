#pragma once

// The trainer-session records of the stand-in, shared by the "tavelo" and "tavelo/seans"
// routes: rooms, service categories, services, weekly classes and session occurrences, and the
// credit outlook of a participant from the member's packages.
//
// An occurrence with a record of its own is a "TaveloSeans" (one-off sessions, and weekly
// occurrences once something changed them, with "weeklyId"). A weekly class ("TaveloRutinDers")
// is expanded into occurrences for its "rutinDays" ({dayCode 1–7, startHour, startMinute,
// endHour, endMinute}); an occurrence without a record carries the class's id as its own.
// Times are local texts without a zone ("2025-03-14T09:00:00.000"). Seeded sessions are dated
// relative to their seeding: "dayFromSeed" with "saat" ("HH:mm") and "sure" (minutes).

#include "standin/guard.h"
#include "standin/record_store.h"
#include "standin/router.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <optional>

namespace standin::tavelo {

inline const QString kOda = QStringLiteral("TaveloOda");
inline const QString kKategori = QStringLiteral("TaveloKategori");
inline const QString kHizmet = QStringLiteral("TaveloHizmet");
inline const QString kRutin = QStringLiteral("TaveloRutinDers");
inline const QString kSeans = QStringLiteral("TaveloSeans");
inline const QString kSaat = QStringLiteral("TaveloAntrenorSaat");
inline const QString kRaporTanim = QStringLiteral("TaveloRaporTanim");
inline const QString kModule = QStringLiteral("tavelo");

//! The module's permission `code`, refused with a text naming `what` it allows.
Guard operation(const char *code, const char *what);
//! Seeing the sessions: the calendar and a session's detail.
Guard lessonsGuard();

//! Whether `id` names a trainer of the club (a user with "isCoach").
bool isTrainer(const RequestContext &context, const QString &id);
//! Whether the trainer works in `branch`: listed in its "branchIds" or its home "branchId".
bool trainerWorksIn(const Record &trainer, const QString &branch);
//! The club's trainers, of `branch` when it is not empty, as the trainer lists answer them.
QJsonArray trainersOf(const RequestContext &context, const QString &branch);
//! Whether a record kept per branch (its "branch": "" or "hepsi" for every branch) serves
//! `branch`.
bool servesBranch(const Record &record, const QString &branch);
//! The live service categories of `type` ("pt", "grup") that serve `branch`; with an empty
//! `branch`, every live category of the type.
QJsonArray categoriesFor(const RequestContext &context, const QString &type, const QString &branch);
//! A weekly class's participants as stored, the seeded ones' dates resolved.
QJsonArray enrolled(const Record &weekly);

QString localText(const QDateTime &moment);
//! A local time text (a zone, when given, is converted); none when unreadable.
std::optional<QDateTime> readLocal(const QString &text);

//! One occurrence: its stored record, or a weekly class's occurrence without one.
struct Occurrence
{
    //! The session record; for an occurrence without one, the class's values as a record.
    Record record;
    bool stored = false;
    QString weeklyId;
    QDateTime start;
    QDateTime end;

    QString id() const { return stored ? record.objectId : weeklyId; }
    bool flag(const QString &key) const { return record.fields.value(key).toBool(); }
    QJsonArray participants() const
    {
        return record.fields.value(QStringLiteral("katilimcilar")).toArray();
    }
};

//! Every occurrence whose start lies in [from, to], weekly ones expanded, stored ones winning
//! over their weekly counterpart. Every day of the range is walked, so a range longer than the
//! longest any page asks for (a year) is refused (400) before the walk.
QList<Occurrence> occurrencesBetween(const RequestContext &context, const QDateTime &from,
                                     const QDateTime &to);
//! The occurrence named by the request's "id", "weeklyId" and "day" (query or body); refuses
//! 404 when unknown, 400 when neither id nor weekly class and day are given.
Occurrence findOccurrence(const RequestContext &context, const QJsonObject &keys);
//! The occurrence's own record, created from its weekly class on the first change. Call inside
//! a write transaction.
Record materialize(const RequestContext &context, const Occurrence &occurrence);

//! The records of `className` whose fields equal `equals`, as stored, in store order.
QJsonArray recordsOf(const RequestContext &context, const QString &className,
                     const QJsonObject &equals = {});
//! A stored time part of a trainer hour as the pages read it: a number, or a text of a decimal
//! integer ("9", "09"); anything else counts as 0.
int timePart(const QJsonObject &fields, const QString &key);

//! A record of `className` by id, or 404 with `missing`.
Record requireRecord(const RequestContext &context, const QString &className, const QString &id,
                     const QString &missing);
//! A member ("_User") by id, or 404.
Record requireMember(const RequestContext &context, const QString &id);
QString nameOf(const RequestContext &context, const QString &className, const QString &id,
               const QString &field);

//! The participant's credit outlook for an occurrence (see server/README.md).
QJsonObject creditOutlook(const RequestContext &context, const QString &userId, const QDate &day,
                          bool freeSession);

//! The occurrence as the calendar lists it.
QJsonObject calendarRow(const RequestContext &context, const Occurrence &occurrence);
//! The occurrence as the detail page reads it.
QJsonObject detailReply(const RequestContext &context, const Occurrence &occurrence);

//! A room that takes one session at a time already holds a session overlapping [start, end)
//! (cancelled ones and `exceptId` aside).
bool roomTaken(const RequestContext &context, const QString &roomId, const QDateTime &start,
               const QDateTime &end, const QString &exceptId = {});

} // namespace standin::tavelo
