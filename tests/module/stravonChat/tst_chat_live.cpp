// The chat over the stand-in with test control: member messages raise the badge while no chat
// is open, the inbox resets it and lists them, the profile's "mesaj_gonder" opens a dialog that
// chats with that member, the inbox keeps receiving pushes after the dialog closed, an
// attachment is uploaded, sent, shown and saved, and another staff user's connection receives
// nothing. With STRAVON_RENDER_DIR set the screens are written as PNG files.

#include "core/module/app_module.h"
#include "core/notifier/app_notifiers.h"
#include "core/websocket/websocket_notifier.h"
#include "module/stravonChat/stravonChat_module.h"
#include "module/stravonChat/view/page/chat_inbox_page.h"
#include "module/stravonChat/view/page/chat_page.h"
#include "module/stravonChat/view/page/chat_view_page.h"
#include "module/stravonChat/view/widget/attachment_download.h"
#include "module/stravonChat/view/widget/chat_delegates.h"
#include "module/stravonChat/view/widget/chat_image_cache.h"
#include "page/manager.h"
#include "report/export/downloads_folder.h"
#include "report/export/report_export.h"
#include "shell/app_root.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/standin_client.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "template/template.h"
#include "widget/upload/storage_upload_widget.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWebSocket>

using namespace std::chrono_literals;
using namespace stravonChat;
using testsupport::everyWidget;
using testsupport::Staff;
using testsupport::StandinClient;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

// The account and the user ids are shared by init(), memberWrites() and the second connection, so
// that a message is addressed to the same user the session was opened for.
const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kAdmin = StandinFixture::kAdminUserId;
const QString kMember = QStringLiteral("musteri006");

// Encodes a small one-colour picture in memory. The attachment test needs a real PNG: the image
// cache has to decode it, and the saved copy is compared with these bytes.
QByteArray pngBytes()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(0x3f, 0x51, 0xb5));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Puts "chat-" before the name, so "inbox-1366x768" is saved as "chat-inbox-1366x768".
void render(QWidget *widget, const QString &name)
{
    testsupport::saveRender(widget, QStringLiteral("chat-") + name);
}

} // namespace

class TstChatLive : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Held by pointer so that cleanup() can destroy them between two tests, before m_app is reset.
    std::unique_ptr<shell::AppNotifiers> m_notifiers;
    std::unique_ptr<QWidget> m_window;
    // Qt Test runs all slots on one object, so this module outlives the single test and has its
    // start-up run again by each init().
    StravonChatModule m_module;

    //! The member writes `count` messages to `staff`.
    QJsonObject memberWrites(int count, const QString &staff = kAdmin,
                             const QString &member = kMember)
    {
        StandinClient control;
        const testsupport::HttpResult reply =
            control.postNow(m_app->standin().controlUrl(QStringLiteral("chat-member-writes")),
                            {{"accountNo", kDemo},
                             {"memberId", member},
                             {"staffId", staff},
                             {"message", "Üyeden mesaj"},
                             {"count", count}});
        return reply.json.value(QStringLiteral("result")).toObject();
    }
    QString badge() const
    {
        // "-" stands for a badge that was never set, which keeps that case apart from the "0" left
        // by opening the inbox.
        return m_notifiers->menu().getBadge(QStringLiteral("chat")).value_or(QStringLiteral("-"));
    }
    int unreadOf(StravonChatNotifier &state, const QString &partner)
    {
        // -1 means that the partner has no row, so a missing row can't pass for one with nothing
        // unread.
        const int row = state.partners().rowOf(partner);
        return row < 0 ? -1 : state.partners().at(row).unreadCount;
    }

