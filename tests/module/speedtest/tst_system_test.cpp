// The system test page: the internet check, then the two health checks one after the other.
#include "core/api/internet_checker.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/speedtest/view/page/system_test_page.h"
#include "support/event_waits.h"
#include "support/fake_connectivity.h"
#include "support/raw_http_peer.h"
#include "template/theme/theme_access.h"
#include "widget/theme_fixture.h"

#include <QLabel>
#include <QTcpServer>
#include <QtTest>

using namespace core;
using speedtest::SystemTestPage;
using speedtest::TestState;
using testsupport::RawHttpPeer;

// Each page run goes over real loopback sockets: RawHttpPeer objects play the probe target and the
// servers, and closedPort() gives an address where nobody listens. A test points the page at them
// through m_net->targets and the URLs in AppContext, then shows the page and waits for runFinished
// before it reads results and widgets. InternetChecker and AppContext are singletons that outlive
// a test. init() renews the checker's source and the timeout but not the URLs, so a test must set
// the URLs its checks depend on.
class TstSystemTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    // Shared with the InternetChecker singleton. The test keeps its own pointer so that it can
    // still change `targets` and `kinds` after init() has installed it.
    std::shared_ptr<testsupport::FakeConnectivity> m_net;

    // Listening without a port number lets the system pick a free one. Once the local server is
    // destroyed, a connection there finds no listener. Nothing reserves the number afterwards, so
    // take it right before it is used.
    static quint16 closedPort()
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        return server.serverPort(); // closed again when `server` goes
    }

