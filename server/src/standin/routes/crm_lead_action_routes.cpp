// Module path "crm/lead/action": a lead's tasks. A task is planned with a due date, changed,
// completed or cancelled only while it is pending and its lead is open; each change writes the
// lead's "task_*" activity in the same transaction.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/crm_lead_shared.h"
#include "standin/texts.h"

#include <QJsonArray>

namespace standin {
namespace crm {
namespace {

// What a create or update body boils down to once crTaskInput has read it. A value of this type
// that reaches the callers has a valid due moment, while the description may be empty and the
// template may be absent.
struct TaskInput
{
    QString description;
    QDateTime due;
    std::optional<Record> taskTemplate;
};

// Reads and checks the body for both createAction and updateAction. It throws a 400 before either
// of them enters its write, so a bad body leaves no task and no activity behind.
TaskInput crTaskInput(const RequestContext &context)
{
    TaskInput input;
    const QJsonValue description = context.body.value(QStringLiteral("description"));
    // A missing or non-string description is not refused: it becomes the empty string, as does one
    // made of blanks alone.
    input.description = description.isString() ? description.toString().trimmed() : QString();
    const QJsonValue due = context.body.value(QStringLiteral("dueDate"));
    // A dueDate that is not a string is parsed as empty text, so the single validity check below
    // covers the absent, the wrongly typed and the unreadable date alike.
    input.due = crmParseMoment(due.isString() ? due.toString() : QString());
    if (!input.due.isValid())
        throw Refusal(400, texts::taskDateMissing());
    const QJsonValue templateId = context.body.value(QStringLiteral("actionTemplateId"));
    // An absent, non-string or empty id means a task without a template. Refusal is kept for an id
    // that was given but names no template record, so a stale choice is not silently dropped.
    if (templateId.isString() && !templateId.toString().isEmpty()) {
        input.taskTemplate = crmGet(context, kTemplateClass, templateId.toString());
        if (!input.taskTemplate)
            throw Refusal(400, texts::taskTemplateNotFound());
    }
    return input;
}

// Builds the part of a task that create and update share. The five keys are present on every call,
// so an update whose body names no template writes a null actionId and an empty name and type
// instead of leaving the earlier ones in place.
QJsonObject crTaskFields(const TaskInput &input)
{
    // Gives an empty string without a template, and also when the template's field is null: a
    // template stored with no actionType therefore yields a task whose actionType is "", not null.
    const auto tf = [&input](const char *key) {
        return input.taskTemplate ? input.taskTemplate->fields.value(QLatin1String(key)).toString()
                                  : QString();
    };
    return {{QStringLiteral("actionDescription"), input.description},
            {QStringLiteral("dueDate"), crmMomentText(input.due)},
            {QStringLiteral("actionId"),
             input.taskTemplate ? QJsonValue(input.taskTemplate->objectId) : QJsonValue()},
            {QStringLiteral("actionName"), tf("name")},
            {QStringLiteral("actionType"), tf("actionType")}};
}

// Picks the keys the activity keeps about a task; the stored actionName goes out as taskName. It
// takes plain fields, so it works on those just built for a write as well as on those of a stored
// record.
QJsonObject crTaskPayload(const QJsonObject &task)
{
    return {{QStringLiteral("taskName"), task.value(QStringLiteral("actionName"))},
            {QStringLiteral("dueDate"), task.value(QStringLiteral("dueDate"))},
            {QStringLiteral("actionType"), task.value(QStringLiteral("actionType"))}};
}

//! The pending task of the route's ":id" and its open lead.
std::pair<Record, Record> crPendingTask(const RequestContext &context)
{
    const std::optional<Record> task =
        crmGet(context, kActionClass, context.param(QStringLiteral("id")));
    if (!task)
        throw Refusal(404, texts::taskNotFound());
    // The route's id names the task, so the lead has to be reached through the task's own leadId.
    const Record lead = crmLead(context, task->fields.value(QStringLiteral("leadId")).toString());
    // The lead is checked before the task's status, so a finished task on a closed lead is
    // answered with the lead's refusal and not with the 409 below.
    crmRequireOpen(lead);
    // A task stored without a status counts as pending, the same reading taskRows uses in the
    // report routes.
    if (task->fields.value(QStringLiteral("status")).toString(QStringLiteral("pending")) !=
        u"pending")
        throw Refusal(409, QStringLiteral("Bu görev artık beklemede değil."));
    return {*task, lead};
}

Reply prepare(const RequestContext &context)
{
    // The returned lead is not used in the answer; the call is there to look the lead up before
    // the templates are listed.
    crmLead(context, context.param(QStringLiteral("id")));
    QJsonArray templates;
    for (const Record &record : crmAll(context, kTemplateClass))
        templates.append(record.toJson());
    return ok({{QStringLiteral("actionTemplates"), templates}});
}

Reply createAction(const RequestContext &context)
{
    const Record lead = crmLead(context, context.param(QStringLiteral("id")));
    const TaskInput input = crTaskInput(context);
    // Comes after the body is read, so a request with a missing date gets its 400 even when the
    // lead is closed.
    crmRequireOpen(lead);
    return crmChange(context, QStringLiteral("POST create-action"), [&] {
        QJsonObject fields = crTaskFields(input);
        // These three keys are set at creation alone. updateAction writes just what crTaskFields
        // returns, so the owner lead, the status and the creator's name stay as they were.
        fields.insert(QStringLiteral("leadId"), lead.objectId);
        fields.insert(QStringLiteral("status"), QStringLiteral("pending"));
        fields.insert(QStringLiteral("createdusername"),
                      context.caller.fields.value(QStringLiteral("nameSurname")));
        const Record task = context.store->create(context.accountNo, kActionClass, fields);
        crmWriteActivity(context, lead, QStringLiteral("task_created"),
                         {{QStringLiteral("payload"), crTaskPayload(fields)}});
        return ok({{QStringLiteral("objectId"), task.objectId}});
    });
}

Reply updateAction(const RequestContext &context)
{
    const auto [task, lead] = crPendingTask(context);
    const TaskInput input = crTaskInput(context);
    // The pending task and its open lead were settled by crPendingTask above; the block holds the
    // record change and its activity, which belong together.
    return crmChange(context, QStringLiteral("PATCH update-action"), [&] {
        const QJsonObject fields = crTaskFields(input);
        context.store->update(context.accountNo, kActionClass, task.objectId, fields);
        crmWriteActivity(context, lead, QStringLiteral("task_updated"),
                         {{QStringLiteral("payload"), crTaskPayload(fields)}});
        return ok({{QStringLiteral("objectId"), task.objectId}});
    });
}

// Ends a pending task for both completeAction and removeAction, which differ in the status, the
// activity type and the route name they pass. Since crPendingTask demands a pending task, a task
// closed once cannot be moved to the other end state here.
Reply closeAction(const RequestContext &context, const QString &status, const QString &type,
                  const QString &route)
{
    const auto [task, lead] = crPendingTask(context);
    return crmChange(context, route, [&] {
        QJsonObject changes{{QStringLiteral("status"), status}};
        // A canceled task gets no completedAt; the moment is taken in UTC when the write runs.
        if (status == u"completed")
            changes.insert(QStringLiteral("completedAt"),
                           crmMomentText(QDateTime::currentDateTimeUtc()));
        context.store->update(context.accountNo, kActionClass, task.objectId, changes);
        // The payload comes from the record as read before the update. That is still accurate,
        // because the change touches neither the name, the due date nor the type.
        crmWriteActivity(context, lead, type,
                         {{QStringLiteral("payload"), crTaskPayload(task.fields)}});
        return ok({{QStringLiteral("objectId"), task.objectId}});
    });
}

Reply completeAction(const RequestContext &context)
{
    return closeAction(context, QStringLiteral("completed"), QStringLiteral("task_completed"),
                       QStringLiteral("POST complete-action"));
}

// Despite the DELETE verb the record stays in the store with the status "canceled", so reports
// over tasks can still show it.
Reply removeAction(const RequestContext &context)
{
    return closeAction(context, QStringLiteral("canceled"), QStringLiteral("task_canceled"),
                       QStringLiteral("DELETE remove-action"));
}

void registerCrmLeadActionRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = QStringLiteral("crm/lead/action/");
    const auto allowed = [](const char *code) {
        return Guard::permission(kModule, QString::fromLatin1(code));
    };
    // Either permission opens this route, because the template list is needed by those who may
    // plan a task as well as by those who may change one.
    routes.add("GET", base + QStringLiteral("create-action-prepare/:id"), prepare,
               Guard::anyPermission(kModule, {QStringLiteral("createLeadAction"),
                                              QStringLiteral("updateLeadAction")}));
    // Here, as in the prepare route, ":id" is the lead's id; in the update, complete and remove
    // routes below it is the task's.
    routes.add("POST", base + QStringLiteral("create-action/:id"), createAction,
               allowed("createLeadAction"));
    routes.add("PATCH", base + QStringLiteral("update-action/:id"), updateAction,
               allowed("updateLeadAction"));
    routes.add("POST", base + QStringLiteral("complete-action/:id"), completeAction,
               allowed("completeLeadAction"));
    routes.add("DELETE", base + QStringLiteral("remove-action/:id"), removeAction,
               allowed("deleteLeadAction"));
}

const RouteFile registered{"crm_lead_action", &registerCrmLeadActionRoutes};

} // namespace
} // namespace crm
} // namespace standin
