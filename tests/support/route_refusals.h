#pragma once

#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QList>
#include <QString>
#include <QTest>

namespace testsupport {

//! A request the administrator sends (or an outside service, to a test control action) and the
//! stand-in refuses: the status and a text its "error" must contain.
struct RouteRefusal
{
    RouteRequest request;
    int status;
    QString text;
};

//! The rows of a refusals test on the rights table, each sent by the administrator (a test
//! control action without a session, as its outside service calls it) and named by its request.
inline void addRouteRefusalRows(const QList<RouteRefusal> &refusals)
{
    QList<RouteRight> rights;
    for (const RouteRefusal &refusal : refusals) {
        rights.append({refusal.request.control ? RouteCaller::nobody(QString())
                                               : RouteCaller::admin(QString()),
                       refusal.request, refusal.status});
    }
    addRouteRightsRows(rights);
}

//! Runs the current row of addRouteRefusalRows(refusals) through checkRouteRight() (the
//! status, an error text, the store unchanged), then looks for the row's text in the error.
inline void checkRouteRefusal(StandinFixture &standin, const QList<RouteRefusal> &refusals)
{
    HttpResult reply;
    standin.checkRouteRight(&reply);
    if (QTest::currentTestFailed())
        return;
    const QString row = QString::fromUtf8(QTest::currentDataTag());
    for (const RouteRefusal &refusal : refusals) {
        if (refusal.request.name != row)
            continue;
        QVERIFY2(reply.json.value(QStringLiteral("error")).toString().contains(refusal.text),
                 reply.body.constData());
        return;
    }
    QFAIL("the row is not among the refusals");
}

} // namespace testsupport