private slots:
    void init()
    {
        // The session belongs to kAdmin, the default staffId of memberWrites(). Signed in as
        // anyone else, the tests would wait for pushes that go to another user.
        QVERIFY(
            m_app.signIn({.staff = Staff::admin(), .as = {.userId = kAdmin}, .startServer = true},
                         {.language = {}}));
        m_notifiers = std::make_unique<shell::AppNotifiers>();
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        m_window->show();
        core::Manager::setMainContext(m_window.get());
        // The start-up is a coroutine. waitFor() runs an event loop until it has ended, so the
        // module is ready before the socket connects and a first push can arrive.
        QCoro::waitFor(m_module.startUpFunctionAsync(m_window.get()));
        core::WebSocketNotifier &socket = core::WebSocketNotifier::instance();
        socket.connect();
        // A test that wrote messages before the connection stood could miss their pushes.
        QTRY_VERIFY(socket.isConnected());
    }
    void cleanup()
    {
        // Disconnecting comes first, so no push arrives while its receivers are being destroyed.
        // The main context is cleared before the window it points to goes.
        core::WebSocketNotifier::instance().disconnect();
        core::Manager::setMainContext(nullptr);
        m_window.reset();
        m_notifiers.reset();
        // The picture cache, the report seams and the file picker are shared by the whole process.
        // Left as they are, they would carry one test's pictures, downloads folder or picked file
        // into the next.
        ChatImageCache::instance().clear();
        report::ReportOutputSeams::reset();
        widget::StorageUploadWidget::setFilePicker({});
        m_app.reset();
    }

    // Follows one conversation through three receivers of the same pushes: the badge, the inbox
    // page and the member's dialog. The steps build on each other. The dialog holds 3 messages on
    // opening, 4 after a push and 5 after sending, so a step put in between changes the numbers
    // after it.
    void badgeInboxDialogAndPushes()
    {
        memberWrites(3);
        QTRY_COMPARE(badge(), QStringLiteral("3"));

        // Deleted by hand further down, because the test goes on to check what happens once the
        // inbox is gone.
        auto *page = new ChatInboxPage(m_window.get());
        page->resize(m_window->size());
        page->show();
        // Compared without a wait: the badge is reset as the page is built and shown, and doesn't
        // depend on the inbox having loaded.
        QCOMPARE(badge(), QStringLiteral("0"));
        StravonChatNotifier &inbox = page->state();
        QTRY_VERIFY(!inbox.isLoading());
        QCOMPARE(inbox.partners().at(0).partnerId, kMember);
        QCOMPARE(inbox.partners().at(0).unreadCount, 3);
        QVERIFY(inbox.partners().rowOf(QStringLiteral("musteri001")) >= 0);

        // The profile's button opens a dialog that chats with that member alone.
        const QList<core::HookWidgetModel> hooks = m_module.hookWidgets();
        const QVariantMap user{{"objectId", kMember}, {"nameSurname", "Kerem Aydın"}};
        std::unique_ptr<QWidget> button(
            hooks.first().builder(m_window.get(), {{"user", user}, {"userId", kMember}}, {}));
        button->show();
        QTest::mouseClick(button.get(), Qt::LeftButton);
        ChatViewPage *dialogPage = nullptr;
        // The page sits in a window of its own, so it is looked for among all widgets. The
        // assignment is part of the condition and is repeated on each try until the page exists.
        QTRY_VERIFY((dialogPage = everyWidget<ChatViewPage>().value(0)));
        // The guarded pointer turns null when the page is destroyed, which is how the closing of
        // the dialog is noticed below.
        QPointer<ChatViewPage> dialog(dialogPage);
        StravonChatNotifier &direct = dialog->state();
        QTRY_COMPARE(direct.messages().size(), 3);
        // A message that arrives and one that is sent keep the item-model contract.
        QAbstractItemModelTester tester(&direct.messages(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(direct.isDirectChat() && direct.isDialogMode());
        QVERIFY(!dialog->content()->chatPage()->header()->isVisible());
        render(dialog->window(), QStringLiteral("dialog"));

        // Messages of the dialog's member reach the dialog, which marks them read.
        memberWrites(1);
        QTRY_COMPARE(direct.messages().size(), 4);
        // One request covers the three messages found on opening, the second the message just
        // pushed.
        QTRY_COMPARE(m_app->standin().requestCount(QStringLiteral("message-read/") + kMember), 2);

        // Sent from the dialog: stored, and the member's conversation is the one written to.
        direct.messageController.setText(QStringLiteral("Merhaba Kerem Bey"));
        QCoro::waitFor(direct.sendMessage());
        // Four received and one sent. The bubble is added before sendMessage() ends, so no wait is
        // needed.
        QCOMPARE(direct.messages().size(), 5);

        // The frame may be a QDialog or some other window, and each is closed in its own way. The
        // page's destruction may need the event loop, so it is awaited.
        QWidget *frame = dialog->window();
        if (auto *asDialog = qobject_cast<QDialog *>(frame))
            asDialog->reject();
        else
            frame->close();
        QTRY_VERIFY(!dialog);

        // The inbox still hears pushes after the dialog went, and the badge stays.
        QVERIFY(core::WebSocketNotifier::instance().issetListener());
        // A baseline instead of a fixed number: what matters is that the next message, written
        // with the dialog gone, adds exactly one to the row.
        const int before = unreadOf(inbox, kMember);
        memberWrites(2, kAdmin, QStringLiteral("musteri002"));
        QTRY_COMPARE(inbox.partners().at(0).partnerId, QStringLiteral("musteri002"));
        // musteri002 has just taken the top row, so this message has to raise the count and also
        // lift kMember back above it.
        memberWrites(1);
        QTRY_COMPARE(unreadOf(inbox, kMember), before + 1);
        QCOMPARE(inbox.partners().at(0).partnerId, kMember);
        QCOMPARE(badge(), QStringLiteral("0"));

        // Row 1 is musteri002 now, moved down by kMember's last message. Opening it puts a
        // conversation beside the list in the picture.
        QCoro::waitFor(inbox.startChat(inbox.partners().at(1)));
        render(page, QStringLiteral("inbox-1366x768"));
        // The page's state goes with it, and so does the last chat listener. From here on a
        // message counts in the badge again, which rises from "0" to "1".
        delete page;
        QVERIFY(!core::WebSocketNotifier::instance().issetListener());
        memberWrites(1);
        QTRY_COMPARE(badge(), QStringLiteral("1"));
    }

    void attachmentUploadedSentShownSaved()
    {
        QTemporaryDir files;
        const QString picked = files.filePath(QStringLiteral("form.png"));
        const QByteArray png = pngBytes();
        {
            // The inner scope closes the file, so its bytes are on disk before the upload reads
            // them.
            QFile out(picked);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(png);
        }
        // Takes the place of the file dialog, which would wait for a user. The attach button's
        // start() gets this path and goes on to the upload.
        widget::StorageUploadWidget::setFilePicker(
            [picked](QWidget *, QStringList, bool) -> QCoro::Task<std::optional<QString>> {
                co_return picked;
            });
        QTemporaryDir downloads;
        // Saves into a temporary folder that is removed at the end of the test, not into the
        // downloads folder of whoever runs it.
        report::ReportOutputSeams::setDownloads(
            std::make_shared<report::FixedDownloadsFolder>(downloads.path()));

        auto *page = new ChatInboxPage(m_window.get());
        page->resize(m_window->size());
        page->show();
        StravonChatNotifier &state = page->state();
        QTRY_VERIFY(!state.isLoading());
        // startChat() takes a partner record that needn't come from the list; an id and a name are
        // enough here.
        ChatPartnerModel who;
        who.partnerId = kMember;
        who.nameSurname = QStringLiteral("Kerem Aydın");
        QCoro::waitFor(state.startChat(who));
        ChatPage *chat = page->content()->chatPage();
        chat->attachButton()->start();
        // The value appears once the upload is done. Pressing send before that would find neither
        // a text nor a file, and nothing would go out.
        QTRY_VERIFY(state.uploadedFile.has_value());
        QTRY_VERIFY(chat->uploadLayer()->isVisible());
        QTest::mouseClick(chat->sendButton(), Qt::LeftButton);
        QTRY_VERIFY(!state.isSending());
        QVERIFY(!chat->uploadLayer()->isVisible());
        const ChatModel sent = state.messages().items().last();
        QVERIFY(sent.hasAttachment());
        // The file went alone: its message text is empty, not filled with the file's name.
        QVERIFY(sent.message.isEmpty());
        const QString fileName = sent.attachmentName();
        // The stored name is a path below the account's private folder. The picture address and
        // the download below are both made from it.
        QVERIFY(fileName.startsWith(QStringLiteral("private/") + kDemo + QStringLiteral("/chat/")));

        // Shown: its bubble is painted and its picture arrives.
        QTRY_COMPARE(chat->messageList()->bubbles()->lastPaintedId(), sent.objectId);
        // The cache is asked by address and gives a null picture until the image has arrived,
        // hence the polling.
        QTRY_VERIFY(
            !ChatImageCache::instance().image(tmpl::Template::imageUrl(fileName, true)).isNull());
        render(page, QStringLiteral("attachment"));

        // Saved: fetched from the storage host into the downloads folder, byte for byte.
        const DownloadOutcome saved = QCoro::waitFor(AttachmentDownload::save(fileName, page));
        // On failure the outcome's own message is printed, which tells a refused address from a
        // failed transfer better than a bare false.
        QVERIFY2(saved.saved, qPrintable(saved.message));
        QFile written(saved.path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), png);
        delete page;
    }

    void anotherStaffUserReceivesNothing()
    {
        // A plain socket plays the second staff user, because WebSocketNotifier is one shared
        // instance and is already connected for kAdmin.
        QWebSocket other;
        QList<QString> received;
        bool accepted = false;
        // Sorts the frames by their text. The one with "connected" in quotes ends the handshake,
        // and those with "incoming" are counted as pushes; anything else is ignored, so it can't
        // upset the counts.
        connect(&other, &QWebSocket::textMessageReceived, this, [&](const QString &text) {
            if (text.contains(QLatin1String("\"connected\"")))
                accepted = true;
            else if (text.contains(QLatin1String("incoming")))
                received.append(text);
        });
        QUrl ws = m_app->standin().baseUrl();
        ws.setScheme(QStringLiteral("ws"));
        ws.setPath(QStringLiteral("/ws-client-server"));
        other.open(ws);
        QTRY_VERIFY(other.state() == QAbstractSocket::ConnectedState);
        // A session of its own for the other user. Its token goes into the connect message and
        // ties this connection to that user.
        const QString token = m_app->standin().createSession(kDemo, StandinFixture::kStaffUserId);
        other.sendTextMessage(QString::fromUtf8(
            QJsonDocument(
                QJsonObject{{"op", "connect"}, {"ws-tenant-id", kDemo}, {"ws-aut-token", token}})
                .toJson(QJsonDocument::Compact)));
        QTRY_VERIFY(accepted);

        memberWrites(1);
        // The badge is awaited first because it proves that the push has gone out. The 300 ms of
        // silence are then measured after the delivery to kAdmin and not before it.
        QTRY_COMPARE(badge(), QStringLiteral("1"));
        QVERIFY(testsupport::expectNothingFor(300ms, [&] { return !received.isEmpty(); }));

        // Written to that staff user, the push reaches that connection.
        memberWrites(1, StandinFixture::kStaffUserId);
        QTRY_COMPARE(received.size(), 2); // "chatbox" and "chatparentlistener"
        // The message for the other user leaves kAdmin's badge where it was.
        QCOMPARE(badge(), QStringLiteral("1"));
        other.close();
    }

    // The widths lie on both sides of the 992 pixels at which the layout changes, and Arabic adds
    // a right-to-left run. The row's tag also names the picture, as in "chat-tr-1366x768".
    void screens_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("openConversation");
        QTest::newRow("tr-1366x768") << "tr" << QSize(1366, 768) << true;
        QTest::newRow("tr-700x900-list") << "tr" << QSize(700, 900) << false;
        QTest::newRow("tr-700x900-conversation") << "tr" << QSize(700, 900) << true;
        QTest::newRow("ar-1366x768") << "ar" << QSize(1366, 768) << true;
    }
    void screens()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(bool, openConversation);
        // Set before the page is built, so that its texts are made in the row's language.
        const testsupport::LanguageScope scope(language);
        m_window->resize(size);
        auto *page = new ChatInboxPage(m_window.get());
        page->resize(size);
        page->show();
        StravonChatNotifier &state = page->state();
        QTRY_VERIFY(!state.isLoading());
        QVERIFY(state.partners().size() >= 3);
        // 700 is narrow and 1366 is wide. The page has to come to the same answer by itself.
        const bool narrow = size.width() < 992;
        QCOMPARE(page->content()->isWide(), !narrow);
        if (openConversation) {
            const int row = state.partners().rowOf(QStringLiteral("musteri001"));
            QVERIFY(row >= 0);
            QCoro::waitFor(state.startChat(state.partners().at(row)));
            QTRY_VERIFY(page->content()->chatPage()->isVisible());
            QTRY_VERIFY(chatPictureShown(page));
        }
        // A narrow window lays the conversation over the list; its back arrow brings it back.
        if (narrow && openConversation) {
            // Both ways of laying it over are accepted: the list is hidden, or the conversation
            // takes up exactly the same rectangle.
            QVERIFY(!page->content()->partnerColumn()->isVisible() ||
                    page->content()->chatPage()->geometry() ==
                        page->content()->partnerColumn()->geometry());
        }
        QVERIFY(testsupport::laidOut(page));
        render(page, QString(QTest::currentDataTag()));
        if (narrow && openConversation) {
            QTest::mouseClick(page->content()->chatPage()->backButton(), Qt::LeftButton);
            QTRY_VERIFY(!page->content()->chatPage()->isVisible());
        }
        delete page;
    }

private:
    // Polled until it holds. The loop stops at the first message with an attachment and asks that
    // its picture is cached, that the bubbles were painted at least once and that nothing is
    // loading. Later attachments aren't looked at, and a conversation without any returns true at
    // once.
    bool chatPictureShown(ChatInboxPage *page)
    {
        ChatPage *chat = page->content()->chatPage();
        const StravonChatNotifier &state = page->state();
        for (const ChatModel &message : page->state().messages().items()) {
            if (message.hasAttachment())
                return !ChatImageCache::instance()
                            .image(tmpl::Template::imageUrl(message.attachmentName(), true))
                            .isNull() &&
                       chat->messageList()->bubbles()->paintCount() > 0 && !state.isLoading();
        }
        return true;
    }
};

QTEST_MAIN(TstChatLive)
#include "tst_chat_live.moc"
