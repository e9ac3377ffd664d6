#pragma once

// The CRM lead workspace of the stand-in, shared by crm_lead_routes.cpp ("crm/lead") and
// crm_lead_action_routes.cpp ("crm/lead/action").
//
// Classes:
// - "CrmLead": one lead ("userId" the member, "branchId", "categoryId" of "LeadKategori",
//   "sourceId" of "LeadKaynak", "ownerId", "status", "isActive", "remove", "description",
//   "sourceDetail", "priority", "statusReason", "statusReasonName", "statusReasonMessage").
//   The wire form adds the member's name, phone and e-mail and the category, source, branch and
//   owner records the pages read.
// - "LeadActivity": what happened to a lead ("leadId", "userId", "activityType",
//   "activityDetail", "payload", "oldStatus", "newStatus", "fileList", "ownerId", "ownername").
// - "LeadAction": a lead's task ("leadId", "status" pending/completed/canceled, "actionName",
//   "actionId", "actionType", "actionDescription", "dueDate", "completedAt", "createdusername",
//   "activityId").
// - "LeadKaynak" (sources), "LeadDurumSebebi" (status reasons with their "status"),
//   "LeadGorevSablonu" (task templates with their "actionType"), "LeadPlaybook" (HTML
//   playbooks), "LeadSosyalKanal" (social channels: "code", "name"), "CrmHatirlatma" (a staff
//   user's reminders: "userId", "done").
// - "CrmSatisKalemi": a member's sale line ("userId", "itemName", "amount", "priceKurus",
//   "totalKurus", whole kuruş); "LeadCiroKalem" attaches one to a lead ("leadId",
//   "orderItemId"); a sale line is attached to at most one lead.
// - "CrmLeadHavuz": the distribution pools ("branchId", "userId", "segmentTipi" potansiyel, pasif
//   or azalan, "kalanGun" of an azalan member's package, "pasifGun" since a member turned
//   passive).
// - "CrmHistory": the CRM journal ("userId", "createdUserId", "branchId", "source", "message",
//   optional "gorusme" and "arama" objects).
// - "CrmPerformans": the sales the performance analysis lists ("staffId", "branchId",
//   "customerId", "type", "siparisKalemleri", "orderTotalKurus", "abonelikdurumu",
//   "lastexpirydate", "takipBaslangicTarihi").
//
// Seeded records carry their age ("minutesBeforeSeed"); a seeded task is due a number of days
// after its seeding at a local clock time ("dueDaysFromSeed", "dueTime"), so the dashboard's
// yesterday, today and tomorrow stay true on any day.
//
// Every change writes its LeadActivity in the same write transaction, so the timeline shows what
// the server holds.

#include "standin/router.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

namespace standin {
namespace crm {

inline const QString kModule = QStringLiteral("crm");
inline const QString kLeadClass = QStringLiteral("CrmLead");
inline const QString kActivityClass = QStringLiteral("LeadActivity");
inline const QString kActionClass = QStringLiteral("LeadAction");
inline const QString kCategoryClass = QStringLiteral("LeadKategori");
inline const QString kSourceClass = QStringLiteral("LeadKaynak");
inline const QString kReasonClass = QStringLiteral("LeadDurumSebebi");
inline const QString kTemplateClass = QStringLiteral("LeadGorevSablonu");
inline const QString kPlaybookClass = QStringLiteral("LeadPlaybook");
inline const QString kChannelClass = QStringLiteral("LeadSosyalKanal");
inline const QString kReminderClass = QStringLiteral("CrmHatirlatma");
inline const QString kSaleLineClass = QStringLiteral("CrmSatisKalemi");
inline const QString kCiroItemClass = QStringLiteral("LeadCiroKalem");
inline const QString kPoolClass = QStringLiteral("CrmLeadHavuz");
inline const QString kHistoryClass = QStringLiteral("CrmHistory");
inline const QString kPerformanceClass = QStringLiteral("CrmPerformans");

//! The seven status keys a lead may take.
const QStringList &crmStatusKeys();
//! "won" and "lost".
bool crmIsClosedStatus(const QString &status);

QList<Record> crmAll(const RequestContext &context, const QString &className,
                     const QJsonObject &equals = {});
std::optional<Record> crmGet(const RequestContext &context, const QString &className,
                             const QString &id);

//! The lead of the route's ":id": 404 when unknown.
Record crmLead(const RequestContext &context, const QString &id);
//! Refuses (409) a change of a removed or closed lead.
void crmRequireOpen(const Record &lead);
//! The lead's wire form with the records the pages read.
QJsonObject crmLeadJson(const RequestContext &context, const Record &lead);

//! Who may own a lead of `branchId`: the club's staff users and the representatives of that
//! branch, by name.
QList<Record> crmOwnerCandidates(const RequestContext &context, const QString &branchId);
//! {"objectId", "nameSurname", "__className"} of a user.
QJsonObject crmPersonJson(const Record &user);
//! The display name of a user id; empty when unknown.
QString crmUserName(const RequestContext &context, const QString &userId);

//! Writes one LeadActivity of `lead` caused by the caller; call inside the write.
Record crmWriteActivity(const RequestContext &context, const Record &lead, const QString &type,
                        QJsonObject extra = {});
//! The activity's wire form with the caller's avatar.
QJsonObject crmActivityJson(const RequestContext &context, const Record &activity);

//! A zone-less ISO date-time the client wrote in its local time, or one with a zone: the
//! moment, or an invalid one.
QDateTime crmParseMoment(const QString &text);
//! The UTC wire text of a moment.
QString crmMomentText(const QDateTime &moment);

//! When a record happened: its stored time less its seeded age.
QDateTime crmRecordTime(const Record &record);
//! A task's due moment ("dueDate", or the seeded day and clock time); invalid when none.
QDateTime crmActionDue(const Record &action);
//! A task's wire form with its due date resolved.
QJsonObject crmActionJson(const Record &action);
//! A query text trimmed; "null" counts as absent.
QString crmQuery(const RequestContext &context, const char *key);
//! The branch filter of a query: one id, or a JSON list of ids; empty means every branch.
//! Anything else is refused (400).
QStringList crmBranchFilter(const RequestContext &context, const char *key);
//! Whether a distribution pool entry stays in a pool asked for `days` left ("azalan": the
//! package ends within them) and `passiveDays` ("pasif": passive for at least as long); none
//! keeps every entry of that segment.
bool crmPoolKeeps(const QJsonObject &entry, std::optional<int> days,
                  std::optional<int> passiveDays);
//! A kuruş amount as the wire's number of lira.
double crmLira(qint64 kurus);

//! Runs `write` in one write transaction, once per "x-idempotency-key".
Reply crmChange(const RequestContext &context, const QString &route,
                const std::function<Reply()> &write);

} // namespace crm
} // namespace standin
