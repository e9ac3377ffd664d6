// The stand-in's protection of what it keeps and of its sign-in: a private data folder and
// database file, session tokens stored only as hashes, failed sign-ins throttled per account
// and per address, passwords hashed off the event loop, and clubs that an anonymous caller
// cannot tell apart from made-up ones.

#include "standin/login_throttle.h"
#include "standin/password.h"
#include "standin/sessions.h"
#include "standin/standin_server.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

using namespace testsupport;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kAdminEmail = StandinFixture::kAdminEmail;
const QString kStaffEmail = StandinFixture::kStaffEmail;
const QString kPassword = StandinFixture::kDemoPassword;
const QString kWrongCredentials = QStringLiteral("E-posta veya şifre hatalı.");

constexpr QFile::Permissions kGroupOrOther = QFile::ReadGroup | QFile::WriteGroup |
                                             QFile::ExeGroup | QFile::ReadOther |
                                             QFile::WriteOther | QFile::ExeOther;

QJsonObject loginBody(const QString &email, const QString &plain)
{
    return {{QStringLiteral("email"), email},
            {QStringLiteral("password"), plain},
            {QStringLiteral("panel"), QStringLiteral("Stravon")}};
}

QString errorOf(const HttpResult &reply)
{
    return reply.json.value(QStringLiteral("error")).toString();
}

//! The database file and its write-ahead log, as a reader of the disk would see them.
QByteArray databaseBytes(const QString &path)
{
    QByteArray bytes;
    for (const QString &file : QStringList{path, path + QStringLiteral("-wal")}) {
        QFile in(file);
        if (in.open(QIODevice::ReadOnly))
            bytes += in.readAll();
    }
    return bytes;
}

} // namespace

class TestStandinSecurity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void missingDataFolderIsCreatedPrivate();
    void uncreatableDataFolderIsNamed();
    void olderDatabaseFileIsMadePrivate();
    void sessionTokensAreStoredAsHashes();
    void clearTokensOfAnOlderDatabaseAreHashed();

    void throttledSignIns_data();
    void throttledSignIns();
    void throttleDelaysGrow();
    void signInsSentAtOnce_data();
    void signInsSentAtOnce();
    void healthAnswersWhilePasswordsHash();

    void unknownAndKnownClubsAnswerAlike_data();
    void unknownAndKnownClubsAnswerAlike();

private:
    HttpResult login(const QString &email, const QString &plain, const QString &accountNo = kDemo);

    std::unique_ptr<StandinFixture> m_standin;
};

void TestStandinSecurity::initTestCase()
{
    m_standin = std::make_unique<StandinFixture>();
    QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
}

void TestStandinSecurity::init()
{
    m_standin->server().loginThrottle().clear();
    m_standin->server().loginThrottle().setLimits({});
}

HttpResult TestStandinSecurity::login(const QString &email, const QString &plain,
                                      const QString &accountNo)
{
    StandinClient client;
    return client.postNow(m_standin->tenantUrl(QStringLiteral("session/login"), accountNo),
                          loginBody(email, plain));
}

// ---------------------------------------------------------------------------------------------
// The data folder and the database file

void TestStandinSecurity::missingDataFolderIsCreatedPrivate()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("new/data"));
    standin::StandinServer::Options options;
    options.dataPath = folder + QStringLiteral("/standin.sqlite");
    standin::StandinServer server(options);
    QVERIFY2(server.start() != 0, qPrintable(server.errorString()));

    QCOMPARE(QFile::permissions(folder) & kGroupOrOther, QFile::Permissions());
    QVERIFY(QFile::permissions(folder) & QFile::ExeOwner);
    const QStringList files = QDir(folder).entryList(QDir::Files);
    QVERIFY2(files.contains(QStringLiteral("standin.sqlite")), qPrintable(files.join(u' ')));
    // The journal files too: SQLite gives them the database file's mode.
    for (const QString &file : files) {
        QCOMPARE(QFile::permissions(QDir(folder).filePath(file)) & kGroupOrOther,
                 QFile::Permissions());
    }
}

