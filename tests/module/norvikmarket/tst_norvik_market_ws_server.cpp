// The customer display's server over loopback, with real QWebSocket displays: pairing (no token,
// a wrong one, header and query forms), the welcome, the cart the sale screen broadcasts (no
// customer, warehouse or branch), the success and idle states, the requests a display may make,
// the silence limit on a hand-driven clock, the error limit, plain HTTP, the client and frame
// caps, loopback by default and the stop at the end of a session.
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/secure/secret_vault.h"
#include "module/norvikmarket/controller/norvik_market_ws_server.h"
#include "module/norvikmarket/model/sale_records.h"
#include "module/norvikmarket/norvikmarket_module.h"
#include "support/event_waits.h"
#include "support/log_capture.h"
#include "support/signed_in_app.h"
#include "websocket/manual_scheduler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>

using namespace norvikmarket;
using namespace std::chrono_literals;

namespace {

// Default for both sides: ServerFixture::options() configures it and CustomerDisplay::open()
// presents it, so a display pairs unless a test passes another token. It holds only letters,
// digits and hyphens, so it can go into a URL query without escaping.
const QString kToken = QStringLiteral("display-pairing-token-1234567890");
// Upper bound in milliseconds for a wait on loopback traffic. The waits end as soon as their
// condition holds, so a large value costs time only when a test fails.
constexpr int kWait = 5000;

// Gives an empty string when the op is absent or not a string, so such a message matches no named
// op.
QString opOf(const QJsonObject &message)
{
    return message.value(QStringLiteral("op")).toString();
}

//! How a display presents the pairing token.
enum class Pairing { None, Header, Query };

//! One customer display: a client socket that records every message it receives.
class CustomerDisplay : public QObject
{
public:
    // The slots run from the event loop, so the fields below change only while a test waits.
    // Reading them straight after a send shows the state before the answer.
    CustomerDisplay()
    {
        // Text that is not a JSON object is still appended, as an empty object, so received.size()
        // counts every text message and the indexes follow arrival order.
        connect(&socket, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
            received.append(QJsonDocument::fromJson(text.toUtf8()).object());
        });
        // The flag stays set, so a disconnect that happens between two polls of a wait is not
        // missed.
        connect(&socket, &QWebSocket::disconnected, this, [this] { closed = true; });
        // QWebSocket has both a getter and a signal called error, and qOverload picks the signal.
        // A refused upgrade may show as an error or as a disconnect, which is why the tests accept
        // either flag.
        connect(&socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                [this](QAbstractSocket::SocketError) { failed = true; });
    }

    // Only starts the handshake and returns; the result shows later in received, failed or closed.
    // With Pairing::None the token argument is ignored and nothing is presented.
    void open(quint16 port, Pairing pairing, const QString &token = kToken)
    {
        QUrl url(QStringLiteral("ws://127.0.0.1:%1/").arg(port));
        if (pairing == Pairing::Query)
            url.setQuery(QStringLiteral("token=") + token);
        // The request copies the URL, so it has to be built after the query has been set.
        QNetworkRequest request(url);
        if (pairing == Pairing::Header)
            request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        socket.open(request);
    }

    bool isOpen() const { return socket.state() == QAbstractSocket::ConnectedState; }

    // Sends one JSON object as one text frame. Tests that need malformed text go past this and use
    // the socket directly.
    void send(const QJsonObject &message)
    {
        socket.sendTextMessage(
            QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    }

    //! Messages with `op`, in arrival order.
    QList<QJsonObject> withOp(const QString &op) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject &message : received) {
            if (opOf(message) == op)
                found.append(message);
        }
        return found;
    }

    // Public so that tests can send raw text and read the close code.
    QWebSocket socket;
    QList<QJsonObject> received;
    bool closed = false;
    bool failed = false;
};

//! A server on a free loopback port with a hand-driven scheduler and clock.
class ServerFixture
{
public:
    // The server gets a callback rather than a time, so each reading sees the current value of
    // clock. The callback holds this, so a fixture has to stay at the address where it was built.
    ServerFixture()
        : server(scheduler, [this] { return clock; })
    {}

    // Port 0 lets the system pick a free port, so tests must ask server.port() for the real one
    // after run(). The client and frame limits are small so that a test can reach them with four
    // displays or a 5000-character string.
    NorvikMarketWsServer::Options options() const
    {
        NorvikMarketWsServer::Options options;
        options.port = 0;
        options.pairingToken = kToken;
        options.maxClients = 3;
        options.maxFrameBytes = 4096;
        return options;
    }

    //! Moves the clock and the timers together, in heartbeat-sized steps.
    void advance(std::chrono::seconds by)
    {
        while (by.count() > 0) {
            // A single large jump would let the first heartbeat see the whole interval as silence.
            // Steps of at most 30 s give each tick its own time: 60 s becomes 30 + 30, and 45 s
            // would become 30 + 15.
            const std::chrono::seconds step = std::min<std::chrono::seconds>(by, 30s);
            // The clock moves before the timers, so a heartbeat that fires in this step reads the
            // time at which it is due.
            clock = clock.addSecs(step.count());
            scheduler->advance(step);
            by -= step;
        }
    }

    //! Opens a paired display and waits for its welcome.
    [[nodiscard]] bool connectDisplay(CustomerDisplay &display, Pairing pairing = Pairing::Header)
    {
        // Waiting for the welcome, not just for an open socket, means the server has already given
        // the display its id. Displays connected one after another therefore get client_1,
        // client_2 and so on in call order. Returns false on a timeout.
        display.open(server.port(), pairing);
        return QTest::qWaitFor([&] { return !display.withOp(QStringLiteral("welcome")).isEmpty(); },
                               kWait);
    }

