/*
 * Turns print designs into JSON and back, and holds the placeholder handling that layers can
 * share. TasarimModel::fromJson() hands each element of "layers" to LayerRegistry, which picks a
 * reader by the element's type key; toJson() walks the layers in the same order. Printing values
 * go in through withRuntimeParameters(), which works on clones, so the edited design stays as it
 * was. The registry is one process-wide list, filled by the first lookup. A layer belongs to one
 * design, while metadata is shared between copies.
 */
#include "widget/print/tasarim_model.h"

#include "widget/print/tasarim_layers.h"

#include <QDateTime>
#include <QJsonArray>
#include <algorithm>

namespace widget {

QColor argbColor(qint64 value)
{
    // The mask keeps the low 32 bits, so 4294967295 and -1 both become opaque white. fromRgba() is
    // needed because the QColor constructor that takes a QRgb ignores the alpha byte.
    const auto argb = quint32(value & 0xFFFFFFFF);
    return QColor::fromRgba(QRgb(argb));
}

quint32 argbValue(const QColor &color)
{
    // Unsigned, so opaque white is 4294967295 and not the negative number a signed 32-bit integer
    // would give.
    return quint32(color.rgba());
}

const QRegularExpression &placeholderPattern()
{
    // \w without Unicode matching: ASCII letters, digits and the underscore.
    static const QRegularExpression pattern(QStringLiteral(R"(\{\{\s*([\w\.\-_]+)\s*\}\})"));
    return pattern;
}

QStringList placeholderKeys(const QString &text)
{
    QStringList keys;
    QRegularExpressionMatchIterator matches = placeholderPattern().globalMatch(text);
    while (matches.hasNext()) {
        // The first appearance decides the order: "{{b}} {{a}} {{b}}" gives b, a.
        const QString key = matches.next().captured(1);
        if (!keys.contains(key))
            keys.append(key);
    }
    return keys;
}

// Copies the text between matches unchanged and puts the callback's result in place of each match.
// Results are not scanned again, so a value that itself holds "{{x}}" stays literal. In "No: {{ x
// }}!" the match spans 4 to 11: "No: " is copied, replace("x") follows, and the tail from 11 adds
// "!".
QString replacePlaceholders(const QString &text,
                            const std::function<QString(const QString &)> &replace)
{
    QString out;
    qsizetype from = 0;
    QRegularExpressionMatchIterator matches = placeholderPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        out += QStringView(text).mid(from, match.capturedStart() - from);
        out += replace(match.captured(1));
        from = match.capturedEnd();
    }
    // Also serves a text without placeholders: from is still 0 and the whole text is copied.
    out += QStringView(text).mid(from);
    return out;
}

