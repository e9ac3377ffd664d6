// Test mode's own actions below "/__control/": the request log, injected faults, sessions made
// without a sign-in and the one-time codes kept instead of sent. Modules register the actions
// that drive their own data in their route files.

#include "standin/route_registry.h"
#include "standin/standin_server.h"

#include <QJsonArray>

namespace standin {

namespace {

Reply log(StandinServer &server, const QJsonObject &)
{
    QJsonArray entries;
    const QList<RequestLogEntry> entriesSoFar = server.requestLog();
    for (const RequestLogEntry &entry : entriesSoFar)
        entries.append(entry.toJson());
    return okList(entries);
}

Reply reset(StandinServer &server, const QJsonObject &)
{
    server.resetTestControl();
    return ok();
}

Reply inject(StandinServer &server, const QJsonObject &body)
{
    QString problem;
    const std::optional<Injection> injection = Injection::fromJson(body, &problem);
    if (!injection)
        return error(400, problem);
    server.inject(*injection);
    return ok();
}

// {"accountNo", "userId", "validForSeconds"?} → {"sessionToken"}
Reply session(StandinServer &server, const QJsonObject &body)
{
    const QString userId = body.value(QStringLiteral("userId")).toString();
    if (userId.isEmpty())
        return error(400, QStringLiteral("userId is required"));
    const QString accountNo = requireClub(server.store(), body);
    const qint64 validFor = body.value(QStringLiteral("validForSeconds")).toInteger(24 * 3600);
    return ok(QJsonObject{
        {QStringLiteral("sessionToken"), server.createSession(accountNo, userId, validFor)}});
}

Reply codes(StandinServer &server, const QJsonObject &)
{
    QJsonArray list;
    const QList<IssuedCode> issued = server.issuedCodes();
    for (const IssuedCode &code : issued)
        list.append(code.toJson());
    return okList(list);
}

void registerControlRoutes(RouteSetup &setup)
{
    setup.registerTestControlAction(QStringLiteral("log"), "GET", log);
    setup.registerTestControlAction(QStringLiteral("reset"), "POST", reset);
    setup.registerTestControlAction(QStringLiteral("inject"), "POST", inject);
    setup.registerTestControlAction(QStringLiteral("session"), "POST", session);
    setup.registerTestControlAction(QStringLiteral("codes"), "GET", codes);
}

const RouteFile registered{"control", &registerControlRoutes};

} // namespace
} // namespace standin
