// The chat's records and state without a server: the time texts of rows and bubbles, the
// wire forms it sends, inbox loading, pushes (new and known partners, the open conversation,
// read marks and deletions), read marks on opening, older pages, sending, each state's own
// push listener, a member dialog's messages not unread in the inbox, failures shown with
// their retry, the navigation badge, the module's
// contributions and the download address rule.

#include "chat_fixture.h"
#include "core/app_context.h"
#include "core/module/app_module.h"
#include "core/notifier/app_notifiers.h"
#include "core/websocket/websocket_notifier.h"
#include "module/stravonChat/api/stravon_chat_api.h"
#include "module/stravonChat/model/chat_records.h"
#include "module/stravonChat/stravonChat_module.h"
#include "module/stravonChat/view/page/chat_inbox_page.h"
#include "module/stravonChat/view/page/chat_page.h"
#include "module/stravonChat/view/widget/attachment_download.h"
#include "module/stravonChat/view/widget/chat_badge.h"
#include "module/stravonChat/view/widget/chat_delegates.h"
#include "shell/app_root.h"
#include "support/test_app.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QScrollBar>
#include <QTest>

using namespace stravonChat;
using namespace chattest;
using testsupport::Staff;
using testsupport::TestApp;

namespace {

// The signed-in user. A message with this id as its source is the user's own; one with it as the
// target came from the partner and can be unread.
const QString kMe = QStringLiteral("u1");

// Builds a local time. The expected texts are local too, so they come out the same in any time
// zone.
QDateTime at(int year, int month, int day, int hour = 10, int minute = 5)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

} // namespace

// The states here run over FakeChat. A test sets a canned reply (inbox, messages, older, send),
// runs the state's coroutine to its end and then reads the recorded calls back through of() and
// count(). Pushes are handed to onPush() or handleBadgePush() directly. The WebSocketNotifier is
// used for its list of listeners, without a connection, since both the badge and the inbox depend
// on who is listening.
class TstChatState : public QObject
{
    Q_OBJECT

    TestApp m_app;
    FakeChat m_fake;
    // Declared after m_fake, so it is destroyed before the fake whose calls it was built on.
    std::unique_ptr<StravonChatNotifier> m_state;

