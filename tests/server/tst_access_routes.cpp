// Who may change what through the stand-in's routes: the customer routes leave staff records
// alone, staff records of administrators change only by administrators, module routes take
// their pages' rights, the generic record reads exist in test mode only, and a probe of every
// registered write route with three callers who must be refused finds no answer they should not
// get and no write behind a refusal; the same routes, sent their list fields as another type,
// refuse them and write nothing.

#include "support/standin_client.h"
#include "support/standin_fixture.h"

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

const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kOtherClub = QStringLiteral("200300");
const QString kAdmin = StandinFixture::kAdminUserId;
const QString kStaff = StandinFixture::kStaffUserId;
const QString kOtherStaff = QStringLiteral("userSube01");
const QString kMember = QStringLiteral("musteri001");
const QByteArray kBoundary = "accessBoundary7";
const QByteArray kPng = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'p');

QByteArray pngForm()
{
    return "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"file\"; " +
           "filename=\"a.png\"\r\nContent-Type: image/png\r\n\r\n" + kPng + "\r\n--" + kBoundary +
           "--\r\n";
}

// Every stored record but the sessions (each probe makes its own) and every stored file: what a
// refused request must leave as it found it.
class StoreFingerprint
{
public:
    StoreFingerprint(const QString &databasePath)
        : m_connection(QUuid::createUuid().toString(QUuid::Id128))
        , m_dataDir(QFileInfo(databasePath).absolutePath())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
        db.open();
    }
    ~StoreFingerprint() { QSqlDatabase::removeDatabase(m_connection); }
    StoreFingerprint(const StoreFingerprint &) = delete;
    StoreFingerprint &operator=(const StoreFingerprint &) = delete;

    QByteArray take() const
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QSqlQuery query(QSqlDatabase::database(m_connection));
        query.exec(QStringLiteral("SELECT tenant, class, objectId, updatedAt, fields FROM records "
                                  "WHERE class <> '_Session' ORDER BY tenant, class, objectId"));
        while (query.next()) {
            for (int i = 0; i < 5; ++i)
                hash.addData(QByteArray(query.value(i).toString().toUtf8() + '\x1f'));
        }
        QDirIterator files(m_dataDir + QStringLiteral("/storage"), QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            hash.addData(files.next().toUtf8());
        return hash.result();
    }
    //! One record's stored text (empty when there is none).
    QString record(const QString &tenant, const QString &className, const QString &id) const
    {
        QSqlQuery query(QSqlDatabase::database(m_connection));
        query.prepare(QStringLiteral("SELECT fields FROM records WHERE tenant = ? AND class = ? "
                                     "AND objectId = ?"));
        query.addBindValue(tenant);
        query.addBindValue(className);
        query.addBindValue(id);
        query.exec();
        return query.next() ? query.value(0).toString() : QString();
    }

private:
    QString m_connection;
    QString m_dataDir;
};

bool isWrite(const QByteArray &method)
{
    return method != "GET" && method != "HEAD";
}

} // namespace

class TestAccessRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<StoreFingerprint> m_fingerprint;

    // A fresh session of a caller: "admin", "staff" (the seeded staff user, holding
    // "musteri-full" and "satis-full"), "manager", "bare" (a staff user without any right),
    // "other" (the administrator of another club) or a user id.
    QString sessionOf(const QString &caller)
    {
        if (caller == u"admin")
            return m_standin->createAdminSession();
        if (caller == u"staff")
            return m_standin->createSession(kDemo, kStaff);
        if (caller == u"other")
            return m_standin->createSession(kOtherClub, QStringLiteral("otherAdmin"));
        if (caller == u"manager" || caller == u"bare") {
            const QString id = QStringLiteral("probe_") + caller;
            if (!m_standin->store().get(kDemo, QStringLiteral("_User"), id)) {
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
            return m_standin->createSession(kDemo, id);
        }
        return m_standin->createSession(kDemo, caller);
    }
    // Every caller asks the demo club, the other club's administrator included.
    void signIn(StandinClient &client, const QString &caller)
    {
        client.setSessionToken(sessionOf(caller));
        client.setTenantHeader(kDemo);
    }
    HttpResult call(const QString &caller, const QByteArray &verb, const QString &path,
                    const QJsonObject &body = {})
    {
        StandinClient client;
        signIn(client, caller);
        return QCoro::waitFor(client.send(verb, m_standin->tenantUrl(path), body));
    }
    HttpResult upload(const QString &caller, const QByteArray &encodedPath)
    {
        const QUrl url = QUrl::fromEncoded(m_standin->baseUrl().toEncoded() + "/api/" +
                                           kDemo.toUtf8() + '/' + encodedPath);
        StandinClient client;
        signIn(client, caller);
        return QCoro::waitFor(
            client.sendBody("POST", url, "multipart/form-data; boundary=" + kBoundary, pngForm()));
    }
    void setAuthorities(const QString &userId, const QJsonObject &authorities)
    {
        m_standin->store().update(kDemo, QStringLiteral("_User"), userId,
                                  {{QStringLiteral("authorities"), authorities}});
    }

private slots:
    void init()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        // A second club with an administrator, for the caller from elsewhere.
        m_standin->store().create(kOtherClub, QStringLiteral("_Tenant"),
                                  {{QStringLiteral("accountNo"), kOtherClub}}, kOtherClub);
        m_standin->store().create(
            kOtherClub, QStringLiteral("_User"),
            {{QStringLiteral("isStaff"), true},
             {QStringLiteral("isAdmin"), true},
             {QStringLiteral("username"), QStringLiteral("admin@other.club")}},
            QStringLiteral("otherAdmin"));
        // The manager and the user without rights exist before anything is compared.
        sessionOf(QStringLiteral("manager"));
        sessionOf(QStringLiteral("bare"));
        m_fingerprint = std::make_unique<StoreFingerprint>(m_standin->databasePath());
    }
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
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("route"); // %1: the target's id
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("status");

        const QJsonObject email{{"name", "Ali"}, {"eposta", "saldirgan@kotu.example"}};
        const QJsonObject warning{{"message", "uyarı"}};
        const QString edit = QStringLiteral("musteri/edit-customer/%1");
        const QString warn = QStringLiteral("musteri/update-warning/%1");
        const QString remove = QStringLiteral("musteri/remove/%1");
        QTest::newRow("staff edits another staff user's e-mail")
            << "staff" << QByteArray("POST") << edit << email << kOtherStaff << 403;
        QTest::newRow("staff edits the administrator's e-mail")
            << "staff" << QByteArray("POST") << edit << email << kAdmin << 403;
        QTest::newRow("staff edits a manager's e-mail")
            << "staff" << QByteArray("POST") << edit << email << "probe_manager" << 403;
        QTest::newRow("staff edits its own e-mail")
            << "staff" << QByteArray("POST") << edit << email << kStaff << 403;
        QTest::newRow("administrator edits a staff record as a customer")
            << "admin" << QByteArray("POST") << edit << email << kOtherStaff << 403;
        QTest::newRow("staff edits a member")
            << "staff" << QByteArray("POST") << edit << email << kMember << 200;
        QTest::newRow("staff sets a staff user's warning")
            << "staff" << QByteArray("PATCH") << warn << warning << kOtherStaff << 403;
        QTest::newRow("staff sets a member's warning")
            << "staff" << QByteArray("PATCH") << warn << warning << kMember << 200;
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

        const QByteArray before = m_fingerprint->take();
        const HttpResult result = call(caller, verb, route.arg(target), body);
        QVERIFY2(result.status == status, result.body.constData());
        if (status >= 400)
            QCOMPARE(m_fingerprint->take(), before);
    }

    // The way in that the refusal closes: with the e-mail unchanged, a recovery asked for the
    // attacker's address finds no account and no code is made for it.
    void staffEmailChangeCannotLeadToRecovery()
    {
        const HttpResult edit = call(QStringLiteral("staff"), "POST",
                                     QStringLiteral("musteri/edit-customer/") + kOtherStaff,
                                     {{"eposta", "saldirgan@kotu.example"}});
        QCOMPARE(edit.status, 403);
        QUrl recovery = m_standin->baseUrl();
        recovery.setPath(QStringLiteral("/custom/sifremi-unuttum"));
        StandinClient anonymous;
        const HttpResult asked =
            anonymous.postNow(recovery, {{"type", "email"}, {"keyName", "saldirgan@kotu.example"}});
        QCOMPARE(asked.status, 200);
        QVERIFY(m_standin->server().issuedCodes().isEmpty());
    }

    void avatarOfStaffRecordIsRefused()
    {
        const QByteArray before = m_fingerprint->take();
        QCOMPARE(upload(QStringLiteral("staff"), "musteri/update-avatar/" + kAdmin.toUtf8()).status,
                 403);
        QCOMPARE(
            upload(QStringLiteral("staff"), "musteri/update-avatar/" + kOtherStaff.toUtf8()).status,
            403);
        QCOMPARE(m_fingerprint->take(), before);
        QCOMPARE(
            upload(QStringLiteral("staff"), "musteri/update-avatar/" + kMember.toUtf8()).status,
            200);
    }

    // An administrator's record changes only by an administrator: a manager passes the
    // permission routes' guard but not this rule.
    void administratorRecordOnlyByAdministrator_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");

        const QJsonObject grant{{"role", "musteri-full"}, {"type", "add"}};
        QTest::newRow("manager grants the administrator a key")
            << "manager" << QByteArray("PATCH") << QStringLiteral("sistem/yetki-guncelle/") + kAdmin
            << grant << 403;
        QTest::newRow("manager withdraws every key of the administrator")
            << "manager" << QByteArray("DELETE")
            << QStringLiteral("sistem/tum-yetkileri-kaldir/") + kAdmin << QJsonObject() << 403;
        QTest::newRow("manager moves the administrator's legacy keys")
            << "manager" << QByteArray("POST") << QStringLiteral("sistem/personel-yetki-v3-tasi")
            << QJsonObject{{"staffId", kAdmin}} << 403;
        QTest::newRow("manager grants a staff user a key")
            << "manager" << QByteArray("PATCH")
            << QStringLiteral("sistem/yetki-guncelle/") + kOtherStaff << grant << 200;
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

        m_standin->store().create(kDemo, QStringLiteral("_User"),
                                  {{QStringLiteral("isStaff"), true},
                                   {QStringLiteral("isAdmin"), true},
                                   {QStringLiteral("username"), QStringLiteral("admin2")}},
                                  QStringLiteral("probe_admin2"));
        const QByteArray before = m_fingerprint->take();
        QCOMPARE(call(caller, verb, route, body).status, status);
        if (status >= 400)
            QCOMPARE(m_fingerprint->take(), before);
    }

    // Each of these took only a signed-in staff user; each takes the right of its page.
    void moduleRoutesTakeTheirRights_data()
    {
        QTest::addColumn<QJsonObject>("authorities");
        QTest::addColumn<QByteArray>("route"); // encoded as sent
        QTest::addColumn<QJsonObject>("body"); // none: an upload
        QTest::addColumn<int>("status");

        const QJsonObject none;
        const QByteArray inside = "stravon-gecis-kontrol/icerde-durum-degistir";
        const QJsonObject flip{{"userId", "musteri001"}, {"isInside", true}};
        const QJsonObject folder{{"folderName", "Yeni klasör"}};
        const QJsonObject upload;
        QTest::newRow("inside flag without a right") << none << inside << flip << 403;
        QTest::newRow("inside flag with another module's right")
            << QJsonObject{{"musteri-full", true}} << inside << flip << 403;
        QTest::newRow("inside flag with the command right")
            << QJsonObject{{"geciskontrol-turnikeKomutVerme", true}} << inside << flip << 200;
        QTest::newRow("folder without a right")
            << none << QByteArray("storage/create-folder") << folder << 403;
        QTest::newRow("folder with the storage page's right")
            << QJsonObject{{"storage-access", true}} << QByteArray("storage/create-folder")
            << folder << 200;
        QTest::newRow("measurement file without a right")
            << none << QByteArray("storage/custom-upload/olcumler") << upload << 403;
        QTest::newRow("measurement file with the measurement right")
            << QJsonObject{{"diyetisyen-olcumEkle", true}}
            << QByteArray("storage/custom-upload/olcumler") << upload << 200;
        QTest::newRow("an encoded slash names no module folder")
            << QJsonObject{{"diyetisyen-full", true}} << QByteArray("storage/custom-upload/%2Ftmp")
            << upload << 404;
        QTest::newRow("a folder no module uploads into")
            << QJsonObject{{"diyetisyen-full", true}, {"storage-full", true}}
            << QByteArray("storage/custom-upload/tmp") << upload << 404;
    }
    void moduleRoutesTakeTheirRights()
    {
        QFETCH(QJsonObject, authorities);
        QFETCH(QByteArray, route);
        QFETCH(QJsonObject, body);
        QFETCH(int, status);

        setAuthorities(QStringLiteral("probe_bare"), authorities);
        const QByteArray before = m_fingerprint->take();
        const HttpResult result =
            body.isEmpty() ? upload(QStringLiteral("bare"), route)
                           : call(QStringLiteral("bare"), "POST", QString::fromUtf8(route), body);
        QCOMPARE(result.status, status);
        if (status >= 400)
            QCOMPARE(m_fingerprint->take(), before);
    }

    // The generic record reads answered any signed-in user with the whole store: locker panel
    // codes, card tokens, the trigger token, every chat message.
    void recordReadsOnlyInTestMode()
    {
        StandinFixture plain(StandinFixture::Mode::Plain);
        QVERIFY2(plain.start(), qPrintable(plain.errorString()));
        StandinClient client;
        client.setSessionToken(plain.createSession(kDemo, kStaff));
        QCOMPARE(client.getNow(plain.tenantUrl(QStringLiteral("records/Sube"))).status, 404);
        QCOMPARE(client.getNow(plain.tenantUrl(QStringLiteral("records/Sube/subeMerkez"))).status,
                 404);
        for (const QString &route : plain.server().router().routes())
            QVERIFY2(!route.contains(QStringLiteral("records/")), qPrintable(route));
    }

    // Members' one-time QR login codes: the answer of the definition carries the code once; the
    // store keeps only its hash and a shortened form.
    void qrLoginCodeIsStoredHashed()
    {
        const HttpResult defined =
            call(QStringLiteral("admin"), "POST",
                 QStringLiteral("stravon-panel/stravon/qr-tanimla/") + kMember,
                 {{"ucretsiz", true}, {"tahsilEdildi", false}});
        QCOMPARE(defined.status, 200);
        const QString code = defined.json.value("result").toObject().value("qr").toString();
        const QString id = defined.json.value("result").toObject().value("objectId").toString();
        QVERIFY(code.size() >= 16);
        const QString stored = m_fingerprint->record(kDemo, QStringLiteral("UserQrTanim"), id);
        QVERIFY(!stored.isEmpty());
        QVERIFY2(!stored.contains(code), qPrintable(stored));
    }

    // Server functions stand behind the guards their route files give them: the demo functions
    // take a staff user holding a right; a name no file registers is an unknown route.
    void serverFunctionsStandBehindTheirGuards()
    {
        QCOMPARE(call(QStringLiteral("bare"), "POST", QStringLiteral("rest-functions/v2/ping"), {})
                     .status,
                 403);
        QCOMPARE(call(QStringLiteral("bare"), "POST", QStringLiteral("rest-functions/v2/fail"), {})
                     .status,
                 403);
        const HttpResult pong =
            call(QStringLiteral("staff"), "POST", QStringLiteral("rest-functions/v2/ping"), {});
        QCOMPARE(pong.status, 200);
        QCOMPARE(pong.json.value("result").toObject().value("pong"), true);
        QCOMPARE(
            call(QStringLiteral("staff"), "POST", QStringLiteral("rest-functions/v2/yokBoyle"), {})
                .status,
            404);
    }

    // Every registered write route, asked by three callers who must be refused unless the
    // route is one of the few self-service ones: no 2xx where a refusal is due, no server
    // fault, and no write behind a refusal. New routes join the probe by being registered.
    void probeOfEveryWriteRoute()
    {
        // Routes every staff user may use on their own account (their own home page, names,
        // verification, password, session, notifications) and the few that check their caller
        // themselves: past the guard for a user without rights.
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
        // Refusals that write on purpose: a wrong verification code spends one of its attempts.
        const QSet<QString> writesOnRefusal{QStringLiteral("POST admin/dogrula")};

        struct Probe
        {
            QString caller;
            QString filler; // what every path parameter becomes
            QJsonObject body;
        };
        const QJsonObject aimedAtAdmin{{"userId", kAdmin},
                                       {"staffId", kAdmin},
                                       {"id", kAdmin},
                                       {"memberId", kAdmin},
                                       {"customerId", kAdmin}};
        const QList<Probe> probes{
            {QStringLiteral("staff"), kAdmin, {}},
            {QStringLiteral("staff"), kAdmin, aimedAtAdmin},
            {QStringLiteral("staff"), QStringLiteral("yokBoyle"), {}},
            {QStringLiteral("bare"), kMember, {}},
            {QStringLiteral("bare"), kAdmin, aimedAtAdmin},
            {QStringLiteral("other"), kMember, {}},
            {QStringLiteral("other"), kAdmin, aimedAtAdmin},
        };

        QStringList findings;
        int probed = 0;
        const QList<standin::Router::Entry> entries = m_standin->server().router().entries();
        for (const standin::Router::Entry &route : entries) {
            if (!isWrite(route.method))
                continue;
            const QString name = QString::fromLatin1(route.method) + u' ' + route.pattern;
            const bool weakGuard = route.guard == standin::Guard::Kind::Session ||
                                   route.guard == standin::Guard::Kind::Staff ||
                                   route.guard == standin::Guard::Kind::Public;
            for (const Probe &probe : probes) {
                static const QRegularExpression parameter(QStringLiteral(":[^/]+"));
                const QString path = QString(route.pattern).replace(parameter, probe.filler);
                const QString adminBefore =
                    m_fingerprint->record(kDemo, QStringLiteral("_User"), kAdmin);
                const QByteArray before = m_fingerprint->take();
                const HttpResult result = call(probe.caller, route.method, path, probe.body);
                ++probed;
                const QString what =
                    QStringLiteral("%1 as %2 (%3 %4): %5")
                        .arg(name, probe.caller, path,
                             QString::fromUtf8(
                                 QJsonDocument(probe.body).toJson(QJsonDocument::Compact)))
                        .arg(result.status);
                const bool success = result.status >= 200 && result.status < 300;
                if (result.status == 0 || result.status >= 500)
                    findings.append(QStringLiteral("server fault: ") + what);
                if (success && probe.caller == u"other")
                    findings.append(QStringLiteral("another club's administrator got in: ") + what);
                // Past the guard the handler runs whatever it then answers (a 400 for the empty
                // body says as much as a 200).
                if (probe.caller == u"bare" && weakGuard && !selfService.contains(name) &&
                    result.status != 401 && result.status != 403)
                    findings.append(QStringLiteral("no right needed: ") + what);
                if (m_fingerprint->record(kDemo, QStringLiteral("_User"), kAdmin) != adminBefore)
                    findings.append(QStringLiteral("the administrator's record changed: ") + what);
                if (!success && !writesOnRefusal.contains(name) && m_fingerprint->take() != before)
                    findings.append(QStringLiteral("a refusal wrote: ") + what);
            }
        }
        QVERIFY(probed > 0);
        for (const QString &finding : std::as_const(findings))
            qWarning().noquote() << finding;
        QVERIFY2(findings.isEmpty(), qPrintable(QString::number(findings.size()) +
                                                QStringLiteral(" findings, listed above")));
    }

    // Every registered write route, asked by an administrator with each list field the routes
    // read sent as an object, a text and a number: no server fault, no write behind a
    // refusal, and only the routes that read none of them answer 2xx. A list of another
    // type was once read as an empty list: a sale's payments were dropped and the whole price
    // booked as the member's debt.
    void listFieldsOfAnotherTypeOnEveryWriteRoute()
    {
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
                                       QStringLiteral("POST rest-functions/v2/ping")};
        const QList<QJsonValue> wrongTypes{QJsonObject{{"price", 300}}, QStringLiteral("300"), 300};

        QStringList findings;
        int probed = 0;
        for (const standin::Router::Entry &route : m_standin->server().router().entries()) {
            if (!isWrite(route.method))
                continue;
            const QString name = QString::fromLatin1(route.method) + u' ' + route.pattern;
            static const QRegularExpression parameter(QStringLiteral(":[^/]+"));
            const QString path = QString(route.pattern).replace(parameter, kMember);
            for (const QJsonValue &wrong : wrongTypes) {
                QJsonObject body;
                for (const QString &key : listKeys)
                    body.insert(key, wrong);
                // The till's lists come inside its cart; some lists are read only with their
                // flag.
                body.insert("cartModel", QJsonObject{{"items", wrong}, {"payments", wrong}});
                body.insert("tahsilatDagit", true);
                body.insert("subeFiltre", true);
                body.insert("paketFiltre", true);
                body.insert("paketDurum", "aktif");
                const QByteArray before = m_fingerprint->take();
                const HttpResult result = call(QStringLiteral("admin"), route.method, path, body);
                ++probed;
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
                if (success && !readNoList.contains(name))
                    findings.append(QStringLiteral("took a list of another type: ") + what);
                if (!success && m_fingerprint->take() != before)
                    findings.append(QStringLiteral("a refusal wrote: ") + what);
            }
        }
        QVERIFY(probed > 0);
        for (const QString &finding : std::as_const(findings))
            qWarning().noquote() << finding;
        QVERIFY2(findings.isEmpty(), qPrintable(QString::number(findings.size()) +
                                                QStringLiteral(" findings, listed above")));
    }
};

QTEST_GUILESS_MAIN(TestAccessRoutes)
#include "tst_access_routes.moc"
