/*
 * Draws a QR code layer and converts it to and from JSON. Painting first fills the placeholders in
 * the stored text; blank text gets the empty box, other text goes through LayerRasterCache, which
 * calls paintCode when it needs a fresh drawing. paintCode takes the module grid from modules(),
 * which encodes through the plugin table and remembers its last result. Both caches are filled
 * from const methods, so painting one layer from two threads at once would race on them.
 */
#include "core/app/plugin_library.h"
#include "core/i18n/lang.h"
#include "widget/print/tasarim_layers.h"
#include "widget/qr/qr_code_entry.h"

#include <QPainter>
#include <algorithm>

namespace widget {

namespace {

// The code keeps this many pixels of the drawing's own space free inside its area.
constexpr double kQrInnerMarginPx = 10;
// Taken off the width and height of a module when gapless is off. It is not scaled with the
// resolution.
constexpr double kQrGapPx = 0.25;
constexpr QRgb kQrEmptyFill = 0xFFFAFAFA;

// The lookup runs once and its result is kept for the life of the process, a null one included, so
// callers have to test the pointer.
const QrCodeEntry *qrLayerCodes()
{
    static const QrCodeEntry *const entry = core::pluginTable<QrCodeEntry>(kQrCodeLibrary);
    return entry;
}

} // namespace

//! The box of an empty code or barcode: a faint grey with the catalogue text in the middle.
void paintTasarimEmptyBox(QPainter &painter, QSizeF box, const QString &key)
{
    const QRectF area(QPointF(0, 0), box);
    painter.fillRect(area, QColor::fromRgba(kQrEmptyFill));
    // The font and pen set here stay on the painter after the return; a caller that goes on
    // drawing has to set its own.
    QFont font = painter.font();
    font.setPointSizeF(10);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0, 138));
    painter.drawText(area, Qt::AlignCenter, core::Lang::txt(key));
}

std::unique_ptr<QrLayer> QrLayer::defaults(const QString &id)
{
    auto layer = std::make_unique<QrLayer>();
    layer->place(id, QStringLiteral("QR"), 10, 10, 30, 30);
    return layer;
}

// The common fields sit at the top level, the QR fields one level down in the "data" object. That
// object has a "data" key of its own, which holds the text to encode.
std::unique_ptr<QrLayer> QrLayer::fromJson(const TasarimJsonReader &json)
{
    auto layer = std::make_unique<QrLayer>();
    layer->readCommon(json, QStringLiteral("QR"));
    const TasarimJsonReader data =
        json.child(json.object(QStringLiteral("data")), QStringLiteral("data"));
    layer->data = data.text(QStringLiteral("data"), QString());
    layer->parameters = data.textMap(QStringLiteral("parameters"));
    layer->foregroundValue = data.color(QStringLiteral("foregroundValue"), 0xFF000000);
    layer->backgroundValue = data.color(QStringLiteral("backgroundValue"), 0xFFFFFFFF);
    layer->errorLevel = data.index(QStringLiteral("errorLevel"), kLevelM, 4);
    layer->gapless = data.boolean(QStringLiteral("gapless"), true);
    layer->padding = data.number(QStringLiteral("padding"), 4);
    return layer;
}

core::OrderedJsonObject QrLayer::dataToJson() const
{
    core::OrderedJsonObject json;
    json.insert(QStringLiteral("data"), data);
    json.insert(QStringLiteral("parameters"), tasarimParametersJson(parameters));
    // Going through quint32 keeps the number positive when the alpha byte is high: 0xFF000000 is
    // written as 4278190080.
    json.insert(QStringLiteral("foregroundValue"), qint64(quint32(foregroundValue)));
    json.insert(QStringLiteral("backgroundValue"), qint64(quint32(backgroundValue)));
    json.insert(QStringLiteral("errorLevel"), errorLevel);
    json.insert(QStringLiteral("gapless"), gapless);
    json.insert(QStringLiteral("padding"), padding);
    return json;
}

QString QrLayer::resolve() const
{
    return fillPlaceholders(data, parameters);
}

// An empty result means there is nothing to report. Blank text counts as such, since paint() has
// its own box for it. The encoding done here stays in the cache for the next paint.
QString QrLayer::rejection() const
{
    const QString text = resolve();
    if (text.trimmed().isEmpty() || modules(text).valid)
        return {};
    return core::Lang::txt(QStringLiteral("qr_cok_uzun"));
}

// No cache has to be cleared: a changed text no longer matches m_cache or the raster key, so both
// are rebuilt at the next paint.
void QrLayer::applyRuntimeParameters(const TasarimParameters &values)
{
    parameters = mergedTasarimParameters(parameters, values);
}

LayerPtr QrLayer::clone(const std::optional<QString> &newId) const
{
    auto copy = std::make_unique<QrLayer>(*this);
    // The copy constructor brings both caches along; the clone drops them and builds its own when
    // first painted.
    copy->m_cache = {};
    copy->m_raster.clear();
    if (newId)
        copy->id = *newId;
    return copy;
}

