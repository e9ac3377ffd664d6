// The stand-in server as the client sees it: over loopback HTTP, with real sessions and the
// seeded demo club.

#include "standin/password.h"
#include "standin/standin_server.h"
#include "support/log_capture.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonDocument>
#include <QTest>
#include <QUrlQuery>

using namespace testsupport;

namespace {

// Drives one server, started once for the whole class, through real HTTP requests and, beside
// them, through its record store and its C++ control calls. The class set-up adds a second club
// and makes three sessions; tests then use these tokens directly or pick them by a short key.
// Before each test the test control is reset, so injected faults and logged requests do not leak
// into the next one. Stored records do stay, so a test that writes uses a class of its own,
// removes its record or works on its own database. Two tests start a fixture of their own, as they
// need another mode or a restart.
const QString kOtherAccountNo = QStringLiteral("200300");

// A missing level reads as an empty object, so an answer without a token gives an empty string and
// no failure. The test of the plain mode relies on this to show that a refusal hands out no token.
QString resultToken(const HttpResult &result)
{
    return result.json.value(QStringLiteral("result"))
        .toObject()
        .value(QStringLiteral("sessionToken"))
        .toString();
}

} // namespace

class TestStandin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void healthAnswersWithoutSession();
    void tenantRouteRefusals_data();
    void tenantRouteRefusals();
    void validSessionReadsRecordsInTheEnvelope();
    void recordsOfAnotherTenantStayHidden();
    void seedStoresOnlySaltedPasswordHashes();
    void storeUpdatesMergeAndRemovesDelete();
    void storeListsRecordsOfOneMomentInStoringOrder();

    void injectedFaults_data();
    void injectedFaults();
    void injectionRunsOutAfterItsTimes();
    void injectedDelayHoldsOnlyThatAnswer();
    void controlRoutesDriveTheServer();
    void requestLogCarriesNoSecrets();
    void controlRoutesAbsentWithoutTestMode();

    void seedIsIdempotentAcrossRestart();
    void twoInstancesShareOneDatabase();

private:
    QString tokenFor(const QString &key) const;

    StandinFixture m_standin;
    QString m_adminToken;
    QString m_otherTenantToken;
    QString m_expiredToken;
};

// A failure in here makes Qt Test skip all the tests, so they can take the server, the second club
// and the tokens for granted.
void TestStandin::initTestCase()
{
    QVERIFY2(m_standin.start(), qPrintable(m_standin.errorString()));

    // A second club, to show that one club's session opens nothing of another's.
    m_standin.store().create(kOtherAccountNo, QStringLiteral("_Tenant"),
                             {{QStringLiteral("accountNo"), kOtherAccountNo},
                              {QStringLiteral("name"), QStringLiteral("Diğer Kulüp")}},
                             kOtherAccountNo);
    // The fixed id lets the isolation test ask for exactly this record and search a whole answer
    // for it.
    m_standin.store().create(kOtherAccountNo, QStringLiteral("Sube"),
                             {{QStringLiteral("name"), QStringLiteral("Başka Kulübün Şubesi")}},
                             QStringLiteral("subeBaska1"));

    m_adminToken = m_standin.createAdminSession();
    // A valid session of the wrong club: the refusal table expects 403 for it, where an unknown
    // token gets 401.
    m_otherTenantToken = m_standin.createSession(kOtherAccountNo, QStringLiteral("someone001"));
    // The negative lifetime makes a session that is already over when it is stored, so no test has
    // to wait for one to expire.
    m_expiredToken =
        m_standin.createSession(StandinFixture::kDemoAccountNo, StandinFixture::kAdminUserId, -60);
}

// Runs before every test and every data row. It matters for rows whose fault never matches the
// request: such a fault is not used up and would otherwise hit a later test. It also empties the
// request log, so tests can compare exact entry counts. The sessions made in initTestCase survive
// it.
void TestStandin::init()
{
    m_standin.server().resetTestControl();
}

// Turns the keys of the refusal table into tokens. An empty key gives an empty token, the caller
// without a session; a misspelt key does the same, so a new key must be added here before a row
// uses it.
QString TestStandin::tokenFor(const QString &key) const
{
    if (key == QStringLiteral("admin"))
        return m_adminToken;
    if (key == QStringLiteral("other"))
        return m_otherTenantToken;
    if (key == QStringLiteral("expired"))
        return m_expiredToken;
    if (key == QStringLiteral("bogus"))
        return QStringLiteral("r:00000000000000000000000000000000");
    return {};
}

