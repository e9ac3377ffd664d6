// Module path "crm/lead/report": the lead reports. Every report pages by "limit"/"skip"
// (queryPage), narrows by "branch" (one id or a JSON list, under the caller's branches:
// Guard::branchFilter) and by the lead's owner, category and source; an unknown one of these,
// an unknown activity type or segment, a date that is no date or a day count outside 1-365 is
// refused (400) rather than read as "every". Rows are the lead's wire form (crmLeadJson) with
// the report's own keys; the pipeline at page size "all" (limit 0) is streamed.
//
// - get-active-leads: open leads (not removed, neither won nor lost), newest first;
//   get-atanmamis-leads: the same without an owner.
// - get-lead-task-report: the tasks due within "startDate".."expiryDate" (either may be
//   absent); get-lead-task-over-due-report: the pending tasks whose due moment has passed
//   (by the server's clock; a task without a due moment is never overdue), dates not read.
// - get-pipline: the leads' activities within the dates, of "type" when given, newest first.
// - get-temsilci-etkilesim: the same activities gathered per lead, one row per lead.
// - hedef-musteriler: the distribution pools' members (crmPoolKeeps), by segment ("durum"),
//   days left ("gun") and days passive ("pasifGun").
// - get-new-leads: the leads still new (a lead without a status is new), newest first;
//   get-removed-leads: the removed leads; get-won-leads and get-lost-leads: the won and the lost
//   leads with "wonDate" / "lostDate" (stored when the lead closed, else the time of its last
//   change into that status), within "startDate".."expiryDate" when given; a won row carries
//   its "ciro" and "isActive" as stored.

#include "standin/body_readers.h"
#include "standin/guard.h"
#include "standin/items_stream.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/crm_lead_shared.h"
#include "standin/texts.h"

#include <QJsonDocument>
#include <algorithm>

namespace standin {
namespace crm {
namespace {

// The words the "type" query of the activity reports may take. activityTypeFilter refuses anything
// else, so an activity type written elsewhere cannot be filtered on until it is listed here.
const QStringList &activityTypes()
{
    static const QStringList types{QStringLiteral("note"),
                                   QStringLiteral("call_in"),
                                   QStringLiteral("call_out"),
                                   QStringLiteral("social_media"),
                                   QStringLiteral("sms"),
                                   QStringLiteral("email"),
                                   QStringLiteral("whatsapp"),
                                   QStringLiteral("meeting"),
                                   QStringLiteral("appointment"),
                                   QStringLiteral("visit"),
                                   QStringLiteral("follow_up"),
                                   QStringLiteral("trial"),
                                   QStringLiteral("status_change"),
                                   QStringLiteral("category_change"),
                                   QStringLiteral("priority_change"),
                                   QStringLiteral("owner_change"),
                                   QStringLiteral("assignment"),
                                   QStringLiteral("converted"),
                                   QStringLiteral("lead_deleted"),
                                   QStringLiteral("task_created"),
                                   QStringLiteral("task_completed"),
                                   QStringLiteral("task_canceled"),
                                   QStringLiteral("task_updated"),
                                   QStringLiteral("lead_created"),
                                   QStringLiteral("lead_merged"),
                                   QStringLiteral("form_created"),
                                   QStringLiteral("form_submitted"),
                                   QStringLiteral("auto_status"),
                                   QStringLiteral("auto_assign"),
                                   QStringLiteral("imported"),
                                   QStringLiteral("duplicate_found"),
                                   QStringLiteral("converted_order_updated")};
    return types;
}

//! The filters every lead report reads.
struct LeadFilter
{
    // No value means no limit by branch. A set, even an empty one, is a limit: with an empty set
    // keeps() lets no lead through.
    std::optional<QSet<QString>> branches;
    // An empty id means the filter was not asked for; this holds for the category and source below
    // as well.
    QString ownerId;
    QString categoryId;
    QString sourceId;
    // An invalid moment marks an open side of the range, so a single bound can be given alone.
    QDateTime start;
    QDateTime end;

