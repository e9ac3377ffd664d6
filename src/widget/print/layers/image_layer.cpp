/*
 * Loads, crops, filters and draws the picture of a layer, which comes from a web address or from
 * base64 data inside the design. `paint` asks `resolveSource` for the picture, which starts a
 * download or decodes the data and keeps the result until the source string changes. A downloaded
 * picture arrives later, and `TasarimImageSource` announces success and failure alike with
 * `loaded`. A ready picture is drawn by `paintPicture` through `m_raster`, with the
 * colour-filtered version cached separately because filtering visits every pixel.
 */
#include "core/i18n/lang.h"
#include "widget/print/tasarim_layers.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace widget {

namespace {

constexpr QRgb kImageEmptyFill = 0xFFEEEEEE;
constexpr QRgb kImageInvalidFill = 0xFFFFE0E0;
constexpr QRgb kImageInvalidIcon = 0xFFFF5252;
constexpr int kImageEmptyIconPx = 40;
// A source string starts with one of these two prefixes; `resolveSource` yields no picture for a
// text with neither, and the layer then shows as invalid.
const QLatin1String kImageUrlPrefix("url:");
const QLatin1String kImageDataPrefix("data:base64,");

// Pictures from web addresses come through an access of their own: none of the account's
// headers or cookies go with them.
QNetworkAccessManager &imageLayerNetwork()
{
    // Created on first use and never deleted, so it is not torn down among the static objects
    // after the application has gone.
    static QNetworkAccessManager *const network = new QNetworkAccessManager;
    return *network;
}

// Returns at once. The outcome reaches `source` later through `setBytes` or `setFailed`, except
// for an unusable address, which fails before this returns.
void loadImageUrl(const std::shared_ptr<TasarimImageSource> &source, const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        source->setFailed();
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(kImageUrlTimeoutMs);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // Redirects stay on http and https.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = imageLayerNetwork().get(request);
    // The transfer time-out counts silence only; a trickling answer ends at the same limit.
    QTimer::singleShot(kImageUrlTimeoutMs, reply, [reply] { reply->abort(); });
    // A weak pointer, so that a running download does not keep alive a picture no layer holds any
    // more; its answer is then dropped.
    std::weak_ptr<TasarimImageSource> weak = source;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply](qint64 received, qint64 total) {
                         // `total` is -1 when the server names no length, so the bytes received
                         // have to be checked as well.
                         if (received > kImageUrlMaxBytes || total > kImageUrlMaxBytes)
                             reply->abort();
                     });
    // `abort` also ends in `finished`, with an error set, so the time limit and the size limit
    // both arrive here and mark the picture failed.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, weak] {
        reply->deleteLater();
        const std::shared_ptr<TasarimImageSource> target = weak.lock();
        if (!target)
            return;
        // An answer without a status reads as 0 and so counts as failed.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            target->setFailed();
            return;
        }
        // Reading one byte past the limit tells a body of exactly the limit, which is accepted,
        // from a longer one.
        const QByteArray body = reply->read(kImageUrlMaxBytes + 1);
        if (body.size() > kImageUrlMaxBytes)
            target->setFailed();
        else
            target->setBytes(body);
    });
}

// `invalid` means that a source is set but gives no picture. Its icon shrinks with the box (25 px
// in a box of 25 by 60), while the icon of an empty layer keeps its 40 px.
void paintImagePlaceholder(QPainter &painter, const QRectF &box, bool invalid)
{
    painter.fillRect(box, QColor::fromRgba(invalid ? kImageInvalidFill : kImageEmptyFill));
    if (invalid)
        style::paintIcon(painter, box, Icons::brokenImage, QColor::fromRgba(kImageInvalidIcon),
                         int(std::min({box.width(), box.height(), 40.0})));
    else
        style::paintIcon(painter, box, {0xe3f4}, QColor(0, 0, 0, 97), kImageEmptyIconPx);
}

} // namespace

// Decodes before returning, so the state is Ready or Failed afterwards.
void TasarimImageSource::setBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    // The limit below is counted in megabytes and is a static setting of `QImageReader`, not one
    // of this reader alone. At 4 bytes a pixel, 64 megapixels fill 256.
    QImageReader reader(&buffer);
    // A picture of more than 64 megapixels is not decoded.
    reader.setAllocationLimit(256);
    QImage image = reader.read();
    if (image.isNull()) {
        setFailed();
        return;
    }
    m_image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Picture and state are set before the signal, so that a receiver that repaints at once sees
    // them.
    m_state = State::Ready;
    emit loaded();
}

