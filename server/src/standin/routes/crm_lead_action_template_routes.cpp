// Module path "crm/lead/action-template": the lead action templates (the lead's task forms offer
// them), a name and one of the twelve action types each; no type is stored as null.

#include "standin/body_readers.h"
#include "standin/route_registry.h"
#include "standin/routes/crm_lead_lookup_shared.h"

namespace standin {
namespace crm {
namespace {

QJsonObject templateFields(const RequestContext &context, const Record *)
{
    const QString name = crmLookupName(context, QStringLiteral("Şablon adı boş olamaz."));
    const QJsonValue type = context.body.value(QStringLiteral("actionType"));
    QJsonValue stored = QJsonValue::Null;
    if (!type.isUndefined() && !type.isNull()) {
        stored = requireOneOf(context.body, QStringLiteral("actionType"), crmTemplateActionTypes(),
                              QStringLiteral("Geçersiz aksiyon tipi."));
    }
    return {{QStringLiteral("name"), name},
            {QStringLiteral("actionType"), stored},
            {QStringLiteral("branchId"), QJsonValue::Null}};
}

void registerCrmLeadActionTemplateRoutes(RouteSetup &setup)
{
    registerCrud(setup.routes, crmLookupRoutes(kTemplateClass, QStringLiteral("action-template"),
                                               QStringLiteral("leadActionTemplateEdit"),
                                               {.read = templateFields}));
}

const RouteFile registered{"crm_lead_action_template", &registerCrmLeadActionTemplateRoutes};

} // namespace
} // namespace crm
} // namespace standin
