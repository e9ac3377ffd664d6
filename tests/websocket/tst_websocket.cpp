// The server WebSocket against the stand-in on loopback: the connect handshake and its session
// check, keep-alive, reconnect delays, failover to the backup server, per-module delivery, and
// the log, which must never show the session token or what the server pushed.
#include "core/api/api_failover_manager.h"
#include "core/api/internet_checker.h"
#include "core/app_context.h"
#include "core/websocket/websocket_notifier.h"
#include "manual_scheduler.h"
#include "support/log_capture.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QCoroTask>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWebSocket>

using namespace core;
using namespace std::chrono_literals;
using testsupport::LogCapture;
using testsupport::SignedInApp;
using testsupport::StandinFixture;

namespace {

using Setup = std::function<void(WebSocketNotifier &, QStringList &)>;

// The account the tests act as: it is the tenant named in the handshake and the key under which
// the hub counts, pings and pushes.
const QString kDemo = StandinFixture::kDemoAccountNo;

// QJsonDocument holds only an object or an array at its top level, so a scalar is wrapped in a
// one-element array: 5 becomes "[5]" and null becomes "[null]". The number 1 and the array [1]
// therefore read the same in an expected call. Compact output has no spaces, so expected strings
// must have none either.
QString json(const QJsonValue &value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
}

// The delivery rows call this directly when an event has to lack its "module" or its "value" key.
QString incoming(const QJsonObject &data)
{
    return json(QJsonObject{{QStringLiteral("op"), QStringLiteral("incoming")},
                            {QStringLiteral("data"), data}});
}

// Both keys are written whatever the value is. A null value travels as "value":null, which the
// notifier treats differently from an absent key.
QString pushed(const QString &module, const QJsonValue &value)
{
    return incoming(
        QJsonObject{{QStringLiteral("module"), module}, {QStringLiteral("value"), value}});
}

//! A callback that appends "<name>:<value as JSON>" to the calls.
WebSocketNotifier::Callback recorder(QStringList &calls, const QString &name)
{
    // The list is captured by reference and the name by copy, so the list must still exist
    // whenever the notifier can deliver an event.
    return [&calls, name](const QJsonValue &value) { calls.append(name + u':' + json(value)); };
}

// The hub's record keeps growing across reconnects, so a count covers every channel since the last
// reset: one connect followed by one reconnect gives 2 for "connect".
int countOps(const QList<standin::WsReceived> &received, const QString &op)
{
    return int(std::count_if(received.begin(), received.end(),
                             [&op](const standin::WsReceived &entry) { return entry.op == op; }));
}

//! The machine is on a network and a local port answers the probes, so connection failures
//! count towards the failover.
class LoopbackConnectivity final : public ConnectivitySource
{
public:
    explicit LoopbackConnectivity(quint16 port)
        : m_port(port)
    {}
    QList<ConnectionKind> connectionKinds() override { return {ConnectionKind::ethernet}; }
    QList<ProbeTarget> probeTargets() override
    {
        // The address stays on this machine, so the outcome of a probe depends on whether the
        // given port is listening and not on the network the test runs in.
        return {ProbeTarget{QStringLiteral("127.0.0.1"), m_port, QStringLiteral("loopback")}};
    }

private:
    quint16 m_port;
};

// Lets an ordinary test slot use a coroutine's result. waitFor runs an event loop until the task
// has finished, so sockets and queued events are served meanwhile. The task is moved because it
// cannot be copied.
template <typename T> T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

} // namespace

// Lets addColumn and QFETCH carry a Setup in a data table. The macro specialises a Qt template, so
// it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Setup)

class TstWebSocket : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs init and cleanup around each data row as well as each plain test, so every row
    // gets a new app, clock and notifier while the server keeps running.
    void init();
    void cleanup();

    void serverChecksConnect_data();
    void serverChecksConnect();
    void connectCarriesSession_data();
    void connectCarriesSession();
    void connectTwiceOpensOneChannel();
    void keepAlive();
    void pongTimeoutReconnects();
    void reconnectDelaysGrowAndReset_data();
    void reconnectDelaysGrowAndReset();
    void disconnectStopsReconnecting();
    void failoverMovesToBackupAndBack();
    void delivery_data();
    void delivery();
    void issetListenerFollowsChatBox();
    void controlRoutesDriveTheSocket();
    void logKeepsTokenAndPayloadsOut();
    void keepAliveLeavesTheConsoleQuiet();

private:
    // One hub serves the whole run. The tests compare absolute counts, so they depend on the reset
    // in cleanup.
    standin::WsHub &hub() { return m_standin.server().wsHub(); }
    // Built from the port alone, so it can serve as the expected text when the log shows the
    // address the notifier worked out from the API URL.
    QString wsUrl(const StandinFixture &server) const
    {
        return QStringLiteral("ws://127.0.0.1:%1/ws-client-server").arg(server.port());
    }
    //! Connects the notifier and waits for the server's "connected".
    bool connectAndWait();
    //! Pushes the texts, then a marker event, and waits until the marker arrived: every text
    //! before it has been handled by then. Listeners of "all" see the marker too.
    bool deliver(const QStringList &texts);

    // Members are destroyed in reverse order, so the notifier goes first, then the clock, the app
    // and the server. Keep this order when adding members; cleanup takes them down in the same
    // sequence.
    StandinFixture m_standin;
    std::unique_ptr<SignedInApp> m_app;
    // Shared with the notifier: the notifier starts its timers on it and the test moves it
    // forward.
    std::shared_ptr<ManualScheduler> m_clock;
    std::unique_ptr<WebSocketNotifier> m_notifier;
    // The session issued for the current test. It is kept here so that a test can sign in with a
    // stale token and later return to the good one.
    QString m_token;
    // Not reset between tests, so each marker name is used once in the whole run and an old marker
    // cannot be taken for a new one.
    int m_markers = 0;
};

