// Failover to the backup server and the internet check over loopback: a primary
// and a backup stand-in on one database, a fake clock for the recovery window and the status
// cache, and probes that reach loopback listeners only.

#include "api_test_env.h"
#include "support/await_within.h"
#include "support/hanging_listener.h"
#include "support/log_capture.h"

#include <QTcpSocket>
#include <QTest>

using namespace apitest;
using namespace std::chrono_literals;
using core::ApiFailoverManager;
using core::ApiRequest;
using core::FailoverEvent;
using core::InternetChecker;
using core::InternetStatus;
using testsupport::awaitWithin;
using testsupport::LogCapture;

namespace {
// QStringList::contains compares whole strings, so an expected line is one of these category
// prefixes joined to the exact message text.
const QString kFailover = QStringLiteral("stravon.failover: ");
const QString kInternet = QStringLiteral("stravon.internet: ");
} // namespace

class TstApiFailover : public QObject
{
    Q_OBJECT

private:
    ApiTestEnv m_env;
    // Built from the primary's fixture and sharing its database, so it has to be created after
    // that one has started and released before it stops.
    std::unique_ptr<StandinFixture> m_backup;
    // Renewed for each test. Nothing listens there, so a connection fails at once with a refusal
    // and no time-out has to pass.
    QString m_deadUrl;

    ApiFailoverManager &failover() { return ApiFailoverManager::instance(); }
    // Sends one GET for a fixed list and blocks until it has finished. A retry on the backup
    // happens inside that one call, so the caller sees only the final result. QVERIFY cannot be
    // used here, because it expands to a return without a value; qFatal ends the run before an
    // empty optional is read.
    core::RestResult getAll()
    {
        const auto r =
            awaitWithin(ApiRequest().get(QStringLiteral("apitest"), QStringLiteral("all/Uye")));
        if (!r)
            qFatal("request did not complete");
        return *r;
    }
    // Changes the address for requests composed from now on and leaves the manager's failure count
    // alone, which lets a test mix failures and successes.
    void usePrimary(const QString &url) { core::AppContext::instance().primaryApiUrl = url; }
    // Tests that expect zero here depend on the resetTestControl call in init, since the same
    // backup serves the whole class.
    int backupRequests() const { return int(m_backup->requestLog().size()); }
    // Two connection failures of the primary: the second switches and is retried on the backup.
    void switchToBackup()
    {
        // The dead address stays in place afterwards, so a test that goes on to a recovery has to
        // call usePrimary again first.
        usePrimary(m_deadUrl);
        QVERIFY(getAll().isConnectionError);
        // This failure is number 2 of 2. The manager switches and the same call is sent again, so
        // it returns the backup's success and leaves one request in the backup's log.
        const core::RestResult retried = getAll();
        QVERIFY(retried.success);
        QVERIFY(failover().isSlave());
    }

private slots:
    void initTestCase()
    {
        // startServer returns the text of the problem, empty when all went well; comparing it with
        // an empty string prints that text on failure.
        QCOMPARE(m_env.startServer(), QString());
        m_backup = StandinFixture::backupOf(*m_env.standin);
        QVERIFY2(m_backup->start(), qPrintable(m_backup->errorString()));
        // The retry asks the backup for the same path, so the test routes have to exist on both
        // servers.
        testsupport::addApiTestRoutes(m_backup->server());
    }
    void init()
    {
        QCOMPARE(m_env.setUp(), QString());
        m_backup->server().resetTestControl();
        // Written after setUp, so nothing that setUp puts into the context can replace it.
        core::AppContext::instance().backupApiUrl = m_backup->apiUrl().toString();
        m_deadUrl = closedApiUrl();
    }
    void cleanup() { m_env.tearDown(); }
    void cleanupTestCase()
    {
        // The backup goes first because it works on the database of the primary's fixture, which
        // stopServer then shuts down.
        m_backup.reset();
        m_env.stopServer();
    }