    // Declared before server because members are initialised in this order and the server's
    // constructor takes the scheduler.
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>();
    // A fixed start time lets tests compare serverTime and timestamps exactly. It moves only when
    // a test changes it or calls advance().
    QDateTime clock{QDate(2026, 3, 17), QTime(12, 0)};
    NorvikMarketWsServer server;
};

//! Sends a raw HTTP request and returns everything the server answered before closing.
QByteArray rawHttp(quint16 port, const QByteArray &request)
{
    // Returns an empty array if the connection fails, and whatever has arrived so far if the
    // server does not close in time.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // This wait does not run the server's code, which lives in the same thread. It still succeeds
    // because the system completes connections to a listening port by itself; the server picks
    // this one up in the event loop below.
    if (!socket.waitForConnected(kWait))
        return {};
    socket.write(request);
    QByteArray answer;
    (void)QTest::qWaitFor(
        [&] {
            // Collects on every poll, because the answer may come in several pieces before the
            // socket closes.
            answer += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        kWait);
    answer += socket.readAll();
    return answer;
}

// Carries everything a display must not see: a member with name, phone number and balance, and a
// warehouse on the line. The tests search for these strings, so a change here has to be made there
// too.
CartModel cartWithCustomerAndWarehouse()
{
    ProductModel product;
    product.objectId = QStringLiteral("urun-1");
    product.productName = QStringLiteral("Su 0,5 L");
    product.productBarcode = QStringLiteral("8690000000011");
    // Money is given in kuruş: 1250 is 12.50, which the cart message carries as the number 12.5.
    product.price = core::Money::fromKurus(1250);

    CartItemModel line;
    line.uuid = QStringLiteral("line-1");
    line.product = product;
    line.amount = 3;
    line.price = product.price;
    line.originalPrice = product.price;
    line.depo =
        core::ServerRecord(QStringLiteral("Depo"),
                           QJsonObject{{QStringLiteral("objectId"), QStringLiteral("depo-9")}});

    CariModel cari;
    cari.objectId = QStringLiteral("uye-7");
    cari.nameSurname = QStringLiteral("Ayşe Yılmaz");
    cari.gsmNo = QStringLiteral("05551234567");
    cari.balance = core::Money::fromKurus(-5000);

    PaymentModel cash;
    cash.type = QStringLiteral("nakit");
    // Pays the cart in full: 3 x 1250 = 3750 kuruş.
    cash.price = core::Money::fromKurus(3750);

    CartModel cart;
    cart.items = {line};
    cart.payments = {cash};
    cart.cari = cari;
    return cart;
}

} // namespace

// Qt Test runs the private slots as tests in the order declared, and a slot ending in _data
// supplies the rows for its namesake. Tests that talk to a server directly build their own
// ServerFixture, so client numbers, clock and port start afresh in each.
class TestNorvikMarketWsServer : public QObject
{
    Q_OBJECT

private slots:
    void upgradeNeedsThePairingToken_data();
    void upgradeNeedsThePairingToken();
    void welcomeCartSuccessAndIdleReachEveryDisplay();
    void requestsOfAPairedDisplay();
    void silentDisplayIsDroppedAfterNinetySeconds();
    void eleventhUnreadableFrameDisconnects();
    void plainHttpGetsTheExpectedText();
    void clientAndFrameCaps();
    void bindsLoopbackUnlessConfigured();
    void stopClosesDisplaysAndThePort();
    void logShowsNeitherTokenNorWhatDisplaysSend();
    void moduleServesCashiersFromSignInToSignOut();
    void cachedCartMessageFollowsEveryChange();
};

void TestNorvikMarketWsServer::upgradeNeedsThePairingToken_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<int>("pairing");
    QTest::addColumn<QString>("presented");
    QTest::addColumn<bool>("accepted");

    // The enum travels through the data table as an int and is cast back in the test, so the
    // column needs no type of its own.
    const int none = int(Pairing::None);
    const int header = int(Pairing::Header);
    const int query = int(Pairing::Query);
    QTest::newRow("no token") << kToken << none << QString() << false;
    QTest::newRow("wrong token in header") << kToken << header << QStringLiteral("guess") << false;
    // A correct prefix must not be enough, which a comparison over the shorter length would let
    // through.
    QTest::newRow("token one byte short")
        << kToken << header << kToken.left(kToken.size() - 1) << false;
    QTest::newRow("wrong token in query") << kToken << query << QStringLiteral("guess") << false;
    QTest::newRow("bearer header") << kToken << header << kToken << true;
    // Page scripts cannot set an Authorization header on a WebSocket, so a browser display needs
    // the query form.
    QTest::newRow("query of a browser page") << kToken << query << kToken << true;
    // A till without a token pairs nobody, not everybody.
    QTest::newRow("none configured, empty presented") << QString() << header << QString() << false;
}

void TestNorvikMarketWsServer::upgradeNeedsThePairingToken()
{
    QFETCH(QString, configured);
    QFETCH(int, pairing);
    QFETCH(QString, presented);
    QFETCH(bool, accepted);

    ServerFixture fixture;
    NorvikMarketWsServer::Options options = fixture.options();
    // Replaces the fixture's token with the row's, which is empty in the last row.
    options.pairingToken = configured;
    QVERIFY(fixture.server.run(options));

    CustomerDisplay display;
    display.open(fixture.server.port(), Pairing(pairing), presented);
    if (accepted) {
        QTRY_VERIFY_WITH_TIMEOUT(!display.withOp(QStringLiteral("welcome")).isEmpty(), kWait);
        QCOMPARE(fixture.server.clientIds(), QStringList{QStringLiteral("client_1")});
    } else {
        // Waits for the refusal itself. Checking for an empty list at once would also pass before
        // the server had seen the attempt.
        QTRY_VERIFY_WITH_TIMEOUT(display.failed || display.closed, kWait);
        QVERIFY(display.received.isEmpty());
        QVERIFY(fixture.server.clientIds().isEmpty());
    }
}

