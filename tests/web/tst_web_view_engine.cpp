// The web view pages on the real engine, offscreen, against pages served on loopback: which
// requests carry the session token, what closing from a script hands back, "clearSession" up to
// the saved-logins page, and that a document of another origin gets neither the bridge nor the
// camera.
#include "../widget/theme_fixture.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "core/session/session_runtime.h"
#include "shell/app_root.h"
#include "shell/app_start.h"
#include "shell/custom_hesaplar_page.h"
#include "shell/main_screen.h"
#include "support/event_waits.h"
#include "support/loopback_file_server.h"
#include "support/test_app.h"
#include "web/host/engine_web_view_host.h"
#include "web/web_view_page.h"
#include "web_engine_test_main.h"

#include <QCoroTask>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

using testsupport::expectNothingFor;
using testsupport::FileRoute;
using testsupport::LoopbackFileServer;
using testsupport::TestApp;
using web::RemoteWebViewPage;
using web::WebViewPage;
using namespace std::chrono_literals;

namespace {

// Upper bound in milliseconds for waits on the engine. They return as soon as their condition
// holds, so the full 30 seconds pass only when something fails.
constexpr int kLimit = 30000;
// init() signs in with this token, and the tests look for the same text in the headers the server
// recorded.
const QString kToken = QStringLiteral("engine-token");

FileRoute html(const QByteArray &body)
{
    FileRoute route;
    route.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    route.body = body;
    return route;
}

// Reports whether the bridge's transport reached it, and tries the camera; a frame of another
// origin reports to its parent.
const QByteArray kProbeScript =
    "<script>\n"
    "window.probe = { transport: (typeof qt !== 'undefined' && !!qt && !!qt.webChannelTransport),\n"
    "                 camera: 'pending', frame: null };\n"
    "window.addEventListener('message', function (e) { window.probe.frame = e.data; });\n"
    "function tryCamera() {\n"
    "    if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) {\n"
    "        window.probe.camera = 'no api';\n"
    "        return;\n"
    "    }\n"
    "    navigator.mediaDevices.getUserMedia({ video: true }).then(\n"
    "        function () { window.probe.camera = 'granted'; },\n"
    "        function (e) { window.probe.camera = e.name; });\n"
    "}\n"
    "</script>\n";

} // namespace