    //! The removed leads' report keeps only removed leads, every other report none.
    bool removed = false;

    // Tests the lead's own fields and leaves the dates out, because each report measures the range
    // against a different moment: a due date, an activity's time or the time of closing. Those
    // callers use within() themselves.
    bool keeps(const Record &lead) const
    {
        const QJsonObject &f = lead.fields;
        // Compares with the flag rather than testing it, so one line serves both cases: with
        // removed false a removed lead fails, with removed true a lead that is not removed fails.
        if (f.value(QStringLiteral("remove")).toBool(false) != removed)
            return false;
        // A lead without a branchId reads as "", so under a branch limit it is dropped unless the
        // set holds that very value.
        if (branches && !branches->contains(f.value(QStringLiteral("branchId")).toString()))
            return false;
        const auto differs = [&f](const char *key, const QString &wanted) {
            // An empty wanted id never differs, which is how an unused filter lets every lead
            // pass.
            return !wanted.isEmpty() && f.value(QLatin1String(key)).toString() != wanted;
        };
        return !differs("ownerId", ownerId) && !differs("categoryId", categoryId) &&
               !differs("sourceId", sourceId);
    }
    // Both ends are inclusive: with bounds of 10:00 and 12:00 a moment at exactly 12:00 is kept
    // and one at 12:01 is not.
    bool within(const QDateTime &moment) const
    {
        // A row without a moment cannot be placed in a range, so it is kept only when neither
        // bound was given.
        if (!moment.isValid())
            return !start.isValid() && !end.isValid();
        return (!start.isValid() || moment >= start) && (!end.isValid() || moment <= end);
    }
};

// Reads an id from the query and makes sure it names a record. Absent gives an empty string,
// meaning no filter; an unknown id is refused, since it would otherwise look like an honest empty
// report.
QString knownId(const RequestContext &context, const char *key, const QString &className,
                const QString &refusal)
{
    const QString id = crmQuery(context, key);
    if (!id.isEmpty() && !crmGet(context, className, id))
        throw Refusal(400, refusal);
    return id;
}

// Keeps two cases apart that both end in an invalid QDateTime: an absent date is returned as such
// and leaves the range open, while text that cannot be parsed is refused. Otherwise a typing error
// would widen the report.
QDateTime queryMoment(const RequestContext &context, const char *key)
{
    const QString text = crmQuery(context, key);
    if (text.isEmpty())
        return {};
    const QDateTime moment = crmParseMoment(text);
    if (!moment.isValid())
        throw Refusal(400, QStringLiteral("Geçersiz tarih: ") + QLatin1String(key));
    return moment;
}

// Reads the query once for a whole report, throwing a 400 at the first bad value. With readOwner
// false the ownerId is neither checked nor applied, which suits the report of leads without an
// owner.
LeadFilter leadFilter(const RequestContext &context, bool readOwner = true)
{
    LeadFilter filter;
    filter.branches = Guard::branchFilter(context);
    if (readOwner) {
        filter.ownerId = knownId(context, "ownerId", QStringLiteral("_User"),
                                 QStringLiteral("Temsilci bulunamadı."));
    }
    filter.categoryId =
        knownId(context, "categoryId", kCategoryClass, QStringLiteral("Kategori bulunamadı."));
    filter.sourceId =
        knownId(context, "sourceId", kSourceClass, QStringLiteral("Kaynak bulunamadı."));
    // The dates are parsed for every report that builds its filter here. openLeads never calls
    // within(), so there a valid date changes nothing, yet an unreadable one is still refused.
    filter.start = queryMoment(context, "startDate");
    filter.end = queryMoment(context, "expiryDate");
    return filter;
}

QueryPage reportPage(const RequestContext &context)
{
    // A request without a limit gets 30 rows.
    return queryPage(context.query, {.defaultLimit = 30});
}

// Cuts one page out of rows that are already filtered and sorted. totalCount is the number of rows
// before the cut: with 45 rows, a limit of 30 and a skip of 30, the reply holds the last 15 items
// and a count of 45.
Reply pageReply(const QList<QJsonObject> &rows, const QueryPage &page)
{
    QJsonArray items;
    const qsizetype end = page.end(rows.size());
    for (qsizetype index = page.begin(rows.size()); index < end; ++index)
        items.append(rows.at(index));
    return ok(
        {{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), double(rows.size())}});
}

//! The leads the filter keeps, by id, with their wire forms made once.
QHash<QString, QJsonObject> keptLeads(const RequestContext &context, const LeadFilter &filter)
{
    // Serves as both filter and source of rows: a task or activity whose leadId is not a key
    // belongs to a lead that was filtered out. The hash has no useful order, so callers sort their
    // own rows.
    QHash<QString, QJsonObject> leads;
    for (const Record &lead : crmAll(context, kLeadClass)) {
        if (filter.keeps(lead))
            leads.insert(lead.objectId, crmLeadJson(context, lead));
    }
    return leads;
}

// Sorts by comparing text, which matches the order in time only while the key holds moments in one
// uniform, sortable format. A row without the key reads as "" and goes to the end; equal rows keep
// their order.
QList<QJsonObject> newestFirst(QList<QJsonObject> rows, const QString &key)
{
    std::stable_sort(rows.begin(), rows.end(), [&key](const QJsonObject &a, const QJsonObject &b) {
        return a.value(key).toString() > b.value(key).toString();
    });
    return rows;
}

// The shared body of activeLeads and unassignedLeads. The flag does two things: it switches off
// the ownerId query and it drops the leads that have an owner.
Reply openLeads(const RequestContext &context, bool unassignedOnly)
{
    const QueryPage page = reportPage(context);
    const LeadFilter filter = leadFilter(context, !unassignedOnly);
    QList<QJsonObject> rows;
    for (const Record &lead : crmAll(context, kLeadClass)) {
        if (!filter.keeps(lead) ||
            crmIsClosedStatus(lead.fields.value(QStringLiteral("status")).toString()))
            continue;
        if (unassignedOnly && !lead.fields.value(QStringLiteral("ownerId")).toString().isEmpty())
            continue;
        rows.append(crmLeadJson(context, lead));
    }
    return pageReply(newestFirst(rows, QStringLiteral("createdAt")), page);
}

Reply activeLeads(const RequestContext &context)
{
    return openLeads(context, false);
}

Reply unassignedLeads(const RequestContext &context)
{
    return openLeads(context, true);
}

//! The call result of an activity: its own "result", else its payload's.
QJsonValue activityResult(const QJsonObject &activity)
{
    // Tests for the key and not for a useful value, so an activity's own null result wins over the
    // one in its payload. When neither place has the key the return value is undefined, which
    // callers test to leave "result" out.
    if (activity.contains(QStringLiteral("result")))
        return activity.value(QStringLiteral("result"));
    return activity.value(QStringLiteral("payload")).toObject().value(QStringLiteral("result"));
}

// Builds both task reports: the tasks are joined to the kept leads by leadId, and each row is the
// lead's wire form with the task's keys laid over it.
Reply taskRows(const RequestContext &context, bool overdueOnly)
{
    const QueryPage page = reportPage(context);
    const LeadFilter filter = leadFilter(context);
    const QHash<QString, QJsonObject> leads = keptLeads(context, filter);
    // Taken once before the loop, so every task is measured against the same instant.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<QJsonObject> rows;
    for (const Record &task : crmAll(context, kActionClass)) {
        const auto lead = leads.constFind(task.fields.value(QStringLiteral("leadId")).toString());
        if (lead == leads.constEnd())
            continue;
        // May be invalid for a task that has no due moment; the filter and the row below both
        // allow for that.
        const QDateTime due = crmActionDue(task);
        const QString status =
            task.fields.value(QStringLiteral("status")).toString(QStringLiteral("pending"));
        // Overdue means pending and strictly past: at 12:00 a task due at 11:59 is listed and one
        // due at 12:00 is not. The other report looks at the due date alone, so completed and
        // canceled tasks appear in it too, and a task without a due date appears when no range is
        // given.
        if (overdueOnly ? (status != u"pending" || !due.isValid() || due >= now)
                        : !filter.within(due))
            continue;
        // A copy, because several tasks may share one lead and each row adds its own keys.
        // Inserting a key the lead's form already has replaces that value.
        QJsonObject row = *lead;
        row.insert(QStringLiteral("taskId"), task.objectId);
        if (due.isValid())
            row.insert(QStringLiteral("dueDate"), crmMomentText(due));
        row.insert(QStringLiteral("taskStatus"), status);
        row.insert(QStringLiteral("activityType"), task.fields.value(QStringLiteral("actionType")));
        row.insert(QStringLiteral("actionDescription"),
                   task.fields.value(QStringLiteral("actionDescription")));
        row.insert(QStringLiteral("taskCreatedAt"), crmMomentText(crmRecordTime(task)));
        // A task need not lead to an activity; when none is found the row simply has no
        // activityDate and no result.
        const auto activity = crmGet(context, kActivityClass,
                                     task.fields.value(QStringLiteral("activityId")).toString());
        if (activity) {
            row.insert(QStringLiteral("activityDate"), crmMomentText(crmRecordTime(*activity)));
            const QJsonValue result = activityResult(activity->fields);
            if (!result.isUndefined())
                row.insert(QStringLiteral("result"), result);
        }
        rows.append(row);
    }
    // Earliest due date first, the opposite of newestFirst, and again compared as text. Rows
    // without a dueDate read as "" and so come before the dated ones.
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("dueDate")).toString() <
               b.value(QStringLiteral("dueDate")).toString();
    });
    return pageReply(rows, page);
}

