// Print designs: the strict reading and ordered writing of the document, placeholders and their
// filling, the layer kinds' drawing (read back through zbar for codes), and the page renderer.
#include "core/i18n/lang.h"
#include "support/loopback_file_server.h"
#include "widget/print/design_renderer.h"
#include "widget/print/tasarim_layers.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QRawFont>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <cmath>
#include <memory>
#include <zbar.h>

using namespace widget;

namespace {

// Reads a fixture from the folder compiled in as STRAVON_TASARIM_FIXTURES. A missing file aborts
// the whole run through qFatal. Text that is not a JSON object gives an empty object, which reads
// as a design of defaults without layers.
QJsonObject fixture(const QString &name)
{
    QFile file(QStringLiteral(STRAVON_TASARIM_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", qPrintable(name));
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A mistake in the JSON literal is not reported here: the result is then an empty object, and the
// caller sees a design without the layers it expected.
QJsonObject parse(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// The symbols zbar finds, in binary mode (the bytes as encoded).
QStringList scanCodes(const QImage &picture)
{
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    QByteArray pixels;
    // The rows are copied one by one because QImage pads each to a multiple of four bytes, while
    // zbar expects width × height bytes without gaps. A grey picture 170 pixels wide, for example,
    // has rows of 172 bytes.
    for (int y = 0; y < gray.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(gray.constScanLine(y)), gray.width());
    std::unique_ptr<zbar::zbar_image_scanner_t, void (*)(zbar::zbar_image_scanner_t *)> scanner(
        zbar::zbar_image_scanner_create(), zbar::zbar_image_scanner_destroy);
    // All symbologies are switched off first and then the listed ones on, so that a pattern zbar
    // could take for some other kind of code does not add a result.
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    for (const zbar::zbar_symbol_type_t kind :
         {zbar::ZBAR_QRCODE, zbar::ZBAR_CODE128, zbar::ZBAR_CODE39, zbar::ZBAR_EAN13,
          zbar::ZBAR_EAN8, zbar::ZBAR_UPCA, zbar::ZBAR_I25})
        zbar::zbar_image_scanner_set_config(scanner.get(), kind, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);
    std::unique_ptr<zbar::zbar_image_t, void (*)(zbar::zbar_image_t *)> image(
        zbar::zbar_image_create(), zbar::zbar_image_destroy);
    // Y800 is zbar's name for 8-bit grey, one byte a pixel, which is the format the picture was
    // converted to above.
    zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image.get(), unsigned(gray.width()), unsigned(gray.height()));
    // With a null cleanup handler zbar reads the buffer in place and does not free it. `pixels`
    // must stay alive and unchanged until the scan and the reading of its symbols are over.
    zbar::zbar_image_set_data(image.get(), pixels.constData(), unsigned(pixels.size()), nullptr);
    zbar::zbar_scan_image(scanner.get(), image.get());
    QStringList found;
    for (const zbar::zbar_symbol_t *symbol = zbar::zbar_image_first_symbol(image.get()); symbol;
         symbol = zbar::zbar_symbol_next(symbol))
        found.append(QString::fromUtf8(zbar::zbar_symbol_get_data(symbol),
                                       int(zbar::zbar_symbol_get_data_length(symbol))));
    return found;
}

// A white page of `widthMm` × `heightMm` holding `layer` at (5, 5) mm, drawn at `dpi`.
QImage pageWith(LayerPtr layer, double widthMm, double heightMm, double dpi)
{
    // Takes over the layer and overwrites its position; its size stays as the caller set it. dpi /
    // 25.4 turns dots per inch into the pixels per millimetre the renderer wants: 96 dpi is about
    // 3.78, 300 dpi about 11.81.
    TasarimModel design;
    design.pageWidthMm = widthMm;
    design.pageHeightMm = heightMm;
    layer->xMm = 5;
    layer->yMm = 5;
    design.layers.push_back(std::move(layer));
    return DesignRenderer::render(design, dpi / 25.4);
}

// The rectangle of pixels that differ from the page's white.
QRect inked(const QImage &image)
{
    // Grows the box by one pixel rectangle at a time. A blank page leaves it null, so isEmpty()
    // means that nothing was drawn. Partly covered edge pixels count as ink as well, and right()
    // and bottom() are the last inked column and row, not the ones after.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// A filled rectangle in opaque red, given in millimetres. The stroke is zero so that the ink ends
// at the box's edges and can be compared with exact pixel positions.
std::unique_ptr<ShapeLayer> redBox(double x, double y, double w, double h)
{
    auto shape = ShapeLayer::rectangle(QStringLiteral("box"));
    shape->xMm = x;
    shape->yMm = y;
    shape->widthMm = w;
    shape->heightMm = h;
    shape->fillColorValue = 0xFFFF0000;
    shape->strokeWidth = 0;
    return shape;
}

// Scans the text by hand because QJsonObject sorts its members and so loses the order in which
// they were written. Each byte is added as Latin-1 and escapes are dropped, so it suits member
// names in plain ASCII.
QStringList keysOf(const QByteArray &objectText)
{
    // The members of the outermost object in written order.
    QStringList keys;
    // 0 outside, 1 directly inside the outermost object. Arrays count too, so the members of an
    // object in "layers" are at depth 3 and are not collected.
    int depth = 0;
    bool inString = false;
    QString current;
    for (qsizetype i = 0; i < objectText.size(); ++i) {
        const char c = objectText.at(i);
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" inside a string does not end it.
                ++i;
                continue;
            }
            if (c == '"') {
                inString = false;
                // A string is a member's name when a colon follows it, and a value otherwise: in
                // {"id": "e"} only id is kept. Blanks between the closing quote and the colon are
                // allowed.
                if (depth == 1 && objectText.mid(i + 1).trimmed().startsWith(':'))
                    keys.append(current);
            } else {
                current.append(QLatin1Char(c));
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            current.clear();
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return keys;
}

} // namespace

class TestPrintDesign : public QObject
{
    Q_OBJECT

private slots:
    void wrongDocumentsNameTheMember();
    void readingDefaultsAndLayerTypes();
    void writtenTextRoundTripsInOrder();
    void placeholders_data();
    void placeholders();
    void resolvingPerKind();
    void nullParameterValuesReadEmpty();
    void runtimeParameters();
    void registry();
    void rendererPlacesLayers();
    void rendererOpacityRotationAndClip();
    void textScalesAndShapesArabic();
    void shapeDashesAndCorners();
    void qrCodesDecodeAtEveryLevel();
    void barcodesDecode_data();
    void barcodesDecode();
    void barcodeRejectionsAndEmptyContent();
    void imageCropFitAndFilter();
    void imageSources();
    void imageUrlSources();
    void oversizedFilesAreNotEmbedded();
};

// Every member of the wrong type, out of its table or missing fails the whole read and names
// its path; the fixture lists them.
void TestPrintDesign::wrongDocumentsNameTheMember()
{
    QFile file(QStringLiteral(STRAVON_TASARIM_FIXTURES "/wrong_types.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray cases = QJsonDocument::fromJson(file.readAll()).array();
    // Without this check an empty or unreadable list would pass, as the loop would have nothing to
    // try.
    QVERIFY(!cases.isEmpty());
    for (const QJsonValue &entry : cases) {
        const QString member = entry[QLatin1String("member")].toString();
        const QJsonObject document = entry[QLatin1String("document")].toObject();
        try {
            // Reached without an exception, the QFAIL that follows ends the test with the member's
            // name. The first wrong case stops the loop, so later ones are not tried in that run.
            TasarimModel::fromJson(document);
            QFAIL(qPrintable(QStringLiteral("read although %1 is wrong").arg(member)));
        } catch (const TasarimFormatError &error) {
            // The exception carries the path on its own, and its message begins with the same path
            // and a colon.
            QCOMPARE(error.path(), member);
            QVERIFY(error.message().startsWith(member + QStringLiteral(": ")));
        }
    }
}

void TestPrintDesign::readingDefaultsAndLayerTypes()
{
    // An empty object is a valid document. Each member it lacks takes its default, and the id is
    // not left empty.
    const TasarimModel empty = TasarimModel::fromJson({});
    QCOMPARE(empty.name, QStringLiteral("Tasarım"));
    QCOMPARE(empty.pageWidthMm, 80.0);
    QCOMPARE(empty.pageHeightMm, 50.0);
    QCOMPARE(empty.backgroundColor(), QColor(Qt::white));
    QCOMPARE(empty.bleedMm, 0.0);
    QVERIFY(empty.layers.empty());
    QVERIFY(!empty.metadata);
    QVERIFY(!empty.id.isEmpty());
    const QJsonObject written = empty.toJson().toObject();
    QCOMPARE(written.value(QLatin1String("schemaVersion")).toInt(), 1);
    // Missing metadata is left out of the written object, not written as null.
    QVERIFY(!written.contains(QLatin1String("metadata")));
    // A design made in code and one read without a name get different default names.
    QCOMPARE(TasarimModel().name, QStringLiteral("Yeni Tasarım"));

    // Five entries, three layers: the unknown type "sticker" and the null type are skipped without
    // failing the read. The layers left are e, l and t, in that order, at indices 0, 1 and 2.
    const TasarimModel read = TasarimModel::fromJson(parse(R"({
        "pageWidthMm": 100, "layers": [
            {"id": "e", "type": "shape_ellipse", "xMm": 1, "yMm": 2, "widthMm": 3, "heightMm": 4,
             "data": {"shape": 1}},
            {"id": "x", "type": "sticker", "xMm": 1, "yMm": 2, "widthMm": 3, "heightMm": 4},
            {"type": null, "xMm": 1},
            {"id": "l", "type": "shape_line", "xMm": 1, "yMm": 2, "widthMm": 3, "heightMm": 4},
            {"id": "t", "type": "text", "xMm": 1, "yMm": 2, "widthMm": 3, "heightMm": 4,
             "rotation": null, "data": {}}]})"));
    QCOMPARE(read.pageWidthMm, 100.0);
    QCOMPARE(read.layers.size(), size_t(3));
    const auto *ellipse = dynamic_cast<const ShapeLayer *>(read.layers.at(0).get());
    QVERIFY(ellipse);
    QCOMPARE(ellipse->shape, ShapeKind::Ellipse);
    // The type "shape_ellipse" is accepted when reading but written as plain "shape"; the kind is
    // then carried by the data alone.
    QCOMPARE(ellipse->toJson().value(QStringLiteral("type")).toString(), QStringLiteral("shape"));
    QCOMPARE(ellipse->name, QStringLiteral("Şekil"));
    // The data decides the kind: a line's type without data is the default rectangle.
    const auto *line = dynamic_cast<const ShapeLayer *>(read.layers.at(1).get());
    QVERIFY(line);
    QCOMPARE(line->shape, ShapeKind::Rectangle);
    QVERIFY(line->filled);
    const auto *text = dynamic_cast<const TextLayer *>(read.layers.at(2).get());
    QVERIFY(text);
    QCOMPARE(text->text, QStringLiteral("Metin"));
    QCOMPARE(text->style, TasarimTextStyle());
    // The document gives the rotation as null, which reads like a missing member.
    QCOMPARE(text->rotation, 0.0);
    QVERIFY(text->visible && !text->locked);
    QCOMPARE(text->opacity, 1.0);
    // A font family that was not given is written as an explicit null, so the member is still
    // present in the text.
    QCOMPARE(text->toJson().toObject()[QLatin1String("data")][QLatin1String("fontFamily")],
             QJsonValue(QJsonValue::Null));
}

// The fixture holds every layer kind and every enumeration: its written text reads back into
// the same text, every member in the documented order.
void TestPrintDesign::writtenTextRoundTripsInOrder()
{
    const TasarimModel design = TasarimModel::fromJson(fixture(QStringLiteral("every_layer.json")));
    QCOMPARE(design.layers.size(), size_t(30));
    const QByteArray written = design.toJson().toJson(core::OrderedJsonObject::Format::Indented);
    // QJsonDocument forgets the order of the members, so the equal text below shows that the order
    // comes from the writer and not from the input.
    const TasarimModel back = TasarimModel::fromJson(QJsonDocument::fromJson(written).object());
    QCOMPARE(back.toJson().toJson(core::OrderedJsonObject::Format::Indented), written);
    QVERIFY(back == design);
    // Compares the contents behind the two pointers, as each design read has metadata of its own.
    QCOMPARE(*back.metadata, *design.metadata);

    QCOMPARE(keysOf(written),
             (QStringList{"schemaVersion", "id", "name", "pageWidthMm", "pageHeightMm",
                          "backgroundColorValue", "bleedMm", "layers", "metadata"}));
    const QStringList common{"id",       "type",     "name",   "xMm",     "yMm",     "widthMm",
                             "heightMm", "rotation", "locked", "visible", "opacity", "data"};
    // The text and dynamic text layers share these members and append them after their own.
    const QStringList style{"fontSize",   "fontFamily", "bold",       "italic",       "underline",
                            "colorValue", "textAlign",  "lineHeight", "letterSpacing"};
    const QHash<QString, QStringList> dataKeys{
        {"text", QStringList{"text"} + style},
        {"dynamic_text", QStringList{"template", "parameters"} + style},
        {"shape",
         {"shape", "fillColorValue", "strokeColorValue", "strokeWidth", "cornerRadius", "filled",
          "dashed"}},
        {"image",
         {"imageSource", "fit", "borderRadius", "cropLeft", "cropTop", "cropRight", "cropBottom",
          "brightness", "saturation", "grayscale", "flipH", "flipV"}},
        {"qr",
         {"data", "parameters", "foregroundValue", "backgroundValue", "errorLevel", "gapless",
          "padding"}},
        {"barcode",
         {"data", "parameters", "barcodeType", "foregroundValue", "backgroundValue", "drawText"}},
    };
    QSet<QString> kinds;
    for (const LayerPtr &layer : design.layers) {
        const core::OrderedJsonObject json = layer->toJson();
        QCOMPARE(json.keys(), common);
        // A type missing from the table gives an empty list here, which fails the comparison, so a
        // new layer kind has to be entered above.
        QCOMPARE(layer->dataToJson().keys(), dataKeys.value(layer->type()));
        kinds.insert(layer->type());
    }
    // Each layer's type was found in the table, so equal counts mean that the fixture holds all
    // six kinds.
    QCOMPARE(kinds.size(), dataKeys.size());
}

// The keys are expected once each, in order of first appearance: "{{a}}-{{a}}-{{b}}" gives a, b.
// Letters, dots and hyphens are taken and blanks next to the braces ignored. An empty list marks
// text that does not count as a placeholder, such as a key with a blank inside or a letter outside
// ASCII.
void TestPrintDesign::placeholders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("plain") << "{{nameSurname}}" << QStringList{"nameSurname"};
    QTest::newRow("blanks") << "ID: {{ id }}" << QStringList{"id"};
    QTest::newRow("dotted, hyphen") << "{{uye.ad-soyad}}" << QStringList{"uye.ad-soyad"};
    QTest::newRow("repeat, order") << "{{a}}-{{a}}-{{b}}" << QStringList{"a", "b"};
    QTest::newRow("empty braces") << "{{}} {{ }}" << QStringList{};
    QTest::newRow("one brace") << "{{x} {y}}" << QStringList{};
    QTest::newRow("blank inside key") << "{{ad soyad}}" << QStringList{};
    QTest::newRow("not ASCII") << "{{adı}}" << QStringList{};
}

void TestPrintDesign::placeholders()
{
    QFETCH(QString, text);
    QFETCH(QStringList, keys);
    QCOMPARE(placeholderKeys(text), keys);
}

// A key without a value: dynamic text keeps the placeholder (drawn red), QR codes and barcodes
// drop it; an empty value vanishes everywhere.
void TestPrintDesign::resolvingPerKind()
{
    // Three cases in one text: yok has no value, bos has an empty one and var is 1.
    const QString content = QStringLiteral("A{{ yok }}B{{bos}}C{{var}}");
    const TasarimParameters values{{QStringLiteral("bos"), QString()},
                                   {QStringLiteral("var"), QStringLiteral("1")}};
    auto dynamic = DynamicTextLayer::defaults(QStringLiteral("d"));
    dynamic->templateText = content;
    dynamic->parameters = values;
    // The placeholder that is kept is written anew without its inner blanks: "{{ yok }}" becomes
    // "{{yok}}". With bos empty and var 1 the whole reads A{{yok}}BC1.
    QCOMPARE(dynamic->resolve(), QStringLiteral("A{{yok}}BC1"));
    auto qr = QrLayer::defaults(QStringLiteral("q"));
    qr->data = content;
    qr->parameters = values;
    QCOMPARE(qr->resolve(), QStringLiteral("ABC1"));
    auto barcode = BarcodeLayer::defaults(QStringLiteral("b"));
    barcode->data = content;
    barcode->parameters = values;
    QCOMPARE(barcode->resolve(), QStringLiteral("ABC1"));
    // A new dynamic text layer comes with sample parameters, so it resolves to readable text
    // before any real value is set.
    QCOMPARE(DynamicTextLayer::defaults(QStringLiteral("n"))->resolve(),
             QStringLiteral("Sayın Ad Soyad"));
}

// A JSON null parameter value is a value nobody gave: the empty text, never the word "null" on
// a card.
void TestPrintDesign::nullParameterValuesReadEmpty()
{
    const TasarimModel design = TasarimModel::fromJson(parse(R"({"layers": [
        {"id": "d", "type": "dynamic_text", "xMm": 0, "yMm": 0, "widthMm": 9, "heightMm": 9,
         "data": {"template": "Ad: {{n}} {{k}}", "parameters": {"n": null, "k": 5}}},
        {"id": "q", "type": "qr", "xMm": 0, "yMm": 0, "widthMm": 9, "heightMm": 9,
         "data": {"data": "Q{{n}}", "parameters": {"n": null}}},
        {"id": "b", "type": "barcode", "xMm": 0, "yMm": 0, "widthMm": 9, "heightMm": 9,
         "data": {"data": "B{{n}}", "parameters": {"n": null}}}]})"));
    // The two blanks are right: one follows the colon, the empty n stands after it, and the other
    // separates n from k. The number 5 is read as the text "5".
    QCOMPARE(static_cast<DynamicTextLayer &>(*design.layers.at(0)).resolve(),
             QStringLiteral("Ad:  5"));
    QCOMPARE(static_cast<QrLayer &>(*design.layers.at(1)).resolve(), QStringLiteral("Q"));
    QCOMPARE(static_cast<BarcodeLayer &>(*design.layers.at(2)).resolve(), QStringLiteral("B"));
}

void TestPrintDesign::runtimeParameters()
{
    TasarimModel design = TasarimModel::fromJson(fixture(QStringLiteral("every_layer.json")));
    const QByteArray before = design.toJson().toJson();
    const TasarimParameters values{{QStringLiteral("nameSurname"), QStringLiteral("Ayşe Yılmaz")}};
    // Returns a new design and leaves this one alone, so one template can be filled for many
    // people. The text written before and after is compared to show that nothing leaked back.
    const TasarimModel filled = design.withRuntimeParameters(values);
    QCOMPARE(design.toJson().toJson(), before);
    // The metadata is shared by both designs, not copied: the pointers themselves are equal.
    QCOMPARE(filled.metadata.get(), design.metadata.get());
    QCOMPARE(filled.layers.size(), design.layers.size());
    for (size_t i = 0; i < filled.layers.size(); ++i) {
        // The layers, in contrast, are new objects with the same ids. If one were shared, filling
        // it would change the template too.
        QVERIFY(filled.layers.at(i).get() != design.layers.at(i).get());
        QCOMPARE(filled.layers.at(i)->id, design.layers.at(i)->id);
    }
    // The fixture's layer 7 is a dynamic text with the keys nameSurname and sicilId, and layer 21
    // a QR code. Changing the order of every_layer.json breaks these indices.
    const auto *dyn = dynamic_cast<const DynamicTextLayer *>(filled.layers.at(7).get());
    QVERIFY(dyn);
    // The run-time value wins; the layer's other key stays.
    QCOMPARE(dyn->parameters.value(QStringLiteral("nameSurname")), QStringLiteral("Ayşe Yılmaz"));
    QVERIFY(dyn->parameters.contains(QStringLiteral("sicilId")));
    QCOMPARE(static_cast<const DynamicTextLayer &>(*design.layers.at(7))
                 .parameters.value(QStringLiteral("nameSurname")),
             QStringLiteral("Ad Soyad"));
    // The QR layers take values they do not use without effect.
    const auto *qr = dynamic_cast<const QrLayer *>(filled.layers.at(21).get());
    QVERIFY(qr);
    QCOMPARE(qr->resolve(), QStringLiteral("https://stravon.example/u/S-1"));
    // Equality compares contents, so a copy filled with nothing equals its source although its
    // layers are other objects.
    QVERIFY(design.withRuntimeParameters({}) == design);
}

void TestPrintDesign::registry()
{
    const QList<LayerTypeDef> offered = LayerRegistry::all();
    QStringList keys;
    for (const LayerTypeDef &entry : offered)
        keys.append(entry.type);
    // The order matters as much as the set: it is the order in which the registry offers its
    // types.
    QCOMPARE(keys, (QStringList{"text", "image", "dynamic_text", "qr", "barcode", "shape_rect",
                                "shape_ellipse", "shape_line"}));
    QCOMPARE(offered.first().label, QStringLiteral("Metin"));
    QCOMPARE(offered.last().label, QStringLiteral("Çizgi"));
    const LayerPtr qr = LayerRegistry::create(QStringLiteral("qr"), QStringLiteral("q1"));
    QVERIFY(dynamic_cast<QrLayer *>(qr.get()));
    QCOMPARE(qr->id, QStringLiteral("q1"));
    QCOMPARE(QRectF(qr->xMm, qr->yMm, qr->widthMm, qr->heightMm), QRectF(10, 10, 30, 30));
    // An unknown key gives a null pointer instead of an exception, so callers have to test the
    // result.
    QVERIFY(!LayerRegistry::create(QStringLiteral("sticker"), QStringLiteral("x")));
    const LayerPtr line = LayerRegistry::create(QStringLiteral("shape_line"), QStringLiteral("l"));
    QCOMPARE(line->yMm, 80.0);
    QCOMPARE(static_cast<ShapeLayer &>(*line).strokeWidth, 1.5);
    QVERIFY(!static_cast<ShapeLayer &>(*line).filled);
    // Two parameters with the same key are equal whatever their labels, here A and B.
    QCOMPARE(DynamicParameter({QStringLiteral("k"), QStringLiteral("A")}),
             DynamicParameter({QStringLiteral("k"), QStringLiteral("B")}));
    QCOMPARE(DynamicParameter({QStringLiteral("nameSurname"), {}}).placeholder(),
             QStringLiteral("{{nameSurname}}"));
}

void TestPrintDesign::rendererPlacesLayers()
{
    TasarimModel design;
    // The bleed does not enlarge the picture: at 8 pixels per millimetre the page of 80 × 50 mm
    // stays 640 × 400.
    design.bleedMm = 7;
    design.layers.push_back(redBox(10, 10, 60, 12));
    const QImage page = DesignRenderer::render(design, 8);
    QCOMPARE(page.size(), QSize(640, 400));
    // The box reaches from 10 to 70 mm across, pixels 80 to 559, and from 10 to 22 mm down, pixels
    // 80 to 175. QRect built from two points includes both.
    QCOMPARE(inked(page), QRect(QPoint(80, 80), QPoint(559, 175)));

    // A later layer is drawn over an earlier one.
    auto blue = redBox(10, 10, 60, 12);
    blue->fillColorValue = 0xFF0000FF;
    design.layers.push_back(std::move(blue));
    QCOMPARE(DesignRenderer::render(design, 8).pixel(300, 120), qRgb(0, 0, 255));
}

void TestPrintDesign::rendererOpacityRotationAndClip()
{
    struct Case
    {
        const char *name;
        bool visible;
        double opacity;
        QRgb centre;
    };
    const Case cases[] = {{"hidden", false, 1, qRgb(255, 255, 255)},
                          {"transparent", true, 0, qRgb(255, 255, 255)},
                          {"below zero", true, -0.2, qRgb(255, 255, 255)},
                          {"above one", true, 1.5, qRgb(255, 0, 0)}};
    // Opacity is limited to 0 to 1: -0.2 draws nothing and 1.5 draws like 1. The pixel looked at,
    // (320, 128), is the centre of the box at 40 and 16 mm.
    for (const Case &c : cases) {
        TasarimModel design;
        auto box = redBox(10, 10, 60, 12);
        box->visible = c.visible;
        box->opacity = c.opacity;
        design.layers.push_back(std::move(box));
        QVERIFY2(DesignRenderer::render(design, 8).pixel(320, 128) == c.centre, c.name);
    }

    // A quarter turn about the box centre: 480 × 96 becomes 96 × 480 around (320, 128), cut at
    // the page's top edge.
    TasarimModel turned;
    // The taller page leaves room for the lower half of the turned box, which reaches down to
    // pixel 368, so the top edge is the only one that cuts it.
    turned.pageHeightMm = 100;
    auto box = redBox(10, 10, 60, 12);
    box->rotation = 90;
    turned.layers.push_back(std::move(box));
    const QImage page = DesignRenderer::render(turned, 8);
    // Turned, the box spans 128 - 240 = -112 to 368 from top to bottom, of which rows 0 to 367 are
    // on the page. Across it spans 320 - 48 = 272 to 368, which makes 367 the last column.
    QCOMPARE(inked(page), QRect(QPoint(272, 0), QPoint(367, 367)));

    // Half outside the page: only the part inside is drawn, and the page keeps its size.
    TasarimModel over;
    over.backgroundColorValue = 0xFFFFFFFF;
    over.layers.push_back(redBox(60, 40, 40, 20));
    const QImage cut = DesignRenderer::render(over, 8);
    QCOMPARE(cut.size(), QSize(640, 400));
    // The box would run to 100 mm across and 60 mm down. What remains begins at 60 × 8 = 480 and
    // 40 × 8 = 320 and ends at the page's last column and row.
    QCOMPARE(inked(cut), QRect(QPoint(480, 320), QPoint(639, 399)));
}

void TestPrintDesign::textScalesAndShapesArabic()
{
    TasarimTextStyle style;
    QImage device(10, 10, QImage::Format_ARGB32);
    // 3780 dots per metre are 96 dpi. The resolution is set explicitly so that the conversion
    // between points and pixels does not depend on the screen the test runs on.
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    const QFont at300 = style.font(300 / 25.4, &device);
    // Points × dpi / 72 are pixels. The expected 43.75 is 14 × 300 / 96, a size of 14 units of
    // 1/96 inch drawn at 300 dpi. Rounding to two decimals removes what the font's conversion to
    // points adds.
    QCOMPARE(std::round(at300.pointSizeF() * device.logicalDpiY() / 72 * 100) / 100, 43.75);

    // An Arabic name is shaped right to left: no glyph is missing and its first letter is drawn
    // at the right end.
    const QString name = QStringLiteral("محمد علي");
    QTextLayout layout(name, style.font(8, &device), &device);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough for the whole name on one line, so that both cursor positions below lie on the
    // same line.
    line.setLineWidth(1000);
    layout.endLayout();
    for (const QGlyphRun &run : layout.glyphRuns()) {
        // Glyph 0 is the font's sign for a missing character. The test therefore needs an
        // installed font that covers Arabic.
        for (quint32 glyph : run.glyphIndexes())
            QVERIFY(glyph != 0);
    }
    // The position before the first letter lies to the right of the position after the last one,
    // which holds only if the line runs from right to left.
    QVERIFY(line.cursorToX(0) > line.cursorToX(int(name.size())));

    auto text = TextLayer::defaults(QStringLiteral("ar"));
    text->text = name;
    text->style.textAlign = TasarimTextAlign::Right;
    text->widthMm = 60;
    const QImage page = pageWith(std::move(text), 80, 30, 300);
    const QRect ink = inked(page);
    QVERIFY(!ink.isEmpty());
    // Right-aligned: the ink ends at the box's right edge (65 mm), far from its left (5 mm).
    const double right = 65 * 300 / 25.4;
    // 65 mm at 300 dpi is pixel 767.7. The tolerance of 12 pixels, about 1 mm, allows for the
    // blank margin that glyphs have at their sides.
    QVERIFY2(std::abs(ink.right() - right) < 12, qPrintable(QString::number(ink.right())));
    QVERIFY(ink.left() > 30 * 300 / 25.4);
}

void TestPrintDesign::shapeDashesAndCorners()
{
    QPainterPath contour;
    contour.moveTo(0, 0);
    contour.lineTo(25, 0);
    // Dashes are 6 long with gaps of 4. On a line of 25 they start at 0, 10 and 20, and the last
    // one, which would reach 26, is cut at the end of the contour.
    const QList<QPolygonF> dashes = ShapeLayer::dashes(contour);
    QCOMPARE(dashes.size(), 3);
    const QList<QPair<double, double>> expected{{0, 6}, {10, 16}, {20, 25}};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(dashes.at(i).first().x(), expected.at(i).first);
        QCOMPARE(dashes.at(i).last().x(), expected.at(i).second);
    }
    // A closed rectangle starts again at its contour's start, corners included in the dashes.
    QPainterPath square;
    square.addRect(0, 0, 10, 10);
    const QList<QPolygonF> around = ShapeLayer::dashes(square);
    QCOMPARE(around.first().first(), QPointF(0, 0));
    // The second dash starts at length 10, which on a square of side 10 is exactly the first
    // corner. It holds three points, its two ends and one more.
    QCOMPARE(around.at(1).first(), QPointF(10, 0));
    QCOMPARE(around.at(1).size(), 3);

    // Corner radii scale with the page: 10 units are 10 pixels at 96 dpi and 20 at 192, where
    // (5, 5) inside the box's corner falls outside the rounding.
    for (const auto &[dpi, cornerInked] : {std::pair{96.0, true}, std::pair{192.0, false}}) {
        auto rounded = redBox(0, 0, 40, 25);
        rounded->cornerRadius = 10;
        const QImage page = pageWith(std::move(rounded), 60, 40, dpi);
        // The corner's circle has its centre one radius in from both edges. At 96 dpi the point
        // (5, 5) is 5 × √2 = 7.1 pixels from it, inside the radius of 10. At 192 dpi it is 15 × √2
        // = 21.2 away, outside the radius of 20, and stays white.
        const double origin = 5 * dpi / 25.4;
        QCOMPARE(page.pixel(int(origin + 5), int(origin + 5)) == qRgb(255, 0, 0), cornerInked);
    }

    // A line never fills, whatever its data says.
    auto line = ShapeLayer::line(QStringLiteral("l"));
    // Fill is asked for, the stroke is zero and the box is 10 mm high, so any ink on the page
    // could come only from a fill.
    line->filled = true;
    line->fillColorValue = 0xFFFF0000;
    line->strokeWidth = 0;
    line->heightMm = 10;
    QVERIFY(inked(pageWith(std::move(line), 80, 30, 96)).isEmpty());
}

// Every level at 96 and 300 dpi scans back to the filled content.
void TestPrintDesign::qrCodesDecodeAtEveryLevel()
{
    for (const int level :
         {QrLayer::kLevelL, QrLayer::kLevelM, QrLayer::kLevelQ, QrLayer::kLevelH}) {
        for (const double dpi : {96.0, 300.0}) {
            auto qr = QrLayer::defaults(QStringLiteral("q"));
            // One placeholder has a value and the other has none and is dropped, which leaves
            // "Üye: 42/". The letter outside ASCII also checks that the content is encoded as
            // UTF-8.
            qr->data = QStringLiteral("Üye: {{ id }}/{{yok}}");
            qr->parameters = {{QStringLiteral("id"), QStringLiteral("42")}};
            qr->errorLevel = level;
            const QImage page = pageWith(std::move(qr), 45, 45, dpi);
            const QStringList found = scanCodes(page);
            // Compared with a list of one entry, so a second symbol found on the page fails as
            // much as a wrong text does.
            QVERIFY2(found == QStringList{QStringLiteral("Üye: 42/")},
                     qPrintable(QStringLiteral("level %1 at %2 dpi: %3")
                                    .arg(level)
                                    .arg(dpi)
                                    .arg(found.join(u','))));
        }
    }
    // Nothing to encode: the empty box, no code.
    auto empty = QrLayer::defaults(QStringLiteral("e"));
    empty->data = QStringLiteral("{{id}}");
    // The value is there but holds only blanks; content that is blank once filled counts as
    // nothing to encode.
    empty->parameters = {{QStringLiteral("id"), QStringLiteral("  ")}};
    const QImage blank = pageWith(std::move(empty), 45, 45, 96);
    QVERIFY(scanCodes(blank).isEmpty());
    // The box starts at 5 mm, about 19 pixels at 96 dpi, so (40, 40) lies inside it and shows its
    // light grey rather than the page's white.
    QCOMPARE(blank.pixel(40, 40), qRgb(0xFA, 0xFA, 0xFA));
}

void TestPrintDesign::barcodesDecode_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("scanned");
    QTest::newRow("code128") << "code128"
                             << "STR-{{id}}"
                             << "STR-42";
    QTest::newRow("code39") << "code39"
                            << "UYE{{id}}"
                            << "UYE42";
    // A missing check digit is added. For 590123412345 the digits in odd places sum to 17 and
    // those in even places to 22; 17 + 3 × 22 = 83, and 7 more make a multiple of ten. The next
    // row gives all 13 digits, and they are kept as they are.
    QTest::newRow("ean13") << "ean13"
                           << "590123412345"
                           << "5901234123457";
    QTest::newRow("ean13 with check") << "ean13"
                                      << "5901234123457"
                                      << "5901234123457";
    QTest::newRow("ean8") << "ean8"
                          << "9638507"
                          << "96385074";
    QTest::newRow("upca") << "upca"
                          << "03600029145"
                          << "036000291452";
    // The filled content has nine digits, while this code stores digits in pairs. The comparison
    // looks at the end of the scanned text, so a digit added in front does not fail it.
    QTest::newRow("itf") << "itf"
                         << "1234567{{id}}"
                         << "123456742";
}

void TestPrintDesign::barcodesDecode()
{
    QFETCH(QString, kind);
    QFETCH(QString, content);
    QFETCH(QString, scanned);
    for (const double dpi : {96.0, 300.0}) {
        for (const bool text : {true, false}) {
            auto barcode = BarcodeLayer::defaults(QStringLiteral("b"));
            // Each kind in the table must be a name that barcodeKindFromName knows, as the
            // optional is read here without a test.
            barcode->barcodeType = *barcodeKindFromName(kind);
            barcode->data = content;
            barcode->parameters = {{QStringLiteral("id"), QStringLiteral("42")}};
            barcode->drawText = text;
            // Must come before the next line, which moves the layer into the page.
            QVERIFY(barcode->rejection().isEmpty());
            const QImage page = pageWith(std::move(barcode), 80, 30, dpi);
            const QStringList found = scanCodes(page);
            // zbar reads a UPC-A as the EAN-13 with a leading zero.
            QVERIFY2(found.size() == 1 && found.first().endsWith(scanned),
                     qPrintable(found.join(u',')));
        }
    }
}

void TestPrintDesign::barcodeRejectionsAndEmptyContent()
{
    const QString prefix =
        core::Lang::txt(QStringLiteral("barkod_gecersiz")) + QStringLiteral(": ");
    // One case for each way to be wrong: letters among the digits, a last digit that does not
    // match the check digit (8 for 7, and 3 for 2 in the UPC-A), and too few digits.
    for (const auto &[kind, content] :
         {std::pair{BarcodeKind::Ean13, QStringLiteral("59012341234AB")},
          std::pair{BarcodeKind::Ean13, QStringLiteral("5901234123458")},
          std::pair{BarcodeKind::Ean8, QStringLiteral("123")},
          std::pair{BarcodeKind::UpcA, QStringLiteral("036000291453")}}) {
        BarcodeLayer layer;
        layer.barcodeType = kind;
        layer.data = content;
        const QString message = layer.rejection();
        // Being longer than the prefix, the message also gives a reason after the colon.
        QVERIFY2(message.startsWith(prefix) && message.size() > prefix.size(), qPrintable(message));
        // The message in red on the background; no bars to scan.
        QImage image(400, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        layer.paint(painter, QSizeF(400, 100), 8);
        // The painter has to end before the picture is read, so that all drawing has reached it.
        painter.end();
        QVERIFY(scanCodes(image).isEmpty());
        // Looks for one clearly red pixel and stops at the first. The limits are loose because
        // smoothed letters mix their red with the background.
        bool red = false;
        for (int y = 0; y < image.height() && !red; ++y)
            for (int x = 0; x < image.width() && !red; ++x)
                red = qRed(image.pixel(x, y)) > 150 && qGreen(image.pixel(x, y)) < 100;
        QVERIFY(red);
    }
    // The names are matched with their letter case: "ean13" is known, "EAN13" is not.
    QCOMPARE(barcodeKindFromName(QStringLiteral("EAN13")), std::nullopt);
    const TasarimModel read = TasarimModel::fromJson(parse(R"({"layers": [
        {"id": "b", "type": "barcode", "xMm": 0, "yMm": 0, "widthMm": 9, "heightMm": 9,
         "data": {"barcodeType": "EAN13"}}]})"));
    const auto &upper = static_cast<const BarcodeLayer &>(*read.layers.at(0));
    // An unknown kind in a document does not fail the read as other wrong members do; the layer
    // falls back to Code 128.
    QCOMPARE(upper.barcodeType, BarcodeKind::Code128);
    QCOMPARE(upper.data, QString());
    // Empty content: the empty box, never an error.
    QVERIFY(upper.rejection().isEmpty());
}

void TestPrintDesign::imageCropFitAndFilter()
{
    // The frame is the size the whole picture needs for its uncropped part to fill the box.
    // Cropping 0.5 and 0.3 leaves 0.2 of the width: 100 / 0.2 = 500, and the left edge moves out
    // by 0.5 × 500 = 250.
    const QRectF frame = imageCropFrame(QSizeF(100, 50), 0.5, 0, 0.3, 0);
    QCOMPARE(frame.width(), 500.0);
    QCOMPARE(frame.left(), -250.0);
    // The crops add up to 1.1 and leave less than nothing. The rest is held at 0.001, hence 100 /
    // 0.001 = 100000, which avoids a division by zero or a mirrored frame.
    const QRectF clamped = imageCropFrame(QSizeF(100, 50), 0.6, 0, 0.5, 0);
    QCOMPARE(clamped.width(), 100000.0);

    const QRectF box(0, 0, 100, 50);
    // Contain takes the smaller of the scales 100 / 20 and 50 / 20, so 2.5, and centres the 50 ×
    // 50 result. Cover takes the larger, 5, and lets 25 stand out above and below. ScaleDown
    // equals None here because the picture already fits.
    QCOMPARE(imageFitRect(QSizeF(20, 20), box, ImageFit::Contain), QRectF(25, 0, 50, 50));
    QCOMPARE(imageFitRect(QSizeF(20, 20), box, ImageFit::Cover), QRectF(0, -25, 100, 100));
    QCOMPARE(imageFitRect(QSizeF(20, 20), box, ImageFit::Fill), box);
    QCOMPARE(imageFitRect(QSizeF(20, 20), box, ImageFit::None), QRectF(40, 15, 20, 20));
    QCOMPARE(imageFitRect(QSizeF(20, 20), box, ImageFit::ScaleDown), QRectF(40, 15, 20, 20));
    QCOMPARE(imageFitRect(QSizeF(20, 10), box, ImageFit::FitHeight), QRectF(0, 0, 100, 50));

    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.setPixel(0, 0, qRgb(10, 20, 30));
    // Brightness 0.5 adds 127.5 to each channel.
    QCOMPARE(imageColorFiltered(pixel, 0.5, 1, false).pixel(0, 0), qRgb(138, 148, 158));
    // Greyscale wins over any saturation.
    const QRgb grey = imageColorFiltered(pixel, 0, 1.5, true).pixel(0, 0);
    QCOMPARE(qRed(grey), qGreen(grey));
    QCOMPARE(qGreen(grey), qBlue(grey));
    // With nothing to change, the picture is handed back as it came: equal cache keys mean that
    // the pixels were not copied.
    QCOMPARE(imageColorFiltered(pixel, 0, 1, false).cacheKey(), pixel.cacheKey());

    // The strip from 50 % to 70 % of the frame fills the box: of a picture red on its left half
    // and blue on its right, only blue is left.
    TasarimModel design = TasarimModel::fromJson(fixture(QStringLiteral("every_layer.json")));
    // Layer 13 of the fixture is the picture with the red left half and the blue right half;
    // imageSources uses the same one.
    auto *image = dynamic_cast<ImageLayer *>(design.layers.at(13).get());
    QVERIFY(image);
    image->fit = ImageFit::Fill;
    image->cropLeft = 0.5;
    image->cropRight = 0.3;
    QImage drawn(100, 40, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    image->paint(painter, QSizeF(100, 40), 8);
    painter.end();
    QCOMPARE(drawn.pixel(50, 20), qRgb(0, 0, 255));
    QCOMPARE(drawn.pixel(95, 20), qRgb(0, 0, 255));
    // Flipped, the uncropped picture shows blue on the left.
    image->cropLeft = image->cropRight = 0;
    // The fit is still Fill from above, so the two halves meet in the middle of the box and one
    // pixel near each side is enough to tell them apart.
    image->flipH = true;
    drawn.fill(Qt::white);
    painter.begin(&drawn);
    image->paint(painter, QSizeF(100, 40), 8);
    painter.end();
    QCOMPARE(drawn.pixel(5, 20), qRgb(0, 0, 255));
    QCOMPARE(drawn.pixel(95, 20), qRgb(255, 0, 0));
}

void TestPrintDesign::imageSources()
{
    TasarimModel design = TasarimModel::fromJson(fixture(QStringLiteral("every_layer.json")));
    auto *image = dynamic_cast<ImageLayer *>(design.layers.at(13).get());
    QVERIFY(image);
    // Decoded once: the same picture while the source is unchanged, a new one for a copy.
    const std::shared_ptr<TasarimImageSource> first = image->resolveSource();
    // The fixture's picture is ready as soon as it is asked for; no event loop runs between the
    // call and this check.
    QVERIFY(first && first->state() == TasarimImageSource::State::Ready);
    QCOMPARE(image->resolveSource().get(), first.get());
    const LayerPtr copy = image->clone();
    // A clone does not take over the decoded picture but resolves a source of its own, so the two
    // layers can be changed independently.
    QVERIFY(static_cast<ImageLayer &>(*copy).resolveSource().get() != first.get());

    struct Case
    {
        std::optional<QString> source;
        // Despite the field's name, this is compared with the pixel at (2, 2), close to the box's
        // corner.
        QRgb centre;
    };
    // Two different boxes are expected: grey for a layer without a source, whether missing or
    // empty, and pink for a source that is there but cannot be turned into a picture. A file
    // address belongs to the second group and is not opened.
    const Case cases[] = {{std::nullopt, 0xFFEEEEEE},
                          {QString(), 0xFFEEEEEE},
                          {QStringLiteral("data:base64,@@@"), 0xFFFFE0E0},
                          {QStringLiteral("data:base64,AAAA"), 0xFFFFE0E0},
                          {QStringLiteral("file:///etc/passwd"), 0xFFFFE0E0}};
    for (const Case &c : cases) {
        ImageLayer layer;
        layer.imageSource = c.source;
        QImage drawn(200, 200, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        layer.paint(painter, QSizeF(200, 200), 8);
        painter.end();
        QCOMPARE(drawn.pixel(2, 2), c.centre);
    }
}

// Pictures from web addresses: only http and https, without the account's headers, at most
// 10 MB and 15 seconds; everything else is the invalid-picture box.
void TestPrintDesign::imageUrlSources()
{
    testsupport::LoopbackFileServer server;
    QVERIFY(server.listen());
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    server.setRoute(QStringLiteral("/ok.png"), {.contentType = "image/png", .body = png});
    // One byte every 200 ms makes more than 4096 bytes last over 800 seconds. Data keeps arriving
    // all that time, so what ends this download has to be a limit on its whole duration, not on
    // silence.
    testsupport::FileRoute slow{.contentType = "image/png",
                                .body = png + QByteArray(4096, ' '),
                                .delivery = testsupport::FileRoute::Delivery::Slow,
                                .slowChunk = 1,
                                .slowIntervalMs = 200};
    server.setRoute(QStringLiteral("/slow.png"), slow);
    server.setRoute(QStringLiteral("/hang.png"),
                    {.body = {}, .delivery = testsupport::FileRoute::Delivery::Hang});
    // Ten bytes over the limit, so the size alone decides. The content would not decode either,
    // but both cases end in the same state.
    server.setRoute(QStringLiteral("/big.png"),
                    {.contentType = "image/png", .body = QByteArray(kImageUrlMaxBytes + 10, 'x')});

    // Returns the layer together with its source, so that the layer stays alive for as long as the
    // caller watches the download.
    const auto sourceOf = [&](const QString &address) {
        auto layer = std::make_shared<ImageLayer>();
        layer->imageSource = QStringLiteral("url:") + address;
        return std::pair{layer, layer->resolveSource()};
    };
    // All downloads are started before the first wait and so run side by side; the time limits of
    // the slow and the hanging one overlap instead of adding up.
    auto [okLayer, ok] = sourceOf(server.url(QStringLiteral("/ok.png")).toString());
    auto [slowLayer, slowSource] = sourceOf(server.url(QStringLiteral("/slow.png")).toString());
    auto [hangLayer, hang] = sourceOf(server.url(QStringLiteral("/hang.png")).toString());
    auto [bigLayer, big] = sourceOf(server.url(QStringLiteral("/big.png")).toString());
    auto [fileLayer, file] = sourceOf(QStringLiteral("file:///etc/hostname"));
    auto [dataLayer, data] =
        sourceOf(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
    // Other schemes are refused at once, before the event loop has run. The data address holds a
    // valid picture, so it fails because of its place behind "url:" and not because of its
    // content.
    for (const auto *refused : {&file, &data})
        QCOMPARE((*refused)->state(), TasarimImageSource::State::Failed);

    QTRY_COMPARE_WITH_TIMEOUT(ok->state(), TasarimImageSource::State::Ready, 5000);
    QCOMPARE(ok->image().pixel(1, 1), qRgb(0, 255, 0));
    QTRY_COMPARE_WITH_TIMEOUT(big->state(), TasarimImageSource::State::Failed, 10000);
    // The wait exceeds the download limit of 15 seconds. The slow one began at the same time and
    // is due as well by then, so 5 more seconds are enough for it.
    QTRY_COMPARE_WITH_TIMEOUT(hang->state(), TasarimImageSource::State::Failed, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(slowSource->state(), TasarimImageSource::State::Failed, 5000);
    // Checks each request the server recorded, including those of the downloads that failed.
    for (const testsupport::RawRequest &request : server.requests()) {
        for (const auto &header : request.headers)
            QVERIFY(!header.first.toLower().startsWith("authorization") &&
                    !header.first.toLower().startsWith("cookie"));
    }
}

void TestPrintDesign::oversizedFilesAreNotEmbedded()
{
    QTemporaryDir folder;
    QFile large(folder.filePath(QStringLiteral("large.png")));
    QVERIFY(large.open(QIODevice::WriteOnly));
    // One byte over the limit, the smallest file that has to be refused.
    large.write(QByteArray(kImageFileMaxBytes + 1, 'x'));
    large.close();
    QString error;
    // A refusal gives no source and puts its reason in the error text, which is expected to name
    // the limit in megabytes.
    QVERIFY(!ImageLayer::sourceFromFile(large.fileName(), &error));
    QVERIFY2(error.contains(QStringLiteral("5")), qPrintable(error));

    QFile small(folder.filePath(QStringLiteral("small.png")));
    QVERIFY(small.open(QIODevice::WriteOnly));
    // These four bytes are not a picture. The file is embedded all the same: sourceFromFile
    // encodes what it reads and leaves decoding to the layer.
    small.write("PNG!");
    small.close();
    QCOMPARE(ImageLayer::sourceFromFile(small.fileName(), &error),
             QStringLiteral("data:base64,") + QString::fromLatin1(QByteArray("PNG!").toBase64()));
}

QTEST_MAIN(TestPrintDesign)
#include "tst_print_design.moc"
