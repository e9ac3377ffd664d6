// Module path "stravon-panel/abonelik/sistem": the package catalogue.

#include "standin/route_registry.h"

namespace standin {
namespace {

void registerAbonelikSistemRoutes(RouteSetup &)
{
}

const RouteFile registered{"abonelik-sistem", &registerAbonelikSistemRoutes};

} // namespace
} // namespace standin
