#pragma once

#include "standin/router.h"
#include "standin/test_control.h"

#include <QString>
#include <QStringList>

namespace standin {

//! What a route file registers into when a server is built.
struct RouteSetup
{
    //! Below "/api/<accountNo>/".
    Router &routes;
    //! Below "/custom/": no club in the address, so public routes only.
    Router &customRoutes;
    //! Below "/__control/", in test mode only.
    ControlActions &controlActions;
    //! The server runs in test mode (test control asked for, on a loopback address): routes
    //! that only tests may reach register only then.
    bool testControl = false;

    //! A server function "POST rest-functions/v2/<name>" (what the client's `function` calls),
    //! behind its own guard. Each module registers its functions from its route file; a name
    //! nothing registers is an unknown route (404).
    void registerFunction(const QString &name, RouteHandler function, Guard guard)
    {
        routes.add("POST", QStringLiteral("rest-functions/v2/") + name, std::move(function),
                   std::move(guard));
    }

    //! A test-mode action "/__control/<name>" for `method`; see ControlActions.
    void registerTestControlAction(const QString &name, const QByteArray &method,
                                   ControlAction action)
    {
        controlActions.add(name, method, std::move(action));
    }
};

using RouteFileFunction = void (*)(RouteSetup &setup);

//! Registers a route file with every server this program builds. One per file, at namespace
//! scope, so adding a module touches no shared list:
//!
//!     static const RouteFile registered{"branch", &registerBranchRoutes};
//!
//! Servers call the files in the order of their keys, so nothing depends on link order. The
//! library is linked whole (server/CMakeLists.txt): a registrar that nothing names would
//! otherwise be left out of a static link.
class RouteFile
{
public:
    RouteFile(const char *key, RouteFileFunction function);
    RouteFile(const RouteFile &) = delete;
    RouteFile &operator=(const RouteFile &) = delete;
};

namespace routefiles {

//! Calls every registered route file, by key. Throws RouteConflict when two routes overlap
//! (Router::add) and std::logic_error when two files share a key.
void registerAll(RouteSetup &setup);
//! The keys of the registered route files, sorted.
QStringList keys();

} // namespace routefiles
} // namespace standin
