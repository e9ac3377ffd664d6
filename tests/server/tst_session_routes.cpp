// Sign-in, session confirmation and sign-out, the user, permission and administrator routes,
// password recovery and server functions of the stand-in server, as the client calls them over
// loopback. Every test gets a freshly seeded database.

#include "standin/one_time_codes.h"
#include "standin/password.h"
#include "standin/sessions.h"
#include "standin/standin_server.h"
#include "standin/tenant_index.h"
#include "support/log_capture.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <memory>

using namespace testsupport;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kAdminId = StandinFixture::kAdminUserId;
const QString kStaffId = StandinFixture::kStaffUserId;
const QString kAdminEmail = StandinFixture::kAdminEmail;
const QString kStaffEmail = StandinFixture::kStaffEmail;
const QString kPassword = StandinFixture::kDemoPassword;
// A member, not a staff user: the panel sign-in, the permission routes and password recovery each
// turn this account away.
const QString kMemberId = QStringLiteral("musteri001");
const QString kMemberEmail = QStringLiteral("zeynep.kaya@example.com");
// Shared by the rows for a wrong password, an unknown address, an account without a password and
// an unknown club, so a row fails as soon as its case is worded differently.
const QString kWrongCredentials = QStringLiteral("E-posta veya şifre hatalı.");

// A missing "result" gives an empty object, and lookups in it give empty or default values. Tests
// therefore check the status or a non-empty value as well.
QJsonObject resultOf(const HttpResult &reply)
{
    return reply.json.value(QStringLiteral("result")).toObject();
}

QString errorOf(const HttpResult &reply)
{
    return reply.json.value(QStringLiteral("error")).toString();
}

// Sorted, so that comparisons do not depend on the order in which the server lists its matches.
QStringList idsOf(const QJsonArray &records)
{
    QStringList ids;
    for (const QJsonValue &record : records)
        ids.append(record.toObject().value(QStringLiteral("objectId")).toString());
    ids.sort();
    return ids;
}

// Builds addresses that the fixture's tenantUrl() does not cover: the /custom/ routes, which have
// no club in their path, and servers other than m_standin, which listen on a port of their own.
QUrl onPort(quint16 port, const QString &path)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port);
    url.setPath(path);
    return url;
}

// A server function call with exactly the client's headers for it: "token" and
// "x-parse-session-token" carry the session, "tenantid" the club; nothing else.
QCoro::Task<HttpResult> sendFunctionCall(QUrl url, QString token, QString tenant, QJsonObject body)
{
    // The parameters come by value because this is a coroutine: its frame keeps the copies alive
    // across co_await, while a reference to a caller's temporary could dangle.
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    // Bounds the wait. A request that got no answer would otherwise keep QCoro::waitFor() in the
    // test waiting.
    request.setTransferTimeout(StandinClient::kTimeoutMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("token", token.toUtf8());
    request.setRawHeader("x-parse-session-token", token.toUtf8());
    request.setRawHeader("tenantid", tenant.toUtf8());
    QNetworkReply *reply =
        network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    // Suspends until the reply has finished; the error, status and body below are complete only
    // from here on.
    co_await reply;
    HttpResult result;
    result.error = reply->error();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    // A body that is not a JSON object leaves json empty, while the raw body stays available for
    // failure messages.
    result.json = QJsonDocument::fromJson(result.body).object();
    // Deferred, because the coroutine may have been resumed from within the reply's own finished
    // signal, where deleting it at once would pull the object from under its caller.
    reply->deleteLater();
    co_return result;
}

} // namespace

// Each test talks HTTP to a StandinFixture server on loopback and checks the outcome twice: in the
// reply, and in the store or server object behind it. initTestCase() prepares one seeded database,
// init() starts a server on a copy of it, and cleanup() drops that server. Tests reach into the
// server directly to set up states that the routes do not offer, such as an expired code, or to
// read a plain code that the database does not hold.
class TestSessionRoutes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test runs a _data slot once to fill the table, then init(), the test and cleanup() for
    // each row, so rows share no database. No server is running while the table is filled, so rows
    // can hold constants but nothing taken from standin().
    void login_data();
    void login();
    void becomeCarriesTheClubFlags_data();
    void becomeCarriesTheClubFlags();
    void clubFlagControlRefusesBadInput();
    void logoutEndsOnlyThatSession();

    void userLookups();
    void userSearch_data();
    void userSearch();
    void passwordUpdate_data();
    void passwordUpdate();
    void ownPasswordChange_data();
    void ownPasswordChange();
    void ownPasswordGuessesAreThrottled();
    void roleUpdate_data();
    void roleUpdate();

    void adminVerificationEndToEnd();
    void adminVerificationRefusals_data();
    void adminVerificationRefusals();
    void cancellingAVerificationNeedsAnAdministrator();

    void passwordRecoveryEndToEnd_data();
    void passwordRecoveryEndToEnd();
    void recoveryAnswersAlikeForUnknownAddresses();
    void recoveryRefusals_data();
    void recoveryRefusals();
    void recoveryListsEveryClubOfTheAddress();

    void serverFunctions_data();
    void serverFunctions();

    void backupInstanceSharesSessionsAndCodes();
    void logsHoldNoSecrets();
    void plainModePrintsNoCodes();
    void testControlPrintsCodesWhenAsked();

private:
    // Valid between init() and cleanup() only; outside them the pointer is null.
    StandinFixture &standin() { return *m_standin; }
    QUrl url(const QString &path) const { return m_standin->tenantUrl(path); }
    QUrl customUrl(const QString &name) const
    {
        return onPort(m_standin->port(), QStringLiteral("/custom/") + name);
    }
    HttpResult signIn(const QString &email, const QString &plain, const QString &accountNo = kDemo);
    QString loginToken(const QString &email, const QString &plain = kPassword);
    //! A client with a fresh session of that user. Opened directly: the sign-in route has its
    //! own tests, and its PBKDF2 check would make every test slow.
    std::unique_ptr<StandinClient> signedIn(const QString &email);
    void setPassword(const QString &userId, const QString &plain);
    QJsonObject userFields(const QString &userId);
    //! Asks for an administrator verification code; returns {uuid, code}.
    QPair<QString, QString> requestAdminCode(StandinClient &client, const QString &keyName);
    //! Asks for a recovery code; returns the uuid (empty on failure).
    QString requestRecovery(const QString &type, const QString &keyName);

    // One server per test or data row. It also takes state held in memory with it, such as issued
    // codes and sign-in throttling.
    std::unique_ptr<StandinFixture> m_standin;
    QTemporaryDir m_templateDir;
    // Path of the seeded database inside m_templateDir. initTestCase() sets it, init() copies from
    // it, and the directory stays until the test object is destroyed.
    QString m_seededTemplate;
};

// Seeding hashes the demo passwords with PBKDF2; doing it once and copying the database keeps
// every test on a fresh club without paying for that each time.
void TestSessionRoutes::initTestCase()
{
    QVERIFY(m_templateDir.isValid());
    // A fixture used once: starting it on an empty database makes the server seed the demo club.
    StandinFixture seeded;
    QVERIFY2(seeded.start(), qPrintable(seeded.errorString()));
    // Stopped before the copy, because a SQLite database in use may keep recent changes in a
    // journal file beside it, which a copy of the main file would miss.
    seeded.stop();
    m_seededTemplate = m_templateDir.filePath(QStringLiteral("seeded.sqlite"));
    QVERIFY(QFile::copy(seeded.databasePath(), m_seededTemplate));
}

void TestSessionRoutes::init()
{
    m_standin = std::make_unique<StandinFixture>();
    // The copy has to be in place before start(), so that the server opens a club that is already
    // seeded. QFile::copy() does not overwrite, so it would fail if the server had created its
    // database first.
    QVERIFY(QFile::copy(m_seededTemplate, m_standin->databasePath()));
    QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
}

void TestSessionRoutes::cleanup()
{
    m_standin.reset();
}

// Uses a new client without a session, as at the sign-in form. The "email" key also takes a user
// name, which the tests rely on after renaming a login. The club is part of the path, so another
// accountNo is enough to try a different one.
HttpResult TestSessionRoutes::signIn(const QString &email, const QString &plain,
                                     const QString &accountNo)
{
    StandinClient client;
    return client.postNow(m_standin->tenantUrl(QStringLiteral("session/login"), accountNo),
                          {{QStringLiteral("email"), email},
                           {QStringLiteral("password"), plain},
                           {QStringLiteral("panel"), QStringLiteral("Stravon")}});
}

// Goes through the real sign-in route of the demo club, with its password check. Use signedIn()
// where the sign-in itself does not matter. A refused sign-in gives an empty string.
QString TestSessionRoutes::loginToken(const QString &email, const QString &plain)
{
    return resultOf(signIn(email, plain)).value(QStringLiteral("token")).toString();
}

// Knows two users: kAdminEmail gives the administrator's session, and any other address gives the
// staff user's. A member's session has to come from createSession() directly.
std::unique_ptr<StandinClient> TestSessionRoutes::signedIn(const QString &email)
{
    auto client = std::make_unique<StandinClient>();
    client->setSessionToken(
        standin().createSession(kDemo, email == kAdminEmail ? kAdminId : kStaffId));
    client->setTenantHeader(kDemo);
    return client;
}

// Writes the hash straight into the record, past the routes and their rules, so it can give a
// password to a member too.
void TestSessionRoutes::setPassword(const QString &userId, const QString &plain)
{
    QVERIFY(standin().store().update(
        kDemo, QStringLiteral("_User"), userId,
        {{QStringLiteral("passwordHash"), standin::password::hash(plain, 1000)}}));
}

// Reads the store and not a route, so a test sees what was really saved, including passwordHash,
// which the replies leave out. An unknown user gives an empty object, so a comparison before and
// after a refused call also works for a target that does not exist.
QJsonObject TestSessionRoutes::userFields(const QString &userId)
{
    const auto user = standin().store().get(kDemo, QStringLiteral("_User"), userId);
    return user ? user->fields : QJsonObject();
}

