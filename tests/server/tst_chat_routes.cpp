// The chat over the stand-in ("chat"): who may use it, the seeded inboxes with their order and
// unread counts, the checks of a send (a member of the club, an attachment the caller uploaded,
// something to send), read marks only for messages written to the caller, deletion only of
// one's own, and older pages by a local "lastDate" without a zone.

#include "support/standin_client.h"
#include "support/standin_fixture.h"
#include "widget/upload/multipart_form.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace testsupport;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
// Class name the tests use to count and fetch messages directly in the store, so that side effects
// are checked as well as the HTTP replies.
const QString kClass = QStringLiteral("ChatMessage");

} // namespace

class TstChatRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    QUrl url(const QString &path, const QUrlQuery &query = {}) const
    {
        QUrl address = m_standin->tenantUrl(QStringLiteral("chat/") + path);
        address.setQuery(query);
        return address;
    }
    // Blocks in an event loop until the request has finished. Requests within a test therefore run
    // strictly one after another, and a look into the store right after a call sees its outcome.
    HttpResult send(StandinClient &client, const QByteArray &verb, const QString &path,
                    const QJsonObject &body = {})
    {
        return QCoro::waitFor(client.send(verb, url(path), body));
    }
    //! Uploads a small PNG as the admin; the stored file's record.
    QJsonObject upload(const QString &token)
    {
        // The content is the eight-byte PNG signature plus 64 filler bytes, 72 in all. The
        // explicit length belongs to the signature literal and must change with it. It is not a
        // picture that could be decoded.
        widget::MultipartForm form;
        form.fileName = QStringLiteral("ek.png");
        form.fileContentType = QByteArrayLiteral("image/png");
        form.fileContent = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x');
        // A client of its own, so the file belongs to whichever user the token stands for and
        // m_admin stays untouched.
        StandinClient client;
        client.setSessionToken(token);
        // Content type and body have to come from the same form, because the boundary named in the
        // header must be the one used in the body.
        const HttpResult answer = QCoro::waitFor(client.sendBody(
            "POST", url(QStringLiteral("upload-file")), form.contentType(), form.encode()));
        // A refusal is only logged here. The returned object is then empty, so callers must check
        // its objectId before using it.
        if (!answer.json.value(QStringLiteral("success")).toBool())
            qWarning() << "upload refused:" << answer.body.left(300);
        return answer.json.value(QStringLiteral("result")).toObject();
    }

