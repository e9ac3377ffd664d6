#include "standin/users.h"

#include "standin/sessions.h"
#include "standin/tenant_index.h"
#include "standin/write_transaction.h"

namespace standin::users {

namespace {

const QString kEmail = QStringLiteral("email");

bool flag(const Record &user, const QString &name)
{
    return user.fields.value(name).toBool(false);
}

QString phoneDigits(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits += c;
    }
    return digits.size() >= 10 ? digits.right(10) : QString();
}

} // namespace

bool isStaff(const Record &user)
{
    return flag(user, QStringLiteral("isStaff"));
}

bool isAdmin(const Record &user)
{
    return flag(user, QStringLiteral("isAdmin"));
}

bool isManager(const Record &user)
{
    return flag(user, QStringLiteral("isManager"));
}

bool isVerifiedAdmin(const Record &user)
{
    const QJsonValue adminId = user.fields.value(QStringLiteral("adminID"));
    return !adminId.isUndefined() && !adminId.isNull();
}

QJsonObject staffJson(const RecordStore &store, const Record &user)
{
    QJsonObject json = user.toJson();
    for (const QString &name :
         {QStringLiteral("isAdmin"), QStringLiteral("isManager"), QStringLiteral("isCashier")}) {
        if (!json.value(name).isBool())
            json.insert(name, false);
    }
    if (!json.value(QStringLiteral("authorities")).isObject())
        json.insert(QStringLiteral("authorities"), QJsonObject());
    if (!json.contains(QStringLiteral("avatarUrl")))
        json.insert(QStringLiteral("avatarUrl"), QJsonValue::Null);

    QJsonValue branch = QJsonValue::Null;
    const QString branchId = user.fields.value(QStringLiteral("branchId")).toString();
    if (!branchId.isEmpty()) {
        if (const std::optional<Record> record = store.get(user.tenant, kBranchClass, branchId))
            branch = record->toJson();
    }
    json.insert(QStringLiteral("branch"), branch);
    return json;
}

std::optional<Record> findByLogin(const RecordStore &store, const QString &accountNo,
                                  const QString &login)
{
    if (login.isEmpty())
        return std::nullopt;
    ListQuery query;
    query.limit = 1;
    query.equals = {{QStringLiteral("username"), login}};
    QList<Record> found = store.list(accountNo, kClassName, query);
    if (found.isEmpty()) {
        query.equals = {{kEmail, login.toLower()}};
        found = store.list(accountNo, kClassName, query);
    }
    if (found.isEmpty())
        return std::nullopt;
    return found.constFirst();
}

bool usernameTaken(const RecordStore &store, const QString &accountNo, const QString &username,
                   const QString &exceptUserId)
{
    // "ADMIN@demo.club" beside "admin@demo.club", or "Işık" beside "isik", would read as the same
    // login; so would another user's e-mail address, which the sign-in also takes.
    const QString wanted = fold(username.trimmed());
    if (wanted.isEmpty())
        return false;
    const QList<Record> clubUsers = all(store, accountNo);
    for (const Record &user : clubUsers) {
        if (user.objectId == exceptUserId)
            continue;
        if (fold(user.fields.value(QStringLiteral("username")).toString().trimmed()) == wanted ||
            fold(user.fields.value(kEmail).toString().trimmed()) == wanted)
            return true;
    }
    return false;
}

std::optional<LoginRefusal> changeLogin(RecordStore &store, const LoginChange &change,
                                        const std::function<bool(const Record &)> &mayChange)
{
    WriteTransaction transaction(store);
    const std::optional<Record> user = store.get(change.accountNo, kClassName, change.userId);
    if (!user)
        return LoginRefusal::userMissing;
    if (mayChange && !mayChange(*user))
        return LoginRefusal::notAllowed;
    if (usernameTaken(store, change.accountNo, change.username, change.userId))
        return LoginRefusal::usernameTaken;
    store.update(change.accountNo, kClassName, change.userId,
                 {{QStringLiteral("username"), change.username},
                  {QStringLiteral("passwordHash"), change.passwordHash}});
    sessions::revokeAllOf(store, change.accountNo, change.userId, change.keepSessionId);
    transaction.commit();
    return std::nullopt;
}

QList<Record> all(const RecordStore &store, const QString &accountNo)
{
    ListQuery query;
    query.limit = 100000;
    return store.list(accountNo, kClassName, query);
}

QList<Record> findStaffByContact(const RecordStore &store, const QString &channel,
                                 const QString &keyName)
{
    const bool byEmail = channel == kEmail;
    const QString wanted = byEmail ? keyName.trimmed().toLower() : phoneDigits(keyName);
    QList<Record> matches;
    if (wanted.isEmpty())
        return matches;
    const QStringList clubs = tenantindex::all(store);
    for (const QString &accountNo : clubs) {
        const QList<Record> clubUsers = all(store, accountNo);
        for (const Record &user : clubUsers) {
            if (!isStaff(user))
                continue;
            const bool same =
                byEmail
                    ? user.fields.value(kEmail).toString().trimmed().toLower() == wanted
                    : phoneDigits(user.fields.value(QStringLiteral("gsm")).toString()) == wanted;
            if (same)
                matches.append(user);
        }
    }
    return matches;
}

QString fold(const QString &text)
{
    QString folded;
    folded.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'I':
        case u'ı':
        case u'İ':
            folded += u'i';
            break;
        case u'Ç':
        case u'ç':
            folded += u'c';
            break;
        case u'Ğ':
        case u'ğ':
            folded += u'g';
            break;
        case u'Ö':
        case u'ö':
            folded += u'o';
            break;
        case u'Ş':
        case u'ş':
            folded += u's';
            break;
        case u'Ü':
        case u'ü':
            folded += u'u';
            break;
        case 0x0307: // the dot that a non-Turkish lower-casing leaves after "İ"
            break;
        default:
            folded += c.toLower();
        }
    }
    return folded;
}

} // namespace standin::users
