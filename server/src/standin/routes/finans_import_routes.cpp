// Module path "finans": spreadsheet balance and wallet-credit imports.

#include "standin/route_registry.h"

namespace standin {
namespace {

void register_finans_import(RouteSetup &)
{
}

const RouteFile registered{"finans-import", &register_finans_import};

} // namespace
} // namespace standin
