/*
 * Fetches the banner list of one placement and decides which web page a banner may open.
 * loadBanners looks in ModuleManager's shared cache first, then requests the address from
 * bannerFeedAddress, parses the answer and stores it under account and code. A failure on that
 * path ends in an empty list and leaves the cache alone, so the next call asks again. The entries
 * stay raw JSON until BannerRecord::fromJson reads them.
 */
#include "shell/banner/banner_feed.h"

#include "core/app_context.h"
#include "core/module/module_manager.h"
#include "core/settings/setting_controller.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcBanner, "stravon.shell.banner", QtInfoMsg)

namespace shell {

namespace {

// The feed is small; a hung or endless answer ends as "no banners" instead of a progress bar
// that never goes.
constexpr int kFeedTimeoutMs = 30'000;
constexpr qint64 kFeedBodyLimit = 4 * 1024 * 1024;

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

int defaultPort(const QString &scheme)
{
    return scheme == u"https" ? 443 : 80;
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    // A port left out counts as the scheme's own: https without a port equals https on 443, but
    // not on 8443.
    const QString scheme = a.scheme().toLower();
    return scheme == b.scheme().toLower() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort(scheme)) == b.port(defaultPort(scheme));
}

QString textField(const QJsonObject &object, QLatin1StringView key, const QString &fallback)
{
    const QJsonValue value = object.value(key);
    // A number, boolean or null takes the fallback, so a selfServer of true reads as "no"; an
    // empty text is kept.
    return value.isString() ? value.toString() : fallback;
}

// The feed is a foreign host: no session, no cookies, nothing of the request layer.
QNetworkAccessManager &feedNetwork()
{
    // The manager belongs to the application object and goes with it; the QPointer then reads null
    // and a new one is made.
    static QPointer<QNetworkAccessManager> network;
    if (!network) {
        network = new QNetworkAccessManager(QCoreApplication::instance());
        network->setCookieJar(nullptr);
    }
    return *network;
}

} // namespace

BannerRecord BannerRecord::fromJson(const QJsonValue &value)
{
    BannerRecord record;
    const QJsonObject object = value.toObject();
    record.type = textField(object, QLatin1StringView("type"), record.type);
    record.image = textField(object, QLatin1StringView("image"), {});
    record.title = textField(object, QLatin1StringView("title"), {});
    record.videourl = textField(object, QLatin1StringView("videourl"), {});
    record.buttonText = textField(object, QLatin1StringView("buttonText"), {});
    record.html = textField(object, QLatin1StringView("html"), {});
    record.url = textField(object, QLatin1StringView("url"), {});
    record.selfServer = textField(object, QLatin1StringView("selfServer"), record.selfServer);
    return record;
}

std::optional<QJsonArray> parseBannerFeed(const QByteArray &body)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // An empty array passes as a valid answer, which keeps it distinct from nullopt.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    return document.array();
}

QUrl bannerFeedAddress(const QString &feedUrl, const QString &account, const QString &code)
{
    QUrl url(feedUrl.trimmed());
    if (!isWebAddress(url))
        return {};
    QUrlQuery query(url);
    // Encoded beforehand, because QUrlQuery leaves a plus sign as it is and a server may read that
    // as a space: "a+b" goes out as "a%2Bb".
    query.addQueryItem(QStringLiteral("account"),
                       QString::fromLatin1(QUrl::toPercentEncoding(account)));
    query.addQueryItem(QStringLiteral("code"), QString::fromLatin1(QUrl::toPercentEncoding(code)));
    url.setQuery(query);
    return url;
}

QString bannerCacheKey(const QString &account, const QString &code)
{
    return account + u'-' + code;
}

BannerWebTarget bannerWebTarget(const BannerRecord &record, const QUrl &serverOrigin)
{
    if (record.selfServer != u"ok")
        return BannerWebTarget::remote;
    const QUrl page(record.url.trimmed());
    // Both are checked first, since two addresses without scheme and host would compare as the
    // same origin.
    if (!isWebAddress(page) || !isWebAddress(serverOrigin) || !sameOrigin(page, serverOrigin))
        return BannerWebTarget::remote;
    return BannerWebTarget::signedIn;
}

QUrl bannerServerOrigin()
{
    return QUrl(core::AppContext::instance().serverUrl);
}

QCoro::Task<QJsonArray> loadBanners(QString code)
{
    const QString feedUrl = core::SettingController::configuredBannerFeedUrl();
    if (feedUrl.trimmed().isEmpty())
        co_return QJsonArray();
    // Read once, before the wait, so the answer is stored under the account it was asked for even
    // if the account changes meanwhile.
    const QString account = core::AppContext::instance().wsTenantId;
    const QString key = bannerCacheKey(account, code);
    {
        const auto &items = core::ModuleManager::bannerItems();
        const auto cached = items.constFind(key);
        if (cached != items.constEnd() && !cached->isExpired(core::ModuleManager::bannerNow()))
            co_return cached->items;
    }

    const QUrl address = bannerFeedAddress(feedUrl, account, code);
    if (!address.isValid()) {
        qCWarning(lcBanner) << "Banner feed address is not an http(s) address; no banners";
        co_return QJsonArray();
    }
    QNetworkRequest request(address);
    // This limits silence, not the total time; an answer that keeps trickling in is ended by the
    // size limit below.
    request.setTransferTimeout(kFeedTimeoutMs);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    QNetworkReply *reply = feedNetwork().get(request);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received) {
        // Aborting sets an error on the reply and finishes it, so an oversized body takes the
        // failure branch below.
        if (received > kFeedBodyLimit)
            reply->abort();
    });
    co_await qCoro(reply).waitForFinished();
    // Deletion waits for the event loop and nothing below suspends, so the reply can still be
    // read.
    reply->deleteLater();

    // Without an HTTP status this is 0, which the range check rejects.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        qCInfo(lcBanner).noquote() << "Banner feed failed:" << status << reply->error();
        co_return QJsonArray();
    }
    const std::optional<QJsonArray> banners = parseBannerFeed(reply->readAll());
    if (!banners) {
        qCInfo(lcBanner) << "Banner feed answered something other than a list; nothing kept";
        co_return QJsonArray();
    }
    // An empty list is stored too, so an account without banners is not asked for again while the
    // entry is fresh.
    core::ModuleManager::bannerItems().insert(
        key, core::BannerCache{*banners, core::ModuleManager::bannerNow()});
    qCDebug(lcBanner) << "Banners loaded:" << banners->size();
    co_return *banners;
}

} // namespace shell