// The request goes over HTTP to the primary server. The plain code is then looked up in that
// server's memory by the uuid from the reply, because the database holds only a hash. An empty
// code means that none was issued.
QPair<QString, QString> TestSessionRoutes::requestAdminCode(StandinClient &client,
                                                            const QString &keyName)
{
    const HttpResult prepared = client.postNow(
        url(QStringLiteral("admin/dogrula-hazirla")),
        {{QStringLiteral("type"), QStringLiteral("email")}, {QStringLiteral("keyName"), keyName}});
    const QString uuid = resultOf(prepared).value(QStringLiteral("uuid")).toString();
    const auto issued = standin().server().issuedCode(uuid);
    return {uuid, issued ? issued->code : QString()};
}

// A uuid does not prove that a code was sent, since an unknown address gets one as well. Callers
// that need the code ask issuedCode() for it.
QString TestSessionRoutes::requestRecovery(const QString &type, const QString &keyName)
{
    StandinClient client;
    const HttpResult reply =
        client.postNow(customUrl(QStringLiteral("sifremi-unuttum")),
                       {{QStringLiteral("type"), type}, {QStringLiteral("keyName"), keyName}});
    return resultOf(reply).value(QStringLiteral("uuid")).toString();
}

// ---------------------------------------------------------------------------------------------
// Sign-in, session confirmation, sign-out

void TestSessionRoutes::login_data()
{
    QTest::addColumn<QString>("accountNo");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("errorText");

    QTest::newRow("administrator") << kDemo << kAdminEmail << kPassword << 200 << kAdminId << "";
    // The stored address is in small letters, so this row passes only if the sign-in ignores case.
    QTest::newRow("staff, address in capitals")
        << kDemo << QStringLiteral("PERSONEL@Demo.Club") << kPassword << 200 << kStaffId << "";
    QTest::newRow("wrong password")
        << kDemo << kAdminEmail << QStringLiteral("demo1234!") << 401 << "" << kWrongCredentials;
    // The same answer as a wrong password: nothing tells which addresses have an account.
    QTest::newRow("unknown user") << kDemo << QStringLiteral("kimse@demo.club") << kPassword << 401
                                  << "" << kWrongCredentials;
    QTest::newRow("user without a password") << kDemo << QStringLiteral("emre.sahin@example.com")
                                             << kPassword << 401 << "" << kWrongCredentials;
    // login() gives this member the demo password first, so the refusal is about the kind of
    // account and not about the credentials.
    QTest::newRow("member with the right password")
        << kDemo << kMemberEmail << kPassword << 403 << ""
        << QStringLiteral("Bu hesapla yönetim paneline giriş yapılamaz.");
    // Nor which clubs exist.
    QTest::newRow("unknown club") << QStringLiteral("999999") << kAdminEmail << kPassword << 401
                                  << "" << kWrongCredentials;
    // Incomplete input is a 400 with its own text, apart from the 401 for credentials that were
    // tried and failed.
    QTest::newRow("empty password") << kDemo << kAdminEmail << "" << 400 << ""
                                    << QStringLiteral("E-posta ve şifre girilmelidir.");
}

void TestSessionRoutes::login()
{
    QFETCH(QString, accountNo);
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(int, status);
    QFETCH(QString, userId);
    QFETCH(QString, errorText);
    // Done for each row, though only the member's row depends on it.
    setPassword(kMemberId, kPassword);

    const HttpResult reply = signIn(email, password, accountNo);

    QCOMPARE(reply.status, status);
    // Stands before the split into refusals and successes, so it covers both kinds of reply.
    QVERIFY2(!reply.body.contains("passwordHash"), reply.body.constData());
    if (status != 200) {
        QVERIFY(reply.isRefusal());
        QCOMPARE(errorOf(reply), errorText);
        // The fresh database holds no sessions, so any record here would have been left behind by
        // the refused sign-in.
        QCOMPARE(standin().store().count(kDemo, QStringLiteral("_Session")), 0);
        return;
    }

    const QJsonObject result = resultOf(reply);
    const QString token = result.value(QStringLiteral("token")).toString();
    // A hex digit carries 4 bits, so 32 of them make the 128.
    QVERIFY2(token.size() >= 32, qPrintable(token)); // 128 random bits or more
    const QJsonObject staff = result.value(QStringLiteral("staff")).toObject();
    QCOMPARE(staff.value(QStringLiteral("__className")).toString(), QStringLiteral("_User"));
    QCOMPARE(staff.value(QStringLiteral("objectId")).toString(), userId);
    QCOMPARE(staff.value(QStringLiteral("isAdmin")).toBool(), userId == kAdminId);
    // isBool() tells a real false from a missing key; toBool() would read both as false.
    for (const QString &flag :
         {QStringLiteral("isAdmin"), QStringLiteral("isManager"), QStringLiteral("isCashier")})
        QVERIFY2(staff.value(flag).isBool(), qPrintable(flag));
    QCOMPARE(staff.value(QStringLiteral("authorities"))
                 .toObject()
                 .value(QStringLiteral("PanelShow"))
                 .toBool(),
             true);
    // The key has to be there even when the user has no picture, so its value is not checked.
    QVERIFY(staff.contains(QStringLiteral("avatarUrl")));
    QVERIFY(!staff.value(QStringLiteral("username")).toString().isEmpty());
    QVERIFY(!staff.value(QStringLiteral("nameSurname")).toString().isEmpty());
    const QJsonObject branch = staff.value(QStringLiteral("branch")).toObject();
    QCOMPARE(branch.value(QStringLiteral("__className")).toString(), QStringLiteral("Sube"));
    // The embedded branch object and the plain branchId must point to the same branch.
    QCOMPARE(branch.value(QStringLiteral("objectId")), staff.value(QStringLiteral("branchId")));

    // The token is a real session of that user, and a second sign-in gets another one.
    const auto session = standin::sessions::find(standin().store(), token);
    QVERIFY(session);
    QCOMPARE(session->userId, userId);
    QCOMPARE(session->accountNo, kDemo);
    // loginToken() signs in at the demo club, which fits because the rows that get this far all
    // use it.
    QVERIFY(loginToken(email, password) != token);
}

// The overHttp column picks the way the flags are set: through the control route, or by calling
// the server object. Both must have the same effect on the sign-in confirmation.
void TestSessionRoutes::becomeCarriesTheClubFlags_data()
{
    QTest::addColumn<QJsonObject>("flags");
    QTest::addColumn<bool>("overHttp");

    // With no flags and overHttp false, neither way of setting runs, so this row shows what a
    // freshly seeded club reports.
    QTest::newRow("seeded defaults") << QJsonObject() << false;
    QTest::newRow("administrator verification asked, control route")
        << QJsonObject{{"needAdminValidate", true}} << true;
    QTest::newRow("first start and announcement, C++")
        << QJsonObject{{"ilkKullanimIste", true}, {"duyuruVar", true}} << false;
    // hideProfileConfig is sent as false on purpose: an explicit false must be accepted and come
    // back as false.
    QTest::newRow("home page switches, control route")
        << QJsonObject{{"noBanner", true}, {"oldHomePage", true}, {"hideProfileConfig", false}}
        << true;
}

void TestSessionRoutes::becomeCarriesTheClubFlags()
{
    QFETCH(QJsonObject, flags);
    QFETCH(bool, overHttp);

    if (overHttp) {
        // The control route takes the club and its flags side by side in one object, so accountNo
        // is added to a copy and flags stays clean for the comparison below.
        QJsonObject body = flags;
        body.insert(QStringLiteral("accountNo"), kDemo);
        StandinClient control;
        const HttpResult set =
            control.postNow(standin().controlUrl(QStringLiteral("club-flags")), body);
        QCOMPARE(set.status, 200);
    } else if (!flags.isEmpty()) {
        QString problem;
        QVERIFY2(standin().server().setClubFlags(kDemo, flags, &problem), qPrintable(problem));
    }

    // Read with the staff user's session, since the flags belong to the club and not to the
    // administrator.
    auto client = signedIn(kStaffEmail);
    QUrl become = url(QStringLiteral("session/become"));
    become.setQuery(QStringLiteral("panel=stravonvexa&fbToken="));
    const HttpResult reply = client->getNow(become);
    QCOMPARE(reply.status, 200);
    const QJsonObject result = resultOf(reply);

    // Starts with six flags at false and lays the row's flags over them. For the home page row
    // that leaves noBanner and oldHomePage true and the other four false, so a flag that was
    // switched on by mistake fails as well.
    QJsonObject expected{{"needAdminValidate", false}, {"duyuruVar", false},
                         {"ilkKullanimIste", false},   {"noBanner", false},
                         {"oldHomePage", false},       {"hideProfileConfig", false}};
    for (auto it = flags.begin(); it != flags.end(); ++it)
        expected.insert(it.key(), it.value());
    // Compares JSON values with their types: a missing key is undefined and does not equal false.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QVERIFY2(result.value(it.key()) == it.value(), qPrintable(it.key()));
    QCOMPARE(result.value(QStringLiteral("companyName")).toString(),
             QStringLiteral("Demo Spor Kulübü"));
    QCOMPARE(result.value(QStringLiteral("vexaHomeButtons")).toArray(), QJsonArray());
    const QJsonObject staff = result.value(QStringLiteral("staff")).toObject();
    QCOMPARE(staff.value(QStringLiteral("objectId")).toString(), kStaffId);
    QCOMPARE(staff.value(QStringLiteral("branch"))
                 .toObject()
                 .value(QStringLiteral("objectId"))
                 .toString(),
             QStringLiteral("subeAtashr"));
    QVERIFY(!reply.body.contains("passwordHash"));
}