void TstWebSocket::initTestCase()
{
    // When a check fails in initTestCase, Qt Test runs none of the test functions, so a server
    // that cannot start gives one clear error instead of a failure in each test.
    QVERIFY2(m_standin.start(), qPrintable(m_standin.errorString()));
}

// The token comes from the signed-in app and the notifier needs the clock, which fixes the order
// here. The notifier is left unconnected, so a test can subscribe, change the session or change
// the addresses first.
void TstWebSocket::init()
{
    m_app = SignedInApp::withServer(m_standin);
    // A port that nothing listens on unless a test starts a backup there.
    AppContext::instance().backupApiUrl = QStringLiteral("http://127.0.0.1:1/api");
    m_token = m_app->token();
    m_clock = std::make_shared<ManualScheduler>();
    m_notifier = std::make_unique<WebSocketNotifier>(m_clock);
}

void TstWebSocket::cleanup()
{
    // The notifier goes before anything below runs the event loop. Its callbacks refer to lists
    // that were local to the finished test, and a late message must not reach them.
    m_notifier.reset();
    m_clock.reset();
    // The server learns of the close only through the event loop. Waiting for zero connections
    // before the reset keeps a closing channel from showing up in the next test's counts.
    QTRY_COMPARE(hub().connectionCount(), 0);
    m_standin.server().resetTestControl();
    m_app.reset();
}

bool TstWebSocket::connectAndWait()
{
    m_notifier->connect();
    // The wait is in real time, up to five seconds, while the manual clock stands still. No
    // reconnect can start meanwhile, so a refused or lost first channel gives false rather than a
    // later success.
    return QTest::qWaitFor([this] { return m_notifier->isConnected(); }, 5000);
}

bool TstWebSocket::deliver(const QStringList &texts)
{
    const QString marker = QStringLiteral("marker-%1").arg(++m_markers);
    bool seen = false;
    m_notifier->subscribe(marker, [&seen](const QJsonValue &) { seen = true; });
    for (const QString &text : texts) {
        // Exactly one channel must take the text. Zero would mean that no session is accepted, and
        // two that an old channel is still being served.
        if (hub().sendRaw(kDemo, text) != 1)
            return false;
    }
    // Messages on one WebSocket arrive in the order they were sent, which is why the marker can
    // stand for all texts before it. It is both module and value, so a listener of "all" records
    // it as all:["marker-1"], which delivery() can filter out. With no texts, this is a plain
    // round trip.
    hub().push(kDemo, marker, marker);
    const bool arrived = QTest::qWaitFor([&seen] { return seen; }, 5000);
    m_notifier->unsubscribe(marker);
    return arrived;
}

// The token is named by kind because Qt Test runs a data function before init, when the token of
// the row does not exist yet. The test turns the kind into a token.
void TstWebSocket::serverChecksConnect_data()
{
    QTest::addColumn<QString>("tenant");
    QTest::addColumn<QString>("tokenKind");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("session of the tenant") << kDemo << "valid" << true;
    QTest::newRow("unknown token") << kDemo << "unknown" << false;
    // No branch in the test matches "empty", so the token keeps its default-constructed value.
    QTest::newRow("no token") << kDemo << "empty" << false;
    QTest::newRow("expired session") << kDemo << "expired" << false;
    // Tenant and token are each usable in form; only the pairing is wrong. The row shows that the
    // server checks the session against the tenant and not just the token.
    QTest::newRow("session of another tenant") << "999999"
                                               << "valid" << false;
    QTest::newRow("no tenant") << ""
                               << "valid" << false;
}

// Speaks the protocol through a plain QWebSocket and leaves the notifier idle, so a failure here
// points at the server's checks and not at the client.
void TstWebSocket::serverChecksConnect()
{
    QFETCH(QString, tenant);
    QFETCH(QString, tokenKind);
    QFETCH(bool, accepted);

    QString token;
    if (tokenKind == u"valid")
        token = m_token;
    else if (tokenKind == u"unknown")
        token = QStringLiteral("r:00000000000000000000000000000000");
    else if (tokenKind == u"expired")
        token = m_standin.createSession(kDemo, StandinFixture::kAdminUserId, -60);

    QWebSocket client;
    QStringList ops;
    connect(&client, &QWebSocket::textMessageReceived, this, [&ops](const QString &text) {
        ops.append(QJsonDocument::fromJson(text.toUtf8()).object().value(u"op").toString());
    });
    // Set up before open(), so that a close cannot come before the spy is listening.
    QSignalSpy closed(&client, &QWebSocket::disconnected);
    client.open(QUrl(wsUrl(m_standin)));
    // A text sent before the socket is connected would not go out, so both messages wait for this
    // state.
    QTRY_COMPARE(client.state(), QAbstractSocket::ConnectedState);
    // Nothing is served before the handshake has passed.
    client.sendTextMessage(json(QJsonObject{{QStringLiteral("op"), QStringLiteral("ping")}}));
    client.sendTextMessage(json(QJsonObject{{QStringLiteral("op"), QStringLiteral("connect")},
                                            {QStringLiteral("ws-tenant-id"), tenant},
                                            {QStringLiteral("ws-aut-token"), token}}));
    if (accepted) {
        // The whole list is compared. An answer to the early ping would put "pong" before
        // "connected" and this check would never match. After the second ping the list holds one
        // pong for two pings.
        QTRY_COMPARE(ops, QStringList{QStringLiteral("connected")});
        QCOMPARE(hub().acceptedCount(kDemo), 1);
        client.sendTextMessage(json(QJsonObject{{QStringLiteral("op"), QStringLiteral("ping")}}));
        QTRY_COMPARE(ops, (QStringList{QStringLiteral("connected"), QStringLiteral("pong")}));
        client.close();
    } else {
        QTRY_COMPARE(closed.count(), 1);
        QCOMPARE(client.closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
        QCOMPARE(ops, QStringList());
        // Called without an account, so a session accepted under some other tenant would be
        // noticed too.
        QCOMPARE(hub().acceptedCount(), 0);
    }
}

void TstWebSocket::connectCarriesSession_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("validToken");

    QTest::newRow("signed in") << true << true;
    QTest::newRow("stale token") << true << false;
    // validToken has to be false here as well, because it alone decides which outcome the test
    // expects.
    QTest::newRow("nobody signed in") << false << false;
}