void TestStandinSecurity::uncreatableDataFolderIsNamed()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder cannot be made below a plain file.
    const QString blocker = dir.filePath(QStringLiteral("plain-file"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    standin::StandinServer::Options options;
    options.dataPath = blocker + QStringLiteral("/data/standin.sqlite");
    standin::StandinServer server(options);
    QCOMPARE(server.start(), quint16(0));
    QVERIFY2(server.errorString().contains(blocker + QStringLiteral("/data")),
             qPrintable(server.errorString()));
}

void TestStandinSecurity::olderDatabaseFileIsMadePrivate()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("standin.sqlite"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly)); // an empty file is an empty database
    file.close();
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                            QFile::ReadOther));

    standin::StandinServer::Options options;
    options.dataPath = path;
    standin::StandinServer server(options);
    QVERIFY2(server.start() != 0, qPrintable(server.errorString()));
    QCOMPARE(QFile::permissions(path) & kGroupOrOther, QFile::Permissions());
}

// ---------------------------------------------------------------------------------------------
// Session tokens

void TestStandinSecurity::sessionTokensAreStoredAsHashes()
{
    const HttpResult reply = login(kAdminEmail, kPassword);
    QCOMPARE(reply.status, 200);
    const QString token = reply.json.value(QStringLiteral("result"))
                              .toObject()
                              .value(QStringLiteral("token"))
                              .toString();
    QVERIFY(token.size() >= 32);

    const QByteArray stored = databaseBytes(m_standin->databasePath());
    QVERIFY(!stored.isEmpty());
    QVERIFY2(!stored.contains(token.toLatin1()), "the token is in the database");
    QVERIFY(!stored.contains(token.mid(2).toLatin1())); // nor its random part
    const QByteArray hash =
        QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex();
    QVERIFY2(stored.contains(hash), "the token's hash is not in the database");

    // And the session works by that hash.
    StandinClient client;
    client.setSessionToken(token);
    QCOMPARE(client.getNow(m_standin->tenantUrl(QStringLiteral("session/become"))).status, 200);
    QVERIFY(standin::sessions::find(m_standin->store(), token));
    QVERIFY(!standin::sessions::find(m_standin->store(), QString::fromLatin1(hash)));
}

// A database written before tokens were hashed: its sessions go on working, their tokens are
// gone from the file after the next start, and expired sessions are deleted.
void TestStandinSecurity::clearTokensOfAnOlderDatabaseAreHashed()
{
    StandinFixture standin;
    QVERIFY2(standin.start(), qPrintable(standin.errorString()));
    const QString clearToken = QStringLiteral("r:0123456789abcdef0123456789abcdef");
    const QString expiredToken = QStringLiteral("r:fedcba9876543210fedcba9876543210");
    const auto oldSession = [&](const QString &token, qint64 seconds) {
        return standin.store()
            .create(
                kDemo, standin::sessions::kClassName,
                {{QStringLiteral("sessionToken"), token},
                 {QStringLiteral("userId"), StandinFixture::kAdminUserId},
                 {QStringLiteral("expiresAt"),
                  QDateTime::currentDateTimeUtc().addSecs(seconds).toString(Qt::ISODateWithMs)}})
            .objectId;
    };
    oldSession(clearToken, 3600);
    const QString expiredId = oldSession(expiredToken, -60);

    QVERIFY2(standin.restart(), qPrintable(standin.errorString()));
    QVERIFY(standin::sessions::find(standin.store(), clearToken));
    QVERIFY(!standin.store().get(kDemo, standin::sessions::kClassName, expiredId));
    const QByteArray stored = databaseBytes(standin.databasePath());
    QVERIFY2(!stored.contains(clearToken.toLatin1()), "the old token is still in the file");
    QVERIFY(!stored.contains(expiredToken.toLatin1()));
}

// ---------------------------------------------------------------------------------------------
// Failed sign-ins

