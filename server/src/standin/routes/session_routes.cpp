// Module path "session": sign-in, the session confirmation at every client start, sign-out.

#include "standin/audit_logs.h"
#include "standin/club_flags.h"
#include "standin/home_page_store.h"
#include "standin/login_throttle.h"
#include "standin/password.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/duyuru_routes.h"
#include "standin/sessions.h"
#include "standin/standin_server.h"
#include "standin/users.h"

namespace standin {

namespace {

// One text for an unknown user and a wrong password, so that the answer does not tell which
// addresses have an account.
QString wrongCredentials()
{
    return QStringLiteral("E-posta veya şifre hatalı.");
}

// Members have an account, yet not one for the panel.
QString panelClosed()
{
    return QStringLiteral("Bu hesapla yönetim paneline giriş yapılamaz.");
}

// Checked instead of a stored hash when there is none (unknown user, user without a password):
// the same PBKDF2 work as for a real one, so that the time of the refusal tells nothing about
// which addresses have an account. Its key matches no password.
const QString kTimingHash = QStringLiteral("pbkdf2-sha256$%1$c3RhbmQtaW4gdGltaW5nIQ==$"
                                           "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=")
                                .arg(password::kDefaultIterations);

// The password is checked on a worker thread; the rest runs on the server's thread. Every
// refused attempt counts against the account (the user, or for an unknown name the club and the
// name) and the caller's address; past their free failures both wait longer each time, and
// attempts sent at once take their turn (LoginThrottle).
QFuture<Reply> login(const RequestContext &context)
{
    const QString email = context.body.value(QStringLiteral("email")).toString().trimmed();
    const QString plain = context.body.value(QStringLiteral("password")).toString();
    if (email.isEmpty() || plain.isEmpty())
        return QtFuture::makeReadyFuture(
            error(400, QStringLiteral("E-posta ve şifre girilmelidir.")));

    const std::optional<Record> user = users::findByLogin(*context.store, context.accountNo, email);
    LoginThrottle *throttle = context.loginThrottle;
    const QString accountKey = user ? LoginThrottle::userKey(context.accountNo, user->objectId)
                                    : LoginThrottle::accountKey(context.accountNo, email);
    const QHostAddress peer = context.peer;
    const QString stored =
        user ? user->fields.value(QStringLiteral("passwordHash")).toString() : QString();
    RecordStore *store = context.store;
    PasswordWorker *passwords = context.passwords;
    QObject *server = context.server;
    const QString accountNo = context.accountNo;
    const QByteArray userAgent = context.userAgent;
    const auto checked = [=](bool matches) {
        if (stored.isEmpty() || !matches) {
            throttle->failed(accountKey, peer);
            return error(401, wrongCredentials());
        }
        throttle->succeeded(accountKey, peer);
        if (!users::isStaff(*user))
            return error(403, panelClosed());
        auditlogs::removeExpiredSessions(*store, accountNo, *user, peer, userAgent);
        const QString token = sessions::create(*store, accountNo, user->objectId);
        auditlogs::writeSession(*store, accountNo, *user, auditlogs::kLogin, peer, userAgent);
        return ok(QJsonObject{{QStringLiteral("staff"), users::staffJson(*store, *user)},
                              {QStringLiteral("token"), token}});
    };
    return throttle->admit(accountKey, peer)
        .then(server,
              [=](qint64 waitMs) {
                  if (waitMs > 0)
                      return QtFuture::makeReadyFuture(throttled(waitMs));
                  return passwords->verify(plain, stored.isEmpty() ? kTimingHash : stored)
                      .then(server, checked);
              })
        .unwrap();
}

Reply become(const RequestContext &context)
{
    const Record &user = context.caller;
    const std::optional<Record> club =
        context.store->get(context.accountNo, QStringLiteral("_Tenant"), context.accountNo);
    QJsonObject result = clubflags::read(*context.store, context.accountNo);
    // The announcements page shows only while something is left to acknowledge; otherwise it
    // would restart the program at once, again and again.
    if (result.value(QStringLiteral("duyuruVar")).toBool())
        result.insert(QStringLiteral("duyuruVar"),
                      duyuru::hasUnread(*context.store, context.accountNo, user.objectId));
    result.insert(QStringLiteral("staff"), users::staffJson(*context.store, user));
    result.insert(QStringLiteral("companyName"),
                  club ? club->fields.value(QStringLiteral("name")).toString() : QString());
    result.insert(QStringLiteral("vexaHomeButtons"),
                  homepage::buttons(*context.store, context.accountNo, user.objectId));
    // The user's own layout choice wins over the club's default.
    if (const std::optional<bool> own =
            homepage::oldHomePage(*context.store, context.accountNo, user.objectId))
        result.insert(QStringLiteral("oldHomePage"), *own);
    // The CRM bell: the caller's reminders not yet done.
    int reminders = 0;
    for (const Record &reminder :
         context.store->list(context.accountNo, QStringLiteral("CrmHatirlatma"),
                             ListQuery{{{QStringLiteral("userId"), user.objectId}}, 100000, 0}))
        reminders += reminder.fields.value(QStringLiteral("done")).toBool(false) ? 0 : 1;
    result.insert(QStringLiteral("hatirlatmaSayisi"), reminders);
    return ok(result);
}

Reply logout(const RequestContext &context)
{
    if (context.store->remove(context.accountNo, sessions::kClassName, context.session.objectId))
        auditlogs::writeSession(*context.store, context.accountNo, context.caller,
                                auditlogs::kLogout, context.peer, context.userAgent);
    return ok();
}

// {"accountNo", "<flag>"?: bool, ...} → every flag of the club.
Reply controlClubFlags(StandinServer &server, const QJsonObject &body)
{
    QJsonObject flags = body;
    const QString accountNo = flags.take(QStringLiteral("accountNo")).toString();
    QString problem;
    if (!server.setClubFlags(accountNo, flags, &problem))
        return error(400, problem);
    return ok(clubflags::read(server.store(), accountNo));
}

void registerSessionRoutes(RouteSetup &setup)
{
    setup.routes.addDeferred("POST", QStringLiteral("session/login"), login, Guard::publicAccess());
    setup.routes.add("GET", QStringLiteral("session/become"), become, Guard::staff(panelClosed()));
    setup.routes.add("POST", QStringLiteral("session/logout"), logout, Guard::session());
    // The session logs: the club's (a permission) and the caller's own (every staff user).
    setup.routes.add(
        "GET", QStringLiteral("session/oturum-loglari"),
        [](const RequestContext &context) { return auditlogs::sessionLogs(context, false); },
        Guard::permission(QStringLiteral("brinvale"), QStringLiteral("oturumLoglari")));
    setup.routes.add(
        "GET", QStringLiteral("session/oturum-loglarim"),
        [](const RequestContext &context) { return auditlogs::sessionLogs(context, true); },
        Guard::staff());
    // The switches the session confirmation hands to the client.
    setup.registerTestControlAction(QStringLiteral("club-flags"), "POST", controlClubFlags);
}

const RouteFile registered{"session", &registerSessionRoutes};

} // namespace
} // namespace standin
