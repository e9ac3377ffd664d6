// Who may change what through the stand-in's routes: the customer routes leave staff records
// alone, staff records of administrators change only by administrators, module routes take
// their pages' rights, the generic record reads exist in test mode only, and a probe of every
// registered write route with three callers who must be refused finds no answer they should not
// get and no write behind a refusal; the same routes, sent their list fields as another type,
// refuse them and write nothing. A probe of every read route with bad paging finds no server
// fault and a refusal wherever "skip" or "limit" is read, and a route that throws answers 500
// while the server goes on.

#include "standin/texts.h"
#include "support/log_capture.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"
#include "support/store_fingerprint.h"
#include "support/test_parts.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

using namespace testsupport;

namespace {

// The ids below name records that the tests expect the fixture to have seeded in the demo club,
// and several tables rely on what kind of record each one is. kMember has to be a member, because
// the customer routes must answer 200 for it. kOtherStaff has to be staff without administrator
// rights, because the same routes must refuse it while a manager may still grant it a key.
// Pointing one of them at another kind of record turns the expected statuses round.
const QString kDemo = StandinFixture::kDemoAccountNo;
// The number of a second club, which init() creates. Its administrator signs in there and then
// asks the demo club, which gives the probes a caller with full rights in the wrong place.
const QString kOtherClub = QStringLiteral("200300");
const QString kAdmin = StandinFixture::kAdminUserId;
const QString kStaff = StandinFixture::kStaffUserId;
const QString kOtherStaff = QStringLiteral("userSube01");
const QString kMember = QStringLiteral("musteri001");
// The same text has to stand in the Content-Type header and in the body, so both are built from
// this constant. It must not occur inside the file's bytes, and it cannot here, since after the
// signature those are only the letter p.
const QByteArray kBoundary = "accessBoundary7";
// The eight bytes of the PNG signature followed by 64 filler bytes, 72 in all. The length is
// passed explicitly to take exactly those eight bytes. Nothing after the signature is a valid
// image chunk, so the file looks like a PNG by its first bytes but cannot be decoded as a picture.
const QByteArray kPng = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'p');

// Builds a multipart body with one part, the field "file". In this format a delimiter is two
// dashes and the boundary, the blank line ends the part's headers, and the last delimiter carries
// two more dashes. The line break before the closing delimiter belongs to the delimiter, not to
// the file, so a receiver sees the 72 bytes of kPng and no more. Bare newlines in place of the
// CRLF pairs would break the format.
QByteArray pngForm()
{
    return "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"file\"; " +
           "filename=\"a.png\"\r\nContent-Type: image/png\r\n\r\n" + kPng + "\r\n--" + kBoundary +
           "--\r\n";
}

// A query period around the seeded days ("startDate", "expiryDate" and "endDate"), short enough
// for the calendar routes, which walk it day by day.
QString seededPeriod()
{
    // The period moves with the day of the run, so it keeps covering seeded records that are dated
    // relative to today. It spans 75 calendar days, today and both ends included: a run on 2 March
    // of a year without a leap day asks for 1 January to 16 March.
    const QDate today = QDate::currentDate();
    const QString from = today.addDays(-60).toString(Qt::ISODate) + u"T00:00:00.000";
    const QString to = today.addDays(14).toString(Qt::ISODate) + u"T23:59:59.000";
    // The second placeholder stands twice, so "expiryDate" and "endDate" carry the same moment.
    // Some reports read one name and some the other, and one query serves both. The result has no
    // leading question mark or ampersand; the caller joins it to a path.
    return QStringLiteral("startDate=%1&expiryDate=%2&endDate=%2").arg(from, to);
}

// Names the reading methods and takes anything else for a write. A route registered with PUT, or
// with a method nobody has used here yet, therefore joins the write probes without a change in
// this place.
bool isWrite(const QByteArray &method)
{
    return method != "GET" && method != "HEAD";
}

// The probes of every write route take the routes in this many shares, one row each, which
// ctest's parts of the program run side by side.
constexpr int kRouteShares = 8;

// Adds one row for each share of the write routes. The column holds the share from 0 to 7, while
// the row's name counts from 1, so share 0 is shown as "routes 1 of 8". The probes compare it with
// a route's running number modulo kRouteShares, so both tests that use these rows must divide by
// the same constant or some routes would be left out.
void addRouteShares()
{
    QTest::addColumn<int>("share");
    for (int share = 0; share < kRouteShares; ++share)
        QTest::addRow("routes %d of %d", share + 1, kRouteShares) << share;
}

} // namespace

// Runs every row against its own freshly started server and store: Qt Test calls init() before and
// cleanup() after each data row. Rows may therefore delete or change the same seeded record
// without disturbing one another. The _data functions run before init(), so they may only fill
// tables and must not touch m_standin or m_fingerprint, which are still empty at that point.
class TestAccessRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Reads the store from the fixture's database path, apart from the server's own answers.
    // take() gives a value to compare before and after a request, and record() gives one record as
    // text. It is created after init() has added its extra records and destroyed before the
    // fixture.
    std::unique_ptr<StoreFingerprint> m_fingerprint;
    // Decides which rows this process runs when ctest starts the program in several parts. init()
    // asks it once for each row, before a server is started, so a row left to another part costs
    // next to nothing.
    TestParts m_parts;

    // A fresh session of a caller: "admin", "staff" (the seeded staff user, holding
    // "musteri-full" and "satis-full"), "manager", "bare" (a staff user without any right),
    // "other" (the administrator of another club) or a user id.
    QString sessionOf(const QString &caller)
    {
        // The caller names used by the tests are turned into sessions here, and each call opens a
        // new one. A request that ends its session, such as the probed logout route, thus cannot
        // sign out the request after it.
        if (caller == u"admin")
            return m_standin->createAdminSession();
        if (caller == u"staff")
            return m_standin->createSession(kDemo, kStaff);
        // The record "otherAdmin" is made by init() in the second club, so this branch works only
        // after init() has run. The session belongs to that club even though signIn() then points
        // the client at the demo club.
        if (caller == u"other")
            return m_standin->createSession(kOtherClub, QStringLiteral("otherAdmin"));
        // Both users share one record shape and differ only in "isManager". Their ids are built as
        // "probe_" and the caller's name, giving probe_manager and probe_bare. The table of
        // customerRoutesLeaveStaffRecords names probe_manager literally as a target, so the prefix
        // has to stay in step with it.
        if (caller == u"manager" || caller == u"bare") {
            const QString id = QStringLiteral("probe_") + caller;
            // The record is made on first use and found again later. init() asks for both users
            // once, so the write happens before the first fingerprint. Without that, the first
            // request of such a caller would create the record between two fingerprints and look
            // like a write behind a refusal.
            if (!m_standin->store().get(kDemo, QStringLiteral("_User"), id)) {
                // The empty "authorities" matter here: whatever the bare user gets past was opened
                // by the route's guard alone, and what the manager gets past was opened by the
                // "isManager" flag and not by a granted key.
                m_standin->store().create(
                    kDemo, QStringLiteral("_User"),
                    QJsonObject{{QStringLiteral("isStaff"), true},
                                {QStringLiteral("isManager"), caller == u"manager"},
                                {QStringLiteral("username"), id},
                                {QStringLiteral("email"), QString(id + u"@demo.club")},
                                {QStringLiteral("nameSurname"), id},
                                {QStringLiteral("authorities"), QJsonObject()}},
                    id);
            }
            // Reached whether the record was just made or already there, so a caller can ask as
            // often as it likes and gets a new session for the same user.
            return m_standin->createSession(kDemo, id);
        }
        return m_standin->createSession(kDemo, caller);
    }
    // Every caller asks the demo club, the other club's administrator included.
    void signIn(StandinClient &client, const QString &caller)
    {
        client.setSessionToken(sessionOf(caller));
        // Session and header are set apart on purpose. For "other" they disagree: the session was
        // opened in kOtherClub and the header names the demo club. The write probe counts a 2xx
        // answer to that pair as a finding.
        client.setTenantHeader(kDemo);
    }
    // Sends one request with a client and a session of its own and blocks until the answer is
    // there, so tests read as straight sequences. Tests compare fingerprints around this call,
    // which holds only as long as opening a session changes nothing the fingerprint covers. The
    // path may carry a query; it is passed to tenantUrl() as it is.
    HttpResult call(const QString &caller, const QByteArray &verb, const QString &path,
                    const QJsonObject &body = {})
    {
        StandinClient client;
        signIn(client, caller);
        return QCoro::waitFor(client.send(verb, m_standin->tenantUrl(path), body));
    }
    // Takes the path already encoded and joins it as bytes, and fromEncoded() keeps those escapes.
    // That lets a test decide exactly what goes over the wire, for example "%2F" inside one path
    // segment. The URL has the form "/api/", the club's number, a slash and the given path.
    HttpResult upload(const QString &caller, const QByteArray &encodedPath)
    {
        const QUrl url = QUrl::fromEncoded(m_standin->baseUrl().toEncoded() + "/api/" +
                                           kDemo.toUtf8() + '/' + encodedPath);
        StandinClient client;
        signIn(client, caller);
        // The header repeats kBoundary, the text pngForm() puts between its parts. If the two
        // differed, the server would find no part in the body and every upload would fail for a
        // reason no test means to check.
        return QCoro::waitFor(
            client.sendBody("POST", url, "multipart/form-data; boundary=" + kBoundary, pngForm()));
    }
    void setAuthorities(const QString &userId, const QJsonObject &authorities)
    {
        m_standin->store().update(kDemo, QStringLiteral("_User"), userId,
                                  {{QStringLiteral("authorities"), authorities}});
    }