void TestNorvikMarketWsServer::welcomeCartSuccessAndIdleReachEveryDisplay()
{
    ServerFixture fixture;
    QVERIFY(fixture.server.run(fixture.options()));
    CustomerDisplay first;
    CustomerDisplay second;
    // The order matters: the first display becomes client_1 and the second client_2, and the
    // second's welcome already counts itself, hence connectedClients 2.
    QVERIFY(fixture.connectDisplay(first));
    QVERIFY(fixture.connectDisplay(second, Pairing::Query));

    const QJsonObject welcome = second.withOp(QStringLiteral("welcome")).first();
    const QJsonObject welcomeData = welcome.value(QStringLiteral("data")).toObject();
    QCOMPARE(welcomeData.value(QStringLiteral("clientId")).toString(), QStringLiteral("client_2"));
    QCOMPARE(welcomeData.value(QStringLiteral("connectedClients")).toInt(), 2);
    QCOMPARE(welcomeData.value(QStringLiteral("serverVersion")).toString(),
             QStringLiteral("1.0.0"));
    // Local time with milliseconds and no zone suffix, taken from the fixture's clock.
    QCOMPARE(welcomeData.value(QStringLiteral("serverTime")).toString(),
             QStringLiteral("2026-03-17T12:00:00.000"));

    SecondScreenMixin screen(&fixture.server);
    const CartModel cart = cartWithCustomerAndWarehouse();
    screen.updateSecondScreen(cart);
    for (CustomerDisplay *display : {&first, &second}) {
        QTRY_COMPARE_WITH_TIMEOUT(display->withOp(QStringLiteral("cart")).size(), 1, kWait);
        const QJsonObject data = display->withOp(QStringLiteral("cart"))
                                     .first()
                                     .value(QStringLiteral("data"))
                                     .toObject();
        // isNull() is false for a key that is absent, so these checks demand that the key is there
        // and holds null. A display can rely on the same set of keys in every cart.
        QVERIFY(data.value(QStringLiteral("cari")).isNull());
        QVERIFY(data.value(QStringLiteral("branch")).isNull());
        const QJsonArray items = data.value(QStringLiteral("items")).toArray();
        QCOMPARE(items.size(), 1);
        const QJsonObject line = items.first().toObject();
        QVERIFY(line.value(QStringLiteral("depo")).isNull());
        QVERIFY(line.contains(QStringLiteral("depo")));
        QCOMPARE(line.value(QStringLiteral("amount")).toDouble(), 3.0);
        QCOMPARE(line.value(QStringLiteral("price")).toDouble(), 12.5);
        QCOMPARE(data.value(QStringLiteral("payments")).toArray().size(), 1);
        // Nothing of the member reaches the customer's screen.
        const QString text = QString::fromUtf8(QJsonDocument(data).toJson());
        // Searching the whole serialised message finds a leak in any nested field, not just in the
        // ones checked above.
        QVERIFY(!text.contains(QStringLiteral("Ayşe")));
        QVERIFY(!text.contains(QStringLiteral("05551234567")));
        QVERIFY(!text.contains(QStringLiteral("depo-9")));
    }
    // The sale screen's own cart keeps its customer and warehouse.
    QVERIFY(cart.cari.has_value());
    QVERIFY(cart.items.first().depo.has_value());

    // Three calls, three messages. With the connection's welcome at index 0 and the cart at 1,
    // success lands at 2, the reset's welcome with empty data at 3, and setWelcome()'s welcome
    // with only serverTime at 4, five in all.
    screen.successSecondScreen();
    screen.resetSecondScreen();
    fixture.server.setWelcome();
    QTRY_COMPARE_WITH_TIMEOUT(second.received.size(), 5, kWait);
    QCOMPARE(opOf(second.received.at(2)), QStringLiteral("success"));
    QCOMPARE(second.received.at(2).value(QStringLiteral("data")).toObject(), QJsonObject());
    QCOMPARE(opOf(second.received.at(3)), QStringLiteral("welcome"));
    QCOMPARE(second.received.at(3).value(QStringLiteral("data")).toObject(), QJsonObject());
    QCOMPARE(
        second.received.at(4).value(QStringLiteral("data")).toObject(),
        (QJsonObject{{QStringLiteral("serverTime"), QStringLiteral("2026-03-17T12:00:00.000")}}));
    QTRY_COMPARE_WITH_TIMEOUT(first.received.size(), 5, kWait);

    // Without a running server the sale screen's calls do nothing (and do not crash).
    SecondScreenMixin detached;
    detached.updateSecondScreen(cart);
    detached.successSecondScreen();
    // The screen still holds its pointer here but the server is stopped, a different case from the
    // detached screen, which never had a server.
    fixture.server.stop();
    screen.updateSecondScreen(cart);
}