void TestSessionRoutes::clubFlagControlRefusesBadInput()
{
    StandinClient control;
    const QUrl flagsUrl = standin().controlUrl(QStringLiteral("club-flags"));
    // One fault per body: a flag that does not exist, a string in place of a boolean, and a club
    // that does not exist.
    const QJsonObject refused[] = {
        {{"accountNo", kDemo}, {"hasBanana", true}},
        {{"accountNo", kDemo}, {"duyuruVar", "true"}},
        {{"accountNo", "999999"}, {"duyuruVar", true}},
    };
    for (const QJsonObject &body : refused) {
        const HttpResult reply = control.postNow(flagsUrl, body);
        QCOMPARE(reply.status, 400);
        QVERIFY(reply.isRefusal());
    }
    // A refused call changes nothing, not even its valid part.
    QVERIFY(!standin().server().setClubFlags(
        kDemo, {{QStringLiteral("duyuruVar"), true}, {QStringLiteral("x"), true}}));
    // Read back through the confirmation route. The seeded default is false, so a true could only
    // have come from one of the refused calls.
    auto client = signedIn(kAdminEmail);
    QCOMPARE(resultOf(client->getNow(url(QStringLiteral("session/become"))))
                 .value(QStringLiteral("duyuruVar")),
             false);
}

void TestSessionRoutes::logoutEndsOnlyThatSession()
{
    // Two sessions of the same user, so that a sign-out which ended them by user and not by token
    // would be noticed.
    const QString first = loginToken(kAdminEmail);
    const QString second = loginToken(kAdminEmail);
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    const QUrl become = url(QStringLiteral("session/become"));
    const QUrl logout = url(QStringLiteral("session/logout"));

    StandinClient firstClient;
    firstClient.setSessionToken(first);
    StandinClient secondClient;
    secondClient.setSessionToken(second);
    // Shows that the token works before the sign-out; without this, the 401 further down could
    // have another cause.
    QCOMPARE(firstClient.getNow(become).status, 200);

    // The client sends the sign-out with no body at all.
    const HttpResult loggedOut = QCoro::waitFor(firstClient.send("POST", logout));
    QCOMPARE(loggedOut.status, 200);
    QCOMPARE(loggedOut.json.value(QStringLiteral("success")), true);

    QCOMPARE(firstClient.getNow(become).status, 401);
    // Signing out a second time is a 401 like any other call with a dead token, not another
    // success.
    QCOMPARE(firstClient.postNow(logout, {}).status, 401);
    QCOMPARE(firstClient.getNow(url(QStringLiteral("user/") + kAdminId)).status, 401);
    QCOMPARE(secondClient.getNow(become).status, 200);
    // The lookup that the server side uses must not find the token either.
    QVERIFY(!standin::sessions::find(standin().store(), first));
}

// ---------------------------------------------------------------------------------------------
// Users and permissions

void TestSessionRoutes::userLookups()
{
    // Most lookups run as plain staff, so they also show which ones need no administrator.
    auto client = signedIn(kStaffEmail);

    const HttpResult member = client->getNow(url(QStringLiteral("user/") + kMemberId));
    QCOMPARE(member.status, 200);
    QCOMPARE(resultOf(member).value(QStringLiteral("nameSurname")).toString(),
             QStringLiteral("Zeynep Kaya"));
    QCOMPARE(resultOf(member).value(QStringLiteral("__className")).toString(),
             QStringLiteral("_User"));

    // The administrator can sign in with a password, so this record does hold a hash that the
    // route has to strip.
    const HttpResult admin = client->getNow(url(QStringLiteral("user/") + kAdminId));
    QCOMPARE(admin.status, 200);
    QVERIFY(!admin.body.contains("passwordHash"));

    // A staff user's record opens the same profile as a member's: it carries the name, phone
    // and branch the profile's top card shows.
    const HttpResult staffUser = client->getNow(url(QStringLiteral("user/") + kStaffId));
    QCOMPARE(staffUser.status, 200);
    QCOMPARE(resultOf(staffUser).value(QStringLiteral("uname")).toString(),
             QStringLiteral("Mehmet Demir"));
    QVERIFY(!resultOf(staffUser).value(QStringLiteral("gsmNo")).toString().isEmpty());
    // This route gives the branch's name as "branchName", while the permission route below gives
    // it as "name".
    QCOMPARE(resultOf(staffUser)
                 .value(QStringLiteral("branch"))
                 .toObject()
                 .value(QStringLiteral("branchName"))
                 .toString(),
             QStringLiteral("Ataşehir Şube"));

    // The staff user asks for their own rights here, which takes no permission to edit rights.
    const HttpResult roles = client->getNow(url(QStringLiteral("user/role/") + kStaffId));
    QCOMPARE(roles.status, 200);
    const QJsonObject staff = resultOf(roles);
    QCOMPARE(staff.value(QStringLiteral("authorities"))
                 .toObject()
                 .value(QStringLiteral("musteri-full"))
                 .toBool(),
             true);
    QCOMPARE(
        staff.value(QStringLiteral("branch")).toObject().value(QStringLiteral("name")).toString(),
        QStringLiteral("Ataşehir Şube"));
    QVERIFY(!roles.body.contains("passwordHash"));

    // Another user's rights only for those who edit rights; a member has none to read.
    QCOMPARE(client->getNow(url(QStringLiteral("user/role/") + kMemberId)).status, 403);
    // The target is the same as in the line before, but the answer is 404 and not 403: the
    // caller's right is checked before the record is looked at.
    QCOMPARE(signedIn(kAdminEmail)->getNow(url(QStringLiteral("user/role/") + kMemberId)).status,
             404);
    QCOMPARE(client->getNow(url(QStringLiteral("user/yok0000000"))).status, 404);
    // Another club's session sees nothing of this one.
    StandinClient stranger;
    // This client carries no session at all, hence 401 and not 403.
    QCOMPARE(stranger.getNow(url(QStringLiteral("user/") + kAdminId)).status, 401);
}

void TestSessionRoutes::userSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("ids");

    const QStringList members{QStringLiteral("musteri001"), QStringLiteral("musteri002"),
                              QStringLiteral("musteri003"), QStringLiteral("musteri004")};
    // Query and stored names are both reduced to plain small letters: "ayse" has to find a name
    // spelt with ş, and "YILMAZ" one with a dotless ı.
    QTest::newRow("Turkish letters typed plain") << "ayse" << QStringList{kAdminId};
    QTest::newRow("dotless i in capitals") << "YILMAZ" << QStringList{kAdminId};
    // Nobody matches this text; the row is about the letter. In Unicode the small form of İ is an
    // i followed by a combining dot, two code points that a plain lower-casing leaves behind.
    QTest::newRow("dotted capital İ") << "İSTANBUL" << QStringList();
    QTest::newRow("ş typed as s") << "sahin" << QStringList{QStringLiteral("musteri002")};
    QTest::newRow("capitals with Turkish letters")
        << "ÖZTÜRK" << QStringList{QStringLiteral("musteri003")};
    QTest::newRow("user name") << "personel@" << QStringList{kStaffId};
    QTest::newRow("e-mail domain of members and staff") << "example.com" << members;
    // Spaces do not count in a phone search: "532 555" is matched as 532555, which occurs in two
    // numbers. The full number in the next row narrows it down to one.
    QTest::newRow("phone with spaces")
        << "532 555" << QStringList{QStringLiteral("musteri001"), kAdminId};
    QTest::newRow("phone digits only") << "5325551001" << QStringList{QStringLiteral("musteri001")};
    QTest::newRow("nobody") << "zzzz" << QStringList();
    // A blank text gives an empty list with status 200; it must not match everybody.
    QTest::newRow("blank text") << "  " << QStringList();
}

void TestSessionRoutes::userSearch()
{
    QFETCH(QString, text);
    QFETCH(QStringList, ids);

    auto client = signedIn(kStaffEmail);
    QUrl search = url(QStringLiteral("user/search"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("str"), text);
    query.addQueryItem(QStringLiteral("extraParams"), QString());
    search.setQuery(query);
    const HttpResult reply = client->getNow(search);

    QCOMPARE(reply.status, 200);
    // The expected ids are sorted like those from idsOf(), so a row may list them in any order.
    std::sort(ids.begin(), ids.end());
    QCOMPARE(idsOf(reply.json.value(QStringLiteral("results")).toArray()), ids);
    QVERIFY(!reply.body.contains("passwordHash"));
}

void TestSessionRoutes::passwordUpdate_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QJsonObject>("callerFields"); // merged into the caller's record first
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("errorText"); // compared when not empty

    const QString sube = QStringLiteral("userSube01");
    const QJsonObject none;
    // The permission for changing other people's logins, given to the staff user in the rows that
    // use it.
    const QJsonObject holder{{"authorities", QJsonObject{{"brinvale-updatePassword", true}}}};
    // A manager passes without holding that permission.
    const QJsonObject manager{{"isManager", true}};
    const QString noPermission = QStringLiteral(
        "Kullanıcı adı ve şifre değiştirme yetkiniz yok; kendi şifrenizi Hesabım sayfasından "
        "değiştirebilirsiniz.");
    const QString adminsOnly =
        QStringLiteral("Yöneticinin kullanıcı adı ve şifresini yalnızca yönetici değiştirebilir.");

    QTest::newRow("administrator for staff") << kAdminEmail << none << kStaffId << "mehmet.d"
                                             << "Yeni-Sifre-1" << 200 << "";
    // An administrator may use this form on their own record.
    QTest::newRow("administrator, own record") << kAdminEmail << none << kAdminId << "yonetici"
                                               << "Yeni-Sifre-1" << 200 << "";
    // A name that the target itself already has is no conflict; only another user's counts as
    // taken.
    QTest::newRow("administrator keeps the staff user's name")
        << kAdminEmail << none << kStaffId << kStaffEmail << "Yeni-Sifre-1" << 200 << "";
    QTest::newRow("holder of the permission for staff")
        << kStaffEmail << holder << sube << "zeynep.k"
        << "Yeni-Sifre-1" << 200 << "";
    QTest::newRow("manager for staff") << kStaffEmail << manager << sube << "zeynep.k"
                                       << "Yeni-Sifre-1" << 200 << "";
    // This form asks for no current password, so the permission counts on one's own record
    // too: staff without it change their own on the account page.
    QTest::newRow("staff without the permission, own record")
        << kStaffEmail << none << kStaffId << "mehmet.d"
        << "Yeni-Sifre-1" << 403 << noPermission;
    QTest::newRow("staff without the permission, for staff")
        << kStaffEmail << none << sube << "zeynep.k"
        << "Yeni-Sifre-1" << 403 << noPermission;
    // Managers and holders of the permission may change staff logins but not an administrator's,
    // and the text differs from the one for callers without any right.
    QTest::newRow("manager for the administrator")
        << kStaffEmail << manager << kAdminId << "ele.gecir"
        << "Yeni-Sifre-1" << 403 << adminsOnly;
    QTest::newRow("holder of the permission for the administrator")
        << kStaffEmail << holder << kAdminId << "ele.gecir"
        << "Yeni-Sifre-1" << 403 << adminsOnly;
    QTest::newRow("user name of another user")
        << kAdminEmail << none << kStaffId << kAdminEmail << "Yeni-Sifre-1" << 409 << "";
    // Another user's login in other capitals, or with Turkish letters, reads as the same.
    QTest::newRow("another user's name in capitals")
        << kAdminEmail << none << kStaffId << "ADMIN@demo.club"
        << "Yeni-Sifre-1" << 409 << "";
    QTest::newRow("another user's name with a dotless i")
        << kAdminEmail << none << kStaffId << QStringLiteral("admın@DEMO.club") << "Yeni-Sifre-1"
        << 409 << "";
    // User names and e-mail addresses share one space, because the sign-in takes either of them. A
    // name that equals a member's address is therefore taken, in capitals too.
    QTest::newRow("a member's e-mail address")
        << kAdminEmail << none << kStaffId << kMemberEmail.toUpper() << "Yeni-Sifre-1" << 409 << "";
    QTest::newRow("password too short") << kAdminEmail << none << kStaffId << "mehmet.d"
                                        << "abc" << 400 << "";
    // The caller may change logins here, so the answer is about the missing record and not about a
    // right.
    QTest::newRow("unknown user") << kAdminEmail << none << "yok0000000"
                                  << "mehmet.d"
                                  << "Yeni-Sifre-1" << 404 << "";
}