private slots:
    // Sets up one row in an order that matters: first the decision to skip, then the server, then
    // the records that belong to neither the demo seed nor the test, and last the fingerprint. A
    // QSKIP or a failed check here keeps the test function from running for this row.
    void init()
    {
        // Asked first, while both pointers are still empty. The resets in cleanup() accept that,
        // so a skipped row needs no special handling there.
        if (!m_parts.takesNextRow())
            QSKIP("another part of this program runs this row");
        // A new fixture for each row gives a new store. The rights table alone deletes
        // "rafKahveK1" in one row and edits it in others, which works only because no row sees
        // what another one wrote.
        m_standin = std::make_unique<StandinFixture>();
        // A server that does not start fails the row here with its own error text, and not later
        // as a string of requests without an answer.
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        // A second club with an administrator, for the caller from elsewhere.
        m_standin->store().create(kOtherClub, QStringLiteral("_Tenant"),
                                  {{QStringLiteral("accountNo"), kOtherClub}}, kOtherClub);
        // This user is staff and administrator, but in the second club only. With full rights at
        // home, a refusal by the demo club's routes can be put down to the club and not to a
        // missing key.
        m_standin->store().create(
            kOtherClub, QStringLiteral("_User"),
            {{QStringLiteral("isStaff"), true},
             {QStringLiteral("isAdmin"), true},
             {QStringLiteral("username"), QStringLiteral("admin@other.club")}},
            QStringLiteral("otherAdmin"));
        // The manager and the user without rights exist before anything is compared.
        sessionOf(QStringLiteral("manager"));
        // The session itself is not used. The call is made for its side effect, the user record,
        // which sessionOf() then finds instead of creating.
        sessionOf(QStringLiteral("bare"));
        // Comes last, because it needs the path of the database that the started fixture has made,
        // and because everything created above should count as part of the starting state.
        m_fingerprint = std::make_unique<StoreFingerprint>(m_standin->databasePath());
    }
    // Lets go of the fingerprint first, since it reads the database that belongs to the fixture,
    // and only then takes the fixture down. The reverse order would leave a reader on a store that
    // is already gone.
    void cleanup()
    {
        m_fingerprint.reset();
        m_standin.reset();
    }

    // The customer routes act on member records only. A staff user holding "musteri-full" could
    // otherwise change another staff user's e-mail (a manager's included), ask a password
    // recovery to that address and sign in with the victim's rights.
    void customerRoutesLeaveStaffRecords_data()
    {
        // The columns are declared in the order in which the rows stream their values, and the
        // test fetches them by these names. A new column has to be added here, in each row and in
        // the test.
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("route"); // %1: the target's id
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("status");

        // Carries the name together with the address, so the body is a plausible customer edit and
        // the refusal can only come from whose record it is. The same body is accepted for a
        // member further down.
        const QJsonObject email{{"name", "Ali"}, {"eposta", "saldirgan@kotu.example"}};
        const QJsonObject warning{{"message", "uyarı"}};
        // The three routes end in a placeholder that the test fills with the row's target. The row
        // can then name route and victim separately, and the same route serves a staff record and
        // a member.
        const QString edit = QStringLiteral("musteri/edit-customer/%1");
        const QString warn = QStringLiteral("musteri/update-warning/%1");
        const QString remove = QStringLiteral("musteri/remove/%1");
        // A bare literal in a row is stored as a QString, which suits the caller, but the verb's
        // column is a QByteArray. It therefore needs the explicit type, or Qt Test stops with a
        // type mismatch when the row is built.
        QTest::newRow("staff edits another staff user's e-mail")
            << "staff" << QByteArray("POST") << edit << email << kOtherStaff << 403;
        QTest::newRow("staff edits the administrator's e-mail")
            << "staff" << QByteArray("POST") << edit << email << kAdmin << 403;
        // The target is the user that init() adds through sessionOf(). It has to exist already, or
        // the refusal could be the answer to an unknown id.
        QTest::newRow("staff edits a manager's e-mail")
            << "staff" << QByteArray("POST") << edit << email << "probe_manager" << 403;
        // Not even the caller's own record is an exception: the customer route is the wrong way to
        // a staff record, whoever owns it.
        QTest::newRow("staff edits its own e-mail")
            << "staff" << QByteArray("POST") << edit << email << kStaff << 403;
        // The rule depends on the record and not on the caller's rank. An administrator may do
        // much more elsewhere, yet gets the same 403 when a staff record is treated as a customer.
        QTest::newRow("administrator edits a staff record as a customer")
            << "admin" << QByteArray("POST") << edit << email << kOtherStaff << 403;
        // The counterpart to the refusals above: same caller, same route, same body, only the
        // target is a member. Its 200 shows that the 403 answers are about the target and not
        // about a missing right or a malformed body.
        QTest::newRow("staff edits a member")
            << "staff" << QByteArray("POST") << edit << email << kMember << 200;
        QTest::newRow("staff sets a staff user's warning")
            << "staff" << QByteArray("PATCH") << warn << warning << kOtherStaff << 403;
        QTest::newRow("staff sets a member's warning")
            << "staff" << QByteArray("PATCH") << warn << warning << kMember << 200;
        // Deletes with an empty body, so the id in the path is all the route has to go by. No row
        // deletes a member through this route, so the table has no positive counterpart for it.
        QTest::newRow("staff deletes a staff user as a member")
            << "staff" << QByteArray("DELETE") << remove << QJsonObject() << kOtherStaff << 403;
    }
    void customerRoutesLeaveStaffRecords()
    {
        QFETCH(QString, caller);
        QFETCH(QByteArray, verb);
        QFETCH(QString, route);
        QFETCH(QJsonObject, body);
        QFETCH(QString, target);
        QFETCH(int, status);

        // Taken right before the request, so the comparison below covers this one request and not
        // the set-up.
        const QByteArray before = m_fingerprint->take();
        const HttpResult result = call(caller, verb, route.arg(target), body);
        // Prints the answer's body when the status differs. With QCOMPARE the failure would show
        // two numbers, but not the reason the server gave.
        QVERIFY2(result.status == status, result.body.constData());
        // Only a refusal must leave the store as it was. For the rows that expect 200 a change is
        // the very thing asked for, so there is nothing to compare.
        if (status >= 400)
            QCOMPARE(m_fingerprint->take(), before);
    }

    // The way in that the refusal closes: with the e-mail unchanged, a recovery asked for the
    // attacker's address finds no account and no code is made for it.
    void staffEmailChangeCannotLeadToRecovery()
    {
        // Sends only the address this time, without the name used in the table. The refusal has to
        // hold for a partial edit as well.
        const HttpResult edit = call(QStringLiteral("staff"), "POST",
                                     QStringLiteral("musteri/edit-customer/") + kOtherStaff,
                                     {{"eposta", "saldirgan@kotu.example"}});
        QCOMPARE(edit.status, 403);
        // Starts from the base URL and replaces its path, because the recovery route lies under
        // "/custom" and not under a club's "/api" address. tenantUrl() would build the wrong one.
        QUrl recovery = m_standin->baseUrl();
        recovery.setPath(QStringLiteral("/custom/sifremi-unuttum"));
        // A new client without a session and without a club header, as somebody who has forgotten
        // the password would ask.
        StandinClient anonymous;
        const HttpResult asked =
            anonymous.postNow(recovery, {{"type", "email"}, {"keyName", "saldirgan@kotu.example"}});
        // The route answers 200 even though no account has this address, so the status alone
        // proves nothing. What counts is the list of issued codes in the next check.
        QCOMPARE(asked.status, 200);
        // The server was started for this test alone, so the list holds nothing from earlier
        // tests. One entry here would mean that the refused edit had reached the staff record
        // after all.
        QVERIFY(m_standin->server().issuedCodes().isEmpty());
    }

    void avatarOfStaffRecordIsRefused()
    {
        // One fingerprint covers both refused uploads. If either of them wrote something, the
        // comparison after them fails.
        const QByteArray before = m_fingerprint->take();
        QCOMPARE(upload(QStringLiteral("staff"), "musteri/update-avatar/" + kAdmin.toUtf8()).status,
                 403);
        QCOMPARE(
            upload(QStringLiteral("staff"), "musteri/update-avatar/" + kOtherStaff.toUtf8()).status,
            403);
        // Has to stand before the last upload. That one goes to a member, is expected to succeed
        // and may change the store.
        QCOMPARE(m_fingerprint->take(), before);
        // Same caller, same file, same route, now with a member's id. Without this case a route
        // that refused every upload would pass the test.
        QCOMPARE(
            upload(QStringLiteral("staff"), "musteri/update-avatar/" + kMember.toUtf8()).status,
            200);
    }

    // An administrator's record changes only by an administrator: a manager passes the
    // permission routes' guard but not this rule.
    void administratorRecordOnlyByAdministrator_data()
    {
        // Unlike the customer table, the route column here is complete, with the target already in
        // it. One of the routes names its target in the body, so a separate target column would
        // not fit all rows.
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");

        // Shared by the refused and the accepted rows. Since the same body succeeds for a staff
        // user, a 403 for the administrator cannot come from the key or the type it names.
        const QJsonObject grant{{"role", "musteri-full"}, {"type", "add"}};
        QTest::newRow("manager grants the administrator a key")
            << "manager" << QByteArray("PATCH") << QStringLiteral("sistem/yetki-guncelle/") + kAdmin
            << grant << 403;
        QTest::newRow("manager withdraws every key of the administrator")
            << "manager" << QByteArray("DELETE")
            << QStringLiteral("sistem/tum-yetkileri-kaldir/") + kAdmin << QJsonObject() << 403;
        // This route has no id in its path; the target stands in the body as "staffId". The row
        // makes sure the rule is applied there too, and not only where a path parameter names the
        // record.
        QTest::newRow("manager moves the administrator's legacy keys")
            << "manager" << QByteArray("POST") << QStringLiteral("sistem/personel-yetki-v3-tasi")
            << QJsonObject{{"staffId", kAdmin}} << 403;
        // Shows the first half of the rule: a manager does pass the guard of the permission routes
        // and may change an ordinary staff user.
        QTest::newRow("manager grants a staff user a key")
            << "manager" << QByteArray("PATCH")
            << QStringLiteral("sistem/yetki-guncelle/") + kOtherStaff << grant << 200;
        // The second administrator is not part of the seed. The test creates it under this id,
        // because at the time this table is filled there is no store yet.
        QTest::newRow("administrator changes another administrator")
            << "admin" << QByteArray("PATCH")
            << QStringLiteral("sistem/yetki-guncelle/probe_admin2") << grant << 200;
    }
    void administratorRecordOnlyByAdministrator()
    {
        QFETCH(QString, caller);
        QFETCH(QByteArray, verb);
        QFETCH(QString, route);
        QFETCH(QJsonObject, body);
        QFETCH(int, status);

        // Added for every row and not only for the one that targets it, which keeps the test free
        // of a special case. The fixture is new for each row, so the id cannot be taken already.
        m_standin->store().create(kDemo, QStringLiteral("_User"),
                                  {{QStringLiteral("isStaff"), true},
                                   {QStringLiteral("isAdmin"), true},
                                   {QStringLiteral("username"), QStringLiteral("admin2")}},
                                  QStringLiteral("probe_admin2"));
        // Taken after the extra administrator has been created. A fingerprint from before that
        // line would differ in every refused row.
        const QByteArray before = m_fingerprint->take();
        QCOMPARE(call(caller, verb, route, body).status, status);
        if (status >= 400)
            QCOMPARE(m_fingerprint->take(), before);
    }

    // Each of these took only a signed-in staff user; each takes the right of its page.
    void moduleRoutesTakeTheirRights_data()
    {
        // Collects the rows of the whole table. Nothing is sent here: the list is handed to
        // addRouteRightsRows() at the end, and moduleRoutesTakeTheirRights() makes the request for
        // each row.
        QList<RouteRight> rights;
        // `verb` "UPLOAD": a file posted to the route, named as it goes on the wire.
        const auto row = [&](const char *name, const QJsonObject &authorities,
                             const QByteArray &verb, const QByteArray &route,
                             const QJsonObject &body, int status) {
            // The caller is described by the authorities alone. A row thus states exactly which
            // keys are held, and a 403 or a 200 can be traced to them.
            const RouteCaller caller{QString(), {{QStringLiteral("authorities"), authorities}}};
            if (verb == "UPLOAD")
                rights << RouteRight{caller,
                                     {QString::fromUtf8(name),
                                      "POST",
                                      QString::fromLatin1(route),
                                      {},
                                      "multipart/form-data; boundary=" + kBoundary,
                                      pngForm()},
                                     status};
            else
                rights << RouteRight{
                    caller,
                    {QString::fromUtf8(name), verb, QString::fromUtf8(route), body},
                    status};
        };

        // An empty set of authorities stands for a staff user without any key. Most groups below
        // follow one pattern: refused without a key, refused with a neighbouring key, accepted
        // with the right one.
        const QJsonObject none;
        // Route and body are shared by the three rows that follow, so that the authorities are the
        // only thing that changes between the two refusals and the success.
        const QByteArray inside = "stravon-gecis-kontrol/icerde-durum-degistir";
        const QJsonObject flip{{"userId", "musteri001"}, {"isInside", true}};
        const QJsonObject folder{{"folderName", "Yeni klasör"}};
        const QJsonObject upload;
        row("inside flag without a right", none, QByteArray("POST"), inside, flip, 403);
        // A full right, but of another module. The row fails if the route only asks whether the
        // user holds some right at all.
        row("inside flag with another module's right", QJsonObject{{"musteri-full", true}},
            QByteArray("POST"), inside, flip, 403);
        row("inside flag with the command right",
            QJsonObject{{"geciskontrol-turnikeKomutVerme", true}}, QByteArray("POST"), inside, flip,
            200);
        row("folder without a right", none, QByteArray("POST"), QByteArray("storage/create-folder"),
            folder, 403);
        row("folder with the storage page's right", QJsonObject{{"storage-access", true}},
            QByteArray("POST"), QByteArray("storage/create-folder"), folder, 200);
        // The last part of this path is a folder name, and the right depends on it: "olcumler" is
        // opened by the measurement key. The lost property rows further down use the same route
        // with another folder and another key.
        row("measurement file without a right", none, QByteArray("UPLOAD"),
            QByteArray("storage/custom-upload/olcumler"), upload, 403);
        row("measurement file with the measurement right",
            QJsonObject{{"diyetisyen-olcumEkle", true}}, QByteArray("UPLOAD"),
            QByteArray("storage/custom-upload/olcumler"), upload, 200);
        // "%2F" is an encoded slash, so on the wire this is still one path segment, but decoded it
        // reads "/tmp". The answer has to be 404, an unknown folder, and not an upload to the
        // decoded path. The caller holds a full right, so a missing key cannot be what stops it.
        row("an encoded slash names no module folder", QJsonObject{{"diyetisyen-full", true}},
            QByteArray("UPLOAD"), QByteArray("storage/custom-upload/%2Ftmp"), upload, 404);
        // Holds the full rights of two modules, the storage module's own included, and still gets
        // 404. The list of folders is fixed, and no right adds to it.
        row("a folder no module uploads into",
            QJsonObject{{"diyetisyen-full", true}, {"storage-full", true}}, QByteArray("UPLOAD"),
            QByteArray("storage/custom-upload/tmp"), upload, 404);

        // Member documents: the profile's writes and the file upload behind "profilEvraklari",
        // each report behind its own key.
        {
            // Two keys of the same module. Each serves as the right key in some rows and as the
            // wrong one in others, which proves that the module's keys do not stand in for one
            // another.
            const QJsonObject documents{{"evraktakip-profilEvraklari", true}};
            const QJsonObject alertsKey{{"evraktakip-evrakUyarilari", true}};
            // Complete with empty optional fields, so that the accepted row is not turned away for
            // a missing one.
            const QJsonObject document{{"name", "Sağlık Raporu"},   {"description", ""},
                                       {"ozelKodId", "evrakKod02"}, {"status", "waiting"},
                                       {"alertStatus", "disable"},  {"alertDate", ""},
                                       {"alertMessage", ""},        {"startDate", ""},
                                       {"expiryDate", ""},          {"storageId", ""}};
            const QByteArray create = "evraktakip/olustur/musteri002";
            // Here "remove" is the address of the delete route. After this block the same name
            // stands for the verb DELETE, so moving rows out of the block would change their
            // meaning without a compile error.
            const QByteArray remove = "evraktakip/sil/evrakBelge03";
            // The last segment is a date with a time, in which "%20" is a space and "%3A" a colon.
            // Uploads take the path as it goes on the wire, so the escapes have to be written out.
            const QByteArray file = "evraktakip/evrak/musteri001/2026-12-29%2010%3A15%3A30.250";
            row("document without a right", none, QByteArray("POST"), create, document, 403);
            row("document with a report's key", alertsKey, QByteArray("POST"), create, document,
                403);
            row("document with the documents key", documents, QByteArray("POST"), create, document,
                200);
            // A key that lets its holder read a report must not delete what the report lists.
            row("document delete with a report's key", alertsKey, QByteArray("DELETE"), remove,
                QJsonObject(), 403);
            row("document delete with the documents key", documents, QByteArray("DELETE"), remove,
                QJsonObject(), 200);
            row("document file without a right", none, QByteArray("UPLOAD"), file, upload, 403);
            row("document file with a report's key", alertsKey, QByteArray("UPLOAD"), file, upload,
                403);
            row("document file with the documents key", documents, QByteArray("UPLOAD"), file,
                upload, 200);
            // The module's full right opens the upload without the documents key being named, so a
            // check for the single key alone would fail this row.
            row("document file with the module's full right",
                QJsonObject{{"evraktakip-full", true}}, QByteArray("UPLOAD"), file, upload, 200);
            // The same two keys with their roles reversed: the documents key, which may write and
            // delete, does not open the report.
            row("alerts report with the documents key", documents, QByteArray("GET"),
                QByteArray("evraktakip/evrak-uyarilari"), QJsonObject(), 403);
            row("alerts report with its key", alertsKey, QByteArray("GET"),
                QByteArray("evraktakip/evrak-uyarilari"), QJsonObject(), 200);
            // Holding one report's key does not open the next report. Each of the three reports is
            // checked for its own key.
            row("missing-file report with the alerts key", alertsKey, QByteArray("GET"),
                QByteArray("evraktakip/dosyasi-eksik-evraklar"), QJsonObject(), 403);
            row("expired report with its key",
                QJsonObject{{"evraktakip-suresiDolanEvraklar", true}}, QByteArray("GET"),
                QByteArray("evraktakip/suresi-dolan-evraklar"), QJsonObject(), 200);
            // The list of one member's documents is not open to a report's key either, although a
            // report may show documents of the same member.
            row("a member's documents with a report's key", alertsKey, QByteArray("GET"),
                QByteArray("evraktakip/profil/musteri001"), QJsonObject(), 403);
        }

        // Vending: each write route and server function behind its page's code.
        const QJsonObject home{{"otomat-home", true}};
        // Together with the home key above, these name single pages of the vending module, and the
        // last one its full right. The rows below pair each route with the key of its page and
        // with a key of some other page.
        const QJsonObject content{{"otomat-homeContent", true}};
        const QJsonObject shelves{{"otomat-otomatRafDuzenle", true}};
        const QJsonObject machines{{"otomat-otomatlar", true}};
        const QJsonObject config{{"otomat-otomatRaflarConfig", true}};
        const QJsonObject full{{"otomat-full", true}};
        // Several values that look like numbers or flags are sent as text, "extra" and "isTest"
        // among them, while "isV1" is a real boolean. The mixture is what the route accepts with
        // 200, so it should not be tidied up.
        const QJsonObject vend{{"deviceId", "otomatKahveKafe"}, {"motorId", "K1"}, {"extra", "2"},
                               {"userId", "musteri006"},        {"isTest", "0"},   {"isV1", false}};
        const QJsonObject session{{"userId", "musteri006"}, {"deviceId", "otomatMdbLobi"}};
        const QByteArray shelf = "/rafKahveK1";
        // Spells out the return type because Qt can be built so that "+" on byte arrays yields a
        // lazy expression. Such an expression refers to its operands, and the temporary array
        // would be gone once the lambda returns. Naming QByteArray forces the joined copy.
        const auto vending = [](const char *endpoint) -> QByteArray {
            return QByteArray("otomat-panel/") + endpoint;
        };
        // Server functions have an address of their own and are called by name with POST. Their
        // rights have to match the pages just as those of the panel routes do, which is why both
        // kinds stand in this table.
        const auto function = [](const char *name) -> QByteArray {
            return QByteArray("rest-functions/v2/") + name;
        };
        // A complete machine, used as it is for adding and as the base of the edit below. The
        // update code in it is accepted by the rows that expect 200, so it has to remain the one
        // the server knows.
        const QJsonObject machine{{"name", "Yeni Otomat"},  {"token", "oturum-yeni"},
                                  {"modelCode", "bufe"},    {"protokol", "serial"},
                                  {"branch", "subeMerkez"}, {"carpan", "1"},
                                  {"bakiyeTuru", "bakiye"}, {"updateKod", "2580"}};
        // Starts as a copy of the new machine. insert() then adds the id of a seeded one and
        // replaces the token that is already there, because a key occurs once in a JSON object.
        QJsonObject edit = machine;
        edit.insert("id", "otomatKahveKafe");
        edit.insert("token", "");
        const QJsonObject shelfBody{{"motorAdi", "B1"},   {"motorKod", "B1"},
                                    {"raf", "3"},         {"motor", "1"},
                                    {"needExtra", "0"},   {"otomatId", "otomatKahveKafe"},
                                    {"updateKod", "2580"}};
        const QJsonObject load{{"rafId", "rafKahveK1"}, {"yon", "out"}, {"productId", "urunSu05lt"},
                               {"adet", "1"},           {"tarih", ""},  {"description", ""}};
        const QByteArray post("POST"), patch("PATCH"), remove("DELETE");
        // The product groups' changes, behind the groups' code.
        const QJsonObject groupsKey{{"otomat-otomatUrunGrubu", true}};
        const QJsonObject groupBody{{"name", "Yeni Grup"}, {"branch", "subeMerkez"}};
        const QJsonObject groupProduct{{"productId", "urunHavlu1"}};
        // Each entry holds a label, the verb, the path and the body. The loop below turns the four
        // entries into sixteen rows, so one new entry here is enough to have a route checked with
        // four sets of keys.
        const QList<std::tuple<const char *, QByteArray, QByteArray, QJsonObject>> groupWrites{
            {"group added", post, vending("urun-kategori-ekle"), groupBody},
            {"group renamed", patch, vending("urun-kategori-guncelle/otGrupKahveKdk"), groupBody},
            {"product added to a group", post, vending("kategori-urun-ekle/otGrupKahveKdk"),
             groupProduct},
            {"product taken out of a group", remove,
             vending("kategori-urun-cikart/otGrupAtistirmalik/urunPrtBar"), QJsonObject()},
        };
        // For each write the order is: no key, the shelf settings key, the groups key, the full
        // key. The first two are refused and the last two pass, which pins the route to its page
        // without shutting out the module's full right.
        for (const auto &[what, method, path, body] : groupWrites) {
            // The label is put together in a temporary array whose characters live until the end
            // of this call. That is long enough, because the lambda copies the name into a QString
            // at once and keeps no pointer.
            row(QByteArray(QByteArray(what) + " without a right").constData(), none, method, path,
                body, 403);
            row(QByteArray(QByteArray(what) + " with the shelf settings key").constData(), shelves,
                method, path, body, 403);
            row(QByteArray(QByteArray(what) + " with the groups key").constData(), groupsKey,
                method, path, body, 200);
            row(QByteArray(QByteArray(what) + " with every vending key").constData(), full, method,
                path, body, 200);
        }
        row("vend without a right", none, post, vending("komut-gonder"), vend, 403);
        // The key that lets a user into the module's pages must not be enough to make a machine
        // release goods. The next row shows that the home page's content key is the one that
        // counts.
        row("vend with only the navigation key", home, post, vending("komut-gonder"), vend, 403);
        row("vend with the home content key", content, post, vending("komut-gonder"), vend, 200);
        row("vend with another vending page's key", shelves, post, vending("komut-gonder"), vend,
            403);
        // Starting a cashless session is bound to the same key as the vend command, and the pair
        // of rows checks the session route on its own.
        row("cashless session without a right", none, post, vending("mdb-oturum-baslat"), session,
            403);
        row("cashless session with the home content key", content, post,
            vending("mdb-oturum-baslat"), session, 200);
        // Binding a machine to a warehouse belongs to the machines page. The shelf settings key is
        // refused here, while it opens the quick edits of the shelves below: the two pages do not
        // overlap.
        row("warehouse binding with the shelf settings key", shelves, patch,
            vending("depo-guncelle/otomatKahveKafe"), QJsonObject{{"depoId", "depoKdkKafe"}}, 403);
        row("warehouse binding with the machines key", machines, patch,
            vending("depo-guncelle/otomatKahveKafe"), QJsonObject{{"depoId", "depoKdkKafe"}}, 200);
        // Endpoint and body of seven small shelf edits, which become fourteen rows. Each body
        // holds just the one value its endpoint changes. The price is sent as text with a decimal
        // comma.
        const QList<std::pair<const char *, QJsonObject>> quickEdits{
            {"raf-stok-kontrol-guncelle", {{"status", false}}},
            {"raf-durum-guncelle", {{"status", true}}},
            {"raf-kritik-stok-guncelle", {{"limit", "3"}}},
            {"raf-kapasite-guncelle", {{"kapasite", "25"}}},
            {"raf-fiyat-degistir", {{"fiyat", "13,00"}}},
            {"raf-fiyat-durum-degistir", {{"useRafPrice", false}}},
            {"raf-urun-degistir", {{"productId", "urunPrtBar"}}}};
        for (const auto &[endpoint, body] : quickEdits) {
            // The shelf constant begins with its slash, so plain joining is enough:
            // "raf-kapasite-guncelle" becomes "otomat-panel/raf-kapasite-guncelle/rafKahveK1".
            const QByteArray route = vending(endpoint) + shelf;
            // The machines key is the wrong one here and the shelf settings key in the next row is
            // the right one, exactly the reverse of the warehouse binding above.
            row(qPrintable(QStringLiteral("%1 with the machines key").arg(endpoint)), machines,
                patch, route, body, 403);
            row(qPrintable(QStringLiteral("%1 with the shelf settings key").arg(endpoint)), shelves,
                patch, route, body, 200);
        }
        row("shelf stock without a right", none, post,
            QByteArray(vending("raf-urun-yukle-cikar") + shelf), load, 403);
        row("shelf stock with the shelf settings key", shelves, post,
            QByteArray(vending("raf-urun-yukle-cikar") + shelf), load, 200);
        // Clearing a shelf has an address of its own and uses DELETE, so it needs its own pair of
        // rows; the checks on the other shelf routes say nothing about it.
        row("clearing a shelf's product with the home content key", content, remove,
            QByteArray(vending("raf-urun-temizle") + shelf), QJsonObject(), 403);
        row("clearing a shelf's product with the shelf settings key", shelves, remove,
            QByteArray(vending("raf-urun-temizle") + shelf), QJsonObject(), 200);
        // Even the module's full right is refused for the conversion. This is the one vending
        // route in the table that no vending key is shown to open, so a general "full opens
        // everything" shortcut would fail here.
        row("conversion with every vending key", full, post, vending("v1-to-v3"),
            QJsonObject{{"oldDeviceId", "otomatEskiV1"}}, 403);
        // Adding a machine is tried with four sets of keys. The shelf configuration key is refused
        // although it may define shelves, so whoever arranges shelves cannot register new
        // machines.
        row("machine added without a right", none, post, function("otomat-ekle"), machine, 403);
        row("machine added with the shelf configuration key", config, post, function("otomat-ekle"),
            machine, 403);
        row("machine added with the machines key", machines, post, function("otomat-ekle"), machine,
            200);
        row("machine added with every vending key", full, post, function("otomat-ekle"), machine,
            200);
        // Editing a machine needs the machines key as well. The body names a seeded machine, so
        // the accepted row in the next step has something to change.
        row("machine edited with the shelf settings key", shelves, post,
            function("otomat-guncelle"), edit, 403);
        row("machine edited with the machines key", machines, post, function("otomat-guncelle"),
            edit, 200);
        row("machine deleted with the home content key", content, post, function("otomat-sil"),
            QJsonObject{{"id", "otomatKahveKafe"}, {"updateKod", "2580"}}, 403);
        row("machine deleted with the machines key", machines, post, function("otomat-sil"),
            QJsonObject{{"id", "otomatKahveKafe"}, {"updateKod", "2580"}}, 200);
        // Here the roles change: the machines key may add and delete machines but may not define a
        // shelf in one of them. That takes the shelf configuration key.
        row("shelf defined with the machines key", machines, post, function("rafEkleDuzenle"),
            shelfBody, 403);
        row("shelf defined with the shelf configuration key", config, post,
            function("rafEkleDuzenle"), shelfBody, 200);
        // There are two shelf keys and they are easy to confuse. The settings key changes values
        // of a shelf that exists, while defining, deleting and switching a shelf take the
        // configuration key.
        row("shelf deleted with the shelf settings key", shelves, post, function("rafSil"),
            QJsonObject{{"id", "rafKahveK1"}, {"updateKod", "2580"}}, 403);
        row("shelf deleted with the shelf configuration key", config, post, function("rafSil"),
            QJsonObject{{"id", "rafKahveK1"}, {"updateKod", "2580"}}, 200);
        // The flag is sent as the text "1". The same body is refused with one shelf key and
        // accepted with the other, so its form is not the reason for the refusal.
        row("shelf switched with the shelf settings key", shelves, post,
            function("rafDurumGuncelle"), QJsonObject{{"id", "rafKahveK1"}, {"disable", "1"}}, 403);
        row("shelf switched with the shelf configuration key", config, post,
            function("rafDurumGuncelle"), QJsonObject{{"id", "rafKahveK1"}, {"disable", "1"}}, 200);
        const QJsonObject groups{{"otomat-otomatUrunGrubu", true}};
        // A second body for the groups, with an empty branch, sent to another seeded group than
        // the one in the loop above. The routes thus have to accept a group with and without a
        // branch named.
        const QJsonObject group{{"name", "Soğuk"}, {"branch", ""}};
        row("product group added without a right", none, post, vending("urun-kategori-ekle"), group,
            403);
        row("product group added with the shelf settings key", shelves, post,
            vending("urun-kategori-ekle"), group, 403);
        row("product group added with the product groups key", groups, post,
            vending("urun-kategori-ekle"), group, 200);
        row("product group changed with the product groups key", groups, patch,
            vending("urun-kategori-guncelle/otGrupIcecek"), group, 200);
        // What a group contains is guarded like the group itself. The home content key, which may
        // start a vend, does not let its holder rearrange products.
        row("product into a group with the home content key", content, post,
            vending("kategori-urun-ekle/otGrupIcecek"), QJsonObject{{"productId", "urunHavlu1"}},
            403);
        row("product into a group with the product groups key", groups, post,
            vending("kategori-urun-ekle/otGrupIcecek"), QJsonObject{{"productId", "urunHavlu1"}},
            200);
        row("product out of a group with the product groups key", groups, remove,
            vending("kategori-urun-cikart/otGrupIcecek/urunSu05lt"), QJsonObject(), 200);
        // The product list is a JSON array written as text, not an array. That is why the two
        // report functions that take this body are listed as exceptions in the test that sends
        // list fields with the wrong type.
        const QJsonObject period{
            {"startDate", ""}, {"expiryDate", ""}, {"urunIdList", "[]"}, {"branch", ""}};
        row("sales report without a right", none, post, function("otomatSatislari"), period, 403);
        row("sales report with the sales key", QJsonObject{{"otomat-otomatSatislari", true}}, post,
            function("otomatSatislari"), period, 200);
        // The sales key opens the sales report in the row before, but not the stock summary. Each
        // of the two reports asks for its own key.
        row("stock summary with the sales key", QJsonObject{{"otomat-otomatSatislari", true}}, post,
            function("otomatStokOzet"), period, 403);
        row("stock summary with the summary key", QJsonObject{{"otomat-otomatSatisOzeti", true}},
            post, function("otomatStokOzet"), period, 200);
        // This key follows another pattern of names, without the module's prefix, and opens both
        // reports. A check that only looked for keys beginning with "otomat-" would fail here.
        row("sales report with the sales pages key", QJsonObject{{"st_sales_page", true}}, post,
            function("otomatSatislari"), period, 200);
        row("stock summary with the sales pages key", QJsonObject{{"st_sales_page", true}}, post,
            function("otomatStokOzet"), period, 200);
        // The same key with the text "true" as its value. Only the boolean counts as a grant, so a
        // value of another type in the stored authorities must not open anything.
        row("sales pages key granted as a text", QJsonObject{{"st_sales_page", "true"}}, post,
            function("otomatSatislari"), period, 403);
        // The product search fills the filter of the reports, so the keys of the report pages have
        // to open it too. A user without any key is still refused.
        row("vending products with the sales pages key", QJsonObject{{"st_sales_page", true}},
            QByteArray("GET"), vending("urun-arama"), QJsonObject(), 200);
        row("vending products with the summary key", QJsonObject{{"otomat-otomatSatisOzeti", true}},
            QByteArray("GET"), vending("urun-arama"), QJsonObject(), 200);
        row("vending products without a right", none, QByteArray("GET"), vending("urun-arama"),
            QJsonObject(), 403);

        // SMS: each write route behind its page's code; the blacklist behind the credit key the
        // home page's entry tests, the settings behind their own (and the update code).
        const auto smsRoute = [](const char *endpoint) -> QByteArray {
            return QByteArray("sms/") + endpoint;
        };
        // Each write route below is tried with its own page's key and with the key of another page
        // in the same module.
        const QJsonObject bulkSms{{"sms-topluSms", true}};
        const QJsonObject singleSms{{"sms-bireyselSms", true}};
        const QJsonObject smsCredit{{"sms-smsKrediSorgula", true}};
        const QJsonObject smsSettings{{"sms-smsAyarlari", true}};
        const QJsonObject smsFull{{"sms-full", true}};
        const QJsonObject smsMessage{{"message", "Merhaba"}};
        const QJsonObject smsSend{{"message", "Merhaba"},
                                  {"phoneNumbers", QJsonArray{"5325551001"}}};
        // All filters are switched off or empty, and all of them are present. The list fields are
        // real empty arrays: the test on list fields of another type expects the write routes to
        // refuse anything else.
        const QJsonObject smsFilters{{"gender", QJsonValue::Null},
                                     {"sadecePotansiyel", false},
                                     {"subeFiltre", false},
                                     {"paketFiltre", false},
                                     {"message", "Merhaba"},
                                     {"meslek", QJsonValue::Null},
                                     {"musteriGrubu", QJsonValue::Null},
                                     {"paketDurum", QJsonValue::Null},
                                     {"branchList", QJsonArray()},
                                     {"paketIdList", QJsonArray()},
                                     {"azalanFiltre", false},
                                     {"bitenGunFiltre", false},
                                     {"azalanGunSure", ""},
                                     {"bitenGunSure", ""}};
        const QJsonObject smsSettingsBody{
            {"status", true},       {"baslik", "STRAVONFIT"}, {"kullaniciAdi", "stravon-demo"},
            {"redSmsKod", "IPTAL"}, {"redSmsNumara", "4609"}, {"updateCode", "2580"}};
        row("bulk SMS without a right", none, post, smsRoute("toplu-sms-gonder"), smsSend, 403);
        row("bulk SMS with the single SMS key", singleSms, post, smsRoute("toplu-sms-gonder"),
            smsSend, 403);
        row("bulk SMS with the bulk key", bulkSms, post, smsRoute("toplu-sms-gonder"), smsSend,
            200);
        row("bulk SMS with the whole module", smsFull, post, smsRoute("toplu-sms-gonder"), smsSend,
            200);
        // The home content key shows the module's start page. Preparing a bulk message reads
        // members' numbers by filter, so it takes the bulk key, like the sending itself.
        row("bulk SMS preparation with the home content key",
            QJsonObject{{"sms-homeContent", true}}, post, smsRoute("toplu-sms-gonderim-hazirla"),
            smsFilters, 403);
        row("bulk SMS preparation with the bulk key", bulkSms, post,
            smsRoute("toplu-sms-gonderim-hazirla"), smsFilters, 200);
        row("spreadsheet SMS preparation with the credit key", smsCredit, post,
            smsRoute("excel-toplu-sms-gonderim-hazirla"), smsMessage, 403);
        row("spreadsheet SMS preparation with the bulk key", bulkSms, post,
            smsRoute("excel-toplu-sms-gonderim-hazirla"), smsMessage, 200);
        // The bulk key is not a superset of the single one. The two pages are granted separately,
        // and the first row of the group above shows the same thing the other way round.
        row("single SMS with the bulk key", bulkSms, post, smsRoute("gonder/musteri001"),
            smsMessage, 403);
        row("single SMS with the single SMS key", singleSms, post, smsRoute("gonder/musteri001"),
            smsMessage, 200);
        // The name of this key suggests the blacklist, yet it does not allow an addition. The rows
        // pin that down: the credit key in the next one is what opens the write.
        row("blacklist addition with the blacklist key",
            QJsonObject{{"sms-karaListeSorgula", true}}, post, smsRoute("kara-liste-ekle"),
            QJsonObject{{"gsmNo", "5321230001"}}, 403);
        row("blacklist addition with the credit key", smsCredit, post, smsRoute("kara-liste-ekle"),
            QJsonObject{{"gsmNo", "5321230002"}}, 200);
        // The number to remove stands in the query of a DELETE request and the body stays empty.
        // The path has to keep its question mark unescaped for the route to find it.
        row("blacklist removal with the bulk key", bulkSms, remove,
            smsRoute("kara-liste-cikart?gsmNo=5321112233"), QJsonObject(), 403);
        row("blacklist removal with the credit key", smsCredit, remove,
            smsRoute("kara-liste-cikart?gsmNo=5321112233"), QJsonObject(), 200);
        // The body already contains the accepted update code, so the refusal shows that knowing
        // the code does not replace the settings key.
        row("SMS settings with the bulk key", bulkSms, patch, smsRoute("sms-ayar-guncelle"),
            smsSettingsBody, 403);
        row("SMS settings with the settings key", smsSettings, patch, smsRoute("sms-ayar-guncelle"),
            smsSettingsBody, 200);
        // The credit can be read by a holder of the single SMS key, but not with the home content
        // key in the next row.
        row("SMS credit with the single SMS key", singleSms, QByteArray("GET"),
            smsRoute("kredi-sorgula"), QJsonObject(), 200);
        row("SMS credit with the home content key", QJsonObject{{"sms-homeContent", true}},
            QByteArray("GET"), smsRoute("kredi-sorgula"), QJsonObject(), 403);
        // The full right of the module does not open the log. The row keeps the log from being
        // swept in when a check is widened to the module's full key.
        row("SMS log with the whole module", smsFull, QByteArray("GET"), smsRoute("log"),
            QJsonObject(), 403);
        // Document tracking: reads for staff, codes behind "ozelKodDuzenleme", templates and
        // their items behind "sablonDuzenleme".
        const auto evrak = [](const char *endpoint) -> QByteArray {
            return QByteArray("evraktakip/") + endpoint;
        };
        // The module's two editing keys. Each one is refused on the other's routes below, so codes
        // and templates can be given to different people.
        const QJsonObject codeKey{{"evraktakip-ozelKodDuzenleme", true}};
        const QJsonObject templateKey{{"evraktakip-sablonDuzenleme", true}};
        const QJsonObject named{{"name", "Sağlık Raporu"}};
        // The fields a template item needs, including a code that must exist among the seeded
        // ones. An explicit null stands for a description that was left open.
        const QJsonObject item{{"name", "Kimlik"},
                               {"description", QJsonValue()},
                               {"alertDayCount", 0},
                               {"expiryDayCount", 30},
                               {"ozelKodId", "evrakKod01"}};
        // Reading the codes needs no key, only a staff session, so this row without any
        // authorities expects 200. It would catch a guard that was made too strict when the writes
        // got theirs.
        row("special codes listed without a right", none, QByteArray("GET"), evrak("ozelkod/list"),
            QJsonObject(), 200);
        row("special code added without a right", none, post, evrak("ozelkod/ekle"), named, 403);
        row("special code added with the templates key", templateKey, post, evrak("ozelkod/ekle"),
            named, 403);
        row("special code added with its key", codeKey, post, evrak("ozelkod/ekle"), named, 200);
        row("special code renamed with the templates key", templateKey, patch,
            evrak("ozelkod/guncelle/evrakKod02"), named, 403);
        row("special code renamed with its key", codeKey, patch,
            evrak("ozelkod/guncelle/evrakKod02"), named, 200);
        // Deletes a different code than the one renamed above. Codes that are in use may be
        // subject to other rules, so the row keeps to this id.
        row("special code deleted with its key", codeKey, remove, evrak("ozelkod/sil/evrakKod03"),
            QJsonObject(), 200);
        row("template added with the codes key", codeKey, post, evrak("sablon/ekle"), named, 403);
        row("template added with its key", templateKey, post, evrak("sablon/ekle"), named, 200);
        row("template renamed with its key", templateKey, patch,
            evrak("sablon/guncelle/evrakSablonHavuz"), named, 200);
        // The refusal and the success below it aim at the same template. In the refused row it
        // certainly exists, so the answer is about the key.
        row("template deleted with the codes key", codeKey, remove,
            evrak("sablon/sil/evrakSablonCocuk"), QJsonObject(), 403);
        row("template deleted with its key", templateKey, remove,
            evrak("sablon/sil/evrakSablonCocuk"), QJsonObject(), 200);
        // Reading a template's items is open to staff, like the list of codes. Only the changes
        // further down are tied to a key.
        row("template items listed without a right", none, QByteArray("GET"),
            evrak("sablon/kalemler/evrakSablonUyelik"), QJsonObject(), 200);
        row("template item added with the codes key", codeKey, post,
            evrak("sablon/kalem/ekle/evrakSablonUyelik"), item, 403);
        row("template item added with the templates key", templateKey, post,
            evrak("sablon/kalem/ekle/evrakSablonUyelik"), item, 200);
        row("template item changed with the templates key", templateKey, patch,
            evrak("sablon/kalem/guncelle/evrakKalemHavuz2"), item, 200);
        // Changing and deleting an item address it by its own id, without naming the template, so
        // the guard has to hold on these routes separately from the template's own.
        row("template item deleted without a right", none, remove,
            evrak("sablon/kalem/sil/evrakKalemHavuz2"), QJsonObject(), 403);
        row("template item deleted with the templates key", templateKey, remove,
            evrak("sablon/kalem/sil/evrakKalemHavuz2"), QJsonObject(), 200);
        // Virtual POS: the account writes behind the editing key, the links behind theirs.
        const QJsonObject posEditing{{"sanalpos-sanalPosDuzenle", true}};
        // Five keys of one module, kept apart because viewing, editing accounts, creating links
        // and following them up are granted one by one. Each serves as the wrong key somewhere in
        // the table below.
        const QJsonObject posStatement{{"sanalpos-sanalPosIslemDokumu", true}};
        const QJsonObject linkEditing{{"sanalpos-sanalPosOdemeLinkDuzenleme", true}};
        const QJsonObject linkFollowing{{"sanalpos-sanalPosOdemeLinkleri", true}};
        const QJsonObject posFull{{"sanalpos-full", true}};
        const QJsonObject posBody{{"branchId", "subeMerkez"}, {"name", "Yeni POS"},
                                  {"merchant", "1001"},       {"merchantUser", "api"},
                                  {"merchantPassword", "s1"}, {"secureToken", "k1"}};
        // The link runs out at 23:59 tomorrow, counted from the day of the run. A fixed date would
        // lie in the past sooner or later, and the accepted rows could then fail for that reason.
        const QJsonObject linkBody{
            {"customerId", "musteri005"},
            {"sanalPosId", "posKdk1"},
            {"amount", 10},
            {"name", "Aidat"},
            {"expiryDate", QDateTime(QDate::currentDate().addDays(1), QTime(23, 59))
                               .toString(Qt::ISODateWithMs)}};
        const QJsonObject recurringEditing{{"sanalpos-sanalPosTekrarliOdemeDuzenle", true}};
        const QJsonObject recurringFollowing{{"sanalpos-sanalPosTekrarliOdemeler", true}};
        const QJsonObject recurringBody{
            {"CARDTOKEN", "tok_seed_amex_005"}, {"CUSTOMEREMAIL", "deniz@example.com"},
            {"INSTANTPAYMENT", "NO"},           {"RECURRINGAMOUNT", "10.00"},
            {"RECURRENCECOUNT", "2"},           {"FREQUENCY", "1M"}};
        // Each entry ends with two sets of authorities, first a key that must be refused and then
        // the one that must be accepted. Swapping the two would still compile, since they have the
        // same type, and would turn two rows round.
        const QList<
            std::tuple<const char *, QByteArray, QByteArray, QJsonObject, QJsonObject, QJsonObject>>
            posWrites{
                {"POS account added", post, "sanalpos/ekle", posBody, posStatement, posEditing},
                {"POS account updated", patch, "sanalpos/guncelle/posKdk1", posBody, posStatement,
                 posEditing},
                {"payment link created", post, "sanalpos/link/olustur", linkBody, linkFollowing,
                 linkEditing},
                {"payment link cancelled", remove, "sanalpos/link/iptal/lnkBekliyorKdk",
                 QJsonObject(), posEditing, linkFollowing},
                {"recurring payment created", post,
                 "sanalpos/tekrarli-odeme/kaydet/posKdk1/musteri005", recurringBody,
                 recurringFollowing, recurringEditing},
                {"recurring payment card added",
                 post,
                 "sanalpos/tekrarli-odeme/kart-ekle/tkrHataKdk",
                 {{"CARDTOKEN", "tok_seed_visa_002"}},
                 linkEditing,
                 recurringFollowing},
                {"recurring payment card removed",
                 remove,
                 "sanalpos/tekrarli-odeme/kart-sil/tkrHataKdk",
                 {{"kartToken", "tok_seed_mc_002"}},
                 linkEditing,
                 recurringEditing},
                {"recurring payment cancelled", remove, "sanalpos/tekrarli-odeme/iptal/tkrAktifKdk",
                 QJsonObject(), linkEditing, recurringFollowing},
            };
        // Makes four rows of each of the eight writes, 32 in all: no key, the other key, its own
        // key, the full key. Several of them cancel or remove a seeded record, which both accepted
        // rows can do because each starts with a fresh store.
        for (const auto &[what, method, path, body, other, own] : posWrites) {
            row(QByteArray(QByteArray(what) + " without a right").constData(), none, method, path,
                body, 403);
            // The other key always belongs to the same module. Cancelling a link, for example, is
            // refused with the key for editing accounts and accepted with the one for following
            // links, although creating a link takes the link editing key.
            row(QByteArray(QByteArray(what) + " with another key").constData(), other, method, path,
                body, 403);
            row(QByteArray(QByteArray(what) + " with its key").constData(), own, method, path, body,
                200);
            row(QByteArray(QByteArray(what) + " with every virtual POS key").constData(), posFull,
                method, path, body, 200);
        }
        // Contract templates: the list for either key, the writes for "sozlesmeDuzenle".
        const QJsonObject templateBody{{"smsOnay", false},  {"mobilOnayZorunlu", false},
                                       {"type", "genel"},   {"name", "Erişim Sözleşmesi"},
                                       {"description", ""}, {"content", "<p>metin</p>"},
                                       {"branch", ""}};
        // The first key is enough to see the templates and is refused on the writes, the second is
        // the one that changes them.
        const QJsonObject contractList{{"sozlesme-sozlesmeler", true}};
        const QJsonObject contractEdit{{"sozlesme-sozlesmeDuzenle", true}};
        row("contract create with the list key", contractList, post, QByteArray("sozlesme/ekle"),
            templateBody, 403);
        row("contract create with the edit key", contractEdit, post, QByteArray("sozlesme/ekle"),
            templateBody, 200);
        row("contract update with the list key", contractList, patch,
            QByteArray("sozlesme/guncelle/sozGenel"), templateBody, 403);
        // Uses the module's full right in place of the edit key, so the update route is known to
        // accept both forms.
        row("contract update with the whole module", QJsonObject{{"sozlesme-full", true}}, patch,
            QByteArray("sozlesme/guncelle/sozGenel"), templateBody, 200);
        // The approvals page belongs to the same module but shows what customers have signed. Its
        // key must not remove a template.
        row("contract delete with the approvals key",
            QJsonObject{{"sozlesme-onaylananSozlesmeler", true}}, remove,
            QByteArray("sozlesme/sil/sozMesafeli"), QJsonObject(), 403);
        row("contract delete with the edit key", contractEdit, remove,
            QByteArray("sozlesme/sil/sozMesafeli"), QJsonObject(), 200);

        // The members' app: switches, announcements and slides behind their pages' codes; the
        // upload route also takes the announcement and slide keys.
        {
            // One key for each page of the app's administration and one for the chat. The rows
            // below cross them, because the pages lie close together and share the upload route.
            const QJsonObject settingsKey{{"mobil-mobilAyarlar", true}};
            const QJsonObject duyuruKey{{"mobil-userDuyuru", true}};
            const QJsonObject slaytKey{{"mobil-userSlayt", true}};
            const QJsonObject chatKey{{"stravonChat-liveChat", true}};
            const QByteArray switchRoute = "stravon-panel/mobile/app-config-update";
            // Sends a single switch. The route takes part of the configuration and does not ask
            // for the whole set.
            const QJsonObject oneSwitch{{"a_appChat", true}};
            const QJsonObject duyuru{{"title", "Başlık"},           {"description", "Yazı"},
                                     {"closeButtonLabel", "Tamam"}, {"bannerImage", "a.png"},
                                     {"unLimited", true},           {"branch", ""}};
            const QJsonObject slayt{{"title", "Başlık"},
                                    {"description", "Yazı"},
                                    {"row", 3},
                                    {"bannerImageUrl", "a.png"},
                                    {"contentImageUrl", "b.png"},
                                    {"unlimited", true},
                                    {"branch", ""}};
            row("app switch without a right", none, QByteArray("PATCH"), switchRoute, oneSwitch,
                403);
            // A page of the same module, but the wrong one: whoever writes announcements may not
            // switch functions of the app on or off.
            row("app switch with the announcements key", duyuruKey, QByteArray("PATCH"),
                switchRoute, oneSwitch, 403);
            row("app switch with the settings key", settingsKey, QByteArray("PATCH"), switchRoute,
                oneSwitch, 200);
            row("app switch with the module's full right", QJsonObject{{"mobil-full", true}},
                QByteArray("PATCH"), switchRoute, oneSwitch, 200);
            // Announcements and slides have nearly the same fields, so a mix-up of their guards
            // would be easy to miss. This row and the one for slides below exchange the two keys.
            row("announcement added with the slides key", slaytKey, QByteArray("POST"),
                QByteArray("stravon-panel/duyuru/ekle"), duyuru, 403);
            row("announcement added with its key", duyuruKey, QByteArray("POST"),
                QByteArray("stravon-panel/duyuru/ekle"), duyuru, 200);
            row("announcement changed with its key", duyuruKey, QByteArray("PATCH"),
                QByteArray("stravon-panel/duyuru/guncelle/mobilDuyuruTatil"), duyuru, 200);
            row("announcement deleted without a right", none, QByteArray("DELETE"),
                QByteArray("stravon-panel/duyuru/sil/mobilDuyuruTatil"), QJsonObject(), 403);
            row("announcement deleted with its key", duyuruKey, QByteArray("DELETE"),
                QByteArray("stravon-panel/duyuru/sil/mobilDuyuruTatil"), QJsonObject(), 200);
            row("slide added with the announcements key", duyuruKey, QByteArray("POST"),
                QByteArray("stravon-panel/slayt/ekle"), slayt, 403);
            row("slide added with its key", slaytKey, QByteArray("POST"),
                QByteArray("stravon-panel/slayt/ekle"), slayt, 200);
            row("slide changed with its key", slaytKey, QByteArray("PATCH"),
                QByteArray("stravon-panel/slayt/guncelle/mobilSlaytPilates"), slayt, 200);
            row("slide deleted with its key", slaytKey, QByteArray("DELETE"),
                QByteArray("stravon-panel/slayt/sil/mobilSlaytPilates"), QJsonObject(), 200);
            // One upload route serves three pages, so it has to accept any one of three keys:
            // chat, announcements or slides. It is refused without a key and with the settings
            // key, which means that not every key of the app's pages is enough.
            row("chat upload without a right", none, QByteArray("UPLOAD"),
                QByteArray("chat/upload-file"), upload, 403);
            row("chat upload with the settings key", settingsKey, QByteArray("UPLOAD"),
                QByteArray("chat/upload-file"), upload, 403);
            row("chat upload with the chat key", chatKey, QByteArray("UPLOAD"),
                QByteArray("chat/upload-file"), upload, 200);
            row("chat upload with the announcements key", duyuruKey, QByteArray("UPLOAD"),
                QByteArray("chat/upload-file"), upload, 200);
            row("chat upload with the slides key", slaytKey, QByteArray("UPLOAD"),
                QByteArray("chat/upload-file"), upload, 200);
        }

        // The studio's service categories and services, each behind its own key.
        {
            const QJsonObject categoryKey{{"tavelo-hizmetKategorileriGuncelle", true}};
            const QJsonObject serviceKey{{"tavelo-hizmetGuncelle", true}};
            // Complete bodies for the two kinds of record. The service belongs to a category,
            // which its create route takes from the path, so the body does not name one.
            const QJsonObject category{
                {"name", "Mobilite"}, {"type", "grup"}, {"showOnline", true}, {"branch", ""}};
            const QJsonObject service{{"name", "Esneme"},
                                      {"branch", QJsonValue()},
                                      {"showOnline", true},
                                      {"anlikTekSeans", false},
                                      {"onlineMazeret", false},
                                      {"pesinDus", false},
                                      {"otomatikMazeret", false},
                                      {"onlineBaslamaDk", 0},
                                      {"onlineBitisDk", 0},
                                      {"mazeretSaat", QJsonValue()},
                                      {"ucretsizMazeretSaatLimit", QJsonValue()}};
            // The key is the last field of each entry. Categories and services have different
            // ones, and a single loop can still check both kinds.
            const QList<std::tuple<const char *, QByteArray, QByteArray, QJsonObject, QJsonObject>>
                writes{{"category added", post, "tavelo/kategori/olustur", category, categoryKey},
                       {"category changed", patch, "tavelo/kategori/guncelle/katYoga", category,
                        categoryKey},
                       {"category deleted", remove, "tavelo/kategori/sil/katYoga", QJsonObject(),
                        categoryKey},
                       {"service added", post, "tavelo/hizmet/ekle/katGrup", service, serviceKey},
                       {"service changed", patch, "tavelo/hizmet/guncelle/hzYoga", service,
                        serviceKey},
                       {"service deleted", remove, "tavelo/hizmet/sil/hzYoga", QJsonObject(),
                        serviceKey}};
            for (const auto &[name, verb, route, body, key] : writes) {
                // The refused caller is not without rights but holds the key of the services page.
                // Seeing the page is the closest a user can come without being allowed to change
                // it, so this is the stricter test.
                row(qPrintable(QStringLiteral("%1 without its key").arg(name)),
                    QJsonObject{{"tavelo-hizmetler", true}}, verb, route, body, 403);
                row(qPrintable(QStringLiteral("%1 with its key").arg(name)), key, verb, route, body,
                    200);
            }
        }

        // Rooms: adding and editing behind "odaGuncelle", the rooms page's key alone is not it.
        {
            // The key that shows the rooms and the key that changes them. Their names are similar,
            // and a guard on the wrong one would leave the page working for everybody who tests it
            // with full rights.
            const QJsonObject roomsPage{{"tavelo-odalar", true}};
            const QJsonObject roomKey{{"tavelo-odaGuncelle", true}};
            const QJsonObject room{
                {"odaAdi", "Prova Odası"}, {"branch", "subeMerkez"}, {"ayniAndaTekSeans", 0}};
            row("room added without a right", none, post, QByteArray("tavelo/oda/olustur"), room,
                403);
            // The page's key is tried where a room is added. The change of a room below is checked
            // without a key and with the right one.
            row("room added with the rooms page's key", roomsPage, post,
                QByteArray("tavelo/oda/olustur"), room, 403);
            row("room added with its key", roomKey, post, QByteArray("tavelo/oda/olustur"), room,
                200);
            row("room changed without a right", none, patch,
                QByteArray("tavelo/oda/guncelle/odaSalonA"), room, 403);
            row("room changed with its key", roomKey, patch,
                QByteArray("tavelo/oda/guncelle/odaSalonA"), room, 200);
        }

        // Trainer bonus: both saves behind "primAyarGuncelle", not the list's "primler".
        {
            const QJsonObject listKey{{"tavelo-primler", true}};
            const QJsonObject saveKey{{"tavelo-primAyarGuncelle", true}};
            // Two addresses on the same package, one for the general rule and one for the
            // exceptions of single trainers. Both are writes and both take the save key, so each
            // is checked.
            const QByteArray rule = "tavelo/prim/paket-prim-guncelle/gym18Ay";
            const QByteArray exceptions = "tavelo/prim/paket-prim-istisnalar-guncelle/gym18Ay";
            const QJsonObject ruleBody{{"type", "sabit"}, {"value", 75}};
            // The exceptions come as a list with one entry per trainer. The amount is text here,
            // while the general rule above sends a number.
            const QJsonObject exceptionBody{
                {"istisnaData",
                 QJsonArray{
                     QJsonObject{{"type", "oran"}, {"deger", "10"}, {"coachId", "antrenorKdk1"}}}}};
            row("bonus rule with the list key", listKey, patch, rule, ruleBody, 403);
            row("bonus rule with the save key", saveKey, patch, rule, ruleBody, 200);
            row("bonus exceptions without a right", none, patch, exceptions, exceptionBody, 403);
            row("bonus exceptions with the save key", saveKey, patch, exceptions, exceptionBody,
                200);
        }

        // Trainers' weekly hours: the three writes behind "antrenorSaatleriGuncelle", the hours
        // page's key alone is not it.
        {
            const QJsonObject pageKey{{"tavelo-antrenorSaatleri", true}};
            const QJsonObject hoursKey{{"tavelo-antrenorSaatleriGuncelle", true}};
            // The times are sent as text with two digits and the day as a number. The new hour
            // must fit into the trainer's seeded week, and likewise the changed one below, since
            // both rows expect to be accepted.
            const QJsonObject added{{"startTimeHour", "14"},
                                    {"startTimeMinute", "00"},
                                    {"expiryTimeHour", "15"},
                                    {"expiryTimeMinute", "00"},
                                    {"dayNo", 2}};
            const QJsonObject changed{{"startTimeHour", "20"},
                                      {"startTimeMinute", "00"},
                                      {"expiryTimeHour", "21"},
                                      {"expiryTimeMinute", "00"},
                                      {"dayNo", 3},
                                      {"coachId", "userCoach1"}};
            // The new hour is addressed by the trainer, while change and delete are addressed by
            // the hour itself. Two different seeded hours are used, so the entries do not depend
            // on each other even in how they are read.
            const QList<std::tuple<const char *, QByteArray, QByteArray, QJsonObject>> writes{
                {"trainer hour added", post, "tavelo/antrenor-saatleri/ekle/userCoach1", added},
                {"trainer hour changed", patch, "tavelo/antrenor-saatleri/guncelle/saatBurakCar",
                 changed},
                {"trainer hour deleted", remove, "tavelo/antrenor-saatleri/sil/saatBurakGun8",
                 QJsonObject()}};
            // Three rows for each write: without a key, with the page's key and with the writing
            // key, nine in all.
            for (const auto &[name, verb, route, body] : writes) {
                row(qPrintable(QStringLiteral("%1 without its key").arg(name)), none, verb, route,
                    body, 403);
                row(qPrintable(QStringLiteral("%1 with the page's key").arg(name)), pageKey, verb,
                    route, body, 403);
                row(qPrintable(QStringLiteral("%1 with its key").arg(name)), hoursKey, verb, route,
                    body, 200);
            }
        }

        // Routine classes: each write behind its own key, the grid's "rutinDersler" alone is
        // none of them, nor is the edit key a cancellation.
        {
            const QJsonObject gridKey{{"tavelo-rutinDersler", true}};
            // The create route reads "coach_id" and "studio_id", while the edit route below reads
            // "coachId" and "studioId". The different spellings belong to the two routes and must
            // not be made alike here.
            const QJsonObject created{{"title", "Yeni Pilates"},
                                      {"description", ""},
                                      {"coach_id", "antrenorKdk1"},
                                      {"studio_id", "odaSalonA"},
                                      {"isPt", false},
                                      {"isFree", false},
                                      {"hizmetId", "hzPilates"},
                                      {"randevuKategoriId", "katGrup"},
                                      {"branch", "subeMerkez"},
                                      {"userLimit", 8},
                                      {"rutinDays", QJsonArray{QJsonObject{{"dayCode", 3},
                                                                           {"startHour", 12},
                                                                           {"startMinute", 0},
                                                                           {"endHour", 13},
                                                                           {"endMinute", 0}}}},
                                      {"customerId", QJsonValue()}};
            const QJsonObject edited{
                {"title", "Pilates"},      {"description", ""}, {"coachId", "antrenorKdk1"},
                {"studioId", "odaSalonA"}, {"isFree", false},   {"hizmetId", "hzPilates"},
                {"userLimit", 10},         {"onPause", false},  {"kategoriId", "katGrup"}};
            // Day, hour and minute are sent as text in this body, whereas the new class above
            // sends them as numbers. Each form is the one its route accepts with 200.
            const QJsonObject moved{{"gunNo", "3"},
                                    {"startHour", "9"},
                                    {"startMinute", "0"},
                                    {"endHour", "10"},
                                    {"endMinute", "0"}};
            // Only the type of the class changes here. The route takes the same key as the edit
            // but has an address of its own, so it gets its own rows.
            const QJsonObject retyped{
                {"categoryId", "katGrup"}, {"hizmetId", "hzPilates"}, {"isPt", false}};
            // The last field is the key without its prefix; the loop puts "tavelo-" in front.
            // Editing, moving and changing the type share one key, and creating, cancelling and
            // the two participant writes have one each.
            const QList<std::tuple<const char *, QByteArray, QByteArray, QJsonObject, const char *>>
                writes{{"routine class created", post, "tavelo/rutin/olustur", created,
                        "rutinDersOlustur"},
                       {"routine class edited", patch, "tavelo/rutin/guncelle/rutinPilatesPzt",
                        edited, "rutinDersDuzenle"},
                       {"routine class moved", patch, "tavelo/rutin/gun-saat-guncelle/rutinPtSali",
                        moved, "rutinDersDuzenle"},
                       {"routine class retyped", patch, "tavelo/rutin/tip-guncelle/rutinPtSali",
                        retyped, "rutinDersDuzenle"},
                       {"routine class cancelled", remove, "tavelo/rutin/iptal/rutinUcretsizCum",
                        QJsonObject(), "rutinDersIptal"},
                       {"routine participant added", post,
                        "tavelo/rutin/katilimci-ekle/rutinPilatesPzt/musteri003",
                        QJsonObject{{"startDate", QJsonValue()}}, "rutinKatilimciEkle"},
                       {"routine participant removed", remove,
                        "tavelo/rutin/katilimci-sil/rutinPilatesPzt/musteri001", QJsonObject(),
                        "rutinKatilimciSil"}};
            // The refused caller holds the key that shows the timetable. Seven writes give
            // fourteen rows, and the row after the loop adds the case of the edit key on a
            // cancellation.
            for (const auto &[name, verb, route, body, key] : writes) {
                row(qPrintable(QStringLiteral("%1 with the grid's key").arg(name)), gridKey, verb,
                    route, body, 403);
                row(qPrintable(QStringLiteral("%1 with its key").arg(name)),
                    QJsonObject{{QStringLiteral("tavelo-") + QLatin1String(key), true}}, verb,
                    route, body, 200);
            }
            // Cancelling does more than an edit, so the edit key is not enough. The loop cannot
            // cover this, because its refused caller always has the timetable's key only.
            row("routine class cancelled with the edit key",
                QJsonObject{{"tavelo-rutinDersDuzenle", true}}, remove,
                QByteArray("tavelo/rutin/iptal/rutinUcretsizCum"), QJsonObject(), 403);
        }

        // Lead settings: each lookup's writes behind its editor's key; the lead reports behind
        // their own keys.
        {
            // Names the verbs again inside this block and adds GET, because the block checks
            // reports as well as writes. The inner names hide the outer ones, which have the same
            // values.
            const QByteArray post = "POST", patch = "PATCH", remove = "DELETE", get = "GET";
            // Plain data for one route: label, verb, address, body and the key's name without
            // "crm-". The loop below makes a refused and an accepted row from each entry.
            struct Write
            {
                const char *name;
                QByteArray verb;
                QByteArray route;
                QJsonObject body;
                const char *key;
            };
            // Used for lookups that need no more than a name. The null branch is sent explicitly,
            // as a record that is bound to no single branch.
            const QJsonObject named{{"name", "Yeni kayıt"}, {"branchId", QJsonValue()}};
            const QJsonObject social{{"name", "TikTok hesabı"},
                                     {"branchId", QJsonValue()},
                                     {"isSocial", true},
                                     {"socialCode", "tiktok"}};
            const QJsonObject reason{{"name", "Aradı"}, {"statusKey", "contacted"}};
            const QJsonObject playbook{{"name", "Karşılama"}, {"description", "<p>Merhaba</p>"}};
            const QJsonObject actionTemplate{{"name", "Arama"}, {"actionType", "call_out"}};
            // Fifteen writes on five lookups, followed by eight reads, all under the same rule.
            // Two pairs of reads share a key with another: the pipeline with the representatives'
            // interactions, and the task report with the filter lists.
            const QList<Write> writes{
                {"lead source added", post, "crm/lead/source/add", social, "leadSourceEdit"},
                {"lead source edited", patch, "crm/lead/source/update/kaynakFacebook", named,
                 "leadSourceEdit"},
                {"lead source removed",
                 remove,
                 "crm/lead/source/delete/kaynakEskiKanal",
                 {},
                 "leadSourceEdit"},
                {"lead category added", post, "crm/lead/category/add", named, "leadCategoryEdit"},
                {"lead category edited", patch, "crm/lead/category/update/leadKurumsal", named,
                 "leadCategoryEdit"},
                {"lead category removed",
                 remove,
                 "crm/lead/category/delete/leadEtkinlik",
                 {},
                 "leadCategoryEdit"},
                {"status reason added", post, "crm/lead/status-reason/add", reason,
                 "leadStatusReasonEdit"},
                {"status reason edited", patch, "crm/lead/status-reason/update/sebepUlasildi",
                 reason, "leadStatusReasonEdit"},
                {"status reason removed",
                 remove,
                 "crm/lead/status-reason/delete/sebepButce",
                 {},
                 "leadStatusReasonEdit"},
                {"playbook added", post, "crm/lead/playbook/add", playbook, "leadPlaybookEdit"},
                {"playbook edited", patch, "crm/lead/playbook/update/playbookIlkArama", playbook,
                 "leadPlaybookEdit"},
                {"playbook removed",
                 remove,
                 "crm/lead/playbook/delete/playbookIlkArama",
                 {},
                 "leadPlaybookEdit"},
                {"action template added", post, "crm/lead/action-template/add", actionTemplate,
                 "leadActionTemplateEdit"},
                {"action template edited", patch, "crm/lead/action-template/update/sablonEposta",
                 actionTemplate, "leadActionTemplateEdit"},
                {"action template removed",
                 remove,
                 "crm/lead/action-template/delete/sablonEposta",
                 {},
                 "leadActionTemplateEdit"},
                {"active leads", get, "crm/lead/report/get-active-leads", {}, "aktifLeadler"},
                {"unassigned leads",
                 get,
                 "crm/lead/report/get-atanmamis-leads",
                 {},
                 "atanmamisLeadler"},
                {"target pool", get, "crm/lead/report/hedef-musteriler", {}, "musteriHavuzu"},
                {"lead tasks", get, "crm/lead/report/get-lead-task-report", {}, "gorevler"},
                {"overdue lead tasks",
                 get,
                 "crm/lead/report/get-lead-task-over-due-report",
                 {},
                 "overDueGorevler"},
                {"lead pipeline", get, "crm/lead/report/get-pipline", {}, "leadPipline"},
                {"representative interactions",
                 get,
                 "crm/lead/report/get-temsilci-etkilesim",
                 {},
                 "leadPipline"},
                {"lead filter lists", get, "crm/lead/init-lead-pano", {}, "gorevler"}};
            for (const auto &[name, verb, route, body, key] : writes) {
                // The refused caller has two entries in its authorities, one of them with the
                // value false. A key that is present but false grants nothing, and the one that is
                // true belongs to another action, so neither may open a route.
                row(qPrintable(QStringLiteral("%1 without its key").arg(name)),
                    QJsonObject{{"crm-leadKanbanoard", false}, {"crm-yeniLead", true}}, verb, route,
                    body, 403);
                row(qPrintable(QStringLiteral("%1 with its key").arg(name)),
                    QJsonObject{{QStringLiteral("crm-") + QLatin1String(key), true}}, verb, route,
                    body, 200);
            }
        }

        // Web lead-capture forms behind their editor's key; the lead list reports and the
        // representatives' statistics behind their own.
        {
            const QByteArray post = "POST", patch = "PATCH", get = "GET";
            const QJsonObject field{
                {"fieldKey", "ad"}, {"visible", true}, {"required", false}, {"labelOverride", ""}};
            // A form that is complete enough to be stored, with one configured field, one source
            // and one branch. It serves for creating and for editing, so both accepted rows send
            // the same content.
            const QJsonObject form{{"formAdi", "Erişim formu"},
                                   {"title", "Başlık"},
                                   {"description", ""},
                                   {"kategori", QJsonValue()},
                                   {"kaynak", "kaynakWeb"},
                                   {"subeler", QJsonArray{"subeMerkez"}},
                                   {"fieldConfigs", QJsonArray{field}},
                                   {"customFieldConfigs", QJsonArray()},
                                   {"createLead", false}};
            // The type is used for this one table only and therefore has no name. Reads and writes
            // stand side by side: for the forms even the list takes the editor's key.
            const struct
            {
                const char *name;
                QByteArray verb;
                QByteArray route;
                QJsonObject body;
                const char *key;
            } rows[] = {
                {"web forms listed", get, "crm/web-form/liste", {}, "webFormDuzenleme"},
                {"web form prepared",
                 get,
                 "crm/web-form/yeni-form-hazirla",
                 {},
                 "webFormDuzenleme"},
                {"web form created", post, "crm/web-form/yeni-form-kaydet", form,
                 "webFormDuzenleme"},
                {"web form edited", patch, "crm/web-form/form-guncelle/webFormKadikoy", form,
                 "webFormDuzenleme"},
                {"new leads", get, "crm/lead/report/get-new-leads", {}, "yeniLeadler"},
                {"won leads", get, "crm/lead/report/get-won-leads", {}, "kazanilanLeadler"},
                {"lost leads", get, "crm/lead/report/get-lost-leads", {}, "kaybedilenLeadler"},
                {"removed leads", get, "crm/lead/report/get-removed-leads", {}, "removedLeads"},
                {"representative statistics",
                 get,
                 "crm/lead/lead-temsilci-istatistik",
                 {},
                 "leadTemsilciIstatistik"}};
            for (const auto &[name, verb, route, body, key] : rows) {
                // The key of the lead board is a real grant of the same module, but none of the
                // nine routes here accepts it.
                row(qPrintable(QStringLiteral("%1 without its key").arg(name)),
                    QJsonObject{{"crm-leadKanbanoard", true}}, verb, route, body, 403);
                row(qPrintable(QStringLiteral("%1 with its key").arg(name)),
                    QJsonObject{{QStringLiteral("crm-") + QLatin1String(key), true}}, verb, route,
                    body, 200);
            }
        }

        // CRM follow-ups and call lists: each write behind the key of its page or action.
        {
            struct Write
            {
                const char *name;
                QByteArray verb;
                QByteArray route;
                QJsonObject body;
                const char *key;
            };
            // Ten writes, each with the name of the key it needs. The keys do not always follow
            // the pages: adding a target to a call list takes "aramaHedefGuncelle", while removing
            // one takes the key of the list groups.
            const QList<Write> writes{
                {"follow-up started", "POST", "crm/takip/ekle/musteri001",
                 QJsonObject{{"takipPersonelId", "userAdmin1"}, {"takipDurumu", ""}},
                 "takipEkleme"},
                {"follow-up released", "DELETE", "crm/takip/iptal/musteriPano01", QJsonObject(),
                 "takipIptal"},
                {"follow-up state changed", "PATCH", "crm/takip/takip-durumunu-guncelle/takipDefne",
                 QJsonObject{{"durumId", "durumCagri"}}, "takibinDurumunuGuncelle"},
                {"follow-up state added", "POST", "crm/takip/takip-durum-olustur",
                 QJsonObject{{"name", "Yeni durum"}}, "takipDurumOlustur"},
                {"follow-up state renamed", "PATCH", "crm/takip/takip-durum-guncelle/durumCagri",
                 QJsonObject{{"name", "Çağrı sırada"}}, "takipDurumGuncelle"},
                {"follow-up state deleted", "DELETE", "crm/takip/takip-durum-sil/durumCevapsiz",
                 QJsonObject(), "takipDurumSil"},
                {"call group added", "POST", "crm/arama/liste-grup-olustur",
                 QJsonObject{{"name", "Yeni grup"}}, "aramaListeGruplariGuncelle"},
                {"call target added", "POST", "crm/arama/hedef-ekle/grupInaktif",
                 QJsonObject{{"users", QJsonArray{"musteri001"}}}, "aramaHedefGuncelle"},
                {"call target removed", "DELETE", "crm/arama/hedef-sil/hedefIrmak", QJsonObject(),
                 "aramaListeGruplari"},
                {"call note written", "POST", "crm/arama/ekle/hedefAyse",
                 QJsonObject{{"status", ""}, {"message", "Arandı"}}, "aramaListeGruplari"}};
            // The refused rows use a caller without any key, so this group shows that a key is
            // needed and that the named one is enough. It does not try neighbouring keys.
            for (const Write &write : writes) {
                row(qPrintable(QStringLiteral("%1 without its key").arg(write.name)), none,
                    write.verb, write.route, write.body, 403);
                row(qPrintable(QStringLiteral("%1 with its key").arg(write.name)),
                    QJsonObject{{QStringLiteral("crm-") + QLatin1String(write.key), true}},
                    write.verb, write.route, write.body, 200);
            }
        }
        {
            // Meeting notes and reminders share one address; each kind takes its own key, so
            // the other kind's key is refused.
            const QByteArray add = "crm/gorusme/kayit-ekle/musteri001";
            // Ten o'clock tomorrow, counted from the day of the run. Reminders and appointments
            // lie ahead of now whenever the test is started.
            const QString at = QDateTime(QDate::currentDate().addDays(1), QTime(10, 0))
                                   .toString(Qt::ISODateWithMs);
            // The bodies of note and reminder go to the same address, so the kind can only be told
            // from the content. This one has no date for a reminder and switches the reminder off.
            const QJsonObject noteBody{{"message", "Görüşüldü"},
                                       {"tarih", at},
                                       {"aktifHatirlatmaIptal", false},
                                       {"hatirlamaEkle", false},
                                       {"hatirlatmaTarih", QJsonValue()}};
            // Sets the date of the reminder and leaves out the flag that the note sends as false.
            // Which key the server asks for depends on this difference.
            const QJsonObject reminderBody{{"message", "Ara"},
                                           {"tarih", at},
                                           {"aktifHatirlatmaIptal", true},
                                           {"hatirlatmaTarih", at}};
            const QJsonObject noteKey{{"crm-gorusmeEkle", true}};
            const QJsonObject reminderKey{{"crm-hatirlatmaEkle", true}};
            row("meeting note without a key", none, QByteArray("POST"), add, noteBody, 403);
            // The heart of this group: each key is tried with the other kind's body. A guard that
            // accepted either key for the shared address would pass all rows except this one and
            // its mirror image below.
            row("meeting note with the reminder key", reminderKey, QByteArray("POST"), add,
                noteBody, 403);
            row("meeting note with its key", noteKey, QByteArray("POST"), add, noteBody, 200);
            row("reminder without a key", none, QByteArray("POST"), add, reminderBody, 403);
            row("reminder with the note key", noteKey, QByteArray("POST"), add, reminderBody, 403);
            row("reminder with its key", reminderKey, QByteArray("POST"), add, reminderBody, 200);
            // The personal calendar's writes, behind its page's key.
            const QJsonObject calendarKey{{"crm-kisiselTakvim", true}};
            // An appointment without a customer, which starts and ends at the same moment. The
            // accepted row shows that such a record is valid.
            const QJsonObject appointment{
                {"startDate", at},       {"expiryDate", at},           {"tumGun", false},
                {"message", "Toplantı"}, {"customerId", QJsonValue()}, {"type", "appointment"}};
            const QJsonObject move{{"startDate", at}, {"expiryDate", at}, {"type", "appointment"}};
            struct CalendarWrite
            {
                const char *name;
                QByteArray verb;
                QByteArray route;
                QJsonObject body;
            };
            // The four calendar writes. Deleting names the type of the entry in the path in front
            // of its id, since the request has no body.
            const QList<CalendarWrite> calendarWrites{
                {"appointment added", "POST", "crm/calendar/add-appointment", appointment},
                {"appointment changed", "PATCH", "crm/calendar/update-appointment/takvimPzt",
                 appointment},
                {"appointment moved", "PATCH", "crm/calendar/time-change-appointment/takvimPzt",
                 move},
                {"appointment deleted", "DELETE",
                 "crm/calendar/delete-appointment/appointment/takvimPzt", QJsonObject()}};
            for (const CalendarWrite &write : calendarWrites) {
                // The refused caller holds the key for notes, a neighbour in the same module, and
                // not an empty set.
                row(qPrintable(QStringLiteral("%1 without its key").arg(write.name)), noteKey,
                    write.verb, write.route, write.body, 403);
            }
            // Only adding is checked with the right key. For the other three writes the loop shows
            // the refusal, and nothing here states what they answer to a permitted caller.
            row("appointment added with its key", calendarKey, QByteArray("POST"),
                QByteArray("crm/calendar/add-appointment"), appointment, 200);
        }
        {
            // Sales representatives and portfolios: each write behind its own key.
            struct Write
            {
                const char *name;
                QByteArray verb;
                QByteArray route;
                QJsonObject body;
                const char *key;
            };
            // The key that shows the representatives. It is close to "satisTemsilcileriGuncelle"
            // in name, but it allows none of the changes below.
            const QJsonObject anotherKey{{"crm-satisTemsilcileri", true}};
            // Two keys here differ by a few letters only: the one for changing the representatives
            // themselves and "satisTemsilciGuncelle", which changes the representative of a single
            // member. The entry for the member has to keep the second.
            const QList<Write> writes{
                {"representative defined", "POST", "crm/temsilci/temsilci-olarak-tanimla",
                 QJsonObject{{"userId", "userSube01"}, {"branch", QJsonArray{"subeMerkez"}}},
                 "satisTemsilcileriGuncelle"},
                {"representative removed", "DELETE",
                 "crm/temsilci/temsilci-tanimla-kaldir/temsilciAts2", QJsonObject(),
                 "satisTemsilcileriGuncelle"},
                {"representative branch added", "PATCH",
                 "crm/temsilci/temsilci-sube-tanimla/temsilciKdk1",
                 QJsonObject{{"branchIdList", QJsonArray{"subeAtashr"}}},
                 "satisTemsilcileriGuncelle"},
                {"representative branch dropped", "DELETE",
                 "crm/temsilci/temsilci-sube-sil/temsilciAts1?branchId=subeAtashr", QJsonObject(),
                 "satisTemsilcileriGuncelle"},
                {"member's representative changed", "PATCH",
                 "crm/temsilci/profil-temsilci-guncelle",
                 QJsonObject{{"userId", "listeIrmak"},
                             {"temsilciId", "temsilciAts2"},
                             {"aktifLeadAktar", true}},
                 "satisTemsilciGuncelle"},
                {"portfolio transferred", "POST", "crm/portfoy/portfoy-aktar",
                 QJsonObject{{"branchId", "subeAtashr"},
                             {"eskiTemsilciId", "temsilciAts1"},
                             {"yeniTemsilciId", "temsilciAts2"},
                             {"tumLeadAktar", false},
                             {"aktifLeadAktar", true},
                             {"temsilcilikleriAktar", true}},
                 "portfoyAktar"}};
            for (const Write &write : writes) {
                row(qPrintable(QStringLiteral("%1 with another key").arg(write.name)), anotherKey,
                    write.verb, write.route, write.body, 403);
                row(qPrintable(QStringLiteral("%1 with its key").arg(write.name)),
                    QJsonObject{{QStringLiteral("crm-") + QLatin1String(write.key), true}},
                    write.verb, write.route, write.body, 200);
            }
        }

        // CRM segments, strategies and flows: each write behind its page's key; a change of a
        // strategy's goals also behind "hedefler".
        {
            // Declares the verbs once more, as they are declared in the enclosing scope, with the
            // same values.
            const QByteArray post("POST"), patch("PATCH"), remove("DELETE");
            const QJsonObject segment{{"name", "Yeni Segment"}, {"description", ""}};
            // These two goals have to match what the seed stores for the strategy that is changed
            // below. Whether the goals key is needed depends on the comparison with the stored
            // list.
            const QJsonArray seededGoals{
                QJsonObject{{"hedef", "Yenileme oranını artırmak"}, {"olcum", "%70 yenileme"}},
                QJsonObject{{"hedef", "Geri arama"}, {"olcum", ""}}};
            // Builds a strategy in which only the goals vary. The rows that change goals and the
            // one that leaves them alone then differ in nothing else.
            const auto strategy = [](const QJsonArray &goals) {
                return QJsonObject{{"name", "Üyelik Yenileme"},
                                   {"type", "Elde Tutma"},
                                   {"aciklama", ""},
                                   {"hedefler", goals},
                                   {"startDate", QJsonValue()},
                                   {"expiryDate", QJsonValue()}};
            };
            const QJsonObject item{{"parentId", QJsonValue()},
                                   {"isQuestion", true},
                                   {"questionText", "Yeni soru"},
                                   {"answerText", QJsonValue()},
                                   {"answerType", QJsonValue()},
                                   {"description", QJsonValue()},
                                   {"orderNo", 3}};
            // Eight writes with the name of their key. The entry that renames a strategy sends the
            // stored goals with blanks around the first text and a single blank for the empty
            // measure. It must pass without the goals key, so the server has to ignore such blanks
            // when it decides whether the goals have changed.
            const QList<std::tuple<const char *, QByteArray, QByteArray, QJsonObject, const char *>>
                writes{{"segment added", post, "crm/musteri-segment/ekle", segment,
                        "segmentesyonEkleGuncelleSil"},
                       {"segment changed", patch, "crm/musteri-segment/guncelle/crmSegmentYeni",
                        segment, "segmentesyonEkleGuncelleSil"},
                       {"segment deleted", remove, "crm/musteri-segment/sil/crmSegmentKurumsal",
                        QJsonObject(), "segmentesyonEkleGuncelleSil"},
                       {"strategy added", post, "crm/strateji/ekle", strategy(seededGoals),
                        "stratejiEkleGuncelleSil"},
                       {"strategy renamed, goals as stored (blanks aside)", patch,
                        "crm/strateji/guncelle/crmStratejiYenileme",
                        strategy({QJsonObject{{"hedef", " Yenileme oranını artırmak "},
                                              {"olcum", "%70 yenileme"}},
                                  QJsonObject{{"hedef", "Geri arama"}, {"olcum", " "}}}),
                        "stratejiEkleGuncelleSil"},
                       {"strategy deleted", remove, "crm/strateji/sil/crmStratejiKazanim",
                        QJsonObject(), "stratejiEkleGuncelleSil"},
                       {"flow added", post, "crm/akis/ekle",
                        QJsonObject{{"name", "Yeni Akış"}, {"type", "satis"}},
                        "akisEkleGuncelleSil"},
                       {"flow item added", post, "crm/akis/kalem-ekle/crmAkisMemnuniyet", item,
                        "akisEkleGuncelleSil"}};
            for (const auto &[name, verb, route, body, key] : writes) {
                // The refused caller holds the keys of all three pages at once: flows, strategies
                // and segments. Seeing them does not allow a change in any of them.
                row(qPrintable(QStringLiteral("%1 without its key").arg(name)),
                    QJsonObject{{"crm-akislar", true},
                                {"crm-stratejiler", true},
                                {"crm-segmentesyonlar", true}},
                    verb, route, body, 403);
                row(qPrintable(QStringLiteral("%1 with its key").arg(name)),
                    QJsonObject{{QStringLiteral("crm-") + QLatin1String(key), true}}, verb, route,
                    body, 200);
            }
            // One goal with a different text in place of the two stored ones, so the list has
            // certainly changed and the second key comes into play.
            const QJsonObject changedGoals =
                strategy({QJsonObject{{"hedef", "Başka hedef"}, {"olcum", ""}}});
            // Together with the next row this shows that the goals key is an addition. The editing
            // key alone, which was enough for the rename, is refused as soon as the goals differ,
            // and both keys together pass.
            row("strategy goals changed without the goals key",
                QJsonObject{{"crm-stratejiEkleGuncelleSil", true}}, patch,
                QByteArray("crm/strateji/guncelle/crmStratejiYenileme"), changedGoals, 403);
            row("strategy goals changed with the goals key",
                QJsonObject{{"crm-stratejiEkleGuncelleSil", true}, {"crm-hedefler", true}}, patch,
                QByteArray("crm/strateji/guncelle/crmStratejiYenileme"), changedGoals, 200);
            // Reading a flow is guarded as well, and by its own key: the one for strategies does
            // not open it.
            row("flows read without their key", QJsonObject{{"crm-stratejiler", true}},
                QByteArray("GET"), QByteArray("crm/akis/detay/crmAkisMemnuniyet"), QJsonObject(),
                403);
        }

        // Lost property and licence plates: the writes and the notice's upload folder behind the
        // add-and-update keys, the plate's delete behind its own.
        {
            // A notice without a picture, so the row does not depend on a file having been
            // uploaded before. The upload has an entry of its own below.
            const QJsonObject notice{
                {"type", "kayip"}, {"description", "Siyah deri cüzdan"}, {"dosyaId", QJsonValue()}};
            // Turns the notice into one that was handed over, with the name of the person who took
            // the item. It changes more than the state, and still needs only the key for adding
            // and updating.
            const QJsonObject change{{"type", "bulundu"},
                                     {"description", "Siyah deri cüzdan"},
                                     {"dosyaId", QJsonValue()},
                                     {"branch", "subeMerkez"},
                                     {"teslimAlanKisiAdi", "Zeynep Kaya"},
                                     {"teslimNotu", QJsonValue()}};
            const QJsonObject plate{{"plaka", "34xy9876"}};
            // Carries two sets of authorities in place of one key name. The group mixes two
            // modules and an upload, so neither a common prefix nor a common refused caller would
            // fit.
            struct Write
            {
                const char *name;
                QByteArray verb;
                QByteArray route;
                QJsonObject body;
                QJsonObject without;
                QJsonObject with;
            };
            const QJsonObject listOnly{{"kayipesya-ilanlar", true}};
            const QJsonObject noticeKey{{"kayipesya-ilanEkleGuncelle", true}};
            // Includes the key for deleting plates. Whoever may delete one may not therefore add
            // one, and the delete entry below checks the opposite direction with the adding key.
            const QJsonObject platesOnly{{"plaka-plakalar", true}, {"plaka-plakaSil", true}};
            const QJsonObject plateKey{{"plaka-plakaEkleGuncelle", true}};
            // The entry for the file uses the verb "UPLOAD", which the lambda turns into a
            // multipart POST. It goes to the general upload route with this module's folder, and
            // its accepted caller holds the full right of the module.
            const QList<Write> writes{
                {"notice added", "POST", "kayipesya/ilan-ekle", notice, listOnly, noticeKey},
                {"notice handed over", "PATCH", "kayipesya/ilan-guncelle/ilanKdkKayip1", change,
                 listOnly, noticeKey},
                {"notice file",
                 "UPLOAD",
                 "storage/custom-upload/kayipesya",
                 {},
                 listOnly,
                 QJsonObject{{"kayipesya-full", true}}},
                {"plate without member", "POST", "plakatakip/ekle", plate, platesOnly, plateKey},
                {"member's plate", "POST", "plakatakip/ekle/musteri005", plate, platesOnly,
                 plateKey},
                {"plate deleted",
                 "DELETE",
                 "plakatakip/sil/plakaZeynep1",
                 {},
                 plateKey,
                 QJsonObject{{"plaka-plakaSil", true}}}};
            for (const Write &write : writes) {
                row(qPrintable(QStringLiteral("%1 without its key").arg(write.name)), write.without,
                    write.verb, write.route, write.body, 403);
                row(qPrintable(QStringLiteral("%1 with its key").arg(write.name)), write.with,
                    write.verb, write.route, write.body, 200);
            }
        }

        // Work-tracking boards: every write behind "panolar", then the board role; a user
        // with the key who takes part in no board creates one and finds no other.
        {
            const QJsonObject boards{{"crm-panolar", true}};
            // A real key of the same module that has nothing to do with boards. It makes the
            // refused rows stricter than an empty set would.
            const QJsonObject otherKey{{"crm-stratejiler", true}};
            // The number at the end is the answer to a caller who does hold the key. Only creating
            // a board gives 200. The other thirteen writes aim at boards the caller takes no part
            // in and give 404, as if the board did not exist.
            const QList<std::tuple<const char *, QByteArray, QByteArray, QJsonObject, int>> writes{
                {"board created", "POST", "crm/istakip/pano/olustur",
                 QJsonObject{{"panoAdi", "Yeni pano"}}, 200},
                {"board renamed", "POST", "crm/istakip/pano/ad-degistir/panoSatis",
                 QJsonObject{{"name", "Ad"}}, 404},
                {"board background", "POST", "crm/istakip/pano/arkaplan-degistir/panoSatis",
                 QJsonObject{{"storageId", "dosyaSalon1"}}, 404},
                {"participant added", "POST",
                 "crm/istakip/pano/katilimci-ekle/panoSatis/userCoach1",
                 QJsonObject{{"role", "staff"}}, 404},
                {"participant removed", "DELETE",
                 "crm/istakip/pano/katilimci-sil/panoSatis/userCoach1", QJsonObject(), 404},
                {"list added", "POST", "crm/istakip/pano-liste/olustur/panoSatis",
                 QJsonObject{{"listeAdi", "L"}}, 404},
                {"list moved", "PATCH", "crm/istakip/pano-liste/liste-sira-degistir/listeBitti/0",
                 QJsonObject(), 404},
                {"card added", "POST", "crm/istakip/pano-card/olustur/listeYapilacak",
                 QJsonObject{{"title", "T"}, {"content", ""}}, 404},
                {"card moved", "PATCH",
                 "crm/istakip/pano-card/card-liste-degistir/kartAramalar/0/listeBitti",
                 QJsonObject(), 404},
                {"card archived", "DELETE", "crm/istakip/pano-card/arsivle/kartAramalar",
                 QJsonObject(), 404},
                {"card restored", "POST", "crm/istakip/pano-card/arsivden-geri-al/kartIptal",
                 QJsonObject{{"listeId", "listeBitti"}}, 404},
                {"card completed", "PATCH",
                 "crm/istakip/pano-card/tamamlanma-durum-guncelle/kartAramalar",
                 QJsonObject{{"status", true}}, 404},
                {"checklist item added", "POST", "crm/istakip/pano-card/kontrol-ekle/kartAramalar",
                 QJsonObject{{"title", "Adım"}}, 404},
                {"progress entry written", "POST", "crm/istakip/pano-card/yorum-ekle/kartAramalar",
                 QJsonObject{{"comment", "Not"}, {"parentId", QJsonValue()}}, 404}};
            for (const auto &[name, verb, route, body, withKey] : writes) {
                // The same addresses give 403 here and mostly 404 below. The key is therefore
                // looked at before the board: without it a caller does not even learn whether a
                // board can be found.
                row(qPrintable(QStringLiteral("%1 without its key").arg(name)), otherKey, verb,
                    route, body, 403);
                row(qPrintable(QStringLiteral("%1 with its key").arg(name)), boards, verb, route,
                    body, withKey);
            }
        }

        // Saved datasets: their writes behind "datasetEdit", reading behind "datasetView".
        {
            const QJsonObject view{{"intelligence-datasetView", true}};
            const QJsonObject edit{{"intelligence-datasetEdit", true}};
            // The smallest useful dataset: one table with one column. The same payload is used
            // again further down to run a report, so both checks depend on it being valid.
            const QJsonObject dataset{
                {"name", "Yeni veri seti"},
                {"payload",
                 QJsonObject{{"table", "members"},
                             {"columns", QJsonArray{QJsonObject{{"name", "email"},
                                                                {"table", "members"},
                                                                {"tableAlias", "main_members"},
                                                                {"alias", "email"}}}}}}};
            const QByteArray update = "intelligence/dataset/update/datasetUyeListesi";
            // Within this block the name stands for the delete address and not for the verb, which
            // is therefore written out in the rows below.
            const QByteArray remove = "intelligence/dataset/delete/datasetUyeListesi";
            row("dataset saved with the view key", view, QByteArray("POST"),
                QByteArray("intelligence/dataset/save"), dataset, 403);
            row("dataset saved with the edit key", edit, QByteArray("POST"),
                QByteArray("intelligence/dataset/save"), dataset, 200);
            // The view key allows reading only. For saving, updating and deleting, the table has
            // one refused and one accepted row each, with the two keys changing places.
            row("dataset updated with the view key", view, QByteArray("PATCH"), update, dataset,
                403);
            row("dataset updated with the edit key", edit, QByteArray("PATCH"), update, dataset,
                200);
            row("dataset deleted with the view key", view, QByteArray("DELETE"), remove,
                QJsonObject(), 403);
            row("dataset deleted with the edit key", edit, QByteArray("DELETE"), remove,
                QJsonObject(), 200);
            // The reverse case: the edit key does not include reading, so running a report is
            // refused. A caller who is meant to do both needs both keys.
            row("dataset run without the view key", edit, QByteArray("POST"),
                QByteArray("intelligence/dataset/exec-report"),
                QJsonObject{{"sqlJson", dataset.value("payload")}, {"limit", 10}, {"skip", 0}},
                403);
            // The same kind of report can be reached through the customer module's address. A
            // single key of that module is not enough there.
            row("crm dataset run with a crm key short of the full one",
                QJsonObject{{"crm-akislar", true}}, QByteArray("POST"),
                QByteArray("crm/dataset/exec-report"),
                QJsonObject{{"sqlJson", dataset.value("payload")}, {"limit", 10}, {"skip", 0}},
                403);
        }
        // Workflows: the list behind either workflow key, every write behind "workflowEdit".
        {
            const QJsonObject view{{"intelligence-workflowView", true}};
            const QJsonObject edit{{"intelligence-workflowEdit", true}};
            // A workflow with a trigger and nothing to do after it. That is enough for it to be
            // saved and updated, so the rows test the key and not the contents.
            const QJsonObject workflow{
                {"workflow", QJsonObject{{"name", "Erişim"},
                                         {"event", QJsonObject{{"kind", "trigger"},
                                                               {"eventType", "create_customer"},
                                                               {"children", QJsonArray()}}}}}};
            // The five writes of a workflow's life. Starting and stopping use two different seeded
            // workflows, because each has to be in the state its step begins from.
            const struct
            {
                const char *name;
                QByteArray verb;
                QByteArray route;
                QJsonObject body;
            } writes[] = {
                {"saved", "POST", "intelligence/workflow/save", workflow},
                {"updated", "PATCH", "intelligence/workflow/update/workflowHosgeldin", workflow},
                {"started", "POST", "intelligence/workflow/start/workflowHosgeldin", {}},
                {"stopped", "POST", "intelligence/workflow/stop/workflowBorcHatirlatma", {}},
                {"deleted", "DELETE", "intelligence/workflow/delete/workflowHosgeldin", {}},
            };
            for (const auto &write : writes) {
                row(qPrintable(QStringLiteral("workflow %1 with the view key")
                                   .arg(QLatin1String(write.name))),
                    view, write.verb, write.route, write.body, 403);
                row(qPrintable(QStringLiteral("workflow %1 with the edit key")
                                   .arg(QLatin1String(write.name))),
                    edit, write.verb, write.route, write.body, 200);
            }
            // The list is open to the edit key too, unlike the datasets above, where editing does
            // not include reading. The next row shows that a dataset key is still no workflow key.
            row("workflows listed with the edit key", edit, QByteArray("GET"),
                QByteArray("intelligence/workflow/get-list"), QJsonObject(), 200);
            row("workflows listed with a dataset key",
                QJsonObject{{"intelligence-datasetEdit", true}}, QByteArray("GET"),
                QByteArray("intelligence/workflow/get-list"), QJsonObject(), 403);
        }
        {
            // The order book: each route behind its own key of the accounting module; the
            // statuses change only by managers, administrators and "muhasebe-full".
            struct OrderRoute
            {
                const char *name;
                QByteArray verb;
                QByteArray route;
                QJsonObject body;
                const char *key;
            };
            // Eight routes of the order book. The seeded order used for cancelling, for the
            // credits and for the invoice is the same one, which works because every row starts
            // from an unchanged store.
            const QList<OrderRoute> orderRoutes{
                {"order list", "GET", "muhasebe/siparis/liste", {}, "siparisListeGoruntule"},
                {"order detail",
                 "GET",
                 "muhasebe/siparis/detay/sipMuhPerakende",
                 {},
                 "siparisDetayGoruntule"},
                {"order cancelled",
                 "DELETE",
                 "muhasebe/siparis/iptal/sipMuhPerakende",
                 {},
                 "siparisIptal"},
                {"order credit use", "PATCH", "muhasebe/siparis/sanal-kredi-kullanim-guncelle",
                 QJsonObject{{"orderId", "sipMuhPerakende"}, {"creditCount", "0"}},
                 "siparisGuncelle"},
                {"order line left out of invoicing", "PATCH",
                 "muhasebe/siparis/kalem-faturalandirma-durum-guncelle/sipMuhKalemPer1",
                 QJsonObject{{"status", true}}, "siparisGuncelle"},
                {"invoice from an order", "POST",
                 "muhasebe/fatura/siparisten-fatura/sipMuhPerakende",
                 QJsonObject{{"documentType", "paper"}}, "satisKaydet"},
                {"order statuses listed", "GET", "muhasebe/siparis-durum/liste", {}, "home"},
                {"order status added", "POST", "muhasebe/siparis-durum/ekle",
                 QJsonObject{{"name", "Yeni"}, {"sira", 4}}, "full"}};
            for (const OrderRoute &order : orderRoutes) {
                // The refused caller may record purchases. That is a writing key of the same
                // accounting module, yet it opens none of these routes.
                row(qPrintable(QStringLiteral("%1 without its key").arg(order.name)),
                    QJsonObject{{"muhasebe-alisKaydet", true}}, order.verb, order.route, order.body,
                    403);
                row(qPrintable(QStringLiteral("%1 with its key").arg(order.name)),
                    QJsonObject{{QStringLiteral("muhasebe-") + QLatin1String(order.key), true}},
                    order.verb, order.route, order.body, 200);
            }
            // The home key lists the statuses in the loop above, but adding one with it is
            // refused. Reading and changing the same list take different rights.
            row("order status added with the module's home key",
                QJsonObject{{"muhasebe-home", true}}, QByteArray("POST"),
                QByteArray("muhasebe/siparis-durum/ekle"),
                QJsonObject{{"name", "Yeni"}, {"sira", 4}}, 403);
            // From here on the callers hold the right they need, so these rows are about what
            // comes after the right: 400 for a request that cannot be understood and 409 for one
            // that contradicts the state of the record. A status that orders still use is of the
            // second kind.
            row("order status in use is kept", QJsonObject{{"muhasebe-full", true}},
                QByteArray("DELETE"), QByteArray("muhasebe/siparis-durum/sil/sipDurumTeslim"),
                QJsonObject(), 409);
            // A name of a single blank counts as no name. The place 1 is valid, so it cannot be
            // the reason.
            row("order status without a name", QJsonObject{{"muhasebe-full", true}},
                QByteArray("POST"), QByteArray("muhasebe/siparis-durum/ekle"),
                QJsonObject{{"name", " "}, {"sira", 1}}, 400);
            // The name is fine this time and the place is not. In the loop above place 4 is
            // accepted, so the sign is what is refused.
            row("order status at a negative place", QJsonObject{{"muhasebe-full", true}},
                QByteArray("POST"), QByteArray("muhasebe/siparis-durum/ekle"),
                QJsonObject{{"name", "Yeni"}, {"sira", -1}}, 400);
            // The text "true" is not taken for the boolean. The same address with a real boolean
            // is accepted in the loop, which leaves the type as the only difference.
            row("order line state as a text", QJsonObject{{"muhasebe-siparisGuncelle", true}},
                QByteArray("PATCH"),
                QByteArray("muhasebe/siparis/kalem-faturalandirma-durum-guncelle/sipMuhKalemPer1"),
                QJsonObject{{"status", "true"}}, 400);
            // The request is well formed, but the line belongs to an order that was cancelled. The
            // answer is therefore 409 and not 400.
            row("a cancelled order's line", QJsonObject{{"muhasebe-siparisGuncelle", true}},
                QByteArray("PATCH"),
                QByteArray("muhasebe/siparis/kalem-faturalandirma-durum-guncelle/sipDefIptalK1"),
                QJsonObject{{"status", true}}, 409);
            // Cancelling twice is reported as a conflict instead of being accepted silently, so a
            // caller learns that the second request changed nothing.
            row("a cancelled order cancelled again", QJsonObject{{"muhasebe-siparisIptal", true}},
                QByteArray("DELETE"), QByteArray("muhasebe/siparis/iptal/sipDefIptal"),
                QJsonObject(), 409);
            // An order that has already been invoiced can no longer be cancelled. The seeded order
            // named here must keep its invoice for the row to mean that.
            row("an invoiced order cancelled", QJsonObject{{"muhasebe-siparisIptal", true}},
                QByteArray("DELETE"), QByteArray("muhasebe/siparis/iptal/sipMuh01"), QJsonObject(),
                409);
            // Invoicing is refused once nothing is left to invoice, which keeps the same goods
            // from being billed twice.
            row("a fully invoiced order invoiced again",
                QJsonObject{{"muhasebe-satisKaydet", true}}, QByteArray("POST"),
                QByteArray("muhasebe/fatura/siparisten-fatura/sipMuh02"),
                QJsonObject{{"documentType", "paper"}}, 409);
            // An unknown filter value is refused and not ignored. Ignoring it would answer with
            // the orders of all departments, and the caller would take them for the filtered list.
            row("order list of an unknown department",
                QJsonObject{{"muhasebe-siparisListeGoruntule", true}}, QByteArray("GET"),
                QByteArray("muhasebe/siparis/liste?departman=spa"), QJsonObject(), 400);
            // The date is written day first. It is refused and not guessed at, for the same reason
            // as the unknown department above.
            row("order list from an unreadable date",
                QJsonObject{{"muhasebe-siparisListeGoruntule", true}}, QByteArray("GET"),
                QByteArray("muhasebe/siparis/liste?startDate=31.12.2026"), QJsonObject(), 400);
            // The loop sends the count as the text "0" and is accepted, so text as such is allowed
            // here. What is refused is a text that is no number.
            row("order credit use as text", QJsonObject{{"muhasebe-siparisGuncelle", true}},
                QByteArray("PATCH"), QByteArray("muhasebe/siparis/sanal-kredi-kullanim-guncelle"),
                QJsonObject{{"orderId", "sipMuhPerakende"}, {"creditCount", "abc"}}, 400);
        }

        // VIP customers, the blacklist and customer tags: each write behind its key.
        {
            struct Write
            {
                const char *name;
                QByteArray verb;
                QByteArray route;
                QJsonObject body;
                const char *key;
            };
            // Note and level are the same for making somebody a VIP and for changing it, so the
            // two routes can share the body.
            const QJsonObject vip{{"message", "Not"}, {"vipLevel", 2}};
            // Six writes with three keys. Saving tags uses PUT, the one route in this table with
            // that verb.
            const QList<Write> writes{
                {"VIP made", "POST", "crm/vip/tanimla/musteri002", vip,
                 "vipMusteriTanimlaGuncelleSil"},
                {"VIP changed", "PATCH", "crm/vip/guncelle/listeIlker", vip,
                 "vipMusteriTanimlaGuncelleSil"},
                {"VIP removed", "DELETE", "crm/vip/iptal/listeIrmak", QJsonObject(),
                 "vipMusteriTanimlaGuncelleSil"},
                {"blacklist entry added", "POST", "crm/black-list/add",
                 QJsonObject{{"userId", "musteri001"}, {"reason", "Sebep"}}, "karaListeDuzenle"},
                {"blacklist entry lifted", "DELETE", "crm/black-list/remove/karaListeEmre",
                 QJsonObject(), "karaListeDuzenle"},
                {"tags saved", "PUT", "crm/musteri-etiketler/guncelle/musteri001",
                 QJsonObject{
                     {"etiketler", QJsonArray{QJsonObject{{"type", "hobi"}, {"value", "Koşu"}}}}},
                 "etikettenMusteriler"}};
            for (const Write &write : writes) {
                // The refused caller holds the keys that show the VIP customers and a profile's
                // blacklist entry. Neither of them allows a change.
                row(qPrintable(QStringLiteral("%1 without its key").arg(write.name)),
                    QJsonObject{{"crm-vipMusteriler", true}, {"crm-profileKaraliste", true}},
                    write.verb, write.route, write.body, 403);
                row(qPrintable(QStringLiteral("%1 with its key").arg(write.name)),
                    QJsonObject{{QStringLiteral("crm-") + QLatin1String(write.key), true}},
                    write.verb, write.route, write.body, 200);
            }
        }

        // Print designs: both saves behind the design editor's key.
        {
            // A design with no layers. It is enough for a save to be accepted, and it keeps the
            // row independent of what a layer looks like.
            const QJsonObject design{
                {"tasarimAdi", "Bilet"},
                {"tasarim", QJsonObject{{"name", "Bilet"}, {"layers", QJsonArray()}}}};
            // Creating uses POST and updating PATCH, and the verb itself tells the rows apart in
            // their names.
            const QList<QPair<QByteArray, QByteArray>> saves{
                {"POST", "sistem/cikti-tasarim-kaydet"},
                {"PATCH", "sistem/cikti-tasarim-guncelle/tasarimGirisBileti"}};
            for (const auto &[verb, route] : saves) {
                // Refused with a key of the same prefix that belongs to another page.
                row(qPrintable(QStringLiteral("design %1 without its key").arg(verb)),
                    QJsonObject{{"brinvale-showAuthLog", true}}, verb, route, design, 403);
                row(qPrintable(QStringLiteral("design %1 with its key").arg(verb)),
                    QJsonObject{{"brinvale-ciktiTasarimDuzenle", true}}, verb, route, design, 200);
            }
        }
        // Hands over everything collected above in one step. A block added after this line would
        // compile but never be tested.
        addRouteRightsRows(rights);
    }

    // The request and the comparison are made by the fixture from the current row, so this test
    // holds no logic of its own. A new route is added to the table and not here.
    void moduleRoutesTakeTheirRights() { m_standin->checkRouteRight(); }

    // The generic record reads answered any signed-in user with the whole store: locker
    // panel codes, card tokens, the trigger token, every chat message.
    void recordReadsOnlyInTestMode()
    {
        // A second server next to the one from init(), because the mode is chosen when a fixture
        // is built. The member fixture runs in its default mode and cannot show what a server
        // outside test mode offers.
        StandinFixture plain(StandinFixture::Mode::Plain);
        QVERIFY2(plain.start(), qPrintable(plain.errorString()));
        StandinClient client;
        // Uses a staff session of the second server. A session from m_standin would be unknown
        // there, and the test would then be about signing in.
        client.setSessionToken(plain.createSession(kDemo, kStaff));
        // Asks for the list and then for a single record. The answer has to be 404, an address
        // that does not exist, and not 403, which would mean the route is there behind a guard.
        QCOMPARE(client.getNow(plain.tenantUrl(QStringLiteral("records/Sube"))).status, 404);
        QCOMPARE(client.getNow(plain.tenantUrl(QStringLiteral("records/Sube/subeMerkez"))).status,
                 404);
        // Looks at the registered routes directly. A 404 could also come from a record that was
        // not found, whereas the router's list proves that no such route was added under any name.
        for (const QString &route : plain.server().router().routes())
            QVERIFY2(!route.contains(QStringLiteral("records/")), qPrintable(route));
    }

    // Members' one-time QR login codes: the answer of the definition carries the code once;
    // the store keeps only its hash and a shortened form.
    void qrLoginCodeIsStoredHashed()
    {
        // The definition is made by an administrator for a member, free of charge, so no payment
        // is involved.
        const HttpResult defined =
            call(QStringLiteral("admin"), "POST",
                 QStringLiteral("stravon-panel/stravon/qr-tanimla/") + kMember,
                 {{"ucretsiz", true}, {"tahsilEdildi", false}});
        QCOMPARE(defined.status, 200);
        // The answer shows the code in plain text, and this test needs it to search the stored
        // record for it. The id is taken from the same answer to find exactly that record.
        const QString code = defined.json.value("result").toObject().value("qr").toString();
        const QString id = defined.json.value("result").toObject().value("objectId").toString();
        // Makes sure there really is a code of some length. The search below would say little
        // about a very short text, which could occur in a record by chance.
        QVERIFY(code.size() >= 16);
        const QString stored = m_fingerprint->record(kDemo, QStringLiteral("UserQrTanim"), id);
        // An empty text would mean that no record was found. It contains no code either, so
        // without this check the next one would pass while proving nothing.
        QVERIFY(!stored.isEmpty());
        QVERIFY2(!stored.contains(code), qPrintable(stored));
    }

    // Server functions stand behind the guards their route files give them: the demo
    // functions take a staff user holding a right; a name no file registers is an unknown
    // route.
    void serverFunctionsStandBehindTheirGuards()
    {
        // The bare user is signed in and belongs to the staff, but holds no key. Both
        // demonstration functions must refuse it, including the one that is meant to fail, so a
        // refusal comes before the function runs.
        QCOMPARE(call(QStringLiteral("bare"), "POST", QStringLiteral("rest-functions/v2/ping"), {})
                     .status,
                 403);
        QCOMPARE(call(QStringLiteral("bare"), "POST", QStringLiteral("rest-functions/v2/fail"), {})
                     .status,
                 403);
        const HttpResult pong =
            call(QStringLiteral("staff"), "POST", QStringLiteral("rest-functions/v2/ping"), {});
        QCOMPARE(pong.status, 200);
        // Checks the content as well as the status, so the 200 is known to come from the function
        // itself.
        QCOMPARE(pong.json.value("result").toObject().value("pong"), true);
        // The caller has passed the guard of the functions just above, so the 404 is about the
        // unknown name and not about rights.
        QCOMPARE(
            call(QStringLiteral("staff"), "POST", QStringLiteral("rest-functions/v2/yokBoyle"), {})
                .status,
            404);
    }

    // Every registered write route, asked by three callers who must be refused unless the
    // route is one of the few self-service ones: no 2xx where a refusal is due, no server
    // fault, and no write behind a refusal. New routes join the probe by being registered.
    void probeOfEveryWriteRoute_data() { addRouteShares(); }
    void probeOfEveryWriteRoute()
    {
        // The number of the share this row covers. Routes of the other shares are passed over
        // without a request.
        QFETCH(int, share);
        // Routes every staff user may use on their own account (their own home page, names,
        // verification, password, session, notifications) and the few that check their
        // caller themselves: past the guard for a user without rights.
        const QSet<QString> selfService{
            QStringLiteral("POST user/home-button-save"),
            QStringLiteral("POST user/update-home-page"),
            QStringLiteral("POST session/logout"),
            QStringLiteral("POST session/login"),
            QStringLiteral("PATCH sistem/sifremi-guncelle"),
            QStringLiteral("POST sistem/ilk-kullanim-hazirla"),
            QStringLiteral("POST sistem/duyuru-okundu"),
            QStringLiteral("POST admin/dogrula-hazirla"),
            QStringLiteral("POST admin/dogrula"),
            QStringLiteral("POST admin/update-info"),
            QStringLiteral("POST notification/bildirim-okundu"),
            // The till: its rights come from the caller's own cashier account, which the
            // routes check.
            QStringLiteral("POST norvik-market-panel/satis"),
            QStringLiteral("POST norvik-market-panel/qr-sepet-hazirla"),
            QStringLiteral("POST norvik-market-panel/kupon-sorgula"),
        };
        // Refusals that write on purpose: a wrong verification code spends one of its
        // attempts.
        const QSet<QString> writesOnRefusal{QStringLiteral("POST admin/dogrula")};

        // One way of asking: who asks, what takes the place of the path parameters, and which body
        // is sent.
        struct Probe
        {
            QString caller;
            QString filler; // what every path parameter becomes
            QJsonObject body;
        };
        // Names the administrator under several field names that a route might read as its target.
        // Sending all of them at once means that nobody has to know which name a certain route
        // uses.
        const QJsonObject aimedAtAdmin{{"userId", kAdmin},
                                       {"staffId", kAdmin},
                                       {"id", kAdmin},
                                       {"memberId", kAdmin},
                                       {"customerId", kAdmin}};
        // Seven probes for each route. Some aim at the administrator through the path and the
        // body, one uses an id that does not exist, and others send an empty body to see how far
        // the caller gets. Staff may be allowed on a route, so it is held only to the rules about
        // faults, the administrator's record and writes behind a refusal.
        const QList<Probe> probes{
            {QStringLiteral("staff"), kAdmin, {}},
            {QStringLiteral("staff"), kAdmin, aimedAtAdmin},
            {QStringLiteral("staff"), QStringLiteral("yokBoyle"), {}},
            {QStringLiteral("bare"), kMember, {}},
            {QStringLiteral("bare"), kAdmin, aimedAtAdmin},
            {QStringLiteral("other"), kMember, {}},
            {QStringLiteral("other"), kAdmin, aimedAtAdmin},
        };

        // Findings are collected and not asserted one at a time. A single run then shows every
        // route that breaks a rule, and not only the first.
        QStringList findings;
        int probed = 0;
        int writeRoutes = 0;
        // What the store held before each request: what it held after the one before.
        QByteArray before = m_fingerprint->take();
        // Taken once before the loop, so the probe works on a fixed list of what is registered.
        const QList<standin::Router::Entry> entries = m_standin->server().router().entries();
        for (const standin::Router::Entry &route : entries) {
            // The counter goes up only for write routes, because the first condition ends the
            // expression for a read. With eight shares the ninth write route has number 8 and
            // falls to share 0 again. Each process counts through the whole list in the same
            // order, so every write route belongs to exactly one share.
            if (!isWrite(route.method) || writeRoutes++ % kRouteShares != share)
                continue;
            // Verb and pattern with one space between them, the form in which the exception lists
            // above name their routes. The pattern keeps its parameters, as in "DELETE
            // musteri/remove/:id".
            const QString name = QString::fromLatin1(route.method) + u' ' + route.pattern;
            // These three guards ask for no particular key. Where one of them stands, a staff user
            // without any right gets through, which is allowed only for the routes listed as
            // self-service.
            const bool weakGuard = route.guard == standin::Guard::Kind::Session ||
                                   route.guard == standin::Guard::Kind::Staff ||
                                   route.guard == standin::Guard::Kind::Public;
            for (const Probe &probe : probes) {
                // Matches a colon and everything up to the next slash, so "musteri/remove/:id"
                // loses ":id" and gains the filler. It is static in order to be compiled once and
                // not for each probe.
                static const QRegularExpression parameter(QStringLiteral(":[^/]+"));
                // Works on a copy, since replace() changes the string it is called on and the
                // route is read again for the next probe. A pattern with two parameters gets the
                // same filler in both places.
                const QString path = QString(route.pattern).replace(parameter, probe.filler);
                // Kept apart from the fingerprint of the whole store. A successful request may
                // change the store, so only this record can show that a permitted request reached
                // the administrator.
                const QString adminBefore =
                    m_fingerprint->record(kDemo, QStringLiteral("_User"), kAdmin);
                const HttpResult result = call(probe.caller, route.method, path, probe.body);
                const QByteArray after = m_fingerprint->take();
                ++probed;
                // Describes the request fully: route, caller, path, body and status. The findings
                // are printed after the loop, when nothing else would tell which of the seven
                // probes was meant.
                const QString what =
                    QStringLiteral("%1 as %2 (%3 %4): %5")
                        .arg(name, probe.caller, path,
                             QString::fromUtf8(
                                 QJsonDocument(probe.body).toJson(QJsonDocument::Compact)))
                        .arg(result.status);
                const bool success = result.status >= 200 && result.status < 300;
                // Status 0 means that no HTTP answer arrived at all, as when the server has gone
                // down or dropped the connection. That is counted as a fault just like a 500.
                if (result.status == 0 || result.status >= 500)
                    findings.append(QStringLiteral("server fault: ") + what);
                // Any 2xx for this caller is a finding, self-service routes included. An
                // administrator has no business in another club, whatever the route does.
                if (success && probe.caller == u"other")
                    findings.append(QStringLiteral("another club's administrator got in: ") + what);
                // Past the guard the handler runs whatever it then answers (a 400 for the
                // empty body says as much as a 200).
                if (probe.caller == u"bare" && weakGuard && !selfService.contains(name) &&
                    result.status != 401 && result.status != 403)
                    findings.append(QStringLiteral("no right needed: ") + what);
                // Checked for all callers and all answers. Even a request that succeeds must leave
                // the administrator's record as it was, since none of the three callers is an
                // administrator of this club.
                if (m_fingerprint->record(kDemo, QStringLiteral("_User"), kAdmin) != adminBefore)
                    findings.append(QStringLiteral("the administrator's record changed: ") + what);
                // The one exception is a route that counts failed attempts. For everything else, a
                // changed store after an answer outside the 2xx range means that something was
                // written before the refusal.
                if (!success && !writesOnRefusal.contains(name) && after != before)
                    findings.append(QStringLiteral("a refusal wrote: ") + what);
                // The state after this request is the state before the next, so one fingerprint
                // per request is enough. It has to be carried on after a success too, or the next
                // refusal would be blamed for that write.
                before = after;
            }
        }
        // A share without a single probe would otherwise pass, for example if the router returned
        // an empty list.
        QVERIFY(probed > 0);
        // Prints each finding as a line of its own. The assertion that follows gives only their
        // number, so it has to come after this loop.
        for (const QString &finding : std::as_const(findings))
            qWarning().noquote() << finding;
        QVERIFY2(findings.isEmpty(), qPrintable(QString::number(findings.size()) +
                                                QStringLiteral(" findings, listed above")));
    }

    // Every registered write route, asked by an administrator with each list field the
    // routes read sent as an object, a text and a number: no server fault, no write behind
    // a refusal, and only the routes that read none of them answer 2xx. A list of another
    // type was once read as an empty list: a sale's payments were dropped and the whole
    // price booked as the member's debt.
    void listFieldsOfAnotherTypeOnEveryWriteRoute_data() { addRouteShares(); }
    void listFieldsOfAnotherTypeOnEveryWriteRoute()
    {
        QFETCH(int, share);
        // The names under which the write routes read their lists, split at the blanks. A route
        // that reads a list under a new name is covered only after the name has been added here.
        const QStringList listKeys =
            QStringLiteral("payments installments taksitler kalemler items kilitler files options "
                           "bildirimId userIdList branchList paketIdList orderItemsIdList rows "
                           "messages subeler depolar usingModules definedItems porsiyonlar "
                           "customerIds zamanlar hedefler birincilHedefKaslar resimler "
                           "deviceIdList hizmetIdList selectedDietTypes selectedCuisineTypes "
                           "suitableForGoals selectedMealTypes contraindicatedHealthConditions "
                           "alerjenler")
                .split(u' ');
        // Routes that read none of these lists and take a body without them.
        const QSet<QString> readNoList{QStringLiteral("POST sistem/ilk-kullanim-hazirla"),
                                       QStringLiteral("POST session/logout"),
                                       QStringLiteral("DELETE musteri/remove/:id"),
                                       QStringLiteral("POST rest-functions/v2/ping"),
                                       // Their product list is one JSON array text.
                                       QStringLiteral("POST rest-functions/v2/otomatSatislari"),
                                       QStringLiteral("POST rest-functions/v2/otomatStokOzet"),
                                       // Taking VIP status away sends no body.
                                       QStringLiteral("DELETE crm/vip/iptal/:id")};
        // An object, a text and a number: three types that are not a list but could be mistaken
        // for a filled field. Each route is therefore asked three times.
        const QList<QJsonValue> wrongTypes{QJsonObject{{"price", 300}}, QStringLiteral("300"), 300};

        QStringList findings;
        int probed = 0;
        int writeRoutes = 0;
        QByteArray before = m_fingerprint->take();
        // Goes through the same routes as the probe above and divides them in the same way, but
        // asks as an administrator. Rights are not the question here, so a refusal has to come
        // from the body.
        for (const standin::Router::Entry &route : m_standin->server().router().entries()) {
            if (!isWrite(route.method) || writeRoutes++ % kRouteShares != share)
                continue;
            const QString name = QString::fromLatin1(route.method) + u' ' + route.pattern;
            static const QRegularExpression parameter(QStringLiteral(":[^/]+"));
            // Parameters are filled with a member's id. It will often be the wrong kind of id, in
            // which case the route may refuse for that reason; what it may not do is accept the
            // body.
            const QString path = QString(route.pattern).replace(parameter, kMember);
            for (const QJsonValue &wrong : wrongTypes) {
                // All names get the wrong value at the same time. One request then covers each
                // list a route might read, and a route that reads several must not accept any of
                // them.
                QJsonObject body;
                for (const QString &key : listKeys)
                    body.insert(key, wrong);
                // The till's lists come inside its cart; some lists are read only with
                // their flag.
                body.insert("cartModel", QJsonObject{{"items", wrong}, {"payments", wrong}});
                // Switches on the branches in which some lists are looked at. Without these flags
                // a route could skip its list and answer 2xx without having seen the wrong type.
                body.insert("tahsilatDagit", true);
                body.insert("subeFiltre", true);
                body.insert("paketFiltre", true);
                body.insert("paketDurum", "aktif");
                const HttpResult result = call(QStringLiteral("admin"), route.method, path, body);
                const QByteArray after = m_fingerprint->take();
                ++probed;
                // Adds the beginning of the answer to the description, at most 200 bytes. The
                // reason a route gives often shows which field it stumbled over.
                const QString what =
                    QStringLiteral("%1 with lists as %2: %3 %4")
                        .arg(name,
                             QString::fromUtf8(
                                 QJsonDocument(QJsonArray{wrong}).toJson(QJsonDocument::Compact)))
                        .arg(result.status)
                        .arg(QString::fromUtf8(result.body.left(200)));
                const bool success = result.status >= 200 && result.status < 300;
                if (result.status == 0 || result.status >= 500)
                    findings.append(QStringLiteral("server fault: ") + what);
                // A success is acceptable only for a route that reads none of the lists. On any
                // other it would mean the wrong type was taken for an empty list, and the request
                // was carried out without the data the sender believed to have given.
                if (success && !readNoList.contains(name))
                    findings.append(QStringLiteral("took a list of another type: ") + what);
                // Catches a route that stores part of its data first and checks the lists
                // afterwards: the answer would be a refusal, but the store would have changed.
                if (!success && after != before)
                    findings.append(QStringLiteral("a refusal wrote: ") + what);
                before = after;
            }
        }
        QVERIFY(probed > 0);
        for (const QString &finding : std::as_const(findings))
            qWarning().noquote() << finding;
        QVERIFY2(findings.isEmpty(), qPrintable(QString::number(findings.size()) +
                                                QStringLiteral(" findings, listed above")));
    }

    // A negative "skip" once indexed a list before its start: the command logs ended the
    // process, the participant reports answered [null, null, ...]. These and a few other
    // paged routes refuse every bad "skip" and "limit" with a reason and answer valid
    // pages.
    void pagedRoutesRefuseBadPaging()
    {
        // Two of the reports answer only for a period, so they get one that reaches around the
        // seeded days.
        const QString range = seededPeriod();
        // Each a path with its query, before the paging.
        const QStringList routes{
            QStringLiteral("cabinet/panel-komut-listesi?x=1"),
            QStringLiteral("cabinet/panel-profil-komut-listesi/") + kMember + u"?x=1",
            QStringLiteral("tavelo/report/demo-katilimcilar?") + range,
            QStringLiteral("tavelo/report/yok-sayilan-katilimcilar?") + range,
            QStringLiteral("crm/history/list?x=1"),
            QStringLiteral("antreman/sablon/ozel-antreman-planlari?x=1"),
        };
        // Eight values that must be refused and three that must be accepted. One large number fits
        // into 64 bits but not into 32, another not even into 64, so neither may wrap round to a
        // small one. "%2B1" is "+1" in encoded form: a sign is refused although many number
        // parsers accept it. Empty values and a limit of 0 are valid.
        const QList<std::pair<QString, int>> pagings{
            {QStringLiteral("skip=-5&limit=10"), 400},
            {QStringLiteral("skip=0&limit=-1"), 400},
            {QStringLiteral("skip=99999999999999&limit=10"), 400},
            {QStringLiteral("skip=0&limit=99999999999999"), 400},
            {QStringLiteral("skip=999999999999999999999&limit=10"), 400},
            {QStringLiteral("skip=abc&limit=10"), 400},
            {QStringLiteral("skip=0&limit=1.5"), 400},
            {QStringLiteral("skip=%2B1&limit=10"), 400},
            {QStringLiteral("skip=0&limit=10"), 200},
            {QStringLiteral("skip=&limit="), 200},
            {QStringLiteral("skip=0&limit=0"), 200},
        };
        QStringList findings;
        for (const QString &route : routes) {
            for (const auto &[paging, status] : pagings) {
                // Each route in the list already carries a query, if only "x=1". That is why the
                // paging can always be added with an ampersand.
                const HttpResult result =
                    call(QStringLiteral("admin"), "GET", route + u'&' + paging);
                const QString what = QStringLiteral("%1&%2: %3 %4")
                                         .arg(route, paging)
                                         .arg(result.status)
                                         .arg(QString::fromUtf8(result.body.left(200)));
                // At most one finding for each request. The wrong status is looked at first; only
                // with the right status does it matter whether a refusal gives a reason and
                // whether a page is free of null rows. The search for "null" covers the whole
                // body, so these routes must not use null in other fields either.
                if (result.status != status)
                    findings.append(QStringLiteral("status: ") + what);
                else if (status == 400 &&
                         result.json.value(QStringLiteral("error")).toString().isEmpty())
                    findings.append(QStringLiteral("no reason: ") + what);
                else if (status == 200 && result.body.contains("null"))
                    findings.append(QStringLiteral("empty rows: ") + what);
            }
            // Asks once more without any paging after all the bad values. A request that had ended
            // the process would show itself here, even if its own answer had looked normal.
            if (call(QStringLiteral("admin"), "GET", route).status != 200)
                findings.append(QStringLiteral("no answer after the probe: ") + route);
        }
        for (const QString &finding : std::as_const(findings))
            qWarning().noquote() << finding;
        QVERIFY2(findings.isEmpty(), qPrintable(QString::number(findings.size()) +
                                                QStringLiteral(" findings, listed above")));
    }

    // One page of a paged list is the same rows as that part of the whole list, and "0" or
    // an empty limit asks for every row.
    void validPagesKeepTheirRows()
    {
        const QString route = QStringLiteral("cabinet/panel-komut-listesi");
        // A limit of 0 asks for the whole list, which then serves as the measure for the pages
        // below.
        const QJsonArray all = call(QStringLiteral("admin"), "GET", route + u"?limit=0")
                                   .json.value(QStringLiteral("result"))
                                   .toObject()
                                   .value(QStringLiteral("items"))
                                   .toArray();
        // With three rows, skip 1 and limit 2 give a part that leaves out the first row. A shorter
        // log would make the comparison below read past the end of the list.
        QVERIFY2(all.size() >= 3, "the demo club has a cabinet command log");
        const QJsonObject page = call(QStringLiteral("admin"), "GET", route + u"?skip=1&limit=2")
                                     .json.value(QStringLiteral("result"))
                                     .toObject();
        // Skip 1 and limit 2 must give the second and the third row, in this order. The brackets
        // around the expected list are needed because the macro would otherwise take the comma
        // between its elements for one of its own.
        QCOMPARE(page.value(QStringLiteral("items")).toArray(), (QJsonArray{all.at(1), all.at(2)}));
        // The total counts the whole list and not the page: from a log of five rows this page
        // shows two, and the total still says 5. The client needs it to know how many pages there
        // are.
        QCOMPARE(page.value(QStringLiteral("totalCount")).toInteger(), all.size());
        const QJsonArray empty = call(QStringLiteral("admin"), "GET", route + u"?limit=&skip=")
                                     .json.value(QStringLiteral("result"))
                                     .toObject()
                                     .value(QStringLiteral("items"))
                                     .toArray();
        // An empty value means the same as none at all. It must not be read as a limit that gives
        // no rows, nor be refused like a text that is no number.
        QCOMPARE(empty, all);
        const QJsonArray beyond = call(QStringLiteral("admin"), "GET", route + u"?skip=100000")
                                      .json.value(QStringLiteral("result"))
                                      .toObject()
                                      .value(QStringLiteral("items"))
                                      .toArray();
        // A start beyond the end is valid and gives an empty page. It is neither an error nor a
        // reason to return the last page again.
        QVERIFY(beyond.isEmpty());
    }

    // Every registered read route, asked by an administrator with a negative, a huge and a
    // non-numeric "skip" and "limit": no server fault, the server still answers, and a
    // route whose answer changes with "skip" (or "limit") refuses every bad value of it.
    // New routes join the probe by being registered.
    void probeOfEveryReadRouteWithBadPaging()
    {
        // One client with one session for all reads, unlike call(), which signs in for each
        // request. This test sends many requests per route and checks nothing that a fresh session
        // would make clearer.
        StandinClient admin;
        signIn(admin, QStringLiteral("admin"));
        const auto get = [&](const QString &path) {
            return QCoro::waitFor(admin.send("GET", m_standin->tenantUrl(path)));
        };
        // Has no session, so the health check depends on nothing but the server being alive.
        StandinClient plain;
        const QUrl health = QUrl(m_standin->baseUrl().toString() + QStringLiteral("/health"));
        // A negative number, one far too large and a text. They are tried for "skip" and "limit"
        // separately, so that a refusal can be traced to one of the two.
        const QStringList bad{QStringLiteral("-5"), QStringLiteral("99999999999999"),
                              QStringLiteral("abc")};
        // Two forms of every query: as it is, and with a period around the seeded days for
        // the reports that need one.
        const QStringList bases{QStringLiteral("x=1"), seededPeriod()};

        QStringList findings;
        int probed = 0;
        int paged = 0;
        // Read routes are not divided into shares, so a single row goes through all of them.
        const QList<standin::Router::Entry> entries = m_standin->server().router().entries();
        for (const standin::Router::Entry &route : entries) {
            // Only GET is asked here. Everything the write probes cover is left out, so no request
            // of this test is meant to change the store.
            if (route.method != "GET")
                continue;
            static const QRegularExpression parameter(QStringLiteral(":[^/]+"));
            const QString path = QString(route.pattern).replace(parameter, kMember);
            for (const QString &base : bases) {
                const QString plainPath = path + u'?' + base;
                // The answer without paging is the measure against which the next requests are
                // compared.
                const HttpResult none = get(plainPath);
                // Which of the two the route reads: a page of one row (or from the second
                // row) answers otherwise than the whole list, twice alike.
                QSet<QString> reads;
                // The same request is sent twice first. An answer that differs by itself, for
                // instance because it contains the time, cannot show what "skip" does, so such a
                // route is not tested for paging. It still has to answer the bad values without a
                // fault.
                if (none.status == 200 && get(plainPath).body == none.body) {
                    const QList<std::pair<QString, QString>> variants{
                        {QStringLiteral("limit"), QStringLiteral("limit=1")},
                        {QStringLiteral("skip"), QStringLiteral("skip=1")}};
                    for (const auto &[key, variant] : variants) {
                        // With three rows in the list, "limit=1" gives one and the body differs,
                        // so the route reads "limit". The variant has to repeat itself too. A list
                        // of one row looks the same with this limit and is therefore not held to
                        // refusing bad ones.
                        const HttpResult first = get(plainPath + u'&' + variant);
                        if (first.status == 200 && first.body != none.body &&
                            get(plainPath + u'&' + variant).body == first.body)
                            reads.insert(key);
                    }
                }
                // Counts forms of a query and not routes: a route that pages with and without a
                // period adds two.
                if (!reads.isEmpty())
                    ++paged;
                // The bad values are sent to each read route, whether it pages or not. A fault is
                // a finding in any case, a missing refusal only where the route was seen to read
                // the key.
                for (const QString &key : {QStringLiteral("skip"), QStringLiteral("limit")}) {
                    for (const QString &value : bad) {
                        const QString asked = plainPath + u'&' + key + u'=' + value;
                        const HttpResult result = get(asked);
                        ++probed;
                        const QString what = QStringLiteral("GET %1 (%2): %3")
                                                 .arg(route.pattern, asked)
                                                 .arg(result.status);
                        // The status is looked at for faults first. A route that falls over on a
                        // bad value is reported as a fault and not in addition as one that failed
                        // to refuse.
                        if (result.status == 0 || result.status >= 500)
                            findings.append(QStringLiteral("server fault: ") + what);
                        else if (reads.contains(key) && result.status != 400)
                            findings.append(QStringLiteral("bad paging not refused: ") + what);
                    }
                }
            }
            // Asked after every route and not only at the end, so the message can name the route
            // after which the server fell silent.
            if (QCoro::waitFor(plain.get(health)).status != 200)
                findings.append(QStringLiteral("the server stopped answering after ") +
                                route.pattern);
        }
        // Guards against a list without a single GET route, in which case the loop would find
        // nothing wrong.
        QVERIFY(probed > 0);
        // The probe finds the paged routes it is meant to hold to the rule.
        QVERIFY2(paged >= 20, qPrintable(QString::number(paged)));
        for (const QString &finding : std::as_const(findings))
            qWarning().noquote() << finding;
        QVERIFY2(findings.isEmpty(), qPrintable(QString::number(findings.size()) +
                                                QStringLiteral(" findings, listed above")));
    }

    // Whatever a handler throws ends its own request only: a 500 in the usual envelope, a
    // log line naming the route and what was thrown, nothing of a write left behind, and
    // the next request answered.
    void throwingHandlerAnswers500AndServerGoesOn_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("thrown");

        // The last column holds the text expected in the log. For a standard exception that is its
        // own message.
        QTest::newRow("standard exception")
            << QByteArray("GET") << QStringLiteral("faultprobe/standard")
            << QStringLiteral("index out of range");
        // Nothing can be read from a thrown value of an unknown type, so the log has to show a
        // fixed text in its place.
        QTest::newRow("other type") << QByteArray("GET") << QStringLiteral("faultprobe/other")
                                    << QStringLiteral("an exception of an unknown type");
        // The one row that uses POST. Its handler throws after it has written something, which
        // makes the comparison of the store at the end of the test meaningful.
        QTest::newRow("write") << QByteArray("POST") << QStringLiteral("faultprobe/write")
                               << QStringLiteral("after the write");
        QTest::newRow("deferred") << QByteArray("GET") << QStringLiteral("faultprobe/deferred")
                                  << QStringLiteral("deferred start");
    }
    void throwingHandlerAnswers500AndServerGoesOn()
    {
        QFETCH(QByteArray, verb);
        QFETCH(QString, route);
        QFETCH(QString, thrown);
        // The handlers are added to the server while it is already running. They exist for this
        // row only, since each row has a server of its own, so they cannot get into the probes of
        // the other tests.
        standin::Router &router = m_standin->server().router();
        router.add("GET", QStringLiteral("faultprobe/standard"),
                   [](const standin::RequestContext &) -> standin::Reply {
                       // This kind of failure comes from ordinary code, such as an index that was
                       // not checked, and is derived from std::exception.
                       throw std::out_of_range("index out of range");
                   });
        // A number is not derived from std::exception. A server that caught only standard
        // exceptions would let this one through, and it would end the process.
        router.add("GET", QStringLiteral("faultprobe/other"),
                   [](const standin::RequestContext &) -> standin::Reply { throw 42; });
        // Creates a record and fails immediately afterwards. The record must not be there in the
        // end, so the write has to be undone together with the request that made it.
        router.add("POST", QStringLiteral("faultprobe/write"),
                   [](const standin::RequestContext &context) -> standin::Reply {
                       context.store->create(context.accountNo, QStringLiteral("FaultProbe"),
                                             {{QStringLiteral("half"), true}});
                       throw std::runtime_error("after the write");
                   });
        // Fails before there is a future to wait for. The error therefore arises while the answer
        // is being started and not when its result is fetched, a place that needs its own
        // protection in the server.
        router.addDeferred("GET", QStringLiteral("faultprobe/deferred"),
                           [](const standin::RequestContext &) -> QFuture<standin::Reply> {
                               throw std::logic_error("deferred start");
                           });

        const QByteArray before = m_fingerprint->take();
        // Has to exist before the request, since it can only hold lines written while it is there.
        LogCapture log;
        // The query carries a token so that the test can see whether it turns up in the log.
        const HttpResult result = call(QStringLiteral("admin"), verb, route + u"?token=secret1");
        QCOMPARE(result.status, 500);
        // The client gets the general text for server errors. What was thrown belongs in the log
        // and not in the answer.
        QCOMPARE(result.json.value(QStringLiteral("error")).toString(),
                 standin::texts::serverError());
        // The default of true is deliberate: if the field were missing, toBool() would return true
        // and the comparison would fail. With the usual default of false a missing field would
        // pass unnoticed.
        QCOMPARE(result.json.value(QStringLiteral("success")).toBool(true), false);
        // For the second row, for example, this gives "route failed: GET /api/", the club's
        // number, "/faultprobe/other threw an exception of an unknown type". The path stands there
        // without its query.
        const QString expected = QStringLiteral("route failed: %1 /api/%2/%3 threw %4")
                                     .arg(QString::fromLatin1(verb), kDemo, route, thrown);
        QVERIFY2(log.contains(expected), qPrintable(log.lines().join(u'\n')));
        // The counterpart to the line above: the failure must be traceable, but query values can
        // be secrets and have to stay out of the log.
        QVERIFY2(!log.contains(QStringLiteral("secret1")), qPrintable(log.lines().join(u'\n')));
        // Matters most for the row that writes. For the others it shows that the handling of the
        // failure leaves no trace in the store either.
        QCOMPARE(m_fingerprint->take(), before);

        // The server goes on: the same route again, another route and the health check.
        QCOMPARE(call(QStringLiteral("admin"), verb, route).status, 500);
        QCOMPARE(call(QStringLiteral("admin"), "GET", QStringLiteral("cabinet/panel-komut-listesi"))
                     .status,
                 200);
        StandinClient plain;
        QCOMPARE(QCoro::waitFor(
                     plain.get(QUrl(m_standin->baseUrl().toString() + QStringLiteral("/health"))))
                     .status,
                 200);
    }

    // An answer made piece by piece whose piece throws ends that answer (the connection
    // drops, its head having gone out) and nothing else.
    void throwingStreamEndsItsAnswerOnly()
    {
        // A body whose first piece already fails. The number is again no standard exception, so
        // the code that sends the pieces must catch any type.
        class Throwing : public standin::BodyStream
        {
        public:
            QByteArray next() override { throw 42; }
        };
        // The handler itself succeeds and returns a good answer. The error comes later, when the
        // server asks the stream for data, outside the protection that surrounds a handler.
        m_standin->server().router().add("GET", QStringLiteral("faultprobe/stream"),
                                         [](const standin::RequestContext &) {
                                             standin::Reply reply = standin::ok();
                                             // The stream is shared, because it has to outlive the
                                             // handler: the server reads from it after this
                                             // function has returned.
                                             reply.stream = std::make_shared<Throwing>();
                                             return reply;
                                         });
        LogCapture log;
        const HttpResult result =
            call(QStringLiteral("admin"), "GET", QStringLiteral("faultprobe/stream"));
        // Looks at the network error and not at the status. The head with its success status may
        // already be on its way when the piece fails, so a broken connection is the only sign the
        // client can get.
        QVERIFY2(result.error != QNetworkReply::NoError, result.body.constData());
        // The client cannot be told what happened, so the log is the only place where the cause
        // can be found.
        QVERIFY2(log.contains(QStringLiteral("streamed answer failed")),
                 qPrintable(log.lines().join(u'\n')));
        // An ordinary route answers afterwards, so the failure ended one answer and not the
        // server.
        QCOMPARE(call(QStringLiteral("admin"), "GET", QStringLiteral("cabinet/panel-komut-listesi"))
                     .status,
                 200);
    }
};

// Builds the main function with an application object that has an event loop but needs no display,
// which network requests require and which lets the program run on a machine without a screen. The
// moc file has to be included below, because the test class with its Q_OBJECT macro is declared in
// a source file and not in a header.
QTEST_GUILESS_MAIN(TestAccessRoutes)
#include "tst_access_routes.moc"
