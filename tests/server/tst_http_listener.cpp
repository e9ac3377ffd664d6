// The stand-in's HTTP reader on the wire: framing (HEAD, repeated and conflicting lengths,
// chunked and oversized bodies, malformed heads), the header and idle time-outs and the cap on
// connections per address. Every case ends with the server still answering.

#include "support/standin_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

using namespace testsupport;

namespace {

constexpr int kWaitMs = 10000;

//! One answer as read off the wire.
struct RawResponse
{
    int status = 0;
    QByteArray head;
    qint64 contentLength = -1;
    QByteArray body;

    QString error() const
    {
        return QJsonDocument::fromJson(body).object().value(QStringLiteral("error")).toString();
    }
    bool closes() const { return head.toLower().contains("\r\nconnection: close"); }
};

//! A client socket that sends raw bytes and reads answers one by one, on the test's event
//! loop (the server runs on the same thread, so nothing may block).
class RawConnection
{
public:
    explicit RawConnection(quint16 port)
    {
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { m_in += m_socket.readAll(); });
        // Closed by the peer, reset, or refused: the socket falls back to unconnected.
        QObject::connect(&m_socket, &QTcpSocket::stateChanged,
                         [this](QAbstractSocket::SocketState state) {
                             if (state == QAbstractSocket::UnconnectedState)
                                 m_closed = true;
                         });
        m_socket.connectToHost(QHostAddress::LocalHost, port);
    }

    bool connected()
    {
        return QTest::qWaitFor(
                   [this] {
                       return m_socket.state() == QAbstractSocket::ConnectedState || m_closed;
                   },
                   kWaitMs) &&
               !m_closed;
    }
    void send(const QByteArray &bytes) { m_socket.write(bytes); }
    QTcpSocket &socket() { return m_socket; }

    //! The next answer; `headOnly` for the answer to a HEAD request (no body follows its head).
    std::optional<RawResponse> next(bool headOnly = false)
    {
        std::optional<RawResponse> response;
        const bool arrived =
            QTest::qWaitFor([&] { return (response = take(headOnly)) || m_closed; }, kWaitMs);
        if (!arrived || !response)
            response = take(headOnly); // the last bytes may have come with the close
        return response;
    }
    bool waitClosed(int timeoutMs = kWaitMs)
    {
        return QTest::qWaitFor([this] { return m_closed; }, timeoutMs);
    }
    bool isClosed() const { return m_closed; }
    QByteArray unread() const { return m_in; }

private:
    std::optional<RawResponse> take(bool headOnly)
    {
        const qsizetype end = m_in.indexOf("\r\n\r\n");
        if (end < 0)
            return std::nullopt;
        RawResponse response;
        response.head = m_in.left(end);
        const QList<QByteArray> lines = response.head.split('\n');
        response.status = lines.value(0).split(' ').value(1).toInt();
        for (const QByteArray &line : lines) {
            if (line.toLower().startsWith("content-length:"))
                response.contentLength = line.mid(15).trimmed().toLongLong();
        }
        const qint64 bodySize = headOnly ? 0 : std::max<qint64>(0, response.contentLength);
        if (m_in.size() < end + 4 + bodySize)
            return std::nullopt;
        response.body = m_in.mid(end + 4, bodySize);
        m_in.remove(0, end + 4 + bodySize);
        return response;
    }

    QTcpSocket m_socket;
    QByteArray m_in;
    bool m_closed = false;
};

const QByteArray kGetHealth = "GET /health HTTP/1.1\r\nHost: standin\r\n\r\n";

} // namespace

class TestHttpListener : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void framing_data();
    void framing();
    void halfSentHeadIsAnsweredAndClosed();
    void tricklingHeadGetsNoMoreTime();
    void silentAndIdleConnectionsClose();
    void connectionsPerAddressAreCapped();

private:
    //! A new connection gets a normal answer.
    void expectServerAnswers(StandinFixture &standin);

    // Long time-outs and a small body limit; the time-outs are short in `m_slow`.
    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<StandinFixture> m_slow;
};

void TestHttpListener::initTestCase()
{
    m_standin = std::make_unique<StandinFixture>();
    m_standin->configure([](standin::StandinServer::Options &options) {
        options.http.maxBodyBytes = 64 * 1024;
        options.http.maxConnectionsPerAddress = 8;
    });
    QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));

    m_slow = std::make_unique<StandinFixture>();
    m_slow->configure([](standin::StandinServer::Options &options) {
        options.http.headerTimeoutMs = 300;
        options.http.idleTimeoutMs = 500;
    });
    QVERIFY2(m_slow->start(), qPrintable(m_slow->errorString()));
}

