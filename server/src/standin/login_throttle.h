#pragma once

#include <QElapsedTimer>
#include <QFuture>
#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <QPromise>
#include <QString>
#include <list>

namespace standin {

//! How many failed sign-ins pass before delays start, and how the delays grow. A throttle of
//! security codes counts per user where sign-ins count per account, and per club where they
//! count per address.
struct LoginLimits
{
    //! Failures one account (club and login name) may have before it waits.
    int freeFailuresPerAccount = 5;
    //! Failures one address (its scope) may have, over all accounts, before it waits.
    int freeFailuresPerAddress = 20;
    //! The wait after the last free failure; it doubles with every further failure.
    qint64 firstDelayMs = 1000;
    qint64 maxDelayMs = 15 * 60 * 1000;
    //! Failures are forgotten after this long without a new one.
    qint64 forgetAfterMs = 30 * 60 * 1000;
};

//! Counts failed sign-ins per account and per address. Once either has used its free failures,
//! it must wait before the next attempt: first `firstDelayMs`, doubling with each failure up to
//! `maxDelayMs`. Only refused passwords count. So that attempts sent at once cannot pass the
//! limit together, no more attempts are checked at the same time than failures are still free
//! (one once they are used up); the others wait in turn for those to end and are then let in or
//! refused by what they showed.
//!
//! The same counting serves a club's security codes (a throttle of its own): per user, and per
//! club in place of the address. Those are checked at once on a worker, one at a time under the
//! store's write lock, through waitFor(), failed() and succeeded() with a scope of their own
//! (clubScope()). Any thread.
class LoginThrottle
{
public:
    explicit LoginThrottle(LoginLimits limits = {});

    void setLimits(const LoginLimits &limits);
    LoginLimits limits() const;

    //! The key of a login name that names no user: the club and the folded name.
    static QString accountKey(const QString &accountNo, const QString &login);
    //! The key of a user: all their login names (user name, e-mail address) count together.
    static QString userKey(const QString &accountNo, const QString &userId);
    //! The scope of the attempts from one address.
    static QString addressScope(const QHostAddress &address);
    //! The scope of the attempts within one club.
    static QString clubScope(const QString &accountNo);

    //! How long (ms) this account or this address must still wait; 0 when it may try now.
    qint64 waitFor(const QString &accountKey, const QHostAddress &address)
    {
        return waitFor(accountKey, addressScope(address));
    }
    //! The same for any scope.
    qint64 waitFor(const QString &accountKey, const QString &scope);
    //! An attempt asks to check its password. The future ends with 0 when it may (it is then
    //! checked until failed() or succeeded() is called for it, exactly once), or with the wait in
    //! ms when it is refused.
    QFuture<qint64> admit(const QString &accountKey, const QHostAddress &address);
    //! The admitted attempt's password was wrong: a failure for the account and the address.
    void failed(const QString &accountKey, const QHostAddress &address)
    {
        failed(accountKey, addressScope(address));
    }
    void failed(const QString &accountKey, const QString &scope);
    //! The admitted attempt's password was right: the account starts afresh.
    void succeeded(const QString &accountKey, const QHostAddress &address)
    {
        succeeded(accountKey, addressScope(address));
    }
    void succeeded(const QString &accountKey, const QString &scope);

    //! Forgets every failure (tests).
    void clear();

private:
    struct Entry
    {
        int failures = 0;
        qint64 lockedUntil = 0;
        qint64 lastFailure = 0;
    };

    using Entries = QHash<QString, Entry>;

    qint64 waitOf(Entries &entries, const QString &key);
    void fail(Entries &entries, const QString &key, int freeFailures);
    void forgetOld(Entries &entries);
    qint64 delayAfter(int failures, int freeFailures) const;
    qint64 waitLocked(const QString &accountKey, const QString &scope);

    struct Waiting
    {
        QString accountKey;
        QString scope;
        QPromise<qint64> promise;
    };

    int freeNow(const Entries &entries, const QString &key, int free) const;
    //! Lets in or refuses the attempts waiting, oldest first, as far as their turn has come.
    void serveWaiting();
    bool decide(Waiting &waiting);
    void finishChecking(const QString &accountKey, const QString &scope);

    // Recursive: a continuation of a finished admission may run at once on the thread that
    // finished it, while the lock is held.
    mutable QRecursiveMutex m_mutex;
    LoginLimits m_limits;
    QElapsedTimer m_clock;
    Entries m_accounts;
    Entries m_scopes;
    //! Attempts whose passwords are being checked.
    QHash<QString, int> m_checkingAccounts;
    QHash<QString, int> m_checkingScopes;
    std::list<Waiting> m_waiting;
};

} // namespace standin
