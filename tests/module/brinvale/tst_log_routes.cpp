// The stand-in's logs and own-account routes: session events written at sign-in, sign-out and
// the removal of expired sessions, with the address and the device read from the User-Agent;
// permission changes written by every "yetki-guncelle"; the notices; who may read each list,
// its branch, date and paging filters; the own account and the own password change.
#include "standin/audit_logs.h"
#include "standin/record_store.h"
#include "standin/sessions.h"
#include "standin/user_agent.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>
#include <QUrlQuery>
#include <algorithm>

using testsupport::addRouteRightsRows;
using testsupport::HttpResult;
using testsupport::RouteCaller;
using testsupport::RouteRequest;
using testsupport::RouteRight;
using testsupport::SignedInApp;
using testsupport::StandinClient;
using testsupport::StandinFixture;

namespace {

// The one tenant whose records these tests read and write directly in the store. Requests reach it
// through tenantUrl(), so the store calls and the routes must mean the same account.
const QString kDemo = StandinFixture::kDemoAccountNo;

// Fields for a staff user holding one right: grant("brinvale-home") gives {"authorities":
// {"brinvale-home": true}}. It can be passed on as it is or merged with other fields.
QJsonObject grant(const QString &key)
{
    return {{QStringLiteral("authorities"), QJsonObject{{key, true}}}};
}

// One column of a reply's rows, in reply order, so a single comparison checks content, count and
// order. A row without the key adds an empty string instead of being skipped, which keeps the list
// as long as the rows.
QStringList field(const QJsonArray &rows, const char *key)
{
    QStringList values;
    for (const QJsonValue &row : rows)
        values << row.toObject().value(QLatin1String(key)).toString();
    return values;
}

} // namespace

class TestLogRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;

    // Sends one request and blocks until the reply is there; waitFor() runs a local event loop
    // meanwhile, so asynchronous code can be tested line by line. A refusal comes back as a status
    // in the result for the caller to compare.
    HttpResult send(StandinClient &client, const QByteArray &verb, const QString &path,
                    const QJsonObject &body = {}, const QUrlQuery &query = {})
    {
        QUrl url = m_standin->tenantUrl(path);
        // This replaces any query already in the path, so filters belong in the query argument and
        // not in the path text.
        url.setQuery(query);
        return QCoro::waitFor(client.send(verb, url, body));
    }

    // A client that carries an administrator's session from the start. The session is created in
    // the fixture and not through the login route, so it leaves no event in the session log.
    std::unique_ptr<StandinClient> admin()
    {
        auto client = std::make_unique<StandinClient>();
        client->setSessionToken(m_standin->createAdminSession());
        return client;
    }

    // A client for a staff user of the Ataşehir branch without any right, unless the fields say
    // otherwise.
    std::unique_ptr<StandinClient> staff(const QJsonObject &fields)
    {
        QJsonObject named{{QStringLiteral("nameSurname"), QStringLiteral("Log Personeli")},
                          {QStringLiteral("branchId"), QStringLiteral("subeAtashr")}};
        // The caller's fields go in after the defaults, and insert() replaces an existing key, so
        // a test can override the name or the branch as well as add rights.
        for (auto it = fields.begin(); it != fields.end(); ++it)
            named.insert(it.key(), it.value());
        return m_standin->newStaffClient(named);
    }

    // The rows under result.items. A missing level reads as an empty array and not as a failure,
    // so an error reply looks like an empty list here; compare the status too where the difference
    // matters.
    QJsonArray items(const HttpResult &reply)
    {
        return reply.json.value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("items"))
            .toArray();
    }

    // All records of a class as the store holds them, oldest first. This is the reverse of the
    // list routes, which answer newest first, so at(0) here is the earliest event.
    QList<standin::Record> stored(const QString &className)
    {
        standin::ListQuery all;
        // High enough that no test here reaches it; a test writing more than 1000 records of one
        // class would get a cut list.
        all.limit = 1000;
        QList<standin::Record> records = m_standin->store().list(kDemo, className, all);
        // In the order they were written: two events of one millisecond keep theirs.
        std::stable_sort(records.begin(), records.end(), [](const auto &a, const auto &b) {
            // seq is compared as a number. Records with equal or missing seq count as equal, and
            // the stable sort leaves those in the order the store returned them.
            return a.fields.value(QStringLiteral("seq")).toDouble() <
                   b.fields.value(QStringLiteral("seq")).toDouble();
        });
        return records;
    }

    // Writes one session event directly, with a chosen user, type and branch. The user record
    // exists only for this call and is not saved, so ids such as "u-merkez" need no account behind
    // them.
    void writeSessionLog(const QString &userId, const QString &type, const QString &branch)
    {
        standin::Record user;
        user.objectId = userId;
        // The id doubles as the name, since the tests that use this helper compare ids and never
        // the name.
        user.fields = {{QStringLiteral("nameSurname"), userId},
                       {QStringLiteral("branchId"), branch}};
        standin::auditlogs::writeSession(m_standin->store(), kDemo, user, type,
                                         QHostAddress::LocalHost, "Mozilla/5.0");
    }