    void twoConnectionFailuresSwitchAndRetryOnBackup();
    void failureOnBackupIsNotRetried();
    void noNetworkInterfaceDoesNotSwitch();
    void noInternetWhenNoProbeAnswers();
    void recoveryAfterWindowAndThreeSuccesses();
    void receiveTimeoutResetsTheCount();
    void successResetsTheCount();
    void droppedPostIsNeitherCountedNorRetried();
    void internetStatusIsCached();
    void probesTimeOutAfterFourSeconds();
    void refusedProbesFailAtOnce_data();
    void refusedProbesFailAtOnce();
    void listenersInOrderAndRemovable();
    void stateEndsWithTheContext();
};

// Follows one switch from end to end. Failure 1 goes back to the caller, failure 2 switches and is
// answered by the backup, and the record written through the primary shows that both servers read
// the same data.
void TstApiFailover::twoConnectionFailuresSwitchAndRetryOnBackup()
{
    // A record written through the primary; the backup shares its database.
    const auto created =
        awaitWithin(ApiRequest().post(QStringLiteral("apitest"), QStringLiteral("records/Uye"),
                                      QJsonObject{{"adi", "Paylaşılan"}}));
    QVERIFY(created && created->success);
    const QString id = created->resultObject->objectId();

    QList<FailoverEvent> events;
    // Registered before the first failure, so an event sent too early would show up as an extra
    // entry in the list.
    failover().addListener([&events](FailoverEvent event) { events.append(event); });
    LogCapture logs;
    usePrimary(m_deadUrl);

    const core::RestResult first = getAll();
    QVERIFY(!first.success);
    QVERIFY(first.isConnectionError);
    // Zero stands for no HTTP answer at all.
    QCOMPARE(first.statusCode, 0);
    QVERIFY(!first.message.value_or(QString()).isEmpty());
    QCOMPARE(failover().failureCount(), 1);
    QVERIFY(!failover().isSlave());
    // One failure is below the limit of 2, so nothing has been sent to the backup yet.
    QCOMPARE(backupRequests(), 0);

    const core::RestResult second = getAll();
    QVERIFY(second.success);
    QCOMPARE(second.statusCode, 200);
    QVERIFY(!second.isConnectionError);
    bool found = false;
    // Looks for the id instead of comparing the list's size, so other records in the shared
    // database do no harm.
    for (const core::ServerRecord &record : second.items)
        found = found || record.objectId() == id;
    QVERIFY2(found, "the backup answers from the shared database");
    QVERIFY(failover().isSlave());
    // The switch uses up the count: it went 0, 1, 2 and is back at 0.
    QCOMPARE(failover().failureCount(), 0);
    QCOMPARE(backupRequests(), 1);
    QCOMPARE(m_backup->requestLog().first().path, QStringLiteral("/api/100200/apitest/all/Uye"));
    QCOMPARE(events, QList<FailoverEvent>{FailoverEvent::switchedToSlave});

    const QStringList lines = logs.lines();
    QVERIFY(lines.contains(kFailover + "[ApiFailover] 🔴 Bağlantı hatası #1 / 2 (internet var)"));
    QVERIFY(lines.contains(kFailover + "[ApiFailover] 🔴 Bağlantı hatası #2 / 2 (internet var)"));
    QVERIFY(lines.contains(kFailover + "[ApiFailover] 🔀 PRIMARY → SLAVE geçişi. Recovery "
                                       "0:05:00.000000 sonra denenecek."));
    QVERIFY(lines.contains(kFailover + "[Failover] Slave'e geçildi, istek yeniden deneniyor..."));
    QVERIFY(lines.contains(kInternet + "[InternetChecker] ✅ loopback"));
    QVERIFY(
        lines.contains(kInternet + "[InternetChecker] Durum: InternetStatus.connected (native)"));

    // Calls composed after the switch go to the backup directly.
    QVERIFY(getAll().success);
    // One request from the retry and one from this call, with no new attempt on the dead primary
    // counted in between.
    QCOMPARE(backupRequests(), 2);
}