void TstWebSocket::connectCarriesSession()
{
    QFETCH(bool, signedIn);
    QFETCH(bool, validToken);
    if (!signedIn)
        m_app->signOut();
    else if (!validToken)
        m_app->signIn({}, {.token = QStringLiteral("r:ffffffffffffffffffffffffffffffff")});
    // Created after the sign-in changes and before connect(), so it counts only what connecting
    // causes.
    QSignalSpy changed(m_notifier.get(), &ChangeNotifier::changed);

    m_notifier->connect();
    // The channel counts as open as soon as connect() returns, with no event loop in between.
    // isConnected() turns true only once the server has answered "connected".
    QVERIFY(m_notifier->isOpen());
    // Holds for every row: the connect message goes out even when nobody is signed in, and the
    // server is the one to refuse it.
    QTRY_COMPARE(countOps(hub().received(), QStringLiteral("connect")), 1);

    if (validToken) {
        QTRY_VERIFY(m_notifier->isConnected());
        QCOMPARE(m_notifier->connectionMode(), ConnectionMode::primary);
        QCOMPARE(hub().acceptedCount(kDemo), 1);
        QCOMPARE(m_notifier->reconnectAttempts(), 0);
        QCOMPARE(changed.count(), 1); // offline → primary
        // The keep-alive starts only now.
        QCOMPARE(m_clock->runningPeriodic(), QList<std::chrono::milliseconds>{25s});
    } else {
        // The server ends the channel: a reconnect waits, the session is never confirmed.
        QTRY_COMPARE(m_notifier->reconnectAttempts(), 1);
        QVERIFY(!m_notifier->isConnected());
        QVERIFY(!m_notifier->isOpen());
        QCOMPARE(m_notifier->connectionMode(), ConnectionMode::offline);
        QCOMPARE(hub().acceptedCount(), 0);
        // The clock is never moved in this test, so the retry stays pending and the attempt count
        // cannot pass 1.
        QCOMPARE(m_clock->pendingSingleShots(), QList<std::chrono::milliseconds>{2s});
        QVERIFY(m_clock->runningPeriodic().isEmpty());
    }
}

// Covers connect() in both states: the second call comes while the channel is still opening, the
// third after the server has confirmed it.
void TstWebSocket::connectTwiceOpensOneChannel()
{
    m_notifier->connect();
    m_notifier->connect();
    QTRY_VERIFY(m_notifier->isConnected());
    m_notifier->connect();
    // A round trip with no texts. It gives a surplus channel time to reach the server before the
    // counts are checked.
    QVERIFY(deliver({}));
    QCOMPARE(hub().connectionCount(), 1);
    QCOMPARE(countOps(hub().received(), QStringLiteral("connect")), 1);

    // reConnect replaces the channel: still one at the server.
    m_notifier->reConnect();
    QTRY_COMPARE(countOps(hub().received(), QStringLiteral("connect")), 2);
    QTRY_VERIFY(m_notifier->isConnected());
    // The old channel's close may reach the server after the new one is accepted, so the count can
    // be 2 for a moment.
    QTRY_COMPARE(hub().connectionCount(), 1);
    QCOMPARE(hub().acceptedCount(kDemo), 1);
}

void TstWebSocket::keepAlive()
{
    QVERIFY(connectAndWait());
    QSignalSpy changed(m_notifier.get(), &ChangeNotifier::changed);

    // Not a moment early: a ping sent before 25 s would reach the server before this pong.
    m_clock->advance(25s - 1ms);
    QCOMPARE(hub().sendPing(kDemo), 1);
    QTRY_COMPARE(countOps(hub().received(), QStringLiteral("pong")), 1);
    QCOMPARE(countOps(hub().received(), QStringLiteral("ping")), 0);
    QCOMPARE(changed.count(), 1); // the server's ping notifies

    // advance() also fires a timer that falls due exactly at the target, so 24999 ms plus 1 ms
    // reaches the 25 s ping.
    m_clock->advance(1ms);
    QTRY_COMPARE(countOps(hub().received(), QStringLiteral("ping")), 1);
    // Looks at the timers started rather than those pending. The pong may already have come while
    // the line above ran the event loop, and the time-out would then be gone from the pending
    // list.
    QCOMPARE(m_clock->startedSingleShots(), QList<std::chrono::milliseconds>{5s});
    // The server's pong cancels the time-out.
    QTRY_VERIFY(m_clock->pendingSingleShots().isEmpty());
    QCOMPARE(changed.count(), 2);

    m_clock->advance(25s);
    QTRY_COMPARE(countOps(hub().received(), QStringLiteral("ping")), 2);
    QTRY_VERIFY(m_clock->pendingSingleShots().isEmpty());
    // The clock goes from 50 s to 60 s. That passes 55 s, when the second ping's time-out would
    // have fired, and stays short of the next ping at 75 s.
    m_clock->advance(10s);
    QVERIFY(m_notifier->isConnected());
    QCOMPARE(m_notifier->connectionMode(), ConnectionMode::primary);
}

