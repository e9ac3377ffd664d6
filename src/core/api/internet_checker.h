#pragma once

#include "core/api/connectivity.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

namespace core {

enum class InternetStatus {
    connected,
    noInternet,         //!< a network interface is up but no probe reached its target
    noNetworkInterface, //!< no mobile, Wi-Fi or Ethernet connection at all
};

//! The enumeration name as the logs show it: "connected", "noInternet", "noNetworkInterface".
QString internetStatusName(InternetStatus status);

//! Whether the machine itself has internet access: the connection kinds, then four
//! TCP probes, with the answer cached for 10 seconds. One program-wide instance, owned by
//! AppContext and replaced with it.
class InternetChecker
{
public:
    static constexpr std::chrono::seconds kCacheDuration{10};
    static constexpr std::chrono::seconds kProbeTimeout{4};

    InternetChecker();
    ~InternetChecker();
    InternetChecker(const InternetChecker &) = delete;
    InternetChecker &operator=(const InternetChecker &) = delete;

    //! The instance of the current AppContext, created on first use.
    static InternetChecker &instance();

    //! The status, from the cache when it is younger than 10 seconds unless `forceRefresh`.
    QCoro::Task<InternetStatus> check(bool forceRefresh = false);

    //! Seams for tests.
    void setSource(std::shared_ptr<ConnectivitySource> source);
    void setClock(SteadyClock clock);
    //! How many times the platform check (connection kinds and probes) has run.
    int platformCheckCount() const { return m_platformChecks; }

    std::optional<InternetStatus> lastStatus() const { return m_lastStatus; }

private:
    QCoro::Task<InternetStatus> platformCheck();
    ConnectivitySource &source();

    std::shared_ptr<ConnectivitySource> m_source;
    SteadyClock m_clock;
    std::optional<InternetStatus> m_lastStatus;
    std::optional<std::chrono::steady_clock::time_point> m_lastCheckedAt;
    int m_platformChecks = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace core
