// The navigation banners: the feed and its 30-minute cache, which web page a banner may open
// signed in, and what a tap on each kind of banner does.
#include "../core/fresh_context.h"
#include "core/app_context.h"
#include "core/module/module_manager.h"
#include "page/framed_dialog.h"
#include "shell/banner/banner_feed.h"
#include "shell/banner/nav_banner_page.h"
#include "support/event_waits.h"
#include "support/loopback_file_server.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/viewer/viewers.h"

#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>

using shell::BannerRecord;
using shell::BannerWebTarget;
using shell::NavBannerPage;
using testsupport::FileRoute;
using testsupport::LoopbackFileServer;
using namespace std::chrono_literals;

namespace {

// The feed's path without its query. The page appends account and code, yet
// requestCount(kFeedPath) still counts those requests, as the cache test shows.
const QString kFeedPath = QStringLiteral("/banners.json");

// Builds one feed entry from key and value pairs. Values are read as UTF-8, so Turkish letters
// survive, and they become JSON strings; an entry with a number or a boolean has to be written as
// a QJsonObject, as recordDefaultsAndFeedShapes does.
QJsonObject banner(std::initializer_list<std::pair<const char *, const char *>> fields)
{
    QJsonObject object;
    for (const auto &[key, value] : fields)
        object.insert(QLatin1StringView(key), QString::fromUtf8(value));
    return object;
}

// Takes a parsed document, so it cannot carry malformed JSON; failedAnswersCacheNothing fills its
// FileRoute by hand for that reason.
FileRoute jsonRoute(const QJsonDocument &document, int status = 200)
{
    FileRoute route;
    route.status = status;
    route.contentType = QByteArrayLiteral("application/json");
    route.body = document.toJson(QJsonDocument::Compact);
    return route;
}

// One window holding a banner view, as a dashboard would place it.
struct BannerHost
{
    QWidget window;
    // Owned by `window` as its child, so it goes away with the host and must not be deleted
    // separately.
    NavBannerPage *page = nullptr;

    explicit BannerHost(const QSize &size = QSize(900, 250))
    {
        auto *layout = new QVBoxLayout(&window);
        // Without margins the page gets the window's whole size; the slide size and the centre
        // position checked later count on that.
        layout->setContentsMargins(0, 0, 0, 0);
        page = new NavBannerPage(QStringLiteral("home"), &window);
        layout->addWidget(page);
        window.resize(size);
        window.show();
    }
};

// Returns the first visible dialog below `window`, or null when none is showing. The visibility
// test matters because a closed dialog may remain a child for a while. With two dialogs open the
// result would depend on child order, so tests close one before opening the next.
core::FramedDialog *openDialogOf(QWidget &window)
{
    const auto dialogs = window.findChildren<core::FramedDialog *>();
    for (core::FramedDialog *dialog : dialogs) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

// QtTest runs init and cleanup around each test function and each data row, but on one and the
// same object. Members therefore carry over unless init sets them again.
class TestNavBanner : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The context is set up before the tenant, the server address and the feed preference are
        // written through AppContext, and cleanup drops it last.
        m_context.emplace();
        core::AppContext &c = core::AppContext::instance();
        // This account shows up in the feed request as account=1001 and in the cache key
        // "1001-home".
        c.wsTenantId = QStringLiteral("1001");
        // The origin that webview addresses are compared with when deciding whether a page opens
        // signed in.
        c.serverUrl = QStringLiteral("https://panel.stravon.example");
        m_now = QDateTime(QDate(2026, 3, 1), QTime(10, 0));
        // The lambda reads m_now at each call, so a test moves the cache's clock just by assigning
        // the member, with no real waiting.
        core::ModuleManager::setBannerClock([this] { return m_now; });
        m_server = std::make_unique<LoopbackFileServer>();
        QVERIFY(m_server->listen());
        // The address is taken from the server once it listens, and stored before a test builds a
        // page.
        setFeedUrl(m_server->url(kFeedPath).toString());
        m_launched.clear();
        // Stands in for the browser: an address a banner opens lands in m_launched, where tests
        // compare both its value and the number of launches.
        widget::UrlLauncher::setHandler([this](const QUrl &url) {
            m_launched.append(url);
            return true;
        });
        m_webTargets.clear();
        shell::BannerViewFactories fakes;
        // The label shows the video address as its text and has a name to be found by, so a test
        // can check which address reached the dialog without playing anything.
        fakes.video = [](const QString &url) {
            auto *label = new QLabel(url);
            label->setObjectName(QStringLiteral("fakeVideo"));
            return label;
        };
        // Records which kind of page was asked for, in tap order. The third argument has no part
        // in these tests and stays unnamed.
        fakes.webPage = [this](BannerWebTarget target, const QString &url, const QString &) {
            m_webTargets.append(target);
            return new QLabel(url);
        };
        NavBannerPage::setViewFactories(fakes);
    }
    void cleanup()
    {
        // The factories and the launch handler are static and capture this object, so they are put
        // back before the server and the context go.
        NavBannerPage::resetViewFactories();
        widget::UrlLauncher::reset();
        m_server.reset();
        m_context.reset();
    }

