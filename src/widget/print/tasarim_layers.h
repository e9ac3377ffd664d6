#pragma once

// The six layer kinds of a print design. Each reads and writes its own "data" object and has
// one painter routine, paint(QPainter &, QSizeF box, double pxPerMm), used by the renderer, the
// editor's canvas and every export alike.

#include "widget/print/tasarim_model.h"

#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextLayout>
#include <array>

namespace widget {

//! How a paragraph is aligned; stored as this index.
enum class TasarimTextAlign { Left, Right, Center, Justify, Start, End };
inline constexpr int kTasarimTextAlignCount = 6;

//! The type style shared by the text and dynamic text layers.
struct TasarimTextStyle
{
    //! Pixels at 96 dpi.
    double fontSize = 14;
    //! Absent: the application's font.
    std::optional<QString> fontFamily;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    qint64 colorValue = 0xFF000000;
    TasarimTextAlign textAlign = TasarimTextAlign::Left;
    //! A multiple of the font size.
    double lineHeight = 1.2;
    //! Pixels at 96 dpi between letters.
    double letterSpacing = 0;

    void read(const TasarimJsonReader &data);
    //! Writes the members from "fontSize" on, in order.
    void write(core::OrderedJsonObject &data) const;
    //! The font drawn at `pxPerMm` on `device`: fontSize × pxPerMm ÷ 3.7795275591 pixels.
    QFont font(double pxPerMm, const QPaintDevice *device) const;
    friend bool operator==(const TasarimTextStyle &, const TasarimTextStyle &) = default;
};

//! Draws `text` in `style` as one paragraph wrapped to the box width, vertically centred,
//! placed at the right for right alignment, centred for center, at the left otherwise; its
//! direction follows the text (Arabic is laid out right to left). `formats` colour runs of it.
void paintTasarimText(QPainter &painter, QSizeF box, double pxPerMm, const TasarimTextStyle &style,
                      const QString &text, const QList<QTextLayout::FormatRange> &formats = {});

//! A layer's last drawing kept as pixels, for repaints on screens and images: a code or a
//! picture is drawn once per content, box and scale and then copied. Drawings that are turned
//! or scaled, and every drawing on a printer or a PDF, take the vector path.
class LayerRasterCache
{
public:
    //! Draws through the cache when the painter allows it, else calls `draw` directly.
    void paint(QPainter &painter, QSizeF box, const QString &key,
               const std::function<void(QPainter &)> &draw);
    void clear() { m_image = {}; }

private:
    QString m_key;
    QImage m_image;
};

//! The box of a code with nothing to encode: faint grey, the catalogue text `key` centred.
void paintTasarimEmptyBox(QPainter &painter, QSizeF box, const QString &key);

//! Fixed text.
class TextLayer : public LayerBase
{
public:
    static std::unique_ptr<TextLayer> defaults(const QString &id);
    static std::unique_ptr<TextLayer> fromJson(const TasarimJsonReader &json);

    QString type() const override { return QStringLiteral("text"); }
    core::OrderedJsonObject dataToJson() const override;
    void paint(QPainter &painter, QSizeF box, double pxPerMm) const override;
    LayerPtr clone(const std::optional<QString> &newId = {}) const override;
    IconData icon() const override { return {0xe262}; }

    QString text = QStringLiteral("Metin");
    TasarimTextStyle style;
};

//! Text with placeholders, filled from its parameters; a placeholder left without a value is
//! drawn in red so that it shows on a preview and a print.
class DynamicTextLayer : public LayerBase
{
public:
    static std::unique_ptr<DynamicTextLayer> defaults(const QString &id);
    static std::unique_ptr<DynamicTextLayer> fromJson(const TasarimJsonReader &json);

    QString type() const override { return QStringLiteral("dynamic_text"); }
    core::OrderedJsonObject dataToJson() const override;
    void paint(QPainter &painter, QSizeF box, double pxPerMm) const override;
    LayerPtr clone(const std::optional<QString> &newId = {}) const override;
    IconData icon() const override { return {0xe86f}; }
    void applyRuntimeParameters(const TasarimParameters &values) override;

    QStringList extractParameterNames() const { return placeholderKeys(templateText); }
    //! The template filled: a key without an entry stays as "{{key}}" (blanks removed), a key
    //! whose value is empty vanishes.
    QString resolve() const;

    QString templateText = QStringLiteral("Sayın {{nameSurname}}");
    TasarimParameters parameters{{QStringLiteral("nameSurname"), QStringLiteral("Ad Soyad")}};
    TasarimTextStyle style;
};

enum class ShapeKind { Rectangle, Ellipse, Line };
inline constexpr int kShapeKindCount = 3;

//! A rectangle with optionally rounded corners, an ellipse or a horizontal line.
class ShapeLayer : public LayerBase
{
public:
    static std::unique_ptr<ShapeLayer> defaults(const QString &id);
    static std::unique_ptr<ShapeLayer> rectangle(const QString &id);
    static std::unique_ptr<ShapeLayer> ellipse(const QString &id);
    static std::unique_ptr<ShapeLayer> line(const QString &id);
    static std::unique_ptr<ShapeLayer> fromJson(const TasarimJsonReader &json);