void TasarimImageSource::setFailed()
{
    m_image = {};
    m_state = State::Failed;
    emit loaded();
}

// Gives the rectangle the uncropped picture area must take so that the part left by the crop fills
// the box. The crops are fractions of that area. Example: a box of 100 by 50 with 0.25 cropped
// left and right gives a frame 200 wide starting at -50, whose middle half covers the box.
QRectF imageCropFrame(QSizeF box, double left, double top, double right, double bottom)
{
    // Crops that add up to 1 or more would divide by zero or turn the frame over; the lower bound
    // stops at a thousandth. The upper bound keeps the frame from getting smaller than the box.
    const double w = std::clamp(1 - left - right, 0.001, 1.0);
    const double h = std::clamp(1 - top - bottom, 0.001, 1.0);
    const QSizeF frame(box.width() / w, box.height() / h);
    return {QPointF(-left * frame.width(), -top * frame.height()), frame};
}

// The result is centred on the frame and may reach beyond it, so the caller has to clip. Example:
// a picture of 200 by 100 in a frame of 100 by 100 gives 100 by 50 for Contain and 200 by 100 for
// Cover.
QRectF imageFitRect(QSizeF image, const QRectF &frame, ImageFit fit)
{
    // Empty sizes would divide by zero in the scales below.
    if (image.isEmpty() || frame.isEmpty())
        return frame;
    const double sx = frame.width() / image.width();
    const double sy = frame.height() / image.height();
    QSizeF size;
    switch (fit) {
    case ImageFit::Fill:
        size = frame.size();
        break;
    case ImageFit::Contain:
        size = image * std::min(sx, sy);
        break;
    case ImageFit::Cover:
        size = image * std::max(sx, sy);
        break;
    case ImageFit::FitWidth:
        size = image * sx;
        break;
    case ImageFit::FitHeight:
        size = image * sy;
        break;
    // One picture pixel per painter unit, whatever the size of the frame.
    case ImageFit::None:
        size = image;
        break;
    // Like Contain, but the 1.0 keeps a small picture from being enlarged.
    case ImageFit::ScaleDown:
        size = image * std::min({sx, sy, 1.0});
        break;
    }
    return {frame.center() - QPointF(size.width() / 2, size.height() / 2), size};
}

// Mixes each channel with the others by the saturation, then adds the brightness. At saturation 1
// the matrix changes nothing; at 0 its three rows are equal and give grey. Example: pure red at
// saturation 0 becomes 0.213 * 255, about 54 in each channel, and brightness 0.2 adds 51 for 105.
QImage imageColorFiltered(const QImage &image, double brightness, double saturation, bool grayscale)
{
    const double s = grayscale ? 0 : saturation;
    // With nothing to change the picture is returned as it is, without a pass over its pixels.
    if (brightness == 0 && s == 1)
        return image;
    const double b = brightness * 255;
    const double m[3][3] = {
        {0.213 + 0.787 * s, 0.715 - 0.715 * s, 0.072 - 0.072 * s},
        {0.213 - 0.213 * s, 0.715 + 0.285 * s, 0.072 - 0.072 * s},
        {0.213 - 0.213 * s, 0.715 - 0.715 * s, 0.072 + 0.928 * s},
    };
    // The matrix works on unpremultiplied channels.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = row[x];
            const double c[3] = {double(qRed(p)), double(qGreen(p)), double(qBlue(p))};
            int channel[3];
            for (int i = 0; i < 3; ++i) {
                const double v = m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2] + b;
                // Clamped before rounding, since brightness and high saturation push values
                // outside 0 to 255.
                channel[i] = int(std::lround(std::clamp(v, 0.0, 255.0)));
            }
            row[x] = qRgba(channel[0], channel[1], channel[2], qAlpha(p));
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

std::unique_ptr<ImageLayer> ImageLayer::defaults(const QString &id)
{
    auto layer = std::make_unique<ImageLayer>();
    layer->place(id, QStringLiteral("Görsel"), 10, 30, 40, 40);
    return layer;
}