// While the backup is in use there is no third address to turn to, so a connection failure goes
// straight to the caller and the state stays as it was.
void TstApiFailover::failureOnBackupIsNotRetried()
{
    switchToBackup();
    const int before = backupRequests();
    // Only the address changes. The backup fixture keeps running, so a request that still reached
    // it would raise its log above the earlier count.
    core::AppContext::instance().backupApiUrl = closedApiUrl();

    LogCapture logs;
    const core::RestResult r = getAll();
    QVERIFY(!r.success);
    QVERIFY(r.isConnectionError);
    QCOMPARE(r.message.value_or(QString()), QStringLiteral("Connection refused"));
    QVERIFY(failover().isSlave());
    QCOMPARE(backupRequests(), before);
    QVERIFY(logs.lines().contains(
        kFailover +
        "[ApiFailover] ⚠️  Slave'de de bağlantı hatası — her iki hat sorunlu olabilir."));
    QVERIFY(!logs.contains(QStringLiteral("Slave'e geçildi")));
}

void TstApiFailover::noNetworkInterfaceDoesNotSwitch()
{
    // Neither of these two kinds counts as a network interface, so the check ends before a probe
    // is sent.
    m_env.connectivity->kinds = {core::ConnectionKind::vpn, core::ConnectionKind::bluetooth};
    usePrimary(m_deadUrl);
    LogCapture logs;

    // Two rounds, because two counted failures would be enough to switch.
    for (int i = 0; i < 2; ++i) {
        const core::RestResult r = getAll();
        QVERIFY(!r.success);
        QVERIFY(r.isConnectionError);
        // The caller gets this text in place of the socket's own error, while isConnectionError
        // stays true.
        QCOMPARE(r.message.value_or(QString()),
                 QStringLiteral("İnternet bağlantınızı kontrol edin."));
        QCOMPARE(failover().failureCount(), 0);
        QVERIFY(!failover().isSlave());
    }
    QCOMPARE(backupRequests(), 0);
    // The second failure used the cached status: the platform was asked once.
    QCOMPARE(InternetChecker::instance().platformCheckCount(), 1);
    QCOMPARE(m_env.connectivity->kindQueries, 1);
    QVERIFY(logs.lines().contains(
        kFailover + "[ApiFailover] 📵 İnternet yok (noNetworkInterface) — failover yapılmıyor."));
    QVERIFY(logs.lines().contains(
        kInternet + "[InternetChecker] Durum: InternetStatus.noNetworkInterface (native)"));
    // Neither a success line nor a failure line of a probe may appear, which shows that no probe
    // ran.
    QVERIFY(!logs.contains(QStringLiteral("[InternetChecker] ✅")));
    QVERIFY(!logs.contains(QStringLiteral("[InternetChecker] ❌")));
}

void TstApiFailover::noInternetWhenNoProbeAnswers()
{
    // Removes the default targets, among them the loopback listener that would answer and turn the
    // status into connected.
    m_env.connectivity->targets.clear();
    for (int i = 1; i <= 4; ++i) {
        // closedApiUrl gives a full address; only its port is needed for a probe target.
        const QUrl dead(closedApiUrl());
        m_env.connectivity->targets.append(
            {QStringLiteral("127.0.0.1"), quint16(dead.port()), QStringLiteral("ölü %1").arg(i)});
    }
    usePrimary(m_deadUrl);
    LogCapture logs;
    const core::RestResult r = getAll();
    QCOMPARE(r.message.value_or(QString()), QStringLiteral("İnternet bağlantınızı kontrol edin."));
    QVERIFY(r.isConnectionError);
    // The interface kinds are untouched here, so the check gets as far as the probes and ends in
    // noInternet, not in noNetworkInterface.
    QCOMPARE(InternetChecker::instance().lastStatus(), InternetStatus::noInternet);
    for (int i = 1; i <= 4; ++i)
        QVERIFY(
            logs.lines().contains(kInternet + QStringLiteral("[InternetChecker] ❌ ölü %1").arg(i)));
    QVERIFY(logs.lines().contains(
        kFailover + "[ApiFailover] 📵 İnternet yok (noInternet) — failover yapılmıyor."));
}