// The client gets no token, and the path lies outside the "/api/<account>" prefix where a session
// is demanded.
void TestStandin::healthAnswersWithoutSession()
{
    StandinClient client;
    QUrl url = m_standin.baseUrl();
    url.setPath(QStringLiteral("/health"));
    const HttpResult result = client.getNow(url);

    QCOMPARE(result.status, 200);
    QCOMPARE(result.json.value(QStringLiteral("success")), true);
}

// The rows also fix the order of the checks. The session comes first (401), then its match with
// the club in the URL and in the header (403), and only then the route, method and class. That is
// why "nothing/here" is 401 without a token and 404 with a valid one.
void TestStandin::tenantRouteRefusals_data()
{
    QTest::addColumn<QByteArray>("verb");
    // Holds a key for tokenFor, not the token itself.
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("tenantHeader");
    QTest::addColumn<QString>("accountNo");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");

    const QString demo = StandinFixture::kDemoAccountNo;
    const QString sube = QStringLiteral("records/Sube");
    QTest::newRow("no token") << QByteArray("GET") << ""
                              << "" << demo << sube << 401;
    QTest::newRow("unknown token") << QByteArray("GET") << "bogus"
                                   << "" << demo << sube << 401;
    QTest::newRow("expired session") << QByteArray("GET") << "expired"
                                     << "" << demo << sube << 401;
    QTest::newRow("session of another club") << QByteArray("GET") << "other"
                                             << "" << demo << sube << 403;
    // The row above from the other side: there the session is foreign to the URL, here the URL is
    // foreign to the session.
    QTest::newRow("demo session on another club's URL") << QByteArray("GET") << "admin"
                                                        << "" << kOtherAccountNo << sube << 403;
    // Session and URL agree here, so the header alone causes the 403.
    QTest::newRow("tenant header differs from URL")
        << QByteArray("GET") << "admin" << kOtherAccountNo << demo << sube << 403;
    // A caller without a session of a club cannot tell whether it exists.
    QTest::newRow("unknown club") << QByteArray("GET") << "admin"
                                  << ""
                                  << "999999" << sube << 403;
    // The same 401 as for the demo club without a token, so this answer does not tell either
    // whether the club exists.
    QTest::newRow("unknown club without token") << QByteArray("GET") << ""
                                                << ""
                                                << "999999" << sube << 401;
    QTest::newRow("unknown route without token") << QByteArray("GET") << ""
                                                 << "" << demo << "nothing/here" << 401;
    QTest::newRow("unknown route with valid session") << QByteArray("GET") << "admin"
                                                      << "" << demo << "nothing/here" << 404;
    // The path is the one that GET reads, so the answer is 405 for the method and not 404 for the
    // route.
    QTest::newRow("wrong method") << QByteArray("DELETE") << "admin"
                                  << "" << demo << sube << 405;
    // Even the club's own admin session is refused here; the user records are there, as the seed
    // test reads them straight from the store.
    QTest::newRow("server-only class") << QByteArray("GET") << "admin"
                                       << "" << demo << "records/_User" << 403;
    QTest::newRow("sessions are not records") << QByteArray("GET") << "admin"
                                              << "" << demo << "records/_Session" << 403;
    // The quote makes the name malformed, which is 400; the two rows above have well-formed names
    // that are closed, which is 403.
    QTest::newRow("class name that is not a name") << QByteArray("GET") << "admin"
                                                   << "" << demo << "records/Sube'--" << 400;
}

void TestStandin::tenantRouteRefusals()
{
    QFETCH(QByteArray, verb);
    QFETCH(QString, token);
    QFETCH(QString, tenantHeader);
    QFETCH(QString, accountNo);
    QFETCH(QString, path);
    QFETCH(int, status);

    // A new client for each row, so no token or header of an earlier row is sent again.
    StandinClient client;
    client.setSessionToken(tokenFor(token));
    client.setTenantHeader(tenantHeader);
    // The verb comes from the row, so the general send is used; waitFor runs an event loop until
    // its task has finished.
    const HttpResult result =
        QCoro::waitFor(client.send(verb, m_standin.tenantUrl(path, accountNo)));

    QCOMPARE(result.status, status);
    QVERIFY2(result.isRefusal(), result.body.constData());
    // QJsonObject returns its keys sorted, so the expected list must be in alphabetical order.
    // Comparing the whole list also rejects any extra field in a refusal.
    QCOMPARE(result.json.keys(), (QStringList{QStringLiteral("error"), QStringLiteral("success")}));
}

