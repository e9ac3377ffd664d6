// Live notifications: the bell's badge over the unread count, the push handler (count and
// toast, defaults of a push, signed out), the start-up hook against the stand-in (the count it
// loads, one handler however often it runs, web-view mode), who is offered the bulk page, and
// the toast itself (kinds, lines, stacking, dismissing only its own card, display times, focus).
#include "core/app_context.h"
#include "core/module/module_manager.h"
#include "core/websocket/websocket_notifier.h"
#include "module/notification/notification_module.h"
#include "module/notification/notification_overlay_service.h"
#include "module/notification/view/widget/notification_bell.h"
#include "notification_fixture.h"
#include "page/manager.h"
#include "support/await_within.h"
#include "support/event_waits.h"
#include "support/signed_in_app.h"
#include "websocket/manual_scheduler.h"
#include "widget/theme_fixture.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace std::chrono_literals;
using notification::NotificationBell;
using notification::NotificationModule;
using notification::NotificationOverlayCard;
using notification::NotificationOverlayHost;
using notification::NotificationOverlayService;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

//! Signed in on the theme fixture's context, optionally on an own stand-in.
std::unique_ptr<SignedInApp> signedIn(const QJsonObject &staff, testsupport::SignInAs as = {},
                                      bool withServer = false)
{
    // The context is not replaced here: the ThemeFixture made in init() has already set it up, and
    // a fresh one would part the app from the counter and theme the test looks at.
    return std::make_unique<SignedInApp>(SignedInApp::Options{
        .staff = staff, .as = as, .startServer = withServer, .freshContext = false});
}

// Reads the counter anew on every call, so it can stand inside QTRY_COMPARE() and
// expectNothingFor(), which evaluate it repeatedly while the event loop runs.
int unread()
{
    return core::AppContext::instance().accountNotifier.unreadCount;
}

// A window in which no toast was shown may have no host yet; that counts as no cards, so tests can
// ask before the first toast. The pointers are borrowed: a dismissed card is deleted after its
// slide, so a test that dismisses one watches it through a QPointer.
QList<NotificationOverlayCard *> cardsOf(QWidget *window)
{
    NotificationOverlayHost *host = NotificationOverlayHost::find(window);
    return host ? host->cards() : QList<NotificationOverlayCard *>();
}

} // namespace

// Each test runs on a new theme fixture and a new manual clock; the app and the window exist only
// in tests that ask for them. Display times pass only when a test advances the clock, while slides
// and socket traffic run in real time and are awaited with QTRY_ macros.
class TstNotificationLive : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    // Null until a test signs in; cleanup() resets it either way.
    std::unique_ptr<SignedInApp> m_app;
    // Its raw pointer is also the main context of core::Manager, so the two have to be cleared
    // together.
    std::unique_ptr<QWidget> m_window;
    // Shared with the overlay service, which puts the cards' display timers on it.
    std::shared_ptr<ManualScheduler> m_clock;

    // Gives toasts a place to appear. Tests of handlePush() need it before the push, because that
    // call takes no window and the toast then goes to the main context.
    void openWindow()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 600);
        m_window->show();
        core::Manager::setMainContext(m_window.get());
    }

