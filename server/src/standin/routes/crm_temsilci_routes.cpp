// Module path "crm/temsilci": the club's sales representatives ("isTemsilci"), by name.

#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/crm_lead_shared.h"

#include <QJsonArray>

namespace standin {
namespace crm {
namespace {

Reply representatives(const RequestContext &context)
{
    QJsonArray list;
    for (const Record &user : crmOwnerCandidates(context, QString())) {
        if (user.fields.value(QStringLiteral("isTemsilci")).toBool(false))
            list.append(crmPersonJson(user));
    }
    return okList(list);
}

void registerCrmTemsilciRoutes(RouteSetup &setup)
{
    setup.routes.add("GET", QStringLiteral("crm/temsilci/satis-temsilcileri"), representatives,
                     Guard::permission(kModule, QStringLiteral("satisTemsilcileri")));
}

const RouteFile registered{"crm_temsilci", &registerCrmTemsilciRoutes};

} // namespace
} // namespace crm
} // namespace standin
