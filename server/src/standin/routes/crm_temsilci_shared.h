#pragma once

// The sales representatives of the stand-in, shared by crm_temsilci_routes.cpp ("crm/temsilci")
// and crm_portfoy_routes.cpp ("crm/portfoy").
//
// A representative is a user with "isTemsilci" true: a staff user marked by the
// representatives page, or one of the seeded representatives the customer form offers. The
// branches one serves are kept twice on the user, as "branchIds" (the form's list) and as
// "temsilciSubeler" ([{"branchId"}], what the permission editor reads); every change writes
// both. A member's representative is its "temsilci" reference {"objectId", "nameSurname"}.
//
// Segments of a member, from its packages and leads (the first that holds):
//   "aktif_lead"  an open lead (neither won nor lost, not removed);
//   "potansiyel"  no counted package at all;
//   "azalan"      a package running now that ends within kDecliningDays days;
//   "aktif"       a package running now that ends later;
//   "pasif"       packages, none running now.
// "kalanGun" is the whole days from today to the last day of the member's latest package
// (negative once it has ended); members without a package have none.

#include "standin/router.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace standin {
namespace crm {

inline const QStringList &crmSegmentCodes()
{
    static const QStringList codes{QStringLiteral("aktif_lead"), QStringLiteral("aktif"),
                                   QStringLiteral("azalan"), QStringLiteral("pasif"),
                                   QStringLiteral("potansiyel")};
    return codes;
}
constexpr int kDecliningDays = 14;

//! True for a user who holds the representative mark and is not deleted.
bool crmIsRepresentative(const Record &user);
//! The branches a representative serves, in stored order.
QStringList crmRepresentativeBranches(const Record &user);
//! The fields that make `branches` the user's representative branches (both forms).
QJsonObject crmRepresentativeBranchFields(const QStringList &branches);
//! The club's representatives serving `branchId` (every one for an empty id), by name.
QList<Record> crmRepresentatives(const RequestContext &context, const QString &branchId = {});
//! {"__className", "objectId", "nameSurname", "branchIds"}.
QJsonObject crmRepresentativeJson(const Record &user);
//! The branch `id` of the club under the caller's branch rule: 400 when missing or unknown,
//! 403 outside the caller's branches.
void crmRequireClubBranch(const RequestContext &context, const QString &id);

//! What a member's portfolio row shows of its packages and leads, read once per request.
struct CrmMemberFacts
{
    QString segment;
    std::optional<qint64> daysLeft;
    QString packageName;
    QString expiryDate;
    QJsonObject lead; //!< the newest lead not removed; empty when none
};
//! The facts of every member with a package or a lead, by member id, as of `now`.
QHash<QString, CrmMemberFacts> crmMemberFacts(const RequestContext &context, const QDateTime &now);
//! A member's phone: "gsmNo", else "phone".
QString crmPhone(const QJsonObject &member);
//! The facts of a member absent from the map: a prospect without a package or a lead.
CrmMemberFacts crmNoFacts();

} // namespace crm
} // namespace standin
