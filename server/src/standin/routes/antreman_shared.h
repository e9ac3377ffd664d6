#pragma once

// What the training module's route files share: the record classes, the training plans with
// their seeded dates resolved, the club's members, and a staff user's trainer fields.

#include "standin/record_store.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>

namespace standin::antreman {

inline const QString kModule = QStringLiteral("antreman");
inline const QString kGroupClass = QStringLiteral("AntremanKasGrubu");
inline const QString kExerciseClass = QStringLiteral("AntremanHareket");
inline const QString kPlanClass = QStringLiteral("AntremanPlan");
inline const QString kTrainerBranchClass = QStringLiteral("AntrenorSube");

//! Every record of a class of the club (the demo club holds a few thousand at most).
QList<Record> allRecords(const RecordStore &store, const QString &tenant, const QString &className);

//! A plan as the reports read it: dates kept relative to the seeding resolved ("...DaysFromSeed"),
//! the member's name and avatar, the branch as a record.
QJsonObject planJson(const RecordStore &store, const Record &plan);
//! A plan date of the record (an ISO text or a date record); invalid when absent.
QDateTime planMoment(const QJsonObject &plan, const QString &key);

//! The branch filter of a query: one id or a JSON list of ids; empty for every branch.
QSet<QString> branchFilter(const QString &text);
//! Whether a record's "branchId" passes the filter.
bool inBranches(const QSet<QString> &branches, const Record &record);

//! The club's members (not staff, not companies).
QList<Record> members(const RecordStore &store, const QString &tenant);

//! Whether a staff user holds the trainer role: the stored flag or the granted "antreman-Coach".
bool isCoach(const Record &user);
//! Adds "isCoach" and "antrenorSubeler" ([{"branchId"}]) to a staff user's role reply.
void addTrainerFields(const RecordStore &store, const Record &user, QJsonObject &json);

} // namespace standin::antreman