void TestHttpListener::cleanup()
{
    // Connections of one case are gone before the next opens its own.
    QTRY_COMPARE_WITH_TIMEOUT(m_standin->server().listener().connectionCount(), 0, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_slow->server().listener().connectionCount(), 0, kWaitMs);
}

void TestHttpListener::expectServerAnswers(StandinFixture &standin)
{
    RawConnection fresh(standin.port());
    QVERIFY(fresh.connected());
    fresh.send(kGetHealth);
    const std::optional<RawResponse> answer = fresh.next();
    QVERIFY(answer);
    QCOMPARE(answer->status, 200);
    QVERIFY2(answer->body.contains("\"ok\""), answer->body.constData());
}

void TestHttpListener::framing_data()
{
    QTest::addColumn<QByteArray>("sent");
    // One entry per answer: its status, "HEAD <status>" for the answer to a HEAD request.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("lastError"); // empty: not compared

    const QString badLength = QStringLiteral("İstekteki Content-Length değeri geçersiz.");

    QTest::newRow("HEAD, then a pipelined GET")
        << QByteArray("HEAD /health HTTP/1.1\r\nHost: standin\r\n\r\n" + kGetHealth)
        << QStringList{"HEAD 200", "200"} << false << QString();
    // The refusal of a HEAD has no body either, or it would be read as the next answer.
    QTest::newRow("HEAD of a route that has no GET")
        << QByteArray("HEAD /custom/sifremi-unuttum HTTP/1.1\r\n\r\n" + kGetHealth)
        << QStringList{"HEAD 405", "200"} << false << QString();
    QTest::newRow("HEAD of an unknown path")
        << QByteArray("HEAD /nowhere HTTP/1.1\r\n\r\n" + kGetHealth)
        << QStringList{"HEAD 404", "200"} << false << QString();
    QTest::newRow("two different lengths")
        << QByteArray("POST /health HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 7\r\n\r\n"
                      "{}GET /x")
        << QStringList{"400"} << true << badLength;
    QTest::newRow("two different lengths in one header")
        << QByteArray("POST /health HTTP/1.1\r\nContent-Length: 2, 7\r\n\r\n{}")
        << QStringList{"400"} << true << badLength;
    QTest::newRow("a length with a sign")
        << QByteArray("POST /health HTTP/1.1\r\nContent-Length: +2\r\n\r\n{}") << QStringList{"400"}
        << true << badLength;
    QTest::newRow("the same length twice")
        << QByteArray("POST /health HTTP/1.1\r\nContent-Length: 2\r\ncontent-length: 2\r\n\r\n{}" +
                      kGetHealth)
        << QStringList{"405", "200"} << false << QString();
    QTest::newRow("chunked body")
        << QByteArray("POST /custom/sifremi-unuttum HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"
                      "2\r\n{}\r\n0\r\n\r\n")
        << QStringList{"411"} << true
        << QStringLiteral("Parçalı (chunked) gövde kabul edilmiyor; gövde Content-Length ile "
                          "gönderilmelidir.");
    QTest::newRow("chunked beside a length")
        << QByteArray("POST /custom/sifremi-unuttum HTTP/1.1\r\nTransfer-Encoding: chunked\r\n"
                      "Content-Length: 7\r\n\r\n2\r\n{}\r\n0\r\n\r\n")
        << QStringList{"400"} << true << QStringLiteral("İstek gövdesinin uzunluğu belirsiz.");
    // Sent whole: the answer must survive the body that the server does not use.
    QTest::newRow("body over the limit")
        << QByteArray("POST /custom/sifremi-unuttum HTTP/1.1\r\nContent-Length: 300000\r\n\r\n" +
                      QByteArray(300000, 'x'))
        << QStringList{"413"} << true
        << QStringLiteral("Gönderilen veri çok büyük; en fazla 64 KB gönderilebilir.");
    QTest::newRow("folded header line")
        << QByteArray("GET /health HTTP/1.1\r\nX-One: a\r\n  continued\r\n\r\n")
        << QStringList{"400"} << true << QStringLiteral("İstek okunamadı.");
    QTest::newRow("blank before the colon")
        << QByteArray("POST /health HTTP/1.1\r\nContent-Length : 2\r\n\r\n{}") << QStringList{"400"}
        << true << QStringLiteral("İstek okunamadı.");
    QTest::newRow("no version") << QByteArray("GET /health\r\n\r\n") << QStringList{"400"} << true
                                << QStringLiteral("İstek okunamadı.");
}

