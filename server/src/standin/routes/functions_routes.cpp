// Module path "rest-functions": the server's named functions, called by the client's
// `function` with the headers "token", "x-parse-session-token" and "tenantid". The stand-in
// has a small table of demo functions.

#include "standin/route_registry.h"
#include "standin/router.h"

#include <QHash>

namespace standin {

namespace {

using ServerFunction = Reply (*)(const RequestContext &);

Reply ping(const RequestContext &)
{
    return ok({{QStringLiteral("pong"), true}});
}

// Fails on purpose, so that the client's handling of a refusing function can be seen.
Reply fail(const RequestContext &)
{
    return error(400, QStringLiteral("Fonksiyon isteği reddetti."));
}

const QHash<QString, ServerFunction> &functions()
{
    static const QHash<QString, ServerFunction> table{
        {QStringLiteral("ping"), ping},
        {QStringLiteral("fail"), fail},
    };
    return table;
}

Reply runFunction(const RequestContext &context)
{
    const ServerFunction function = functions().value(context.param(QStringLiteral("name")));
    if (!function)
        return error(404, QStringLiteral("Sunucu fonksiyonu bulunamadı."));
    return function(context);
}

void registerFunctionsRoutes(RouteSetup &setup)
{
    setup.routes.add("POST", QStringLiteral("rest-functions/v2/:name"), runFunction,
                     Guard::session());
}

const RouteFile registered{"functions", &registerFunctionsRoutes};

} // namespace
} // namespace standin
