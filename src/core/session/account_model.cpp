#include "core/session/account_model.h"

#include "core/app_context.h"

#include <QJsonObject>

namespace core {

namespace {
// Only a JSON true grants: a missing key, null or the text "true" do not.
bool granted(const QJsonObject &authorities, const QString &key)
{
    const QJsonValue value = authorities.value(key);
    return value.isBool() && value.toBool();
}

bool flagOfCurrent(const char *field)
{
    const auto &account = AppContext::instance().currentAccount;
    if (!account)
        return false;
    const QJsonValue value = account->get(QLatin1String(field));
    return value.isBool() && value.toBool();
}
} // namespace

AccountModel::AccountModel(QString accountNo, QDateTime createdAt, QString sessionToken,
                           ServerRecord userData)
    : sessionToken(std::move(sessionToken))
    , accountNo(std::move(accountNo))
    , userData(std::move(userData))
    , createdAt(std::move(createdAt))
{}

bool AccountModel::isModuleAuthorized(const std::optional<QString> &key, const QString &module) const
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

bool AccountService::isAdmin() { return flagOfCurrent("isAdmin"); }
bool AccountService::isManager() { return flagOfCurrent("isManager"); }
bool AccountService::isCashier() { return flagOfCurrent("isCashier"); }

QString AccountService::getId()
{
    const auto &account = AppContext::instance().currentAccount;
    return account ? account->get(QStringLiteral("objectId")).toString() : QString();
}

bool AccountService::yetkiHatasi(const QString &module, const std::optional<QString> &authKey)
{
    const auto &account = AppContext::instance().currentAccount;
    if (!account)
        return true;
    if (isAdmin() || isManager())
        return false;
    const bool keyGranted = account->isModuleAuthorized(authKey, module);
    const bool full = account->isModuleAuthorized(QStringLiteral("full"), module);
    return !(keyGranted || full);
}

} // namespace core