    StravonChatNotifier &state()
    {
        // Built on first use, which is after init() has signed kMe in and renewed the fake. Every
        // later call in the same test gets the same object, so a view and the test's pushes share
        // one state.
        if (!m_state)
            m_state = std::make_unique<StravonChatNotifier>(m_fake.calls());
        return *m_state;
    }
    //! The state with an inbox loaded from `items`.
    StravonChatNotifier &withInbox(const QJsonArray &items)
    {
        // The reply has to be in place before the load asks for it. When waitFor() returns, the
        // rows can be compared without further waiting.
        m_fake.inbox = inboxReply(items);
        QCoro::waitFor(state().loadInbox());
        return state();
    }
    //! A shown conversation view of a dialog's state with `page` loaded for "p1".
    std::unique_ptr<ChatPage> directView(const QJsonArray &page)
    {
        m_fake.messages = listReply(page);
        // The view is built and shown before the conversation is loaded, so the messages reach a
        // visible list, with its layout and scrolling at work, and not one that is filled
        // beforehand.
        state().setDialogMode(true);
        auto view = std::make_unique<ChatPage>(state());
        view->resize(800, 600);
        view->show();
        ChatPartnerModel who;
        who.partnerId = QStringLiteral("p1");
        QCoro::waitFor(state().starDirectChat(who));
        return view;
    }
    //! `partner`'s conversation open with `page` loaded.
    void open(const QString &partner, const QJsonArray &page)
    {
        // startChat() also marks the partner's unread messages read. If `page` holds such
        // messages, a "read" call is already recorded when this returns, and a test that counts
        // those calls has to allow for it.
        m_fake.messages = listReply(page);
        ChatPartnerModel who;
        who.partnerId = partner;
        who.nameSurname = QStringLiteral("Üye");
        QCoro::waitFor(state().startChat(who));
    }

private slots:
    void init()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .as = {.userId = kMe}}, {.language = {}}));
        // A new fake drops the recorded calls and canned replies of the test before, which would
        // otherwise be counted again.
        m_fake = FakeChat();
    }
    void cleanup()
    {
        // The state goes first, while the session it was made in still exists. This also takes its
        // push listener away, so the next test starts with none.
        m_state.reset();
        m_app.reset();
    }

    // --- time texts -------------------------------------------------------------------------

    void rowTimeTexts_data()
    {
        QTest::addColumn<QDateTime>("createdAt");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("date");
        // The present is passed in as a fixed moment, so the texts don't depend on the day the
        // test runs. A row's date is empty for today, day and month for up to 365 days back, and
        // has the year beyond that.
        const QDateTime now = at(2026, 6, 15, 14, 30);
        QTest::newRow("today") << at(2026, 6, 15, 8, 7) << "08:07"
                               << "";
        QTest::newRow("yesterday") << now.addDays(-1) << "14:30"
                                   << "14-06";
        QTest::newRow("earlier this year") << at(2026, 2, 3, 9, 0) << "09:00"
                                           << "03-02";
        // 365 days back is 15 June 2025, which lies in the year before and is still written
        // "15-06": the row counts days, not calendar years. 400 days back is 11 May 2025 and
        // becomes "11-05-2025".
        QTest::newRow("365 days ago")
            << now.addDays(-365) << "14:30" << now.addDays(-365).toString(QStringLiteral("dd-MM"));
        QTest::newRow("400 days ago") << now.addDays(-400) << "14:30"
                                      << now.addDays(-400).toString(QStringLiteral("dd-MM-yyyy"));
        QTest::newRow("absent") << QDateTime() << ""
                                << "";
    }
    void rowTimeTexts()
    {
        QFETCH(QDateTime, createdAt);
        QFETCH(QString, time);
        QFETCH(QString, date);
        // The table marks a missing date with an invalid QDateTime; here it becomes the empty
        // optional, for which both texts have to be empty.
        const std::optional<QDateTime> value =
            createdAt.isValid() ? std::optional<QDateTime>(createdAt) : std::nullopt;
        QCOMPARE(stravonChat::rowTimeTexts(value, at(2026, 6, 15, 14, 30)),
                 (RowTimeTexts{time, date}));
    }

    void bubbleTimeText_data()
    {
        QTest::addColumn<QDateTime>("createdAt");
        QTest::addColumn<QString>("text");
        // A bubble has one text and not two: the time alone for today, otherwise the date and then
        // the time.
        QTest::newRow("today") << at(2026, 6, 15, 7, 3) << "07:03";
        QTest::newRow("earlier this year") << at(2026, 1, 2, 23, 59) << "02-01 23:59";
        // This is just 166 days before the fixed present and still gets its year. The bubble goes
        // by the calendar year, while a row's text leaves the year out even at 365 days.
        QTest::newRow("last year") << at(2025, 12, 31, 0, 0) << "31-12-2025 00:00";
    }
    void bubbleTimeText()
    {
        QFETCH(QDateTime, createdAt);
        QFETCH(QString, text);
        QCOMPARE(stravonChat::bubbleTimeText(createdAt, at(2026, 6, 15, 14, 30)), text);
    }

    // --- what goes out ----------------------------------------------------------------------

    void wireForms()
    {
        // A millisecond value of 6 shows that the fraction is padded to three digits, ".006". A
        // local time is written without a zone.
        const QDateTime local(QDate(2026, 3, 1), QTime(9, 8, 7, 6));
        QCOMPARE(lastDateText(local), QStringLiteral("2026-03-01T09:08:07.006"));
        // A UTC value ends in "Z". The expected text is computed, because the hour depends on the
        // zone of the machine that runs the test.
        QCOMPARE(lastDateText(local.toUTC()),
                 local.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z');
        // Nothing attached goes as null, never as an empty text.
        const QJsonObject body = StravonChatApi::sendBody(QString(), std::nullopt);
        QVERIFY(body.value(QStringLiteral("fileId")).isNull());
        // An empty message, unlike a missing file, stays an empty text in the body.
        QCOMPARE(body.value(QStringLiteral("message")), QJsonValue(QString()));
        QCOMPARE(StravonChatApi::sendBody(QStringLiteral("a"), QStringLiteral("f1"))
                     .value(QStringLiteral("fileId")),
                 QJsonValue(QStringLiteral("f1")));
    }

    // --- inbox ------------------------------------------------------------------------------

    void inboxRows()
    {
        // The count may come as a number, as text or not at all: "7" is read as 7 and an absent
        // one as 0. A null createdAt leaves the row without a date.
        QJsonObject text = inboxItem(QStringLiteral("p2"), 0);
        text.insert(QStringLiteral("unreadCount"), QStringLiteral("7"));
        QJsonObject absent = inboxItem(QStringLiteral("p3"), 0);
        absent.remove(QStringLiteral("unreadCount"));
        absent.insert(QStringLiteral("createdAt"), QJsonValue());
        // p1 comes twice, with 2 and with 9 unread. The first one wins, so four items give three
        // rows and p1 keeps its 2.
        StravonChatNotifier &chat = withInbox(
            {inboxItem(QStringLiteral("p1"), 2), text, absent, inboxItem(QStringLiteral("p1"), 9)});
        // Stays attached during the second load below, so emptying the list is checked against the
        // item-model contract too.
        QAbstractItemModelTester tester(&chat.partners());
        QVERIFY(!chat.isLoading());
        QCOMPARE(chat.partners().size(), 3); // one row per partner
        QCOMPARE(chat.partners().at(0).unreadCount, 2);
        QCOMPARE(chat.partners().at(1).unreadCount, 7);
        QCOMPARE(chat.partners().at(2).unreadCount, 0);
        QVERIFY(!chat.partners().at(2).createdAt);
        QCOMPARE(chat.partners().rowOf(QStringLiteral("p3")), 2);

        // A reply without "items" is an empty inbox, not a failure.
        m_fake.inbox = core::RestResult::ok();
        QCoro::waitFor(chat.loadInbox());
        QVERIFY(chat.partners().isEmpty());
        QVERIFY(!chat.inboxFailure());
    }

    // Rows moved to the top far more often than there is room before the first: the order and
    // every row's number stay those of a plain list.
    void partnerRowsFollowAPlainList()
    {
        // Does the same steps on the model and on a plain QList and compares the two at the end.
        // The plain list is slow but obviously right, so a difference points at the model's own
        // row numbering.
        ChatPartnerListModel model;
        QAbstractItemModelTester tester(&model);
        QList<ChatPartnerModel> plain;
        for (int i = 0; i < 50; ++i) {
            ChatPartnerModel partner;
            partner.partnerId = QStringLiteral("p%1").arg(i);
            plain.append(partner);
        }
        model.setItems(plain);
        // A fixed seed gives the same 3000 steps on every run, so a failure can be repeated. The
        // unsigned arithmetic wraps round by definition.
        quint32 seed = 7;
        for (int step = 0; step < 3000; ++step) {
            seed = seed * 1103515245u + 12345u;
            // Steps 0, 97, 194 and so on up to 2910 add a new partner: 31 in all, which takes the
            // list from 50 to 81 rows between the moves.
            if (step % 97 == 0) {
                ChatPartnerModel fresh;
                fresh.partnerId = QStringLiteral("n%1").arg(step);
                model.prepend(fresh);
                plain.prepend(fresh);
            } else {
                // The low eight bits are dropped because they repeat after short periods in a
                // generator of this kind. Row 0 can come up as well, so moving the top row to the
                // top is covered.
                const int row = int((seed >> 8) % quint32(plain.size()));
                model.moveToTop(row);
                plain.move(row, 0);
            }
        }
        QCOMPARE(model.size(), plain.size());
        // Checks both directions: the partner found at a row, and the row found for that partner.
        // A shift applied to just one of them would show here.
        for (int row = 0; row < plain.size(); ++row) {
            QCOMPARE(model.at(row).partnerId, plain.at(row).partnerId);
            QCOMPARE(model.rowOf(plain.at(row).partnerId), row);
        }
        QCOMPARE(model.rowOf(QStringLiteral("absent")), -1);
    }

    // --- pushes -----------------------------------------------------------------------------

    void pushFromUnknownPartnerAddsTopRow()
    {
        StravonChatNotifier &chat = withInbox({inboxItem(QStringLiteral("p1"), 0)});
        // The sender has no row yet, so one is made from the push itself: the name, the text and a
        // first unread message.
        chat.onPush(push(QStringLiteral("chat"),
                         chatPushData(QStringLiteral("m1"), QStringLiteral("new"))));
        QCOMPARE(chat.partners().size(), 2);
        QCOMPARE(chat.partners().at(0).partnerId, QStringLiteral("new"));
        QCOMPARE(chat.partners().at(0).unreadCount, 1);
        QCOMPARE(chat.partners().at(0).nameSurname, QStringLiteral("Yeni Üye"));
        QCOMPARE(chat.partners().at(0).message, QStringLiteral("selam"));

        // The same partner again, after another one moved up: one row, on top, with 2.
        chat.onPush(
            push(QStringLiteral("chat"), chatPushData(QStringLiteral("m2"), QStringLiteral("p1"))));
        chat.onPush(push(QStringLiteral("chat"),
                         chatPushData(QStringLiteral("m3"), QStringLiteral("new"), "ikinci")));
        QCOMPARE(chat.partners().size(), 2);
        QCOMPARE(chat.partners().at(0).partnerId, QStringLiteral("new"));
        QCOMPARE(chat.partners().at(0).unreadCount, 2);
        QCOMPARE(chat.partners().at(0).objectId, QStringLiteral("m3"));
        QCOMPARE(chat.partners().rowOf(QStringLiteral("p1")), 1);
    }

    void pushForOpenPartnerAppendsAndMarksRead()
    {
        StravonChatNotifier &chat = withInbox({inboxItem(QStringLiteral("p1"), 0, "m0")});
        open(QStringLiteral("p1"), {message(QStringLiteral("m0"), kMe, "p1", true)});
        // p1 is the open conversation, so the message becomes a bubble and is marked read straight
        // away, with a single call.
        chat.onPush(
            push(QStringLiteral("chat"), chatPushData(QStringLiteral("m9"), QStringLiteral("p1"))));
        QCOMPARE(chat.messages().size(), 2);
        QCOMPARE(chat.messages().at(1).objectId, QStringLiteral("m9"));
        QCOMPARE(m_fake.of(QStringLiteral("read")).size(), 1);
        // The recorded arguments are the partner's id followed by the ids of the messages that
        // were read.
        QCOMPARE(m_fake.of(QStringLiteral("read")).first().args,
                 (QStringList{QStringLiteral("p1"), QStringLiteral("m9")}));
        // The inbox row is not changed by a message of the open conversation.
        QCOMPARE(chat.partners().at(0).objectId, QStringLiteral("m0"));
        QCOMPARE(chat.partners().at(0).message, QStringLiteral("son mesaj"));
    }

    void readPushes_data()
    {
        QTest::addColumn<QString>("readedUserId");
        QTest::addColumn<bool>("marked");
        // readedUserId is the one who did the reading. A mark counts only if that is the partner
        // whose conversation is open.
        QTest::newRow("open partner") << "p1" << true;
        QTest::newRow("another partner") << "p2" << false;
    }
    void readPushes()
    {
        QFETCH(QString, readedUserId);
        QFETCH(bool, marked);
        open(QStringLiteral("p1"), {message(QStringLiteral("m1"), kMe, "p1", false),
                                    message(QStringLiteral("m2"), kMe, "p1", false)});
        // Names m2 and an id that isn't loaded. The unknown id is passed over, and m1, which the
        // push doesn't name, stays unmarked in both rows.
        state().onPush(push(QStringLiteral("chat-read-message"),
                            {{QStringLiteral("messages"), QJsonArray{"m2", "unknown"}},
                             {QStringLiteral("readedUserId"), readedUserId}}));
        QVERIFY(!state().messages().at(0).targetReaded);
        QCOMPARE(state().messages().at(1).targetReaded, marked);
    }

    void deletedPushEmptiesRowAndRemovesBubble()
    {
        // The third argument is the id of the row's last message: m2 for p1, and "x" for p2, which
        // the deletion must not touch.
        StravonChatNotifier &chat = withInbox(
            {inboxItem(QStringLiteral("p1"), 0, "m2"), inboxItem(QStringLiteral("p2"), 0, "x")});
        open(QStringLiteral("p1"), {message(QStringLiteral("m1"), kMe, "p1", true),
                                    message(QStringLiteral("m2"), "p1", kMe, true)});
        // The push carries nothing but the message's id, and both the bubble and the inbox row are
        // found by it. The row itself stays, with an empty text and no message id, because the
        // partner is still there.
        chat.onPush(push(QStringLiteral("chat-deleted"), {{QStringLiteral("objectId"), "m2"}}));
        QCOMPARE(chat.messages().size(), 1);
        QCOMPARE(chat.partners().at(0).message, QString());
        QVERIFY(!chat.partners().at(0).objectId);
        QCOMPARE(chat.partners().at(1).message, QStringLiteral("son mesaj"));
    }

    // --- opening ----------------------------------------------------------------------------

    void openingMarksUnreadRead_data()
    {
        QTest::addColumn<int>("unreadBefore");
        QTest::addColumn<int>("unreadAfter");
        // The page below holds three unread messages from the partner: 5 - 3 leaves 2, and 2 - 3
        // stops at 0. The second case can arise because the row's count and the loaded page come
        // from separate replies.
        QTest::newRow("five lose three") << 5 << 2;
        QTest::newRow("never below zero") << 2 << 0;
    }
    void openingMarksUnreadRead()
    {
        QFETCH(int, unreadBefore);
        QFETCH(int, unreadAfter);
        StravonChatNotifier &chat = withInbox({inboxItem(QStringLiteral("p1"), unreadBefore)});
        // Only a, c and d qualify. b is the user's own message, unread by the partner, and e has
        // been read before.
        open(QStringLiteral("p1"), {message(QStringLiteral("a"), "p1", kMe, false),
                                    message(QStringLiteral("b"), kMe, "p1", false),
                                    message(QStringLiteral("c"), "p1", kMe, false),
                                    message(QStringLiteral("d"), "p1", kMe, false),
                                    message(QStringLiteral("e"), "p1", kMe, true)});
        QCOMPARE(m_fake.of(QStringLiteral("read")).size(), 1);
        // The three ids go out together in one call and in the order of the list.
        QCOMPARE(m_fake.of(QStringLiteral("read")).first().args,
                 (QStringList{QStringLiteral("p1"), QStringLiteral("a"), QStringLiteral("c"),
                              QStringLiteral("d")}));
        // Awaited, because the inbox row may follow a little later than the opening itself.
        QTRY_COMPARE(chat.partners().at(0).unreadCount, unreadAfter);
        QVERIFY(!chat.isLoadingMessages());
    }

    // --- older pages ------------------------------------------------------------------------

    void olderPages()
    {
        // m5 is the oldest message loaded, so its time, 10:05, is the reference for the first
        // request of older ones.
        open(QStringLiteral("p1"),
             {message(QStringLiteral("m5"), "p1", kMe, true, "2026-03-01T10:05:00.000Z"),
              message(QStringLiteral("m6"), "p1", kMe, true, "2026-03-01T10:06:00.000Z")});
        // Newest first, one already loaded, one twice.
        m_fake.older =
            listReply({message(QStringLiteral("m4"), "p1", kMe, true, "2026-03-01T10:04:00.000Z"),
                       message(QStringLiteral("m5"), "p1", kMe, true, "2026-03-01T10:05:00.000Z"),
                       message(QStringLiteral("m3"), "p1", kMe, false, "2026-03-01T10:03:00.000Z"),
                       message(QStringLiteral("m4"), "p1", kMe, true, "2026-03-01T10:04:00.000Z")});
        // Holds the next reply back until release(), so the first request is still under way when
        // the second is made.
        m_fake.hold.holdNext();
        // A QCoro task runs at once up to its first wait. The loading flag is therefore set when
        // the call returns, although nothing has awaited the task yet.
        QCoro::Task<> first = state().loadOlderMessages();
        QVERIFY(state().isLoadingOlder());
        // The second call ends without asking the server, because the first hasn't finished.
        // Otherwise one scroll gesture could fetch the same page several times.
        QCoro::waitFor(state().loadOlderMessages()); // a second scroll meanwhile
        QCOMPARE(m_fake.count(QStringLiteral("older")), 1);
        // The reference goes out in local time, so the UTC text of m5 is converted before the
        // comparison.
        QCOMPARE(m_fake.of(QStringLiteral("older")).first().args.at(1),
                 QDateTime::fromString("2026-03-01T10:05:00.000Z", Qt::ISODateWithMs)
                     .toLocalTime()
                     .toString(Qt::ISODateWithMs));
        m_fake.hold.release();
        QCoro::waitFor(std::move(first));
        QVERIFY(!state().isLoadingOlder());
        QStringList ids;
        for (const ChatModel &m : state().messages().items())
            ids.append(m.objectId);
        // Of m4, m5, m3, m4 the loaded m5 and the second m4 are dropped. The remaining two are
        // turned to oldest first and put above m5.
        QCOMPARE(ids, (QStringList{"m3", "m4", "m5", "m6"}));
        // Rows put in front move the old ones down, so the lookup by id has to give m6 its new
        // row: from 1 to 3.
        QCOMPARE(state().messages().rowOf(QStringLiteral("m6")), 3);
        // Older pages are marked read as well. m3 is the one message in the reply that was unread.
        QCOMPARE(m_fake.of(QStringLiteral("read")).last().args,
                 (QStringList{QStringLiteral("p1"), QStringLiteral("m3")}));

        // Nothing older: the same reference is not asked again.
        m_fake.older = listReply({});
        QCoro::waitFor(state().loadOlderMessages());
        QCOMPARE(m_fake.count(QStringLiteral("older")), 2);
        QCoro::waitFor(state().loadOlderMessages());
        QCOMPARE(m_fake.count(QStringLiteral("older")), 2);
    }

    // --- sending ----------------------------------------------------------------------------

    void sending_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QStringList>("sentArgs"); // empty: nothing sent
        QTest::newRow("text") << "merhaba" << false << true
                              << QStringList{"p1", "merhaba", "<null>"};
        // The text isn't trimmed: two spaces count as a message and go out as they are. Only a
        // text of length zero with no file is held back.
        QTest::newRow("spaces are sent")
            << "  " << false << true << QStringList{"p1", "  ", "<null>"};
        QTest::newRow("empty with a file") << "" << true << true << QStringList{"p1", "", "f1"};
        QTest::newRow("empty without a file") << "" << false << true << QStringList{};
        // A refused message has to leave the text and the file in place, so that the user can send
        // them again without typing or uploading anew.
        QTest::newRow("failure keeps text and file")
            << "kalsın" << true << false << QStringList{"p1", "kalsın", "f1"};
    }
    void sending()
    {
        QFETCH(QString, text);
        QFETCH(bool, withFile);
        QFETCH(bool, succeeds);
        QFETCH(QStringList, sentArgs);
        open(QStringLiteral("p1"), {});
        // Gives the state the storage record it would get at the end of an upload, without the
        // upload widget.
        if (withFile)
            state().fileUploaded(
                core::ServerRecord::fromJson({{"__className", "Storage"},
                                              {"objectId", "f1"},
                                              {"fileName", "private/100200/chat/a.png"},
                                              {"type", "png"},
                                              {"mimeType", "image/png"}}));
        state().messageController.setText(text);
        m_fake.send = succeeds ? core::RestResult::ok() : core::RestResult::failure("Reddedildi");
        // The reply describes the new message but names no file. The attachment that is checked
        // below therefore comes from the uploaded file the state holds until the sending has
        // succeeded.
        if (succeeds)
            m_fake.send.result = QJsonObject{{"objectId", "s1"},
                                             {"sourceUserId", kMe},
                                             {"message", text},
                                             {"createdAt", "2026-03-01T12:00:00.000Z"}};
        QCoro::waitFor(state().sendMessage());
        // For the empty case the point is that no call was made; the checks after this are about a
        // message that went out.
        if (sentArgs.isEmpty()) {
            QCOMPARE(m_fake.count(QStringLiteral("send")), 0);
            return;
        }
        QCOMPARE(m_fake.of(QStringLiteral("send")).first().args, sentArgs);
        QVERIFY(!state().isSending());
        if (succeeds) {
            QCOMPARE(state().messages().size(), 1);
            QCOMPARE(state().messages().at(0).hasAttachment(), withFile);
            // Both inputs are cleared after success. A file left behind would go out again with
            // the next message.
            QVERIFY(!state().uploadedFile);
            QCOMPARE(state().messageController.text(), QString());
            // A first message to a partner from the picker puts the partner on top.
            QCOMPARE(state().partners().at(0).partnerId, QStringLiteral("p1"));
            QCOMPARE(state().partners().at(0).objectId, QStringLiteral("s1"));
        } else {
            // The failed message leaves no bubble, so what the list shows is what the server
            // accepted.
            QCOMPARE(state().messageController.text(), text);
            QVERIFY(state().uploadedFile);
            QVERIFY(state().messages().isEmpty());
        }
    }

    // The counterpart to a partner from the picker: p2 already has a row, so sending updates its
    // text where it stands and p1 stays on top. A push would have lifted p2.
    void sendingToListedPartnerKeepsOrder()
    {
        StravonChatNotifier &chat =
            withInbox({inboxItem(QStringLiteral("p1"), 0), inboxItem(QStringLiteral("p2"), 0)});
        open(QStringLiteral("p2"), {});
        m_fake.send.result = QJsonObject{{"objectId", "s1"},
                                         {"sourceUserId", kMe},
                                         {"message", "x"},
                                         {"createdAt", "2026-03-01T12:00:00Z"}};
        chat.messageController.setText(QStringLiteral("x"));
        QCoro::waitFor(chat.sendMessage());
        QCOMPARE(chat.partners().at(0).partnerId, QStringLiteral("p1"));
        QCOMPARE(chat.partners().at(1).message, QStringLiteral("x"));
    }

    // --- each state's own listener ----------------------------------------------------------

    // Closing a member chat dialog used to remove every listener of "chatbox", silencing an
    // open inbox and letting the badge count messages the inbox shows.
    void closingDialogKeepsInboxListening()
    {
        core::WebSocketNotifier &socket = core::WebSocketNotifier::instance();
        // Held by pointer so that the test can end it after the dialog and see the last listener
        // go.
        auto inbox = std::make_unique<StravonChatNotifier>(m_fake.calls());
        inbox->setWebSocket(socket);
        {
            // The inner scope ends the dialog's life. Its destructor may take away only the
            // listener under its own id; issetListener() has to stay true for the inbox.
            StravonChatNotifier dialog(m_fake.calls());
            dialog.setDialogMode(true);
            dialog.setWebSocket(socket);
            QVERIFY(dialog.listenerId() != inbox->listenerId());
            QVERIFY(socket.issetListener());
        }
        QVERIFY(socket.issetListener());
        inbox.reset();
        QVERIFY(!socket.issetListener());
    }

    // Regression: with a member chat dialog open beside the inbox, the inbox counted the
    // dialog's messages as unread: the ones the dialog marked read on opening stayed counted,
    // and each message pushed into the dialog's conversation raised the inbox row.
    void aMemberDialogsMessagesAreNotUnreadInTheInbox()
    {
        // Both states are registered with the same socket notifier, which is how the inbox can
        // know that a dialog has p1's conversation open.
        core::WebSocketNotifier &socket = core::WebSocketNotifier::instance();
        StravonChatNotifier &inbox =
            withInbox({inboxItem(QStringLiteral("p1"), 3), inboxItem(QStringLiteral("p2"), 0)});
        inbox.setWebSocket(socket);
        // There is no connection here, so every push is handed to both states by hand. The inbox
        // comes first: it has to leave the message uncounted before the dialog has dealt with it.
        const auto pushBoth = [&](StravonChatNotifier *dialog, const QString &id,
                                  const QString &from) {
            const QJsonObject value = push(QStringLiteral("chat"), chatPushData(id, from));
            inbox.onPush(value);
            if (dialog)
                dialog->onPush(value);
        };
        {
            StravonChatNotifier dialog(m_fake.calls());
            dialog.setDialogMode(true);
            dialog.setWebSocket(socket);
            // Two of the three messages are unread ones from p1; c is the user's own. Opening the
            // dialog marks a and b read, and the inbox row falls from 3 to 1.
            m_fake.messages = listReply({message(QStringLiteral("a"), "p1", kMe, false),
                                         message(QStringLiteral("b"), "p1", kMe, false),
                                         message(QStringLiteral("c"), kMe, "p1", false)});
            ChatPartnerModel member;
            member.partnerId = QStringLiteral("p1");
            QCoro::waitFor(dialog.starDirectChat(member));
            QTRY_COMPARE(inbox.partners().at(0).unreadCount, 1);

            // The dialog goes from 3 to 4 messages. The inbox row takes over m1 as its last
            // message, but its count stays at 1.
            pushBoth(&dialog, QStringLiteral("m1"), QStringLiteral("p1"));
            QCOMPARE(dialog.messages().size(), 4);
            QCOMPARE(inbox.partners().at(0).partnerId, QStringLiteral("p1"));
            QCOMPARE(inbox.partners().at(0).objectId, QStringLiteral("m1"));
            QCOMPARE(inbox.partners().at(0).unreadCount, 1);
            // Another member's message is unread as before.
            pushBoth(&dialog, QStringLiteral("m2"), QStringLiteral("p2"));
            // p2 goes from 0 to 1 and takes the top, so p1 is in row 1 from here on.
            QCOMPARE(inbox.partners().at(0).partnerId, QStringLiteral("p2"));
            QCOMPARE(inbox.partners().at(0).unreadCount, 1);
            // The read mark of a pushed message is not passed on: the inbox never counted it.
            QTRY_COMPARE(m_fake.count(QStringLiteral("read")), 2);
            QCOMPARE(inbox.partners().at(1).unreadCount, 1);
        }
        // With the dialog gone, the member's next message is unread in the inbox.
        pushBoth(nullptr, QStringLiteral("m3"), QStringLiteral("p1"));
        QCOMPARE(inbox.partners().at(0).partnerId, QStringLiteral("p1"));
        QCOMPARE(inbox.partners().at(0).unreadCount, 2);
    }

    // --- failures shown, not hidden ---------------------------------------------------------

    void failedInboxShowsErrorWithRetry()
    {
        m_fake.inbox = core::RestResult::failure(QStringLiteral("Sunucu yanıt vermedi"));
        QWidget window;
        window.resize(1200, 700);
        // Declared after its parent window. Locals are destroyed in reverse order, so the content
        // leaves the window before the window would try to delete it.
        ChatInboxContent content(state(), &window);
        content.resize(window.size());
        window.show();
        QCoro::waitFor(state().loadInbox());
        QCOMPARE(content.shownPanel(), content.errorPanel());
        // A failed inbox must still let the user start a new chat, so that button has to be part
        // of the error panel.
        QVERIFY(content.errorPanel()->findChild<QWidget *>(QStringLiteral("chatNewChat")));
        // The good reply is put in place before the retry is pressed; the retry then makes the
        // second "inbox" call that is counted below.
        m_fake.inbox = inboxReply({inboxItem(QStringLiteral("p1"), 1)});
        QVERIFY(pressRetry(content.errorPanel()));
        QTRY_COMPARE(content.shownPanel(), content.mainPanel());
        QCOMPARE(m_fake.count(QStringLiteral("inbox")), 2);
    }

    void failedConversationShowsErrorWithRetry()
    {
        m_fake.messages = core::RestResult::failure(QStringLiteral("Bağlantı Başarısız Oldu!"));
        ChatPage page(state());
        page.resize(800, 600);
        page.show();
        ChatPartnerModel who;
        who.partnerId = QStringLiteral("p1");
        // The page follows the state, so the failed load has switched it to the error panel by the
        // time startChat() has ended.
        QCoro::waitFor(state().startChat(who));
        QCOMPARE(page.shownArea(), page.errorPanel());
        // The retry has to remember which conversation failed. Nothing names p1 again, yet its
        // message is the one that appears.
        m_fake.messages = listReply({message(QStringLiteral("m1"), "p1", kMe, true)});
        QVERIFY(pressRetry(page.errorPanel()));
        // The list sits in a container, and that container is the area being switched, hence the
        // parent.
        QTRY_COMPARE(page.shownArea(), page.messageList()->parentWidget());
        QCOMPARE(state().messages().size(), 1);
    }

    // --- the message list -------------------------------------------------------------------

    // A message pushed into a conversation longer than one layout batch used to leave the view
    // at the end of the first batch: the scroll bar shrinking during the relayout was taken for
    // the user scrolling away.
    void pushedMessageInLongConversationScrollsToEnd()
    {
        // 1500 rows take more than one layout batch. The senders alternate, and all messages are
        // already read, so opening the conversation has none to mark.
        QJsonArray page;
        for (int i = 0; i < 1500; ++i)
            page.append(message(QStringLiteral("m%1").arg(i), i % 2 ? kMe : QStringLiteral("p1"),
                                i % 2 ? QStringLiteral("p1") : kMe, true));
        const std::unique_ptr<ChatPage> shownView = directView(page);
        ChatPage &view = *shownView;
        QScrollBar *bar = view.messageList()->verticalScrollBar();
        // 50 000 is about 33 for each of the 1500 rows. Waiting for it keeps the test from
        // starting on the height of the first few rows, where "at the end" would mean little.
        QTRY_VERIFY(bar->maximum() > 50'000 && view.messageList()->isAtEnd());
        const int before = bar->maximum();
        state().onPush(push(QStringLiteral("chat"), chatPushData(QStringLiteral("new"), "p1")));
        // Both conditions have to hold together: the list has grown by the new message and the
        // view stands at its new end. Being at the end alone was already true before the push.
        QTRY_VERIFY(bar->maximum() > before && view.messageList()->isAtEnd());
        // The painted id shows that the new bubble was really drawn, not just that the scroll bar
        // has the right value.
        QTRY_COMPARE(view.messageList()->bubbles()->lastPaintedId(), QStringLiteral("new"));
    }

    // Older messages put above keep the rows on screen where they were.
    void olderMessagesKeepThePlace()
    {
        QJsonArray page;
        // Message i is sent i minutes after midnight, so m500 stands at 08:20. The older page made
        // below fills the minutes before it, up to m499 at 08:19, and the order by time is the
        // order of the numbers.
        for (int i = 500; i < 560; ++i)
            page.append(message(QStringLiteral("m%1").arg(i), "p1", kMe, true,
                                QDateTime(QDate(2026, 3, 1), QTime(0, 0))
                                    .addSecs(i * 60)
                                    .toUTC()
                                    .toString(Qt::ISODateWithMs)));
        const std::unique_ptr<ChatPage> shownView = directView(page);
        ChatPage &view = *shownView;
        ChatMessageView *list = view.messageList();
        QTRY_VERIFY(list->isAtEnd() && list->verticalScrollBar()->maximum() > 0);
        // Moves the bar as an action on it and not by setting a value, so the view sees it as
        // scrolling.
        list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        // The row under a fixed point near the top edge is remembered by its message id. Its row
        // number is of no use later, since 500 rows are put in front of it.
        const int topRow = list->indexAt(QPoint(10, 40)).row();
        const QString shown = state().messages().at(topRow).objectId;
        QJsonArray older;
        // Counts down because a page of older messages comes newest first.
        for (int i = 499; i >= 0; --i)
            older.append(message(QStringLiteral("m%1").arg(i), "p1", kMe, true,
                                 QDateTime(QDate(2026, 3, 1), QTime(0, 0))
                                     .addSecs(i * 60)
                                     .toUTC()
                                     .toString(Qt::ISODateWithMs)));
        m_fake.older = listReply(older);
        QCoro::waitFor(state().loadOlderMessages());
        QCOMPARE(state().messages().size(), 560);
        // The same point has to show the same message again. This is awaited, since the new rows
        // above are laid out while the event loop runs.
        QTRY_COMPARE(state().messages().at(list->indexAt(QPoint(10, 40)).row()).objectId, shown);
    }

    // --- the navigation badge ---------------------------------------------------------------

    void badge_data()
    {
        QTest::addColumn<QString>("stored"); // "<none>": no badge yet
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("chatOpen");
        QTest::addColumn<QString>("after");
        QTest::newRow("first message") << "<none>"
                                       << "chat" << false << "1";
        QTest::newRow("after reset") << "0"
                                     << "chat" << false << "1";
        QTest::newRow("counts on") << "2"
                                   << "chat" << false << "3";
        // A badge that isn't a number counts as zero, so the first message makes it "1".
        QTest::newRow("not a number") << "x"
                                      << "chat" << false << "1";
        // Read marks and deletions come through the same push channel but aren't new messages, so
        // they leave the number alone.
        QTest::newRow("read mark") << "2"
                                   << "chat-read-message" << false << "2";
        QTest::newRow("deletion") << "2"
                                  << "chat-deleted" << false << "2";
        QTest::newRow("chat open") << "2"
                                   << "chat" << true << "2";
    }
    void badge()
    {
        QFETCH(QString, stored);
        QFETCH(QString, event);
        QFETCH(bool, chatOpen);
        QFETCH(QString, after);
        shell::AppNotifiers notifiers;
        core::MenuNotifier &menu = notifiers.menu();
        if (stored != u"<none>")
            menu.setMenuBadge(stored);
        core::WebSocketNotifier &socket = core::WebSocketNotifier::instance();
        // To the badge, "chat open" means that a chat state listens on the socket. cleanup()
        // destroys the state and with it the listener, so the next row starts with the chat
        // closed.
        if (chatOpen)
            state().setWebSocket(socket);
        // The push has no data. The kind of event and the listeners decide, not the message
        // itself.
        handleBadgePush(push(event, {}), socket, menu);
        QCOMPARE(menu.getBadge(QStringLiteral("chat")).value_or(QStringLiteral("<none>")), after);
    }

    void threePushesThenInbox()
    {
        shell::AppNotifiers notifiers;
        StravonChatModule module;
        QCoro::waitFor(module.startUpFunctionAsync(nullptr));
        QCoro::waitFor(module.startUpFunctionAsync(nullptr)); // one listener however often
        core::WebSocketNotifier &socket = core::WebSocketNotifier::instance();
        // The pushes go straight to the badge handler, one after the other, so the count is
        // complete after the loop without a wait.
        for (int i = 0; i < 3; ++i)
            handleBadgePush(push(QStringLiteral("chat"), {}), socket, notifiers.menu());
        QCOMPARE(notifiers.menu().getBadge(QStringLiteral("chat")), QStringLiteral("3"));
        {
            // Building the page is enough to set the badge to "0"; it is neither shown nor loaded
            // here.
            ChatInboxPage page(m_fake.calls());
            QCOMPARE(notifiers.menu().getBadge(QStringLiteral("chat")), QStringLiteral("0"));
        }
        // With the page destroyed, nobody shows the messages any more and the count goes on from
        // "0".
        handleBadgePush(push(QStringLiteral("chat"), {}), socket, notifiers.menu());
        QCOMPARE(notifiers.menu().getBadge(QStringLiteral("chat")), QStringLiteral("1"));
    }

    // --- the module -------------------------------------------------------------------------

    void moduleContributions_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("administrator") << QJsonObject(Staff::admin()) << false;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << false;
        // Either the single right or the one for the whole module opens the chat.
        QTest::newRow("live chat") << QJsonObject(Staff().grant("stravonChat-liveChat")) << false;
        QTest::newRow("whole module") << QJsonObject(Staff().grant("stravonChat-full")) << false;
        // The right to send files is no use without the chat itself, so on its own it leaves both
        // entries hidden.
        QTest::newRow("send file only")
            << QJsonObject(Staff().grant("stravonChat-sendFile")) << true;
        QTest::newRow("nothing") << QJsonObject(Staff()) << true;
    }
    void moduleContributions()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, hidden);
        // Takes the place of the administrator signed in by init(), so that the rights of the row
        // are the ones asked for.
        testsupport::signInLocally(staff);
        StravonChatModule module;
        QCOMPARE(module.moduleName(), QStringLiteral("stravonChat"));
        // The button and the profile hook are contributed for every user in the table. isHide()
        // decides whether they show, so the lists have the same size with and without the right.
        const QList<core::AppModuleNavButonModel> nav = module.mainNavButonlari();
        QCOMPARE(nav.size(), 1);
        QCOMPARE(nav.first().key, QStringLiteral("chat"));
        QCOMPARE(nav.first().isHide(), hidden);
        const QList<core::HookWidgetModel> hooks = module.hookWidgets();
        QCOMPARE(hooks.size(), 1);
        QCOMPARE(hooks.first().key, QStringLiteral("musteriprofilebuttons"));
        QCOMPARE(hooks.first().isHide(), hidden);
        const QList<core::CoreAuthModel> auth = module.authorizations();
        QCOMPARE(auth.size(), 2);
        QCOMPARE(auth.at(0).name, QStringLiteral("rl_live_chat"));
        QCOMPARE(auth.at(1).name, QStringLiteral("rl_send_file"));
    }

    // --- downloads --------------------------------------------------------------------------

    // "indir" used to hand the address, with the session in its query, to the browser; only
    // the storage host is fetched now, and by the program itself.
    void downloadAddresses_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("fetched");
        // A stored name is a path without a host and is resolved on the media server. A full
        // address passes only if it leads to that same server.
        QTest::newRow("stored file") << "private/100200/chat/a.png" << true;
        QTest::newRow("storage host") << "https://media.example.test/storage/x.png" << true;
        QTest::newRow("another host") << "https://evil.example.test/x.png" << false;
        // The host alone isn't enough: 8443 isn't the port of the configured address, which is the
        // default one for https.
        QTest::newRow("another port") << "https://media.example.test:8443/x.png" << false;
        QTest::newRow("plain http") << "http://media.example.test/x.png" << false;
        QTest::newRow("file address") << "file:///etc/passwd" << false;
        // The host is the right one here, but a user name and password in the address are enough
        // to have it refused.
        QTest::newRow("user info") << "https://a:b@media.example.test/x.png" << false;
    }
    void downloadAddresses()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, fetched);
        // The address rule reads the media server from the shared context, so it is set before the
        // call.
        core::AppContext::instance().mediaServerUrl = QStringLiteral("https://media.example.test");
        const std::optional<QUrl> address = AttachmentDownload::storageAddress(fileName);
        QCOMPARE(address.has_value(), fetched);
        // Covers the stored file, whose address has to be built on the configured host and not
        // just be present.
        if (address)
            QCOMPARE(address->host(), QStringLiteral("media.example.test"));
    }

    void downloadNames()
    {
        // The escaped slashes are decoded before the name is cut: "..%2F..%2Fevil.sh" becomes
        // "../../evil.sh", of which the last part is kept. Cut first, the name would still hold
        // the steps out of the folder.
        QCOMPARE(AttachmentDownload::saveName(QUrl("https://h/storage/a/..%2F..%2Fevil.sh")),
                 QStringLiteral("evil.sh"));
        // The two letters outside ASCII and the space between them each become an underscore; the
        // dot and the ending stay. An address without a file name gets the fixed name "dosya".
        QCOMPARE(AttachmentDownload::saveName(QUrl("https://h/storage/a/ş ç.png")),
                 QStringLiteral("___.png"));
        QCOMPARE(AttachmentDownload::saveName(QUrl("https://h/")), QStringLiteral("dosya"));
        QTemporaryDir dir;
        QFile taken(dir.filePath(QStringLiteral("a.png")));
        // Opening for writing creates the file, so "a.png" is taken and the next free name has to
        // be found. The counting starts at 2, and the number goes before the ending, so the file
        // type is kept.
        QVERIFY(taken.open(QIODevice::WriteOnly));
        QCOMPARE(AttachmentDownload::freePath(dir.path(), QStringLiteral("a.png")),
                 dir.filePath(QStringLiteral("a (2).png")));
    }
};

QTEST_MAIN(TstChatState)
#include "tst_chat_state.moc"
