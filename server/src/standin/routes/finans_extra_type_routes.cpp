// Module path "finans/extra-type": income and expense types.

#include "standin/route_registry.h"

namespace standin {
namespace {

void register_finans_extra_type(RouteSetup &)
{
}

const RouteFile registered{"finans-extra-type", &register_finans_extra_type};

} // namespace
} // namespace standin
