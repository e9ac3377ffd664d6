#include "core/api/internet_checker.h"

#include "core/api/api_log.h"
#include "core/app_context.h"

#include <QCoroSignal>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <vector>

namespace core {

namespace {

const QString kTag = QStringLiteral("[InternetChecker] ");

bool hasUsableConnection(const QList<ConnectionKind> &kinds)
{
    for (const ConnectionKind kind : kinds) {
        if (kind == ConnectionKind::mobile || kind == ConnectionKind::wifi ||
            kind == ConnectionKind::ethernet) {
            return true;
        }
    }
    return false;
}

// Each probe fails by itself; one failure does not cut the others short.
QCoro::Task<bool> probe(ProbeTarget target)
{
    QTcpSocket socket;
    // The time-out includes the name lookup of a target given by host name.
    const QDeadlineTimer deadline(InternetChecker::kProbeTimeout);
    socket.connectToHost(target.host, target.port);
    // The socket's state, not its connected() signal alone: a refused connection or a failed
    // lookup falls back to unconnected at once, and the probe then fails at once instead of
    // sitting out its time-out.
    while (socket.state() != QAbstractSocket::ConnectedState &&
           socket.state() != QAbstractSocket::UnconnectedState && !deadline.hasExpired()) {
        const std::chrono::milliseconds left(deadline.remainingTime());
        co_await qCoro(&socket, &QAbstractSocket::stateChanged, left);
    }
    const bool reachable = socket.state() == QAbstractSocket::ConnectedState;
    socket.abort();
    if (reachable)
        qCDebug(lcInternet).noquote() << kTag + QStringLiteral("✅ ") + target.label;
    else
        qCDebug(lcInternet).noquote() << kTag + QStringLiteral("❌ ") + target.label;
    co_return reachable;
}

} // namespace

QString internetStatusName(InternetStatus status)
{
    switch (status) {
    case InternetStatus::connected:
        return QStringLiteral("connected");
    case InternetStatus::noInternet:
        return QStringLiteral("noInternet");
    case InternetStatus::noNetworkInterface:
        return QStringLiteral("noNetworkInterface");
    }
    return QString();
}

InternetChecker::InternetChecker()
    : m_clock(systemSteadyClock())
{}
InternetChecker::~InternetChecker() = default;

InternetChecker &InternetChecker::instance()
{
    auto &slot = AppContext::instance().internetChecker;
    if (!slot)
        slot = std::make_unique<InternetChecker>();
    return *slot;
}

void InternetChecker::setSource(std::shared_ptr<ConnectivitySource> source)
{
    m_source = std::move(source);
    m_lastStatus.reset();
    m_lastCheckedAt.reset();
}

void InternetChecker::setClock(SteadyClock clock)
{
    m_clock = clock ? std::move(clock) : systemSteadyClock();
}

ConnectivitySource &InternetChecker::source()
{
    if (!m_source)
        m_source = std::make_shared<SettingsConnectivitySource>();
    return *m_source;
}

QCoro::Task<InternetStatus> InternetChecker::check(bool forceRefresh)
{
    if (!forceRefresh && m_lastStatus && m_lastCheckedAt &&
        m_clock() - *m_lastCheckedAt < kCacheDuration) {
        co_return *m_lastStatus;
    }
    const std::weak_ptr<bool> alive = m_alive;
    const InternetStatus status = co_await platformCheck();
    if (alive.expired())
        co_return status; // the context was reset meanwhile; nothing left to update
    m_lastStatus = status;
    m_lastCheckedAt = m_clock();
    qCDebug(lcInternet).noquote() << kTag + QStringLiteral("Durum: InternetStatus.") +
                                         internetStatusName(status) + QStringLiteral(" (native)");
    co_return status;
}

QCoro::Task<InternetStatus> InternetChecker::platformCheck()
{
    ++m_platformChecks;
    // Keep the source alive across the awaits even if the checker is replaced meanwhile.
    source();
    const std::shared_ptr<ConnectivitySource> from = m_source;
    if (!hasUsableConnection(from->connectionKinds()))
        co_return InternetStatus::noNetworkInterface;

    const QList<ProbeTarget> targets = from->probeTargets();
    std::vector<QCoro::Task<bool>> probes;
    probes.reserve(size_t(targets.size()));
    for (const ProbeTarget &target : targets)
        probes.push_back(probe(target)); // tasks start at once: the probes run together
    bool anyReachable = false;
    for (auto &running : probes) {
        if (co_await std::move(running))
            anyReachable = true;
    }
    co_return anyReachable ? InternetStatus::connected : InternetStatus::noInternet;
}

} // namespace core
