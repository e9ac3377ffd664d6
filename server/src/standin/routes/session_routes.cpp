// Module path "session": sign-in, the session confirmation at every client start, sign-out.

#include "standin/club_flags.h"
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

// Spends the same PBKDF2 work on an unknown user as on a known one: a quick refusal would
// tell by its timing which addresses have an account.
void spendVerificationTime(const QString &plain)
{
    static const QString dummyHash = password::hash(QStringLiteral("stand-in timing equaliser"));
    password::verify(plain, dummyHash);
}

Reply login(const RequestContext &context)
{
    const QString email = context.body.value(QStringLiteral("email")).toString().trimmed();
    const QString plain = context.body.value(QStringLiteral("password")).toString();
    if (email.isEmpty() || plain.isEmpty())
        return error(400, QStringLiteral("E-posta ve şifre girilmelidir."));

    const std::optional<Record> user = users::findByLogin(*context.store, context.accountNo, email);
    const QString stored =
        user ? user->fields.value(QStringLiteral("passwordHash")).toString() : QString();
    if (stored.isEmpty()) {
        spendVerificationTime(plain);
        return error(401, wrongCredentials());
    }
    if (!password::verify(plain, stored))
        return error(401, wrongCredentials());
    if (!users::isStaff(*user))
        return error(403, panelClosed());

    const QString token = sessions::create(*context.store, context.accountNo, user->objectId);
    return ok(QJsonObject{{QStringLiteral("staff"), users::staffJson(*context.store, *user)},
                          {QStringLiteral("token"), token}});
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
    result.insert(QStringLiteral("vexaHomeButtons"), QJsonArray());
    return ok(result);
}

Reply logout(const RequestContext &context)
{
    context.store->remove(context.accountNo, sessions::kClassName, context.session.objectId);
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
    setup.routes.add("POST", QStringLiteral("session/login"), login, Guard::publicAccess());
    setup.routes.add("GET", QStringLiteral("session/become"), become, Guard::staff(panelClosed()));
    setup.routes.add("POST", QStringLiteral("session/logout"), logout, Guard::session());
    // The switches the session confirmation hands to the client.
    setup.registerTestControlAction(QStringLiteral("club-flags"), "POST", controlClubFlags);
}

const RouteFile registered{"session", &registerSessionRoutes};

} // namespace
} // namespace standin