void TstWebSocket::pongTimeoutReconnects()
{
    LogCapture log;
    QVERIFY(connectAndWait());
    // Switched off only after the connection is up. The hub still records the pings it leaves
    // unanswered, so the test can wait for one to arrive.
    hub().setAnswerPings(false);

    m_clock->advance(25s);
    QTRY_COMPARE(countOps(hub().received(), QStringLiteral("ping")), 1);
    m_clock->advance(5s - 1ms);
    QVERIFY(m_notifier->isOpen());
    QVERIFY(!log.contains(QStringLiteral("Pong timeout")));

    // Reaches 30 s in total: 25 s to the ping and 5 s for the pong. The time-out runs inside
    // advance(), so the state and the log are checked at once, without waiting.
    m_clock->advance(1ms);
    QVERIFY(log.contains(QStringLiteral("[WebSocket] ⚠️ Pong timeout! Bağlantı ölü.")));
    QVERIFY(!m_notifier->isOpen());
    QVERIFY(!m_notifier->isConnected());
    QCOMPARE(m_notifier->connectionMode(), ConnectionMode::offline);
    QVERIFY(log.contains(QStringLiteral("[WebSocket] Reconnect #1 (2s sonra) — PRIMARY")));
    // The list holds just the reconnect: the pong time-out has fired and left it.
    QCOMPARE(m_clock->pendingSingleShots(), QList<std::chrono::milliseconds>{2s});
    QVERIFY(m_clock->runningPeriodic().isEmpty());
    QTRY_COMPARE(hub().connectionCount(), 0); // the dead channel was closed, not left open

    hub().setAnswerPings(true);
    m_clock->advance(2s);
    QVERIFY(m_notifier->isOpen());
    QTRY_VERIFY(m_notifier->isConnected());
    QCOMPARE(countOps(hub().received(), QStringLiteral("connect")), 2);
    QCOMPARE(m_notifier->reconnectAttempts(), 0);
}

void TstWebSocket::reconnectDelaysGrowAndReset_data()
{
    QTest::addColumn<bool>("serverReachable");

    // The server refuses the session and ends each channel.
    QTest::newRow("session refused") << true;
    // Nothing listens: each channel fails with an error and an end, one loss all the same.
    QTest::newRow("server unreachable") << false;
}

void TstWebSocket::reconnectDelaysGrowAndReset()
{
    QFETCH(bool, serverReachable);
    LogCapture log;
    QTcpServer closedPort;
    if (serverReachable) {
        m_app->signIn({}, {.token = QStringLiteral("r:ffffffffffffffffffffffffffffffff")});
    } else {
        // Listening without a port lets the system pick a free one. The port is read into the URL
        // before close(), after which connections to it are refused.
        QVERIFY(closedPort.listen(QHostAddress::LocalHost));
        AppContext::instance().primaryApiUrl =
            QStringLiteral("http://127.0.0.1:%1/api").arg(closedPort.serverPort());
        closedPort.close();
    }

    m_notifier->connect();
    // The delay doubles from 2 s, and the fifth step would be 32 s but is held at 30 s. Seven
    // attempts show that it stays there.
    const int expected[] = {2, 4, 8, 16, 30, 30, 30};
    for (int attempt = 1; attempt <= 7; ++attempt) {
        const std::chrono::seconds delay{expected[attempt - 1]};
        QTRY_COMPARE(m_notifier->reconnectAttempts(), attempt);
        // The list must hold exactly one timer, so a loss that is reported twice may not schedule
        // two reconnects.
        QCOMPARE(m_clock->pendingSingleShots(), QList<std::chrono::milliseconds>{delay});
        QVERIFY(log.contains(QStringLiteral("[WebSocket] Reconnect #%1 (%2s sonra) — PRIMARY")
                                 .arg(attempt)
                                 .arg(delay.count())));
        // Tries both sides of the limit. For the third attempt the channel is still closed at 7999
        // ms and open again at 8000 ms.
        m_clock->advance(delay - 1ms);
        QVERIFY(!m_notifier->isOpen());
        m_clock->advance(1ms);
        QVERIFY(m_notifier->isOpen());
    }
    // The first connect and seven reconnects make eight messages. The wait also ensures that the
    // eighth channel has sent its stale token before the good one is put in place below; otherwise
    // that channel could be accepted.
    if (serverReachable)
        QTRY_COMPARE(countOps(hub().received(), QStringLiteral("connect")), 8);

    // The session becomes valid (or the server comes back): "connected" resets the sequence.
    m_app->signIn({}, {.token = m_token});
    AppContext::instance().primaryApiUrl = m_standin.apiUrl().toString();
    // The channel opened in the last pass of the loop fails as well, which makes the eighth
    // attempt. Its delay is again 30 s, and only the channel after it uses the new session and
    // address.
    QTRY_COMPARE(m_notifier->reconnectAttempts(), 8);
    m_clock->advance(30s);
    QTRY_VERIFY(m_notifier->isConnected());
    QCOMPARE(m_notifier->reconnectAttempts(), 0);

    hub().dropAll();
    QTRY_COMPARE(m_notifier->reconnectAttempts(), 1);
    // Back to 2 s rather than 30 s, which shows that the confirmed session restarted the sequence
    // of delays.
    QCOMPARE(m_clock->pendingSingleShots(), QList<std::chrono::milliseconds>{2s});
    QCOMPARE(m_notifier->connectionMode(), ConnectionMode::offline);
    QVERIFY(log.contains(QStringLiteral("[WebSocket] Bağlantı kapandı")));
}

