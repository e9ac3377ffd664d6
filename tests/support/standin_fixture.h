#pragma once

#include "standin/standin_server.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>

namespace testsupport {

class StandinClient;
struct HttpResult;

//! The "objectId" of each record of a list reply, in order.
QStringList objectIds(const QJsonArray &records);

//! Who calls a route in a rights table: a new staff user of the demo club with `fields`
//! ("authorities", "isManager", ...; no authorities unless they name some), the demo
//! administrator, or a client without a session.
struct RouteCaller
{
    enum class Kind { Staff, Administrator, Nobody };

    QString name;
    QJsonObject fields;
    Kind kind = Kind::Staff;

    static RouteCaller admin(QString name = QStringLiteral("administrator"))
    {
        return {std::move(name), {}, Kind::Administrator};
    }
    static RouteCaller nobody(QString name = QStringLiteral("no session"))
    {
        return {std::move(name), {}, Kind::Nobody};
    }
    //! A staff user holding `authorities` and nothing more.
    static RouteCaller holding(QString name, const QJsonObject &authorities)
    {
        return {std::move(name), {{QStringLiteral("authorities"), authorities}}};
    }
    //! A staff user holding the one key `key` ("module-code"); none when it is empty.
    static RouteCaller holdingKey(QString name, const QString &key)
    {
        return holding(std::move(name), key.isEmpty() ? QJsonObject() : QJsonObject{{key, true}});
    }
};

//! One request of a rights table: `path` below the demo club, with its query as written, and a
//! JSON body; or, with a `contentType`, `rawBody` as it stands (an upload, a form written by
//! hand) and `path` as it goes on the wire, its escapes kept.
struct RouteRequest
{
    QString name;
    QByteArray verb;
    QString path;
    QJsonObject body = {};
    QByteArray contentType = {};
    QByteArray rawBody = {};
    //! `path` names a test control action (<base>/__control/<path>, the club named in the body)
    //! in place of a route: the calls of an outside service the stand-in plays, such as the
    //! payment institution's.
    bool control = false;
    //! Sent with an "x-idempotency-key" made anew each time the row runs: a write that takes
    //! one, never a repeat of an earlier request.
    bool freshKey = false;
};

//! One row of a rights table: a caller, a request and the status the caller gets, or
//! kPastTheGuard where the request only has to get past the permission check (whatever the
//! route then answers its body, below 500 and neither 401 nor 403).
struct RouteRight
{
    static constexpr int kPastTheGuard = -1;

    RouteCaller caller;
    RouteRequest request;
    int status;
};

//! The data rows of a rights test, named "<caller>, <request>": each caller with each request,
//! expecting `statuses[c][r]` for caller c and request r. A grid of the wrong size is a failure
//! of the test function that asks for it.
//!
//!     void callersTakeTheirRights_data()
//!     {
//!         addRouteRightsRows({RouteCaller::admin(), RouteCaller::holding("no right", {})},
//!                            {{"list", "GET", "kasa/liste"}, {"add", "POST", "kasa/ekle", body}},
//!                            {{200, 200}, {403, 403}});
//!     }
//!     void callersTakeTheirRights() { m_standin->checkRouteRight(); }
void addRouteRightsRows(const QList<RouteCaller> &callers, const QList<RouteRequest> &requests,
                        const QList<QList<int>> &statuses);
//! The same for rows that do not fill a grid, one by one.
void addRouteRightsRows(const QList<RouteRight> &rights);

//! The stand-in server running in this process on an ephemeral loopback port, with a database
//! in a temporary directory and the demo club seeded. Test mode is on unless asked otherwise.
//! The first start copies a database the test program seeded once (per seed folder and day),
//! so a fixture a test row costs no seeding of its own.
//!
//!     StandinFixture standin;
//!     QVERIFY2(standin.start(), qPrintable(standin.errorString()));
//!     standin.signInAdmin(client);
//!     client.sendNow("GET", QStringLiteral("records/Sube"));
class StandinFixture
{
public:
    enum class Mode { TestControl, Plain };