    // The rows pin the rule for a signed-in page: selfServer must be exactly "ok", and the address
    // must match the server's scheme, host and port. Most rows break one of these conditions while
    // the others hold.
    void webTargetTable_data()
    {
        QTest::addColumn<QString>("selfServer");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("signedIn");
        const char *origin = "https://panel.stravon.example";
        QTest::newRow("ok on the server")
            << "ok" << QString::fromLatin1(origin) + "/uye?x=1" << true;
        // Scheme and host ignore case, and 443 is the default port of https, so this address has
        // the same origin as the server address written without a port.
        QTest::newRow("ok, explicit default port, other case")
            << "ok"
            << "HTTPS://Panel.Stravon.Example:443/a" << true;
        QTest::newRow("yes on the server") << "yes" << QString::fromLatin1(origin) + "/a" << false;
        QTest::newRow("OK in capitals") << "OK" << QString::fromLatin1(origin) + "/a" << false;
        // A null string, as opposed to an empty one, tells the test to leave the key out of the
        // entry.
        QTest::newRow("no selfServer") << QString() << QString::fromLatin1(origin) + "/a" << false;
        QTest::newRow("ok on a foreign host") << "ok"
                                              << "https://ads.example.net/a" << false;
        QTest::newRow("ok on a sub-domain") << "ok"
                                            << "https://x.panel.stravon.example/a" << false;
        QTest::newRow("ok over plain http") << "ok"
                                            << "http://panel.stravon.example/a" << false;
        QTest::newRow("ok on another port") << "ok"
                                            << "https://panel.stravon.example:8443/" << false;
        // Text before the @ is user info, so the host here is evil.example although the address
        // begins with the server's name.
        QTest::newRow("ok, server name as user info")
            << "ok"
            << "https://panel.stravon.example@evil.example/" << false;
        // A relative address has no scheme or host that could equal the server's, so it does not
        // count as the server's own.
        QTest::newRow("ok, relative address") << "ok"
                                              << "/uye" << false;
        QTest::newRow("ok, script address") << "ok"
                                            << "javascript:alert(1)" << false;
    }
    void webTargetTable()
    {
        QFETCH(QString, selfServer);
        QFETCH(QString, url);
        QFETCH(bool, signedIn);
        QJsonObject entry{{"type", "webview"}, {"url", url}};
        if (!selfServer.isNull())
            entry.insert(QStringLiteral("selfServer"), selfServer);
        // The entry goes through fromJson rather than being filled in by hand, so the default for
        // a missing selfServer is tested along with the rule.
        const BannerRecord record = BannerRecord::fromJson(entry);
        QCOMPARE(shell::bannerWebTarget(record, shell::bannerServerOrigin()) ==
                     BannerWebTarget::signedIn,
                 signedIn);
    }