void TestStandin::validSessionReadsRecordsInTheEnvelope()
{
    StandinClient client;
    client.setSessionToken(m_adminToken);
    // The header is allowed when it names the same club as the URL; the refusal table has the case
    // where it does not.
    client.setTenantHeader(StandinFixture::kDemoAccountNo);

    const HttpResult list = client.getNow(m_standin.tenantUrl(QStringLiteral("records/Sube")));
    QCOMPARE(list.status, 200);
    QCOMPARE(list.json.value(QStringLiteral("success")), true);
    const QJsonArray branches = list.json.value(QStringLiteral("results")).toArray();
    // The database holds four branches at this point, three seeded ones and the one of the second
    // club, so the count also shows that the list is limited to one club.
    QCOMPARE(branches.size(), 3);
    for (const QJsonValue &branch : branches) {
        const QJsonObject record = branch.toObject();
        QCOMPARE(record.value(QStringLiteral("__className")).toString(), QStringLiteral("Sube"));
        // Generated ids have ten characters as well, and the fixed ids used in these tests keep to
        // that length.
        QCOMPARE(record.value(QStringLiteral("objectId")).toString().size(), 10);
        QVERIFY(QDateTime::fromString(record.value(QStringLiteral("createdAt")).toString(),
                                      Qt::ISODateWithMs)
                    .isValid());
        QVERIFY(!record.value(QStringLiteral("name")).toString().isEmpty());
    }

    const HttpResult one =
        client.getNow(m_standin.tenantUrl(QStringLiteral("records/Urun/urunPrtBar")));
    QCOMPARE(one.status, 200);
    // A single record comes under "result", a list under "results".
    const QJsonObject product = one.json.value(QStringLiteral("result")).toObject();
    QCOMPARE(product.value(QStringLiteral("__className")).toString(), QStringLiteral("Urun"));
    QCOMPARE(product.value(QStringLiteral("name")).toString(), QStringLiteral("Protein Bar"));
    QCOMPARE(product.value(QStringLiteral("price")).toDouble(), 85.5);

    QUrl paged = m_standin.tenantUrl(QStringLiteral("records/Paket"));
    // Two rows after skipping one means that the seed must hold at least three packages. Only the
    // size of the page is checked, not which rows it has.
    paged.setQuery(QStringLiteral("limit=2&skip=1"));
    const HttpResult page = client.getNow(paged);
    QCOMPARE(page.status, 200);
    QCOMPARE(page.json.value(QStringLiteral("results")).toArray().size(), 2);

    // The id has the usual ten characters, so the 404 is about a record that does not exist and
    // not about the form of the id.
    const HttpResult missing =
        client.getNow(m_standin.tenantUrl(QStringLiteral("records/Urun/yok0000000")));
    QCOMPARE(missing.status, 404);
    QVERIFY(missing.isRefusal());
}

void TestStandin::recordsOfAnotherTenantStayHidden()
{
    StandinClient client;
    client.setSessionToken(m_adminToken);

    const HttpResult list = client.getNow(m_standin.tenantUrl(QStringLiteral("records/Sube")));
    // Without this check a refused request would pass the next line too, as its body does not hold
    // the id either.
    QCOMPARE(list.status, 200);
    // Searching the whole serialised answer finds the id in whatever field it might turn up.
    QVERIFY(!QJsonDocument(list.json).toJson().contains("subeBaska1"));

    const HttpResult foreign =
        client.getNow(m_standin.tenantUrl(QStringLiteral("records/Sube/subeBaska1")));
    // The record exists, but in the other club. The answer is the 404 of a missing id and not 403,
    // so it does not reveal that the id is in use.
    QCOMPARE(foreign.status, 404);
}

