// Module path "crm/lead/status-reason": the reasons a lead's status may be given for. The body's
// "name" and "statusKey" are stored as "reasonName" and "status" (what "get-status-reasons"
// reads); the answer carries the status as "statusKey" too.

#include "standin/body_readers.h"
#include "standin/route_registry.h"
#include "standin/routes/crm_lead_lookup_shared.h"

namespace standin {
namespace crm {
namespace {

QJsonObject reasonFields(const RequestContext &context, const Record *)
{
    const QString name = crmLookupName(context, QStringLiteral("Sebep adı boş olamaz."));
    const QString status =
        requireOneOf(context.body, QStringLiteral("statusKey"), crmReasonStatuses(),
                     QStringLiteral("Geçerli bir durum seçilmelidir."));
    return {{QStringLiteral("reasonName"), name},
            {QStringLiteral("status"), status},
            {QStringLiteral("branchId"), QJsonValue::Null}};
}

QJsonObject reasonJson(const RequestContext &, const Record &reason)
{
    QJsonObject json = reason.toJson();
    json.insert(QStringLiteral("statusKey"), reason.fields.value(QStringLiteral("status")));
    return json;
}

void registerCrmLeadStatusReasonRoutes(RouteSetup &setup)
{
    registerCrud(setup.routes, crmLookupRoutes(kReasonClass, QStringLiteral("status-reason"),
                                               QStringLiteral("leadStatusReasonEdit"),
                                               {.read = reasonFields, .answer = reasonJson}));
}

const RouteFile registered{"crm_lead_status_reason", &registerCrmLeadStatusReasonRoutes};

} // namespace
} // namespace crm
} // namespace standin
