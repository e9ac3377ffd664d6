// Module path "records": read access to the generic store, for tests that look at what a
// route stored. Test mode only: the store holds what no client may read whole (locker panel
// codes, the accrual password, the trigger token, card tokens, every chat message), and no
// client call uses these routes.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"

namespace standin {

namespace {

constexpr int kDefaultLimit = 100;
constexpr int kMaxLimit = 1000;

// Classes starting with "_" (users, sessions, tenants) carry credentials or belong to the
// server; they are only reachable through routes that know what to show.
std::optional<Reply> refuseClass(const QString &className)
{
    if (!RecordStore::isValidName(className))
        return error(400, QStringLiteral("Geçersiz sınıf adı."));
    if (className.startsWith(u'_'))
        return error(403, QStringLiteral("Bu sınıfa doğrudan erişilemez."));
    return std::nullopt;
}

Reply listRecords(const RequestContext &context)
{
    const QString className = context.param(QStringLiteral("className"));
    if (auto refusal = refuseClass(className))
        return *refusal;

    const QueryPage page = queryPage(
        context.query, {.defaultLimit = kDefaultLimit, .minLimit = 1, .maxLimit = kMaxLimit});
    ListQuery query;
    query.limit = int(page.limit);
    query.skip = int(page.skip);

    QJsonArray results;
    const QList<Record> records = context.store->list(context.accountNo, className, query);
    for (const Record &record : records)
        results.append(record.toJson());
    return okList(results);
}

Reply getRecord(const RequestContext &context)
{
    const QString className = context.param(QStringLiteral("className"));
    if (auto refusal = refuseClass(className))
        return *refusal;
    const std::optional<Record> record =
        context.store->get(context.accountNo, className, context.param(QStringLiteral("objectId")));
    if (!record)
        return error(404, texts::recordNotFound());
    return ok(record->toJson());
}

void registerRecordsRoutes(RouteSetup &setup)
{
    if (!setup.testControl)
        return;
    setup.routes.add("GET", QStringLiteral("records/:className"), listRecords, Guard::session());
    setup.routes.add("GET", QStringLiteral("records/:className/:objectId"), getRecord,
                     Guard::session());
}

const RouteFile registered{"records", &registerRecordsRoutes};

} // namespace
} // namespace standin
