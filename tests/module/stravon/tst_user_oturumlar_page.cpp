// The member's open app sessions: the row texts ("?" for a session never confirmed,
// "bilinmiyor" for an unknown device), the five columns and their widths, no session-ending
// controls (the server has no such operation), a failed load with its retry showing the
// progress until the reply, a superseded reply dropped, and the member's sessions read from the
// stand-in. With STRAVON_RENDER_DIR set the layout case writes PNG files.

#include "core/i18n/lang.h"
#include "module/stravon/view/profile/user_oturumlar_page.h"
#include "shell/api_error_widget.h"
#include "support/answer_hold.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "template/template.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/table/responsive_table.h"

#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace stravon;
using testsupport::expectNothingFor;
using testsupport::laidOut;
using testsupport::Staff;
using testsupport::TestApp;
using namespace std::chrono_literals;

namespace {

// Milliseconds. The QTRY macros poll and return as soon as their condition holds, so only a
// failing wait costs the full 15 seconds.
constexpr int kWait = 15000;

// The script for one page's loads, shared by the case and the loader closure: the case can swap
// replies, read the call count or hold an answer while the page is alive.
struct UserOturumFake
{
    QList<core::RestResult> replies;
    // Counts the loads and is also the index of the next reply, so a case that swaps the replies
    // midway has to set it back to 0.
    int calls = 0;
    testsupport::AnswerHold hold;
};

// Wraps a ready reply in a task, because the hold passes on a task and not a plain value. The
// reply is taken by value so that it lives in the coroutine frame.
QCoro::Task<core::RestResult> userOturumNow(core::RestResult reply)
{
    co_return reply;
}

// The shared pointer is taken by value: the coroutine frame then keeps the fake alive while a load
// is suspended, even if the fixture has let go of it.
QCoro::Task<core::RestResult> userOturumFakeLoad(std::shared_ptr<UserOturumFake> fake)
{
    // The index is clamped, so the last reply repeats: with two replies, loads 0, 1 and 2 get
    // replies 0, 1 and 1. An empty list gives index -1, for which QList::value returns a
    // default-constructed result.
    const core::RestResult reply =
        fake->replies.value(std::min<qsizetype>(fake->calls, fake->replies.size() - 1));
    // The reply is picked and the counter moved before the wait. A held load therefore keeps its
    // own reply and an overlapping load takes the next one; counting after the wait would give
    // both the same.
    ++fake->calls;
    co_return co_await fake->hold.pass(userOturumNow(reply));
}

core::ServerRecord userOturumSession(QJsonObject fields)
{
    return core::ServerRecord(QStringLiteral("UserMobilOturum"), fields);
}

// Builds a successful reply that carries each session twice in the same order, as raw JSON in
// results and as a record in items. The class name goes into a copy, leaving the shared constants
// untouched.
core::RestResult userOturumReply(const QList<QJsonObject> &sessions)
{
    core::RestResult reply;
    reply.success = true;
    reply.statusCode = 200;
    for (const QJsonObject &session : sessions) {
        QJsonObject withClass = session;
        withClass.insert(QStringLiteral("__className"), QStringLiteral("UserMobilOturum"));
        reply.results.append(withClass);
        reply.items.append(userOturumSession(withClass));
    }
    return reply;
}

const QJsonObject kIos{{"objectId", "s1"},
                       {"createdAt", "2025-05-01T08:30:00.000Z"},
                       {"lastBecome", "2025-05-20T17:45:00.000Z"},
                       {"device", "iPhone 13"},
                       {"loginSource", "Stravon Üye"},
                       {"platformChannel", "ios"}};
// Has neither lastBecome nor device, which is what leads to the two placeholder texts.
const QJsonObject kAndroid{{"objectId", "s2"},
                           {"createdAt", "2025-05-02T10:00:00.000Z"},
                           {"loginSource", "Stravon Üye"},
                           {"platformChannel", "android"}};

// Expected times come from the template formatter instead of literals. The two blanks in the
// pattern are the ones cells() looks for.
QString userOturumWhen(const char *iso)
{
    return tmpl::Template::getDate(QJsonValue(QLatin1String(iso)),
                                   QStringLiteral("dd-MM-yyyy  HH:mm"));
}

} // namespace

class TestUserOturumlarPage : public QObject
{
    Q_OBJECT

    TestApp m_app;
    std::shared_ptr<UserOturumFake> m_fake;
    std::unique_ptr<UserOturumlarPage> m_page;

    // Replaces the fixture's fake and page, so a reference from an earlier call is dead
    // afterwards. The loader ignores the member id it is given; the script alone decides the
    // answer.
    UserOturumlarPage &fakePage(QList<core::RestResult> replies, QSize size = QSize(1366, 768))
    {
        m_fake = std::make_shared<UserOturumFake>();
        m_fake->replies = std::move(replies);
        // The closure captures this local copy and not the fixture, so it stays tied to its own
        // fake when m_fake is reset or replaced.
        std::shared_ptr<UserOturumFake> fake = m_fake;
        m_page = std::make_unique<UserOturumlarPage>(
            core::ServerRecord(QStringLiteral("_User"), {{QStringLiteral("objectId"), "m1"}}),
            [fake](QString) { return userOturumFakeLoad(fake); });
        m_page->resize(size);
        m_page->show();
        return *m_page;
    }