    void recordDefaultsAndFeedShapes()
    {
        // A record without type is a link; texts of the wrong JSON type take the defaults.
        const BannerRecord bare = BannerRecord::fromJson(
            QJsonObject{{"url", "https://a.example"}, {"title", 5}, {"selfServer", true}});
        QCOMPARE(bare.type, QStringLiteral("link"));
        QCOMPARE(bare.url, QStringLiteral("https://a.example"));
        QCOMPARE(bare.title, QString());
        // A JSON true is not the string "ok", so it falls back to "no" and cannot make a page
        // signed in.
        QCOMPARE(bare.selfServer, QStringLiteral("no"));
        // A feed element that is not an object still gives a record, made of defaults.
        QCOMPARE(BannerRecord::fromJson(QJsonValue(3)).type, QStringLiteral("link"));

        // An empty list is a valid feed without banners. That differs from an empty body, which is
        // a failure with no value.
        QVERIFY(shell::parseBannerFeed("[]").has_value());
        // The stray 1 is kept as an entry, so positions in the parsed list match positions in the
        // feed.
        QCOMPARE(shell::parseBannerFeed(R"([{"type":"video"},1])")->size(), 2);
        QVERIFY(!shell::parseBannerFeed(R"({"items":[]})"));
        QVERIFY(!shell::parseBannerFeed("[{]"));
        QVERIFY(!shell::parseBannerFeed(""));

        // The account and the code are encoded into the feed's own query.
        const QUrl address =
            shell::bannerFeedAddress(QStringLiteral("https://cdn.example/feed?v=2"),
                                     QStringLiteral("10 01&x"), QStringLiteral("home"));
        // The space becomes %20 and the & becomes %26, so "10 01&x" stays one value instead of
        // starting a new parameter. The feed's own v=2 is kept in front.
        QCOMPARE(address.toString(QUrl::FullyEncoded),
                 QStringLiteral("https://cdn.example/feed?v=2&account=10%2001%26x&code=home"));
        QVERIFY(!shell::bannerFeedAddress(QStringLiteral("file:///etc/passwd"), {}, {}).isValid());
    }

    // Freshness is read from the server's request count: it stays at 1 while the cache answers and
    // goes up by one for each new fetch.
    void cacheServesThirtyMinutes()
    {
        m_server->setRoute(kFeedPath, jsonRoute(QJsonDocument(QJsonArray{
                                          banner({{"image", ""}, {"url", "https://a.example"}}),
                                          banner({{"type", "dialog"}, {"html", "<b>x</b>"}})})));
        // A new view, as each visit of a dashboard builds one: the number of banners it shows.
        auto viewShows = [] {
            // The host dies when the lambda returns, so banners shown by a later call without a
            // new request must come from the cache and not from a surviving page.
            BannerHost host;
            // A timeout gives -1, distinct from 0 for a page without a carousel. qWaitFor is used
            // because the QTRY macros return without a value, which a lambda returning int does
            // not allow.
            if (!QTest::qWaitFor([&] { return !host.page->isLoading(); }, 5000))
                return -1;
            return host.page->carousel() ? int(host.page->carousel()->banners().size()) : 0;
        };
        QCOMPARE(viewShows(), 2);
        QCOMPARE(m_server->requestCount(kFeedPath), 1);
        QCOMPARE(m_server->requests().first().target,
                 QByteArrayLiteral("/banners.json?account=1001&code=home"));
        // The feed request must go out without an Authorization header.
        QCOMPARE(m_server->requests().first().header("Authorization"), QByteArray());

        m_now = m_now.addSecs(29 * 60);
        QCOMPARE(viewShows(), 2);
        m_now = m_now.addSecs(60); // exactly 30 minutes: still fresh
        QCOMPARE(viewShows(), 2);
        QCOMPARE(m_server->requestCount(kFeedPath), 1);

        // The age is now 30 minutes and 1 ms, the first value past the limit, so the view fetches
        // again and the count becomes 2.
        m_now = m_now.addMSecs(1);
        QCOMPARE(viewShows(), 2);
        QCOMPARE(m_server->requestCount(kFeedPath), 2);
        QVERIFY(core::ModuleManager::bannerItems().contains(QStringLiteral("1001-home")));

        // Another signed-in account has its own entry.
        core::AppContext::instance().wsTenantId = QStringLiteral("2002");
        // The clock has not moved since the last fetch, so the third request can come from nothing
        // but the changed account.
        QCOMPARE(viewShows(), 2);
        QCOMPARE(m_server->requestCount(kFeedPath), 3);
    }