// init() gives each row a fresh server and sign-in, and cleanup() takes them down. The tests act
// on a page through evaluate() and read the outcome from the document's own variables, the
// navigator, or the requests the server noted.
class TestWebViewEngine : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Made anew for each row, so its request log starts empty; the check for exactly one
    // "/page.html" request relies on that.
    std::unique_ptr<LoopbackFileServer> m_server;
    QTemporaryDir m_dir;

    //! The same server under another origin: "localhost" in place of "127.0.0.1".
    QUrl foreignUrl(const QString &path) const
    {
        // An origin is scheme, host and port together, so changing the host alone makes a foreign
        // one while the same server still answers and logs the request.
        QUrl url = m_server->url(path);
        url.setHost(QStringLiteral("localhost"));
        return url;
    }

    // Null when the page's host is not the engine's; evaluate() and waitForLoad() both accept
    // that.
    static QWebEnginePage *enginePage(WebViewPage *page)
    {
        auto *host = qobject_cast<web::EngineWebViewHost *>(page->host());
        return host ? host->page() : nullptr;
    }

    // Makes the asynchronous runJavaScript() look synchronous by running the event loop until the
    // answer comes, so signals and page changes can happen inside this call. A promise is not
    // awaited: scripts that start one leave their outcome in a window variable, which the test
    // then polls.
    static QVariant evaluate(QWebEnginePage *page, const QString &script)
    {
        if (!page)
            return {};
        QVariant result;
        bool done = false;
        page->runJavaScript(script, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        // A timeout only warns. The caller then gets an invalid QVariant, which reads as an empty
        // string or false.
        if (!QTest::qWaitFor([&] { return done; }, kLimit))
            qWarning("the script did not answer");
        return result;
    }

    // Compares the path but not the host, so a load that is redirected to the other origin is
    // awaited by its final path.
    static bool waitForLoad(WebViewPage *page, const QString &path)
    {
        return QTest::qWaitFor(
            [&] {
                QWebEnginePage *engine = enginePage(page);
                // The cheap checks come first: the script runs only once the address and the
                // progress fit. The path check also keeps the previous document, already complete,
                // from passing for the new one.
                return engine && engine->url().path() == path && page->progress() >= 1.0 &&
                       evaluate(engine, QStringLiteral("document.readyState")).toString() ==
                           QLatin1String("complete");
            },
            kLimit);
    }

    // Keeps the order of the server's log, so first() and last() on the result mean the earliest
    // and the latest request.
    QList<testsupport::RawRequest> requestsFor(const QString &path) const
    {
        QList<testsupport::RawRequest> found;
        for (const auto &request : m_server->requests()) {
            if (testsupport::requestPath(request) == path)
                found.append(request);
        }
        return found;
    }

private slots:
    // Runs once before the first init(), so the variable is set before any row creates a page.
    void initTestCase() { qputenv("STRAVON_INTERNET_PROBES", "127.0.0.1:9:closed"); }

    void init()
    {
        // The account number and the token come back in the first test as "x-tenant-id" and
        // "x-parse-session-token".
        QVERIFY(m_app.signIn({.staff = testsupport::Staff::admin(),
                              .as = {.accountNo = QStringLiteral("1234"), .token = kToken}},
                             {.language = {}}));
        auto &c = core::AppContext::instance();
        c.deviceUuid = QStringLiteral("device-e");
        c.accountListKey = QStringLiteral("stravon_vexa_accountList");
        // No system keychain in tests: the saved-logins page reads its list at once.
        c.sessionRuntime().vault.useSystemKeychain = false;
        // The key file goes into the test's temporary folder, which is removed with this object.
        c.sessionRuntime().vault.keyFilePath = m_dir.filePath(QStringLiteral("session.key"));
        m_server = std::make_unique<LoopbackFileServer>();
        QVERIFY(m_server->listen());
        // One document with three kinds of load: itself, an image of its own origin and a frame of
        // the other origin. The server must exist by now, because foreignUrl() asks it for the
        // address.
        const QByteArray own =
            kProbeScript + "<p>own page</p><img src=\"/pixel.png\">\n<iframe src=\"" +
            foreignUrl(QStringLiteral("/frame.html")).toString().toUtf8() + "\"></iframe>\n";
        m_server->setRoute(QStringLiteral("/page.html"), html(own));
        m_server->setRoute(QStringLiteral("/foreign.html"), html(kProbeScript + "<p>foreign</p>"));
        // The frame answers with JSON text, so the test can compare one plain string. The target
        // is '*' because the parent has another origin, which the frame does not name.
        m_server->setRoute(
            QStringLiteral("/frame.html"),
            html("<script>parent.postMessage(JSON.stringify({ transport: (typeof qt !== "
                 "'undefined' && !!qt && !!qt.webChannelTransport) }), '*');</script>"));
        // No body is set: only the request and its headers matter, not whether a picture appears.
        FileRoute pixel;
        pixel.contentType = QByteArrayLiteral("image/png");
        m_server->setRoute(QStringLiteral("/pixel.png"), pixel);
        FileRoute away;
        away.status = 302;
        away.headers = {{QByteArrayLiteral("Location"),
                         foreignUrl(QStringLiteral("/foreign.html")).toString().toUtf8()}};
        m_server->setRoute(QStringLiteral("/away"), away);
    }

    // Runs after a failed row too, so a handler or root left by an early return is cleared here.
    // Deferred deletions are carried out before the server and the signed-in state go, as the
    // widgets concerned may still use them.
    void cleanup()
    {
        web::setAppStartHandler({});
        core::Navigator::setRoot(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_server.reset();
        m_app.reset();
    }

    void theTokenGoesOnlyWithTheSignedInPagesOwnLoad_data()
    {
        QTest::addColumn<bool>("remote");
        QTest::newRow("WebViewPage") << false;
        QTest::newRow("RemoteWebViewPage") << true;
    }
    void theTokenGoesOnlyWithTheSignedInPagesOwnLoad()
    {
        QFETCH(bool, remote);
        const QString address = m_server->url(QStringLiteral("/page.html")).toString();
        std::unique_ptr<WebViewPage> page =
            remote ? std::make_unique<RemoteWebViewPage>(address)
                   : std::make_unique<WebViewPage>(address, QStringLiteral("Sayfa"));
        page->resize(800, 600);
        page->show();
        QVERIFY(waitForLoad(page.get(), QStringLiteral("/page.html")));
        // Without this request in the log, the loop over the other requests could pass without
        // having looked at the image.
        QTRY_VERIFY_WITH_TIMEOUT(!requestsFor(QStringLiteral("/pixel.png")).isEmpty(), kLimit);

        const auto first = requestsFor(QStringLiteral("/page.html"));
        // A count of one rules out a second load of the same address with different headers.
        QCOMPARE(first.size(), 1);
        QCOMPARE(first.first().header("x-parse-session-token"),
                 remote ? QByteArray() : kToken.toUtf8());
        QCOMPARE(first.first().header("x-tenant-id"), QByteArray("1234"));
        QCOMPARE(first.first().header("x-device-uuid"), QByteArray("device-e"));
        // The language header is expected only from the signed-in page: with remote false it must
        // be filled, with remote true it must be empty.
        QCOMPARE(first.first().header("x-app-lang-code").isEmpty(), remote);
        QVERIFY(first.first().header("User-Agent").contains("Stravon/3.0"));
        // What the page loads by itself is the engine's own: no session.
        for (const auto &request : m_server->requests()) {
            if (testsupport::requestPath(request) != QLatin1String("/page.html"))
                QVERIFY2(request.header("x-parse-session-token").isEmpty(),
                         request.target.constData());
        }
        // Nor does a redirect of the page's own load to another origin take it along.
        const int before = m_server->requests().size();
        // The page asks the program to load the address instead of setting location.href, so this
        // is again the page's own load and the token belongs on its first hop.
        evaluate(enginePage(page.get()),
                 QStringLiteral("stravon.callHandler('goWebViewNewPage', {url: '%1'})")
                     .arg(m_server->url(QStringLiteral("/away")).toString()));
        QVERIFY(waitForLoad(page.get(), QStringLiteral("/foreign.html")));
        const auto &all = m_server->requests();
        // Starts at the log's size before the call, so only requests made since then are examined.
        for (qsizetype i = before; i < all.size(); ++i) {
            if (testsupport::requestPath(all.at(i)) == QLatin1String("/foreign.html"))
                QVERIFY(all.at(i).header("x-parse-session-token").isEmpty());
        }
        // Shows that the signed-in page did send the token to "/away"; its absence on
        // "/foreign.html" is therefore due to the redirect and not to a load that never carried
        // it.
        QCOMPARE(requestsFor(QStringLiteral("/away")).last().header("x-parse-session-token"),
                 remote ? QByteArray() : kToken.toUtf8());
    }

    void closeWebViewFromTheScriptHandsBack42()
    {
        // The plain widget is the bottom page, so the depth is 2 while the web page is open and 1
        // once it has closed.
        core::Navigator navigator(new QWidget);
        navigator.resize(800, 600);
        navigator.show();
        auto *page = new WebViewPage(m_server->url(QStringLiteral("/page.html")).toString());
        // The task is kept and not awaited yet: it finishes only when the page closes, and the
        // script that closes it has still to run.
        QCoro::Task<QVariant> pushed = navigator.push(page);
        QVERIFY(waitForLoad(page, QStringLiteral("/page.html")));
        QVERIFY(evaluate(enginePage(page), QStringLiteral("window.probe.transport")).toBool());
        // The script passes two arguments; the first, 42, is what the push must return.
        evaluate(enginePage(page), QStringLiteral("stravon.callHandler('closeWebView', 42, 'x')"));
        const QVariant result = QCoro::waitFor(std::move(pushed));
        QCOMPARE(result.toInt(), 42);
        QCOMPARE(navigator.depth(), 1);
    }

    void clearSessionReachesTheSavedLoginsPage()
    {
        auto &c = core::AppContext::instance();
        c.updateChecked = true;
        c.getLoginPage = [] { return new shell::CustomHesaplarPage; };
        core::Lang::load(QStringLiteral("tr"));
        shell::CustomHesaplarPage::resetRunState();
        // Process-wide, like the root navigator set below; cleanup() clears both.
        web::setAppStartHandler(shell::restartAtAppStart);
        core::Navigator root(new QWidget);
        core::Navigator::setRoot(&root);
        root.resize(1000, 700);
        root.show();
        auto *page = new WebViewPage(m_server->url(QStringLiteral("/page.html")).toString());
        QCoro::Task<QVariant> pushed = root.push(page);
        QVERIFY(waitForLoad(page, QStringLiteral("/page.html")));
        // Through the entry point's second name.
        evaluate(enginePage(page),
                 QStringLiteral("flutter_inappwebview.callHandler('clearSession')"));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<shell::AppStart *>(root.topPage()), kLimit);
        // The whole stack was replaced: neither the bottom widget nor the web page is left under
        // the start page.
        QCOMPARE(root.depth(), 1);
        QVERIFY(!c.currentAccount);
        // Looks everything up from the root on each poll, since the start page may change its
        // screen in between; a missing step just counts as not shown yet.
        const auto loginShown = [&] {
            auto *start = qobject_cast<shell::AppStart *>(root.topPage());
            auto *screen = start ? qobject_cast<shell::MainScreen *>(start->screen()) : nullptr;
            return screen && screen->state() == shell::MainScreen::State::loggedOut &&
                   qobject_cast<shell::CustomHesaplarPage *>(screen->content());
        };
        QTRY_VERIFY_WITH_TIMEOUT(loginShown(), kLimit);
        // The saved-logins page has read its (empty) list before the test lets go of it.
        QTRY_VERIFY_WITH_TIMEOUT(root.findChild<QLabel *>(QStringLiteral("noSavedLogins")), kLimit);
        // The push of the removed page still finishes, but with an invalid value, unlike a close
        // from the script, which hands one back.
        QVERIFY(!QCoro::waitFor(std::move(pushed)).isValid());
    }

    void aDocumentOfAnotherOriginGetsNoBridgeNorCamera()
    {
        core::Navigator navigator(new QWidget);
        navigator.resize(800, 600);
        navigator.show();
        auto *page = new WebViewPage(m_server->url(QStringLiteral("/page.html")).toString());
        // The result is dropped because this page is expected to stay open to the end.
        navigator.push(page);
        QVERIFY(waitForLoad(page, QStringLiteral("/page.html")));
        QWebEnginePage *engine = enginePage(page);
        QVERIFY(evaluate(engine, QStringLiteral("window.probe.transport")).toBool());
        // A frame of another origin inside the page's own document.
        QTRY_VERIFY_WITH_TIMEOUT(
            !evaluate(engine, QStringLiteral("window.probe.frame")).toString().isEmpty(), kLimit);
        // False here although the surrounding document has the transport: the bridge is not passed
        // on to the foreign frame.
        QCOMPARE(evaluate(engine, QStringLiteral("window.probe.frame")).toString(),
                 QStringLiteral("{\"transport\":false}"));
        evaluate(engine, QStringLiteral("tryCamera()"));
        QTRY_VERIFY_WITH_TIMEOUT(
            evaluate(engine, QStringLiteral("window.probe.camera")).toString() != "pending",
            kLimit);
        // The control for the refusal further down: a camera can be had in this run, so only the
        // origin makes the difference.
        QCOMPARE(evaluate(engine, QStringLiteral("window.probe.camera")).toString(),
                 QStringLiteral("granted"));

        // The new document brings its own window.probe, starting at 'pending', so the 'granted'
        // from before cannot be mistaken for its answer.
        evaluate(engine, QStringLiteral("location.href = '%1'")
                             .arg(foreignUrl(QStringLiteral("/foreign.html")).toString()));
        QVERIFY(waitForLoad(page, QStringLiteral("/foreign.html")));
        QVERIFY(!evaluate(engine, QStringLiteral("window.probe.transport")).toBool());
        // The foreign document still has the stravon object, but its call must be rejected. Were
        // the object absent, the script would throw and the variable would stay 'pending' until
        // the wait below fails.
        evaluate(engine, QStringLiteral("window.bridgeCall = 'pending';"
                                        "stravon.callHandler('closeWebView', 7).then("
                                        "function () { window.bridgeCall = 'sent'; },"
                                        "function () { window.bridgeCall = 'refused'; })"));
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(engine, QStringLiteral("window.bridgeCall")).toString(),
                                  QStringLiteral("refused"), kLimit);
        evaluate(engine, QStringLiteral("tryCamera()"));
        QTRY_VERIFY_WITH_TIMEOUT(
            evaluate(engine, QStringLiteral("window.probe.camera")).toString() != "pending",
            kLimit);
        // The name getUserMedia() gives to a denied permission. Browsers treat localhost as a
        // secure context, so the API itself exists here and 'no api' is not the expected answer.
        QCOMPARE(evaluate(engine, QStringLiteral("window.probe.camera")).toString(),
                 QStringLiteral("NotAllowedError"));
        // The script's refusal alone does not prove that nothing reached the program, so a late
        // close gets 200 ms to show. Had the call been obeyed, the depth would fall from 2 to 1.
        QVERIFY(
            expectNothingFor(200ms, [&] { return page->isClosed() || navigator.depth() != 2; }));
        QVERIFY(!page->isClosed());
        QCOMPARE(navigator.depth(), 2);
    }
};

WEB_ENGINE_TEST_MAIN(TestWebViewEngine)
#include "tst_web_view_engine.moc"
