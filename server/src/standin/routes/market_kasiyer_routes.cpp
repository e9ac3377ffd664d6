// Routes of "market/kasiyer": the shop's cashier accounts.

#include "standin/route_registry.h"
#include "standin/router.h"

namespace standin {
namespace {

void registerMarketKasiyerRoutes(RouteSetup &setup)
{
    Q_UNUSED(setup)
}

const RouteFile registered{"market-kasiyer", &registerMarketKasiyerRoutes};

} // namespace
} // namespace standin
