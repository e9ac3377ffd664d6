#include "core/session/account_model.h"

#include "core/app_context.h"
#include "core/session/permission_rule.h"
#include "core/session/saved_login_list.h"
#include "core/session/session_runtime.h"

#include <QJsonObject>

namespace core {

Q_LOGGING_CATEGORY(lcSession, "stravon.session")

namespace {
const QString kUserClass = QStringLiteral("_User");

bool granted(const QJsonObject &authorities, const QString &key)
{
    return authorityGranted(authorities, key);
}

bool flagOfCurrent(const char *field)
{
    const auto &account = AppContext::instance().currentAccount;
    if (!account)
        return false;
    const QJsonValue value = account->get(QLatin1String(field));
    return value.isBool() && value.toBool();
}

QString textOfCurrent(const char *field)
{
    const auto &account = AppContext::instance().currentAccount;
    return account ? account->get(QLatin1String(field)).toString() : QString();
}

template <typename T> QJsonValue optionalToJson(const std::optional<T> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

std::optional<bool> optionalBool(const QJsonValue &value)
{
    return value.isBool() ? std::optional<bool>(value.toBool()) : std::nullopt;
}

std::optional<QString> optionalText(const QJsonValue &value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

//! The saved fields of an account but its token.
QJsonObject savedFields(const AccountModel &account)
{
    // QJsonObject keeps its keys sorted; the order of the Part's table is not kept on disk.
    QJsonObject json;
    json.insert(QStringLiteral("accountNo"), account.accountNo);
    json.insert(QStringLiteral("accountName"), optionalToJson(account.accountName));
    json.insert(QStringLiteral("userData"), account.userData.fields());
    json.insert(QStringLiteral("lockPasswordEnable"), optionalToJson(account.lockPasswordEnable));
    json.insert(QStringLiteral("lockPassword"), optionalToJson(account.lockPassword));
    json.insert(QStringLiteral("autoSleepMode"), optionalToJson(account.autoSleepMode));
    json.insert(QStringLiteral("createdAt"),
                account.createdAt.toLocalTime().toString(Qt::ISODateWithMs));
    return json;
}

QDateTime parseCreatedAt(const QString &text)
{
    QDateTime value = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!value.isValid())
        value = QDateTime::fromString(text, Qt::ISODate);
    return value;
}

} // namespace

AccountModel::AccountModel(QString accountNo, QDateTime createdAt, QString sessionToken,
                           ServerRecord userData, Options options)
    : sessionToken(std::move(sessionToken))
    , accountNo(std::move(accountNo))
    , accountName(std::move(options.accountName))
    , userData(std::move(userData))
    , lockPasswordEnable(options.lockPasswordEnable)
    , lockPassword(std::move(options.lockPassword))
    , autoSleepMode(options.autoSleepMode)
    , createdAt(std::move(createdAt))
{}

bool AccountModel::isSameLogin(const AccountModel &other) const
{
    return accountNo == other.accountNo && userData.objectId() == other.userData.objectId();
}

std::optional<QJsonObject> AccountModel::toJson() const
{
    if (sessionTokenLocked)
        return std::nullopt;
    const std::optional<QString> protectedToken =
        AppContext::instance().sessionRuntime().vault.protect(sessionToken);
    if (!protectedToken)
        return std::nullopt;
    QJsonObject json = savedFields(*this);
    json.insert(QStringLiteral("sessionTokenProtected"), *protectedToken);
    return json;
}

bool AccountModel::isSavedIn(const QJsonObject &stored) const
{
    if (sessionTokenLocked)
        return false;
    QJsonObject fields = stored;
    const QJsonValue sealed = fields.take(QStringLiteral("sessionTokenProtected"));
    if (!sealed.isString() || fields != savedFields(*this))
        return false;
    const std::optional<QString> opened =
        AppContext::instance().sessionRuntime().vault.unprotect(sealed.toString());
    return opened && *opened == sessionToken;
}

std::optional<AccountModel> AccountModel::fromJson(const QJsonObject &map)
{
    const QJsonValue protectedToken = map.value(QLatin1String("sessionTokenProtected"));
    const QJsonValue clearToken = map.value(QLatin1String("sessionToken"));
    const QJsonValue accountNo = map.value(QLatin1String("accountNo"));
    const QJsonValue userData = map.value(QLatin1String("userData"));
    const QDateTime createdAt = parseCreatedAt(map.value(QLatin1String("createdAt")).toString());
    if ((!protectedToken.isString() && !clearToken.isString()) || !accountNo.isString() ||
        !userData.isObject() || !createdAt.isValid())
        return std::nullopt;

    QString token;
    bool locked = false;
    if (protectedToken.isString()) {
        const auto opened =
            AppContext::instance().sessionRuntime().vault.unprotect(protectedToken.toString());
        locked = !opened;
        token = opened.value_or(QString());
    } else {
        token = clearToken.toString(); // written before the protected form
    }

    AccountModel account(accountNo.toString(), createdAt, token,
                         ServerRecord(kUserClass, userData.toObject()),
                         {optionalText(map.value(QLatin1String("accountName"))),
                          optionalBool(map.value(QLatin1String("autoSleepMode"))),
                          optionalText(map.value(QLatin1String("lockPassword"))),
                          optionalBool(map.value(QLatin1String("lockPasswordEnable")))});
    account.sessionTokenLocked = locked;
    return account;
}

QCoro::Task<> AccountModel::saveConfig() const
{
    return SavedLoginList::save(*this);
}

bool AccountModel::isModuleAuthorized(const std::optional<QString> &key,
                                      const QString &module) const
{
    if (AccountService::isAdmin() || AccountService::isManager() || !key)
        return true;
    const QJsonValue authorities = get(QStringLiteral("authorities"));
    if (!authorities.isObject())
        return false;
    return granted(authorities.toObject(), module + u'-' + *key);
}

bool AccountModel::isPanelShow() const
{
    if (AccountService::isAdmin() || AccountService::isManager())
        return true;
    const QJsonValue authorities = get(QStringLiteral("authorities"));
    if (!authorities.isObject())
        return false;
    const QJsonObject map = authorities.toObject();
    return granted(map, QStringLiteral("Admin")) || granted(map, QStringLiteral("PanelShow"));
}

bool AccountService::isAdmin()
{
    return flagOfCurrent("isAdmin");
}
bool AccountService::isManager()
{
    return flagOfCurrent("isManager");
}
bool AccountService::isCashier()
{
    return flagOfCurrent("isCashier");
}
QString AccountService::getId()
{
    return textOfCurrent("objectId");
}
QString AccountService::getUsername()
{
    return textOfCurrent("username");
}
QString AccountService::getBranchId()
{
    return textOfCurrent("branchId");
}

std::optional<ServerRecord> AccountService::getStaffBranch()
{
    const auto &account = AppContext::instance().currentAccount;
    if (!account)
        return std::nullopt;
    const QJsonValue branch = account->get(QStringLiteral("branch"));
    if (!branch.isObject())
        return std::nullopt;
    return ServerRecord::fromJson(branch.toObject());
}

std::optional<QString> AccountService::getAvatarUrl()
{
    const auto &account = AppContext::instance().currentAccount;
    if (!account)
        return std::nullopt;
    return optionalText(account->get(QStringLiteral("avatarUrl")));
}

bool AccountService::issetRole(const QString &key)
{
    const auto &account = AppContext::instance().currentAccount;
    return account && issetRemoteUserRole(account->userData, key);
}

bool AccountService::issetRemoteUserRole(const ServerRecord &user, const QString &key)
{
    const QJsonValue authorities = user.get(QStringLiteral("authorities"));
    return authorities.isObject() && granted(authorities.toObject(), key);
}

bool AccountService::issetRemoteUserRoleMultiple(const ServerRecord &user, const QStringList &keys)
{
    const QJsonValue authorities = user.get(QStringLiteral("authorities"));
    if (!authorities.isObject())
        return false;
    const QJsonObject map = authorities.toObject();
    return std::any_of(keys.begin(), keys.end(),
                       [&map](const QString &key) { return granted(map, key.trimmed()); });
}

bool AccountService::yetkiHatasi(const QString &module, const std::optional<QString> &authKey)
{
    const auto &account = AppContext::instance().currentAccount;
    return !account || !modulePermissionGranted(account->userData.fields(), module, authKey);
}

} // namespace core
