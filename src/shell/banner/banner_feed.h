#pragma once

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <optional>

namespace shell {

//! One banner of the feed as the carousel reads it. Every field is a text; a missing or
//! non-text value takes the default.
struct BannerRecord
{
    QString type = QStringLiteral("link"); //!< "video", "dialog", "webview"; else a link
    QString image;
    QString title;
    QString videourl;
    QString buttonText;
    QString html;
    QString url;
    QString selfServer = QStringLiteral("no");

    //! The record of one feed entry; an entry that is not an object gives the defaults.
    static BannerRecord fromJson(const QJsonValue &value);
};

//! The banner records of a feed answer: the JSON array itself, or nothing when the body is not
//! a JSON array (an object, text, broken JSON), so that nothing is stored.
std::optional<QJsonArray> parseBannerFeed(const QByteArray &body);

//! The feed request: `feedUrl` with "account" and "code" added to its query (encoded); an
//! invalid address when `feedUrl` is empty or not http(s).
QUrl bannerFeedAddress(const QString &feedUrl, const QString &account, const QString &code);

//! The cache key of an account's banners at a placement: "<account>-<code>".
QString bannerCacheKey(const QString &account, const QString &code);

//! Which web page a "webview" banner opens.
enum class BannerWebTarget {
    signedIn, //!< the signed-in page, which sends the session
    remote,   //!< the remote page: tenant and device only
};

//! A "webview" banner gets the signed-in page only when "selfServer" is exactly "ok" and its
//! address is an http(s) address on `serverOrigin` (same scheme, host and port); everything
//! else, "yes" and a foreign "ok" included, gets the remote page, so a feed entry cannot hand the
//! session to another host.
BannerWebTarget bannerWebTarget(const BannerRecord &record, const QUrl &serverOrigin);

//! The application server's web address, whose origin may receive the session.
QUrl bannerServerOrigin();

//! The banners of the signed-in account at placement `code`: from the program-wide cache while
//! its entry is fresh, else from the feed (a plain GET without the session), whose array answer
//! replaces the entry. No feed address, a failed request, a status outside 2xx or an answer that
//! is not an array give an empty list and store nothing.
QCoro::Task<QJsonArray> loadBanners(QString code);

} // namespace shell
