// Module path "stravon-panel/staff" of the main module: the club's coaches, the choices of the
// coach's customers report.

#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/musteri_records.h"

namespace standin {

namespace {

// The coaches by name, each a "_User" record with objectId, nameSurname and the branches it
// serves; the same records the customer form offers as trainers.
Reply coachList(const RequestContext &context)
{
    return okList(musteri::staffChoices(*context.store, context.accountNo, musteri::isCoach));
}

void registerStravonPanelStaffRoutes(RouteSetup &setup)
{
    setup.routes.add("GET", QStringLiteral("stravon-panel/staff/coach-list"), coachList,
                     Guard::staff());
}

const RouteFile registered{"stravon-panel-staff", &registerStravonPanelStaffRoutes};

} // namespace
} // namespace standin
