#pragma once

#include "core/api/connectivity.h"

#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace core {

enum class FailoverDecision {
    switchedToSlave, //!< this failure switched to the backup; the caller retries once
    userNoInternet,  //!< the machine has no internet; nothing was switched
    noAction,
};

enum class FailoverEvent { switchedToSlave, switchedToPrimary };

//! Decides from the outcome of the REST calls when the client uses the backup server and when
//! it returns to the primary. One program-wide instance, owned by AppContext and
//! replaced with it; state lives in memory only.
class ApiFailoverManager
{
public:
    static constexpr int kFailureThreshold = 2;
    static constexpr int kRecoveryThreshold = 3;
    static constexpr std::chrono::seconds kRecoveryWindow{300};

    using Listener = std::function<void(FailoverEvent)>;

    ApiFailoverManager();
    ~ApiFailoverManager();
    ApiFailoverManager(const ApiFailoverManager &) = delete;
    ApiFailoverManager &operator=(const ApiFailoverManager &) = delete;

    //! The instance of the current AppContext, created on first use.
    static ApiFailoverManager &instance();

    //! A failed call. A connection failure asks the internet check (cached for 10 s).
    QCoro::Task<FailoverDecision> reportFailure(bool isConnectionFailure);
    //! A response arrived, whatever its status.
    void reportSuccess();

    //! Appends a listener, told of every switch in registration order; returns its id.
    int addListener(Listener listener);
    void removeListener(int id);

    bool isSlave() const { return m_isSlave; }
    int failureCount() const { return m_failureCount; }
    int recoveryCount() const { return m_recoveryCount; }
    std::optional<std::chrono::steady_clock::time_point> slaveSince() const { return m_slaveSince; }

    //! Seam for tests: the time that measures the recovery window.
    void setClock(SteadyClock clock);

private:
    void activateSlave();
    void deactivateSlave();
    void notify(FailoverEvent event);

    bool m_isSlave = false;
    int m_failureCount = 0;
    int m_recoveryCount = 0;
    std::optional<std::chrono::steady_clock::time_point> m_slaveSince;
    struct Entry
    {
        int id;
        Listener listener;
    };
    std::vector<Entry> m_listeners;
    int m_nextListenerId = 1;
    SteadyClock m_clock;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace core
