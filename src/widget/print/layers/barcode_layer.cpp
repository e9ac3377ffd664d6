/*
 * Draws a layer's text as a barcode, leaving the encoding to a library loaded at run time. `paint`
 * fills the placeholders, then has `m_raster` draw through `paintBars`, which scales the encoder's
 * bars into the box or shows why the text was refused. `encoded` keeps the last result, shared by
 * `paintBars` and `rejection`, so asking for the error does not encode again. The kind is saved by
 * name and the colours as numbers.
 */
#include "core/app/plugin_library.h"
#include "core/i18n/lang.h"
#include "widget/print/barcode_entry.h"
#include "widget/print/tasarim_layers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <array>

namespace widget {

namespace {

// The margin around the bars, pixels at 96 dpi, and the gap between bars and text.
constexpr double kBarcodeMarginPx = 4;
constexpr double kBarcodeTextGapPx = 5;
constexpr QRgb kBarcodeErrorColor = 0xFFD32F2F;

// The order must follow the enumerators of `BarcodeKind`, since a kind's number is its index here.
// The names are also what saved designs hold, so changing one makes older designs fall back to
// Code 128.
const std::array<QString, kBarcodeKindCount> &barcodeKindNames()
{
    static const std::array<QString, kBarcodeKindCount> names{
        QStringLiteral("code128"), QStringLiteral("code39"), QStringLiteral("ean13"),
        QStringLiteral("ean8"),    QStringLiteral("upca"),   QStringLiteral("itf")};
    return names;
}

// The library is looked up on the first call and the outcome kept, failure included: later calls
// hand out the same message without trying again.
const BarcodeEntry *barcodeLibrary(QString *error)
{
    // Declared before `entry`, whose initialiser writes the message into it.
    static QString loadError;
    static const BarcodeEntry *const entry =
        core::pluginTable<BarcodeEntry>(kBarcodeLibrary, &loadError);
    if (!entry && error)
        *error = loadError;
    return entry;
}

} // namespace

QString barcodeKindName(BarcodeKind kind)
{
    return barcodeKindNames().at(size_t(kind));
}

// The match is exact, so "EAN13" is not found while "ean13" is.
std::optional<BarcodeKind> barcodeKindFromName(const QString &name)
{
    const auto &names = barcodeKindNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names.at(i) == name)
            return BarcodeKind(i);
    }
    return std::nullopt;
}

// Fails either because the library did not load or because it refused the text; `error`, which may
// be null, gets the message of whichever it was.
std::optional<BarcodeDrawing> encodeBarcode(BarcodeKind kind, const QString &text, QString *error)
{
    QString failure;
    const BarcodeEntry *entry = barcodeLibrary(&failure);
    BarcodeDrawing drawing;
    if (entry && entry->encode(int(kind), text.toUtf8(), &drawing.bars, &drawing.size,
                               &drawing.text, &failure))
        return drawing;
    if (error)
        *error = failure;
    return std::nullopt;
}

std::unique_ptr<BarcodeLayer> BarcodeLayer::defaults(const QString &id)
{
    auto layer = std::make_unique<BarcodeLayer>();
    layer->place(id, QStringLiteral("Barkod"), 10, 50, 60, 18);
    return layer;
}

std::unique_ptr<BarcodeLayer> BarcodeLayer::fromJson(const TasarimJsonReader &json)
{
    auto layer = std::make_unique<BarcodeLayer>();
    layer->readCommon(json, QStringLiteral("Barkod"));
    const TasarimJsonReader data =
        json.child(json.object(QStringLiteral("data")), QStringLiteral("data"));
    layer->data = data.text(QStringLiteral("data"), QString());
    layer->parameters = data.textMap(QStringLiteral("parameters"));
    // A missing or unknown kind reads as Code 128 rather than failing the whole layer.
    layer->barcodeType = barcodeKindFromName(data.text(QStringLiteral("barcodeType"), QString()))
                             .value_or(BarcodeKind::Code128);
    layer->foregroundValue = data.color(QStringLiteral("foregroundValue"), 0xFF000000);
    layer->backgroundValue = data.color(QStringLiteral("backgroundValue"), 0xFFFFFFFF);
    layer->drawText = data.boolean(QStringLiteral("drawText"), true);
    return layer;
}

core::OrderedJsonObject BarcodeLayer::dataToJson() const
{
    core::OrderedJsonObject json;
    json.insert(QStringLiteral("data"), data);
    json.insert(QStringLiteral("parameters"), tasarimParametersJson(parameters));
    json.insert(QStringLiteral("barcodeType"), barcodeKindName(barcodeType));
    // Written as an unsigned number: opaque black, 0xFF000000, is stored as 4278190080 and not as
    // a negative value.
    json.insert(QStringLiteral("foregroundValue"), qint64(quint32(foregroundValue)));
    json.insert(QStringLiteral("backgroundValue"), qint64(quint32(backgroundValue)));
    json.insert(QStringLiteral("drawText"), drawText);
    return json;
}

QString BarcodeLayer::resolve() const
{
    return fillPlaceholders(data, parameters);
}

