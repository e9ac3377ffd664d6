// The web view pages' rules over a fake browser: the headers of the page's own loads, the app
// bar, the five bridge handlers and what closing hands back, which documents get the bridge and
// the camera, which addresses the view may go to, and the release of the browser on close.
#include "../widget/theme_fixture.h"
#include "core/app_context.h"
#include "core/page/navigator.h"
#include "fake_web_view_host.h"
#include "page/overlay_dialog.h"
#include "support/log_capture.h"
#include "support/test_app.h"
#include "web/web_view_page.h"

#include <QCoroTask>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using testsupport::LogCapture;
using testsupport::TestApp;
using web::RemoteWebViewPage;
using web::WebViewPage;

// Lets the enum travel in a QVariant, which is how the feature column of the permission rows
// reaches QFETCH. The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(QWebEnginePage::Feature)

namespace {

// The origin here is https, club.example.test and the implied port 443. The redirect, bridge and
// permission tests change one part of it at a time, so changing this address means changing their
// rows too.
const QString kPage = QStringLiteral("https://club.example.test/1234/uyeKayit?&isWebView=1");
const QString kToken = QStringLiteral("tok-web");

// Gives an empty array for a header that was not set, so a missing header shows up as a failed
// comparison.
QByteArray header(const QWebEngineHttpRequest &request, const char *name)
{
    return request.header(QByteArray(name));
}

// Lower-cases and sorts the names, so that a comparison depends neither on the order they were set
// in nor on their case: "User-Agent" is compared as "user-agent". Comparing the whole list also
// catches a header too many, which looking up single names would miss.
QStringList headerNames(const QWebEngineHttpRequest &request)
{
    QStringList names;
    for (const QByteArray &name : request.headers())
        names.append(QString::fromLatin1(name).toLower());
    names.sort();
    return names;
}

} // namespace

// Each test opens a page with fakeFactory() in place of a real browser, then plays the browser's
// part through m_host: it calls bridge handlers, proposes navigations, asks for permissions and
// reports progress. What the page did is read back from the loads the fake recorded, from the page
// itself and from m_appStarts.
class TestWebViewPage : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // The fake most recently made by the factory. It turns null when the fake is destroyed, which
    // the closing tests rely on to see that the browser is really gone.
    QPointer<FakeWebViewHost> m_host;
    // How often the app start handler ran in the current test; init() sets it back to 0 for each
    // data row.
    int m_appStarts = 0;

    // The returned factory captures this test object and overwrites m_host at each call, so with
    // two pages open only the later page's fake could be reached through it.
    web::WebViewHostFactory fakeFactory()
    {
        return [this] {
            auto *host = new FakeWebViewHost;
            m_host = host;
            return host;
        };
    }

    //! A signed-in page over the fake host, its headers taken and its first load started.
    std::unique_ptr<WebViewPage> openPage(const QString &url = kPage, const QString &title = {},
                                          bool noAppBar = false)
    {
        // The headers arrive asynchronously, so this waits up to two seconds for them. A timeout
        // only warns and still returns the page, because QVERIFY contains a plain return and
        // cannot be used in a function that returns a value.
        auto page = std::make_unique<WebViewPage>(url, title, noAppBar, fakeFactory());
        if (!QTest::qWaitFor([&] { return page->headersReady(); }, 2000))
            qWarning("the headers never came");
        return page;
    }