void TestStandin::seedStoresOnlySaltedPasswordHashes()
{
    const auto admin = m_standin.store().get(StandinFixture::kDemoAccountNo,
                                             QStringLiteral("_User"), StandinFixture::kAdminUserId);
    const auto staff = m_standin.store().get(StandinFixture::kDemoAccountNo,
                                             QStringLiteral("_User"), StandinFixture::kStaffUserId);
    // Both lookups return optionals that are dereferenced below, so an absent user has to end the
    // test here.
    QVERIFY(admin && staff);
    QCOMPARE(admin->fields.value(QStringLiteral("email")).toString(), StandinFixture::kAdminEmail);
    QCOMPARE(staff->fields.value(QStringLiteral("email")).toString(), StandinFixture::kStaffEmail);

    for (const standin::Record &user : {*admin, *staff}) {
        QVERIFY(!user.fields.contains(QStringLiteral("password")));
        // The hash is read from the fields of the stored record; toJson leaves it out, as the last
        // check of the loop shows.
        const QString stored = user.fields.value(QStringLiteral("passwordHash")).toString();
        QVERIFY(stored.startsWith(QStringLiteral("pbkdf2-sha256$")));
        QVERIFY(!stored.contains(StandinFixture::kDemoPassword));
        QVERIFY(standin::password::verify(StandinFixture::kDemoPassword, stored));
        // Without a wrong password, a verify that accepts everything would pass the line above.
        QVERIFY(!standin::password::verify(QStringLiteral("demo1234!"), stored));
        QVERIFY(!user.toJson().contains(QStringLiteral("passwordHash")));
    }
    // Same password, different salt: equal hashes would reveal equal passwords.
    QVERIFY(admin->fields.value(QStringLiteral("passwordHash")) !=
            staff->fields.value(QStringLiteral("passwordHash")));
    // The prefix is right but the last two parts are empty. Such a value must be refused and must
    // not count as a match for any password.
    QVERIFY(!standin::password::verify(StandinFixture::kDemoPassword,
                                       QStringLiteral("pbkdf2-sha256$1$$")));
}

void TestStandin::storeUpdatesMergeAndRemovesDelete()
{
    standin::RecordStore &store = m_standin.store();
    const QString tenant = StandinFixture::kDemoAccountNo;
    const QString className = QStringLiteral("DenemeKaydi");
    // No id is passed, so the store makes one. The class name given among the fields is dropped: a
    // record's class comes from the create call, and toJson adds it from there, as the check after
    // the reread shows.
    const standin::Record created =
        store.create(tenant, className,
                     {{QStringLiteral("name"), QStringLiteral("Önce")},
                      {QStringLiteral("note"), QStringLiteral("silinecek")},
                      {QStringLiteral("isActive"), true},
                      {QStringLiteral("__className"), QStringLiteral("Sahte")}});
    QCOMPARE(created.objectId.size(), 10);
    QVERIFY(!created.fields.contains(QStringLiteral("__className")));
    // A second record that the filter on isActive has to leave out; without it, a filter that does
    // nothing would pass.
    store.create(
        tenant, className,
        {{QStringLiteral("name"), QStringLiteral("Pasif")}, {QStringLiteral("isActive"), false}});

    // An update merges: "name" is replaced, "note" is removed because its value is null, and
    // "isActive", which is not mentioned, stays true.
    const auto updated = store.update(tenant, className, created.objectId,
                                      {{QStringLiteral("name"), QStringLiteral("Sonra")},
                                       {QStringLiteral("note"), QJsonValue::Null}});
    QVERIFY(updated);
    QCOMPARE(updated->fields.value(QStringLiteral("name")).toString(), QStringLiteral("Sonra"));
    QVERIFY(!updated->fields.contains(QStringLiteral("note")));
    QCOMPARE(updated->fields.value(QStringLiteral("isActive")), true);
    QCOMPARE(updated->createdAt, created.createdAt);
    // Not strictly greater, as both writes can fall within the same millisecond.
    QVERIFY(updated->updatedAt >= created.updatedAt);

    // The record returned by update could differ from what was stored, so it is read again and
    // compared field by field.
    const auto reread = store.get(tenant, className, created.objectId);
    QVERIFY(reread);
    QCOMPARE(reread->fields, updated->fields);
    QCOMPARE(reread->toJson().value(QStringLiteral("__className")).toString(), className);

    standin::ListQuery active;
    active.equals = {{QStringLiteral("isActive"), true}};
    const auto activeOnes = store.list(tenant, className, active);
    QCOMPARE(activeOnes.size(), 1);
    QCOMPARE(activeOnes.first().objectId, created.objectId);
    standin::ListQuery byName;
    byName.equals = {{QStringLiteral("name"), QStringLiteral("Pasif")}};
    QCOMPARE(store.list(tenant, className, byName).size(), 1);
    // The same class name in another club is a separate, empty set.
    QCOMPARE(store.list(kOtherAccountNo, className).size(), 0);

    // Updating an unknown id returns nothing and does not create the record.
    QVERIFY(!store.update(tenant, className, QStringLiteral("yok0000000"), {}));
    QVERIFY(store.remove(tenant, className, created.objectId));
    QVERIFY(!store.get(tenant, className, created.objectId));
    // The result of remove says whether there was a record to delete, so the second call returns
    // false.
    QVERIFY(!store.remove(tenant, className, created.objectId));
}