    static QStringList headerTexts(const widget::ResponsiveTable *table)
    {
        QStringList texts;
        for (const widget::TableCell &cell : table->model()->headers())
            texts.append(cell.text);
        return texts;
    }

private slots:
    void init() { QVERIFY(m_app.signIn(Staff::admin(), {.language = {}})); }
    // Runs after each data row, also when a check has returned early. The page goes first, while
    // the fake and the signed-in app it was built on still exist.
    void cleanup()
    {
        m_page.reset();
        m_fake.reset();
        m_app.reset();
    }

    void cells_data()
    {
        QTest::addColumn<QJsonObject>("session");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("confirmed, known device")
            << kIos
            << QStringList{userOturumWhen("2025-05-01T08:30:00.000Z"),
                           userOturumWhen("2025-05-20T17:45:00.000Z"), "iPhone 13", "Stravon Üye",
                           "ios"};
        QTest::newRow("never confirmed, unknown device")
            << kAndroid
            << QStringList{userOturumWhen("2025-05-02T10:00:00.000Z"), " ? ",
                           core::Lang::txt(QStringLiteral("bilinmiyor")), "Stravon Üye", "android"};
        // Absent fields differ by column: the last confirmation and the device get a placeholder,
        // while the app and the platform stay empty.
        QTest::newRow("nothing but the start")
            << QJsonObject{{"createdAt", "2025-05-02T10:00:00.000Z"}}
            << QStringList{userOturumWhen("2025-05-02T10:00:00.000Z"), " ? ",
                           core::Lang::txt(QStringLiteral("bilinmiyor")), "", ""};
        // A time that can't be parsed leaves the start cell empty, but the last confirmation reads
        // the same as one that never happened.
        QTest::newRow("unreadable times")
            << QJsonObject{{"createdAt", "dün"}, {"lastBecome", "az önce"}, {"device", "Pad"}}
            << QStringList{"", " ? ", "Pad", "", ""};
    }
    void cells()
    {
        QFETCH(QJsonObject, session);
        QFETCH(QStringList, cells);
        QCOMPARE(userOturumCells(userOturumSession(session)), cells);
        // Two blanks between the date and the time.
        if (!cells.first().isEmpty())
            QVERIFY(cells.first().contains(QStringLiteral("  ")));
    }

    // Five columns in a profile container, the rows in the reply's order, no cross per row and
    // no "oturumlari_kapat": neither would do anything.
    void tableOfSessions()
    {
        UserOturumlarPage &page = fakePage({userOturumReply({kIos, kAndroid})});
        QTRY_VERIFY_WITH_TIMEOUT(page.table(), kWait);
        widget::ResponsiveTable *table = page.table();
        QVERIFY(qobject_cast<widget::SProfileContainer *>(table->parentWidget()));
        QCOMPARE(headerTexts(table),
                 (QStringList{core::Lang::txt("tarih"), core::Lang::txt("son_giris"),
                              core::Lang::txt("cihaz"), core::Lang::txt("uygulama"),
                              core::Lang::txt("platform")}));
        QCOMPARE(table->model()->items().size(), 2);
        // s1 started on 1 May and s2 on 2 May, so s1 in the first row shows that the page keeps
        // the reply's order and does not sort by start.
        QCOMPARE(table->model()->items()[0].value<core::ServerRecord>().objectId(),
                 QStringLiteral("s1"));
        QCOMPARE(table->model()->columnCount(), 5);
        // findChildren searches the whole tree, including widgets inside the table. These checks
        // mean something only after the wait above, since a page not yet filled would pass them
        // too.
        QVERIFY(page.findChildren<QPushButton *>().isEmpty());
        QVERIFY(page.findChildren<QToolButton *>().isEmpty());
        QVERIFY(page.findChildren<widget::SButton *>().isEmpty());
        QVERIFY(page.findChildren<widget::SIconButton *>().isEmpty());
        for (QLabel *label : page.findChildren<QLabel *>())
            QVERIFY(label->text() != core::Lang::txt(QStringLiteral("oturumlari_kapat")));
    }

    // No session: the header alone.
    void memberWithoutSessions()
    {
        // An empty but successful reply must still build the table, unlike a failure, which leaves
        // table() null.
        UserOturumlarPage &page = fakePage({userOturumReply({})});
        QTRY_VERIFY_WITH_TIMEOUT(page.table(), kWait);
        QCOMPARE(page.table()->model()->items().size(), 0);
        QCOMPARE(page.table()->model()->headers().size(), 5);
    }

