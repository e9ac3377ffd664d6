#pragma once

#include "core/session/account_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace core {

//! The saved-login list under the preference `accountListKey`. Every operation that
//! rewrites it holds SessionRuntime::savedLoginLock from its read to its write, so two of them
//! never interleave. Entries keep their original text when they are not re-encoded.
class SavedLoginList
{
public:
    //! The entries that can be read, in list order; an entry whose token is locked is listed too
    //! (with `sessionTokenLocked` set), invalid entries are skipped.
    static QCoro::Task<QList<AccountModel>> accounts();

    //! `saveConfig`: replaces the first entry of the same login in place, or appends; writes
    //! nothing when that entry already holds the account as it would be saved.
    static QCoro::Task<> save(AccountModel account);
    //! Login step 4: drops every entry of the same login and the unreadable ones, re-encodes the
    //! others (entries with a locked token are carried unchanged), appends the account.
    static QCoro::Task<> replaceWithLogin(AccountModel account);
    //! `clearAccount` step 2: drops the entries of that login and the unreadable ones.
    static QCoro::Task<> remove(AccountModel account);

    //! Reads one stored entry (a JSON text); none when it cannot be read. Opens a protected token
    //! with the keys SessionRuntime::vault has loaded.
    static std::optional<AccountModel> readEntry(const QString &text);
    //! What a rewrite keeps of the stored `texts`: the entries of `account`'s login and the
    //! unreadable ones dropped, the others re-encoded (kept as they are when their token is
    //! locked or no key is loaded to protect it).
    static QStringList keptEntries(const QStringList &texts, const AccountModel &account);

    //! The preference key: `accountListKey`, or the delivered default when it is unset.
    static QString preferenceKey();
};

} // namespace core
