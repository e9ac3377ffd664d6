// Module path "finans/currency": the club's currencies.

#include "standin/route_registry.h"

namespace standin {
namespace {

void register_finans_currency(RouteSetup &)
{
}

const RouteFile registered{"finans-currency", &register_finans_currency};

} // namespace
} // namespace standin