std::unique_ptr<ImageLayer> ImageLayer::fromJson(const TasarimJsonReader &json)
{
    auto layer = std::make_unique<ImageLayer>();
    layer->readCommon(json, QStringLiteral("Görsel"));
    const TasarimJsonReader data =
        json.child(json.object(QStringLiteral("data")), QStringLiteral("data"));
    layer->imageSource = data.optionalText(QStringLiteral("imageSource"));
    // The fit is saved as the enumerator's number, so reordering `ImageFit` would change the look
    // of saved designs.
    layer->fit = ImageFit(data.index(QStringLiteral("fit"), 1, kImageFitCount));
    layer->borderRadius = data.number(QStringLiteral("borderRadius"), 0);
    layer->cropLeft = data.number(QStringLiteral("cropLeft"), 0);
    layer->cropTop = data.number(QStringLiteral("cropTop"), 0);
    layer->cropRight = data.number(QStringLiteral("cropRight"), 0);
    layer->cropBottom = data.number(QStringLiteral("cropBottom"), 0);
    layer->brightness = data.number(QStringLiteral("brightness"), 0);
    layer->saturation = data.number(QStringLiteral("saturation"), 1);
    layer->grayscale = data.boolean(QStringLiteral("grayscale"), false);
    layer->flipH = data.boolean(QStringLiteral("flipH"), false);
    layer->flipV = data.boolean(QStringLiteral("flipV"), false);
    return layer;
}

// Returns the file as a source string that `resolveSource` can read back. The bytes are not
// checked to be a picture here; that shows when they are decoded. `error` must not be null, as
// failures write to it directly.
std::optional<QString> ImageLayer::sourceFromFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = core::Lang::txt(QStringLiteral("dosya_secilemedi")) + QStringLiteral(": ") +
                 file.errorString();
        return std::nullopt;
    }
    // The design keeps the file whole, and the editor keeps copies of the design: a large
    // picture is refused rather than embedded.
    if (file.size() > kImageFileMaxBytes) {
        *error = core::Lang::txt(QStringLiteral("gorsel_dosyasi_cok_buyuk"))
                     .arg(kImageFileMaxBytes / (1024 * 1024));
        return std::nullopt;
    }
    // The size is checked again on what was really read, because the file may have grown since or
    // may not report its true length.
    const QByteArray bytes = file.read(kImageFileMaxBytes + 1);
    if (bytes.size() > kImageFileMaxBytes) {
        *error = core::Lang::txt(QStringLiteral("gorsel_dosyasi_cok_buyuk"))
                     .arg(kImageFileMaxBytes / (1024 * 1024));
        return std::nullopt;
    }
    return QString(kImageDataPrefix) + QString::fromLatin1(bytes.toBase64());
}

core::OrderedJsonObject ImageLayer::dataToJson() const
{
    core::OrderedJsonObject data;
    data.insert(QStringLiteral("imageSource"),
                imageSource ? QJsonValue(*imageSource) : QJsonValue(QJsonValue::Null));
    data.insert(QStringLiteral("fit"), int(fit));
    data.insert(QStringLiteral("borderRadius"), borderRadius);
    data.insert(QStringLiteral("cropLeft"), cropLeft);
    data.insert(QStringLiteral("cropTop"), cropTop);
    data.insert(QStringLiteral("cropRight"), cropRight);
    data.insert(QStringLiteral("cropBottom"), cropBottom);
    data.insert(QStringLiteral("brightness"), brightness);
    data.insert(QStringLiteral("saturation"), saturation);
    data.insert(QStringLiteral("grayscale"), grayscale);
    data.insert(QStringLiteral("flipH"), flipH);
    data.insert(QStringLiteral("flipV"), flipV);
    return data;
}

LayerPtr ImageLayer::clone(const std::optional<QString> &newId) const
{
    auto copy = std::make_unique<ImageLayer>(*this);
    // A copy resolves its own picture.
    copy->m_cachedSource.clear();
    copy->m_cachedPicture.reset();
    // `m_filteredFrom` is an address inside the old picture, so it is dropped together with the
    // filtered image made from it.
    copy->m_filtered = {};
    copy->m_filteredFrom = nullptr;
    copy->m_raster.clear();
    if (newId)
        copy->id = *newId;
    return copy;
}

// Returns null for no source, an unknown prefix or broken base64. Otherwise the picture may still
// be loading or have failed, so callers must look at its state.
std::shared_ptr<TasarimImageSource> ImageLayer::resolveSource() const
{
    if (!imageSource || imageSource->isEmpty()) {
        m_cachedSource.clear();
        m_cachedPicture.reset();
        return nullptr;
    }
    // A failed download stays cached as well, so repainting does not fetch it again until the
    // source changes.
    if (m_cachedPicture && m_cachedSource == *imageSource)
        return m_cachedPicture;
    std::shared_ptr<TasarimImageSource> picture;
    if (imageSource->startsWith(kImageUrlPrefix)) {
        // The picture is handed out while still loading; the download fills this same object
        // later.
        picture = std::make_shared<TasarimImageSource>();
        loadImageUrl(picture, imageSource->mid(kImageUrlPrefix.size()));
    } else if (imageSource->startsWith(kImageDataPrefix)) {
        // Strict decoding: a stray character gives no result at all instead of a damaged picture,
        // and `picture` stays null.
        const auto decoded = QByteArray::fromBase64Encoding(
            QStringView(*imageSource).mid(kImageDataPrefix.size()).toLatin1(),
            QByteArray::AbortOnBase64DecodingErrors);
        if (decoded) {
            picture = std::make_shared<TasarimImageSource>();
            picture->setBytes(*decoded);
        }
    }
    m_cachedSource = *imageSource;
    m_cachedPicture = picture;
    return picture;
}