void TestSessionRoutes::passwordUpdate()
{
    QFETCH(QString, caller);
    QFETCH(QJsonObject, callerFields);
    QFETCH(QString, target);
    QFETCH(QString, username);
    QFETCH(QString, newPassword);
    QFETCH(int, status);
    QFETCH(QString, errorText);

    if (!callerFields.isEmpty()) {
        QVERIFY(standin().store().update(kDemo, QStringLiteral("_User"),
                                         caller == kAdminEmail ? kAdminId : kStaffId,
                                         callerFields));
    }
    // Taken after the caller's extra fields were merged, so that this preparation could not pass
    // for a change made by the request.
    const QJsonObject before = userFields(target);
    auto client = signedIn(caller);
    const HttpResult reply = QCoro::waitFor(client->send(
        "PATCH", url(QStringLiteral("user/password-update/") + target),
        {{QStringLiteral("username"), username}, {QStringLiteral("password"), newPassword}}));
    QCOMPARE(reply.status, status);

    if (status != 200) {
        QVERIFY(reply.isRefusal());
        // Compares the whole record: a refused call may not have saved the user name before it
        // failed on the password.
        QCOMPARE(userFields(target), before);
        if (!errorText.isEmpty())
            QCOMPARE(errorOf(reply), errorText);
        return;
    }
    const QString stored = userFields(target).value(QStringLiteral("passwordHash")).toString();
    QVERIFY(!stored.contains(newPassword));
    QCOMPARE(userFields(target).value(QStringLiteral("username")).toString(), username);
    // The new user name and password sign in; the old password no longer does.
    QCOMPARE(signIn(username, newPassword).status, 200);
    // The login that the target had before the change. Apart from the administrator and the staff
    // user, the rows that succeed change only userSube01, which has this address.
    const QString oldLogin = target == kAdminId   ? kAdminEmail
                             : target == kStaffId ? kStaffEmail
                                                  : QStringLiteral("sube@demo.club");
    // Where the row keeps the user name, the login still exists, and the 401 comes from the old
    // password alone.
    QCOMPARE(signIn(oldLogin, kPassword).status, 401);
}

void TestSessionRoutes::ownPasswordChange_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("errorText");

    QTest::newRow("current password right")
        << "mehmet.d" << kPassword << "Yeni-Sifre-1" << 200 << "";
    // Keeping the name while changing the password must not be refused as a name that is already
    // taken.
    QTest::newRow("own name kept") << kStaffEmail << kPassword << "Yeni-Sifre-1" << 200 << "";
    // A wrong current password is a 400 and not a 401, since the session itself is still valid.
    QTest::newRow("current password wrong")
        << "mehmet.d"
        << "Demo1234"
        << "Yeni-Sifre-1" << 400 << QStringLiteral("Mevcut şifre hatalı.");
    QTest::newRow("current password missing")
        << "mehmet.d"
        << ""
        << "Yeni-Sifre-1" << 400 << QStringLiteral("Mevcut şifre girilmelidir.");
    // Three characters, one below the minimum of four that the message states.
    QTest::newRow("new password too short") << "mehmet.d" << kPassword << "abc" << 400
                                            << QStringLiteral("Şifre en az 4 karakter olmalıdır.");
    // The name belongs to another user although it is written in other capitals, so it is refused
    // like an exact match.
    QTest::newRow("the administrator's name in capitals")
        << "Admin@Demo.Club" << kPassword << "Yeni-Sifre-1" << 409
        << QStringLiteral("Bu kullanıcı adı başka bir kullanıcıda kayıtlı.");
}

// A staff user changes their own name and password on the account page, which sends the
// current password along.
void TestSessionRoutes::ownPasswordChange()
{
    QFETCH(QString, username);
    QFETCH(QString, current);
    QFETCH(QString, newPassword);
    QFETCH(int, status);
    QFETCH(QString, errorText);

    const QJsonObject before = userFields(kStaffId);
    auto client = signedIn(kStaffEmail);
    const HttpResult reply =
        QCoro::waitFor(client->send("PATCH", url(QStringLiteral("sistem/sifremi-guncelle")),
                                    {{QStringLiteral("username"), username},
                                     {QStringLiteral("password"), newPassword},
                                     {QStringLiteral("oldPassword"), current}}));
    QCOMPARE(reply.status, status);
    if (status != 200) {
        QCOMPARE(errorOf(reply), errorText);
        // The stored record must be the same as before, so a right password sent with a bad name
        // changes nothing, and neither does the reverse.
        QCOMPARE(userFields(kStaffId), before);
        return;
    }
    QCOMPARE(userFields(kStaffId).value(QStringLiteral("username")).toString(), username);
    QCOMPARE(signIn(username, newPassword).status, 200);
    QCOMPARE(signIn(kStaffEmail, kPassword).status, 401);
}

