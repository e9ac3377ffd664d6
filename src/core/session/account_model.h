#pragma once

#include "core/model/server_record.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace core {

//! The signed-in staff user of one club: session token, tenant and the staff record.
class AccountModel
{
public:
    AccountModel(QString accountNo, QDateTime createdAt, QString sessionToken, ServerRecord userData);

    QString sessionToken;
    QString accountNo;
    std::optional<QString> accountName;
    ServerRecord userData;
    bool noBanner = false;
    bool oldHomePage = false;
    bool hideProfileConfig = true;
    std::optional<bool> lockPasswordEnable;
    std::optional<QString> lockPassword;
    std::optional<bool> autoSleepMode;
    bool isRemote = false;
    QDateTime createdAt;

    //! A field of the staff record, or an undefined value.
    QJsonValue get(const QString &key) const { return userData.get(key); }

    //! True when this account may use `module`-`key`; no key means the module itself.
    bool isModuleAuthorized(const std::optional<QString> &key, const QString &module) const;
    bool isPanelShow() const;
};

//! Static queries and permission checks on the signed-in account.
class AccountService
{
public:
    static bool isAdmin();
    static bool isManager();
    static bool isCashier();
    static QString getId();
    //! True when `module` (with `authKey`, if given) is NOT allowed for the signed-in user.
    static bool yetkiHatasi(const QString &module, const std::optional<QString> &authKey = {});
};

} // namespace core
