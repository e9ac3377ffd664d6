/*
 * Loads a picture by address, keeps decoded images in a memory cache shared by all instances, and
 * paints the result with a fit and an optional round or rounded clip. Loading starts in the
 * constructor: a memory hit is ready at once, and otherwise a network request ends in finish(),
 * which starts a fade-in or asks the error factory for a substitute. Everything here shares one
 * network manager, created on first use unless one was set before.
 */
#include "widget/display/network_image.h"

#include <QCache>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QVariantAnimation>

Q_LOGGING_CATEGORY(lcImage, "stravon.widget.image")

namespace widget {

namespace {

QPointer<QNetworkAccessManager> &accessSlot()
{
    // The guarded pointer turns null when the manager is destroyed, so access() then creates a new
    // one instead of using a dangling pointer.
    static QPointer<QNetworkAccessManager> manager;
    return manager;
}

QNetworkAccessManager *access()
{
    auto &slot = accessSlot();
    if (!slot) {
        slot = new QNetworkAccessManager(qApp);
        auto *disk = new QNetworkDiskCache(slot);
        disk->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                                QStringLiteral("/images"));
        slot->setCache(disk);
    }
    return slot;
}

QCache<QString, QImage> &memoryCache()
{
    // Costs are counted in bytes, up to 67,108,864. An 800 by 600 image at 4 bytes per pixel costs
    // 1,920,000, so 34 of them fit before the least recently used is dropped.
    static QCache<QString, QImage> cache(64 * 1024 * 1024);
    return cache;
}

// Every fit but Fill centres its result, which may exceed the box. For a 200 by 100 image in a 100
// by 100 box, Contain, FitWidth and ScaleDown give 100 by 50 at (0, 25), while Cover, FitHeight
// and None give 200 by 100 at (-50, 0).
QRectF fitted(const QSizeF &image, const QRectF &box, tmpl::ImageFit fit)
{
    QSizeF size = image;
    switch (fit) {
    case tmpl::ImageFit::Fill:
        return box;
    case tmpl::ImageFit::Contain:
        size = image.scaled(box.size(), Qt::KeepAspectRatio);
        break;
    case tmpl::ImageFit::Cover:
        size = image.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        break;
    case tmpl::ImageFit::FitWidth:
        size = QSizeF(box.width(), image.height() * box.width() / std::max(1.0, image.width()));
        break;
    case tmpl::ImageFit::FitHeight:
        size = QSizeF(image.width() * box.height() / std::max(1.0, image.height()), box.height());
        break;
    case tmpl::ImageFit::ScaleDown:
        if (image.width() > box.width() || image.height() > box.height())
            size = image.scaled(box.size(), Qt::KeepAspectRatio);
        break;
    case tmpl::ImageFit::None:
        break;
    }
    return QRectF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2,
                  size.width(), size.height());
}

} // namespace

// Affects later requests only, so set it before creating images. The manager is not owned here,
// and null makes the next request build the default one again.
void NetworkImage::setNetworkAccess(QNetworkAccessManager *manager)
{
    accessSlot() = manager;
}

void NetworkImage::clearMemoryCache()
{
    memoryCache().clear();
}

NetworkImage::NetworkImage(const QString &address, tmpl::ImageFit fit, QWidget *parent)
    : QWidget(parent)
    , m_address(address)
    , m_fit(fit)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    load();
}

// The factory is consulted only inside finish(), so it has to be in place before the load fails.
void NetworkImage::setErrorWidgetFactory(std::function<QWidget *()> factory)
{
    m_errorFactory = std::move(factory);
}

void NetworkImage::setCircular(bool circular)
{
    m_circular = circular;
    update();
}

void NetworkImage::setCornerRadius(qreal radius)
{
    m_cornerRadius = std::max<qreal>(0, radius);
    update();
}

// A circle spans the whole widget whatever the area, and takes precedence over a corner radius.
QPainterPath NetworkImage::outline(const QRectF &area) const
{
    QPainterPath path;
    if (m_circular)
        path.addEllipse(QRectF(rect()));
    else if (m_cornerRadius > 0)
        path.addRoundedRect(area, m_cornerRadius, m_cornerRadius);
    else
        path.addRect(area);
    return path;
}

