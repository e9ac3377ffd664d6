/*
 * Lays out and draws the text of two kinds of layer, one with fixed text and one with a template
 * whose placeholders are filled from parameters. Both keep their look in a TasarimTextStyle, which
 * reads and writes its fields in the same JSON object as the layer's own, and both end in
 * paintTasarimText. The template layer also passes format ranges that highlight placeholders still
 * present in the resolved text. Sizes are stored in units of 96 dpi pixels and scaled when
 * painting.
 */
#include "widget/print/tasarim_layers.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace widget {

namespace {

// The red of a placeholder left without a value, on a faint red ground.
constexpr QRgb kUnfilledText = 0xFFFF5252;
// The alpha is 0x22, about 13 percent. It survives only through QColor::fromRgba; the QColor
// constructor taking a QRgb ignores alpha.
constexpr QRgb kUnfilledBackground = 0x22FF0000;

} // namespace

// The keys are looked up directly in the layer's "data" object, so a layer's own keys must not
// share a name with them. Fields missing from the JSON get the fallbacks given here, not the
// values the style held before.
void TasarimTextStyle::read(const TasarimJsonReader &data)
{
    fontSize = data.number(QStringLiteral("fontSize"), 14);
    fontFamily = data.optionalText(QStringLiteral("fontFamily"));
    bold = data.boolean(QStringLiteral("bold"), false);
    italic = data.boolean(QStringLiteral("italic"), false);
    underline = data.boolean(QStringLiteral("underline"), false);
    colorValue = data.color(QStringLiteral("colorValue"), 0xFF000000);
    // The alignment is saved as its number; the order of TasarimTextAlign is thus part of the
    // saved format.
    textAlign =
        TasarimTextAlign(data.index(QStringLiteral("textAlign"), 0, kTasarimTextAlignCount));
    lineHeight = data.number(QStringLiteral("lineHeight"), 1.2);
    letterSpacing = data.number(QStringLiteral("letterSpacing"), 0);
}

void TasarimTextStyle::write(core::OrderedJsonObject &data) const
{
    data.insert(QStringLiteral("fontSize"), fontSize);
    // A style without a family is written as an explicit null, so the key is present either way.
    data.insert(QStringLiteral("fontFamily"),
                fontFamily ? QJsonValue(*fontFamily) : QJsonValue(QJsonValue::Null));
    data.insert(QStringLiteral("bold"), bold);
    data.insert(QStringLiteral("italic"), italic);
    data.insert(QStringLiteral("underline"), underline);
    data.insert(QStringLiteral("colorValue"), qint64(quint32(colorValue)));
    data.insert(QStringLiteral("textAlign"), int(textAlign));
    data.insert(QStringLiteral("lineHeight"), lineHeight);
    data.insert(QStringLiteral("letterSpacing"), letterSpacing);
}

