#pragma once

// The base of a client test against recording routes (recording_routes.h): what the cases of
// such a test used to hold each for themselves, the signed-in app and the routes it talks to,
// with the calls that send a task and hand back what went out.
//
//     class TestKasaClients : public testsupport::ClientWireTest
//     {
//         Q_OBJECT
//     private slots:
//         void init() { QVERIFY(recordCalls()); }   // every case: the admin, answered success
//         void everyOperationOnTheWire() { checkOnTheWire(operationTable()); }
//         void addBody() { QCOMPARE(sent(KasaApi().ekle("b1", "Ön")).bodyKeys, keys({...})); }
//     };
//
// A case may also start recording itself (QVERIFY(recordCalls());) among cases that run on the
// stand-in. A widget test that signs in through its own TestApp (themes, language) records the
// calls of that app with QVERIFY(recordRoutes()). The base's cleanup() ends the routes and then
// the app after every case; a test with a cleanup of its own calls stopRecording() there.

#include "core/model/rest_result.h"
#include "support/recording_routes.h"
#include "support/signed_in_app.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <memory>

namespace testsupport {

class ClientWireTest : public QObject
{
    Q_OBJECT

public:
    ClientWireTest();
    ~ClientWireTest() override;

protected:
    //! Signs `staff` in, client side only (no server), on a fresh context, and points it at new
    //! routes that answer every request with success. False when the routes cannot listen.
    [[nodiscard]] bool recordCalls(const QJsonObject &staff = Staff::admin(),
                                   const SignInAs &as = {});
    //! As recordCalls(), on the current context as the test set it up (its modules, its
    //! settings) rather than a fresh one.
    [[nodiscard]] bool recordCallsInContext(const QJsonObject &staff = Staff::admin());
    //! New routes that answer every request with success, for the app the test signed in
    //! itself (a TestApp); its context is pointed at them. False when they cannot listen.
    [[nodiscard]] bool recordRoutes();
    //! The routes go, then the app (a case going on against the stand-in calls this first).
    void stopRecording();
    //! The routes go; the app stays signed in, pointing where they listened.
    void closeRoutes();

    //! The routes of recordCalls(); only while recording.
    RecordingRoutes &routes() const { return *m_routes; }

    //! Runs the task to its end and hands back the one request it sent (see sentCall()).
    RecordedCall sent(QCoro::Task<core::RestResult> task);
    //! Each row's call against the routes, compared with its row (see testsupport's
    //! checkOnTheWire()).
    void checkOnTheWire(const QList<WireOperation> &operations);

protected slots:
    void cleanup() { stopRecording(); }

private:
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<RecordingRoutes> m_routes;
};

} // namespace testsupport
