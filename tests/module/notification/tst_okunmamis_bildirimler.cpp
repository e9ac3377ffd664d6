// The unread-notifications panel against the stand-in: paging as the list scrolls (and the
// next page after records were marked read here), swiping and opening cards, marking every
// listed one read, the bell following the server's total, a refused load with its retry, and
// what a card and its detail show (relative times, a record without fields).
#include "core/app_context.h"
#include "module/notification/view/page/okunmamis_bildirimler.h"
#include "module/notification/view/widget/unread_list.h"
#include "notification_fixture.h"
#include "standin/test_control.h"
#include "support/await_within.h"
#include "support/event_waits.h"
#include "support/signed_in_app.h"
#include "widget/theme_fixture.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;
using notification::OkunmamisBildirimler;
using notification::UnreadListView;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using View = notification::OkunmamisBildirimler::View;

namespace {

// The count behind the app bar's bell. The panel has to keep it equal to the server's total, so
// tests compare it after each load and each mark.
int bell()
{
    return core::AppContext::instance().accountNotifier.unreadCount;
}

// Delivers one event straight to the widget, independent of the real pointer and of other windows.
// `buttons` is the state after the event: the left button for a press or a drag, none for a
// release.
void sendMouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    // Qt expects a move to name no button of its own; the one held down during it appears in
    // `buttons` alone.
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    // sendEvent() returns after the widget has handled the event, so the event may live on the
    // stack.
    QApplication::sendEvent(target, &event);
}

//! Drags the card of `row` towards the start edge by `share` of the list's width.
void swipe(UnreadListView *list, int row, double share = 0.6)
{
    // An item view takes its mouse events on the viewport, and visualRect() answers in the
    // viewport's coordinates, so no conversion is needed.
    QWidget *viewport = list->viewport();
    const QPoint start = list->visualRect(list->model()->index(row, 0)).center();
    // On a viewport 500 pixels wide the default share of 0.6 is a drag of 300 pixels, while 0.1 is
    // one of 50.
    const QPoint end = start - QPoint(int(viewport->width() * share), 0);
    sendMouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton);
    // A small move comes before the long one, as in a drag by hand, so the list sees the movement
    // begin before it reaches its end.
    sendMouse(viewport, QEvent::MouseMove, start - QPoint(20, 0), Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, end, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, end, Qt::NoButton);
}

//! Presses and releases the card of `row` without moving.
void tap(UnreadListView *list, int row)
{
    // Press and release at the same point, so the list can take it for an opening and not for a
    // swipe.
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    sendMouse(list->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
    sendMouse(list->viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton);
}

//! True when the call threw the server's refusal (the throwing operations of the client).
QCoro::Task<bool> refusedByServer(QCoro::Task<core::RestResult> call)
{
    // Only the server's refusal is turned into a result; other exceptions pass through to the
    // caller. The task is taken by value, so it lives in this coroutine's frame for as long as it
    // is awaited.
    try {
        co_await std::move(call);
    } catch (const core::ApiException &) {
        co_return true;
    }
    // Reached when the server accepted the call, which the test counts as a failure.
    co_return false;
}

// Drops the order. Comparing the set's size with the list's shows whether an id is listed twice.
QSet<QString> asSet(const QStringList &list)
{
    return QSet<QString>(list.begin(), list.end());
}

} // namespace

class TstOkunmamisBildirimler : public QObject
{
    Q_OBJECT

    StandinFixture m_standin;
    std::unique_ptr<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window through the widget tree, so it is set to null in cleanup() and not deleted
    // there.
    OkunmamisBildirimler *m_panel = nullptr;
    QString m_user;
    // Goes on counting across the tests, which keeps the user ids apart in the store they share.
    int m_users = 0;

