#include "support/standin_fixture.h"

#include "standin/record_store.h"
#include "standin/seeder.h"
#include "support/standin_client.h"
#include "support/store_fingerprint.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTest>
#include <QUuid>

namespace testsupport {

namespace {

// Seeding a database hashes the demo users' passwords (slow on purpose) and writes thousands of
// records: most of what a fixture's start cost. Each test program seeds once per seed folder
// (and day, as seeded dates count from the seeding) into a file of its own and starts every
// fixture on a copy of it, which holds what seeding that fixture's own file would have.
// Empty when the template cannot be made: the fixture then seeds its file itself.
QString seededTemplate(const QString &seedDir)
{
    // Both statics last until the program ends, so later fixtures find the templates made by
    // earlier ones.
    static QTemporaryDir folder;
    static QHash<QString, QString> made; // seed folder and day -> template file
    if (!folder.isValid())
        return QString();
    // With the day in the key, a run that passes midnight seeds a second template instead of
    // reusing dates counted from the day before.
    const QString key = seedDir + u'|' + QDate::currentDate().toString(Qt::ISODate);
    if (const auto found = made.constFind(key); found != made.cend())
        return *found;
    // The number of templates made so far names the file: "seeded0.sqlite", then "seeded1.sqlite".
    // A failed attempt adds no entry, so its number comes up again, which is why its file is
    // removed below.
    const QString path = folder.filePath(QStringLiteral("seeded%1.sqlite").arg(made.size()));
    bool seeded = false;
    {
        standin::RecordStore store;
        QString problem;
        seeded = store.open(path) && standin::seeder::seedDirectory(store, seedDir, &problem);
        if (seeded) {
            // The whole database in its one file, so that a copy of that file is all of it.
            store.checkpoint();
        }
        store.close();
    }
    // A write-ahead log left after closing may hold records that the main file lacks, and a copy
    // of the main file would miss them.
    if (!seeded || QFileInfo::exists(path + QStringLiteral("-wal"))) {
        // The start seeds the fixture's own file and reports what failed.
        QFile::remove(path);
        return QString();
    }
    made.insert(key, path);
    return path;
}

// A fixture's database file that does not exist yet becomes a copy of the seeded template,
// private as the server makes its files.
void copySeededTemplate(const standin::StandinServer::Options &options)
{
    // An existing file is left alone, which keeps a fixture's records over restart().
    if (options.seedDir.isEmpty() || QFileInfo::exists(options.dataPath))
        return;
    const QString source = seededTemplate(options.seedDir);
    // A failed copy is no error here, since the server then starts without the file and seeds it.
    if (source.isEmpty() || !QFile::copy(source, options.dataPath))
        return;
    QFile::setPermissions(options.dataPath, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

StandinFixture::StandinFixture(Mode mode)
    : m_mode(mode)
{}

StandinFixture::~StandinFixture() = default;

std::unique_ptr<StandinFixture> StandinFixture::backupOf(const StandinFixture &primary, Mode mode)
{
    auto backup = std::make_unique<StandinFixture>(mode);
    // The file lies in the primary's temporary folder, so the primary must outlive its backup.
    // Passing on databasePath() gives a backup of a backup the same file.
    backup->m_sharedDatabasePath = primary.databasePath();
    return backup;
}

bool StandinFixture::start()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary directory: ") + m_dir.errorString();
        return false;
    }
    standin::StandinServer::Options options;
    // Port 0 lets the system choose a free port, so test programs running side by side do not
    // collide; port() tells the result.
    options.port = 0;
    options.dataPath = databasePath();
    options.seedDir = seedDir();
    options.testControl = m_mode == Mode::TestControl;
    options.bindAddress = QHostAddress(QHostAddress::LocalHost);
    // Runs after the defaults, so it can override each of them, and before the template copy,
    // which depends on the final seed folder and data path.
    if (m_adjust)
        m_adjust(options);
    // Only the fixture's own, unchanged path gets the template. A shared file belongs to the
    // primary, and a path set by the adjustment is left as it is.
    if (m_sharedDatabasePath.isEmpty() && options.dataPath == databasePath())
        copySeededTemplate(options);

    // The old server must be gone before the new one is built. Assigning alone would construct the
    // new server while the old one still existed.
    m_server.reset();
    m_server = std::make_unique<standin::StandinServer>(options);
    // start() answers with 0 on failure. The server object stays in place then, so the return
    // value has to be checked before the fixture is used.
    if (m_server->start() == 0) {
        m_error = m_server->errorString();
        return false;
    }
    return true;
}

void StandinFixture::stop()
{
    // The object is kept after stopping, so port() and requestLog() still ask it.
    if (m_server)
        m_server->stop();
}

bool StandinFixture::restart()
{
    stop();
    // The database file is the same, but the port may be new. Addresses taken earlier, including a
    // client's tenant base, must be fetched again.
    return start();
}

quint16 StandinFixture::port() const
{
    return m_server ? m_server->port() : 0;
}

QUrl StandinFixture::baseUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port());
    return url;
}

