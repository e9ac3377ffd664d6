#include "widget/print/tasarim_model.h"

#include <QFont>
#include <QJsonValue>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace widget {

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;

// A number from the document, or `fallback` when it is not a finite number.
double numberOr(const QJsonObject &json, QLatin1String key, double fallback)
{
    const QJsonValue value = json.value(key);
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    return std::isfinite(number) ? number : fallback;
}

double clamped(double value, double low, double high)
{
    return std::clamp(value, low, high);
}

QString textOf(const QJsonObject &json, QLatin1String key)
{
    const QJsonValue value = json.value(key);
    return value.isString() ? value.toString().left(TasarimModel::kMaxTextLength) : QString();
}

QColor colorOr(const QJsonObject &json, QLatin1String key, const QColor &fallback)
{
    const QString name = textOf(json, key);
    // Only "#rgb", "#rrggbb" and "#aarrggbb": named colours would hand document text to the
    // platform's colour database.
    static const QRegularExpression hex(
        QStringLiteral("^#([0-9a-fA-F]{3}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"));
    if (!hex.match(name).hasMatch())
        return fallback;
    const QColor color = QColor::fromString(name);
    return color.isValid() ? color : fallback;
}

Qt::Alignment alignmentOf(const QJsonObject &json)
{
    const QString align = textOf(json, QLatin1String("align"));
    if (align == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (align == QLatin1String("right"))
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

TasarimLayer layerFromJson(const QJsonObject &json, const QSizeF &page)
{
    TasarimLayer layer;
    layer.id = textOf(json, QLatin1String("id"));
    layer.type = textOf(json, QLatin1String("type"));
    // The box stays on the page: it starts on it and ends at its edge at the latest.
    const double x = clamped(numberOr(json, QLatin1String("x"), 0), 0, page.width());
    const double y = clamped(numberOr(json, QLatin1String("y"), 0), 0, page.height());
    const double width =
        clamped(numberOr(json, QLatin1String("width"), page.width() - x), 0, page.width() - x);
    const double height =
        clamped(numberOr(json, QLatin1String("height"), page.height() - y), 0, page.height() - y);
    layer.box = QRectF(x, y, width, height);
    layer.text = textOf(json, QLatin1String("text"));
    layer.fontSize = clamped(numberOr(json, QLatin1String("fontSize"), 10),
                             TasarimModel::kMinFontSize, TasarimModel::kMaxFontSize);
    layer.bold = json.value(QLatin1String("bold")).toBool(false);
    layer.italic = json.value(QLatin1String("italic")).toBool(false);
    layer.color = colorOr(json, QLatin1String("color"), Qt::black);
    layer.align = alignmentOf(json);
    return layer;
}

} // namespace

QString TasarimLayer::resolvedText() const
{
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{\\s*([^{}]*?)\\s*\\}\\}"));
    QString out;
    qsizetype from = 0;
    QRegularExpressionMatchIterator matches = placeholder.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        out += QStringView(text).mid(from, match.capturedStart() - from);
        out += parameters.value(match.captured(1));
        from = match.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

TasarimModel TasarimModel::fromJson(const QJsonObject &json)
{
    TasarimModel design;
    design.id = textOf(json, QLatin1String("id"));
    design.name = textOf(json, QLatin1String("name"));
    design.pageSize = QSizeF(
        clamped(numberOr(json, QLatin1String("width"), kDefaultWidthMm), kMinPageMm, kMaxPageMm),
        clamped(numberOr(json, QLatin1String("height"), kDefaultHeightMm), kMinPageMm, kMaxPageMm));
    design.background = colorOr(json, QLatin1String("background"), Qt::white);
    design.bleed = clamped(numberOr(json, QLatin1String("bleed"), 0), 0, kMaxBleedMm);
    design.metadata = json.value(QLatin1String("metadata")).toObject();
    const QJsonValue layers = json.value(QLatin1String("layers"));
    if (layers.isArray()) {
        for (const QJsonValue &entry : layers.toArray()) {
            if (design.layers.size() >= kMaxLayers)
                break;
            if (entry.isObject())
                design.layers.append(layerFromJson(entry.toObject(), design.pageSize));
        }
    }
    return design;
}

TasarimModel TasarimModel::withRuntimeParameters(const TasarimParameters &parameters) const
{
    TasarimModel copy = *this;
    for (TasarimLayer &layer : copy.layers)
        layer.parameters = parameters;
    return copy;
}

void paintTasarim(QPainter &painter, const TasarimModel &design, const QRectF &target)
{
    const QSizeF page = design.pageSize;
    if (target.isEmpty() || page.isEmpty())
        return;
    const double scale = std::min(target.width() / page.width(), target.height() / page.height());
    const QSizeF drawn = page * scale;
    const QPointF origin(target.left() + (target.width() - drawn.width()) / 2,
                         target.top() + (target.height() - drawn.height()) / 2);
    painter.save();
    // A design is a physical page: it is drawn as designed whatever the interface's direction.
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(origin, drawn), design.background);
    painter.setClipRect(QRectF(origin, drawn));
    for (const TasarimLayer &layer : design.layers) {
        if (!layer.isText())
            continue;
        const QString text = layer.resolvedText();
        if (text.isEmpty())
            continue;
        const QRectF box(origin + layer.box.topLeft() * scale, layer.box.size() * scale);
        QFont font(QStringLiteral("OpenSans"));
        font.setPixelSize(std::max(1, int(std::lround(layer.fontSize * kMmPerPoint * scale))));
        font.setBold(layer.bold);
        font.setItalic(layer.italic);
        painter.setFont(font);
        painter.setPen(layer.color);
        painter.drawText(
            box, int(layer.align | Qt::AlignAbsolute | Qt::AlignVCenter) | Qt::TextWordWrap, text);
    }
    painter.restore();
}

} // namespace widget
