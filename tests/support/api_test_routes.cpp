/*
 * Registers handlers on the server's router that turn requests into record store calls and wrap
 * the outcome as JSON. The record routes pass the request's account number with the class name
 * from the path, so what one account creates is read back under that same account. The echo route
 * leaves the store alone and returns what the request context holds.
 */
#include "support/api_test_routes.h"

#include "standin/record_store.h"
#include "standin/router.h"
#include "standin/standin_server.h"

#include <QJsonArray>
#include <QJsonObject>

namespace testsupport {

using namespace standin;

void addApiTestRoutes(StandinServer &server)
{
    // The handlers capture nothing and take all they need from the request context, so they can
    // outlive this call.
    Router &router = server.router();
    router.add("GET", QStringLiteral("apitest/echo"), [](const RequestContext &context) {
        return ok(QJsonObject{{QStringLiteral("accountNo"), context.accountNo},
                              {QStringLiteral("userId"), context.session.userId},
                              {QStringLiteral("langCode"), context.langCode},
                              {QStringLiteral("deviceUuid"), context.deviceUuid}});
    });
    router.add("POST", QStringLiteral("apitest/records/:className"),
               [](const RequestContext &context) {
                   const Record record = context.store->create(
                       context.accountNo, context.param(QStringLiteral("className")), context.body);
                   return ok(record.toJson());
               });
    router.add("PATCH", QStringLiteral("apitest/records/:className/:objectId"),
               [](const RequestContext &context) {
                   const std::optional<Record> record = context.store->update(
                       context.accountNo, context.param(QStringLiteral("className")),
                       context.param(QStringLiteral("objectId")), context.body);
                   // An empty optional means the store had no record to merge into; it must be
                   // answered here, before the dereference below.
                   if (!record)
                       return error(404, texts::recordNotFound());
                   return ok(record->toJson());
               });
    router.add("GET", QStringLiteral("apitest/all/:className"), [](const RequestContext &context) {
        ListQuery query;
        // Reading without paging is one list call with a very high limit, not an absent one.
        query.limit = 1'000'000;
        QJsonArray results;
        const QList<Record> records = context.store->list(
            context.accountNo, context.param(QStringLiteral("className")), query);
        for (const Record &record : records)
            results.append(record.toJson());
        return okList(results);
    });
    router.add(
        "GET", QStringLiteral("apitest/count/:className"), [](const RequestContext &context) {
            // The store does the counting, so no record is turned into JSON.
            const qint64 count =
                context.store->count(context.accountNo, context.param(QStringLiteral("className")));
            return ok(QJsonObject{{QStringLiteral("count"), count}});
        });
}

} // namespace testsupport