    QString type() const override { return QStringLiteral("shape"); }
    core::OrderedJsonObject dataToJson() const override;
    void paint(QPainter &painter, QSizeF box, double pxPerMm) const override;
    LayerPtr clone(const std::optional<QString> &newId = {}) const override;
    IconData icon() const override;

    //! The outline of the shape in a box of `box` pixels with a corner radius in pixels.
    QPainterPath outline(QSizeF box, double radiusPx) const;
    //! The dashes of `path`: for each contour, pieces of 6 pixels with gaps of 4, starting again
    //! at each contour's start; the last piece of a contour may be shorter.
    static QList<QPolygonF> dashes(const QPainterPath &path);

    ShapeKind shape = ShapeKind::Rectangle;
    qint64 fillColorValue = 0xFFE0E0E0;
    qint64 strokeColorValue = 0xFF000000;
    //! Pixels at 96 dpi; 0 draws no outline.
    double strokeWidth = 1;
    double cornerRadius = 0;
    //! Never for a line.
    bool filled = true;
    bool dashed = false;
};

//! A QR code of a text with placeholders; a key without a value prints as nothing.
class QrLayer : public LayerBase
{
public:
    //! Error correction levels as the code's own two-bit indicators.
    static constexpr int kLevelL = 1;
    static constexpr int kLevelM = 0;
    static constexpr int kLevelQ = 3;
    static constexpr int kLevelH = 2;

    static std::unique_ptr<QrLayer> defaults(const QString &id);
    static std::unique_ptr<QrLayer> fromJson(const TasarimJsonReader &json);

    QString type() const override { return QStringLiteral("qr"); }
    core::OrderedJsonObject dataToJson() const override;
    void paint(QPainter &painter, QSizeF box, double pxPerMm) const override;
    LayerPtr clone(const std::optional<QString> &newId = {}) const override;
    IconData icon() const override { return {0xef6b}; }
    void applyRuntimeParameters(const TasarimParameters &values) override;

    QStringList extractParameterNames() const { return placeholderKeys(data); }
    //! The content filled; a key without an entry gives the empty text.
    QString resolve() const;
    //! Why the filled content draws no code: "qr_cok_uzun" when it does not fit the level;
    //! empty when it encodes or is empty.
    QString rejection() const;

    QString data = QStringLiteral("https://www.example.com");
    TasarimParameters parameters;
    qint64 foregroundValue = 0xFF000000;
    qint64 backgroundValue = 0xFFFFFFFF;
    int errorLevel = kLevelM;
    bool gapless = true;
    //! Pixels at 96 dpi between the box and the code.
    double padding = 4;

private:
    //! The modules of the last code drawn, kept for the text and level they were made for:
    //! the dark ones as one path in module units, a run of them per rectangle.
    struct Modules
    {
        QString text;
        int level = -1;
        bool valid = false;
        int width = 0;
        QByteArray dark;
        QPainterPath path;
    };
    const Modules &modules(const QString &text) const;
    void paintCode(QPainter &painter, QSizeF box, double pxPerMm, const QString &text) const;
    mutable Modules m_cache;
    mutable LayerRasterCache m_raster;
};

//! The one-dimensional symbologies, stored by name.
enum class BarcodeKind { Code128, Code39, Ean13, Ean8, UpcA, Itf };
inline constexpr int kBarcodeKindCount = 6;
//! The stored name of a kind ("code128", ...).
QString barcodeKindName(BarcodeKind kind);
//! The kind of a stored name (exact, case-sensitive); none for any other name.
std::optional<BarcodeKind> barcodeKindFromName(const QString &name);

//! The bars of an encoded barcode in the encoder's units.
struct BarcodeDrawing
{
    QSizeF size;
    QList<QRectF> bars;
    //! The human-readable text (with its check digit where the symbology has one).
    QString text;
};

//! Encodes `text` (its UTF-8 bytes) in `kind` through the barcode library, loaded on first use.
//! On failure empty, with the encoder's description of the problem in `error`.
std::optional<BarcodeDrawing> encodeBarcode(BarcodeKind kind, const QString &text, QString *error);

//! A barcode of a text with placeholders.
class BarcodeLayer : public LayerBase
{
public:
    static std::unique_ptr<BarcodeLayer> defaults(const QString &id);
    static std::unique_ptr<BarcodeLayer> fromJson(const TasarimJsonReader &json);

    QString type() const override { return QStringLiteral("barcode"); }
    core::OrderedJsonObject dataToJson() const override;
    void paint(QPainter &painter, QSizeF box, double pxPerMm) const override;
    LayerPtr clone(const std::optional<QString> &newId = {}) const override;
    IconData icon() const override { return {0xe8f3}; }
    void applyRuntimeParameters(const TasarimParameters &values) override;

