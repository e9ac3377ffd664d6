/*
 * Turns scanned text into an action and reads the reply to a turnstile pass. The text is split at
 * hyphens and its first field is looked up in a table of kinds; a match is checked for length and
 * becomes a turnstile pass or a web page with encoded parameters. Text of no known kind is tried
 * as a vending machine URL, and what is left is an invalid code. The service hosts are passed in,
 * so the parsing itself reads no settings.
 */
#include "module/stravon/model/qr_code.h"

#include "core/app_context.h"
#include "module/stravon/model/safe.h"

#include <QJsonObject>
#include <QSettings>
#include <QUrl>

namespace stravon {

namespace {

QString qrDeploymentHost(QLatin1StringView key, const char *environment)
{
    // The same order as the other deployment values: the preference, then the environment.
    QSettings &preferences = core::AppContext::instance().preferences();
    // Presence decides, not content: a stored but blank preference still wins and yields an empty
    // host without a look at the environment.
    if (preferences.contains(key))
        return preferences.value(key).toString().trimmed();
    return qEnvironmentVariable(environment).trimmed();
}

QString qrEncoded(const QString &value)
{
    // Percent-encoded output is pure ASCII, so the Latin-1 conversion loses nothing. A value "a
    // b&c" becomes "a%20b%26c" and cannot start a new parameter.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString qrParam(QLatin1StringView name, const QString &value)
{
    return name + u'=' + qrEncoded(value);
}

//! "params1=" to "params5=" with fields 1 to 5 through the blank rule.
QStringList qrGenericParams(const QStringList &fields)
{
    // Field 0 is the kind, so reading fields 1 to 5 needs at least six entries; the kinds that
    // come here have 6 in the table.
    QStringList params;
    for (int i = 1; i <= 5; ++i)
        params.append(QStringLiteral("params%1=").arg(i) + qrEncoded(Safe::Null(fields.at(i))));
    return params;
}

QrWebPage qrShopPayment(const QStringList &fields, QLatin1StringView version)
{
    QStringList params = qrGenericParams(fields);
    params.append(QStringLiteral("version=") + version);
    return {QStringLiteral("norvik-market"), QStringLiteral("qr-odeme"),
            QStringLiteral("market_onayi"), params};
}

QrWebPage qrAttendance(const QStringList &fields, bool firstGeneration)
{
    QStringList params{qrParam(QLatin1StringView("requestId"), fields.at(1)),
                       qrParam(QLatin1StringView("deviceId"), fields.at(2)),
                       qrParam(QLatin1StringView("secureCode"), fields.at(3))};
    // The first generation sends fields 1 to 3 twice: under their names above, and again among the
    // numbered parameters. The later one stops at the named ones, so it needs only four fields.
    if (firstGeneration)
        params.append(qrGenericParams(fields));
    params.append(firstGeneration ? QStringLiteral("version=v1") : QStringLiteral("version=v3"));
    return {QStringLiteral("tavelo"), QStringLiteral("turkine-yoklama"), QStringLiteral("yoklama"),
            params};
}

QrWebPage qrLockerPanel(const QStringList &fields, bool firstGeneration,
                        const QrServiceHosts &hosts)
{
    // The code carries the panel id before the secure code, while the parameters go out the other
    // way round.
    QStringList params{qrParam(QLatin1StringView("secureCode"), fields.at(2)),
                       qrParam(QLatin1StringView("panelId"), fields.at(1))};
    if (firstGeneration) {
        params.append(QStringLiteral("version=v1"));
    } else {
        params.append(QStringLiteral("version=v3"));
        params.append(qrParam(QLatin1StringView("targetServer"), hosts.lockerServiceHost));
    }
    return {QStringLiteral("dolap-mobile"), QStringLiteral("cabinet-control"),
            QStringLiteral("otomatik_dolap"), params};
}

QrWebPage qrVendingMachine(const QString &routePrefix, const QString &machineId,
                           const QrServiceHosts &hosts)
{
    // Only the machine id is encoded, since the prefix holds real path separators. An id "A/7"
    // after "start/v1/" gives "start/v1/A%2F7", still one segment.
    return {QStringLiteral("otomat-mobile"),
            routePrefix + qrEncoded(machineId),
            QStringLiteral("otomat"),
            {qrParam(QLatin1StringView("targetServer"), hosts.vendingServiceHost)}};
}

//! The decoded path segments, as a browser names them: none for "" and "/", and a trailing
//! slash makes an empty last segment.
QStringList qrPathSegments(const QUrl &url)
{
    // Split while still encoded, so that an encoded "/" stays inside its segment.
    QString path = url.path(QUrl::FullyEncoded);
    // Only one leading slash goes, so "/a%2Fb/c/" splits into "a%2Fb", "c" and "", and decodes to
    // "a/b", "c" and "".
    if (path.startsWith(u'/'))
        path.remove(0, 1);
    if (path.isEmpty())
        return {};
    QStringList segments = path.split(u'/');
    for (QString &segment : segments)
        segment = QUrl::fromPercentEncoding(segment.toLatin1());
    return segments;
}

struct QrKind
{
    QLatin1StringView name;
    // Counts the kind itself, so 4 means the kind and three values. It must cover the highest
    // index the kind's builder reads, because the builders do not check bounds.
    int fieldsNeeded;
};

constexpr QrKind kQrKinds[] = {
    {QLatin1StringView("p"), 4},   {QLatin1StringView("3t"), 4}, {QLatin1StringView("m"), 6},
    {QLatin1StringView("3m"), 6},  {QLatin1StringView("y"), 6},  {QLatin1StringView("y3"), 4},
    {QLatin1StringView("c"), 3},   {QLatin1StringView("3c"), 3}, {QLatin1StringView("ot"), 2},
    {QLatin1StringView("3ot"), 2},
};

const QrKind *qrKindOf(const QString &name)
{
    for (const QrKind &kind : kQrKinds) {
        // The match is exact and case-sensitive: "P" is not "p".
        if (name == kind.name)
            return &kind;
    }
    return nullptr;
}

QrAction qrKnownKind(const QrKind &kind, const QStringList &fields, const QrServiceHosts &hosts)
{
    // Only too few fields are refused; extra ones are ignored. "p-1-2" has 3 fields where 4 are
    // needed and is reported as incomplete with both counts.
    if (fields.size() < kind.fieldsNeeded)
        return QrIncompleteCode{fields.first(), kind.fieldsNeeded, int(fields.size())};
    const QString &name = fields.first();
    if (name == u"p" || name == u"3t")
        return QrTurnstilePass{name == u"p", fields.at(2), fields.at(1), fields.at(3)};
    if (name == u"m" || name == u"3m")
        return qrShopPayment(fields,
                             name == u"m" ? QLatin1StringView("v1") : QLatin1StringView("v3"));
    if (name == u"y" || name == u"y3")
        return qrAttendance(fields, name == u"y");
    if (name == u"c" || name == u"3c")
        return qrLockerPanel(fields, name == u"c", hosts);
    // The kinds not handled above, "ot" and "3ot", end here. A kind added to the table without its
    // own branch would also be taken for a vending machine.
    return qrVendingMachine(name == u"ot" ? QStringLiteral("start/v1/")
                                          : QStringLiteral("start/v3/"),
                            fields.at(1), hosts);
}

} // namespace

QrServiceHosts configuredQrServiceHosts()
{
    return {qrDeploymentHost(kLockerServiceHostKey, kLockerServiceHostEnvironment),
            qrDeploymentHost(kVendingServiceHostKey, kVendingServiceHostEnvironment)};
}

bool isHttpUrl(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty() &&
           !url.hasFragment();
}

QrAction qrCodeAction(const QString &text, const QrServiceHosts &hosts)
{
    if (text.isEmpty())
        return QrNoCode{};
    // Splitting a non-empty text yields at least one field, so taking the first is valid even
    // without a hyphen.
    const QStringList fields = text.split(u'-');
    if (const QrKind *kind = qrKindOf(fields.first()))
        return qrKnownKind(*kind, fields, hosts);
    // The whole text is tested, not the fields, because a URL may itself contain hyphens.
    if (isHttpUrl(text)) {
        const QStringList segments = qrPathSegments(QUrl(text, QUrl::StrictMode));
        // The segment may stand anywhere in the path and in any letter case. A match also proves
        // the list is not empty, which taking the last segment below relies on.
        const bool vending = std::any_of(segments.begin(), segments.end(),
                                         [](const QString &s) { return s.toLower() == u"otomat"; });
        if (vending)
            return qrVendingMachine(QStringLiteral("start/"), segments.last(), hosts);
    }
    return QrInvalidCode{};
}

QString qrWebPagePath(const QrWebPage &page)
{
    return page.module + u'/' + page.route;
}

QStringList qrWebPageParams(const QrWebPage &page, bool dark)
{
    // Works on a copy, so the page can be reused with the other theme without collecting a second
    // "dark" entry.
    QStringList params = page.params;
    params.append(dark ? QStringLiteral("dark=true") : QStringLiteral("dark=false"));
    return params;
}

QrPassOutcome readTurnstilePassReply(const core::RestResult &reply)
{
    if (!reply.success)
        return {false, reply.messageOr(QString())};
    const QJsonObject result = reply.result.toObject();
    const QJsonValue status = result.value(QLatin1String("status"));
    // A missing or null status counts as accepted, and so does the number 1. Any other value
    // refuses the pass, including 0, true and the text "1".
    const bool refused =
        !status.isUndefined() && !status.isNull() && !(status.isDouble() && status.toDouble() == 1);
    if (refused) {
        // A missing, empty or non-text "error" reads as empty, and "message" then gives the
        // reason.
        const QString reason = result.value(QLatin1String("error")).toString();
        return {false,
                reason.isEmpty() ? result.value(QLatin1String("message")).toString() : reason};
    }
    return {true, result.value(QLatin1String("message")).toString()};
}

} // namespace stravon