private slots:
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    void guard_data()
    {
        const RouteRequest inbox{"inbox", "GET", "chat/inbox"};
        // The grant to send files does not open the inbox, while the live chat grant or the whole
        // module does. The manager row has empty authorities, so its 200 rests on the isManager
        // flag alone.
        addRouteRightsRows({
            {RouteCaller::holding("no grant", {}), inbox, 403},
            {RouteCaller::holdingKey("send file only", "stravonChat-sendFile"), inbox, 403},
            {RouteCaller::holdingKey("live chat", "stravonChat-liveChat"), inbox, 200},
            {RouteCaller::holdingKey("whole module", "stravonChat-full"), inbox, 200},
            {{"manager", {{"authorities", QJsonObject()}, {"isManager", true}}}, inbox, 200},
        });
    }
    void guard() { m_standin->checkRouteRight(); }

    void seededInboxes()
    {
        const HttpResult admin = send(m_admin, "GET", QStringLiteral("inbox"));
        QCOMPARE(admin.status, 200);
        // A missing key yields an empty array here. The size check has to come before the
        // indexing, since QCOMPARE leaves the function on a mismatch and the fixed indexes are
        // then never reached.
        const QJsonArray items = admin.json["result"]["items"].toArray();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0]["partnerId"].toString(), QStringLiteral("musteri001"));
        QCOMPARE(items[0]["unreadCount"].toInt(), 3);
        QCOMPARE(items[0]["nameSurname"].toString(), QStringLiteral("Zeynep Kaya"));
        QCOMPARE(items[1]["partnerId"].toString(), QStringLiteral("musteri002"));
        QCOMPARE(items[1]["unreadCount"].toInt(), 0);
        QCOMPARE(items[2]["partnerId"].toString(), QStringLiteral("musteri003"));

        // The conversation, oldest first, with a picture attachment.
        const HttpResult page = send(m_admin, "GET", QStringLiteral("load-message/musteri001"));
        const QJsonArray results = page.json["results"].toArray();
        QCOMPARE(results.size(), 5);
        QCOMPARE(results[0]["objectId"].toString(), QStringLiteral("chatA1m1"));
        // A message without an attachment must carry an explicit null: isNull() is false for a key
        // that is missing.
        QVERIFY(results[2]["file"].isObject());
        QVERIFY(results[0]["file"].isNull());

        // Another staff user sees only their own conversations.
        StandinClient staff;
        staff.setSessionToken(m_standin->createSession(kDemo, StandinFixture::kStaffUserId));
        // The demo staff user holds no chat grant of their own; granted, their two.
        QCOMPARE(send(staff, "GET", QStringLiteral("inbox")).status, 403);
        // The whole authorities object is read, extended and written back, so the user's other
        // entries survive the update.
        QJsonObject authorities =
            m_standin->store()
                .get(kDemo, QStringLiteral("_User"), StandinFixture::kStaffUserId)
                ->fields.value(QStringLiteral("authorities"))
                .toObject();
        authorities.insert(QStringLiteral("stravonChat-liveChat"), true);
        m_standin->store().update(kDemo, QStringLiteral("_User"), StandinFixture::kStaffUserId,
                                  {{QStringLiteral("authorities"), authorities}});
        // The session dates from before the grant and is not renewed, so a change of rights must
        // take effect on sessions already open.
        const HttpResult granted = send(staff, "GET", QStringLiteral("inbox"));
        const QJsonArray own = granted.json["result"]["items"].toArray();
        QCOMPARE(own.size(), 2);
        QCOMPARE(own[0].toObject().value("partnerId").toString(), QStringLiteral("musteri005"));
        QCOMPARE(own[0].toObject().value("unreadCount").toInt(), 1);
    }

    void sendChecks_data()
    {
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("text") << "musteri006"
                              << QJsonObject{{"message", "Merhaba"}, {"fileId", QJsonValue()}}
                              << 200;
        QTest::newRow("staff user") << "userStaff1" << QJsonObject{{"message", "x"}} << 404;
        QTest::newRow("unknown") << "yok" << QJsonObject{{"message", "x"}} << 404;
        QTest::newRow("nothing to send")
            << "musteri006" << QJsonObject{{"message", ""}, {"fileId", QJsonValue()}} << 400;
        QTest::newRow("text not a text") << "musteri006" << QJsonObject{{"message", 5}} << 400;
        // The text is empty on purpose: the file id counts as something to send, so the answer is
        // 404 for the file and not 400.
        QTest::newRow("someone else's file")
            << "musteri006" << QJsonObject{{"message", ""}, {"fileId", "chatDosya01"}} << 404;
        // A valid text does not rescue a bad file id; the whole message is refused.
        QTest::newRow("a storage file")
            << "musteri006" << QJsonObject{{"message", "x"}, {"fileId", "doesNotExist"}} << 404;
    }
    void sendChecks()
    {
        QFETCH(QString, partner);
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        // Counted per row instead of fixed, so the check holds whatever number of messages is
        // seeded. With n before, the "text" row must end at n + 1 and the refused rows at n.
        const qint64 before = m_standin->store().count(kDemo, kClass);
        const HttpResult reply =
            send(m_admin, "POST", QStringLiteral("send-message/") + partner, body);
        QCOMPARE(reply.status, status);
        QCOMPARE(m_standin->store().count(kDemo, kClass), before + (status == 200 ? 1 : 0));
        if (status == 200) {
            QCOMPARE(reply.json["result"]["sourceUserId"].toString(), StandinFixture::kAdminUserId);
            QCOMPARE(reply.json["result"]["targetUserId"].toString(), partner);
        }
    }

    void ownUploadIsSent()
    {
        const QJsonObject file = upload(m_standin->createAdminSession());
        QVERIFY(!file.value("objectId").toString().isEmpty());
        QVERIFY(file.value("fileName").toString().startsWith("private/" + kDemo + "/chat/"));
        const HttpResult sent = send(m_admin, "POST", QStringLiteral("send-message/musteri006"),
                                     {{"message", ""}, {"fileId", file.value("objectId")}});
        QCOMPARE(sent.status, 200);
        QCOMPARE(sent.json["result"]["file"]["objectId"], file.value("objectId"));
        // Another staff user may not send it.
        auto other = m_standin->newStaffClient({{"isManager", true}});
        const HttpResult refused = send(*other, "POST", QStringLiteral("send-message/musteri006"),
                                        {{"message", ""}, {"fileId", file.value("objectId")}});
        QCOMPARE(refused.status, 404);
    }

    void readMarks()
    {
        // One of the list is the admin's own message: nothing is marked.
        const HttpResult refused = send(m_admin, "POST", QStringLiteral("message-read/musteri001"),
                                        {{"messages", QJsonArray{"chatA1m3", "chatA1m2"}}});
        QCOMPARE(refused.status, 403);
        QVERIFY(!m_standin->store().get(kDemo, kClass, "chatA1m3")->fields["readed"].toBool());
        // Another member's conversation is not this one.
        QCOMPARE(send(m_admin, "POST", QStringLiteral("message-read/musteri002"),
                      {{"messages", QJsonArray{"chatA1m3"}}})
                     .status,
                 403);
        const HttpResult marked = send(m_admin, "POST", QStringLiteral("message-read/musteri001"),
                                       {{"messages", QJsonArray{"chatA1m3", "chatA1m4"}}});
        QCOMPARE(marked.status, 200);
        QVERIFY(m_standin->store().get(kDemo, kClass, "chatA1m3")->fields["readed"].toBool());
        const HttpResult inbox = send(m_admin, "GET", QStringLiteral("inbox"));
        // Three were unread in the seed and two have been marked, which leaves one.
        QCOMPARE(inbox.json["result"]["items"][0]["unreadCount"].toInt(), 1);
    }

    void deletion()
    {
        QCOMPARE(send(m_admin, "DELETE", QStringLiteral("message-delete/chatA1m1")).status, 403);
        QCOMPARE(send(m_admin, "DELETE", QStringLiteral("message-delete/chatS1m1")).status, 404);
        QCOMPARE(send(m_admin, "DELETE", QStringLiteral("message-delete/chatA1m2")).status, 200);
        // The message is gone from the store itself, while the one whose deletion was refused is
        // still there.
        QVERIFY(!m_standin->store().get(kDemo, kClass, "chatA1m2"));
        QVERIFY(m_standin->store().get(kDemo, kClass, "chatA1m1"));
    }

    void olderPages()
    {
        // The time of "chatA1m3" as the client sends it: local, without a zone.
        const HttpResult page = send(m_admin, "GET", QStringLiteral("load-message/musteri001"));
        const QDateTime third = QDateTime::fromString(
            page.json["results"][2]["createdAt"].toString(), Qt::ISODateWithMs);
        // In a zone three hours ahead of UTC, 10:00:00.000Z is sent as 13:00:00.000. The
        // milliseconds are kept so that the limit falls exactly on the message.
        const QString local =
            third.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
        const HttpResult older = QCoro::waitFor(m_admin.get(
            url(QStringLiteral("load-older-message/musteri001"), QUrlQuery{{"lastDate", local}})));
        QCOMPARE(older.status, 200);
        const QJsonArray results = older.json["results"].toArray();
        // The limit is exclusive: the third message itself is left out and the two before it
        // remain, in the reverse of load-message's order.
        QCOMPARE(results.size(), 2);
        QCOMPARE(results[0]["objectId"].toString(), QStringLiteral("chatA1m2")); // newest first
        QCOMPARE(results[1]["objectId"].toString(), QStringLiteral("chatA1m1"));
        // An unreadable date must be refused, not treated as if no limit had been given.
        const HttpResult bad = QCoro::waitFor(m_admin.get(
            url(QStringLiteral("load-older-message/musteri001"), QUrlQuery{{"lastDate", "dün"}})));
        QCOMPARE(bad.status, 400);
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in a source file and not
// in a header.
QTEST_MAIN(TstChatRoutes)
#include "tst_chat_routes.moc"