Reply taskReport(const RequestContext &context)
{
    return taskRows(context, false);
}

Reply overdueTaskReport(const RequestContext &context)
{
    return taskRows(context, true);
}

// An empty return value means every type; a word outside activityTypes is refused rather than
// giving an empty report.
QString activityTypeFilter(const RequestContext &context)
{
    const QString type = crmQuery(context, "type");
    if (!type.isEmpty() && !activityTypes().contains(type))
        throw Refusal(400, QStringLiteral("Geçersiz aktivite tipi."));
    return type;
}

//! The activities of the kept leads within the dates and of the type, newest first, each with
//! its lead's id.
struct LeadActivityRow
{
    QString leadId;
    QDateTime moment;
    // Points into the list given to filteredActivities and owns nothing. That list has to stay
    // alive and unchanged for as long as the rows are used.
    const Record *activity;
};

// Picks and sorts activities for pipeline and interactions without copying the records. The caller
// keeps the activities in a local list of its own, because the rows point into it.
QList<LeadActivityRow> filteredActivities(const QList<Record> &activities,
                                          const QHash<QString, QJsonObject> &leads,
                                          const LeadFilter &filter, const QString &type)
{
    QList<LeadActivityRow> rows;
    for (const Record &activity : activities) {
        const QString leadId = activity.fields.value(QStringLiteral("leadId")).toString();
        if (!leads.contains(leadId))
            continue;
        // An activity without a type never equals the wanted text, so it appears only when no type
        // is asked for.
        if (!type.isEmpty() && activity.fields.value(QStringLiteral("activityType")) != type)
            continue;
        const QDateTime moment = crmRecordTime(activity);
        if (!filter.within(moment))
            continue;
        // The address is that of the list's element, since the loop variable is a reference.
        // Looping by value would store the address of a copy that is gone after each turn.
        rows.append({leadId, moment, &activity});
    }
    std::stable_sort(
        rows.begin(), rows.end(),
        [](const LeadActivityRow &a, const LeadActivityRow &b) { return a.moment > b.moment; });
    return rows;
}