    QStringList extractParameterNames() const { return placeholderKeys(data); }
    QString resolve() const;
    //! The line drawn in place of bars the encoder rejects: "barkod_gecersiz", ": " and the
    //! encoder's description; empty when the content encodes or is empty.
    QString rejection() const;

    QString data = QStringLiteral("1234567890");
    TasarimParameters parameters;
    BarcodeKind barcodeType = BarcodeKind::Code128;
    qint64 foregroundValue = 0xFF000000;
    qint64 backgroundValue = 0xFFFFFFFF;
    bool drawText = true;

private:
    struct Encoded
    {
        QString text;
        BarcodeKind kind = BarcodeKind::Code128;
        bool done = false;
        std::optional<BarcodeDrawing> drawing;
        QString error;
    };
    const Encoded &encoded(const QString &text) const;
    void paintBars(QPainter &painter, QSizeF box, double pxPerMm, const QString &text) const;
    mutable Encoded m_cache;
    mutable LayerRasterCache m_raster;
};

//! How a picture is fitted into its frame; stored as this index.
enum class ImageFit { Fill, Contain, Cover, FitWidth, FitHeight, None, ScaleDown };
inline constexpr int kImageFitCount = 7;

//! The picture of an image layer's source, decoded once. A "url:" source is loaded in the
//! background; `loaded` tells when it is ready (or failed).
class TasarimImageSource : public QObject
{
    Q_OBJECT
public:
    enum class State { Loading, Ready, Failed };
    explicit TasarimImageSource(QObject *parent = nullptr)
        : QObject(parent)
    {}
    State state() const { return m_state; }
    const QImage &image() const { return m_image; }
    //! Takes the bytes of a picture file; a failed decoding makes the source failed.
    void setBytes(const QByteArray &bytes);
    void setFailed();

signals:
    void loaded();

private:
    State m_state = State::Loading;
    QImage m_image;
};

//! Sources that may be loaded: "url:" with an http or https address, through a network access
//! of its own (no sign-in headers), 15 seconds and 10 MB at most.
inline constexpr qint64 kImageUrlMaxBytes = 10 * 1024 * 1024;
inline constexpr int kImageUrlTimeoutMs = 15000;
//! Files larger than this are not embedded in a design.
inline constexpr qint64 kImageFileMaxBytes = 5 * 1024 * 1024;

//! The frame a picture is fitted in for crop fractions of a `box`: the visible fraction of each
//! side clamped to 0.001 … 1, the frame that much larger, moved so the cropped edges fall
//! outside the box.
QRectF imageCropFrame(QSizeF box, double left, double top, double right, double bottom);
//! Where a picture of `image` size lies in `frame` for `fit`, centred.
QRectF imageFitRect(QSizeF image, const QRectF &frame, ImageFit fit);
//! The picture through the saturation matrix with `brightness` × 255 added to red, green and
//! blue; saturation 0 when `grayscale`. The image itself when nothing changes.
QImage imageColorFiltered(const QImage &image, double brightness, double saturation,
                          bool grayscale);

//! A picture from a web address or embedded in the design.
class ImageLayer : public LayerBase
{
public:
    static std::unique_ptr<ImageLayer> defaults(const QString &id);
    static std::unique_ptr<ImageLayer> fromJson(const TasarimJsonReader &json);
    //! The source embedding the file at `path`: "data:base64," and its bytes. Empty, with a
    //! message naming the limit in `error`, for a file that cannot be read or is too large.
    static std::optional<QString> sourceFromFile(const QString &path, QString *error);

    QString type() const override { return QStringLiteral("image"); }
    core::OrderedJsonObject dataToJson() const override;
    void paint(QPainter &painter, QSizeF box, double pxPerMm) const override;
    LayerPtr clone(const std::optional<QString> &newId = {}) const override;
    IconData icon() const override { return {0xe3f4}; }

    //! The picture of the current source: the same object while the source is unchanged; null
    //! for no source and for a source that cannot be read (then resolved again next time).
    std::shared_ptr<TasarimImageSource> resolveSource() const;

    std::optional<QString> imageSource;
    ImageFit fit = ImageFit::Contain;
    double borderRadius = 0;
    double cropLeft = 0;
    double cropTop = 0;
    double cropRight = 0;
    double cropBottom = 0;
    double brightness = 0;
    double saturation = 1;
    bool grayscale = false;
    bool flipH = false;
    bool flipV = false;

private:
    mutable QString m_cachedSource;
    mutable std::shared_ptr<TasarimImageSource> m_cachedPicture;
    //! The filtered picture for the filter values it was made with.
    mutable QImage m_filtered;
    mutable const QImage *m_filteredFrom = nullptr;
    mutable qint64 m_filteredKey = 0;
    mutable std::array<double, 3> m_filterValues{};
    mutable LayerRasterCache m_raster;
    void paintPicture(QPainter &painter, QSizeF box, const QImage &source) const;
};

} // namespace widget