void TstWebSocket::disconnectStopsReconnecting()
{
    QStringList calls;
    m_notifier->subscribe(QStringLiteral("chatbox"), recorder(calls, QStringLiteral("f")));
    QVERIFY(connectAndWait());

    m_notifier->disconnect();
    QCOMPARE(m_notifier->connectionMode(), ConnectionMode::offline);
    QVERIFY(!m_notifier->isOpen());
    QVERIFY(!m_notifier->shouldReconnect());
    QTRY_COMPARE(hub().connectionCount(), 0);
    QVERIFY(m_clock->pendingSingleShots().isEmpty());
    QVERIFY(m_clock->runningPeriodic().isEmpty());
    // Four times the longest reconnect delay and several keep-alive intervals, so a timer that
    // survived the disconnect would fire here.
    m_clock->advance(120s);
    QVERIFY(!m_notifier->isOpen());

    // Subscriptions outlive the disconnect.
    m_notifier->reConnect();
    QTRY_VERIFY(m_notifier->isConnected());
    QVERIFY(deliver({pushed(QStringLiteral("chatbox"), QStringLiteral("hi"))}));
    QCOMPARE(calls, QStringList{QStringLiteral("f:[\"hi\"]")});

    // After dispose nothing reopens it.
    m_notifier->dispose();
    QTRY_COMPARE(hub().connectionCount(), 0);
    m_notifier->connect();
    // No wait is needed: an accepted connect() makes isOpen() true before it returns.
    QVERIFY(!m_notifier->isOpen());
}

void TstWebSocket::failoverMovesToBackupAndBack()
{
    LogCapture log;
    auto backup = StandinFixture::backupOf(m_standin);
    QVERIFY2(backup->start(), qPrintable(backup->errorString()));
    AppContext::instance().backupApiUrl = backup->apiUrl().toString();
    standin::WsHub &backupHub = backup->server().wsHub();

    // Only listens. The system completes the connections of the probes, so nothing has to accept
    // them.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    InternetChecker::instance().setSource(
        std::make_shared<LoopbackConnectivity>(probe.serverPort()));
    auto now = std::chrono::steady_clock::now();
    // The failover manager now reads its time from this local variable. It is separate from
    // m_clock, which drives only the notifier's timers, so the test moves the two independently.
    ApiFailoverManager::instance().setClock([&now] { return now; });

    QVERIFY(connectAndWait());
    QCOMPARE(m_notifier->connectionMode(), ConnectionMode::primary);

    // One failure is not enough to switch; the second in a row moves the client to the backup.
    QCOMPARE(await(ApiFailoverManager::instance().reportFailure(true)), FailoverDecision::noAction);
    QCOMPARE(await(ApiFailoverManager::instance().reportFailure(true)),
             FailoverDecision::switchedToSlave);
    QVERIFY(log.contains(
        QStringLiteral("[WebSocket] API slave geçişi algılandı → WS reconnect (slave)")));
    QVERIFY(log.contains(QStringLiteral("[WebSocket] Slave URL: ") + wsUrl(*backup)));
    QTRY_COMPARE(backupHub.acceptedCount(kDemo), 1);
    QTRY_COMPARE(m_notifier->connectionMode(), ConnectionMode::slave);
    QVERIFY(log.contains(QStringLiteral("[WebSocket] Mod değişti: slave")));
    QTRY_COMPARE(hub().connectionCount(), 0);

    // Events now come from the backup.
    QStringList calls;
    m_notifier->subscribe(QStringLiteral("notification"), recorder(calls, QStringLiteral("n")));
    QCOMPARE(backup->server().wsPush(kDemo, QStringLiteral("notification"), 3), 1);
    QTRY_COMPARE(calls, QStringList{QStringLiteral("n:[3]")});

    // A loss on the backup reconnects to the backup.
    backupHub.dropAll();
    // The number is 1 because the change of server did not count as a failed attempt, and the
    // label shows that the retry keeps to the backup.
    QTRY_VERIFY(log.contains(QStringLiteral("[WebSocket] Reconnect #1 (2s sonra) — SLAVE")));
    m_clock->advance(2s);
    QTRY_COMPARE(backupHub.acceptedCount(kDemo), 1);
    QTRY_COMPARE(m_notifier->connectionMode(), ConnectionMode::slave);

    // Recovery: three successes after the window bring the client, and the socket, back.
    now += ApiFailoverManager::kRecoveryWindow + 1s;
    for (int i = 0; i < ApiFailoverManager::kRecoveryThreshold; ++i)
        ApiFailoverManager::instance().reportSuccess();
    QVERIFY(
        log.contains(QStringLiteral("[WebSocket] API primary'ye döndü → WS reconnect (primary)")));
    QVERIFY(log.contains(QStringLiteral("[WebSocket] Primary URL: ") + wsUrl(m_standin)));
    QTRY_COMPARE(hub().acceptedCount(kDemo), 1);
    QTRY_COMPARE(m_notifier->connectionMode(), ConnectionMode::primary);
    QTRY_COMPARE(backupHub.connectionCount(), 0);

    // Destroyed here while the backup server and the list its callback writes to still exist. Both
    // are local to this test and would be gone by the time cleanup runs.
    m_notifier.reset();
}