    // A failed load shows the message with "tekrar_dene"; the retry sends once more and shows
    // the progress until its reply.
    void retryAfterFailure()
    {
        UserOturumlarPage &page =
            fakePage({core::RestResult::failure(QStringLiteral("Sunucu yanıt vermedi.")),
                      userOturumReply({kIos})});
        QTRY_VERIFY_WITH_TIMEOUT(page.errorView(), kWait);
        QVERIFY(qobject_cast<shell::ApiErrorWidget *>(page.errorView()));
        QVERIFY(!page.table());
        bool messageShown = false;
        for (QLabel *label : page.errorView()->findChildren<QLabel *>())
            messageShown = messageShown || label->text().contains(QStringLiteral("yanıt vermedi"));
        QVERIFY(messageShown);
        QVERIFY(page.retryButton()->isVisible());

        // Armed before the click: the fake answers without delay, so otherwise the loading state
        // could be over before it is checked.
        m_fake->hold.holdNext();
        QTest::mouseClick(page.retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_fake->hold.isHolding(), kWait);
        QVERIFY(page.isLoading());
        QVERIFY(!page.errorView());
        QVERIFY(page.body()->objectName() == QStringLiteral("userOturumlarLoading"));
        m_fake->hold.release();
        QTRY_VERIFY_WITH_TIMEOUT(page.table(), kWait);
        // One call for the first load and one for the retry; a higher count would mean the click
        // had sent more than one request.
        QCOMPARE(m_fake->calls, 2);
        QCOMPARE(page.sessions().size(), 1);
    }

    // A reload started while a slower one runs wins; the slower reply is dropped.
    void latestLoadWins()
    {
        UserOturumlarPage &page = fakePage({userOturumReply({kIos, kAndroid})});
        QTRY_VERIFY_WITH_TIMEOUT(page.table(), kWait);
        // With the counter back at 0, the first reload takes the s1 reply and the second the s2
        // reply.
        m_fake->replies = {userOturumReply({kIos}), userOturumReply({kAndroid})};
        m_fake->calls = 0;
        m_fake->hold.holdNext();
        page.reload();
        QTRY_VERIFY_WITH_TIMEOUT(m_fake->hold.isHolding(), kWait);
        // Only one answer is held, so this load passes straight through while the earlier one is
        // still waiting.
        page.reload();
        QTRY_VERIFY_WITH_TIMEOUT(page.table(), kWait);
        m_fake->hold.release();
        // The predicate describes the wrong outcome and must stay false after the release. Both
        // replies hold a single session, so the count alone couldn't tell them apart; the object
        // id does.
        QVERIFY(expectNothingFor(20ms, [&] {
            return page.sessions().size() != 1 ||
                   page.sessions().first().objectId() != QStringLiteral("s2");
        }));
        QCOMPARE(page.sessions().size(), 1);
        QCOMPARE(page.sessions().first().objectId(), QStringLiteral("s2"));
    }

    // Over the stand-in: the seeded member's two sessions, the newest first.
    void sessionsFromTheServer()
    {
        // init() has already signed in without a server, so that session is dropped before signing
        // in again with one. The page gets no loader here and uses its own; m_fake stays null.
        m_app.reset();
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}, {.language = {}}));
        m_page = std::make_unique<UserOturumlarPage>(core::ServerRecord(
            QStringLiteral("_User"), {{QStringLiteral("objectId"), "musteri001"}}));
        m_page->resize(1366, 768);
        m_page->show();
        QTRY_VERIFY_WITH_TIMEOUT(m_page->table(), kWait);
        QCOMPARE(m_page->sessions().size(), 2);
        const QStringList newest = userOturumCells(m_page->sessions().first());
        QCOMPARE(newest[1], QStringLiteral(" ? "));
        QCOMPARE(newest[2], core::Lang::txt(QStringLiteral("bilinmiyor")));
        QCOMPARE(newest[4], QStringLiteral("android"));
        QCOMPARE(userOturumCells(m_page->sessions()[1])[2], QStringLiteral("iPhone 13"));
    }

    // Flexible columns on a laptop; the narrow window scrolls sideways in fixed widths.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Set before the page is built so that its texts are created in the row's language. It
        // needs a name: a temporary would end with the statement.
        const testsupport::LanguageScope scope(language);
        UserOturumlarPage &page = fakePage({userOturumReply({kIos, kAndroid})}, size);
        QTRY_VERIFY_WITH_TIMEOUT(page.table(), kWait);
        QVERIFY(laidOut(&page));
        // The boundary is exclusive: a 991 pixel window expects the fixed widths, 992 and 1366 the
        // flexible ones. In both cases the table itself stays within the window.
        QCOMPARE(page.table()->usesMobileWidths(), size.width() < 992);
        QVERIFY(page.table()->width() <= size.width());
        if (const QString renders = testsupport::renderDir(); !renders.isEmpty()) {
            page.grab().save(renders + QStringLiteral("/user-oturumlar-%1x%2-%3.png")
                                           .arg(size.width())
                                           .arg(size.height())
                                           .arg(language));
        }
    }
};

// Provides main() with a QApplication, which widgets need. The moc include that follows is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestUserOturumlarPage)
#include "tst_user_oturumlar_page.moc"