// Wrong current passwords count like failed sign-ins of the caller's login.
void TestSessionRoutes::ownPasswordGuessesAreThrottled()
{
    // Two failures are free and the next attempt has to wait 60 seconds, far longer than the test
    // runs. Two wrong guesses therefore get 400 each, and the third call gets 429.
    standin().server().loginThrottle().setLimits(
        {.freeFailuresPerAccount = 2, .firstDelayMs = 60'000});
    auto client = signedIn(kStaffEmail);
    const auto change = [&](const QString &current) {
        return QCoro::waitFor(
            client->send("PATCH", url(QStringLiteral("sistem/sifremi-guncelle")),
                         {{QStringLiteral("username"), kStaffEmail},
                          {QStringLiteral("password"), QStringLiteral("Yeni-Sifre-1")},
                          {QStringLiteral("oldPassword"), current}}));
    };
    QCOMPARE(change(QStringLiteral("tahmin-1")).status, 400);
    QCOMPARE(change(QStringLiteral("tahmin-2")).status, 400);
    // The password is right this time and still refused: the wait is checked before the password,
    // so the answer does not tell whether the guess was correct.
    QCOMPARE(change(kPassword).status, 429);
    // The sign-in of that login waits as well.
    QCOMPARE(signIn(kStaffEmail, kPassword).status, 429);
    // Empty limits put the defaults back.
    standin().server().loginThrottle().setLimits({});
}

void TestSessionRoutes::roleUpdate_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<bool>("callerIsManager");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<QVariant>("expected"); // the key's value afterwards; invalid = absent

    QTest::newRow("administrator grants") << kAdminEmail << false << kStaffId << "kasa-full"
                                          << "add" << 200 << QVariant(true);
    // Withdrawing removes the key from the record; it is not kept with the value false.
    QTest::newRow("administrator withdraws") << kAdminEmail << false << kStaffId << "musteri-full"
                                             << "remove" << 200 << QVariant();
    // An administrator's record changes only by an administrator.
    QTest::newRow("manager may not grant the administrator a key")
        << kStaffEmail << true << kAdminId << "rapor-full"
        << "add" << 403 << QVariant();
    // The refused call must leave the key in place, hence the expected true.
    QTest::newRow("manager may not withdraw Admin") << kStaffEmail << true << kAdminId << "Admin"
                                                    << "remove" << 403 << QVariant(true);
    QTest::newRow("manager may not change its own record")
        << kStaffEmail << true << kStaffId << "rapor-full"
        << "add" << 403 << QVariant();
    // Nobody edits their own rights, not even an administrator who wants to give one up.
    QTest::newRow("administrator may not change its own record")
        << kAdminEmail << false << kAdminId << "Admin"
        << "remove" << 403 << QVariant(true);
    QTest::newRow("plain staff may not grant itself")
        << kStaffEmail << false << kStaffId << "kasa-full"
        << "add" << 403 << QVariant();
    // The staff user holds musteri-full from the seed, so an unknown type that was treated as a
    // removal would show.
    QTest::newRow("unknown type") << kAdminEmail << false << kStaffId << "musteri-full"
                                  << "toggle" << 400 << QVariant(true);
    // The expected value is not used in this row: roleUpdate() stops after the status, because
    // there is no key to look up.
    QTest::newRow("empty role") << kAdminEmail << false << kStaffId << ""
                                << "add" << 400 << QVariant();
    // A member has no permission record to change, which the server reports as 404 even to an
    // administrator.
    QTest::newRow("member has no permissions") << kAdminEmail << false << kMemberId << "kasa-full"
                                               << "add" << 404 << QVariant();
}

void TestSessionRoutes::roleUpdate()
{
    QFETCH(QString, caller);
    QFETCH(bool, callerIsManager);
    QFETCH(QString, target);
    QFETCH(QString, role);
    QFETCH(QString, type);
    QFETCH(int, status);
    QFETCH(QVariant, expected);

    // The manager flag goes to the staff user, who is the caller in each row that sets it.
    if (callerIsManager) {
        QVERIFY(standin().store().update(kDemo, QStringLiteral("_User"), kStaffId,
                                         {{QStringLiteral("isManager"), true}}));
    }
    auto client = signedIn(caller);
    const HttpResult reply = QCoro::waitFor(
        client->send("PATCH", url(QStringLiteral("sistem/yetki-guncelle/") + target),
                     {{QStringLiteral("role"), role}, {QStringLiteral("type"), type}}));
    QCOMPARE(reply.status, status);

    const QJsonObject authorities =
        userFields(target).value(QStringLiteral("authorities")).toObject();
    if (role.isEmpty())
        return;
    // Presence is checked apart from the value, because a key stored as false and a missing key
    // would both read as false.
    QCOMPARE(authorities.contains(role), expected.isValid());
    if (expected.isValid())
        QCOMPARE(authorities.value(role).toBool(), expected.toBool());
    if (status == 200) {
        // The reply must carry the complete set as it was saved, not just the changed key.
        QCOMPARE(resultOf(reply).value(QStringLiteral("authorities")).toObject(), authorities);
    }
}

// ---------------------------------------------------------------------------------------------
// Administrator verification

void TestSessionRoutes::adminVerificationEndToEnd()
{
    auto client = signedIn(kAdminEmail);
    const QUrl check = url(QStringLiteral("admin/dogrula-kontrol"));
    // The default of -1 keeps a missing status from passing as 0, the value for "not verified".
    QCOMPARE(resultOf(client->getNow(check)).value(QStringLiteral("status")).toInt(-1), 0);

    const QString address = QStringLiteral("ayse@ornek.com.tr");
    const HttpResult prepared = client->postNow(
        url(QStringLiteral("admin/dogrula-hazirla")),
        {{QStringLiteral("type"), QStringLiteral("email")}, {QStringLiteral("keyName"), address}});
    QCOMPARE(prepared.status, 200);
    const QString uuid = resultOf(prepared).value(QStringLiteral("uuid")).toString();
    QVERIFY(!uuid.isEmpty());
    // The key is called a date but holds a plain number.
    QCOMPARE(resultOf(prepared).value(QStringLiteral("expiryDate")).toInt(), 180);

    // The code reaches the test through the control route; the database holds only its hash.
    StandinClient control;
    const QJsonArray codes = control.getNow(standin().controlUrl(QStringLiteral("codes")))
                                 .json.value(QStringLiteral("results"))
                                 .toArray();
    // The database and the server are new, so the request above is the only one that can have left
    // a code.
    QCOMPARE(codes.size(), 1);
    const QJsonObject issued = codes.first().toObject();
    QCOMPARE(issued.value(QStringLiteral("uuid")).toString(), uuid);
    QCOMPARE(issued.value(QStringLiteral("keyName")).toString(), address);
    QCOMPARE(issued.value(QStringLiteral("accountNo")).toString(), kDemo);
    const QString code = issued.value(QStringLiteral("code")).toString();
    QCOMPARE(code.size(), 5); // the client's code field takes five characters
    const auto stored = standin().store().get(kDemo, standin::onetime::kClassName, uuid);
    QVERIFY(stored);
    // The whole record is searched as text, so the plain code would be found under any field name.
    QVERIFY(!QJsonDocument(stored->fields).toJson().contains(code.toUtf8()));

    // The answer repeats the type and the address of the request, because the code is bound to
    // them as well as to the uuid.
    const QJsonObject answer{{QStringLiteral("uuid"), uuid},
                             {QStringLiteral("type"), QStringLiteral("email")},
                             {QStringLiteral("keyName"), address},
                             {QStringLiteral("code"), code}};
    QCOMPARE(client->postNow(url(QStringLiteral("admin/dogrula")), answer).status, 200);
    // The same check gave 0 at the start of the test, so the change to 1 comes from the accepted
    // code.
    QCOMPARE(resultOf(client->getNow(check)).value(QStringLiteral("status")).toInt(), 1);
    // A code works once.
    const HttpResult again = client->postNow(url(QStringLiteral("admin/dogrula")), answer);
    QCOMPARE(again.status, 400);
    QVERIFY(again.isRefusal());

    // Name and surname are trimmed and joined with one space: " Ayşe " and "Demir" are saved as
    // "Ayşe Demir".
    const HttpResult info = client->postNow(url(QStringLiteral("admin/update-info")),
                                            {{QStringLiteral("name"), QStringLiteral(" Ayşe ")},
                                             {QStringLiteral("surname"), QStringLiteral("Demir")}});
    QCOMPARE(info.status, 200);
    QCOMPARE(userFields(kAdminId).value(QStringLiteral("nameSurname")).toString(),
             QStringLiteral("Ayşe Demir"));
    // Without a surname the call is refused; it does not save half a name.
    QCOMPARE(client
                 ->postNow(url(QStringLiteral("admin/update-info")),
                           {{QStringLiteral("name"), QStringLiteral("Ayşe")}})
                 .status,
             400);
}

void TestSessionRoutes::adminVerificationRefusals_data()
{
    // A keyword that selects the branch in adminVerificationRefusals() which spoils the request or
    // the answer.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("errorText");

    const QString wrong = QStringLiteral("Doğrulama kodu hatalı.");
    QTest::newRow("expired code")
        << "expired" << QStringLiteral("Doğrulama kodunun süresi doldu, lütfen yeni kod isteyin.");
    QTest::newRow("wrong code") << "wrong" << wrong;
    QTest::newRow("five wrong codes use the request up")
        << "exhausted"
        << QStringLiteral("Çok fazla hatalı deneme yapıldı, lütfen yeni kod isteyin.");
    // A wrong address and a wrong user get the text of a wrong code, so the reply does not tell
    // which part was off.
    QTest::newRow("code for another address") << "address" << wrong;
    QTest::newRow("another user's request") << "user" << wrong;
}

void TestSessionRoutes::adminVerificationRefusals()
{
    QFETCH(QString, fault);
    QFETCH(QString, errorText);

    auto admin = signedIn(kAdminEmail);
    const QString address = QStringLiteral("admin@demo.club");
    const auto [uuid, code] = requestAdminCode(*admin, address);
    QVERIFY(!code.isEmpty());
    // Sure to be wrong: 00000 is taken unless that happens to be the real code, and then it is
    // 11111.
    const QString wrongCode =
        code == QStringLiteral("00000") ? QStringLiteral("11111") : QStringLiteral("00000");
    QJsonObject answer{{QStringLiteral("uuid"), uuid},
                       {QStringLiteral("type"), QStringLiteral("email")},
                       {QStringLiteral("keyName"), address},
                       {QStringLiteral("code"), code}};
    // Points to whoever sends the answer. The staff client is declared out here so that it
    // outlives the branch which creates it.
    StandinClient *caller = admin.get();
    std::unique_ptr<StandinClient> staff;

    if (fault == QStringLiteral("expired")) {
        // Moves the expiry one second into the past in the database, which spares the test the
        // real wait.
        QVERIFY(standin().store().update(
            kDemo, standin::onetime::kClassName, uuid,
            {{QStringLiteral("expiresAt"),
              QDateTime::currentDateTimeUtc().addSecs(-1).toString(Qt::ISODateWithMs)}}));
    } else if (fault == QStringLiteral("wrong")) {
        answer.insert(QStringLiteral("code"), wrongCode);
    } else if (fault == QStringLiteral("exhausted")) {
        answer.insert(QStringLiteral("code"), wrongCode);
        // Sends one wrong code fewer than the limit. With a limit of five, four go out here, and
        // the shared request below is the fifth, the one that must report too many attempts.
        for (int i = 1; i < standin::onetime::kMaxAttempts; ++i)
            QCOMPARE(admin->postNow(url(QStringLiteral("admin/dogrula")), answer).status, 400);
    } else if (fault == QStringLiteral("address")) {
        answer.insert(QStringLiteral("keyName"), QStringLiteral("baska@demo.club"));
    } else if (fault == QStringLiteral("user")) {
        staff = signedIn(kStaffEmail);
        caller = staff.get();
    }

    const HttpResult reply = caller->postNow(url(QStringLiteral("admin/dogrula")), answer);
    QCOMPARE(reply.status, 400);
    QCOMPARE(errorOf(reply), errorText);
    // adminID marks a verified user. After a refused answer neither of the two may carry it.
    QVERIFY(!userFields(kAdminId).contains(QStringLiteral("adminID")));
    QVERIFY(!userFields(kStaffId).contains(QStringLiteral("adminID")));

    // An expired or used-up request is gone even for the right code; after a single wrong
    // code, or one sent by the wrong user or for another address, the right one still works.
    answer.insert(QStringLiteral("code"), code);
    // Restores the right address after the "address" row, so that the last request is correct in
    // every part and only the state of the stored request decides.
    answer.insert(QStringLiteral("keyName"), address);
    const bool gone = fault == QStringLiteral("expired") || fault == QStringLiteral("exhausted");
    QCOMPARE(admin->postNow(url(QStringLiteral("admin/dogrula")), answer).status, gone ? 400 : 200);
}

void TestSessionRoutes::cancellingAVerificationNeedsAnAdministrator()
{
    // The verification itself is open to staff, so this user can ask for a code and confirm it
    // without being an administrator.
    auto staff = signedIn(kStaffEmail);
    const auto [uuid, code] = requestAdminCode(*staff, QStringLiteral("mehmet@ornek.com"));
    QCOMPARE(staff
                 ->postNow(url(QStringLiteral("admin/dogrula")),
                           {{QStringLiteral("uuid"), uuid},
                            {QStringLiteral("type"), QStringLiteral("email")},
                            {QStringLiteral("keyName"), QStringLiteral("mehmet@ornek.com")},
                            {QStringLiteral("code"), code}})
                 .status,
             200);
    // The permission editor reads the verification from the record it loads: it was once
    // written under another name, so a verified administrator never showed as verified.
    auto admin = signedIn(kAdminEmail);
    // Loads the record again on each call, so that the checks before and after the cancellation
    // see the current state.
    const auto editorRecord = [this, &admin] {
        return resultOf(admin->getNow(url(QStringLiteral("user/role/") + kStaffId)));
    };
    // A verified user's record carries its own objectId as adminID.
    QCOMPARE(editorRecord().value(QStringLiteral("adminID")).toString(), kStaffId);

    const QUrl cancel = url(QStringLiteral("admin/dogrulama-iptal"));
    // Asks for the strongest form, taking the administrator's right away, and must fail without
    // touching the flag.
    const HttpResult refused = staff->postNow(
        cancel, {{QStringLiteral("userId"), kAdminId}, {QStringLiteral("yetkiKaldir"), true}});
    QCOMPARE(refused.status, 403);
    QCOMPARE(userFields(kAdminId).value(QStringLiteral("isAdmin")).toBool(), true);

    // yetkiKaldir must be a real boolean; a word that means yes is refused and not read as true.
    QCOMPARE(admin
                 ->postNow(cancel, {{QStringLiteral("userId"), kStaffId},
                                    {QStringLiteral("yetkiKaldir"), QStringLiteral("evet")}})
                 .status,
             400);
    // Leaves yetkiKaldir out, so the 404 is about the target: a member has no verification to
    // cancel.
    QCOMPARE(admin->postNow(cancel, {{QStringLiteral("userId"), kMemberId}}).status, 404);
    // With false only the verification goes; the user's administrator flag is left to the last
    // call of this kind.
    QCOMPARE(admin
                 ->postNow(cancel, {{QStringLiteral("userId"), kStaffId},
                                    {QStringLiteral("yetkiKaldir"), false}})
                 .status,
             200);
    QVERIFY(!userFields(kStaffId).contains(QStringLiteral("adminID")));
    QVERIFY(!editorRecord().contains(QStringLiteral("adminID")));
    QCOMPARE(resultOf(staff->getNow(url(QStringLiteral("admin/dogrula-kontrol"))))
                 .value(QStringLiteral("status"))
                 .toInt(),
             0);

    // Taking the right away: the staff user made administrator, then demoted again.
    QVERIFY(standin().store().update(kDemo, QStringLiteral("_User"), kStaffId,
                                     {{QStringLiteral("isAdmin"), true}}));
    // The verification has been cancelled already, so this also shows that the call succeeds with
    // none left and that true clears the isAdmin flag.
    QCOMPARE(admin
                 ->postNow(cancel, {{QStringLiteral("userId"), kStaffId},
                                    {QStringLiteral("yetkiKaldir"), true}})
                 .status,
             200);
    QCOMPARE(userFields(kStaffId).value(QStringLiteral("isAdmin")).toBool(), false);

    // The verification steps belong to staff: a member's session is refused.
    StandinClient member;
    // signedIn() would give the staff user's session for any address but the administrator's, so
    // the member's session is created here.
    member.setSessionToken(standin().createSession(kDemo, kMemberId));
    QCOMPARE(member.getNow(url(QStringLiteral("admin/dogrula-kontrol"))).status, 403);
}

// ---------------------------------------------------------------------------------------------
// Password recovery

void TestSessionRoutes::passwordRecoveryEndToEnd_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("keyName");

    // Capitals and a trailing space, as typed by hand; both must be ignored when the account is
    // looked up.
    QTest::newRow("e-mail") << "email"
                            << "Personel@Demo.Club ";
    // The number starts with Turkey's country code, +90, and must still lead to the staff user's
    // record.
    QTest::newRow("phone as the client types it") << "gsm"
                                                  << "+905335550002";
}

