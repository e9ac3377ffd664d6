// What the stand-in refuses before a route stores anything, and what it ends or times out:
// header lines with a bare CR, ids with a trailing newline, texts above their kind's bound or
// with a NUL, a throttled caller told when to come back, the other sessions of a user whose
// password changed, and WebSocket connections that never sign in or pile up past the cap.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonDocument>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>

using namespace testsupport;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kStaff = StandinFixture::kStaffUserId;
const QString kPassword = StandinFixture::kDemoPassword;
constexpr int kWaitMs = 10'000;

// One request written byte for byte; the head of the answer (status line and headers) as
// received.
QByteArray rawExchange(quint16 port, const QByteArray &request)
{
    // The server answers on this thread: wait with the event loop running, never block it.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; },
                         kWaitMs))
        return {};
    socket.write(request);
    QByteArray answer;
    const bool answered = QTest::qWaitFor(
        [&] {
            answer += socket.readAll();
            return answer.contains("\r\n\r\n") ||
                   socket.state() == QAbstractSocket::UnconnectedState;
        },
        kWaitMs);
    if (!answered)
        return {};
    return answer.left(answer.indexOf("\r\n\r\n"));
}

int statusOf(const QByteArray &head)
{
    return head.mid(9, 3).toInt();
}

QString errorOf(const HttpResult &result)
{
    return result.json.value(QStringLiteral("error")).toString();
}

} // namespace

class TestStandinHardening : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;

    HttpResult as(const QString &userId, const QByteArray &verb, const QString &path,
                  const QJsonObject &body = {})
    {
        StandinClient client;
        client.setSessionToken(m_standin->createSession(kDemo, userId));
        return QCoro::waitFor(client.send(verb, m_standin->tenantUrl(path), body));
    }