    //! A user of its own with `count` unread notifications; returns their ids.
    QStringList signInWithUnread(int count)
    {
        // The first call creates "userBildirim1", the next "userBildirim2". The number is raised
        // before it is used.
        m_user = notificationtest::newStaffUser(m_standin, QStringLiteral("userBildirim") +
                                                               QString::number(++m_users));
        QStringList ids;
        if (count > 0)
            ids = notificationtest::notify(m_standin, m_user,
                                           {{QStringLiteral("count"), count},
                                            {QStringLiteral("title"), QStringLiteral("Bildirim")},
                                            {QStringLiteral("message"), QStringLiteral("Mesaj")},
                                            {QStringLiteral("push"), false}});
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{.staff = Staff(),
                                                                   .as = {.userId = m_user},
                                                                   .sharedServer = &m_standin,
                                                                   .freshContext = false});
        return ids;
    }

    //! Opens the panel in a window and waits for its first load.
    bool openPanel()
    {
        // The return value says only that loading has ended, not that it succeeded: after a
        // refused load this is true as well, and the test looks at shownView() for the outcome.
        m_window = std::make_unique<QWidget>();
        m_window->resize(520, 640);
        auto *layout = new QVBoxLayout(m_window.get());
        m_panel = new OkunmamisBildirimler(m_window.get());
        layout->addWidget(m_panel);
        m_window->show();
        // qWaitFor() checks its condition at once, so this relies on the panel reporting that it
        // is loading as soon as it is built and shown.
        return QTest::qWaitFor([this] { return !m_panel->isLoading(); }, 10000);
    }

    int unreadRequests() const
    {
        return m_standin.requestCount(QStringLiteral("okunmayan-bildirimler"));
    }

    //! Scrolls to the end and waits until the page it asks for has arrived.
    bool scrollToEnd()
    {
        // Taken before scrolling, since the arrival of a page is recognised by the list having
        // grown past this number.
        const int rows = m_panel->model()->rowCount();
        QScrollBar *bar = m_panel->list()->verticalScrollBar();
        // The list lays out a batch per turn of the event loop: wait until there is somewhere
        // further down to scroll to.
        if (!QTest::qWaitFor([bar] { return bar->maximum() > bar->value(); }, 5000))
            return false;
        bar->setValue(bar->maximum());
        // Both conditions are needed: right after the scroll isLoadingMore() may still be false
        // because the request has not begun. When no page is left the rows do not grow, and this
        // returns false after its time limit.
        return QTest::qWaitFor(
            [this, rows] {
                return !m_panel->isLoadingMore() && m_panel->model()->rowCount() > rows;
            },
            10000);
    }