private slots:
    // Runs before every data row, so each page starts from account 1234 with the token tok-web,
    // whatever the row before it did to the session.
    void init()
    {
        QVERIFY(m_app.signIn({.staff = testsupport::Staff::admin(),
                              .as = {.accountNo = QStringLiteral("1234"), .token = kToken}},
                             {.language = {}}));
        // These have to be set before a page is opened: a page takes its headers once, and a later
        // change would not reach them.
        auto &c = core::AppContext::instance();
        c.deviceUuid = QStringLiteral("device-1");
        c.appLangCode = QStringLiteral("tr");
        m_appStarts = 0;
        web::setAppStartHandler([this] { ++m_appStarts; });
    }

    void cleanup()
    {
        // The handler captures this object and is taken away first, so nothing destroyed below can
        // still count an app start.
        web::setAppStartHandler({});
        // Objects handed to deleteLater() are destroyed here, while the signed-in application
        // state still exists; m_app is reset only after them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
    }

    void spinnerUntilHeadersThenOneLoadWithThem_data()
    {
        QTest::addColumn<bool>("remote");
        QTest::addColumn<QStringList>("names");
        // Written in the form headerNames() produces, lower case and sorted; a new header has to
        // be inserted at its alphabetical place.
        QTest::newRow("signed in") << false
                                   << QStringList{"user-agent", "x-app-lang-code", "x-device-uuid",
                                                  "x-parse-session-token", "x-tenant-id"};
        QTest::newRow("remote: no token, no language")
            << true << QStringList{"user-agent", "x-device-uuid", "x-tenant-id"};
    }
    void spinnerUntilHeadersThenOneLoadWithThem()
    {
        QFETCH(bool, remote);
        QFETCH(QStringList, names);
        std::unique_ptr<WebViewPage> page =
            remote
                ? std::make_unique<RemoteWebViewPage>(kPage, fakeFactory())
                : std::make_unique<WebViewPage>(kPage, QStringLiteral("Üye"), false, fakeFactory());
        page->resize(800, 600);
        page->show();
        // Nothing may run the event loop between show() and these checks. They hold because the
        // headers have not come yet, and without headers there is no browser and the web area
        // stays hidden.
        QVERIFY(!page->headersReady());
        QVERIFY(!page->host());
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("webViewArea"))->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(page->headersReady(), 2000);
        QVERIFY(m_host);
        QCOMPARE(m_host->loads.size(), 1);
        const QWebEngineHttpRequest &first = m_host->loads.first();
        QCOMPARE(first.url(), QUrl(kPage));
        QCOMPARE(headerNames(first), names);
        QCOMPARE(header(first, "x-tenant-id"), QByteArray("1234"));
        QCOMPARE(header(first, "x-device-uuid"), QByteArray("device-1"));
        QVERIFY(header(first, "User-Agent").contains("Stravon/3.0"));
        // For the remote page the absence of this header is already proved by the exact list of
        // names above.
        if (!remote)
            QCOMPARE(header(first, "x-parse-session-token"), kToken.toUtf8());
        QCOMPARE(page->currentAddress(), kPage);
        // The remote page never shows a bar, whatever it was given.
        QCOMPARE(page->appBar() == nullptr, remote);
        // isVisible() is true only if the parents are shown as well, which is why the page is
        // shown in this test, unlike in openPage().
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("webViewArea"))->isVisible());
    }

    void headersAreTakenOnceAndGoOnlyToThePagesOrigin()
    {
        auto page = openPage();
        // Another account signs in after the page took its headers. The reload below must still
        // carry 1234 and tok-web, not 9999 and someone-else.
        m_app->signIn(testsupport::Staff::admin(), {.accountNo = QStringLiteral("9999"),
                                                    .token = QStringLiteral("someone-else")});
        m_host->callBridge(QStringLiteral("reloadPageWebViewSource"));
        QCOMPARE(m_host->loads.size(), 2);
        QCOMPARE(header(m_host->loads.last(), "x-parse-session-token"), kToken.toUtf8());
        QCOMPARE(header(m_host->loads.last(), "x-tenant-id"), QByteArray("1234"));

        // A new page of another host is loaded bare.
        m_host->callBridge(QStringLiteral("goWebViewNewPage"),
                           {QVariantMap{{"url", "https://elsewhere.example.test/x"}}});
        QCOMPARE(m_host->loads.size(), 3);
        QVERIFY(m_host->loads.last().headers().isEmpty());
        // And its document has no bridge: reloading from there is not possible.
        m_host->callBridgeRegardless(QStringLiteral("reloadPageWebViewSource"));
        QCOMPARE(m_host->loads.size(), 3);
    }

    void aRedirectOfTheOwnLoadToAnotherOriginIsLoadedWithoutHeaders_data()
    {
        // Only the first row keeps scheme, host and port of the page. The last one differs in the
        // scheme alone and still counts as another origin.
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("followed");
        QTest::newRow("same origin") << "https://club.example.test/login" << true;
        QTest::newRow("other host") << "https://collector.example.test/x" << false;
        QTest::newRow("plain http of the same host") << "http://club.example.test/x" << false;
    }
    void aRedirectOfTheOwnLoadToAnotherOriginIsLoadedWithoutHeaders()
    {
        QFETCH(QString, target);
        QFETCH(bool, followed);
        auto page = openPage();
        // navigate() returns whether the page lets the navigation go on. A redirect to another
        // origin is refused here, because the request being redirected carries the session
        // headers.
        QCOMPARE(m_host->navigate(QUrl(target), true, web::NavigationKind::redirect), followed);
        // Gives a load that was merely queued the chance to happen, so that the count of 1 for the
        // followed redirect means something.
        QCoreApplication::processEvents();
        if (followed) {
            QCOMPARE(m_host->loads.size(), 1);
            return;
        }
        // Loaded afresh, bare.
        QTRY_COMPARE(m_host->loads.size(), 2);
        QCOMPARE(m_host->loads.last().url(), QUrl(target));
        QVERIFY(m_host->loads.last().headers().isEmpty());
        // Once a link was followed, the next redirect belongs to a load without headers.
        QVERIFY(m_host->navigate(QUrl(kPage)));
        // The very target that was refused above is now let through, since the load before it came
        // from a link and had no headers to give away.
        QVERIFY(m_host->navigate(QUrl(target), true, web::NavigationKind::redirect));
    }

    void appBarShowsTitleAndItsBackButtonClosesWithoutResult_data()
    {
        QTest::addColumn<bool>("noAppBar");
        QTest::newRow("with bar") << false;
        QTest::newRow("noAppBar") << true;
    }
    void appBarShowsTitleAndItsBackButtonClosesWithoutResult()
    {
        QFETCH(bool, noAppBar);
        // The plain widget is the bottom page, so a depth of 1 at the end means that the pushed
        // page has left the stack.
        core::Navigator navigator(new QWidget);
        auto *page = new WebViewPage(kPage, QStringLiteral("Duyuru"), noAppBar, fakeFactory());
        // The task completes only when the page closes, so it is kept here and waited for after
        // the click.
        QCoro::Task<QVariant> pushed = navigator.push(page);
        QCOMPARE(page->appBar() == nullptr, noAppBar);
        if (noAppBar)
            return;
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("webViewTitle"))->text(),
                 QStringLiteral("Duyuru"));
        QTRY_VERIFY_WITH_TIMEOUT(page->headersReady(), 2000);
        // Has to be connected before the click, or the signal could be missed. The size of 1 at
        // the end shows that closing announces itself once.
        QSignalSpy finished(page, &WebViewPage::finished);
        page->backButton()->click();
        const QVariant result = QCoro::waitFor(std::move(pushed));
        // An invalid QVariant means closed without a result, the same value closeWebView hands
        // back when called with no argument.
        QVERIFY(!result.isValid());
        QCOMPARE(navigator.depth(), 1);
        QCOMPARE(finished.size(), 1);
    }

    void closeWebViewHandsItsFirstArgumentBack_data()
    {
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QVariant>("expected");
        // Numbers are doubles, as they are in JavaScript. The text in second place is dropped and
        // the result is 42.0.
        QTest::newRow("42 and a text") << QVariantList{42.0, QStringLiteral("x")} << QVariant(42.0);
        QTest::newRow("an object")
            << QVariantList{QVariantMap{{"ok", true}}} << QVariant(QVariantMap{{"ok", true}});
        QTest::newRow("nothing") << QVariantList{} << QVariant();
    }
    void closeWebViewHandsItsFirstArgumentBack()
    {
        QFETCH(QVariantList, arguments);
        QFETCH(QVariant, expected);
        core::Navigator navigator(new QWidget);
        auto *page = new WebViewPage(kPage, {}, false, fakeFactory());
        QCoro::Task<QVariant> pushed = navigator.push(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->headersReady(), 2000);
        // A separate guarded pointer to this page's browser, to see below that closing destroyed
        // it.
        QPointer<FakeWebViewHost> host = m_host;
        m_host->callBridge(QStringLiteral("closeWebView"), arguments);
        // A second call while the first is on its way is ignored.
        m_host->callBridge(QStringLiteral("closeWebView"), {1.0});
        // Runs the event loop until the page has closed, then takes the value the push completed
        // with.
        const QVariant result = QCoro::waitFor(std::move(pushed));
        QCOMPARE(result, expected);
        QCOMPARE(navigator.depth(), 1);
        QTRY_VERIFY(!host);
    }

    // Here no navigator is involved: the page sits in the dialog's card, so the same bridge call
    // has to close the dialog and leave the argument as the dialog's value.
    void closeWebViewClosesTheDialogItIsShownIn()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        QPointer<core::OverlayDialog> dialog = new core::OverlayDialog(&window, false);
        auto *page = new WebViewPage(kPage, {}, true, fakeFactory());
        dialog->cardLayout()->addWidget(page);
        dialog->open();
        QTRY_VERIFY_WITH_TIMEOUT(page->headersReady(), 2000);
        m_host->callBridge(QStringLiteral("closeWebView"), {QStringLiteral("done")});
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(dialog->value(), QVariant(QStringLiteral("done")));
        delete dialog.data();
    }

    void goWebViewNewPage_data()
    {
        // The address column is what currentAddress() gives afterwards. A refused or failed call
        // leaves it at kPage, and withHeaders is not looked at in those rows.
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("withHeaders");
        QTest::newRow("own origin")
            << QVariantList{QVariantMap{{"url", "https://club.example.test/b"}}} << true
            << "https://club.example.test/b" << true;
        // An object without a url is not a failure: it counts as a second load, of an empty
        // address and without the session headers. Only a missing argument or one that is not an
        // object is rejected for its form.
        QTest::newRow("no url loads the empty address")
            << QVariantList{QVariantMap{}} << true << QString() << false;
        QTest::newRow("no argument fails") << QVariantList{} << false << kPage << false;
        QTest::newRow("not an object fails")
            << QVariantList{QStringLiteral("https://club.example.test/b")} << false << kPage
            << false;
        QTest::newRow("file address refused")
            << QVariantList{QVariantMap{{"url", "file:///etc/passwd"}}} << false << kPage << false;
        QTest::newRow("script address refused")
            << QVariantList{QVariantMap{{"url", "javascript:alert(1)"}}} << false << kPage << false;
    }
    void goWebViewNewPage()
    {
        QFETCH(QVariantList, arguments);
        QFETCH(bool, loads);
        QFETCH(QString, address);
        QFETCH(bool, withHeaders);
        auto page = openPage();
        m_host->callBridge(QStringLiteral("goWebViewNewPage"), arguments);
        // The first load made by openPage() is counted too, so 2 means that the call loaded
        // something and 1 that it did not.
        QCOMPARE(m_host->loads.size(), loads ? 2 : 1);
        QCOMPARE(page->currentAddress(), address);
        if (!loads)
            return;
        QCOMPARE(m_host->loads.last().url(), QUrl(address));
        // The session token stands for the whole set here; the exact names are checked in the
        // first test.
        QCOMPARE(m_host->loads.last().hasHeader("x-parse-session-token"), withHeaders);
    }

    void theViewGoesOnlyToWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("mainFrame");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://other.example.test/" << true << true;
        QTest::newRow("http") << "http://127.0.0.1:8080/x" << true << true;
        // Allowed here as the address of a frame, not of the main view, hence the false for
        // mainFrame.
        QTest::newRow("blank frame") << "about:blank" << false << true;
        QTest::newRow("file") << "file:///etc/passwd" << true << false;
        // The frame gets no exception for files: this row and the one before it differ only in
        // mainFrame, and both are refused.
        QTest::newRow("file in a frame") << "file:///etc/passwd" << false << false;
        QTest::newRow("data") << "data:text/html,<b>x</b>" << true << false;
        QTest::newRow("qrc") << "qrc:/qtwebchannel/qwebchannel.js" << true << false;
        QTest::newRow("custom scheme") << "whatsapp://send?text=x" << true << false;
        QTest::newRow("ftp") << "ftp://example.test/file" << true << false;
        QTest::newRow("view-source") << "view-source:https://club.example.test/" << true << false;
    }
    void theViewGoesOnlyToWebAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, mainFrame);
        QFETCH(bool, allowed);
        auto page = openPage();
        QCOMPARE(m_host->navigate(QUrl(address), mainFrame), allowed);
    }

    void onlyCameraAndMicrophoneForTheOpenedOrigin_data()
    {
        // shown is where the view goes before the question, origin is who asks. A grant needs both
        // to match the origin the page was opened with, and a feature that is camera, microphone
        // or both.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QWebEnginePage::Feature>("feature");
        QTest::addColumn<bool>("granted");
        const QString own = QStringLiteral("https://club.example.test/");
        QTest::newRow("camera") << kPage << own << QWebEnginePage::MediaVideoCapture << true;
        QTest::newRow("microphone") << kPage << own << QWebEnginePage::MediaAudioCapture << true;
        QTest::newRow("both") << kPage << own << QWebEnginePage::MediaAudioVideoCapture << true;
        QTest::newRow("location") << kPage << own << QWebEnginePage::Geolocation << false;
        QTest::newRow("notifications") << kPage << own << QWebEnginePage::Notifications << false;
        QTest::newRow("screen") << kPage << own << QWebEnginePage::DesktopVideoCapture << false;
        QTest::newRow("mouse lock") << kPage << own << QWebEnginePage::MouseLock << false;
        QTest::newRow("camera for a frame of another origin")
            << kPage << "https://ads.example.test/" << QWebEnginePage::MediaVideoCapture << false;
        QTest::newRow("camera over http")
            << kPage << "http://club.example.test/" << QWebEnginePage::MediaVideoCapture << false;
        // kPage names no port and so means 443; 8443 makes this another origin although scheme and
        // host are the same.
        QTest::newRow("camera on another port") << kPage << "https://club.example.test:8443/"
                                                << QWebEnginePage::MediaVideoCapture << false;
        // The asking origin is the right one here, yet the answer is no because the view itself
        // now shows another site.
        QTest::newRow("camera after the view went elsewhere")
            << "https://elsewhere.example.test/" << own << QWebEnginePage::MediaVideoCapture
            << false;
    }
    void onlyCameraAndMicrophoneForTheOpenedOrigin()
    {
        QFETCH(QString, shown);
        QFETCH(QString, origin);
        QFETCH(QWebEnginePage::Feature, feature);
        QFETCH(bool, granted);
        auto page = openPage();
        // Has to come before the question, since the answer depends on the address shown at that
        // moment. In most rows this just goes to kPage again.
        QVERIFY(m_host->navigate(QUrl(shown)));
        QCOMPARE(m_host->askPermission(QUrl(origin), feature), granted);
    }

    void theBridgeAnswersOnlyTheOpenedOrigin()
    {
        auto page = openPage();
        QVERIFY(m_host->isBridgeAvailable());
        // Another path of the same origin keeps the bridge: the origin is compared, not the whole
        // address.
        QVERIFY(m_host->navigate(QUrl(QStringLiteral("https://club.example.test/other"))));
        QVERIFY(m_host->isBridgeAvailable());

        QVERIFY(m_host->navigate(QUrl(QStringLiteral("https://evil.example.test/"))));
        QVERIFY(!m_host->isBridgeAvailable());
        // Even a call that gets through while another origin is shown does nothing.
        m_host->callBridgeRegardless(QStringLiteral("clearSession"));
        m_host->callBridgeRegardless(QStringLiteral("closeWebView"), {1.0});
        // Lets anything the two calls may have queued run first, so that a delayed sign-out, app
        // start or close would be caught by the checks below.
        QCoreApplication::processEvents();
        QVERIFY(core::AppContext::instance().currentAccount.has_value());
        QCOMPARE(m_appStarts, 0);
        QVERIFY(!page->isClosed());

        // A document that changed its address to another origin without a navigation the
        // policy saw (the engine's own history handling) loses the bridge too.
        QVERIFY(m_host->navigate(QUrl(kPage)));
        // Coming back to the opened origin gives the bridge back, so its loss is not final. It
        // also makes sure the next step starts with a bridge to lose.
        QVERIFY(m_host->isBridgeAvailable());
        emit m_host->urlChanged(QUrl(QStringLiteral("https://evil.example.test/")));
        QVERIFY(!m_host->isBridgeAvailable());
    }

    void goAppStartKeepsTheAccountAndClearSessionForgetsIt_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("goAppStart") << "goAppStart" << true;
        QTest::newRow("clearSession") << "clearSession" << false;
    }
    // Both handlers end in exactly one app start; what tells them apart is whether the current
    // account is still there afterwards.
    void goAppStartKeepsTheAccountAndClearSessionForgetsIt()
    {
        QFETCH(QString, handler);
        QFETCH(bool, signedIn);
        auto page = openPage();
        m_host->callBridge(handler);
        // The start may come only through the event loop, so it is waited for, and the account is
        // looked at after it has happened.
        QTRY_COMPARE(m_appStarts, 1);
        QCOMPARE(core::AppContext::instance().currentAccount.has_value(), signedIn);
        // Once is enough: the page is on its way out.
        m_host->callBridge(handler);
        QCoreApplication::processEvents();
        QCOMPARE(m_appStarts, 1);
    }

    void progressBarFromTheFirstShowUntilComplete()
    {
        auto page = openPage();
        page->resize(700, 500);
        page->show();
        QProgressBar *bar = page->progressBar();
        QVERIFY(bar);
        QVERIFY(bar->isVisible());
        // openPage() has already started the first load, but the fake has reported nothing yet, so
        // the bar is visible at 0 on the first show.
        QCOMPARE(bar->value(), 0);
        // The bar lies along the top edge of its parent and is as wide as the web area.
        QCOMPARE(bar->y(), 0);
        QCOMPARE(bar->width(), page->findChild<QWidget *>(QStringLiteral("webViewArea"))->width());
        // The browser reports percent while progress() is a fraction: 40 becomes 0.4, and 100
        // becomes 1.0 and hides the bar.
        m_host->reportProgress(40);
        QCOMPARE(page->progress(), 0.4);
        QVERIFY(bar->isVisible());
        m_host->reportProgress(100);
        QCOMPARE(page->progress(), 1.0);
        QVERIFY(!bar->isVisible());
        // A reload starts the cycle again: the bar hidden at 100 comes back and stands at 0, not
        // at the old value.
        m_host->callBridge(QStringLiteral("reloadPageWebViewSource"));
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->value(), 0);
    }

    void closingStopsAndReleasesTheBrowserOnce_data()
    {
        QTest::addColumn<bool>("failRelease");
        QTest::newRow("clean") << false;
        QTest::newRow("release fails") << true;
    }
    void closingStopsAndReleasesTheBrowserOnce()
    {
        QFETCH(bool, failRelease);
        // Must exist before the page is destroyed, as the message it looks for is logged during
        // the release.
        LogCapture log;
        auto page = openPage();
        QPointer<FakeWebViewHost> host = m_host;
        QStringList record;
        host->failRelease = failRelease;
        // The fake writes its calls into this local list, which therefore has to outlive the
        // release; the page is destroyed explicitly below while the list still exists.
        host->record = &record;
        // Destroying the page stops and then releases the browser at once: the record is compared
        // before any event is processed. Each name appearing once shows that neither step is
        // repeated.
        page.reset();
        QCOMPARE(record, (QStringList{QStringLiteral("stop"), QStringLiteral("release")}));
        // The fake itself goes through deleteLater(), so the pending deletion has to be delivered
        // before the guarded pointer can turn null. This holds for the failing release too, which
        // is logged but does not keep the browser alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!host);
        QCOMPARE(log.contains(QStringLiteral("WebView dispose error: renderer gone")), failRelease);
    }

    // The headers are still taken and the browser is still made; only the load is left out, and a
    // label with the name webViewRefused is there instead.
    void aStartAddressThatIsNoWebAddressLoadsNothing()
    {
        auto page = openPage(QStringLiteral("file:///etc/passwd"));
        QVERIFY(m_host);
        QVERIFY(m_host->loads.isEmpty());
        QVERIFY(page->findChild<QLabel *>(QStringLiteral("webViewRefused")));
    }
};

// Supplies main(). The generated moc file is included after it because a Q_OBJECT class declared
// in a source file needs its meta-object code in the same translation unit.
QTEST_MAIN(TestWebViewPage)
#include "tst_web_view_page.moc"
