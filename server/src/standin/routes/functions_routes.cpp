// Server functions ("rest-functions/v2/<name>", the client's `function` with the headers
// "token", "x-parse-session-token" and "tenantid") are registered by the route file of their
// module (RouteSetup::registerFunction). Here: the two demo functions of the client's core, so
// that its handling of a function's answer and of its refusal can be seen. No page calls them,
// so they are for staff users holding a right, like every other function of a club.

#include "standin/route_registry.h"
#include "standin/router.h"

namespace standin {

namespace {

Reply ping(const RequestContext &)
{
    return ok({{QStringLiteral("pong"), true}});
}

// Fails on purpose, so that the client's handling of a refusing function can be seen.
Reply fail(const RequestContext &)
{
    return error(400, QStringLiteral("Fonksiyon isteği reddetti."));
}

void registerFunctionsRoutes(RouteSetup &setup)
{
    setup.registerFunction(QStringLiteral("ping"), ping, Guard::anyRight());
    setup.registerFunction(QStringLiteral("fail"), fail, Guard::anyRight());
}

const RouteFile registered{"functions", &registerFunctionsRoutes};

} // namespace
} // namespace standin