// Seeded lookup lists (muscle groups, categories) are stored within one millisecond; ordered by
// their random ids after the moment, they came back shuffled on every fresh demo database.
void TestStandin::storeListsRecordsOfOneMomentInStoringOrder()
{
    standin::RecordStore &store = m_standin.store();
    const QString tenant = StandinFixture::kDemoAccountNo;
    const QString className = QStringLiteral("SiraDenemesi");
    QStringList stored;
    // Ids that sort against the storing order, so an order by id shows at once.
    for (int index = 0; index < 20; ++index) {
        // The number is padded to nine digits: index 0 gives z000000099 and index 19 gives
        // z000000080, so ids fall while the storing order rises.
        const QString id = QStringLiteral("z%1").arg(99 - index, 9, 10, QLatin1Char('0'));
        store.create(tenant, className, {{QStringLiteral("name"), QString::number(index)}}, id);
        stored << QString::number(index);
    }
    QStringList listed;
    // The query is left at its defaults, whose limit must therefore let at least these twenty
    // records through.
    for (const standin::Record &record : store.list(tenant, className))
        listed << record.fields.value(QStringLiteral("name")).toString();
    // The records need not all share one moment: those stored later sort later by time anyway, and
    // those of the same moment must keep the order of their creation.
    QCOMPARE(listed, stored);
}

void TestStandin::injectedFaults_data()
{
    // The same JSON form that the "inject" control route is given. No row sets "times", so each
    // fault takes the default count.
    QTest::addColumn<QJsonObject>("injection");
    QTest::addColumn<int>("status");
    // The client sees a dropped connection as status 0, so the kind of network error is needed to
    // tell what happened.
    QTest::addColumn<QNetworkReply::NetworkError>("networkError");
    QTest::addColumn<QString>("errorText");

    const QString urun = QStringLiteral("/api/100200/records/Urun");
    QTest::newRow("status with body")
        << QJsonObject{{"path", urun},
                       {"status", 500},
                       {"body", QJsonObject{{"success", false}, {"error", "Bakımdayız"}}}}
        << 500 << QNetworkReply::InternalServerError << QStringLiteral("Bakımdayız");
    QTest::newRow("status without body gets the error envelope")
        << QJsonObject{{"path", urun}, {"status", 503}} << 503
        << QNetworkReply::ServiceUnavailableError << QStringLiteral("Test için üretilen hata.");
    // The trailing star matches whatever follows the prefix, here the products. Qt has no error
    // code of its own for 502, hence the general server error.
    QTest::newRow("prefix path") << QJsonObject{{"path", "/api/100200/*"}, {"status", 502}} << 502
                                 << QNetworkReply::UnknownServerError
                                 << QStringLiteral("Test için üretilen hata.");
    // The network layer resends a request whose connection closed unanswered, so a drop
    // meant to be seen must outlast those retries.
    QTest::newRow("dropped connection") << QJsonObject{{"path", urun}, {"drop", true}} << 0
                                        << QNetworkReply::RemoteHostClosedError << QString();
    // The fault names POST while the test sends GET. The rows above that name no method do hit a
    // GET.
    QTest::newRow("other method is not affected")
        << QJsonObject{{"method", "POST"}, {"path", urun}, {"status", 500}} << 200
        << QNetworkReply::NoError << QString();
    QTest::newRow("other path is not affected")
        << QJsonObject{{"path", "/api/100200/records/Paket"}, {"status", 500}} << 200
        << QNetworkReply::NoError << QString();
}

// Each row injects one fault and then reads the product list once; the last two rows expect the
// normal answer because their fault does not match.
void TestStandin::injectedFaults()
{
    QFETCH(QJsonObject, injection);
    QFETCH(int, status);
    QFETCH(QNetworkReply::NetworkError, networkError);
    QFETCH(QString, errorText);

    QString problem;
    // Invalid JSON gives an empty optional and puts the reason into problem, which is shown when
    // the check fails.
    const auto fault = standin::Injection::fromJson(injection, &problem);
    QVERIFY2(fault, qPrintable(problem));
    m_standin.server().inject(*fault);

    StandinClient client;
    client.setSessionToken(m_adminToken);
    const HttpResult result = client.getNow(m_standin.tenantUrl(QStringLiteral("records/Urun")));

    QCOMPARE(result.status, status);
    QCOMPARE(result.error, networkError);
    // The text is empty for the rows whose answer carries no error: the dropped connection and the
    // two unaffected requests.
    if (!errorText.isEmpty())
        QCOMPARE(result.json.value(QStringLiteral("error")).toString(), errorText);
    if (status == 200)
        QCOMPARE(result.json.value(QStringLiteral("results")).toArray().size(), 6);
    // constLast must not be called on an empty list, so this check has to come first.
    QVERIFY(!m_standin.requestLog().isEmpty());
    // The last entry is compared and not the number of entries, as a dropped request can be sent
    // more than once. The drop itself is logged with status 0.
    QCOMPARE(m_standin.requestLog().constLast().status, status);
}

