// Module path "finans": banks, bank accounts.

#include "standin/route_registry.h"

namespace standin {
namespace {

void register_finans_banka(RouteSetup &)
{
}

const RouteFile registered{"finans-banka", &register_finans_banka};

} // namespace
} // namespace standin
