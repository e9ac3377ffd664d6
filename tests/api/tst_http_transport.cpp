// The HTTP exchange under the request layer: its three time-outs, and what it tells apart —
// "could not connect" (nothing sent, may go to the backup) from "dropped after sending" (may
// have been carried out, never sent again). Loopback peers only.

#include "core/api/http_transport.h"
#include "support/await_within.h"
#include "support/hanging_listener.h"
#include "support/raw_http_peer.h"

#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace std::chrono_literals;
using core::HttpExchange;
using core::HttpOutcome;
using core::TransportErrorKind;
using testsupport::awaitWithin;
using testsupport::RawHttpPeer;

// Runs single exchanges through core::sendHttp against a peer on this machine, then compares the
// outcome with what the peer recorded. Most tests build an exchange with exchangeTo, change the
// peer's behaviour or one time-out, and wait for the end in send. managerGoneEndsTheExchange
// starts its exchange directly instead, because it has to act while the request is still waiting.
// The network manager is shared by the other tests, so cleanup drops its connections between them.
class TstHttpTransport : public QObject
{
    Q_OBJECT

private:
    QNetworkAccessManager m_network;

    // Blocks until the exchange ends. The 30 s bound lies above the time-outs the tests set, the
    // longest being 20 s, so the exchange's own limit fires first. Without an outcome there is
    // nothing to return, hence the abort of the whole run.
    HttpOutcome send(HttpExchange exchange)
    {
        const auto outcome = awaitWithin(core::sendHttp(&m_network, std::move(exchange)), 30s);
        if (!outcome)
            qFatal("exchange did not end");
        return *outcome;
    }
    static HttpExchange exchangeTo(const QUrl &base, const QByteArray &verb,
                                   std::optional<QByteArray> body = std::nullopt)
    {
        HttpExchange exchange;
        exchange.verb = verb;
        exchange.url = base.resolved(QUrl(QStringLiteral("/api/100200/x")));
        exchange.body = std::move(body);
        exchange.connectTimeout = 2s;
        exchange.sendTimeout = 2s;
        exchange.receiveTimeout = 2s;
        return exchange;
    }

private slots:
    // QtTest calls this after each test function and each data row. Each peer dies with its test,
    // so a connection kept alive in the manager would lead to a peer that is gone.
    void cleanup() { m_network.clearConnectionCache(); }

    void answered();
    void largeAnswerArrivesWhole_data();
    void largeAnswerArrivesWhole();
    void refusedIsAConnectionFailure();
    void droppedAfterSending_data();
    void droppedAfterSending();
    void postWithoutBodySendsAnEmptyOne();
    void receiveTimeout();
    void sendTimeout();
    void connectTimeout();
    void managerGoneEndsTheExchange();
    void durationText();
};

void TstHttpTransport::answered()
{
    RawHttpPeer peer;
    QVERIFY(peer.listen());
    peer.setAnswer(201, R"({"success":true})");
    const HttpOutcome outcome = send(exchangeTo(peer.baseUrl(), "PUT", QByteArray("{\"a\":1}")));
    QVERIFY(!outcome.error);
    QCOMPARE(outcome.status, 201);
    QCOMPARE(outcome.body, QByteArray(R"({"success":true})"));
    // exchangeTo sets no content type, so the transport itself must add this one when there is a
    // body.
    QCOMPARE(peer.requests().first().header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(peer.requests().first().body, QByteArray("{\"a\":1}"));
}

// An answer of many read slices comes whole and in order, a success's body as a refusal's.
void TstHttpTransport::largeAnswerArrivesWhole_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("size");
    // 5 × 1,048,576 + 7 = 5,242,887 bytes: the last read is a remainder of 7 bytes, while the
    // third row ends exactly on a slice boundary.
    QTest::newRow("success of 5 MiB and a bit") << 200 << (5 << 20) + 7;
    QTest::newRow("refusal of 3 MiB") << 500 << (3 << 20);
    QTest::newRow("success of one slice exactly") << 200 << (1 << 20);
}

void TstHttpTransport::largeAnswerArrivesWhole()
{
    QFETCH(int, status);
    QFETCH(int, size);
    QByteArray body(size, Qt::Uninitialized);
    // Each letter fills 4093 bytes, so a lost or swapped slice changes the contents. The first MiB
    // starts with 'a'; the second starts at 1,048,576 / 4093 = 256, and 256 % 26 = 22 gives 'w'.
    for (int i = 0; i < size; ++i)
        body[i] = char('a' + (i / 4093) % 26); // runs that do not line up with any slice
    RawHttpPeer peer;
    QVERIFY(peer.listen());
    peer.setAnswer(status, body);
    const HttpOutcome outcome = send(exchangeTo(peer.baseUrl(), "GET"));
    if (status == 200) {
        QVERIFY(!outcome.error);
        QCOMPARE(outcome.body.size(), body.size());
        QVERIFY(outcome.body == body);
    } else {
        // A refusal carries its body in the error, not in outcome.body, and must be just as
        // complete.
        QVERIFY(outcome.error);
        QCOMPARE(outcome.error->kind, TransportErrorKind::badResponse);
        QCOMPARE(outcome.error->body.size(), body.size());
        QVERIFY(outcome.error->body == body);
    }
}

