#pragma once

// A print design (ticket, label, member card): a page in millimetres with a background colour
// and an ordered stack of layers (text, text with placeholders, image, QR code, barcode,
// shape). Its one JSON form is what the server keeps as a design's "templateData", what the
// editor loads and saves and what printing reads:
//
//   {"schemaVersion": 1, "id": "...", "name": "...", "pageWidthMm": 80.0, "pageHeightMm": 50.0,
//    "backgroundColorValue": 4294967295, "bleedMm": 0.0,
//    "layers": [{"id": "...", "type": "text", "name": "...", "xMm": 10.0, "yMm": 10.0,
//                "widthMm": 60.0, "heightMm": 12.0, "rotation": 0.0, "locked": false,
//                "visible": true, "opacity": 1.0, "data": {...}}, ...],
//    "metadata": {...}}
//
// Colours are unsigned 32-bit ARGB integers, enumerations the index in their table. Sizes inside
// layers (font sizes, stroke widths, margins, radii) are pixels at 96 dpi, drawn at the value ×
// pxPerMm ÷ 3.7795275591. Reading is strict (tasarim_json.h); writing keeps the member order
// above through core::OrderedJsonObject.

#include "core/model/ordered_json.h"
#include "widget/print/tasarim_json.h"
#include "widget/style/icons.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace widget {

//! Placeholder values: key → text. Held sorted by key, so that written texts and undo
//! snapshots never differ by key order alone.
using TasarimParameters = QMap<QString, QString>;

//! Pixels per millimetre at 96 dpi: the unit of sizes inside layers.
inline constexpr double kPxPerMmAt96Dpi = 3.7795275591;

//! The colour of a stored ARGB value (bits above 32 ignored).
QColor argbColor(qint64 value);
//! The stored ARGB value of a colour.
quint32 argbValue(const QColor &color);

//! The placeholder syntax: "{{", optional blanks, a key of ASCII letters, digits, "_", "." and
//! "-", optional blanks, "}}". The key is the first group.
const QRegularExpression &placeholderPattern();
//! The distinct placeholder keys of `text` in the order they first appear.
QStringList placeholderKeys(const QString &text);
//! `text` with each placeholder replaced by `replace(key)`.
QString replacePlaceholders(const QString &text,
                            const std::function<QString(const QString &)> &replace);

//! Placeholder values as the JSON object of a layer's "parameters".
QJsonObject tasarimParametersJson(const TasarimParameters &parameters);
//! `own` with `values` added, a key of both taking the value of `values` (run-time values win).
TasarimParameters mergedTasarimParameters(const TasarimParameters &own,
                                          const TasarimParameters &values);
//! `text` with each placeholder's value; a key without one gives the empty text (how a code
//! prints a value nobody gave).
QString fillPlaceholders(const QString &text, const TasarimParameters &parameters);

//! A value a designer can insert into a text as its placeholder. Equal when the keys are.
struct DynamicParameter
{
    QString key;
    QString label;
    std::optional<QString> group = std::nullopt;
    std::optional<QString> hint = std::nullopt;

    QString placeholder() const { return QStringLiteral("{{") + key + QStringLiteral("}}"); }
    friend bool operator==(const DynamicParameter &a, const DynamicParameter &b)
    {
        return a.key == b.key;
    }
};

//! The common part of every layer: its box on the page and how it is shown.
class LayerBase
{
public:
    virtual ~LayerBase() = default;

    QString id;
    QString name;
    //! The box, in millimetres from the page's top-left corner.
    double xMm = 0;
    double yMm = 0;
    double widthMm = 0;
    double heightMm = 0;
    //! Degrees, clockwise about the box centre.
    double rotation = 0;
    bool locked = false;
    bool visible = true;
    //! 0 transparent … 1 opaque; drawing clamps it.
    double opacity = 1;

