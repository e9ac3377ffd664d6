#include "standin/user_agent.h"

#include <QByteArray>

namespace standin::useragent {

namespace {

bool has(const QByteArray &lower, const char *token)
{
    return lower.contains(token);
}

bool versionChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.';
}

// The text after "<product>/" in the original header (`lower` is its lower-case copy, same
// length), cut at the first character outside digits, letters and dots.
QString versionAfter(const QByteArray &original, const QByteArray &lower, const char *product)
{
    const QByteArray needle = QByteArray(product) + '/';
    const qsizetype at = lower.indexOf(needle);
    if (at < 0)
        return {};
    QString version;
    for (qsizetype i = at + needle.size();
         i < original.size() && versionChar(original.at(i)) && version.size() < kMaxVersionLength;
         ++i)
        version.append(QLatin1Char(original.at(i)));
    return version;
}

} // namespace

QJsonObject logData(QByteArrayView header)
{
    const QByteArray original = header.first(qMin(header.size(), kMaxHeaderBytes)).toByteArray();
    const QByteArray lower = original.toLower();

    const bool bot = has(lower, "bot") || has(lower, "crawler") || has(lower, "spider");
    const bool android = has(lower, "android");
    const bool ipad = has(lower, "ipad");
    const bool iphone = !ipad && (has(lower, "iphone") || has(lower, "ipod"));
    const bool windows = !android && has(lower, "windows");
    const bool mac = !iphone && !ipad && (has(lower, "macintosh") || has(lower, "mac os x"));
    const bool onLinux = !android && has(lower, "linux");
    const bool smartTv = has(lower, "smart-tv") || has(lower, "smarttv") || has(lower, "tizen") ||
                         has(lower, "web0s") || has(lower, "hbbtv");
    const bool tablet = ipad || (android && !has(lower, "mobile")) || has(lower, "tablet");
    const bool mobile = !tablet && (iphone || android || has(lower, "mobile"));
    const bool desktop = !mobile && !tablet && !smartTv && (windows || mac || onLinux);

    QString browser;
    const char *product = nullptr;
    if (has(lower, "stravon/")) {
        browser = QStringLiteral("Stravon");
        product = "stravon";
    } else if (has(lower, "edg/") || has(lower, "edge/")) {
        browser = QStringLiteral("Edge");
        product = has(lower, "edg/") ? "edg" : "edge";
    } else if (has(lower, "opr/") || has(lower, "opera")) {
        browser = QStringLiteral("Opera");
        product = has(lower, "opr/") ? "opr" : "opera";
    } else if (has(lower, "firefox/")) {
        browser = QStringLiteral("Firefox");
        product = "firefox";
    } else if (has(lower, "chrome/") || has(lower, "crios/")) {
        browser = QStringLiteral("Chrome");
        product = has(lower, "chrome/") ? "chrome" : "crios";
    } else if (has(lower, "safari/")) {
        browser = QStringLiteral("Safari");
        product = has(lower, "version/") ? "version" : "safari";
    }
    const QString version = product ? versionAfter(original, lower, product) : QString();

    QString platform;
    if (windows)
        platform = QStringLiteral("Windows");
    else if (android)
        platform = QStringLiteral("Android");
    else if (iphone || ipad)
        platform = QStringLiteral("iOS");
    else if (mac)
        platform = QStringLiteral("macOS");
    else if (onLinux)
        platform = QStringLiteral("Linux");

    return QJsonObject{
        {QStringLiteral("browser"), browser},
        {QStringLiteral("version"), version},
        {QStringLiteral("platform"), platform},
        {QStringLiteral("isChrome"), browser == QLatin1String("Chrome")},
        {QStringLiteral("isFirefox"), browser == QLatin1String("Firefox")},
        {QStringLiteral("isSafari"), browser == QLatin1String("Safari")},
        {QStringLiteral("isEdge"), browser == QLatin1String("Edge")},
        {QStringLiteral("isOpera"), browser == QLatin1String("Opera")},
        {QStringLiteral("isAndroid"), android},
        {QStringLiteral("isiPhone"), iphone},
        {QStringLiteral("isiPad"), ipad},
        {QStringLiteral("isWindows"), windows},
        {QStringLiteral("isMac"), mac},
        {QStringLiteral("isLinux"), onLinux},
        {QStringLiteral("isMobile"), mobile},
        {QStringLiteral("isDesktop"), desktop},
        {QStringLiteral("isTablet"), tablet},
        {QStringLiteral("isSmartTV"), smartTv},
        {QStringLiteral("isBot"), bot},
    };
}

} // namespace standin::useragent
