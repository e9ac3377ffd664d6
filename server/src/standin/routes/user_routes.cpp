// Module path "user": staff and member look-ups, and a user's own (or an administrator's)
// change of user name and password.

#include "standin/password.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/users.h"

namespace standin {

namespace {

constexpr int kMaxSearchResults = 50;

Reply getUser(const RequestContext &context)
{
    const std::optional<Record> user = context.store->get(context.accountNo, users::kClassName,
                                                          context.param(QStringLiteral("id")));
    if (!user)
        return error(404, texts::userNotFound());
    return ok(user->toJson());
}

Reply getUserRoles(const RequestContext &context)
{
    const std::optional<Record> user = context.store->get(context.accountNo, users::kClassName,
                                                          context.param(QStringLiteral("id")));
    if (!user || !users::isStaff(*user))
        return error(404, texts::staffNotFound());
    return ok(users::staffJson(*context.store, *user));
}

bool onlyPhoneCharacters(const QString &text)
{
    for (const QChar c : text) {
        if (!c.isDigit() && c != u' ' && c != u'+')
            return false;
    }
    return true;
}

QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits += c;
    }
    return digits;
}

// Members and staff whose name, user name, e-mail or phone holds the text. Phone numbers are
// stored with spaces, so a query of digits is also compared digit by digit.
Reply searchUsers(const RequestContext &context)
{
    const QString text =
        context.query.queryItemValue(QStringLiteral("str"), QUrl::FullyDecoded).trimmed();
    if (text.isEmpty())
        return okList({});
    const QString needle = users::fold(text);
    const QString digitNeedle = onlyPhoneCharacters(text) ? digitsOf(text) : QString();
    const QString textFields[] = {QStringLiteral("nameSurname"), QStringLiteral("username"),
                                  QStringLiteral("email")};
    const QString phoneFields[] = {QStringLiteral("gsm"), QStringLiteral("phone")};

    QJsonArray results;
    const QList<Record> candidates = users::all(*context.store, context.accountNo);
    for (const Record &user : candidates) {
        bool found = false;
        for (const QString &field : textFields)
            found = found || users::fold(user.fields.value(field).toString()).contains(needle);
        for (const QString &field : phoneFields) {
            const QString phone = user.fields.value(field).toString();
            found = found || users::fold(phone).contains(needle) ||
                    (digitNeedle.size() >= 3 && digitsOf(phone).contains(digitNeedle));
        }
        if (!found)
            continue;
        results.append(user.toJson());
        if (results.size() >= kMaxSearchResults)
            break;
    }
    return okList(results);
}

Reply updateUsernamePassword(const RequestContext &context)
{
    const QString userId = context.param(QStringLiteral("id"));
    if (context.caller.objectId != userId && !users::isAdmin(context.caller))
        return error(403, QStringLiteral("Başka bir kullanıcının şifresini yalnızca yönetici "
                                         "değiştirebilir."));

    const QString username = context.body.value(QStringLiteral("username")).toString().trimmed();
    const QString plain = context.body.value(QStringLiteral("password")).toString();
    if (username.size() < users::kMinCredentialLength)
        return error(400, texts::usernameTooShort());
    if (plain.size() < users::kMinCredentialLength)
        return error(400, texts::passwordTooShort());
    if (!context.store->get(context.accountNo, users::kClassName, userId))
        return error(404, texts::userNotFound());
    if (users::usernameTaken(*context.store, context.accountNo, username, userId))
        return error(409, texts::usernameTaken());

    context.store->update(context.accountNo, users::kClassName, userId,
                          {{QStringLiteral("username"), username},
                           {QStringLiteral("passwordHash"), password::hash(plain)}});
    return ok();
}

void registerUserRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    routes.add("GET", QStringLiteral("user/search"), searchUsers, Guard::session());
    routes.add("GET", QStringLiteral("user/role/:id"), getUserRoles, Guard::session());
    // An objectId is never "search": that path is the search above.
    routes.add("GET", QStringLiteral("user/:id!search"), getUser, Guard::session());
    // The user themself or an administrator; the handler compares the two.
    routes.add("PATCH", QStringLiteral("user/password-update/:id"), updateUsernamePassword,
               Guard::session());
}

const RouteFile registered{"user", &registerUserRoutes};

} // namespace
} // namespace standin