QUrl StandinFixture::apiUrl() const
{
    QUrl url = baseUrl();
    url.setPath(QStringLiteral("/api"));
    return url;
}

QUrl StandinFixture::tenantUrl(const QString &path, const QString &accountNo) const
{
    QUrl club = baseUrl();
    // The closing slash makes this the club's base, so an empty `path` returns what
    // setTenantBase() needs.
    club.setPath(QStringLiteral("/api/") + accountNo + u'/');
    return urlBelow(club, path);
}

QUrl StandinFixture::controlUrl(const QString &action) const
{
    QUrl url = baseUrl();
    url.setPath(QStringLiteral("/__control/") + action);
    return url;
}

QString StandinFixture::databasePath() const
{
    if (!m_sharedDatabasePath.isEmpty())
        return m_sharedDatabasePath;
    return m_dir.filePath(QStringLiteral("standin.sqlite"));
}

QString StandinFixture::seedDir()
{
    return QStringLiteral(STANDIN_SEED_DIR);
}

QStringList objectIds(const QJsonArray &records)
{
    QStringList ids;
    // The order is kept, and a record without an id adds an empty string, so positions match those
    // in `records`.
    for (const QJsonValue &record : records)
        ids.append(record.toObject().value(QStringLiteral("objectId")).toString());
    return ids;
}

namespace {

void addRouteRightsColumns()
{
    // The order here must match the values streamed in addRouteRightsRow() and in the filler row
    // of the grid, and the names must match the QFETCH lines of checkRouteRight().
    QTest::addColumn<int>("caller");         // a RouteCaller::Kind
    QTest::addColumn<QJsonObject>("fields"); // the staff user's
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("rawBody");
    QTest::addColumn<bool>("control");
    QTest::addColumn<bool>("freshKey");
    QTest::addColumn<int>("status");
}

void addRouteRightsRow(const RouteRight &right)
{
    // A caller without a name: the row goes by its request's name alone.
    const QByteArray name = right.caller.name.isEmpty()
                                ? right.request.name.toUtf8()
                                : right.caller.name.toUtf8() + ", " + right.request.name.toUtf8();
    QTest::newRow(name.constData())
        << int(right.caller.kind) << right.caller.fields << right.request.verb << right.request.path
        << right.request.body << right.request.contentType << right.request.rawBody
        << right.request.control << right.request.freshKey << right.status;
}

} // namespace

void addRouteRightsRows(const QList<RouteCaller> &callers, const QList<RouteRequest> &requests,
                        const QList<QList<int>> &statuses)
{
    addRouteRightsColumns();
    for (qsizetype c = 0; c < callers.size() || c < statuses.size(); ++c) {
        if (c >= callers.size() || c >= statuses.size() ||
            statuses.at(c).size() != requests.size()) {
            // Status 0: the row's check fails, naming the line of the grid that is off.
            QTest::addRow("line %d of the grid", int(c + 1))
                << 0 << QJsonObject() << QByteArray() << QString() << QJsonObject() << QByteArray()
                << QByteArray() << false << false << 0;
            continue;
        }
        // Each caller is paired with each request: two callers and three requests make six rows,
        // and statuses.at(1).at(2) belongs to the second caller's third request.
        for (qsizetype r = 0; r < requests.size(); ++r)
            addRouteRightsRow({callers.at(c), requests.at(r), statuses.at(c).at(r)});
    }
}

void addRouteRightsRows(const QList<RouteRight> &rights)
{
    addRouteRightsColumns();
    for (const RouteRight &right : rights)
        addRouteRightsRow(right);
}

std::unique_ptr<StandinClient> StandinFixture::clientOf(const RouteCaller &caller)
{
    if (caller.kind == RouteCaller::Kind::Staff)
        return newStaffClient(caller.fields);
    auto client = std::make_unique<StandinClient>();
    if (caller.kind == RouteCaller::Kind::Administrator)
        signInAdmin(*client);
    else
        client->setTenantBase(tenantUrl(QString()));
    return client;
}

