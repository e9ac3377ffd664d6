// Test-mode actions of the client WebSocket "/ws-client-server" (ws_hub.h): pushed events, the
// server's own ping, cut connections, unanswered pings and the connection count.

#include "standin/route_registry.h"
#include "standin/standin_server.h"

namespace standin {

namespace {

// Returns the account a hub call is aimed at. It throws instead of returning an error, so push and
// ping end here before they touch the hub.
QString requireAccountNo(const QJsonObject &body)
{
    // A value that is not a JSON string also reads as empty: {"accountNo": 42} is refused just
    // like a missing key.
    const QString accountNo = body.value(QStringLiteral("accountNo")).toString();
    if (accountNo.isEmpty())
        throw Refusal(400, QStringLiteral("accountNo is required"));
    return accountNo;
}

// {"accountNo", "module"?, "value"?} → {"delivered"}
Reply push(StandinServer &server, const QJsonObject &body)
{
    const QString accountNo = requireAccountNo(body);
    // Only the keys the caller gave: tests send events without "module" or "value" too.
    QJsonObject data;
    for (const QString &key : {QStringLiteral("module"), QStringLiteral("value")}) {
        // Tests presence, not value: an explicit null is passed on as null, and with neither key
        // the event is an empty object.
        if (body.contains(key))
            data.insert(key, body.value(key));
    }
    return ok(QJsonObject{{QStringLiteral("delivered"), server.wsHub().push(accountNo, data)}});
}

// {"accountNo"} → {"delivered"}
Reply ping(StandinServer &server, const QJsonObject &body)
{
    const QString accountNo = requireAccountNo(body);
    return ok(QJsonObject{{QStringLiteral("delivered"), server.wsHub().sendPing(accountNo)}});
}

// The body is ignored: the cut is not limited to one account.
Reply drop(StandinServer &server, const QJsonObject &)
{
    server.wsHub().dropAll();
    return ok();
}

// {"answer"?} → empty reply. Only a JSON false turns answering off; a missing key, 0 or "false"
// falls back to true.
Reply answerPings(StandinServer &server, const QJsonObject &body)
{
    server.wsHub().setAnswerPings(body.value(QStringLiteral("answer")).toBool(true));
    return ok();
}

// {"accountNo"?} → {"connections", "accepted"}. Here the account is optional: without it the hub
// is asked with an empty string, and "connections" never depends on it.
Reply clients(StandinServer &server, const QJsonObject &body)
{
    const QString accountNo = body.value(QStringLiteral("accountNo")).toString();
    return ok(QJsonObject{{QStringLiteral("connections"), server.wsHub().connectionCount()},
                          {QStringLiteral("accepted"), server.wsHub().acceptedCount(accountNo)}});
}

void registerWebSocketRoutes(RouteSetup &setup)
{
    setup.registerTestControlAction(QStringLiteral("ws-push"), "POST", push);
    setup.registerTestControlAction(QStringLiteral("ws-ping"), "POST", ping);
    setup.registerTestControlAction(QStringLiteral("ws-drop"), "POST", drop);
    // One letter apart from "ws-ping": this one sets how pings are answered, that one sends a
    // ping.
    setup.registerTestControlAction(QStringLiteral("ws-pings"), "POST", answerPings);
    setup.registerTestControlAction(QStringLiteral("ws-clients"), "GET", clients);
}

const RouteFile registered{"websocket", &registerWebSocketRoutes};

} // namespace
} // namespace standin
