#include "standin/routes/all_routes.h"

namespace standin {

void registerAllRoutes(Router &router)
{
    registerRecordsRoutes(router);
}

} // namespace standin