void TestSessionRoutes::passwordRecoveryEndToEnd()
{
    QFETCH(QString, type);
    QFETCH(QString, keyName);

    const QString uuid = requestRecovery(type, keyName);
    QVERIFY(!uuid.isEmpty());
    const auto issued = standin().server().issuedCode(uuid);
    QVERIFY(issued);
    // One digit longer than the five-character code of the administrator verification, and listed
    // under its own purpose.
    QCOMPARE(issued->code.size(), 6);
    QCOMPARE(issued->purpose, QStringLiteral("password-recovery"));

    StandinClient client; // no session, no club: the recovery runs before any sign-in
    const QJsonObject codeAnswer{{QStringLiteral("uuid"), uuid},
                                 {QStringLiteral("code"), issued->code}};
    // The first of two steps: the code is exchanged for a token, and the token then allows one
    // change of password.
    const HttpResult verified =
        client.postNow(customUrl(QStringLiteral("sifremi-unuttum-dogrula")), codeAnswer);
    QCOMPARE(verified.status, 200);
    const QJsonObject result = resultOf(verified);
    const QString token = result.value(QStringLiteral("token")).toString();
    QVERIFY(token.size() >= 32);
    const QJsonArray accounts = result.value(QStringLiteral("hesaplar")).toArray();
    QCOMPARE(accounts.size(), 1);
    const QJsonObject account = accounts.first().toObject();
    QCOMPARE(account.value(QStringLiteral("accountNo")).toString(), kDemo);
    QCOMPARE(account.value(QStringLiteral("userId")).toString(), kStaffId);
    QCOMPARE(account.value(QStringLiteral("username")).toString(), kStaffEmail);
    QCOMPARE(account.value(QStringLiteral("nameSurname")).toString(),
             QStringLiteral("Mehmet Demir"));
    // With a single account the reply repeats its user and club at the top level, so the client
    // need not offer a choice.
    QCOMPARE(result.value(QStringLiteral("userId")).toString(), kStaffId);
    QCOMPARE(result.value(QStringLiteral("accountNo")).toString(), kDemo);

    // The code is spent by the verification.
    QCOMPARE(
        client.postNow(customUrl(QStringLiteral("sifremi-unuttum-dogrula")), codeAnswer).status,
        400);

    // The second step sends the token with the uuid of the request and the chosen account, and may
    // set a new user name along with the password. The space and the ş in the password must
    // survive the way to the hash.
    const QJsonObject newPassword{{QStringLiteral("token"), token},
                                  {QStringLiteral("accountNo"), kDemo},
                                  {QStringLiteral("userId"), kStaffId},
                                  {QStringLiteral("password"), QStringLiteral("Yeni Şifre 42")},
                                  {QStringLiteral("username"), QStringLiteral("mehmet.demir")},
                                  {QStringLiteral("uuid"), uuid}};
    const QUrl setUrl = customUrl(QStringLiteral("sifremi-unuttum-yeni-sifre"));
    QCOMPARE(client.postNow(setUrl, newPassword).status, 200);

    // The client then signs in with the new user name in the "email" key.
    QCOMPARE(signIn(QStringLiteral("mehmet.demir"), QStringLiteral("Yeni Şifre 42")).status, 200);
    QCOMPARE(signIn(kStaffEmail, kPassword).status, 401);

    // The token was single-use.
    QJsonObject replay = newPassword;
    // Another password than the first time, so that a replay which got through would show in the
    // sign-in below.
    replay.insert(QStringLiteral("password"), QStringLiteral("Saldirgan-1"));
    const HttpResult replayed = client.postNow(setUrl, replay);
    QCOMPARE(replayed.status, 400);
    QVERIFY(replayed.isRefusal());
    QCOMPARE(signIn(QStringLiteral("mehmet.demir"), QStringLiteral("Saldirgan-1")).status, 401);
}

void TestSessionRoutes::recoveryAnswersAlikeForUnknownAddresses()
{
    StandinClient client;
    const QUrl requestUrl = customUrl(QStringLiteral("sifremi-unuttum"));
    // Returns the whole reply, unlike requestRecovery(), because this test compares replies with
    // each other.
    const auto ask = [&](const QString &type, const QString &keyName) {
        return client.postNow(
            requestUrl, {{QStringLiteral("type"), type}, {QStringLiteral("keyName"), keyName}});
    };
    const HttpResult known = ask(QStringLiteral("email"), kAdminEmail);
    const HttpResult unknown = ask(QStringLiteral("email"), QStringLiteral("kimse@demo.club"));
    const HttpResult member = ask(QStringLiteral("email"), kMemberEmail);
    const HttpResult unknownPhone = ask(QStringLiteral("gsm"), QStringLiteral("+905009999999"));

    // The replies cannot be identical, since each has its own uuid. What is compared is what an
    // outsider could tell them apart by: the status, the keys, the expiry and the length of the
    // uuid.
    for (const HttpResult *reply : {&unknown, &member, &unknownPhone}) {
        QCOMPARE(reply->status, known.status);
        QCOMPARE(reply->json.keys(), known.json.keys());
        QCOMPARE(resultOf(*reply).keys(), resultOf(known).keys());
        QCOMPARE(resultOf(*reply).value(QStringLiteral("expiryDate")),
                 resultOf(known).value(QStringLiteral("expiryDate")));
        QCOMPARE(resultOf(*reply).value(QStringLiteral("uuid")).toString().size(),
                 resultOf(known).value(QStringLiteral("uuid")).toString().size());
    }
    // Only the known staff address got a code (members do not sign in to the panel).
    QCOMPARE(standin().server().issuedCodes().size(), 1);
    // The single code belongs to the request for the staff address, although the other three also
    // got a uuid.
    QCOMPARE(standin().server().issuedCodes().constFirst().uuid,
             resultOf(known).value(QStringLiteral("uuid")).toString());

    // A wrong code reads the same whether the address exists or not.
    const auto verify = [&](const HttpResult &request, const QString &code) {
        return client.postNow(
            customUrl(QStringLiteral("sifremi-unuttum-dogrula")),
            {{QStringLiteral("uuid"), resultOf(request).value(QStringLiteral("uuid"))},
             {QStringLiteral("code"), code}});
    };
    const QString knownCode = standin().server().issuedCodes().constFirst().code;
    // The same care as with the shorter codes: should the real code be 000000, the wrong one
    // becomes 111111.
    const QString wrongCode =
        knownCode == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    const HttpResult wrongKnown = verify(known, wrongCode);
    const HttpResult wrongUnknown = verify(unknown, wrongCode);
    QCOMPARE(wrongKnown.status, 400);
    QCOMPARE(wrongUnknown.status, wrongKnown.status);
    // The texts must match byte for byte, so that the message gives nothing away either.
    QCOMPARE(wrongUnknown.body, wrongKnown.body);

    // A blank address may be answered differently, because that depends on the input alone and not
    // on who has an account.
    const HttpResult empty = ask(QStringLiteral("email"), QStringLiteral("  "));
    QCOMPARE(empty.status, 400);
    QVERIFY(empty.isRefusal());
}

