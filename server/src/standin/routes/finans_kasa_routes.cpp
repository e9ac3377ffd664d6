// Module path "finans": cash registers.

#include "standin/route_registry.h"

namespace standin {
namespace {

void register_finans_kasa(RouteSetup &)
{
}

const RouteFile registered{"finans-kasa", &register_finans_kasa};

} // namespace
} // namespace standin