// Each row registers listeners through a function that takes the notifier as a parameter, because
// the notifier of the row is built only after this table. The lambdas copy the module names, which
// are local here.
void TstWebSocket::delivery_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("expected");

    const QString chat = QStringLiteral("chatbox");
    const QString turnstile = QStringLiteral("geciskontrol-update");

    // "b" is registered before "a" and "all" between them, so the expected order can come neither
    // from sorting the ids nor from treating "all" like a module. The turnstile listener must stay
    // silent.
    QTest::newRow("module listeners in registration order, then all")
        << Setup([=](WebSocketNotifier &n, QStringList &c) {
               n.subscribeWithId(QStringLiteral("b"), chat, recorder(c, QStringLiteral("b")));
               n.subscribe(QStringLiteral("all"), recorder(c, QStringLiteral("all")));
               n.subscribeWithId(QStringLiteral("a"), chat, recorder(c, QStringLiteral("a")));
               n.subscribe(turnstile, recorder(c, QStringLiteral("turnstile")));
           })
        << QStringList{pushed(chat, QJsonObject{{QStringLiteral("n"), 1}})}
        << QStringList{QStringLiteral("b:{\"n\":1}"), QStringLiteral("a:{\"n\":1}"),
                       QStringLiteral("all:{\"n\":1}")};

    QTest::newRow("subscribe replaces every listener of the module")
        << Setup([=](WebSocketNotifier &n, QStringList &c) {
               n.subscribeWithId(QStringLiteral("a"), chat, recorder(c, QStringLiteral("g")));
               n.subscribe(chat, recorder(c, QStringLiteral("f")));
           })
        << QStringList{pushed(chat, 1)} << QStringList{QStringLiteral("f:[1]")};

    // The replacement keeps the place of the listener it replaces: "a2" is registered last but is
    // still called before "b".
    QTest::newRow("subscribeWithId replaces the same id only")
        << Setup([=](WebSocketNotifier &n, QStringList &c) {
               n.subscribeWithId(QStringLiteral("a"), chat, recorder(c, QStringLiteral("a1")));
               n.subscribeWithId(QStringLiteral("b"), chat, recorder(c, QStringLiteral("b")));
               n.subscribeWithId(QStringLiteral("a"), chat, recorder(c, QStringLiteral("a2")));
           })
        << QStringList{pushed(chat, 1)}
        << QStringList{QStringLiteral("a2:[1]"), QStringLiteral("b:[1]")};

    // First means first registered. By name "chatbox" would come before "geciskontrol-update", yet
    // it is the turnstile listener that goes.
    QTest::newRow("unsubscribeWithId removes from the first module only")
        << Setup([=](WebSocketNotifier &n, QStringList &c) {
               n.subscribeWithId(QStringLiteral("x"), turnstile, recorder(c, QStringLiteral("x1")));
               n.subscribeWithId(QStringLiteral("x"), chat, recorder(c, QStringLiteral("x2")));
               n.unsubscribeWithId(QStringLiteral("x"));
           })
        << QStringList{pushed(turnstile, 1), pushed(chat, 2)}
        << QStringList{QStringLiteral("x2:[2]")};

    QTest::newRow("unsubscribe drops the module")
        << Setup([=](WebSocketNotifier &n, QStringList &c) {
               n.subscribeWithId(QStringLiteral("a"), chat, recorder(c, QStringLiteral("a")));
               n.subscribe(QStringLiteral("all"), recorder(c, QStringLiteral("all")));
               n.unsubscribe(chat);
           })
        << QStringList{pushed(chat, 1)} << QStringList{QStringLiteral("all:[1]")};

    QTest::newRow("no value gives an empty map")
        << Setup([=](WebSocketNotifier &n, QStringList &c) {
               n.subscribe(chat, recorder(c, QStringLiteral("f")));
           })
        << QStringList{incoming(QJsonObject{{QStringLiteral("module"), chat}})}
        << QStringList{QStringLiteral("f:{}")};

    QTest::newRow("a null value stays null") << Setup([=](WebSocketNotifier &n, QStringList &c) {
        n.subscribe(chat, recorder(c, QStringLiteral("f")));
    }) << QStringList{pushed(chat, QJsonValue::Null)}
                                             << QStringList{QStringLiteral("f:[null]")};

    QTest::newRow("no module reaches all and the empty key only")
        << Setup([=](WebSocketNotifier &n, QStringList &c) {
               n.subscribe(chat, recorder(c, QStringLiteral("chat")));
               n.subscribe(QString(), recorder(c, QStringLiteral("empty")));
               n.subscribe(QStringLiteral("all"), recorder(c, QStringLiteral("all")));
           })
        << QStringList{incoming(QJsonObject{{QStringLiteral("value"), 5}})}
        << QStringList{QStringLiteral("empty:[5]"), QStringLiteral("all:[5]")};

    // During event 1 the callback removes "b" and adds "c", yet "b" is still called and "c" is
    // not. Event 2 reaches "a" and "c". The callback then registers "c" again, which replaces the
    // same id, so "c" is recorded once.
    QTest::newRow("a callback's own changes apply from the next event")
        << Setup([=](WebSocketNotifier &n, QStringList &c) {
               n.subscribeWithId(QStringLiteral("a"), chat, [&n, &c, chat](const QJsonValue &v) {
                   c.append(QStringLiteral("a:") + json(v));
                   n.unsubscribeWithId(QStringLiteral("b"));
                   n.subscribeWithId(QStringLiteral("c"), chat, recorder(c, QStringLiteral("c")));
               });
               n.subscribeWithId(QStringLiteral("b"), chat, recorder(c, QStringLiteral("b")));
           })
        << QStringList{pushed(chat, 1), pushed(chat, 2)}
        << QStringList{QStringLiteral("a:[1]"), QStringLiteral("b:[1]"), QStringLiteral("a:[2]"),
                       QStringLiteral("c:[2]")};

    // Four texts fail in different ways: no JSON, an array instead of an object, "data" that is a
    // string, and an unknown op. The good event at the end shows that the connection and the
    // delivery survive them.
    QTest::newRow("malformed and unknown messages are ignored")
        << Setup([=](WebSocketNotifier &n, QStringList &c) {
               n.subscribe(QStringLiteral("all"), recorder(c, QStringLiteral("all")));
           })
        << QStringList{QStringLiteral("not json"), QStringLiteral("[1,2]"),
                       json(QJsonObject{{QStringLiteral("op"), QStringLiteral("incoming")},
                                        {QStringLiteral("data"), QStringLiteral("text")}}),
                       json(QJsonObject{{QStringLiteral("op"), QStringLiteral("other")},
                                        {QStringLiteral("data"), QJsonObject{}}}),
                       pushed(chat, 7)}
        << QStringList{QStringLiteral("all:[7]")};
}

