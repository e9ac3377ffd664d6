// Module path "branch": the club's branch list that the client loads at every sign-in.

#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/users.h"

namespace standin {

namespace {

// A club has a handful of branches; the store's own page limit is far above that.
constexpr int kMaxBranches = 1000;

// The fixtures describe a branch with "name"; the client reads "branchName", so a branch that
// has no name of that key answers with its "name" there.
Reply listBranches(const RequestContext &context)
{
    ListQuery query;
    query.limit = kMaxBranches;
    QJsonArray results;
    const QList<Record> branches =
        context.store->list(context.accountNo, users::kBranchClass, query);
    for (const Record &branch : branches) {
        QJsonObject json = branch.toJson();
        if (!json.contains(QStringLiteral("branchName")))
            json.insert(QStringLiteral("branchName"), json.value(QStringLiteral("name")));
        results.append(json);
    }
    return okList(results);
}

void registerBranchRoutes(RouteSetup &setup)
{
    setup.routes.add("GET", QStringLiteral("branch"), listBranches, Guard::session());
}

const RouteFile registered{"branch", &registerBranchRoutes};

} // namespace
} // namespace standin
