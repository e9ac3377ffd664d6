// Module path "crm/lead/playbook": the playbooks, a name and an HTML description each, which the
// lead detail lists ("playbooks" of "get-info").

#include "standin/body_readers.h"
#include "standin/route_registry.h"
#include "standin/routes/crm_lead_lookup_shared.h"

namespace standin {
namespace crm {
namespace {

QJsonObject playbookFields(const RequestContext &context, const Record *)
{
    const QString name = crmLookupName(context, QStringLiteral("Playbook adı boş olamaz."));
    const QString description = optionalText(context.body, QStringLiteral("description"),
                                             {.minLength = 0, .maxLength = textlimit::kDocument})
                                    .value_or(QString());
    return {{QStringLiteral("name"), name},
            {QStringLiteral("code"), QJsonValue::Null},
            {QStringLiteral("branchId"), QJsonValue::Null},
            {QStringLiteral("description"), description}};
}

void registerCrmLeadPlaybookRoutes(RouteSetup &setup)
{
    registerCrud(setup.routes,
                 crmLookupRoutes(kPlaybookClass, QStringLiteral("playbook"),
                                 QStringLiteral("leadPlaybookEdit"), {.read = playbookFields}));
}

const RouteFile registered{"crm_lead_playbook", &registerCrmLeadPlaybookRoutes};

} // namespace
} // namespace crm
} // namespace standin