    //! The type key written to JSON.
    virtual QString type() const = 0;
    //! The layer's JSON object, members in the documented order.
    core::OrderedJsonObject toJson() const;
    //! The type's own "data" object.
    virtual core::OrderedJsonObject dataToJson() const = 0;
    //! Draws the content filling a box of `box` pixels whose top-left corner is the painter's
    //! origin; position, rotation and opacity are the caller's.
    virtual void paint(QPainter &painter, QSizeF box, double pxPerMm) const = 0;
    //! An independent copy with every field equal (the id replaced by `newId` when given).
    virtual std::unique_ptr<LayerBase> clone(const std::optional<QString> &newId = {}) const = 0;
    virtual IconData icon() const = 0;
    //! Takes run-time placeholder values; only the layers with placeholders use them.
    virtual void applyRuntimeParameters(const TasarimParameters &) {}

protected:
    LayerBase() = default;
    LayerBase(const LayerBase &) = default;
    LayerBase &operator=(const LayerBase &) = default;
    //! Reads the common members from `json` (the layer's name defaulting to `defaultName`).
    void readCommon(const TasarimJsonReader &json, const QString &defaultName);
    //! Sets the common members of a new layer.
    void place(QString layerId, QString layerName, double x, double y, double width, double height);
};

using LayerPtr = std::unique_ptr<LayerBase>;

//! One layer type of the registry.
struct LayerTypeDef
{
    QString type;
    QString label;
    IconData icon;
    std::function<LayerPtr(const QString &id)> factory;
    //! Reads a layer of the type; `json` is the layer's object with its path.
    std::function<LayerPtr(const TasarimJsonReader &json, const QJsonObject &object)> fromJson;
};

//! The layer types by key, in the order they were registered.
class LayerRegistry
{
public:
    //! Fills the registry once; later calls do nothing.
    static void ensureInitialized();
    //! Stores `def` under its type; an existing entry keeps its place and is replaced.
    static void registerType(LayerTypeDef def);
    //! A new layer of `type`, or null when the type is not registered.
    static LayerPtr create(const QString &type, const QString &id);
    //! The entries an add-layer menu offers: all but the generic "shape".
    static QList<LayerTypeDef> all();
    //! One layer read from `object`; null when its type is missing or unknown. Throws
    //! TasarimFormatError when it breaks the form.
    static LayerPtr fromJson(const QJsonObject &object, const QString &path = {});

private:
    static std::vector<LayerTypeDef> &entries();
};

//! A print design.
class TasarimModel
{
public:
    //! A new design: "Yeni Tasarım", 80 × 50 mm, white, an id from the current time.
    TasarimModel();
    TasarimModel(const TasarimModel &other);
    TasarimModel &operator=(const TasarimModel &other);
    TasarimModel(TasarimModel &&) noexcept = default;
    TasarimModel &operator=(TasarimModel &&) noexcept = default;
    ~TasarimModel();

    //! Reads a design. Throws TasarimFormatError naming the first member that breaks the form.
    static TasarimModel fromJson(const QJsonObject &json);
    //! The design's JSON object, members in the documented order.
    core::OrderedJsonObject toJson() const;

    //! A copy for printing: its own layers given `values` (which win over the layers' own),
    //! sharing this design's metadata. This design is unchanged.
    TasarimModel withRuntimeParameters(const TasarimParameters &values) const;

    QColor backgroundColor() const { return argbColor(backgroundColorValue); }

    //! The decimal microseconds since the epoch, the id of a new design.
    static QString newId();

    QString id;
    QString name = QStringLiteral("Yeni Tasarım");
    double pageWidthMm = 80;
    double pageHeightMm = 50;
    qint64 backgroundColorValue = 0xFFFFFFFF;
    //! Stored and copied; nothing draws it.
    double bleedMm = 0;
    //! Drawing order: the first is drawn first (bottom).
    std::vector<LayerPtr> layers;
    //! Free data carried along; null when absent. Copies share it.
    std::shared_ptr<QJsonObject> metadata;

    //! Equal when their JSON texts are.
    friend bool operator==(const TasarimModel &a, const TasarimModel &b);
};

} // namespace widget