void ImageLayer::paint(QPainter &painter, QSizeF box, double pxPerMm) const
{
    const QRectF area(QPointF(0, 0), box);
    // The radius is given in pixels at 96 dpi, so 8 becomes 16 at twice that scale.
    const double radius = borderRadius * pxPerMm / kPxPerMmAt96Dpi;
    // Everything of the layer lies inside its box with the corners rounded.
    const auto clipped = [&](QPainter &target, const std::function<void()> &draw) {
        target.save();
        if (radius > 0) {
            QPainterPath clip;
            clip.addRoundedRect(area, radius, radius);
            target.setClipPath(clip, Qt::IntersectClip);
        } else {
            target.setClipRect(area, Qt::IntersectClip);
        }
        draw();
        target.restore();
    };
    const std::shared_ptr<TasarimImageSource> picture = resolveSource();
    const bool hasSource = imageSource && !imageSource->isEmpty();
    // Both cases draw a placeholder; `hasSource` picks between the empty and the invalid one.
    if (!picture || picture->state() == TasarimImageSource::State::Failed) {
        clipped(painter, [&] { paintImagePlaceholder(painter, area, hasSource); });
        return;
    }
    // While a picture loads the box stays empty; it is drawn when it arrives.
    if (picture->state() == TasarimImageSource::State::Loading)
        return;
    const QImage &source = picture->image();
    // `cacheKey` stands for the pixels of the picture, and `radius` already carries the scale. A
    // new property that changes the look must be added here, or the key would not change with it.
    const QString key = QStringLiteral("%1|%2|%3,%4,%5,%6|%7,%8,%9")
                            .arg(source.cacheKey())
                            .arg(int(fit))
                            .arg(cropLeft)
                            .arg(cropTop)
                            .arg(cropRight)
                            .arg(cropBottom)
                            .arg(brightness)
                            .arg(saturation)
                            .arg(radius) +
                        QStringLiteral("|%1%2%3").arg(grayscale).arg(flipH).arg(flipV);
    m_raster.paint(painter, box, key, [&](QPainter &target) {
        clipped(target, [&] { paintPicture(target, box, source); });
    });
}

void ImageLayer::paintPicture(QPainter &painter, QSizeF box, const QImage &source) const
{
    const QRectF area(QPointF(0, 0), box);
    // Under greyscale the saturation is noted as 0, so moving it then does not run the filter
    // again.
    const std::array<double, 3> values{brightness, grayscale ? 0.0 : saturation,
                                       grayscale ? 1.0 : 0.0};
    // The address alone would not do, as the same object can come to hold other pixels; `cacheKey`
    // catches that.
    if (m_filteredFrom != &source || m_filteredKey != source.cacheKey() ||
        m_filterValues != values) {
        m_filtered = imageColorFiltered(source, brightness, saturation, grayscale);
        m_filteredFrom = &source;
        m_filteredKey = source.cacheKey();
        m_filterValues = values;
    }
    // First the frame for the crop, then the picture fitted into that frame: the fit works on the
    // uncropped area, and what lies outside the box is cut by the clip set in `paint`.
    const QRectF frame = imageCropFrame(box, cropLeft, cropTop, cropRight, cropBottom);
    const QRectF target = imageFitRect(QSizeF(source.size()), frame, fit);
    painter.save();
    // The crop was worked out beforehand in the picture's own direction, so `cropLeft` still cuts
    // its left side when it is mirrored. Example: in a box 100 wide, x = 10 is moved to -40,
    // mirrored to 40 and moved back to 90.
    if (flipH || flipV) {
        // Mirrored about the box centre.
        painter.translate(area.center());
        painter.scale(flipH ? -1 : 1, flipV ? -1 : 1);
        painter.translate(-area.center());
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_filtered);
    painter.restore();
}

} // namespace widget
