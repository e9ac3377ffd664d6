#pragma once

#include "standin/code_outbox.h"
#include "standin/http_listener.h"
#include "standin/login_throttle.h"
#include "standin/password.h"
#include "standin/record_store.h"
#include "standin/router.h"
#include "standin/test_control.h"
#include "standin/worker_pool.h"
#include "standin/ws_hub.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <functional>
#include <variant>

namespace standin {

//! The stand-in application server: tenant REST routes over the record store, the "/custom/"
//! routes of the password recovery, the stored files under "/storage/", a health check and, in
//! test mode, the control routes under "/__control/".
//!
//! The listener, the WebSocket hub, the health check, the control routes and the continuations
//! of deferred routes (sign-in and password changes, with the sign-in throttle) run on the
//! server's own thread; every other request is answered on a worker thread (WorkerPool), so
//! that requests run side by side and a slow one holds no other. A request that may write
//! (any method but GET and HEAD) runs in one write transaction of its own.
class StandinServer : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        quint16 port = 0; //!< 0 picks a free port
        //! SQLite file; created when missing (mode 0600), with its folder (0700) when that is
        //! missing too.
        QString dataPath;
        QString seedDir; //!< JSON fixtures; empty seeds nothing
        //! Request log, fault injection and control routes. Honoured only on a loopback
        //! address: they let anyone who can reach the port forge sessions.
        bool testControl = false;
        //! Prints each one-time code on the console (the log), for the person at the machine;
        //! honoured only in test mode. Without it no code is shown anywhere: a code in a log
        //! lets whoever reads the log reset any password.
        bool printCodes = false;
        QHostAddress bindAddress = QHostAddress(QHostAddress::LocalHost);
        //! Header and idle time-outs, connections per address, the largest body.
        HttpLimits http;
        //! Failed sign-ins per account and per address before delays start.
        LoginLimits logins;
        //! Wrong security codes per user and per club before delays start.
        LoginLimits securityCodes;
        //! How long a WebSocket connection may stay open before its "connect" passes.
        int wsConnectTimeoutMs = 10'000;
        //! Threads that hash and check passwords.
        int passwordThreads = 2;
        //! Threads that answer requests, each with a store connection of its own; 0 takes
        //! one per core (at least two).
        int workerThreads = 0;
    };

    explicit StandinServer(Options options, QObject *parent = nullptr);
    ~StandinServer() override;

    //! Opens the store, seeds it and starts listening. Returns the bound port, or 0 with
    //! errorString() set.
    quint16 start();
    void stop();

    quint16 port() const { return m_port; }
    QString errorString() const { return m_error; }
    bool isTestControlActive() const { return m_testControlActive; }

    RecordStore &store() { return m_store; }
    //! The routes below "/api/<accountNo>/"; tests may add their own.
    Router &router() { return m_router; }
    //! The actions below "/__control/"; tests may add their own.
    ControlActions &controlActions() { return m_controlActions; }
    //! Hashes and checks passwords off the event loop; tests may hold its jobs.
    PasswordWorker &passwordWorker() { return m_passwords; }
    //! Failed sign-ins; tests may clear it.
    LoginThrottle &loginThrottle() { return m_loginThrottle; }
    //! Wrong security codes (per user and per club); tests may clear it.
    LoginThrottle &codeThrottle() { return m_codeThrottle; }
    //! For the WebSocket endpoint, which takes upgraded connections from the listener.
    HttpListener &listener() { return m_listener; }
    //! The client WebSocket "/ws-client-server".
    WsHub &wsHub() { return m_wsHub; }
    //! Pushes an "incoming" event {"module", "value"} to every accepted WebSocket connection of
    //! a tenant; returns how many received it. The same as POST "/__control/ws-push".
    int wsPush(const QString &accountNo, const QString &module, const QJsonValue &value)
    {
        return m_wsHub.push(accountNo, module, value);
    }

    // Test mode, for in-process tests. The same as the "/__control/" routes.
    QList<RequestLogEntry> requestLog() const { return m_control.log(); }
    void clearRequestLog() { m_control.clearLog(); }
    void inject(const Injection &injection) { m_control.addInjection(injection); }
    //! Clears the log, every injection, the kept one-time codes, the WebSocket test state, the
    //! failed sign-ins and the wrong security codes.
    void resetTestControl();
    //! A session token for a user of a tenant, without going through the sign-in.
    QString createSession(const QString &accountNo, const QString &userId,
                          qint64 validForSeconds = 24 * 3600);
    //! Sets flags of a club's session confirmation ("needAdminValidate", "duyuruVar",
    //! "ilkKullanimIste", "noBanner", "oldHomePage", "hideProfileConfig"; booleans). False with
    //! errorText for an unknown club, flag or value.
    bool setClubFlags(const QString &accountNo, const QJsonObject &flags,
                      QString *errorText = nullptr);
    //! One-time codes made since the last reset, oldest first (test mode only; kept in this
    //! process, so a backup instance lists its own).
    QList<IssuedCode> issuedCodes() const { return m_codeOutbox.codes(); }
    //! Where the routes send one-time codes.
    CodeOutbox &codeOutbox() { return m_codeOutbox; }
    //! The code of the request with this uuid, if this process made it.
    std::optional<IssuedCode> issuedCode(const QString &uuid) const
    {
        return m_codeOutbox.find(uuid);
    }

private:
    //! A deferred route, called on the server's thread: it starts its work there.
    using DeferredCall = std::function<QFuture<Reply>()>;
    //! A route's answer: now, or later from a deferred route.
    using Answer = std::variant<Reply, DeferredCall>;
    using Done = std::function<void(const HttpResponse &)>;

    bool prepareDataFile();
    void handle(const HttpRequest &request, HttpResponder responder);
    void answer(const HttpRequest &request, HttpResponder &responder, const HttpResponse &response,
                const QElapsedTimer &timer);
    void respond(const HttpRequest &request, Done done);
    //! On a worker thread: the answer of a request, or the deferred route to call.
    Answer work(const HttpRequest &request);
    //! On the server's thread: sends what work() gave; `route` names the request in the log
    //! of a fault.
    void deliver(Answer answer, const QString &route, const Done &done);
    Answer dispatch(const HttpRequest &request);
    Answer dispatchTenant(const HttpRequest &request, const QStringList &segments);
    Answer dispatchCustom(const HttpRequest &request, const QStringList &segments);
    Reply dispatchControl(const HttpRequest &request);
    RequestContext baseContext(const HttpRequest &request, const Router::Match &match);

    Options m_options;
    RecordStore m_store;
    Router m_router;
    Router m_customRouter;
    ControlActions m_controlActions;
    CodeOutbox m_codeOutbox;
    HttpListener m_listener;
    WsHub m_wsHub{m_store};
    LoginThrottle m_loginThrottle;
    LoginThrottle m_codeThrottle;
    // Destroyed first: it waits for the jobs that run; their answers then go nowhere.
    PasswordWorker m_passwords;
    TestControl m_control;
    // Stopped first (stop()): its threads use everything above.
    WorkerPool m_workers;
    quint16 m_port = 0;
    bool m_testControlActive = false;
    QString m_error;
};

} // namespace standin
