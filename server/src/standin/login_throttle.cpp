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

void LoginThrottle::attempted(const QString &accountKey, const QHostAddress &address)
{
    fail(m_accounts, accountKey, m_limits.freeFailuresPerAccount);
    fail(m_addresses, address, m_limits.freeFailuresPerAddress);
}

void LoginThrottle::succeeded(const QString &accountKey, const QHostAddress &address)
{
    m_accounts.remove(accountKey);
    const auto it = m_addresses.find(address);
    if (it == m_addresses.end())
        return;
    if (--it->failures <= 0) {
        m_addresses.erase(it);
        return;
    }
    // The lock this attempt's own count set (or one running beside it) goes with the count.
    if (it->failures < m_limits.freeFailuresPerAddress)
        it->lockedUntil = 0;
}

void LoginThrottle::clear()
{
    m_accounts.clear();
    m_addresses.clear();
}

} // namespace standin