// `data` keeps its placeholders; the caches need no clearing, because they compare the resolved
// text.
void BarcodeLayer::applyRuntimeParameters(const TasarimParameters &values)
{
    parameters = mergedTasarimParameters(parameters, values);
}

LayerPtr BarcodeLayer::clone(const std::optional<QString> &newId) const
{
    auto copy = std::make_unique<BarcodeLayer>(*this);
    // The copy starts with empty caches and encodes and draws for itself.
    copy->m_cache = {};
    copy->m_raster.clear();
    if (newId)
        copy->id = *newId;
    return copy;
}

// The returned reference points into the one-entry cache and changes with the next call for
// another text or kind. A refusal is cached too: `done` tells it from a cache not yet filled.
const BarcodeLayer::Encoded &BarcodeLayer::encoded(const QString &text) const
{
    if (m_cache.done && m_cache.kind == barcodeType && m_cache.text == text)
        return m_cache;
    m_cache = {};
    m_cache.done = true;
    m_cache.kind = barcodeType;
    m_cache.text = text;
    m_cache.drawing = encodeBarcode(barcodeType, text, &m_cache.error);
    return m_cache;
}

QString BarcodeLayer::rejection() const
{
    const QString text = resolve();
    // Blank text is not an error; `paint` shows the empty box for it.
    if (text.trimmed().isEmpty())
        return {};
    const Encoded &code = encoded(text);
    if (code.drawing)
        return {};
    return core::Lang::txt(QStringLiteral("barkod_gecersiz")) + QStringLiteral(": ") + code.error;
}

void BarcodeLayer::paint(QPainter &painter, QSizeF box, double pxPerMm) const
{
    const QString text = resolve();
    if (text.trimmed().isEmpty()) {
        paintTasarimEmptyBox(painter, box, QStringLiteral("barkod_bos"));
        return;
    }
    // Any new property that changes the drawing must join this key, or two different drawings
    // would share one.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(text)
                            .arg(int(barcodeType))
                            .arg(foregroundValue)
                            .arg(backgroundValue)
                            .arg(drawText)
                            .arg(pxPerMm);
    m_raster.paint(painter, box, key,
                   [&](QPainter &target) { paintBars(target, box, pxPerMm, text); });
}

void BarcodeLayer::paintBars(QPainter &painter, QSizeF box, double pxPerMm,
                             const QString &text) const
{
    const QRectF whole(QPointF(0, 0), box);
    painter.fillRect(whole, argbColor(backgroundValue));
    // The margin is given at 96 dpi, so at twice that scale its 4 px become 8.
    const double margin = kBarcodeMarginPx * pxPerMm / kPxPerMmAt96Dpi;
    const QRectF area = whole.adjusted(margin, margin, -margin, -margin);
    // In a box no larger than its margins just the background is painted.
    if (area.width() <= 0 || area.height() <= 0)
        return;
    const Encoded &code = encoded(text);
    painter.save();
    if (!code.drawing) {
        QFont font = painter.font();
        font.setPointSizeF(10);
        painter.setFont(font);
        painter.setPen(QColor::fromRgba(kBarcodeErrorColor));
        // `rejection` resolves the same text and so finds the same cache entry, which leaves
        // `code` valid.
        const QString message = rejection();
        const QString shown =
            QFontMetricsF(font, painter.device()).elidedText(message, Qt::ElideRight, area.width());
        painter.drawText(area, Qt::AlignCenter, shown);
        painter.restore();
        return;
    }
    const BarcodeDrawing &drawing = *code.drawing;
    QRectF bars = area;
    QFont font = painter.font();
    if (drawText && !drawing.text.isEmpty()) {
        const double textHeight = QFontMetricsF(font, painter.device()).height();
        // Example: with 60 px of height and a 15 px text line, 60 - 15 - 5 leaves 40 px for the
        // bars.
        bars.setBottom(area.bottom() - textHeight - kBarcodeTextGapPx);
    }
    // The text may leave no height for bars, and a drawing without extent would divide by zero
    // below.
    if (bars.height() > 0 && drawing.size.width() > 0 && drawing.size.height() > 0) {
        // Width and height scale independently, so the bars fill the area whatever its
        // proportions. Example: a drawing 100 wide in 300 px gives `sx` 3, and a bar at 10 of
        // width 2 lands at 30 with width 6.
        const double sx = bars.width() / drawing.size.width();
        const double sy = bars.height() / drawing.size.height();
        const QColor ink = argbColor(foregroundValue);
        for (const QRectF &bar : drawing.bars)
            painter.fillRect(QRectF(bars.left() + bar.x() * sx, bars.top() + bar.y() * sy,
                                    bar.width() * sx, bar.height() * sy),
                             ink);
    }
    if (drawText && !drawing.text.isEmpty()) {
        painter.setPen(argbColor(foregroundValue));
        const QRectF textBox(area.left(), bars.bottom() + kBarcodeTextGapPx, area.width(),
                             area.bottom() - bars.bottom() - kBarcodeTextGapPx);
        // The text is the one the encoder returned, not the resolved input.
        painter.drawText(textBox, Qt::AlignHCenter | Qt::AlignTop, drawing.text);
    }
    painter.restore();
}

} // namespace widget