private slots:
    // The scheduler has to be in place before the first toast: a card shown earlier would have its
    // timer on another clock, and advance() would not reach it.
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        m_clock = std::make_shared<ManualScheduler>();
        NotificationOverlayService::setScheduler(m_clock);
    }
    // Tears down from the outside in. The main context is cleared while the window still exists,
    // so it is not left dangling; the window goes before the app and theme its widgets may use;
    // the scheduler is taken back last, when the cards in the window are gone.
    void cleanup()
    {
        core::Manager::setMainContext(nullptr);
        m_window.reset();
        m_app.reset();
        m_theme.reset();
        NotificationOverlayService::setScheduler(nullptr);
        m_clock.reset();
    }

    // --- the bell ---------------------------------------------------------------------------

    void bellBadge_data()
    {
        // The edges of the badge: nothing at zero or below, the plain number up to 999, and "999+"
        // from 1000 on. QString() compares equal to an empty string, so the rows do not tell a
        // null badge text from an empty one.
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<bool>("ringing");
        QTest::newRow("none") << 0 << QString() << false;
        QTest::newRow("below zero") << -2 << QString() << false;
        QTest::newRow("one") << 1 << QStringLiteral("1") << true;
        QTest::newRow("999") << 999 << QStringLiteral("999") << true;
        QTest::newRow("1000") << 1000 << QStringLiteral("999+") << true;
    }
    void bellBadge()
    {
        QFETCH(int, count);
        QFETCH(QString, badge);
        QFETCH(bool, ringing);
        core::AccountNotifier &counter = core::AppContext::instance().accountNotifier;
        NotificationBell bell(counter, nullptr);
        // The count is set after the bell was built, so a bell that read the counter just once, in
        // its constructor, would fail the rows above zero.
        counter.setNewNotify(count);
        QCOMPARE(bell.badgeText(), badge);
        QCOMPARE(bell.isRinging(), ringing);
        // The static function has to agree with what the live bell shows for the same count.
        QCOMPARE(NotificationBell::badgeTextFor(count), badge);
    }

    // The count goes 0, 1, 0 and then one decrease further. Whether the counter stops at 0 or
    // reaches -1, the badge has to be empty and the bell quiet.
    void bellFollowsTheCounter()
    {
        core::AccountNotifier &counter = core::AppContext::instance().accountNotifier;
        NotificationBell bell(counter, nullptr);
        QCOMPARE(bell.badgeText(), QString());
        counter.incrementNotifiy();
        QCOMPARE(bell.badgeText(), QStringLiteral("1"));
        counter.decreaseNotify();
        counter.decreaseNotify();
        QCOMPARE(bell.badgeText(), QString());
        QVERIFY(!bell.isRinging());
    }

    void moduleContributesTheBell()
    {
        NotificationModule module;
        const QList<core::AppModuleAppBarButonModel> items = module.appBarItems();
        QCOMPARE(items.size(), 1);
        QVERIFY(!items.first().isHide());
        // Built without a parent, so the unique_ptr is the widget's owner and deletes it at the
        // end of the test.
        std::unique_ptr<QWidget> built(items.first().builder(nullptr));
        QVERIFY(qobject_cast<NotificationBell *>(built.get()));
    }

    // --- the push handler -------------------------------------------------------------------

    void pushDefaults_data()
    {
        // What a push may leave out and what stands in for it: no title means no title line, no
        // type means "info", and a duration that is missing or 0 means 2000 ms. The last row gives
        // all three, and they are taken as they are.
        QTest::addColumn<QJsonObject>("value");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("durationMs");
        const QString message = QStringLiteral("message");
        QTest::newRow("only a message") << QJsonObject{{message, QStringLiteral("Merhaba")}}
                                        << QString() << QStringLiteral("info") << 2000;
        QTest::newRow("duration 0 is none")
            << QJsonObject{{message, QStringLiteral("Merhaba")}, {QStringLiteral("duration"), 0}}
            << QString() << QStringLiteral("info") << 2000;
        QTest::newRow("duration 500")
            << QJsonObject{{message, QStringLiteral("Merhaba")},
                           {QStringLiteral("title"), QStringLiteral("Başlık")},
                           {QStringLiteral("type"), QStringLiteral("success")},
                           {QStringLiteral("duration"), 500}}
            << QStringLiteral("Başlık") << QStringLiteral("success") << 500;
    }
    void pushDefaults()
    {
        QFETCH(QJsonObject, value);
        QFETCH(QString, title);
        QFETCH(QString, type);
        QFETCH(int, durationMs);
        // Signing in comes first because a push that arrives while nobody is signed in is dropped.
        m_app = signedIn(Staff());
        openWindow();
        NotificationModule::handlePush(value);
        QCOMPARE(unread(), 1);
        const QList<NotificationOverlayCard *> cards = cardsOf(m_window.get());
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.first()->title(), title);
        QCOMPARE(cards.first()->showsTitle(), !title.isEmpty());
        QCOMPARE(cards.first()->message(), QStringLiteral("Merhaba"));
        QCOMPARE(cards.first()->type(), type);
        // Exactly one timer may be waiting, the card's display time. A slide that ran on this
        // scheduler too would add an entry and fail the comparison.
        QCOMPARE(m_clock->pendingSingleShots(),
                 QList<std::chrono::milliseconds>{std::chrono::milliseconds(durationMs)});
        // Just before its time the card is there; at its time it slides out and goes.
        m_clock->advance(std::chrono::milliseconds(durationMs - 1));
        // For the 500 ms row the clock stands at 499 here and reaches 500 with the next step,
        // which fires the timer. The slide out then needs real time, hence QTRY_COMPARE() for the
        // empty list.
        QCOMPARE(cardsOf(m_window.get()).size(), 1);
        m_clock->advance(1ms);
        QTRY_COMPARE(cardsOf(m_window.get()).size(), 0);
    }

    void pushWhileSignedOutIsDropped()
    {
        m_app = signedIn(Staff());
        openWindow();
        // Signing out after the window is open leaves the missing user as the reason for the drop:
        // the main context is still there to carry a toast.
        m_app->signOut();
        NotificationModule::handlePush(
            QJsonObject{{QStringLiteral("message"), QStringLiteral("x")}});
        QCOMPARE(unread(), 0);
        QVERIFY(cardsOf(m_window.get()).isEmpty());
    }

    void unreadCountOfReply_data()
    {
        // The reply's count may come as a number or as text. Whatever is not a whole number counts
        // as 0, so 2.5 gives 0 and is not cut down to 2.
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("count");
        QTest::newRow("number") << QJsonValue(12) << 12;
        QTest::newRow("text") << QJsonValue(QStringLiteral("7")) << 7;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << 0;
        QTest::newRow("fraction") << QJsonValue(2.5) << 0;
        QTest::newRow("not a number") << QJsonValue(QStringLiteral("yok")) << 0;
    }
    void unreadCountOfReply()
    {
        QFETCH(QJsonValue, value);
        QFETCH(int, count);
        core::RestResult result = core::RestResult::ok();
        QJsonObject map;
        // For the "absent" row the key is left out altogether, so the reply is an empty object, as
        // if the server had not sent the field.
        if (!value.isUndefined())
            map.insert(QStringLiteral("unreadCount"), value);
        result.result = map;
        QCOMPARE(NotificationModule::unreadCountOf(result), count);
    }

    // --- the start-up hook against the stand-in ---------------------------------------------

    void hookLoadsCountAndCountsEachPushOnce()
    {
        m_app = signedIn(Staff(), {.userId = StandinFixture::kStaffUserId}, true);
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        openWindow();
        const QString user =
            notificationtest::newStaffUser(m_app->standin(), QStringLiteral("userBildirimCan"));
        // With "push" false the three are stored but not sent over the socket, so a count of 3
        // later on can come only from the hook's request. Comparing the number of ids also catches
        // a failed call, which returns an empty list.
        QCOMPARE(notificationtest::notify(
                     m_app->standin(), user,
                     {{QStringLiteral("count"), 3}, {QStringLiteral("push"), false}})
                     .size(),
                 3);
        // Switches the running app to the new user, whose unread count is exactly the three stored
        // above.
        m_app->signIn(Staff(), {.userId = user});

        auto *module = new NotificationModule;
        core::AppContext::instance().extraModule.emplace_back(module);
        core::WebSocketNotifier &socket = core::WebSocketNotifier::instance();
        socket.connect();
        // The connection is awaited first, so that the push sent further down is not lost to a
        // socket that is still opening.
        QTRY_VERIFY(socket.isConnected());

        // The module is passed as an argument and not captured: a coroutine copies its parameters
        // into its own frame, while captures stay in the closure object. The co_return gives
        // awaitWithin() a value to hand back, so QVERIFY() fails when the hook does not end in
        // time.
        QVERIFY(testsupport::awaitWithin([](NotificationModule *m) -> QCoro::Task<bool> {
            co_await m->startUpFunctionAsync(nullptr);
            co_return true;
        }(module)));
        QCOMPARE(unread(), 3);
        // A second run (the shell became ready again) replaces the handler.
        QVERIFY(testsupport::awaitWithin([](NotificationModule *m) -> QCoro::Task<bool> {
            co_await m->startUpFunctionAsync(nullptr);
            co_return true;
        }(module)));
        // Still 3 and not 6: the hook sets the loaded count and does not add it to the present
        // one.
        QCOMPARE(unread(), 3);

        // Without "push" set to false the notification is also sent to the connected socket.
        QCOMPARE(notificationtest::notify(m_app->standin(), user,
                                          {{QStringLiteral("message"), QStringLiteral("Yeni")}})
                     .size(),
                 1);
        QTRY_COMPARE(unread(), 4);
        // A handler left over from the first run would take the count to 5. The extra 100 ms give
        // such a second call time to show itself after the 4 was reached.
        QVERIFY(testsupport::expectNothingFor(100ms, [] { return unread() != 4; }));
        QTRY_COMPARE(cardsOf(m_window.get()).size(), 1);
        QCOMPARE(cardsOf(m_window.get()).first()->message(), QStringLiteral("Yeni"));
        // The notifier is one instance for the whole process, so an open connection would reach
        // into the tests that follow.
        socket.disconnect();
    }

    void webViewModeAsksNoCountButCountsPushes()
    {
        m_app = signedIn(Staff(), {.userId = StandinFixture::kStaffUserId}, true);
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        openWindow();
        // Has to be set before the hook runs, since the hook decides by it whether to ask for the
        // count.
        core::AppContext::instance().webViewMode = true;
        auto *module = new NotificationModule;
        core::AppContext::instance().extraModule.emplace_back(module);
        core::WebSocketNotifier &socket = core::WebSocketNotifier::instance();
        socket.connect();
        QTRY_VERIFY(socket.isConnected());
        QVERIFY(testsupport::awaitWithin([](NotificationModule *m) -> QCoro::Task<bool> {
            co_await m->startUpFunctionAsync(nullptr);
            co_return true;
        }(module)));
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("okunmayan-bildirim-sayisi")), 0);
        notificationtest::notify(m_app->standin(), StandinFixture::kStaffUserId,
                                 {{QStringLiteral("title"), QStringLiteral("Web")}});
        QTRY_COMPARE(unread(), 1);
        socket.disconnect();
    }

    // --- who is offered the bulk page -------------------------------------------------------

    void bulkPageOffered_data()
    {
        // The page is open to holders of its own code, to holders of the whole module
        // ("notification-full"), to managers and to administrators. The module's other code does
        // not open it.
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("plain staff") << QJsonObject(Staff()) << true;
        QTest::newRow("other code only")
            << QJsonObject(Staff().grant(QStringLiteral("notification-profilBildirimGonder")))
            << true;
        QTest::newRow("the code") << QJsonObject(Staff().grant(
                                         QStringLiteral("notification-topluBildirimGonder")))
                                  << false;
        QTest::newRow("the module")
            << QJsonObject(Staff().grant(QStringLiteral("notification-full"))) << false;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << false;
        QTest::newRow("administrator") << QJsonObject(Staff::admin()) << false;
    }
    void bulkPageOffered()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, hidden);
        m_app = signedIn(staff);
        NotificationModule module;
        // The button, the named route and the web-view route have to follow the same rule;
        // otherwise a hidden page could still be reached, or a visible button would lead nowhere.
        QCOMPARE(module.tumIslemButtonlari().first().isHide(), hidden);
        QCOMPARE(module.namedRouterList().first().isHide(), hidden);
        QCOMPARE(module.webViewRouters().first().isHide(), hidden);
        QCOMPARE(module.tumIslemButtonGrubu().first().isHide(), false);
        // The button finds its group by this key. The group itself is shown to everyone, even when
        // its button is hidden.
        QCOMPARE(module.tumIslemButtonlari().first().groupKey,
                 module.tumIslemButtonGrubu().first().key);
        QStringList codes;
        for (const core::CoreAuthModel &entry : module.authorizations())
            codes.append(entry.code + u'=' + entry.name);
        // The module lists its codes without the "notification-" prefix that the granted ones
        // above carry. The comparison also fixes their order.
        QCOMPARE(codes,
                 (QStringList{QStringLiteral("topluBildirimGonder=rl_toplu_bildirim_gonder"),
                              QStringLiteral("profilBildirimGonder=rl_profil_bildirim_gonder")}));
    }

    // --- the toast --------------------------------------------------------------------------

    void toastKinds_data()
    {
        // Upper and lower case make no difference to the kind. "info" and "notify" share the blue
        // and differ in their icon, and an empty type looks like "notify".
        QTest::addColumn<QString>("type");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("icon");
        const QColor blue(0x21, 0x96, 0xF3);
        QTest::newRow("Warning") << QStringLiteral("Warning") << QColor(0xFF, 0x98, 0x00)
                                 << QStringLiteral("warning");
        QTest::newRow("wArNiNg") << QStringLiteral("wArNiNg") << QColor(0xFF, 0x98, 0x00)
                                 << QStringLiteral("warning");
        QTest::newRow("ERROR") << QStringLiteral("ERROR") << QColor(0xF4, 0x43, 0x36)
                               << QStringLiteral("error_outline");
        QTest::newRow("success") << QStringLiteral("success") << QColor(0x4C, 0xAF, 0x50)
                                 << QStringLiteral("check_circle_outline");
        QTest::newRow("info") << QStringLiteral("info") << blue << QStringLiteral("info_outline");
        QTest::newRow("notify") << QStringLiteral("notify") << blue
                                << QStringLiteral("notifications_none");
        QTest::newRow("empty") << QString() << blue << QStringLiteral("notifications_none");
    }
    void toastKinds()
    {
        QFETCH(QString, type);
        QFETCH(QColor, color);
        QFETCH(QString, icon);
        QCOMPARE(notification::toastKind(type).color, color);
        QCOMPARE(notification::toastKind(type).icon, icon);
    }

    void toastLines()
    {
        // These calls name the window themselves and leave the display time at its default. No
        // user is signed in: that condition belongs to handlePush(), not to the service.
        openWindow();
        const QString twoLines = QStringLiteral("birinci satır\nikinci satır");
        NotificationOverlayCard *titled = NotificationOverlayService::show(
            QStringLiteral("Başlık"), twoLines, QStringLiteral("info"), {}, m_window.get());
        NotificationOverlayCard *bare = NotificationOverlayService::show(
            QString(), twoLines, QStringLiteral("info"), {}, m_window.get());
        QVERIFY(titled && bare);
        QVERIFY(!bare->showsTitle());
        // No empty title line above the message.
        QVERIFY(bare->heightForWidth(600) < titled->heightForWidth(600));

        const QString five = QStringLiteral("bir\niki\nüç\ndört\nbeş");
        NotificationOverlayCard *tall = NotificationOverlayService::show(
            QString(), five, QStringLiteral("info"), {}, m_window.get());
        // Where a line breaks and is cut depends on the card's width, so the lines are read only
        // after the layout has given it one.
        QTRY_VERIFY(tall->width() > 0);
        const QStringList lines = tall->messageLines();
        // Five lines come down to two, and the second ends in an ellipsis (U+2026) to show that
        // text is missing.
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
    }

    void threeStackedAndAClickDismissesOnlyItsOwn()
    {
        openWindow();
        auto *field = new QLineEdit(m_window.get());
        field->setGeometry(10, 10, 200, 30);
        field->show();
        // A widget gets the keyboard focus only in an active window; without this the wait below
        // would run out.
        m_window->activateWindow();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());

        QList<NotificationOverlayCard *> shown;
        for (const char *title : {"bir", "iki", "üç"})
            shown.append(
                NotificationOverlayService::show(QString::fromUtf8(title), QStringLiteral("m"),
                                                 QStringLiteral("info"), {}, m_window.get()));
        // The host lists its cards in the order they were shown, so the newest is the last.
        QCOMPARE(cardsOf(m_window.get()), shown);
        // All three at the same place, at the bottom edge, once their slides end; the last one
        // is on top.
        for (NotificationOverlayCard *card : shown)
            QTRY_COMPARE(card->geometry().bottom(),
                         m_window->height() - NotificationOverlayHost::kInset - 1);
        // The loop above compares the bottom edge only, with a 1 taken off because QRect::bottom()
        // is the last row inside the rectangle. Equal geometries also fix the sides and the top.
        QCOMPARE(shown.at(0)->geometry(), shown.at(2)->geometry());
        QCOMPARE(shown.at(1)->geometry(), shown.at(2)->geometry());
        const QPoint middle = shown.at(2)->geometry().center();
        // childAt() gives the topmost visible child at a point, which is how the stacking order is
        // read.
        QCOMPARE(m_window->childAt(middle), shown.at(2));
        // The page keeps its focus and stays usable outside the cards.
        QVERIFY(field->hasFocus());
        QCOMPARE(m_window->childAt(field->geometry().center()), field);

        // The QPointer turns null when the card is deleted, so it shows the end of the slide
        // without touching freed memory.
        QPointer<NotificationOverlayCard> top = shown.at(2);
        QTest::mouseClick(top.data(), Qt::LeftButton, {}, QPoint(40, 10));
        QTRY_VERIFY(!top);
        QCOMPARE(cardsOf(m_window.get()),
                 (QList<NotificationOverlayCard *>{shown.at(0), shown.at(1)}));
        QCOMPARE(m_window->childAt(middle), shown.at(1));
        QVERIFY(field->hasFocus());

        // The cross of the next one, and a second dismissal while it leaves, change nothing else.
        QPointer<NotificationOverlayCard> second = shown.at(1);
        // Both clicks come without a turn of the event loop between them, so the card is still
        // there, on its way out, when the second one arrives.
        second->closeButton()->click();
        second->closeButton()->click();
        QTRY_VERIFY(!second);
        QCOMPARE(cardsOf(m_window.get()), (QList<NotificationOverlayCard *>{shown.at(0)}));
        // Each card keeps its own timer: the first leaves at its own time.
        m_clock->advance(2000ms);
        // The clock has not moved before in this test, so 2000 ms is the full default display
        // time. The timers of the two dismissed cards fall due at the same moment and must do no
        // harm.
        QTRY_VERIFY(cardsOf(m_window.get()).isEmpty());
        // The host outlives its last card but hides, so that it does not lie over the page.
        QVERIFY(!NotificationOverlayHost::find(m_window.get())->isVisible());
    }

    void noWindowShowsNothing()
    {
        // No window was opened and none is passed, so there is nowhere to put a card and show()
        // returns null.
        QVERIFY(!NotificationOverlayService::show(QStringLiteral("t"), QStringLiteral("m"),
                                                  QStringLiteral("info")));
    }
};

QTEST_MAIN(TstNotificationLive)
#include "tst_notification_live.moc"