void TstHttpTransport::refusedIsAConnectionFailure()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    QUrl url(QStringLiteral("http://127.0.0.1"));
    // The port has to be read before close(), because a server that no longer listens reports port
    // 0. Once closed, the port refuses connections.
    url.setPort(closed.serverPort());
    closed.close();

    // The verdict must not depend on the verb: nothing was sent, so even a POST counts as a plain
    // connection failure.
    for (const QByteArray &verb : {QByteArray("GET"), QByteArray("POST")}) {
        const HttpOutcome outcome = send(exchangeTo(url, verb, QByteArray("{}")));
        QVERIFY(outcome.error);
        QCOMPARE(outcome.error->kind, TransportErrorKind::connectionError);
        QCOMPARE(outcome.error->code, QNetworkReply::ConnectionRefusedError);
        QVERIFY(!outcome.error->mayHaveReachedServer);
        QVERIFY(outcome.error->isConnectionFailure());
    }
}

// The peer reads the whole request and closes without answering.
void TstHttpTransport::droppedAfterSending_data()
{
    QTest::addColumn<QByteArray>("verb");
    // Tells how many requests the peer should see. The reported outcome is the same in all four
    // rows, whether Qt repeated the request or not.
    QTest::addColumn<bool>("resentByQt");
    QTest::newRow("POST is sent once") << QByteArray("POST") << false;
    QTest::newRow("PATCH is sent once") << QByteArray("PATCH") << false;
    QTest::newRow("GET is resent by Qt") << QByteArray("GET") << true;
    QTest::newRow("DELETE is resent by Qt") << QByteArray("DELETE") << true;
}

void TstHttpTransport::droppedAfterSending()
{
    QFETCH(QByteArray, verb);
    QFETCH(bool, resentByQt);
    RawHttpPeer peer;
    QVERIFY(peer.listen());
    peer.setBehaviour(RawHttpPeer::Behaviour::CloseAfterRequest);

    const bool withBody = verb == "POST" || verb == "PATCH";
    const HttpOutcome outcome = send(exchangeTo(
        peer.baseUrl(), verb, withBody ? std::optional(QByteArray("{\"n\":1}")) : std::nullopt));
    QVERIFY(outcome.error);
    QCOMPARE(outcome.error->kind, TransportErrorKind::connectionError);
    QVERIFY(outcome.error->mayHaveReachedServer);
    QVERIFY(!outcome.error->isConnectionFailure());
    // How often Qt repeats a request is its own affair, so more than one is enough here. For POST
    // and PATCH the count is exact: a second request could carry out the same change twice.
    if (resentByQt) {
        QVERIFY(peer.requests().size() > 1);
    } else {
        QCOMPARE(peer.requests().size(), 1);
        QCOMPARE(peer.connectionCount(), 1);
        QCOMPARE(peer.requests().first().header("Connection"), QByteArray("close"));
        QCOMPARE(peer.requests().first().body, QByteArray("{\"n\":1}"));
    }
}

void TstHttpTransport::postWithoutBodySendsAnEmptyOne()
{
    RawHttpPeer peer;
    QVERIFY(peer.listen());
    const HttpOutcome outcome = send(exchangeTo(peer.baseUrl(), "POST"));
    QVERIFY(!outcome.error);
    QCOMPARE(peer.requests().size(), 1);
    QCOMPARE(peer.requests().first().header("Content-Length"), QByteArray("0"));
    // An empty QByteArray equals a null one, so this accepts a header that is absent as well as
    // one that is blank.
    QCOMPARE(peer.requests().first().header("Content-Type"), QByteArray());
    QVERIFY(peer.requests().first().body.isEmpty());
}