// Builds the activity part of a row. The caller names the date key, because pipeline gives the
// moment as "activityDate" and interactions as "createdAt".
QJsonObject activityFields(const Record &activity, const QDateTime &moment, const char *dateKey)
{
    const QJsonObject &f = activity.fields;
    QJsonObject entry{{QLatin1String(dateKey), crmMomentText(moment)}};
    for (const char *key : {"activityType", "oldStatus", "newStatus", "activityDetail"}) {
        // Keys the activity lacks are left out instead of being written as null; in pipeline that
        // also means they do not overwrite a value of the lead's form.
        if (f.contains(QLatin1String(key)))
            entry.insert(QLatin1String(key), f.value(QLatin1String(key)));
    }
    const QJsonValue result = activityResult(f);
    if (!result.isUndefined())
        entry.insert(QStringLiteral("result"), result);
    return entry;
}

// One row per activity. Unlike the other reports it cuts the page first and builds rows only for
// that page, so a long history costs no more JSON than is sent.
Reply pipeline(const RequestContext &context)
{
    const QString type = activityTypeFilter(context);
    const QueryPage page = reportPage(context);
    const LeadFilter filter = leadFilter(context);
    const QHash<QString, QJsonObject> leads = keptLeads(context, filter);
    // Must be a named local that outlives kept, whose rows point into it.
    const QList<Record> activities = crmAll(context, kActivityClass);
    const QList<LeadActivityRow> kept = filteredActivities(activities, leads, filter, type);
    QList<QJsonObject> rows;
    const qsizetype end = page.end(kept.size());
    for (qsizetype index = page.begin(kept.size()); index < end; ++index) {
        QJsonObject row = leads.value(kept.at(index).leadId);
        const QJsonObject fields =
            activityFields(*kept.at(index).activity, kept.at(index).moment, "activityDate");
        // The activity's keys are written over the lead's form, so where both use a name the
        // activity's value is the one sent.
        for (auto it = fields.begin(); it != fields.end(); ++it)
            row.insert(it.key(), it.value());
        row.insert(QStringLiteral("activityId"), kept.at(index).activity->objectId);
        rows.append(row);
    }
    // With a limit of 0 the rows go out through a stream instead of being gathered into one JSON
    // array. This branch sets no totalCount, and rows is moved from, so it must return here.
    if (page.limit == 0) {
        Reply reply = ok();
        reply.stream = std::make_shared<ItemsStream>(std::move(rows));
        return reply;
    }
    QJsonArray items;
    for (const QJsonObject &row : rows)
        items.append(row);
    // Counts kept and not rows, which holds just the page: with 100 matching activities and a
    // limit of 30 the count is 100.
    return ok(
        {{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), double(kept.size())}});
}

