#pragma once

#include "standin/record_store.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace standin {

//! Users of a club, class "_User": staff ("isStaff" true) sign in to the panel, members do not.
namespace users {

inline const QString kClassName = QStringLiteral("_User");
inline const QString kBranchClass = QStringLiteral("Sube");
//! The shortest user name and password that the sign-in forms accept.
constexpr int kMinCredentialLength = 4;

bool isStaff(const Record &user);
bool isAdmin(const Record &user);
bool isManager(const Record &user);
//! An administrator whose verification holds: "adminID" is set (to the user's own objectId).
bool isVerifiedAdmin(const Record &user);

//! The staff record as the client reads it: the user without its password hash, the flags
//! "isAdmin", "isManager", "isCashier" (false when unset), "authorities" (empty map when unset),
//! "avatarUrl" (null when unset) and "branch", the record of its "branchId" (null when none).
QJsonObject staffJson(const RecordStore &store, const Record &user);

//! A club's user by user name, or else by e-mail address (case-insensitive).
std::optional<Record> findByLogin(const RecordStore &store, const QString &accountNo,
                                  const QString &login);
//! Another user of the club has a user name or e-mail address that reads as this user name:
//! the same after fold(), so case and Turkish letters make no difference.
bool usernameTaken(const RecordStore &store, const QString &accountNo, const QString &username,
                   const QString &exceptUserId);
//! A user's new sign-in name and password, as a login change stores them.
struct LoginChange
{
    QString accountNo;
    QString userId;
    QString username;
    QString passwordHash;
    //! The session that stays signed in (the one making the change); every other session of
    //! the user ends, so whoever knew the old password is signed out.
    QString keepSessionId;
};

//! Why a login change stored nothing.
enum class LoginRefusal {
    userMissing,   //!< the user is no longer there
    notAllowed,    //!< the caller's check refused the user as it is now
    usernameTaken, //!< another user of the club has the name
};

//! Stores `change` in one transaction: the user name, the password hash, and every other session
//! of the user ended. The password's hash takes a while to make, so the checks run again inside
//! the transaction: the user must still exist, `mayChange` (when given) must still accept the
//! user's record, and no other user may have taken the name. Why not, when nothing was stored.
std::optional<LoginRefusal> changeLogin(RecordStore &store, const LoginChange &change,
                                        const std::function<bool(const Record &)> &mayChange = {});

//! Staff users of every listed club whose e-mail address (channel "email") or phone number
//! (any other channel) is `keyName`. Phone numbers compare by their last ten digits, so that
//! "+905321234567" finds "0532 123 45 67".
QList<Record> findStaffByContact(const RecordStore &store, const QString &channel,
                                 const QString &keyName);

//! Every user of a club, for scans that SQL equality cannot do.
QList<Record> all(const RecordStore &store, const QString &accountNo);

//! Folds Turkish text for comparisons: lower case, and ç ğ ı İ I ö ş ü become c g i i i o s u.
QString fold(const QString &text);

} // namespace users
} // namespace standin
