#pragma once

// Shared set-up of the request-layer tests: the signed-in app (a fresh AppContext, the demo
// administrator signed in) on the stand-in with the test routes, and an internet check that
// probes a loopback listener only.

#include "core/api/api_failover_manager.h"
#include "core/api/api_request.h"
#include "core/api/internet_checker.h"
#include "core/app_context.h"
#include "support/api_test_routes.h"
#include "support/fake_connectivity.h"
#include "support/signed_in_app.h"
#include "support/standin_fixture.h"

#include <QHostAddress>
#include <QTcpServer>
#include <memory>

namespace apitest {

using testsupport::StandinFixture;

struct ApiTestEnv
{
    std::unique_ptr<StandinFixture> standin;
    std::unique_ptr<testsupport::SignedInApp> app;
    std::shared_ptr<testsupport::FakeConnectivity> connectivity =
        std::make_shared<testsupport::FakeConnectivity>();
    testsupport::FakeClock clock;
    QTcpServer probeTarget;
    QString token;

    //! Starts the stand-in once for a whole test case (seeding takes a while). Empty on
    //! success, else what went wrong.
    QString startServer()
    {
        standin = std::make_unique<StandinFixture>();
        if (!standin->start())
            return standin->errorString();
        testsupport::addApiTestRoutes(standin->server());
        if (!probeTarget.listen(QHostAddress::LocalHost, 0))
            return QStringLiteral("probe listener: ") + probeTarget.errorString();
        return QString();
    }

    //! A fresh context for one test: the stand-in as primary and backup, the administrator
    //! signed in, the internet check on a loopback probe, a fake clock; faults and log cleared.
    QString setUp()
    {
        if (!standin && !startServer().isEmpty())
            return QStringLiteral("no stand-in");
        standin->server().resetTestControl();
        app.reset();
        app = testsupport::SignedInApp::withServer(*standin);
        core::AppContext &context = core::AppContext::instance();
        context.deviceUuid = QStringLiteral("7f1c2a64-test-device");
        context.appLangCode = QStringLiteral("tr");
        token = app->token();

        connectivity = std::make_shared<testsupport::FakeConnectivity>();
        connectivity->targets = {
            {QStringLiteral("127.0.0.1"), probeTarget.serverPort(), QStringLiteral("loopback")}};
        core::InternetChecker::instance().setSource(connectivity);
        core::InternetChecker::instance().setClock(clock.function());
        core::ApiFailoverManager::instance().setClock(clock.function());
        return QString();
    }

    void tearDown() { app.reset(); }

    void stopServer()
    {
        app.reset();
        standin.reset();
        probeTarget.close();
    }
};

//! The address of a loopback port where nothing listens.
inline QString closedApiUrl()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return QStringLiteral("http://127.0.0.1:%1/api").arg(port);
}

} // namespace apitest