private slots:
    void init()
    {
        // The old fixture must be gone before the new one is built. With the assignment alone, the
        // new constructor would run first and the old destructor after it.
        m_theme.reset();
        m_theme = std::make_unique<ThemeFixture>();
        m_net = std::make_shared<testsupport::FakeConnectivity>();
        InternetChecker::instance().setSource(m_net);
        // Kept well below the 10000 ms that the tests wait for runFinished, so a request that
        // times out can still end as a result of the run.
        SystemTestPage::requestTimeoutMs = 3000;
    }
    // init() only drops the fixture of the test before it, so the last one is released here.
    void cleanupTestCase() { m_theme.reset(); }

    void healthAddresses_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("expected");
        QTest::newRow("trailing api removed") << "http://127.0.0.1:1/api"
                                              << "http://127.0.0.1:1/health";
        QTest::newRow("other base unchanged") << "http://127.0.0.1:1/v2"
                                              << "http://127.0.0.1:1/v2/health";
        // Only a trailing "/api" is cut. Replacing it anywhere in the path would turn this base
        // into ".../x/health".
        QTest::newRow("api only at the end") << "http://127.0.0.1:1/api/x"
                                             << "http://127.0.0.1:1/api/x/health";
    }
    void healthAddresses()
    {
        QFETCH(QString, base);
        QFETCH(QString, expected);
        QCOMPARE(SystemTestPage::healthUrlFor(base), expected);
    }

    // The rows sit on both sides of each limit: up to 99 is the fast class, 100 to 299 the plain
    // one, and 300 and above the slow one.
    void latencyClasses_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("text");
        // A role name instead of a colour, because QtTest runs the data function before init() has
        // built the theme for the row. latencyClasses() looks the colour up later.
        QTest::addColumn<QString>("role");
        QTest::newRow("40") << 40 << "40 ms ⚡"
                            << "primary";
        QTest::newRow("99") << 99 << "99 ms ⚡"
                            << "primary";
        QTest::newRow("100") << 100 << "100 ms"
                             << "secondary";
        QTest::newRow("299") << 299 << "299 ms"
                             << "secondary";
        QTest::newRow("300") << 300 << "300 ms 🐢"
                             << "error";
        QTest::newRow("10000") << 10000 << "10000 ms 🐢"
                               << "error";
    }
    void latencyClasses()
    {
        QFETCH(int, ms);
        QFETCH(QString, text);
        QFETCH(QString, role);
        QCOMPARE(SystemTestPage::latencyLabel(ms), text);
        const auto &c = tmpl::getColors();
        const QColor expected = role == QLatin1String("primary") ? c.primary
                                : role == QLatin1String("error") ? c.error
                                                                 : c.secondary;
        QCOMPARE(SystemTestPage::latencyColor(ms), expected);
    }

    void serversAnswering200And503()
    {
        RawHttpPeer probe, primary, backup;
        QVERIFY(probe.listen() && primary.listen() && backup.listen());
        primary.setAnswer(200, "{\"ok\":true}");
        backup.setAnswer(503, "{}");
        m_net->targets = {
            ProbeTarget{QStringLiteral("127.0.0.1"), probe.port(), QStringLiteral("probe")}};
        auto &c = AppContext::instance();
        // With "/api" at the end, healthUrlFor() has something to cut: the request seen by the
        // peer below must be for "/health", not "/api/health".
        c.primaryApiUrl = primary.baseUrl().toString() + QStringLiteral("/api");
        c.backupApiUrl = backup.baseUrl().toString() + QStringLiteral("/api");

        SystemTestPage page;
        // The spy has to be connected before the page is shown, or an early runFinished would go
        // uncounted.
        QSignalSpy finished(&page, &SystemTestPage::runFinished);
        page.show();
        QVERIFY(finished.wait(10000));
        QCOMPARE(page.internetResult().state, TestState::success);
        const auto &servers = page.serverResults();
        QCOMPARE(servers.at(0).state, TestState::success);
        QCOMPARE(servers.at(0).statusCode, 200);
        // A 503 is still an answer, so the result is failed but has a status code and no error
        // text. closedPortFailsWithTheErrorText() covers the reverse: an error text and no code.
        QCOMPARE(servers.at(1).state, TestState::failed);
        QCOMPARE(servers.at(1).statusCode, 503);
        QVERIFY(!servers.at(1).error);
        // Exactly one request: a success is neither repeated nor asked for twice.
        QCOMPARE(primary.requests().size(), 1);
        QCOMPARE(primary.requests().first().target, QByteArray("/health"));

        auto *card0 = page.findChild<QWidget *>(QStringLiteral("serverCard0"));
        auto *card1 = page.findChild<QWidget *>(QStringLiteral("serverCard1"));
        QTRY_VERIFY(card0 && card1);
        QCOMPARE(card0->findChild<QLabel *>(QStringLiteral("statusText"))->text(),
                 QStringLiteral("HTTP 200"));
        QCOMPARE(card1->property("testState").toString(), QStringLiteral("failed"));
        QCOMPARE(card1->findChild<QLabel *>(QStringLiteral("statusText"))->toolTip(),
                 Lang::txt(QStringLiteral("baglanti_hatasi")));
        QVERIFY(card0->findChild<QLabel *>(QStringLiteral("latencyPill"))
                    ->text()
                    .contains(QStringLiteral(" ms")));
        QVERIFY(!page.findChild<QWidget *>(QStringLiteral("noInternetPanel")));
    }

    void closedPortFailsWithTheErrorText()
    {
        RawHttpPeer probe, primary;
        QVERIFY(probe.listen() && primary.listen());
        primary.setAnswer(200, "{}");
        m_net->targets = {
            ProbeTarget{QStringLiteral("127.0.0.1"), probe.port(), QStringLiteral("probe")}};
        auto &c = AppContext::instance();
        c.primaryApiUrl = primary.baseUrl().toString();
        c.backupApiUrl = QStringLiteral("http://127.0.0.1:%1").arg(closedPort());

        SystemTestPage page;
        QSignalSpy finished(&page, &SystemTestPage::runFinished);
        page.show();
        QVERIFY(finished.wait(10000));
        const auto &backup = page.serverResults().at(1);
        QCOMPARE(backup.state, TestState::failed);
        QVERIFY(!backup.statusCode);
        QVERIFY(backup.error && !backup.error->isEmpty());
        // The time is recorded for a failed connection too, not just for an answer.
        QVERIFY(backup.elapsedMs.has_value());
    }

    void noInternetShowsTheWarningAndNoServerCards_data()
    {
        QTest::addColumn<bool>("interface");
        QTest::addColumn<QString>("statusKey");
        QTest::newRow("no interface") << false << "ag_arayuzu_yok";
        QTest::newRow("no probe answers") << true << "internet_yok";
    }
    void noInternetShowsTheWarningAndNoServerCards()
    {
        QFETCH(bool, interface);
        QFETCH(QString, statusKey);
        if (!interface)
            m_net->kinds = {};
        // The probe target is closed in both rows. In the "no interface" row the different status
        // text therefore shows that the missing interface was noticed, not merely the failed
        // probe.
        m_net->targets = {
            ProbeTarget{QStringLiteral("127.0.0.1"), closedPort(), QStringLiteral("probe")}};
        // A server that does listen: an empty request list then proves that the health check was
        // skipped, not that it was tried and failed.
        RawHttpPeer primary;
        QVERIFY(primary.listen());
        AppContext::instance().primaryApiUrl = primary.baseUrl().toString();

        SystemTestPage page;
        QSignalSpy finished(&page, &SystemTestPage::runFinished);
        page.show();
        QVERIFY(finished.wait(10000));
        QCOMPARE(page.internetResult().state, TestState::failed);
        QCOMPARE(page.serverResults().at(0).state, TestState::idle);
        QVERIFY(primary.requests().isEmpty());
        QTRY_VERIFY(page.findChild<QWidget *>(QStringLiteral("noInternetPanel")));
        QVERIFY(!page.findChild<QWidget *>(QStringLiteral("serverCard0")));
        QCOMPARE(page.findChild<QWidget *>(QStringLiteral("internetCard"))
                     ->findChild<QLabel *>(QStringLiteral("statusText"))
                     ->toolTip(),
                 Lang::txt(statusKey));
    }

    void leavingDuringTheTestIsHarmless()
    {
        RawHttpPeer probe, silent;
        QVERIFY(probe.listen() && silent.listen());
        // The peer accepts the request but never answers, which keeps it in flight until the page
        // is deleted.
        silent.setBehaviour(RawHttpPeer::Behaviour::Silent);
        m_net->targets = {
            ProbeTarget{QStringLiteral("127.0.0.1"), probe.port(), QStringLiteral("probe")}};
        AppContext::instance().primaryApiUrl = silent.baseUrl().toString();
        // On the heap, because the test must destroy the page at a chosen moment in the middle of
        // the run.
        auto *page = new SystemTestPage;
        page->show();
        // Deleting before the state is running would test nothing, as no reply would be pending
        // yet.
        QTRY_COMPARE_WITH_TIMEOUT(page->serverResults().at(0).state, TestState::running, 5000);
        delete page;
        // The event loop turns while the reply is in flight: it must not touch the gone page.
        QVERIFY(testsupport::expectNothingFor(std::chrono::milliseconds(50), [] { return false; }));
    }
};

QTEST_MAIN(TstSystemTest)
#include "tst_system_test.moc"
