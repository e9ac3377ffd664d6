// Module path "crm": the CRM home's dashboard. One reply carries the day's tasks (overdue, and
// those due today or tomorrow by the server's local calendar), the leads whose member is in the
// club now, the leads left without an update for a week, the revenue attached to leads and this
// month's leads by status, for one branch (or all) and one representative (or all).

#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/crm_lead_shared.h"

#include <QJsonArray>
#include <QSet>

namespace standin {
namespace crm {
namespace {

//! A lead untouched this many days counts as long-running.
constexpr int kDelayedDays = 7;

// A lead is open when it is neither removed nor in a closed status. One without a status passes an
// empty string to crmIsClosedStatus.
bool crOpenLead(const Record &lead)
{
    const QJsonObject &f = lead.fields;
    return !f.value(QStringLiteral("remove")).toBool(false) &&
           !crmIsClosedStatus(f.value(QStringLiteral("status")).toString());
}

// Takes the lead in its answer form, because the customer, owner and branch names are read from
// there. objectId and createdAt are the lead's, not the task's, so a lead with three due tasks
// gives three rows with the same objectId.
QJsonObject crTaskRow(const QJsonObject &lead, const Record &task, const QDateTime &due)
{
    // The action name stands in only when the description is not a string; an empty description is
    // kept as it is.
    QJsonObject row{{QStringLiteral("__className"), kLeadClass},
                    {QStringLiteral("objectId"), lead.value(QStringLiteral("objectId"))},
                    {QStringLiteral("customername"), lead.value(QStringLiteral("customername"))},
                    {QStringLiteral("category"), lead.value(QStringLiteral("category"))},
                    {QStringLiteral("ownername"), lead.value(QStringLiteral("ownername"))},
                    {QStringLiteral("branch"), lead.value(QStringLiteral("branch"))},
                    {QStringLiteral("actionDescription"),
                     task.fields.value(QStringLiteral("actionDescription"))
                         .toString(task.fields.value(QStringLiteral("actionName")).toString())},
                    {QStringLiteral("createdAt"), lead.value(QStringLiteral("createdAt"))}};
    if (due.isValid())
        row.insert(QStringLiteral("taskDueDate"), crmMomentText(due));
    return row;
}

// One pass over the leads fills the month counts, the task lists, the members inside and the
// delayed leads, and notes the won leads. The revenue pass after it depends on those notes, so the
// order of the two matters.
Reply dashboard(const RequestContext &context)
{
    const QString branchId = crmQuery(context, "branch");
    const QString ownerId = crmQuery(context, "ownerId");
    // Stays empty when neither option is given, which leaves the leads unrestricted; when both are
    // given, a lead has to match both.
    QJsonObject equals;
    if (!branchId.isEmpty())
        equals.insert(QStringLiteral("branchId"), branchId);
    if (!ownerId.isEmpty())
        equals.insert(QStringLiteral("ownerId"), ownerId);
    const QList<Record> leads = crmAll(context, kLeadClass, equals);

    // Read once and reused, so a request running over midnight does not mix two days in its lists.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate today = now.date();
    QJsonArray overdue;
    QJsonArray soon;
    QJsonArray facility;
    QJsonArray delayed;
    QHash<QString, int> monthCounts;
    int monthTotal = 0;
    // Won leads of the chosen branch and owner, each with its isActive flag. The revenue pass uses
    // the keys as its filter and the flag to tell approved from pending.
    QHash<QString, bool> wonActive;
    for (const Record &lead : leads) {
        const QJsonObject &f = lead.fields;
        // Comes before everything else, so a removed lead counts in no list, no month figure and
        // no revenue.
        if (f.value(QStringLiteral("remove")).toBool(false))
            continue;
        const QString status = f.value(QStringLiteral("status")).toString(QStringLiteral("new"));
        const QDateTime created = crmRecordTime(lead);
        // Month and year are both compared, so a lead from the same month of last year is left
        // out. Closed leads are counted too, as the open check comes later.
        if (created.toLocalTime().date().month() == today.month() &&
            created.toLocalTime().date().year() == today.year()) {
            ++monthCounts[status];
            ++monthTotal;
        }
        // Has to stay above the open check: that check drops closed leads, and revenue needs every
        // won lead.
        if (status == u"won")
            wonActive.insert(lead.objectId, f.value(QStringLiteral("isActive")).toBool(false));
        if (!crOpenLead(lead))
            continue;
        // Built once for each open lead and shared by its task rows, its facility row and its
        // delayed row.
        const QJsonObject json = crmLeadJson(context, lead);
        for (const Record &task : crmAll(context, kActionClass, {{"leadId", lead.objectId}})) {
            // A task without a status counts as pending.
            if (task.fields.value(QStringLiteral("status")).toString(QStringLiteral("pending")) !=
                u"pending")
                continue;
            const QDateTime due = crmActionDue(task);
            if (!due.isValid())
                continue;
            const QDate day = due.toLocalTime().date();
            // The first test goes by the moment, the second by the day. At 15:00, a task due at
            // 10:00 today is overdue, one due at 18:00 today or any time tomorrow is soon, and one
            // due the day after is in neither list.
            if (due < now)
                overdue.append(crTaskRow(json, task, due));
            else if (day == today || day == today.addDays(1))
                soon.append(crTaskRow(json, task, due));
        }
        const QString member = f.value(QStringLiteral("userId")).toString();
        // Looked up by the member's own id, so one record holds a member's presence; it may exist
        // with isInside false.
        const std::optional<Record> inside =
            crmGet(context, QStringLiteral("GecisIceride"), member);
        if (inside && inside->fields.value(QStringLiteral("isInside")).toBool(false)) {
            const std::optional<Record> user = crmGet(context, QStringLiteral("_User"), member);
            const QJsonValue minutes = inside->fields.value(QStringLiteral("minutesFromSeed"));
            // The pass is stored as minutes from the record's creation: created at 09:00 with 90
            // gives 10:30, and a missing value gives the creation time itself. Fractions of a
            // minute are cut off.
            const QDateTime passed = inside->createdAt.addSecs(qint64(minutes.toDouble()) * 60);
            facility.append(QJsonObject{
                {QStringLiteral("__className"), kLeadClass},
                {QStringLiteral("objectId"), lead.objectId},
                {QStringLiteral("leadId"), lead.objectId},
                {QStringLiteral("nameSurname"), json.value(QStringLiteral("customername"))},
                {QStringLiteral("gsmNo"), json.value(QStringLiteral("gsmNo"))},
                {QStringLiteral("branch"), json.value(QStringLiteral("branch"))},
                {QStringLiteral("lastPassTime"), crmMomentText(passed)},
                {QStringLiteral("leadCreatedAt"), json.value(QStringLiteral("createdAt"))},
                {QStringLiteral("leadStatus"), status},
                {QStringLiteral("isWoman"),
                 user ? user->fields.value(QStringLiteral("isWoman")).toBool(false) : false}});
        }
        // A seeded lead nobody changed since counts from its seeded age.
        const QDateTime touched = lead.updatedAt > lead.createdAt ? lead.updatedAt : created;
        // daysTo counts midnights passed, not full 24-hour spans. Touched at 23:50 on the 1st and
        // read at 00:10 on the 8th gives 7, which is enough to be listed.
        const qint64 idle = touched.daysTo(now);
        if (idle >= kDelayedDays) {
            QJsonObject row{{QStringLiteral("leadId"), lead.objectId},
                            {QStringLiteral("gecenGun"), idle},
                            {QStringLiteral("statusUpdatedAt"), crmMomentText(touched)}};
            for (const char *key :
                 {"customername", "ownername", "category", "source", "branch", "status"})
                row.insert(QLatin1String(key), json.value(QLatin1String(key)));
            delayed.append(row);
        }
    }

    // Every known status gets an entry, 0 when no lead has it. The total counts each lead of the
    // month, including one whose status is not among the known keys.
    QJsonObject counts;
    for (const QString &status : crmStatusKeys())
        counts.insert(status, monthCounts.value(status));
    counts.insert(QStringLiteral("total"), monthTotal);

    // Revenue: the sale lines attached to won leads; an inactive won lead's lines await approval.
    qint64 monthApproved = 0;
    qint64 monthPending = 0;
    qint64 allApproved = 0;
    // Items are read for the whole club; the branch and owner choice reaches them through the keys
    // of wonActive.
    for (const Record &item : crmAll(context, kCiroItemClass)) {
        const QString lead = item.fields.value(QStringLiteral("leadId")).toString();
        if (!wonActive.contains(lead))
            continue;
        const std::optional<Record> line = crmGet(
            context, kSaleLineClass, item.fields.value(QStringLiteral("orderItemId")).toString());
        if (!line)
            continue;
        // Sums stay in whole kurus and become lira only in the reply, so no rounding builds up
        // along the way.
        const qint64 kurus = line->fields.value(QStringLiteral("totalKurus")).toInteger();
        // The month is that of the sale line, not of the lead: a January lead with a line sold in
        // March adds to March.
        const QDate sold = crmRecordTime(*line).toLocalTime().date();
        const bool thisMonth = sold.year() == today.year() && sold.month() == today.month();
        // For an active lead with 10000 kurus sold this month and 5000 last month, the month gets
        // 10000 and the all-time sum 15000. For an inactive lead the 10000 is pending and the 5000
        // is counted nowhere.
        if (wonActive.value(lead)) {
            allApproved += kurus;
            if (thisMonth)
                monthApproved += kurus;
        } else if (thisMonth) {
            monthPending += kurus;
        }
    }

    // Narrowed by branch alone, so choosing one owner does not shorten the list of
    // representatives.
    QJsonArray representatives;
    for (const Record &user : crmOwnerCandidates(context, branchId))
        representatives.append(crmPersonJson(user));
    return ok(
        {{QStringLiteral("temsilciler"), representatives},
         {QStringLiteral("overDueTask"), overdue},
         {QStringLiteral("todayAndTomorrowTask"), soon},
         {QStringLiteral("tesistekiLeadler"), facility},
         {QStringLiteral("buAyLeadSayilari"), counts},
         {QStringLiteral("ciroBilgisi"),
          QJsonObject{{QStringLiteral("thisMonthApprovedCiro"), crmLira(monthApproved)},
                      {QStringLiteral("thisMonthUnapprovedCiro"), crmLira(monthPending)},
                      {QStringLiteral("thisMonthTotalCiro"), crmLira(monthApproved + monthPending)},
                      {QStringLiteral("allTimeApprovedCiro"), crmLira(allApproved)}}},
         {QStringLiteral("uzayanLeadler"),
          QJsonObject{{QStringLiteral("toplamSayi"), delayed.size()},
                      {QStringLiteral("leadler"), delayed}}}});
}

void registerCrmRoutes(RouteSetup &setup)
{
    setup.routes.add("GET", QStringLiteral("crm/dashboard"), dashboard,
                     Guard::permission(kModule, QStringLiteral("homeContent")));
}

const RouteFile registered{"crm", &registerCrmRoutes};

} // namespace
} // namespace crm
} // namespace standin