private slots:
    void init()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanup() { m_standin.reset(); }

    // A CR inside a header line was kept in the value: a peer that splits lines at a CR reads
    // a header (or a request) the stand-in never saw.
    void bareCarriageReturnInAHeaderIsRefused_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::newRow("plain request")
            << QByteArray("GET /health HTTP/1.1\r\nHost: x\r\n\r\n") << 200;
        QTest::newRow("CR inside a value")
            << QByteArray("GET /health HTTP/1.1\r\nHost: x\r\nX-Note: a\rX-Other: b\r\n\r\n")
            << 400;
        QTest::newRow("CR ending a value twice")
            << QByteArray("GET /health HTTP/1.1\r\nHost: x\r\nX-Note: a\r\r\n\r\n") << 400;
        QTest::newRow("CR inside the request line")
            << QByteArray("GET /health\r HTTP/1.1\r\nHost: x\r\n\r\n") << 400;
        // Measured from the array: the NUL inside would end a length taken from the text.
        static const char withNul[] = "GET /health HTTP/1.1\r\nHost: x\r\nX-Note: a\0b\r\n\r\n";
        QTest::newRow("NUL inside a value") << QByteArray(withNul, sizeof withNul - 1) << 400;
    }
    void bareCarriageReturnInAHeaderIsRefused()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QCOMPARE(statusOf(rawExchange(m_standin->port(), request)), status);
    }

    // The id and name patterns ended in "$", which also matches before a final newline:
    // "records/Sube%0A" read the class "Sube".
    void trailingNewlineInAnIdIsRefused_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("class") << QByteArray("records/Sube") << 200;
        QTest::newRow("class and newline") << QByteArray("records/Sube%0A") << 400;
    }
    void trailingNewlineInAnIdIsRefused()
    {
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        StandinClient client;
        client.setSessionToken(m_standin->createAdminSession());
        const QUrl url = QUrl::fromEncoded(m_standin->baseUrl().toEncoded() + "/api/" +
                                           kDemo.toUtf8() + '/' + path);
        const HttpResult result = client.getNow(url);
        QVERIFY2(result.status == status, result.body.constData());
    }
    void idPatternsEndAtTheEnd()
    {
        QVERIFY(standin::isPlainId(QStringLiteral("subeMerkez")));
        QVERIFY(!standin::isPlainId(QStringLiteral("subeMerkez\n")));
        QVERIFY(standin::RecordStore::isValidName(QStringLiteral("Sube")));
        QVERIFY(!standin::RecordStore::isValidName(QStringLiteral("Sube\n")));
    }

    // Texts were stored whole (a 4 MB chat message, a lead note, a cancellation reason) and a
    // NUL went into names. Each refusal names the key and writes nothing.
    void textsAreBoundedByKind_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("key");

        const QString huge(4 * 1024 * 1024, u'x');
        const QString longNote(20'000, u'x');
        QTest::newRow("4 MB chat message") << QByteArray("POST") << "chat/send-message/musteri001"
                                           << QJsonObject{{"message", huge}} << "message";
        QTest::newRow("chat message above a note")
            << QByteArray("POST") << "chat/send-message/musteri001"
            << QJsonObject{{"message", longNote}} << "message";
        QTest::newRow("lead note above a note")
            << QByteArray("POST") << "crm/lead/not-ekle/crmLeadYeni"
            << QJsonObject{{"not", longNote}} << "not";
        QTest::newRow("cancellation reason above a note")
            << QByteArray("POST") << "tavelo/seans/ders-iptal"
            << QJsonObject{{"message", longNote}, {"id", "yok"}} << "message";
        QTest::newRow("NUL in a customer's name")
            << QByteArray("POST") << "musteri/edit-customer/musteri001"
            << QJsonObject{{"name",
                            QString(QStringLiteral("Ay") + QChar(0) + QStringLiteral("şe"))}}
            << "name";
        QTest::newRow("NUL in a nested text")
            << QByteArray("POST") << "musteri/edit-customer/musteri001"
            << QJsonObject{{"customFields",
                            QJsonObject{{"boy", QString(QStringLiteral("a") + QChar(0))}}}}
            << "boy";
    }
    void textsAreBoundedByKind()
    {
        QFETCH(QByteArray, verb);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(QString, key);

        StandinClient client;
        client.setSessionToken(m_standin->createAdminSession());
        const qint64 before = m_standin->store().count(kDemo);
        const HttpResult result =
            QCoro::waitFor(client.send(verb, m_standin->tenantUrl(path), body));
        QCOMPARE(result.status, 400);
        QVERIFY2(errorOf(result).contains(u'"' + key + u'"'), qPrintable(errorOf(result)));
        QCOMPARE(m_standin->store().count(kDemo), before);
        const auto member =
            m_standin->store().get(kDemo, QStringLiteral("_User"), QStringLiteral("musteri001"));
        QVERIFY(!QJsonDocument(member->fields).toJson().contains(QByteArray(1, '\0')));
    }

    // A 429 said in words how long to wait but not in the header clients and proxies read.
    void throttledSignInCarriesRetryAfter()
    {
        m_standin->server().loginThrottle().setLimits(
            {.freeFailuresPerAccount = 1, .freeFailuresPerAddress = 8, .firstDelayMs = 30'000});
        const QByteArray body = R"({"email":"admin@demo.club","password":"yanlis","panel":"x"})";
        const QByteArray request = "POST /api/" + kDemo.toUtf8() +
                                   "/session/login HTTP/1.1\r\nHost: x\r\n"
                                   "Content-Type: application/json\r\nContent-Length: " +
                                   QByteArray::number(body.size()) + "\r\n\r\n" + body;
        QCOMPARE(statusOf(rawExchange(m_standin->port(), request)), 401);
        const QByteArray head = rawExchange(m_standin->port(), request);
        QCOMPARE(statusOf(head), 429);
        const qsizetype at = head.toLower().indexOf("\r\nretry-after: ");
        QVERIFY2(at > 0, head.constData());
        const int seconds = head.mid(at + 15, head.indexOf("\r\n", at + 2) - at - 15).toInt();
        QVERIFY2(seconds >= 29 && seconds <= 30, head.constData());
    }

    // A password change left every other session of the user signed in: whoever knew the old
    // password stayed in.
    void passwordChangeEndsTheOtherSessions_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("byAdministrator");
        QTest::newRow("own change") << "sistem/sifremi-guncelle" << false;
        QTest::newRow("administrator's change") << "user/password-update/" + kStaff << true;
    }
    void passwordChangeEndsTheOtherSessions()
    {
        QFETCH(QString, route);
        QFETCH(bool, byAdministrator);

        StandinClient stale;
        stale.setSessionToken(m_standin->createSession(kDemo, kStaff));
        const QUrl become = m_standin->tenantUrl(QStringLiteral("session/become"));
        QCOMPARE(stale.getNow(become).status, 200);

        StandinClient changer;
        const QString changerToken = byAdministrator ? m_standin->createAdminSession()
                                                     : m_standin->createSession(kDemo, kStaff);
        changer.setSessionToken(changerToken);
        const HttpResult changed = QCoro::waitFor(changer.send("PATCH", m_standin->tenantUrl(route),
                                                               {{"username", "personel@demo.club"},
                                                                {"password", "Yeni-Sifre-77"},
                                                                {"oldPassword", kPassword}}));
        QVERIFY2(changed.status == 200, changed.body.constData());
        QCOMPARE(stale.getNow(become).status, 401);
        // The session that made the change stays.
        QCOMPARE(changer.getNow(become).status, 200);
    }

    void passwordRecoveryEndsEverySession()
    {
        StandinClient stale;
        stale.setSessionToken(m_standin->createSession(kDemo, kStaff));
        const QUrl become = m_standin->tenantUrl(QStringLiteral("session/become"));
        QCOMPARE(stale.getNow(become).status, 200);

        QUrl custom = m_standin->baseUrl();
        StandinClient anonymous;
        custom.setPath(QStringLiteral("/custom/sifremi-unuttum"));
        const QString uuid =
            anonymous.postNow(custom, {{"type", "email"}, {"keyName", StandinFixture::kStaffEmail}})
                .json.value("result")
                .toObject()
                .value("uuid")
                .toString();
        const QString code = m_standin->server().issuedCode(uuid)->code;
        custom.setPath(QStringLiteral("/custom/sifremi-unuttum-dogrula"));
        const QString token = anonymous.postNow(custom, {{"uuid", uuid}, {"code", code}})
                                  .json.value("result")
                                  .toObject()
                                  .value("token")
                                  .toString();
        custom.setPath(QStringLiteral("/custom/sifremi-unuttum-yeni-sifre"));
        QCOMPARE(anonymous
                     .postNow(custom, {{"uuid", uuid},
                                       {"token", token},
                                       {"accountNo", kDemo},
                                       {"userId", kStaff},
                                       {"username", "personel@demo.club"},
                                       {"password", "Yeni-Sifre-77"}})
                     .status,
                 200);
        QCOMPARE(stale.getNow(become).status, 401);
    }

    // A WebSocket connection that never sent its "connect" stayed open for ever.
    void silentWebSocketIsClosed()
    {
        m_standin->configure(
            [](standin::StandinServer::Options &options) { options.wsConnectTimeoutMs = 300; });
        QVERIFY(m_standin->restart());
        QWebSocket socket;
        socket.open(
            QUrl(QStringLiteral("ws://127.0.0.1:%1/ws-client-server").arg(m_standin->port())));
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::ConnectedState, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, kWaitMs);
        QCOMPARE(socket.closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
    }

    // Upgraded connections left the count of their address, so that WebSockets went round the
    // cap on connections from one address.
    void webSocketsCountTowardsTheCap()
    {
        m_standin->configure([](standin::StandinServer::Options &options) {
            options.http.maxConnectionsPerAddress = 2;
        });
        QVERIFY(m_standin->restart());
        const QUrl address(
            QStringLiteral("ws://127.0.0.1:%1/ws-client-server").arg(m_standin->port()));
        QWebSocket first;
        QWebSocket second;
        first.open(address);
        second.open(address);
        QTRY_COMPARE_WITH_TIMEOUT(first.state(), QAbstractSocket::ConnectedState, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(second.state(), QAbstractSocket::ConnectedState, kWaitMs);
        QCOMPARE(m_standin->server().listener().connectionCount(), 2);

        QWebSocket third;
        third.open(address);
        QTRY_COMPARE_WITH_TIMEOUT(third.state(), QAbstractSocket::UnconnectedState, kWaitMs);
        QVERIFY(
            rawExchange(m_standin->port(), "GET /health HTTP/1.1\r\nHost: x\r\n\r\n").isEmpty());

        first.close();
        QTRY_COMPARE_WITH_TIMEOUT(m_standin->server().listener().connectionCount(), 1, kWaitMs);
        QCOMPARE(
            statusOf(rawExchange(m_standin->port(), "GET /health HTTP/1.1\r\nHost: x\r\n\r\n")),
            200);
    }
};

QTEST_GUILESS_MAIN(TestStandinHardening)
#include "tst_standin_hardening.moc"
