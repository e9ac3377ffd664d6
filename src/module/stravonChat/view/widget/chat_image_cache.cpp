/*
 * Answers a painter's request for a picture at once: a stored image comes back directly, while a
 * miss starts a download and returns a null image until `loaded` tells the lists to ask again. The
 * pending and failed sets keep repeated paints from sending the same request twice.
 */
#include "module/stravonChat/view/widget/chat_image_cache.h"

#include "module/stravonChat/stravonChat_constants.h"
#include "template/template.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace stravonChat {

namespace {
//! A club's chat shows a few hundred pictures at most; beyond that the oldest are dropped.
constexpr int kMaxImages = 400;
} // namespace

ChatImageCache &ChatImageCache::instance()
{
    // The application object owns the cache and deletes it; the QPointer then reads null instead
    // of dangling.
    static QPointer<ChatImageCache> cache;
    if (!cache)
        cache = new ChatImageCache(QCoreApplication::instance());
    return *cache;
}

QNetworkAccessManager *ChatImageCache::access()
{
    if (m_access)
        return m_access;
    if (!m_own)
        m_own = new QNetworkAccessManager(this);
    return m_own;
}

void ChatImageCache::setNetworkAccess(QNetworkAccessManager *access)
{
    m_access = access;
}

void ChatImageCache::clear()
{
    m_images.clear();
    m_pending.clear();
    m_failed.clear();
}

QImage ChatImageCache::image(const QString &address)
{
    if (address.isEmpty())
        return {};
    const QString key = tmpl::Template::imageCacheKey(address);
    if (const auto found = m_images.constFind(key); found != m_images.constEnd())
        return *found;
    if (m_pending.contains(key) || m_failed.contains(key))
        return {};
    const QUrl url(address);
    // An address that can't be fetched is remembered as failed without a request, and stays so
    // until `clear()`.
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https")) {
        m_failed.insert(key);
        return {};
    }
    m_pending.insert(key);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(60'000);
    QNetworkReply *reply = access()->get(request);
    // With `this` as context, the handler is dropped if the cache is destroyed before the reply
    // finishes.
    connect(reply, &QNetworkReply::finished, this, [this, reply, key, address] {
        reply->deleteLater();
        m_pending.remove(key);
        QImage image;
        if (reply->error() == QNetworkReply::NoError)
            image.loadFromData(reply->readAll());
        if (image.isNull()) {
            qCInfo(lcChat).noquote() << "[Chat] picture not loaded:" << key;
            m_failed.insert(key);
            return;
        }
        if (m_images.size() >= kMaxImages)
            m_images.erase(m_images.begin());
        m_images.insert(key, image);
        // Listeners get the address as it was asked for, not the stripped key.
        emit loaded(address);
    });
    return {};
}

} // namespace stravonChat