void TestSessionRoutes::recoveryRefusals_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("status");
    // Whether the correct request still goes through after the faulty one. It does unless the
    // token has expired or the attempts are used up.
    QTest::addColumn<bool>("tokenStillWorks");

    QTest::newRow("wrong token") << "token" << 400 << true;
    QTest::newRow("token for another user") << "user" << 400 << true;
    QTest::newRow("token for another club") << "club" << 400 << true;
    QTest::newRow("expired token") << "expired" << 400 << false;
    QTest::newRow("five wrong tokens use the request up") << "exhausted" << 400 << false;
    // The token survives a refused name, so the user can pick another one without asking for a new
    // code.
    QTest::newRow("user name of another user") << "taken" << 409 << true;
    QTest::newRow("user name too short") << "short" << 400 << true;
}

void TestSessionRoutes::recoveryRefusals()
{
    QFETCH(QString, fault);
    QFETCH(int, status);
    QFETCH(bool, tokenStillWorks);

    // Runs the real first step, so that each fault below meets a token the server has just issued.
    const QString uuid = requestRecovery(QStringLiteral("email"), kStaffEmail);
    const auto issued = standin().server().issuedCode(uuid);
    QVERIFY(issued);
    StandinClient client;
    const QString token =
        resultOf(client.postNow(
                     customUrl(QStringLiteral("sifremi-unuttum-dogrula")),
                     {{QStringLiteral("uuid"), uuid}, {QStringLiteral("code"), issued->code}}))
            .value(QStringLiteral("token"))
            .toString();
    QVERIFY(!token.isEmpty());

    const QJsonObject valid{{QStringLiteral("token"), token},
                            {QStringLiteral("accountNo"), kDemo},
                            {QStringLiteral("userId"), kStaffId},
                            {QStringLiteral("password"), QStringLiteral("Yeni-Sifre-7")},
                            {QStringLiteral("username"), QStringLiteral("mehmet.demir")},
                            {QStringLiteral("uuid"), uuid}};
    QJsonObject body = valid;
    // Changes the last character only, so the length stays right: a token ending in 0 gets a 1,
    // and any other ending becomes 0. The result therefore differs from the real one in each case.
    const QString wrongToken =
        token.chopped(1) + (token.endsWith(u'0') ? QStringLiteral("1") : QStringLiteral("0"));
    if (fault == QStringLiteral("token")) {
        body.insert(QStringLiteral("token"), wrongToken);
    } else if (fault == QStringLiteral("user")) {
        body.insert(QStringLiteral("userId"), kAdminId);
    } else if (fault == QStringLiteral("club")) {
        body.insert(QStringLiteral("accountNo"), QStringLiteral("200300"));
    } else if (fault == QStringLiteral("expired")) {
        // A recovery request is stored under the global tenant and not under the club, because it
        // starts before any club is known. The token has its own expiry field, apart from the one
        // for the code.
        QVERIFY(standin().store().update(
            standin::tenantindex::kGlobalTenant, standin::onetime::kClassName, uuid,
            {{QStringLiteral("tokenExpiresAt"),
              QDateTime::currentDateTimeUtc().addSecs(-1).toString(Qt::ISODateWithMs)}}));
    } else if (fault == QStringLiteral("exhausted")) {
        body.insert(QStringLiteral("token"), wrongToken);
        // As with the codes, this uses up one attempt fewer than the limit, and the request after
        // the branches is the last one.
        for (int i = 1; i < standin::onetime::kMaxAttempts; ++i)
            QCOMPARE(client.postNow(customUrl(QStringLiteral("sifremi-unuttum-yeni-sifre")), body)
                         .status,
                     400);
    } else if (fault == QStringLiteral("taken")) {
        body.insert(QStringLiteral("username"), kAdminEmail);
    } else if (fault == QStringLiteral("short")) {
        // Five characters as sent but three once trimmed, so the length has to be measured after
        // trimming.
        body.insert(QStringLiteral("username"), QStringLiteral(" abc "));
    }

    // Both users are remembered, because the "user" row aims the staff user's token at the
    // administrator.
    const QJsonObject staffBefore = userFields(kStaffId);
    const QJsonObject adminBefore = userFields(kAdminId);
    const QUrl setUrl = customUrl(QStringLiteral("sifremi-unuttum-yeni-sifre"));
    const HttpResult reply = client.postNow(setUrl, body);
    QCOMPARE(reply.status, status);
    QVERIFY(reply.isRefusal());
    QCOMPARE(userFields(kStaffId), staffBefore);
    QCOMPARE(userFields(kAdminId), adminBefore);

    // The untouched request, sent after the faulty one, shows whether the token was spent by the
    // refusal.
    QCOMPARE(client.postNow(setUrl, valid).status, tokenStillWorks ? 200 : 400);
}

void TestSessionRoutes::recoveryListsEveryClubOfTheAddress()
{
    // The same person works at a second club under the same address.
    const QString other = QStringLiteral("200300");
    standin::RecordStore &store = standin().store();
    // The club's record uses the account number as its objectId, like the clubs that the seeder
    // creates.
    store.create(other, QStringLiteral("_Tenant"),
                 {{QStringLiteral("accountNo"), other},
                  {QStringLiteral("name"), QStringLiteral("Diğer Kulüp")}},
                 other);
    // The club is created straight through the store, so it has to be entered in the tenant index
    // by hand.
    standin::tenantindex::add(store, other);
    // Shares the e-mail address with the demo club's staff user but has another user name. isStaff
    // is needed because members get no recovery code. The record has no password yet; the recovery
    // below gives it its first.
    store.create(other, QStringLiteral("_User"),
                 {{QStringLiteral("username"), QStringLiteral("mehmet.ikinci")},
                  {QStringLiteral("email"), kStaffEmail},
                  {QStringLiteral("nameSurname"), QStringLiteral("Mehmet Demir")},
                  {QStringLiteral("isStaff"), true}},
                 QStringLiteral("otherStaff"));

    // One request and one code stand for the accounts in both clubs.
    const QString uuid = requestRecovery(QStringLiteral("email"), kStaffEmail);
    const auto issued = standin().server().issuedCode(uuid);
    QVERIFY(issued);
    StandinClient client;
    const QJsonObject result = resultOf(
        client.postNow(customUrl(QStringLiteral("sifremi-unuttum-dogrula")),
                       {{QStringLiteral("uuid"), uuid}, {QStringLiteral("code"), issued->code}}));
    QStringList clubs;
    for (const QJsonValue &account : result.value(QStringLiteral("hesaplar")).toArray())
        clubs.append(account.toObject().value(QStringLiteral("accountNo")).toString());
    // Sorted, because the order of the accounts in the reply is not part of what is tested.
    clubs.sort();
    QCOMPARE(clubs, (QStringList{kDemo, other}));
    // With a choice to make, no account stands at the top.
    QVERIFY(!result.contains(QStringLiteral("userId")));

    // The token opens the chosen one of its accounts only.
    QCOMPARE(client
                 .postNow(customUrl(QStringLiteral("sifremi-unuttum-yeni-sifre")),
                          {{QStringLiteral("token"), result.value(QStringLiteral("token"))},
                           {QStringLiteral("accountNo"), other},
                           {QStringLiteral("userId"), QStringLiteral("otherStaff")},
                           {QStringLiteral("password"), QStringLiteral("Ikinci-Kulup-1")},
                           {QStringLiteral("username"), QStringLiteral("mehmet.ikinci")},
                           {QStringLiteral("uuid"), uuid}})
                 .status,
             200);
    QCOMPARE(
        signIn(QStringLiteral("mehmet.ikinci"), QStringLiteral("Ikinci-Kulup-1"), other).status,
        200);
    // The account in the demo club keeps its old password: the reset applied to the chosen account
    // and not to the address as a whole.
    QCOMPARE(signIn(kStaffEmail, kPassword).status, 200);
}

// ---------------------------------------------------------------------------------------------
// Server functions

void TestSessionRoutes::serverFunctions_data()
{
    QTest::addColumn<QString>("name");
    // Not a token but a mark: any text asks the test to open a staff session, and an empty one
    // means no session.
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("tenant");
    QTest::addColumn<int>("status");

    QTest::newRow("ping") << "ping"
                          << "staff" << kDemo << 200;
    // A function that exists and reports an error is a 400, apart from the 404 for a name that is
    // not known.
    QTest::newRow("function that refuses") << "fail"
                                           << "staff" << kDemo << 400;
    QTest::newRow("unknown function") << "yokBoyle"
                                      << "staff" << kDemo << 404;
    QTest::newRow("no session") << "ping"
                                << "" << kDemo << 401;
    // The session is valid and the path names the right club; the header alone is off, and that is
    // enough for a 403.
    QTest::newRow("tenant header of another club") << "ping"
                                                   << "staff"
                                                   << "200300" << 403;
}

