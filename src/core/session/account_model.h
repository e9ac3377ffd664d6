#pragma once

#include "core/model/rest_result.h"
#include "core/model/server_record.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace core {

Q_DECLARE_LOGGING_CATEGORY(lcSession)

//! The named callbacks of the session confirmation; unset ones are skipped.
struct SessionCallbacks
{
    std::function<void()> onStart;
    std::function<void(std::optional<RestResult>)> onSessionError;
    //! Awaited before the screen is chosen; an exception it throws is logged and ignored.
    std::function<QCoro::Task<>(RestResult)> onSessionResult;
    std::function<void()> onFirstStart;
    std::function<void()> onAdminValidate;
    std::function<void()> onAnnouncement;
    std::function<void()> onReady;
};

//! The signed-in staff user of one club: session token, tenant and the staff record.
class AccountModel
{
public:
    struct Options
    {
        std::optional<QString> accountName;
        std::optional<bool> autoSleepMode;
        std::optional<QString> lockPassword;
        std::optional<bool> lockPasswordEnable;
    };

    AccountModel(QString accountNo, QDateTime createdAt, QString sessionToken,
                 ServerRecord userData, Options options = {});

    QString sessionToken;
    QString accountNo;
    std::optional<QString> accountName;
    ServerRecord userData;
    bool noBanner = false;
    bool oldHomePage = false;
    bool hideProfileConfig = true;
    std::optional<bool> lockPasswordEnable;
    std::optional<QString> lockPassword; //!< a verifier (secure::LockCode), never the code
    std::optional<bool> autoSleepMode;
    std::optional<QJsonArray> vexaHomeButtons;
    bool isRemote = false;
    QDateTime createdAt;
    //! Read from a saved entry whose protected token no loaded key opens (locked keychain,
    //! another user's profile): `sessionToken` is empty and the entry is never rewritten from
    //! this object. Not saved.
    bool sessionTokenLocked = false;

    //! A field of the staff record, or an undefined value.
    QJsonValue get(const QString &key) const { return userData.get(key); }
    //! Same club account number and same staff "objectId": the identity of a saved login.
    bool isSameLogin(const AccountModel &other) const;

    //! The saved-login JSON; the token goes under "sessionTokenProtected". None when no key to
    //! protect it is loaded (SessionRuntime::vault) or the token is locked.
    std::optional<QJsonObject> toJson() const;
    //! True when `stored` is the entry `toJson` would write for this account but for the fresh
    //! seal of the token: a protected token that opens to this token, and exactly the other
    //! saved fields with the same values (an entry of an older form, a token in clear included,
    //! is not).
    bool isSavedIn(const QJsonObject &stored) const;
    //! Reads a saved-login JSON; none when a required key is missing or malformed. A protected
    //! token that no loaded key opens gives an account with `sessionTokenLocked` set.
    static std::optional<AccountModel> fromJson(const QJsonObject &map);

    //! Replaces this login's entry in the saved-login list in place, or appends it.
    QCoro::Task<> saveConfig() const;

    //! The session confirmation at start; never throws. Refreshes `currentAccount`
    //! when it still holds this sign-in.
    QCoro::Task<> setParseCurrentUser(SessionCallbacks callbacks) const;

    //! True when this account may use `module`-`key`; no key means the module itself.
    bool isModuleAuthorized(const std::optional<QString> &key, const QString &module) const;
    bool isPanelShow() const;
};

//! Static queries, permission checks and session operations on the signed-in account
//! (Parts 1.115, 1.117, 1.118).
class AccountService
{
public:
    static bool isAdmin();
    static bool isManager();
    static bool isCashier();
    static QString getId();
    static QString getUsername();
    static QString getBranchId();
    static std::optional<ServerRecord> getStaffBranch();
    static std::optional<QString> getAvatarUrl();
    static QString getContryCode() { return QStringLiteral("TR"); }
    static bool issetRole(const QString &key);

    //! Checks on another staff record; no administrator or manager shortcut.
    static bool issetRemoteUserRole(const ServerRecord &user, const QString &key);
    static bool issetRemoteUserRoleMultiple(const ServerRecord &user, const QStringList &keys);

    //! True when `module` (with `authKey`, if given) is NOT allowed for the signed-in user: nobody
    //! signed in, or `modulePermissionGranted` refuses. The one permission rule of the client;
    //! `AppModule::isNotAuthorized` and `PageMixin::isNotAuthorized` ask it too.
    static bool yetkiHatasi(const QString &module, const std::optional<QString> &authKey = {});

    //! Signs in; throws ApiException with the server's message when refused.
    static QCoro::Task<bool> login(QString accountName, QString accountNo, QString email,
                                   QString password);
    static QCoro::Task<bool> relogin(QString accountName, QString accountNo, QString email,
                                     QString password);
    //! Makes the account handed in by the start address the signed-in one; nothing is saved.
    static void remoteLogin(const QJsonObject &map);
    //! Ends the signed-in state on this machine; the saved-login list stays.
    static QCoro::Task<> logout();
    //! Removes that login from the saved-login list and clears `currentAccount`.
    static QCoro::Task<> clearAccount(AccountModel account);
    static QCoro::Task<> destroyUserListener();

    //! Checks a typed lock code against a saved login's verifier; a legacy MD5 verifier that
    //! matches is replaced by a PBKDF2 one and the entry saved again.
    static QCoro::Task<bool> unlockSavedLogin(AccountModel account, QString code);
};

} // namespace core