void TestHttpListener::framing()
{
    QFETCH(QByteArray, sent);
    QFETCH(QStringList, answers);
    QFETCH(bool, closes);
    QFETCH(QString, lastError);

    RawConnection connection(m_standin->port());
    QVERIFY(connection.connected());
    connection.send(sent);
    std::optional<RawResponse> last;
    for (const QString &expected : std::as_const(answers)) {
        const bool headOnly = expected.startsWith(QLatin1String("HEAD "));
        last = connection.next(headOnly);
        QVERIFY2(last, qPrintable(QStringLiteral("no answer for ") + expected));
        QCOMPARE(last->status, expected.section(u' ', -1).toInt());
        if (headOnly)
            QVERIFY2(last->contentLength > 0, last->head.constData()); // the GET answer's length
    }
    if (!lastError.isEmpty())
        QCOMPARE(last->error(), lastError);
    QCOMPARE(last->closes(), closes);

    if (closes) {
        QVERIFY(connection.waitClosed());
    } else {
        // The connection is in step: the next answer is the next request's, nothing between.
        connection.send(kGetHealth);
        const std::optional<RawResponse> again = connection.next();
        QVERIFY(again);
        QCOMPARE(again->status, 200);
        QVERIFY(connection.unread().isEmpty());
    }
    expectServerAnswers(*m_standin);
}

void TestHttpListener::halfSentHeadIsAnsweredAndClosed()
{
    RawConnection connection(m_slow->port());
    QVERIFY(connection.connected());
    connection.send("GET /health HTTP/1.1\r\nHost: standin\r\n");
    const std::optional<RawResponse> answer = connection.next();
    QVERIFY(answer);
    QCOMPARE(answer->status, 408);
    QCOMPARE(answer->error(), QStringLiteral("İstek zamanında tamamlanmadı."));
    QVERIFY(connection.waitClosed());
    expectServerAnswers(*m_slow);
}

// A byte now and then does not keep a head alive: its time runs from its first byte.
void TestHttpListener::tricklingHeadGetsNoMoreTime()
{
    RawConnection connection(m_slow->port());
    QVERIFY(connection.connected());
    const QByteArray head =
        "GET /health HTTP/1.1\r\nX-Padding: " + QByteArray(200, 'p') + "\r\n\r\n";
    qsizetype sentBytes = 0;
    QTimer trickle;
    QObject::connect(&trickle, &QTimer::timeout, [&] {
        if (sentBytes < head.size() && !connection.isClosed())
            connection.send(head.mid(sentBytes++, 1));
    });
    trickle.start(20); // the whole head would take over four seconds
    QVERIFY(connection.waitClosed());
    trickle.stop();
    QVERIFY2(sentBytes < head.size(), "the whole head went out before the time-out");
    QVERIFY2(connection.unread().startsWith("HTTP/1.1 408 "), connection.unread().constData());
    expectServerAnswers(*m_slow);
}

void TestHttpListener::silentAndIdleConnectionsClose()
{
    // A connection that never sends a byte.
    RawConnection silent(m_slow->port());
    QVERIFY(silent.connected());
    // A kept-alive connection after its answer.
    RawConnection idle(m_slow->port());
    QVERIFY(idle.connected());
    idle.send(kGetHealth);
    const std::optional<RawResponse> answer = idle.next();
    QVERIFY(answer);
    QCOMPARE(answer->status, 200);
    QVERIFY(!answer->closes());

    QVERIFY(silent.waitClosed());
    QVERIFY(idle.waitClosed());
    // Nothing is said on the way out: neither had begun a request.
    QVERIFY(silent.unread().isEmpty());
    QVERIFY(idle.unread().isEmpty());
    expectServerAnswers(*m_slow);
}

void TestHttpListener::connectionsPerAddressAreCapped()
{
    const int cap = m_standin->server().listener().limits().maxConnectionsPerAddress;
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < cap; ++i) {
        held.push_back(std::make_unique<RawConnection>(m_standin->port()));
        QVERIFY(held.back()->connected());
        held.back()->send(kGetHealth);
        const std::optional<RawResponse> answer = held.back()->next();
        QVERIFY(answer);
        QCOMPARE(answer->status, 200);
    }
    QCOMPARE(m_standin->server().listener().connectionCount(), cap);

    // One more from the same address is closed at once, unanswered.
    RawConnection extra(m_standin->port());
    extra.send(kGetHealth);
    QVERIFY(extra.waitClosed());
    QVERIFY(extra.unread().isEmpty());

    // The held ones still work, and a place that comes free can be taken.
    held.front()->send(kGetHealth);
    const std::optional<RawResponse> again = held.front()->next();
    QVERIFY(again);
    QCOMPARE(again->status, 200);
    held.front()->socket().disconnectFromHost();
    QTRY_COMPARE_WITH_TIMEOUT(m_standin->server().listener().connectionCount(), cap - 1, kWaitMs);
    expectServerAnswers(*m_standin);

    held.clear();
}

QTEST_GUILESS_MAIN(TestHttpListener)
#include "tst_http_listener.moc"
