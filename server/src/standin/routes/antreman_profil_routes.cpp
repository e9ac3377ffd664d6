// Module path "antreman/profil": a member's training plans. Beside the plan-editing routes
// (antreman_plan_shared.h), a member's plan list, the custom templates a member plan may start
// from, and the creation of a member plan, whose days and rows are copied from the chosen
// template. Every route needs "antreman-profilAntremanProgrami" (administrators, managers and
// "antreman-full" pass). Deleted plans stay stored with "remove" true and leave the member's list.

#include "standin/body_readers.h"
#include "standin/envelope.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/antreman_plan_shared.h"
#include "standin/routes/antreman_shared.h"
#include "standin/texts.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

#include <QJsonArray>

namespace standin {
namespace {

using namespace antreman;

// Serves the member side of training plans: each handler reads records under the caller's
// accountNo, filters or checks them and answers JSON, and a failed check leaves by a thrown
// Refusal. Creating a plan gathers every checked value into one field object before anything is
// written, then stores the plan and its copied days in one transaction. The registration binds
// these handlers to the same guard that the shared editing routes receive.
const QStringList kHealthKeys{QStringLiteral("bel_rahatsiz"), QStringLiteral("diz_rahatsiz"),
                              QStringLiteral("omuz_rahatsiz"), QStringLiteral("kalp_rahatsiz"),
                              QStringLiteral("hamile")};

// Any user of the club: staff users open the same profile as members, and a trainer or
// receptionist who trains at the club has plans of their own.
Record requireMember(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("memberId"));
    // The lookup is bound to the caller's accountNo, so an id that exists only in another club
    // ends in the same 404 as an unknown one.
    const std::optional<Record> member =
        context.store->get(context.accountNo, users::kClassName, id);
    if (!member)
        throw Refusal(404, texts::memberNotFound());
    return *member;
}

Reply memberPlans(const RequestContext &context)
{
    const Record member = requireMember(context);
    QJsonArray results;
    for (const Record &plan : allRecords(*context.store, context.accountNo, kPlanClass)) {
        // A missing "remove" reads as false. createPlan does not set the key, so a new plan passes
        // this test without it.
        if (plan.fields.value(QStringLiteral("userId")).toString() == member.objectId &&
            !plan.fields.value(QStringLiteral("remove")).toBool())
            results.append(planJson(*context.store, plan));
    }
    return okList(results);
}

// The two flags tested here are the ones createPlan tests on "sablonPlanId". Change both together,
// or the list offers templates that creation then refuses.
Reply templates(const RequestContext &context)
{
    QJsonArray results;
    for (const Record &plan : allRecords(*context.store, context.accountNo, kTemplateClass)) {
        if (!plan.fields.value(QStringLiteral("mobile")).toBool() &&
            !plan.fields.value(QStringLiteral("remove")).toBool())
            results.append(planReply(plan));
    }
    return okList(results);
}

// A missing key or a value that is not text becomes an empty string, which does not parse and is
// refused like a malformed date. The result serves the comparison in createPlan only.
QDateTime requireMoment(const QJsonObject &body, const QString &key)
{
    const QDateTime moment = QDateTime::fromString(body.value(key).toString(), Qt::ISODateWithMs);
    if (!moment.isValid())
        throw Refusal(400, QStringLiteral("Başlangıç ve bitiş tarihi seçilmelidir."));
    return moment;
}

Reply createPlan(const RequestContext &context)
{
    const Record member = requireMember(context);
    const QJsonObject &body = context.body;
    QJsonObject fields =
        planInfoFields(body, {QStringLiteral("kadin"), QStringLiteral("erkek")}, true);
    fields.insert(
        QStringLiteral("yas"),
        requireInt(body, QStringLiteral("yas"),
                   {.min = 1,
                    .max = 120,
                    .refusal = QStringLiteral("Yaş 1 ile 120 arasında bir tam sayı olmalıdır.")}));
    const QDateTime start = requireMoment(body, QStringLiteral("startDate"));
    const QDateTime expiry = requireMoment(body, QStringLiteral("expiryDate"));
    // Equal moments pass, so a plan may start and expire at the same instant.
    if (start > expiry)
        throw Refusal(400, texts::startAfterEnd());
    // The dates are stored as the text that was sent, not as the parsed moments, so a zone or its
    // absence is kept as given.
    fields.insert(QStringLiteral("startDate"), body.value(QStringLiteral("startDate")));
    fields.insert(QStringLiteral("expiryDate"), body.value(QStringLiteral("expiryDate")));
    fields.insert(
        QStringLiteral("description"),
        optionalText(body, QStringLiteral("description"),
                     {.minLength = 0, .maxLength = 2000, .refusal = texts::descriptionTooLong()})
            .value_or(QString()));
    for (const QString &key : kHealthKeys)
        fields.insert(
            key, requireInt(body, key,
                            {.min = 0,
                             .max = 1,
                             .refusal = QStringLiteral("Sağlık cevapları 0 ya da 1 olmalıdır.")}));
    // An absent or null id means a plan that starts without days. Any other value is looked up,
    // and one that is not text turns into an empty id first.
    const QJsonValue templateId = body.value(QStringLiteral("sablonPlanId"));
    std::optional<Record> source;
    if (!templateId.isNull() && !templateId.isUndefined()) {
        source = context.store->get(context.accountNo, kTemplateClass, templateId.toString());
        if (!source || source->fields.value(QStringLiteral("remove")).toBool() ||
            source->fields.value(QStringLiteral("mobile")).toBool())
            throw Refusal(404, QStringLiteral("Şablon plan bulunamadı."));
        fields.insert(QStringLiteral("sablonPlanId"), source->objectId);
    }
    fields.insert(QStringLiteral("userId"), member.objectId);
    // The branch is copied at creation, and the reports filter plans by the plan's own branch. If
    // the member has none, inserting the undefined value leaves the key out.
    fields.insert(QStringLiteral("branchId"), member.fields.value(QStringLiteral("branchId")));
    // The plan must exist before copyDays can refer to its id, and the commit is reached only when
    // both steps succeeded. Without the shared transaction, a failed copy could leave a plan with
    // only some of its days.
    WriteTransaction transaction(*context.store);
    const Record plan = context.store->create(context.accountNo, kPlanClass, fields);
    if (source)
        copyDays(*context.store, context.accountNo, source->objectId, plan.objectId);
    transaction.commit();
    return ok(planReply(plan));
}

void registerProfilRoutes(RouteSetup &setup)
{
    // The last value leaves the gender optional for the editing routes, because createPlan already
    // demanded one of the two values.
    const PlanKind kind{QStringLiteral("antreman/profil/"), kPlanClass,
                        Guard::permission(kModule, QStringLiteral("profilAntremanProgrami")),
                        false};
    addPlanEditRoutes(setup.routes, kind);
    setup.routes.add("GET", kind.base + QStringLiteral("antreman-planlari/:memberId"), memberPlans,
                     kind.guard);
    setup.routes.add("GET", kind.base + QStringLiteral("sablon-planlar"), templates, kind.guard);
    setup.routes.add("POST", kind.base + QStringLiteral("plan-olustur/:memberId"), createPlan,
                     kind.guard);
}

// registerProfilRoutes is local to this file and has no direct call, so this object is the only
// way to reach it. Without it the routes above would not exist.
const RouteFile registered{"antreman_profil", &registerProfilRoutes};

} // namespace
} // namespace standin
