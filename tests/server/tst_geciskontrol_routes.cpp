// Entry control over the stand-in ("stravon-gecis-kontrol", "stravon/turnstile", "stravon"
// commands and the direct-address member-app pass): the seeded turnstiles and passes, turnstile
// upkeep (a settings save replaces the map), commands recorded per device, member passes that
// pass or are refused and are pushed as "geciskontrol-update", refusals that write nothing, and
// each route's own permission key.

#include "standin/idempotency.h"
#include "standin/standin_server.h"
#include "support/event_waits.h"
#include "support/route_refusals.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUrlQuery>
#include <QWebSocket>

using namespace testsupport;
using namespace standin;
using namespace std::chrono_literals;

namespace {

// Account that the store lookups, the control calls and directUrl() name. url() does not use it
// and takes the tenant from the fixture's tenantUrl() instead.
const QString kDemo = StandinFixture::kDemoAccountNo;
// The classes whose records counts() compares before and after a call. A write to a class missing
// from this list would go unnoticed by the checks that nothing was written, so a class that a
// route starts writing belongs here. The idempotency key class is included, so a key record left
// behind by a refused call shows as a difference too.
const QStringList kWrittenClasses{
    QStringLiteral("GymTurnstile"),        QStringLiteral("GymTurnstileV1"),
    QStringLiteral("GymTurnstileCommand"), QStringLiteral("GymTurnstilePass"),
    QStringLiteral("GecisIceride"),        QStringLiteral("GecisEngel"),
    QStringLiteral("MisafirGecis"),        idempotency::kKeyClass};

// One request as the tests write it down. It is filled by position, as in {"DELETE", path, {}}, so
// the order of the members is part of how it is used, and a request without a body passes an empty
// object.
struct Call
{
    QByteArray verb;
    QString path;
    QJsonObject body;
};

} // namespace

// Declared before the first data table names it: an optimised build instantiates the type's
// meta-type id at its first use, and a declaration after that does not compile.
Q_DECLARE_METATYPE(Call)

class TestGecisKontrolRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Gets its administrator session in initTestCase() and is the client for calls that name no
    // other one. Tests of missing or foreign sessions make their own client and leave this one
    // unchanged.
    StandinClient m_admin;
    // Signed in once in initTestCase() and kept open for the whole run, so pushes caused by one
    // test function and by the next arrive over the same connection.
    QWebSocket m_socket;
    // Nothing clears this list between test functions. A test therefore takes size() before it
    // acts and expects that number plus one afterwards, and reads last() once the wait for the new
    // size has succeeded.
    QList<QJsonObject> m_pushes; //!< values of "geciskontrol-update" messages

    // Reads the server's records directly, past the routes, so a test can check what was stored
    // and not just what the answer says.
    RecordStore &store() { return m_standin->store(); }
    //! `path` may carry a query after '?'.
    QUrl url(const QString &path) const { return m_standin->tenantUrl(path); }

    // The path goes through url(), so a query after '?' is kept, and the answer comes back
    // whatever its status is. The caller has to check the status, since nothing here fails the
    // test.
    HttpResult send(StandinClient &client, const Call &call)
    {
        return client.sendNow(call.verb, url(call.path), call.body);
    }
    HttpResult send(const Call &call) { return send(m_admin, call); }

    // A snapshot of the number of records per class. Two snapshots can be compared as a whole with
    // QCOMPARE to show that nothing was added or removed, or by one class, such as
    // "GymTurnstileCommand" growing by 2 after two commands. A changed field in an existing record
    // does not show here.
    QHash<QString, qint64> counts()
    {
        QHash<QString, qint64> result;
        for (const QString &className : kWrittenClasses)
            result.insert(className, store().count(kDemo, className));
        return result;
    }

    // Returns the record's whole field map, or an empty object when there is no such record. A
    // check like !field(...)["isInside"].toBool() therefore also holds for a missing record. Where
    // the difference matters, the tests ask store().get() instead.
    QJsonObject field(const QString &className, const QString &id)
    {
        const auto record = store().get(kDemo, className, id);
        return record ? record->fields : QJsonObject();
    }

    // Finds the pass that a call has just left by taking the newest creation time. It has to be
    // called right after that call, before another pass is made, and at least one pass must exist
    // because last() needs a list that is not empty.
    QString lastPassId()
    {
        QList<Record> passes =
            store().list(kDemo, QStringLiteral("GymTurnstilePass"), ListQuery{{}, 100000, 0});
        // The newest record is picked by time here, so the result does not rest on the order in
        // which list() returns the passes.
        std::sort(passes.begin(), passes.end(),
                  [](const Record &a, const Record &b) { return a.createdAt < b.createdAt; });
        return passes.last().objectId;
    }

    // Switches a device on or off through the test control address, with a client that has no
    // session. A failed QCOMPARE marks the test as failed but returns from this helper alone, so
    // the calling test function goes on.
    void setOnline(const QString &id, bool online)
    {
        StandinClient control;
        const HttpResult reply =
            control.postNow(m_standin->controlUrl(QStringLiteral("geciskontrol-device-online")),
                            {{"accountNo", kDemo}, {"turnstileId", id}, {"online", online}});
        QCOMPARE(reply.status, 200);
    }

    //! A period around every seeded pass, as query keys.
    static QString period()
    {
        // The text is put into a query as it is, so the colons of the time have to be encoded
        // first: "08:30:00.000" becomes "08%3A30%3A00.000".
        const auto iso = [](const QDateTime &moment) {
            return QString::fromLatin1(QUrl::toPercentEncoding(moment.toString(Qt::ISODateWithMs)));
        };
        // The period ends a day ahead, so passes made by the tests themselves after this moment
        // still fall inside it, as do those of the sixty days before.
        const QDateTime now = QDateTime::currentDateTime();
        // The result begins with '&', so it can be added only behind a query that already has its
        // '?', as in log + "limit=0" + period().
        return QStringLiteral("&startDate=") + iso(now.addDays(-60)) +
               QStringLiteral("&expiryDate=") + iso(now.addDays(1));
    }

    //! The streamed log's body over the same period, with `extra` on top.
    static QJsonObject streamBody(const QJsonObject &extra = {})
    {
        // The times are taken anew on each call. Two requests made one after the other thus have
        // slightly different bounds, but both bounds lie far from the passes that the tests
        // compare.
        const QDateTime now = QDateTime::currentDateTime();
        // These defaults describe a request without narrowing: staff passes are kept by the text
        // "0" and the turnstile is null. A test then changes just the key it is about.
        QJsonObject body{{"createdUserId", ""},
                         {"personelHaric", "0"},
                         {"turnstileId", QJsonValue::Null},
                         {"startDate", now.addDays(-60).toString(Qt::ISODateWithMs)},
                         {"expiryDate", now.addDays(1).toString(Qt::ISODateWithMs)}};
        // insert() replaces a key that is already there, so `extra` can override a default as well
        // as add to it. For example {"startDate", ""} takes the place of the valid start, which is
        // how passLogRefusals() gets a body with one fault.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            body.insert(it.key(), it.value());
        return body;
    }

    //! The passes of a streamed log, one JSON object a line; fails the test on a line that is
    //! not one.
    QList<QJsonObject> streamedPasses(const HttpResult &reply)
    {
        QList<QJsonObject> passes;
        // split() gives an empty last element when the text ends in a line break, so empty lines
        // are passed over and are not taken for broken passes.
        for (const QByteArray &line : reply.body.split('\n')) {
            if (line.isEmpty())
                continue;
            // Text that cannot be parsed gives a null document, so the one isObject() test below
            // catches both broken JSON and valid JSON of another kind, such as an array.
            const QJsonDocument document = QJsonDocument::fromJson(line);
            // QVERIFY returns without a value by default and so does not fit a function that
            // returns a list. qFatal() ends the whole test program here, not just the current test
            // function, so an answer with a planted bad line must not be passed to this helper.
            if (!document.isObject())
                qFatal("not a pass line: %s", line.constData());
            passes.append(document.object());
        }
        return passes;
    }

    // Hands back the raw answer instead of the parsed passes, because the fault and refusal tests
    // need its transport error, its status and its exact bytes.
    HttpResult streamNow(const QJsonObject &body)
    {
        return m_admin.postNow(url("stravon-gecis-kontrol/get-turnstile-pass-log-with-stream"),
                               body);
    }

    // Arms a fault for a later stream request of the account. It is used up by the next stream, as
    // the last check of streamFaults() shows, so it has to be armed again for each broken answer.
    // As in setOnline(), a failure here does not stop the calling test function.
    void streamFault(const QJsonObject &fault)
    {
        StandinClient control;
        QJsonObject body = fault;
        body.insert("accountNo", kDemo);
        QCOMPARE(
            control
                .postNow(m_standin->controlUrl(QStringLiteral("geciskontrol-pass-stream-fault")),
                         body)
                .status,
            200);
    }

    // The address is built from the server's base address with the account number in its path, as
    // in "/<account>/stravon-mobile/turnstile-pass/<turnstile>". Unlike url(), it takes the query
    // apart from the path, since setPath() would encode a '?' as part of the path.
    QUrl directUrl(const QString &path, const QUrlQuery &query) const
    {
        QUrl address = m_standin->baseUrl();
        address.setPath(QStringLiteral("/") + kDemo + QStringLiteral("/stravon-mobile/") + path);
        address.setQuery(query);
        return address;
    }

    // The table of refused requests: the call, the status and the text expected in the error,
    // either a whole sentence or a piece such as "token". It is built once for the data rows and
    // again inside the test function, so its content must not depend on anything that changes
    // between the two.
    QList<RouteRefusal> refusals()
    {
        const QString gk = QStringLiteral("stravon-gecis-kontrol/");
        // A null argument leaves its key out of the body, which tests a missing value. The row
        // "guest: empty branch" covers a key that is present but empty. The member is fixed to
        // musteri001, so passing musteri001 as the referring member makes it refer to itself.
        const auto guest = [](const char *referans, const char *branch, const char *date) {
            QJsonObject body{{"userId", "musteri001"}};
            if (referans)
                body.insert("referansUserId", QString::fromLatin1(referans));
            if (branch)
                body.insert("branchId", QString::fromLatin1(branch));
            if (date)
                body.insert("startDate", QString::fromLatin1(date));
            return body;
        };
        // Carries a valid status and ends in '&', so a row adds just the keys it is about. The row
        // for an unknown status spells out its own address because the status is already set here.
        const QString absences = QStringLiteral("geciskontrol/report/devamsizliklar?status=aktif&");
        // The rows take one thing away from a request or spoil one value in it, so the refusal can
        // be traced to that value. A name of one blank counts as empty, day counts of 0 and 366
        // are both out of range, and a maximum of 13 lies below a day count of 14. The two branch
        // lists decode to ["a" without its closing bracket and to [1], a number where an id is
        // expected.
        return {
            {{"add: empty name",
              "POST",
              "stravon/turnstile/ekle",
              {{"name", " "}, {"token", "t"}, {"branch", "subeMerkez"}}},
             400,
             "Turnike adı boş olamaz."},
            {{"add: no token",
              "POST",
              "stravon/turnstile/ekle",
              {{"name", "A"}, {"branch", "subeMerkez"}}},
             400,
             "token"},
            {{"add: empty branch",
              "POST",
              "stravon/turnstile/ekle",
              {{"name", "A"}, {"token", "t"}, {"branch", ""}}},
             400,
             "Şube seçilmelidir."},
            {{"add: token taken",
              "POST",
              "stravon/turnstile/ekle",
              {{"name", "A"}, {"token", "tk-ana-giris-01"}, {"branch", "subeMerkez"}}},
             409,
             "token"},
            {{"change: unknown turnstile",
              "PATCH",
              gk + "turnike-guncelle/yokTurnike",
              {{"name", "A"}, {"token", "t"}, {"branch", "subeMerkez"}}},
             404,
             "Turnike bulunamadı."},
            {{"change: empty name",
              "PATCH",
              gk + "turnike-guncelle/turnikeAnaGiris",
              {{"name", ""}, {"token", "t"}, {"branch", "subeMerkez"}}},
             400,
             "Turnike adı"},
            {{"settings: unknown turnstile",
              "PATCH",
              "stravon/turnstile/ayar-guncelle/yokTurnike",
              {{"ayarlar", QJsonObject{}}}},
             404,
             "Turnike bulunamadı."},
            {{"settings: no map",
              "PATCH",
              "stravon/turnstile/ayar-guncelle/turnikeAnaGiris",
              {{"ayarlar", "x"}}},
             400,
             "ayarlar"},
            {{"delete: unknown", "DELETE", gk + "turnike-sil/yokTurnike", {}},
             404,
             "Turnike bulunamadı."},
            {{"command: unknown word",
              "POST",
              "stravon/turnstile/add-command",
              {{"turnstileId", "turnikeAnaGiris"}, {"command", "uc"}}},
             400,
             "Bilinmeyen turnike komutu"},
            {{"command: v3 id on the v1 route",
              "POST",
              "stravon/turnstile/add-v1-command",
              {{"turnstileId", "turnikeAnaGiris"}, {"command", "giris"}}},
             404,
             "Turnike bulunamadı."},
            {{"command: removed device",
              "POST",
              "stravon/turnstile/add-command",
              {{"turnstileId", "turnikeHavuzEski"}, {"command", "restart"}}},
             404,
             "Turnike bulunamadı."},
            {{"member pass: no member",
              "POST",
              "stravon/turnstile/add-command-user",
              {{"deviceId", "tk-ana-giris-01"}}},
             400,
             "Üye seçilmelidir."},
            {{"member pass: unknown token",
              "POST",
              "stravon/turnstile/add-command-user",
              {{"deviceId", "tk-yok"}, {"userId", "musteri001"}}},
             404,
             "Turnike bulunamadı."},
            {{"pass log: limit 2.5", "GET", gk + "get-turnstile-pass-log?skip=0&limit=2.5", {}},
             400,
             "limit"},
            {{"pass log: limit abc",
              "GET",
              gk + "get-turnstile-pass-log-extra-filter?limit=abc",
              {}},
             400,
             "limit"},
            {{"block: empty reason",
              "POST",
              gk + "gecis-engelleme-ekle/musteri001",
              {{"message", ""}, {"branch", "subeMerkez"}}},
             400,
             "Engelleme nedeni"},
            {{"block: unknown branch",
              "POST",
              gk + "gecis-engelleme-ekle/musteri001",
              {{"message", "x"}, {"branch", "subeYok"}}},
             400,
             "Şube bulunamadı."},
            {{"block: lifting a lifted block",
              "DELETE",
              gk + "gecis-engelleme-kaldir/engelElifEski",
              {}},
             400,
             "zaten kaldırılmış"},
            {{"block report: malformed branch list",
              "GET",
              gk + "gecis-engellemesi-olanlar?limit=10&skip=0&branch=%5B%22a%22",
              {}},
             400,
             "Geçersiz şube filtresi."},
            {{"guest: nobody referred", "POST", gk + "misafir-gecisi-ekle",
              guest(nullptr, "subeMerkez", "2026-12-20T18:00:00.000")},
             400,
             "Misafir seçilmelidir."},
            {{"guest: the member refers to itself", "POST", gk + "misafir-gecisi-ekle",
              guest("musteri001", "subeMerkez", "2026-12-20T18:00:00.000")},
             400,
             "kendisine"},
            {{"guest: no branch", "POST", gk + "misafir-gecisi-ekle",
              guest("musteri002", nullptr, "2026-12-20T18:00:00.000")},
             400,
             "Şube seçilmelidir."},
            {{"guest: no date", "POST", gk + "misafir-gecisi-ekle",
              guest("musteri002", "subeMerkez", nullptr)},
             400,
             "tarihi"},
            {{"absences: no day count", "GET", absences + "limit=30&skip=0", {}}, 400, "dayCount"},
            {{"absences: day count 0", "GET", absences + "dayCount=0", {}}, 400, "dayCount"},
            {{"absences: day count 366", "GET", absences + "dayCount=366", {}}, 400, "dayCount"},
            {{"absences: maximum below the day count",
              "GET",
              absences + "dayCount=14&maxDay=13",
              {}},
             400,
             "maxDay"},
            {{"absences: unknown status",
              "GET",
              QStringLiteral("geciskontrol/report/devamsizliklar?dayCount=14&status=x"),
              {}},
             400,
             "status"},
            {{"absences: malformed branch list",
              "GET",
              absences + "dayCount=14&branch=%5B1%5D",
              {}},
             400,
             "Geçersiz şube filtresi."},
            {{"guest: empty branch",
              "POST",
              gk + "misafir-gecisi-ekle",
              {{"userId", "musteri001"},
               {"referansUserId", "musteri002"},
               {"branchId", ""},
               {"startDate", "2026-12-20T18:00:00.000"}}},
             400,
             "Şube seçilmelidir."},
            {{"inside: no flag", "POST", gk + "icerde-durum-degistir", {{"userId", "musteri001"}}},
             400,
             "Tesis durumu"},
        };
    }