void TstHttpTransport::receiveTimeout()
{
    RawHttpPeer peer;
    QVERIFY(peer.listen());
    peer.setBehaviour(RawHttpPeer::Behaviour::Silent);
    HttpExchange exchange = exchangeTo(peer.baseUrl(), "GET");
    exchange.receiveTimeout = 400ms;
    QElapsedTimer timer;
    timer.start();
    const HttpOutcome outcome = send(exchange);
    QVERIFY(outcome.error);
    QCOMPARE(outcome.error->kind, TransportErrorKind::receiveTimeout);
    QVERIFY(outcome.error->mayHaveReachedServer);
    QVERIFY(!outcome.error->isConnectionFailure());
    // The bound sits 50 ms below the limit of 400 ms, as a timer may fire slightly early. It rules
    // out an exchange that fails at once for another reason.
    QVERIFY(timer.elapsed() >= 350);
    // A GET that timed out is not repeated, unlike the dropped one in droppedAfterSending.
    QCOMPARE(peer.requests().size(), 1);
}

// The peer never reads, so a large body stops moving once the socket buffers are full.
void TstHttpTransport::sendTimeout()
{
    RawHttpPeer peer;
    QVERIFY(peer.listen());
    peer.setBehaviour(RawHttpPeer::Behaviour::NeverRead);
    // 96 MiB is meant to exceed what the socket buffers on both sides can take; a small body would
    // vanish into them and the send would count as finished.
    HttpExchange exchange =
        exchangeTo(peer.baseUrl(), "POST", QByteArray(qsizetype(96) * 1024 * 1024, 'x'));
    exchange.sendTimeout = 500ms;
    // Kept far above the 500 ms under test, so that the receive limit cannot end the exchange
    // first.
    exchange.receiveTimeout = 20s;
    const HttpOutcome outcome = send(exchange);
    QVERIFY(outcome.error);
    QCOMPARE(outcome.error->kind, TransportErrorKind::sendTimeout);
    QVERIFY(outcome.error->mayHaveReachedServer);
    QVERIFY(!outcome.error->isConnectionFailure());
}

// A listener whose accept queue is full drops further connection attempts: they hang like an
// unreachable host.
void TstHttpTransport::connectTimeout()
{
    testsupport::HangingListener full;
    QVERIFY(full.isListening());

    QUrl url(QStringLiteral("http://127.0.0.1"));
    url.setPort(full.port());
    HttpExchange exchange = exchangeTo(url, "POST", QByteArray("{}"));
    exchange.connectTimeout = 500ms;
    exchange.receiveTimeout = 20s;
    const HttpOutcome outcome = send(exchange);
    QVERIFY(outcome.error);
    // Has to come before the other checks: where the connection is completed after all, the
    // exchange ends in some other way and they would not apply.
    if (outcome.error->kind != TransportErrorKind::connectionTimeout)
        QSKIP("this kernel completes connections beyond a full accept queue");
    QVERIFY(!outcome.error->mayHaveReachedServer);
    QVERIFY(outcome.error->isConnectionFailure());
    // The message gives the limit that was set, 500 ms, in the format of core::durationText.
    QVERIFY(outcome.error->message.contains(QStringLiteral("0:00:00.500000")));
}

// The manager goes away with the application while a request waits for its answer: the waiter
// is resumed with a cancellation instead of being left suspended, holding what it owns.
void TstHttpTransport::managerGoneEndsTheExchange()
{
    RawHttpPeer peer;
    QVERIFY(peer.listen());
    peer.setBehaviour(RawHttpPeer::Behaviour::Silent);
    // A manager of its own, since it is destroyed halfway and m_network has to serve the remaining
    // tests.
    auto network = std::make_unique<QNetworkAccessManager>();
    auto out = std::make_shared<std::optional<HttpOutcome>>();
    auto running = testsupport::detail::storeResult(
        core::sendHttp(network.get(), exchangeTo(peer.baseUrl(), "GET")), out);
    // Destroying the manager before the peer holds the request would test a different case, and
    // mayHaveReachedServer could not be expected.
    QVERIFY(QTest::qWaitFor([&peer] { return !peer.requests().isEmpty(); }, 10000));
    QVERIFY(!out->has_value());
    network.reset();
    // No event loop runs between the reset and this check, so the waiter must be resumed while the
    // manager is being destroyed.
    QVERIFY(out->has_value());
    QVERIFY((*out)->error);
    QCOMPARE((*out)->error->kind, TransportErrorKind::cancel);
    QVERIFY((*out)->error->mayHaveReachedServer);
}

void TstHttpTransport::durationText()
{
    QCOMPARE(core::durationText(300s), QStringLiteral("0:05:00.000000"));
    QCOMPARE(core::durationText(50s), QStringLiteral("0:00:50.000000"));
    // 3,723,000,001 µs is 3600 s + 120 s + 3 s + 1 µs. Hours are not padded, and the fraction has
    // six digits.
    QCOMPARE(core::durationText(std::chrono::microseconds(3723000001LL)),
             QStringLiteral("1:02:03.000001"));
}

QTEST_GUILESS_MAIN(TstHttpTransport)
#include "tst_http_transport.moc"
