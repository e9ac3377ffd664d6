#pragma once

// The plan-editing routes that "antreman/profil" (member plans) and "antreman/sablon" (custom and
// mobile templates) share: the plan record, its workout days and the exercise rows of a day.
// Member plans are records of class "AntremanPlan" (with "userId"), templates of class
// "AntremanSablon" (with "mobile"); a plan of the other kind is unknown under a path (404).
// Days are records of class "AntremanPlanGrup" ({"planId", "name", "gunSira"}), rows of class
// "AntremanPlanSatir" ({"planId", "groupId", "hareketId", "sira", and the planned values}),
// answered with the exercise embedded as "hareket". Rows of a day are numbered 1..n at all times.

#include "standin/guard.h"
#include "standin/record_store.h"
#include "standin/router.h"

#include <QJsonObject>
#include <QString>

namespace standin::antreman {

inline const QString kTemplateClass = QStringLiteral("AntremanSablon");
inline const QString kDayClass = QStringLiteral("AntremanPlanGrup");
inline const QString kRowClass = QStringLiteral("AntremanPlanSatir");

//! What distinguishes the two module paths.
struct PlanKind
{
    //! "antreman/profil/" or "antreman/sablon/".
    QString base;
    //! kPlanClass or kTemplateClass.
    QString planClass;
    //! Every route of the path, reads included.
    Guard guard;
    //! Templates must name a gender; member plans carry theirs from creation.
    bool genderRequired = false;
};

//! The fourteen editing routes under `kind.base`.
void addPlanEditRoutes(Router &routes, const PlanKind &kind);

//! Checks the plan information keys ("name", "hedef", "seviye", "haftadaKacGun", "cinsiyet") and
//! returns them as they are stored; `genders` are the values "cinsiyet" may take.
QJsonObject planInfoFields(const QJsonObject &body, const QStringList &genders,
                           bool genderRequired);

//! Copies the days and rows of `fromPlan` into `toPlan` (inside the caller's transaction).
void copyDays(RecordStore &store, const QString &tenant, const QString &fromPlan,
              const QString &toPlan);

//! A plan record of `className` that is not deleted and answers under that path.
QJsonObject planReply(const Record &plan);

} // namespace standin::antreman