private slots:
    // Runs once, so the test functions share one server and one store, and see the records that
    // earlier functions left. They run in the order of declaration: seededState() comes first
    // because it expects a seeded pass to be the newest. Later ones mostly compare with a count
    // they take themselves.
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        // The same token serves the HTTP client and the socket sign-in below, so requests and
        // pushes belong to one administrator.
        const QString token = m_standin->createAdminSession();
        m_admin.setSessionToken(token);

        // Connected before the socket opens, so that no message can arrive unheard. A push is
        // nested twice: "data" holds the module name and, under "value", the pass that is kept.
        // Text that is not JSON gives an empty object and fails the test on "op", so it is
        // ignored.
        connect(&m_socket, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
            const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
            const QJsonObject data = message.value("data").toObject();
            if (message.value("op") == "incoming" && data.value("module") == "geciskontrol-update")
                m_pushes.append(data.value("value").toObject());
        });
        bool connected = false;
        connect(&m_socket, &QWebSocket::textMessageReceived, this,
                [&connected](const QString &text) {
                    if (text.contains(QLatin1String("\"connected\"")))
                        connected = true;
                });
        // Host and port come from the running server's base address, and only the scheme and the
        // path differ for the socket.
        QUrl ws = m_standin->baseUrl();
        ws.setScheme(QStringLiteral("ws"));
        ws.setPath(QStringLiteral("/ws-client-server"));
        m_socket.open(ws);
        // The message below can be sent only over an open connection, so the handshake has to
        // finish first.
        QTRY_VERIFY(m_socket.state() == QAbstractSocket::ConnectedState);
        // The socket names its tenant and session in this first message, under keys of its own,
        // where the HTTP client has its session token set once.
        m_socket.sendTextMessage(QString::fromUtf8(
            QJsonDocument(
                QJsonObject{{"op", "connect"}, {"ws-tenant-id", kDemo}, {"ws-aut-token", token}})
                .toJson(QJsonDocument::Compact)));
        // The test functions start after the server has answered the sign-in. A pass made earlier
        // could be pushed before the server counts this socket as a receiver, and a test waiting
        // for that push would fail.
        QTRY_VERIFY(connected);
    }

    void cleanupTestCase() { m_socket.close(); }

    // The seeded club: both generations listed, the removed device not commandable, the
    // occupancy and the two long stays, passes with their related maps.
    void seededState()
    {
        const HttpResult list = m_admin.getNow(url("stravon-gecis-kontrol/turnikeler"));
        QCOMPARE(list.status, 200);
        // The two generations come as separate arrays of one answer, and the same split is used
        // for the devices that can take commands.
        const QJsonArray v1 = list.json["result"]["v1"].toArray();
        const QJsonArray v3 = list.json["result"]["v3"].toArray();
        QCOMPARE(v1.size(), 1);
        // The list gives the device's name as "nameSurname", while the stored record holds it as
        // "name", which is what turnstileUpkeep() reads.
        QCOMPARE(v1[0]["nameSurname"].toString(), QStringLiteral("Eski Giriş Turnikesi"));
        QCOMPARE(v3.size(), 2);
        int removed = 0;
        // A removed device stays in this list and is marked by "remove". The update token must not
        // appear in the answer for either device, while the public token checked below is meant to
        // be there.
        for (const QJsonValue device : v3) {
            removed += device["remove"].toBool() ? 1 : 0;
            QVERIFY(!device.toObject().contains("updateToken"));
        }
        QCOMPARE(removed, 1);
        QCOMPARE(v3[0]["publicToken"].toString(), QStringLiteral("pub-ana-giris-7f3c"));

        const HttpResult commandable =
            m_admin.getNow(url("stravon-gecis-kontrol/komut-verilebilir-turnikeler"));
        // Two v3 devices are listed but one of them is removed, so one is left that can take
        // commands.
        QCOMPARE(commandable.json["result"]["v3"].toArray().size(), 1);
        QCOMPARE(commandable.json["result"]["v1"].toArray().size(), 1);

        const HttpResult latest = m_admin.getNow(url("stravon-gecis-kontrol/son-gecisler?branch="));
        const QJsonObject occupancy = latest.json["result"]["tesisYogunluk"].toObject();
        // The accepted passes of the last 24 hours, counted as the live tile counts them: in
        // over the last seven hours the staff member (m), musteri001 (f), musteri002 (m),
        // musteri005 (f, and out again), one pass for nobody and musteri007 (m).
        QCOMPARE(occupancy["female_count"].toInt(), 1);
        QCOMPARE(occupancy["male_count"].toInt(), 3);
        // The sum is larger than the two counts because one pass belongs to nobody and has no
        // gender. The woman who left again is not counted: 1 woman, 3 men and 1 unknown make 5.
        QCOMPARE(occupancy["total_inside"].toInt(), 5);
        const QJsonArray passes = latest.json["result"]["sonGecisler"].toArray();
        // The latest 50 of a month of passes, today's first.
        QCOMPARE(passes.size(), 50);
        // The list is newest first. This holds as long as no test has made a pass before this
        // function, since such a pass would take the first place.
        QCOMPARE(passes[0]["objectId"].toString(), QStringLiteral("gecisSelinGiris"));
        QCOMPARE(passes[0]["__className"].toString(), QStringLiteral("GymTurnstilePass"));
        QCOMPARE(passes[0]["personData"]["objectId"].toString(), QStringLiteral("musteri007"));
        QCOMPARE(passes[0]["turnsitledata"]["nameSurname"].toString(), QStringLiteral("Ana Giriş"));
        // The newest seeded pass is more than 25 minutes old, so passes made during the run are
        // later than the seeded ones and lastPassId() finds them.
        QVERIFY(QDateTime::fromString(passes[0]["createdAt"].toString(), Qt::ISODateWithMs) <
                QDateTime::currentDateTime().addSecs(-25 * 60));

        const HttpResult home =
            m_admin.getNow(url("stravon-gecis-kontrol/home-page?branch=subeMerkez"));
        QCOMPARE(home.status, 200);
        const QJsonArray longStays = home.json["result"]["uzunIceridekinler"].toArray();
        QCOMPARE(longStays.size(), 2);
        QCOMPARE(longStays[0]["objectId"].toString(), QStringLiteral("musteri001"));
        QCOMPARE(longStays[1]["objectId"].toString(), QStringLiteral("musteri002"));
        QVERIFY(longStays[0]["isWoman"].toBool());
        // An upper bound and no exact number: the page shows at most fifteen passes, and an empty
        // list would satisfy this line as well.
        QVERIFY(home.json["result"]["lastPass"].toArray().size() <= 15);
        QVERIFY(home.json["result"]["bugun"].isObject());
    }

    // Add, change, settings save, delete of a v3 turnstile.
    void turnstileUpkeep()
    {
        // The name is sent with a blank at both ends and is expected back without them. The empty
        // update token is accepted here, whereas the table of refusals shows that a missing device
        // token is not.
        const HttpResult added = send({"POST",
                                       "stravon/turnstile/ekle",
                                       {{"name", " Yan Kapı "},
                                        {"token", "tk-yan-kapi"},
                                        {"branch", "subeAtashr"},
                                        {"updateToken", ""}}});
        QCOMPARE(added.status, 200);
        const QString id = added.json["result"]["objectId"].toString();
        QCOMPARE(field("GymTurnstile", id)["name"].toString(), QStringLiteral("Yan Kapı"));
        // The request calls the branch "branch" and the record keeps it as "branchId", so the two
        // names must not be mixed up when a check is added.
        QCOMPARE(field("GymTurnstile", id)["branchId"].toString(), QStringLiteral("subeAtashr"));

        // Name, token and branch change in a single request. The checks read the store, so an
        // answer of 200 that saved nothing would still fail.
        const HttpResult changed = send({"PATCH",
                                         "stravon-gecis-kontrol/turnike-guncelle/" + id,
                                         {{"name", "Yan Kapı 2"},
                                          {"token", "tk-yan-kapi-2"},
                                          {"branch", "subeMerkez"},
                                          {"updateToken", "u1"}}});
        QCOMPARE(changed.status, 200);
        QCOMPARE(field("GymTurnstile", id)["token"].toString(), QStringLiteral("tk-yan-kapi-2"));
        QCOMPARE(field("GymTurnstile", id)["branchId"].toString(), QStringLiteral("subeMerkez"));

        // The settings map is replaced as a whole.
        QVERIFY(send({"PATCH",
                      "stravon/turnstile/ayar-guncelle/" + id,
                      {{"ayarlar", QJsonObject{{"singlePass", true}, {"eski", 1}}}}})
                    .status == 200);
        // The first save stored two other keys and this one sends neither. Were the maps merged,
        // "singlePass" and "eski" would still be there and the exact comparison below would fail.
        // The map is sent as "ayarlar" and kept in the record's "data".
        const HttpResult saved = send({"PATCH",
                                       "stravon/turnstile/ayar-guncelle/" + id,
                                       {{"ayarlar", QJsonObject{{"avatar_gizle", "1"}}}}});
        QCOMPARE(saved.status, 200);
        QCOMPARE(field("GymTurnstile", id)["data"].toObject(),
                 (QJsonObject{{"avatar_gizle", "1"}}));

        // Removes the device that this function added, so the later functions work with the seeded
        // turnstiles. The record can no longer be found in the store, unlike the seeded removed
        // device, which is still listed with its mark.
        QCOMPARE(send({"DELETE", "stravon-gecis-kontrol/turnike-sil/" + id, {}}).status, 200);
        QVERIFY(!store().get(kDemo, "GymTurnstile", id));
    }

    // Makes one data row of each refusal, so a failure names the request that caused it and the
    // remaining rows still run.
    void refusalsWriteNothing_data() { addRouteRefusalRows(refusals()); }
    void refusalsWriteNothing()
    {
        // Pushes come in over the socket while events are processed. Comparing the number straight
        // after the refusal would prove little, hence the short wait after the request.
        const int pushes = m_pushes.size();
        checkRouteRefusal(*m_standin, refusals());
        // Nothing is pushed afterwards either (a bounded wait).
        QVERIFY(expectNothingFor(50ms, [&] { return m_pushes.size() != pushes; }));
        QCOMPARE(m_pushes.size(), pushes);
    }

    // Commands are recorded per device; "giris" also leaves a pass the staff opened and pushes
    // it; an offline device takes nothing.
    void commands()
    {
        // Earlier functions may have left commands and passes, so the numbers below are
        // differences from this snapshot.
        const auto before = counts();
        QCOMPARE(send({"POST",
                       "stravon/turnstile/add-v1-command",
                       {{"turnstileId", "turnikeV1Merkez"}, {"command", "restart"}}})
                     .status,
                 200);
        QCOMPARE(send({"POST",
                       "stravon/turnstile/add-command",
                       {{"turnstileId", "turnikeAnaGiris"}, {"command", "giris_cikis_kilitle"}}})
                     .status,
                 200);
        // The v1 and the v3 route record their commands in the same class, so one command on each
        // makes two. Restarting and locking let nobody through, so the number of passes stays the
        // same.
        QCOMPARE(counts()["GymTurnstileCommand"], before["GymTurnstileCommand"] + 2);
        QCOMPARE(counts()["GymTurnstilePass"], before["GymTurnstilePass"]);

        const int pushes = m_pushes.size();
        const HttpResult opened =
            send({"POST",
                  "stravon/turnstile/add-command",
                  {{"turnstileId", "turnikeAnaGiris"}, {"command", "giris"}}});
        QCOMPARE(opened.status, 200);
        // Must come before another pass is made, because the pass is found by being the newest.
        const QJsonObject pass = field("GymTurnstilePass", lastPassId());
        QCOMPARE(pass["direction"].toString(), QStringLiteral("in"));
        // The staff opened the gate without naming a member, so the person is null and the record
        // shows who opened it through the administrator's id.
        QVERIFY(pass["person"].isNull());
        QCOMPARE(pass["createdUser"].toString(), StandinFixture::kAdminUserId);
        // The answer to the request can arrive before the push, so this line waits for it.
        // Expecting exactly one more also catches a command that is pushed twice.
        QTRY_COMPARE(m_pushes.size(), pushes + 1);
        QCOMPARE(m_pushes.last().value("data")["direction"].toString(), QStringLiteral("in"));

        setOnline("turnikeV1Merkez", false);
        // Taken again because the opening above has added records since the first snapshot. The
        // comparison after the refusal is over every listed class, so not even the command itself
        // may be recorded for a device that is offline.
        const auto offlineBefore = counts();
        const HttpResult offline =
            send({"POST",
                  "stravon/turnstile/add-v1-command",
                  {{"turnstileId", "turnikeV1Merkez"}, {"command", "giris"}}});
        QCOMPARE(offline.status, 409);
        QVERIFY(offline.json["error"].toString().contains(QStringLiteral("çevrim dışı")));
        QCOMPARE(counts(), offlineBefore);
        const HttpResult commandable =
            m_admin.getNow(url("stravon-gecis-kontrol/komut-verilebilir-turnikeler"));
        // Being offline also takes the device out of the list of those that can be commanded, so a
        // page that offers devices from this list would not show it.
        QCOMPARE(commandable.json["result"]["v1"].toArray().size(), 0);
        // The following functions send members through this device, so it has to be online again
        // before they run.
        setOnline("turnikeV1Merkez", true);
    }

    // A member with an active package passes (status 1), is inside and is pushed; one without
    // gets a refused attempt (status 2); a blocked member on a v1 device is answered 409 with
    // the reason, the attempt kept.
    void memberPasses()
    {
        int pushes = m_pushes.size();
        // On the v3 route "deviceId" is the device's token, while the v1 route below takes the
        // object id under the same key. Sending an id to the wrong route ends in an unknown
        // turnstile.
        const HttpResult passed =
            send({"POST",
                  "stravon/turnstile/add-command-user",
                  {{"userId", "musteri005"}, {"deviceId", "tk-ana-giris-01"}}});
        QCOMPARE(passed.status, 200);
        // The HTTP status is 200 for a member who passes and for one who is refused on this route.
        // The outcome is in the result's own "status": 1 for passed and 2 for refused.
        QCOMPARE(passed.json.value("result")["status"].toInt(), 1);
        QVERIFY(!passed.json["result"]["message"].toString().isEmpty());
        QJsonObject pass = field("GymTurnstilePass", lastPassId());
        QCOMPARE(pass["onError"].toBool(), false);
        // An accepted pass has no reason at all, not an empty one, so a reader can go by the
        // presence of the key.
        QVERIFY(!pass.contains("error_message"));
        // The package that let the member in is named on the record and again as the first package
        // in its data, and the two have to agree.
        QCOMPARE(pass["userPackId"].toString(), QStringLiteral("upAileUye01"));
        QCOMPARE(pass["branchName"].toString(), QStringLiteral("Kadıköy Merkez Şube"));
        QCOMPARE(pass.value("data")["gender"].toString(), QStringLiteral("f"));
        QCOMPARE(pass.value("data")["packets"][0]["packId"].toString(),
                 QStringLiteral("upAileUye01"));
        // The flag is kept twice, in a record of its own under the member's id and on the user
        // record. A change to one place has to be made in the other as well.
        QVERIFY(field("GecisIceride", "musteri005")["isInside"].toBool());
        QVERIFY(field("_User", "musteri005")["isInside"].toBool());
        QTRY_COMPARE(m_pushes.size(), pushes + 1);
        QCOMPARE(m_pushes.last().value("personData")["objectId"].toString(),
                 QStringLiteral("musteri005"));
        QCOMPARE(m_pushes.last()["onError"].toBool(), false);

        // The way out clears the flag.
        QCOMPARE(
            send(
                {"POST",
                 "stravon/turnstile/add-v1-command-user",
                 {{"userId", "musteri005"}, {"deviceId", "turnikeV1Merkez"}, {"direction", "out"}}})
                .status,
            200);
        // The record exists since the entry above, so this shows a flag that was cleared and not a
        // record that is missing.
        QVERIFY(!field("GecisIceride", "musteri005")["isInside"].toBool());

        pushes = m_pushes.size();
        const HttpResult noPack =
            send({"POST",
                  "stravon/turnstile/add-command-user",
                  {{"userId", "musteri003"}, {"deviceId", "tk-ana-giris-01"}}});
        QCOMPARE(noPack.status, 200);
        // The refusal is still an answer of 200. Its reason is expected in three places: the
        // answer's "error", the data of the pass and the pass itself.
        QCOMPARE(noPack.json.value("result")["status"].toInt(), 2);
        QCOMPARE(noPack.json["result"]["error"].toString(),
                 QStringLiteral("Üyenin aktif paketi yok."));
        pass = field("GymTurnstilePass", lastPassId());
        QVERIFY(pass["onError"].toBool());
        QCOMPARE(pass.value("data")["error_message"].toString(),
                 QStringLiteral("Üyenin aktif paketi yok."));
        // The printed pass log reads the reason from the record itself.
        QCOMPARE(pass["error_message"].toString(), QStringLiteral("Üyenin aktif paketi yok."));
        // The store is asked directly because field() could not tell a missing record from a
        // cleared flag. A refused attempt must not create an inside record for the member.
        QVERIFY(!store().get(kDemo, "GecisIceride", "musteri003"));
        QTRY_COMPARE(m_pushes.size(), pushes + 1);
        QVERIFY(m_pushes.last()["onError"].toBool());

        // The blocked attempt is measured as a difference, since the passes above have already
        // raised the numbers.
        const auto before = counts();
        const HttpResult blocked =
            send({"POST",
                  "stravon/turnstile/add-v1-command-user",
                  {{"userId", "musteri006"}, {"deviceId", "turnikeV1Merkez"}}});
        // The v1 route reports a refusal as an HTTP error with the reason at the top level of the
        // answer, where the v3 route gave 200 with status 2. A client has to handle both forms.
        QCOMPARE(blocked.status, 409);
        QVERIFY(blocked.json["error"].toString().contains(QStringLiteral("engel")));
        // An error answer usually means that nothing was written, but here the attempt is kept, so
        // the log also shows members who were turned away.
        QCOMPARE(counts()["GymTurnstilePass"], before["GymTurnstilePass"] + 1);
        pass = field("GymTurnstilePass", lastPassId());
        QVERIFY(pass["onError"].toBool());
        QVERIFY(pass["error_message"].toString().contains(QStringLiteral("engel")));
        QCOMPARE(pass["error_message"], pass.value("data")["error_message"]);
    }

    // The member-app pass at the direct address: once per request, with its code, with the
    // session and tenant checks of "/api".
    void mobilePass()
    {
        // Stands in for the step that prepares a pass: the control address makes a request for a
        // member and returns its id and code, which the pass address then needs together.
        StandinClient control;
        const HttpResult made =
            control.postNow(m_standin->controlUrl(QStringLiteral("geciskontrol-pass-request")),
                            {{"accountNo", kDemo}, {"userId", "musteri002"}});
        QCOMPARE(made.status, 200);
        QUrlQuery query;
        query.addQueryItem("requestId", made.json["result"]["requestId"].toString());
        query.addQueryItem("secureCode", made.json["result"]["secureCode"].toString());

        // The id is right and just the code is wrong, so the refusal must come from the code. The
        // same id is used again below with the right code and passes, so a wrong code does not use
        // up the request.
        QUrlQuery wrong;
        wrong.addQueryItem("requestId", made.json["result"]["requestId"].toString());
        wrong.addQueryItem("secureCode", "YANLIS");
        const auto before = counts();
        QCOMPARE(m_admin.getNow(directUrl("turnstile-pass/turnikeAnaGiris", wrong)).status, 400);
        QCOMPARE(counts(), before);

        // These two checks come before the valid call because that call uses up the request. They
        // send the right id and code, so what is refused is the missing session, with 401.
        StandinClient anonymous;
        QCOMPARE(anonymous.getNow(directUrl("turnstile-pass/turnikeAnaGiris", query)).status, 401);
        // This client has a valid session but names another tenant in its header, which is
        // answered with 403 and not 401.
        StandinClient otherTenant;
        otherTenant.setSessionToken(m_standin->createAdminSession());
        otherTenant.setTenantHeader(QStringLiteral("999999"));
        QCOMPARE(otherTenant.getNow(directUrl("turnstile-pass/turnikeAnaGiris", query)).status,
                 403);

        const int pushes = m_pushes.size();
        // The first valid use of the request. The device is named by its object id in the path,
        // not by the token that the v3 member command takes.
        const HttpResult passed =
            m_admin.getNow(directUrl("turnstile-pass/turnikeAnaGiris", query));
        QCOMPARE(passed.status, 200);
        QCOMPARE(passed.json.value("result")["status"].toInt(), 1);
        QTRY_COMPARE(m_pushes.size(), pushes + 1);
        // The very same address once more: the request has been used, so a repeated call is
        // answered 409 and lets nobody through a second time.
        QCOMPARE(m_admin.getNow(directUrl("turnstile-pass/turnikeAnaGiris", query)).status, 409);

        // v1, with the "to-proxy" mark the client adds to the path.
        const HttpResult second =
            control.postNow(m_standin->controlUrl(QStringLiteral("geciskontrol-pass-request")),
                            {{"accountNo", kDemo}, {"userId", "musteri001"}});
        // A new request is needed because the first has been used. The extra mark has to be
        // accepted beside the two real keys and must not change the outcome.
        QUrlQuery v1;
        v1.addQueryItem("to-proxy", "1");
        v1.addQueryItem("requestId", second.json["result"]["requestId"].toString());
        v1.addQueryItem("secureCode", second.json["result"]["secureCode"].toString());
        const HttpResult passedV1 =
            m_admin.getNow(directUrl("turnstile-pass-v1/turnikeV1Merkez", v1));
        QCOMPARE(passedV1.status, 200);
        // The pass itself records which generation of device it went through, so the v1 address
        // can be told from the v3 one afterwards.
        QCOMPARE(field("GymTurnstilePass", lastPassId()).value("version").toString(),
                 QStringLiteral("v1"));
    }

    // Pass logs: paging and totals, filters, the member's own log under "totalCount".
    void passLogs()
    {
        // Ends in '?', so the first key follows without '&' and period() can be added at the end.
        const QString log = QStringLiteral("stravon-gecis-kontrol/get-turnstile-pass-log?");
        // The turnstile, direction and branch are sent empty, as a form without a choice would
        // send them. The next request leaves these keys out and finds the same number of passes,
        // so an empty filter has to mean no filter.
        const HttpResult page = m_admin.getNow(
            url(log + "skip=1&limit=2&personelHaric=0&turnstileId=&direction=&branch=" + period()));
        QCOMPARE(page.status, 200);
        // The total counts all passes that match and not those on the page: two items come back
        // although at least nine match.
        const qint64 total = page.json["result"]["total"].toInteger();
        QVERIFY(total >= 9);
        QCOMPARE(page.json["result"]["items"].toArray().size(), 2);

        // "0" is the page size "all".
        const HttpResult all = m_admin.getNow(url(log + "limit=0" + period()));
        QCOMPARE(all.json["result"]["items"].toArray().size(), total);

        const HttpResult withoutStaff =
            m_admin.getNow(url(log + "limit=1000&personelHaric=1" + period()));
        const QJsonArray allItems = all.json["result"]["items"].toArray();
        // The expected number is counted from the full list, so it stays right when seeds or
        // earlier functions change. With 60 passes and 4 by staff, the filtered total would have
        // to be 56.
        const qint64 staffPasses =
            std::count_if(allItems.begin(), allItems.end(),
                          [](const QJsonValue &item) { return item["isStaffPass"].toBool(); });
        // With no staff pass in the data the comparison below would hold even if the switch did
        // nothing.
        QVERIFY(staffPasses >= 1);
        QCOMPARE(withoutStaff.json["result"]["total"].toInteger(), total - staffPasses);

        // The report pages send the switches as "ok".
        const QString extra = QStringLiteral("stravon-gecis-kontrol/"
                                             "get-turnstile-pass-log-extra-filter?limit=1000");
        const HttpResult failed = m_admin.getNow(url(extra + "&sadeceBasarizi=ok" + period()));
        for (const QJsonValue item : failed.json["result"]["items"].toArray()) {
            QVERIFY(item["onError"].toBool());
            // The printed row's reason, the seeded refusals' included.
            QVERIFY(!item["error_message"].toString().isEmpty());
            QCOMPARE(item["error_message"], item["data"]["error_message"]);
        }
        // The loop above would also succeed on an empty answer. These two bounds make sure that
        // the filter kept some passes and dropped others.
        QVERIFY(failed.json["result"]["total"].toInteger() >= 2);
        QVERIFY(failed.json["result"]["total"].toInteger() < total);
        const HttpResult staff =
            m_admin.getNow(url(extra + "&personelHaric=1&sadecePersonel=ok" + period()));
        // The staff report sends both switches: staff only wins over leaving staff out.
        QCOMPARE(staff.status, 200);
        QCOMPARE(staff.json["result"]["total"].toInteger(), staffPasses);

        // Two filters at once, so a pass has to meet both. The bound after the request keeps the
        // loop from succeeding on an empty list.
        const HttpResult outs = m_admin.getNow(
            url(log + "limit=1000&direction=out&turnstileId=turnikeV1Merkez" + period()));
        QVERIFY(outs.json["result"]["total"].toInteger() >= 1);
        for (const QJsonValue item : outs.json["result"]["items"].toArray()) {
            QCOMPARE(item["direction"].toString(), QStringLiteral("out"));
            QCOMPARE(item["turnstile"].toString(), QStringLiteral("turnikeV1Merkez"));
        }

        // One branch, or a list of them as the multi-branch filter sends it.
        const QString branches = QString::fromLatin1(QUrl::toPercentEncoding(R"(["subeAtashr"])"));
        // The list travels as JSON text that has been percent-encoded: ["subeAtashr"] is sent as
        // %5B%22subeAtashr%22%5D. A list with one branch has to give the same total as that branch
        // sent as a plain id.
        const HttpResult inList =
            m_admin.getNow(url(log + "limit=0&branch=" + branches + period()));
        const HttpResult one = m_admin.getNow(url(log + "limit=0&branch=subeAtashr" + period()));
        QVERIFY(one.json["result"]["total"].toInteger() >= 1);
        QVERIFY(one.json["result"]["total"].toInteger() < total);
        QCOMPARE(inList.json["result"]["total"], one.json["result"]["total"]);
        // A pass carries its branch three ways, as an id, as a name and as a nested object. They
        // are compared with one another because a page may read any of them.
        for (const QJsonValue item : inList.json["result"]["items"].toArray()) {
            QCOMPARE(item["branchId"].toString(), QStringLiteral("subeAtashr"));
            QCOMPARE(item["branch"]["objectId"].toString(), QStringLiteral("subeAtashr"));
            QCOMPARE(item["branch"]["branchName"], item["branchName"]);
        }

        const HttpResult own = m_admin.getNow(url(
            "stravon-gecis-kontrol/get-profile-turnstile-pass-log/musteri005?limit=50" + period()));
        QVERIFY(own.json["result"]["totalCount"].toInteger() >= 2);
        // This route names its total differently from the general log. Checking that the other
        // name is absent keeps the two answer forms apart for clients that read just one key.
        QVERIFY(!own.json["result"].toObject().contains("total"));
        for (const QJsonValue item : own.json["result"]["items"].toArray())
            QCOMPARE(item["person"].toString(), QStringLiteral("musteri005"));

        // The period begins a minute ago and ends far in the future, which must be accepted. The
        // loop would succeed on an empty answer, so what it proves is that no older pass slips in.
        const QDateTime from = QDateTime::currentDateTime().addSecs(-60);
        const HttpResult range = m_admin.getNow(
            url(log + "limit=1000&expiryDate=2100-01-01T00:00:00.000&startDate=" +
                QString::fromLatin1(QUrl::toPercentEncoding(from.toString(Qt::ISODateWithMs)))));
        QCOMPARE(range.status, 200);
        for (const QJsonValue item : range.json["result"]["items"].toArray())
            QVERIFY(QDateTime::fromString(item["createdAt"].toString(), Qt::ISODateWithMs) >= from);
    }

    // The streamed log: one pass a line, narrowed by every filter its body carries, direction
    // and branches included; the same passes as the paged log.
    void streamedLog()
    {
        const HttpResult whole = streamNow(streamBody());
        QCOMPARE(whole.status, 200);
        const QList<QJsonObject> passes = streamedPasses(whole);
        // The paged log with limit 0 serves as the reference for the stream. Its period is
        // computed separately, but both periods reach from sixty days back to tomorrow and so hold
        // the same passes.
        const HttpResult paged = m_admin.getNow(
            url("stravon-gecis-kontrol/get-turnstile-pass-log?limit=0&personelHaric=0" + period()));
        QCOMPARE(passes.size(), paged.json["result"]["total"].toInteger());
        // Some passes belong to nobody and have no member map, so one pass with the map is enough
        // to show that the stream joins the member.
        QVERIFY(std::any_of(passes.begin(), passes.end(),
                            [](const QJsonObject &pass) { return pass.contains("personData"); }));

        // Pairs the filter sent to the server with the same condition written as a test on a
        // single pass, so the server's narrowing can be checked against one done here.
        struct Case
        {
            QJsonObject filter;
            std::function<bool(const QJsonObject &)> keeps;
        };
        // The branch list is sent as a text that contains JSON, not as a JSON array, in the same
        // form as in the paged log's query. One case sends a single branch with a direction to
        // show that filters add up.
        const QList<Case> cases{
            {{{"direction", "out"}}, [](const QJsonObject &p) { return p["direction"] == "out"; }},
            {{{"branch", R"(["subeAtashr"])"}},
             [](const QJsonObject &p) { return p["branchId"] == "subeAtashr"; }},
            {{{"branch", "subeMerkez"}, {"direction", "in"}},
             [](const QJsonObject &p) {
                 return p["branchId"] == "subeMerkez" && p["direction"] == "in";
             }},
            {{{"turnstileId", "turnikeV1Merkez"}},
             [](const QJsonObject &p) { return p["turnstile"] == "turnikeV1Merkez"; }},
            {{{"personelHaric", "1"}},
             [](const QJsonObject &p) { return !p["isStaffPass"].toBool(); }},
        };
        // The passes of the unfiltered stream are counted by the condition, and the filtered
        // stream must have that number. Equal numbers and a condition met by each returned pass
        // together show that nothing was lost and nothing wrong was let in.
        for (const Case &test : cases) {
            const QList<QJsonObject> narrowed = streamedPasses(streamNow(streamBody(test.filter)));
            const qint64 expected = std::count_if(passes.begin(), passes.end(), test.keeps);
            // A case that keeps everything or nothing could not show that its filter works, so the
            // data must hold both kinds. The failing filter is printed because the cases have no
            // row names.
            QVERIFY2(expected > 0 && expected < passes.size(),
                     QJsonDocument(test.filter).toJson().constData());
            QCOMPARE(narrowed.size(), expected);
            QVERIFY(std::all_of(narrowed.begin(), narrowed.end(), test.keeps));
        }
    }

    // Test control: a stream that breaks after N lines is cut (the client cannot take it as
    // whole), and planted lines arrive in their place.
    void streamFaults()
    {
        // The stream needs more lines than the two after which it is broken below, otherwise the
        // cut would come after its end.
        const qint64 total = streamedPasses(streamNow(streamBody())).size();
        QVERIFY(total >= 4);

        streamFault({{"breakAfter", 2}});
        const HttpResult broken = streamNow(streamBody());
        // The check is on the transport error and not on the status, since what matters is that
        // the client notices an answer that stopped early.
        QVERIFY(broken.error != QNetworkReply::NoError);

        // Positions count from 0, so the planted line is the second one, at(1) below. The answer
        // has one line more than before, which shows that the bad line is added and no pass is
        // replaced by it.
        streamFault({{"badLineAt", 1}});
        const HttpResult badLine = streamNow(streamBody());
        QCOMPARE(badLine.status, 200);
        // The body is split by hand because streamedPasses() would end the program on the bad
        // line. trimmed() removes the last line break, which would otherwise count as an extra
        // empty line.
        const QList<QByteArray> lines = badLine.body.trimmed().split('\n');
        QCOMPARE(lines.size(), total + 1);
        QVERIFY(!QJsonDocument::fromJson(lines.at(1)).isObject());

        streamFault({{"badUtf8At", 0}});
        const HttpResult badText = streamNow(streamBody());
        QCOMPARE(badText.status, 200);
        // 0xC3 opens a two-byte UTF-8 character, but 0x28 is '(' and cannot continue one, so the
        // pair is not valid UTF-8. It is looked for in the raw bytes, before any decoding could
        // replace it.
        QVERIFY(badText.body.contains("\xC3\x28"));

        // A fault is played once.
        QCOMPARE(streamedPasses(streamNow(streamBody())).size(), total);
    }

    // Generated passes for load tests: alternate directions and two branches, all today.
    void generatedPasses()
    {
        // The number of passes depends on which functions ran earlier, so the forty new ones are
        // measured from here.
        const qint64 before = streamedPasses(streamNow(streamBody())).size();
        StandinClient control;
        QCOMPARE(control
                     .postNow(m_standin->controlUrl(QStringLiteral("geciskontrol-generate-passes")),
                              {{"accountNo", kDemo}, {"count", 40}, {"refusedEvery", 10}})
                     .status,
                 200);
        const QList<QJsonObject> after = streamedPasses(streamNow(streamBody()));
        // Exactly forty more also shows that the generated passes lie within the streamed period.
        QCOMPARE(after.size(), before + 40);
        // Every tenth is refused, its reason on the record as well as in its data.
        int refused = 0;
        // Generated passes are known by the start of their id. Without that condition the refusals
        // left by the seeds and by earlier functions would be counted too.
        for (const QJsonObject &pass : after) {
            if (!pass["objectId"].toString().startsWith(u"gp") || !pass["onError"].toBool())
                continue;
            ++refused;
            QCOMPARE(pass["error_message"].toString(), QStringLiteral("Üyenin aktif paketi yok."));
            QCOMPARE(pass["error_message"], pass["data"]["error_message"]);
        }
        // Forty passes with every tenth refused make 40 / 10 = 4.
        QCOMPARE(refused, 4);
        // Half of the forty passes go in, and half of those fall to one of the two branches: 40 /
        // 2 / 2 = 10. Other passes into that branch may be there as well, so this is a lower
        // bound.
        const QList<QJsonObject> ins = streamedPasses(
            streamNow(streamBody({{"direction", "in"}, {"branch", R"(["subeAtashr"])"}})));
        QVERIFY(ins.size() >= 10);
    }

    // Refusals of the pass logs: a missing or reversed period, a staff switch that is neither
    // 0 nor 1, an unknown direction or turnstile, a malformed branch list; for the paged logs
    // and the stream alike.
    void passLogRefusals_data()
    {
        // `change` is laid over a valid stream body, so a row holds just what is wrong with it.
        // `text` is a piece of the expected message and is compared without regard to case, as the
        // word may stand at the start of a sentence or inside it.
        QTest::addColumn<QJsonObject>("change");
        QTest::addColumn<QString>("text");
        const QDateTime now = QDateTime::currentDateTime();
        QTest::newRow("no start") << QJsonObject{{"startDate", ""}} << "Başlangıç ve bitiş";
        // Null in the stream body becomes a missing key in the paged requests, because the query
        // is built from text values alone. This row thus tests both forms of a missing end.
        QTest::newRow("no end") << QJsonObject{{"expiryDate", QJsonValue::Null}}
                                << "Başlangıç ve bitiş";
        // Both ends are valid times in themselves. Just their order is wrong, with the end one day
        // before the start.
        QTest::newRow("reversed") << QJsonObject{{"startDate", now.toString(Qt::ISODateWithMs)},
                                                 {"expiryDate",
                                                  now.addDays(-1).toString(Qt::ISODateWithMs)}}
                                  << "sonra olamaz";
        QTest::newRow("staff switch") << QJsonObject{{"personelHaric", "2"}} << "personelHaric";
        QTest::newRow("direction") << QJsonObject{{"direction", "up"}} << "direction";
        QTest::newRow("turnstile") << QJsonObject{{"turnstileId", "yokTurnike"}} << "turnike";
        // The list breaks off after its comma, so it is not valid JSON. The next row sends a plain
        // id with a blank in it, which is refused as well.
        QTest::newRow("branch list") << QJsonObject{{"branch", "[\"a\","}} << "şube";
        QTest::newRow("branch id") << QJsonObject{{"branch", "a b"}} << "şube";
    }

    // One wrong value is sent four times, to the stream as a JSON body and to three paged routes
    // as a query, so that a rule added to one of them and forgotten in another is noticed.
    void passLogRefusals()
    {
        QFETCH(QJsonObject, change);
        QFETCH(QString, text);
        const QJsonObject body = streamBody(change);
        const HttpResult streamed = streamNow(body);
        QCOMPARE(streamed.status, 400);
        QVERIFY2(streamed.json["error"].toString().contains(text, Qt::CaseInsensitive),
                 streamed.body.constData());

        QUrlQuery query;
        // Turns the stream body into a query. Values that are not text, such as the null
        // turnstile, are left out. The rest is encoded first, so that quotes, brackets and blanks
        // reach the server as part of the value.
        for (auto it = body.begin(); it != body.end(); ++it) {
            if (it.value().isString())
                query.addQueryItem(
                    it.key(), QString::fromLatin1(QUrl::toPercentEncoding(it.value().toString())));
        }
        for (const QString &endpoint :
             {QStringLiteral("get-turnstile-pass-log"),
              QStringLiteral("get-turnstile-pass-log-extra-filter"),
              QStringLiteral("get-profile-turnstile-pass-log/musteri001")}) {
            const HttpResult paged = m_admin.getNow(url("stravon-gecis-kontrol/" + endpoint + "?" +
                                                        query.toString(QUrl::FullyEncoded)));
            QCOMPARE(paged.status, 400);
            QVERIFY(paged.json["error"].toString().contains(text, Qt::CaseInsensitive));
        }
    }

    // Day statistics: a second entry of one member adds an entry, not a person.
    void dayStatistics()
    {
        // The period is today by the local clock, from midnight to the last millisecond, so
        // earlier passes of the day are included and yesterday's are not.
        const QString start =
            QDateTime(QDate::currentDate(), QTime(0, 0)).toString(Qt::ISODateWithMs);
        const QString end =
            QDateTime(QDate::currentDate(), QTime(23, 59, 59, 999)).toString(Qt::ISODateWithMs);
        const QString path = "stravon-gecis-kontrol/gun-istatistik?branch=subeMerkez&startDate=" +
                             QString::fromLatin1(QUrl::toPercentEncoding(start)) +
                             "&expiryDate=" + QString::fromLatin1(QUrl::toPercentEncoding(end));
        // This first entry makes sure that the member is already among today's visitors, even when
        // the function runs alone. The second entry can then raise the number of entries but not
        // the number of persons.
        QCOMPARE(send({"POST",
                       "stravon/turnstile/add-command-user",
                       {{"userId", "musteri001"}, {"deviceId", "tk-ana-giris-01"}}})
                     .json.value("result")["status"]
                     .toInt(),
                 1);
        const HttpResult before = m_admin.getNow(url(path));
        QCOMPARE(before.status, 200);
        QCOMPARE(send({"POST",
                       "stravon/turnstile/add-command-user",
                       {{"userId", "musteri001"}, {"deviceId", "tk-ana-giris-01"}}})
                     .json.value("result")["status"]
                     .toInt(),
                 1);
        const HttpResult after = m_admin.getNow(url(path));
        // musteri001 is counted as a woman, so her second entry raises that count and the total by
        // one each: 3 and 8 would become 4 and 9.
        QCOMPARE(after.json["result"]["gun"]["female_count"].toInt(),
                 before.json["result"]["gun"]["female_count"].toInt() + 1);
        QCOMPARE(after.json["result"]["gun"]["total"].toInt(),
                 before.json["result"]["gun"]["total"].toInt() + 1);
        // The distinct visitors are compared as a whole object, so no part of the count may move
        // when the same member enters again.
        QCOMPARE(after.json["result"]["tekil"], before.json["result"]["tekil"]);
        // Two missing objects would also be equal, so this makes sure that the count of distinct
        // visitors was really there.
        QVERIFY(after.json["result"]["tekil"]["female_count"].toInt() >= 1);
    }

    // Blocks, guest passes, the inside flag, the block report and the visit summary.
    void memberSide()
    {
        const QString gk = QStringLiteral("stravon-gecis-kontrol/");
        // Returns the result's status, 1 for passed and 2 for refused, for the same member at a
        // device of subeMerkez. The calls are repeated as the blocks change, and each leaves
        // another pass in the store.
        const auto passAtMerkez = [this] {
            return send({"POST",
                         "stravon/turnstile/add-command-user",
                         {{"userId", "musteri002"}, {"deviceId", "tk-ana-giris-01"}}})
                .json.value("result")["status"]
                .toInt();
        };
        // A block of another branch does not stop the member here; one of this branch does.
        const HttpResult elsewhere =
            send({"POST",
                  gk + "gecis-engelleme-ekle/musteri002",
                  {{"message", "Havuz kuralı"}, {"branch", "subeAtashr"}}});
        QCOMPARE(elsewhere.status, 200);
        QCOMPARE(elsewhere.json["result"]["branchId"].toString(), QStringLiteral("subeAtashr"));
        // The member now has a block in the other branch but still gets in here, so the block's
        // branch is compared with that of the device.
        QCOMPARE(passAtMerkez(), 1);
        const HttpResult added = send({"POST",
                                       gk + "gecis-engelleme-ekle/musteri002",
                                       {{"message", "Kural ihlali"}, {"branch", "subeMerkez"}}});
        QCOMPARE(added.status, 200);
        const QString blockId = added.json["result"]["objectId"].toString();
        // The member's own lists come under "results" at the top level, while the reports answer
        // under "result". Reading the wrong key gives an empty array and not an error.
        const QJsonArray blocks =
            m_admin.getNow(url(gk + "gecis-engellemeleri/musteri002")).json["results"].toArray();
        QCOMPARE(blocks.size(), 2);
        QCOMPARE(blocks[0]["objectId"].toString(), blockId); // newest first
        QCOMPARE(blocks[0]["branchId"].toString(), QStringLiteral("subeMerkez"));
        QVERIFY(!blocks[0]["createdAt"].toString().isEmpty());
        const HttpResult refused =
            send({"POST",
                  "stravon/turnstile/add-command-user",
                  {{"userId", "musteri002"}, {"deviceId", "tk-ana-giris-01"}}});
        QCOMPARE(refused.json.value("result")["status"].toInt(), 2);
        // The reason typed in with the block is given back unchanged as the reason for the
        // refusal. The block for the other branch also stands, and its message must not be the one
        // shown.
        QCOMPARE(refused.json["result"]["error"].toString(), QStringLiteral("Kural ihlali"));

        // The report lists lifted blocks too; a branch filter keeps that branch's blocks and
        // those of every branch.
        const auto report = [&](const QString &query) {
            return m_admin.getNow(url(gk + "gecis-engellemesi-olanlar?limit=10&skip=0&" + query))
                .json["result"]
                .toObject();
        };
        // The two blocks added above and two seeded ones make four. Each branch alone gives three
        // because the seeded two apply to every branch: 1 + 2 for subeMerkez and 1 + 2 for
        // subeAtashr.
        QCOMPARE(report("branch=")["totalCount"].toInt(), 4);
        const QJsonObject merkez = report("branch=subeMerkez");
        QCOMPARE(merkez["totalCount"].toInt(), 3);
        QCOMPARE(merkez["items"][0]["uname"].toString(), QStringLiteral("Emre Şahin"));
        QCOMPARE(merkez["items"][0]["createdusername"].toString().isEmpty(), false);
        QCOMPARE(merkez["items"][0]["userId"].toString(), QStringLiteral("musteri002"));
        QCOMPARE(merkez["items"][0]["avatar"]["uname"].toString(), QStringLiteral("Emre Şahin"));
        QCOMPARE(report("branch=%5B%22subeAtashr%22%5D")["totalCount"].toInt(), 3);
        // With both branches in the list, the blocks that apply everywhere must be counted once,
        // so the answer is 4 and not 3 + 3.
        QCOMPARE(report("branch=%5B%22subeAtashr%22%2C%22subeMerkez%22%5D")["totalCount"].toInt(),
                 4);
        QCOMPARE(report("branch=").value("items").toArray().size(), 4);
        // Four blocks match, but a limit of 1 has to cut the page to one item, even with a row
        // skipped.
        QCOMPARE(m_admin.getNow(url(gk + "gecis-engellemesi-olanlar?limit=1&skip=1&branch="))
                     .json.value("result")
                     .toObject()
                     .value("items")
                     .toArray()
                     .size(),
                 1);
        // The reason for lifting is sent in the query because the request is a DELETE. It is
        // encoded UTF-8, where %C4%B0 is the letter İ, and has to be stored as readable text.
        QCOMPARE(send({"DELETE",
                       gk + "gecis-engelleme-kaldir/" + blockId + "?message=%C4%B0ptal%20edildi",
                       {}})
                     .status,
                 200);
        QCOMPARE(field("GecisEngel", blockId)["cancelMessage"].toString(),
                 QStringLiteral("İptal edildi"));
        // The lifted block leaves the member's own list, so just the one for the other branch
        // remains. The record stays in the store with its reason.
        QCOMPARE(m_admin.getNow(url(gk + "gecis-engellemeleri/musteri002"))
                     .json["results"]
                     .toArray()
                     .size(),
                 1);
        // The same member at the same device passes again, so lifting the block takes effect at
        // once.
        QCOMPARE(passAtMerkez(), 1);
        const HttpResult again =
            send({"DELETE",
                  gk + "gecis-engelleme-kaldir/" + blockId + "?message=%C4%B0ptal%20edildi",
                  {}});
        // The lifted block still exists, so lifting it again is a wrong request (400) and not an
        // unknown record. Cancelling a guest pass twice is answered differently, with 404.
        QCOMPARE(again.status, 400);

        // Guest passes: the reference member's and the branch's names; a cancelled one goes.
        const HttpResult guest = send({"POST",
                                       gk + "misafir-gecisi-ekle",
                                       {{"userId", "musteri001"},
                                        {"referansUserId", "musteri005"},
                                        {"branchId", "subeMerkez"},
                                        {"startDate", "2099-12-20T18:00:00.000"}}});
        QCOMPARE(guest.status, 200);
        QCOMPARE(guest.json["message"].toString(), QStringLiteral("Misafir geçişi eklendi."));
        const QString guestId = guest.json["result"]["objectId"].toString();
        // Asks the server anew on each call, so it can be used again after the pass has been
        // cancelled.
        const auto guests = [&] {
            return m_admin.getNow(url(gk + "misafir-gecisleri/musteri001"))
                .json["results"]
                .toArray();
        };
        QJsonArray listed = guests();
        QCOMPARE(listed.size(), 2); // the seeded one that stands and this one
        QCOMPARE(listed[0].toObject()["objectId"].toString(), guestId);
        // The name shown is that of the referring member musteri005, not that of musteri001, whose
        // list this is.
        QCOMPARE(listed[0].toObject()["uname"].toString(), QStringLiteral("Deniz Aydın"));
        QCOMPARE(listed[0].toObject()["referansUserId"].toString(), QStringLiteral("musteri005"));
        QCOMPARE(listed[0].toObject()["branchName"].toString().isEmpty(), false);
        // The time comes back exactly as it was sent, with its milliseconds and without a shift to
        // another time zone.
        QCOMPARE(listed[0].toObject()["startDate"].toString(),
                 QStringLiteral("2099-12-20T18:00:00.000"));
        QCOMPARE(listed[1].toObject()["uname"].toString(), QStringLiteral("Emre Şahin"));
        QVERIFY(!listed[1].toObject()["startDate"].toString().isEmpty());
        // Cancelling marks the record and keeps it, but the list no longer shows it and a second
        // attempt does not find it. The seeded guest pass is what remains of the two.
        QCOMPARE(send({"DELETE", gk + "misafir-gecisi-iptal/" + guestId, {}}).status, 200);
        QVERIFY(field("MisafirGecis", guestId)["cancel"].toBool());
        QCOMPARE(guests().size(), 1);
        QCOMPARE(send({"DELETE", gk + "misafir-gecisi-iptal/" + guestId, {}}).status, 404);

        // Staff can correct the flag by hand when a member left without a pass out. As with a
        // pass, the inside record and the user record both have to change.
        QCOMPARE(send({"POST",
                       gk + "icerde-durum-degistir",
                       {{"userId", "musteri007"}, {"isInside", false}}})
                     .status,
                 200);
        QVERIFY(!field("GecisIceride", "musteri007")["isInside"].toBool());
        // The default of true makes a missing field fail here, so the user record must really hold
        // false. The line above would accept a missing value.
        QVERIFY(!field("_User", "musteri007")["isInside"].toBool(true));

        // The visit summary answers the month of "startDate", day by day.
        const auto month = [&](const QDate &first) {
            // Takes the first day of a month and returns the answer's list of days. The start is
            // encoded like the other times because it goes into the query as text.
            return m_admin
                .getNow(url(gk + "tesis-ziyaret-ozet/musteri006?startDate=" +
                            QString::fromLatin1(QUrl::toPercentEncoding(
                                QDateTime(first, QTime(0, 0)).toString(Qt::ISODateWithMs)))))
                .json["result"]
                .toObject()["days"]
                .toArray();
        };
        const QDate visit = QDate::currentDate().addDays(-40); // the seeded entry of musteri006
        // The day forty days back can lie in the last month or the one before, depending on
        // today's date, so its month is worked out and not assumed.
        const QDate visitMonth(visit.year(), visit.month(), 1);
        QJsonArray days = month(visitMonth);
        // The answer has an entry for each day of the month, visited or not, so a month of 30 days
        // gives 30 entries beginning with day 1.
        QCOMPARE(days.size(), visitMonth.daysInMonth());
        QCOMPARE(days[0].toObject()["day"].toInt(), 1);
        // The visited days are collected as text so that a failure can print them all.
        QStringList visited;
        for (const QJsonValue day : days) {
            if (day["visited"].toBool())
                visited.append(QString::number(day["day"].toInt()));
        }
        // The refused attempts of the seeded day are no visits; the entry 40 days back is.
        QVERIFY2(visited.contains(QString::number(visit.day())), qPrintable(visited.join(u',')));
        // The month before the visit has no visit at all, but still has to come back with its full
        // number of days.
        days = month(visitMonth.addMonths(-1));
        QCOMPARE(days.size(), visitMonth.addMonths(-1).daysInMonth());
        for (const QJsonValue day : days)
            QVERIFY(!day["visited"].toBool());
    }

    // The absence report: members by the whole days since their last accepted pass, by status;
    // a member who never came counts from registering and shows no last visit.
    void absences()
    {
        // A limit of 0 asks for the whole report, so the checks do not depend on a page size. The
        // caller adds the day count and the other filters.
        const auto rows = [&](const QString &query) {
            const HttpResult reply = m_admin.getNow(
                url(QStringLiteral("geciskontrol/report/devamsizliklar?limit=0&skip=0&") + query));
            return reply.json["result"]["items"].toArray();
        };
        // Joins the member and the number of days into one text such as "musteri006:40", so a
        // single lookup checks both that the member is listed and that the absence was counted
        // correctly.
        const auto ids = [&](const QString &query) {
            QStringList found;
            for (const QJsonValue row : rows(query))
                found.append(row["userId"].toString() + u':' +
                             QString::number(row["daysSinceLastVisit"].toInt()));
            return found;
        };
        // musteri006 last came in 40 days ago (its refusals since do not count) and holds an
        // active package; musteri003 20 days ago, without one. Of the members who never came,
        // musteriPano01 registered 35 days ago and profilDolu 400 (the longest away, first);
        // musteri001 registered at seeding (0 days), listeOzge is deleted, listeCagri a
        // prospect, musteri004 an administrator's record and musteri007 a company.
        const QStringList all = ids("dayCount=14&status=hepsi&maxDay");
        for (const char *listed : {"musteri006:40", "musteri003:20", "musteriPano01:35"})
            QVERIFY2(all.contains(QLatin1String(listed)), qPrintable(all.join(u' ')));
        // value(0) gives an empty text when the list is empty, so the comparison fails cleanly
        // where at(0) would not be allowed.
        QCOMPARE(all.value(0), QStringLiteral("profilDolu:400"));
        for (const char *left :
             {"musteri001:", "listeOzge:", "listeCagri:", "musteri004:", "musteri007:"}) {
            // Only the beginning is compared, since no number of days would be right for these
            // members. The colon ends the id, so a longer id that starts the same way would not
            // match.
            QVERIFY2(std::none_of(
                         all.cbegin(), all.cend(),
                         [left](const QString &id) { return id.startsWith(QLatin1String(left)); }),
                     left);
        }
        // The first query names "maxDay" without a value, as an empty field is sent. It has to
        // count as no upper limit, the same as leaving the key out.
        QCOMPARE(all, ids("dayCount=14&status=hepsi"));
        // Each row once, longest absence first.
        QCOMPARE(QSet<QString>(all.cbegin(), all.cend()).size(), all.size());
        // The part behind the colon is the number of days, so "profilDolu:400" has to stand before
        // "musteri006:40". Equal numbers may follow each other.
        for (qsizetype i = 1; i < all.size(); ++i)
            QVERIFY(all.at(i - 1).section(u':', 1).toInt() >= all.at(i).section(u':', 1).toInt());
        // The day bounds and the status hold for those who never came as for the others.
        QCOMPARE(ids("dayCount=36&status=hepsi&maxDay=40").contains("musteriPano01:35"), false);
        // The upper bound is inclusive: 35 days are kept by a maximum of 35, while 40 days are
        // dropped by a maximum of 39.
        QVERIFY(ids("dayCount=14&status=hepsi&maxDay=35").contains("musteriPano01:35"));
        QVERIFY(!ids("dayCount=14&status=hepsi&maxDay=39").contains("musteri006:40"));
        // Status here is about the package and not about visits: musteri006 holds an active one
        // and counts as active after 40 days away, while musteri003 has none and counts as
        // passive.
        QVERIFY(ids("dayCount=14&status=aktif&maxDay=120").contains("musteri006:40"));
        QVERIFY(!ids("dayCount=14&status=aktif&maxDay=120").contains("musteri003:20"));
        QVERIFY(ids("dayCount=14&status=pasif&maxDay=120").contains("musteri003:20"));
        const QStringList active = ids("dayCount=14&status=aktif");
        const QStringList passive = ids("dayCount=14&status=pasif");
        // Each listed member is either active or passive, so the two lists together must be as
        // long as the full one. A member missing from both or listed in both would usually show
        // here.
        QCOMPARE(active.size() + passive.size(), all.size());
        // A branch keeps its own members: musteri006 and musteri003 are of Ataşehir.
        const QStringList merkez = ids("dayCount=14&status=hepsi&branch=subeMerkez");
        QVERIFY(merkez.contains("musteriPano01:35") && !merkez.contains("musteri006:40"));
        const QStringList atasehir = ids("dayCount=14&status=hepsi&branch=%5B%22subeAtashr%22%5D");
        QVERIFY(atasehir.contains("musteri006:40") && atasehir.contains("musteri003:20"));
        QVERIFY(!atasehir.contains("musteriPano01:35"));

        // Fetches the report again and returns an empty object for a member who is not in it, so
        // the comparisons that follow fail with a clear difference.
        const auto rowOf = [&](const QString &id) {
            for (const QJsonValue row : rows(QStringLiteral("dayCount=14&status=hepsi"))) {
                if (row["userId"].toString() == id)
                    return row.toObject();
            }
            return QJsonObject();
        };
        const QJsonObject came = rowOf(QStringLiteral("musteri006"));
        QCOMPARE(came["uname"].toString(), QStringLiteral("Kerem Arslan"));
        QCOMPARE(came["avatar"]["uname"].toString(), QStringLiteral("Kerem Arslan"));
        QVERIFY(came.contains("gsmNo") && came.contains("email"));
        // The number of days is counted in calendar days, so the time is turned into local time
        // before its date is taken. Near midnight the date in another zone could be a day off.
        QCOMPARE(QDateTime::fromString(came["lastVisitDate"].toString(), Qt::ISODateWithMs)
                     .toLocalTime()
                     .date(),
                 QDate::currentDate().addDays(-40));
        // Never came: no last visit date, so the cell is empty.
        const QJsonObject never = rowOf(QStringLiteral("musteriPano01"));
        QCOMPARE(never["daysSinceLastVisit"].toInt(), 35);
        // The key itself has to be absent. An empty or null value would not pass this check.
        QVERIFY(!never.contains("lastVisitDate"));
        QVERIFY(!never["uname"].toString().isEmpty());
        // The page size and the total.
        const HttpResult paged = m_admin.getNow(
            url(QStringLiteral("geciskontrol/report/devamsizliklar?dayCount=14&status=hepsi&"
                               "limit=2&skip=1")));
        // The total is not cut down by the page: two rows come back, but the number of all members
        // absent for that long is reported.
        QCOMPARE(paged.json["result"]["totalCount"].toInt(), all.size());
        QCOMPARE(paged.json["result"]["items"].toArray().size(), 2);
        // One row is skipped, so the page starts with the second member of the full list.
        // section() takes the id in front of the colon.
        QCOMPARE(paged.json["result"]["items"][0]["userId"].toString(),
                 all.at(1).section(u':', 0, 0));
    }

    // The turnstile list feeds pages under four keys; any one of them opens it.
    void turnstileListKeys_data()
    {
        // One request is shared by the rows below, so they differ in nothing but the keys that the
        // caller holds.
        const RouteRequest list{"the list", "GET", "stravon-gecis-kontrol/turnikeler"};
        // The counterexample: keys of the same module that do not feed from this list are refused,
        // so holding something of the module is not enough.
        QList<RouteRight> rights{
            {RouteCaller::holding("the home keys", {{"geciskontrol-home", true},
                                                    {"geciskontrol-homeContent", true}}),
             list, 403}};
        // Each key is held alone, so a success can come from no other key. Unlike in
        // permissions_data(), a full 200 can be expected because the request is complete.
        for (const char *key :
             {"turnikeAyarGuncelle", "turnikeGecisleri", "turnikeKomutVerme", "personelGecisler"})
            rights << RouteRight{RouteCaller::holdingKey(key, "geciskontrol-" + QLatin1String(key)),
                                 list, 200};
        rights << RouteRight{RouteCaller::holdingKey("the whole module", "geciskontrol-full"), list,
                             200};
        addRouteRightsRows(rights);
    }
    void turnstileListKeys() { m_standin->checkRouteRight(); }

    // Staff holding every other key of the module is refused and nothing changes; the route's
    // own key lets the request past the permission check.
    void permissions_data()
    {
        // The keys without their common beginning, which is added when a row is built. A new key
        // of the module has to be entered here, otherwise the rows for "every other key" would not
        // notice that it opens a foreign route. The key for the whole module is left out because
        // it is meant to open the routes.
        static const QStringList keys{"home",
                                      "homeContent",
                                      "turnikeKomutVerme",
                                      "turnikeGecisleri",
                                      "turnikeAyarGuncelle",
                                      "gecisEngelemeleri",
                                      "personelGecisler",
                                      "gecisGunIst",
                                      "guneGoreGecisler",
                                      "saateGoreGecisler",
                                      "misafirGecisi"};
        const QString gk = QStringLiteral("stravon-gecis-kontrol/");
        QList<RouteRight> rights;
        // Adds two rows for a route: one caller with the other keys, who must get 403, and one
        // with just the right key, who must get past the permission check. With both, a route that
        // asks for the wrong key fails at least one of them.
        const auto row = [&](const char *name, const char *verb, const QString &path,
                             const QString &key) {
            // From the eleven keys above the route's own one is left out, so ten remain, or nine
            // for the extra-filter log, which a second key opens as well.
            QJsonObject others;
            for (const QString &other : keys) {
                if (other != key)
                    others.insert(QStringLiteral("geciskontrol-") + other, true);
            }
            // The extra-filter log is shared by the staff-pass report and the pass reports.
            if (key == u"personelGecisler")
                others.remove(QStringLiteral("geciskontrol-turnikeGecisleri"));
            const RouteRequest request{QLatin1String(name), verb, path};
            // The requests carry no body and some name records that do not exist, so the allowed
            // caller may still be refused for other reasons. The second row therefore asks just
            // for getting past the permission check, not for a success.
            rights << RouteRight{RouteCaller::holding("every other key", others), request, 403}
                   << RouteRight{RouteCaller::holdingKey("its key", "geciskontrol-" + key), request,
                                 RouteRight::kPastTheGuard};
        };
        row("commandable", "GET", gk + "komut-verilebilir-turnikeler", "turnikeKomutVerme");
        row("change", "PATCH", gk + "turnike-guncelle/turnikeAnaGiris", "turnikeAyarGuncelle");
        // Names a turnstile that does not exist, so the caller who is allowed to delete cannot
        // remove a seeded device. The row for cancelling a guest pass does the same.
        row("delete", "DELETE", gk + "turnike-sil/yokTurnike", "turnikeAyarGuncelle");
        row("add", "POST", "stravon/turnstile/ekle", "turnikeAyarGuncelle");
        row("settings", "PATCH", "stravon/turnstile/ayar-guncelle/turnikeAnaGiris",
            "turnikeAyarGuncelle");
        row("v1 command", "POST", "stravon/turnstile/add-v1-command", "turnikeKomutVerme");
        row("v3 command", "POST", "stravon/turnstile/add-command", "turnikeKomutVerme");
        row("v1 member", "POST", "stravon/turnstile/add-v1-command-user", "turnikeKomutVerme");
        row("v3 member", "POST", "stravon/turnstile/add-command-user", "turnikeKomutVerme");
        row("pass log", "GET", gk + "get-turnstile-pass-log", "turnikeGecisleri");
        row("pass stream", "POST", gk + "get-turnstile-pass-log-with-stream", "turnikeGecisleri");
        row("profile log", "GET", gk + "get-profile-turnstile-pass-log/musteri001",
            "turnikeGecisleri");
        row("latest", "GET", gk + "son-gecisler", "turnikeGecisleri");
        row("latest 25", "GET", gk + "son-gecisler-25", "turnikeGecisleri");
        row("visits", "GET", gk + "tesis-ziyaret-ozet/musteri001", "turnikeGecisleri");
        row("extra filter", "GET", gk + "get-turnstile-pass-log-extra-filter", "personelGecisler");
        row("day statistics", "GET", gk + "gun-istatistik", "gecisGunIst");
        // The home page needs "homeContent", and the plain "home" key is among those that do not
        // open it.
        row("home page", "GET", gk + "home-page", "homeContent");
        row("blocks", "GET", gk + "gecis-engellemeleri/musteri001", "gecisEngelemeleri");
        row("block add", "POST", gk + "gecis-engelleme-ekle/musteri001", "gecisEngelemeleri");
        row("block remove", "DELETE", gk + "gecis-engelleme-kaldir/engelKerem01",
            "gecisEngelemeleri");
        row("block report", "GET", gk + "gecis-engellemesi-olanlar", "gecisEngelemeleri");
        row("guest add", "POST", gk + "misafir-gecisi-ekle", "misafirGecisi");
        row("guest list", "GET", gk + "misafir-gecisleri/musteri001", "misafirGecisi");
        row("guest cancel", "DELETE", gk + "misafir-gecisi-iptal/yok", "misafirGecisi");
        // The day count is given because the report refuses a request without one, so the address
        // is complete apart from the caller's right.
        row("absences", "GET", "geciskontrol/report/devamsizliklar?dayCount=14",
            "turnikeGecisleri");
        addRouteRightsRows(rights);
    }
    void permissions() { m_standin->checkRouteRight(); }
};

// Runs the class without a graphical interface but with an event loop, which the sockets and the
// waiting checks need. The include below brings in the generated code for a Q_OBJECT class that is
// defined in a source file, so it has to stay after the class.
QTEST_GUILESS_MAIN(TestGecisKontrolRoutes)
#include "tst_geciskontrol_routes.moc"