private slots:
    // Runs before every test and every data row, so each starts with its own server and store.
    // Exact counts such as "two logs" depend on that. If the start fails, Qt Test skips the test
    // function itself.
    void init()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanup() { m_standin.reset(); }

    // The device a User-Agent names, as the session logs keep it.
    void userAgents_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("browser");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QStringList>("flags");
        QTest::newRow("this program")
            << QByteArray("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 "
                          "(KHTML, like Gecko) Stravon/3.0")
            << "Stravon"
            << "3.0"
            << "Windows" << QStringList{"isWindows", "isDesktop"};
        // The header names Chrome and Safari as well as Edg. Only isEdge may be set, and the
        // version must come from the Edg part: 120.0.2210.91, not Chrome's 120.0.0.0.
        QTest::newRow("Edge before Chrome")
            << QByteArray("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, "
                          "like Gecko) Chrome/120.0.0.0 Safari/537.36 Edg/120.0.2210.91")
            << "Edge"
            << "120.0.2210.91"
            << "Windows" << QStringList{"isEdge", "isWindows", "isDesktop"};
        // The version is the number after "Version/", 17.1, not the 604.1 after "Safari/". The
        // header also contains "Mac OS X", yet the platform has to be iOS.
        QTest::newRow("iPhone Safari")
            << QByteArray("Mozilla/5.0 (iPhone; CPU iPhone OS 17_1 like Mac OS X) "
                          "AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.1 Mobile/15E148 "
                          "Safari/604.1")
            << "Safari"
            << "17.1"
            << "iOS" << QStringList{"isSafari", "isiPhone", "isMobile"};
        // An Android header without the word "Mobile" counts as a tablet. It also contains
        // "Linux", which must not win over Android as the platform.
        QTest::newRow("Android tablet")
            << QByteArray("Mozilla/5.0 (Linux; Android 13; SM-X700) AppleWebKit/537.36 (KHTML, "
                          "like Gecko) Chrome/119.0 Safari/537.36")
            << "Chrome"
            << "119.0"
            << "Android" << QStringList{"isChrome", "isAndroid", "isTablet"};
        // A bot gets its flag and nothing else: no browser, no version, no platform, and no
        // isDesktop as a fallback.
        QTest::newRow("bot") << QByteArray("Mozilla/5.0 (compatible; Googlebot/2.1)") << ""
                             << ""
                             << "" << QStringList{"isBot"};
        // The version ends at the first character that is neither digit nor dot:
        // "12.3-beta<script>" is kept as "12.3", so the markup from the header does not get into
        // the stored version.
        QTest::newRow("version cut at foreign characters")
            << QByteArray("Firefox/12.3-beta<script>") << "Firefox"
            << "12.3"
            << "" << QStringList{"isFirefox"};
        // An empty header is valid input and gives empty texts with no flag set.
        QTest::newRow("nothing") << QByteArray() << ""
                                 << ""
                                 << "" << QStringList{};
    }
    void userAgents()
    {
        QFETCH(QByteArray, header);
        QFETCH(QString, browser);
        QFETCH(QString, version);
        QFETCH(QString, platform);
        QFETCH(QStringList, flags);
        const QJsonObject data = standin::useragent::logData(header);
        QCOMPARE(data.value(QStringLiteral("browser")).toString(), browser);
        QCOMPARE(data.value(QStringLiteral("version")).toString(), version);
        QCOMPARE(data.value(QStringLiteral("platform")).toString(), platform);
        // Collects every key whose value is true, so a flag too many fails the row just as a
        // missing one does. Flags that are present but false do not matter.
        QStringList set;
        for (auto it = data.begin(); it != data.end(); ++it)
            if (it.value() == QJsonValue(true))
                set << it.key();
        // The rows list their flags in reading order while the object yields its own key order, so
        // both sides are sorted before they are compared.
        flags.sort();
        set.sort();
        QCOMPARE(set, flags);
    }

    // Sign-in through the program, sign-out, and an expired session removed at the next
    // sign-in: one event each, with the address and the program's device.
    void sessionEvents()
    {
        // The app uses this test's own server instead of starting another. Otherwise stored()
        // would look into a store the app never wrote to.
        SignedInApp app({.signedIn = false, .sharedServer = m_standin.get()});
        QVERIFY2(app.isReady(), qPrintable(app.errorString()));
        // The negative lifetime makes the session expired from the moment it is created. It has to
        // exist before the sign-in, because the sign-in is what removes it.
        const QString expired = m_standin->createSession(kDemo, StandinFixture::kStaffUserId, -60);
        QVERIFY(!expired.isEmpty());
        QVERIFY(app.logIn(StandinFixture::kStaffEmail));

        QList<standin::Record> logs = stored(standin::auditlogs::kSessionLogClass);
        // Two events from one sign-in: the removal of the old session first, then the login. The
        // order is checked by position, which is why stored() sorts by seq.
        QCOMPARE(logs.size(), 2);
        QCOMPARE(logs.at(0).fields.value(QStringLiteral("type")).toString(),
                 QStringLiteral("removeByLogin"));
        const QJsonObject login = logs.at(1).fields;
        QCOMPARE(login.value(QStringLiteral("type")).toString(), QStringLiteral("login"));
        QCOMPARE(login.value(QStringLiteral("userId")).toString(), StandinFixture::kStaffUserId);
        QCOMPARE(login.value(QStringLiteral("username")).toString(),
                 QStringLiteral("Mehmet Demir"));
        QCOMPARE(login.value(QStringLiteral("branchId")).toString(), QStringLiteral("subeAtashr"));
        // The key is spelled "ipAdress" in the stored record, and the tests have to use the same
        // spelling. The address is the loopback one, as app and server run on one machine.
        QCOMPARE(login.value(QStringLiteral("ipAdress")).toString(), QStringLiteral("127.0.0.1"));
        const QJsonObject device = login.value(QStringLiteral("logData")).toObject();
        // The device comes from the User-Agent the program itself sends, so this also checks that
        // the app's header and the parser agree on the name.
        QCOMPARE(device.value(QStringLiteral("browser")).toString(), QStringLiteral("Stravon"));
        QCOMPARE(device.value(QStringLiteral("isWindows")), QJsonValue(true));
        // The expired session is gone.
        QVERIFY(!standin::sessions::find(m_standin->store(), expired));

        // Signs out over a plain client that borrows the app's token. The route is tested alone,
        // without the app's own sign-out steps.
        StandinClient client;
        client.setSessionToken(app.token());
        QCOMPARE(send(client, "POST", QStringLiteral("session/logout")).status, 200);
        // stored() returns a snapshot, so it has to be read again after each request that may
        // write.
        logs = stored(standin::auditlogs::kSessionLogClass);
        QCOMPARE(logs.size(), 3);
        QCOMPARE(logs.at(2).fields.value(QStringLiteral("type")).toString(),
                 QStringLiteral("logout"));
        // A refused sign-in writes nothing.
        StandinClient stranger;
        // The account exists and only the password is wrong. The answer is 401, and the log stays
        // at three events.
        const HttpResult refused =
            send(stranger, "POST", QStringLiteral("session/login"),
                 {{QStringLiteral("email"), StandinFixture::kStaffEmail},
                  {QStringLiteral("password"), QStringLiteral("yanlis-sifre")}});
        QCOMPARE(refused.status, 401);
        QCOMPARE(stored(standin::auditlogs::kSessionLogClass).size(), 3);
    }

    // Who reads which list: the club's logs need their key, the own logs every staff user.
    void guards_data()
    {
        // A staff user of Ataşehir with these fields.
        const auto named = [](const char *name, const QJsonObject &fields) {
            // Name and branch are inserted last and so win over the given fields. Every caller of
            // the table is the same kind of user and differs only in rights.
            QJsonObject staff = fields;
            staff.insert(QStringLiteral("nameSurname"), QStringLiteral("Log Personeli"));
            staff.insert(QStringLiteral("branchId"), QStringLiteral("subeAtashr"));
            return RouteCaller{QLatin1String(name), staff};
        };
        QList<RouteRight> rights;
        // Each guarded route with the one key that opens it. A new guarded list needs one line
        // here and gets all five callers below.
        const QList<std::pair<RouteRequest, QString>> guarded{
            {{"session logs", "GET", "session/oturum-loglari"}, "brinvale-oturumLoglari"},
            {{"permission log", "GET", "sistem/yetki-log"}, "brinvale-showAuthLog"},
            {{"notices", "GET", "sistem/bilgilendirmeler"}, "brinvale-yetkiliBilgilendirmeleri"},
        };
        for (const auto &[route, key] : guarded) {
            // Five callers per route: no right and a foreign right are refused with 403, while the
            // route's own key, the whole-module key and the manager flag each suffice alone. Three
            // guarded routes give 15 rows, and the three open routes add one each.
            rights << RouteRight{named("no key", {}), route, 403}
                   << RouteRight{named("the home key", grant("brinvale-home")), route, 403}
                   << RouteRight{named("its key", grant(key)), route, 200}
                   << RouteRight{named("the whole module", grant("brinvale-full")), route, 200}
                   << RouteRight{named("manager", {{"isManager", true}}), route, 200};
        }
        // Open to every staff user.
        for (const RouteRequest &route :
             {RouteRequest{"own sessions", "GET", "session/oturum-loglarim"},
              RouteRequest{"staff users", "GET", "stravon-panel/staff/user-list"},
              RouteRequest{"own account", "GET", "sistem/hesabim"}})
            rights << RouteRight{named("no key", {}), route, 200};
        addRouteRightsRows(rights);
    }
    void guards() { m_standin->checkRouteRight(); }

    // Newest first, paged, by branch (one id or a JSON array text) and by date; the own list
    // holds the caller's events of every branch.
    void sessionFilters()
    {
        auto mine = staff({});
        const HttpResult account = send(*mine, "GET", QStringLiteral("sistem/hesabim"));
        // The new staff user's id is asked from the server through the own account, because the
        // fixture hands back only a client. The events below need it to belong to the caller.
        const QString myId = account.json.value(QStringLiteral("result"))
                                 .toObject()
                                 .value(QStringLiteral("profile"))
                                 .toObject()
                                 .value(QStringLiteral("objectId"))
                                 .toString();
        QVERIFY(!myId.isEmpty());
        // Four events, written oldest first: another user and the caller in Merkez, then another
        // user and the caller in Ataşehir. Users and branches cross, so a filter by branch cannot
        // pass for a filter by user.
        writeSessionLog(QStringLiteral("u-merkez"), QStringLiteral("login"),
                        QStringLiteral("subeMerkez"));
        writeSessionLog(myId, QStringLiteral("login"), QStringLiteral("subeMerkez"));
        writeSessionLog(QStringLiteral("u-atashr"), QStringLiteral("logout"),
                        QStringLiteral("subeAtashr"));
        writeSessionLog(myId, QStringLiteral("logout"), QStringLiteral("subeAtashr"));

        auto client = admin();
        const auto query = [](std::initializer_list<std::pair<const char *, QString>> items) {
            QUrlQuery q;
            for (const auto &[key, value] : items)
                q.addQueryItem(QLatin1String(key), value);
            return q;
        };
        // The first page of two, newest first, holds the fourth and third events. totalCount stays
        // 4 because it counts all matches and not the rows of the page.
        HttpResult all = send(*client, "GET", QStringLiteral("session/oturum-loglari"), {},
                              query({{"limit", "2"}, {"skip", "0"}}));
        QCOMPARE(all.status, 200);
        QCOMPARE(field(items(all), "userId"), (QStringList{myId, QStringLiteral("u-atashr")}));
        QCOMPARE(all.json.value(QStringLiteral("result"))
                     .toObject()
                     .value(QStringLiteral("totalCount"))
                     .toInt(),
                 4);
        // Skipping two leaves the second event and then the first. Together the pages show each
        // event once, with no overlap and no gap.
        HttpResult second = send(*client, "GET", QStringLiteral("session/oturum-loglari"), {},
                                 query({{"limit", "2"}, {"skip", "2"}}));
        QCOMPARE(field(items(second), "userId"), (QStringList{myId, QStringLiteral("u-merkez")}));

        HttpResult merkez = send(*client, "GET", QStringLiteral("session/oturum-loglari"), {},
                                 query({{"branch", "subeMerkez"}}));
        // The list of two equal texts checks two things at once: exactly two rows came back, and
        // both are from Merkez.
        QCOMPARE(field(items(merkez), "branchId"), QStringList(2, QStringLiteral("subeMerkez")));
        HttpResult both = send(*client, "GET", QStringLiteral("session/oturum-loglari"), {},
                               query({{"branch", "[\"subeMerkez\",\"subeAtashr\"]"}}));
        QCOMPARE(items(both).size(), 4);
        // A text that is neither an id nor a valid array is answered with 400, not with an empty
        // or unfiltered list.
        QCOMPARE(send(*client, "GET", QStringLiteral("session/oturum-loglari"), {},
                      query({{"branch", "not json ["}}))
                     .status,
                 400);

        // Dates in local time without a zone: everything is from today.
        const QDate today = QDate::currentDate();
        // A local QDateTime is written without an offset, which is the form this test needs: the
        // server has to read the text as local time. The day runs from 00:00:00.000 to
        // 23:59:59.999.
        const QString start = QDateTime(today, QTime(0, 0)).toString(Qt::ISODateWithMs);
        const QString end = QDateTime(today, QTime(23, 59, 59, 999)).toString(Qt::ISODateWithMs);
        const QString yesterdayEnd =
            QDateTime(today.addDays(-1), QTime(23, 59, 59, 999)).toString(Qt::ISODateWithMs);
        QCOMPARE(items(send(*client, "GET", QStringLiteral("session/oturum-loglari"), {},
                            query({{"startDate", start}, {"expiryDate", end}})))
                     .size(),
                 4);
        // Only the upper bound is sent, so each bound must work without the other. All four events
        // are later than the end of yesterday, and none may remain.
        QCOMPARE(items(send(*client, "GET", QStringLiteral("session/oturum-loglari"), {},
                            query({{"expiryDate", yesterdayEnd}})))
                     .size(),
                 0);
        // An unreadable date is refused with 400; dropping the filter silently would show rows the
        // user meant to exclude.
        QCOMPARE(send(*client, "GET", QStringLiteral("session/oturum-loglari"), {},
                      query({{"startDate", "dun"}}))
                     .status,
                 400);

        // The own list: both of the caller's events, whichever branch they were in.
        HttpResult own = send(*mine, "GET", QStringLiteral("session/oturum-loglarim"), {},
                              query({{"limit", "30"}, {"skip", "0"}}));
        QCOMPARE(own.status, 200);
        // Newest first again. The login was written in Merkez although the caller belongs to
        // Ataşehir, so a branch filter on the own list would lose it.
        QCOMPARE(field(items(own), "type"),
                 (QStringList{QStringLiteral("logout"), QStringLiteral("login")}));
        QCOMPARE(field(items(own), "userId"), QStringList(2, myId));
    }

    // Every permission change through "yetki-guncelle" is logged with both users; the list
    // filters by role.
    void permissionLog()
    {
        auto client = admin();
        const QString path =
            QStringLiteral("sistem/yetki-guncelle/") + StandinFixture::kStaffUserId;
        // The first change adds a key with a module prefix and the second removes one without. The
        // two rows therefore differ in type and in the derived group name.
        QCOMPARE(send(*client, "PATCH", path,
                      {{QStringLiteral("role"), QStringLiteral("brinvale-oturumLoglari")},
                       {QStringLiteral("type"), QStringLiteral("add")}})
                     .status,
                 200);
        QCOMPARE(send(*client, "PATCH", path,
                      {{QStringLiteral("role"), QStringLiteral("PanelShow")},
                       {QStringLiteral("type"), QStringLiteral("remove")}})
                     .status,
                 200);
        // A refused change writes nothing.
        QCOMPARE(send(*client, "PATCH", path,
                      {{QStringLiteral("role"), QStringLiteral("x")},
                       {QStringLiteral("type"), QStringLiteral("toggle")}})
                     .status,
                 400);
        const HttpResult list = send(*client, "GET", QStringLiteral("sistem/yetki-log"));
        QCOMPARE(list.status, 200);
        const QJsonArray rows = items(list);
        QCOMPARE(rows.size(), 2);
        // The list is newest first, so row 0 is the removal although it was sent second.
        const QJsonObject newest = rows.at(0).toObject();
        QCOMPARE(newest.value(QStringLiteral("roleName")).toString(), QStringLiteral("PanelShow"));
        QCOMPARE(newest.value(QStringLiteral("type")).toString(), QStringLiteral("remove"));
        // The group name is the part before the hyphen: "brinvale-oturumLoglari" gives "brinvale",
        // while "PanelShow" has no hyphen and gives an empty text.
        QCOMPARE(newest.value(QStringLiteral("roleGroupName")).toString(), QString());
        QCOMPARE(newest.value(QStringLiteral("user")).toString(), QStringLiteral("Mehmet Demir"));
        QCOMPARE(newest.value(QStringLiteral("userId")).toString(), StandinFixture::kStaffUserId);
        // user and userId name the person whose rights changed, createduser and createdUserId the
        // one who changed them. Swapping the pairs would turn the log's meaning around.
        QCOMPARE(newest.value(QStringLiteral("createduser")).toString(),
                 QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(newest.value(QStringLiteral("createdUserId")).toString(),
                 StandinFixture::kAdminUserId);
        QCOMPARE(rows.at(1).toObject().value(QStringLiteral("roleGroupName")).toString(),
                 QStringLiteral("brinvale"));
        // The filter takes the full role name, and one of the two logged changes matches it.
        QUrlQuery role;
        role.addQueryItem(QStringLiteral("roleName"), QStringLiteral("brinvale-oturumLoglari"));
        QCOMPARE(items(send(*client, "GET", QStringLiteral("sistem/yetki-log"), {}, role)).size(),
                 1);
    }

    // The seeded notices by branch: one id, a JSON array text, or none for every branch.
    void notices_data()
    {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("none") << ""
                              << QStringList{"bilgiAtashr01", "bilgiMerkez02", "bilgiMerkez01"};
        QTest::newRow("one id") << "subeAtashr" << QStringList{"bilgiAtashr01"};
        QTest::newRow("array of one")
            << "[\"subeMerkez\"]" << QStringList{"bilgiMerkez02", "bilgiMerkez01"};
        // An array without ids means no restriction, the same as an empty text, and not "no branch
        // at all".
        QTest::newRow("empty array")
            << "[]" << QStringList{"bilgiAtashr01", "bilgiMerkez02", "bilgiMerkez01"};
        // A branch that has no notices gives status 200 with an empty list, not an error.
        QTest::newRow("branch without notices") << "subeBostnc" << QStringList{};
    }
    void notices()
    {
        QFETCH(QString, branch);
        QFETCH(QStringList, ids);
        auto client = admin();
        // As the report sends them: the dates empty (null).
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("limit"), QStringLiteral("30"));
        query.addQueryItem(QStringLiteral("skip"), QStringLiteral("0"));
        query.addQueryItem(QStringLiteral("branch"), branch);
        query.addQueryItem(QStringLiteral("expiryDate"), QString());
        query.addQueryItem(QStringLiteral("startDate"), QString());
        const HttpResult reply =
            send(*client, "GET", QStringLiteral("sistem/bilgilendirmeler"), {}, query);
        QCOMPARE(reply.status, 200);
        // Seeded together: their order among themselves is the store's.
        QStringList got = field(items(reply), "objectId");
        // Sorting both sides leaves the order out of the comparison but still catches a missing,
        // foreign or doubled notice.
        got.sort();
        ids.sort();
        QCOMPARE(got, ids);
    }

    // The own account: the profile the page shows, nothing secret.
    void ownAccount()
    {
        StandinClient client;
        client.setSessionToken(m_standin->createSession(kDemo, StandinFixture::kStaffUserId));
        const HttpResult reply = send(client, "GET", QStringLiteral("sistem/hesabim"));
        QCOMPARE(reply.status, 200);
        const QJsonObject profile = reply.json.value(QStringLiteral("result"))
                                        .toObject()
                                        .value(QStringLiteral("profile"))
                                        .toObject();
        QCOMPARE(profile.value(QStringLiteral("username")).toString(), StandinFixture::kStaffEmail);
        QCOMPARE(profile.value(QStringLiteral("nameSurname")).toString(),
                 QStringLiteral("Mehmet Demir"));
        QCOMPARE(profile.value(QStringLiteral("branch"))
                     .toObject()
                     .value(QStringLiteral("branchName"))
                     .toString(),
                 QStringLiteral("Ataşehir Şube"));
        // Compared as a JSON value on purpose: an absent isAdmin would read as false through
        // toBool(), but it is not equal to false here.
        QCOMPARE(profile.value(QStringLiteral("isAdmin")), QJsonValue(false));
        // The raw body is searched instead of the parsed profile, so these keys are found at any
        // depth and in any part of the reply.
        QVERIFY(!reply.body.contains("passwordHash"));
        QVERIFY(!reply.body.contains("authorities"));
    }

    // The own password change: the current password is checked, the new one has 4 characters
    // at least, and the user name is the caller's alone.
    void ownPassword_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        // Each refused row breaks one rule and keeps the others: here the new password is long
        // enough and only the current one is wrong. "abc" and "abcd" below sit on either side of
        // the four-character limit.
        QTest::newRow("wrong current") << StandinFixture::kStaffEmail << "yanlis"
                                       << "abcd" << 400;
        QTest::newRow("too short")
            << StandinFixture::kStaffEmail << StandinFixture::kDemoPassword << "abc" << 400;
        QTest::newRow("taken") << StandinFixture::kAdminEmail << StandinFixture::kDemoPassword
                               << "abcd" << 409;
        QTest::newRow("taken, other case")
            << "ADMIN@demo.club" << StandinFixture::kDemoPassword << "abcd" << 409;
        QTest::newRow("accepted") << "mehmet.demir" << StandinFixture::kDemoPassword << "abcd"
                                  << 200;
    }
    void ownPassword()
    {
        QFETCH(QString, username);
        QFETCH(QString, current);
        QFETCH(QString, password);
        QFETCH(int, status);
        StandinClient client;
        client.setSessionToken(m_standin->createSession(kDemo, StandinFixture::kStaffUserId));
        const HttpResult reply = send(client, "PATCH", QStringLiteral("sistem/sifremi-guncelle"),
                                      {{QStringLiteral("username"), username},
                                       {QStringLiteral("password"), password},
                                       {QStringLiteral("oldPassword"), current}});
        QCOMPARE(reply.status, status);
        if (status != 200) {
            // A readable text, and nothing changed.
            QVERIFY(!reply.json.value(QStringLiteral("error")).toString().isEmpty());
            // Read from the store, not from the reply. In the rows with a taken name the sent name
            // differs from the stored one, so a change saved before the check would show here.
            QCOMPARE(m_standin->store()
                         .get(kDemo, QStringLiteral("_User"), StandinFixture::kStaffUserId)
                         ->fields.value(QStringLiteral("username"))
                         .toString(),
                     StandinFixture::kStaffEmail);
            return;
        }
        StandinClient fresh;
        // A client without a session signs in with the new name and the new password together,
        // which works only if both were saved. The login route takes the user name in its "email"
        // field.
        const HttpResult login =
            send(fresh, "POST", QStringLiteral("session/login"),
                 {{QStringLiteral("email"), username}, {QStringLiteral("password"), password}});
        QCOMPARE(login.status, 200);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// below the class or the build fails.
QTEST_MAIN(TestLogRoutes)
#include "tst_log_routes.moc"