void TstWebSocket::delivery()
{
    QFETCH(Setup, setup);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, expected);

    QStringList calls;
    // Listeners are registered before the connection exists, so every row also shows that
    // subscribing needs no open channel.
    setup(*m_notifier, calls);
    QVERIFY(connectAndWait());
    QSignalSpy changed(m_notifier.get(), &ChangeNotifier::changed);
    QVERIFY(deliver(texts));
    // Listeners of "all" have recorded the marker from deliver() too. It is removed so that the
    // rows need not know its number.
    calls.removeIf([](const QString &call) { return call.contains(u"marker-"); });
    QCOMPARE(calls, expected);
    QVERIFY(m_notifier->isConnected());
    QVERIFY(changed.count() >= 1);
}

// Needs no connection. Empty callbacks are enough, since what counts is whether the chat box has
// an entry and not what the entry does.
void TstWebSocket::issetListenerFollowsChatBox()
{
    WebSocketNotifier &n = *m_notifier;
    QVERIFY(!n.issetListener());
    n.subscribeWithId(QStringLiteral("a"), QStringLiteral("chatparentlistener"), {});
    QVERIFY(!n.issetListener());
    n.subscribeWithId(QStringLiteral("a"), QStringLiteral("chatbox"), {});
    // The first module holding "a" loses it; the chat box keeps its listener.
    n.unsubscribeWithId(QStringLiteral("a"));
    QVERIFY(n.issetListener());
    n.unsubscribeWithId(QStringLiteral("a"));
    QVERIFY(!n.issetListener()); // an emptied map counts as no listener
    n.subscribe(QStringLiteral("chatbox"), {});
    QVERIFY(n.issetListener());
    n.unsubscribe(QStringLiteral("chatbox"));
    QVERIFY(!n.issetListener());
}

void TstWebSocket::controlRoutesDriveTheSocket()
{
    QStringList calls;
    m_notifier->subscribe(QStringLiteral("all"), recorder(calls, QStringLiteral("all")));
    QVERIFY(connectAndWait());
    testsupport::StandinClient http;

    testsupport::HttpResult clients =
        http.getNow(m_standin.controlUrl(QStringLiteral("ws-clients")));
    QCOMPARE(clients.status, 200);
    QCOMPARE(clients.json.value(u"result").toObject().value(u"accepted").toInt(), 1);

    // Keys left out of the body stay out of the event.
    testsupport::HttpResult push =
        http.postNow(m_standin.controlUrl(QStringLiteral("ws-push")),
                     QJsonObject{{QStringLiteral("accountNo"), kDemo},
                                 {QStringLiteral("module"), QStringLiteral("cabinetUpdate")}});
    QCOMPARE(push.status, 200);
    QCOMPARE(push.json.value(u"result").toObject().value(u"delivered").toInt(), 1);
    // The body had no value, so the listener gets an empty map, not null, which json() would have
    // written as "[null]".
    QTRY_COMPARE(calls, QStringList{QStringLiteral("all:{}")});

    QCOMPARE(http.postNow(m_standin.controlUrl(QStringLiteral("ws-pings")),
                          QJsonObject{{QStringLiteral("answer"), false}})
                 .status,
             200);
    m_clock->advance(25s);
    QTRY_COMPARE(countOps(hub().received(), QStringLiteral("ping")), 1);
    m_clock->advance(5s);
    QVERIFY(!m_notifier->isOpen());

    QCOMPARE(http.postNow(m_standin.controlUrl(QStringLiteral("reset")), {}).status, 200);
    m_clock->advance(2s);
    QTRY_VERIFY(m_notifier->isConnected());
    QCOMPARE(http.postNow(m_standin.controlUrl(QStringLiteral("ws-drop")), {}).status, 200);
    QTRY_VERIFY(!m_notifier->isOpen());
    // The reconnect before this drop was confirmed by the server, so the delay starts at 2 s again
    // and not at 4 s.
    QCOMPARE(m_clock->pendingSingleShots(), QList<std::chrono::milliseconds>{2s});

    // Without an account the push is refused rather than sent nowhere.
    QCOMPARE(http.postNow(m_standin.controlUrl(QStringLiteral("ws-push")),
                          QJsonObject{{QStringLiteral("module"), QStringLiteral("x")}})
                 .status,
             400);
}