void TestStandin::injectionRunsOutAfterItsTimes()
{
    standin::Injection fault;
    fault.path = QStringLiteral("/api/100200/records/Paket");
    fault.status = 500;
    // The first two matching requests use up the fault; the third reaches the real route.
    fault.times = 2;
    m_standin.server().inject(fault);

    StandinClient client;
    client.setSessionToken(m_adminToken);
    const QUrl url = m_standin.tenantUrl(QStringLiteral("records/Paket"));
    QCOMPARE(client.getNow(url).status, 500);
    QCOMPARE(client.getNow(url).status, 500);
    QCOMPARE(client.getNow(url).status, 200);

    const auto log = m_standin.requestLog();
    // Injected answers are logged like real ones, and the log was empty when the test began, so
    // three requests make exactly three entries.
    QCOMPARE(log.size(), 3);
    QCOMPARE(log.at(0).status, 500);
    QCOMPARE(log.at(2).status, 200);
}

void TestStandin::injectedDelayHoldsOnlyThatAnswer()
{
    constexpr int delayMs = 400;
    standin::Injection slow;
    slow.path = QStringLiteral("/api/100200/records/Urun");
    // With a delay and no status, the request still reaches its route: the answer is late but
    // otherwise normal, with all six products.
    slow.delayMs = delayMs;
    m_standin.server().inject(slow);

    StandinClient slowClient;
    slowClient.setSessionToken(m_adminToken);
    // The request is begun here and collected further down, so slowClient has to live until then.
    auto slowTask = slowClient.get(m_standin.tenantUrl(QStringLiteral("records/Urun")));

    // Another connection is answered while the delayed one waits.
    StandinClient quickClient;
    QUrl health = m_standin.baseUrl();
    health.setPath(QStringLiteral("/health"));
    // Waiting for this answer runs the event loop, which also moves the slow request along.
    const HttpResult quick = quickClient.getNow(health);
    QCOMPARE(quick.status, 200);
    // Had the server held this request behind the delayed one, it would have taken about the whole
    // 400 ms.
    QVERIFY2(quick.elapsedMs < delayMs, qPrintable(QString::number(quick.elapsedMs)));

    // A task can only be moved, not copied, and waitFor takes it over.
    const HttpResult delayed = QCoro::waitFor(std::move(slowTask));
    QCOMPARE(delayed.status, 200);
    QVERIFY2(delayed.elapsedMs >= delayMs, qPrintable(QString::number(delayed.elapsedMs)));
    QCOMPARE(delayed.json.value(QStringLiteral("results")).toArray().size(), 6);
}

void TestStandin::controlRoutesDriveTheServer()
{
    // This client never gets a token: in test mode the control routes need no session.
    StandinClient control;
    const HttpResult session =
        control.postNow(m_standin.controlUrl(QStringLiteral("session")),
                        {{QStringLiteral("accountNo"), StandinFixture::kDemoAccountNo},
                         {QStringLiteral("userId"), StandinFixture::kStaffUserId}});
    QCOMPARE(session.status, 200);
    const QString token = resultToken(session);
    QVERIFY(token.startsWith(QStringLiteral("r:")));

    StandinClient client;
    client.setSessionToken(token);
    // The URL is kept so that the fault and the log entry are compared with exactly the path that
    // is requested.
    const QUrl paket = m_standin.tenantUrl(QStringLiteral("records/Paket"));
    QCOMPARE(client.getNow(paket).status, 200);

    const HttpResult injected = control.postNow(m_standin.controlUrl(QStringLiteral("inject")),
                                                {{QStringLiteral("method"), QStringLiteral("GET")},
                                                 {QStringLiteral("path"), paket.path()},
                                                 {QStringLiteral("status"), 500},
                                                 {QStringLiteral("times"), 1}});
    QCOMPARE(injected.status, 200);
    QCOMPARE(client.getNow(paket).status, 500);

    const HttpResult log = control.getNow(m_standin.controlUrl(QStringLiteral("log")));
    QCOMPARE(log.status, 200);
    // The two entries are the read answered with 200 and the one that got the injected 500.
    const QJsonArray entries = log.json.value(QStringLiteral("results")).toArray();
    QCOMPARE(entries.size(), 2); // control calls themselves are not logged
    const QJsonObject last = entries.last().toObject();
    QCOMPARE(last.value(QStringLiteral("method")).toString(), QStringLiteral("GET"));
    QCOMPARE(last.value(QStringLiteral("path")).toString(), paket.path());
    QCOMPARE(last.value(QStringLiteral("status")).toInt(), 500);
    QVERIFY(
        QDateTime::fromString(last.value(QStringLiteral("timestamp")).toString(), Qt::ISODateWithMs)
            .isValid());

    // A path must begin with a slash; without one the fault is refused and not stored as something
    // that can never match.
    const HttpResult badInjection =
        control.postNow(m_standin.controlUrl(QStringLiteral("inject")),
                        {{QStringLiteral("path"), QStringLiteral("no-slash")}});
    QCOMPARE(badInjection.status, 400);
    QVERIFY(badInjection.isRefusal());
    // A session is made only for a club that exists.
    const HttpResult unknownClub =
        control.postNow(m_standin.controlUrl(QStringLiteral("session")),
                        {{QStringLiteral("accountNo"), QStringLiteral("999999")},
                         {QStringLiteral("userId"), QStringLiteral("x")}});
    QCOMPARE(unknownClub.status, 404);

    QCOMPARE(control.postNow(m_standin.controlUrl(QStringLiteral("reset")), {}).status, 200);
    QVERIFY(m_standin.requestLog().isEmpty());
    // The token was made before the reset and still works: a reset clears the log but leaves
    // sessions alone.
    QCOMPARE(client.getNow(paket).status, 200);
}