// Groups the filtered activities by lead. Paging happens at the end and counts leads, so one row
// may carry many activities whatever the limit is.
Reply interactions(const RequestContext &context)
{
    const QString type = activityTypeFilter(context);
    const QueryPage page = reportPage(context);
    const LeadFilter filter = leadFilter(context);
    const QHash<QString, QJsonObject> leads = keptLeads(context, filter);
    const QList<Record> activities = crmAll(context, kActivityClass);
    // Remembers the leads in the order they first turn up, which the hash beside it cannot do.
    // Activities arrive newest first, so for A at 12:00, B at 11:00 and A at 10:00 the order is A,
    // B, and A's row holds its two activities newest first.
    QStringList order;
    QHash<QString, QJsonArray> perLead;
    for (const LeadActivityRow &row : filteredActivities(activities, leads, filter, type)) {
        if (!perLead.contains(row.leadId))
            order.append(row.leadId);
        perLead[row.leadId].append(activityFields(*row.activity, row.moment, "createdAt"));
    }
    QList<QJsonObject> rows;
    for (const QString &leadId : order) {
        const QJsonObject &lead = leads[leadId];
        QJsonObject row{{QStringLiteral("leadId"), leadId},
                        {QStringLiteral("activities"), perLead.value(leadId)}};
        // A chosen part of the lead's form, not the whole of it as in pipeline; keys the form
        // lacks stay absent.
        for (const char *key : {"customeravatar", "customername", "userId", "ownername", "ownerId",
                                "branch", "category", "source"}) {
            if (lead.contains(QLatin1String(key)))
                row.insert(QLatin1String(key), lead.value(QLatin1String(key)));
        }
        rows.append(row);
    }
    return pageReply(rows, page);
}