// The device must be the one painted on, since the point size is worked out from its resolution
// and would come out at another pixel size elsewhere.
QFont TasarimTextStyle::font(double pxPerMm, const QPaintDevice *device) const
{
    const double scale = pxPerMm / kPxPerMmAt96Dpi;
    QFont font;
    // A family the system lacks falls back through fontconfig; the stored name is kept.
    if (fontFamily && !fontFamily->isEmpty())
        font.setFamilies({*fontFamily});
    // Pixel sizes are whole numbers in QFont; a point size on the device's resolution keeps
    // the fraction (14 units at 300 dpi are 43.75 pixels).
    const double pixels = std::max(0.01, fontSize * scale);
    // Without a device, or with one reporting no resolution, 96 dpi is assumed, which also avoids
    // dividing by zero. Continuing the example, 43.75 pixels at 300 dpi are 10.5 points, the same
    // as 14 pixels at 96 dpi.
    const int dpi = device ? device->logicalDpiY() : 96;
    font.setPointSizeF(pixels * 72.0 / (dpi > 0 ? dpi : 96));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    font.setUnderline(underline);
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing * scale);
    // Hinting would fit glyphs to the pixel grid and change their widths with the resolution, so
    // lines could wrap differently on screen and on paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void paintTasarimText(QPainter &painter, QSizeF box, double pxPerMm, const TasarimTextStyle &style,
                      const QString &text, const QList<QTextLayout::FormatRange> &formats)
{
    if (text.isEmpty() || box.width() <= 0)
        return;
    const QFont font = style.font(pxPerMm, painter.device());
    QString shown = text;
    // QTextLayout does not break lines at a newline character, but does at a line separator. One
    // character replaces one, so the positions in `formats` still fit.
    shown.replace(u'\n', QChar::LineSeparator);
    // The layout measures for the same device the font was sized for, so widths and drawing agree.
    QTextLayout layout(shown, font, painter.device());
    QTextOption option;
    // Wraps between words where possible, and inside a word that is wider than the box.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const bool rightToLeft = text.isRightToLeft();
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    const bool justify = style.textAlign == TasarimTextAlign::Justify;
    // Except when justifying, Qt is told to keep lines at the left and the offsets are worked out
    // below. AlignAbsolute matters for right-to-left text, where Qt would otherwise swap left and
    // right.
    option.setAlignment(justify ? Qt::AlignJustify : Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.setFormats(formats.toVector());

    const double fontPx = style.fontSize * pxPerMm / kPxPerMmAt96Dpi;
    // Lines are spaced by this value and not by the font's own height: size 14 with line height
    // 1.2 gives 16.8 pixels at 96 dpi.
    const double lineBox = fontPx * style.lineHeight;
    layout.beginLayout();
    double y = 0;
    double widest = 0;
    QList<QTextLine> lines;
    // Lines can only be created between beginLayout() and endLayout(). An invalid line means the
    // text is used up.
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width has to be set before the line is measured, because it decides how much text
        // the line takes.
        line.setLineWidth(box.width());
        const double natural = line.naturalTextWidth();
        widest = std::max(widest, natural);
        // The line's own height sits in the middle of its line box.
        const double lead = (lineBox - line.height()) / 2;
        line.setPosition(QPointF(0, y + lead));
        y += lineBox;
        lines.append(line);
    }
    layout.endLayout();
    const double height = y;
    // Justified text takes the full box; otherwise the paragraph shrinks to its widest line, but
    // never beyond the box.
    const double paragraph = justify ? box.width() : std::min(widest, box.width());

    // The paragraph is as wide as its widest line; inside it each line follows the alignment,
    // and the paragraph itself lies at the right, in the middle or at the left of the box.
    for (QTextLine &line : lines) {
        // For centred lines of 80 and 60 in a box of 100, the paragraph is 80 wide. The second
        // line gets x 10 inside it and the paragraph starts at 10, so that line begins at 20, the
        // middle of the box.
        const double free = paragraph - line.naturalTextWidth();
        double x = 0;
        switch (style.textAlign) {
        case TasarimTextAlign::Right:
            x = free;
            break;
        case TasarimTextAlign::Center:
            x = free / 2;
            break;
        case TasarimTextAlign::Start:
            x = rightToLeft ? free : 0;
            break;
        case TasarimTextAlign::End:
            x = rightToLeft ? 0 : free;
            break;
        case TasarimTextAlign::Left:
        case TasarimTextAlign::Justify:
            x = 0;
            break;
        }
        // QTextLine is a handle into the layout, so moving the copies in the list moves the lines
        // that are drawn. The y found in the first pass is kept.
        line.setPosition(QPointF(x, line.position().y()));
    }
    double left = 0;
    if (style.textAlign == TasarimTextAlign::Right)
        left = box.width() - paragraph;
    else if (style.textAlign == TasarimTextAlign::Center)
        left = (box.width() - paragraph) / 2;

    painter.save();
    painter.setPen(argbColor(style.colorValue));
    // Centred vertically. Text taller than the box gets a negative offset and sticks out equally
    // above and below, as no clip is set here.
    layout.draw(&painter, QPointF(left, (box.height() - height) / 2));
    painter.restore();
}

// ---- TextLayer ------------------------------------------------------------------------------

std::unique_ptr<TextLayer> TextLayer::defaults(const QString &id)
{
    auto layer = std::make_unique<TextLayer>();
    layer->place(id, QStringLiteral("Metin"), 10, 10, 60, 12);
    return layer;
}

