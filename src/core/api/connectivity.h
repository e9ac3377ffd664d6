#pragma once

#include <QList>
#include <QString>
#include <chrono>
#include <functional>

namespace core {

//! The kinds of network connection the platform reports.
enum class ConnectionKind { mobile, wifi, ethernet, vpn, bluetooth, other };

//! One target of the internet check: a TCP connection to host:port, named by a label in the log.
struct ProbeTarget
{
    QString host;
    quint16 port = 0;
    QString label;

    friend bool operator==(const ProbeTarget &, const ProbeTarget &) = default;
};

//! Where the internet check learns the connection kinds and its probe targets. Production reads
//! the platform and the preferences; tests inject loopback targets.
class ConnectivitySource
{
public:
    virtual ~ConnectivitySource();
    //! The connections that are up now; empty when there is none.
    virtual QList<ConnectionKind> connectionKinds() = 0;
    //! The probes, in the order they are logged.
    virtual QList<ProbeTarget> probeTargets() = 0;
};

//! Production source.
//!
//! Connection kinds: the preference "internetCheck/connectionKinds" (a list of "mobile",
//! "wifi", "ethernet", "vpn", "bluetooth", "other") when set, else the network interfaces that
//! are up and running, loopback excluded.
//!
//! Probe targets: the preference array "internetCheck/probes" (keys host, port, label), else
//! the environment variable STRAVON_INTERNET_PROBES ("host:port:label;host:port:label"), else
//! two public DNS resolvers and two well-known web sites. Tests and scripts set one of the
//! first two so that they never leave the machine.
class SettingsConnectivitySource final : public ConnectivitySource
{
public:
    QList<ConnectionKind> connectionKinds() override;
    QList<ProbeTarget> probeTargets() override;

    static QList<ProbeTarget> defaultProbeTargets();
    //! Reads "host:port:label;..." (the label may be left out); malformed entries are skipped.
    static QList<ProbeTarget> parseProbeList(const QString &text);
};

//! The request layer's monotonic time, replaceable so that tests can move time forward.
using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;
SteadyClock systemSteadyClock();

} // namespace core
