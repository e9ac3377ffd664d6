/*
 * Builds the address an image is fetched from and decides how that address may be cached. A
 * relative path is put behind the media server's base address, and one starting with "secret/" or
 * "private/" also gets the session token in its query. The cache functions work on the finished
 * address: one takes the token out again, the other keeps protected images off the disk.
 */
#include "core/app_context.h"
#include "template/template.h"

#include <QUrl>
#include <QUrlQuery>

namespace tmpl {

namespace {
const QString kTokenKey = QStringLiteral("token");
}

bool Template::fileIsSecret(const QString &path)
{
    return path.size() >= 7 && path.startsWith(u"secret/");
}

bool Template::fileIsPrivate(const QString &path)
{
    return path.size() >= 8 && path.startsWith(u"private/");
}

QString Template::imageUrl(const QString &path, std::optional<bool> thumb)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return {};
    // An absolute address is never given the server's base or a token. An unset thumb counts as
    // true here, and thumb has no effect on relative paths.
    if (!QUrl(trimmed).isRelative()) {
        if (thumb.value_or(true) && trimmed.contains(u"/storage/"))
            return QString(trimmed).replace(QStringLiteral("/storage/"), QStringLiteral("/thumb/"));
        return trimmed;
    }
    const core::AppContext &context = core::AppContext::instance();
    QString address = context.mediaServerUrl + u'/' + trimmed;
    if (fileIsSecret(trimmed) || fileIsPrivate(trimmed)) {
        // The media server reads the session from the query; nothing else may keep this form.
        const QString token =
            context.currentAccount ? context.currentAccount->sessionToken : QString();
        address += u'?' + kTokenKey + u'=' + token;
    }
    return address;
}

QString Template::imageCacheKey(const QString &address)
{
    QUrl url(address);
    if (!url.hasQuery())
        return address;
    QUrlQuery query(url);
    if (!query.hasQueryItem(kTokenKey))
        return address;
    query.removeAllQueryItems(kTokenKey);
    // A null string removes the query together with its "?", while an empty query would leave the
    // "?" in the key.
    url.setQuery(query.isEmpty() ? QString() : query.query(QUrl::FullyEncoded));
    return url.toString(QUrl::FullyEncoded);
}

bool Template::imageMayBeCachedOnDisk(const QString &address)
{
    const QUrl url(address);
    if (QUrlQuery(url).hasQueryItem(kTokenKey))
        return false;
    // Protected files sit in a "secret/" or "private/" folder; the last segment is the file.
    const QStringList segments = url.path().split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < segments.size(); ++i) {
        if (segments.at(i) == u"secret" || segments.at(i) == u"private")
            return false;
    }
    return true;
}

} // namespace tmpl
