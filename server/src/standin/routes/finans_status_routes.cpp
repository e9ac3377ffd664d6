// Module path "finans": register and bank account statuses.

#include "standin/route_registry.h"

namespace standin {
namespace {

void register_finans_durum(RouteSetup &)
{
}

const RouteFile registered{"finans-durum", &register_finans_durum};

} // namespace
} // namespace standin
