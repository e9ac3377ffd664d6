#include "core/api/api_failover_manager.h"

#include "core/api/api_log.h"
#include "core/api/http_transport.h"
#include "core/api/internet_checker.h"
#include "core/app_context.h"

namespace core {

namespace {
const QString kTag = QStringLiteral("[ApiFailover] ");

void log(const QString &text)
{
    qCInfo(lcFailover).noquote() << kTag + text;
}
} // namespace

ApiFailoverManager::ApiFailoverManager()
    : m_clock(systemSteadyClock())
{}
ApiFailoverManager::~ApiFailoverManager() = default;

ApiFailoverManager &ApiFailoverManager::instance()
{
    auto &slot = AppContext::instance().apiFailoverManager;
    if (!slot)
        slot = std::make_unique<ApiFailoverManager>();
    return *slot;
}

void ApiFailoverManager::setClock(SteadyClock clock)
{
    m_clock = clock ? std::move(clock) : systemSteadyClock();
}

QCoro::Task<FailoverDecision> ApiFailoverManager::reportFailure(bool isConnectionFailure)
{
    if (!isConnectionFailure) {
        m_failureCount = 0;
        co_return FailoverDecision::noAction;
    }

    const std::weak_ptr<bool> alive = m_alive;
    const InternetStatus status = co_await InternetChecker::instance().check();
    if (alive.expired())
        co_return FailoverDecision::noAction; // the context was reset while the check ran

    if (status != InternetStatus::connected) {
        log(QStringLiteral("📵 İnternet yok (") + internetStatusName(status) +
            QStringLiteral(") — failover yapılmıyor."));
        m_failureCount = 0;
        co_return FailoverDecision::userNoInternet;
    }
    if (m_isSlave) {
        log(QStringLiteral(
            "⚠️  Slave'de de bağlantı hatası — her iki hat sorunlu olabilir."));
        co_return FailoverDecision::noAction;
    }

    ++m_failureCount;
    log(QStringLiteral("🔴 Bağlantı hatası #%1 / %2 (internet var)")
            .arg(m_failureCount)
            .arg(kFailureThreshold));
    if (m_failureCount >= kFailureThreshold) {
        activateSlave();
        co_return FailoverDecision::switchedToSlave;
    }
    co_return FailoverDecision::noAction;
}

void ApiFailoverManager::reportSuccess()
{
    if (!m_isSlave) {
        m_failureCount = 0;
        return;
    }
    if (!m_slaveSince || m_clock() - *m_slaveSince < kRecoveryWindow)
        return;
    ++m_recoveryCount;
    log(QStringLiteral("✅ Recovery adayı: #%1 / %2").arg(m_recoveryCount).arg(kRecoveryThreshold));
    if (m_recoveryCount >= kRecoveryThreshold)
        deactivateSlave();
}

int ApiFailoverManager::addListener(Listener listener)
{
    const int id = m_nextListenerId++;
    m_listeners.push_back(Entry{id, std::move(listener)});
    return id;
}

void ApiFailoverManager::removeListener(int id)
{
    std::erase_if(m_listeners, [id](const Entry &entry) { return entry.id == id; });
}

void ApiFailoverManager::activateSlave()
{
    m_isSlave = true;
    m_slaveSince = m_clock();
    m_failureCount = 0;
    m_recoveryCount = 0;
    log(QStringLiteral("🔀 PRIMARY → SLAVE geçişi. Recovery ") + durationText(kRecoveryWindow) +
        QStringLiteral(" sonra denenecek."));
    notify(FailoverEvent::switchedToSlave);
}

void ApiFailoverManager::deactivateSlave()
{
    m_isSlave = false;
    m_failureCount = 0;
    m_recoveryCount = 0;
    m_slaveSince.reset();
    log(QStringLiteral("✅ SLAVE → PRIMARY geçişi. Primary sağlıklı."));
    notify(FailoverEvent::switchedToPrimary);
}

void ApiFailoverManager::notify(FailoverEvent event)
{
    // A listener may remove itself (or others) while being called.
    const std::vector<Entry> listeners = m_listeners;
    for (const Entry &entry : listeners) {
        if (entry.listener)
            entry.listener(event);
    }
}

} // namespace core
