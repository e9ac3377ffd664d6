#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QString>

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
//! `maxDelayMs`. An attempt is counted as failed when it starts, before its password is checked
//! (off the event loop), so that attempts sent at once cannot pass the limit together; a
//! successful one takes its count back. Event-loop thread only.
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
    //! An attempt starts: counted as failed until succeeded() says otherwise.
    void attempted(const QString &accountKey, const QHostAddress &address);
    //! The attempt's password was right: the account starts afresh, the address gets its
    //! count back.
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

    LoginLimits m_limits;
    QElapsedTimer m_clock;
    QHash<QString, Entry> m_accounts;
    QHash<QHostAddress, Entry> m_addresses;
};

} // namespace standin