    void failedAnswersCacheNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("object") << 200 << QByteArray(R"({"banners":[{"url":"x"}]})");
        QTest::newRow("broken JSON") << 200 << QByteArray("[{");
        // The body alone would be a valid feed, so this row proves that the status is checked too.
        QTest::newRow("server error with a list") << 500 << QByteArray(R"([{"url":"x"}])");
        QTest::newRow("not found") << 404 << QByteArray();
    }
    void failedAnswersCacheNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        FileRoute route;
        route.status = status;
        route.contentType = QByteArrayLiteral("application/json");
        route.body = body;
        m_server->setRoute(kFeedPath, route);
        // The second view must ask again. The count equals the view number, 1 and then 2; a
        // remembered failure would leave it at 1.
        for (int view = 1; view <= 2; ++view) {
            BannerHost host;
            QTRY_VERIFY_WITH_TIMEOUT(!host.page->isLoading(), 5000);
            QVERIFY(!host.page->carousel());
            QCOMPARE(m_server->requestCount(kFeedPath), view);
        }
        QVERIFY(core::ModuleManager::bannerItems().isEmpty());
    }

    void noFeedAddressNoRequest()
    {
        // The route could serve a banner, so a missing carousel is due to the empty feed address
        // and not to an empty feed.
        m_server->setRoute(kFeedPath, jsonRoute(QJsonDocument(QJsonArray{banner({{"url", "x"}})})));
        setFeedUrl(QString());
        BannerHost host;
        QTRY_VERIFY_WITH_TIMEOUT(!host.page->isLoading(), 5000);
        QVERIFY(!host.page->carousel());
        // Loading has already ended here; the extra 100 ms would catch a request sent late,
        // whatever its path.
        QVERIFY(
            testsupport::expectNothingFor(100ms, [&] { return !m_server->requests().isEmpty(); }));
    }

    // One carousel is walked through eight banners in feed order. m_launched and m_webTargets add
    // up along the way, so the steps depend on the ones before them.
    void tapsActByType()
    {
        const QString own = QStringLiteral("https://panel.stravon.example/kampanya");
        m_server->setRoute(
            kFeedPath,
            jsonRoute(QJsonDocument(QJsonArray{
                banner({{"url", "https://shop.example/a"}}),
                banner({{"type", "webview"},
                        {"selfServer", "yes"},
                        {"url", own.toUtf8().constData()}}),
                banner(
                    {{"type", "webview"}, {"selfServer", "ok"}, {"url", "https://ads.example/p"}}),
                banner({{"type", "webview"},
                        {"selfServer", "ok"},
                        {"url", own.toUtf8().constData()},
                        {"title", "Kampanya"}}),
                banner({{"type", "dialog"},
                        {"title", "Duyuru"},
                        {"html", "<p>Merhaba <b>ğüş</b></p>"}}),
                banner({{"type", "video"},
                        {"title", "Tanıtım"},
                        {"videourl", "https://v.example/a.mp4"}}),
                banner({{"type", "video"},
                        {"videourl", "https://v.example/b.mp4"},
                        {"buttonText", "Satın al"},
                        {"url", "https://shop.example/b"}}),
                banner({{"type", "link"}}),
            })));
        BannerHost host(QSize(1000, 250));
        QTRY_VERIFY_WITH_TIMEOUT(host.page->carousel(), 5000);
        shell::BannerCarousel *carousel = host.page->carousel();
        // An automatic turn between two steps would put another banner under the click, so the
        // test turns the carousel itself.
        carousel->turnTimer()->stop();

        auto tapCentre = [&] {
            QWidget *slide = carousel->centreSlide();
            QVERIFY(slide);
            QTest::mouseClick(slide, Qt::LeftButton, {}, slide->rect().center());
        };
        // Waits for the turning to end before the index is compared and the next tap is made, so
        // that the click lands on a resting slide.
        auto nextSlide = [&](int expected) {
            carousel->turn();
            QTRY_VERIFY_WITH_TIMEOUT(!carousel->isTurning(), 3000);
            QCOMPARE(carousel->currentIndex(), expected);
        };
        auto closeDialog = [&] {
            core::FramedDialog *dialog = openDialogOf(host.window);
            QVERIFY(dialog);
            dialog->closeWith({});
            // Waits until the dialog is gone from view; otherwise the next openDialogOf could
            // return this one and let a tap that opened nothing pass.
            QTRY_VERIFY(!openDialogOf(host.window));
        };

        // 0: no type: the link goes to the browser.
        tapCentre();
        QCOMPARE(m_launched, QList<QUrl>{QUrl(QStringLiteral("https://shop.example/a"))});

        // 1-3: web pages. "yes" and a foreign "ok" are remote; only an own "ok" is signed in.
        for (int index : {1, 2, 3}) {
            nextSlide(index);
            tapCentre();
            QTRY_VERIFY(openDialogOf(host.window));
            closeDialog();
        }
        QCOMPARE(m_webTargets,
                 (QList<BannerWebTarget>{BannerWebTarget::remote, BannerWebTarget::remote,
                                         BannerWebTarget::signedIn}));

        // 4: the HTML text in a dialog titled by the record.
        nextSlide(4);
        tapCentre();
        QTRY_VERIFY(openDialogOf(host.window));
        core::FramedDialog *dialog = openDialogOf(host.window);
        QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Duyuru"));
        auto *html = dialog->findChild<widget::HtmlWidget *>();
        QVERIFY(html);
        QVERIFY(html->text().contains(QStringLiteral("ğüş")));
        closeDialog();

        // 5: a video without button text has no footer.
        nextSlide(5);
        tapCentre();
        QTRY_VERIFY(openDialogOf(host.window));
        dialog = openDialogOf(host.window);
        QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("fakeVideo")));
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("fakeVideo"))->text(),
                 QStringLiteral("https://v.example/a.mp4"));
        QVERIFY(!dialog->footer());
        closeDialog();

        // 6: with button text the footer's button opens the record's address.
        nextSlide(6);
        tapCentre();
        QTRY_VERIFY(openDialogOf(host.window));
        dialog = openDialogOf(host.window);
        QVERIFY(dialog->footer());
        auto *button = dialog->findChild<widget::SButton *>(QStringLiteral("bannerVideoButton"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        // Two launches so far: banner 0's link and this button. The web pages, the HTML dialog and
        // the plain video added none.
        QTRY_COMPARE(m_launched.size(), 2);
        QCOMPARE(m_launched.last(), QUrl(QStringLiteral("https://shop.example/b")));
        // closeDialog first checks for an open dialog, so this also shows that the footer button
        // leaves the dialog open.
        closeDialog();

        // 7: a link without an address does nothing; then the carousel loops to the first.
        nextSlide(7);
        tapCentre();
        QCOMPARE(m_launched.size(), 2);
        QVERIFY(!openDialogOf(host.window));
        nextSlide(0);
    }

    void carouselTurnsByItselfAndMirrors_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }
    void carouselTurnsByItselfAndMirrors()
    {
        QFETCH(Qt::LayoutDirection, direction);
        m_server->setRoute(kFeedPath, jsonRoute(QJsonDocument(
                                          QJsonArray{banner({{"url", "https://a.example"}}),
                                                     banner({{"url", "https://b.example"}}),
                                                     banner({{"url", "https://c.example"}})})));
        BannerHost host(QSize(1000, 250));
        host.window.setLayoutDirection(direction);
        QTRY_VERIFY_WITH_TIMEOUT(host.page->carousel(), 5000);
        shell::BannerCarousel *carousel = host.page->carousel();
        QCOMPARE(carousel->turnTimer()->interval(), 5000);
        QVERIFY(carousel->turnTimer()->isActive());
        // Slides are 16:9; at this height the panel limits them, and both neighbours show.
        QCOMPARE(carousel->slideSize(), QSize(444, 250));

        // The next banner waits on the reading side, the last one on the other.
        auto centreXOf = [&](int index) {
            int nearest = -1;
            for (QWidget *slide :
                 carousel->findChildren<QWidget *>(QStringLiteral("bannerSlide"))) {
                const int x = slide->x() + slide->width() / 2;
                if (slide->property("bannerIndex").toInt() == index &&
                    (nearest < 0 || qAbs(x - 500) < qAbs(nearest - 500)))
                    nearest = x;
            }
            return nearest;
        };
        QCOMPARE(centreXOf(0), 500);
        const bool rtl = direction == Qt::RightToLeft;
        QCOMPARE(centreXOf(1) > 500, !rtl);
        QCOMPARE(centreXOf(2) > 500, rtl);

        // It turns by itself and loops past the last banner.
        carousel->turnTimer()->setInterval(20);
        // Index 2 is awaited before 0 because the carousel starts at 0; waiting for 0 alone would
        // pass without a single turn.
        QTRY_COMPARE_WITH_TIMEOUT(carousel->currentIndex(), 2, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(carousel->currentIndex(), 0, 5000);

        // Hidden, it stops turning.
        host.window.hide();
        QVERIFY(!carousel->turnTimer()->isActive());
    }

    void picturesFromTheFeedAreDrawn_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<QString>("name");
        QTest::newRow("wide") << QSize(1366, 768) << Qt::LeftToRight << "wide";
        QTest::newRow("narrow") << QSize(700, 900) << Qt::LeftToRight << "narrow";
        QTest::newRow("wide, Arabic") << QSize(1366, 768) << Qt::RightToLeft << "wide-ar";
    }
    void picturesFromTheFeedAreDrawn()
    {
        QFETCH(QSize, window);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(QString, name);
        // Two plain colours tell the banners apart by one pixel. PNG is lossless, so the
        // comparison can be exact.
        const QColor colours[] = {QColor(0x1e, 0x88, 0xe5), QColor(0xe5, 0x39, 0x35)};
        QJsonArray feed;
        for (int i = 0; i < 2; ++i) {
            const QString path = QStringLiteral("/slide%1.png").arg(i);
            FileRoute picture;
            picture.contentType = QByteArrayLiteral("image/png");
            picture.body = slidePicture(colours[i], i + 1);
            m_server->setRoute(path, picture);
            feed.append(QJsonObject{{"image", m_server->url(path).toString()},
                                    {"url", "https://a.example"}});
        }
        m_server->setRoute(kFeedPath, jsonRoute(QJsonDocument(feed)));

        // The dashboards place the view in a panel 250 high.
        QWidget page;
        page.setLayoutDirection(direction);
        page.setStyleSheet(QStringLiteral("#dashboard { background: #f4f5f7; }"));
        page.setObjectName(QStringLiteral("dashboard"));
        page.setAttribute(Qt::WA_StyledBackground);
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(16, 16, 16, 16);
        // Created without a parent; addWidget below hands it to `page`, which then owns it.
        auto *panel = new NavBannerPage(QStringLiteral("home"));
        panel->setFixedHeight(250);
        column->addWidget(panel);
        // Takes up the height left over, so the panel stays at the top of the page.
        column->addStretch();
        page.resize(window);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(panel->carousel(), 5000);
        shell::BannerCarousel *carousel = panel->carousel();
        // Stopped so that the first banner stays in the centre while its colour is awaited.
        carousel->turnTimer()->stop();
        // The first banner's picture fills the centre slide once loaded and faded in; the second
        // shows beside it on the reading side.
        const QRect centre =
            carousel->centreSlide()->geometry().translated(carousel->mapTo(&page, QPoint(0, 0)));
        // A third of the height below the middle avoids the caption. On a slide 250 high the
        // caption's area ends near 300 * 250 / 720 = 104, while this point lies near 208.
        const QPoint inCentre = centre.center() + QPoint(0, centre.height() / 3);
        QTRY_COMPARE_WITH_TIMEOUT(page.grab().toImage().pixelColor(inCentre), colours[0], 5000);
        const QImage shot = page.grab().toImage();
        // Saving an image does not create directories, so the output directory is made first.
        QDir().mkpath(QStringLiteral(STRAVON_RENDER_DIR));
        shot.save(QStringLiteral(STRAVON_RENDER_DIR "/banner-") + name + u".png");
        // Thirty pixels past the centre slide's edge is expected to fall on the neighbour, to the
        // left in a right-to-left layout. A point outside the picture is not compared.
        const int side = direction == Qt::RightToLeft ? centre.left() - 30 : centre.right() + 30;
        // The side slide fades in on its own: wait for it as for the centre.
        if (side > 0 && side < shot.width())
            QTRY_COMPARE_WITH_TIMEOUT(page.grab().toImage().pixelColor(side, centre.center().y()),
                                      colours[1], 5000);
        QVERIFY(centre.height() <= 250);
    }

