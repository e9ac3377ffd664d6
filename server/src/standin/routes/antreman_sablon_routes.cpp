// Module path "antreman/sablon": the training plan templates, custom and mobile (records of
// class "AntremanSablon", "mobile" true for the mobile list). Beside the plan-editing routes
// (antreman_plan_shared.h), the two paged lists ({"items", "totalCount"}, "skip" and "limit";
// limit 0 lists all) and the creation of a template of either list. A copy with "type" "mobile"
// goes to the mobile list, one without to the custom list. Every route needs
// "antreman-sablonDuzenle" (administrators, managers and "antreman-full" pass).

#include "standin/body_readers.h"
#include "standin/envelope.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/antreman_plan_shared.h"
#include "standin/routes/antreman_shared.h"

#include <QJsonArray>

namespace standin {
namespace {

using namespace antreman;

Reply pagedTemplates(const RequestContext &context, bool mobile)
{
    const QueryPage page = queryPage(context.query, {.defaultLimit = 30, .maxLimit = 1000});
    QJsonArray rows;
    for (const Record &plan : allRecords(*context.store, context.accountNo, kTemplateClass)) {
        if (plan.fields.value(QStringLiteral("mobile")).toBool() == mobile &&
            !plan.fields.value(QStringLiteral("remove")).toBool())
            rows.append(planReply(plan));
    }
    QJsonArray items;
    // "All" starts at the first row, whatever "skip" says.
    for (qsizetype i = page.limit == 0 ? 0 : page.begin(rows.size()); i < page.end(rows.size());
         ++i)
        items.append(rows.at(i));
    return ok(
        {{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), qint64(rows.size())}});
}

Reply createTemplate(const RequestContext &context, bool mobile)
{
    QJsonObject fields = planInfoFields(
        context.body, {QStringLiteral("hepsi"), QStringLiteral("kadin"), QStringLiteral("erkek")},
        true);
    fields.insert(QStringLiteral("mobile"), mobile);
    return ok(planReply(context.store->create(context.accountNo, kTemplateClass, fields)));
}

void registerSablonRoutes(RouteSetup &setup)
{
    const PlanKind kind{QStringLiteral("antreman/sablon/"), kTemplateClass,
                        Guard::permission(kModule, QStringLiteral("sablonDuzenle")), true};
    addPlanEditRoutes(setup.routes, kind);
    setup.routes.add(
        "GET", kind.base + QStringLiteral("ozel-antreman-planlari"),
        [](const RequestContext &c) { return pagedTemplates(c, false); }, kind.guard);
    setup.routes.add(
        "GET", kind.base + QStringLiteral("mobil-antreman-planlari"),
        [](const RequestContext &c) { return pagedTemplates(c, true); }, kind.guard);
    setup.routes.add(
        "POST", kind.base + QStringLiteral("plan-olustur"),
        [](const RequestContext &c) { return createTemplate(c, false); }, kind.guard);
    setup.routes.add(
        "POST", kind.base + QStringLiteral("mobil-plan-olustur"),
        [](const RequestContext &c) { return createTemplate(c, true); }, kind.guard);
}

const RouteFile registered{"antreman_sablon", &registerSablonRoutes};

} // namespace
} // namespace standin