void TestSessionRoutes::serverFunctions()
{
    QFETCH(QString, name);
    QFETCH(QString, token);
    QFETCH(QString, tenant);
    QFETCH(int, status);

    // Opened here and not in the table, because the server does not exist yet when the rows are
    // built.
    const QString session = token.isEmpty() ? QString() : standin().createSession(kDemo, kStaffId);
    const HttpResult reply = QCoro::waitFor(
        sendFunctionCall(url(QStringLiteral("rest-functions/v2/") + name), session, tenant,
                         {{QStringLiteral("makineId"), QStringLiteral("M1")}}));

    QCOMPARE(reply.status, status);
    if (status == 200) {
        QCOMPARE(reply.json.value(QStringLiteral("success")), true);
        QCOMPARE(resultOf(reply).value(QStringLiteral("pong")), true);
    } else {
        // Refusals share one shape, whether they come from the function itself or from the checks
        // before it.
        QVERIFY2(reply.isRefusal(), reply.body.constData());
    }
}

// ---------------------------------------------------------------------------------------------
// Backup instance, logs

void TestSessionRoutes::backupInstanceSharesSessionsAndCodes()
{
    // A second server on the primary's database file with a port of its own. What the two know of
    // each other passes through that file.
    standin::StandinServer::Options options;
    options.dataPath = standin().databasePath();
    options.seedDir = StandinFixture::seedDir();
    options.testControl = true;
    standin::StandinServer backup(options);
    // start() gives 0 on failure. The port is known only after it, and the lambda below reads it
    // on each call.
    QVERIFY2(backup.start() != 0, qPrintable(backup.errorString()));
    // url() leads to the primary, so addresses on the backup are put together here.
    const auto backupUrl = [&](const QString &path) {
        return onPort(backup.port(), QStringLiteral("/api/") + kDemo + u'/' + path);
    };

    // Signed in on the primary, confirmed and signed out on the backup.
    StandinClient client;
    client.setSessionToken(loginToken(kAdminEmail));
    QCOMPARE(client.getNow(backupUrl(QStringLiteral("session/become"))).status, 200);

    // A code asked for on the primary is checked on the backup.
    const auto [uuid, code] = requestAdminCode(client, QStringLiteral("admin@demo.club"));
    QVERIFY(!code.isEmpty());
    QCOMPARE(client
                 .postNow(backupUrl(QStringLiteral("admin/dogrula")),
                          {{QStringLiteral("uuid"), uuid},
                           {QStringLiteral("type"), QStringLiteral("email")},
                           {QStringLiteral("keyName"), QStringLiteral("admin@demo.club")},
                           {QStringLiteral("code"), code}})
                 .status,
             200);

    QCOMPARE(client.postNow(backupUrl(QStringLiteral("session/logout")), {}).status, 200);
    // Signed out on the backup, the token is dead on the primary at once, so neither server may go
    // on using a session it has seen before without asking the database.
    QCOMPARE(client.getNow(url(QStringLiteral("session/become"))).status, 401);

    // And the other way round: a sign-in on the backup is valid on the primary.
    StandinClient onBackup;
    // Sent without the "panel" key that signIn() adds; the sign-in works without it.
    const HttpResult backupLogin = onBackup.postNow(
        backupUrl(QStringLiteral("session/login")),
        {{QStringLiteral("email"), kStaffEmail}, {QStringLiteral("password"), kPassword}});
    QCOMPARE(backupLogin.status, 200);
    onBackup.setSessionToken(resultOf(backupLogin).value(QStringLiteral("token")).toString());
    QCOMPARE(onBackup.getNow(url(QStringLiteral("session/become"))).status, 200);
}

void TestSessionRoutes::logsHoldNoSecrets()
{
    // Starts before the first request, so that the lines written during the sign-in are captured
    // too.
    LogCapture capture;
    const QString newPassword = QStringLiteral("Cok-Gizli-Yeni-99");

    const HttpResult signedInReply = signIn(kAdminEmail, kPassword);
    const QString token = resultOf(signedInReply).value(QStringLiteral("token")).toString();
    QVERIFY(!token.isEmpty());
    // A mistyped password is kept out of the logs as well, since it is often close to the real
    // one.
    QCOMPARE(signIn(kAdminEmail, QStringLiteral("Yanlis-Sifre-55")).status, 401);
    StandinClient client;
    client.setSessionToken(token);
    QCOMPARE(client.getNow(url(QStringLiteral("session/become"))).status, 200);
    const auto [adminUuid, adminCode] = requestAdminCode(client, QStringLiteral("ayse@ornek.com"));
    // Server functions carry the session token in headers of their own, a further way for it to
    // reach a log.
    QCOMPARE(QCoro::waitFor(
                 sendFunctionCall(url(QStringLiteral("rest-functions/v2/ping")), token, kDemo, {}))
                 .status,
             200);

    const QString uuid = requestRecovery(QStringLiteral("email"), kStaffEmail);
    const QString code = standin().server().issuedCode(uuid)->code;
    StandinClient anonymous;
    const QString resetToken =
        resultOf(
            anonymous.postNow(customUrl(QStringLiteral("sifremi-unuttum-dogrula")),
                              {{QStringLiteral("uuid"), uuid}, {QStringLiteral("code"), code}}))
            .value(QStringLiteral("token"))
            .toString();
    QVERIFY(!resetToken.isEmpty());
    QCOMPARE(anonymous
                 .postNow(customUrl(QStringLiteral("sifremi-unuttum-yeni-sifre")),
                          {{QStringLiteral("token"), resetToken},
                           {QStringLiteral("accountNo"), kDemo},
                           {QStringLiteral("userId"), kStaffId},
                           {QStringLiteral("password"), newPassword},
                           {QStringLiteral("username"), QStringLiteral("mehmet.demir")},
                           {QStringLiteral("uuid"), uuid}})
                 .status,
             200);
    QCOMPARE(client.postNow(url(QStringLiteral("session/logout")), {}).status, 200);

    StandinClient control;
    // The server's own request log, read through the control route, is checked beside the lines
    // that the process printed.
    const HttpResult log = control.getNow(standin().controlUrl(QStringLiteral("log")));
    QCOMPARE(log.status, 200);
    const QJsonArray entries = log.json.value(QStringLiteral("results")).toArray();
    // An empty log would pass the search below without proving anything. The next check makes sure
    // that the most delicate request was recorded.
    QVERIFY(!entries.isEmpty());
    QVERIFY(log.body.contains("/custom/sifremi-unuttum-yeni-sifre"));

    const QString logged = capture.lines().join(u'\n');
    // Besides passwords, tokens and codes the list holds two e-mail addresses and the name of the
    // hashing scheme, so a stored hash that names its scheme would be caught too.
    for (const QString &secret :
         {token, kPassword, QStringLiteral("Yanlis-Sifre-55"), newPassword, adminCode, code,
          resetToken, kStaffEmail, QStringLiteral("ayse@ornek.com"), QStringLiteral("pbkdf2")}) {
        QVERIFY2(!log.body.contains(secret.toUtf8()), qPrintable(secret));
        QVERIFY2(!logged.contains(secret), qPrintable(secret));
    }
}

// Without test mode the recovery code was printed to the log, so that anyone reading it could
// reset any password: now no code is shown anywhere, and none is kept.
void TestSessionRoutes::plainModePrintsNoCodes()
{
    // A separate server in plain mode with its own database, because the one from init() runs with
    // test control. It seeds itself on start, which makes this test slower than most.
    StandinFixture demo(StandinFixture::Mode::Plain);
    QVERIFY2(demo.start(), qPrintable(demo.errorString()));
    LogCapture capture;

    StandinClient client;
    const HttpResult reply =
        client.postNow(onPort(demo.port(), QStringLiteral("/custom/sifremi-unuttum")),
                       {{QStringLiteral("type"), QStringLiteral("email")},
                        {QStringLiteral("keyName"), kStaffEmail}});
    QCOMPARE(reply.status, 200);
    const QString uuid = resultOf(reply).value(QStringLiteral("uuid")).toString();

    // The word boundaries match a run of exactly six digits, the length of a recovery code, and
    // skip longer numbers such as 1234567.
    static const QRegularExpression sixDigits(QStringLiteral("\\b\\d{6}\\b"));
    for (const QString &line : capture.lines())
        QVERIFY2(!sixDigits.match(line).hasMatch(), qPrintable(line));
    QCOMPARE(capture.lines().filter(uuid).size(), 1); // says that no code was sent
    // The code is not kept in memory either, so the server object has nothing to hand out.
    QVERIFY(demo.server().issuedCodes().isEmpty());
}

// The executable's "--test-control" prints each code for the person at the console; the
// address stays out of the line.
void TestSessionRoutes::testControlPrintsCodesWhenAsked()
{
    StandinFixture demo;
    // Set before start(), since the options have to be in place when the server comes up.
    demo.configure([](standin::StandinServer::Options &options) { options.printCodes = true; });
    QVERIFY2(demo.start(), qPrintable(demo.errorString()));
    LogCapture capture;

    StandinClient client;
    const HttpResult reply =
        client.postNow(onPort(demo.port(), QStringLiteral("/custom/sifremi-unuttum")),
                       {{QStringLiteral("type"), QStringLiteral("email")},
                        {QStringLiteral("keyName"), kStaffEmail}});
    QCOMPARE(reply.status, 200);
    const QString uuid = resultOf(reply).value(QStringLiteral("uuid")).toString();
    // The uuid picks out the line for this request, and there must be exactly one.
    const QStringList lines = capture.lines().filter(uuid);
    QCOMPARE(lines.size(), 1);
    // The printed code must be the one the server holds for this uuid, so that the person at the
    // console can use it.
    QVERIFY2(lines.first().contains(demo.server().issuedCode(uuid)->code),
             qPrintable(lines.first()));
    QVERIFY(!lines.first().contains(kStaffEmail));
}

// Runs the tests under a QCoreApplication: the network calls and QCoro::waitFor() need its event
// loop, but no display is required.
QTEST_GUILESS_MAIN(TestSessionRoutes)
#include "tst_session_routes.moc"
