/*
 * Keeps a signed-in app paired with the recording routes it talks to. The app comes first, because
 * the routes are set up for the context that is current by then, and teardown runs the other way
 * round.
 */
#include "support/client_wire_test.h"

namespace testsupport {

ClientWireTest::ClientWireTest() = default;

ClientWireTest::~ClientWireTest()
{
    stopRecording();
}

bool ClientWireTest::recordCalls(const QJsonObject &staff, const SignInAs &as)
{
    // Assigning to m_app alone would build the new app while the old one still lived.
    stopRecording();
    m_app = SignedInApp::local(staff, as);
    return recordRoutes();
}

bool ClientWireTest::recordCallsInContext(const QJsonObject &staff)
{
    stopRecording();
    m_app = std::make_unique<SignedInApp>(
        SignedInApp::Options{.staff = staff, .startServer = false, .freshContext = false});
    return recordRoutes();
}

bool ClientWireTest::recordRoutes()
{
    m_routes = std::make_unique<RecordingRoutes>();
    m_routes->answerSuccess();
    return m_routes->isListening();
}

void ClientWireTest::stopRecording()
{
    m_routes.reset();
    m_app.reset();
}

void ClientWireTest::closeRoutes()
{
    m_routes.reset();
}

RecordedCall ClientWireTest::sent(QCoro::Task<core::RestResult> task)
{
    // Dereferences m_routes, so recording must have started.
    return sentCall(*m_routes, std::move(task));
}

void ClientWireTest::checkOnTheWire(const QList<WireOperation> &operations)
{
    testsupport::checkOnTheWire(*m_routes, operations);
}

} // namespace testsupport
