#pragma once

namespace standin {

class Router;

//! Registers every module path's routes. A new module path adds its own file and one line here.
void registerAllRoutes(Router &router);

// One function per module path, each defined in routes/<path>_routes.cpp.
void registerRecordsRoutes(Router &router);

} // namespace standin
