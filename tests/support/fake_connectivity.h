#pragma once

#include "core/api/connectivity.h"

#include <QList>
#include <atomic>
#include <chrono>

namespace testsupport {

//! Connection kinds and probe targets chosen by the test; probes point at loopback only.
class FakeConnectivity final : public core::ConnectivitySource
{
public:
    QList<core::ConnectionKind> kinds{core::ConnectionKind::ethernet};
    QList<core::ProbeTarget> targets;
    int kindQueries = 0;

    QList<core::ConnectionKind> connectionKinds() override
    {
        ++kindQueries;
        return kinds;
    }
    QList<core::ProbeTarget> probeTargets() override { return targets; }
};

//! A steady clock that moves only when the test says so.
class FakeClock
{
public:
    std::chrono::steady_clock::time_point now() const { return m_now; }
    void advance(std::chrono::milliseconds step) { m_now += step; }
    //! A callable for setClock(); the clock must outlive its users.
    core::SteadyClock function() const
    {
        return [this] { return m_now; };
    }

private:
    std::chrono::steady_clock::time_point m_now{std::chrono::hours(1000)};
};

} // namespace testsupport
