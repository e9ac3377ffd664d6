/*
 * Calls the module paths' register functions on the given router, one after another, and keeps the
 * custom routes in their own function so they can be registered separately.
 */
#include "standin/routes/all_routes.h"

namespace standin {

void registerAllRoutes(Router &router)
{
    registerRecordsRoutes(router);
    registerSessionRoutes(router);
    registerUserRoutes(router);
    registerSistemRoutes(router);
    registerDuyuruRoutes(router);
    registerAdminRoutes(router);
    registerFunctionsRoutes(router);
    registerBranchRoutes(router);
    registerReportRoutes(router);
    registerMusteriRoutes(router);
}

void registerAllCustomRoutes(Router &router)
{
    registerCustomRoutes(router);
}

} // namespace standin