void TestStandinSecurity::throttledSignIns_data()
{
    // Attempts in order, "<login> <password>" where the password "RIGHT" is the demo one; the
    // statuses they get. Three free failures per account, eight per address, then a minute.
    QTest::addColumn<QStringList>("attempts");
    QTest::addColumn<QList<int>>("statuses");

    const QString wrong = kAdminEmail + QStringLiteral(" yanlis");
    const QString right = kAdminEmail + QStringLiteral(" RIGHT");
    const QString staffRight = kStaffEmail + QStringLiteral(" RIGHT");

    QTest::newRow("fewer failures than the limit, then the right one")
        << QStringList{wrong, wrong, right} << QList<int>{401, 401, 200};
    QTest::newRow("the right one after the limit waits")
        << QStringList{wrong, wrong, wrong, right, wrong} << QList<int>{401, 401, 401, 429, 429};
    QTest::newRow("another account is not held up")
        << QStringList{wrong, wrong, wrong, staffRight, right}
        << QList<int>{401, 401, 401, 200, 429};
    QTest::newRow("a success starts the account afresh")
        << QStringList{wrong, wrong, right, wrong, wrong, right}
        << QList<int>{401, 401, 200, 401, 401, 200};
    QTest::newRow("capitals are the same account")
        << QStringList{QStringLiteral("ADMIN@Demo.Club yanlis"), wrong,
                       QStringLiteral("Admin@demo.club yanlis"), right}
        << QList<int>{401, 401, 401, 429};
    // Unknown users count like known ones: the answers tell nothing about who exists.
    QTest::newRow("unknown user") << QStringList{QStringLiteral("kimse@demo.club x1"),
                                                 QStringLiteral("kimse@demo.club x2"),
                                                 QStringLiteral("kimse@demo.club x3"),
                                                 QStringLiteral("kimse@demo.club x4")}
                                  << QList<int>{401, 401, 401, 429};
    QTest::newRow("one address trying many accounts")
        << QStringList{QStringLiteral("a@x 1"), QStringLiteral("b@x 1"), QStringLiteral("c@x 1"),
                       QStringLiteral("d@x 1"), QStringLiteral("e@x 1"), QStringLiteral("f@x 1"),
                       QStringLiteral("g@x 1"), QStringLiteral("h@x 1"), staffRight}
        << QList<int>{401, 401, 401, 401, 401, 401, 401, 401, 429};
}

