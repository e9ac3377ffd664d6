#pragma once

#include <QElapsedTimer>
#include <QFuture>
#include <QHash>
#include <QHostAddress>
#include <QPromise>
#include <QString>
#include <list>

namespace standin {

//! How many failed sign-ins pass before delays start, and how the delays grow.
struct LoginLimits
{
    //! Failures one account (club and login name) may have before it waits.
    int freeFailuresPerAccount = 5;
    //! Failures one address may have, over all accounts, before it waits.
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
//! refused by what they showed. Event-loop thread only.
class LoginThrottle
{
public:
    explicit LoginThrottle(LoginLimits limits = {});

    void setLimits(const LoginLimits &limits) { m_limits = limits; }
    const LoginLimits &limits() const { return m_limits; }

    //! The key of a login name that names no user: the club and the folded name.
    static QString accountKey(const QString &accountNo, const QString &login);
    //! The key of a user: all their login names (user name, e-mail address) count together.
    static QString userKey(const QString &accountNo, const QString &userId);

    //! How long (ms) this account or this address must still wait; 0 when it may try now.
    qint64 waitFor(const QString &accountKey, const QHostAddress &address);
    //! An attempt asks to check its password. The future ends with 0 when it may (it is then
    //! checked until failed() or succeeded() is called for it, exactly once), or with the wait in
    //! ms when it is refused.
    QFuture<qint64> admit(const QString &accountKey, const QHostAddress &address);
    //! The admitted attempt's password was wrong: a failure for the account and the address.
    void failed(const QString &accountKey, const QHostAddress &address);
    //! The admitted attempt's password was right: the account starts afresh.
    void succeeded(const QString &accountKey, const QHostAddress &address);

    //! Forgets every failure (tests).
    void clear();

private:
    struct Entry
    {
        int failures = 0;
        qint64 lockedUntil = 0;
        qint64 lastFailure = 0;
    };

    template <typename Key> qint64 waitOf(QHash<Key, Entry> &entries, const Key &key);
    template <typename Key> void fail(QHash<Key, Entry> &entries, const Key &key, int freeFailures);
    template <typename Key> void forgetOld(QHash<Key, Entry> &entries);
    qint64 delayAfter(int failures, int freeFailures) const;

    struct Waiting
    {
        QString accountKey;
        QHostAddress address;
        QPromise<qint64> promise;
    };

    template <typename Key> int freeNow(QHash<Key, Entry> &entries, const Key &key, int free);
    //! Lets in or refuses the attempts waiting, oldest first, as far as their turn has come.
    void serveWaiting();
    bool decide(Waiting &waiting);
    void finishChecking(const QString &accountKey, const QHostAddress &address);

    LoginLimits m_limits;
    QElapsedTimer m_clock;
    QHash<QString, Entry> m_accounts;
    QHash<QHostAddress, Entry> m_addresses;
    //! Attempts whose passwords are being checked.
    QHash<QString, int> m_checkingAccounts;
    QHash<QHostAddress, int> m_checkingAddresses;
    std::list<Waiting> m_waiting;
};

} // namespace standin