void TestStandin::requestLogCarriesNoSecrets()
{
    // Capturing begins before the session is made, so lines written while the token is created are
    // searched as well.
    LogCapture capture;
    const QString token = m_standin.createAdminSession();
    const QString secretText = QStringLiteral("Gizli-Parola-987");
    const QString searchText = QStringLiteral("gizli-arama");

    StandinClient client;
    client.setSessionToken(token);
    client.setTenantHeader(StandinFixture::kDemoAccountNo);
    QUrl search = m_standin.tenantUrl(QStringLiteral("records/Urun"));
    // The search text goes into the query only. The path, which the log does show, stays free of
    // it.
    search.setQuery(QStringLiteral("q=") + searchText);
    QCOMPARE(client.getNow(search).status, 200);
    // The password travels in the body of a request that fails with 404, so the handling of an
    // unknown route is covered as well.
    QCOMPARE(client
                 .postNow(m_standin.tenantUrl(QStringLiteral("nothing/here")),
                          {{QStringLiteral("password"), secretText}})
                 .status,
             404);

    StandinClient control;
    const HttpResult log = control.getNow(m_standin.controlUrl(QStringLiteral("log")));
    // Both requests must be in the log, as an empty one would pass the checks for absence below.
    QCOMPARE(log.json.value(QStringLiteral("results")).toArray().size(), 2);
    // The raw body is searched, so a secret would be found in any field of any entry.
    const QByteArray logJson = log.body;
    const QString logged = capture.lines().join(u'\n');
    QVERIFY2(logged.contains(search.path()), "the capture saw none of the server's own log lines");
    for (const QString &secret :
         {token, secretText, searchText, QStringLiteral("x-parse-session-token"),
          QStringLiteral("7f1c2a64")}) {
        QVERIFY2(!logJson.contains(secret.toUtf8()), qPrintable(secret));
        QVERIFY2(!logged.contains(secret), qPrintable(secret));
    }
    // QUrl's path leaves out the query, so an entry that kept the search text would not be equal
    // to it.
    QCOMPARE(m_standin.requestLog().constFirst().path, search.path());
}

void TestStandin::controlRoutesAbsentWithoutTestMode()
{
    // The mode is chosen when the fixture is made, so this test needs a server of its own beside
    // the shared one.
    StandinFixture plain(StandinFixture::Mode::Plain);
    QVERIFY2(plain.start(), qPrintable(plain.errorString()));
    QVERIFY(!plain.server().isTestControlActive());

    StandinClient client;
    const HttpResult log = client.getNow(plain.controlUrl(QStringLiteral("log")));
    // The same kind of refusal that an unknown route gives, so the answer does not show that
    // control routes exist in another mode.
    QCOMPARE(log.status, 404);
    QVERIFY(log.isRefusal());
    const HttpResult session =
        client.postNow(plain.controlUrl(QStringLiteral("session")),
                       {{QStringLiteral("accountNo"), StandinFixture::kDemoAccountNo},
                        {QStringLiteral("userId"), StandinFixture::kAdminUserId}});
    QCOMPARE(session.status, 404);
    QVERIFY(resultToken(session).isEmpty());

    // Faults and the log are inert too, even when set up from C++.
    standin::Injection fault;
    // The health route needs no session, so the 200 below depends only on whether the fault is
    // applied.
    fault.path = QStringLiteral("/health");
    fault.status = 500;
    plain.server().inject(fault);
    QUrl health = plain.baseUrl();
    health.setPath(QStringLiteral("/health"));
    QCOMPARE(client.getNow(health).status, 200);
    // Three requests have been answered by now, so an empty log means that none is recorded in
    // this mode.
    QVERIFY(plain.requestLog().isEmpty());
}