void TestStandinSecurity::throttledSignIns()
{
    QFETCH(QStringList, attempts);
    QFETCH(QList<int>, statuses);
    m_standin->server().loginThrottle().setLimits(
        {.freeFailuresPerAccount = 3, .freeFailuresPerAddress = 8, .firstDelayMs = 60'000});

    for (qsizetype i = 0; i < attempts.size(); ++i) {
        const QString given = attempts.at(i).section(u' ', 1);
        const HttpResult reply = login(attempts.at(i).section(u' ', 0, 0),
                                       given == QLatin1String("RIGHT") ? kPassword : given);
        QVERIFY2(reply.status == statuses.at(i),
                 qPrintable(QStringLiteral("attempt %1 (%2): %3 %4")
                                .arg(i + 1)
                                .arg(attempts.at(i))
                                .arg(reply.status)
                                .arg(QString::fromUtf8(reply.body))));
        if (reply.status == 429) {
            // "... Lütfen 60 saniye sonra ..." (59 on a slow machine).
            const QString text = errorOf(reply);
            QVERIFY2(text.startsWith(QStringLiteral("Çok fazla hatalı giriş denemesi yapıldı. "
                                                    "Lütfen ")) &&
                         text.endsWith(QStringLiteral(" saniye sonra tekrar deneyin.")),
                     qPrintable(text));
        } else if (reply.status == 401) {
            QCOMPARE(errorOf(reply), kWrongCredentials);
        }
    }
}

// Each failure past the free ones doubles the wait, up to the ceiling; the wait runs from the
// last failure.
void TestStandinSecurity::throttleDelaysGrow()
{
    standin::LoginThrottle throttle({.freeFailuresPerAccount = 2,
                                     .freeFailuresPerAddress = 100,
                                     .firstDelayMs = 100'000,
                                     .maxDelayMs = 350'000});
    const QString account = standin::LoginThrottle::accountKey(kDemo, kAdminEmail);
    const QHostAddress peer(QHostAddress::LocalHost);
    const auto waitAfterFailure = [&] {
        throttle.failed(account, peer);
        return throttle.waitFor(account, peer);
    };
    QCOMPARE(waitAfterFailure(), 0);
    const qint64 first = waitAfterFailure();
    QVERIFY2(first > 90'000 && first <= 100'000, qPrintable(QString::number(first)));
    const qint64 second = waitAfterFailure();
    QVERIFY2(second > 190'000 && second <= 200'000, qPrintable(QString::number(second)));
    const qint64 capped = waitAfterFailure();
    QVERIFY2(capped > 340'000 && capped <= 350'000, qPrintable(QString::number(capped)));

    // The folded login is the same account (from any address); another club's is not.
    const QHostAddress elsewhere(QStringLiteral("10.0.0.9"));
    QVERIFY(throttle.waitFor(
                standin::LoginThrottle::accountKey(kDemo, QStringLiteral(" ADMİN@DEMO.CLUB")),
                elsewhere) > 300'000);
    QCOMPARE(
        throttle.waitFor(standin::LoginThrottle::accountKey(QStringLiteral("200300"), kAdminEmail),
                         elsewhere),
        0);
    throttle.succeeded(account, peer);
    QCOMPARE(throttle.waitFor(account, peer), 0);
}

void TestStandinSecurity::signInsSentAtOnce_data()
{
    // Twenty sign-ins sent together, each on its own connection; five free failures per
    // account, eight per address.
    QTest::addColumn<bool>("rightPassword");
    QTest::addColumn<bool>("oneAccount");
    QTest::addColumn<int>("succeeding");
    QTest::addColumn<int>("refusedPasswords");
    QTest::addColumn<int>("throttled");

    // Sign-ins still being checked were counted as failures: five got in, fifteen were told
    // "too many failed attempts" without one wrong password.
    QTest::newRow("right passwords of one account all get in") << true << true << 20 << 0 << 0;
    // ...but guesses sent at once must not pass the limit together.
    QTest::newRow("wrong passwords of one account") << false << true << 0 << 5 << 15;
    QTest::newRow("wrong passwords of many accounts from one address")
        << false << false << 0 << 8 << 12;
}

void TestStandinSecurity::signInsSentAtOnce()
{
    QFETCH(bool, rightPassword);
    QFETCH(bool, oneAccount);
    QFETCH(int, succeeding);
    QFETCH(int, refusedPasswords);
    QFETCH(int, throttled);
    m_standin->server().loginThrottle().setLimits(
        {.freeFailuresPerAccount = 5, .freeFailuresPerAddress = 8, .firstDelayMs = 60'000});

    constexpr int kSignIns = 20;
    std::vector<std::unique_ptr<QNetworkAccessManager>> networks;
    QList<QNetworkReply *> replies;
    for (int i = 0; i < kSignIns; ++i) {
        // One manager each: a single one sends only a few requests at a time.
        QNetworkAccessManager &network = *networks.emplace_back(new QNetworkAccessManager);
        QNetworkRequest request(m_standin->tenantUrl(QStringLiteral("session/login")));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
        const QString email = oneAccount ? kAdminEmail : QStringLiteral("kimse%1@demo.club").arg(i);
        replies.append(network.post(
            request,
            QJsonDocument(loginBody(email, rightPassword ? kPassword : QStringLiteral("yanlis")))
                .toJson(QJsonDocument::Compact)));
    }

    QMap<int, int> statuses;
    for (QNetworkReply *reply : std::as_const(replies)) {
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 60'000);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        ++statuses[status];
        if (status == 429) {
            const int seconds = reply->rawHeader("Retry-After").toInt();
            QVERIFY2(seconds > 0 && seconds <= 60, reply->rawHeader("Retry-After").constData());
        }
        reply->deleteLater();
    }
    const QString seen =
        QStringLiteral("200: %1, 401: %2, 429: %3, other: %4")
            .arg(statuses.value(200))
            .arg(statuses.value(401))
            .arg(statuses.value(429))
            .arg(kSignIns - statuses.value(200) - statuses.value(401) - statuses.value(429));
    QVERIFY2(statuses.value(200) == succeeding && statuses.value(401) == refusedPasswords &&
                 statuses.value(429) == throttled,
             qPrintable(seen));
}

// Sign-ins check their passwords on worker threads: while they are all held there, a request
// that needs no password is answered at once, before any of them.
void TestStandinSecurity::healthAnswersWhilePasswordsHash()
{
    constexpr int kLogins = 6; // the most one network manager sends at once
    standin::PasswordWorker &worker = m_standin->server().passwordWorker();
    QSemaphore gate;
    worker.setBeforeEachJob([&gate] { gate.tryAcquire(1, 20'000); });
    const auto reopen = qScopeGuard([&] {
        gate.release(kLogins);
        QTRY_COMPARE(worker.jobsInFlight(), 0);
        worker.setBeforeEachJob({});
    });

    QNetworkAccessManager network;
    QList<QNetworkReply *> logins;
    for (int i = 0; i < kLogins; ++i) {
        QNetworkRequest request(m_standin->tenantUrl(QStringLiteral("session/login")));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
        logins.append(network.post(
            request, QJsonDocument(loginBody(i % 2 ? kAdminEmail : kStaffEmail, kPassword))
                         .toJson(QJsonDocument::Compact)));
    }
    QTRY_COMPARE_WITH_TIMEOUT(worker.jobsInFlight(), kLogins, 10'000);

    StandinClient other;
    const HttpResult health =
        other.getNow(m_standin->baseUrl().resolved(QUrl(QStringLiteral("/health"))));
    QCOMPARE(health.status, 200);
    QCOMPARE(worker.jobsInFlight(), kLogins);
    for (const QNetworkReply *reply : std::as_const(logins))
        QVERIFY(!reply->isFinished());

    gate.release(kLogins);
    for (QNetworkReply *reply : std::as_const(logins)) {
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 20'000);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        reply->deleteLater();
    }
}

// ---------------------------------------------------------------------------------------------
// Clubs

void TestStandinSecurity::unknownAndKnownClubsAnswerAlike_data()
{
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("token"); // "", "bogus", or "demo" for a demo session
    QTest::addColumn<int>("status");

    const QString records = QStringLiteral("records/Sube");
    QTest::newRow("no session") << QByteArray("GET") << records << "" << 401;
    QTest::newRow("made-up session") << QByteArray("GET") << records << "bogus" << 401;
    QTest::newRow("unknown route") << QByteArray("GET") << "nothing/here"
                                   << "" << 401;
    QTest::newRow("wrong method") << QByteArray("DELETE") << records << "" << 401;
    // A session of the demo club on an unknown club reads as on another real club.
    QTest::newRow("a session of another club") << QByteArray("GET") << records << "demo" << 403;
}

// Without a session of its own, a caller cannot tell a club that exists from one that does
// not: the answers are the same to the byte.
void TestStandinSecurity::unknownAndKnownClubsAnswerAlike()
{
    QFETCH(QByteArray, verb);
    QFETCH(QString, path);
    QFETCH(QString, token);
    QFETCH(int, status);

    const QString unknownClub = QStringLiteral("999999");
    QVERIFY(!m_standin->store().get(unknownClub, QStringLiteral("_Tenant"), unknownClub));
    // A second real club, for the session of another club.
    const QString otherClub = QStringLiteral("200300");
    if (!m_standin->store().get(otherClub, QStringLiteral("_Tenant"), otherClub)) {
        m_standin->store().create(otherClub, QStringLiteral("_Tenant"),
                                  {{QStringLiteral("accountNo"), otherClub}}, otherClub);
    }

    StandinClient client;
    client.setSessionToken(token == QLatin1String("demo") ? m_standin->createAdminSession()
                                                          : token);
    const auto ask = [&](const QString &accountNo) {
        return QCoro::waitFor(client.send(verb, m_standin->tenantUrl(path, accountNo)));
    };
    const HttpResult unknown = ask(unknownClub);
    const HttpResult known = ask(token == QLatin1String("demo") ? otherClub : kDemo);
    QCOMPARE(unknown.status, status);
    QCOMPARE(known.status, unknown.status);
    QCOMPARE(known.body, unknown.body);

    // The sign-in of an unknown club answers as for an unknown user of a real one.
    const HttpResult signIn = login(kAdminEmail, kPassword, unknownClub);
    QCOMPARE(signIn.status, 401);
    QCOMPARE(signIn.body, login(QStringLiteral("kimse@demo.club"), kPassword).body);
}

QTEST_GUILESS_MAIN(TestStandinSecurity)
#include "tst_standin_security.moc"