void NetworkImage::load()
{
    const QString key = tmpl::Template::imageCacheKey(m_address);
    // A hit starts no fade and emits no stateChanged, as nobody can be connected during
    // construction; callers have to read the state instead. The image is copied out at once
    // because a later insert may evict the cached object.
    if (const QImage *cached = memoryCache().object(key)) {
        m_image = *cached;
        m_state = State::Loaded;
        return;
    }
    const QUrl url(m_address);
    if (!url.isValid() || url.scheme().isEmpty()) {
        // Queued so that the caller can still install an error factory and connect to stateChanged
        // after the constructor returns.
        QMetaObject::invokeMethod(
            this, [this] { finish({}); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    if (!tmpl::Template::imageMayBeCachedOnDisk(m_address))
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    QNetworkReply *reply = access()->get(request);
    // As a child of this widget the reply is destroyed with it, which aborts a download nobody
    // will see.
    reply->setParent(this);
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 got, qint64 total) {
        // An unknown total is reported as -1 and stored as a progress of -1, for which paintEvent
        // draws a fixed arc.
        m_progress = total > 0 ? qreal(got) / total : -1;
        update();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, key] {
        reply->deleteLater();
        QImage image;
        if (reply->error() == QNetworkReply::NoError)
            image.loadFromData(reply->readAll());
        else
            qCInfo(lcImage).noquote() << "[Image] failed:" << key << reply->errorString();
        // The cache owns the new object. Failed or undecodable data is not stored, so the next
        // widget with this address tries again.
        if (!image.isNull())
            memoryCache().insert(key, new QImage(image),
                                 int(std::min<qsizetype>(image.sizeInBytes(), INT_MAX)));
        finish(image);
    });
}

void NetworkImage::finish(const QImage &image)
{
    if (image.isNull()) {
        m_state = State::Failed;
        if (m_errorFactory && !m_errorWidget) {
            m_errorWidget = m_errorFactory();
            // The layout adopts the widget, and this happens before the signal so that listeners
            // already find it in place.
            if (m_errorWidget)
                layout()->addWidget(m_errorWidget);
        }
        emit stateChanged(m_state);
        update();
        return;
    }
    m_image = image;
    m_state = State::Loaded;
    // The animation's first value comes a frame later; a paint before it must not flash the
    // whole picture.
    m_opacity = 0;
    auto *fade = new QVariantAnimation(this);
    fade->setDuration(500);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_opacity = v.toReal();
        update();
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    emit stateChanged(m_state);
}

void NetworkImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    if (m_state == State::Loading) {
        p.setClipPath(outline(box));
        p.fillRect(rect(), QColor(0, 0, 0, 31));
        const int d = std::min({width(), height(), 24});
        const QRectF ring(width() / 2.0 - d / 2.0, height() / 2.0 - d / 2.0, d, d);
        p.setPen(QPen(m_progressColor, 2));
        // Angles are in sixteenths of a degree, starting at twelve o'clock, and the negative span
        // runs clockwise: a progress of 0.25 gives 1440, a quarter turn.
        const int span = m_progress >= 0 ? int(m_progress * 360 * 16) : 270 * 16;
        p.drawArc(ring.adjusted(2, 2, -2, -2), 90 * 16, -span);
        return;
    }
    if (m_state == State::Loaded) {
        const QRectF target = fitted(m_image.size(), box, m_fit);
        // The corners belong to the picture as shown: one narrower than its box is rounded
        // at its own edges, not at the box's.
        p.setClipPath(outline(target.intersected(box)));
        p.setOpacity(m_opacity);
        p.drawImage(target, m_image);
    }
}

} // namespace widget

// Returns the placeholder itself, possibly null, for a blank address; otherwise an image without a
// parent that the caller must place.
QWidget *tmpl::Template::urlImageWidget(QWidget *placeholder, const QString &path,
                                        const UrlImageOptions &options)
{
    const QString address = imageUrl(path, options.thumb);
    if (address.trimmed().isEmpty())
        return placeholder;
    auto *image = new widget::NetworkImage(address, options.fit);
    if (options.width)
        image->setFixedWidth(*options.width);
    if (options.height)
        image->setFixedHeight(*options.height);
    // If the placeholder is deleted elsewhere first, this becomes null and finish() adds nothing.
    QPointer<QWidget> held = placeholder;
    if (placeholder)
        placeholder->hide();
    image->setErrorWidgetFactory([held] {
        if (held)
            held->show();
        return held.data();
    });
    // Ties the hidden placeholder's lifetime to the image, so it is freed even if it never
    // appears.
    if (placeholder)
        placeholder->setParent(image);
    return image;
}
