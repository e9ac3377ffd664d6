// Module path "sistem": what the administration module changes on staff users, and a staff
// user's own change of user name and password.

#include "standin/login_throttle.h"
#include "standin/password.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/users.h"
#include "standin/routes/yetki_routes.h"

namespace standin {

namespace {

constexpr int kMaxRoleLength = 100;

// Grants ("add") or withdraws ("remove") one permission key of a staff user.
Reply updateRole(const RequestContext &context)
{
    const QString role = context.body.value(QStringLiteral("role")).toString().trimmed();
    const QString type = context.body.value(QStringLiteral("type")).toString();
    if (role.isEmpty() || role.size() > kMaxRoleLength)
        return error(400, QStringLiteral("Geçersiz yetki adı."));
    if (type != QStringLiteral("add") && type != QStringLiteral("remove"))
        return error(400, QStringLiteral("İşlem türü \"add\" ya da \"remove\" olmalıdır."));

    const QString userId = context.param(QStringLiteral("id"));
    if (const std::optional<Reply> refused = yetki::changeRefusal(context.caller, userId, role))
        return *refused;
    const std::optional<Record> user =
        context.store->get(context.accountNo, users::kClassName, userId);
    if (!user || !users::isStaff(*user))
        return error(404, texts::staffNotFound());

    QJsonObject authorities = user->fields.value(QStringLiteral("authorities")).toObject();
    if (type == QStringLiteral("add"))
        authorities.insert(role, true);
    else
        authorities.remove(role);
    const std::optional<Record> updated =
        context.store->update(context.accountNo, users::kClassName, userId,
                              {{QStringLiteral("authorities"), authorities}});
    if (!updated)
        return error(404, texts::staffNotFound());
    return ok(users::staffJson(*context.store, *updated));
}

// The caller's own user name and password, after their current password. A wrong current
// password counts like a failed sign-in of the caller, so a session left open does not give
// unlimited guesses. Both password steps run as one job off the event loop.
QFuture<Reply> updateOwnPassword(const RequestContext &context)
{
    const QString username = context.body.value(QStringLiteral("username")).toString().trimmed();
    const QString current = context.body.value(QStringLiteral("oldPassword")).toString();
    const QString plain = context.body.value(QStringLiteral("password")).toString();
    if (username.size() < users::kMinCredentialLength)
        return QtFuture::makeReadyFuture(error(400, texts::usernameTooShort()));
    if (current.isEmpty())
        return QtFuture::makeReadyFuture(error(400, QStringLiteral("Mevcut şifre girilmelidir.")));
    if (plain.size() < users::kMinCredentialLength)
        return QtFuture::makeReadyFuture(error(400, texts::passwordTooShort()));

    RecordStore *store = context.store;
    const QString accountNo = context.accountNo;
    const QString userId = context.caller.objectId;
    if (users::usernameTaken(*store, accountNo, username, userId))
        return QtFuture::makeReadyFuture(error(409, texts::usernameTaken()));

    LoginThrottle *throttle = context.loginThrottle;
    const QString accountKey = LoginThrottle::userKey(accountNo, userId);
    const QHostAddress peer = context.peer;
    if (const qint64 waitMs = throttle->waitFor(accountKey, peer); waitMs > 0)
        return QtFuture::makeReadyFuture(error(429, texts::tooManyAttempts(waitMs)));
    throttle->attempted(accountKey, peer);

    const QString stored = context.caller.fields.value(QStringLiteral("passwordHash")).toString();
    return context.passwords
        ->submit<QString>([current, stored, plain] {
            return password::verify(current, stored) ? password::hash(plain) : QString();
        })
        .then(context.server, [=](const QString &newHash) {
            if (newHash.isEmpty())
                return error(400, QStringLiteral("Mevcut şifre hatalı."));
            throttle->succeeded(accountKey, peer);
            if (!store->get(accountNo, users::kClassName, userId))
                return error(401, texts::invalidSession());
            if (users::usernameTaken(*store, accountNo, username, userId))
                return error(409, texts::usernameTaken());
            store->update(accountNo, users::kClassName, userId,
                          {{QStringLiteral("username"), username},
                           {QStringLiteral("passwordHash"), newHash}});
            return ok();
        });
}

void registerSistemRoutes(RouteSetup &setup)
{
    setup.routes.addDeferred("PATCH", QStringLiteral("sistem/sifremi-guncelle"), updateOwnPassword,
                             Guard::staff());
    setup.routes.add("PATCH", QStringLiteral("sistem/yetki-guncelle/:id"), updateRole,
                     Guard::manager(QStringLiteral("Yetkileri yalnızca yönetici değiştirebilir.")));
}

const RouteFile registered{"sistem", &registerSistemRoutes};

} // namespace
} // namespace standin