    static inline const QString kDemoAccountNo = QStringLiteral("100200");
    static inline const QString kAdminUserId = QStringLiteral("userAdmin1");
    static inline const QString kStaffUserId = QStringLiteral("userStaff1");
    static inline const QString kAdminEmail = QStringLiteral("admin@demo.club");
    static inline const QString kStaffEmail = QStringLiteral("personel@demo.club");
    static inline const QString kDemoPassword = QStringLiteral("Demo1234!");

    explicit StandinFixture(Mode mode = Mode::TestControl);
    ~StandinFixture();

    //! A second server on `primary`'s database file: the backup of a primary and backup pair,
    //! which see the same records. Start it after the primary (which creates and seeds the file).
    static std::unique_ptr<StandinFixture> backupOf(const StandinFixture &primary,
                                                    Mode mode = Mode::TestControl);

    //! Changes the server's options before each start (limits and time-outs for a test).
    void configure(std::function<void(standin::StandinServer::Options &)> adjust)
    {
        m_adjust = std::move(adjust);
    }

    //! Starts (or restarts) the server. False with errorString() set on failure.
    bool start();
    void stop();
    //! Stops and starts again on the same database, as a restarted server would.
    bool restart();
    QString errorString() const { return m_error; }

    quint16 port() const;
    QUrl baseUrl() const; //!< http://127.0.0.1:<port>
    QUrl apiUrl() const;  //!< <base>/api
    //! <base>/api/<accountNo>/<path>; what follows a "?" in `path` is its query, as written.
    QUrl tenantUrl(const QString &path, const QString &accountNo = kDemoAccountNo) const;
    QUrl controlUrl(const QString &action) const; //!< <base>/__control/<action>

    QString databasePath() const;
    static QString seedDir();

    //! A fresh session token for the demo administrator.
    QString createAdminSession();
    QString createSession(const QString &accountNo, const QString &userId,
                          qint64 validForSeconds = 24 * 3600);
    //! Puts `client` on a fresh session of the demo administrator, with the demo club as the
    //! tenant base its sendNow(verb, path, ...) names routes below.
    void signInAdmin(StandinClient &client);
    //! A new staff user of the demo club (isStaff, a fresh username, no authorities, then
    //! `fields`) and a client on a fresh session of that user, below the demo club as well.
    std::unique_ptr<StandinClient> newStaffClient(const QJsonObject &fields);
    //! A client of `caller` below the demo club: on a fresh session of the administrator or of
    //! a new staff user, or on none.
    std::unique_ptr<StandinClient> clientOf(const RouteCaller &caller);

    //! Runs the current row of addRouteRightsRows(): signs its caller in, sends its request and
    //! compares the status; a refusal (400 and up) must carry an error text and leave the store
    //! as it was. A kPastTheGuard row must get an answer below 500, neither 401 nor 403.
    //! `ids` fill the path's "%1", "%2", ... in turn: records the test made for the row.
    //! `answer`, when given, receives the reply for checks of the test's own.
    void checkRouteRight(HttpResult *answer = nullptr, const QStringList &ids = {});

    QList<standin::RequestLogEntry> requestLog() const;
    //! How many logged requests had a path ending in `pathEnd` (and, when given, that method).
    int requestCount(const QString &pathEnd, const QByteArray &method = {}) const;

    standin::StandinServer &server() { return *m_server; }
    standin::RecordStore &store() { return m_server->store(); }

private:
    Mode m_mode;
    QTemporaryDir m_dir;
    QString m_sharedDatabasePath; //!< set for a backup: the primary's database file
    std::unique_ptr<standin::StandinServer> m_server;
    std::function<void(standin::StandinServer::Options &)> m_adjust;
    QString m_error;
};

//! The start of a route test (its initTestCase or its init): a fresh stand-in in `standin`,
//! started, and `admin` signed in on it (StandinFixture::signInAdmin). False, the start's error
//! recorded as the test's failure, when it does not start.
//!
//!     std::unique_ptr<StandinFixture> m_standin;
//!     StandinClient m_admin;
//!     void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
bool startStandinWithAdmin(std::unique_ptr<StandinFixture> &standin, StandinClient &admin);

} // namespace testsupport