// The reference points at m_cache, so a later call with another text or level overwrites what it
// shows. Use it before calling again.
const QrLayer::Modules &QrLayer::modules(const QString &text) const
{
    if (m_cache.level == errorLevel && m_cache.text == text)
        return m_cache;
    m_cache = {};
    // Text and level are stored before encoding, so a failed attempt is remembered too and not
    // repeated at each paint.
    m_cache.text = text;
    m_cache.level = errorLevel;
    const QrCodeEntry *entry = qrLayerCodes();
    if (!entry || !entry->encode(text.toUtf8(), errorLevel, &m_cache.width, &m_cache.dark))
        return m_cache;
    m_cache.valid = true;
    // One path for all dark modules, so that no seam shows between neighbours at any scale.
    m_cache.path.setFillRule(Qt::WindingFill);
    for (int y = 0; y < m_cache.width; ++y) {
        // The grid is stored row by row, one byte per module, with bit 0 set for a dark one.
        const char *row = m_cache.dark.constData() + qsizetype(y) * m_cache.width;
        for (int x = 0; x < m_cache.width;) {
            if (!(row[x] & 1)) {
                ++x;
                continue;
            }
            // Neighbouring dark modules in a row become one rectangle: 1 1 0 1 gives a rectangle
            // of width 2 at x 0 and one of width 1 at x 3.
            int end = x;
            while (end < m_cache.width && (row[end] & 1))
                ++end;
            m_cache.path.addRect(x, y, end - x, 1);
            x = end;
        }
    }
    return m_cache;
}

// Keeps one image, for the last key. Only untransformed or merely shifted painting on a
// screen-like device uses it; printers, PDF and scaled or rotated painters get the drawing itself,
// which stays sharp there.
void LayerRasterCache::paint(QPainter &painter, QSizeF box, const QString &key,
                             const std::function<void(QPainter &)> &draw)
{
    QPaintDevice *device = painter.device();
    const int type = device ? device->devType() : 0;
    const bool raster =
        type == QInternal::Image || type == QInternal::Pixmap || type == QInternal::Widget;
    if (!raster || painter.worldTransform().type() > QTransform::TxTranslate) {
        draw(painter);
        return;
    }
    const qreal ratio = device->devicePixelRatioF();
    // The image is sized in device pixels: a box of 100 x 50 at ratio 2 needs 200 x 100.
    const QSize pixels = (box * ratio).toSize();
    if (pixels.isEmpty())
        return;
    const QString fullKey = key + u'|' + QString::number(box.width()) + u'x' +
                            QString::number(box.height()) + u'@' + QString::number(ratio);
    // QString::number keeps six significant digits by default, so the pixel size is compared
    // besides the key.
    if (fullKey != m_key || m_image.size() != pixels) {
        m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        // With the ratio set before the painter opens, draw() works in the same box coordinates as
        // on the real device.
        m_image.setDevicePixelRatio(ratio);
        m_image.fill(Qt::transparent);
        QPainter inner(&m_image);
        // A new painter starts with its own hints, so those of the target are carried over.
        inner.setRenderHints(painter.renderHints());
        draw(inner);
        inner.end();
        m_key = fullKey;
    }
    painter.drawImage(QPointF(0, 0), m_image);
}

void QrLayer::paint(QPainter &painter, QSizeF box, double pxPerMm) const
{
    const QString text = resolve();
    if (text.trimmed().isEmpty()) {
        paintTasarimEmptyBox(painter, box, QStringLiteral("qr_bos"));
        return;
    }
    // The settings paintCode reads belong in this key; one left out would keep showing the old
    // image after a change. The cache adds the box size and pixel ratio itself.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                            .arg(text)
                            .arg(errorLevel)
                            .arg(foregroundValue)
                            .arg(backgroundValue)
                            .arg(gapless)
                            .arg(padding)
                            .arg(pxPerMm);
    m_raster.paint(painter, box, key,
                   [&](QPainter &target) { paintCode(target, box, pxPerMm, text); });
}

void QrLayer::paintCode(QPainter &painter, QSizeF box, double pxPerMm, const QString &text) const
{
    const QRectF area(QPointF(0, 0), box);
    painter.fillRect(area, argbColor(backgroundValue));
    const Modules &code = modules(text);
    // Too long for the level: the background alone.
    if (!code.valid || code.width <= 0)
        return;
    // Padding scales with the resolution, the fixed margin does not: padding 4 gives 14 at 96 dpi
    // and 18 at twice that.
    const double inset = padding * pxPerMm / kPxPerMmAt96Dpi + kQrInnerMarginPx;
    const QRectF inner = area.adjusted(inset, inset, -inset, -inset);
    const double side = std::min(inner.width(), inner.height());
    if (side <= 0)
        return;
    // The code stays square and centred. With an inset of 14, a box of 100 x 60 leaves 72 x 32, so
    // the side is 32 and the square starts at (34, 14).
    const QRectF square(inner.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    painter.save();
    if (gapless) {
        painter.translate(square.topLeft());
        // The path is in module units, one per module, so the painter is scaled to fit code.width
        // of them into the side.
        painter.scale(side / code.width, side / code.width);
        painter.fillPath(code.path, argbColor(foregroundValue));
    } else {
        const double module = side / code.width;
        const QColor dark = argbColor(foregroundValue);
        for (int y = 0; y < code.width; ++y) {
            const char *row = code.dark.constData() + qsizetype(y) * code.width;
            for (int x = 0; x < code.width; ++x) {
                if (row[x] & 1)
                    painter.fillRect(QRectF(square.left() + x * module, square.top() + y * module,
                                            module - kQrGapPx, module - kQrGapPx),
                                     dark);
            }
        }
    }
    painter.restore();
}

} // namespace widget
