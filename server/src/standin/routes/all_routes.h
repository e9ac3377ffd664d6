#pragma once

namespace standin {

class Router;

//! Registers every module path's routes. A new module path adds its own file and one line here.
void registerAllRoutes(Router &router);
//! Registers the routes under "/custom/" (no club in the address, no session).
void registerAllCustomRoutes(Router &router);

// One function per module path, each defined in routes/<path>_routes.cpp.
void registerRecordsRoutes(Router &router);
void registerSessionRoutes(Router &router);
void registerUserRoutes(Router &router);
void registerSistemRoutes(Router &router);
void registerDuyuruRoutes(Router &router);
void registerAdminRoutes(Router &router);
void registerFunctionsRoutes(Router &router);
void registerCustomRoutes(Router &router);
void registerBranchRoutes(Router &router);
void registerReportRoutes(Router &router);
void registerMusteriRoutes(Router &router);

} // namespace standin
