/*
 * Answers two questions for a connectivity check: which kinds of connection the device has, and
 * which hosts and ports to probe. Both look in the application's preferences first. Without a
 * stored entry, the kinds come from the system's network interfaces; the probe targets fall back
 * to an environment variable and then to a built-in list. Nothing is cached, so each call reads
 * its sources again.
 */
#include "core/api/connectivity.h"

#include "core/app_context.h"

#include <QNetworkInterface>
#include <QSettings>

namespace core {

ConnectivitySource::~ConnectivitySource() = default;

namespace {

std::optional<ConnectionKind> kindFromName(const QString &name)
{
    const QString lower = name.trimmed().toLower();
    if (lower == u"mobile")
        return ConnectionKind::mobile;
    if (lower == u"wifi")
        return ConnectionKind::wifi;
    if (lower == u"ethernet")
        return ConnectionKind::ethernet;
    if (lower == u"vpn")
        return ConnectionKind::vpn;
    if (lower == u"bluetooth")
        return ConnectionKind::bluetooth;
    if (lower == u"other")
        return ConnectionKind::other;
    return std::nullopt;
}

// PPP, WiMAX and Phonet links count as mobile and virtual interfaces as vpn; a type not listed
// here becomes other, so an interface is never dropped for its type.
ConnectionKind kindOf(const QNetworkInterface &interface)
{
    switch (interface.type()) {
    case QNetworkInterface::Ethernet:
        return ConnectionKind::ethernet;
    case QNetworkInterface::Wifi:
        return ConnectionKind::wifi;
    case QNetworkInterface::Ieee80216:
    case QNetworkInterface::Phonet:
    case QNetworkInterface::Ppp:
        return ConnectionKind::mobile;
    case QNetworkInterface::Virtual:
        return ConnectionKind::vpn;
    default:
        return ConnectionKind::other;
    }
}

} // namespace

QList<ConnectionKind> SettingsConnectivitySource::connectionKinds()
{
    QSettings &prefs = AppContext::instance().preferences();
    const QString key = QStringLiteral("internetCheck/connectionKinds");
    // The key's presence decides, not its content: an empty list, or one with unknown names only,
    // returns no kinds and the interfaces are not asked.
    if (prefs.contains(key)) {
        QList<ConnectionKind> kinds;
        const QStringList names = prefs.value(key).toStringList();
        for (const QString &name : names) {
            if (const auto kind = kindFromName(name))
                kinds.append(*kind);
        }
        return kinds;
    }

    QList<ConnectionKind> kinds;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack) ||
            interface.type() == QNetworkInterface::Loopback) {
            continue;
        }
        const ConnectionKind kind = kindOf(interface);
        // One entry per kind, in the order first met: two Ethernet adapters and one Wi-Fi adapter
        // give ethernet, wifi.
        if (!kinds.contains(kind))
            kinds.append(kind);
    }
    return kinds;
}

QList<ProbeTarget> SettingsConnectivitySource::probeTargets()
{
    QSettings &prefs = AppContext::instance().preferences();
    const int count = prefs.beginReadArray(QStringLiteral("internetCheck/probes"));
    QList<ProbeTarget> targets;
    for (int i = 0; i < count; ++i) {
        prefs.setArrayIndex(i);
        ProbeTarget target;
        target.host = prefs.value(QStringLiteral("host")).toString();
        target.port = quint16(prefs.value(QStringLiteral("port")).toUInt());
        target.label = prefs.value(QStringLiteral("label"), target.host).toString();
        if (!target.host.isEmpty() && target.port != 0)
            targets.append(target);
    }
    // Must run before any return, because the preferences object is shared and an open array would
    // prefix the keys of later reads.
    prefs.endArray();
    if (!targets.isEmpty())
        return targets;

    const QByteArray fromEnvironment = qgetenv("STRAVON_INTERNET_PROBES");
    if (!fromEnvironment.isEmpty()) {
        targets = parseProbeList(QString::fromUtf8(fromEnvironment));
        // A variable in which no entry parses counts as unset, so the result still has targets
        // from the default list.
        if (!targets.isEmpty())
            return targets;
    }
    return defaultProbeTargets();
}

QList<ProbeTarget> SettingsConnectivitySource::defaultProbeTargets()
{
    return {
        {QStringLiteral("1.1.1.1"), 53, QStringLiteral("Cloudflare DNS (1.1.1.1)")},
        {QStringLiteral("8.8.8.8"), 53, QStringLiteral("Google DNS (8.8.8.8)")},
        {QStringLiteral("www.google.com"), 80, QStringLiteral("google.com")},
        {QStringLiteral("www.microsoft.com"), 80, QStringLiteral("microsoft.com")},
    };
}

QList<ProbeTarget> SettingsConnectivitySource::parseProbeList(const QString &text)
{
    QList<ProbeTarget> targets;
    const QStringList entries = text.split(u';', Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const QStringList parts = entry.trimmed().split(u':');
        if (parts.size() < 2)
            continue;
        bool portOk = false;
        const uint port = parts.at(1).toUInt(&portOk);
        // The range is checked on the wider type, before the narrowing to quint16 below. A bad
        // entry is skipped alone; the others are kept.
        if (parts.at(0).isEmpty() || !portOk || port == 0 || port > 65535)
            continue;
        // The label may itself contain colons: "example.org:80:a:b" gives host example.org, port
        // 80 and label "a:b", while "example.org:80" takes the host as its label.
        const QString label = parts.size() > 2 ? parts.mid(2).join(u':') : parts.at(0);
        targets.append(ProbeTarget{parts.at(0), quint16(port), label});
    }
    return targets;
}

SteadyClock systemSteadyClock()
{
    return [] { return std::chrono::steady_clock::now(); };
}

} // namespace core