// Recovery counts successful calls on the backup, not trials of the primary. Timeline on the fake
// clock: successes at 0 s and 299 s are ignored, and those at 300 s count 1, 2, 3, with the third
// switching back.
void TstApiFailover::recoveryAfterWindowAndThreeSuccesses()
{
    QList<FailoverEvent> events;
    failover().addListener([&events](FailoverEvent event) { events.append(event); });
    switchToBackup();
    // The primary has to be reachable again before the switch back, since the last call of the
    // test goes there.
    usePrimary(m_env.standin->apiUrl().toString());

    // Successes within the first five minutes count for nothing.
    QVERIFY(getAll().success);
    m_env.clock.advance(299s);
    QVERIFY(getAll().success);
    QCOMPARE(failover().recoveryCount(), 0);
    QVERIFY(failover().isSlave());

    LogCapture logs;
    // 299 + 1 = 300 seconds: the window's end already counts as past it.
    m_env.clock.advance(1s);
    QVERIFY(getAll().success);
    QCOMPARE(failover().recoveryCount(), 1);
    QVERIFY(getAll().success);
    QCOMPARE(failover().recoveryCount(), 2);
    QVERIFY(failover().isSlave());
    const int onBackup = backupRequests();
    // The third success is itself still answered by the backup, hence one more request there; the
    // switch follows after the answer.
    QVERIFY(getAll().success);
    QCOMPARE(backupRequests(), onBackup + 1);
    QVERIFY(!failover().isSlave());
    QCOMPARE(failover().recoveryCount(), 0);
    QCOMPARE(failover().slaveSince(), std::nullopt);
    // The extra parentheses are needed because the macro would split its arguments at the comma
    // inside the braces.
    QCOMPARE(events, (QList<FailoverEvent>{FailoverEvent::switchedToSlave,
                                           FailoverEvent::switchedToPrimary}));
    const QStringList lines = logs.lines();
    QVERIFY(lines.contains(kFailover + "[ApiFailover] ✅ Recovery adayı: #1 / 3"));
    QVERIFY(lines.contains(kFailover + "[ApiFailover] ✅ Recovery adayı: #3 / 3"));
    QVERIFY(
        lines.contains(kFailover + "[ApiFailover] ✅ SLAVE → PRIMARY geçişi. Primary sağlıklı."));

    // Back on the primary: the next call does not reach the backup.
    QVERIFY(getAll().success);
    QCOMPARE(backupRequests(), onBackup + 1);
}

// A server that is too slow to answer has still been reached, so a receive time-out clears the
// failure count instead of raising it.
void TstApiFailover::receiveTimeoutResetsTheCount()
{
    usePrimary(m_deadUrl);
    QVERIFY(getAll().isConnectionError);
    QCOMPARE(failover().failureCount(), 1);

    usePrimary(m_env.standin->apiUrl().toString());
    QString problem;
    // The answer is held back for 3000 ms while the request waits 300 ms, so the time-out wins by
    // a wide margin.
    const auto delay = standin::Injection::fromJson(
        QJsonObject{{"method", "GET"}, {"path", "/api/100200/apitest/all/Uye"}, {"delayMs", 3000}},
        &problem);
    QVERIFY2(delay, qPrintable(problem));
    m_env.standin->server().inject(*delay);
    core::RequestTimeouts timeouts;
    timeouts.receive = 300ms;
    const auto slow = awaitWithin(
        ApiRequest().get(QStringLiteral("apitest"), QStringLiteral("all/Uye"), {}, timeouts));
    QVERIFY(slow);
    QCOMPARE(slow->message.value_or(QString()), QStringLiteral("İstek Yakalama Süresi Doldu"));
    QVERIFY(!slow->isConnectionError);
    QCOMPARE(failover().failureCount(), 0);

    usePrimary(m_deadUrl);
    QVERIFY(getAll().isConnectionError);
    // The count restarts at 1. Had the time-out left the old failure standing, this one would be
    // the second and would switch.
    QCOMPARE(failover().failureCount(), 1);
    QVERIFY(!failover().isSlave());
}

// Only failures in a row lead to a switch. The count runs 1, 0, 1 here and does not reach 2.
void TstApiFailover::successResetsTheCount()
{
    usePrimary(m_deadUrl);
    QVERIFY(getAll().isConnectionError);
    usePrimary(m_env.standin->apiUrl().toString());
    QVERIFY(getAll().success);
    QCOMPARE(failover().failureCount(), 0);
    usePrimary(m_deadUrl);
    QVERIFY(getAll().isConnectionError);
    QVERIFY(!failover().isSlave());
    QCOMPARE(backupRequests(), 0);
}

