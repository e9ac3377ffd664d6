// Module path "crm/lead": a lead's detail, its status and active flag, its owner, deletion,
// logged interactions, communications and notes, lead creation with its preparation, a member's
// leads, the lead board and the distribution's pools. The
// records are those of crm_lead_shared.h; every refusal is checked before the first write.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/crm_lead_shared.h"
#include "standin/texts.h"

#include <QJsonArray>
#include <QSet>
#include <algorithm>

namespace standin {
namespace crm {
namespace {

//! The shortest status note that stands without a reason (trimmed characters).
constexpr int kMinStatusNote = 30;
// The limit is inclusive: addNote() accepts 3 files and refuses 4. The refusal text there spells
// out the number 3, so both have to change together.
constexpr int kMaxNoteFiles = 3;

// The values logActivity() accepts as "type" on the interaction route. The accepted text is
// written as the activity's type unchanged, so renaming an entry here leaves activities already
// stored under the old name.
const QStringList kInteractionKinds{QStringLiteral("meeting"), QStringLiteral("appointment"),
                                    QStringLiteral("visit"), QStringLiteral("follow_up")};
// The same contract for the communication route. The two lists share no entry, so a "call_out"
// sent to the interaction route is refused with 400, and so is a "visit" sent here.
const QStringList kCommunicationKinds{QStringLiteral("call_out"), QStringLiteral("call_in"),
                                      QStringLiteral("whatsapp"), QStringLiteral("sms"),
                                      QStringLiteral("email"),    QStringLiteral("social_media")};

// Reads an optional text from the body. A missing key, a null and a value of another type such as
// a number come back as an empty string, so a caller that needs the text must test for empty
// itself.
QString crBodyText(const QJsonObject &body, const char *key)
{
    const QJsonValue value = body.value(QLatin1String(key));
    // The length is measured before any caller trims, so surrounding spaces count towards the
    // limit. A text of exactly textlimit::kNote characters passes.
    if (value.isString() && value.toString().size() > textlimit::kNote)
        throw Refusal(400, texts::fieldTooLong(QLatin1String(key), textlimit::kNote));
    return value.isString() ? value.toString() : QString();
}

// Activities newest first; the store keeps insertion order, equal times keep it reversed.
QJsonArray crActivities(const RequestContext &context, const QJsonObject &equals)
{
    QList<QJsonObject> rows;
    for (const Record &activity : crmAll(context, kActivityClass, equals))
        rows.append(crmActivityJson(context, activity));
    // The reversal has to come before the sort, and the sort has to be stable. Entries A and B at
    // 10:00 and C at 09:00, stored in that order, become C, B, A and then B, A, C. With std::sort
    // the order of A and B would be unspecified.
    std::reverse(rows.begin(), rows.end());
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject &a, const QJsonObject &b) {
        // The times are compared as text, which gives time order only while every createdAt is
        // written in one fixed-width format and one time zone. An entry without the field compares
        // as an empty string and ends up last.
        return a.value(QStringLiteral("createdAt")).toString() >
               b.value(QStringLiteral("createdAt")).toString();
    });
    QJsonArray list;
    for (const QJsonObject &row : rows)
        list.append(row);
    return list;
}

// Returns the matching records in the order crmAll gives them, each as its full toJson() form. It
// suits lists whose fields may all go to the client; where a reply needs a narrower shape, as with
// the channels in leadDetail(), the object is built by hand.
QJsonArray crRecords(const RequestContext &context, const QString &className,
                     const QJsonObject &equals = {})
{
    QJsonArray list;
    for (const Record &record : crmAll(context, className, equals))
        list.append(record.toJson());
    return list;
}

Reply leadDetail(const RequestContext &context)
{
    const Record lead = crmLead(context, context.param(QStringLiteral("id")));
    QJsonArray channels;
    for (const Record &channel : crmAll(context, kChannelClass))
        channels.append(QJsonObject{{QStringLiteral("code"), channel.fields.value("code")},
                                    {QStringLiteral("name"), channel.fields.value("name")}});
    QJsonArray actions;
    for (const Record &action : crmAll(context, kActionClass, {{"leadId", lead.objectId}}))
        actions.append(crmActionJson(action));
    // "activities" is selected by the lead's id and "allActivities" by the member's id, so the
    // second list also covers entries carrying this member from other leads, for example an
    // earlier one in another category.
    const QString member = lead.fields.value(QStringLiteral("userId")).toString();
    return ok({{QStringLiteral("lead"), crmLeadJson(context, lead)},
               {QStringLiteral("activities"), crActivities(context, {{"leadId", lead.objectId}})},
               {QStringLiteral("allActivities"), crActivities(context, {{"userId", member}})},
               {QStringLiteral("playbooks"), crRecords(context, kPlaybookClass)},
               {QStringLiteral("actions"), actions},
               {QStringLiteral("socialChannels"), channels}});
}

// Sets isActive to the value sent, so the same route both confirms a closed lead and takes the
// confirmation back. It works on closed leads, which is why it makes its own checks instead of
// calling crmRequireOpen() as the other changes do.
Reply activeStatusChange(const RequestContext &context)
{
    const Record lead = crmLead(context, context.param(QStringLiteral("id")));
    const bool active = requireBool(context.body, QStringLiteral("status"));
    // Tested before the closed status, so a lead that is both removed and closed gets the refusal
    // about removal.
    if (lead.fields.value(QStringLiteral("remove")).toBool(false))
        throw Refusal(409, texts::leadRemoved());
    if (!crmIsClosedStatus(lead.fields.value(QStringLiteral("status")).toString()))
        throw Refusal(409, QStringLiteral("Yalnızca kapanmış bir lead onaylanabilir."));
    // The label passed to crmChange is the HTTP method and the route's own path part, without the
    // "crm/lead/" prefix and the id. Each changing handler keeps to this form, so a renamed route
    // needs its label renamed too.
    return crmChange(context, QStringLiteral("PATCH status-active-status-change"), [&] {
        context.store->update(context.accountNo, kLeadClass, lead.objectId,
                              {{QStringLiteral("isActive"), active}});
        crmWriteActivity(
            context, lead, QStringLiteral("auto_status"),
            {{QStringLiteral("payload"), QJsonObject{{QStringLiteral("isActive"), active}}}});
        return ok({{QStringLiteral("objectId"), lead.objectId}});
    });
}

Reply statusReasons(const RequestContext &context)
{
    const QString status = context.param(QStringLiteral("status"));
    // An unknown status is refused rather than answered with an empty list, so an empty list means
    // a known status for which no reasons are stored.
    if (!crmStatusKeys().contains(status))
        throw Refusal(400, texts::leadStatusUnknown());
    return okList(crRecords(context, kReasonClass, {{"status", status}}));
}

Reply updateStatus(const RequestContext &context)
{
    const Record lead = crmLead(context, context.param(QStringLiteral("id")));
    const QString status = crBodyText(context.body, "status");
    // The status is checked before the lead's state, so an unknown status gives 400 whatever state
    // the lead is in.
    if (!crmStatusKeys().contains(status))
        throw Refusal(400, texts::leadStatusUnknown());
    crmRequireOpen(lead);
    const QString reasonId = crBodyText(context.body, "reasonId");
    std::optional<Record> reason;
    if (!reasonId.isEmpty()) {
        reason = crmGet(context, kReasonClass, reasonId);
        // A reason belongs to one status. Without this test a lead could be set to "won" while
        // carrying a reason stored for "lost". A reason that does not exist gets the same answer.
        if (!reason || reason->fields.value(QStringLiteral("status")).toString() != status)
            throw Refusal(400, QStringLiteral("Durum sebebi bu duruma ait değil."));
    }
    const QString message = crBodyText(context.body, "reasonMessage").trimmed();
    // Either a reason or a long enough note is required. The text is already trimmed, so padding
    // does not help: 29 characters without a reason are refused and 30 pass. With a reason the
    // message may be short or empty and is stored as it is.
    if (!reason && message.size() < kMinStatusNote)
        throw Refusal(400, QStringLiteral("En az 30 karakterlik bir açıklama ya da bir sebep "
                                          "girilmelidir."));
    // Taken before the update because the activity records both ends of the change. A lead without
    // a stored status counts as "new".
    const QString old = lead.fields.value(QStringLiteral("status")).toString(QStringLiteral("new"));
    return crmChange(context, QStringLiteral("PATCH update-status"), [&] {
        QJsonObject changes{{QStringLiteral("status"), status},
                            {QStringLiteral("statusReasonMessage"), message}};
        // An explicit null is written when no reason was chosen. The update names only the fields
        // it changes, so leaving the key out would keep the reason of the previous status on the
        // lead.
        changes.insert(QStringLiteral("statusReason"),
                       reason ? QJsonValue(reason->objectId) : QJsonValue());
        // The name is copied next to the id, so the lead keeps the wording that applied when the
        // status was set, even if the reason record is renamed later.
        changes.insert(QStringLiteral("statusReasonName"),
                       reason ? reason->fields.value(QStringLiteral("reasonName")) : QJsonValue());
        // Closing also sets isActive, which createLead() starts as false and activeStatusChange()
        // can change afterwards. Moving from "proposal" to "won" writes isActive true and wonDate;
        // a closed status other than "won" fills lostDate. The moment is the server's clock in
        // UTC, not a date from the request.
        if (crmIsClosedStatus(status)) {
            changes.insert(QStringLiteral("isActive"), true);
            // The won and lost reports list a lead by when it closed.
            changes.insert(status == u"won" ? QStringLiteral("wonDate")
                                            : QStringLiteral("lostDate"),
                           crmMomentText(QDateTime::currentDateTimeUtc()));
        }
        // Status, reason, flag and closing date go out in a single update, so no reader finds the
        // new status beside the old reason.
        context.store->update(context.accountNo, kLeadClass, lead.objectId, changes);
        crmWriteActivity(context, lead, QStringLiteral("status_change"),
                         {{QStringLiteral("oldStatus"), old},
                          {QStringLiteral("newStatus"), status},
                          {QStringLiteral("activityDetail"), message}});
        return ok({{QStringLiteral("objectId"), lead.objectId}});
    });
}

Reply ownerCandidates(const RequestContext &context)
{
    const Record lead = crmLead(context, context.param(QStringLiteral("id")));
    QJsonArray list;
    // changeOwner() tests the chosen id against this same list, built from the same branch. If one
    // of the two gets another rule, the screen would offer people whom the change then refuses.
    for (const Record &user :
         crmOwnerCandidates(context, lead.fields.value(QStringLiteral("branchId")).toString()))
        list.append(crmPersonJson(user));
    return okList(list);
}

Reply changeOwner(const RequestContext &context)
{
    const Record lead = crmLead(context, context.param(QStringLiteral("id")));
    const QString ownerId = requireId(context.body, QStringLiteral("ownerId"),
                                      QStringLiteral("Yeni sorumlu seçilmelidir."));
    crmRequireOpen(lead);
    // The id comes from the client, so it is compared with the candidates again here, at the time
    // of the change. The loop has no early exit; once a match is found the flag stays true for the
    // rest of the list.
    bool candidate = false;
    for (const Record &user :
         crmOwnerCandidates(context, lead.fields.value(QStringLiteral("branchId")).toString()))
        candidate = candidate || user.objectId == ownerId;
    if (!candidate)
        throw Refusal(400, texts::leadOwnerNotAllowed());
    // The name has to be looked up before the update overwrites ownerId. The activity stores
    // names, not ids, so the history still reads as it did if a user is renamed.
    const QString oldOwner =
        crmUserName(context, lead.fields.value(QStringLiteral("ownerId")).toString());
    return crmChange(context, QStringLiteral("PATCH owner-degistir"), [&] {
        context.store->update(context.accountNo, kLeadClass, lead.objectId,
                              {{QStringLiteral("ownerId"), ownerId}});
        QJsonObject payload{{QStringLiteral("newOwner"), crmUserName(context, ownerId)}};
        // When no previous name was found the key is left out, so a reader of the payload must
        // treat "oldOwner" as optional.
        if (!oldOwner.isEmpty())
            payload.insert(QStringLiteral("oldOwner"), oldOwner);
        crmWriteActivity(context, lead, QStringLiteral("owner_change"),
                         {{QStringLiteral("payload"), payload}});
        return ok({{QStringLiteral("objectId"), lead.objectId}});
    });
}

Reply removeLead(const RequestContext &context)
{
    const Record lead = crmLead(context, context.param(QStringLiteral("id")));
    crmRequireOpen(lead);
    return crmChange(context, QStringLiteral("DELETE delete"), [&] {
        // Deletion only sets a flag: the lead, its activities and its tasks stay in the store.
        // Code that lists leads therefore has to test "remove" itself, as board(), profileLeads()
        // and crOpenLead() do, and representativeStatistics() still counts removed leads that were
        // closed.
        context.store->update(context.accountNo, kLeadClass, lead.objectId,
                              {{QStringLiteral("remove"), true}});
        crmWriteActivity(context, lead, QStringLiteral("lead_deleted"));
        return ok({{QStringLiteral("objectId"), lead.objectId}});
    });
}

// An interaction or a communication; a task it is logged for must be this lead's.
Reply logActivity(const RequestContext &context, const QStringList &kinds, const QString &route)
{
    const Record lead = crmLead(context, context.param(QStringLiteral("id")));
    const QString type = crBodyText(context.body, "type");
    if (!kinds.contains(type))
        throw Refusal(400, QStringLiteral("Bilinmeyen aktivite türü."));
    const QJsonValue payload = context.body.value(QStringLiteral("payload"));
    // A missing or null payload is allowed and is stored as an empty object by toObject() below.
    // An array or a text would also turn into an empty object there, losing what was sent, so
    // those are refused here.
    if (!payload.isObject() && !payload.isUndefined() && !payload.isNull())
        throw Refusal(400, QStringLiteral("Aktivite ayrıntıları geçerli değil."));
    crmRequireOpen(lead);
    const QString taskId = crBodyText(context.body, "taskId");
    std::optional<Record> task;
    if (!taskId.isEmpty()) {
        task = crmGet(context, kActionClass, taskId);
        // A task of another lead gets the same 404 as one that does not exist. Without the
        // comparison, the update below could attach this lead's activity to a different lead's
        // task.
        if (!task || task->fields.value(QStringLiteral("leadId")).toString() != lead.objectId)
            throw Refusal(404, texts::taskNotFound());
    }
    return crmChange(context, route, [&] {
        // The activity is written first because its new id is what the task receives. The note's
        // length check runs while the arguments are built, so a note that is too long is refused
        // before this write.
        const Record activity = crmWriteActivity(
            context, lead, type,
            {{QStringLiteral("payload"), payload.toObject()},
             {QStringLiteral("activityDetail"), crBodyText(context.body, "note").trimmed()}});
        // Only the link is set; the task's status stays as it was. Logging a second activity for
        // the same task replaces the id of the first.
        if (task)
            context.store->update(context.accountNo, kActionClass, task->objectId,
                                  {{QStringLiteral("activityId"), activity.objectId}});
        return ok({{QStringLiteral("objectId"), activity.objectId}});
    });
}

Reply interaction(const RequestContext &context)
{
    return logActivity(context, kInteractionKinds, QStringLiteral("POST etkilesime-gecildi"));
}

Reply communication(const RequestContext &context)
{
    return logActivity(context, kCommunicationKinds, QStringLiteral("POST iletisime-gecildi"));
}

Reply addNote(const RequestContext &context)
{
    const Record lead = crmLead(context, context.param(QStringLiteral("id")));
    // Trimmed before the empty test, so a note of spaces only is refused. A note needs text even
    // when files are attached.
    const QString text = crBodyText(context.body, "not").trimmed();
    if (text.isEmpty())
        throw Refusal(400, QStringLiteral("Not boş olamaz."));
    const QJsonArray files = optionalList(context.body, QStringLiteral("files"));
    if (files.size() > kMaxNoteFiles)
        throw Refusal(400, QStringLiteral("Bir nota en fazla 3 dosya eklenebilir."));
    // Only names the club's storage holds: a note never points at another club's file or at an
    // arbitrary address.
    for (const QJsonValue &file : files) {
        // The type is tested first because toString() would turn a number or an object into an
        // empty name and search for that. Each file costs one lookup, and the count check above
        // keeps that to three at most.
        if (!file.isString() || crmAll(context, QStringLiteral("Storage"),
                                       {{QStringLiteral("fileName"), file.toString()}})
                                    .isEmpty())
            throw Refusal(400, QStringLiteral("Eklenen dosya bulunamadı."));
    }
    crmRequireOpen(lead);
    return crmChange(context, QStringLiteral("POST not-ekle"), [&] {
        const Record activity = crmWriteActivity(
            context, lead, QStringLiteral("note"),
            {{QStringLiteral("activityDetail"), text}, {QStringLiteral("fileList"), files}});
        return ok({{QStringLiteral("objectId"), activity.objectId}});
    });
}

//! The member's open lead of the category, if any.
std::optional<Record> crOpenLead(const RequestContext &context, const QString &userId,
                                 const QString &categoryId)
{
    // Open means neither removed nor closed. The first match in store order is returned. Leads in
    // other categories are passed over, so a member may hold one open lead in each category at the
    // same time.
    for (const Record &lead : crmAll(context, kLeadClass, {{"userId", userId}})) {
        const QJsonObject &f = lead.fields;
        if (f.value(QStringLiteral("remove")).toBool(false) ||
            crmIsClosedStatus(f.value(QStringLiteral("status")).toString()))
            continue;
        if (f.value(QStringLiteral("categoryId")).toString() == categoryId)
            return lead;
    }
    return std::nullopt;
}

Reply leadPrepare(const RequestContext &context)
{
    const QString branchId = crmQuery(context, "branchId");
    const QString userId = crmQuery(context, "userId");
    const QString categoryId = crmQuery(context, "categoryId");
    QJsonObject result;
    std::optional<Record> active;
    // Without a chosen category the search is skipped. An empty categoryId would otherwise equal
    // the empty text read from a lead that has no category and report that lead as the active one.
    if (!categoryId.isEmpty())
        active = crOpenLead(context, userId, categoryId);
    // The key is present in every reply, with null when there is no open lead. The form can thus
    // warn early; createLead() repeats the check and refuses with 409.
    result.insert(QStringLiteral("aktifLead"),
                  active ? QJsonValue(crmLeadJson(context, *active)) : QJsonValue());
    QJsonArray staff;
    for (const Record &user : crmOwnerCandidates(context, branchId))
        staff.append(crmPersonJson(user));
    result.insert(QStringLiteral("staffList"), staff);
    result.insert(QStringLiteral("categories"), crRecords(context, kCategoryClass));
    result.insert(QStringLiteral("sources"), crRecords(context, kSourceClass));
    // These "actions" are task templates, and createLead() expects the id of one as "actionId". In
    // leadDetail() the same key holds the lead's own tasks, which are records of another class.
    result.insert(QStringLiteral("actions"), crRecords(context, kTemplateClass));
    return ok(result);
}

Reply createLead(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    const QString branchId = crBodyText(body, "branchId");
    if (!crmGet(context, QStringLiteral("Sube"), branchId))
        throw Refusal(400, texts::branchMissing());
    const QString userId = crBodyText(body, "userId");
    const std::optional<Record> member = crmGet(context, QStringLiteral("_User"), userId);
    if (!member)
        throw Refusal(404, texts::memberNotFound());
    const QString categoryId = crBodyText(body, "categoryId");
    if (!crmGet(context, kCategoryClass, categoryId))
        throw Refusal(400, QStringLiteral("Kategori seçilmelidir."));
    const QString ownerId = crBodyText(body, "ownerId");
    // The owner is optional. If one is named, it must be a candidate for the branch in this same
    // request, because there is no stored lead yet to take the branch from.
    if (!ownerId.isEmpty()) {
        bool candidate = false;
        for (const Record &user : crmOwnerCandidates(context, branchId))
            candidate = candidate || user.objectId == ownerId;
        if (!candidate)
            throw Refusal(400, texts::leadOwnerNotAllowed());
    }
    const QString sourceId = crBodyText(body, "sourceId");
    if (!sourceId.isEmpty() && !crmGet(context, kSourceClass, sourceId))
        throw Refusal(400, QStringLiteral("Kaynak bulunamadı."));
    const QString actionId = crBodyText(body, "actionId");
    std::optional<Record> taskTemplate;
    QDateTime due;
    // The date is read only when a template is chosen. An actionDate sent without an actionId is
    // ignored, while an actionId without a readable date is refused.
    if (!actionId.isEmpty()) {
        taskTemplate = crmGet(context, kTemplateClass, actionId);
        if (!taskTemplate)
            throw Refusal(400, texts::taskTemplateNotFound());
        due = crmParseMoment(crBodyText(body, "actionDate"));
        if (!due.isValid())
            throw Refusal(400, texts::taskDateMissing());
    }
    // Closed and removed leads do not block a new one. A member whose lead in this category was
    // lost can get another, but not while one is still "contacted".
    if (crOpenLead(context, userId, categoryId))
        throw Refusal(409, QStringLiteral("Bu üyenin bu kategoride açık bir lead'i var."));
    return crmChange(context, QStringLiteral("POST create-lead"), [&] {
        QJsonObject fields{{QStringLiteral("userId"), userId},
                           {QStringLiteral("branchId"), branchId},
                           {QStringLiteral("categoryId"), categoryId},
                           {QStringLiteral("status"), QStringLiteral("new")},
                           {QStringLiteral("isActive"), false},
                           {QStringLiteral("remove"), false},
                           {QStringLiteral("priority"), crBodyText(body, "priority")},
                           {QStringLiteral("description"), crBodyText(body, "description")},
                           {QStringLiteral("sourceDetail"), crBodyText(body, "sourceDetail")}};
        // Without an owner or a source the key is left out instead of being stored empty. The
        // readers here take a missing ownerId as an empty text, which is how the statistics
        // recognise a lead that has no owner.
        if (!ownerId.isEmpty())
            fields.insert(QStringLiteral("ownerId"), ownerId);
        if (!sourceId.isEmpty())
            fields.insert(QStringLiteral("sourceId"), sourceId);
        // Comes first among the writes, since the activities and the task all refer to the id
        // assigned here.
        const Record lead = context.store->create(context.accountNo, kLeadClass, fields);
        crmWriteActivity(context, lead, QStringLiteral("lead_created"));
        if (taskTemplate) {
            // Type and name are copied from the template onto the task, so a later change to the
            // template leaves existing tasks alone. The task's actionId points at the template,
            // not at the task itself.
            const QString type =
                taskTemplate->fields.value(QStringLiteral("actionType")).toString();
            const QString name = taskTemplate->fields.value(QStringLiteral("name")).toString();
            context.store->create(context.accountNo, kActionClass,
                                  {{QStringLiteral("leadId"), lead.objectId},
                                   {QStringLiteral("status"), QStringLiteral("pending")},
                                   {QStringLiteral("actionName"), name},
                                   {QStringLiteral("actionId"), taskTemplate->objectId},
                                   {QStringLiteral("actionType"), type},
                                   {QStringLiteral("actionDescription"),
                                    crBodyText(body, "actionDescription").trimmed()},
                                   {QStringLiteral("dueDate"), crmMomentText(due)},
                                   {QStringLiteral("createdusername"),
                                    context.caller.fields.value(QStringLiteral("nameSurname"))}});
            // Written after "lead_created", so crActivities() shows the task above the creation
            // even when both carry the same time.
            crmWriteActivity(context, lead, QStringLiteral("task_created"),
                             {{QStringLiteral("payload"),
                               QJsonObject{{QStringLiteral("taskName"), name},
                                           {QStringLiteral("dueDate"), crmMomentText(due)},
                                           {QStringLiteral("actionType"), type}}}});
        }
        return ok({{QStringLiteral("objectId"), lead.objectId}});
    });
}

Reply profileLeads(const RequestContext &context)
{
    const QString member = context.param(QStringLiteral("id"));
    QJsonArray list;
    for (const Record &lead : crmAll(context, kLeadClass, {{"userId", member}})) {
        // Only removed leads are left out; won and lost ones stay in the member's list. The
        // member's id is not looked up, so an id without leads gives an empty list and not a 404.
        if (!lead.fields.value(QStringLiteral("remove")).toBool(false))
            list.append(crmLeadJson(context, lead));
    }
    return okList(list);
}

Reply initBoard(const RequestContext &context)
{
    QJsonArray staff;
    for (const Record &user : crmOwnerCandidates(context, crmQuery(context, "branchId")))
        staff.append(crmPersonJson(user));
    return ok({{QStringLiteral("staffList"), staff},
               {QStringLiteral("categories"), crRecords(context, kCategoryClass)},
               {QStringLiteral("sources"), crRecords(context, kSourceClass)}});
}

//! Each representative's leads by status in the branches asked for: the representatives who
//! may own a lead there (none of their leads gives a row of zeros) and everyone who owns one.
//! "total" counts the leads held now; "won" and "lost" count removed leads too, since a closed
//! sale stays the representative's, so they may add up to more than the total.
Reply representativeStatistics(const RequestContext &context)
{
    // An absent filter means no restriction by branch, which is different from an empty set: with
    // an empty set every lead would be skipped below.
    const std::optional<QSet<QString>> branches =
        Guard::branchFilter(context, QStringLiteral("branchId"));
    // Fixes the columns of the reply. A lead whose status is not in this list still adds to
    // "total" but appears in no column, so a new status has to be added here as well as in
    // crmStatusKeys().
    static const QStringList statuses{QStringLiteral("new"),         QStringLiteral("contacted"),
                                      QStringLiteral("qualified"),   QStringLiteral("proposal"),
                                      QStringLiteral("negotiation"), QStringLiteral("won"),
                                      QStringLiteral("lost")};
    QStringList order;
    QHash<QString, QHash<QString, int>> counts;
    // When the filter comes down to exactly one branch, its id picks the candidates, whatever the
    // query's text says. Otherwise the query's value is used.
    const QString branchId =
        branches && branches->size() == 1 ? *branches->cbegin() : crmQuery(context, "branchId");
    for (const Record &user : crmOwnerCandidates(context, branchId)) {
        order.append(user.objectId);
        // This bare access inserts an empty tally on purpose. It gives a candidate without leads a
        // row of zeros, and it makes the contains() test below true, so the candidate is not added
        // to the order twice.
        counts[user.objectId];
    }
    for (const Record &lead : crmAll(context, kLeadClass)) {
        const QJsonObject &f = lead.fields;
        const QString owner = f.value(QStringLiteral("ownerId")).toString();
        if (owner.isEmpty() ||
            (branches && !branches->contains(f.value(QStringLiteral("branchId")).toString())))
            continue;
        const QString status = f.value(QStringLiteral("status")).toString(QStringLiteral("new"));
        const bool removed = f.value(QStringLiteral("remove")).toBool(false);
        // An owner with one "new", one "won", one removed "won" and one removed "new" gets new 1,
        // won 2 and total 2: the removed open lead stops here, and the removed sale counts only
        // under its status.
        if (removed && !crmIsClosedStatus(status))
            continue;
        // Must run before counts[owner] below, which would insert the key and make this test fail
        // for every owner. The list is needed because a QHash has no defined order: candidates
        // come first, then other owners in the order their leads appear.
        if (!counts.contains(owner))
            order.append(owner);
        QHash<QString, int> &row = counts[owner];
        row[status] += 1;
        if (!removed)
            row[QStringLiteral("total")] += 1;
    }
    QJsonArray rows;
    for (const QString &owner : std::as_const(order)) {
        // An owner whose user record is not found keeps the row, with null for name and picture,
        // so the figures still cover those leads.
        const std::optional<Record> user = crmGet(context, QStringLiteral("_User"), owner);
        QJsonObject row{{QStringLiteral("__className"), QStringLiteral("LeadTemsilciIstatistik")},
                        {QStringLiteral("objectId"), owner},
                        {QStringLiteral("nameSurname"),
                         user ? user->fields.value(QStringLiteral("nameSurname")) : QJsonValue()},
                        {QStringLiteral("avatarUrl"),
                         user ? user->fields.value(QStringLiteral("avatarUrl")) : QJsonValue()}};
        const QHash<QString, int> &tally = counts[owner];
        for (const QString &status : statuses)
            row.insert(status, tally.value(status));
        row.insert(QStringLiteral("total"), tally.value(QStringLiteral("total")));
        rows.append(row);
    }
    return okList(rows);
}

//! The lead's earliest pending task, or else its latest task, as the board's card shows it.
QJsonObject crNextAction(const QList<Record> &tasks)
{
    // Points into the caller's list, which is why the loop below goes by reference. Looping over
    // copies would leave this pointer dangling after the first pass.
    const Record *next = nullptr;
    QDateTime nextDue;
    for (const Record &task : tasks) {
        // A task without a stored status counts as pending.
        const bool pending =
            task.fields.value(QStringLiteral("status")).toString(QStringLiteral("pending")) ==
            u"pending";
        const QDateTime due = crmActionDue(task);
        // The first pending task is taken even without a date; after that only a dated task can
        // replace it, if it is earlier or the current one has no date. Pending tasks with no date,
        // day 12 and day 10 lead to day 10 in any order. Equal dates keep the first.
        if (pending && (!next || (due.isValid() && (!nextDue.isValid() || due < nextDue)))) {
            next = &task;
            nextDue = due;
        }
    }
    // Only a pending task can be chosen. If there is none the object is empty, and board() then
    // adds no "action" key to the card.
    if (!next)
        return {};
    // The task's name stands in when the description is missing or not a text; a stored empty
    // description is kept as empty. The status can be a constant because nothing but a pending
    // task gets this far.
    QJsonObject action{{QStringLiteral("actionDescription"),
                        next->fields.value(QStringLiteral("actionDescription"))
                            .toString(next->fields.value(QStringLiteral("actionName")).toString())},
                       {QStringLiteral("status"), QStringLiteral("pending")}};
    if (nextDue.isValid())
        action.insert(QStringLiteral("dueDate"), crmMomentText(nextDue));
    return action;
}

Reply board(const RequestContext &context)
{
    const QJsonObject filters{{QStringLiteral("branchId"), crmQuery(context, "branchId")},
                              {QStringLiteral("ownerId"), crmQuery(context, "ownerId")},
                              {QStringLiteral("categoryId"), crmQuery(context, "categoryId")},
                              {QStringLiteral("sourceId"), crmQuery(context, "sourceId")}};
    QJsonObject equals;
    for (auto it = filters.begin(); it != filters.end(); ++it) {
        // Filters left empty are dropped. Passed on, an empty ownerId would ask for leads whose
        // owner is an empty text instead of leads of any owner. With only branchId "b1" set, the
        // condition is just that one pair.
        if (!it.value().toString().isEmpty())
            equals.insert(it.key(), it.value());
    }
    // All tasks are read once and grouped by lead, which avoids one store query for each card.
    // Tasks keep their store order within a group, and crNextAction() relies on that order for
    // equal dates.
    QHash<QString, QList<Record>> tasksByLead;
    for (const Record &task : crmAll(context, kActionClass))
        tasksByLead[task.fields.value(QStringLiteral("leadId")).toString()].append(task);
    QJsonArray items;
    for (const Record &lead : crmAll(context, kLeadClass, equals)) {
        if (lead.fields.value(QStringLiteral("remove")).toBool(false))
            continue;
        QJsonObject json = crmLeadJson(context, lead);
        // value() gives an empty list for a lead without tasks and adds nothing to the hash.
        const QJsonObject action = crNextAction(tasksByLead.value(lead.objectId));
        if (!action.isEmpty())
            json.insert(QStringLiteral("action"), action);
        items.append(json);
    }
    QJsonArray columns;
    // The columns come from the same list updateStatus() validates against, so each status that
    // route can set has a column.
    for (const QString &status : crmStatusKeys())
        columns.append(status);
    return ok({{QStringLiteral("statusList"), columns}, {QStringLiteral("items"), items}});
}

//! A day count of the distribution's query: a whole number, or absent when `optional`.
std::optional<int> crDays(const RequestContext &context, const char *key, bool optional)
{
    const QString text = crmQuery(context, key);
    // An empty text passes only for an optional count. For a required one it goes on to toInt(),
    // which fails on it and leads to the refusal below.
    if (text.isEmpty() && optional)
        return std::nullopt;
    bool whole = false;
    const int days = text.toInt(&whole);
    // "0" and "30" pass. "2.5", "abc" and a number too large for int fail to parse, and "-1"
    // parses but is refused as negative.
    if (!whole || days < 0)
        throw Refusal(400, QStringLiteral("Gün sayısı tam sayı olmalıdır."));
    return days;
}

Reply distributionPools(const RequestContext &context)
{
    const QString branchId = context.param(QStringLiteral("branch"));
    if (!crmGet(context, QStringLiteral("Sube"), branchId))
        throw Refusal(404, texts::branchNotFound());
    // Dereferencing is valid because, with `optional` false, crDays() either returns a number or
    // throws.
    const int days = *crDays(context, "gun", false);
    const std::optional<int> passiveDays = crDays(context, "pasifGun", true);
    QHash<QString, QHash<QString, int>> figures;
    for (const Record &lead : crmAll(context, kLeadClass, {{"branchId", branchId}})) {
        if (lead.fields.value(QStringLiteral("remove")).toBool(false))
            continue;
        // Leads without an owner collect under the empty key, which no row below reads. Closed
        // leads count in the total here, but removed ones count nowhere, unlike in
        // representativeStatistics().
        QHash<QString, int> &counts =
            figures[lead.fields.value(QStringLiteral("ownerId")).toString()];
        ++counts[lead.fields.value(QStringLiteral("status")).toString(QStringLiteral("new"))];
        ++counts[QStringLiteral("total")];
    }
    QJsonArray representatives;
    for (const Record &user : crmOwnerCandidates(context, branchId)) {
        // Being allowed to own a lead is not enough for a row here; the user must also carry the
        // flag, and a missing flag counts as false. An owner who is not a candidate of this branch
        // gets no row, although representativeStatistics() would show one.
        if (!user.fields.value(QStringLiteral("isTemsilci")).toBool(false))
            continue;
        QJsonObject row{
            {QStringLiteral("__className"), user.className},
            {QStringLiteral("objectId"), user.objectId},
            {QStringLiteral("userId"), user.objectId},
            {QStringLiteral("nameSurname"), user.fields.value(QStringLiteral("nameSurname"))},
            {QStringLiteral("avatarUrl"), user.fields.value(QStringLiteral("avatarUrl"))}};
        const QHash<QString, int> counts = figures.value(user.objectId);
        for (const QString &status : crmStatusKeys())
            row.insert(status, counts.value(status));
        row.insert(QStringLiteral("total"), counts.value(QStringLiteral("total")));
        representatives.append(row);
    }
    QJsonArray pool;
    for (const Record &entry : crmAll(context, kPoolClass, {{"branchId", branchId}})) {
        const QJsonObject &f = entry.fields;
        const QString segment = f.value(QStringLiteral("segmentTipi")).toString();
        // An absent passiveDays is handed on as absent and not as 0, so crmPoolKeeps() can tell
        // "not asked for" from "zero days".
        if (!crmPoolKeeps(f, days, passiveDays))
            continue;
        const QString member = f.value(QStringLiteral("userId")).toString();
        // The objectId sent is the member's id, not that of the pool entry, so the client can pass
        // it on as the "userId" of createLead().
        pool.append(QJsonObject{{QStringLiteral("objectId"), member},
                                {QStringLiteral("nameSurname"), crmUserName(context, member)},
                                {QStringLiteral("segmentTipi"), segment}});
    }
    return ok({{QStringLiteral("temsilciler"), representatives},
               {QStringLiteral("categories"), crRecords(context, kCategoryClass)},
               {QStringLiteral("havuz"), pool}});
}

void registerCrmLeadRoutes(RouteSetup &setup)
{
    // The names after the colon in the paths below, "id", "status" and "branch", are the keys the
    // handlers pass to context.param(). Renaming one in a path means renaming it in its handler as
    // well.
    Router &routes = setup.routes;
    const QString base = QStringLiteral("crm/lead/");
    const auto allowed = [](const char *code) {
        return Guard::permission(kModule, QString::fromLatin1(code));
    };
    // The detail asks only for a staff caller, while the other routes here each name one or more
    // permissions of the module.
    routes.add("GET", base + QStringLiteral("get-info/:id"), leadDetail, Guard::staff());
    routes.add("PATCH", base + QStringLiteral("status-active-status-change/:id"),
               activeStatusChange, allowed("leadActiveStatusChange"));
    routes.add("GET", base + QStringLiteral("get-status-reasons/:status"), statusReasons,
               allowed("leadUpdateStatus"));
    routes.add("PATCH", base + QStringLiteral("update-status/:id"), updateStatus,
               allowed("leadUpdateStatus"));
    // Shares its permission with the change itself, so whoever can load the candidates can also
    // apply the choice. The status reasons and update-status are paired in the same way.
    routes.add("GET", base + QStringLiteral("owner-degisim-hazirla/:id"), ownerCandidates,
               allowed("leadOwnerChange"));
    routes.add("PATCH", base + QStringLiteral("owner-degistir/:id"), changeOwner,
               allowed("leadOwnerChange"));
    routes.add("DELETE", base + QStringLiteral("delete/:id"), removeLead, allowed("leadRemove"));
    routes.add("POST", base + QStringLiteral("etkilesime-gecildi/:id"), interaction,
               allowed("leadEtkilesim"));
    routes.add("POST", base + QStringLiteral("iletisime-gecildi/:id"), communication,
               allowed("leadIletisim"));
    routes.add("POST", base + QStringLiteral("not-ekle/:id"), addNote, allowed("leadAddNote"));
    routes.add("GET", base + QStringLiteral("lead-prepare"), leadPrepare, allowed("yeniLead"));
    // Either permission is enough, because leads are created both from the new lead form and from
    // the distribution screen. The latter gets its lists from lead-dagit-init, so lead-prepare
    // asks for "yeniLead" alone.
    routes.add(
        "POST", base + QStringLiteral("create-lead"), createLead,
        Guard::anyPermission(kModule, {QStringLiteral("yeniLead"), QStringLiteral("leadDagit")}));
    routes.add("GET", base + QStringLiteral("profile-leads/:id"), profileLeads,
               allowed("profileLeads"));
    // The lead reports read their filter lists here too.
    routes.add("GET", base + QStringLiteral("init-lead-pano"), initBoard,
               Guard::anyPermission(
                   kModule, {QStringLiteral("leadKanbanoard"), QStringLiteral("aktifLeadler"),
                             QStringLiteral("atanmamisLeadler"), QStringLiteral("gorevler"),
                             QStringLiteral("overDueGorevler"), QStringLiteral("leadPipline"),
                             QStringLiteral("yeniLeadler"), QStringLiteral("kazanilanLeadler"),
                             QStringLiteral("kaybedilenLeadler"), QStringLiteral("removedLeads")}));
    routes.add("GET", base + QStringLiteral("get-lead-pano"), board, allowed("leadKanbanoard"));
    routes.add("GET", base + QStringLiteral("lead-temsilci-istatistik"), representativeStatistics,
               allowed("leadTemsilciIstatistik"));
    routes.add("GET", base + QStringLiteral("lead-dagit-init/:branch"), distributionPools,
               allowed("leadDagit"));
}

// Nothing else here calls registerCrmLeadRoutes(); this object hands it over when it is
// constructed at program start. It stands after the kind lists, and objects of one source file are
// initialised from top to bottom, so those lists exist before it does.
const RouteFile registered{"crm_lead", &registerCrmLeadRoutes};

} // namespace
} // namespace crm
} // namespace standin