void TestStandin::seedIsIdempotentAcrossRestart()
{
    // A database of its own: the renamed branch and the restart must not touch the shared server.
    StandinFixture standin;
    QVERIFY2(standin.start(), qPrintable(standin.errorString()));
    const QString demo = StandinFixture::kDemoAccountNo;
    // Counts the records of all classes, so a record added twice by the second seeding would show
    // in whatever class it is.
    const qint64 seededCount = standin.store().count(demo);
    QCOMPARE(standin.store().count(demo, QStringLiteral("Sube")), 3);
    // The seed names this branch too. A restart that wrote the seed again would bring the old name
    // back and still leave the counts equal.
    QVERIFY(standin.store().update(demo, QStringLiteral("Sube"), QStringLiteral("subeMerkez"),
                                   {{QStringLiteral("name"), QStringLiteral("Yeni Ad")}}));

    // The database is kept across the restart, so seeding runs on one that is already filled.
    QVERIFY2(standin.restart(), qPrintable(standin.errorString()));

    QCOMPARE(standin.store().count(demo), seededCount);
    QCOMPARE(standin.store().count(demo, QStringLiteral("_Tenant")), 1);
    const auto branch =
        standin.store().get(demo, QStringLiteral("Sube"), QStringLiteral("subeMerkez"));
    QVERIFY(branch);
    QCOMPARE(branch->fields.value(QStringLiteral("name")).toString(), QStringLiteral("Yeni Ad"));

    StandinClient client;
    // Made after the restart, so it shows that the server which came up again accepts new sessions
    // and serves the branches.
    client.setSessionToken(standin.createAdminSession());
    QCOMPARE(client.getNow(standin.tenantUrl(QStringLiteral("records/Sube"))).status, 200);
}

void TestStandin::twoInstancesShareOneDatabase()
{
    standin::StandinServer::Options options;
    // Both servers open the same database file; apart from that they are separate instances with
    // their own ports.
    options.dataPath = m_standin.databasePath();
    options.seedDir = StandinFixture::seedDir();
    options.testControl = true; // the record reads below are test-mode routes
    standin::StandinServer backup(options);
    // start returns the port, and zero when it fails.
    QVERIFY2(backup.start() != 0, qPrintable(backup.errorString()));
    QVERIFY(backup.port() != m_standin.port());

    // Written after the backup has started, so the backup can only find it by reading the shared
    // file at the time of the request.
    const standin::Record written = m_standin.store().create(
        StandinFixture::kDemoAccountNo, QStringLiteral("Paket"),
        {{QStringLiteral("name"), QStringLiteral("Yedekten Okunan Paket")}});

    // A session made on the primary is valid on the backup, and so is its data.
    StandinClient client;
    client.setSessionToken(m_adminToken);
    // Built by hand because the fixture's tenantUrl leads to the primary.
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(backup.port());
    url.setPath(QStringLiteral("/api/100200/records/Paket/") + written.objectId);
    const HttpResult result = client.getNow(url);
    QCOMPARE(result.status, 200);
    QCOMPARE(result.json.value(QStringLiteral("result"))
                 .toObject()
                 .value(QStringLiteral("name"))
                 .toString(),
             QStringLiteral("Yedekten Okunan Paket"));
    // The backup was given the seed directory as well, yet the shared database still holds the
    // demo club once.
    QCOMPARE(backup.store().count(StandinFixture::kDemoAccountNo, QStringLiteral("_Tenant")), 1);

    // The package was added to a seeded class of the shared database, so it is taken out again.
    QVERIFY(m_standin.store().remove(StandinFixture::kDemoAccountNo, QStringLiteral("Paket"),
                                     written.objectId));
}

// Runs the tests under a QCoreApplication: the network classes need its event loop, but no display
// is required.
QTEST_GUILESS_MAIN(TestStandin)
#include "tst_standin.moc"