void StandinFixture::checkRouteRight(HttpResult *answer, const QStringList &ids)
{
    QFETCH(int, caller);
    QFETCH(QJsonObject, fields);
    QFETCH(QByteArray, verb);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, rawBody);
    QFETCH(bool, control);
    QFETCH(bool, freshKey);
    QFETCH(int, status);
    // The check macros return from this function alone, so a test that goes on afterwards must ask
    // QTest::currentTestFailed() first.
    QVERIFY2(status != 0, "this line of statuses does not match the callers and requests");
    // Each arg() call fills the lowest-numbered marker left, so ids "x" and "y" turn "a/%1/b/%2"
    // into "a/x/b/y".
    for (const QString &id : ids)
        path = path.arg(id);
    const auto client = clientOf({QString(), fields, RouteCaller::Kind(caller)});
    // A new key per run keeps the request from being taken for a repeat of an earlier one.
    const QByteArray key = freshKey ? QUuid::createUuid().toByteArray(QUuid::WithoutBraces) : "";
    const QUrl url = control ? controlUrl(path) : client->tenantUrl(path);
    const StoreFingerprint fingerprint(databasePath());
    // Taken after clientOf(), which may write a staff record and a session. Taken any earlier,
    // those writes would look like changes made by the refused request.
    const QByteArray before = fingerprint.take();
    // An empty content type selects the JSON form. For a raw body the address is joined in its
    // encoded form, so "%20" in the path goes out as written, while urlBelow() would encode its
    // percent sign again.
    const HttpResult reply =
        contentType.isEmpty()
            ? client->sendNow(verb, url, body, key)
            : QCoro::waitFor(client->sendBody(
                  verb, QUrl::fromEncoded(client->tenantUrl(QString()).toEncoded() + path.toUtf8()),
                  contentType, rawBody, key));
    // Handed over before the checks, so the caller has the reply even when one of them fails.
    if (answer)
        *answer = reply;
    // Here it matters only that the caller was let through: a 404 or 422 passes as well as a 200,
    // while 401, 403, a missing answer (0) and 500 or above fail.
    if (status == RouteRight::kPastTheGuard) {
        QVERIFY2(reply.status != 401 && reply.status != 403 && reply.status > 0 &&
                     reply.status < 500,
                 qPrintable(QString::number(reply.status) + u' ' + QString::fromUtf8(reply.body)));
        return;
    }
    QVERIFY2(reply.status == status, reply.body.constData());
    // An accepted request may change the store, so the error text and the fingerprint are compared
    // for refusals only.
    if (status < 400)
        return;
    QVERIFY2(!reply.json.value(QStringLiteral("error")).toString().isEmpty(),
             reply.body.constData());
    QCOMPARE(fingerprint.take(), before);
}

std::unique_ptr<StandinClient> StandinFixture::newStaffClient(const QJsonObject &fields)
{
    // The counter runs through the whole program, so users made for different rows or fixtures do
    // not share an id.
    static int next = 0;
    const QString id = QStringLiteral("testStaff%1").arg(++next);
    QJsonObject record{{QStringLiteral("isStaff"), true},
                       {QStringLiteral("username"), id},
                       {QStringLiteral("authorities"), QJsonObject()}};
    // Given fields replace the defaults of the same name. "authorities" is replaced as a whole,
    // not merged.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        record.insert(it.key(), it.value());
    store().create(kDemoAccountNo, QStringLiteral("_User"), record, id);
    auto client = std::make_unique<StandinClient>();
    client->setSessionToken(createSession(kDemoAccountNo, id));
    client->setTenantBase(tenantUrl(QString()));
    return client;
}

void StandinFixture::signInAdmin(StandinClient &client)
{
    // Needs a started server, as both the session and the port in the tenant base come from it.
    client.setSessionToken(createAdminSession());
    client.setTenantBase(tenantUrl(QString()));
}

bool startStandinWithAdmin(std::unique_ptr<StandinFixture> &standin, StandinClient &admin)
{
    standin = std::make_unique<StandinFixture>();
    // qVerify() is called directly because the QVERIFY2 macro contains a plain return, which does
    // not fit a function returning bool. The failure is recorded in the test, and the caller has
    // to stop on false.
    if (!QTest::qVerify(standin->start(), "standin->start()", qPrintable(standin->errorString()),
                        __FILE__, __LINE__))
        return false;
    standin->signInAdmin(admin);
    return true;
}

QString StandinFixture::createAdminSession()
{
    return createSession(kDemoAccountNo, kAdminUserId);
}

QString StandinFixture::createSession(const QString &accountNo, const QString &userId,
                                      qint64 validForSeconds)
{
    // Dereferences the server without a check, so start() must have been called before.
    return m_server->createSession(accountNo, userId, validForSeconds);
}

QList<standin::RequestLogEntry> StandinFixture::requestLog() const
{
    return m_server ? m_server->requestLog() : QList<standin::RequestLogEntry>();
}

int StandinFixture::requestCount(const QString &pathEnd, const QByteArray &method) const
{
    int count = 0;
    for (const standin::RequestLogEntry &entry : requestLog()) {
        // Paths are compared by their end: "kaydet" also counts "tahsilat-kaydet". An empty
        // `method` counts every verb.
        if (entry.path.endsWith(pathEnd) && (method.isEmpty() || entry.method == method))
            ++count;
    }
    return count;
}

} // namespace testsupport