void TestNorvikMarketWsServer::requestsOfAPairedDisplay()
{
    ServerFixture fixture;
    QVERIFY(fixture.server.run(fixture.options()));
    CustomerDisplay a;
    CustomerDisplay b;
    QVERIFY(fixture.connectDisplay(a));
    QVERIFY(fixture.connectDisplay(b));

    // Moves the clock without the scheduler, so no heartbeat fires, yet the pong and lastPing can
    // be told apart from the time of connection.
    fixture.clock = fixture.clock.addSecs(5);
    a.send({{QStringLiteral("op"), QStringLiteral("ping")}});
    QTRY_COMPARE_WITH_TIMEOUT(a.withOp(QStringLiteral("pong")).size(), 1, kWait);
    QCOMPARE(
        a.withOp(QStringLiteral("pong")).first().value(QStringLiteral("timestamp")).toInteger(),
        fixture.clock.toMSecsSinceEpoch());
    QCOMPARE(fixture.server.client(QStringLiteral("client_1"))->lastPing, fixture.clock);

    // The data object is kept as the client's metadata and comes back in the clients_list that the
    // other display asks for below.
    a.send({{QStringLiteral("op"), QStringLiteral("identify")},
            {QStringLiteral("data"),
             QJsonObject{{QStringLiteral("kind"), QStringLiteral("tablet")}}}});
    QTRY_COMPARE_WITH_TIMEOUT(a.withOp(QStringLiteral("identified")).size(), 1, kWait);
    QCOMPARE(
        a.withOp(QStringLiteral("identified")).first().value(QStringLiteral("clientId")).toString(),
        QStringLiteral("client_1"));

    b.send({{QStringLiteral("op"), QStringLiteral("get_clients")}});
    QTRY_COMPARE_WITH_TIMEOUT(b.withOp(QStringLiteral("clients_list")).size(), 1, kWait);
    const QJsonArray clients =
        b.withOp(QStringLiteral("clients_list")).first().value(QStringLiteral("data")).toArray();
    QCOMPARE(clients.size(), 2);
    QCOMPARE(clients.at(0).toObject().value(QStringLiteral("id")).toString(),
             QStringLiteral("client_1"));
    QCOMPARE(clients.at(0).toObject().value(QStringLiteral("metadata")).toObject(),
             (QJsonObject{{QStringLiteral("kind"), QStringLiteral("tablet")}}));
    QCOMPARE(clients.at(0).toObject().value(QStringLiteral("ip")).toString(),
             QStringLiteral("127.0.0.1"));

    // Relay to the others, not back to the sender.
    a.send({{QStringLiteral("op"), QStringLiteral("broadcast")},
            {QStringLiteral("data"), QJsonArray{1, 2}}});
    QTRY_COMPARE_WITH_TIMEOUT(b.withOp(QStringLiteral("message")).size(), 1, kWait);
    // Compares the whole object, so an extra key would fail as well. The sender's id is added by
    // the server; the request did not contain one.
    QCOMPARE(b.withOp(QStringLiteral("message")).first(),
             (QJsonObject{{QStringLiteral("op"), QStringLiteral("message")},
                          {QStringLiteral("from"), QStringLiteral("client_1")},
                          {QStringLiteral("data"), QJsonArray{1, 2}}}));

    // send_to: to oneself, without a target, to a target that is not there.
    b.send({{QStringLiteral("op"), QStringLiteral("send_to")},
            {QStringLiteral("targetId"), QStringLiteral("client_2")},
            {QStringLiteral("data"), QStringLiteral("self")}});
    // A targetId that is not a string counts as missing, so the number 7 gives the same error as
    // no target at all.
    b.send({{QStringLiteral("op"), QStringLiteral("send_to")}, {QStringLiteral("targetId"), 7}});
    b.send({{QStringLiteral("op"), QStringLiteral("send_to")},
            {QStringLiteral("targetId"), QStringLiteral("client_99")}});
    b.send({{QStringLiteral("op"), QStringLiteral("pong")}});
    b.send({{QStringLiteral("data"), 1}});
    // Of the five requests, the one to itself succeeds and four fail: the numeric target, the
    // unknown client_99, the op pong, which only the server sends, and the message without an op,
    // reported as null. One socket keeps their order, so the texts can be compared as a list.
    QTRY_COMPARE_WITH_TIMEOUT(b.withOp(QStringLiteral("error")).size(), 4, kWait);
    QCOMPARE(
        b.withOp(QStringLiteral("direct_message")).first().value(QStringLiteral("data")).toString(),
        QStringLiteral("self"));
    QStringList errors;
    for (const QJsonObject &error : b.withOp(QStringLiteral("error")))
        errors.append(error.value(QStringLiteral("message")).toString());
    QCOMPARE(errors, (QStringList{QStringLiteral("targetId zorunlu"),
                                  QStringLiteral("Hedef client bulunamadı: client_99"),
                                  QStringLiteral("Bilinmeyen operasyon: pong"),
                                  QStringLiteral("Bilinmeyen operasyon: null")}));
    QVERIFY(a.withOp(QStringLiteral("direct_message")).isEmpty());
    // Readable requests that fail do not count towards the error limit.
    QCOMPARE(fixture.server.client(QStringLiteral("client_2"))->errorCount, 0);

    b.send({{QStringLiteral("op"), QStringLiteral("get_stats")}});
    QTRY_COMPARE_WITH_TIMEOUT(b.withOp(QStringLiteral("stats")).size(), 1, kWait);
    const QJsonObject stats =
        b.withOp(QStringLiteral("stats")).first().value(QStringLiteral("data")).toObject();
    QCOMPARE(stats.value(QStringLiteral("isRunning")).toBool(), true);
    // Reports the port actually bound, not the 0 from the options.
    QCOMPARE(stats.value(QStringLiteral("port")).toInt(), int(fixture.server.port()));
    QCOMPARE(stats.value(QStringLiteral("totalClients")).toInt(), 2);
    QCOMPARE(stats.value(QStringLiteral("clients")).toArray().size(), 2);
    // The key has to be present even though nothing has failed on this server, so only its
    // presence is checked.
    QVERIFY(stats.contains(QStringLiteral("lastError")));
}