QJsonObject tasarimParametersJson(const TasarimParameters &parameters)
{
    QJsonObject values;
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

TasarimParameters mergedTasarimParameters(const TasarimParameters &own,
                                          const TasarimParameters &values)
{
    TasarimParameters merged = own;
    // QMap::insert() with a map overwrites keys already there: {a: 1, b: 2} with {b: 3, c: 4}
    // gives {a: 1, b: 3, c: 4}.
    merged.insert(values);
    return merged;
}

QString fillPlaceholders(const QString &text, const TasarimParameters &parameters)
{
    return replacePlaceholders(text, [&](const QString &key) { return parameters.value(key); });
}

// ---- LayerBase ------------------------------------------------------------------------------

core::OrderedJsonObject LayerBase::toJson() const
{
    // Insertion order is the written order, and comparing two designs compares written texts, so a
    // moved line changes both. Only the type key and "data" come from the concrete layer.
    core::OrderedJsonObject json;
    json.insert(QStringLiteral("id"), id);
    json.insert(QStringLiteral("type"), type());
    json.insert(QStringLiteral("name"), name);
    json.insert(QStringLiteral("xMm"), xMm);
    json.insert(QStringLiteral("yMm"), yMm);
    json.insert(QStringLiteral("widthMm"), widthMm);
    json.insert(QStringLiteral("heightMm"), heightMm);
    json.insert(QStringLiteral("rotation"), rotation);
    json.insert(QStringLiteral("locked"), locked);
    json.insert(QStringLiteral("visible"), visible);
    json.insert(QStringLiteral("opacity"), opacity);
    json.insert(QStringLiteral("data"), dataToJson());
    return json;
}

// The id and the box have no fallback. The other members fall back to the values a fresh LayerBase
// has, except the name, whose default the caller supplies.
void LayerBase::readCommon(const TasarimJsonReader &json, const QString &defaultName)
{
    id = json.requiredText(QStringLiteral("id"));
    name = json.text(QStringLiteral("name"), defaultName);
    xMm = json.requiredNumber(QStringLiteral("xMm"));
    yMm = json.requiredNumber(QStringLiteral("yMm"));
    widthMm = json.requiredNumber(QStringLiteral("widthMm"));
    heightMm = json.requiredNumber(QStringLiteral("heightMm"));
    rotation = json.number(QStringLiteral("rotation"), 0);
    locked = json.boolean(QStringLiteral("locked"), false);
    visible = json.boolean(QStringLiteral("visible"), true);
    opacity = json.number(QStringLiteral("opacity"), 1);
}

// Leaves rotation, locked, visible and opacity alone, which for a new layer means their initial
// values.
void LayerBase::place(QString layerId, QString layerName, double x, double y, double width,
                      double height)
{
    id = std::move(layerId);
    name = std::move(layerName);
    xMm = x;
    yMm = y;
    widthMm = width;
    heightMm = height;
}

// ---- LayerRegistry --------------------------------------------------------------------------

namespace {

// Builds the registry entry of one layer class. The factory is passed in because several keys can
// share a class: the shape presets differ in it, while their entries all read through
// ShapeLayer::fromJson().
template <typename Layer>
LayerTypeDef layerType(QString type, QString label, IconData icon,
                       std::unique_ptr<Layer> (*factory)(const QString &))
{
    return {std::move(type), std::move(label), icon,
            [factory](const QString &id) -> LayerPtr { return factory(id); },
            [](const TasarimJsonReader &json, const QJsonObject &) -> LayerPtr {
                return Layer::fromJson(json);
            }};
}

// Not the same as a non-empty registry, since registerType() can add types before the built-in
// ones are filled in.
bool tasarimRegistryFilled = false;

} // namespace

std::vector<LayerTypeDef> &LayerRegistry::entries()
{
    static std::vector<LayerTypeDef> registry;
    return registry;
}

// Registration order is the order all() returns. A type registered under a built-in key before the
// first call here is replaced by the built-in one, so code that overrides a built-in type has to
// call this first.
void LayerRegistry::ensureInitialized()
{
    if (tasarimRegistryFilled)
        return;
    tasarimRegistryFilled = true;
    registerType(layerType<TextLayer>(QStringLiteral("text"), QStringLiteral("Metin"), {0xe262},
                                      &TextLayer::defaults));
    registerType(layerType<ImageLayer>(QStringLiteral("image"), QStringLiteral("Görsel"), {0xe3f4},
                                       &ImageLayer::defaults));
    registerType(layerType<DynamicTextLayer>(QStringLiteral("dynamic_text"),
                                             QStringLiteral("Dinamik Metin"), {0xe86f},
                                             &DynamicTextLayer::defaults));
    registerType(layerType<QrLayer>(QStringLiteral("qr"), QStringLiteral("QR Kod"), {0xef6b},
                                    &QrLayer::defaults));
    registerType(layerType<BarcodeLayer>(QStringLiteral("barcode"), QStringLiteral("Barkod"),
                                         {0xe8f3}, &BarcodeLayer::defaults));
    registerType(layerType<ShapeLayer>(QStringLiteral("shape_rect"), QStringLiteral("Dikdörtgen"),
                                       {0xe3c6}, &ShapeLayer::rectangle));
    registerType(layerType<ShapeLayer>(QStringLiteral("shape_ellipse"),
                                       QStringLiteral("Daire / Elips"), {0xe40c},
                                       &ShapeLayer::ellipse));
    registerType(layerType<ShapeLayer>(QStringLiteral("shape_line"), QStringLiteral("Çizgi"),
                                       {0xe15b}, &ShapeLayer::line));
    registerType(layerType<ShapeLayer>(QStringLiteral("shape"), QStringLiteral("Şekil"), {0xe574},
                                       &ShapeLayer::defaults));
}

void LayerRegistry::registerType(LayerTypeDef def)
{
    std::vector<LayerTypeDef> &registry = entries();
    const auto found =
        std::find_if(registry.begin(), registry.end(),
                     [&](const LayerTypeDef &entry) { return entry.type == def.type; });
    if (found != registry.end())
        *found = std::move(def);
    else
        registry.push_back(std::move(def));
}

// Unlike all(), this also knows the generic "shape".
LayerPtr LayerRegistry::create(const QString &type, const QString &id)
{
    ensureInitialized();
    for (const LayerTypeDef &entry : entries()) {
        if (entry.type == type)
            return entry.factory(id);
    }
    return nullptr;
}

QList<LayerTypeDef> LayerRegistry::all()
{
    ensureInitialized();
    // With the nine built-in types alone, eight are offered; the three presets stand in for the
    // generic shape.
    QList<LayerTypeDef> offered;
    for (const LayerTypeDef &entry : entries()) {
        if (entry.type != QLatin1String("shape"))
            offered.append(entry);
    }
    return offered;
}

LayerPtr LayerRegistry::fromJson(const QJsonObject &object, const QString &path)
{
    ensureInitialized();
    const TasarimJsonReader json(object, path);
    const std::optional<QString> type = json.optionalText(QStringLiteral("type"));
    if (!type)
        return nullptr;
    // Every shape is written "shape", its kind in its data; the presets' keys read the same.
    const QString key = type->startsWith(QLatin1String("shape")) ? QStringLiteral("shape") : *type;
    // "shape_line" is looked up as "shape" here, so a type registered under a key that starts with
    // "shape" is not read by its own reader.
    for (const LayerTypeDef &entry : entries()) {
        if (entry.type == key)
            return entry.fromJson(json, object);
    }
    return nullptr;
}

// ---- TasarimModel ---------------------------------------------------------------------------

QString TasarimModel::newId()
{
    // The clock counts milliseconds, so the last three digits are zeros: 1700000000123 gives
    // "1700000000123000".
    return QString::number(QDateTime::currentMSecsSinceEpoch() * 1000);
}

TasarimModel::TasarimModel()
    : id(newId())
{}

TasarimModel::~TasarimModel() = default;

// Written out because unique_ptr layers cannot be copied by default. Clones keep their ids, and a
// change to the metadata object through one design shows in the other. A new field has to be added
// here, in withRuntimeParameters() and in both JSON functions.
TasarimModel::TasarimModel(const TasarimModel &other)
    : id(other.id)
    , name(other.name)
    , pageWidthMm(other.pageWidthMm)
    , pageHeightMm(other.pageHeightMm)
    , backgroundColorValue(other.backgroundColorValue)
    , bleedMm(other.bleedMm)
    , metadata(other.metadata)
{
    layers.reserve(other.layers.size());
    for (const LayerPtr &layer : other.layers)
        layers.push_back(layer->clone());
}

TasarimModel &TasarimModel::operator=(const TasarimModel &other)
{
    // The copy is finished before anything here is replaced, so a clone that throws leaves this
    // design unchanged. The temporary is an rvalue, which selects the move assignment and not this
    // operator again.
    if (this != &other)
        *this = TasarimModel(other);
    return *this;
}

TasarimModel TasarimModel::fromJson(const QJsonObject &object)
{
    const TasarimJsonReader json(object);
    // Starts with a time-based id, which stays when the object has none.
    TasarimModel design;
    const QJsonArray layers = json.array(QStringLiteral("layers"));
    // Layers are read before the page members, so an error in a layer is reported ahead of one in
    // the page size. The index goes into the path so that the error can name the element.
    for (qsizetype i = 0; i < layers.size(); ++i) {
        const QString path = json.pathOf(QStringLiteral("layers[%1]").arg(i));
        if (!layers.at(i).isObject())
            throw TasarimFormatError(path, QStringLiteral("tasarim_nesne_bekleniyor"));
        // A null layer, from a missing or unknown type, is dropped without an error, and a later
        // toJson() no longer contains it.
        if (LayerPtr layer = LayerRegistry::fromJson(layers.at(i).toObject(), path))
            design.layers.push_back(std::move(layer));
    }
    if (const std::optional<QString> id = json.optionalText(QStringLiteral("id")))
        design.id = *id;
    // A stored design without a name gets "Tasarım", not the "Yeni Tasarım" of a new one.
    design.name = json.text(QStringLiteral("name"), QStringLiteral("Tasarım"));
    design.pageWidthMm = json.number(QStringLiteral("pageWidthMm"), 80);
    design.pageHeightMm = json.number(QStringLiteral("pageHeightMm"), 50);
    design.backgroundColorValue = json.color(QStringLiteral("backgroundColorValue"), 0xFFFFFFFF);
    design.bleedMm = json.number(QStringLiteral("bleedMm"), 0);
    if (const std::optional<QJsonObject> metadata = json.optionalObject(QStringLiteral("metadata")))
        design.metadata = std::make_shared<QJsonObject>(*metadata);
    return design;
}

core::OrderedJsonObject TasarimModel::toJson() const
{
    core::OrderedJsonObject json;
    // fromJson() does not read this member back.
    json.insert(QStringLiteral("schemaVersion"), 1);
    json.insert(QStringLiteral("id"), id);
    json.insert(QStringLiteral("name"), name);
    json.insert(QStringLiteral("pageWidthMm"), pageWidthMm);
    json.insert(QStringLiteral("pageHeightMm"), pageHeightMm);
    // Cutting to 32 unsigned bits and widening again keeps the number positive: -1 is written as
    // 4294967295.
    json.insert(QStringLiteral("backgroundColorValue"), qint64(quint32(backgroundColorValue)));
    json.insert(QStringLiteral("bleedMm"), bleedMm);
    QList<core::OrderedJsonObject> written;
    written.reserve(qsizetype(layers.size()));
    for (const LayerPtr &layer : layers)
        written.append(layer->toJson());
    json.insert(QStringLiteral("layers"), written);
    // Left out when null, so that reading the text back gives a null pointer again.
    if (metadata)
        json.insert(QStringLiteral("metadata"), *metadata);
    return json;
}

TasarimModel TasarimModel::withRuntimeParameters(const TasarimParameters &values) const
{
    TasarimModel copy;
    copy.id = id;
    copy.name = name;
    copy.pageWidthMm = pageWidthMm;
    copy.pageHeightMm = pageHeightMm;
    copy.backgroundColorValue = backgroundColorValue;
    copy.bleedMm = bleedMm;
    copy.metadata = metadata;
    copy.layers.reserve(layers.size());
    for (const LayerPtr &layer : layers) {
        // Cloning has to come first: applyRuntimeParameters() changes the layer it is called on,
        // and this method being const does not protect what a unique_ptr points to.
        LayerPtr clone = layer->clone();
        clone->applyRuntimeParameters(values);
        copy.layers.push_back(std::move(clone));
    }
    return copy;
}

// All written members count, the ids too, so two designs that look alike but have different ids
// are unequal. Metadata is compared by content and not by pointer, and the order of the layers
// matters.
bool operator==(const TasarimModel &a, const TasarimModel &b)
{
    return a.toJson().toJson() == b.toJson().toJson();
}

} // namespace widget
