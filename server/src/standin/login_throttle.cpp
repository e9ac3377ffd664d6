#include "standin/login_throttle.h"

#include "standin/users.h"

#include <algorithm>

namespace standin {

namespace {
// Above this many remembered keys, old ones are swept out on the next failure.
constexpr qsizetype kSweepAbove = 10000;
} // namespace

LoginThrottle::LoginThrottle(LoginLimits limits)
    : m_limits(limits)
{
    m_clock.start();
}

QString LoginThrottle::accountKey(const QString &accountNo, const QString &login)
{
    return accountNo + QStringLiteral("\nlogin\n") + users::fold(login.trimmed());
}

QString LoginThrottle::userKey(const QString &accountNo, const QString &userId)
{
    return accountNo + QStringLiteral("\nuser\n") + userId;
}

qint64 LoginThrottle::delayAfter(int failures, int freeFailures) const
{
    if (failures < freeFailures)
        return 0;
    const int doublings = std::min(failures - freeFailures, 30);
    return std::min(m_limits.firstDelayMs << doublings, m_limits.maxDelayMs);
}

template <typename Key> qint64 LoginThrottle::waitOf(QHash<Key, Entry> &entries, const Key &key)
{
    const auto it = entries.find(key);
    if (it == entries.end())
        return 0;
    const qint64 now = m_clock.elapsed();
    if (now - it->lastFailure >= m_limits.forgetAfterMs && now >= it->lockedUntil) {
        entries.erase(it);
        return 0;
    }
    return std::max<qint64>(0, it->lockedUntil - now);
}

template <typename Key>
void LoginThrottle::fail(QHash<Key, Entry> &entries, const Key &key, int freeFailures)
{
    if (entries.size() > kSweepAbove)
        forgetOld(entries);
    const qint64 now = m_clock.elapsed();
    Entry &entry = entries[key];
    ++entry.failures;
    entry.lastFailure = now;
    if (const qint64 delay = delayAfter(entry.failures, freeFailures); delay > 0)
        entry.lockedUntil = now + delay;
}

template <typename Key> void LoginThrottle::forgetOld(QHash<Key, Entry> &entries)
{
    const qint64 now = m_clock.elapsed();
    entries.removeIf([&](const auto &item) {
        return now - item.value().lastFailure >= m_limits.forgetAfterMs &&
               now >= item.value().lockedUntil;
    });
}

qint64 LoginThrottle::waitFor(const QString &accountKey, const QHostAddress &address)
{
    return std::max(waitOf(m_accounts, accountKey), waitOf(m_addresses, address));
}

template <typename Key>
int LoginThrottle::freeNow(QHash<Key, Entry> &entries, const Key &key, int free)
{
    const auto it = entries.constFind(key);
    return std::max(1, free - (it == entries.cend() ? 0 : it->failures));
}

bool LoginThrottle::decide(Waiting &waiting)
{
    if (const qint64 waitMs = waitFor(waiting.accountKey, waiting.address); waitMs > 0) {
        waiting.promise.addResult(waitMs);
        waiting.promise.finish();
        return true;
    }
    // waitFor() has swept out what is forgotten, so the counts read here are current.
    if (m_checkingAccounts.value(waiting.accountKey) >=
            freeNow(m_accounts, waiting.accountKey, m_limits.freeFailuresPerAccount) ||
        m_checkingAddresses.value(waiting.address) >=
            freeNow(m_addresses, waiting.address, m_limits.freeFailuresPerAddress))
        return false;
    ++m_checkingAccounts[waiting.accountKey];
    ++m_checkingAddresses[waiting.address];
    waiting.promise.addResult(0);
    waiting.promise.finish();
    return true;
}

void LoginThrottle::serveWaiting()
{
    for (auto it = m_waiting.begin(); it != m_waiting.end();)
        it = decide(*it) ? m_waiting.erase(it) : std::next(it);
}

QFuture<qint64> LoginThrottle::admit(const QString &accountKey, const QHostAddress &address)
{
    Waiting &waiting = m_waiting.emplace_back(Waiting{accountKey, address, {}});
    QFuture<qint64> future = waiting.promise.future();
    waiting.promise.start();
    serveWaiting();
    return future;
}

void LoginThrottle::finishChecking(const QString &accountKey, const QHostAddress &address)
{
    if (const auto it = m_checkingAccounts.find(accountKey);
        it != m_checkingAccounts.end() && --*it <= 0)
        m_checkingAccounts.erase(it);
    if (const auto it = m_checkingAddresses.find(address);
        it != m_checkingAddresses.end() && --*it <= 0)
        m_checkingAddresses.erase(it);
}

void LoginThrottle::failed(const QString &accountKey, const QHostAddress &address)
{
    finishChecking(accountKey, address);
    fail(m_accounts, accountKey, m_limits.freeFailuresPerAccount);
    fail(m_addresses, address, m_limits.freeFailuresPerAddress);
    serveWaiting();
}

void LoginThrottle::succeeded(const QString &accountKey, const QHostAddress &address)
{
    finishChecking(accountKey, address);
    m_accounts.remove(accountKey);
    serveWaiting();
}

void LoginThrottle::clear()
{
    m_accounts.clear();
    m_addresses.clear();
    m_checkingAccounts.clear();
    m_checkingAddresses.clear();
    serveWaiting();
}

} // namespace standin