std::unique_ptr<TextLayer> TextLayer::fromJson(const TasarimJsonReader &json)
{
    auto layer = std::make_unique<TextLayer>();
    layer->readCommon(json, QStringLiteral("Metin"));
    const TasarimJsonReader data =
        json.child(json.object(QStringLiteral("data")), QStringLiteral("data"));
    // A missing text falls back to the same word as the layer name.
    layer->text = data.text(QStringLiteral("text"), QStringLiteral("Metin"));
    layer->style.read(data);
    return layer;
}

core::OrderedJsonObject TextLayer::dataToJson() const
{
    core::OrderedJsonObject data;
    data.insert(QStringLiteral("text"), text);
    // The style adds its keys to the same object, after the text, which is where read() looks for
    // them.
    style.write(data);
    return data;
}

void TextLayer::paint(QPainter &painter, QSizeF box, double pxPerMm) const
{
    paintTasarimText(painter, box, pxPerMm, style, text);
}

LayerPtr TextLayer::clone(const std::optional<QString> &newId) const
{
    auto copy = std::make_unique<TextLayer>(*this);
    if (newId)
        copy->id = *newId;
    return copy;
}

// ---- DynamicTextLayer -----------------------------------------------------------------------

std::unique_ptr<DynamicTextLayer> DynamicTextLayer::defaults(const QString &id)
{
    auto layer = std::make_unique<DynamicTextLayer>();
    layer->place(id, QStringLiteral("Dinamik Metin"), 10, 60, 80, 14);
    return layer;
}

std::unique_ptr<DynamicTextLayer> DynamicTextLayer::fromJson(const TasarimJsonReader &json)
{
    auto layer = std::make_unique<DynamicTextLayer>();
    layer->readCommon(json, QStringLiteral("Dinamik Metin"));
    const TasarimJsonReader data =
        json.child(json.object(QStringLiteral("data")), QStringLiteral("data"));
    // Unlike the fixed text layer, a missing template falls back to an empty string, for which
    // nothing is drawn.
    layer->templateText = data.text(QStringLiteral("template"), QString());
    layer->parameters = data.textMap(QStringLiteral("parameters"));
    layer->style.read(data);
    return layer;
}

core::OrderedJsonObject DynamicTextLayer::dataToJson() const
{
    core::OrderedJsonObject data;
    data.insert(QStringLiteral("template"), templateText);
    data.insert(QStringLiteral("parameters"), tasarimParametersJson(parameters));
    style.write(data);
    return data;
}

// A key without a value is put back in its braces, so a missing "lot" stays "{{lot}}" and paint()
// can find it. A key present with an empty value is replaced by nothing.
QString DynamicTextLayer::resolve() const
{
    return replacePlaceholders(templateText, [this](const QString &key) {
        const auto found = parameters.constFind(key);
        return found == parameters.cend() ? QStringLiteral("{{") + key + QStringLiteral("}}")
                                          : *found;
    });
}

void DynamicTextLayer::paint(QPainter &painter, QSizeF box, double pxPerMm) const
{
    const QString text = resolve();
    // Whatever still looks like a placeholder (a key without a value, or such text inside a
    // value) is highlighted.
    QList<QTextLayout::FormatRange> formats;
    QRegularExpressionMatchIterator matches = placeholderPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        QTextLayout::FormatRange range;
        // Positions count characters of the resolved text, not of the template, so the search has
        // to run after resolve().
        range.start = int(match.capturedStart());
        range.length = int(match.capturedLength());
        // A format's foreground takes precedence over the pen that paintTasarimText sets from the
        // style colour.
        range.format.setForeground(QColor::fromRgba(kUnfilledText));
        range.format.setBackground(QColor::fromRgba(kUnfilledBackground));
        formats.append(range);
    }
    paintTasarimText(painter, box, pxPerMm, style, text, formats);
}

LayerPtr DynamicTextLayer::clone(const std::optional<QString> &newId) const
{
    auto copy = std::make_unique<DynamicTextLayer>(*this);
    if (newId)
        copy->id = *newId;
    return copy;
}

// The merged map replaces the stored one, so a later dataToJson() writes the runtime values as
// well. Apply them to a clone when the design itself should stay as it was.
void DynamicTextLayer::applyRuntimeParameters(const TasarimParameters &values)
{
    parameters = mergedTasarimParameters(parameters, values);
}

} // namespace widget