// Regression: a POST whose connection broke after it was sent counted as a connection failure,
// so the second one switched servers and sent the POST again, to the backup.
void TstApiFailover::droppedPostIsNeitherCountedNorRetried()
{
    // One real failure is put in place first, so a dropped POST that was counted would be number 2
    // and would switch visibly.
    usePrimary(m_deadUrl);
    QVERIFY(getAll().isConnectionError);
    QCOMPARE(failover().failureCount(), 1);

    usePrimary(m_env.standin->apiUrl().toString());
    const QString path = QStringLiteral("/api/100200/apitest/records/Uye");
    QString problem;
    const auto drop = standin::Injection::fromJson(
        QJsonObject{{"method", "POST"}, {"path", path}, {"drop", true}}, &problem);
    QVERIFY(drop);
    m_env.standin->server().inject(*drop);

    const auto r = awaitWithin(ApiRequest().post(
        QStringLiteral("apitest"), QStringLiteral("records/Uye"), QJsonObject{{"adi", "Bir kez"}}));
    QVERIFY(r);
    QVERIFY(!r->success);
    QVERIFY(!r->isConnectionError);
    QVERIFY(!failover().isSlave());
    // The drop does more than leave the count alone: it takes it from 1 back to 0.
    QCOMPARE(failover().failureCount(), 0);
    // The first GET went to the dead address, so the primary's log holds just the one POST.
    QCOMPARE(m_env.standin->requestLog().size(), 1);
    QCOMPARE(backupRequests(), 0);
}

// A status is kept for 10 seconds after it was found. Check at 0 s: asked. At 5 s: cached, then
// forced. 9 s later: cached. 10 s after the forced one: asked again, which makes three platform
// checks.
void TstApiFailover::internetStatusIsCached()
{
    InternetChecker &checker = InternetChecker::instance();
    QCOMPARE(*awaitWithin(checker.check()), InternetStatus::connected);
    m_env.clock.advance(5s);
    QCOMPARE(*awaitWithin(checker.check()), InternetStatus::connected);
    QCOMPARE(checker.platformCheckCount(), 1);
    // The true argument goes past the cache and also restarts its age. Otherwise the check 5 + 9 =
    // 14 seconds after the first would already ask again.
    QCOMPARE(*awaitWithin(checker.check(true)), InternetStatus::connected);
    QCOMPARE(checker.platformCheckCount(), 2);
    m_env.clock.advance(9s);
    // With no interface left, a fresh check must give another status, so a result of connected can
    // only come from the cache.
    m_env.connectivity->kinds.clear();
    QCOMPARE(*awaitWithin(checker.check()), InternetStatus::connected);
    m_env.clock.advance(1s);
    QCOMPARE(*awaitWithin(checker.check()), InternetStatus::noNetworkInterface);
    QCOMPARE(checker.platformCheckCount(), 3);
}

// A loopback listener whose accept queue is full drops further connection attempts, which then
// hang like an unreachable host until the probe's time-out.
void TstApiFailover::probesTimeOutAfterFourSeconds()
{
    testsupport::HangingListener full;
    QVERIFY(full.isListening());
    m_env.connectivity->targets.clear();
    for (int i = 1; i <= 4; ++i) {
        // All four probes aim at the same full listener, so none of them gets an answer or a
        // refusal.
        m_env.connectivity->targets.append(
            {QStringLiteral("127.0.0.1"), full.port(), QStringLiteral("yavaş %1").arg(i)});
    }

    // The time-out runs on real timers, so it is measured with a real timer and not the fake
    // clock. The lower bound is 4000 ms less 5 %, or 3800, with 100 ms to spare. The upper bound
    // of 8000 ms rules out probes run one after another, which would need about 16 seconds.
    QElapsedTimer timer;
    timer.start();
    const auto status = awaitWithin(InternetChecker::instance().check(true), 15s);
    QVERIFY(status);
    if (*status == InternetStatus::connected)
        QSKIP("this kernel completes connections beyond a full accept queue");
    QCOMPARE(*status, InternetStatus::noInternet);
    // Qt's coarse timers may fire up to 5 % early.
    QVERIFY2(timer.elapsed() >= 3700 && timer.elapsed() < 8000,
             qPrintable(QString::number(timer.elapsed())));
}