private:
    // Must run before the page under test is built, as init and noFeedAddressNoRequest do. An
    // empty string stands for no feed.
    void setFeedUrl(const QString &url)
    {
        core::AppContext::instance().preferences().setValue(
            QStringLiteral("deployment/bannerFeedUrl"), url);
    }

    // 1280 by 720 has the slides' 16:9 shape. The number is drawn in the top 300 rows, which
    // leaves plain colour in the lower part for the pixel checks.
    static QByteArray slidePicture(const QColor &colour, int number)
    {
        QImage picture(1280, 720, QImage::Format_RGB32);
        picture.fill(colour);
        QPainter painter(&picture);
        painter.setPen(Qt::white);
        QFont font;
        font.setPixelSize(96);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, 1280, 300), Qt::AlignCenter,
                         QStringLiteral("Kampanya %1").arg(number));
        // The painter must be done with the picture before it is encoded.
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return bytes;
    }

    // Optional so that init can build it anew for a test and cleanup can drop it. Declared first,
    // it would also be the last of these members destroyed.
    std::optional<FreshContext> m_context;
    std::unique_ptr<LoopbackFileServer> m_server;
    QDateTime m_now;
    QList<QUrl> m_launched;
    QList<BannerWebTarget> m_webTargets;
};

// Provides main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestNavBanner)
#include "tst_nav_banner.moc"