void TstWebSocket::logKeepsTokenAndPayloadsOut()
{
    // Off unless someone switches it on.
    QVERIFY(!lcWebSocketPayload().isDebugEnabled());
    // Both category checks come before the LogCapture below, because that changes the levels they
    // read.
    QVERIFY(lcWebSocket().isInfoEnabled());

    const QString secretText = QStringLiteral("Merhaba, kartınız 4111 ile bitiyor");
    const QString memberName = QStringLiteral("Ayşe Yılmaz");
    LogCapture log; // switches every category on, the payload one too
    QStringList calls;
    m_notifier->subscribe(QStringLiteral("chatbox"), recorder(calls, QStringLiteral("f")));

    QVERIFY(connectAndWait());
    QVERIFY(deliver(
        {pushed(QStringLiteral("chatbox"), QJsonObject{{QStringLiteral("text"), secretText},
                                                       {QStringLiteral("uye"), memberName}})}));
    // Shows that the event really arrived. Without this, a log free of the payload could simply
    // mean that nothing was delivered.
    QCOMPARE(calls.size(), 1);
    hub().sendPing(kDemo);
    QTRY_COMPARE(countOps(hub().received(), QStringLiteral("pong")), 1);

    // A refused session is retried with the token in the connect message: still not logged.
    const QString staleToken = QStringLiteral("r:0123456789abcdef0123456789abcdef");
    m_app->signIn({}, {.token = staleToken});
    m_notifier->reConnect();
    QTRY_COMPARE(m_notifier->reconnectAttempts(), 1);

    // These two lines must be present, so the search below cannot pass just because the log is
    // empty.
    QVERIFY(log.contains(QStringLiteral("[WebSocket] Mesaj: incoming (chatbox)")));
    QVERIFY(log.contains(QStringLiteral("[WebSocket] Primary URL: ") + wsUrl(m_standin)));
    const QStringList lines = log.lines();
    for (const QString &line : lines) {
        QVERIFY2(!line.contains(m_token), qPrintable(line));
        QVERIFY2(!line.contains(staleToken), qPrintable(line));
        // The key's name is searched for as well, so the connect message may not be logged even
        // with its token blanked out.
        QVERIFY2(!line.contains(u"ws-aut-token"), qPrintable(line));
        if (line.contains(secretText) || line.contains(memberName)) {
            // A captured line starts with its category, so the payload is allowed in that one
            // category and nowhere else.
            QVERIFY2(line.startsWith(u"stravon.websocket.payload: "), qPrintable(line));
        }
    }
    // The payload category does carry the event, so switching it on is worth something.
    QVERIFY(log.contains(memberName));
}

// The console printed "[WebSocket] Mesaj: pong" every few seconds with debug lines off: a line
// per message belongs to a debug category, so the default rules show none of the keep-alive.
void TstWebSocket::keepAliveLeavesTheConsoleQuiet()
{
    QVERIFY(!lcWebSocketMessages().isDebugEnabled());
    // Unlike the capture in logKeepsTokenAndPayloadsOut, this one leaves the levels as configured,
    // so it holds what the default rules let through.
    LogCapture log(LogCapture::Forward::No, LogCapture::Levels::AsConfigured);
    QVERIFY(connectAndWait());
    m_clock->advance(25s); // our ping, the server's pong
    QTRY_COMPARE(countOps(hub().received(), QStringLiteral("ping")), 1);
    // The time-out is cancelled when the pong is handled, so an empty list means that any log line
    // for that pong would already have been written.
    QTRY_VERIFY(m_clock->pendingSingleShots().isEmpty());
    QCOMPARE(hub().sendPing(kDemo), 1); // the server's ping, our pong
    QTRY_COMPARE(countOps(hub().received(), QStringLiteral("pong")), 1);
    QVERIFY(deliver({pushed(QStringLiteral("chatbox"), QJsonObject())}));

    // The connection's own states still reach the console.
    QVERIFY(log.contains(QStringLiteral("[WebSocket] Primary URL: ")));
    for (const QString &line : log.lines()) {
        QVERIFY2(!line.contains(u"Mesaj: "), qPrintable(line));
        QVERIFY2(!line.contains(u"_broadMessage"), qPrintable(line));
    }

    // Switched on, the category shows each message.
    QLoggingCategory::setFilterRules(QStringLiteral("stravon.websocket.messages.debug=true"));
    // The rules apply to the whole process. The guard clears them even when a failed check below
    // returns early, so later tests get the defaults.
    const auto rulesBack = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    QCOMPARE(hub().sendPing(kDemo), 1);
    QTRY_VERIFY(log.contains(QStringLiteral("[WebSocket] Mesaj: ping")));
}

// Runs the tests with a QCoreApplication: the sockets need its event loop, and no display is
// required.
QTEST_GUILESS_MAIN(TstWebSocket)
#include "tst_websocket.moc"