void TestNorvikMarketWsServer::silentDisplayIsDroppedAfterNinetySeconds()
{
    ServerFixture fixture;
    QVERIFY(fixture.server.run(fixture.options()));
    // The heartbeat is the only periodic job, and the steps in advance() match its 30 s interval.
    QCOMPARE(fixture.scheduler->runningPeriodic(),
             QList<std::chrono::milliseconds>{std::chrono::milliseconds(30s)});
    CustomerDisplay silent;
    CustomerDisplay talker;
    QVERIFY(fixture.connectDisplay(silent));
    QVERIFY(fixture.connectDisplay(talker));

    // Ticks at 30, 60 and 90 s: exactly 90 s of silence is still within the limit.
    fixture.advance(60s);
    talker.send({{QStringLiteral("op"), QStringLiteral("ping")}});
    // The pong has to arrive before the clock moves on. Otherwise the server might read the ping
    // after the next step and count the silence from a later time.
    QTRY_COMPARE_WITH_TIMEOUT(talker.withOp(QStringLiteral("pong")).size(), 1, kWait);
    fixture.advance(30s);
    // One ping per tick, at 30, 60 and 90 s. Receiving them does not count as a sign of life; the
    // display has to send something itself.
    QTRY_COMPARE_WITH_TIMEOUT(silent.withOp(QStringLiteral("ping")).size(), 3, kWait);
    QCOMPARE(fixture.server.clientIds().size(), 2);

    // The tick at 120 s drops the silent display; the one that pinged at 60 s stays.
    fixture.advance(30s);
    // At this tick the silent display has been quiet for 120 s, over the limit of 90, and the
    // talker for 120 - 60 = 60 s. The removal happens inside the tick, so no wait is needed here,
    // while the closing handshake below needs one.
    QCOMPARE(fixture.server.clientIds(), QStringList{QStringLiteral("client_2")});
    QTRY_VERIFY_WITH_TIMEOUT(silent.closed, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(talker.withOp(QStringLiteral("ping")).size(), 4, kWait);
    QVERIFY(talker.isOpen());
    // Holds only because advance() sets the clock before it fires the timers: the last ping
    // carries the time of the 120 s tick.
    QCOMPARE(
        talker.withOp(QStringLiteral("ping")).last().value(QStringLiteral("timestamp")).toInteger(),
        fixture.clock.toMSecsSinceEpoch());
}

void TestNorvikMarketWsServer::eleventhUnreadableFrameDisconnects()
{
    ServerFixture fixture;
    QVERIFY(fixture.server.run(fixture.options()));
    CustomerDisplay display;
    QVERIFY(fixture.connectDisplay(display));

    // Ten frames of different kinds: text that is no JSON, JSON cut short, and valid JSON that is
    // not an object, such as an array, a number or null. Each counts as one error, so adding or
    // removing an entry changes the counts below.
    const QStringList unreadable = {
        QStringLiteral("not json"), QStringLiteral("[1,2]"), QStringLiteral("\"text\""),
        QStringLiteral("{"),        QStringLiteral(""),      QStringLiteral("{\"op\":}"),
        QStringLiteral("42"),       QStringLiteral("null"),  QStringLiteral("{\"op\":\"ping\""),
        QStringLiteral("\u0000"),
    };
    for (const QString &text : unreadable)
        display.socket.sendTextMessage(text);
    QTRY_COMPARE_WITH_TIMEOUT(display.withOp(QStringLiteral("error")).size(), 10, kWait);
    for (const QJsonObject &error : display.withOp(QStringLiteral("error"))) {
        QVERIFY2(error.value(QStringLiteral("message"))
                     .toString()
                     .startsWith(QStringLiteral("Mesaj işlenemedi: ")),
                 qPrintable(error.value(QStringLiteral("message")).toString()));
    }
    // Ten errors are still allowed. The count is kept per client and also added to the server's
    // total.
    QVERIFY(display.isOpen());
    QCOMPARE(fixture.server.client(QStringLiteral("client_1"))->errorCount, 10);
    QCOMPARE(fixture.server.getStats().value(QStringLiteral("totalErrors")).toInt(), 10);

    // The eleventh error passes the limit and ends the connection.
    display.socket.sendTextMessage(QStringLiteral("{{{"));
    QTRY_VERIFY_WITH_TIMEOUT(display.closed, kWait);
    QVERIFY(fixture.server.clientIds().isEmpty());
}

void TestNorvikMarketWsServer::plainHttpGetsTheExpectedText()
{
    ServerFixture fixture;
    QVERIFY(fixture.server.run(fixture.options()));

    const QByteArray answer =
        rawHttp(fixture.server.port(), "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QVERIFY2(answer.startsWith("HTTP/1.1 400 "), answer.constData());
    // The text directly follows the blank line and runs to the end, so it is the entire body. It
    // is converted to UTF-8 because it contains characters outside ASCII.
    QVERIFY(
        answer.endsWith(QStringLiteral("\r\n\r\n❌ WebSocket bağlantısı bekleniyordu.").toUtf8()));

    // An upgrade without the token is refused before any WebSocket is made.
    const QByteArray refused =
        rawHttp(fixture.server.port(),
                "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    // The request has every header an upgrade needs, so the missing token is the only reason left
    // for a refusal; 401 sets it apart from the 400 for plain HTTP.
    QVERIFY2(refused.startsWith("HTTP/1.1 401 "), refused.constData());

    // A head that never ends is cut at its size limit.
    const QByteArray endless =
        rawHttp(fixture.server.port(), "GET / HTTP/1.1\r\nX-Long: " + QByteArray(9000, 'a'));
    // The head has no closing blank line, and the timeout cannot fire because the scheduler is not
    // advanced. The answer can therefore only come from the size limit.
    QVERIFY2(endless.startsWith("HTTP/1.1 400 "), endless.left(100).constData());

    // A connection that stops half-way through its head is dropped after ten seconds.
    QTcpSocket idle;
    idle.connectToHost(QHostAddress::LocalHost, fixture.server.port());
    QVERIFY(idle.waitForConnected(kWait));
    idle.write("GET / HTTP/1.1\r\nUpgrade: websocket\r\n");
    // The timer starts when the server takes the connection, so the test must see it before moving
    // the clock. Exactly one entry also shows that the three earlier connections left no timer
    // behind.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.scheduler->pendingSingleShots(),
                              QList<std::chrono::milliseconds>{std::chrono::milliseconds(10s)},
                              kWait);
    // One second short of the limit. The short real wait lets the event loop deliver a disconnect
    // if there were one.
    fixture.advance(9s);
    QVERIFY(testsupport::expectNothingFor(
        50ms, [&] { return idle.state() != QAbstractSocket::ConnectedState; }));
    // 9 + 1 = 10 s reaches the limit. The connection ends without an HTTP answer, and the server
    // keeps running.
    fixture.advance(1s);
    QTRY_COMPARE_WITH_TIMEOUT(idle.state(), QAbstractSocket::UnconnectedState, kWait);
    QVERIFY(idle.readAll().isEmpty());
    QVERIFY(fixture.server.isRunning());
}

void TestNorvikMarketWsServer::clientAndFrameCaps()
{
    ServerFixture fixture;
    QVERIFY(fixture.server.run(fixture.options())); // three displays at most
    CustomerDisplay displays[3];
    for (CustomerDisplay &display : displays)
        QVERIFY(fixture.connectDisplay(display));

    // Presents the right token, so only the client limit can turn it away. No welcome is sent and
    // the three connected displays stay.
    CustomerDisplay fourth;
    fourth.open(fixture.server.port(), Pairing::Header);
    QTRY_VERIFY_WITH_TIMEOUT(fourth.failed || fourth.closed, kWait);
    QVERIFY(fourth.received.isEmpty());
    QCOMPARE(fixture.server.clientIds().size(), 3);

    // A frame over the limit closes that display only.
    displays[0].send({{QStringLiteral("op"), QStringLiteral("broadcast")},
                      {QStringLiteral("data"), QString(5000, QLatin1Char('x'))}});
    // 5000 characters plus the JSON around them exceed the 4096 bytes allowed.
    QTRY_VERIFY_WITH_TIMEOUT(displays[0].closed, kWait);
    QCOMPARE(displays[0].socket.closeCode(), QWebSocketProtocol::CloseCodeTooMuchData);
    // The display may notice the close before the server has dropped it from its list, so the
    // count gets its own wait.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.server.clientIds().size(), 2, kWait);
    // The frame is rejected before it is handled as a request, so the broadcast inside it is not
    // relayed.
    QVERIFY(displays[1].withOp(QStringLiteral("message")).isEmpty());

    // A place freed is taken again.
    CustomerDisplay again;
    QVERIFY(fixture.connectDisplay(again));
    // Ids are not reused: after client_1 to client_3 the next is client_4, although client_1 has
    // left. The refused display did not use up a number.
    QCOMPARE(fixture.server.clientIds().last(), QStringLiteral("client_4"));
}

void TestNorvikMarketWsServer::bindsLoopbackUnlessConfigured()
{
    QTemporaryDir dir;
    // Preferences and key file live in the temporary directory, so the test leaves the user's own
    // settings and keychain alone.
    QSettings preferences(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    core::secure::SecretVault vault;
    vault.useSystemKeychain = false;
    vault.keyFilePath = dir.filePath(QStringLiteral("user.key"));
    bool loaded = false;
    // Runs the coroutine from an ordinary function. The lambda takes its pointers as parameters,
    // not captures: parameters are copied into the coroutine frame, while captures would go away
    // with the temporary lambda at the first suspension.
    core::fireAndForget(
        [](core::secure::SecretVault *v, bool *done) -> QCoro::Task<> {
            co_await v->load();
            *done = true;
        }(&vault, &loaded),
        "test vault");
    QTRY_VERIFY(loaded);
    // Without a working key the token could not be stored protected, and the checks below would
    // test something else.
    QVERIFY(vault.canProtect());

    // A till that never configured the display: loopback, port 4040, a random token stored
    // protected (never in the clear) and read back the same.
    const NorvikMarketWsServer::Options fresh =
        NorvikMarketWsServer::Options::fromPreferences(preferences, &vault);
    QCOMPARE(fresh.address, QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(fresh.port, NorvikMarketWsServer::kDefaultPort);
    QVERIFY(fresh.pairingToken.size() >= 32);
    // Reading the options has a side effect on first use: a new token is made and written to the
    // preferences. The second read further down must find that one, or every start would unpair
    // the displays.
    const QString stored = preferences.value(NorvikMarketWsServer::kPairingTokenKey).toString();
    QVERIFY(!stored.isEmpty());
    QVERIFY(!stored.contains(fresh.pairingToken));
    QCOMPARE(NorvikMarketWsServer::Options::fromPreferences(preferences, &vault).pairingToken,
             fresh.pairingToken);
    // Without a vault the token lives for the run only and nothing is written.
    QSettings bare(dir.filePath(QStringLiteral("bare.ini")), QSettings::IniFormat);
    QVERIFY(!NorvikMarketWsServer::Options::fromPreferences(bare, nullptr).pairingToken.isEmpty());
    QVERIFY(!bare.contains(NorvikMarketWsServer::kPairingTokenKey));
    QVERIFY(NorvikMarketWsServer::newPairingToken() != NorvikMarketWsServer::newPairingToken());

    // An unreadable address falls back to loopback, so a typing error cannot open the server to
    // the network.
    preferences.setValue(NorvikMarketWsServer::kAddressKey, QStringLiteral("not an address"));
    QCOMPARE(NorvikMarketWsServer::Options::fromPreferences(preferences, &vault).address,
             QHostAddress(QHostAddress::LocalHost));
    preferences.setValue(NorvikMarketWsServer::kAddressKey, QStringLiteral("0.0.0.0"));
    preferences.setValue(NorvikMarketWsServer::kPortKey, 4141);
    const NorvikMarketWsServer::Options configured =
        NorvikMarketWsServer::Options::fromPreferences(preferences, &vault);
    // Listening beyond the machine takes an explicit address such as this one.
    QCOMPARE(configured.address, QHostAddress(QHostAddress::AnyIPv4));
    QCOMPARE(configured.port, quint16(4141));

    ServerFixture fixture;
    QVERIFY(fixture.server.run(fixture.options()));
    QCOMPARE(fixture.server.address(), QHostAddress(QHostAddress::LocalHost));
    // A second run while running answers false and keeps serving.
    CustomerDisplay display;
    QVERIFY(fixture.connectDisplay(display));
    QVERIFY(!fixture.server.run(fixture.options()));
    QVERIFY(display.isOpen());
    QCOMPARE(fixture.server.clientIds().size(), 1);

    // A port in use fails the bind and leaves the server stopped.
    ServerFixture other;
    NorvikMarketWsServer::Options taken = other.options();
    // The fixture's server still holds this port on the same address, so the bind has to fail.
    taken.port = fixture.server.port();
    QVERIFY(!other.server.run(taken));
    QVERIFY(!other.server.isRunning());
    // The failed bind is counted in the same total as the unreadable frames.
    QCOMPARE(other.server.getStats().value(QStringLiteral("totalErrors")).toInt(), 1);
}

void TestNorvikMarketWsServer::stopClosesDisplaysAndThePort()
{
    ServerFixture fixture;
    QVERIFY(fixture.server.run(fixture.options()));
    CustomerDisplay display;
    QVERIFY(fixture.connectDisplay(display));
    // Read while the server runs, as the port is needed after the stop for the probe and the
    // restart.
    const quint16 port = fixture.server.port();

    // Created after the display has connected, so it counts only what stop() emits: one signal.
    QSignalSpy changed(&fixture.server, &NorvikMarketWsServer::clientsChanged);
    fixture.server.stop();
    // The server's own state is settled when stop() returns, and only the display's side has to be
    // waited for. The heartbeat job must be gone too, or it would keep ticking between sessions.
    QVERIFY(!fixture.server.isRunning());
    QVERIFY(fixture.server.clientIds().isEmpty());
    QCOMPARE(changed.size(), 1);
    QVERIFY(fixture.scheduler->runningPeriodic().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(display.closed, kWait);
    QCOMPARE(display.socket.closeCode(), QWebSocketProtocol::CloseCodeGoingAway);

    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(!probe.waitForConnected(kWait));

    // The next session starts it again.
    NorvikMarketWsServer::Options options = fixture.options();
    // Binding the same port again shows that stop() has released it.
    options.port = port;
    QVERIFY(fixture.server.run(options));
    CustomerDisplay next;
    QVERIFY(fixture.connectDisplay(next));
    // The client counter goes on across a stop, so an id from the last session is not given to
    // another display.
    QCOMPARE(fixture.server.clientIds(), QStringList{QStringLiteral("client_2")});
}

void TestNorvikMarketWsServer::logShowsNeitherTokenNorWhatDisplaysSend()
{
    // Has to come before the capture, which turns the category on. Payloads stay out of the log
    // unless someone enables them.
    QVERIFY(!lcMarketDisplayPayload().isDebugEnabled());
    testsupport::LogCapture log; // switches every category on, the payload one too
    ServerFixture fixture;
    QVERIFY(fixture.server.run(fixture.options()));
    CustomerDisplay byQuery;
    CustomerDisplay byHeader;
    // One display per pairing form, because the token could reach the log through the URL as well
    // as through a header.
    QVERIFY(fixture.connectDisplay(byQuery, Pairing::Query));
    QVERIFY(fixture.connectDisplay(byHeader, Pairing::Header));
    CustomerDisplay guessing;
    // This wrong token contains the right one, so the search for kToken below also catches a log
    // line that prints a rejected token.
    guessing.open(fixture.server.port(), Pairing::Query, kToken + QStringLiteral("x"));
    QTRY_VERIFY_WITH_TIMEOUT(guessing.failed || guessing.closed, kWait);

    byQuery.send({{QStringLiteral("op"), QStringLiteral("identify")},
                  {QStringLiteral("data"),
                   QJsonObject{{QStringLiteral("kasa"), QStringLiteral("gizli-kasa-adi")}}}});
    byQuery.send({{QStringLiteral("op"), QStringLiteral("broadcast")},
                  {QStringLiteral("data"), QStringLiteral("gizli-veri")}});
    // Once the relayed message has arrived, the server has handled both requests and written their
    // log lines.
    QTRY_COMPARE_WITH_TIMEOUT(byHeader.withOp(QStringLiteral("message")).size(), 1, kWait);
    SecondScreenMixin(&fixture.server).updateSecondScreen(cartWithCustomerAndWarehouse());
    QTRY_COMPARE_WITH_TIMEOUT(byHeader.withOp(QStringLiteral("cart")).size(), 1, kWait);

    // Shows that the capture works, as an empty log would pass every check below. The line names
    // the op but not the data.
    QVERIFY(log.contains(QStringLiteral("📩 [client_1] Mesaj: broadcast")));
    const QStringList displaySent = {QStringLiteral("gizli-kasa-adi"),
                                     QStringLiteral("gizli-veri")};
    for (const QString &line : log.lines()) {
        QVERIFY2(!line.contains(kToken), qPrintable(line));
        QVERIFY2(!line.contains(QStringLiteral("Ayşe")), qPrintable(line));
        for (const QString &sent : displaySent) {
            // What a display sent may appear, but only in lines of the payload category, which is
            // off by default.
            if (line.contains(sent)) {
                QVERIFY2(line.startsWith(u"stravon.norvikmarket.display.payload: "),
                         qPrintable(line));
            }
        }
    }
}

// The module starts the server once the shell is up, for cashiers and administrators only,
// and stops it when the user signs out, so no display stays paired with a signed-out till.
void TestNorvikMarketWsServer::moduleServesCashiersFromSignInToSignOut()
{
    // Binds port 0 to learn a free port and releases it when probe goes out of scope, so that the
    // module can take it. This keeps the test off the default port, which may be in use on the
    // machine.
    const auto freePort = [] {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    };
    // Runs the coroutine start-up to its end and returns false if it does not finish in time.
    const auto start = [](norvikmarket::NorvikMarketModule &module) {
        bool done = false;
        core::fireAndForget(
            [](norvikmarket::NorvikMarketModule *m, bool *finished) -> QCoro::Task<> {
                co_await m->startUpFunctionAsync(nullptr);
                *finished = true;
            }(&module, &done),
            "test start-up");
        return QTest::qWaitFor([&done] { return done; }, kWait);
    };

    for (const bool cashier : {true, false}) {
        auto app = testsupport::SignedInApp::local(
            testsupport::Staff().flag(QStringLiteral("isCashier"), cashier));
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        // Set before the module starts, as the server's port comes from the preferences.
        core::AppContext::instance().preferences().setValue(NorvikMarketWsServer::kPortKey,
                                                            freePort());
        norvikmarket::NorvikMarketModule module;
        QVERIFY(start(module));
        // Start-up completes for both kinds of user, and only the cashier flag decides whether the
        // server runs.
        QCOMPARE(module.displayServer()->isRunning(), cashier);
        if (!cashier)
            continue;
        QCOMPARE(module.displayServer()->address(), QHostAddress(QHostAddress::LocalHost));
        module.signedOut();
        QVERIFY(!module.displayServer()->isRunning());
    }
}

// A screen sends the cart after every change; the message built from the lines it kept is the
// message built afresh, whatever changed in between (a line added, its quantity, price or
// discount, a gift with its coupon, a line removed, the customer).
void TestNorvikMarketWsServer::cachedCartMessageFollowsEveryChange()
{
    // The same object is used throughout, so its cache carries over from one step to the next. It
    // needs no server to build the text.
    SecondScreenMixin screen;
    CartModel cart = cartWithCustomerAndWarehouse();
    // Compares the cached text byte for byte with a message built from scratch. Each call also
    // refreshes the cache, so it has to follow every single change; two changes before one call
    // would hide which of them went wrong.
    const auto same = [&screen, &cart] {
        return screen.cachedCartText(cart) ==
               QJsonDocument(SecondScreenMixin::cartMessage(cart)).toJson(QJsonDocument::Compact);
    };
    QVERIFY(same());
    // Starts as a copy of the first line, with its own uuid, product id and name.
    CartItemModel second = cart.items.first();
    second.uuid = QStringLiteral("line-2");
    second.product.objectId = QStringLiteral("urun-2");
    second.product.productName = QStringLiteral("Protein Bar");
    cart.items.append(second);
    QVERIFY(same());
    // The uuid stays the same, so a cache that looked only at the uuid would return the old
    // quantity of 3.
    cart.items[0].amount = 4;
    QVERIFY(same());
    // The figures agree: 20 % of 1250 is 250, which leaves 1000 kuruş.
    cart.items[1].price = core::Money::fromKurus(1000);
    cart.items[1].discount = core::Money::fromKurus(250);
    cart.items[1].discountRate = 20;
    QVERIFY(same());
    // Changes a field inside the product while the line's own fields stay equal, so the comparison
    // has to reach into the product.
    cart.items[0].product.productName = QStringLiteral("Su 1 L");
    QVERIFY(same());
    // Copied from the local second, which still has the full price and no discount, not from the
    // changed line in the cart.
    CartItemModel gift = second;
    gift.uuid = QStringLiteral("line-3");
    gift.isGift = true;
    gift.price = core::Money();
    KuponModel kupon;
    kupon.objectId = QStringLiteral("kupon-1");
    kupon.kod = QStringLiteral("HEDIYE");
    kupon.type = QStringLiteral("freeproduct");
    gift.kupon = kupon;
    cart.items.append(gift);
    QVERIFY(same());
    // The remaining lines move up by one, so a text kept by position would now belong to the wrong
    // line.
    cart.items.removeAt(0);
    QVERIFY(same());
    // Changes only the parts outside the lines, which must not be taken from an earlier message.
    cart.cari.reset();
    cart.payments.clear();
    QVERIFY(same());
    // With no lines left, nothing of the removed ones may remain in the message.
    cart.items.clear();
    QVERIFY(same());
}

// Supplies the application object and its event loop, which the sockets need. The test class is
// declared in this .cpp, so the moc output has to be included below it.
QTEST_MAIN(TestNorvikMarketWsServer)
#include "tst_norvik_market_ws_server.moc"