//! New leads (`stage` "new") or removed ones (`stage` empty), newest first.
Reply stageLeads(const RequestContext &context, const QString &stage)
{
    const QueryPage page = reportPage(context);
    LeadFilter filter = leadFilter(context);
    // These reports have no date range.
    filter.start = filter.end = {};
    // The empty stage stands for the removed leads and turns the filter round, so it keeps exactly
    // those that the other reports drop.
    filter.removed = stage.isEmpty();
    QList<QJsonObject> rows;
    for (const Record &lead : crmAll(context, kLeadClass)) {
        if (!filter.keeps(lead))
            continue;
        // A lead without a status is read as "new". For the removed leads this test is skipped, so
        // they are listed whatever their status was.
        if (!stage.isEmpty() &&
            lead.fields.value(QStringLiteral("status")).toString(QStringLiteral("new")) != stage)
            continue;
        rows.append(crmLeadJson(context, lead));
    }
    return pageReply(newestFirst(rows, QStringLiteral("createdAt")), page);
}

Reply newLeads(const RequestContext &context)
{
    return stageLeads(context, QStringLiteral("new"));
}

Reply removedLeads(const RequestContext &context)
{
    return stageLeads(context, QString());
}

//! The won or lost leads, each with the moment it closed under `dateKey`.
Reply closedLeads(const RequestContext &context, const QString &status, const QString &dateKey)
{
    const QueryPage page = reportPage(context);
    const LeadFilter filter = leadFilter(context);
    QList<Record> leads;
    for (const Record &lead : crmAll(context, kLeadClass)) {
        // Dates are not tested yet, because the closing moment may have to come from the
        // activities read further down.
        if (filter.keeps(lead) && lead.fields.value(QStringLiteral("status")).toString() == status)
            leads.append(lead);
    }
    // A lead closed before the close was stored has its last change into the status instead.
    QHash<QString, QDateTime> changed;
    bool needsActivities = false;
    // The activities are read only if at least one of the leads lacks the stored date, and then in
    // one query for all of them rather than one per lead.
    for (const Record &lead : std::as_const(leads))
        needsActivities = needsActivities || !lead.fields.contains(dateKey);
    if (needsActivities) {
        for (const Record &activity : crmAll(context, kActivityClass,
                                             {{QStringLiteral("activityType"), "status_change"},
                                              {QStringLiteral("newStatus"), status}})) {
            const QString leadId = activity.fields.value(QStringLiteral("leadId")).toString();
            const QDateTime moment = crmRecordTime(activity);
            // The first access inserts an invalid moment, which any real one replaces; after that
            // only a later one does. A lead won on 3 May and again on 9 May ends up with 9 May,
            // whatever order the activities come in.
            QDateTime &latest = changed[leadId];
            if (!latest.isValid() || moment > latest)
                latest = moment;
        }
    }
    QList<QJsonObject> rows;
    for (const Record &lead : std::as_const(leads)) {
        // The stored date comes first; the activity's time is used when the stored one is missing
        // or cannot be parsed.
        QDateTime closed = crmParseMoment(lead.fields.value(dateKey).toString());
        if (!closed.isValid())
            closed = changed.value(lead.objectId);
        // A lead for which neither source gives a moment is listed only when the request has no
        // date range.
        if (!filter.within(closed))
            continue;
        QJsonObject row = crmLeadJson(context, lead);
        // The key is either rewritten in the common moment format or taken out, so the text sort
        // below never meets a raw stored value. Rows without the key sort last.
        if (closed.isValid())
            row.insert(dateKey, crmMomentText(closed));
        else
            row.remove(dateKey);
        rows.append(row);
    }
    return pageReply(newestFirst(rows, dateKey), page);
}

