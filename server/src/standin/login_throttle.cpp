/*
 * Holds back sign-ins after repeated failures, by delays that grow and by a cap on how many
 * attempts are checked at once. admit() queues an attempt and serveWaiting() walks the queue,
 * where decide() refuses it with a wait, lets it in or leaves it queued. An admitted attempt holds
 * a place in both checking counts until failed() or succeeded() gives it back and serves the queue
 * again. The private helpers take no lock themselves and rely on the public methods holding
 * m_mutex.
 */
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
    // The middle word keeps a login name and a user id with the same text apart.
    return accountNo + QStringLiteral("\nlogin\n") + users::fold(login.trimmed());
}

QString LoginThrottle::userKey(const QString &accountNo, const QString &userId)
{
    return accountNo + QStringLiteral("\nuser\n") + userId;
}

QString LoginThrottle::addressScope(const QHostAddress &address)
{
    // An IPv4 address and its IPv6-mapped form are one caller.
    const Q_IPV6ADDR bytes = address.toIPv6Address();
    return QStringLiteral("address\n") +
           QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes.c), 16).toHex());
}

QString LoginThrottle::clubScope(const QString &accountNo)
{
    return QStringLiteral("club\n") + accountNo;
}

void LoginThrottle::setLimits(const LoginLimits &limits)
{
    const QMutexLocker lock(&m_mutex);
    m_limits = limits;
}

LoginLimits LoginThrottle::limits() const
{
    const QMutexLocker lock(&m_mutex);
    return m_limits;
}

// With the defaults the 5th failure of an account gives 1000 ms, the 6th 2000 ms and the 15th 1000
// << 10 = 1 024 000 ms, cut to 900 000. The doublings stop at 30 so that a long run of failures
// does not overflow the shift at such values.
qint64 LoginThrottle::delayAfter(int failures, int freeFailures) const
{
    if (failures < freeFailures)
        return 0;
    const int doublings = std::min(failures - freeFailures, 30);
    return std::min(m_limits.firstDelayMs << doublings, m_limits.maxDelayMs);
}

qint64 LoginThrottle::waitOf(Entries &entries, const QString &key)
{
    const auto it = entries.find(key);
    if (it == entries.end())
        return 0;
    const qint64 now = m_clock.elapsed();
    // Both conditions are needed: where the limits allow a delay longer than the forget time, the
    // first alone would end a lock early.
    if (now - it->lastFailure >= m_limits.forgetAfterMs && now >= it->lockedUntil) {
        entries.erase(it);
        return 0;
    }
    return std::max<qint64>(0, it->lockedUntil - now);
}

void LoginThrottle::fail(Entries &entries, const QString &key, int freeFailures)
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

void LoginThrottle::forgetOld(Entries &entries)
{
    const qint64 now = m_clock.elapsed();
    entries.removeIf([&](const auto &item) {
        return now - item.value().lastFailure >= m_limits.forgetAfterMs &&
               now >= item.value().lockedUntil;
    });
}

qint64 LoginThrottle::waitLocked(const QString &accountKey, const QString &scope)
{
    return std::max(waitOf(m_accounts, accountKey), waitOf(m_scopes, scope));
}

qint64 LoginThrottle::waitFor(const QString &accountKey, const QString &scope)
{
    const QMutexLocker lock(&m_mutex);
    return waitLocked(accountKey, scope);
}

// With 5 free and 3 failures, two attempts may be checked together. Once the free ones are used up
// the floor of 1 still lets a single attempt through after its wait.
int LoginThrottle::freeNow(const Entries &entries, const QString &key, int free) const
{
    const auto it = entries.constFind(key);
    return std::max(1, free - (it == entries.cend() ? 0 : it->failures));
}

bool LoginThrottle::decide(Waiting &waiting)
{
    if (const qint64 waitMs = waitLocked(waiting.accountKey, waiting.scope); waitMs > 0) {
        waiting.promise.addResult(waitMs);
        waiting.promise.finish();
        return true;
    }
    // waitLocked() has swept out what is forgotten, so the counts read here are current.
    if (m_checkingAccounts.value(waiting.accountKey) >=
            freeNow(m_accounts, waiting.accountKey, m_limits.freeFailuresPerAccount) ||
        m_checkingScopes.value(waiting.scope) >=
            freeNow(m_scopes, waiting.scope, m_limits.freeFailuresPerAddress))
        return false;
    // Both counts go up before the promise finishes, because a continuation may run inside
    // finish() and call failed() or succeeded(), which take them down again.
    ++m_checkingAccounts[waiting.accountKey];
    ++m_checkingScopes[waiting.scope];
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
    const QMutexLocker lock(&m_mutex);
    Waiting &waiting = m_waiting.emplace_back(Waiting{accountKey, addressScope(address), {}});
    // Taken before serveWaiting(), which may settle this entry and erase it, leaving `waiting`
    // dangling.
    QFuture<qint64> future = waiting.promise.future();
    waiting.promise.start();
    serveWaiting();
    return future;
}

void LoginThrottle::finishChecking(const QString &accountKey, const QString &scope)
{
    if (const auto it = m_checkingAccounts.find(accountKey);
        it != m_checkingAccounts.end() && --*it <= 0)
        m_checkingAccounts.erase(it);
    if (const auto it = m_checkingScopes.find(scope); it != m_checkingScopes.end() && --*it <= 0)
        m_checkingScopes.erase(it);
}

void LoginThrottle::failed(const QString &accountKey, const QString &scope)
{
    const QMutexLocker lock(&m_mutex);
    // The place is given back and the failure counted before the queue is served, so that the next
    // attempt is judged with this failure included.
    finishChecking(accountKey, scope);
    fail(m_accounts, accountKey, m_limits.freeFailuresPerAccount);
    fail(m_scopes, scope, m_limits.freeFailuresPerAddress);
    serveWaiting();
}

void LoginThrottle::succeeded(const QString &accountKey, const QString &scope)
{
    const QMutexLocker lock(&m_mutex);
    finishChecking(accountKey, scope);
    // Only the account is cleared. The scope keeps its failures, so a right password for one
    // account does not reset the count gathered over others.
    m_accounts.remove(accountKey);
    serveWaiting();
}

void LoginThrottle::clear()
{
    const QMutexLocker lock(&m_mutex);
    m_accounts.clear();
    m_scopes.clear();
    m_checkingAccounts.clear();
    m_checkingScopes.clear();
    serveWaiting();
}

} // namespace standin
