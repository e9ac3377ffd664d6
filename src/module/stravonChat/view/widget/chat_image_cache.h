#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QNetworkAccessManager;

namespace stravonChat {

//! The pictures the chat's painted lists show (partners' avatars, attachment thumbnails),
//! fetched once per address and kept in memory only: protected files never reach the disk.
//! Keyed by the address without its session token.
class ChatImageCache final : public QObject
{
    Q_OBJECT
public:
    static ChatImageCache &instance();

    //! The picture at `address`, or a null image while it loads (the load starts here) or when
    //! it could not be loaded.
    QImage image(const QString &address);
    //! Replaces the network access (tests, benchmarks); null restores the cache's own.
    void setNetworkAccess(QNetworkAccessManager *access);
    void clear();

signals:
    //! A picture arrived; painted lists repaint.
    void loaded(const QString &address);

private:
    using QObject::QObject;
    QNetworkAccessManager *access();

    QHash<QString, QImage> m_images;
    QSet<QString> m_pending;
    QSet<QString> m_failed;
    QPointer<QNetworkAccessManager> m_access;
    QPointer<QNetworkAccessManager> m_own;
};

} // namespace stravonChat