Reply wonLeads(const RequestContext &context)
{
    return closedLeads(context, QStringLiteral("won"), QStringLiteral("wonDate"));
}

Reply lostLeads(const RequestContext &context)
{
    return closedLeads(context, QStringLiteral("lost"), QStringLiteral("lostDate"));
}

// Reads an optional day count. No value means the filter was not asked for, which differs from 0:
// that is refused.
std::optional<int> dayCount(const RequestContext &context, const char *key)
{
    const QString text = crmQuery(context, key);
    if (text.isEmpty())
        return std::nullopt;
    bool whole = false;
    const int days = text.toInt(&whole);
    // The flag catches text that is not a whole number, such as "12a" or "1.5", and the range
    // check refuses 0 and 366 while 1 and 365 pass.
    if (!whole || days < 1 || days > 365)
        throw Refusal(400, QStringLiteral("Gün sayısı 1 ile 365 arasında olmalıdır."));
    return days;
}

// Lists the pool entries, which are members and not leads. It therefore reads its own queries
// instead of using leadFilter; of the common filters the branch and the page apply here.
Reply targetPool(const RequestContext &context)
{
    const QueryPage page = reportPage(context);
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const QString segment = crmQuery(context, "durum");
    static const QStringList segments{QStringLiteral("azalan"), QStringLiteral("potansiyel"),
                                      QStringLiteral("pasif")};
    if (!segment.isEmpty() && !segments.contains(segment))
        throw Refusal(400, QStringLiteral("Geçersiz durum."));
    const std::optional<int> days = dayCount(context, "gun");
    const std::optional<int> passiveDays = dayCount(context, "pasifGun");
    // The server's local date, taken once so that all rows count their days from the same day.
    const QDate today = QDate::currentDate();
    QList<QJsonObject> rows;
    for (const Record &entry : crmAll(context, kPoolClass)) {
        const QJsonObject &f = entry.fields;
        const QString branchId = f.value(QStringLiteral("branchId")).toString();
        const QString kind = f.value(QStringLiteral("segmentTipi")).toString();
        // An entry has to pass the branch limit, the segment and crmPoolKeeps, which is given both
        // day counts, set or not.
        if ((branches && !branches->contains(branchId)) ||
            (!segment.isEmpty() && kind != segment) || !crmPoolKeeps(f, days, passiveDays))
            continue;
        const QString member = f.value(QStringLiteral("userId")).toString();
        const std::optional<Record> user = crmGet(context, QStringLiteral("_User"), member);
        // objectId is the member's id and not the pool entry's, so it equals userId.
        QJsonObject row{{QStringLiteral("objectId"), member},
                        {QStringLiteral("userId"), member},
                        {QStringLiteral("segmentTipi"), kind}};
        // An entry whose user record is not found keeps its row, just without a name and phone
        // number.
        if (user) {
            const QJsonObject &u = user->fields;
            row.insert(QStringLiteral("nameSurname"), u.value(QStringLiteral("nameSurname")));
            // The "phone" field is used when gsmNo is absent or not a string. An empty gsmNo is a
            // string, so it does not fall back, and the key is then left out.
            const QString phone = u.value(QStringLiteral("gsmNo"))
                                      .toString(u.value(QStringLiteral("phone")).toString());
            if (!phone.isEmpty())
                row.insert(QStringLiteral("gsmNo"), phone);
        }
        const QString representative = f.value(QStringLiteral("temsilciId")).toString();
        if (!representative.isEmpty()) {
            row.insert(QStringLiteral("temsilciId"), representative);
            row.insert(QStringLiteral("temcilsiadi"), crmUserName(context, representative));
        }
        if (f.contains(QStringLiteral("paketAdi")))
            row.insert(QStringLiteral("paketAdi"), f.value(QStringLiteral("paketAdi")));
        // The days left are turned into a date at the end of that day: 5 days left on 10 March
        // gives 15 March, 23:59. The segment is tested too, so an entry of another segment does
        // not get this date.
        if (kind == u"azalan" && f.contains(QStringLiteral("kalanGun"))) {
            const int left = f.value(QStringLiteral("kalanGun")).toInt();
            row.insert(QStringLiteral("kalanGun"), left);
            row.insert(QStringLiteral("expiryDate"),
                       crmMomentText(QDateTime(today.addDays(left), QTime(23, 59))));
        }
        // The same key looks backwards here: 5 days passive on 10 March gives 5 March, 23:59. The
        // stored pasifGun goes out under the name pasifGecenGun.
        if (kind == u"pasif" && f.contains(QStringLiteral("pasifGun"))) {
            const int passed = f.value(QStringLiteral("pasifGun")).toInt();
            row.insert(QStringLiteral("pasifGecenGun"), passed);
            row.insert(QStringLiteral("expiryDate"),
                       crmMomentText(QDateTime(today.addDays(-passed), QTime(23, 59))));
        }
        const auto branch = crmGet(context, QStringLiteral("Sube"), branchId);
        if (branch)
            row.insert(QStringLiteral("branchName"),
                       branch->fields.value(QStringLiteral("branchName")));
        rows.append(row);
    }
    // No sort is applied, so the page follows the order in which crmAll gives the entries.
    return pageReply(rows, page);
}

void registerCrmLeadReportRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = QStringLiteral("crm/lead/report/");
    // Ties each report to one permission code of the CRM module, so a caller may hold some reports
    // and not others.
    const auto allowed = [](const char *code) {
        return Guard::permission(kModule, QString::fromLatin1(code));
    };
    routes.add("GET", base + QStringLiteral("get-active-leads"), activeLeads,
               allowed("aktifLeadler"));
    routes.add("GET", base + QStringLiteral("get-atanmamis-leads"), unassignedLeads,
               allowed("atanmamisLeadler"));
    routes.add("GET", base + QStringLiteral("hedef-musteriler"), targetPool,
               allowed("musteriHavuzu"));
    routes.add("GET", base + QStringLiteral("get-lead-task-report"), taskReport,
               allowed("gorevler"));
    routes.add("GET", base + QStringLiteral("get-lead-task-over-due-report"), overdueTaskReport,
               allowed("overDueGorevler"));
    routes.add("GET", base + QStringLiteral("get-pipline"), pipeline, allowed("leadPipline"));
    routes.add("GET", base + QStringLiteral("get-new-leads"), newLeads, allowed("yeniLeadler"));
    routes.add("GET", base + QStringLiteral("get-won-leads"), wonLeads,
               allowed("kazanilanLeadler"));
    routes.add("GET", base + QStringLiteral("get-lost-leads"), lostLeads,
               allowed("kaybedilenLeadler"));
    routes.add("GET", base + QStringLiteral("get-removed-leads"), removedLeads,
               allowed("removedLeads"));
    // The interaction report is read with the pipeline's key.
    routes.add("GET", base + QStringLiteral("get-temsilci-etkilesim"), interactions,
               allowed("leadPipline"));
}

// Nothing in the file calls the registration function directly; it is handed to RouteFile together
// with the name of this route group.
const RouteFile registered{"crm_lead_report", &registerCrmLeadReportRoutes};

} // namespace
} // namespace crm
} // namespace standin