private slots:
    // Runs once before all tests. Without the server none of them can work, so a failed start ends
    // the run here with its reason.
    void initTestCase() { QVERIFY2(m_standin.start(), qPrintable(m_standin.errorString())); }
    void init()
    {
        // POSIX counts offsets westwards, so "-3" is three hours ahead of UTC. The expected clock
        // times further down depend on this zone and not on the machine's.
        qputenv("TZ", "<+03>-3");
        m_theme = std::make_unique<ThemeFixture>();
    }
    // Deleting the window deletes the panel, so the pointer is cleared right after it. The app and
    // the theme go once no widget needs them, and the reset removes refusals a test has injected,
    // so that they do not meet the next one.
    void cleanup()
    {
        m_window.reset();
        m_panel = nullptr;
        m_app.reset();
        m_theme.reset();
        m_standin.server().resetTestControl();
    }

    // --- paging -----------------------------------------------------------------------------

    void pagesOf100AsTheListScrolls()
    {
        // 250 records make pages of 100, 100 and 50, hence the three requests counted below.
        signInWithUnread(250);
        QVERIFY(openPanel());
        QCOMPARE(m_panel->shownView(), View::list);
        QCOMPARE(m_panel->model()->rowCount(), 100);
        QCOMPARE(m_panel->total(), 250);
        QCOMPARE(bell(), 250);
        QCOMPARE(m_panel->footerText(), QStringLiteral("Toplam 250 okunmamış bildirim"));
        QVERIFY(scrollToEnd());
        QCOMPARE(m_panel->model()->rowCount(), 200);
        // The offset at which the latest page began: the first page starts at 0, the second at
        // 100.
        QCOMPARE(m_panel->skip(), 100);
        QVERIFY(scrollToEnd());
        QCOMPARE(m_panel->model()->rowCount(), 250);
        QCOMPARE(unreadRequests(), 3);
        // Everything is loaded: scrolling further asks for nothing.
        m_panel->list()->verticalScrollBar()->setValue(0);
        // The bar went to the top first because setValue() signals only a change; setting the
        // maximum while already there would do nothing and prove nothing.
        m_panel->list()->verticalScrollBar()->setValue(
            m_panel->list()->verticalScrollBar()->maximum());
        QVERIFY(testsupport::expectNothingFor(100ms, [this] { return unreadRequests() > 3; }));
        // 250 different ids in 250 rows: no page overlapped another.
        QCOMPARE(asSet(m_panel->model()->ids()).size(), 250);
    }

    // Regression: the next page used to start at skip + 100 although the records marked read
    // here had left the server's unread list, so as many unread notifications were never shown.
    void swipedThenScrolledShowsEveryNotificationOnce()
    {
        const QStringList created = signInWithUnread(250);
        QVERIFY(openPanel());
        // Removals and appended pages keep the item-model contract.
        QAbstractItemModelTester tester(m_panel->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList swiped;
        for (int i = 0; i < 10; ++i) {
            // Row 0 is a different card in each round, since the marked one leaves the list and
            // the rest move up. Its id is noted before the swipe because the record is gone
            // afterwards.
            swiped.append(m_panel->model()->record(0).value(QStringLiteral("objectId")).toString());
            // The spy has to exist before the swipe; one made later could miss the signal.
            QSignalSpy ended(m_panel, &OkunmamisBildirimler::markEnded);
            swipe(m_panel->list(), 0);
            QVERIFY(ended.wait(10000));
            QVERIFY(!m_panel->model()->contains(swiped.last()));
        }
        // Ten of the first 100 are gone, here and from the server's unread list, which now holds
        // 240. The next unread record is therefore at offset 90, and a page starting at 100 would
        // pass over ten.
        QCOMPARE(m_panel->model()->rowCount(), 90);
        QCOMPARE(m_panel->total(), 240);
        QCOMPARE(bell(), 240);
        // With 90 rows shown, full pages bring the list to 190 and then to 240. A failing
        // QVERIFY() returns from the test, so the loop cannot run on forever.
        while (m_panel->model()->rowCount() < m_panel->total())
            QVERIFY(scrollToEnd());
        const QStringList listed = m_panel->model()->ids();
        QCOMPARE(listed.size(), 240);
        QCOMPARE(asSet(listed).size(), 240);
        // Together with the check for overlap below, this shows that each created notification was
        // either swiped or listed, and none was both or lost.
        QCOMPARE(asSet(listed) + asSet(swiped), asSet(created));
        QVERIFY(!(asSet(listed).intersects(asSet(swiped))));
    }

    // --- marking read -----------------------------------------------------------------------

    void swipingTheOnlyCardShowsTheEmptyView()
    {
        signInWithUnread(1);
        QVERIFY(openPanel());
        QCOMPARE(bell(), 1);
        QCOMPARE(m_panel->total(), 1);
        // A short drag springs back and marks nothing.
        swipe(m_panel->list(), 0, 0.1);
        QVERIFY(testsupport::expectNothingFor(100ms, [this] {
            return m_standin.requestCount(QStringLiteral("bildirim-okundu")) > 0;
        }));
        // Made after the short drag, so the signal it waits for can come only from the full swipe.
        QSignalSpy ended(m_panel, &OkunmamisBildirimler::markEnded);
        swipe(m_panel->list(), 0);
        QVERIFY(ended.wait(10000));
        QCOMPARE(m_panel->total(), 0);
        QCOMPARE(m_panel->shownView(), View::empty);
        QCOMPARE(bell(), 0);
        // isVisible() is true only if all parents are shown too, so this also proves that the
        // empty view is the one on display.
        QVERIFY(m_window->findChild<QLabel *>(QStringLiteral("okunmamisBos"))->isVisible());
    }

    void refusedMarkKeepsTheCard()
    {
        signInWithUnread(2);
        QVERIFY(openPanel());
        // Answers the marking request with a 500, so the record stays unread on the server and the
        // panel has to leave its own state as it was.
        standin::Injection refusal;
        refusal.method = "POST";
        refusal.path = QStringLiteral("/api/100200/notification/bildirim-okundu");
        refusal.status = 500;
        m_standin.server().inject(refusal);
        QSignalSpy ended(m_panel, &OkunmamisBildirimler::markEnded);
        swipe(m_panel->list(), 0);
        // The signal also comes after a refused mark, which makes it a point to wait for in both
        // outcomes.
        QVERIFY(ended.wait(10000));
        QCOMPARE(m_panel->model()->rowCount(), 2);
        QCOMPARE(m_panel->total(), 2);
        QCOMPARE(bell(), 2);
        // The card is no longer held as being marked, so the user can try again.
        QVERIFY(!m_panel->model()->isPending(m_panel->model()->ids().first()));
    }

    void openingACardMarksItReadEvenIfClosedAtOnce()
    {
        const QStringList ids = signInWithUnread(3);
        QVERIFY(openPanel());
        const QString first = m_panel->model()->ids().first();
        QSignalSpy ended(m_panel, &OkunmamisBildirimler::markEnded);
        tap(m_panel->list(), 0);
        QDialog *detail = nullptr;
        // The dialog may open in a later turn of the event loop, so the search is repeated until
        // it finds one. The assignment in parentheses keeps the found dialog for the next step.
        QTRY_VERIFY(
            (detail = m_window->findChild<QDialog *>(QStringLiteral("bildirimDetayDialog"))));
        // Closed before the server's answer has been awaited: the marking must not depend on the
        // dialog still being there.
        detail->findChild<QPushButton *>(QStringLiteral("bildirimDetayKapat"))->click();
        QVERIFY(ended.wait(10000));
        QVERIFY(!m_panel->model()->contains(first));
        QCOMPARE(bell(), 2);
        // Looks at the stored record itself, so a card that merely vanished from the panel would
        // not pass.
        const std::optional<standin::Record> stored = m_standin.store().get(
            StandinFixture::kDemoAccountNo, QStringLiteral("Bildirim"), first);
        QVERIFY(stored && stored->fields.value(QStringLiteral("read")).toBool());
    }

    void markAllMarksTheListedOnes_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("Evet") << true;
        QTest::newRow("İptal") << false;
    }
    void markAllMarksTheListedOnes()
    {
        QFETCH(bool, confirm);
        signInWithUnread(250);
        QVERIFY(openPanel());
        // Copied before marking, to show later that the reloaded page holds none of these.
        const QStringList firstPage = m_panel->model()->ids();
        // Made after the first load has ended, so it waits for the reload that follows the
        // marking.
        QSignalSpy loads(m_panel, &OkunmamisBildirimler::loadEnded);
        m_window->findChild<QPushButton *>(QStringLiteral("listeyiOkunduYap"))->click();
        QDialog *question = nullptr;
        QTRY_VERIFY(
            (question = m_window->findChild<QDialog *>(QStringLiteral("tumunuOkunduDialog"))));
        question
            ->findChild<QPushButton *>(confirm ? QStringLiteral("tumunuOkunduEvet")
                                               : QStringLiteral("tumunuOkunduIptal"))
            ->click();
        // On "İptal" nothing may be sent. An absence cannot be awaited, so a short time without a
        // request stands for it.
        if (!confirm) {
            QVERIFY(testsupport::expectNothingFor(100ms, [this] {
                return m_standin.requestCount(QStringLiteral("bildirim-okundu")) > 0;
            }));
            QCOMPARE(m_panel->model()->rowCount(), 100);
            QCOMPARE(bell(), 250);
            return;
        }
        // Only the 100 listed cards are marked, not all 250. That leaves 150, of which the reload
        // shows the first 100 again.
        QVERIFY(loads.wait(10000));
        QCOMPARE(m_panel->total(), 150);
        QCOMPARE(bell(), 150);
        QCOMPARE(m_panel->footerText(), QStringLiteral("Toplam 150 okunmamış bildirim"));
        QCOMPARE(m_panel->model()->rowCount(), 100);
        QVERIFY(!asSet(m_panel->model()->ids()).intersects(asSet(firstPage)));
    }

    // --- failures ---------------------------------------------------------------------------

    void refusedLoadShowsTheErrorAndRetries()
    {
        signInWithUnread(3);
        standin::Injection refusal;
        refusal.method = "GET";
        refusal.path = QStringLiteral("/api/100200/notification/okunmayan-bildirimler");
        refusal.status = 403;
        refusal.body = QJsonObject{{QStringLiteral("success"), false},
                                   {QStringLiteral("error"), QStringLiteral("Yasak")}};
        refusal.times = 1;
        m_standin.server().inject(refusal);
        QVERIFY(openPanel());
        QCOMPARE(m_panel->shownView(), View::error);
        // The text after the colon is the "error" field of the refused reply.
        QCOMPARE(m_panel->errorText(), QStringLiteral("Bir hata oluştu: Yasak"));
        QSignalSpy loads(m_panel, &OkunmamisBildirimler::loadEnded);
        m_window->findChild<QPushButton *>(QStringLiteral("okunmamisTekrarDene"))->click();
        QVERIFY(loads.wait(10000));
        QCOMPARE(m_panel->shownView(), View::list);
        QCOMPARE(m_panel->model()->rowCount(), 3);
    }

    // --- the stand-in serves only the caller's own ---------------------------------------

    void serverServesOnlyTheCallersOwn()
    {
        const QString other =
            notificationtest::newStaffUser(m_standin, QStringLiteral("userBaskasi"));
        // The control stores one notification when no count is given.
        const QStringList theirs =
            notificationtest::notify(m_standin, other, {{QStringLiteral("push"), false}});
        const QStringList mine = signInWithUnread(1);
        QCOMPARE(theirs.size(), 1);
        notification::NotificationApi api;
        // One id of another user: refused, and nothing is marked, not even the caller's own.
        QCOMPARE(testsupport::awaitWithin(
                     refusedByServer(api.bildirimOkunduYap({mine.first(), theirs.first()}))),
                 std::optional<bool>(true));
        // Read from the store and not through the api, so both users' records can be checked
        // regardless of who is signed in.
        for (const QString &id : {mine.first(), theirs.first()}) {
            const std::optional<standin::Record> stored = m_standin.store().get(
                StandinFixture::kDemoAccountNo, QStringLiteral("Bildirim"), id);
            QVERIFY(stored && !stored->fields.value(QStringLiteral("read")).toBool());
        }
        // The caller's own single notification is still unread after the refused call, and the
        // other user's is not counted.
        const std::optional<core::RestResult> count =
            testsupport::awaitWithin(api.getOkunmayanBildirimSayisi());
        QVERIFY(count && count->success);
        QCOMPARE(count->result.toObject().value(QStringLiteral("unreadCount")).toInt(), 1);
        // A page is at most 100.
        const std::optional<core::RestResult> tooMany = testsupport::awaitWithin(
            api.get(QStringLiteral("notification"), QStringLiteral("okunmayan-bildirimler"),
                    QJsonObject{{QStringLiteral("limit"), 101}}));
        // A refusal comes back from get() as a result with success false, while the marking call
        // above throws it. An empty optional would mean that no answer came in time.
        QVERIFY(tooMany && !tooMany->success);
    }

    // --- what a card shows ------------------------------------------------------------------

    void relativeTimes_data()
    {
        // One row for each wording. Parts of a unit are dropped, so 90 minutes is one hour; 26
        // hours before 17 March 12:00 is 16 March 10:00, which is yesterday; 8 days before it is 9
        // March, shown as a full date.
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("30 s") << qint64(30) << QStringLiteral("Az önce");
        QTest::newRow("5 min") << qint64(5 * 60) << QStringLiteral("5 dakika önce");
        QTest::newRow("90 min") << qint64(90 * 60) << QStringLiteral("1 saat önce");
        QTest::newRow("26 h") << qint64(26 * 3600) << QStringLiteral("Dün 10:00");
        QTest::newRow("3 days") << qint64(3 * 86400) << QStringLiteral("3 gün önce");
        QTest::newRow("8 days") << qint64(8 * 86400) << QStringLiteral("09.03.2026 12:00");
    }
    void relativeTimes()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // The creation moment comes from the server in UTC; the card reads local time (+03).
        const QDateTime now(QDate(2026, 3, 17), QTime(12, 0), Qt::LocalTime);
        const QDateTime created = now.addSecs(-secondsAgo).toUTC();
        QCOMPARE(notification::relativeTime(created, now), text);
        // The delegate takes its present moment from a function, so the test can hold it still. It
        // has to give the same text from the record's ISO string as relativeTime() gives from the
        // date itself.
        notification::UnreadDelegate delegate([now] { return now; }, nullptr);
        const QJsonObject record{
            {QStringLiteral("createdAt"), created.toString(Qt::ISODateWithMs)}};
        QCOMPARE(delegate.timeText(record), text);
    }

    void recordWithoutFields()
    {
        const QJsonObject bare{{QStringLiteral("objectId"), QStringLiteral("b1")}};
        QCOMPARE(notification::cardTitle(bare), QStringLiteral("Bildirim"));
        // An empty type is grey in the list, whereas toastKind() gives the notification blue for
        // it.
        QCOMPARE(notification::listKind(QString()).color, QColor(0x9E, 0x9E, 0x9E));
        QCOMPARE(notification::listKind(QStringLiteral("notify")).icon,
                 QStringLiteral("notifications_none"));
        // Made without a parent, so the unique_ptr owns the dialog.
        std::unique_ptr<QDialog> detail(notification::createBildirimDetayDialog(bare, nullptr));
        QCOMPARE(detail->findChild<QLabel *>(QStringLiteral("bildirimDetayBaslik"))->text(),
                 QStringLiteral("Bildirim"));
        QCOMPARE(detail->findChild<QLabel *>(QStringLiteral("bildirimDetayMesaj"))->text(),
                 QString());
        // Without a type its label is left out altogether, while the message label above is there
        // with an empty text.
        QVERIFY(!detail->findChild<QLabel *>(QStringLiteral("bildirimDetayTur")));

        const QJsonObject full{
            {QStringLiteral("title"), QStringLiteral("Kasa")},
            {QStringLiteral("type"), QStringLiteral("Warning")},
            {QStringLiteral("createdAt"), QStringLiteral("2026-03-10T21:30:00.000Z")}};
        // reset() takes the new dialog and deletes the first, so the labels found from here on
        // belong to the full record.
        detail.reset(notification::createBildirimDetayDialog(full, nullptr));
        QCOMPARE(detail->findChild<QLabel *>(QStringLiteral("bildirimDetayTur"))->text(),
                 QStringLiteral("Tür: Warning"));
        // 21:30 UTC on 10 March is 00:30 on 11 March at +03. The time was chosen close to
        // midnight, so a date that was not converted would show the wrong day as well.
        QCOMPARE(detail->findChild<QLabel *>(QStringLiteral("bildirimDetayTarih"))->text(),
                 QStringLiteral("Tarih: 11 Mart 2026, 00:30"));
    }
};

QTEST_MAIN(TstOkunmamisBildirimler)
#include "tst_okunmamis_bildirimler.moc"