// A refused connection is a probe that failed, known the moment the refusal comes back: the
// check ends well inside the probes' 4-second time-out, whether a listener answers beside the
// refused probes or none does.
void TstApiFailover::refusedProbesFailAtOnce_data()
{
    QTest::addColumn<bool>("withListener");
    QTest::addColumn<InternetStatus>("expected");
    QTest::newRow("all refused") << false << InternetStatus::noInternet;
    QTest::newRow("refused beside a listener") << true << InternetStatus::connected;
}

void TstApiFailover::refusedProbesFailAtOnce()
{
    QFETCH(bool, withListener);
    QFETCH(InternetStatus, expected);
    m_env.connectivity->targets.clear();
    // Both rows use four targets: four refused ones, or three refused and one listener.
    for (int i = 1; i <= (withListener ? 3 : 4); ++i) {
        const QUrl dead(closedApiUrl());
        m_env.connectivity->targets.append(
            {QStringLiteral("127.0.0.1"), quint16(dead.port()), QStringLiteral("ret %1").arg(i)});
    }
    // The listener is added last, behind the refused ones, so a check that gave up at the first
    // refusal would miss it.
    if (withListener) {
        m_env.connectivity->targets.append({QStringLiteral("127.0.0.1"),
                                            m_env.probeTarget.serverPort(),
                                            QStringLiteral("loopback")});
    }

    LogCapture logs;
    // Two seconds is half the probes' time-out, so an empty optional here means that the check
    // waited for it.
    const auto status = awaitWithin(InternetChecker::instance().check(true), 2s);
    QVERIFY2(status, "the check waited for the probes' time-out");
    QCOMPARE(*status, expected);
    QCOMPARE(InternetChecker::instance().lastStatus(), expected);
    // The refused probes are logged even in the row where the listener answers.
    for (int i = 1; i <= (withListener ? 3 : 4); ++i)
        QVERIFY(
            logs.lines().contains(kInternet + QStringLiteral("[InternetChecker] ❌ ret %1").arg(i)));
    QCOMPARE(logs.lines().contains(kInternet + QStringLiteral("[InternetChecker] ✅ loopback")),
             withListener);
}

// Listeners run in the order they were added, and one may remove itself from inside its own call
// without disturbing the others.
void TstApiFailover::listenersInOrderAndRemovable()
{
    QStringList calls;
    const int first = failover().addListener([&calls](FailoverEvent) { calls.append("a"); });
    failover().addListener([&calls](FailoverEvent) { calls.append("b"); });
    // The id is known only once addListener has returned, so the variable exists before the lambda
    // and is captured by reference; the callback reads it later, when it has its value.
    int selfRemoving = 0;
    selfRemoving = failover().addListener([&calls, &selfRemoving, this](FailoverEvent) {
        calls.append("c");
        failover().removeListener(selfRemoving);
    });
    switchToBackup();
    QCOMPARE(calls, (QStringList{"a", "b", "c"}));

    failover().removeListener(first);
    usePrimary(m_env.standin->apiUrl().toString());
    // The full 300 seconds pass at once, so the next three successes all count and cause the
    // second event.
    m_env.clock.advance(300s);
    for (int i = 0; i < 3; ++i)
        QVERIFY(getAll().success);
    QVERIFY(!failover().isSlave());
    // Only b is left for the second event: a was removed by its id and c removed itself during the
    // first.
    QCOMPARE(calls, (QStringList{"a", "b", "c", "b"}));
}

void TstApiFailover::stateEndsWithTheContext()
{
    switchToBackup();
    // The failures inside switchToBackup ran an internet check, so there is a status that the
    // reset can clear.
    QVERIFY(InternetChecker::instance().lastStatus());
    core::AppContext::reset();
    // Both singletons are fetched again after the reset; a reference taken before it is not used.
    QVERIFY(!ApiFailoverManager::instance().isSlave());
    QCOMPARE(ApiFailoverManager::instance().failureCount(), 0);
    QCOMPARE(InternetChecker::instance().lastStatus(), std::nullopt);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstApiFailover)
#include "tst_api_failover.moc"
